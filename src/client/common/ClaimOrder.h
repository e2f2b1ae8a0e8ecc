// The order of a claim list: shown from a start row, the first row still open, wrapping past the last
// row to the first, so the rows claimed at the head of the table come last and every row keeps its place
// relative to the others. Rows are counted from 0 here; a screen that counts from 1 adds it at the edge.
//
//   auto order = ClaimOrder::From(rows.size(), [&](std::size_t r) { return rows[r].used == 0; });
//   cell k shows rows[order.RowAt(k)];
//   after a claim of row r:  order.Claimed(r, open);
//
// A sinking list (`Sinking`) shows its open rows first in table order and its done rows after them, and a
// row done later moves to the end (`SinkAt`); rows never move back up while the order lives.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace client {

class ClaimOrder {
public:
  using Open = std::function<bool(std::size_t row)>;
  // Where the search finds no open row: start at row 0, or keep the start it had.
  enum class NoneOpen { FirstRow, KeepStart };

  ClaimOrder() = default;
  // The start is the first row for which `open` holds, else row 0.
  static ClaimOrder From(std::size_t rows, const Open& open);
  // The sinking form: scanned from the last row to the first, every row for which `open` fails goes to
  // the end, so the open rows keep ascending order and the done ones follow, the highest row first.
  static ClaimOrder Sinking(std::size_t rows, const Open& open);

  std::size_t Rows() const { return rows_; }
  std::size_t Start() const { return start_; }
  // The row shown at list position k (from 0): start + k, wrapping; a k past the list wraps again.
  // Without rows: 0.
  std::size_t RowAt(std::size_t k) const;
  // Every row in shown order.
  std::vector<std::size_t> Shown() const;

  // A list that keeps its rows in place instead: the open rows first, then the others, each group in
  // its order (a stable partition). Answers the rows in that order.
  static std::vector<std::size_t> OpenFirst(std::size_t rows, const Open& open);

  // Row `row` was claimed: when it is at or before the start, the start is searched again from row 0.
  void Claimed(std::size_t row, const Open& open, NoneOpen none = NoneOpen::FirstRow);
  // The start moves to the next row, past the last to row 0 (a day's claim that always takes the start).
  void Advance();
  // Fresh rows that keep the start (a refresh of the same list): the start stays unless it lies past the
  // new rows, then it is row 0.
  void Resize(std::size_t rows);
  // The sinking form: the row at list position k (from 0) moves to the end; false, nothing moved, for a
  // position past the rows or an order that is not sinking.
  bool SinkAt(std::size_t k);
  bool IsSinking() const { return !sunk_.empty(); }

private:
  void Search(const Open& open, NoneOpen none);
  std::size_t rows_ = 0;
  std::size_t start_ = 0;
  std::vector<std::size_t> sunk_;  // the sinking form's rows in shown order
};

}  // namespace client
