// The daily dungeons: the day's cleared rows, and a fight at one row (a group's difficulty).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The rows of the daily dungeons' table: six groups of four difficulties.
inline constexpr int64_t kDailyRaidRows = 24;

// The day's cleared rows. A non-empty `result` is the text to show, and the reply changes nothing. Without
// one, `killed` must be a list of row keys 1..24 (an empty list: nothing cleared); a reply without it, or
// with an entry outside the rows, or a `result` that is neither text nor null, fails the decode naming
// the field, so the state read before stays.
struct DailySceneReply {
  static constexpr std::string_view Name = "RequestDailyScene";
  std::string result;           // empty on success (absent and null read as success)
  std::vector<int64_t> killed;  // the row keys cleared today, as the reply lists them

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<DailySceneReply> Decode(const host::Json& reply);
};

struct RequestDailyScene {
  static constexpr std::string_view Name = "RequestDailyScene";
  using Reply = DailySceneReply;
  void Encode(Payload&) const {}
};

// A fight's report: on success the whole reply goes to the battle player. A successful reply whose `win`
// is absent or not a whole number, whose `awards` is present but not a list, or one of whose awards
// lies outside the count range, fails the decode naming the field.
struct DailySceneFightReply {
  static constexpr std::string_view Name = "RequestDailySceneFight";
  std::string result;  // "" on success; otherwise the text to show (another kind reads as its JSON)
  int64_t win = 0;
  host::JsonBox reply;  // the whole reply, handed to the battle player

  // Only the empty text is success.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<DailySceneFightReply> Decode(const host::Json& reply);
};

struct RequestDailySceneFight {
  static constexpr std::string_view Name = "RequestDailySceneFight";
  using Reply = DailySceneFightReply;
  int64_t index = 0;  // the row key: the group's first row plus the difficulty's place (0 to 3)
  void Encode(Payload& out) const { out.Int("index", index); }
};

}  // namespace client::protocol
