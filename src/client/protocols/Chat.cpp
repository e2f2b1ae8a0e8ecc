// Decoding world chat's reply.
#include "client/protocols/Chat.h"

#include "host/core/Json.h"

namespace client::protocol {

Decoded<SendMessageReply> SendMessageReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SendMessageReply>::Fail("the reply is not an object");
  SendMessageReply r;
  r.ok = static_cast<bool>(ResultOk(reply, Success));
  if (const host::Json* result = host::Field(reply, "result"))
    r.result = result->is_string() ? result->get<std::string>() : host::DumpJson(*result);
  return Decoded<SendMessageReply>::Ok(std::move(r));
}

}  // namespace client::protocol
