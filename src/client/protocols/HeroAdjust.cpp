// Decoding the line-up move reply.
#include "client/protocols/HeroAdjust.h"

namespace client::protocol {

Decoded<HeroAdjustReply> HeroAdjustReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<HeroAdjustReply>::Fail("the reply is not an object");
  HeroAdjustReply r;
  if (const host::Json* result = host::Field(reply, "result"); !host::isNull(result)) {
    if (!result->is_string()) return Decoded<HeroAdjustReply>::Fail("result is neither text nor null");
    r.result = result->get<std::string>();
  }
  return Decoded<HeroAdjustReply>::Ok(std::move(r));
}

}  // namespace client::protocol
