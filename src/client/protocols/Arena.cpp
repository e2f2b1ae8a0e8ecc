// Decoding the arena's replies.
#include "client/protocols/Arena.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Decodes the arena's replies, mostly by reading lists of peers. The readers nest: peers, one
// peer, its formation, each unit's equips. Each returns nothing on success or the text of the
// first fault, and passes down the path so far, so a message can name a place such as
// `peers[3].formation[2].equips[0]`. The decoders turn that text into a failed decode. Where a
// reply has a `result` to test, a refusal is returned before its other fields are read.
std::optional<std::string> ReadEquips(const host::Json& unit, const std::string& at,
                                      std::vector<ArenaEquipWire>& out) {
  const host::Json* list = host::Field(unit, "equips");
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return "'" + at + ".equips' is not a list";
  out.reserve(list->size());
  // A null entry still adds an empty slot, so the index stays the slot number: `[null, {"id": 7}]`
  // gives two slots, the second with id 7.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& e = (*list)[i];
    ArenaEquipWire slot;
    if (!e.is_null()) {
      const std::string where = at + ".equips[" + std::to_string(i) + "]";
      if (!e.is_object()) return "'" + where + "' is neither an object nor null";
      int64_t id = 0;
      // An object without an `id` is an empty slot as well, but its `level` is still read and can
      // still fail the reply.
      if (!host::isNull(host::Field(e, "id"))) {
        if (auto bad = ReadCountField(e, "id", where, true, true, id)) return bad;
        slot.id = id;
      }
      if (auto bad = ReadCountField(e, "level", where, false, true, slot.level)) return bad;
    }
    out.push_back(slot);
  }
  return std::nullopt;
}

// Reads the line-up into `out` by position, keeping null entries as units without an `id`. An
// absent or null list is an empty line-up, not a fault.
std::optional<std::string> ReadFormation(const host::Json& peer, const std::string& at,
                                         std::vector<ArenaHeroWire>& out) {
  const host::Json* list = host::Field(peer, "formation");
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return "'" + at + ".formation' is not a list";
  // Checked before anything is read, so a list of seven is refused whole and not cut to six.
  if (list->size() > 6)
    return "'" + at + ".formation' holds " + std::to_string(list->size()) + " entries (6 at most)";
  out.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& h = (*list)[i];
    ArenaHeroWire unit;
    if (!h.is_null()) {
      const std::string where = at + ".formation[" + std::to_string(i) + "]";
      if (!h.is_object()) return "'" + where + "' is neither an object nor null";
      int64_t id = 0;
      if (!host::isNull(host::Field(h, "id"))) {
        if (auto bad = ReadCountField(h, "id", where, true, true, id)) return bad;
        unit.id = id;
      }
      if (auto bad = ReadCountField(h, "level", where, false, true, unit.level)) return bad;
      if (auto bad = ReadCountField(h, "grade", where, false, true, unit.grade)) return bad;
      if (auto bad = ReadCountField(h, "skin", where, false, true, unit.skin)) return bad;
      // Passing `where` on makes a fault in a gear slot name the unit it belongs to.
      if (auto bad = ReadEquips(h, where, unit.equips)) return bad;
    }
    out.push_back(std::move(unit));
  }
  return std::nullopt;
}

// Fills `out` field by field and stops at the first fault, which leaves it half filled; the
// callers then drop the whole list. An absent or null `name` stays "".
std::optional<std::string> ReadPeer(const host::Json& p, const std::string& at, ArenaPeerWire& out) {
  if (!p.is_object()) return "'" + at + "' is not an object";
  if (auto bad = ReadCountField(p, "id", at, true, true, out.id)) return bad;
  if (auto bad = ReadCountField(p, "rank", at, true, true, out.rank)) return bad;
  if (auto bad = ReadCountField(p, "icon", at, false, true, out.icon)) return bad;
  if (auto bad = ReadCountField(p, "power", at, false, true, out.power)) return bad;
  if (auto bad = ReadCountField(p, "level", at, false, true, out.level)) return bad;
  if (const host::Json* name = host::Field(p, "name"); !host::isNull(name)) {
    if (!name->is_string()) return "'" + at + ".name' is not text";
    out.name = name->get<std::string>();
  }
  return ReadFormation(p, at, out.formation);
}

