// Decoding the expedition tower's replies.
#include "client/protocols/FireRaid.h"
#include "host/core/Json.h"

#include <optional>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// A whole count of 0 or more under `key`; the failure text when it is absent, of another kind or
// negative.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where = {}) {
  // The quotes close around the prefix and the key together: with `where` "choise[2]." and `key`
  // "value" the fault reads 'choise[2].value', while a top-level field leaves `where` empty.
  const std::string name = "'" + std::string(where) + std::string(key) + "'";
  const host::Json* v = host::Field(obj, key);
  // Tested ahead of the kind, so an absent field and an explicit null share the "is missing" text
  // and AsCount sees only a real value.
  if (host::isNull(v)) return name + " is missing";
  const auto n = AsCount(v);
  if (!n) return name + " is not a whole number within " + std::string(kCountRange);
  // `out` is written only past this last test, so a failed read leaves the caller's field at the
  // value it had.
  if (*n < 0) return name + " is below 0";
  out = *n;
  return std::nullopt;
}

// The list under `key`: itself, an empty list for absent or null, or nothing when it is of another kind.
std::optional<host::Json> ListOf(const host::Json& reply, std::string_view key) {
  const host::Json* v = host::Field(reply, key);
  if (host::isNull(v)) return host::Json::array();
  // An empty optional stands for the wrong kind alone. Callers have to test it before use and must
  // not take it for an empty list.
  if (!v->is_array()) return std::nullopt;
  // The list is copied out of the const reply, so a caller may move from its own copy while the
  // reply stays whole.
  return *v;
}

// The `result` by the rule; nothing when it is of the wrong kind.
template <class Reply>
std::optional<std::string> ResultOf(const host::Json& reply) {
  // The rule comes from the reply type: the state and the ranking are judged by EmptyNullOrAbsent,
  // the fight, the sweep and the reset by EmptyOnly.
  return ResultText(reply, Reply::Success);
}

// The award lists a success carries: lists (or nothing), entries within the range.
std::optional<std::string> AwardLists(const host::Json& reply, host::Json& awards, host::Json& rewards) {
  // `awards` goes first, so its fault is the one named when both lists are bad. If only `rewards`
  // fails, `awards` has already been filled, which does no harm as the callers drop their reply on
  // a fault.
  for (std::string_view key : {"awards", "rewards"}) {
    std::optional<host::Json> list = ListOf(reply, key);
    if (!list) return "'" + std::string(key) + "' is not a list";
    if (auto bad = AwardListFault(reply, key)) return bad;
    (key == "awards" ? awards : rewards) = std::move(*list);
  }
  return std::nullopt;
}

}  // namespace

// The first fault ends the decoding, so a reply with several is reported by the earliest one in
// reading order.
Decoded<FireRaidInfoReply> FireRaidInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<FireRaidInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FireRaidInfoReply r;
  auto result = ResultOf<FireRaidInfoReply>(reply);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  // A refusal is a decoded reply, not a failure. The counts keep their defaults, so `scene` is 0,
  // which no decoded state can hold; callers look at `result` before the rest.
  if (!r.result.empty()) return D::Ok(std::move(r));

  if (auto bad = ReadCount(reply, "scene", r.scene)) return D::Fail(*bad);
  // ReadCount lets 0 through, so the lower bound needs its own test here: 0 and 253 fail, 1 and
  // 252 pass.
  if (r.scene < 1 || r.scene > kFireRaidSceneLimit)
    return D::Fail("'scene' lies outside 1 to " + std::to_string(kFireRaidSceneLimit));
  // Each key is paired with the address of its field in `r`, so one loop reads all five required
  // counts straight into place.
  for (auto [key, out] :
       {std::pair{"stars", &r.stars}, std::pair{"peek", &r.peek}, std::pair{"leftStar", &r.leftStar},
        std::pair{"left", &r.left}, std::pair{"reset", &r.reset}})
    if (auto bad = ReadCount(reply, key, *out)) return D::Fail(*bad);
  // Held, not shown: an absent one reads as 0.
  if (!host::isNull(host::Field(reply, "peekScene")))
    if (auto bad = ReadCount(reply, "peekScene", r.peekScene)) return D::Fail(*bad);

  const host::Json* starlist = host::GetArray(reply, "starlist");
  if (!starlist) return D::Fail("'starlist' is not a list");
  // An empty list fails here too. A longer one is accepted, and its further entries must pass the
  // same test as the first three.
  if (starlist->size() < 3) return D::Fail("'starlist' holds fewer than the section's 3 scenes");
  for (std::size_t i = 0; i < starlist->size(); ++i) {
    const auto stars = AsCount(&(*starlist)[i]);
    // The empty optional has to be ruled out before `*stars` is read. Both ends count: 0 and 3
    // pass, -1 and 4 fail.
    if (!stars || *stars < 0 || *stars > 3)
      return D::Fail("'starlist[" + std::to_string(i) + "]' is not a whole number from 0 to 3");
    r.starlist.push_back(*stars);
  }

  if (const host::Json* buffs = host::Field(reply, "buffs"); !host::isNull(buffs)) {
    if (!buffs->is_object()) return D::Fail("'buffs' is not an object");
    // The key is kept as text without a test of its form; only the value has to be a count.
    for (const auto& [key, value] : buffs->items()) {
      const auto n = AsCount(&value);
      if (!n) return D::Fail("'buffs." + key + "' is not a whole number within " + std::string(kCountRange));
      if (*n < 0) return D::Fail("'buffs." + key + "' is below 0");
      r.buffs.emplace_back(key, *n);
    }
  }

  // Unlike `starlist`, this list may be absent or null, which leaves no offers.
  std::optional<host::Json> choise = ListOf(reply, "choise");
  if (!choise) return D::Fail("'choise' is not a list");
  for (std::size_t i = 0; i < choise->size(); ++i) {
    const host::Json& at = (*choise)[i];
    const std::string where = "choise[" + std::to_string(i) + "].";
    if (!at.is_object()) return D::Fail("'choise[" + std::to_string(i) + "]' is not an object");
    FireRaidChoice c;
    if (auto bad = ReadCount(at, "key", c.key, where)) return D::Fail(*bad);
    if (auto bad = ReadCount(at, "value", c.value, where)) return D::Fail(*bad);
    // The offers stay in the reply's order because RequestFireRaidChoice names one by its place.
    r.choise.push_back(c);
  }
  return D::Ok(std::move(r));
}

