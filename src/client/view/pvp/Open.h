// What other screens open of the player-against-player screens: the arenas, the honour shop, the treasure
// raid and the rankings. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

namespace client {

class Client;

void ArenaPanelCreate(Client& c);
void CrossArenaPanelCreate(Client& c);
void HonorshopPanelCreate(Client& c);
void MostPanelCreate(Client& c);
void TreasureraidPanelCreate(Client& c);

}  // namespace client
