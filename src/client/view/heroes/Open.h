// What other screens open and ask of the hero screens: the line-up, the formation, summoning, the hero
// bag and the hero guide. Each entry is the screen's own operation, named `<Screen><Operation>`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/common/ItemShop.h"

namespace client {

class Client;
class SellBag;
struct EquipBean;

void FormationPanelCreate(Client& c);
void FormationPanelShowListPage(Client& c, int64_t page);
void FormationPanelRequestChangeHero(Client& c, int64_t mode, int64_t src, int64_t dst);
void FormationPanelRequestChangeEquip(Client& c, int64_t mode, int64_t index, int64_t src, int64_t dst);
// The assist slot last picked on the assists page.
int64_t FormationPanelBattleAssistPos(Client& c);
// The red dots of a piece's growth lines.
bool FormationPanelGetEquipStr(Client& c, const EquipBean& piece);
bool FormationPanelGetEquipGrade(Client& c, const EquipBean& piece);
bool FormationPanelGetTreStr(Client& c, const EquipBean& piece);
bool FormationPanelGetTreGrade(Client& c, const EquipBean& piece);
bool FormationPanelGetBestEquip(Client& c, const EquipBean& piece);
bool FormationPanelGetBestTre(Client& c, const EquipBean& piece);
// The tutorial's actions on the line-up screen.
void FormationPanelNewbieClick(Client& c);
void FormationPanelOnLevelUpClick(Client& c, int64_t levels);
void FormationPanelOnGradeUpClick(Client& c);

void EmbattlePanelCreate(Client& c);
bool EmbattlePanelJudgeAdjustRedPoint(Client& c);
// One line-up position's next upgrade: the material and how many it takes, and the gold the balance must
// exceed. None below the lord level that opens the upgrades.
struct AdjustStep {
  int64_t item = 0, count = 0, gold = 0;
};
std::vector<AdjustStep> EmbattlePanelAdjustSteps(Client& c);
// Whether some step can be taken with the counts `count` reads.
bool AdjustStepsOpen(const std::vector<AdjustStep>& steps, const std::function<int64_t(int64_t)>& count);

void LottoPanelCreate(Client& c);
void LottoPanelCreateExtend(Client& c, int tab);
void LottoPanelRequestGetFirstHero(Client& c);
// The shop's row selling the item (the energy drug 6001 for the mode screens), looked up again at each
// use of the handle; nothing before the shop's first list or for an item it does not sell.
std::optional<ItemShopHandle> LottoPanelGetPropById(Client& c, int64_t id);

void HeroStorePanelCreate(Client& c);
// The hero bag as the overlay's sell page sells from it.
SellBag& HeroStorePanelSellBag(Client& c);

void GuidanceExPanelCreate(Client& c);

}  // namespace client
