// Decoding the warehouse's replies.
#include "client/protocols/Warehouse.h"

#include <charconv>

namespace client::protocol {

namespace {
// An item id as a key spells it: decimal digits only, nothing around them.
std::optional<int64_t> IdOfKey(std::string_view key) {
  int64_t id = 0;
  if (key.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return id;
}
}  // namespace

Decoded<PackageReply> PackageReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<PackageReply>::Fail("the reply is not an object");
  PackageReply r;
  r.result = ResultText(reply, Success).value_or("");
  if (!r.result.empty()) return Decoded<PackageReply>::Ok(std::move(r));
  const host::Json* items = host::GetObject(reply, "items");
  if (!items) return Decoded<PackageReply>::Fail("'items' is not an object");
  for (const char* field : {"gold", "gem"}) {
    const host::Json* value = host::Field(reply, field);
    if (!value) continue;
    const auto n = host::AsInt(value);
    if (!n || *n < 0) {
      r.skipped.push_back(std::string("'") + field + "' is not a whole number of 0 or more");
      continue;
    }
    (field[1] == 'o' ? r.gold : r.gem) = *n;
  }
  r.items.reserve(items->size());
  for (auto it = items->begin(); it != items->end(); ++it) {
    const auto id = IdOfKey(it.key());
    if (!id) {
      r.invalidKeys.push_back(it.key());
      continue;
    }
    const auto count = host::AsInt(&it.value());
    if (!count || *count < 0) {
      r.skipped.push_back("items[" + it.key() + "]: the count is not a whole number of 0 or more");
      continue;
    }
    r.items.push_back({*id, *count});
  }
  return Decoded<PackageReply>::Ok(std::move(r));
}

Decoded<UseItemReply> UseItemReply::DecodeWith(const host::Json& reply, SuccessRule rule) {
  if (!reply.is_object()) return Decoded<UseItemReply>::Fail("the reply is not an object");
  UseItemReply r;
  auto result = ResultText(reply, rule);
  if (!result) return Decoded<UseItemReply>::Fail("result is neither text nor null");
  r.result = std::move(*result);
  if (!r.result.empty()) return Decoded<UseItemReply>::Ok(std::move(r));
  const host::Json* list = host::Field(reply, "awards");
  if (host::isNull(list)) return Decoded<UseItemReply>::Ok(std::move(r));
  if (list->is_array())
    r.awards = *list;
  else
    r.fault = "'awards' is not a list";
  return Decoded<UseItemReply>::Ok(std::move(r));
}

}  // namespace client::protocol
