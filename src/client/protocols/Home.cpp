// The home screens' replies.
#include "client/protocols/Home.h"

#include "host/core/Json.h"

namespace client::protocol {

// Decodes the rename verdict, keeping a refusal's toast as `result`; only a failed check that has
// no toast makes the decoding itself fail.
Decoded<ChangeNameReply> ChangeNameReply::Decode(const host::Json& reply) {
  const ResultCheck check = reply.is_object() ? ResultOk(reply, Success) : ResultCheck{};
  if (!check && !check.toast) return Decoded<ChangeNameReply>::Fail("result is not text");
  return Decoded<ChangeNameReply>::Ok(ChangeNameReply{check.toast.value_or("")});
}

}  // namespace client::protocol
