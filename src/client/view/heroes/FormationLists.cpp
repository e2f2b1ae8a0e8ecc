// The line-up screen's hero, equipment and wing selection lists.
#include "client/view/heroes/FormationPanel.h"

namespace client {

void FormationPanel::AwakeLists(host::Binder&) {}

// Not built yet: the rows and their weighing come with the lists.
void FormationPanel::FlushHeroList(int64_t flag) { lists_.heroListFlag = flag; }
void FormationPanel::FlushEquipList(int64_t flag) { lists_.equipListFlag = flag; }
void FormationPanel::FlushWingList() {}
void FormationPanel::SetPackHeroItem(host::Node&, int64_t) {}
void FormationPanel::SetPackEquipItem(host::Node&, int64_t) {}
void FormationPanel::SetWingList(host::Node&, int64_t) {}

}  // namespace client
