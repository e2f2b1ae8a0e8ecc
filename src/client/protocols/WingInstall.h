// Putting a bag wing on a battle hero: "RequestWingInstall" and its reply.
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

struct WingInstallTag {
  static constexpr std::string_view Name = "RequestWingInstall";
};
// Empty, null or absent: success (the peer answers with a null `result`).
using WingInstallReply = Verdict<WingInstallTag, SuccessRule::Kind::EmptyNullOrAbsent>;

// The wearing form: the bag wing `eid` goes onto the hero at battle position `index` (1 to 6).
struct RequestWingInstall {
  static constexpr std::string_view Name = "RequestWingInstall";
  using Reply = WingInstallReply;
  int64_t index = 0;
  int64_t eid = 0;

  void Encode(Payload& out) const { out.Int("index", index).Int("eid", eid); }
};

}  // namespace client::protocol
