// What the line-up screen keeps for its hero, equipment and wing selection lists.
#pragma once

#include <cstdint>

namespace client {

struct FormationListsState {
  int64_t heroListFlag = 1;
  int64_t equipListFlag = 1;
};

}  // namespace client
