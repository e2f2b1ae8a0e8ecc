// The home screens' entries for other screens.
#include "client/view/home/Open.h"

#include "client/Client.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/FriendsPanel.h"
#include "client/view/home/MailsExPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/home/RankExPanel.h"
#include "client/view/home/SettingExPanel.h"

namespace client {

// Forwards each call to a home screen that the Client supplies by type, so other screens can
// include Open.h without the panels' own headers. No state or checks live here; conditions such as
// a tutorial already running are tested inside the panel's method.
void MainPanelCreate(Client& c) { c.Get<MainPanel>().Create(); }
void ExpeditionPanelCreate(Client& c) { c.Get<ExpeditionPanel>().Create(); }
void FriendsPanelCreate(Client& c) { c.Get<FriendsPanel>().Create(); }
void FriendsPanelCreate(Client& c, int tab) { c.Get<FriendsPanel>().Create(tab); }
void MailsExPanelCreate(Client& c) { c.Get<MailsExPanel>().Create(); }
void RankExPanelCreate(Client& c) { c.Get<RankExPanel>().Create(); }
void SettingExPanelOnLogOutClick(Client& c) { c.Get<SettingExPanel>().OnLogOutClick(); }
void NewbieExPanelCreate(Client& c) { c.Get<NewbieExPanel>().Create(); }
// Does nothing unless the tutorial is open on a masked pass-through step, so a screen may report
// its action without asking first.
void NewbieExPanelOnClickMaskThrough(Client& c) { c.Get<NewbieExPanel>().OnClickMaskThrough(); }
void NewbieExPanelOnTapCannotAct(Client& c) { c.Get<NewbieExPanel>().OnTapCannotAct(); }
bool NewbieExPanelIsOpenning(Client& c) { return c.Get<NewbieExPanel>().IsOpenning(); }
// Draws the given step without storing it as the current one.
void NewbieExPanelShowStepGuide(Client& c, int64_t step) { c.Get<NewbieExPanel>().ShowStepGuide(step); }

}  // namespace client
