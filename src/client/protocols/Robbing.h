// Treasure-fragment robbing: the rob targets of one fragment, a rob (one fight, five fights or a one-key
// series), and the truce (its end time, and a token bought or used).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// One place of a target's line-up: `hero` 0 is an empty place, `skin` 0 no outfit.
struct RobHeroWire {
  int64_t hero = 0;
  int64_t skin = 0;
};

// One rob target: `uid` 0 is a robot; `grade` 1 to 5 colours the name.
struct RobTargetWire {
  std::string name;
  int64_t icon = 0, level = 0, uid = 0, ratio = 0, grade = 0;
  std::vector<RobHeroWire> heros;  // at most six, in line-up order
};

// The targets of one fragment. On success `spirit` (the energy after the call) is a whole number of 0 or
// more and `robs` a list whose targets each have a text `name`, whole `level`, `uid`, `icon` and
// `ratio`, a `grade` from 1 to 5 and at most six `heros` entries; anything else does not decode.
struct RobInfoReply {
  static constexpr std::string_view Name = "RequestRobInfo";
  std::string result;
  int64_t spirit = 0;
  std::vector<RobTargetWire> robs;

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<RobInfoReply> Decode(const host::Json& reply);
};

struct RequestRobInfo {
  static constexpr std::string_view Name = "RequestRobInfo";
  using Reply = RobInfoReply;
  int64_t item = 0;  // the fragment id
  void Encode(Payload& out) const { out.Int("item", item); }
};

// A rob's outcome. On success `spirit` is a whole number of 0 or more, `win` a whole number (1 won),
// `rewards` a list (one entry per fight fought) and `awards` a list or absent or null (the robbed
// fragment; empty when none was robbed); both lists hold {id, count, hid} entries.
struct RobOutcome {
  std::string result;
  int64_t spirit = 0;
  int64_t win = 0;
  host::JsonBox rewards = host::JsonBox::Array();
  host::JsonBox awards = host::JsonBox::Array();
};

// One fight against a player (`fast` 0) or five against a robot (`fast` 5): "" only is success.
struct RobTreasureReply : RobOutcome {
  static constexpr std::string_view Name = "RequestRobTreasure";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<RobTreasureReply> Decode(const host::Json& reply);
};

// A one-key series against a robot: "" or null is success.
struct RobOneKeyReply : RobOutcome {
  static constexpr std::string_view Name = "RequestRobTreasure";
  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<RobOneKeyReply> Decode(const host::Json& reply);
};

// `index`: the target's position in the last list, from 0; `fast`: 0 one fight, 5 five fights.
struct RequestRobTreasure {
  static constexpr std::string_view Name = "RequestRobTreasure";
  using Reply = RobTreasureReply;
  int64_t index = 0;
  int64_t fast = 0;
  void Encode(Payload& out) const { out.Int("index", index).Int("fast", fast); }
};

// The same message as a one-key series of `fast` fights (1 to 100).
struct RequestRobOneKey {
  static constexpr std::string_view Name = "RequestRobTreasure";
  using Reply = RobOneKeyReply;
  int64_t index = 0;
  int64_t fast = 1;
  void Encode(Payload& out) const { out.Int("index", index).Int("fast", fast); }
};

// The moment the truce ends, in server epoch seconds. Read without a `result` test; a reply without
// `time` (or with a null one) is no truce; a `time` that is not a whole number does not decode.
struct RobTimeReply {
  static constexpr std::string_view Name = "RequestRobTime";
  std::optional<int64_t> time;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<RobTimeReply> Decode(const host::Json& reply);
};

struct RequestRobTime {
  static constexpr std::string_view Name = "RequestRobTime";
  using Reply = RobTimeReply;
  void Encode(Payload&) const {}
};

struct RobTimeProtectTag {
  static constexpr std::string_view Name = "RequestRobTimeProtect";
};
using RobTimeProtectReply = Verdict<RobTimeProtectTag, SuccessRule::Kind::EmptyOnly>;

// `mode` 1 buys a token with gems, 0 uses one; `flag` 1 the one-hour token (92), 2 the eight-hour (93).
struct RequestRobTimeProtect {
  static constexpr std::string_view Name = "RequestRobTimeProtect";
  using Reply = RobTimeProtectReply;
  int64_t mode = 0;
  int64_t flag = 1;
  void Encode(Payload& out) const { out.Int("mode", mode).Int("flag", flag); }
};

}  // namespace client::protocol
