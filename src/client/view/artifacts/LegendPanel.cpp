// The relic screen's shell: building, showing and hiding, the strip with its snap, greying and ring
// effects, the summon label, the help page, and the "Holy" dot the module feeds from its load on.
#include "client/view/artifacts/LegendPanel.h"

#include <algorithm>
#include <cmath>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

using namespace legend;

namespace {
// A relic's feed item (its id + 1): the dot and the top effect follow its count.
bool IsRelicFeed(int64_t id) {
  // For a relic with id 42010 the feed item is 42011.
  return std::any_of(kRelicIds.begin(), kRelicIds.end(), [id](int64_t relic) { return id == relic + 1; });
}
}  // namespace

namespace legend {

// The text for a skill's target mode; a mode not listed gives an empty text, so the label is
// blank.
std::string_view TargetText(int64_t mode) {
  switch (mode) {
    case 2:
      return "全體敵軍";
    case 3:
      return "前排敵軍";
    case 5:
      return "隨機3個敵軍";
    case 9:
      return "后排敵軍";
    default:
      return "";
  }
}

double SnapShift(double scrolled) {
  double r = std::fmod(scrolled, kPitch);
  // fmod keeps the sign of its argument, so a strip pulled past its start gives a negative rest.
  // With a pitch of 100, -30 becomes 70.
  if (r < 0) r += kPitch;
  if (r > kCellWidth / 2) r -= kCellWidth;
  return r;
}

// Works out how many levels an amount of experience buys. With costs of 100 and then 150, 180
// gives one level, a rest of 80 and a need of 150. It changes no records, so it can serve as a
// preview.
FeedPreview CountExp(const std::function<const HolyexpRow*(int64_t)>& row, int64_t level, double rest) {
  FeedPreview p;
  p.rest = rest;
  for (;;) {
    const int64_t at = level + p.levels;
    // At the highest level the need is 0 and the experience left over stays in rest, so a caller
    // must not divide by need untested.
    if (at >= kMaxLevel) {
      p.need = 0;
      return p;
    }
    const HolyexpRow* r = row(at);
    // A missing row ends the count like the highest level. So does a cost of zero or less, which
    // would otherwise let the loop climb without using up experience.
    if (!r || !(r->cost1 > 0)) {
      p.need = 0;
      return p;
    }
    p.need = r->cost1;
    // An amount equal to the cost buys the level and leaves a rest of 0.
    if (p.rest < r->cost1) return p;
    p.rest -= r->cost1;
    ++p.levels;
  }
}

// The star nodes are named from 1 to 5 but stored from 0 to 4.
void PlateWidgets::Bind(host::Binder& b) {
  name = b.Require<host::Text>("Plate/Name");
  level = b.Require<host::Text>("Plate/Level");
  type = b.Require<host::Image>("Plate/Type");
  starRow = b.Require("Plate/Stars");
  for (int i = 0; i < 5; ++i)
    stars[i] = b.Require<host::SkeletalAnimator>("Plate/Stars/" + std::to_string(i + 1));
  headNode = b.Require("Head");
  head = b.Require<host::Image>("Head");
  frame = b.Require<host::Image>("Head/Frame");
  headFx = b.Require("Head/Fx");
  summon = b.Require<host::Text>("Head/Summon");
}

}  // namespace legend

LegendPanel::LegendPanel(Client& c)
    : PlainScreen(c, "Legend", {.gate = "Holys"}),
      page_([this] { Redraw(); }),
      arrival_(c, whileEnabled(), [this] { return state_.isShown; }),
      reveal_(c, whileEnabled(), [this] { return state_.isShown; }),
      redPoint_(c.host, "Holy", Announce::FirstAlways, RedPointSink::Trigger(),
                [this] { return FlushRedPoint(); }) {
  steps_ = std::make_unique<Steps>(*this);
  // The module's listeners: they hold whether or not the panel was ever built.
  redPoint_.On<ChangeItem>([](const ChangeItem& e) { return IsRelicFeed(e.id); }).OnEmpty(kInitRedPoint);
  // These listeners live as long as the module, not the view, so they test built before touching
  // widgets. Outside that time the change is picked up by the drawing done when the panel is built
  // or shown.
  host.hub.Listen<ChangeItem>(life, [this](const ChangeItem& e) {
    if (state_.built && IsRelicFeed(e.id)) SetTopFx();
    if (state_.built) OnItemChanged(e.id);
  });
  // The day's count is cleared even while the screen is hidden; just the drawing waits for it to
  // be shown.
  host.hub.ListenEmpty(kNextDay, life, [this] {
    client.Get<GameUser>().relicCount = 0;
    if (state_.isShown) RefreshHoly();
  });
}

