// The goods rows that the mode shops' lists carry, {key, id, count, limit, price[, disable]}, and the
// price list of their purchase replies: a flat list of (currency item id, amount) pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/JsonFwd.h"

namespace client::protocol {

using PricePair = std::pair<int64_t, int64_t>;
using PricePairs = std::vector<PricePair>;

// A flat list of whole numbers of even length, as pairs; nothing for anything else (`why` says what).
// With `filled`, every currency and amount lies above 0 and the list holds at least one pair.
std::optional<PricePairs> ReadPricePairs(const host::Json* value, bool filled, std::string& why);

struct ShopGoodsRow {
  int64_t key = 0;    // the goods key: of its configuration row and of the purchase request
  int64_t id = 0;     // the item sold
  int64_t count = 1;  // items per purchase
  int64_t limit = 0;  // purchases left: -1 none counted, 0 none left
  int64_t disable = 0;
  PricePairs price;  // one purchase's price as shown
};

// One row of a goods list at `where` ("tab1[2]"): an object of whole numbers with a key and an item
// above 0, a count of 1 or more, a limit of -1 or more and a price of at least one pair (with
// `withDisable`, a whole `disable` too). Otherwise nothing, and `why` names the field.
std::optional<ShopGoodsRow> ReadShopGoodsRow(const host::Json& row, std::string_view where, bool withDisable,
                                             std::string& why);
// Every row of the list under `field`; nothing, with the first fault in `why`, when it is not a list or
// one row does not read.
std::optional<std::vector<ShopGoodsRow>> ReadShopGoodsList(const host::Json& reply, std::string_view field,
                                                           bool withDisable, std::string& why);

// What a successful purchase reply carries: `price`, the pairs of one purchase (at least one, each above
// 0), and `awards` (absent or null: none; otherwise a list whose entries lie within the range of counts).
// The fault naming the field, or nothing when both read.
std::optional<std::string> ReadPurchase(const host::Json& reply, PricePairs& price, host::Json& awards);

}  // namespace client::protocol
