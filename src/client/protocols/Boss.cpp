// Decoding the world boss's replies.
#include "client/protocols/Boss.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// The `result` by the rule; false with `fault` set when it is of the wrong kind.
template <class Reply>
bool ReadResult(const host::Json& reply, SuccessRule rule, Reply& r, std::string& fault) {
  // An empty optional means the wrong kind; an empty text means success by the given rule. Callers
  // therefore test `result` for emptiness before reading other fields.
  auto result = ResultText(reply, rule);
  if (!result) {
    fault = "'result' is neither text nor null";
    return false;
  }
  r.result = std::move(*result);
  return true;
}

// Shared by the player and the guild rankings, which differ only in the list's name and the key of
// the id. Returns the first fault, or nothing when all rows were read.
std::optional<std::string> ReadRows(const host::Json& reply, std::string_view field, std::string_view idKey,
                                    std::vector<BossRankRow>& out) {
  const host::Json* list = host::Field(reply, field);
  // A missing or null list is an empty ranking, not a fault.
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return "'" + std::string(field) + "' is not a list";
  out.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& row = (*list)[i];
    // The row's place for the fault texts, counted from 0: the third player is "roles[2]".
    const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
    if (!row.is_object()) return "'" + at + "' is not an object";
    BossRankRow r;
    if (auto bad = ReadCountField(row, idKey, at, true, false, r.id)) return bad;
    const auto name = host::GetString(row, "name");
    // The name is required, while a missing or null `guild` below just leaves the field at its
    // default.
    if (!name) return "'" + at + ".name' is missing or not text";
    r.name = *name;
    const host::Json* guild = host::Field(row, "guild");
    if (!host::isNull(guild)) {
      if (!guild->is_string()) return "'" + at + ".guild' is neither text nor null";
      r.guild = guild->get<std::string>();
    }
    if (auto bad = ReadCountField(row, "harm", at, false, true, r.harm)) return bad;
    // Checked but not kept: a malformed rank refuses the list, yet the row has no use for the
    // value, and rows stay in the order sent.
    int64_t rank = 0;
    if (auto bad = ReadCountField(row, "rank", at, false, true, rank)) return bad;
    // Rows before a faulty one are already in `out` when a fault is returned, so callers must drop
    // the list on a fault, as both do by failing the decode.
    out.push_back(std::move(r));
  }
  return std::nullopt;
}

}  // namespace

Decoded<BossInfoReply> BossInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossInfoReply>::Fail("the reply is not an object");
  BossInfoReply r;
  std::string fault;
  if (!ReadResult(reply, Success, r, fault)) return Decoded<BossInfoReply>::Fail(fault);
  // A refusal ends here with its text, so it need not carry `dto` or any of the fields required
  // below.
  if (!r.result.empty()) return Decoded<BossInfoReply>::Ok(std::move(r));
  const host::Json* dto = host::Field(reply, "dto");
  if (!dto || !dto->is_object()) return Decoded<BossInfoReply>::Fail("'dto' missing or not an object");
  if (auto bad = ReadCountField(*dto, "level", "dto", true, false, r.level))
    return Decoded<BossInfoReply>::Fail(*bad);
  // The count check alone lets a level of 0 through, so the lower bound of 1 is tested separately.
  if (r.level < 1) return Decoded<BossInfoReply>::Fail("'dto.level' is below 1");
  if (auto bad = ReadCountField(*dto, "life", "dto", true, false, r.life))
    return Decoded<BossInfoReply>::Fail(*bad);
  // Pairs each key with the field it fills, so that all four follow the same rule and a fault
  // names its own key. The pointers lead into `r`, which has to stay in place until the loop ends.
  for (auto [key, out] : {std::pair<std::string_view, int64_t*>{"topharm", &r.topharm},
                          {"harm", &r.harm},
                          {"rank", &r.rank},
                          {"grank", &r.grank}})
    if (auto bad = ReadCountField(*dto, key, "dto", false, false, *out))
      return Decoded<BossInfoReply>::Fail(*bad);
  const host::Json* killer = host::Field(*dto, "killer");
  if (!host::isNull(killer)) {
    if (!killer->is_string()) return Decoded<BossInfoReply>::Fail("'dto.killer' is neither text nor null");
    r.killer = killer->get<std::string>();
  }
  // Sits beside `dto` in the reply, not inside it. It is a flat list of ids and values in turn:
  // [5, 2, 7, 1] gives the pairs (5, 2) and (7, 1).
  const host::Json* courage = host::Field(reply, "courage");
  if (!host::isNull(courage)) {
    if (!courage->is_array()) return Decoded<BossInfoReply>::Fail("'courage' is not a list");
    // An odd length means that some id has no value, so the list is refused whole instead of
    // losing its last element.
    if (courage->size() % 2)
      return Decoded<BossInfoReply>::Fail("'courage' holds " + std::to_string(courage->size()) +
                                          " values, not id and value pairs");
    for (std::size_t i = 0; i + 1 < courage->size(); i += 2) {
      const host::Json* id = &(*courage)[i];
      const host::Json* val = &(*courage)[i + 1];
      const auto a = AsCount(id);
      const auto b = AsCount(val);
      // Id and value are checked apart so that the fault names the exact element: for the second
      // pair, index 2 or 3.
      if (!a)
        return Decoded<BossInfoReply>::Fail("'courage[" + std::to_string(i) + "]' is not a whole count");
      if (!b)
        return Decoded<BossInfoReply>::Fail("'courage[" + std::to_string(i + 1) + "]' is not a whole count");
      r.courage.emplace_back(*a, *b);
    }
  }
  // Like `next`, read from the reply itself, hence the empty prefix in place of "dto".
  if (auto bad = ReadCountField(reply, "left", "", true, true, r.left))
    return Decoded<BossInfoReply>::Fail(*bad);
  if (auto bad = ReadCountField(reply, "next", "", true, false, r.next))
    return Decoded<BossInfoReply>::Fail(*bad);
  return Decoded<BossInfoReply>::Ok(std::move(r));
}

