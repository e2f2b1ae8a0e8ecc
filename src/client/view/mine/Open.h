// What other screens open and ask of the mine map. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

namespace client {

class Client;

// `cloud`: the map opens with its cloud animation.
void BattlePanelCreate(Client& c, bool cloud = false);
// Whether the player walks the mine map.
bool BattlePanelIsInMine(Client& c);

}  // namespace client
