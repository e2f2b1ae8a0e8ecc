// The platform's random generator: seedable, so a test replays the same draws.
#pragma once

#include <cstdint>
#include <random>

namespace host {

class Random {
public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // A whole number from lo to hi, both included (lo when hi < lo).
  int64_t Range(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine_);
  }
  // A number in [0, 1).
  double Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
  std::mt19937_64 engine_;
};

}  // namespace host
