// Decoding the line-up move reply.
#include "client/protocols/HeroAdjust.h"

namespace client::protocol {

Decoded<HeroAdjustReply> HeroAdjustReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<HeroAdjustReply>::Fail("the reply is not an object");
  HeroAdjustReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<HeroAdjustReply>::Fail("result is neither text nor null");
  r.result = check.toast.value_or("");
  return Decoded<HeroAdjustReply>::Ok(std::move(r));
}

}  // namespace client::protocol
