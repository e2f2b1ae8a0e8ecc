// The information request that a screen sends before it opens, and the reply form it reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/Json.h"

namespace client::protocol {

// A reply whose `result` says whether the screen may open; any other text is shown as a toast.
struct OpenerReply {
  bool ok = false;
  std::string message;  // the toast of a refusal
  host::Json data;      // the whole reply, for the screen that takes its data in

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Every object decodes: a refusal is a reply too.
  static Decoded<OpenerReply> Decode(const host::Json& reply);
};

struct RequestInvadingInfo {
  static constexpr std::string_view Name = "RequestInvadingInfo";
};

// An opener's request by the name its screen was given (one of the above); no payload.
struct RequestOpenerInfo {
  std::string_view Name;
  using Reply = OpenerReply;
  void Encode(Payload&) const {}
};

}  // namespace client::protocol
