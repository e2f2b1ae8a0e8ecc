// Changing a hero's gear: "RequestEquip" and its reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/HeroAdjust.h"
#include "host/core/Json.h"

namespace client::protocol {

struct EquipReply {
  static constexpr std::string_view Name = "RequestEquip";
  // Empty on success (absent and null read as success); otherwise the reason to show.
  std::string result;

  // The same shape as the line-up move's reply: `result` alone.
  static Decoded<EquipReply> Decode(const host::Json& reply) {
    auto plain = HeroAdjustReply::Decode(reply);
    if (!plain) return Decoded<EquipReply>::Fail(plain.error());
    return Decoded<EquipReply>::Ok(EquipReply{plain->result});
  }
};

// Mode 1 takes the piece in slot `src` off the hero at battle position `index`; the other modes are the
// line-up screen's.
struct RequestEquip {
  static constexpr std::string_view Name = "RequestEquip";
  using Reply = EquipReply;
  int64_t mode = 0;
  int64_t index = 0;
  int64_t src = 0;
  int64_t dst = 0;

  host::Json Encode() const {
    return host::Json{{"mode", mode}, {"index", index}, {"src", src}, {"dst", dst}};
  }
};

}  // namespace client::protocol
