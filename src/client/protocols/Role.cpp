// Decoding the role creation reply.
#include "client/protocols/Role.h"
#include "host/core/Json.h"

namespace client::protocol {

// Only a result that is neither success nor text fails here; a refusal goes on with its text in
// `result`.
Decoded<ChooseSexReply> ChooseSexReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<ChooseSexReply>::Fail("the reply is not an object");
  ChooseSexReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<ChooseSexReply>::Fail("result is neither text nor null");
  r.result = check.toast.value_or("");
  // The check on hb runs for refusals too: one without hb passes with a null box, one whose hb is
  // a list fails.
  if (const host::Json* hb = host::Field(reply, "hb"); !host::isNull(hb)) {
    if (!hb->is_object()) return Decoded<ChooseSexReply>::Fail("hb is not an object");
    r.hb = *hb;
  } else if (r.result.empty()) {
    return Decoded<ChooseSexReply>::Fail("a successful reply has no hb");
  }
  return Decoded<ChooseSexReply>::Ok(std::move(r));
}

}  // namespace client::protocol
