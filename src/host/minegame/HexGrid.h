// The mine map's grid: flat-top hexes in 64 columns of 64 rows, numbered row * 64 + column + 1 (1 to
// 4096, -1 for none), row 0 at the bottom and odd columns raised half a row. Directions run 1 to 6
// counter-clockwise from up: up, upper left, lower left, down, lower right, upper right. docs/minemap.md
// draws it.
#pragma once

#include <cstdint>
#include <optional>

#include "host/scene/Node.h"

namespace host {

class HexGrid {
public:
  static constexpr int kColumns = 64;
  static constexpr int kRows = 64;
  static constexpr int kNodes = kColumns * kRows;
  static constexpr int64_t kNone = -1;
  // Centre spacing of columns and of rows, and where the centre of node 1 lies in the tile layer.
  static constexpr double kSpacing = 0.64;
  static constexpr double kOriginX = 4.30958;
  static constexpr double kOriginY = 0.68164;

  static bool IsNode(int64_t id) { return id >= 1 && id <= kNodes; }
  static int64_t Id(int column, int row);
  static int Column(int64_t id) { return static_cast<int>((id - 1) % kColumns); }
  static int Row(int64_t id) { return static_cast<int>((id - 1) / kColumns); }

  // The neighbour in `dir` 1 to 6; -1 off the map, for no node, or for any other direction.
  static int64_t Neighbour(int64_t id, int64_t dir);
  // The direction from a to b when they are neighbours, else 0.
  static int Direction(int64_t a, int64_t b);
  // Steps between two nodes; -1 when either is no node.
  static int64_t Distance(int64_t a, int64_t b);
  // The centre of a node in the tile layer (z 0); the origin for no node.
  static Vec3 Position(int64_t id);
  // The node whose hex holds the point; -1 outside the map.
  static int64_t NodeAt(Vec2 point);

  // The id a wire value names: a whole number from 1 to 4096 (-1 when `allowNone`); nothing otherwise.
  static std::optional<int64_t> FromWire(double value, bool allowNone = false);
};

}  // namespace host
