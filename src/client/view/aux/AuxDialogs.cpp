// The dialogs that answer by event.
#include "client/view/aux/AuxDialogs.h"

#include <array>
#include <string>
#include <string_view>

namespace client {

namespace {
constexpr std::array<std::string_view, 4> kCountButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn", "AddTenBtn"};
constexpr std::array<std::string_view, 6> kPickerButtons{"SubOneBtn", "SubTenBtn", "AddOneBtn",
                                                         "AddTenBtn", "CancelBtn", "ConfirmBtn"};
}  // namespace

void AuxDialogs::Bind(host::Binder& b) {
  host::Binder tip = b.Under("Tip01");
  tip01_ = tip.Self();
  tip.Tap("ok", [this](host::Node& n) { OnClickTip01Btn(n); });
  tip.Tap("cancel", [this](host::Node& n) { OnClickTip01Btn(n); });

  host::Binder buy = b.Under("BuyProp");
  buyProp_ = buy.Self();
  for (std::string_view btn : kPickerButtons) buy.Tap(btn, [this](host::Node& n) { OnBuyPropBtn(n); });

  host::Binder use = b.Under("BatchUse");
  batchUse_ = use.Self();
  for (std::string_view btn : kPickerButtons) use.Tap(btn, [this](host::Node& n) { OnBatchUseBtn(n); });
  // Leaving the use-count dialog by its backdrop is no answer at all.
  TapBack(use, "Backdrop", [this](host::Node&) { SetShown(batchUse_, false); });

  host::Binder select = b.Under("SelectAwards");
  selectAwards_ = select.Self();
  for (std::string_view btn : kCountButtons)
    select.Tap("Counter/" + std::string(btn), [this](host::Node& n) { SelectSetNum(n); });
  TapBack(select, "Backdrop", [this](host::Node&) { HideSelectPage(); });
  select.Tap("ConfirmBtn", [this](host::Node&) { OnSelectAwardConfirm(); });
  select.ScrollChanged("List", [this](host::Node& n, double pos) { SelectScrChanged(n, pos); });
}

void AuxDialogs::OnEnable() {
  for (const host::NodeRef* dialog : {&tip01_, &buyProp_, &batchUse_}) SetShown(*dialog, false);
}

void AuxDialogs::CloseForGuide() {
  SetShown(tip01_, false);
  if (Shown(selectAwards_)) HideSelectPage();
  SetShown(buyProp_, false);
  SetShown(batchUse_, false);
}

// Not built yet: the confirm box's title, content and answer.
void AuxDialogs::OnOpenTip01Panel(const OpenTip01Panel&) {}

// Not built yet: the confirm box's answer.
void AuxDialogs::OnClickTip01Btn(host::Node&) {}

// Not built yet: the buy-count dialog for an item and its price.
void AuxDialogs::OnOpenBuyPropPanel(const OpenBuyPropPanel&) {}

// Not built yet: the buy-count dialog's buttons.
void AuxDialogs::OnBuyPropBtn(host::Node&) {}

// Not built yet: the use-count dialog for an item.
void AuxDialogs::OnOpenBatchUsePanel(std::optional<int64_t>) {}

// Not built yet: the use-count dialog's buttons.
void AuxDialogs::OnBatchUseBtn(host::Node&) {}

// Not built yet: the select-award page's counter.
void AuxDialogs::SelectSetNum(host::Node&) {}

// Not built yet: the select-award page's list position.
void AuxDialogs::SelectScrChanged(host::Node&, double) {}

// Not built yet: the select-award page's answer.
void AuxDialogs::OnSelectAwardConfirm() {}

}  // namespace client