Decoded<BossLifeReply> BossLifeReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossLifeReply>::Fail("the reply is not an object");
  BossLifeReply r;
  // Only the verdict is kept, not its text: a refusal and a `result` of the wrong kind both give
  // `ok` false and still decode as Ok.
  r.ok = ResultOk(reply, Success).ok;
  if (!r.ok) return Decoded<BossLifeReply>::Ok(r);
  // Reached only on success, so a refused reply needs no `life`.
  if (auto bad = ReadCountField(reply, "life", "", true, false, r.life))
    return Decoded<BossLifeReply>::Fail(*bad);
  return Decoded<BossLifeReply>::Ok(r);
}

Decoded<BossFightReply> BossFightReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossFightReply>::Fail("the reply is not an object");
  BossFightReply r;
  std::string fault;
  if (!ReadResult(reply, Success, r, fault)) return Decoded<BossFightReply>::Fail(fault);
  // Fight details are demanded of a success only; a refusal returns with just its text.
  if (!r.result.empty()) return Decoded<BossFightReply>::Ok(std::move(r));
  if (auto bad = ReadCountField(reply, "harm", "", true, true, r.harm))
    return Decoded<BossFightReply>::Fail(*bad);
  int64_t kill = 0;
  if (auto bad = ReadCountField(reply, "kill", "", false, false, kill))
    return Decoded<BossFightReply>::Fail(*bad);
  // Only exactly 1 counts as the kill; a missing field leaves 0, and a 2 also reads as false.
  r.kill = kill == 1;
  const host::Json* awards = host::Field(reply, "awards");
  if (!host::isNull(awards)) {
    if (!awards->is_array()) return Decoded<BossFightReply>::Fail("'awards' is not a list");
    // One bad award fails the whole fight reply, unlike the artifact break-down, which keeps its
    // success and only withholds the awards.
    if (auto bad = AwardListFault(reply, "awards")) return Decoded<BossFightReply>::Fail(*bad);
    // Copied after the check, so `awards` holds either a checked list or, when none came, its
    // default.
    r.awards = *awards;
  }
  return Decoded<BossFightReply>::Ok(std::move(r));
}

Decoded<BossCourageReply> BossCourageReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossCourageReply>::Fail("the reply is not an object");
  BossCourageReply r;
  std::string fault;
  if (!ReadResult(reply, Success, r, fault)) return Decoded<BossCourageReply>::Fail(fault);
  if (!r.result.empty()) return Decoded<BossCourageReply>::Ok(std::move(r));
  // A success needs both `key` and `val` to pass their checks; a fault in either fails the reply,
  // so no half-read pair reaches the caller.
  if (auto bad = ReadCountField(reply, "key", "", true, false, r.key))
    return Decoded<BossCourageReply>::Fail(*bad);
  if (auto bad = ReadCountField(reply, "val", "", true, false, r.val))
    return Decoded<BossCourageReply>::Fail(*bad);
  return Decoded<BossCourageReply>::Ok(std::move(r));
}

Decoded<BossRankReply> BossRankReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossRankReply>::Fail("the reply is not an object");
  BossRankReply r;
  std::string fault;
  if (!ReadResult(reply, Success, r, fault)) return Decoded<BossRankReply>::Fail(fault);
  if (!r.result.empty()) return Decoded<BossRankReply>::Ok(std::move(r));
  // Player rows are identified by `uid`. A fault in any row fails the whole ranking instead of
  // showing a shortened one.
  if (auto bad = ReadRows(reply, "roles", "uid", r.roles)) return Decoded<BossRankReply>::Fail(*bad);
  return Decoded<BossRankReply>::Ok(std::move(r));
}

Decoded<BossGroupRankReply> BossGroupRankReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<BossGroupRankReply>::Fail("the reply is not an object");
  BossGroupRankReply r;
  std::string fault;
  if (!ReadResult(reply, Success, r, fault)) return Decoded<BossGroupRankReply>::Fail(fault);
  if (!r.result.empty()) return Decoded<BossGroupRankReply>::Ok(std::move(r));
  // The same row type serves guilds, with `gid` as the id, so `id` means a player or a guild
  // depending on the reply it came from.
  if (auto bad = ReadRows(reply, "guilds", "gid", r.guilds)) return Decoded<BossGroupRankReply>::Fail(*bad);
  return Decoded<BossGroupRankReply>::Ok(std::move(r));
}

}  // namespace client::protocol
