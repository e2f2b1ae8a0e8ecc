// The mine map's entries for other screens.
#include "client/view/mine/Open.h"

#include "client/Client.h"
#include "client/view/mine/BattlePanel.h"

namespace client {

void BattlePanelCreate(Client& c, bool cloud) { c.Get<BattlePanel>().Create(cloud); }
bool BattlePanelIsInMine(Client& c) { return c.Get<BattlePanel>().IsInMine(); }

}  // namespace client
