// The tower's prestige shop's two messages: the goods of its four tabs and a purchase.
#pragma once

#include <array>
#include <cstdint>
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

struct RaidStoreReply {
  static constexpr std::string_view Name = "RequestRaidStore";
  static constexpr std::size_t kTabs = 4;

  std::string result;
  // `tab1` to `tab4`, each row with its `disable`.
  std::array<std::vector<ShopGoodsRow>, kTabs> tabs;

  // The list carries no verdict of its own; a text there is still a refusal to show.
  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails for a reply that is not an object, a tab that is not a list, or a row that does not read.
  static Decoded<RaidStoreReply> Decode(const host::Json& reply);
};

struct RequestRaidStore {
  static constexpr std::string_view Name = "RequestRaidStore";
  using Reply = RaidStoreReply;
  void Encode(Payload&) const {}
};

struct RequestRaidStoreBuyTag {
  static constexpr std::string_view Name = "RequestRaidStoreBuy";
};
using RaidStoreBuyReply = ShopPurchase<RequestRaidStoreBuyTag>;

struct RequestRaidStoreBuy {
  static constexpr std::string_view Name = "RequestRaidStoreBuy";
  using Reply = RaidStoreBuyReply;
  int64_t key = 0;
  int64_t count = 1;
  void Encode(Payload& out) const { out.Int("key", key).Int("count", count); }
};

}  // namespace client::protocol
