// The overlay's sell page with its quality pop, and the extension page.
#pragma once

#include <string_view>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxSellPage {
public:
  explicit AuxSellPage(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  void HideSellPage() { SetShown(sellPage_, false); }
  void RequestSell();
  void ShowSellPop();
  void HideSellPop() { SetShown(sellPop_, false); }
  void ConfirmSelect();
  void ShowExtensionPage(std::string_view text);
  void HideExtensionPage() { SetShown(extension_, false); }

private:
  void OnExtensionBtn();

  AuxContext& ctx_;
  host::NodeRef sellPage_, sellPop_, blueTick_, purpleTick_;
  host::NodeRef extension_;
};

}  // namespace client
