// The equipment bag (for now its panel, and what the sell page hands it, recorded).
#pragma once

#include "client/view/aux/PlainScreen.h"
#include "client/view/aux/SellBag.h"

namespace client {

class EquipStorePanel : public PlainScreen, public RecordingSellBag {
public:
  explicit EquipStorePanel(Client& c) : PlainScreen(c, "EquipStore") {}
  // Shows the bag's list and top bar again.
  void HideEquipDetailsEvent() { ++shownAgain; }
  void ShowOwnList() override { HideEquipDetailsEvent(); }
};

}  // namespace client
