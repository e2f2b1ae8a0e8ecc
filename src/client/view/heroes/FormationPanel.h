// The line-up screen (for now its opener, its panel, and what the overlay's detail pages call of it).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/records/HeroBean.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class FormationPanel : public PlainScreen {
public:
  explicit FormationPanel(Client& c);

  // Opens reset (first page, first battle position, lists scrolled back) rather than as it was left.
  void Create() {
    openReset = true;
    PlainScreen::Create();
  }
  // Set by `Create`; the screen clears it once it has opened reset.
  bool openReset = false;

  // Not built yet: the screen's pages (1 the hero list, 2 the equipment list, else the line-up page); the
  // page asked for is kept.
  void ShowListPage(int64_t page) { listPage = page; }
  int64_t listPage = 0;
  // The assist slot last picked on the assists page.
  int64_t battleAssistPos = 1;

  // The red dots of a piece's growth lines.
  bool GetEquipStr(const EquipBean& piece) const;
  bool GetEquipGrade(const EquipBean& piece) const;
  bool GetTreStr(const EquipBean& piece) const;
  bool GetTreGrade(const EquipBean& piece) const;
  bool GetBestEquip(const EquipBean& piece) const;
  bool GetBestTre(const EquipBean& piece) const { return GetBestEquip(piece); }

  // The tutorial's actions on the line-up screen; not built yet, so each only writes its line.
  void NewbieClick();
  void OnLevelUpClick(int64_t levels);
  void OnGradeUpClick();

private:
  RequestGuard hero_, equip_;

  // What the changes, the lists and the dots need of the screen itself; its strip, pages, tip and dots
  // are not built yet, so each answers as a screen never shown (no strip, nothing selected, hidden).
public:
  std::vector<const HeroBean*> StripHeros() const { return {}; }
  const HeroBean* SelectedHero() const { return nullptr; }
  bool IsVisible() const { return false; }
  int64_t SelectedPosition() const { return 0; }
  void FlushScr() {}
  void FlushTabs() {}
  void FlushTabsStatus() {}
  void SetSelect(std::optional<int64_t>) {}
  void ShowFormationPage() {}
  void FlushAssistsPage() {}
  void FlushEquipCase() {}
  void ShowHeroDetails(const HeroBean&, bool, std::string_view) {}
  void HideWingList() {}
  void ShowSelectedWing() {}
  void ShowChangedHeroModel(int64_t) {}
  void ShowTabDot(int, bool) {}
  void ShowGearDot(int, bool) {}
  void ShowFashionDots(bool) {}
  void ShowSwitchDots(bool) {}
  void ShowAdjustDot(bool) {}
  void ShowStripDot(int, bool) {}
  void ShowAssistDot(int, bool) {}
  // Until the change tip is built its title shows as a toast.
  void ShowChangeTip(const std::string& title, const std::vector<std::string>& lines);
  host::NodeRef HeroListView() const { return {}; }
  host::NodeRef HeroListCheckMark() const { return {}; }
  host::NodeRef EquipListView() const { return {}; }
  host::NodeRef EquipListCheckMark() const { return {}; }
  host::NodeRef WingListView() const { return {}; }
  host::Prefab HeroCellPrefab() const { return {}; }
  host::Prefab EquipCellPrefab() const { return {}; }
  host::Prefab WingCellPrefab() const { return {}; }
  void BindCell(host::Node&, std::string_view, std::function<void()>) {}
  int64_t heroListMode = 0;
  std::string curTab;
  int64_t equipPos = 1;
  int64_t equipListMode = 0;
  // ==== Line-up changes, selection lists and red dots (FormationChanges.cpp, FormationLists.cpp,
  // FormationRedPoints.cpp) ====
