// The relic screen: six relics in a strip, and for the current one either the relic view (activation,
// stars, election, feeding, infusion) or its legendary hero's view (level-up, arms, awakening). The
// screen's state lives with the module from its load on; each page and popup binds its own subtree.
// It feeds the home menu's "Holy" dot from the module's load on.
//
// Its state is one legend::LegendState kept by the module from its load on (the current relic, view and tab,
// the animation flags, the feeding counts, the portraits); each page and popup is a widgets struct that
// binds its own subtree once per build (PlateWidgets, RelicWidgets, FeedWidgets, ShowcaseWidgets,
// HeroWidgets), and the pages read the player state and the typed rows afresh at every draw instead of
// caching them, so no draw shows a relic other than the current one. Every spending button is a GrowthStep
// of LegendPanel::Steps (LegendSteps.h): activation, star-up, election and feeding each with its own guard,
// the two infusions sharing one and the legendary hero's three modes another, all bound to the showing;
// their replies apply to the relic captured at the tap. The gem infusions made today are
// GameUser::relicCount itself, so a login reply, a rebuilt panel and "next_day" all agree on the price. The
// three model pools are ModelPool<int64_t>s that release each bundle at once (a relic copy of arms slot i >
// 1 is keyed relic id × 10 + i) and are emptied at every hiding; the arrival and the arms reveal are
// StepAnimators, so a hiding cancels them and the next showing starts clean. The "Holy" dot is a
// RedPointFeeder (FirstAlways) on the six fragment ids and "Init_Red_Point".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Relics.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/QuantityPicker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StarRow.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Animation.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct HolyBean;
struct LegendBean;
struct HolyRow;
struct LegendheroRow;
struct LeheupRow;
struct LhwcostRow;
struct HolyexpRow;
class RecordRows;

