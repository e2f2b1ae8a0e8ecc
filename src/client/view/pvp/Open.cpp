// The player-against-player screens: the arenas, the honour shop, the treasure raid and the rankings: their
// entries for other screens.
#include "client/view/pvp/Open.h"

#include "client/Client.h"
#include "client/view/pvp/ArenaPanel.h"
#include "client/view/pvp/CrossArenaPanel.h"
#include "client/view/pvp/HonorshopPanel.h"
#include "client/view/pvp/MostPanel.h"
#include "client/view/pvp/TreasureraidPanel.h"

namespace client {

void ArenaPanelCreate(Client& c) { c.Get<ArenaPanel>().Create(); }
void CrossArenaPanelCreate(Client& c) { c.Get<CrossArenaPanel>().Create(); }
void HonorshopPanelCreate(Client& c) { c.Get<HonorshopPanel>().Create(); }
void MostPanelCreate(Client& c) { c.Get<MostPanel>().Create(); }
void TreasureraidPanelCreate(Client& c) { c.Get<TreasureraidPanel>().Create(); }
void TreasureraidPanelCreate(Client& c, int64_t slot) { c.Get<TreasureraidPanel>().Create(slot); }

}  // namespace client
