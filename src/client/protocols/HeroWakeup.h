// The awakening request of the line-up screen: a rune into one of the hero's four slots, or the next
// awakening level once the four are filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The verdict only; the sender applies the change itself.
struct HeroWakeupReply {
  static constexpr std::string_view Name = "RequestHeroWakeup";
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  // Empty on success; otherwise the reason to show (empty too for a `result` of the wrong kind).
  std::string result;
  static Decoded<HeroWakeupReply> Decode(const host::Json& reply);
};

// `rune` 1 to 4: inlay the rune the hero's current level names for that slot; 5: one awakening level.
struct RequestHeroWakeup {
  static constexpr std::string_view Name = "RequestHeroWakeup";
  using Reply = HeroWakeupReply;
  static constexpr int64_t kAwaken = 5;
  int64_t hid = 0;
  int64_t rune = 0;

  void Encode(Payload& out) const { out.Int("hid", hid).Int("rune", rune); }
};

}  // namespace client::protocol
