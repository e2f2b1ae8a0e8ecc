// Decoding the robbing and truce replies.
#include "client/protocols/Robbing.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

constexpr std::size_t kMostHeroes = 6;

// Builds the quoted path used in failures: list `robs`, index 2 and field `uid` give
// 'robs[2].uid'.
std::string At(std::string_view list, std::size_t i, std::string_view field) {
  return "'" + std::string(list) + "[" + std::to_string(i) + "]." + std::string(field) + "'";
}

// A whole number within the count range, or the failure naming the field.
std::optional<std::string> WholeInto(const host::Json& obj, std::string_view key, const std::string& named,
                                     int64_t& out) {
  const host::Json* value = host::Field(obj, key);
  // Tested before the conversion, so a number that is too large is reported as out of range and
  // not as missing. `out` is written only once both tests have passed.
  if (BeyondCountRange(value)) return named + " lies outside " + std::string(kCountRange);
  const auto n = host::AsInt(value);
  if (!n) return named + " missing or not a whole number";
  out = *n;
  return std::nullopt;
}

// Reads one line-up place; `t` and `h` serve only the failure text, as in 'robs[1].heros[2].skin'.
std::optional<std::string> ReadHero(const host::Json& entry, std::size_t t, std::size_t h, RobHeroWire& out) {
  const std::string place = "robs[" + std::to_string(t) + "].heros";
  if (!entry.is_object()) return "'" + place + "[" + std::to_string(h) + "]' is not an object";
  for (auto [key, field] : {std::pair{"hero", &out.hero}, {"skin", &out.skin}}) {
    const host::Json* value = host::Field(entry, key);
    // Skipping leaves the field at its initial 0, which stands for an empty place or no outfit.
    if (host::isNull(value)) continue;  // an empty place, no outfit
    if (auto bad = WholeInto(entry, key, At(place, h, key), *field)) return bad;
    if (*field < 0) return At(place, h, key) + " is below 0";
  }
  return std::nullopt;
}

// Returns nothing on success and the failure text otherwise. `out` may be half filled after a
// failure, so the caller must drop it.
std::optional<std::string> ReadTarget(const host::Json& entry, std::size_t i, RobTargetWire& out) {
  if (!entry.is_object()) return "'robs[" + std::to_string(i) + "]' is not an object";
  const auto name = host::GetString(entry, "name");
  if (!name) return At("robs", i, "name") + " missing or not text";
  out.name = *name;
  // Each key is paired with the address of its field, so the five numbers share one check, and the
  // first bad one ends the read.
  for (auto [key, field] : {std::pair{"icon", &out.icon},
                            {"level", &out.level},
                            {"uid", &out.uid},
                            {"ratio", &out.ratio},
                            {"grade", &out.grade}})
    if (auto bad = WholeInto(entry, key, At("robs", i, key), *field)) return bad;
  if (out.grade < 1 || out.grade > 5)
    return At("robs", i, "grade") + " is " + std::to_string(out.grade) + ", not a grade from 1 to 5";
  if (out.uid < 0) return At("robs", i, "uid") + " is below 0";
  const host::Json* heros = host::Field(entry, "heros");
  // A target without a line-up is still valid and keeps an empty `heros`.
  if (host::isNull(heros)) return std::nullopt;
  if (!heros->is_array()) return At("robs", i, "heros") + " is not a list";
  // Six entries pass and seven fail the target; the list is never cut short.
  if (heros->size() > kMostHeroes)
    return At("robs", i, "heros") + " holds " + std::to_string(heros->size()) + " heroes, more than six";
  for (std::size_t h = 0; h < heros->size(); ++h) {
    RobHeroWire hero;
    if (auto bad = ReadHero((*heros)[h], i, h, hero)) return bad;
    // Empty places are pushed too, so an entry's index stays its place in the line-up.
    out.heros.push_back(hero);
  }
  return std::nullopt;
}

