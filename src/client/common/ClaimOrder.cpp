#include "client/common/ClaimOrder.h"

namespace client {

ClaimOrder ClaimOrder::From(std::size_t rows, const Open& open) {
  ClaimOrder order;
  order.rows_ = rows;
  order.Search(open, NoneOpen::FirstRow);
  return order;
}

void ClaimOrder::Search(const Open& open, NoneOpen none) {
  for (std::size_t r = 0; r < rows_; ++r)
    if (open && open(r)) {
      start_ = r;
      return;
    }
  if (none == NoneOpen::FirstRow) start_ = 0;
}

std::size_t ClaimOrder::RowAt(std::size_t k) const { return rows_ ? (start_ + k % rows_) % rows_ : 0; }

std::vector<std::size_t> ClaimOrder::Shown() const {
  std::vector<std::size_t> rows;
  rows.reserve(rows_);
  for (std::size_t k = 0; k < rows_; ++k) rows.push_back(RowAt(k));
  return rows;
}

std::vector<std::size_t> ClaimOrder::OpenFirst(std::size_t rows, const Open& open) {
  std::vector<std::size_t> order;
  order.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r)
    if (open && open(r)) order.push_back(r);
  for (std::size_t r = 0; r < rows; ++r)
    if (!open || !open(r)) order.push_back(r);
  return order;
}

void ClaimOrder::Claimed(std::size_t row, const Open& open, NoneOpen none) {
  if (row < rows_ && row <= start_) Search(open, none);
}

void ClaimOrder::Advance() {
  if (rows_) start_ = (start_ + 1) % rows_;
}

void ClaimOrder::Resize(std::size_t rows) {
  rows_ = rows;
  if (start_ >= rows_) start_ = 0;
}

}  // namespace client
