// The information requests that two screens send before they open, and the reply they share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/Json.h"

namespace client::protocols {

// A reply whose `result` says whether the screen may open: "" or the JSON null (or no `result` at all)
// is success; any other text is shown as a toast.
struct OpenerReply {
  bool ok = false;
  std::string message;  // the toast of a refusal
  host::Json data;      // the whole reply, for the screen that takes its data in

  static OpenerReply Decode(const host::Json& reply);
};

struct RequestArtSummonInfo {
  static constexpr std::string_view Name = "RequestArtSummonInfo";
};

struct RequestInvadingInfo {
  static constexpr std::string_view Name = "RequestInvadingInfo";
};

}  // namespace client::protocols