// Shared by the two rob replies, which have the same fields and differ in `R::Success`: a null
// `result` is success for the one-key series but not for the single rob.
template <class R>
Decoded<R> DecodeOutcome(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<R>::Fail("the reply is not an object");
  R r;
  auto result = ResultText(reply, R::Success);
  if (!result) return Decoded<R>::Fail("'result' is not a text the request takes");
  r.result = std::move(*result);
  // A refusal is a decoded reply; its numbers stay 0 and its lists empty.
  if (!r.result.empty()) return Decoded<R>::Ok(std::move(r));
  if (auto bad = WholeInto(reply, "spirit", "'spirit'", r.spirit)) return Decoded<R>::Fail(*bad);
  if (r.spirit < 0) return Decoded<R>::Fail("'spirit' is below 0");
  if (auto bad = WholeInto(reply, "win", "'win'", r.win)) return Decoded<R>::Fail(*bad);
  const host::Json* rewards = host::Field(reply, "rewards");
  // `rewards` must be a list, though it may be empty, while `awards` may also be absent or null.
  if (!rewards || !rewards->is_array()) return Decoded<R>::Fail("'rewards' missing or not a list");
  const host::Json* awards = host::Field(reply, "awards");
  if (!host::isNull(awards) && !awards->is_array()) return Decoded<R>::Fail("'awards' is not a list");
  // Entries are first tested for being objects, which lets the failure name the exact index, and
  // then the list goes through the shared award check.
  for (std::string_view field : {"rewards", "awards"}) {
    const host::Json* list = host::Field(reply, field);
    if (host::isNull(list)) continue;
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!(*list)[i].is_object())
        return Decoded<R>::Fail("'" + std::string(field) + "[" + std::to_string(i) + "]' is not an object");
    if (auto bad = AwardListFault(reply, field)) return Decoded<R>::Fail(*bad);
  }
  r.rewards = *rewards;
  // Without `awards` the box keeps its initial empty array, so readers find a list and not null.
  if (!host::isNull(awards)) r.awards = *awards;
  return Decoded<R>::Ok(std::move(r));
}

}  // namespace

Decoded<RobInfoReply> RobInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<RobInfoReply>::Fail("the reply is not an object");
  RobInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<RobInfoReply>::Fail("'result' is not a text the request takes");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<RobInfoReply>::Ok(std::move(r));
  if (auto bad = WholeInto(reply, "spirit", "'spirit'", r.spirit)) return Decoded<RobInfoReply>::Fail(*bad);
  if (r.spirit < 0) return Decoded<RobInfoReply>::Fail("'spirit' is below 0");
  // An empty list passes and gives a success without targets.
  const host::Json* robs = host::GetArray(reply, "robs");
  if (!robs) return Decoded<RobInfoReply>::Fail("'robs' missing or not a list");
  r.robs.reserve(robs->size());
  for (std::size_t i = 0; i < robs->size(); ++i) {
    RobTargetWire target;
    // One bad target fails the whole reply. Leaving it out would shift the later ones, and a rob
    // names its target by position in this list.
    if (auto bad = ReadTarget((*robs)[i], i, target)) return Decoded<RobInfoReply>::Fail(*bad);
    r.robs.push_back(std::move(target));
  }
  return Decoded<RobInfoReply>::Ok(std::move(r));
}

Decoded<RobTreasureReply> RobTreasureReply::Decode(const host::Json& reply) {
  return DecodeOutcome<RobTreasureReply>(reply);
}

Decoded<RobOneKeyReply> RobOneKeyReply::Decode(const host::Json& reply) {
  return DecodeOutcome<RobOneKeyReply>(reply);
}

// `result` is not looked at here; only `time` decides the outcome.
Decoded<RobTimeReply> RobTimeReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<RobTimeReply>::Fail("the reply is not an object");
  RobTimeReply r;
  const host::Json* time = host::Field(reply, "time");
  // No truce is a success with `time` unset, so it must be settled before the conversion, where an
  // unset value means failure.
  if (host::isNull(time)) return Decoded<RobTimeReply>::Ok(std::move(r));
  if (BeyondCountRange(time))
    return Decoded<RobTimeReply>::Fail("'time' lies outside " + std::string(kCountRange));
  r.time = host::AsInt(time);
  if (!r.time) return Decoded<RobTimeReply>::Fail("'time' is not a whole number");
  return Decoded<RobTimeReply>::Ok(std::move(r));
}

}  // namespace client::protocol
