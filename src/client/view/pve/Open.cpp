// The adventure screens: the boss, the daily quests, the daily stages, the fire raid, the godly shop, the
// horoscope and the rune stages: their entries for other screens.
#include "client/view/pve/Open.h"

#include "client/Client.h"
#include "client/view/pve/BossPanel.h"
#include "client/view/pve/DailyTaskPanel.h"
#include "client/view/pve/DailyscenePanel.h"
#include "client/view/pve/FireraidPanel.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "client/view/pve/HoroscopePanel.h"
#include "client/view/pve/RunescenePanel.h"

namespace client {

void BossPanelCreate(Client& c) { c.Get<BossPanel>().Create(); }
void DailyTaskPanelCreate(Client& c) { c.Get<DailyTaskPanel>().Create(); }
void DailyscenePanelCreate(Client& c) { c.Get<DailyscenePanel>().Create(); }
void FireraidPanelCreate(Client& c) { c.Get<FireraidPanel>().Create(); }
void GodlyshopPanelCreate(Client& c) { c.Get<GodlyshopPanel>().Create(); }
void HoroscopePanelCreate(Client& c) { c.Get<HoroscopePanel>().Create(); }
void RunescenePanelCreate(Client& c) { c.Get<RunescenePanel>().Create(); }
void HoroscopePanelTriggerNewItem(Client& c, int64_t stage) { c.Get<HoroscopePanel>().TriggerNewItem(stage); }

}  // namespace client
