// Decoding the honour shop's replies.
#include "client/protocols/ArenaStore.h"
#include "host/core/Json.h"

namespace client::protocol {

// Decodes the honour shop's goods: after the `result` test come the ordinary goods, then the rank
// goods, whose place in the list fixes their key. A single bad row in either list fails the whole
// reply.
Decoded<ArenaStoreReply> ArenaStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<ArenaStoreReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ArenaStoreReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("result is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  std::string why;
  auto normal = ReadShopGoodsList(reply, "normal", false, why);
  if (!normal) return D::Fail(why);
  r.normal = std::move(*normal);
  const host::Json* advanced = host::GetArray(reply, "advanced");
  if (!advanced) return D::Fail("'advanced' is not a list");
  // The limit is 32 - 16 + 1 = 17 places; a shorter list is accepted.
  if (advanced->size() > kRankGoods)
    return D::Fail("'advanced' holds " + std::to_string(advanced->size()) + " places, more than the " +
                   std::to_string(kRankGoods) + " rank goods");
  for (std::size_t i = 0; i < advanced->size(); ++i) {
    const host::Json& entry = (*advanced)[i];
    // A null place is kept as an empty entry, so the goods after it keep their index.
    if (host::isNull(entry)) {
      r.advanced.emplace_back();
      continue;
    }
    const std::string where = "advanced[" + std::to_string(i) + "]";
    auto row = ReadShopGoodsRow(entry, where, false, why);
    if (!row) return D::Fail(why);
    // The good at index 3 must carry key 16 + 3 = 19; this catches a list sent without its null
    // places.
    const int64_t key = kFirstRankKey + static_cast<int64_t>(i);
    if (row->key != key)
      return D::Fail(where + ".key " + std::to_string(row->key) + " is not " + std::to_string(key) +
                     ", the key of its place");
    r.advanced.push_back(std::move(*row));
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
