// Decoding the statue's lighting reply.
#include "client/protocols/Statue.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

// Decodes the reply in two degrees of strictness. A reply that is no object, or whose `result` is
// not text, fails; a refusal returns with only its text. After a success a bad field only adds a
// line to `faults` and keeps its default, so the lighting itself still reaches the caller.
Decoded<LordUpReply> LordUpReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<LordUpReply>::Fail("the reply is not an object");
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<LordUpReply>::Fail("result is not text");
  LordUpReply r;
  r.result = check.toast.value_or("");
  if (!r.result.empty()) return Decoded<LordUpReply>::Ok(std::move(r));
  // A faulty list is dropped whole, and `newid` is still read afterwards.
  if (auto bad = AwardListFault(reply, "award")) {
    r.faults.push_back(*bad + "; nothing credited");
  } else if (const host::Json* award = host::Field(reply, "award"); !host::isNull(award)) {
    if (award->is_array())
      r.award = *award;
    else
      r.faults.emplace_back("'award' is not a list");
  }
  if (const host::Json* newid = host::Field(reply, "newid"); !host::isNull(newid)) {
    if (const auto id = host::GetInt(reply, "newid"))
      r.newid = *id;
    else
      r.faults.emplace_back("'newid' is not a whole number");
  }
  return Decoded<LordUpReply>::Ok(std::move(r));
}

}  // namespace client::protocol
