// The artifact screens: summoning, the artifact bag, its shop and the relics: their entries for other
// screens.
#include "client/view/artifacts/Open.h"

#include "client/Client.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/artifacts/ArtifactshopExPanel.h"
#include "client/view/artifacts/LegendPanel.h"
#include "host/services/HostPanels.h"

namespace client {

void ArtcallPanelCreate(Client& c) { c.Get<ArtcallPanel>().Create(); }
void ArtifactPanelCreate(Client& c) { c.Get<ArtifactPanel>().Create(); }
void ArtifactshopExPanelCreate(Client& c) { c.Get<ArtifactshopExPanel>().Create(); }
void LegendPanelCreate(Client& c) { c.Get<LegendPanel>().Create(); }
// The relic summon: its panel by name until its screen module joins this opener.
void AstrologyPanelCreate(Client& c) { c.host.panels.CreatePanel("Astrology"); }

}  // namespace client
