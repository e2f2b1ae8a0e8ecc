// The artifact screens: summoning, the artifact bag, its shop and the relics: their entries for other
// screens.
#include "client/view/artifacts/Open.h"

#include "client/Client.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "client/view/artifacts/AstrologyPanel.h"
#include "client/view/artifacts/LegendPanel.h"

namespace client {

void ArtcallPanelCreate(Client& c) { c.Get<ArtcallPanel>().Create(); }
void ArtifactPanelCreate(Client& c) { c.Get<ArtifactPanel>().Create(); }
void ArtifactshopExPanelCreate(Client& c) { c.Get<ArtifactshopExPanel>().Create(); }
void LegendPanelCreate(Client& c) { c.Get<LegendPanel>().Create(); }
void AstrologyPanelCreate(Client& c) { c.Get<AstrologyPanel>().Create(); }

}  // namespace client
