// Decoding the sale's reply.
#include "client/protocols/Bags.h"

#include "host/core/Json.h"

namespace client::protocol {

Decoded<SellItemReply> SellItemReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SellItemReply>::Fail("the reply is not an object");
  const ResultCheck check = ResultOk(reply, Success);
  // A refusal has a toast and decodes as Ok with that text in the reply; only a `result` of the
  // wrong kind fails.
  if (!check && !check.toast) return Decoded<SellItemReply>::Fail("result is not text");
  return Decoded<SellItemReply>::Ok(SellItemReply{check.toast.value_or("")});
}

}  // namespace client::protocol
