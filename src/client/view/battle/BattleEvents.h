// The battle events that applying an order's entries raises (sides 1 left and 2 right, slots 1 to 6).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace client {

struct HeroBloodEvent {
  static constexpr std::string_view Name = "Hero_Blood";
  int side = 0;
  int slot = 0;
  double share = 0;  // life / maxlife
};

struct HeroDeadEvent {
  static constexpr std::string_view Name = "Hero_Dead";
  int side = 0;
  int slot = 0;
};

struct HeroRebornEvent {
  static constexpr std::string_view Name = "Hero_Reborn";
  int side = 0;
  int slot = 0;
  double share = 0;
  int64_t anger = 0;
};

struct SetHeroAngerEvent {
  static constexpr std::string_view Name = "Set_Hero_Anger";
  int side = 0;
  int slot = 0;
  int64_t anger = 0;
};

struct BattleFloatTipEvent {
  static constexpr std::string_view Name = "Battle_Float_Tip";
  int side = 0;
  int slot = 0;
  std::string
      style;  // the floating-text template: "redblood", "greenblood", "goldblood", "redletter", "greenletter"
  std::string text;
};

}  // namespace client
