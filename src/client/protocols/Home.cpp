// The home screens' replies.
#include "client/protocols/Home.h"

namespace client::protocol {

Decoded<ChangeNameReply> ChangeNameReply::Decode(const host::Json& reply) {
  // A rename succeeds only on an explicit empty result: anything else leaves the name as it was.
  const host::Json* result = reply.is_object() ? host::Field(reply, "result") : nullptr;
  if (!result || !result->is_string()) return Decoded<ChangeNameReply>::Fail("result is not text");
  return Decoded<ChangeNameReply>::Ok(ChangeNameReply{result->get<std::string>()});
}

}  // namespace client::protocol
