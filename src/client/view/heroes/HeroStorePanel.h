// The hero bag (for now its panel, and what the sell page hands it, recorded).
#pragma once

#include "client/view/common/PlainScreen.h"
#include "client/view/common/SellBag.h"

namespace client {

class HeroStorePanel : public PlainScreen, public RecordingSellBag {
public:
  explicit HeroStorePanel(Client& c) : PlainScreen(c, "HeroStore") {}
  // Shows the bag's top bar and list again.
  void HideHeroDetailsEvent() { ++shownAgain; }
  void ShowOwnList() override { HideHeroDetailsEvent(); }
};

}  // namespace client
