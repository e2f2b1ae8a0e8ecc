// A shop's goods.
#include "client/view/common/ShopModel.h"

#include <algorithm>

namespace client {

void ShopModel::Load(std::vector<Goods> rows) {
  rows_ = std::move(rows);
  pending_.reset();
}

GoodsStatus ShopModel::Status(std::size_t i, int64_t lord, int64_t vip) const {
  const Goods* row = Row(i);
  if (!row || !row->sound || !row->price || (row->left && *row->left <= 0)) return GoodsStatus::Bought;
  if (row->lordLevel > 0 && lord < row->lordLevel) return GoodsStatus::LockedByLord;
  if (row->vipLevel > 0 && vip < row->vipLevel) return GoodsStatus::LockedByVip;
  return GoodsStatus::OnSale;
}

void ShopModel::Bought(std::size_t i, int64_t times) {
  if (i >= rows_.size() || times <= 0) return;
  if (auto& left = rows_[i].left) left = std::max<int64_t>(*left - times, 0);
}

std::optional<GoodsPrice> ShopModel::TakenPrice(const std::optional<GoodsPrice>& price) const {
  if (!price || price->second <= 0) return std::nullopt;
  const auto& known = policy_.currencies;
  if (std::find(known.begin(), known.end(), price->first) == known.end()) return std::nullopt;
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