LegendPanel::~LegendPanel() = default;

const RecordRows& LegendPanel::Rows() const { return client.Get<Parser>().Records().Rows(); }
bool LegendPanel::HasTables() const { return client.Get<Parser>().TablesRead() > 0; }
const HolyBean* LegendPanel::CurHoly() const { return client.Get<GameUser>().GetHoly(state_.CurId()); }
// Null when the tables have no row for the relic, so callers test it before use.
const HolyRow* LegendPanel::CurRow() const { return Rows().Holy(state_.CurId()); }
const LegendBean* LegendPanel::CurLegend() const {
  return client.Get<GameUser>().GetLegendHero(state_.CurId());
}
// Goes from relic to hero through the relic's row; null when either row is missing.
const LegendheroRow* LegendPanel::CurLegendRow() const {
  const HolyRow* row = CurRow();
  return row ? Rows().Legendhero(row->hero) : nullptr;
}
int64_t LegendPanel::Held(int64_t item) const { return client.Get<GameUser>().GetItemNum(item); }
// Looking grey and taking taps are separate: a relic not yet owned is grey but can still be chosen
// on the strip.
void LegendPanel::Grey(const host::NodeRef& node, bool grey, bool takesTaps) {
  if (host::Node* n = node.get()) GrayAndCancelClick(host.scene, *n, grey, takesTaps, false);
}
void LegendPanel::Toast(std::string_view text) { client.overlay().Toast(text); }
void LegendPanel::PlayGrowFx() {
  if (host::Node* n = relic_.growFx.get())
    if (auto* p = n->Get<host::ParticlePlayer>()) p->Play();
}
bool LegendPanel::Busy() const { return steps_->Busy(); }

void LegendPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Lowered until the widgets are bound, so that an item change does not draw on nodes of an
  // earlier build.
  state_.built = false;
  // A new build has its rings again, so the marks of those destroyed before are dropped and
  // SetTopFx judges them afresh.
  ringGone_ = {};
  barsDrawnFor_ = 0;
  BindStrip(b);
  plate_.Bind(b);
  relic_.Bind(b);
  feed_.Bind(b);
  showcase_.Bind(b);
  hero_.Bind(b);
  holyStage_ = b.Require("HolyStage");
  heroStage_ = b.Require("HeroStage");
  BindModels(b);
  BindTaps(b);
  BindHeroTabs(b);
  LoadPortraits();

  state_.built = true;
  // Chooses the current relic, which GreyCells needs to know which cell to make deaf.
  SetGridHoly();
  GreyCells();
  // Until the first hiding or tap, the current cell still takes taps.
  if (host::Node* n = cells_[static_cast<std::size_t>(state_.curIndex - 1)].node.get()) n->takesTaps = true;
  // The cells after the last relic are fillers: BindStrip gives them no tap, and they stay grey.
  for (int i = kRelics; i < kCells; ++i) Grey(cells_[i].node, true, false);
  RefreshHoly();
  host.resources.UnloadAssetBundle("legend");
}

// The strip of relic cells, one tap each for the relics.
void LegendPanel::BindStrip(host::Binder& b) {
  b.Require<host::ScrollView>("Strip");
  strip_ = b.Require("Strip");
  content_ = b.Require("Strip/Viewport/Content");
  b.EndDrag("Strip", [this](host::Node&, const host::PointerData&) { OnPointerEndDrag(); });
  for (int i = 0; i < kCells; ++i) {
    const std::string path = "Strip/Viewport/Content/" + std::to_string(i + 1);
    StripCell& cell = cells_[i];
    cell.node = b.Require(path);
    cell.select = b.Require(path + "/Select");
    cell.fx = b.Require(path + "/Fx");
    cell.elect = b.Require(path + "/Elect");
    // Relics are numbered from 1 in the handlers and in curIndex, but from 0 in the arrays. The
    // index is captured by value, as the loop variable is gone by the time of a tap.
    if (i < kRelics) b.Tap(path, [this, i](host::Node&) { CutLegend(i + 1); });
  }
}

