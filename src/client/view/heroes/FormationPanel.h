// The line-up screen: the strip of the lord and the battle heroes with the assists item, the hero page with
// its showcase and five growth tabs, the assists page, the selection lists, the change tip and the
// screen's red dots. The screen's concerns live in one file each (see the sections below); this header is
// the one place they meet.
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
#include "client/view/common/EffectPool.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/WingPool.h"
#include "client/view/heroes/FormationParts.h"
#include "host/scene/Widgets.h"

namespace client {

struct EquipBean;
class FormationDotReader;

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
  // The bound nodes (tests and the other concerns read them).
  const FormationNodes& Nodes() const { return nodes_; }
  FormationNodes& Nodes() { return nodes_; }

  // ======== The showcase (FormationShowcase.cpp) ========

  // "80010", or "80010_2" from awakening level 26; the lord in an outfit shows the outfit's hero.
  std::string ModelKeyOf(int64_t heroId, int64_t gift) const;
  // The hero id whose model the hero shows (the outfit's hero for a lord wearing one).
  int64_t ModelHeroOf(const HeroBean& hero) const;
  void ShowHeroPrefab(const HeroBean& hero, host::Node& holder, double scale);
  void HideHeroPrefab(host::Node& model);
  host::Node* GetHeroPrefab(int64_t heroId, int64_t gift, host::Node& holder);
  std::optional<ModelSource> GetPrefab(int64_t heroId, int64_t gift) const;
  void UnloadUnusedAssets(bool keepMemory);
  // Shows every strip hero's models, two frames per hero; a newer run replaces a running one.
  void InitAllPrefabs();
  // The quality particle under an icon holder at a sort order (3 the equipment tab, 6 the masters rows).
  host::Node* GetParticle(int64_t quality, host::Node& holder, int order);
  void HideParticle(host::Node& particle);
  void SetPowerByHero(const HeroBean& hero);
  void SetNameByHero(const HeroBean& hero);
  void ShowArmsPop();
  void HideArmsPop();
  // The screen's own hero model cache, on the kit's model pool as the overlay's are.
  ModelPool<std::string>& HeroModels() { return *heroModels_; }
  WingPool& Wings() { return wingPool_; }
  // The wing operations of the red-dot rules, on the wing pool.
  host::Node* CreateHeroWing(int64_t wingId, host::Node& holder, double scale, int order) {
    return wingPool_.CreateHeroWing(wingId, holder, scale, order);
  }
  host::Node* FindWing(int64_t wingId) const { return wingPool_.FindWing(wingId); }
  void RecycleWing() { wingPool_.RecycleWing(); }

  // ======== The assists page and page switching (FormationAssists.cpp) ========

  // An index selects it; none re-reads the current one (0 becomes the lord).
  void SetSelect(std::optional<int64_t> index = std::nullopt);
  void ShowFormationPage();
  // 1 the hero list, 2 the equipment list, anything else the formation page with its tab refreshed.
  void ShowListPage(int64_t page);
  void ShowAssistsPage(bool show);
  void OnSwitchClick();
  void OnHeroFightingClick();
  // Kind 1: a filled slot's details; any other: the hero list for the empty slot.
  void OnChangeAssistsClick(int64_t kind, const HeroBean* hero);
  void OnShowFashionClick();
  void ShowAdjustPage();
  void ShowHeroDetails(const HeroBean& hero, bool withButtons,
                       std::optional<std::string_view> section = std::nullopt);
  void FlushAssistsPage();
  void SwitchAssistsPage();
  // The hero's active bonds; none, with its line, for a record without `hid`.
  std::optional<int64_t> GetLuckyNum(const HeroBean& hero);
  void OnDestroy() override;

  // ======== Line-up, gear and wing changes (FormationChanges.cpp) ========

