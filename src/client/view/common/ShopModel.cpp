// A shop's goods.
#include "client/view/common/ShopModel.h"

#include <algorithm>

#include "client/logic/GameUser.h"
#include "client/protocols/Counts.h"

namespace client {

using protocol::InCountRange;
using protocol::kCountRange;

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