Decoded<FireRaidFightReply> FireRaidFightReply::Decode(const host::Json& reply) {
  using D = Decoded<FireRaidFightReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FireRaidFightReply r;
  auto result = ResultOf<FireRaidFightReply>(reply);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  // A refusal leaves before `win` is asked for, so it needs neither that field nor the lists.
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* win = host::Field(reply, "win");
  if (host::isNull(win)) return D::Fail("'win' is missing");
  // Any whole number within the range decodes; telling a win (1) from a loss is left to the code
  // that reads `win`.
  const auto w = AsCount(win);
  if (!w) return D::Fail("'win' is not a whole number within " + std::string(kCountRange));
  r.win = *w;
  if (auto bad = AwardLists(reply, r.awards.edit(), r.rewards.edit())) return D::Fail(*bad);
  // Copied last, so the box holds the whole reply only when everything above has passed.
  r.reply = reply;
  return D::Ok(std::move(r));
}

Decoded<FireRaidSweepReply> FireRaidSweepReply::Decode(const host::Json& reply) {
  using D = Decoded<FireRaidSweepReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FireRaidSweepReply r;
  auto result = ResultOf<FireRaidSweepReply>(reply);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = AwardLists(reply, r.awards.edit(), r.rewards.edit())) return D::Fail(*bad);
  // A swept scene gives two entries, so 4 entries stand for two scenes and 5 cannot be split. The
  // chest in `rewards` has no such rule.
  if (r.awards.size() % 2 != 0) return D::Fail("'awards' holds an odd number of entries, not pairs");
  // Three scenes at two entries each make 6 the most a sweep can carry.
  if (r.awards.size() > 6) return D::Fail("'awards' holds more pairs than a section's three scenes");
  // Both boxes are checked in place through pointers, and comparing the pointer with the address
  // of `awards` picks the name for the fault. The object test stands first so that fields are
  // looked up only in objects.
  for (const host::Json* list : {&r.awards.get(), &r.rewards.get()})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!(*list)[i].is_object() || !AsCount(host::Field((*list)[i], "id")) ||
          !AsCount(host::Field((*list)[i], "count")))
        return D::Fail("'" + std::string(list == &r.awards.get() ? "awards" : "rewards") + "[" +
                       std::to_string(i) + "]' is not an award with a whole id and count");
  return D::Ok(std::move(r));
}

Decoded<FireRaidResetReply> FireRaidResetReply::Decode(const host::Json& reply) {
  using D = Decoded<FireRaidResetReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FireRaidResetReply r;
  auto result = ResultOf<FireRaidResetReply>(reply);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  // Without this guard ReadCount would fail an absent `gem` as missing, although a free reset may
  // leave it out.
  if (!host::isNull(host::Field(reply, "gem")))
    if (auto bad = ReadCount(reply, "gem", r.gem)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<FireRaidRankReply> FireRaidRankReply::Decode(const host::Json& reply) {
  using D = Decoded<FireRaidRankReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  FireRaidRankReply r;
  auto result = ResultOf<FireRaidRankReply>(reply);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* ranks = host::GetArray(reply, "ranks");
  if (!ranks) return D::Fail("'ranks' is not a list");
  // Rows are neither sorted nor filtered, since the player's own place is known by being last. An
  // empty list decodes to no rows.
  for (std::size_t i = 0; i < ranks->size(); ++i) {
    const host::Json& at = (*ranks)[i];
    const std::string where = "ranks[" + std::to_string(i) + "].";
    if (!at.is_object()) return D::Fail("'ranks[" + std::to_string(i) + "]' is not an object");
    FireRaidRankRow row;
    if (auto bad = ReadCount(at, "id", row.id, where)) return D::Fail(*bad);
    if (auto bad = ReadCount(at, "rank", row.rank, where)) return D::Fail(*bad);
    if (auto bad = ReadCount(at, "star", row.star, where)) return D::Fail(*bad);
    // The only field of a row that cannot fail the reply: a name that GetString does not yield
    // becomes "".
    row.name = host::GetString(at, "name").value_or("");
    r.ranks.push_back(std::move(row));
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
