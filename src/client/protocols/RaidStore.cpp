// Decoding the prestige shop's replies.
#include "client/protocols/RaidStore.h"
#include "host/core/Json.h"

namespace client::protocol {

// A refusal and a goods list both decode as Ok; callers tell them apart by whether `result` is
// empty.
Decoded<RaidStoreReply> RaidStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<RaidStoreReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  RaidStoreReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("result is not text");
  r.result = std::move(*result);
  // A refusal returns before the tabs are read, so its four lists stay empty.
  if (!r.result.empty()) return D::Ok(std::move(r));
  for (std::size_t t = 0; t < kTabs; ++t) {
    std::string why;
    // The wire counts from 1: index 0 reads `tab1`, index 3 `tab4`.
    auto rows = ReadShopGoodsList(reply, "tab" + std::to_string(t + 1), true, why);
    if (!rows) return D::Fail(why);
    r.tabs[t] = std::move(*rows);
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
