// Changing a hero's gear: "RequestEquip" and its reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/Json.h"

namespace client::protocol {

struct EquipReply {
  static constexpr std::string_view Name = "RequestEquip";
  // Empty on success (absent and null read as success); otherwise the reason to show.
  std::string result;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // The same shape as the line-up move's reply: `result` alone.
  static Decoded<EquipReply> Decode(const host::Json& reply) {
    if (!reply.is_object()) return Decoded<EquipReply>::Fail("the reply is not an object");
    const ResultCheck check = ResultOk(reply, Success);
    if (!check && !check.toast) return Decoded<EquipReply>::Fail("result is neither text nor null");
    return Decoded<EquipReply>::Ok(EquipReply{check.toast.value_or("")});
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

  void Encode(Payload& out) const {
    out.Int("mode", mode).Int("index", index).Int("src", src).Int("dst", dst);
  }
};

}  // namespace client::protocol
