// A shop's goods.
#include "client/view/common/ShopModel.h"

#include <algorithm>

#include "client/logic/GameUser.h"
#include "client/protocols/Counts.h"

namespace client {

using protocol::InCountRange;
using protocol::kCountRange;

int64_t GoodsAllowance::Left() const {
  int64_t left = 0;
  // Only a difference outside 64 bits lands here, and the sign of `bought` tells which end was
  // passed: limit -2 with bought INT64_MAX gives INT64_MIN.
  if (__builtin_sub_overflow(limit, bought, &left)) return bought > 0 ? INT64_MIN : INT64_MAX;
  return left;
}

bool GoodsAllowance::Allows(int64_t n) const {
  if (n <= 0) return false;
  if (!Limited()) return true;
  int64_t after = 0;
  // A sum that overflows counts as not fitting. With limit 5 and bought 3, two more fit and three
  // do not.
  return !__builtin_add_overflow(bought, n, &after) && after <= limit;
}

int64_t GrowingPrice(const std::vector<int64_t>& prices, int64_t bought) {
  if (prices.empty()) return 0;
  const auto last = static_cast<int64_t>(prices.size()) - 1;
  // For prices 10, 20, 30 a `bought` of 0 pays 10, and 2 or 9 pays 30; a negative `bought` pays
  // the first entry.
  return prices[static_cast<std::size_t>(std::clamp<int64_t>(bought, 0, last))];
}

// Adds the prices one purchase at a time until the last entry is reached, then settles the
// remainder with one product. For prices 10, 20, 30 with bought 1 and n 4, the loop adds 20, then
// 30 times 3, which makes 110.
std::optional<int64_t> GrowingTotal(const std::vector<int64_t>& prices, int64_t bought, int64_t n) {
  if (prices.empty() || n <= 0) return std::nullopt;
  std::optional<int64_t> total = 0;
  if (prices.size() == 1) {
    int64_t product = 0;
    if (__builtin_mul_overflow(prices[0], n, &product) || !protocol::InCountRange(product))
      return std::nullopt;
    return product;
  }
  // Past the list's end every purchase pays the last entry: no need to walk a huge n one by one.
  const auto listed = static_cast<int64_t>(prices.size());
  for (int64_t k = 0; k < n && total; ++k) {
    // The place stops at INT64_MAX instead of overflowing; any place that high pays the last entry
    // anyway.
    const int64_t at = bought > INT64_MAX - k ? INT64_MAX : bought + k;
    if (at >= listed - 1) {
      int64_t rest = 0;
      if (__builtin_mul_overflow(prices.back(), n - k, &rest)) return std::nullopt;
      return protocol::AddCounts(*total, rest);
    }
    total = protocol::AddCounts(*total, GrowingPrice(prices, at));
  }
  return total;
}

// An empty list gives an empty price, not nothing, and the amounts are not judged here; TakenPrice
// and Status deal with an empty price themselves.
std::optional<GoodsPrices> PricePairs(const std::vector<int64_t>& flat) {
  if (flat.size() % 2 != 0) return std::nullopt;
  GoodsPrices pairs;
  pairs.reserve(flat.size() / 2);
  for (std::size_t k = 0; k + 1 < flat.size(); k += 2) pairs.emplace_back(flat[k], flat[k + 1]);
  return pairs;
}

// Pairs are multiplied one by one and not merged, so a currency named twice stays two pairs.
// Whoever compares the result with what the player holds must sum it first.
std::optional<GoodsPrices> PriceTimes(const GoodsPrices& unit, int64_t n) {
  if (n <= 0) return std::nullopt;
  GoodsPrices whole;
  whole.reserve(unit.size());
  for (const auto& [currency, amount] : unit) {
    int64_t product = 0;
    if (__builtin_mul_overflow(amount, n, &product) || !InCountRange(product)) return std::nullopt;
    whole.emplace_back(currency, product);
  }
  return whole;
}

namespace {
// Each currency of the price once, in the order it is first named, with its amounts summed; nothing when
// a sum leaves the range of counts.
std::optional<GoodsPrices> Summed(const GoodsPrices& price) {
  GoodsPrices sums;
  for (const GoodsPrice& pair : price) {
    const int64_t currency = pair.first;
    auto at = std::find_if(sums.begin(), sums.end(),
                           [currency](const GoodsPrice& p) { return p.first == currency; });
    if (at == sums.end()) {
      sums.push_back(pair);
      continue;
    }
    const auto sum = protocol::AddCounts(at->second, pair.second);
    if (!sum) return std::nullopt;
    at->second = *sum;
  }
  return sums;
}
}  // namespace

// The summing matters when a currency repeats: for a price of (10, 5) and (10, 7) with 10 of item
// 10 held, each pair alone is covered but the 12 together are not, so item 10 is named.
std::vector<int64_t> ShortCurrencies(const GoodsPrices& price, const GameUser& user, int64_t n) {
  std::vector<int64_t> lacking;
  const auto whole = PriceTimes(price, n);
  const auto sums = whole ? Summed(*whole) : std::nullopt;
  // PriceTimes also gives nothing for an n of 0 or less, so such a call names every currency of
  // the price.
  if (!sums) {
    // A price past the range of counts is more than anyone holds.
    for (const auto& [currency, amount] : price)
      if (std::find(lacking.begin(), lacking.end(), currency) == lacking.end()) lacking.push_back(currency);
    return lacking;
  }
  for (const auto& [currency, amount] : *sums)
    if (user.GetItem(currency) < amount) lacking.push_back(currency);
  return lacking;
}

BuyPropCost PerCountCost(GoodsPrices unit, int64_t maximum) {
  // The function owns its copy of the price, so it can outlive the caller. With a unit of (10, 5)
  // and maximum 3, n 2 gives [10, 10] and n 4 an empty list.
  return [unit = std::move(unit), maximum](int64_t n) {
    std::vector<int64_t> flat;
    if (maximum != 0 && n > maximum) return flat;
    const auto whole = PriceTimes(unit, n);
    if (!whole) return flat;
    flat.reserve(whole->size() * 2);
    for (const auto& [currency, amount] : *whole) {
      flat.push_back(currency);
      flat.push_back(amount);
    }
    return flat;
  };
}

void ShopModel::Load(std::vector<Goods> rows) {
  rows_ = std::move(rows);
  pending_.reset();
}

// The first check that matches decides, so the order is part of the result: a sold-out row behind
// a guild lock shows Bought, and a row short of both levels shows LockedByLord. CanBuy rests on
// this answer.
GoodsStatus ShopModel::Status(std::size_t i, int64_t lord, int64_t vip) const {
  const Goods* row = Row(i);
  if (!row || !row->sound || row->price.empty()) return GoodsStatus::Bought;
  if (row->locked) return GoodsStatus::Locked;
  if (row->left && *row->left <= 0) return GoodsStatus::Bought;
  if (row->guildLevel > 0 && policy_.guildLevel && policy_.guildLevel() < row->guildLevel)
    return GoodsStatus::LockedByGuild;
  const bool lordShort = row->lordLevel > 0 && lord < row->lordLevel;
  const bool vipShort = row->vipLevel > 0 && vip < row->vipLevel;
  // With lord level 30 and VIP level 5 required, a lord of 20 with VIP 6 finds the row on sale
  // here but LockedByLord under Both. A row naming just one of the levels is never locked by it
  // here.
  if (policy_.unlock == GoodsUnlock::Either) {
    // Locked only while both levels are short: reaching either opens it (a level of 0 is never short).
    return lordShort && vipShort ? GoodsStatus::LockedByLord : GoodsStatus::OnSale;
  }
  if (lordShort) return GoodsStatus::LockedByLord;
  if (vipShort) return GoodsStatus::LockedByVip;
  return GoodsStatus::OnSale;
}

void ShopModel::Bought(std::size_t i, int64_t times) {
  if (i >= rows_.size() || times <= 0) return;
  // A row without a limit stays without one, and the count stops at 0: 2 left less 3 bought gives
  // 0.
  if (auto& left = rows_[i].left) left = std::max<int64_t>(*left - times, 0);
}

bool ShopModel::PutDown(std::size_t i) {
  if (i >= rows_.size()) return false;
  // Rows a b c d with i 1 become a c d b. The rows behind i move up one place, so an index kept
  // from before may now name another row.
  std::rotate(rows_.begin() + static_cast<std::ptrdiff_t>(i),
              rows_.begin() + static_cast<std::ptrdiff_t>(i) + 1, rows_.end());
  return true;
}

void ShopModel::PutDownWhere(const std::function<bool(const Goods&)>& down) {
  if (!down) return;
  // PutDown shifts only row i and those behind it, which have been judged already, so going
  // backward judges each row once. With b and d of a b c d named, the result is a c d b.
  for (std::size_t i = rows_.size(); i-- > 0;)
    if (down(rows_[i])) PutDown(i);
}

// This only judges the price: nothing is deducted here, and `why` is written only on a refusal.
std::optional<GoodsPrice> ShopModel::TakenPrice(const std::optional<GoodsPrice>& price, const GameUser& user,
                                                std::string& why) const {
  if (!price || price->first <= 0 || !InCountRange(price->first) || price->second <= 0 ||
      !InCountRange(price->second)) {
    why = "'price' is not a pair of an item and an amount above 0 within " + std::string(kCountRange) +
          "; nothing taken";
    return std::nullopt;
  }
  const int64_t held = user.GetItem(price->first);
  if (price->second > held) {
    why = "'price' " + std::to_string(price->second) + " of item " + std::to_string(price->first) +
          " is above the " + std::to_string(held) + " held; nothing taken";
    return std::nullopt;
  }
  return price;
}

std::optional<GoodsPrices> ShopModel::TakenPrice(const GoodsPrices& price, int64_t times,
                                                 const GameUser& user, std::string& why) {
  if (price.empty() || times <= 0) {
    why = price.empty() ? "'price' names no pair; nothing taken"
                        : "a purchase of " + std::to_string(times) + " pays nothing; nothing taken";
    return std::nullopt;
  }
  for (std::size_t k = 0; k < price.size(); ++k) {
    const auto [currency, amount] = price[k];
    if (currency <= 0 || !InCountRange(currency) || amount <= 0 || !InCountRange(amount)) {
      why = "'price' pair " + std::to_string(k + 1) + " is not an item and an amount above 0 within " +
            std::string(kCountRange) + "; nothing taken";
      return std::nullopt;
    }
  }
  const auto whole = PriceTimes(price, times);
  // Holdings are checked against sums: (10, 5) and (10, 7) paid twice need 24 of item 10, not 10
  // and 14 separately.
  const auto sums = whole ? Summed(*whole) : std::nullopt;
  if (!sums) {
    why =
        "'price' times " + std::to_string(times) + " leaves " + std::string(kCountRange) + "; nothing taken";
    return std::nullopt;
  }
  for (const auto& [currency, amount] : *sums) {
    const int64_t held = user.GetItem(currency);
    if (amount > held) {
      why = "'price' " + std::to_string(amount) + " of item " + std::to_string(currency) + " is above the " +
            std::to_string(held) + " held; nothing taken";
      return std::nullopt;
    }
  }
  // The answer keeps the reply's own pairs, so a currency named twice comes back twice; together
  // they are within what is held.
  return whole;
}

void ShopModel::AwaitConfirmation(DialogOpening opening, std::size_t i) {
  const Goods* row = Row(i);
  if (!opening || !row) {
    pending_.reset();
    return;
  }
  // The key and id are kept beside the index because PutDown can move another row into that place.
  // A new opening replaces the one before.
  pending_ = Pending{opening, i, row->key, row->id};
}

std::optional<std::size_t> ShopModel::Confirmed(DialogOpening answer) {
  // An answer with another number leaves the open confirmation waiting.
  if (!pending_ || !answer || answer != pending_->opening) return std::nullopt;
  // The confirmation is used up before the row is compared, so a repeated answer finds nothing,
  // even when the row no longer matches.
  const Pending asked = *std::exchange(pending_, std::nullopt);
  const Goods* row = Row(asked.index);
  if (!row || row->key != asked.key || row->id != asked.id) return std::nullopt;
  return asked.index;
}

}  // namespace client

namespace client {

std::string ShopModel::ConfirmTag(std::size_t i) const { return policy_.confirmTag + std::to_string(i + 1); }

std::optional<std::size_t> ShopModel::RowOfTag(std::string_view tag) const {
  const std::string_view prefix = policy_.confirmTag;
  if (prefix.empty() || tag.size() <= prefix.size() || tag.substr(0, prefix.size()) != prefix)
    return std::nullopt;
  const std::string_view digits = tag.substr(prefix.size());
  // Three digits keep the number at 999 or less, so the sum below cannot overflow; a cell from
  // 1000 on cannot be named by a tag.
  if (digits.size() > 3) return std::nullopt;
  std::size_t cell = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    cell = cell * 10 + static_cast<std::size_t>(ch - '0');
  }
  // The bound is the number of cells, not of rows, so with a fixed cell count the answer may lie
  // past the last row, for which Row gives null. With the tag "shopbuy_", "shopbuy_3" gives row 2
  // and "shopbuy_0" nothing.
  if (cell < 1 || cell > Cells()) return std::nullopt;
  return cell - 1;
}

}  // namespace client
