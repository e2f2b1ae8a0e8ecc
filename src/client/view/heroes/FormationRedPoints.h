// What the line-up screen's red-dot rules keep from the module's load on: the "Formation" flag's feeder
// with its listeners, and the part of the rules the last event asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "client/view/common/RedPointFeeder.h"
#include "host/core/Lifetime.h"

namespace client {

// What an event of the module-load listeners recomputes before the flag is announced.
enum class FormationDotPart { Total, Strip, StripThenAdjust, Adjust, Fashion };

// The strip and assists test: whether any dot is on, and the container child of the first empty item
// (or 5, the assists item) with one.
struct FormationScrRed {
  bool any = false;
  std::optional<int64_t> index;
};

struct FormationRedPointsState {
  std::unique_ptr<RedPointFeeder> feeder;
  FormationDotPart part = FormationDotPart::Total;
  host::Lifetime life;  // the module-load listeners
};

}  // namespace client
