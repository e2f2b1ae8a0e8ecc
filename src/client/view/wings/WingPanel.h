// The wing screen: the battle heroes' strip, the selected wing's showcase, its five growth pages (level,
// gems with the team engraving, fly, god-cast, star), taking the wing off, and the wing red point that
// the home menu's wing button shows. The shell is here and in WingPanel.cpp; the pages are helpers of
// their own, each binding its subtree (WingGrowthPages.cpp: level, star, fly, god-cast; WingGemPage.cpp:
// the gems, the engraving and the gem popups).
//
// The shell keeps the strip by instance id (the lord first) and looks the heroes up again at every use; each
// page is a helper class binding its subtree under "Pages/<tab name>". Every button is a GrowthStep over one
// PageRedraw whose draw recomputes the dots and reselects the shown hero; the four modes of "RequestWingUp"
// share one guard (upGuard_), take-off, gem slots, engraving and the gem combine have their own. A tap
// captures a WingTarget (position, hid, eid and the wing's growth), and the apply mutates only while that
// position still wears that wing. The "Wing" dot is a RedPointFeeder (FirstAlways) on "Change_Item" and the
// wing events; the shown page waits for the dot's one computation at the end of the reply and is drawn once
// after it with the dots just computed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/WingGrowth.h"
#include "client/protocols/WingInstall.h"
#include "client/records/HeroBean.h"
#include "client/records/WingRows.h"
#include "client/view/Screen.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/QuantityPicker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StarRow.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/WingPool.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
class PanelBehaviour;
}  // namespace host

namespace client {

class WingPanel;

// The five tabs in their order on the screen; the tab's name is its page's name and its shown text.
inline constexpr std::string_view kWingTabs[] = {"升級", "鑲嵌", "飛升", "神鑄", "升星"};

// One strip cell's dots: the five tabs' and the hero's own.
struct WingHeroDots {
  bool upRed = false, keRed = false, flyRed = false, godRed = false, starRed = false, heroRed = false;
};

// What a growth tap captured: the position and wing it was sent for, so a reply applies there even when
// the selection moved, and the rows it showed, so the payment is what the page said.
struct WingTarget {
  int64_t index = 0;  // the battle position
  int64_t hid = 0;
  int64_t eid = 0;
  int64_t wingId = 0;
  int64_t level = 0, grade = 0, cast = 0, grow = 0;
};

// The level page and the star page.
class WingLevelPage {
public:
  explicit WingLevelPage(WingPanel& panel);
  void Bind(host::Binder& b);
  void FlushUp();
  void FlushUpstar();
  void OnClickUpBtn() { levelUp_.Tap(); }
  void OnClickUpBtn5() { levelUp5_.Tap(); }
  void OnClickUpstarBtn() { starUp_.Tap(); }

private:
  struct LevelSend {
    WingTarget at;
    std::vector<WingLevelColumns> rows;  // the rows paid, from old level + 1
  };
  std::optional<GrowthStep<protocol::RequestWingUp, LevelSend>::Send> BuildLevel(int64_t count);
  void ApplyLevel(const LevelSend& s, int64_t count, Deductions& pay);

public:
  // The spare copies of the wing in the bag (same id, level 0, god-cast 0, every slot empty), by instance
  // id in ascending order.
  std::vector<int64_t> SpareCopies(int64_t wingId) const;
  std::size_t SpareCount(int64_t wingId) const { return SpareCopies(wingId).size(); }

private:
  WingPanel& p_;
  host::NodeRef page_, next_, cost_, max_, effect_, starEffect_, starBtn_, upBtn_, up5Btn_;
  host::Ref<host::Text> stones_, level_, stone1_, gold1_, stone5_, gold5_;
  std::array<host::Ref<host::Text>, 3> now_{}, nextValues_{};
  host::Ref<host::Image> starPic_, starFrame_;
  host::Ref<host::Text> starName_, condition_, count_, nowDes_, nextDes_;
  StarRow nowStars_, nextStars_;
  GrowthStep<protocol::RequestWingUp, LevelSend> levelUp_, levelUp5_;
  GrowthStep<protocol::RequestWingUp, WingTarget> starUp_;
};

// The fly page and the god-cast page.
class WingFlyPage {
public:
  explicit WingFlyPage(WingPanel& panel);
  void Bind(host::Binder& b);
  void FlushFlyUp();
  void FlushGodCast();
  void OnClickFlyUpBtn() { flyUp_.Tap(); }
  void OnClickGodCaseBtn() { castUp_.Tap(); }

private:
  struct FlySend {
    WingTarget at;
    Deductions cost;  // the row's two (item, count) pairs
  };
  WingPanel& p_;
  host::NodeRef flyNext_, flyCost_, flyMax_, flyEffect_, flyBtn_;
  host::Ref<host::Text> flyStones_, flyLevel_, flyStoneCost_, flyGoldCost_, flyCondition_;
  std::array<host::Ref<host::Text>, 3> flyNowName_{}, flyNowValue_{}, flyNextName_{}, flyNextValue_{};
  host::NodeRef castNext_, castCost_, castMax_, castEffect_, castBtn_;
  host::Ref<host::Text> castStones_, castStoneCost_, castCondition_, castTip_;
  std::array<host::Ref<host::Text>, 4> castNow_{}, castNextTexts_{};  // level name, life, attack, defence
  using FlyStep = GrowthStep<protocol::RequestWingUp, FlySend>;
  FlyStep::Rules FlyRules();
  FlyStep::Rules CastRules();
  FlyStep flyUp_;
  FlyStep castUp_;
};

// The gems page: the engraving block, the six slots, the gem choice list, the gem details popup and the
// gem combine popup.
class WingGemPage {
public:
  explicit WingGemPage(WingPanel& panel);
  void Bind(host::Binder& b);

