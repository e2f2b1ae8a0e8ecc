// World chat's request: a line the player sends.
#pragma once

#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// Any object decodes: the player never sees a refusal, the screen only writes its line.
struct SendMessageReply {
  static constexpr std::string_view Name = "RequestSendMessage";
  bool ok = false;
  std::string result;  // the `result` as the server sent it (its JSON text when not a text)

  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<SendMessageReply> Decode(const host::Json& reply);
};

struct RequestSendMessage {
  static constexpr std::string_view Name = "RequestSendMessage";
  using Reply = SendMessageReply;
  std::string msg;

  void Encode(Payload& out) const { out.Text("msg", msg); }
};

}  // namespace client::protocol
