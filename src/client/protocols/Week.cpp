// Decoding the weekly tournament's replies.
#include "client/protocols/Week.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

std::string Quoted(const std::string& at) { return "'" + at + "'"; }

// The whole number at `key`, or why it is none (`at` names where it sits).
std::optional<std::string> Whole(const host::Json& obj, std::string_view key, const std::string& at,
                                 int64_t& out) {
  // The path in the message is built here: `at` "top16[2]" with key "win" gives "'top16[2].win'",
  // while an empty `at` marks a field of the reply itself and gives just "'progress'".
  const std::string where = Quoted(at.empty() ? std::string(key) : at + "." + std::string(key));
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return where + " is missing";
  // A number written as text, such as "5", is refused by the type test and never reaches AsCount.
  const std::optional<int64_t> n = v->is_number() ? AsCount(v) : std::nullopt;
  if (!n) return where + " is not a whole number";
  // `out` is written only on success, so a caller's default survives a fault.
  out = *n;
  return std::nullopt;
}

// Takes no path because its callers read only fields of the reply itself. Absent, null and the
// numbers 0 and 1 all get the same refusal; only a JSON boolean passes.
std::optional<std::string> Flag(const host::Json& obj, std::string_view key, bool& out) {
  const host::Json* v = host::Field(obj, key);
  if (!v || !v->is_boolean()) return Quoted(std::string(key)) + " is not true or false";
  out = v->get<bool>();
  return std::nullopt;
}

// A null is refused here just as an absent field is, unlike a match's `names`, where null stands
// for a missing player.
std::optional<std::string> Text(const host::Json& obj, std::string_view key, const std::string& at,
                                std::string& out) {
  const host::Json* v = host::Field(obj, key);
  if (!v || !v->is_string()) return Quoted(at + "." + std::string(key)) + " is not text";
  out = v->get<std::string>();
  return std::nullopt;
}

// Reads exactly two whole numbers. The elements are stored as they are checked, so a fault in the
// second leaves `out[0]` already overwritten; callers must drop the target on a fault, as those
// here do.
std::optional<std::string> Pair(const host::Json& m, std::string_view key, const std::string& at,
                                std::array<int64_t, 2>& out) {
  const host::Json* v = host::Field(m, key);
  const std::string where = Quoted(at + "." + std::string(key));
  if (!v || !v->is_array() || v->size() != 2) return where + " is not a pair";
  for (std::size_t i = 0; i < 2; ++i) {
    const std::optional<int64_t> n = (*v)[i].is_number() ? AsCount(&(*v)[i]) : std::nullopt;
    if (!n)
      return Quoted(at + "." + std::string(key) + "[" + std::to_string(i) + "]") + " is not a whole number";
    out[i] = *n;
  }
  return std::nullopt;
}

// Fills `out` from one match and returns the first fault found, or nullopt. `out` must be freshly
// constructed: score sides are appended, and skipped optional fields rely on its defaults.
std::optional<std::string> ReadMatch(const host::Json& m, const std::string& at, WeekMatch& out) {
  if (!m.is_object()) return Quoted(at) + " is not an object";
  const host::Json* names = host::Field(m, "names");
  if (!names || !names->is_array() || names->size() != 2) return Quoted(at + ".names") + " is not a pair";
  for (std::size_t i = 0; i < 2; ++i) {
    const host::Json& n = (*names)[i];
    // The name stays nullopt, which is how an absent player is told apart from one whose name is
    // the empty text.
    if (n.is_null()) continue;
    if (!n.is_string()) return Quoted(at + ".names") + " holds a value that is neither text nor null";
    out.names[i] = n.get<std::string>();
  }
  if (auto bad = Pair(m, "uids", at, out.uids)) return bad;
  // The three optional pairs share one check. The first entry spells out std::pair so that the
  // type of the braced list can be deduced; the others follow it.
  for (auto [key, pair] :
       {std::pair{"levels", &out.levels}, {"powers", &out.powers}, {"fasions", &out.fasions}}) {
    if (host::isNull(host::Field(m, key))) continue;
    if (auto bad = Pair(m, key, at, *pair)) return bad;
    // The address tells which of the three pairs was just read. The flag is set only after Pair
    // succeeded, so it separates real levels of 0 from levels that were not given.
    if (pair == &out.levels) out.hasLevels = true;
  }
  if (auto bad = Whole(m, "win", at, out.win)) return bad;
  if (out.win < -3 || out.win > 3) return Quoted(at + ".win") + " lies outside -3 to 3";
  const host::Json* score = host::Field(m, "score");
  if (host::isNull(score)) {
    // Only an undecided match may come without a score; `win` therefore has to be read before this
    // point.
    if (out.win != 0) return Quoted(at + ".score") + " is missing";
  } else {
    if (!score->is_array()) return Quoted(at + ".score") + " is not a list";
    // An empty list passes this length test and is judged further down against `win`. One or two
    // sides are refused even while the match is undecided.
    if (!score->empty() && (score->size() < 3 || score->size() > 5))
      return Quoted(at + ".score") + " holds " + std::to_string(score->size()) + " sides (3 to 5)";
    for (const host::Json& side : *score) {
      const std::optional<int64_t> s = side.is_number() ? AsCount(&side) : std::nullopt;
      if (!s || (*s != 1 && *s != 2)) return Quoted(at + ".score") + " holds a side other than 1 and 2";
      out.score.push_back(*s);
    }
  }
  // Catches the empty list let through above: `win` 2 with `score` [] fails, `win` 0 with [] is
  // accepted.
  if (out.win != 0 && out.score.empty()) return Quoted(at + ".score") + " is empty for a decided match";
  // Absent or null leaves `betSide` at 0, the value for no bet.
  if (const host::Json* bet = host::Field(m, "betSide"); !host::isNull(bet)) {
    if (auto bad = Whole(m, "betSide", at, out.betSide)) return bad;
    if (out.betSide < 0 || out.betSide > 2) return Quoted(at + ".betSide") + " lies outside 0 to 2";
  }
  return std::nullopt;
}

