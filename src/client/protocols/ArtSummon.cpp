// Decoding the artifact summon's and the essence shop's replies.
#include "client/protocols/ArtSummon.h"
#include "host/core/Json.h"

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {
// Decodes the artifact summon's state and draws, and the essence shop's goods and purchases. Each
// decoder begins with ReadResult, which returns false with a reason for a malformed reply. It
// returns true for a refusal too, so the caller must test `result` for text before reading on.
// Award lists are checked strictly and fail the reply, whereas a bad shop row is kept and marked
// with its fault.
template <class R>
bool ReadResult(const host::Json& reply, R& r, std::string& why) {
  if (!reply.is_object()) {
    why = "the reply is not an object";
    return false;
  }
  auto result = ResultText(reply, R::Success);
  if (!result) {
    why = "result is not text";
    return false;
  }
  r.result = std::move(*result);
  return true;
}
std::string At(std::string_view list, std::size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}
}  // namespace

// Returns the first fault in `awards`, or nothing when the list can be used. `absentOk` decides
// whether a missing or null list passes: a purchase allows it, a summon does not.
std::optional<std::string> CheckAwardList(const host::Json& reply, bool absentOk) {
  const host::Json* list = host::Field(reply, "awards");
  if (host::isNull(list)) {
    if (absentOk) return std::nullopt;
    return "'awards' is missing";
  }
  if (!list->is_array()) return "'awards' is not a list";
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& e = (*list)[i];
    if (!e.is_object()) return At("awards", i) + " is not an object";
    if (!host::GetInt(e, "id")) return At("awards", i) + " has no whole 'id'";
    // An absent `count` is a fault here and is not read as 1 or 0.
    const auto count = GetCount(e, "count");
    if (!count || *count < 0)
      return At("awards", i) + " 'count' is not a whole number of 0 or more within " +
             std::string(kCountRange);
  }
  // The shared award check runs last, when each entry is known to be an object with a whole `id`
  // and a count.
  return AwardListFault(reply, "awards");
}

Decoded<ArtSummonInfoReply> ArtSummonInfoReply::Decode(const host::Json& reply) {
  ArtSummonInfoReply r;
  std::string why;
  if (!ReadResult(reply, r, why)) return Decoded<ArtSummonInfoReply>::Fail(why);
  if (!r.result.empty()) return Decoded<ArtSummonInfoReply>::Ok(std::move(r));
  // Comes before the single reads, so its message about the range wins over the ones below.
  if (auto bad = CountBeyondRange(reply, {"count", "total"})) return Decoded<ArtSummonInfoReply>::Fail(*bad);
  const auto count = host::GetInt(reply, "count");
  const auto total = host::GetInt(reply, "total");
  if (!count) return Decoded<ArtSummonInfoReply>::Fail("'count' is not a whole number");
  if (!total || *total < 0)
    return Decoded<ArtSummonInfoReply>::Fail("'total' is not a whole number of 0 or more");
  r.count = *count;
  r.total = *total;
  const auto free = host::GetInt(reply, "free");
  // Comparing with an empty optional is false, so an absent `free` reads as not free, just like 0
  // or 2.
  r.free = free == 1;
  // An empty optional differs from both 0 and 1, so an absent `free` is reported as well. The
  // reply still decodes, since the draw can be shown as a paid one.
  if (free != 0 && free != 1) r.fault = "'free' is neither 0 nor 1; read as 0";
  return Decoded<ArtSummonInfoReply>::Ok(std::move(r));
}

Decoded<ArtSummonReply> ArtSummonReply::Decode(const host::Json& reply) {
  ArtSummonReply r;
  std::string why;
  if (!ReadResult(reply, r, why)) return Decoded<ArtSummonReply>::Fail(why);
  if (!r.result.empty()) return Decoded<ArtSummonReply>::Ok(std::move(r));
  if (auto bad = CheckAwardList(reply, false)) return Decoded<ArtSummonReply>::Fail(*bad);
  // The check above has refused a missing or null list, so the pointer is valid here.
  r.awards = *host::Field(reply, "awards");
  return Decoded<ArtSummonReply>::Ok(std::move(r));
}

