// The event screens: their entries for other screens.
#include "client/view/events/Open.h"
#include "client/view/common/CurrencyBar.h"

#include "client/Client.h"
#include "client/view/aux/Open.h"
#include "client/view/events/ActivityPanel.h"
#include "client/view/events/ArtChargePanel.h"
#include "client/view/events/ChargeExPanel.h"
#include "client/view/events/CompetitionPanel.h"
#include "client/view/events/DesposerPanel.h"
#include "client/view/events/FestivalPanel.h"
#include "client/view/events/HeroWelfarePanel.h"
#include "client/view/events/IntruderPanel.h"
#include "client/view/events/MysteriousTrePanel.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Widgets.h"

namespace client {

// Lets other code open the event screens by free functions, without including the screens'
// classes. Each entry fetches its screen through Client::Get and forwards to Create, or to
// CreateExtend when a page is named. The two TopBarActions overloads bundle these entries into the
// callbacks of a currency bar, the first supplying a default place for the floating figure and
// leaving the rest to the second.
void ArtChargePanelCreate(Client& c) { c.Get<ArtChargePanel>().Create(); }
void CompetitionPanelCreate(Client& c) { c.Get<CompetitionPanel>().Create(); }
void DesposerPanelCreate(Client& c) { c.Get<DesposerPanel>().Create(); }
void FestivalPanelCreate(Client& c) { c.Get<FestivalPanel>().Create(); }
void HeroWelfarePanelCreate(Client& c) { c.Get<HeroWelfarePanel>().Create(); }
void IntruderPanelCreate(Client& c) { c.Get<IntruderPanel>().Create(); }
void MysteriousTrePanelCreate(Client& c) { c.Get<MysteriousTrePanel>().Create(); }
void TigerActivityPanelCreate(Client& c) { c.Get<TigerActivityPanel>().Create(); }
void ActivityPanelCreate(Client& c) { c.Get<ActivityPanel>().Create(); }
void ActivityPanelCreateExtend(Client& c, std::string_view page) {
  c.Get<ActivityPanel>().CreateExtend(page);
}
void ChargeExPanelCreate(Client& c) { c.Get<ChargeExPanel>().Create(); }
void ChargeExPanelCreateExtend(Client& c, int64_t page) { c.Get<ChargeExPanel>().CreateExtend(page); }

// The place is worked out at each change, not when the actions are built, so a figure that has
// moved since is followed. A text centred at x 2.0 floats its change from x 2.1 at the same
// height.
CurrencyBarActions TopBarActions(Client& c) {
  return TopBarActions(c, [](const host::Text& t) {
    const host::Vec2 at = host::CanvasCentre(t.node());
    return host::Vec3{at.x + 0.1, at.y, 0};
  });
}

CurrencyBarActions TopBarActions(Client& c, std::function<host::Vec3(const host::Text&)> at) {
  // The callbacks keep `c` by reference, so the client must outlive the returned actions; `at` is
  // moved in and must hold a callable.
  return {.openGem = [&c] { ChargeExPanelCreate(c); },
          .openGold = [&c] { ActivityPanelCreateExtend(c, "goldTree"); },
          .floatAt = [&c, at = std::move(at)](host::Text& t,
                                              int64_t delta) { AuxExPanelShowFloatNum(c, at(t), delta); }};
}

}  // namespace client
