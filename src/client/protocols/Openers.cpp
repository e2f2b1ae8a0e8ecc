// The opener replies.
#include "client/protocols/Openers.h"

namespace client::protocol {

Decoded<OpenerReply> OpenerReply::Decode(const host::Json& reply) {
  OpenerReply out;
  const ResultCheck check = ResultOk(reply, Success);
  out.ok = check.ok;
  if (check.toast)
    out.message = *check.toast;
  else if (const host::Json* result = host::Field(reply, "result"); !check && result)
    // A number or a list where a text belongs: shown as it reads, never taken for success.
    out.message = host::LogJson(*result);
  if (out.ok) out.data = reply;
  return Decoded<OpenerReply>::Ok(std::move(out));
}

}  // namespace client::protocol
