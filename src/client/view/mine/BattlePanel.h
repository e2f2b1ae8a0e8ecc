// The mine map (for now only its panel, behind its level gate; the bottom tab bar hides while it is
// enabled).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class BattlePanel : public PlainScreen {
public:
  explicit BattlePanel(Client& c) : PlainScreen(c, "Battle", {.gate = "Battle", .hidesBottomBar = true}) {}

  // `cloud`: the map opens with its cloud animation.
  void Create(bool cloud = false) {
    cloudOpening = cloud;
    PlainScreen::Create();
  }

  bool cloudOpening = false;
  // Whether the player walks the mine map; the map is not built yet, so never.
  bool IsInMine() const { return false; }
};

}  // namespace client