namespace legend {

struct HeroTarget;

inline constexpr std::array<int64_t, 6> kRelicIds{42010, 42030, 42050, 42060, 42070, 42090};
inline constexpr int kRelics = 6, kCells = 11;
inline constexpr int64_t kActivateCount = 25;
inline constexpr int64_t kSpiritStone = 160, kGem = 10, kGold = 11;
inline constexpr int64_t kScrollOffset = 160;  // a legendary hero's awakening scroll: its id + this
inline constexpr int64_t kMaxStar = 5, kMaxLevel = 100, kMaxLegendLevel = 20, kMaxWake = 50;
inline constexpr int64_t kArmLevel = 10;
inline constexpr int64_t kFeedExp = 10, kFeedGold = 500000;
inline constexpr int64_t kRefineGold = 1500000;
inline constexpr double kCellWidth = 104, kPitch = 114;

// The target text of a legendary hero's attack by its row's `mode`; empty for another mode.
std::string_view TargetText(int64_t mode);
// The gem infusion's price after `paid` gem infusions today.
constexpr int64_t InfusionPrice(int64_t paid) {
  const int64_t p = 1000 + 500 * (paid < 0 ? 0 : paid);
  return p > 10000 ? 10000 : p;
}
// How far the strip's content moves at the snap for a scrolled distance (the remainder past the last
// cell boundary, less a cell's width when it is more than half a cell).
double SnapShift(double scrolled);

// The feeding preview: from `level` with `rest` experience, the levels the rest completes, stopping at
// the highest level, at a level without a row and at a row whose `cost1` is not above 0.
struct FeedPreview {
  int64_t levels = 0;  // levels gained
  double rest = 0;     // experience left within the level reached
  double need = 0;     // that level's `cost1` (0: a full bar, no row or the cap)
};
FeedPreview CountExp(const std::function<const HolyexpRow*(int64_t)>& row, int64_t level, double rest);

// The screen's state: kept from the module's load on, whether or not the panel is built.
struct LegendState {
  int curIndex = 1;  // 1 to 6, the current relic's place in the strip
  bool isHeroView = false;
  int curTab = -1;  // 0 level-up, 1 arms, 2 awakening; -1 none
  bool isShown = false;
  bool built = false;
  bool isUpFXOver = true;     // no infusion's flying effect under way
  bool isGetLegHero = false;  // a legendary hero's arrival plays
  bool isExArmsActive = false;
  int trackPoint = 0;   // the last flying effect's track point, 1 to 13
  int nextArrival = 2;  // the arrival's next flying effect
  std::array<int64_t, kRelics> feedCounts{};
  double feedExp = 0;
  int64_t feedLevels = 0;
  std::array<host::Sprite, kRelics> skillIcons, heroPortraits;
  int64_t CurId() const { return kRelicIds[static_cast<std::size_t>(curIndex - 1)]; }
};

// A strip cell: its highlight, ring effect and elected marker.
struct StripCell {
  host::NodeRef node, select, fx, elect;
};

// The name plate and portrait, shared by both views.
struct PlateWidgets {
  host::Ref<host::Text> name, level, summon;
  host::Ref<host::Image> type, head, frame;
  host::NodeRef headNode, headFx, starRow;
  std::array<host::Ref<host::SkeletalAnimator>, 5> stars;
  void Bind(host::Binder& b);
};

// The relic view: the elect button, the counter, the star-up box and the relic info with its infusion.
struct RelicWidgets {
  host::NodeRef battleBtn, stoneBtn, upStar, upStarBtn, info, addExpBtn, maxLabel, growFx;
  host::Ref<host::Text> battleText, stoneNum, upStarText, upStarNum, level, skillLevel, skill;
  host::Ref<host::Image> upStarIcon, expBar;
  std::array<host::Ref<host::Text>, 3> attrLabel, attrValue;
  // Infusion.
  host::NodeRef diamondBtn, commonBtn;
  host::Ref<host::Text> diamondCost, commonCost, gold;
  struct HeroBars {
    host::Ref<host::Image> frame, icon;
    std::array<host::Ref<host::Text>, 3> label, text;
    std::array<host::Ref<host::Image>, 3> fill;
  };
  std::array<HeroBars, 4> heroes;
  std::array<host::NodeRef, 13> track;
  std::array<host::NodeRef, 4> fly;
  host::NodeRef flyTarget;
  void Bind(host::Binder& b);
};

// The feeding popup.
struct FeedWidgets {
  host::NodeRef panel, gradeBtn;
  host::Ref<host::Image> icon, frame, bar;
  host::Ref<host::Text> name, level, barText, gold;
  std::array<host::Ref<host::Text>, 3> attrLabel, attrValue;
  struct Cell {
    host::NodeRef node, sub;
    host::Ref<host::Image> frame, icon;
    host::Ref<host::Text> num;
  };
  std::array<Cell, kRelics> cells;
  void Bind(host::Binder& b);
};

// The showcase of a new relic or legendary hero.
struct ShowcaseWidgets {
  host::NodeRef panel, spot;
  host::Ref<host::Text> name, skillName, skill;
  host::Ref<host::Image> skillIcon;
  void Bind(host::Binder& b);
};

// The legendary hero's three pages and the arms reveal.
struct HeroWidgets {
  host::NodeRef view, tabs, castPage, armsPage, awakenPage;
  // Level-up.
  host::Ref<host::Image> skillIcon, chipIcon;
  host::Ref<host::Text> skillName, skillDes, attack, value2, value3, target;
  host::Ref<host::Text> goldNum, chipNum, stoneNum, gemNum, commonRate;
  host::NodeRef costs, commonBtn, diamondBtn, gemCost, commonRateNode, diamondRate, cap;
  // Arms.
  host::Ref<host::Text> armSkill;
  struct Slot {
    host::Ref<host::Text> name;
    host::Ref<host::Image> type;
    host::NodeRef hero, holy, btn;
  };
  std::array<Slot, 4> slots;
  // Awakening.
  std::array<host::Ref<host::Text>, 3> wakeLabel, wakeValue;
  struct Stage {
    host::NodeRef node, fx, bar, flash;
    host::Ref<host::Image> fill;
    host::Ref<host::Text> text;
  };
  std::array<Stage, 5> stages;
  host::NodeRef wakeCosts, wakeCap, awakenBtn;
  host::Ref<host::Text> wakeChip, wakeStone, wakeScroll, wakeGold, scrollName;
  // The arms reveal.
  host::NodeRef reveal;
  struct Place {
    host::NodeRef fx, hero, holy, skill;
    host::Ref<host::Image> skillIcon;
    host::Ref<host::Text> skillName, skillText;
  };
  std::array<Place, 4> places;
  void Bind(host::Binder& b);
};

}  // namespace legend

class LegendPanel : public PlainScreen {
public:
  using State = legend::LegendState;

  explicit LegendPanel(Client& c);
  ~LegendPanel() override;

  void Awake(host::Node& root) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Break();
  void OnHelpClick();
  void OnPointerEndDrag();

  // The shell.
  void SetGridHoly();
  void RefreshSummon();
  void SetTopFx();
  bool FlushRedPoint() const;
  void GreyCells();
  void ShowElectMarker();