// Gives a fault only when ResultText yields no text under `rule`. A non-empty text is not a fault
// here: it goes into `out`, and each Decode then decides whether to read on.
std::optional<std::string> ReadResult(const host::Json& reply, SuccessRule rule, std::string& out) {
  const std::optional<std::string> result = ResultText(reply, rule);
  if (!result) return std::string("result is neither text nor null");
  out = *result;
  return std::nullopt;
}

}  // namespace

// The values are not a continuous range: 16, 15, 8 and 7 are phases, but 9 to 14, 5 and 6 are not,
// so a simple bounds check would let wrong values through.
bool IsWeekPhase(int64_t progress) {
  switch (progress) {
    case 1000:
    case 999:
    case 16:
    case 15:
    case 8:
    case 7:
    case 4:
    case 3:
    case 2:
    case 1:
    case 0:
      return true;
    default:
      return false;
  }
}

// Appends to `out`, which should start empty. On a fault the matches read so far stay in it, so
// the caller has to discard the whole bracket, as both Decode methods do by returning a failure.
std::optional<std::string> ReadWeekBracket(const host::Json& reply, WeekBracket& out) {
  // The position in this table is also the index into `kMost` and `out.rounds`, so all three must
  // keep the same order.
  static constexpr std::array<const char*, 4> kKeys = {"top16", "top8", "top4", "top2"};
  static constexpr std::array<std::size_t, 4> kMost = {8, 4, 2, 1};
  for (std::size_t r = 0; r < 4; ++r) {
    const host::Json* list = host::Field(reply, kKeys[r]);
    const std::string key = kKeys[r];
    if (!list) return Quoted(key) + " is missing";
    // A null round is accepted and stays empty, while a missing key was refused just above.
    if (list->is_null()) continue;
    if (!list->is_array()) return Quoted(key) + " is not a list";
    // These are upper limits only; a shorter list is accepted. Five matches under "top8" give
    // "'top8' holds 5 matches (4 at most)".
    if (list->size() > kMost[r])
      return Quoted(key) + " holds " + std::to_string(list->size()) + " matches (" +
             std::to_string(kMost[r]) + " at most)";
    for (std::size_t i = 0; i < list->size(); ++i) {
      WeekMatch m;
      if (auto bad = ReadMatch((*list)[i], key + "[" + std::to_string(i) + "]", m)) return bad;
      out.rounds[r].push_back(std::move(m));
    }
  }
  return std::nullopt;
}

Decoded<WeekInfoReply> WeekInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekInfoReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  // A refusal still decodes as Ok: it carries the text in `result` and leaves the other fields at
  // their defaults. Callers must look at `result` before using them. The other Decode methods
  // below follow the same pattern.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = Whole(reply, "progress", "", r.progress)) return D::Fail(*bad);
  if (!IsWeekPhase(r.progress)) return D::Fail("'progress' " + std::to_string(r.progress) + " is no phase");
  if (auto bad = Flag(reply, "enrolled", r.enrolled)) return D::Fail(*bad);
  if (auto bad = Whole(reply, "group", "", r.group)) return D::Fail(*bad);
  if (auto bad = Flag(reply, "first", r.first)) return D::Fail(*bad);
  if (auto bad = Whole(reply, "mode", "", r.mode)) return D::Fail(*bad);
  if (r.mode != 0 && r.mode != 1) return D::Fail("'mode' is neither 0 nor 1");
  if (auto bad = ReadWeekBracket(reply, r.bracket)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<WeekHaiXuanReply> WeekHaiXuanReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekHaiXuanReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekHaiXuanReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* h = host::Field(reply, "haixuan");
  if (!h || !h->is_object()) return D::Fail("'haixuan' is not an object");
  // Both lists have the same entry shape apart from the third value, so one loop reads them:
  // members carry `score`, peers carry `vs`.
  for (const char* key : {"members", "peers"}) {
    const host::Json* list = host::Field(*h, key);
    // An absent or null list is no fault and leaves its vector empty; only `haixuan` itself is
    // required.
    if (host::isNull(list)) continue;
    if (!list->is_array()) return D::Fail(Quoted(std::string("haixuan.") + key) + " is not a list");
    // Compares the characters through string_view; a plain == on `key` would compare pointers.
    const bool members = std::string_view(key) == "members";
    for (std::size_t i = 0; i < list->size(); ++i) {
      const host::Json& e = (*list)[i];
      const std::string at = std::string("haixuan.") + key + "[" + std::to_string(i) + "]";
      if (!e.is_object()) return D::Fail(Quoted(at) + " is not an object");
      int64_t uid = 0, value = 0;
      std::string name;
      if (auto bad = Whole(e, "uid", at, uid)) return D::Fail(*bad);
      if (auto bad = Text(e, "name", at, name)) return D::Fail(*bad);
      if (auto bad = Whole(e, members ? "score" : "vs", at, value)) return D::Fail(*bad);
      if (members)
        r.members.push_back({uid, std::move(name), value});
      else
        r.peers.push_back({uid, std::move(name), value});
    }
  }
  return D::Ok(std::move(r));
}

