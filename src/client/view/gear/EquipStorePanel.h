// The equipment bag (for now its panel, what the sell page hands it, recorded, and what the details
// page calls of it).
#pragma once

#include "client/view/aux/SellBag.h"
#include "client/view/gear/GrowthBag.h"

namespace client {

class EquipStorePanel : public GrowthBag, public RecordingSellBag {
public:
  explicit EquipStorePanel(Client& c) : GrowthBag(c, "EquipStore") {}
  // Shows the bag's list and top bar again.
  void HideEquipDetailsEvent() { ++shownAgain; }
  void ShowOwnList() override { HideEquipDetailsEvent(); }
};

}  // namespace client
