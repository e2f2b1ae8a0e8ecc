// The hero screens' entries for other screens.
#include "client/view/heroes/Open.h"

#include "client/Client.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/GuidanceExPanel.h"
#include "client/view/heroes/HeroStorePanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/heroes/LottoShop.h"

namespace client {

// Forwards each call to the hero-screen module of the matching type, which the client hands out
// through `Get`. Other screens can therefore include the light Open.h, with its forward
// declarations, and stay clear of the panel headers. Nothing is stored or checked here: arguments
// pass on unchanged, and results come straight back from the module. A change to a module's
// signature has to be carried through here and in Open.h.
void FormationPanelCreate(Client& c) { c.Get<FormationPanel>().Create(); }
void FormationPanelShowListPage(Client& c, int64_t page) { c.Get<FormationPanel>().ShowListPage(page); }
void FormationPanelRequestChangeHero(Client& c, int64_t mode, int64_t src, int64_t dst) {
  c.Get<FormationPanel>().RequestChangeHero(mode, src, dst);
}
void FormationPanelRequestChangeEquip(Client& c, int64_t mode, int64_t index, int64_t src, int64_t dst) {
  c.Get<FormationPanel>().RequestChangeEquip(mode, index, src, dst);
}
// Reads the module's field at the moment of the call, so a caller that keeps the number does not
// see a later pick.
int64_t FormationPanelBattleAssistPos(Client& c) { return c.Get<FormationPanel>().battleAssistPos; }
bool FormationPanelGetEquipStr(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetEquipStr(piece);
}
bool FormationPanelGetEquipGrade(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetEquipGrade(piece);
}
bool FormationPanelGetTreStr(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetTreStr(piece);
}
bool FormationPanelGetTreGrade(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetTreGrade(piece);
}
bool FormationPanelGetBestEquip(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetBestEquip(piece);
}
bool FormationPanelGetBestTre(Client& c, const EquipBean& piece) {
  return c.Get<FormationPanel>().GetBestTre(piece);
}
void FormationPanelNewbieClick(Client& c) { c.Get<FormationPanel>().NewbieClick(); }
void FormationPanelOnLevelUpClick(Client& c, int64_t levels) {
  c.Get<FormationPanel>().OnLevelUpClick(levels);
}
void FormationPanelOnGradeUpClick(Client& c) { c.Get<FormationPanel>().OnGradeUpClick(); }

void EmbattlePanelCreate(Client& c) { c.Get<EmbattlePanel>().Create(); }
bool EmbattlePanelJudgeAdjustRedPoint(Client& c) { return c.Get<EmbattlePanel>().JudgeAdjustRedPoint(); }
std::vector<AdjustStep> EmbattlePanelAdjustSteps(Client& c) { return c.Get<EmbattlePanel>().AdjustSteps(); }

void LottoPanelCreate(Client& c) { c.Get<LottoPanel>().Create(); }
void LottoPanelCreateExtend(Client& c, int tab) { c.Get<LottoPanel>().CreateExtend(tab); }
void LottoPanelRequestGetFirstHero(Client& c) { c.Get<LottoPanel>().RequestGetFirstHero(); }
// The answer comes from the LottoShop module, although the entry carries the panel's prefix.
std::optional<ItemShopHandle> LottoPanelGetPropById(Client& c, int64_t id) {
  return c.Get<LottoShop>().GetPropById(id);
}

void HeroStorePanelCreate(Client& c) { c.Get<HeroStorePanel>().Create(); }
// The return converts the panel to its SellBag base, which needs the complete class and so the
// panel's header. The caller gets the module itself, the same object that `HeroStorePanelCreate`
// opens.
SellBag& HeroStorePanelSellBag(Client& c) { return c.Get<HeroStorePanel>(); }

void GuidanceExPanelCreate(Client& c) { c.Get<GuidanceExPanel>().Create(); }

}  // namespace client
