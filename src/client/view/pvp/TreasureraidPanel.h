// Treasure robbing (for now only its panel, behind its level gate).
#pragma once

#include <cstdint>
#include <optional>

#include "client/view/common/PlainScreen.h"

namespace client {

class TreasureraidPanel : public PlainScreen {
public:
  explicit TreasureraidPanel(Client& c) : PlainScreen(c, "Treasureraid", {.gate = "Treasureraid"}) {}

  using PlainScreen::Create;
  // Opened for a treasure slot: the slot is kept for the robbing page to start on (not built yet).
  void Create(int64_t slot) {
    presetSlot = slot;
    PlainScreen::Create();
  }
  std::optional<int64_t> presetSlot;
};

}  // namespace client