  struct GemRow {
    int64_t id = 0;
    int64_t num = 0;
    int64_t weight = 0;
  };

  void FlushInlay();
  void OnClickisEquipGem(int64_t slot);
  void ShowGemPanel();
  void SetGrmItem(host::Node& cell, int index);
  // A listed gem's picture, frame, name and count in its cell; the row, or nothing past the list.
  const GemRow* PaintGemCell(host::Node& cell, int index);
  void GetAllGem();
  int64_t GetGemWeight(int64_t id) const;
  void RequestWingRuby(int64_t gem, int64_t slot);
  void OnClickEngraveBtn() { engrave_.Tap(); }
  void OnClickCompoundBtn();
  void FlushCompound();
  void SetCompoundGem(host::Node& cell, int index);
  void OnClickComPic(int64_t gem);
  void OnClickSort(int64_t kind);
  void OnclickSure() { combine_.Tap(); }
  void CloseGemcomPound();
  void DestroyGemGo();
  // The sum of the levels of every gem in the battle heroes' wings.
  int64_t GemLevelSum() const;

  const std::vector<GemRow>& shownGems() const { return shownGems_; }
  std::optional<int64_t> addGenId() const { return addGenId_; }
  int64_t compoundGemNum() const { return picker_.Value(); }
  std::optional<int64_t> sortIndex() const { return sortIndex_; }
  int64_t nowGemIndex() const { return nowGemIndex_; }
  bool isRequestWingRuby() const { return rubyGuard_.Busy(); }
  bool isRequestWingIns() const { return insGuard_.Busy(); }
  bool isRequestRubyCombine() const { return combineGuard_.Busy(); }

private:
  struct RubySend {
    WingTarget at;
    int64_t slot = 0;
    int64_t gem = 0;
  };
  struct InsSend {
    int64_t level = 0;  // the engraving level before
    int64_t stones = 0, gems = 0;
  };
  struct CombineSend {
    int64_t gem = 0;
    int64_t count = 0;
    std::optional<Deduction> fee;
  };
  void ShowAttrs(const std::array<host::Ref<host::Text>, 2>& names,
                 const std::array<host::Ref<host::Text>, 2>& values, int64_t gem);
  void FillInput(host::Node* input, int64_t id, std::optional<int64_t> count);
  void PaintKinds();
  const WingBean* Wing() const;

  WingPanel& p_;
  host::NodeRef page_, require_, nextCol_, max_, effect_, engraveBtn_, list_, listPage_, details_, compound_;
  host::NodeRef two_, three_, product_, compList_;
  host::Ref<host::Text> stones_, nowLevel_, nextLevel_, stoneCost_, gemCost_, condition_, count_;
  std::array<host::Ref<host::Text>, 4> nowName_{}, nowValue_{}, nextName_{}, nextValue_{};
  std::array<host::NodeRef, 6> slots_{};
  std::array<host::NodeRef, 8> kinds_{};
  host::Ref<host::Image> detailPic_, detailFrame_, look_;
  host::Ref<host::Text> detailName_, detailAttr1_, detailAttr2_;
  std::array<host::Ref<host::Text>, 2> compNowName_{}, compNowValue_{}, compNextName_{}, compNextValue_{};
  host::Prefab gemItem_, compoundItem_;
  host::Sprite emptySlot_, look2_, look3_;
  TabStrip::Looks kindLooks_;

  std::vector<GemRow> shownGems_;
  std::array<std::vector<GemRow>, 8> gemsByKind_{};
  int64_t nowGemIndex_ = 0;
  std::optional<int64_t> addGenId_;
  std::optional<int64_t> sortIndex_;
  QuantityPicker picker_;

