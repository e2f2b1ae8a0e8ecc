// What other screens open of the adventure screens: the boss, the daily quests, the daily stages, the fire
// raid, the godly shop, the horoscope and the rune stages. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>

namespace client {

class Client;

void BossPanelCreate(Client& c);
void DailyTaskPanelCreate(Client& c);
void DailyscenePanelCreate(Client& c);
void FireraidPanelCreate(Client& c);
void GodlyshopPanelCreate(Client& c);
void HoroscopePanelCreate(Client& c);
void RunescenePanelCreate(Client& c);
// A stage won: the horoscope may show its new item.
void HoroscopePanelTriggerNewItem(Client& c, int64_t stage);

}  // namespace client
