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
  if (__builtin_sub_overflow(limit, bought, &left)) return bought > 0 ? INT64_MIN : INT64_MAX;
  return left;
}

bool GoodsAllowance::Allows(int64_t n) const {
  if (n <= 0) return false;
  if (!Limited()) return true;
  int64_t after = 0;
  return !__builtin_add_overflow(bought, n, &after) && after <= limit;
}

int64_t GrowingPrice(const std::vector<int64_t>& prices, int64_t bought) {
  if (prices.empty()) return 0;
  const auto last = static_cast<int64_t>(prices.size()) - 1;
  return prices[static_cast<std::size_t>(std::clamp<int64_t>(bought, 0, last))];
}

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

void ShopModel::Load(std::vector<Goods> rows) {
  rows_ = std::move(rows);
  pending_.reset();
}

GoodsStatus ShopModel::Status(std::size_t i, int64_t lord, int64_t vip) const {
  const Goods* row = Row(i);
  if (!row || !row->sound || !row->price || (row->left && *row->left <= 0)) return GoodsStatus::Bought;
  const bool lordShort = row->lordLevel > 0 && lord < row->lordLevel;
  const bool vipShort = row->vipLevel > 0 && vip < row->vipLevel;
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
  if (auto& left = rows_[i].left) left = std::max<int64_t>(*left - times, 0);
}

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

void ShopModel::AwaitConfirmation(DialogOpening opening, std::size_t i) {
  const Goods* row = Row(i);
  if (!opening || !row) {
    pending_.reset();
    return;
  }
  pending_ = Pending{opening, i, row->key, row->id};
}

std::optional<std::size_t> ShopModel::Confirmed(DialogOpening answer) {
  if (!pending_ || !answer || answer != pending_->opening) return std::nullopt;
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
  if (digits.size() > 3) return std::nullopt;
  std::size_t cell = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    cell = cell * 10 + static_cast<std::size_t>(ch - '0');
  }
  if (cell < 1 || cell > Cells()) return std::nullopt;
  return cell - 1;
}

}  // namespace client
