// Decoding the daily dungeons' replies.
#include "client/protocols/DailyScene.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

Decoded<DailySceneReply> DailySceneReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailySceneReply>::Fail("the reply is not an object");
  DailySceneReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<DailySceneReply>::Fail("'result' is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<DailySceneReply>::Ok(std::move(r));
  const host::Json* killed = host::GetArray(reply, "killed");
  if (!killed) return Decoded<DailySceneReply>::Fail("'killed' missing or not a list");
  r.killed.reserve(killed->size());
  for (std::size_t i = 0; i < killed->size(); ++i) {
    const auto key = AsCount(&(*killed)[i]);
    if (!key || *key < 1 || *key > kDailyRaidRows)
      return Decoded<DailySceneReply>::Fail("'killed[" + std::to_string(i) + "]' is " +
                                            host::LogJson((*killed)[i]) + ", not a row key from 1 to 24");
    r.killed.push_back(*key);
  }
  return Decoded<DailySceneReply>::Ok(std::move(r));
}

Decoded<DailySceneFightReply> DailySceneFightReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<DailySceneFightReply>::Fail("the reply is not an object");
  DailySceneFightReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check) {
    // A refusal of another kind reads as its JSON text, so that it is never taken for success.
    const host::Json* given = host::Field(reply, "result");
    r.result = check.toast ? *check.toast : given ? host::DumpJson(*given) : std::string("nil");
    return Decoded<DailySceneFightReply>::Ok(std::move(r));
  }
  if (BeyondCountRange(host::Field(reply, "win")))
    return Decoded<DailySceneFightReply>::Fail("'win' lies outside " + std::string(kCountRange));
  const auto win = host::GetInt(reply, "win");
  if (!win) return Decoded<DailySceneFightReply>::Fail("'win' missing or not a whole number");
  const host::Json* awards = host::Field(reply, "awards");
  if (!host::isNull(awards) && !awards->is_array())
    return Decoded<DailySceneFightReply>::Fail("'awards' is not a list");
  if (auto bad = AwardListFault(reply, "awards")) return Decoded<DailySceneFightReply>::Fail(*bad);
  r.win = *win;
  r.reply = reply;
  return Decoded<DailySceneFightReply>::Ok(std::move(r));
}

}  // namespace client::protocol
