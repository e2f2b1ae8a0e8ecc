// The arena honour shop's two messages: the goods on offer (the ordinary goods and the seventeen rank
// goods by place) and a purchase.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/ShopGoods.h"
#include "client/protocols/ShopPurchase.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

struct ArenaStoreReply {
  static constexpr std::string_view Name = "RequestArenaStore";
  // The rank goods' keys, one per place of `advanced`.
  static constexpr int64_t kFirstRankKey = 16, kLastRankKey = 32;
  static constexpr std::size_t kRankGoods = kLastRankKey - kFirstRankKey + 1;

  std::string result;
  std::vector<ShopGoodsRow> normal;
  // By place from the key 16: the good the server offers there, or none (null, or past the list's end)
  // for one not unlocked.
  std::vector<std::optional<ShopGoodsRow>> advanced;

  // The list carries no verdict of its own; a text there is still a refusal to show.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails for a reply that is not an object, a `normal` or `advanced` that is not a list, a row that
  // does not read (ShopGoods.h), more than seventeen `advanced` places, or a rank good at a place that
  // is not its key's.
  static Decoded<ArenaStoreReply> Decode(const host::Json& reply);
};

struct RequestArenaStore {
  static constexpr std::string_view Name = "RequestArenaStore";
  using Reply = ArenaStoreReply;
  void Encode(Payload&) const {}
};

struct RequestArenaBuyTag {
  static constexpr std::string_view Name = "RequestArenaBuy";
};
using ArenaBuyReply = ShopPurchase<RequestArenaBuyTag>;

// `count`: purchases (1 for a rank good).
struct RequestArenaBuy {
  static constexpr std::string_view Name = "RequestArenaBuy";
  using Reply = ArenaBuyReply;
  int64_t key = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("key", key).Int("count", count); }
};

}  // namespace client::protocol
