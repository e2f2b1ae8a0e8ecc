// The mine map (for now only its panel, behind its level gate; the bottom tab bar hides while it is
// enabled).
#pragma once

#include "client/view/common/PlainScreen.h"
#include "client/view/mine/Mine.h"

namespace client {

class BattlePanel : public PlainScreen {
public:
  explicit BattlePanel(Client& c)
      : PlainScreen(c, "Battle", {.gate = "Battle", .hidesBottomBar = true}), mine(c), uiCache_(c) {}

  // `cloud`: the map opens with its cloud animation.
  void Create(bool cloud = false) {
    cloudOpening = cloud;
    PlainScreen::Create();
  }

  bool cloudOpening = false;
  // Whether the player walks the mine map; the map is not built yet, so never.
  bool IsInMine() const { return false; }

  // The map's models and world.
  Mine mine;

  // --- the monster popup's model cache (MineCache.cpp) ---
  // A hero model for the popup's portrait, from the popup's own pool.
  MineModel GetHeroFromUiCache(int64_t heroId) { return uiCache_.Get(mine, heroId); }
  // Back to the popup's pool; false with an error line for no model.
  bool PutHeroToUiCache(host::Node* model) { return uiCache_.Put(model); }

private:
  MinePopupCache uiCache_;
  // --- end of the monster popup's model cache ---
};

}  // namespace client
