// Changing a hero's gear: "RequestEquip" and its reply.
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

struct EquipTag {
  static constexpr std::string_view Name = "RequestEquip";
};
// Empty, null or absent: success.
using EquipReply = Verdict<EquipTag, SuccessRule::Kind::EmptyNullOrAbsent>;

// Mode 1 takes the piece in slot `src` off the hero at battle position `index`; the other modes are the
// line-up screen's.
struct RequestEquip {
  static constexpr std::string_view Name = "RequestEquip";
  using Reply = EquipReply;
  int64_t mode = 0;
  int64_t index = 0;
  int64_t src = 0;
  int64_t dst = 0;

  void Encode(Payload& out) const {
    out.Int("mode", mode).Int("index", index).Int("src", src).Int("dst", dst);
  }
};

}  // namespace client::protocol
