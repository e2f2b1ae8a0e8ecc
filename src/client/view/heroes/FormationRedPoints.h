// What the line-up screen's red-dot rules keep from the module's load on: the "Formation" flag's feeder
// with its listeners, and the part of the rules the last event asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "client/view/common/RedPointFeeder.h"
#include "host/core/Lifetime.h"

namespace client {

// What an event of the module-load triggers asks to be computed before the flag is announced; the parts
// asked for during one message are computed once at its end.
struct FormationDotParts {
  static constexpr unsigned kStrip = 1, kAdjust = 2, kFashion = 4;
  static constexpr unsigned kTotal = kStrip | kAdjust;
};

// The strip and assists test: whether any dot is on, and the container child of the first empty item
// (or 5, the assists item) with one.
struct FormationScrRed {
  bool any = false;
  std::optional<int64_t> index;
};

struct FormationRedPointsState {
  std::unique_ptr<RedPointFeeder> feeder;
  unsigned parts = 0;   // FormationDotParts asked for since the last computation
  host::Lifetime life;  // the module-load listeners
};

}  // namespace client
