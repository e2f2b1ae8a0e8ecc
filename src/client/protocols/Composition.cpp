// Decoding the composition's reply.
#include "client/protocols/Composition.h"

namespace client::protocol {

Decoded<CompositionReply> CompositionReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<CompositionReply>::Fail("the reply is not an object");
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<CompositionReply>::Fail("result is not text");
  CompositionReply r;
  r.result = check.toast.value_or("");
  if (const host::Json* item = host::Field(reply, "item"); item && item->is_object()) {
    r.id = host::GetInt(*item, "id");
    r.hid = host::GetInt(*item, "hid");
    r.count = host::GetInt(*item, "count");
  }
  return Decoded<CompositionReply>::Ok(std::move(r));
}

}  // namespace client::protocol
