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
#include "host/core/Json.h"

namespace client::protocol {

// The verdict of one of these requests: `result` empty on success, otherwise the reason to show (empty
// too for a `result` of the wrong kind, which does not decode). "", null or absent is success.
template <class Self>
struct WingVerdict {
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  std::string result;
  static Decoded<Self> Decode(const host::Json& reply) {
    if (!reply.is_object()) return Decoded<Self>::Fail("the reply is not an object");
    const ResultCheck check = ResultOk(reply, Self::Success);
    if (!check && !check.toast) return Decoded<Self>::Fail("result is neither text nor null");
    Self r;
    r.result = check.toast.value_or("");
    return Decoded<Self>::Ok(std::move(r));
  }
};

struct WingUpReply : WingVerdict<WingUpReply> {
  static constexpr std::string_view Name = "RequestWingUp";
};
struct WingRubyReply : WingVerdict<WingRubyReply> {
  static constexpr std::string_view Name = "RequestWingRuby";
};
struct WingInsReply : WingVerdict<WingInsReply> {
  static constexpr std::string_view Name = "RequestWingIns";
};
struct RubyCombineReply : WingVerdict<RubyCombineReply> {
  static constexpr std::string_view Name = "RequestRubyCombine";
};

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
