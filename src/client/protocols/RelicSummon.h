// The relic summon's messages: a single or ten summon for relic souls, and a purchase of souls.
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

struct RelicSummonReply {
  static constexpr std::string_view Name = "RequestRelicSummon";
  static constexpr std::size_t kMaxAwards = 10;
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // one to ten entries, each with whole id and count

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  // A success without one to ten sound awards fails: nothing is taken or shown.
  static Decoded<RelicSummonReply> Decode(const host::Json& reply);
};

// `mode` 0: a single; 1: a ten.
struct RequestRelicSummon {
  static constexpr std::string_view Name = "RequestRelicSummon";
  using Reply = RelicSummonReply;
  int64_t mode = 0;
  void Encode(Payload& out) const { out.Int("mode", mode); }
};

struct RelicSummonBuyTag {
  static constexpr std::string_view Name = "RequestRelicSummonBuy";
};
using RelicSummonBuyReply = Verdict<RelicSummonBuyTag, SuccessRule::Kind::EmptyNullOrAbsent>;

// `count`: units of ten souls (1, 10 or 100).
struct RequestRelicSummonBuy {
  static constexpr std::string_view Name = "RequestRelicSummonBuy";
  using Reply = RelicSummonBuyReply;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("count", count); }
};

}  // namespace client::protocol