public:
  // Mode 0 puts bag hero `src` into battle position `dst`, 2 into assist slot `dst`, 3 takes the assist in
  // slot `src` back to the bag; one at a time until its reply.
  void RequestChangeHero(int64_t mode, int64_t src, int64_t dst);
  // Mode 0 puts bag piece `src` on the hero at battle position `index` (slot `dst`), 1 takes the piece in
  // slot `src` off it.
  void RequestChangeEquip(int64_t mode, int64_t index, int64_t src, int64_t dst);
  // The bag wing onto the selected hero, at its battle position as it is now.
  void RequestWingInstall(int64_t eid);

  // The lists. A row keeps the instance id, never a reference, so a login reply cannot leave it dangling.
  struct HeroListRow {
    int64_t hid = 0;
    int64_t weight = 0;
    std::vector<int64_t> id;  // the battle heroes whose combined attack this candidate completes
  };
  struct EquipListRow {
    int64_t eid = 0;
    int64_t weight = 0;
    int64_t holder = 0;  // the wearer's hid for a worn piece
  };
  struct WingListRow {
    int64_t eid = 0;
    int64_t weight = 0;
  };
  struct HeroWeight {
    int64_t weight = 0;
    std::vector<int64_t> id;
  };
  void FlushHeroList(int64_t flag);
  HeroWeight GetHeroWeight(const HeroBean& hero, bool battleRow,
                           const std::vector<const HeroBean*>& battleExclusion,
                           const std::vector<const HeroBean*>& assistExclusion);
  void SetPackHeroItem(host::Node& cell, int index);
  void FlushEquipList(int64_t flag);
  int64_t SetEquipWeight(const EquipBean& piece, bool worn) const;
  void SetPackEquipItem(host::Node& cell, int index);
  void FlushWingList();
  int64_t GetWingWeight(const WingBean& wing) const;
  void SetWingList(host::Node& cell, int index);
  std::vector<HeroListRow> heroListbattleHeros, heroListpackHeros;
  std::vector<EquipListRow> equipListBattleEquip, equipListPackEquip;
  std::vector<WingListRow> packWings;
  int64_t heroListFlag = 1;
  int64_t equipListFlag = 1;
  // Heroes weighed since the panel was made: one fill weighs each row once, scrolling weighs none.
  int64_t heroWeighings = 0;

  // The red dots: each test answers whether the action is possible now.
  bool JudgeLevelUpRedPoint(const HeroBean& hero) const;
  bool JudgeGradeUpRedPoint(const HeroBean& hero) const;
  bool JudgeEquipRedPoint(const HeroBean& hero, bool show);
  bool JudgeFateRedPoint(const HeroBean& hero) const;
  bool JudgeGiftRedPoint(const HeroBean& hero) const;
  bool JudgePowerRedPoint(const HeroBean& hero) const;
  bool FlushFahsionRedPoint() const;
  bool GetExpTre() const;
  // Nothing (with its line) for a record without `hid`.
  std::optional<bool> FlushTabsRedPoint(const HeroBean& hero);
  bool FlushAdjustRedPoint();
  struct ScrRed {
    bool any = false;
    std::optional<int64_t> index;  // the strip place of the first empty slot with a dot; 5 the assists
  };
  ScrRed FlushScrRedPoint(bool indexWanted);
  bool FlushTotalRedPoint();
  void JudgeFormationRedPoint(int64_t id);
  void JudgeBattleHeroChange(std::optional<int64_t> code);
  void JudgeAssistHeroChange();
  void JudgeBattleHeroPromote(int64_t code);
  void JudgeLordUp();
  void JudgeSkinChange();
  void JudgePackEquip();
  void InitRedPoint();
  // The "Formation" flag as last announced.
  std::optional<bool> FormationFlag() const { return formationRed_.Last(); }

private:
  struct PendingCombine {
    int64_t hero = 0;
    std::vector<int64_t> partners;
  };
  std::vector<PendingCombine> PendingCombines(const std::vector<const HeroBean*>& battleExclusion) const;
  void OnPackHeroClick(int64_t hid);
  void ApplyHeroChange(int64_t mode, int64_t src, int64_t dst, int64_t use,
                       const std::optional<std::array<int64_t, 4>>& eids);
  void ApplyEquipChange(int64_t mode, int64_t index, int64_t src, int64_t dst,
                        const std::array<int64_t, 4>& masters);
  enum class DotPart { Total, Strip, StripThenAdjust, Adjust, Fashion };
  bool ComputeFormationDot();
  void AnnounceDot(DotPart part);
  bool ListenFormationDot();

  std::vector<PendingCombine> pendingCombines_;
  RequestGuard wing_;
  DotPart dotPart_ = DotPart::Total;
  host::Lifetime dotLife_;
  // Made with the module: the flag and its listeners live from the load on, whatever the panel does.
  RedPointFeeder formationRed_{host, "Formation", Announce::OnChange, RedPointSink::Trigger(),
                               [this] { return ComputeFormationDot(); }};
  bool dotListening_ = ListenFormationDot();
  // ==== end of the changes, lists and dots ====
};

}  // namespace client
