// The rune bag (for now its panel, and what the sell page hands it, recorded).
#pragma once

#include "client/view/common/PlainScreen.h"
#include "client/view/common/SellBag.h"

namespace client {

class RuneStorePanel : public PlainScreen, public RecordingSellBag {
public:
  explicit RuneStorePanel(Client& c) : PlainScreen(c, "RuneStore") {}
  // Shows the bag's top bar and list again.
  void HideSellPage() { ++shownAgain; }
  void ShowOwnList() override { HideSellPage(); }
};

}  // namespace client
