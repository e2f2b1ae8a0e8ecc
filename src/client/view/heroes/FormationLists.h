// The line-up screen's hero, equipment and wing selection lists (FormationLists) and what they keep: the
// rows of the last fill, by instance id (never a reference, so a login reply cannot leave one dangling).
#pragma once

#include <cstdint>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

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

class FormationPanel;
struct HeroBean;
struct EquipBean;
struct WingBean;

// The hero, equipment and wing selection lists: their weights, fills and rows.
class FormationLists : public FormationListsState {
public:
  explicit FormationLists(FormationPanel& panel);
  ~FormationLists();
  FormationLists(const FormationLists&) = delete;
  FormationLists& operator=(const FormationLists&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  void FlushHeroList(int64_t flag);
  void FlushEquipList(int64_t flag);
  void FlushWingList();
  // A hero list cell at its row index from 0 (the host's virtual list calls it).
  void SetPackHeroItem(host::Node& cell, int64_t index);
  void SetPackEquipItem(host::Node& cell, int64_t index);
  void SetWingList(host::Node& cell, int64_t index);
  // A hero's weight and, for a bag candidate, the battle heroes whose combined attack it completes.
  FormationHeroWeight GetHeroWeight(const HeroBean& hero, bool battleRow,
                                    const std::vector<const HeroBean*>& battleExclusion,
                                    const std::vector<const HeroBean*>& assistExclusion);
  int64_t SetEquipWeight(const EquipBean& piece, bool worn) const;
  int64_t GetWingWeight(const WingBean& wing) const;
  // A hero row's button: the uniqueness rule, then the change of the list's use.
  void OnPackHeroClick(int64_t hid);
  std::vector<FormationPendingCombine> PendingCombines(
      const std::vector<const HeroBean*>& battleExclusion) const;

private:
  friend class FormationPanel;

  FormationPanel& p_;
  // The nodes only the lists read.
  struct OwnNodes {
    host::NodeRef heroListCheck, equipListCheck, wingListView;
  } own_;
};

}  // namespace client
