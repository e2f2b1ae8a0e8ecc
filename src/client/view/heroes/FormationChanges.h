// What the line-up screen keeps for its line-up, gear and wing changes.
#pragma once

namespace client {

struct FormationChangesState {};

}  // namespace client
