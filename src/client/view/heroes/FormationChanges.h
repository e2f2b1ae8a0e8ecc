// What the line-up screen keeps for its line-up, gear and wing changes.
#pragma once

#include <memory>

#include "host/core/Lifetime.h"

namespace client {

struct FormationChangesState {
  // The change tip's hiding timer; a newer tip (or a fresh open) replaces it.
  std::unique_ptr<host::Lifetime> tipLife;
};

}  // namespace client
