// The opener replies.
#include "client/protocols/Openers.h"

namespace client::protocols {

OpenerReply OpenerReply::Decode(const host::Json& reply) {
  OpenerReply out;
  const host::Json* result = host::Field(reply, "result");
  if (host::isNull(result)) {
    out.ok = true;
  } else if (auto text = host::AsString(result)) {
    out.ok = text->empty();
    out.message = *text;
  } else {
    // A number or a list where a text belongs: shown as it reads, never taken for success.
    out.message = host::LogJson(*result);
  }
  if (out.ok) out.data = reply;
  return out;
}

}  // namespace client::protocols
