/*
 * Maps list positions to table rows in one of two forms: a start row from which the table wraps
 * round, or an explicit permutation in sunk_. Whether sunk_ is empty decides which form applies,
 * and the methods that read or move the order branch on it. The predicate for open rows is not
 * stored, so callers pass it again with each claim.
 */
#include "client/common/ClaimOrder.h"

#include <algorithm>

namespace client {

ClaimOrder ClaimOrder::From(std::size_t rows, const Open& open) {
  ClaimOrder order;
  order.rows_ = rows;
  order.Search(open, NoneOpen::FirstRow);
  return order;
}

ClaimOrder ClaimOrder::Sinking(std::size_t rows, const Open& open) {
  ClaimOrder order;
  order.rows_ = rows;
  order.sunk_.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) order.sunk_.push_back(r);
  // Going backwards matters: SinkAt shifts only the positions after k, which are already visited,
  // so position k still holds row k when it is tested. With rows 1 and 2 of four done, the order
  // goes 0 1 2 3, then 0 1 3 2, then 0 3 2 1.
  for (std::size_t k = rows; k-- > 0;)
    if (!open || !open(order.sunk_[k])) order.SinkAt(k);
  return order;
}

bool ClaimOrder::SinkAt(std::size_t k) {
  if (k >= sunk_.size()) return false;
  std::rotate(sunk_.begin() + static_cast<std::ptrdiff_t>(k),
              sunk_.begin() + static_cast<std::ptrdiff_t>(k) + 1, sunk_.end());
  return true;
}

// An empty predicate counts as no open row. KeepStart then leaves start_ untouched.
void ClaimOrder::Search(const Open& open, NoneOpen none) {
  for (std::size_t r = 0; r < rows_; ++r)
    if (open && open(r)) {
      start_ = r;
      return;
    }
  if (none == NoneOpen::FirstRow) start_ = 0;
}

std::size_t ClaimOrder::RowAt(std::size_t k) const {
  if (!rows_) return 0;
  if (!sunk_.empty()) return sunk_[k % rows_];
  // With five rows and start 3, positions 0 to 4 give rows 3, 4, 0, 1, 2.
  return (start_ + k % rows_) % rows_;
}

std::vector<std::size_t> ClaimOrder::Shown() const {
  std::vector<std::size_t> rows;
  rows.reserve(rows_);
  for (std::size_t k = 0; k < rows_; ++k) rows.push_back(RowAt(k));
  return rows;
}

// The predicate runs twice per row and must answer the same both times, or a row would be lost or
// listed twice.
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
  if (!sunk_.empty()) return;
  if (row < rows_ && row <= start_) Search(open, none);
}

void ClaimOrder::Advance() {
  if (rows_ && sunk_.empty()) start_ = (start_ + 1) % rows_;
}

void ClaimOrder::Resize(std::size_t rows) {
  if (!sunk_.empty() && rows != rows_) {
    // A sinking list of another length starts again in table order.
    sunk_.clear();
    for (std::size_t r = 0; r < rows; ++r) sunk_.push_back(r);
  }
  rows_ = rows;
  if (start_ >= rows_) start_ = 0;
}

}  // namespace client
