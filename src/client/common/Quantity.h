// The step of a count chosen with −10, −1, +1 and +10 buttons, as a pure rule.
#pragma once

#include <cstdint>
#include <limits>

namespace client {

// What a count may be: within `low` to `high` (the user's bounds, which may cross when nothing is held),
// and never below `floor`, which wins over `high`.
struct QuantityBounds {
  int64_t low = 0;
  int64_t high = 0;
  int64_t floor = 0;
};

// The count after a tap of `delta`: limited to the bounds (above `high` gives `high`, below `low` gives
// `low`), then raised to the floor.
constexpr int64_t QuantityStep(int64_t value, int64_t delta, const QuantityBounds& b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t v = 0;
  if (delta > 0 && value > kMax - delta)
    v = kMax;
  else if (delta < 0 && value < kMin - delta)
    v = kMin;
  else
    v = value + delta;
  if (v > b.high)
    v = b.high;
  else if (v < b.low)
    v = b.low;
  return v < b.floor ? b.floor : v;
}

}  // namespace client
