// Decoding the rune dungeon's and its discount shop's replies.
#include "client/protocols/Rune.h"
#include "host/core/Json.h"

#include <optional>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// A whole number under `key`, at least `low`; the failure text when it is absent, of another kind or
// below.
std::optional<std::string> ReadWhole(const host::Json& obj, std::string_view key, int64_t& out, int64_t low) {
  // The quoted key opens each failure text below, so callers pass the text on without adding the
  // field's name.
  const std::string name = "'" + std::string(key) + "'";
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return name + " is missing";
  const auto n = AsCount(v);
  if (!n) return name + " is not a whole number within " + std::string(kCountRange);
  if (*n < low) return name + " is below " + std::to_string(low);
  // Written only once all checks have passed, so a failed read leaves the caller's field at its
  // old value.
  out = *n;
  return std::nullopt;
}

// An optional count (absent or null: 0) of 0 or more.
std::optional<std::string> ReadOptionalCount(const host::Json& obj, std::string_view key, int64_t& out) {
  // Only an absent or null value becomes 0. One that is there but wrong still fails: a `gem` of -1
  // gives "'gem' is below 0".
  if (host::isNull(host::Field(obj, key))) {
    out = 0;
    return std::nullopt;
  }
  return ReadWhole(obj, key, out, 0);
}

// The award list under `key` (absent or null: empty), its entries within the range.
std::optional<std::string> ReadAwards(const host::Json& reply, std::string_view key, host::Json& out) {
  const host::Json* v = host::Field(reply, key);
  if (host::isNull(v)) {
    out = host::Json::array();
    return std::nullopt;
  }
  // The kind is tested before the entries, so a reply with, say, an object under the key gets this
  // text and not one about its entries.
  if (!v->is_array()) return "'" + std::string(key) + "' is not a list";
  if (auto bad = AwardListFault(reply, key)) return bad;
  // Copied whole after the entries have passed; on a fault `out` keeps what the caller had in it.
  out = *v;
  return std::nullopt;
}

// The `result` by the reply's rule; a refusal ends the decode with only its text.
template <class Reply>
std::optional<std::string> Verdict(const host::Json& reply, Reply& r, bool& refused) {
  // Must come first: the reads after it look up fields and need an object.
  if (!reply.is_object()) return std::string("the reply is not an object");
  // The rule is taken from the reply type, so one body serves both the replies that need an empty
  // text and those that also accept null or absent.
  auto result = ResultText(reply, Reply::Success);
  if (!result) return std::string("'result' is missing or not text");
  r.result = std::move(*result);
  // A refusal is not a fault: the function returns nullopt for it as for success, and only this
  // flag tells them apart. Callers therefore test the returned text first and `refused` second,
  // before they read any other field.
  refused = !r.result.empty();
  return std::nullopt;
}

}  // namespace

// Checks the fields in a fixed order and stops at the first fault. Values are written into `r`
// along the way, but a failure returns only the text, so no caller sees a half-filled state.
Decoded<RuneInfoReply> RuneInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneInfoReply>;
  RuneInfoReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  // Ok, not Fail, so that the refusal text reaches the caller; the other fields keep their
  // defaults from the header, such as level 1 and an empty `objects`.
  if (refused) return D::Ok(std::move(r));
  // Read by hand because ReadWhole demands a lower bound and this number may be negative: -1 is
  // accepted here.
  const host::Json* h = host::Field(reply, "hammer");
  if (host::isNull(h)) return D::Fail("'hammer' is missing");
  const auto hammer = AsCount(h);
  if (!hammer) return D::Fail("'hammer' is not a whole number within " + std::string(kCountRange));
  r.hammer = *hammer;
  // Each key is paired with the address of its field in `r`, so ReadWhole fills the reply
  // directly. A further count with the lower bound 0 needs only another pair.
  for (auto [key, out] : {std::pair<std::string_view, int64_t*>{"isFree", &r.isFree},
                          {"count", &r.count},
                          {"revert", &r.revert}})
    if (auto bad = ReadWhole(reply, key, *out, 0)) return D::Fail(*bad);
  if (auto bad = ReadWhole(reply, "level", r.level, 1)) return D::Fail(*bad);
  // One more than the number of floors is still valid: with 10 floors, 11 passes and 12 fails. The
  // text spells out 11, so it has to change together with kRuneFloors.
  if (r.level > kRuneFloors + 1) return D::Fail("'level' is " + std::to_string(r.level) + ", above 11");
  if (auto bad = ReadWhole(reply, "group", r.group, 1)) return D::Fail(*bad);
  if (r.group > kRuneFactions)
    return D::Fail("'group' is " + std::to_string(r.group) + ", not a faction 1 to 4");
  // Unlike `group`, this may be 0, for no unclaimed place; above that it shares the upper bound of
  // 4.
  if (auto bad = ReadWhole(reply, "rank", r.rank, 0)) return D::Fail(*bad);
  if (r.rank > kRuneFactions) return D::Fail("'rank' is " + std::to_string(r.rank) + ", above 4");
  // The best awards mark a found one with a negative count, so they are read for themselves.
  const host::Json* best = host::Field(reply, "best");
  // Absent or null leaves the empty list the field starts with.
  if (!host::isNull(best)) {
    if (!best->is_array()) return D::Fail("'best' is not a list");
    for (std::size_t i = 0; i < best->size(); ++i) {
      const host::Json& a = (*best)[i];
      // The object test guards the field lookups. The id must be above 0 while the count may have
      // any sign: {id: 5, count: -2} passes, {id: 0, count: 2} does not.
      const auto id = a.is_object() ? GetCount(a, "id") : std::nullopt;
      const auto count = a.is_object() ? GetCount(a, "count") : std::nullopt;
      if (!id || *id <= 0 || !count)
        return D::Fail("'best[" + std::to_string(i) + "]' is not an award with an id and a whole count");
    }
    r.best = *best;
  }
  if (r.best.size() > kRuneBest)
    return D::Fail("'best' holds " + std::to_string(r.best.size()) + " awards, more than 2");
  // The list has to be there, but its length is not checked: an empty one is accepted and gives no
  // boxes.
  const host::Json* objects = host::GetArray(reply, "objects");
  if (!objects) return D::Fail("'objects' is missing or not a list");
  r.objects.reserve(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    // The value must be whole before it is tested as a state: 6 and 9 pass, 7 and 8 fail. The text
    // logs the raw entry, since one of another kind has no number to print.
    const auto s = AsCount(&(*objects)[i]);
    if (!s || !IsRuneBoxState(*s))
      return D::Fail("'objects[" + std::to_string(i) + "]' is " + host::LogJson((*objects)[i]) +
                     ", not a box state 0 to 6 or 9");
    r.objects.push_back(*s);
  }
  const host::Json* scores = host::GetArray(reply, "scores");
  // The length must equal that of the fixed array, which keeps the shared index below within both.
  if (!scores || scores->size() != r.scores.size()) return D::Fail("'scores' is not a list of four numbers");
  for (std::size_t i = 0; i < r.scores.size(); ++i) {
    const auto s = AsCount(&(*scores)[i]);
    if (!s || *s < 0)
      return D::Fail("'scores[" + std::to_string(i) + "]' is not a whole number of 0 or more");
    // The place gives the faction: entry 0 belongs to faction 1, entry 3 to faction 4.
    r.scores[i] = *s;
  }
  return D::Ok(std::move(r));
}