  // A line-up change ("RequestHeroAdjust") modes 0, 2 and 3; ignored while one is pending.
  void RequestChangeHero(int64_t mode, int64_t src, int64_t dst = 0);
  // A gear change ("RequestEquip") modes 0 and 1; ignored while one is pending.
  void RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst);
  // Puts a bag wing on the selected hero ("RequestWingInstall").
  void RequestWingInstall(int64_t eid);
  FormationChangesState& Changes() { return changes_; }
  // The change tip: the title, the lines from the first on (at most eight), hidden again after 2 s.
  void ShowChangeTip(const std::string& title, const std::vector<std::string>& lines);
  void ApplyHeroChange(int64_t mode, int64_t src, int64_t dst, int64_t use,
                       const std::optional<std::array<int64_t, 4>>& eids);
  void ApplyEquipChange(int64_t mode, int64_t index, int64_t src, int64_t dst,
                        const std::array<int64_t, 4>& masters);
  void ShowChangedHeroModel(const HeroBean& hero, int64_t position);
  void ReturnToAssists();

  // ======== The selection lists (FormationLists.cpp) ========

  void FlushHeroList(int64_t flag);
  void FlushEquipList(int64_t flag);
  void FlushWingList();
  // A hero list cell at its row index from 0 (the host's virtual list calls it).
  void SetPackHeroItem(host::Node& cell, int64_t index);
  void SetPackEquipItem(host::Node& cell, int64_t index);
  void SetWingList(host::Node& cell, int64_t index);
  FormationListsState& Lists() { return lists_; }
  // A hero's weight and, for a bag candidate, the battle heroes whose combined attack it completes.
  FormationHeroWeight GetHeroWeight(const HeroBean& hero, bool battleRow,
                                    const std::vector<const HeroBean*>& battleExclusion,
                                    const std::vector<const HeroBean*>& assistExclusion);
  int64_t SetEquipWeight(const EquipBean& piece, bool worn) const;
  int64_t GetWingWeight(const WingBean& wing) const;
  // A hero row's button: the uniqueness rule, then the change of the list's use.
  void OnPackHeroClick(int64_t hid);
  std::vector<FormationPendingCombine> PendingCombines(
      const std::vector<const HeroBean*>& battleExclusion) const;

  // ======== The red dots (FormationRedPoints.cpp) ========

  bool JudgeLevelUpRedPoint(const HeroBean& hero);
  bool JudgeGradeUpRedPoint(const HeroBean& hero);
  bool JudgeEquipRedPoint(const HeroBean& hero, bool show);
  bool JudgeFateRedPoint(const HeroBean& hero);
  bool JudgeGiftRedPoint(const HeroBean& hero);
  bool JudgePowerRedPoint(const HeroBean& hero) const;
  bool FlushFahsionRedPoint() const;
  // What each test asks, from the tables, the hero's record and the lord level (none: the step cannot be
  // taken whatever the counts), or from a scan of the bag; the tests check it against the counts.
  std::optional<int64_t> LevelGoldNeed(const HeroBean& hero) const;
  std::optional<FormationGradeNeed> GradeNeed(const HeroBean& hero) const;
  std::optional<int64_t> FateNeed(const HeroBean& hero) const;
  bool GiftTest(const HeroBean& hero, const std::function<int64_t(int64_t)>& count) const;
  std::optional<FormationGoldNeed> EquipStrNeed(const EquipBean& piece) const;
  std::optional<FormationTreNeed> TreGradeNeed(const EquipBean& piece) const;
  bool BagHasCleanLowTreasure() const;
  // The kept answers, brought up to the player state first (what changed since is dropped).
  FormationDotCache& DotCache();
  // How often the hero's entry was computed afresh (its record changed, or everything was read again).
  std::size_t HeroDotComputations(int64_t hid) const;
  bool FlushTabsRedPoint(const HeroBean& hero);
  // The same over the inputs of one computation (the strip's reads them once for all its heroes).
  bool TabsRedPoint(FormationDotReader& reader, const HeroBean& hero);
  // With `wanted`: the container child of the first empty item or assist slot with a dot.
  std::optional<int64_t> FlushScrRedPoint(bool wanted);
  bool FlushAdjustRedPoint();
  bool FlushTotalRedPoint();
  void InitRedPoint();
  // The gear tests the overlay's equipment details page uses too.
  bool GetEquipStr(const EquipBean& piece) const;
  bool GetEquipGrade(const EquipBean& piece) const;
  bool GetTreStr(const EquipBean& piece) const;
  bool GetTreGrade(const EquipBean& piece) const;
  bool GetBestEquip(const EquipBean& piece) const;
  bool GetBestTre(const EquipBean& piece) const { return GetBestEquip(piece); }
  FormationRedPointsState& RedPoints() { return redPoints_; }
  // Whether a bag treasure can feed a treasure's strengthening (an exp treasure, or a clean low one).
  bool GetExpTre() const;
  // The strip and assists test behind FlushScrRedPoint.
  FormationScrRed JudgeScrRedPoint(bool wanted);
  // The parts of the "Formation" flag an item change asks for (FormationDotParts), none for others.
  unsigned DotPartsOfItem(int64_t id) const;
  // Adds parts to the next computation; true when there are any.
  bool AskDot(unsigned parts);
  // The flag as last announced; none before the first computation.
  std::optional<bool> FormationFlag() const;
  bool ComputeFormationDot();

  // ======== The level and breakthrough tabs, and what the five tabs share (FormationCases.cpp) ========

  void FlushLevelCase();
  void FlushGradeCase();
  // 1: one level; 5: the five-level chain of `levelUpCost`.
  void OnLevelUpClick(int64_t levels);
  // The chain's next request, or its end once `gained` reaches the plan or a request failed.
  void OnLevelUpFive(int64_t gained, bool failed);
  void OnGradeUpClick();
  FormationCasesState& Cases() { return cases_; }

  // What every growth tab uses (see FormationCases.h for the contract).
  // The selected hero as a step captures it: its `hid` and line-up position.
  GrowthTarget CaseTarget() const;
  // The target's live line-up record; none once it left the line-up.
  const HeroBean* LiveHero(const GrowthTarget& target) const;
  // Whether the target is still the selected hero of the shown screen.
  bool ShowsTarget(const GrowthTarget& target) const;
  // The page the tabs' steps hold: its one draw rebuilds the strip, re-reads the selection from the
  // player state and refreshes the current tab (only while the screen is shown).
  PageRedraw& CasePage() { return cases_.page; }
  // The strip's copies of the line-up records and the selection read again from the player state.
  void RefreshStripCopies();
  // A tab button enabled (normal, takes taps) or disabled (greyed, deaf).
  void SetCaseButton(const host::NodeRef& button, bool enabled);
  // Draws the current values of the four stats of the hero.
  void SetCaseStats(const CaseStatNodes& nodes, const HeroBean& hero);
  // A floating number beside each of the four stat texts (hp, atk, pd, md) whose value rose from the note
  // to the target's live record; nothing unless the target is still shown. Every tab's gains.
  void ShowStatGains(const std::array<host::Ref<host::Text>, 4>& now, const GrowthTarget& target,
                     const HeroNote& before);
  // The power number counts from `from` to the target's power over 0.75 s, when the target is shown.
  void CountPower(const GrowthTarget& target, int64_t from);
  // The level tab's pricing quality (5 for the lord, else the Heroes row's), and a level's price in it
  // (none, with the line, for a missing row or price).
  std::optional<int64_t> PricingQuality(const HeroBean& hero) const;
  std::optional<int64_t> LevelPrice(int64_t level, int64_t quality) const;
  // The bag's untouched copies of the hero (the tab and its dot).
  int64_t CleanCopies(const HeroBean& hero) const;
  // The first waiting breakthrough effect plays in the tab's holder and returns to its pool after 2 s.
  void PlayGradeFx();
  // What the next breakthrough of the hero asks, in its class's columns; none at its top grade or
  // without the rows.
  struct GradeNeeds {
    int64_t level = 0, gold = 0, stones = 0, copies = 0, jade = 0, essence = 0;
  };
  std::optional<GradeNeeds> ReadGradeNeeds(const HeroBean& hero) const;
  bool GradeNeedsMet(const HeroBean& hero, const GradeNeeds& needs) const;
  // The runs a tap sends, captured from the selection.
  std::optional<FormationLevelRun> PlanLevelRun();
  std::optional<GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>::Send> PlanGradeRun();

  // ======== The equipment tab and the masters window (FormationEquipCase.cpp) ========

  void FlushEquipCase();
  // The screen's copies of the selected hero and the strip, from the live line-up.
  void RenewShownCopies();
  // A gear slot's tap: the worn piece's details page, or the equipment list for the empty slot.
  void OnChangeEquipClick(int64_t slot, const EquipBean* piece = nullptr);
  // What a tap on the slot does as it stands (the get marker shows for robbing and the shop).
  EquipSlotTap SlotTapOf(int64_t slot) const;
  // The bonds page: the selected hero's details at the section "緣分".
  void OnLuckClick();
  // The one-tap strengthening: the three refusals, else the affordable slots of 1 to 4 at once.
  void OnOnceStrongClick();
  // One mode-2 "RequestEquipUp" per slot still holding a piece, all pending at once; true when sent.
  bool RequestOnceStrong(const std::vector<int64_t>& slots);
  // The gold of the piece's next strengthening step; none for a quality without a cost column.
  std::optional<int64_t> NextStrengthCost(const EquipBean& piece) const;

  void ShowStrongWindow();
  // A tab name: that tab (the current one does nothing); none: the current tab read again.
  void FlushStrongWindow(std::optional<std::string_view> tab = std::nullopt);
  void ResetSrTab();
  static std::string GetStrByKeyValue(int64_t key, double value);
  void HideStrongWindow();
  FormationEquipCaseState& EquipCase() { return equipCase_; }

  // ======== The fate and awakening tabs (FormationGiftCase.cpp) ========

  void FlushFateCase();
  void OnOnceFateUpClick();
  void OnFateUpClick();
  void FlushGiftCase();
  // The hero's hp, atk, pd and md after one more awakening level; none when its rows cannot tell.
  std::optional<std::array<double, 4>> ComputeNextGiftAttr();
  // Kind 1: the rune popup of the id; kind 2: the id's where-to-get popup.
  void OnEquipFuWenClick(int64_t kind, std::optional<int64_t> id);
  void ShowFuWenDetails(int64_t id);
  void HideFuWenDetails();
  // Kind 1: inlay the rune into the slot the level names for it; kind 2: one awakening level.
  void RequestInlayFuWen(int64_t kind, int64_t runeId = 0);
  FormationGiftCaseState& GiftCase() { return giftCase_; }
  // What the two tabs' steps share: the live record of a hero selected or captured at a tap (none, with
  // its line, once it left that position), whether it is still the one shown, and the one redraw.
  const HeroBean* GiftHero(const HeroBean& shown) const;
  const HeroBean* GiftHeroAt(const GrowthTarget& target) const;
  bool GiftStillShown(const GrowthTarget& target) const;
  void DrawGiftPage();
  // Whether the attempt and the sure fate may be sent for the selected hero.
  std::pair<bool, bool> FateButtonsOpen() const;
  // The `Gift` rows of a hero's awakening level and the next, by its type's columns, with the four runes.
  struct GiftRows {
    ConfigRow row;
    std::optional<ConfigRow> next;
    std::string column;
    std::array<int64_t, 4> runes;
  };
  std::optional<GiftRows> GiftRowsOf(const HeroBean& hero) const;
  bool GiftRequireMet(const ConfigRow& row, const HeroBean& hero) const;
  // The fragments one rune takes, by the fragment's quality; none for a quality without a count.
  std::optional<int64_t> CombineCount(int64_t fragment) const;
  bool GiftStepAllowed(const GiftContext& ctx) const;
  void CombineFuWen();

