// The invasion module's own events: raised by its state's tick, replies and recharges, heard by its
// screen while it is shown. No other feature raises or hears them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "client/view/common/RewardSlots.h"

namespace client {

// The tick's second (server time), or -1 once the event has ended.
struct UpdateIntruderData {
  static constexpr std::string_view Name = "Update_IntruderData";
  int64_t now = 0;
};

// The fragment count changed by `change`; `battleChanged`: the battle flag turned.
struct UpdateIceData {
  static constexpr std::string_view Name = "Update_IceData";
  int64_t change = 0;
  bool battleChanged = false;
};

// The monster's HP change (below 0 for a hit), or its HP after a rebirth or a revival.
struct UpdateBossData {
  static constexpr std::string_view Name = "Update_BossData";
  int64_t change = 0;
  bool battleChanged = false;
};

struct UpdateChargeData {
  static constexpr std::string_view Name = "Update_ChargeData";
  bool changed = false;
};

struct UpdateSignData {
  static constexpr std::string_view Name = "Update_SignData";
};

// An attack went through: the fragments it spent and what it gave.
struct UpdateAttack {
  static constexpr std::string_view Name = "Update_Attack";
  int64_t spent = 0;
  std::vector<Reward> awards;
};

// One award of an attack reaches the page.
struct UpdateBattleAward {
  static constexpr std::string_view Name = "Update_BattleAward";
  Reward award;
};

}  // namespace client
