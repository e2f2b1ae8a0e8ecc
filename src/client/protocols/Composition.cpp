// Decoding the composition's reply.
#include "client/protocols/Composition.h"

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

namespace {
template <class R>
Decoded<R> DecodeComposition(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<R>::Fail("the reply is not an object");
  const ResultCheck check = ResultOk(reply, R::Success);
  if (!check && !check.toast) return Decoded<R>::Fail("result is not text");
  R r;
  r.result = check.toast.value_or("");
  if (const host::Json* item = host::Field(reply, "item"); item && item->is_object()) {
    if (r.result.empty())
      for (std::string_view key : {"id", "hid", "count"}) {
        const host::Json* value = host::Field(*item, key);
        if (BeyondCountRange(value))
          return Decoded<R>::Fail("'item." + std::string(key) + "' lies outside " + std::string(kCountRange));
        if (value && value->is_number() && value->get<double>() < 0)
          return Decoded<R>::Fail("'item." + std::string(key) + "' is below 0");
      }
    r.id = host::GetInt(*item, "id");
    r.hid = host::GetInt(*item, "hid");
    r.count = host::GetInt(*item, "count");
  }
  return Decoded<R>::Ok(std::move(r));
}
}  // namespace

Decoded<CompositionReply> CompositionReply::Decode(const host::Json& reply) {
  return DecodeComposition<CompositionReply>(reply);
}

Decoded<WingCompositionReply> WingCompositionReply::Decode(const host::Json& reply) {
  return DecodeComposition<WingCompositionReply>(reply);
}

}  // namespace client::protocol
