// What other screens open of the artifact screens: summoning, the artifact bag, its shop and the relics. Each
// entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

namespace client {

class Client;

void ArtcallPanelCreate(Client& c);
void ArtifactPanelCreate(Client& c);
void ArtifactshopExPanelCreate(Client& c);
void LegendPanelCreate(Client& c);
void AstrologyPanelCreate(Client& c);

}  // namespace client
