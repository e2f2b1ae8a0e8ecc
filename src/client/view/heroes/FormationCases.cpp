// The line-up screen's level and breakthrough tabs.
#include <string>

#include "client/view/heroes/FormationPanel.h"
#include "host/core/Log.h"

namespace client {

void FormationPanel::AwakeCases(host::Binder&) {}

// Each tab applies its header; the tab's own body is not built yet.
void FormationPanel::FlushLevelCase() { ApplyCaseHeader("升級"); }
void FormationPanel::FlushGradeCase() { ApplyCaseHeader("突破"); }

// The tutorial's growth actions; not built yet, so each only writes its line.
void FormationPanel::OnLevelUpClick(int64_t levels) {
  host.log.Log("FormationPanel.OnLevelUpClick " + std::to_string(levels));
}
void FormationPanel::OnGradeUpClick() { host.log.Log("FormationPanel.OnGradeUpClick"); }

}  // namespace client
