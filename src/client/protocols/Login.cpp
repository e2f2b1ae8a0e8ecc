// Decoding the login reply.
#include "client/protocols/Login.h"
#include "host/core/Json.h"

#include "client/protocols/Counts.h"

namespace client::protocol {

Decoded<LoginReply> LoginReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<LoginReply>::Fail("the reply is not an object");
  LoginReply r;
  if (const ResultCheck check = ResultOk(reply, Success); !check && !check.toast)
    return Decoded<LoginReply>::Fail("result is neither text nor null");
  r.result = host::GetString(reply, "result");
  if (const host::Json* stamp = host::Field(reply, "timestamp"); !host::isNull(stamp)) {
    if (BeyondCountRange(stamp))
      return Decoded<LoginReply>::Fail("timestamp lies outside " + std::string(kCountRange));
    r.timestamp = host::AsInt(stamp);
    if (!r.timestamp) return Decoded<LoginReply>::Fail("timestamp is not a whole number");
  }
  r.body = reply;
  return Decoded<LoginReply>::Ok(std::move(r));
}

}  // namespace client::protocol