Decoded<WeekGroupsReply> WeekGroupsReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekGroupsReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekGroupsReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* groups = host::Field(reply, "groups");
  if (!groups || !groups->is_array()) return D::Fail("'groups' is not a list");
  // A successful reply has to name at least one group, so callers can rely on a non-empty list
  // whenever `result` is empty.
  if (groups->empty()) return D::Fail("'groups' is empty");
  for (const host::Json& g : *groups) {
    const std::optional<int64_t> id = g.is_number() ? AsCount(&g) : std::nullopt;
    if (!id) return D::Fail("'groups' holds a value that is not a whole number");
    r.groups.push_back(*id);
  }
  return D::Ok(std::move(r));
}

Decoded<WeekViewGroupReply> WeekViewGroupReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekViewGroupReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekViewGroupReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadWeekBracket(reply, r.bracket)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<WeekVideoReply> WeekVideoReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekVideoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekVideoReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  // A successful reply without `data` still decodes, so callers have to handle an empty text.
  if (const host::Json* data = host::Field(reply, "data"); !host::isNull(data)) {
    if (!data->is_string()) return D::Fail("'data' is not text");
    r.data = data->get<std::string>();
  }
  return D::Ok(std::move(r));
}

Decoded<WeekStoreReply> WeekStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekStoreReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekStoreReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* items = host::Field(reply, "items");
  if (!items || !items->is_array()) return D::Fail("'items' is not a list");
  // One bad good fails the whole reply; no partial shop list is handed out.
  for (std::size_t i = 0; i < items->size(); ++i) {
    const host::Json& e = (*items)[i];
    const std::string at = "items[" + std::to_string(i) + "]";
    if (!e.is_object()) return D::Fail(Quoted(at) + " is not an object");
    WeekGoodsWire g;
    if (auto bad = Whole(e, "key", at, g.key)) return D::Fail(*bad);
    // The pair is ordered item id, then count: [5005, 3] becomes `id` 5005 and `count` 3.
    std::array<int64_t, 2> good{};
    if (auto bad = Pair(e, "good", at, good)) return D::Fail(*bad);
    if (good[0] <= 0) return D::Fail(Quoted(at + ".good[0]") + " is no item");
    if (good[1] < 0) return D::Fail(Quoted(at + ".good[1]") + " is below 0");
    g.id = good[0];
    g.count = good[1];
    if (auto bad = Whole(e, "cost", at, g.cost)) return D::Fail(*bad);
    if (g.cost < 0) return D::Fail(Quoted(at + ".cost") + " is below 0");
    r.items.push_back(g);
  }
  return D::Ok(std::move(r));
}

Decoded<WeekStoreBuyReply> WeekStoreBuyReply::Decode(const host::Json& reply) {
  using D = Decoded<WeekStoreBuyReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  WeekStoreBuyReply r;
  if (auto bad = ReadResult(reply, Success, r.result)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* goods = host::Field(reply, "goods");
  // Absent or null keeps the default empty array, so a purchase that lists no goods can still
  // decode.
  if (!host::isNull(goods)) {
    if (!goods->is_array()) return D::Fail("'goods' is not a list");
    // Runs ahead of AwardListFault so that an entry of the wrong type is reported with its index.
    for (std::size_t i = 0; i < goods->size(); ++i)
      if (!(*goods)[i].is_object()) return D::Fail("'goods[" + std::to_string(i) + "]' is not an object");
    if (auto bad = AwardListFault(reply, "goods")) return D::Fail(*bad);
    // The list is stored as JSON, and only after both checks have passed.
    r.goods = *goods;
  }
  // `cost` is required even when `goods` is absent. Failing here drops the local `r` together with
  // any goods already stored in it, so no awards are handed on without their price.
  if (auto bad = Whole(reply, "cost", "", r.cost)) return D::Fail(*bad + "; nothing taken");
  if (r.cost < 0) return D::Fail("'cost' is below 0; nothing taken");
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
