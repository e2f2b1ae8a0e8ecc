// Decoding the awakening reply.
#include "client/protocols/HeroWakeup.h"

#include <utility>

#include "host/core/Json.h"

namespace client::protocol {

// Decodes the awakening verdict: a refusal's toast becomes `result` in a reply that still decodes,
// while a failed check without a toast fails the decoding.
Decoded<HeroWakeupReply> HeroWakeupReply::Decode(const host::Json& reply) {
  const ResultCheck check = reply.is_object() ? ResultOk(reply, Success) : ResultCheck{};
  if (!check && !check.toast) return Decoded<HeroWakeupReply>::Fail("result is not text");
  HeroWakeupReply r;
  r.result = check.toast.value_or("");
  return Decoded<HeroWakeupReply>::Ok(std::move(r));
}

}  // namespace client::protocol
