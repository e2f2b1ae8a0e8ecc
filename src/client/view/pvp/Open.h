// What other screens open of the player-against-player screens: the arenas, the honour shop, the treasure
// raid and the rankings. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>

namespace client {

class Client;

void ArenaPanelCreate(Client& c);
void CrossArenaPanelCreate(Client& c);
void HonorshopPanelCreate(Client& c);
void MostPanelCreate(Client& c);
void TreasureraidPanelCreate(Client& c);
// Treasure-fragment robbing preset to a treasure slot (5 or 6) of the line-up screen.
void TreasureraidPanelCreate(Client& c, int64_t slot);

}  // namespace client
