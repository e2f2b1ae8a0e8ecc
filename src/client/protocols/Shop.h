// The summon screen's shop and VIP gift bags: the day's goods, a purchase, the bags already bought and
// the purchase of one bag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

// One goods row as the server counts it: `limit` is the purchases already made today.
struct StoreRow {
  int64_t key = 0;
  int64_t id = 0;
  int64_t limit = 0;
};

struct StoreReply {
  static constexpr std::string_view Name = "RequestStore";
  // The load does not test `result`; a non-empty text still means the list cannot be trusted.
  std::string result;
  std::vector<StoreRow> normal;
  // The rows left out, each with what was wrong (a missing or fractional field, a negative count).
  std::vector<std::string> skipped;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails for a reply that is not an object or whose `normal` is not a list.
  static Decoded<StoreReply> Decode(const host::Json& reply);
};

struct RequestStore {
  static constexpr std::string_view Name = "RequestStore";
  using Reply = StoreReply;
  void Encode(Payload&) const {}
};

struct StoreBuyReply {
  static constexpr std::string_view Name = "RequestStoreBuy";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();  // award entries {hid, id, count}
  std::string fault;                              // what was wrong with a successful reply's awards

  // The shop tab takes only the empty text; the mode screens' energy-drug dialogs pass their own rule.
  static constexpr SuccessRule Success = SuccessRule::EmptyOnly();
  static Decoded<StoreBuyReply> Decode(const host::Json& reply) { return DecodeWith(reply, Success); }
  static Decoded<StoreBuyReply> DecodeWith(const host::Json& reply, SuccessRule rule);
};

struct RequestStoreBuy {
  static constexpr std::string_view Name = "RequestStoreBuy";
  using Reply = StoreBuyReply;
  int64_t key = 0;
  int64_t count = 0;
  void Encode(Payload& out) const { out.Int("key", key).Int("count", count); }
};

struct VipBundlesReply {
  static constexpr std::string_view Name = "RequestVipBundles";
  std::string result;
  // By VIP level from 0: true while that level's bag is not bought (the entry is the number 0).
  std::vector<bool> unbought;

  static constexpr SuccessRule Success = SuccessRule::EmptyNullOrAbsent();
  // Fails when `bundles` is not a list: the previous list stays.
  static Decoded<VipBundlesReply> Decode(const host::Json& reply);
  // Whether level k's bag is still to buy; a level past the list counts as bought.
  bool Unbought(int64_t level) const {
    return level >= 0 && static_cast<std::size_t>(level) < unbought.size() &&
           unbought[static_cast<std::size_t>(level)];
  }
};

struct RequestVipBundles {
  static constexpr std::string_view Name = "RequestVipBundles";
  using Reply = VipBundlesReply;
  void Encode(Payload&) const {}
};

struct VipBagGetReply {
  static constexpr std::string_view Name = "RequestVipBagGet";
  std::string result;
  host::JsonBox awards = host::JsonBox::Array();
  std::string fault;  // `awards` not a list: the price is still taken, nothing is added

  static constexpr SuccessRule Success = SuccessRule::EmptyOrNull();
  static Decoded<VipBagGetReply> Decode(const host::Json& reply);
};

struct RequestVipBagGet {
  static constexpr std::string_view Name = "RequestVipBagGet";
  using Reply = VipBagGetReply;
  int64_t mode = 2;
  int64_t vip = 0;
  void Encode(Payload& out) const { out.Int("mode", mode).Int("vip", vip); }
};

}  // namespace client::protocol
