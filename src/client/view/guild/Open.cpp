// The guild screen's entries for other screens.
#include "client/view/guild/Open.h"

#include "client/Client.h"
#include "client/view/guild/GroupPanel.h"

namespace client {

void GroupPanelCreate(Client& c) { c.Get<GroupPanel>().Create(); }
void GroupPanelCreateExtend(Client& c, int64_t page) { c.Get<GroupPanel>().CreateExtend(page); }

}  // namespace client
