// The one type of every reply that carries nothing but its verdict: the tag gives the message's name,
// the rule is the success rule of the screen that handles it.
#pragma once

#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/Json.h"

namespace client::protocol {

template <class Tag, SuccessRule::Kind Rule>
struct Verdict {
  static_assert(Rule != SuccessRule::Kind::Field, "a reply judged by a named field carries that field");
  static constexpr std::string_view Name = Tag::Name;
  static constexpr SuccessRule Success{Rule, {}};
  // Empty on success; otherwise the reason to show (empty too for a `result` of the wrong kind, which
  // does not decode).
  std::string result;

  static Decoded<Verdict> Decode(const host::Json& reply) {
    if (!reply.is_object()) return Decoded<Verdict>::Fail("the reply is not an object");
    const ResultCheck check = ResultOk(reply, Success);
    if (!check && !check.toast)
      return Decoded<Verdict>::Fail(Rule == SuccessRule::Kind::EmptyOnly ? "result is not text"
                                                                         : "result is neither text nor null");
    return Decoded<Verdict>::Ok(Verdict{check.toast.value_or("")});
  }
};

}  // namespace client::protocol