  RequestGuard rubyGuard_, insGuard_, combineGuard_;
  using RubyStep = GrowthStep<protocol::RequestWingRuby, RubySend>;
  using EngraveStep = GrowthStep<protocol::RequestWingIns, InsSend>;
  using CombineStep = GrowthStep<protocol::RequestRubyCombine, CombineSend>;
  QuantityPicker::Rules PickerRules();
  RubyStep::Rules RubyRules();
  EngraveStep::Rules EngraveRules();
  CombineStep::Rules CombineRules();
  RubyStep ruby_;
  EngraveStep engrave_;
  CombineStep combine_;
  std::optional<RubySend> pendingRuby_;
};

class WingPanel : public Screen {
public:
  explicit WingPanel(Client& c);

  // The strip cell the next opening selects: 1 the lord, 2 to 6 the other heroes.
  void setInitIndex(int64_t index) { initIndex = index; }
  // Opens the screen from lord level 100; below it the gate's toast shows and nothing opens.
  void Create();

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void SelectHero(int64_t cell);
  void SetRed(int64_t cell);
  // `mode`: none for a tap, 1 the opening's turn to the level tab, 2 the redraw after a selection.
  void FlushTabs(std::optional<std::string_view> tab, std::optional<int> mode = std::nullopt);
  void UnloadWing() { RequestWingInstall(0); }
  void RequestWingInstall(int64_t eid);
  // Recomputes the six cells' dots; true when a hero's dot is lit.
  bool FlushRedPoint();
  void ClosePanel() { Screen::ClosePanel(); }

  void FlushUp() { level_.FlushUp(); }
  void FlushUpstar() { level_.FlushUpstar(); }
  void FlushFlyUp() { fly_.FlushFlyUp(); }
  void FlushGodCast() { fly_.FlushGodCast(); }
  void FlushInlay() { gems_.FlushInlay(); }

  // The selected hero (none before a selection or when it left the line-up).
  const HeroBean* nowHero() const;
  int64_t heroIndex = 0;
  int64_t selectHeroIndex = 0;
  int64_t initIndex = 1;
  const std::optional<std::string>& lastTab() const;
  bool isShown() const { return isShown_; }
  const std::array<WingHeroDots, 6>& heroDots() const { return heroDots_; }
  std::optional<bool> lastWingDot() const { return feeder_.Last(); }
  const RedPointFeeder& Dot() const { return feeder_; }
  // The strip's heroes by instance id, the lord first.
  const std::vector<int64_t>& stripHeroes() const { return stripHeroes_; }
  bool isRequestWingInstall() const { return installGuard_.Busy(); }
  bool isRequestWingUp() const { return upGuard_.Busy(); }
  WingGemPage& gems() { return gems_; }
  WingLevelPage& levelPage() { return level_; }
  WingFlyPage& flyPage() { return fly_; }

private:
  friend class WingLevelPage;
  friend class WingFlyPage;
  friend class WingGemPage;

  const HeroBean* StripHero(std::size_t cell) const;
  const HeroBean* AtTarget(const WingTarget& at) const;
  std::optional<WingTarget> Target() const;
  // The selected wing's Wings row, or null with its line.
  const WingsRow* WingRow() const;
  WingTables Tables() const;
  int64_t Held(int64_t item) const;
  // The page is drawn again after a change: the dots, the model and the shown page, for the current state.
  void Redraw();
  void FillStrip();
  void ShowWing(int64_t wingId);
  void PlayEffect(const host::NodeRef& effect);
  // Greys a button and makes it deaf to taps, or restores it.
  void Enable(const host::NodeRef& button, bool on);
  std::string Num(double n) const;
  bool Unlocked(std::string_view tab, int64_t level) const;

  std::vector<int64_t> stripHeroes_;
  std::array<WingHeroDots, 6> heroDots_{};
  bool isShown_ = false;
  std::optional<int64_t> nowHid_;
  bool drawing_ = false;
  bool dotsFresh_ = false;  // the feeder computed the strip's dots for the draw it asked for

  CurrencyBar bar_;
  RedPointFeeder feeder_;
  WingPool wingPool_;
  PageRedraw page_;
  RequestGuard upGuard_;
  RequestGuard installGuard_;
  CostLine red_;
  std::optional<TabStrip> tabs_;
  host::PanelBehaviour* behaviour_ = nullptr;

  struct Cell {
    host::NodeRef root, red, empty;
    host::Ref<host::Image> portrait, frame;
    host::Ref<host::Text> level;
  };
  std::array<Cell, 6> cells_{};
  std::array<host::NodeRef, 5> tabDots_{};
  host::NodeRef select_, showcase_;
  host::Ref<host::Text> wingName_;

  WingLevelPage level_;
  WingFlyPage fly_;
  WingGemPage gems_;
};

}  // namespace client
