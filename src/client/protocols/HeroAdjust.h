// Moving heroes of the line-up: "RequestHeroAdjust" and its reply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

struct HeroAdjustReply {
  static constexpr std::string_view Name = "RequestHeroAdjust";
  // Empty on success (absent and null read as success); otherwise the reason to show.
  std::string result;
  // Mode 0 into an empty position: the instance ids of the four starter pieces, slots 1 to 4 in order.
  // None when the reply carries none; a reply whose `eids` are not four distinct whole numbers does not
  // decode, so none of it is applied.
  std::optional<std::array<int64_t, 4>> eids;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<HeroAdjustReply> Decode(const host::Json& reply);
};

// Mode 1 swaps the heroes of two battle positions (1 to 6); the other modes are the line-up screen's.
struct RequestHeroAdjust {
  static constexpr std::string_view Name = "RequestHeroAdjust";
  using Reply = HeroAdjustReply;
  int64_t mode = 0;
  int64_t src = 0;
  int64_t dst = 0;

  void Encode(Payload& out) const { out.Int("mode", mode).Int("src", src).Int("dst", dst); }
};

}  // namespace client::protocol
