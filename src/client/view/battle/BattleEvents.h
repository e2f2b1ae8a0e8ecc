// The battle events that applying an order's entries raises (sides 1 left and 2 right, slots 1 to 6).
#pragma once

#include <array>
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

namespace client {

class BattleRecord;
enum class BattleType : int;

// What the playback raises for the screens, in playing order.
struct BattleInitEvent {
  static constexpr std::string_view Name = "Battle_Init";
  BattleRecord* report = nullptr;
};
struct BattleStartTipEvent {
  static constexpr std::string_view Name = "Battle_Start_Tip";
  bool shown = false;
};
struct BattleRoundEvent {
  static constexpr std::string_view Name = "Battle_Round";
  int64_t round = 0;
};
inline constexpr std::string_view kCloseRoleUI = "Close_Role_UI";
inline constexpr std::string_view kOpenRoleUI = "Open_Role_UI";
inline constexpr std::string_view kSceneBattleEnd = "Scene_Battle_End";
struct BattleSkillShowEvent {
  static constexpr std::string_view Name = "Battle_Skill_Show";
  int side = 0;
  int banner = 0;  // 1 to 3
};
struct BattleSkillNameSetEvent {
  static constexpr std::string_view Name = "Battle_SkillName_Set";
  int side = 0;
  std::string name;
};
struct BloodUIMoveEvent {
  static constexpr std::string_view Name = "Battle_Start_Blood_UI_Move";
  int lane = 0;  // -1 top, 0 middle, 1 bottom
  double seconds = 0;
  int slot = 0;
  int side = 0;
};
struct BloodUIRollbackEvent {
  static constexpr std::string_view Name = "Battle_Start_Blood_UI_Rollback";
  double seconds = 0;
  int slot = 0;
  int side = 0;
};
struct BattleReportEvent {
  static constexpr std::string_view Name = "Battle_Report";
  int side = 0;
  std::string text;
};
struct BattleTotalBloodEvent {
  static constexpr std::string_view Name = "Battle_Total_Blood";
  int64_t left = 0, right = 0;
  double leftShare = 0, rightShare = 0;
};
// The idle line-up placed on entering the idle stage: hero ids of the six battle positions (0: empty).
struct InitSceneHerosEvent {
  static constexpr std::string_view Name = "Init_Scene_Heros";
  std::array<int64_t, 6> heroes{};
};
struct BattleEndTipEvent {
  static constexpr std::string_view Name = "Battle_End_Tip";
  BattleRecord* report = nullptr;
  BattleType type{};
};

}  // namespace client
