// What the line-up screen's red-dot rules keep from the module's load on.
#pragma once

namespace client {

struct FormationRedPointsState {};

}  // namespace client
