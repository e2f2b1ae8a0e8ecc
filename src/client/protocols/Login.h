// The login request to the game server and its reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// The reply to "RequestLogin": a refusal text, or the server clock and the whole player state.
struct LoginReply {
  static constexpr std::string_view Name = "RequestLogin";
  // Absent, JSON null or the empty text on success; otherwise the message to show.
  std::optional<std::string> result;
  // The server's epoch seconds.
  std::optional<int64_t> timestamp;
  // The reply as it came: the player state (`role`, `pack`, `heros`, ...) is taken apart by its records.
  host::JsonBox body;

  // Empty, null or absent: success.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  bool Refused() const { return result && !result->empty(); }
  // Not an object, a `result` that is neither text nor null, or a `timestamp` that is not a whole number.
  static Decoded<LoginReply> Decode(const host::Json& reply);
};

// Sent on every connect, with the chosen server's id as the zone; the request layer adds `seq`.
struct RequestLogin {
  static constexpr std::string_view Name = "RequestLogin";
  using Reply = LoginReply;
  int64_t zone = 0;

  void Encode(Payload& out) const { out.Int("zone", zone); }
};

}  // namespace client::protocol
