// What the line-up screen keeps for its hero, equipment and wing selection lists: the rows of the last
// fill, by instance id (never a reference, so a login reply cannot leave one dangling).
#pragma once

#include <cstdint>
#include <vector>

namespace client {

struct FormationHeroRow {
  int64_t hid = 0;
  int64_t weight = 0;
  std::vector<int64_t> id;  // the battle heroes whose combined attack this candidate completes
};
struct FormationEquipRow {
  int64_t eid = 0;
  int64_t weight = 0;
  int64_t holder = 0;  // the wearer's hid for a worn piece
};
struct FormationWingRow {
  int64_t eid = 0;
  int64_t weight = 0;
};
struct FormationHeroWeight {
  int64_t weight = 0;
  std::vector<int64_t> id;
};
// A battle hero's combined attack still waiting for a partner: the first two open partner ids.
struct FormationPendingCombine {
  int64_t hero = 0;
  std::vector<int64_t> partners;
};

struct FormationListsState {
  int64_t heroListFlag = 1;
  int64_t equipListFlag = 1;
  std::vector<FormationHeroRow> heroListbattleHeros, heroListpackHeros;
  std::vector<FormationEquipRow> equipListBattleEquip, equipListPackEquip;
  std::vector<FormationWingRow> packWings;
  std::vector<FormationPendingCombine> pendingCombines;
  // Heroes weighed so far: a fill weighs each row once, scrolling weighs none.
  int64_t heroWeighings = 0;
};

}  // namespace client
