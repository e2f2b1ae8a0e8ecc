// Putting a bag wing on a battle hero: "RequestWingInstall" and its reply.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/Json.h"

namespace client::protocol {

struct WingInstallReply {
  static constexpr std::string_view Name = "RequestWingInstall";
  // Empty on success; otherwise the reason to show.
  std::string result;

  // Empty, null or absent: success (the peer answers with a null `result`).
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  static Decoded<WingInstallReply> Decode(const host::Json& reply) {
    if (!reply.is_object()) return Decoded<WingInstallReply>::Fail("the reply is not an object");
    const ResultCheck check = ResultOk(reply, Success);
    if (!check && !check.toast) return Decoded<WingInstallReply>::Fail("result is neither text nor null");
    return Decoded<WingInstallReply>::Ok(WingInstallReply{check.toast.value_or("")});
  }
};

// The wearing form: the bag wing `eid` goes onto the hero at battle position `index` (1 to 6).
struct RequestWingInstall {
  static constexpr std::string_view Name = "RequestWingInstall";
  using Reply = WingInstallReply;
  int64_t index = 0;
  int64_t eid = 0;

  void Encode(Payload& out) const { out.Int("index", index).Int("eid", eid); }
};

}  // namespace client::protocol
