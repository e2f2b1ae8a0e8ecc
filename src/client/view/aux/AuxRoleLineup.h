// The overlay's page of another player's line-up: the lord and five heroes along the top, and for the
// selected one its class, name, camp, grade word, model and six gear cells.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "client/view/aux/AuxParts.h"
#include "client/view/common/EffectPool.h"

namespace client {

class PlayerView;
class HeroView;

class AuxRoleLineup {
public:
  explicit AuxRoleLineup(AuxContext& ctx)
      : ctx_(ctx), effects_(ctx.client, ctx.life, {"RoleEquipFxDestroy", 410}) {}
  void Bind(host::Binder& b);
  // The tutorial's start hides the page without its clean-up.
  void CloseForGuide() { SetShown(page_, false); }

  // Reorders the player's heroes, lord first. `shortEquipNames` leaves the "+" grade out of the gear
  // names; `heroNameArg` is handed to the hero and player names (absent shows the "+" grade).
  void ShowRoleInfoPage(const std::shared_ptr<PlayerView>& player, bool shortEquipNames = false,
                        std::optional<bool> heroNameArg = std::nullopt);
  // Slot 1 is the lord, 2 to 6 the heroes in display order.
  void SetRoleHero(int slot);
  void FlushRolePage(HeroView& hero);
  void HideRoleInfoPage();
  void OnRoleIconClick(host::Node& picture);
  void OnLordIconClick() { SetRoleHero(1); }

  std::optional<int> Selected() const { return selected_; }
  const EffectPool& Effects() const { return effects_; }

private:
  struct Slot {
    host::NodeRef icon;
    host::Ref<host::Image> picture, frame;
    host::Ref<host::Text> level;
  };
  struct Gear {
    host::NodeRef cell;
    host::Ref<host::Image> frame, picture;
    host::Ref<host::Text> level, name;
  };

  AuxContext& ctx_;
  EffectPool effects_;
  host::NodeRef page_, marker_, heroRow_, showcase_, campPic_, holyFx_, godFx_;
  host::Ref<host::Image> typePic_, campImage_, gradeWord_;
  host::Ref<host::Text> name_;
  std::array<Slot, 6> slots_;
  std::array<Gear, 6> gear_;
  std::shared_ptr<PlayerView> player_;
  bool shortNames_ = false;
  std::optional<bool> heroNameArg_;
  std::optional<int> selected_;
};

}  // namespace client
