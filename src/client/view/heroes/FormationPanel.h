// The line-up screen: the strip of the lord and the battle heroes with the assists item, the hero page with
// its showcase and five growth tabs, the assists page, the selection lists, the change tip and the
// screen's red dots. The panel is the shell (the strip, the tab bar, the top bar, showing and hiding) and
// the named facade of the screen's operations; each other concern is a page of its own, a helper class
// that binds its subtree and keeps its state (FormationShowcase, FormationAssists, FormationChanges,
// FormationLists, FormationRedPoints, FormationCases, FormationEquipCase, FormationGiftCase), and `Awake`
// is the list of their binds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/records/HeroBean.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/TabStrip.h"
#include "client/view/heroes/FormationAssists.h"
#include "client/view/heroes/FormationParts.h"
#include "client/view/heroes/FormationShowcase.h"
#include "host/scene/Widgets.h"

namespace client {

struct EquipBean;

class FormationPanel : public Screen {
public:
  explicit FormationPanel(Client& c);
  ~FormationPanel() override;

  // ======== The shell (FormationPanel.cpp) ========

  // The five growth tabs, in the order of the tab bar and of the tab dots.
  static constexpr std::array<std::string_view, 5> kTabs{"升級", "突破", "裝備", "境界", "覺醒"};

  // Makes the next showing a fresh open (the lord on the level tab, the formation page, the strip at its
  // start) and opens the panel.
  void Create();
  // The tutorial's action: what a tap on an empty unlocked strip item does.
  void NewbieClick();

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void FlushTop();
  // Rebuilds `battleHeros` and `battleHerosPos` and repaints every strip item.
  void FlushScr();
  // With a name: a tab tap; without: the awakening lock is checked again and the current tab refreshed.
  void FlushTabs(std::optional<std::string_view> name = std::nullopt);
  void FlushTabsStatus();
  void ResetTab();
  // The wing slot of the equipment tab: the wing list, or the wing screen for a hero wearing one.
  void IsCreateWing();
  // Scrolls the strip so that the container child is in view.
  void MoveScrToSeen(host::Node& item);
  // The header controls of a tab page (arrows, switch, outfit, look and arms buttons) for the selection.
  void ApplyCaseHeader(std::string_view tab);

  // The screen's state (it lives for the whole run and survives hiding).
  int64_t scrIndex = 0;  // 1 the lord, 2.. the strip heroes, -1 the assists item, 0 none yet
  HeroBean curHeroInfo;
  std::vector<HeroBean> battleHeros;          // the lord first, then the others by position
  std::map<int64_t, int64_t> battleHerosPos;  // hid -> line-up position 1..6
  std::optional<std::string> curTab;
  host::NodeRef curCase;
  int64_t heroListMode = 0;  // 0 details, 1 replace, 2 add, 3 details of an assist, 4 add an assist
  int64_t equipListMode = 0;
  std::optional<int64_t> equipPos;
  int64_t battleAssistPos = 1;  // the assist slot last tapped
  std::optional<std::string> srTab;
  struct LevelUpCost {
    int64_t onceCost = 0, multiCost = 0, level = 0;
  } levelUpCost;
  // The busy flags of the growth requests and the changes.
  RequestGuard isLevelUp, isGradeUp, isFateUp, isGiftUp, strUp, isEquipChange, isChangeHero,
      isRequestWingInstall;

  // The awakening stages: every `Gift` row with a `require`, in key order.
  struct GiftStage {
    std::vector<int64_t> req;
    int64_t rank = 0;
    host::Sprite icon;  // the first five stages only
  };
  std::vector<GiftStage> giftStages;
  // The row prefabs of the assists page's bonds and of the three lists, loaded once at building.
  struct CellPrefabs {
    host::Prefab yuanJunItem, packHeroItem, packEquipItem, wingItem;
  } cellPrefabs;

  bool IsFreshOpen() const { return isFreshOpen_; }
  bool IsShownNow() const { return isShown_; }
  // The bound nodes (tests and the pages read them).
  const FormationNodes& Nodes() const { return nodes_; }
  FormationNodes& Nodes() { return nodes_; }

  // ======== The pages ========

