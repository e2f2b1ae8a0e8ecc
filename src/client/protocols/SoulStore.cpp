// Decoding the hero store's replies.
#include "client/protocols/SoulStore.h"
#include "host/core/Json.h"

#include "client/protocols/Counts.h"

namespace client::protocol {

// Takes exactly two entries, both of which must pass AsCount: [7, 300] gives the pair (7, 300),
// while [7] and [7, 300, 1] give nothing. The size test comes first because both indexes are read
// right after it.
std::optional<PricePair> ReadPricePair(const host::Json* value) {
  const host::Json* list = host::AsArray(value);
  if (!list || list->size() != 2) return std::nullopt;
  const auto currency = AsCount(&(*list)[0]);
  const auto amount = AsCount(&(*list)[1]);
  if (!currency || !amount) return std::nullopt;
  return PricePair{*currency, *amount};
}

// Pushes one row for each entry, faulty ones included, so `rows[i]` is always `normal[i]` when
// `rows` starts empty. A false return leaves both `rows` and `faults` untouched.
bool ReadSoulStoreRows(const host::Json& reply, std::vector<SoulStoreRow>& rows,
                       std::vector<std::string>& faults) {
  const host::Json* normal = host::GetArray(reply, "normal");
  if (!normal) return false;
  for (std::size_t i = 0; i < normal->size(); ++i) {
    const host::Json& at = (*normal)[i];
    const std::string where = "normal[" + std::to_string(i) + "]";
    SoulStoreRow row;
    if (!at.is_object()) {
      row.fault = where + " is not an object";
    } else {
      row.key = host::GetInt(at, "key").value_or(0);
      // The optional is kept beside `row.id` so that the check below can tell a missing id from
      // the 0 stored in its place.
      const auto id = host::GetInt(at, "id");
      row.id = id.value_or(0);
      row.count = host::GetInt(at, "count").value_or(1);
      row.price = ReadPricePair(host::Field(at, "price"));
      const auto limit = host::GetInt(at, "limit");
      // The first check that fails names the fault, in the order id, price, limit, so a row has at
      // most one. A row refused for its limit still keeps the price it read.
      if (!id)
        row.fault = where + " has no whole 'id'";
      else if (!row.price)
        row.fault = where + " 'price' is not a pair of whole numbers";
      else if (!limit || *limit < 0)
        row.fault = where + " 'limit' is not a whole number of 0 or more";
      else
        row.limit = *limit;
    }
    // A limit of 0 is what makes a row sold out, so a faulty row keeps its cell but offers no
    // purchase. A limit of -1 in the third row gives "normal[2] 'limit' is not a whole number of 0
    // or more"; the sold out note is added only to the line in `faults`.
    if (!row.fault.empty()) {
      row.limit = 0;
      faults.push_back(row.fault + "; shown sold out");
    }
    rows.push_back(std::move(row));
  }
  return true;
}

Decoded<HeroStoreReply> HeroStoreReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<HeroStoreReply>::Fail("the reply is not an object");
  HeroStoreReply r;
  r.result = ResultText(reply, Success).value_or("");
  // A refusal returns before `normal` is looked at, so it needs no goods list to decode.
  if (!r.result.empty()) return Decoded<HeroStoreReply>::Ok(std::move(r));
  if (!ReadSoulStoreRows(reply, r.normal, r.faults))
    return Decoded<HeroStoreReply>::Fail("'normal' is not a list");
  // Neither number is required: one that does not read stays empty, without a fault.
  r.flushtime = host::GetInt(reply, "flushtime");
  r.flushcount = host::GetInt(reply, "flushcount");
  return Decoded<HeroStoreReply>::Ok(std::move(r));
}

// Once `result` reads as success, this always decodes: trouble with `awards` or `price` goes into
// `fault` instead of failing the reply. The two are judged separately, so a bad price does not
// hold back good awards.
Decoded<HeroStoreBuyReply> HeroStoreBuyReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<HeroStoreBuyReply>::Fail("the reply is not an object");
  HeroStoreBuyReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<HeroStoreBuyReply>::Fail("result is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<HeroStoreBuyReply>::Ok(std::move(r));
  const host::Json* list = host::Field(reply, "awards");
  // On a fault `awards` keeps its initial empty list, so no part of a bad list is passed on.
  if (auto bad = AwardListFault(reply, "awards")) {
    r.fault = *bad + "; nothing credited";
  } else if (!host::isNull(list)) {
    if (list->is_array())
      r.awards = *list;
    else
      r.fault = "'awards' is not a list";
  }
  r.price = ReadPricePair(host::Field(reply, "price"));
  // Appends to a fault the awards may have left, giving for example "'awards' is not a list;
  // 'price' is not a pair of whole numbers".
  if (!r.price)
    r.fault += std::string(r.fault.empty() ? "" : "; ") + "'price' is not a pair of whole numbers";
  return Decoded<HeroStoreBuyReply>::Ok(std::move(r));
}

Decoded<FlushHeroStoreReply> FlushHeroStoreReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<FlushHeroStoreReply>::Fail("the reply is not an object");
  FlushHeroStoreReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<FlushHeroStoreReply>::Fail("result is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<FlushHeroStoreReply>::Ok(std::move(r));
  // Reads the goods by the same row rules as the store's own reply, so faulty rows keep their
  // cells here too.
  if (!ReadSoulStoreRows(reply, r.normal, r.faults))
    return Decoded<FlushHeroStoreReply>::Fail("'normal' is not a list");
  r.flushcount = host::GetInt(reply, "flushcount");
  return Decoded<FlushHeroStoreReply>::Ok(std::move(r));
}

}  // namespace client::protocol
