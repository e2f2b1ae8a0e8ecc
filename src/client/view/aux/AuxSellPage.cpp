// The sell page and the extension page.
#include "client/view/aux/AuxSellPage.h"

#include "client/Client.h"
#include "client/view/events/ChargeExPanel.h"
#include "host/services/HostResources.h"

namespace client {

void AuxSellPage::Bind(host::Binder& b) {
  // Each quality button of the pop only flips its own tick.
  host::Binder sell = b.Under("SellPage");
  sellPage_ = sell.Self();
  TapBack(sell, "BackBtn", [this](host::Node&) { HideSellPage(); });
  sell.Tap("SellBtn", [this](host::Node&) { RequestSell(); });
  sell.Tap("QualityBtn", [this](host::Node&) { ShowSellPop(); });
  host::Binder pop = sell.Under("Pop");
  sellPop_ = pop.Self();
  pop.Tap("ConfirmBtn", [this](host::Node&) { ConfirmSelect(); });
  TapBack(pop, "Backdrop", [this](host::Node&) { HideSellPop(); });
  blueTick_ = pop.Require("BlueBtn/Tick");
  purpleTick_ = pop.Require("PurpleBtn/Tick");
  pop.Tap("BlueBtn", [this](host::Node&) { SetShown(blueTick_, !Shown(blueTick_)); });
  pop.Tap("PurpleBtn", [this](host::Node&) { SetShown(purpleTick_, !Shown(purpleTick_)); });
  ctx_.shared.sellItem = ctx_.host.resources.LoadAssetFromBundle(kAuxBundle, "AuxSellItem");

  host::Binder extension = b.Under("Extension");
  extension_ = extension.Self();
  TapBack(extension, "Backdrop", [this](host::Node&) { HideExtensionPage(); });
  extension.Tap("Btn", [this](host::Node&) { OnExtensionBtn(); });
}

// Not built yet: the sell request for the chosen items.
void AuxSellPage::RequestSell() {}

// Not built yet: opening the quality pop with the current choice.
void AuxSellPage::ShowSellPop() {}

// Not built yet: taking the quality pop's choice.
void AuxSellPage::ConfirmSelect() {}

// Not built yet: the extension page's text.
void AuxSellPage::ShowExtensionPage(std::string_view) {}

void AuxSellPage::OnExtensionBtn() {
  HideExtensionPage();
  ctx_.client.Get<ChargeExPanel>().Create();
}

}  // namespace client