  FormationShowcase& Showcase() { return showcase_; }
  FormationAssists& Assists() { return assists_; }
  FormationChanges& Changes() { return changes_; }
  FormationLists& Lists() { return lists_; }
  FormationRedPoints& RedPoints() { return redPoints_; }
  FormationCases& Cases() { return cases_; }
  FormationEquipCase& EquipCase() { return equipCase_; }
  FormationGiftCase& GiftCase() { return giftCase_; }
  // The page the tabs' steps hold: its one draw rebuilds the strip, re-reads the selection from the
  // player state and refreshes the current tab (only while the screen is shown).
  PageRedraw& CasePage() { return cases_.page; }

  // ======== The screen's operations the other modules call (each on its page) ========

  void SetSelect(std::optional<int64_t> index = std::nullopt) { assists_.SetSelect(index); }
  void ShowListPage(int64_t page) { assists_.ShowListPage(page); }
  void RequestChangeHero(int64_t mode, int64_t src, int64_t dst = 0) {
    changes_.RequestChangeHero(mode, src, dst);
  }
  void RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst) {
    changes_.RequestChangeEquip(mode, index, src, dst);
  }
  void RequestWingInstall(int64_t eid) { changes_.RequestWingInstall(eid); }
  void FlushHeroList(int64_t flag) { lists_.FlushHeroList(flag); }
  void OnLevelUpClick(int64_t levels) { cases_.OnLevelUpClick(levels); }
  void OnGradeUpClick() { cases_.OnGradeUpClick(); }
  void OnOnceStrongClick() { equipCase_.OnOnceStrongClick(); }
  void RequestInlayFuWen(int64_t kind, int64_t runeId = 0) { giftCase_.RequestInlayFuWen(kind, runeId); }
  void ShowFuWenDetails(int64_t id) { giftCase_.ShowFuWenDetails(id); }
  void CombineFuWen() { giftCase_.CombineFuWen(); }
  // The red dots, and the gear tests the overlay's equipment details page uses too.
  std::optional<int64_t> FlushScrRedPoint(bool wanted) { return redPoints_.FlushScrRedPoint(wanted); }
  bool FlushTabsRedPoint(const HeroBean& hero) { return redPoints_.FlushTabsRedPoint(hero); }
  void InitRedPoint() { redPoints_.InitRedPoint(); }
  bool GetEquipStr(const EquipBean& piece) const { return redPoints_.GetEquipStr(piece); }
  bool GetEquipGrade(const EquipBean& piece) const { return redPoints_.GetEquipGrade(piece); }
  bool GetTreStr(const EquipBean& piece) const { return redPoints_.GetTreStr(piece); }
  bool GetTreGrade(const EquipBean& piece) const { return redPoints_.GetTreGrade(piece); }
  bool GetBestEquip(const EquipBean& piece) const { return redPoints_.GetBestEquip(piece); }
  bool GetBestTre(const EquipBean& piece) const { return redPoints_.GetBestTre(piece); }

private:
  friend class FormationShowcase;
  friend class FormationAssists;
  friend class FormationChanges;
  friend class FormationLists;
  friend class FormationRedPoints;
  friend class FormationCases;
  friend class FormationEquipCase;
  friend class FormationGiftCase;

  // ---- the shell ----
  void BindStrip(host::Binder& b);
  void BindTabs(host::Binder& b);
  void BuildGiftStages();
  void Flush(int64_t itemId, int64_t delta);
  void SwapBattleHero();
  void HideHeroDetails();
  void HideEquipDetails();
  void PaintEmptyItem(std::size_t child);
  bool TabLocked(std::string_view tab) const;

  bool isFreshOpen_ = true;
  bool isShown_ = false;
  FormationNodes nodes_;
  CurrencyBar bar_;
  std::unique_ptr<TabStrip> tabs_;
  bool tabTapFromRefresh_ = false;

  // ---- the pages, in the order Awake binds them ----
  FormationShowcase showcase_;
  FormationAssists assists_;
  FormationChanges changes_;
  FormationLists lists_;
  FormationRedPoints redPoints_;
  FormationCases cases_;
  FormationEquipCase equipCase_;
  FormationGiftCase giftCase_;
};

}  // namespace client