// The buttons of the relic, feeding and hero pages, and the item details behind their costs.
void LegendPanel::BindTaps(host::Binder& b) {
  b.Tap("Head", [this](host::Node&) { CutLegendHeroPanel(); });
  b.Tap("BattleBtn", [this](host::Node&) { SelectLegend(); });
  b.Tap("UpStar/UpStarBtn", [this](host::Node&) { LegUpStar(); });
  b.Tap("HolyInfo/AddExpBtn", [this](host::Node&) { AddHolyExp(); });
  b.Tap("ExpPanel/Bg", [this](host::Node&) { ExpActive(); });
  b.Tap("ExpPanel/GradeBtn", [this](host::Node&) { HolyUpLV(); });
  for (int i = 0; i < kRelics; ++i) {
    const std::string cell = "ExpPanel/Cells/" + std::to_string(i + 1);
    // The cells follow the order of the strip and pass their number counted from 1.
    b.Tap(cell, [this, i](host::Node&) { AddExpItem(i + 1); });
    b.Tap(cell + "/SubBtn", [this, i](host::Node&) { SubExpItem(i + 1); });
  }
  b.Tap("HolyInfo/Refine/DiamondRefineBtn", [this](host::Node&) { DiamondRefine(); });
  b.Tap("HolyInfo/Refine/CommonRefineBtn", [this](host::Node&) { CommonRefine(); });
  b.Tap("ExHero/CloseBtn", [this](host::Node&) { ExlegHeroActive(); });
  b.Tap("HeroView/Cast/CommonBtn", [this](host::Node&) { LegHeroCommonUp(); });
  b.Tap("HeroView/Cast/DiamondBtn", [this](host::Node&) { LegHerodiamondUp(); });
  b.Tap("HeroView/Cast/Costs/Gold/Icon", [this](host::Node&) { AuxExPanelShowItemDetails(client, kGold); });
  b.Tap("HeroView/Cast/Costs/Stone/Icon",
        [this](host::Node&) { AuxExPanelShowItemDetails(client, kSpiritStone); });
  b.Tap("HeroView/Cast/Costs/Chip/Icon",
        [this](host::Node&) { AuxExPanelShowItemDetails(client, state_.CurId() + 1); });
  b.Tap("HeroView/Awaken/AwakenBtn", [this](host::Node&) { LegHeroAwaken(); });
  b.Tap("HeroView/Awaken/Costs/Chip/Icon",
        [this](host::Node&) { AuxExPanelShowItemDetails(client, state_.CurId() + 1); });
  b.Tap("HeroView/Awaken/Costs/Stone/Icon",
        [this](host::Node&) { AuxExPanelShowItemDetails(client, kSpiritStone); });
  // The scroll depends on the current relic's hero, so it is looked up at the tap. Without a row
  // the tap does nothing.
  b.Tap("HeroView/Awaken/Costs/Scroll/Icon", [this](host::Node&) {
    if (const HolyRow* row = CurRow()) AuxExPanelShowItemDetails(client, row->hero + kScrollOffset);
  });
  b.Tap("HeroView/Awaken/Costs/Gold/Icon", [this](host::Node&) { AuxExPanelShowItemDetails(client, kGold); });
  for (int k = 0; k < 4; ++k)
    b.Tap("HeroView/Arms/Slots/" + std::to_string(k + 1) + "/Btn",
          [this, k](host::Node&) { ShowHerosMess(k + 1); });
  b.Tap("ExArms/Bg", [this](host::Node&) { ExArmsActive(); });
  b.Tap("StoneBtn", [this](host::Node&) { AuxExPanelShowItemDetails(client, kSpiritStone); });
  b.Tap("SummonBtn", [this](host::Node&) { AstrologyPanelCreate(client); });
  b.Tap("HelpBtn", [this](host::Node&) { OnHelpClick(); });
  TapBack(b, "BackBtn", [this](host::Node&) { Break(); });
}

