// The equipment bag (for now only its panel).
#pragma once

#include <cstdint>
#include <string>

#include "client/view/aux/PlainScreen.h"
#include "host/core/Log.h"

namespace client {

class EquipStorePanel : public PlainScreen {
public:
  explicit EquipStorePanel(Client& c) : PlainScreen(c, "EquipStore") {}

  // Strengthens the piece on the equipment page; not built yet, so it only writes its line.
  void RequestEquipLevelUp(int64_t mode, int64_t times) {
    host.log.Log("EquipStorePanel.RequestEquipLevelUp " + std::to_string(mode) + " " + std::to_string(times));
  }
};

}  // namespace client
