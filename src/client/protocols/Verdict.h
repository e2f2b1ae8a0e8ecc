// The one type of every reply that carries nothing but its verdict: the tag gives the message's name,
// the rule is the success rule of the screen that handles it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "client/protocols/Decoded.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonFwd.h"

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
    VerdictReading r = JudgeVerdict(reply, Success);
    if (!r.decoded) return Decoded<Verdict>::Fail(std::move(r.text));
    return Decoded<Verdict>::Ok(Verdict{std::move(r.text)});
  }
};

}  // namespace client::protocol