// The hero view's three tabs: levelling, arms and awakening.
void LegendPanel::BindHeroTabs(host::Binder& b) {
  // Made anew for each build, so the strip holds no buttons or pages of an earlier one.
  tabs_ =
      std::make_unique<TabStrip>(host.log, host.resources, "LegendPanel: no tab ", TabStrip::Shared::Inner);
  const std::array<std::pair<const char*, host::NodeRef*>, 3> tabs{
      {{"升級", &hero_.castPage}, {"武裝", &hero_.armsPage}, {"覺醒", &hero_.awakenPage}}};
  // The name serves as the node's path and as the strip's key, and t is the number Cutoption turns
  // back into that name.
  for (int t = 0; t < 3; ++t) {
    const std::string name = tabs[t].first;
    host::NodeRef button = b.Require("HeroView/Tabs/" + name);
    TapTab(b, "HeroView/Tabs/" + name, [this, t](host::Node&) { Cutoption(t); });
    // The arms and awakening pages are drawn on being opened. The level-up page needs no such step
    // here: the switch to the hero view draws it, and Redraw keeps it up to date.
    tabs_->Add({name, button, *tabs[t].second, [this, t] {
                  if (t == 1) CutArms();
                  if (t == 2) CutAwaken();
                }});
  }
}

// The pictures of every relic's legendary hero, in strip order.
void LegendPanel::LoadPortraits() {
  Resource& res = client.Get<Resource>();
  const RecordRows& rows = Rows();
  // Without tables the loop does not run and the pictures stay empty. A relic lacking a row is
  // skipped but keeps its index, so the later pictures still match curIndex.
  for (int i = 0; i < kRelics && HasTables(); ++i) {
    const HolyRow* row = rows.Holy(kRelicIds[i]);
    const LegendheroRow* lr = row ? rows.Legendhero(row->hero) : nullptr;
    if (!lr) continue;
    state_.heroPortraits[i] = host.resources.LoadSpriteFromBundle("legendheropic", "頭像_" + lr->headpic);
    state_.skillIcons[i] = host.resources.LoadSpriteFromBundle("ui_legend", "傳奇英雄技能_" + lr->skiname);
  }
  if (host::Image* icon = relic_.upStarIcon.get(); icon && HasTables())
    icon->sprite = res.GetSprite(state_.CurId() + 1);
  SetSprite(plate_.head, state_.heroPortraits[static_cast<std::size_t>(state_.curIndex - 1)]);
}

void LegendPanel::OnDestroy() {
  // The listeners stay with the module; they leave a panel that is gone alone.
  state_.built = false;
}

void LegendPanel::Start() {
  if (host::Node* s = strip_.get()) {
    s->SetActive(false);
    s->SetActive(true);
  }
  SetTopFx();
}

// Reads the relic's state afresh, because the records may have changed while the screen was
// hidden.
void LegendPanel::OnEnable() {
  PlainScreen::OnEnable();
  state_.isShown = true;
  RefreshHoly();
  SetShown(relic_.battleBtn, true);
  state_.isGetLegHero = false;
  SetTopFx();
  ShowElectMarker();
  // The strip is reset before the first tab is chosen, and curTab is set to match it. Cutoption
  // compares taps with curTab, so the two have to agree.
  state_.curTab = 0;
  tabs_->Reset();
  tabs_->Select("升級");
  // Hiding released the models, so each showing has to take the relic's model again.
  ShowLegendHoly();
}

// Stops what is running and puts the screen back to its opening state: relic view, level-up tab
// and the relic chosen by SetGridHoly. The next showing starts from there.
void LegendPanel::OnDisable() {
  PlainScreen::OnDisable();
  // Clears the stages and slots through the bound nodes before the view is turned back to the
  // relic.
  ReleaseModels();
  // From here a reply that comes late updates the records but plays no effect and opens no reveal,
  // as ApplyHeroUp tests this flag.
  state_.isShown = false;
  state_.curTab = -1;
  tabs_->Reset();
  StopNamedTimers();
  arrival_.Cancel();
  // The reveal is cancelled before its models are destroyed, so that no later step shows its
  // places again.
  reveal_.Cancel();
  ClearReveal();
  ClearShowcase();
  SetShown(feed_.panel, false);
  SetGridHoly();
  SetShown(relic_.stoneBtn, true);
  state_.isUpFXOver = true;
  state_.isGetLegHero = false;
  RefreshHoly();
  SetShown(relic_.upStar, true);
  SetShown(relic_.upStarBtn, true);
  SetShown(plate_.starRow, true);
  // Runs after SetGridHoly, since the cell that takes no taps is the one at the new curIndex.
  GreyCells();
  SetShown(relic_.info, true);
  SetShown(hero_.castPage, true);
  SetShown(hero_.armsPage, false);
  SetShown(hero_.awakenPage, false);
  state_.isHeroView = false;
  SetShown(hero_.view, false);
  SetShown(holyStage_, true);
  SetShown(heroStage_, false);
  SetSprite(plate_.type, {});
  for (host::NodeRef& fly : relic_.fly)
    if (host::Node* n = fly.get()) {
      // The tween is stopped before the position is reset, or it would move the node away again.
      host.tween.Kill(*n);
      n->SetActive(false);
      n->localPosition = {};
    }
}

