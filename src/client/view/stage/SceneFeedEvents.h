// The events other screens raise to feed the idle stage screen: the daily quests' progress and the dots
// of the stage screen's buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/common/RedPointEvents.h"
#include "host/core/Json.h"

namespace client {

// A counted action succeeded somewhere: task `key` (1..12, a number or a text holding one) moves on by
// `count` (absent or null: 1).
struct UpdateDailyTaskProgress {
  static constexpr std::string_view Name = "Update_DailyTask_Progress";
  host::Json key;
  host::Json count;
};

}  // namespace client
