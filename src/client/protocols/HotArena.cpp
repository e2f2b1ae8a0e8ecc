// Decoding the cross-server arena's and the warrior store's replies.
#include "client/protocols/HotArena.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Decodes the arena's and its store's replies, building a quoted field path into most fault
// messages. The arena state, fight and purchase decoders read the result first and return early on
// a refusal; the store decoder reads no result. Opponents are checked from CheckPeer down through
// CheckSlot, which only validate, and the list is then kept in its wire form. The helpers return
// the first fault as text, or nothing when all is well, and the decoders turn that text into a
// failure.
std::string Quoted(const std::string& at) { return "'" + at + "'"; }

// Validates one hero slot and its gear without storing anything: `n` is scratch space that each
// field overwrites. The numeric fields may be absent, and so may the gear list.
std::optional<std::string> CheckSlot(const host::Json& slot, const std::string& at) {
  std::optional<int64_t> n;
  for (const char* key : {"hero", "level", "grade", "gift"})
    if (auto bad = ReadCountField(slot, key, at, false, true, n)) return bad;
  const host::Json* gear = host::Field(slot, "equipStructs");
  if (host::isNull(gear)) return std::nullopt;
  if (!gear->is_array()) return Quoted(at + ".equipStructs") + " is not a list";
  if (gear->size() > HotArenaInfoReply::kSlots)
    return Quoted(at + ".equipStructs") + " holds " + std::to_string(gear->size()) + " pieces (6 at most)";
  for (std::size_t i = 0; i < gear->size(); ++i) {
    const host::Json& e = (*gear)[i];
    // A null piece is an empty place and keeps its index, so the later pieces stay in position.
    if (e.is_null()) continue;
    const std::string where = at + ".equipStructs[" + std::to_string(i) + "]";
    if (!e.is_object()) return Quoted(where) + " is neither an object nor null";
    for (const char* key : {"id", "level", "grade"})
      if (auto bad = ReadCountField(e, key, where, false, true, n)) return bad;
  }
  return std::nullopt;
}

// Only `uid` is mandatory for an opponent; the other fields are checked just when present. `at`
// grows with the depth, so a fault reads like 'info.peers[0].formation[2].equipStructs[1].level'.
std::optional<std::string> CheckPeer(const host::Json& p, const std::string& at) {
  if (!p.is_object()) return Quoted(at) + " is not an object";
  std::optional<int64_t> n;
  if (auto bad = ReadCountField(p, "uid", at, true, true, n)) return bad;
  for (const char* key : {"rank", "level", "icon", "power"})
    if (auto bad = ReadCountField(p, key, at, false, true, n)) return bad;
  if (const host::Json* name = host::Field(p, "name"); !host::isNull(name) && !name->is_string())
    return Quoted(at + ".name") + " is not text";
  const host::Json* formation = host::Field(p, "formation");
  if (host::isNull(formation)) return std::nullopt;
  if (!formation->is_array()) return Quoted(at + ".formation") + " is not a list";
  if (formation->size() > HotArenaInfoReply::kSlots)
    return Quoted(at + ".formation") + " holds " + std::to_string(formation->size()) + " slots (6 at most)";
  for (std::size_t i = 0; i < formation->size(); ++i) {
    const host::Json& slot = (*formation)[i];
    // An empty position in the formation arrives as null and is accepted without a look inside.
    if (slot.is_null()) continue;
    const std::string where = at + ".formation[" + std::to_string(i) + "]";
    if (!slot.is_object()) return Quoted(where) + " is neither an object nor null";
    if (auto bad = CheckSlot(slot, where)) return bad;
  }
  return std::nullopt;
}

// Checks the list without copying it; callers store it themselves after a pass. An absent or null
// list is no fault.
std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field) {
  const host::Json* list = host::Field(reply, field);
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return "'" + std::string(field) + "' is not a list";
  for (std::size_t i = 0; i < list->size(); ++i)
    if (!(*list)[i].is_object())
      return "'" + std::string(field) + "[" + std::to_string(i) + "]' is not an object";
  // The entries are known to be objects by now, so this last check can deal with their contents.
  return AwardListFault(reply, field);
}

// The verdict of a reply ruled by `rule`: false with `why` for a `result` of the wrong kind.
bool ReadResult(const host::Json& reply, SuccessRule rule, std::string& out, std::string& why) {
  // No text means a result of the wrong kind. `out` is then left untouched and only `why` is set.
  const std::optional<std::string> result = ResultText(reply, rule);
  if (!result) {
    why = "result is neither text nor null";
    return false;
  }
  out = *result;
  return true;
}

}  // namespace