Decoded<RuneHammerReply> RuneHammerReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneHammerReply>;
  RuneHammerReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // A successful reply without `gem` is valid and reads as a cost of 0.
  if (auto bad = ReadOptionalCount(reply, "gem", r.gem)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<RuneDigReply> RuneDigReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneDigReply>;
  RuneDigReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  const host::Json* e = host::Field(reply, "effect");
  if (host::isNull(e)) return D::Fail("'effect' is missing");
  const auto effect = AsCount(e);
  if (!effect) return D::Fail("'effect' is not a whole number within " + std::string(kCountRange));
  // Stored without a bound, negative numbers included, unlike the entries of `objects` in the
  // run's state.
  r.effect = *effect;
  // ReadAwards writes straight into the box's Json and replaces the whole list, it does not
  // append.
  if (auto bad = ReadAwards(reply, "awards", r.awards.edit())) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<RuneFightReply> RuneFightReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneFightReply>;
  RuneFightReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // Tested before the plain integer read so that a number too large or too small is reported as
  // out of range and not as missing.
  if (BeyondCountRange(host::Field(reply, "win")))
    return D::Fail("'win' lies outside " + std::string(kCountRange));
  const auto win = host::GetInt(reply, "win");
  if (!win) return D::Fail("'win' missing or not a whole number");
  r.win = *win;
  if (auto bad = ReadAwards(reply, "awards", r.awards.edit())) return D::Fail(*bad);
  // The copy comes last, so a refused reply leaves this box null and only a checked one carries
  // the battle data.
  r.reply = reply;
  return D::Ok(std::move(r));
}

Decoded<RuneStepReply> RuneStepReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneStepReply>;
  RuneStepReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // Fills the list first, then both scores; any of the three may be absent, but one of a wrong
  // kind fails the whole reply.
  if (auto bad = ReadAwards(reply, "awards", r.awards.edit())) return D::Fail(*bad);
  if (auto bad = ReadOptionalCount(reply, "score", r.score)) return D::Fail(*bad);
  if (auto bad = ReadOptionalCount(reply, "groupScore", r.groupScore)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<RuneResetReply> RuneResetReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneResetReply>;
  RuneResetReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // The reply does not repeat the mode that was sent, so an absent `gem` reads as 0 for either
  // mode.
  if (auto bad = ReadOptionalCount(reply, "gem", r.gem)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<GetRuneAwardsReply> GetRuneAwardsReply::Decode(const host::Json& reply) {
  using D = Decoded<GetRuneAwardsReply>;
  GetRuneAwardsReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // An absent list is a success with nothing in it, so callers must be ready for an empty one.
  if (auto bad = ReadAwards(reply, "awards", r.awards.edit())) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<RuneStoreReply> RuneStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneStoreReply>;
  RuneStoreReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  std::string why;
  // `true` makes `disable` required in each row. A price of [3, 50] arrives as the single pair (3,
  // 50), whose 50 is the gem price.
  auto items = ReadShopGoodsList(reply, "items", true, why);
  if (!items) return D::Fail(why);
  // The gem price is the second element of `price`: a row must carry it.
  for (std::size_t i = 0; i < items->size(); ++i)
    if ((*items)[i].price.empty())
      return D::Fail("'items[" + std::to_string(i) + "].price' holds no gem price");
  r.items = std::move(*items);
  return D::Ok(std::move(r));
}

Decoded<RuneStoreBuyReply> RuneStoreBuyReply::Decode(const host::Json& reply) {
  using D = Decoded<RuneStoreBuyReply>;
  RuneStoreBuyReply r;
  bool refused = false;
  if (auto bad = Verdict(reply, r, refused)) return D::Fail(*bad);
  if (refused) return D::Ok(std::move(r));
  // A purchase without `awards` still succeeds, with an empty list; a faulty list fails the
  // decode.
  if (auto bad = ReadAwards(reply, "awards", r.awards.edit())) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
