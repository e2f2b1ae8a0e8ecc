// The daily quests: the day's list, and the claims of a task's award or of a points box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

inline constexpr int64_t kDailyTaskCount = 12;

// One task of the day's list as the server sends it.
struct DailyTaskWire {
  int64_t tid = 0;  // the task key, 1..12
  int64_t progress = 0;
  int64_t limit = 0;
  int64_t status = 0;
};

// The `daily` object of the reply: the day's points, the boxes opened and the twelve tasks, in the
// reply's order.
struct DailyWire {
  int64_t score = 0;
  int64_t scoreAwardProgress = 0;
  std::vector<DailyTaskWire> tasks;
};

struct DailyTasksReply {
  static constexpr std::string_view Name = "RequestDailyTasks";
  // Empty on success (absent and null read as success); otherwise the reason to show.
  std::string result;
  // Present on success: a refused `daily` (not an object, a field missing or not a whole number, a
  // `tid` outside 1..12 or repeated, not twelve tasks) fails the decode, naming the field.
  std::optional<DailyWire> daily;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<DailyTasksReply> Decode(const host::Json& reply);
};

struct RequestDailyTasks {
  static constexpr std::string_view Name = "RequestDailyTasks";
  using Reply = DailyTasksReply;
  void Encode(Payload&) const {}
};

enum class DailyAwardMode : int64_t { Task = 0, Box = 1 };

struct DailyAwardReply {
  static constexpr std::string_view Name = "RequestDailyAward";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // award entries {id, count, hid}; absent or null: none
  int64_t score = 0;                              // points the claimed task adds; absent: 0
  // What was wrong with a successful reply's fields; such a reply changes nothing. The decode itself
  // succeeds, so that the claim's busy flag always clears.
  std::string fault;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<DailyAwardReply> Decode(const host::Json& reply);
};

struct RequestDailyAward {
  static constexpr std::string_view Name = "RequestDailyAward";
  using Reply = DailyAwardReply;
  DailyAwardMode mode = DailyAwardMode::Task;
  int64_t tid = 0;  // the task key, or the box 1..4
  void Encode(Payload& out) const { out.Int("mode", static_cast<int64_t>(mode)).Int("tid", tid); }
};

}  // namespace client::protocol