  // The models.
  void ShowLegendHoly();
  void ShowLegendHero();
  void ShowArmsHero();
  void RecyclelegendHolyGo();
  void RecyclelegendHeroGo();
  void RecycleHeroGo();

  // The relic view.
  void CutLegend(int index);
  void RefreshHoly();
  void InitialHoly();
  void LegUpStar();
  void SelectLegend();
  void ShowGetHoly(int64_t relic);
  void ExlegHeroActive();

  // Feeding.
  void AddHolyExp();
  void RefreshExPanel();
  void ExpActive();
  void AddExpItem(int cell);
  void SubExpItem(int cell);
  void HolyUpLV();

  // Infusion.
  void CommonRefine();
  void DiamondRefine();

  // The legendary hero.
  void CutLegendHeroPanel();
  void Cutoption(int tab);
  void InitialCast();
  void RefreshCast();
  void LegHeroCommonUp();
  void LegHerodiamondUp();
  void CutArms();
  void ShowHerosMess(int slot);
  void OpenExArmsPanel(int64_t relic);
  void ExArmsActive();
  void CutAwaken();
  void LegHeroAwaken();

  const State& state() const { return state_; }
  const RedPointFeeder& redPoint() const { return redPoint_; }
  bool Busy() const;
  // The models pooled or shown now, for the soak tests.
  std::size_t PooledModels() const;

private:
  struct Models;
  struct Steps;
  friend struct Steps;

  const RecordRows& Rows() const;
  // False before the tables were read: the screen then builds and shows with nothing drawn.
  bool HasTables() const;
  const HolyBean* CurHoly() const;
  const HolyRow* CurRow() const;
  const LegendBean* CurLegend() const;
  const LegendheroRow* CurLegendRow() const;
  int64_t Held(int64_t item) const;
  void Grey(const host::NodeRef& node, bool grey, bool takesTaps);
  void Toast(std::string_view text);
  void PlayGrowFx();
  // Draws what an item change touches: the page switched on.
  void OnItemChanged(int64_t item);
  void Redraw();
  void SkillLines(const HolyRow& row, int64_t star);
  void AttrLines(const HolyRow& row, const HolyBean* holy, std::string_view colon);
  void StarFigures(int64_t star);
  void StarBox(const HolyRow& row, int64_t star);
  void DrawRefineArea(bool owned);
  void ShowFly(int up);
  void ShowAttachFx();
  void FillCast(int64_t level, const LegendBean* legend);
  double AverageAttack() const;
  void ApplyHeroUp(const protocol::RelicHeroUpReply& r, const legend::HeroTarget& t, Deductions& pay);
  void StopNamedTimers();
  void ElectButton();
  // A single named timer, stopped first when it runs, that ends with the showing.
  void Once(std::string_view name, double delay, std::function<void()> fn);
  void CountExpPreview();
  void FeedText(int cell);
  void Arrival(int64_t relic);
  void ShowExlegendHero(int64_t relic);
  void Flash(int stage);
  void ClearShowcase();
  void ClearReveal();
  void BindStrip(host::Binder& b);
  void BindTaps(host::Binder& b);
  void BindHeroTabs(host::Binder& b);
  void LoadPortraits();
  void BindModels(host::Binder& b);
  void ReleaseModels();
  // A model for a popup, not pooled: its bundle released at once, layer 5, "idle_1" looping.
  host::Node* PopupModel(ModelPool<int64_t>& pool, int64_t key, host::Node& parent, double scale, double y);

  State state_;
  legend::PlateWidgets plate_;
  legend::RelicWidgets relic_;
  legend::FeedWidgets feed_;
  legend::ShowcaseWidgets showcase_;
  legend::HeroWidgets hero_;
  std::array<legend::StripCell, legend::kCells> cells_;
  std::array<bool, legend::kRelics> ringGone_{};
  int64_t barsDrawnFor_ = 0;  // the relic whose armed heroes' pictures and labels are drawn
  host::NodeRef strip_, content_, holyStage_, heroStage_;
  std::unique_ptr<TabStrip> tabs_;
  std::unique_ptr<Models> models_;
  std::vector<host::NodeRef> showcaseModels_, revealModels_;
  std::vector<QuantityPicker> pickers_;
  StarRow stageRow_;
  PageRedraw page_;
  std::unique_ptr<Steps> steps_;
  StepAnimator arrival_, reveal_;
  RedPointFeeder redPoint_;
};

}  // namespace client
