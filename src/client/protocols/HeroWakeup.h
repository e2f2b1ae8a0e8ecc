// The awakening request of the line-up screen: a rune into one of the hero's four slots, or the next
// awakening level once the four are filled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/protocols/Verdict.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// The verdict only; the sender applies the change itself.
struct HeroWakeupTag {
  static constexpr std::string_view Name = "RequestHeroWakeup";
};
using HeroWakeupReply = Verdict<HeroWakeupTag, SuccessRule::Kind::EmptyOnly>;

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
