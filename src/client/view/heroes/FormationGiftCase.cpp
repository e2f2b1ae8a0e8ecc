// The line-up screen's fate and awakening tabs.
#include "client/view/heroes/FormationPanel.h"

namespace client {

void FormationPanel::AwakeGiftCase(host::Binder&) {}

// Each tab applies its header; the tab's own body is not built yet.
void FormationPanel::FlushFateCase() { ApplyCaseHeader("境界"); }
void FormationPanel::FlushGiftCase() { ApplyCaseHeader("覺醒"); }

}  // namespace client
