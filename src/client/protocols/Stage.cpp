// Decoding the idle stage's replies.
#include "client/protocols/Stage.h"
#include "host/core/Json.h"

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// The reply's `result` by its rule: empty on success; other kinds read as their JSON text, so a refusal
// is never taken for success.
std::string ResultOf(const host::Json& reply, SuccessRule rule) {
  const ResultCheck check = ResultOk(reply, rule);
  if (check) return {};
  // A refusal that comes with a text is passed on unchanged. Without one the raw value is dumped
  // below, so a `result` of 5 becomes "5", which is not empty and so reads as a refusal.
  if (check.toast) return *check.toast;
  const host::Json* r = host::Field(reply, "result");
  return r ? host::DumpJson(*r) : std::string();
}

// Absent, null and wrong kinds all come back as null; only a wrong kind sets `bad`. The flag is
// never cleared here, so the caller must start it at false.
host::Json ListOrNull(const host::Json& reply, std::string_view key, bool* bad = nullptr) {
  const host::Json* v = host::Field(reply, key);
  if (host::isNull(v)) return nullptr;
  if (v->is_array()) return *v;
  if (bad) *bad = true;
  return nullptr;
}

}  // namespace

Decoded<SceneInfoReply> SceneInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SceneInfoReply>::Fail("the reply is not an object");
  // The range check runs ahead of the verdict, so a count beyond the range fails a refusal as
  // well.
  if (auto bad = CountBeyondRange(reply, {"scene", "energy", "speedCount"}))
    return Decoded<SceneInfoReply>::Fail(*bad);
  SceneInfoReply r;
  r.result = ResultOf(reply, Success);
  // The numbers are read whatever the verdict, so a refusal can carry them too; one that is
  // missing stays empty.
  r.scene = host::GetInt(reply, "scene");
  r.energy = host::GetInt(reply, "energy");
  r.speedCount = host::GetInt(reply, "speedCount");
  return Decoded<SceneInfoReply>::Ok(std::move(r));
}

Decoded<SceneFightReply> SceneFightReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SceneFightReply>::Fail("the reply is not an object");
  if (auto bad = CountBeyondRange(reply, {"win"})) return Decoded<SceneFightReply>::Fail(*bad);
  SceneFightReply r;
  r.result = ResultOf(reply, Success);
  // The award lists are checked on success only. A refusal with a faulty list still decodes, so
  // its text reaches the screen.
  if (r.result.empty())
    for (std::string_view list : {"awards", "finalawards"})
      if (auto bad = AwardListFault(reply, list)) return Decoded<SceneFightReply>::Fail(*bad);
  // Tests only that the key is there: a `data` of null counts as present.
  r.hasData = reply.contains("data");
  r.win = host::GetInt(reply, "win");
  r.awards = ListOrNull(reply, "awards");
  r.finalawards = ListOrNull(reply, "finalawards", &r.finalawardsBad);
  r.reply = reply;
  return Decoded<SceneFightReply>::Ok(std::move(r));
}

Decoded<SceneFastReply> SceneFastReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SceneFastReply>::Fail("the reply is not an object");
  if (auto bad = CountBeyondRange(reply, {"energy", "gem", "event", "special"}))
    return Decoded<SceneFastReply>::Fail(*bad);
  SceneFastReply r;
  r.result = ResultOf(reply, Success);
  // The fault matters only when `result` is empty, as with the boss fight; a refusal goes on to be
  // decoded.
  if (auto bad = AwardListFault(reply, "awards"); bad && r.result.empty())
    return Decoded<SceneFastReply>::Fail(*bad);
  r.energy = host::GetInt(reply, "energy");
  r.gem = host::GetInt(reply, "gem");
  r.event = host::GetInt(reply, "event");
  r.special = host::GetInt(reply, "special");
  r.awards = ListOrNull(reply, "awards");
  return Decoded<SceneFastReply>::Ok(std::move(r));
}

}  // namespace client::protocol
