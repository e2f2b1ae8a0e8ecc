// The equipment bag (for now its panel, what the sell page hands it, recorded, and what the details
// page calls of it).
#pragma once

#include <cstdint>
#include <string>

#include "client/view/common/SellBag.h"
#include "client/view/gear/GrowthBag.h"
#include "host/core/Log.h"

namespace client {

class EquipStorePanel : public GrowthBag, public RecordingSellBag {
public:
  explicit EquipStorePanel(Client& c) : GrowthBag(c, "EquipStore") {}
  // Shows the bag's list and top bar again.
  void HideEquipDetailsEvent() { ++shownAgain; }
  void ShowOwnList() override { HideEquipDetailsEvent(); }

  // Strengthens the piece on the equipment page; not built yet, so it only writes its line.
  void RequestEquipLevelUp(int64_t mode, int64_t times) {
    host.log.Log("EquipStorePanel.RequestEquipLevelUp " + std::to_string(mode) + " " + std::to_string(times));
  }
};

}  // namespace client
