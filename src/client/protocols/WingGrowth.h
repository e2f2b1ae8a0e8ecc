// The wing screen's growth requests: a worn wing's level, star, god-cast and fly steps, its gem slots, the
// line-up's team engraving and the gem combine. Every reply is read for its verdict only: the sender
// applies the change and takes the costs itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// Each of these requests is answered by its verdict only: "", null or absent is success.
struct WingUpTag {
  static constexpr std::string_view Name = "RequestWingUp";
};
struct WingRubyTag {
  static constexpr std::string_view Name = "RequestWingRuby";
};
struct WingInsTag {
  static constexpr std::string_view Name = "RequestWingIns";
};
struct RubyCombineTag {
  static constexpr std::string_view Name = "RequestRubyCombine";
};
using WingUpReply = Verdict<WingUpTag, SuccessRule::Kind::EmptyNullOrAbsent>;
using WingRubyReply = Verdict<WingRubyTag, SuccessRule::Kind::EmptyNullOrAbsent>;
using WingInsReply = Verdict<WingInsTag, SuccessRule::Kind::EmptyNullOrAbsent>;
using RubyCombineReply = Verdict<RubyCombineTag, SuccessRule::Kind::EmptyNullOrAbsent>;

// One step of the wing worn at battle position `index` (1 to 6); `count` 5 only for the level's +5.
struct RequestWingUp {
  static constexpr std::string_view Name = "RequestWingUp";
  using Reply = WingUpReply;
  enum Mode : int64_t { Level = 0, Star = 1, GodCast = 2, Fly = 3 };
  int64_t mode = Level;
  int64_t index = 0;
  int64_t count = 1;

  void Encode(Payload& out) const { out.Int("mode", mode).Int("index", index).Int("count", count); }
};

// A gem into `slot` (1 to 6) of the wing at battle position `index`, or `ruby` 0 to take it out.
struct RequestWingRuby {
  static constexpr std::string_view Name = "RequestWingRuby";
  using Reply = WingRubyReply;
  int64_t index = 0;
  int64_t ruby = 0;
  int64_t slot = 0;

  void Encode(Payload& out) const { out.Int("index", index).Int("ruby", ruby).Int("slot", slot); }
};

// The team engraving's next level; the request carries nothing of its own.
struct RequestWingIns {
  static constexpr std::string_view Name = "RequestWingIns";
  using Reply = WingInsReply;

  void Encode(Payload&) const {}
};

// `count` compositions of two gems `ruby` into one of the next level.
struct RequestRubyCombine {
  static constexpr std::string_view Name = "RequestRubyCombine";
  using Reply = RubyCombineReply;
  int64_t ruby = 0;
  int64_t count = 1;

  void Encode(Payload& out) const { out.Int("ruby", ruby).Int("count", count); }
};

}  // namespace client::protocol