void LegendPanel::StopNamedTimers() {
  TimerManager& timers = client.Get<TimerManager>();
  for (std::string_view name : {"UpStar", "legendCreatHoly", "legendCreatHero"}) timers.StopTimer(name);
}

void LegendPanel::Break() { ClosePanel(); }

// The help text is optional: without the row or its column the page is opened with no text. The
// view passed on points into the local string, so it is valid just for the length of the call.
void LegendPanel::OnHelpClick() {
  std::optional<std::string> text;
  if (auto row = client.Get<Parser>().GetRules(1)) text = row->String("holy");
  AuxExPanelShowHelpPage(client, "圣物", text ? std::optional<std::string_view>(*text) : std::nullopt);
}

void LegendPanel::OnPointerEndDrag() {
  // The position is read half a second after the drag ends, not at its end. The call is tied to
  // the showing, and the nodes are looked up again when it runs because they may be gone by then.
  host.tween.DelayedCall(
      0.5,
      [this] {
        host::Node* strip = strip_.get();
        host::Node* content = content_.get();
        if (!strip || !content) return;
        auto* view = strip->Get<host::ScrollView>();
        if (!view) return;
        // The distance the strip can scroll: the width of the cells less the visible width, or 0
        // when they fit. With 1000 of cells and 600 visible it is 400, so a position of 0.25 means
        // 100 scrolled.
        const double range = std::max(0.0, kPitch * (kCells - 1) + kCellWidth - strip->sizeDelta.x);
        const double shift = SnapShift(view->normalizedPosition() * range);
        host.tween.MoveTo(*content, host::Vec3{content->localPosition.x + shift, content->localPosition.y, 0},
                          0.1);
      },
      {.owner = &whileEnabled()});
}

// Makes the elected relic the current one, or the first relic when none is elected. An elected id
// that is not on the strip leaves curIndex as it was.
void LegendPanel::SetGridHoly() {
  const int64_t elect = client.Get<GameUser>().GetElectHoly();
  if (elect == 0) {
    state_.curIndex = 1;
  } else {
    for (int i = 0; i < kRelics; ++i)
      if (kRelicIds[i] == elect) state_.curIndex = i + 1;
  }
  for (int i = 0; i < kRelics; ++i) SetShown(cells_[i].select, i + 1 == state_.curIndex);
  if (HasTables()) SetSprite(relic_.upStarIcon, client.Get<Resource>().GetSprite(state_.CurId() + 1));
  // Moves the content left by 114 for each cell before the current one: the first relic stands at
  // 0, the third at -228.
  if (host::Node* c = content_.get()) c->anchoredPosition = {-114.0 * (state_.curIndex - 1), 0};
}

// A relic not yet owned looks grey but takes taps, so it can be viewed. The current cell takes
// none, as choosing it again would change nothing.
void LegendPanel::GreyCells() {
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  for (int i = 0; i < kRelics; ++i) {
    // A relic the tables do not describe stays grey and deaf.
    const ConfigTable& holy = parser.Table(TableId::Holy);
    const bool described = holy.Contains(kRelicIds[i]);
    const bool owned = user.GetHoly(kRelicIds[i]) != nullptr;
    Grey(cells_[i].node, !owned || !described, described && i + 1 != state_.curIndex);
  }
}