Decoded<ArtStoreReply> ArtStoreReply::Decode(const host::Json& reply) {
  ArtStoreReply r;
  std::string why;
  if (!ReadResult(reply, r, why)) return Decoded<ArtStoreReply>::Fail(why);
  if (!r.result.empty()) return Decoded<ArtStoreReply>::Ok(std::move(r));
  if (auto bad = CountBeyondRange(reply, {"count", "gem"})) return Decoded<ArtStoreReply>::Fail(*bad);
  const auto count = host::GetInt(reply, "count");
  if (!count || *count < 0) return Decoded<ArtStoreReply>::Fail("'count' is not a whole number of 0 or more");
  const host::Json* gem = host::Field(reply, "gem");
  // An absent or null `gem` counts as 0; one that is present but not a whole number fails the
  // reply.
  const auto gems = host::isNull(gem) ? std::optional<int64_t>(0) : host::AsInt(gem);
  if (!gems || *gems < 0) return Decoded<ArtStoreReply>::Fail("'gem' is not a whole number of 0 or more");
  const host::Json* store = host::GetArray(reply, "store");
  if (!store) return Decoded<ArtStoreReply>::Fail("'store' is not a list");
  // Refuses an oversized list before any row is built from it.
  if (store->size() > kMaxGoods)
    return Decoded<ArtStoreReply>::Fail("'store' holds " + std::to_string(store->size()) +
                                        " goods, more than " + std::to_string(kMaxGoods));
  r.count = *count;
  r.gem = *gems;
  // Each entry yields one row, even a broken one, so a row's index is its place in the list sent.
  for (std::size_t i = 0; i < store->size(); ++i) {
    const host::Json& at = (*store)[i];
    ArtShopGoods g;
    const std::string where = At("store", i);
    if (!at.is_object()) {
      g.fault = where + " is not an object";
    } else {
      const auto id = host::GetInt(at, "id");
      g.id = id.value_or(0);
      // A missing `count` means one piece and a missing `used` means none bought; neither is a
      // fault.
      g.count = host::GetInt(at, "count").value_or(1);
      g.used = host::GetInt(at, "used").value_or(0);
      const auto limit = host::GetInt(at, "limit");
      g.price = ReadPricePair(host::Field(at, "price"));
      // Only the first fault is named: a row without an `id` and with a price of 0 reports the
      // `id`. `limit` is stored in the last branch alone, so a faulty row keeps the default.
      if (!id)
        g.fault = where + " has no whole 'id'";
      else if (!g.price || g.price->second <= 0)
        g.fault = where + " 'price' is not a pair of an item and a positive amount";
      else if (!limit || *limit < 0)
        g.fault = where + " 'limit' is not a whole number of 0 or more";
      else
        g.limit = *limit;
    }
    // The row keeps the bare fault; the list for the whole reply gets it with the consequence
    // added.
    if (!g.fault.empty()) r.faults.push_back(g.fault + "; shown, never sold");
    r.store.push_back(std::move(g));
  }
  return Decoded<ArtStoreReply>::Ok(std::move(r));
}

Decoded<ArtStoreBuyReply> ArtStoreBuyReply::Decode(const host::Json& reply) {
  ArtStoreBuyReply r;
  std::string why;
  if (!ReadResult(reply, r, why)) return Decoded<ArtStoreBuyReply>::Fail(why);
  if (!r.result.empty()) return Decoded<ArtStoreBuyReply>::Ok(std::move(r));
  // The list may be absent, in which case `awards` keeps its default, but a malformed one fails
  // the reply.
  if (auto bad = CheckAwardList(reply, true)) return Decoded<ArtStoreBuyReply>::Fail(*bad);
  if (const host::Json* list = host::Field(reply, "awards"); !host::isNull(list)) r.awards = *list;
  // The price is not tested here, unlike in the shop's rows: an unreadable one does not fail a
  // purchase that went through.
  r.price = ReadPricePair(host::Field(reply, "price"));
  return Decoded<ArtStoreBuyReply>::Ok(std::move(r));
}

}  // namespace client::protocol
