// Decoding the mysterious treasure's replies.
#include "client/protocols/MysteriousTreasure.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// A null pointer reads as "absent", so the failure texts can name a missing field and a wrong
// value in the same sentence.
std::string Shown(const host::Json* value) { return value ? host::LogJson(*value) : std::string("absent"); }

// A whole number of at least `low` under `field`, required; the fault otherwise.
std::optional<std::string> Whole(const host::Json& reply, std::string_view field, int64_t low, int64_t& out) {
  const auto n = GetCount(reply, field);
  // `out` is written only after this test, so a failure leaves the caller's default alone. With
  // `low` 0, a `score` of -1 gives "'score' is -1, not a whole number from 0".
  if (!n || *n < low)
    return "'" + std::string(field) + "' is " + Shown(host::Field(reply, field)) +
           ", not a whole number from " + std::to_string(low);
  out = *n;
  return std::nullopt;
}

// The gems charged: absent or null is 0.
std::optional<std::string> Gems(const host::Json& reply, int64_t& out) {
  // Returns before `out` is touched: the 0 that `gem` starts with in the reply stands.
  if (host::isNull(host::Field(reply, "gem"))) return std::nullopt;
  return Whole(reply, "gem", 0, out);
}

std::optional<std::string> Box(const host::Json& reply, int64_t& out) {
  const auto n = GetCount(reply, "box");
  // Both ends count as valid: 1 and 3 pass, 0 and 4 fail. The text below spells the range out, so
  // it has to change together with the two constants.
  if (!n || *n < kTreasureBoxFirst || *n > kTreasureBoxLast)
    return "'box' is " + Shown(host::Field(reply, "box")) + ", not a box kind 1 to 3";
  out = *n;
  return std::nullopt;
}

}  // namespace

Decoded<TreasureInfoReply> TreasureInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<TreasureInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  TreasureInfoReply r;
  if (auto bad = Box(reply, r.box)) return D::Fail(*bad);
  // The first element spells out the pair type and the other two are built to match it. The loop
  // stops at the first field that fails, and since `r` is local, no half-read state gets out.
  for (auto [field, into] : {std::pair<std::string_view, int64_t*>{"digCount", &r.digCount},
                             {"flushCount", &r.flushCount},
                             {"score", &r.score}})
    if (auto bad = Whole(reply, field, 0, *into)) return D::Fail(*bad);
  const auto rank = GetCount(reply, "rank");
  if (!rank) return D::Fail("'rank' is " + Shown(host::Field(reply, "rank")) + ", not a whole number");
  // Ranks count from 0, so 0 is a real place and must not be taken for "not ranked". A sent -5
  // becomes -1, which leaves callers one value to test for.
  r.rank = *rank < 0 ? -1 : *rank;
  return D::Ok(std::move(r));
}

Decoded<TreasureDigReply> TreasureDigReply::Decode(const host::Json& reply) {
  using D = Decoded<TreasureDigReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  TreasureDigReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  // A refusal ends here with its text and still decodes as Ok: the fields below are asked for on
  // success only.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = Gems(reply, r.gem)) return D::Fail(*bad);
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<TreasureFlushReply> TreasureFlushReply::Decode(const host::Json& reply) {
  using D = Decoded<TreasureFlushReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  TreasureFlushReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = Gems(reply, r.gem)) return D::Fail(*bad);
  // Unlike `gem`, the box has no fallback: a successful dig that names no valid kind fails to
  // decode, so the default 1 is never passed on as a find.
  if (auto bad = Box(reply, r.box)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<TreasureDoubleReply> TreasureDoubleReply::Decode(const host::Json& reply) {
  // This reply holds just a verdict and awards, with no `gem` or `box` to check, so the shared
  // template does all the decoding.
  return DecodeVerdictAndAwards<TreasureDoubleReply>(reply);
}

Decoded<TreasureRankReply> TreasureRankReply::Decode(const host::Json& reply) {
  using D = Decoded<TreasureRankReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  TreasureRankReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* list = host::Field(reply, "ranks");
  // An empty list fails because even with nobody ranked the own entry must be there; a list of one
  // holds that entry alone. Whether the last entry really is the player's is not checked here.
  if (!list || !list->is_array() || list->empty())
    return D::Fail("'ranks' is " + Shown(list) + ", not a list ending in the own entry");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& e = (*list)[i];
    const std::string at = "'ranks[" + std::to_string(i) + "]'";
    if (!e.is_object()) return D::Fail(at + " is " + host::LogJson(e) + ", not an object");
    TreasureRankEntry entry;
    const auto rank = GetCount(e, "rank");
    // The one required field of an entry. A negative rank is kept as sent, not folded to -1 as in
    // TreasureInfoReply.
    if (!rank) return D::Fail(at + " has no whole 'rank'");
    entry.rank = *rank;
    for (auto [field, into] :
         {std::pair<std::string_view, int64_t*>{"id", &entry.id}, {"score", &entry.score}}) {
      // Skipping leaves the entry's 0 in place; a value that is present but negative or not whole
      // fails the whole reply, not just this entry.
      if (host::isNull(host::Field(e, field))) continue;
      const auto n = GetCount(e, field);
      if (!n || *n < 0) return D::Fail(at + "." + std::string(field) + " is not a whole number from 0");
      *into = *n;
    }
    if (const host::Json* name = host::Field(e, "name"); !host::isNull(name)) {
      if (!name->is_string()) return D::Fail(at + ".name is not a text");
      entry.name = name->get<std::string>();
    }
    // Entries are appended in the order sent, which keeps the own entry last in `ranks`.
    r.ranks.push_back(std::move(entry));
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
