// The line-up screen's equipment tab and its masters window.
#include "client/view/heroes/FormationPanel.h"

namespace client {

void FormationPanel::AwakeEquipCase(host::Binder&) {}

// The tab applies its header; its own body is not built yet.
void FormationPanel::FlushEquipCase() { ApplyCaseHeader("裝備"); }

}  // namespace client