std::optional<std::string> ReadPeers(const host::Json* list, std::string_view field,
                                     std::vector<ArenaPeerWire>& out) {
  // Unlike `formation` and `equips`, a missing list of peers is a fault: it must not pass for an
  // empty ladder.
  if (host::isNull(list)) return "'" + std::string(field) + "' is missing";
  if (!list->is_array()) return "'" + std::string(field) + "' is not a list";
  // Sized in advance so that each peer is read straight into its place.
  out.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i)
    if (auto bad = ReadPeer((*list)[i], std::string(field) + "[" + std::to_string(i) + "]", out[i]))
      return bad;
  return std::nullopt;
}

}  // namespace

// Gives other decoders the same peer rules. One bad peer fails the list, so the caller never
// receives part of it.
Decoded<std::vector<ArenaPeerWire>> DecodeArenaPeers(const host::Json* list, std::string_view field) {
  std::vector<ArenaPeerWire> out;
  if (auto bad = ReadPeers(list, field, out)) return Decoded<std::vector<ArenaPeerWire>>::Fail(*bad);
  return Decoded<std::vector<ArenaPeerWire>>::Ok(std::move(out));
}

Decoded<ArenaInfoReply> ArenaInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<ArenaInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ArenaInfoReply r;
  const auto result = ResultText(reply, Success);
  if (!result) return D::Fail("result is neither text nor null");
  r.result = *result;
  // A refusal is a successful decode: `result` holds its text and the remaining fields keep their
  // defaults.
  if (!r.result.empty()) return D::Ok(std::move(r));
  // The first entry is spelled `std::pair` because the type of the braced list is deduced from it;
  // the others convert to that type.
  for (auto [key, out] : {std::pair{"rank", &r.rank}, {"honor", &r.honor}, {"spirit", &r.spirit}})
    if (auto bad = ReadCountField(reply, key, "", true, true, *out)) return D::Fail(*bad);
  if (auto bad = ReadPeers(host::Field(reply, "peers"), "peers", r.peers)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<ArenaFightReply> ArenaFightReply::Decode(const host::Json& reply) {
  using D = Decoded<ArenaFightReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ArenaFightReply r;
  const ResultCheck check = ResultOk(reply, Success);
  // A failed check without a toast means `result` had no text to show, which fails the decode.
  // With a toast it is a refusal, and `result` takes that text.
  if (!check && !check.toast) return D::Fail("result is not text");
  r.result = check.toast.value_or("");
  if (!r.result.empty()) return D::Ok(std::move(r));
  // `win` can be -1 and `rank` can be below 0, so these two reads pass false where the arena
  // state's fields pass true.
  if (auto bad = ReadCountField(reply, "win", "", true, false, r.win)) return D::Fail(*bad);
  // 0 is the first place, so a missing rank stays unset and is not stored as 0.
  if (const host::Json* rank = host::Field(reply, "rank"); !host::isNull(rank)) {
    int64_t n = 0;
    if (auto bad = ReadCountField(reply, "rank", "", true, false, n)) return D::Fail(*bad);
    r.rank = n;
  }
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  if (auto bad = ReadAwardList(reply, "rewards", r.rewards)) return D::Fail(*bad);
  // Copied only once the checked fields have read well; a refusal leaves it unset.
  r.reply = reply;
  return D::Ok(std::move(r));
}

Decoded<ArenaSweepReply> ArenaSweepReply::Decode(const host::Json& reply) {
  using D = Decoded<ArenaSweepReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ArenaSweepReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return D::Fail("result is not text");
  r.result = check.toast.value_or("");
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  int64_t spirit = 0;
  // A returned text means a fault, so `!` marks a good read. The fault is dropped on purpose:
  // failing here would lose the awards read above.
  if (!ReadCountField(reply, "spirit", "", true, true, spirit)) r.spirit = spirit;
  return D::Ok(std::move(r));
}

// Does not look at `result`: the reply decodes exactly when `ranks` reads as a list of peers.
Decoded<ArenaRanksReply> ArenaRanksReply::Decode(const host::Json& reply) {
  using D = Decoded<ArenaRanksReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ArenaRanksReply r;
  if (auto bad = ReadPeers(host::Field(reply, "ranks"), "ranks", r.ranks)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