// Reads the result, then `info` with its rank and opponents, and the coins last. A fault in the
// coins is recorded without failing the reply, so the arena can still be shown.
Decoded<HotArenaInfoReply> HotArenaInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<HotArenaInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  HotArenaInfoReply r;
  std::string why;
  if (!ReadResult(reply, Success, r.result, why)) return D::Fail(why);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* info = host::Field(reply, "info");
  if (host::isNull(info)) return D::Fail("'info' is missing");
  if (!info->is_object()) return D::Fail("'info' is not an object");
  std::optional<int64_t> rank;
  if (auto bad = ReadCountField(*info, "rank", "info", true, true, rank)) return D::Fail(*bad);
  // Dereferencing is sound because the field was read as required: a missing rank has already
  // failed above.
  r.rank = *rank;
  const host::Json* peers = host::Field(*info, "peers");
  // Absent, null and [] all land here, leaving `peers` as its default empty array.
  if (host::isNull(peers) || (peers->is_array() && peers->empty())) {
    r.noPeers = true;
  } else {
    if (!peers->is_array()) return D::Fail("'info.peers' is not a list");
    for (std::size_t i = 0; i < peers->size(); ++i)
      if (auto bad = CheckPeer((*peers)[i], "info.peers[" + std::to_string(i) + "]")) return D::Fail(*bad);
    // Copied only after every entry has passed, so later readers can rely on the checked shapes.
    r.peers = *peers;
  }
  std::optional<int64_t> coins;
  // `coins` is copied only when there is no fault, so `yscoin` and `yscoinFault` are never both
  // set.
  if (auto bad = ReadCountField(reply, "yscoin", "", true, true, coins))
    r.yscoinFault = *bad;
  else
    r.yscoin = coins;
  return D::Ok(std::move(r));
}

// After a refusal has returned early, a fault in any field checked here fails the whole reply, so
// no partly read outcome reaches the caller.
Decoded<HotArenaFightReply> HotArenaFightReply::Decode(const host::Json& reply) {
  using D = Decoded<HotArenaFightReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  HotArenaFightReply r;
  std::string why;
  if (!ReadResult(reply, Success, r.result, why)) return D::Fail(why);
  if (!r.result.empty()) return D::Ok(std::move(r));
  std::optional<int64_t> n;
  // Negative values are let through here, unlike for most counts, because -1 is a meaningful
  // outcome.
  if (auto bad = ReadCountField(reply, "win", "", true, false, n)) return D::Fail(*bad);
  r.win = *n;
  if (const host::Json* data = host::Field(reply, "data"); !host::isNull(data)) {
    if (!data->is_string()) return D::Fail("'data' is not text");
    r.data = data->get<std::string>();
  }
  if (auto bad = ReadCountField(reply, "spirit", "", false, true, r.spirit)) return D::Fail(*bad);
  // The rank is checked but not stored; `n` is reused since `win` has already been taken from it.
  if (auto bad = ReadCountField(reply, "rank", "", false, false, n)) return D::Fail(*bad);
  if (auto bad = ReadAwardList(reply, "awards")) return D::Fail(*bad);
  // Without awards the default empty array stays, so `awards` is a list either way.
  if (const host::Json* awards = host::Field(reply, "awards"); !host::isNull(awards)) r.awards = *awards;
  r.reply = reply;
  return D::Ok(std::move(r));
}

// An absent `items` leaves the optional empty, while [] gives a present but empty list. Rows are
// gathered in a local vector, and one bad row fails the reply.
Decoded<HotArenaStoreReply> HotArenaStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<HotArenaStoreReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  HotArenaStoreReply r;
  const host::Json* items = host::Field(reply, "items");
  if (host::isNull(items)) return D::Ok(std::move(r));
  if (!items->is_array()) return D::Fail("'items' is not a list");
  std::vector<WarriorGoodsWire> goods;
  goods.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i) {
    const host::Json& e = (*items)[i];
    const std::string at = "items[" + std::to_string(i) + "]";
    if (!e.is_object()) return D::Fail(Quoted(at) + " is not an object");
    WarriorGoodsWire g;
    std::optional<int64_t> n;
    // Pairs each key with the member it fills, so the four required counts share one check and one
    // assignment.
    for (auto [key, out] :
         {std::pair{"id", &g.id}, {"count", &g.count}, {"used", &g.used}, {"limit", &g.limit}}) {
      if (auto bad = ReadCountField(e, key, at, true, true, n)) return D::Fail(*bad);
      *out = *n;
    }
    const host::Json* price = host::Field(e, "price");
    // The order in the pair matters: [3, 50] means currency 3 and amount 50.
    if (!price || !price->is_array() || price->size() != 2)
      return D::Fail(Quoted(at + ".price") + " is not a pair");
    for (std::size_t k = 0; k < 2; ++k) {
      const host::Json& v = (*price)[k];
      const std::optional<int64_t> value = AsCount(&v);
      // The value must be a JSON number as well as a readable count, so a price in any other form
      // is refused.
      if (!v.is_number() || !value || *value < 0)
        return D::Fail(Quoted(at + ".price[" + std::to_string(k) + "]") +
                       " is not a whole number of 0 or more");
      (k == 0 ? g.currency : g.amount) = *value;
    }
    goods.push_back(g);
  }
  r.items = std::move(goods);
  return D::Ok(std::move(r));
}

// Awards stay optional here: absent or null leaves none, whereas [] is kept as a present, empty
// list. A malformed list fails the decoding even though the result reported success.
Decoded<HotArenaBuyReply> HotArenaBuyReply::Decode(const host::Json& reply) {
  using D = Decoded<HotArenaBuyReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  HotArenaBuyReply r;
  std::string why;
  if (!ReadResult(reply, Success, r.result, why)) return D::Fail(why);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards")) return D::Fail(*bad + "; nothing taken or credited");
  if (const host::Json* awards = host::Field(reply, "awards"); !host::isNull(awards)) r.awards = *awards;
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
