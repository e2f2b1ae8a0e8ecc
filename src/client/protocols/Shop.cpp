// Decoding the shop's and the VIP gift bags' replies.
#include "client/protocols/Shop.h"
#include "host/core/Json.h"

#include <optional>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {
// A successful reply's `awards`: a list, or none when absent or null; anything else is a fault.
void ReadAwards(const host::Json& reply, host::Json& awards, std::string& fault) {
  // Absent or null returns with `awards` untouched, so the caller's empty list stands and `fault`
  // stays empty.
  const host::Json* list = host::Field(reply, "awards");
  if (host::isNull(list)) return;
  if (list->is_array())
    awards = *list;
  else
    fault = "'awards' is not a list";
}
}  // namespace

Decoded<StoreReply> StoreReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<StoreReply>::Fail("the reply is not an object");
  StoreReply r;
  // A result that cannot be read as text becomes empty here and does not fail the load; the goods
  // list then decides.
  r.result = ResultText(reply, Success).value_or("");
  if (!r.result.empty()) return Decoded<StoreReply>::Ok(std::move(r));
  const host::Json* normal = host::GetArray(reply, "normal");
  if (!normal) return Decoded<StoreReply>::Fail("'normal' is not a list");
  // A bad row is left out and the others are kept, so places in `r.normal` can differ from those
  // in the reply. With three rows and the second one bad, `normal` holds two and `skipped` names
  // normal[1]. Use the row's `key`, not its place, to refer to it.
  for (std::size_t i = 0; i < normal->size(); ++i) {
    const host::Json& row = (*normal)[i];
    const std::string at = "normal[" + std::to_string(i) + "]";
    if (!row.is_object()) {
      r.skipped.push_back(at + " is not an object");
      continue;
    }
    const auto key = host::GetInt(row, "key");
    const auto id = host::GetInt(row, "id");
    const auto limit = host::GetInt(row, "limit");
    // Only the first fault of a row is noted. The chain also ensures that all three values exist
    // when the last branch reads them.
    if (!key || !id) {
      r.skipped.push_back(at + " has no whole 'key' or 'id'");
    } else if (!limit || *limit < 0) {
      r.skipped.push_back(at + " 'limit' is not a whole number of 0 or more");
    } else {
      r.normal.push_back({*key, *id, *limit});
    }
  }
  return Decoded<StoreReply>::Ok(std::move(r));
}

// Takes the rule as an argument so that screens which accept other forms of success share this
// body; Decode passes the type's own rule.
Decoded<StoreBuyReply> StoreBuyReply::DecodeWith(const host::Json& reply, SuccessRule rule) {
  if (!reply.is_object()) return Decoded<StoreBuyReply>::Fail("the reply is not an object");
  StoreBuyReply r;
  auto result = ResultText(reply, rule);
  // Stricter than the goods list: whether a purchase went through must not be guessed from an
  // unreadable result.
  if (!result) return Decoded<StoreBuyReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<StoreBuyReply>::Ok(std::move(r));
  // Bad awards set `fault` and leave the list empty, but the reply is still Ok: the server has
  // reported the purchase as made, and a failed decode would hide that. Callers have to look at
  // `fault` as well as `result`.
  if (auto bad = AwardListFault(reply, "awards"))
    r.fault = *bad + "; nothing credited";
  else
    ReadAwards(reply, r.awards.edit(), r.fault);
  return Decoded<StoreBuyReply>::Ok(std::move(r));
}

Decoded<VipBundlesReply> VipBundlesReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<VipBundlesReply>::Fail("the reply is not an object");
  VipBundlesReply r;
  r.result = ResultText(reply, Success).value_or("");
  if (!r.result.empty()) return Decoded<VipBundlesReply>::Ok(std::move(r));
  const host::Json* bundles = host::GetArray(reply, "bundles");
  if (!bundles) return Decoded<VipBundlesReply>::Fail("'bundles' is not a list");
  for (const host::Json& entry : *bundles) {
    const auto n = host::AsInt(&entry);
    // Each entry adds exactly one element, whatever its kind, because the index is the VIP level.
    // The list [0, 1, "x"] gives true, false, false: an unreadable entry counts as bought.
    r.unbought.push_back(n && *n == 0);
  }
  return Decoded<VipBundlesReply>::Ok(std::move(r));
}

Decoded<VipBagGetReply> VipBagGetReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<VipBagGetReply>::Fail("the reply is not an object");
  VipBagGetReply r;
  auto result = ResultText(reply, Success);
  if (!result) return Decoded<VipBagGetReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<VipBagGetReply>::Ok(std::move(r));
  // As with a shop purchase, faulty awards are reported in `fault` of an Ok reply and nothing is
  // put in the list.
  if (auto bad = AwardListFault(reply, "awards"))
    r.fault = *bad + "; nothing credited";
  else
    ReadAwards(reply, r.awards.edit(), r.fault);
  return Decoded<VipBagGetReply>::Ok(std::move(r));
}

}  // namespace client::protocol