// Marks the relic the user has elected. This is apart from the select mark, which follows the
// relic being viewed.
void LegendPanel::ShowElectMarker() {
  const int64_t elect = client.Get<GameUser>().GetElectHoly();
  for (int i = 0; i < kRelics; ++i) SetShown(cells_[i].elect, kRelicIds[i] == elect);
}

// The label belongs to the portrait, which shows the other side: in the relic view it tells
// whether the hero is summoned, in the hero view whether the relic is owned.
void LegendPanel::RefreshSummon() {
  const HolyBean* holy = CurHoly();
  bool summoned = false;
  if (!state_.isHeroView) {
    summoned = CurLegend() != nullptr;
  } else {
    summoned = holy != nullptr;
  }
  SetText(plate_.summon, summoned ? "已召喚" : "未召喚");
  if (host::Node* h = plate_.headNode.get()) {
    // The portrait keeps its taps in every state: only its look is greyed.
    h->grey = !summoned;
    if (host::Node* f = h->FindChild("Frame")) f->grey = !summoned;
  }
  // The stars are the relic's in both views; without the relic they keep their last state.
  if (holy) StarFigures(holy->star);
}

// Lights the stars from the left: with 3 stars the first three play idle_2 and the last two
// idle_1.
void LegendPanel::StarFigures(int64_t star) {
  for (int i = 0; i < 5; ++i)
    if (host::SkeletalAnimator* a = plate_.stars[i].get()) a->Play(i + 1 <= star ? "idle_2" : "idle_1", true);
}

// Updates the ring on each relic's cell. It shows while the relic is not owned and its fragments
// reach kActivateCount.
void LegendPanel::SetTopFx() {
  const GameUser& user = client.Get<GameUser>();
  for (int i = 0; i < kRelics; ++i) {
    host::Node* fx = cells_[i].fx.get();
    if (user.GetHoly(kRelicIds[i])) {
      // An owned relic's ring never comes back.
      if (fx && !ringGone_[i]) fx->Destroy();
      // Marks the ring as gone so that later calls do not destroy it a second time.
      ringGone_[i] = true;
      continue;
    }
    if (!fx) continue;
    const bool lit = user.GetItemNum(kRelicIds[i] + 1) >= kActivateCount;
    fx->SetActive(lit);
    if (auto* p = fx->Get<host::ParticlePlayer>(); p && lit) p->Play();
  }
}

// Follows the rule of the rings, a relic not owned with enough fragments, but answers once for the
// whole strip. Below the level limit the answer is no, whatever is held.
bool LegendPanel::FlushRedPoint() const {
  const GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::Holys) return false;
  for (int64_t id : kRelicIds)
    if (!user.GetHoly(id) && user.GetItemNum(id + 1) >= kActivateCount) return true;
  return false;
}

// Decides whether a changed item matters to the page on view. Changes go to page_, whose callback
// is Redraw, so nothing is drawn directly here.
void LegendPanel::OnItemChanged(int64_t item) {
  const bool money = item == kSpiritStone || item == kGem || item == kGold;
  const bool chip = item == state_.CurId() + 1;
  if (!state_.isHeroView) {
    // The current relic's fragments too: they decide activation and the star-up.
    if (money || chip) page_.Changed();
    return;
  }
  // The arms page shows no amounts, so it has no branch and item changes do not redraw it.
  if (Shown(hero_.castPage)) {
    if (money || chip) page_.Changed();
  } else if (Shown(hero_.awakenPage)) {
    const HolyRow* row = CurRow();
    if (item == kGem || item == kGold || chip || (row && item == row->hero + kScrollOffset)) page_.Changed();
  }
}

// Draws the page on view again. The built test is needed because the call can come from the
// module's listeners, and the order tells which hero page is open; level-up is what remains when
// neither other page is shown.
void LegendPanel::Redraw() {
  if (!state_.built) return;
  if (!state_.isHeroView) {
    RefreshHoly();
  } else if (Shown(hero_.awakenPage)) {
    CutAwaken();
  } else if (Shown(hero_.armsPage)) {
    CutArms();
  } else if (CurLegend()) {
    // The same choice as on entering the hero view: a summoned hero is drawn at its own level,
    // otherwise the level 1 page is shown.
    RefreshCast();
  } else {
    InitialCast();
  }
}

}  // namespace client
