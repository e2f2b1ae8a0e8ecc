// Decoding the relic summon's replies.
#include "client/protocols/RelicSummon.h"
#include "host/core/Json.h"

#include "client/protocols/ArtSummon.h"

namespace client::protocol {

Decoded<RelicSummonReply> RelicSummonReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<RelicSummonReply>::Fail("the reply is not an object");
  RelicSummonReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<RelicSummonReply>::Fail("result is not text");
  r.result = std::move(*result);
  // A refusal leaves here with its text and the empty default list, so it needs no `awards`.
  if (!r.result.empty()) return Decoded<RelicSummonReply>::Ok(std::move(r));
  if (auto bad = CheckAwardList(reply, false)) return Decoded<RelicSummonReply>::Fail(*bad);
  // Dereferenced without a null test, so the check above must already have failed a reply that has
  // no `awards`.
  const host::Json& awards = *host::Field(reply, "awards");
  // Both bounds are inclusive: 1 and 10 entries pass, 0 and 11 fail.
  if (awards.empty() || awards.size() > kMaxAwards)
    return Decoded<RelicSummonReply>::Fail("'awards' holds " + std::to_string(awards.size()) +
                                           " entries, not one to " + std::to_string(kMaxAwards));
  r.awards = awards;
  return Decoded<RelicSummonReply>::Ok(std::move(r));
}

}  // namespace client::protocol