private:
  void FlushGradeNeeds(const HeroBean& hero, const std::optional<ConfigRow>& heroRow);
  void BuildGiftSteps();
  std::optional<FateContext> FateTarget() const;
  void BuildFateUpStep();
  void BuildSureFateStep();
  void BuildWakeupStep();
  void BuildCombineStep();
  void PaintGiftStages(const HeroBean& hero);

public:
private:
  // ---- each concern's own building, from Awake, and its module-load setup, from the constructor ----
  void AwakeShowcase(host::Binder& b);
  void AwakeAssists(host::Binder& b);
  void AwakeChanges(host::Binder& b);
  void AwakeLists(host::Binder& b);
  void AwakeCases(host::Binder& b);
  void BuildLevelStep();
  void BuildGradeStep();
  void AwakeEquipCase(host::Binder& b);
  void AwakeMastersWindow(host::Binder& b);
  void AwakeGiftCase(host::Binder& b);
  void LoadRedPoints();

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

  // ---- the showcase ----
  std::unique_ptr<ModelPool<std::string>> heroModels_;
  WingPool wingPool_;
  std::unique_ptr<EffectPool> qualityFx_;
  std::shared_ptr<int> prefabsRun_;  // the running InitAllPrefabs; a new run replaces it

  // ---- each concern's own state ----
  FormationChangesState changes_;
  FormationListsState lists_;
  FormationRedPointsState redPoints_;
  FormationCasesState cases_;
  FormationEquipCaseState equipCase_;
  FormationGiftCaseState giftCase_;
};

}  // namespace client
