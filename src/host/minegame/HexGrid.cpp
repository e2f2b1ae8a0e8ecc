/*
 * Does the arithmetic of the hex map: ids to columns and rows, steps, distances and points. Steps
 * and distances go through axial coordinates, where a direction is the same offset in even and odd
 * columns; ids and positions use plain columns and rows. Functions that take an id check it first,
 * except Column and Row, whose callers must.
 */
#include "host/minegame/HexGrid.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace host {

namespace {

// Axial coordinates: q the column, v the row less half the column (rounded down), so that up is
// (0, +1), upper right (+1, 0) and lower right (+1, -1) from every column alike.
struct Axial {
  int64_t q, v;
};
Axial ToAxial(int64_t id) {
  const int c = HexGrid::Column(id), r = HexGrid::Row(id);
  return {c, r - c / 2};
}

// Entry 0 is a filler, so that directions 1 to 6 index the table directly.
constexpr std::array<Axial, 7> kSteps{{{0, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}, {1, 0}}};

}  // namespace

int64_t HexGrid::Id(int column, int row) {
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return kNone;
  return static_cast<int64_t>(row) * kColumns + column + 1;
}

int64_t HexGrid::Neighbour(int64_t id, int64_t dir) {
  if (!IsNode(id) || dir < 1 || dir > 6) return kNone;
  const Axial a = ToAxial(id);
  const Axial s = kSteps[static_cast<std::size_t>(dir)];
  const int64_t q = a.q + s.q;
  // Adding half the new column undoes ToAxial. Upper right of node 1 is node 2 in the same row,
  // but upper right of node 2 is column 2, row 1, which is node 67.
  const int64_t row = a.v + s.v + q / 2;
  if (q < 0 || q >= kColumns) return kNone;
  // Id turns a row off the map into kNone.
  return Id(static_cast<int>(q), static_cast<int>(row));
}

int HexGrid::Direction(int64_t a, int64_t b) {
  if (!IsNode(a) || !IsNode(b)) return 0;
  for (int d = 1; d <= 6; ++d)
    if (Neighbour(a, d) == b) return d;
  return 0;
}

int64_t HexGrid::Distance(int64_t a, int64_t b) {
  if (!IsNode(a) || !IsNode(b)) return -1;
  const Axial x = ToAxial(a), y = ToAxial(b);
  const int64_t dq = y.q - x.q, dv = y.v - x.v;
  // Half the sum of the three axial differences is the step count: from node 1 to node 67 they are
  // 2, 0 and 2, which makes 2 steps.
  return (std::llabs(dq) + std::llabs(dv) + std::llabs(dq + dv)) / 2;
}

Vec3 HexGrid::Position(int64_t id) {
  if (!IsNode(id)) return {};
  const int c = Column(id), r = Row(id);
  return {kOriginX + c * kSpacing, kOriginY + r * kSpacing + (c % 2 ? kSpacing / 2 : 0), 0};
}

int64_t HexGrid::NodeAt(Vec2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return kNone;
  const double fc = std::round((p.x - kOriginX) / kSpacing);
  // Far points are refused before the cast to int, which would be undefined for huge values.
  if (fc < -2 || fc > kColumns + 1) return kNone;
  int64_t best = kNone;
  double bestD = std::numeric_limits<double>::infinity();
  // Rounding alone can pick the wrong hex near a slanted edge, so the centres in up to three
  // columns and three rows are compared and the nearest wins. On an exact tie the lower column,
  // then the lower row, is kept.
  for (int c = static_cast<int>(fc) - 1; c <= static_cast<int>(fc) + 1; ++c) {
    if (c < 0 || c >= kColumns) continue;
    const double fr = std::round((p.y - kOriginY - (c % 2 ? kSpacing / 2 : 0)) / kSpacing);
    if (fr < -2 || fr > kRows + 1) continue;
    for (int r = static_cast<int>(fr) - 1; r <= static_cast<int>(fr) + 1; ++r) {
      const int64_t id = Id(c, r);
      if (id == kNone) continue;
      const Vec3 at = Position(id);
      const double d = (at.x - p.x) * (at.x - p.x) + (at.y - p.y) * (at.y - p.y);
      if (d < bestD) bestD = d, best = id;
    }
  }
  // Beyond the outer hexes (further than a spacing from every centre) lies no node.
  return bestD <= kSpacing * kSpacing ? best : kNone;
}

std::optional<int64_t> HexGrid::FromWire(double value, bool allowNone) {
  // The finite and whole tests come before the cast, so 2.5 and NaN give nothing instead of being
  // rounded.
  if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
  if (allowNone && value == -1) return kNone;
  if (value < 1 || value > kNodes) return std::nullopt;
  return static_cast<int64_t>(value);
}

}  // namespace host
