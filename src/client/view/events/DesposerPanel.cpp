// The treasure hunt.
#include "client/view/events/DesposerPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/DuoBao.h"
#include "client/protocols/Warehouse.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// The same bundle name serves all four row prefabs in Awake, and the pictures come from a second
// bundle; each is unloaded there once its loads are done.
constexpr std::string_view kBundle = "desposer", kPictures = "ui_desposer";
// Indexed by level minus one, so the order of the colours is the order of the levels: level 1 is
// the first, level 4 the last.
constexpr std::string_view kColours[] = {"藍色", "紫色", "金色", "紅色"};
// Slot 0 is blank so that a tab number indexes its own name. The same strings are the keys given
// to the tab strip in Awake and to Select in OnSelectTab, so both must read them from here.
constexpr std::string_view kTabNames[] = {"", "尋寶", "單筆充值", "每日消耗", "積分獎勵", "兌換商店"};
constexpr std::string_view kEightLabel = "尋寶八折剩余時間", kNineLabel = "尋寶九折剩余時間";
// Length in seconds of one slide tick: thirty ticks to a second, hence 30 ticks for the tick
// preview and 6 for the 0.2 second hunt slide.
constexpr double kStep = 1.0 / 30;

std::string Num(int64_t n) { return host::FormatNumber(n); }
// Places the four levels along the slider at 0, 0.333, 0.666 and 0.999 for levels 1 to 4.
double SliderOf(int64_t level) { return static_cast<double>(level - 1) * 0.333; }

// Reads a flat id, count, id, count list as rewards. The k + 1 test drops an unpaired last number,
// so {5, 10, 7} gives the single reward 5 × 10, and an empty list gives none.
std::vector<Reward> Pairs(const std::vector<int64_t>& flat) {
  std::vector<Reward> out;
  for (std::size_t k = 0; k + 1 < flat.size(); k += 2) out.push_back({flat[k], flat[k + 1], std::nullopt});
  return out;
}

}  // namespace

// The hub and recharge listeners are registered here rather than in OnEnable, so they also run
// while the screen is hidden and before its nodes are bound. That is why the handlers keep info_
// and the dot up to date first and test shown_ before drawing.
DesposerPanel::DesposerPanel(Client& c)
    : Screen(c, "Desposer"),
      dot_(host, "Desposer", Announce::FirstAlways, RedPointSink::SceneInit(),
           [this] { return ComputeDot(); }),
      recharges_(c),
      huntAnim_(c, whileEnabled(), [this] { return IsShown(); }),
      tickAnim_(c, whileEnabled(), [this] { return IsShown(); }),
      glows_(c, life, EffectRules{.cleanUpTimer = "DesposerFx"}),
      slots_(c, glows_, RewardSlotsOpeners(c), {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}}),
      named_(c, glows_, RewardSlotsOpeners(c),
             {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .showName = true, .countOfOneEmpty = true}) {
  // ComputeDot fills tabDots_ as a side effect of working out the main dot; this step carries
  // those values to the tab nodes.
  dot_.Then([this](bool) { ShowTabDots(); });
  // The wait is drawn in milliseconds and turned into seconds, so the request leaves between about
  // 0.5 and 2 seconds after the event.
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] {
    host.coroutines.Start(pausing_, Pause(static_cast<double>(host.random.Range(500, 2000)) / 1000.0));
  });
  host.hub.ListenEmpty(kNextDay, listening_, [this] { OnNextDay(); });
  host.hub.Listen<ChangeItem>(listening_, [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  recharges_.Listen(listening_, [this](Money paid) { OnCredited(paid); });
}

DesposerPanel::~DesposerPanel() = default;

// Bundles the table rows, the bag lookup and the log for the DuoBaoInfo rules. It is built anew
// for each use and its lookup captures this panel, so it must not be kept longer than the panel
// lives.
DuoBaoWorld DesposerPanel::World() const {
  return DuoBaoWorld{client.Get<Parser>().Records().Rows(), [this](int64_t id) { return Held(id); },
                     host.log};
}

// The bag is the source for all the counts and affordability tests on this screen; nothing here
// caches an item count except info_->score, which OnChangeItem copies back from the bag.
int64_t DesposerPanel::Held(int64_t id) const { return client.Get<GameUser>().GetItem(id); }

// ---- The feeder ----

host::Coroutine DesposerPanel::Pause(double seconds) {
  // Suspends without blocking the frame and then asks for fresh state; the init and next-day
  // events both come through here.
  co_await host::WaitForSeconds(seconds);
  RequestInfo();
}

// Background refresh: the reply goes to Apply with screen false, so it updates state and dots and
// redraws a shown panel, but does not move the player back to the hunt tab.
void DesposerPanel::RequestInfo() {
  refresh_.Send(client.Get<Network>(), protocol::RequestDuoBaoInfo{},
                [this](const protocol::DuoBaoInfoReply& r) { Apply(r, false); });
}

void DesposerPanel::OnNextDay() {
  // Uses the cycle of the last reply, since the new day's state has not been asked for yet; the
  // request below follows whether or not the panel closed.
  if (shown_ && cycle_ > 3) ClosePanel();
  host.coroutines.Start(pausing_, Pause(static_cast<double>(host.random.Range(500, 2000)) / 1000.0));
}

// Both the background refresh and the opening request end here. With screen true the reply also
// writes soul and score into the bag, fills the dates and starts on the hunt tab; with false it
// only refreshes what is already there.
void DesposerPanel::Apply(const protocol::DuoBaoInfoReply& r, bool screen) {
  const DuoBaoWindow window = DuoBaoWindow::Of(r.day, r.dayth, client.Get<GameUser>().open);
  // Stored before the closed-window return, so OnNextDay and ComputeDot work from the newest
  // window even when there is nothing to show.
  cycle_ = window.cycle;
  dayth_ = window.dayth;
  windowOpen_ = window.open;
  ScenePanelSetButtonActive(client, "duobaobtn", window.open, window.daysToOpen);
  if (!window.open) {
    // info_ keeps its earlier value on this path. It is windowOpen_ being false that makes
    // ComputeDot clear all the dots.
    dot_.Mark();
    if (screen && shown_) ClosePanel();
    return;
  }
  // Replaces the whole state, including spend, counts and discount time that were adjusted locally
  // since the last reply. Reply handlers therefore look rows up again by key instead of keeping
  // pointers.
  info_ = DuoBaoInfo::New(r, nowtime(client), World());
  dot_.Mark();
  if (!screen) {
    if (shown_) FlushTabContent();
    return;
  }
  SetText(datesText_, window.Dates(nowtime(client)));
  GameUser& user = client.Get<GameUser>();
  // Soul and score go into the bag before the drawing below, because ShowCounts reads both through
  // Held and would otherwise show the old numbers.
  user.SaveItem(GameConst::n_statue, info_->soul);
  user.SaveItem(GameConst::n_score, info_->score);
  ShowCounts();
  FlushTabContent();
  if (tabs_) tabs_->Reset();
  // With tab_ cleared, OnSelectTab does not take the hunt tab for the current one and return
  // early. The FlushTabContent call above has marked the lists that are not on show as stale, and
  // they are drawn when their tab is chosen.
  tab_ = kNone;
  OnSelectTab(kHunt);
}

// Works out each reward tab's dot into tabDots_ and returns whether one of them is lit. The array
// is cleared first, so a closed window or missing info leaves no old dot behind.
bool DesposerPanel::ComputeDot() {
  tabDots_ = {};
  if (!info_ || !windowOpen_) return false;
  const DuoBaoWorld world = World();
  // The four checks are stored one by one rather than joined with ||, which would stop at the
  // first hit and leave the later tabs' dots unset.
  tabDots_[kSingle] = CheckRechargeDaily(*info_, world);
  tabDots_[kSpend] = CheckDailyItems(*info_, world);
  tabDots_[kScore] = CheckScoreDaily(*info_, world);
  tabDots_[kStore] = CheckStoreDaily(*info_, world);
  return tabDots_[kSingle] || tabDots_[kSpend] || tabDots_[kScore] || tabDots_[kStore];
}

void DesposerPanel::ShowTabDots() {
  // ComputeDot sets no entry for the hunt tab, so its dot is hidden by this loop while the other
  // four follow their checks.
  for (int tab = kHunt; tab <= kStore; ++tab) SetShown(tabRed_[static_cast<std::size_t>(tab)], tabDots_[tab]);
}

void DesposerPanel::SetTabRed(int tab, bool on) {
  if (tab < kHunt || tab > kStore) {
    host.log.LogError("DesposerPanel.SetTabRed error,tab is error,tab:" + Num(tab));
    return;
  }
  SetShown(tabRed_[static_cast<std::size_t>(tab)], on);
}

// Keeps info_ in step with the bag between server replies, then redraws just the parts that depend
// on the changed item. Before the first reply there is no state to keep and the event is dropped.
void DesposerPanel::OnChangeItem(int64_t id, int64_t delta) {
  if (!info_) return;
  // Gem losses count toward the daily spending goals: a delta of -50 raises spend by 50. Gains are
  // ignored, so buying gems does not lower the progress.
  if (id == CurrencyBar::kGem && delta < 0) info_->spend += -delta;
  if (id == GameConst::n_score) info_->score = Held(GameConst::n_score);
  // Marked before the shown_ test, so the dots follow these items while the panel is hidden. These
  // three are the items whose change can make a goal or an exchange available.
  if (id == CurrencyBar::kGem || id == GameConst::n_statue || id == GameConst::n_score) dot_.Mark();
  if (!shown_) return;
  if (id == CurrencyBar::kGem) {
    // Spending progress moves only on a loss, whereas the store rows are redrawn on gains too,
    // because a gain can turn the lacking button into the buying one.
    if (delta < 0) SetCostDailyItems();
    SetStoreDailyItems();
  } else if (id == GameConst::n_statue) {
    ShowCounts();
    SetStoreDailyItems();
  } else if (id == GameConst::n_score) {
    ShowCounts();
    SetScoreDailyItems();
    // Exchange prices are paid in score too.
    SetStoreDailyItems();
  } else if (id == GameConst::n_huntTreasure) {
    SetText(tokenCount_, Num(Held(id)));
  } else if (id == GameConst::n_cangbaotu) {
    SetText(mapCount_, Num(Held(id)));
    // The cost tip switches from gems to maps when the first maps arrive, which shows as the gain
    // being all that is held: from 0 to 3, delta 3 equals 3 held and it redraws; from 2 to 5,
    // delta 3 differs from 5 and the tip already shows maps. When a hunt spends the last map,
    // PlayHunt redraws the tip.
    if (delta > 0 && Held(id) == delta) SetCostTip();
  }
}

void DesposerPanel::OnCredited(Money paid) {
  if (!info_) return;
  // Credit picks the row the payment counts for and returns its key; an empty result means that no
  // row changed, so neither the dot nor the list needs work.
  const auto key = info_->Credit(paid, Money::Overseas(client.Get<GameVersion>()), World());
  if (!key) return;
  dot_.Mark();
  if (!shown_) return;
  // Cells are addressed by place, so the key is turned into a place by walking the rows. If
  // another tab is on show, SetRechargeDailyItem only marks the list stale.
  for (int64_t p = 1; p <= info_->Singles(); ++p)
    if (const DuoBaoSingle* row = info_->Single(p); row && row->key == *key) SetRechargeDailyItem(p);
}

// ---- The panel ----

void DesposerPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  bar_.emplace(client, CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"), TopBarActions(client));
  bar_->Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  soulText_ = b.Require<host::Text>("Info/Soul");
  scoreText_ = b.Require<host::Text>("Info/Score");
  datesText_ = b.Require<host::Text>("Info/Dates");
  SetText(datesText_, "");
  // The strip switches buttons and pages, while tab_ records which tab's list may be drawn;
  // OnSelectTab keeps the two in step.
  tabs_.emplace(host.log, host.resources, "DesposerPanel.OnSelectTab error,tab:");
  for (int tab = kHunt; tab <= kStore; ++tab) {
    const std::size_t t = static_cast<std::size_t>(tab);
    const std::string at = "Tabs/Tab" + Num(tab);
    // Taps go through OnSelectTab instead of straight to the strip, so a running hunt can block
    // the switch.
    TapTab(b, at, [this, tab](host::Node&) { OnSelectTab(tab); });
    tabRed_[t] = b.Require(at + "/red");
    pages_[t] = b.Require("Pages/Page" + Num(tab));
    // The strip calls show when the page appears, and DrawTab then draws the list if it was put
    // off while the page was hidden.
    tabs_->Add(
        {.name = std::string(kTabNames[t]), .button = b.Require(at), .page = pages_[t], .show = [this, tab] {
           DrawTab(tab);
         }});
  }
  // The hunt page.
  const std::string hunt = "Pages/Page1/";
  // Boxes count from 1, and so do the arrays for pictures, effects and markers; slot 0 stays
  // unused.
  for (int64_t box = 1; box <= 4; ++box) {
    const std::string at = hunt + "Boxes/Box" + Num(box);
    b.Tap(at, [this, box](host::Node&) { OnDesposerHeroClick(box); });
    boxPics_[static_cast<std::size_t>(box)] = b.Require<host::Image>(at);
    boxFx_[static_cast<std::size_t>(box)] = b.Require(at + "/Fx");
    markers_[static_cast<std::size_t>(box)] = b.Require(hunt + "Level/Marker" + Num(box) + "/On");
  }
  slider_ = b.Require<host::Slider>(hunt + "Level/Slider");
  centerBg_ = b.Require(hunt + "Center/Bg");
  centerFx_ = b.Require(hunt + "Center/Fx");
  // This price plate is the control that starts a hunt. PlayHunt hides it during the show, and
  // SetCostTip brings it back.
  costTip_ = b.Tap(hunt + "Center/CostTip", [this](host::Node&) { OnDesposerCenterClick(); });
  mapCost_ = b.Require(hunt + "Center/CostTip/Map");
  gemCost_ = b.Require(hunt + "Center/CostTip/Gem");
  priceText_ = b.Require<host::Text>(hunt + "Center/CostTip/Gem/Price");
  // In spite of its path, this button sends no request: it turns the token tick on or off. The
  // hunt starts from the cost tip in the centre.
  b.Tap(hunt + "HuntBtn", [this](host::Node&) { OnDesposerHuntClick(); });
  tickMark_ = b.Require(hunt + "HuntBtn/Tick");
  tokenCount_ = b.Require<host::Text>(hunt + "HuntCount");
  mapCount_ = b.Require<host::Text>(hunt + "MapCount");
  discountBtn_ = b.Tap(hunt + "DiscountBtn", [this](host::Node&) { OnDesposerDiscountClick(); });
  countdown_ = b.Require(hunt + "Countdown");
  countdownLabel_ = b.Require<host::Text>(hunt + "Countdown/Label");
  countdownTime_ = b.Require<host::Text>(hunt + "Countdown/Time");
  // The reward tabs: cells bound once, each finding its row by its place when tapped.
  const std::pair<int, std::string_view> kCells[] = {{kSingle, "DesposerSingleItem"},
                                                     {kSpend, "DesposerGoalItem"},
                                                     {kScore, "DesposerGoalItem"},
                                                     {kStore, "DesposerStoreItem"}};
  // The spending and score tabs use the same prefab but have separate pools, because their buttons
  // lead to different handlers.
  for (auto [tab, prefab] : kCells) {
    const std::size_t t = static_cast<std::size_t>(tab);
    lists_[t] = b.Require("Pages/Page" + Num(tab) + "/List");
    // The copy named tab is made in the capture because the loop variable is a structured binding;
    // the stored callback needs its own value once the loop has moved on.
    auto bind = [this, tab = tab](host::Node& cell) {
      if (!behaviour_) return;
      // IndexOf counts from 0 and the rows of DuoBaoInfo from 1, so the first cell yields 1.
      // Working it out at the tap matters because one bound cell can stand for different rows
      // after a rebuild.
      auto position = [&cell] { return static_cast<int64_t>(CellPool::IndexOf(cell)) + 1; };
      // Binds a child button if the prefab has it; a missing path is passed over without an error.
      auto tapOn = [&](std::string_view path, std::function<void(int64_t)> fn) {
        if (host::Node* n = cell.Find(path))
          behaviour_->BindTap(*n, [position, fn = std::move(fn)](host::Node&) { fn(position()); });
      };
      switch (tab) {
        case kSingle:
          tapOn("ChargeBtn", [this](int64_t p) { OnRechargeItemBtn(p, false); });
          tapOn("ClaimBtn", [this](int64_t p) { OnRechargeItemBtn(p, true); });
          break;
        case kSpend:
          tapOn("Btn", [this](int64_t p) { OnCostItemBtn(p); });
          break;
        case kScore:
          tapOn("Btn", [this](int64_t p) { OnScoreItemBtn(p); });
          break;
        // Both store buttons share one handler. OnStoreItemBtn checks the row's status itself, so
        // a tap on the lacking button ends in the toast about missing materials.
        default:
          tapOn("BuyBtn", [this](int64_t p) { OnStoreItemBtn(p); });
          tapOn("LackBtn", [this](int64_t p) { OnStoreItemBtn(p); });
          break;
      }
    };
    cells_[t] = CellPool(host.scene, host.resources.LoadAssetFromBundle(kBundle, prefab), {.bindOnce = bind});
  }
  // Unloaded after the loop, since each pass still loads its prefab from this bundle.
  host.resources.UnloadAssetBundle(kBundle);
  glows_.Bind(b.Require("EffectPool"));
  // The popups.
  awardsPop_ = b.Require("AwardsPop");
  awardCells_ = b.Require("AwardsPop/Cells");
  b.Tap("AwardsPop/CloseBtn", [this](host::Node&) { OnCloseAwardsPanel(); });
  discountPop_ = b.Require("DiscountPop");
  TapBack(b, "DiscountPop/Bg", [this](host::Node&) { OnCloseDiscountPanel(); });
  b.Tap("DiscountPop/Left", [this](host::Node&) { OnOpenBuyProp(GameConst::n_treasureEightDiscount); });
  b.Tap("DiscountPop/Right", [this](host::Node&) { OnOpenBuyProp(GameConst::n_treasureNineDiscount); });
  eightCount_ = b.Require<host::Text>("DiscountPop/Left/Count");
  nineCount_ = b.Require<host::Text>("DiscountPop/Right/Count");
  usePop_ = b.Require("UsePop");
  TapBack(b, "UsePop/Bg", [this](host::Node&) { OnCloseBuyPropPanel(); });
  b.Tap("UsePop/OkBtn", [this](host::Node&) { OnOkBuyPropBtn(); });
  useTip_ = b.Require<host::Text>("UsePop/Tip");
  useOwned_ = b.Require<host::Text>("UsePop/Owned");
  useCell_ = b.Require("UsePop/Cell");
  // The sixteen box pictures.
  for (int64_t level = 1; level <= 4; ++level)
    for (int64_t box = 1; box <= 4; ++box)
      boxSprites_[static_cast<std::size_t>((level - 1) * 4 + box)] =
          host.resources.LoadSpriteFromBundle(kPictures, GetSoulHeroPic(level, box));
  // By now the sixteen sprites sit in boxSprites_ at (level - 1) × 4 + box, slots 1 to 16, so
  // SetFourHero can change pictures without loading again.
  host.resources.UnloadAssetBundle(kPictures);
}

// Shows the screen with whatever is known and asks for fresh state; the page content and the first
// tab follow when the reply reaches Apply.
void DesposerPanel::OnEnable() {
  shown_ = true;
  // Takes back the clean-up that OnDisable scheduled, so a quick reopening keeps its pooled
  // effects.
  glows_.StopCleanUp();
  // Tied to the enabled time, so the discount countdown stands still while the screen is hidden;
  // the opening reply then brings a new info_ with its own time.
  host.hub.ListenEmpty(kGlobalTimerStep, whileEnabled(), [this] { OnGlobalTimerStep(); });
  if (bar_) bar_->OnEnable(whileEnabled());
  // FlushTabContent refreshes the map count but not this token count, so it is set at opening and
  // afterwards by OnChangeItem.
  SetText(tokenCount_, Num(Held(GameConst::n_huntTreasure)));
  SetShown(awardsPop_, false);
  SetShown(discountPop_, false);
  SetShown(usePop_, false);
  opening_.Send(client.Get<Network>(), protocol::RequestDuoBaoInfo{},
                [this](const protocol::DuoBaoInfoReply& r) { Apply(r, true); });
}

void DesposerPanel::OnDisable() {
  // Cleared before the animations are cancelled, because the end step of the hunt show tests
  // shown_ to decide whether to redraw the wheel.
  shown_ = false;
  huntAnim_.Cancel();
  tickAnim_.Cancel();
  hunt_.Clear();
  // Ends the hold that a hunt show may still have. A guard left busy would make OnSelectTab refuse
  // the hunt tab at the next opening.
  hunt_.EndHold();
  // With no current tab, Stale is true for all four lists, so replies that arrive while hidden
  // leave marks instead of building cells.
  tab_ = kNone;
  chosen_ = 0;
  if (tabs_) tabs_->Reset();
  if (info_)
    dot_.Mark();
  else
    CheckRedStatus(nullptr, World());
  glows_.ScheduleCleanUp();
}

void DesposerPanel::OnDestroy() {
  tabs_.reset();
  bar_.reset();
  // Handlers and fill methods test this pointer before using it, so late calls after the nodes are
  // gone do no binding.
  behaviour_ = nullptr;
}

void DesposerPanel::ShowCounts() {
  SetText(soulText_, Num(Held(GameConst::n_statue)));
  SetText(scoreText_, Num(Held(GameConst::n_score)));
}

// Takes one from the discount time per timer step. On the step from 1 to 0 it shows zero, then
// puts the discount button back and returns the gem price to its full value; after that the first
// test ends each call.
void DesposerPanel::OnGlobalTimerStep() {
  if (!info_ || info_->time <= 0) return;
  --info_->time;
  SetText(countdownTime_, ConvertTime(static_cast<double>(info_->time)));
  if (info_->time <= 0) {
    SetDiscountBtn();
    SetCostTip();
  }
}

// ---- The hunt page ----

std::string DesposerPanel::GetSoulHeroPic(int64_t level, int64_t box) {
  // Levels outside 1 to 4 take the nearest colour instead of reading past the table. Level 3 with
  // box 2 gives 聚魂圖標_金色_02.
  const std::size_t colour = static_cast<std::size_t>(std::clamp<int64_t>(level, 1, 4) - 1);
  return "聚魂圖標_" + std::string(kColours[colour]) + "_0" + Num(box);
}

// Brings the hunt page and all reward lists into line with info_. Lists not on show are only
// marked stale, so calling this with no tab selected is cheap.
void DesposerPanel::FlushTabContent() {
  if (!info_) return;
  SetFourHero(info_->level);
  SetLevel(info_->level);
  SetDiscountBtn();
  SetCostTip();
  // The slider and pictures were just set to the real level, so the preview tick is dropped with
  // them; otherwise the tick would stand beside a wheel that no longer shows level 3.
  tick_ = false;
  SetShown(tickMark_, false);
  SetText(mapCount_, Num(Held(GameConst::n_cangbaotu)));
  SetRechargeDailyItems();
  SetCostDailyItems();
  SetScoreDailyItems();
  SetStoreDailyItems();
  dot_.Mark();
}

// Swaps the four pictures for those of one level; level 2, box 3 is sprite (2 - 1) × 4 + 3 = 7. A
// level outside 1 to 4 leaves the current pictures alone.
void DesposerPanel::SetFourHero(int64_t level) {
  if (level < 1 || level > 4) return;
  for (int64_t box = 1; box <= 4; ++box)
    SetSprite(boxPics_[static_cast<std::size_t>(box)],
              boxSprites_[static_cast<std::size_t>((level - 1) * 4 + box)]);
}

void DesposerPanel::SetMarkers(int64_t level) {
  for (int64_t k = 1; k <= 4; ++k) SetShown(markers_[static_cast<std::size_t>(k)], k == level);
}

// Jumps to a level without a slide, moving slider and marker together. The box pictures are
// separate and need SetFourHero.
void DesposerPanel::SetLevel(int64_t level) {
  if (host::Slider* s = slider_.get()) s->SetValueWithoutNotify(SliderOf(level));
  SetMarkers(level);
}

// The discount button and the countdown exclude each other, so a second token cannot be started
// from here while one runs. A couple of 1 stands for eight tenths, other values are labelled nine
// tenths.
void DesposerPanel::SetDiscountBtn() {
  const bool running = info_ && info_->time > 0;
  SetShown(discountBtn_, !running);
  SetShown(countdown_, running);
  if (!running) return;
  SetText(countdownLabel_, info_->couple == 1 ? kEightLabel : kNineLabel);
  SetText(countdownTime_, ConvertTime(static_cast<double>(info_->time)));
}

// Shows what the next hunt costs: a map if one is held, else gems at the full or discounted price.
// The number is for display; the amount really taken comes back in the hunt reply. It also makes
// the tip visible again after PlayHunt hid it.
void DesposerPanel::SetCostTip() {
  SetShown(costTip_, true);
  const bool maps = Held(GameConst::n_cangbaotu) > 0;
  SetShown(mapCost_, maps);
  SetShown(gemCost_, !maps);
  if (maps) return;
  int64_t price = kGemPrice;
  if (info_ && info_->time > 0) price = info_->couple == 1 ? kEightPrice : kNinePrice;
  SetText(priceText_, Num(price));
}

void DesposerPanel::OnSelectTab(int tab) {
  // Switching is refused from the hunt request until its show frees the guard, so the wheel is not
  // left in the middle of a hunt; choosing the current tab does nothing.
  if (!tabs_ || hunt_.Busy() || tab == tab_) return;
  if (tab < kHunt || tab > kStore) {
    host.log.LogError("DesposerPanel.OnSelectTab error,tab:" + Num(tab));
    return;
  }
  const int was = tab_;
  // Select can call DrawTab at once, and the list methods there compare tab_ with their own tab.
  // Set afterwards, tab_ would still name the old page, and the new list would be marked stale
  // again instead of drawn.
  tab_ = tab;  // the page's rows are drawn as it shows
  if (tabs_->Select(kTabNames[static_cast<std::size_t>(tab)]) != TabStrip::Outcome::Switched) {
    // The strip did not switch, so the old number returns and later updates keep going to the page
    // still on show.
    tab_ = was;
    return;
  }
  tickAnim_.Cancel();
  ResetScrolls();
}

void DesposerPanel::ResetScrolls() {
  for (int tab = kSingle; tab <= kStore; ++tab)
    if (host::Node* list = lists_[static_cast<std::size_t>(tab)].get())
      if (auto* view = list->Get<host::ScrollView>()) view->SetNormalizedPosition(1);
}

// Lists what a box can pay at the current level, using the same numbering as the pictures: level
// 3, box 1 looks up row 9. Without a row the popup opens with no rewards.
void DesposerPanel::OnDesposerHeroClick(int64_t box) {
  if (!info_ || box < 1 || box > 4) return;
  host::Node* cells = awardCells_.get();
  if (!cells || !behaviour_) return;
  const int64_t key = (info_->level - 1) * 4 + box;
  std::vector<Reward> shown;
  if (const BoxshowRow* row = client.Get<Parser>().Records().Rows().Boxshow(key)) {
    for (int64_t id : row->rewards) shown.push_back({id, 1, std::nullopt});
    if (shown.size() > cells->childCount()) {
      // The popup has a fixed set of cells, so the surplus is reported and cut off here before the
      // list is handed to Fill.
      error(host.log, "Boxshow " + Num(key) + " lists " + Num(static_cast<int64_t>(shown.size())) +
                          " rewards for " + Num(static_cast<int64_t>(cells->childCount())) +
                          " cells; the rest are left out");
      shown.resize(cells->childCount());
    }
  }
  named_.Fill(*behaviour_, *cells, shown);
  SetShown(awardsPop_, true);
}

void DesposerPanel::OnCloseAwardsPanel() { SetShown(awardsPop_, false); }

// Toggles the use of a treasure token, which lets the hunt start from level 3, and previews it on
// the wheel. From level 3 up the token brings no gain in level, so the tick changes without a
// slide.
void DesposerPanel::OnDesposerHuntClick() {
  tick_ = !tick_;
  SetShown(tickMark_, tick_);
  if (!info_ || info_->level >= 3) return;
  const double low = SliderOf(info_->level), high = SliderOf(3);
  // Copied because the slide ends about a second later, when info_ may have been replaced by a
  // refresh.
  const int64_t level = info_->level;
  if (tick_) {
    SetMarkers(3);
    // From level 1 the slider runs from 0 to 0.666. The marker moves at once, while the pictures
    // change when the slide ends.
    SlideTo(low, high, 1.0, tickAnim_, [this] { SetFourHero(3); });
  } else {
    SetMarkers(level);
    SlideTo(high, low, 1.0, tickAnim_, [this, level] { SetFourHero(level); });
  }
}

// Moves the slider evenly between two values on the given animator, then runs the end step. The
// slider is set without notifying its listeners.
void DesposerPanel::SlideTo(double from, double to, double seconds, StepAnimator& anim,
                            std::function<void()> end) {
  if (host::Slider* s = slider_.get()) s->SetValueWithoutNotify(from);
  // The half rounds to the nearest tick, so a quotient of 29.999 still gives 30, and the lower
  // bound of 1 keeps the division by ticks in the step below valid for very short times.
  const int ticks = std::max(1, static_cast<int>(seconds / kStep + 0.5));
  anim.Play({{.name = &anim == &tickAnim_ ? "DesposerTickSlide" : "DesposerSlide",
              .delay = kStep,
              .period = kStep,
              .ticks = ticks,
              .run =
                  [this, from, to, ticks](int tick) {
                    if (host::Slider* s = slider_.get())
                      s->SetValueWithoutNotify(from + (to - from) * static_cast<double>(tick) / ticks);
                  }}},
            [this, to, end = std::move(end)] {
              // Sets the exact target, so the slider does not depend on the last tick having run.
              if (host::Slider* s = slider_.get()) s->SetValueWithoutNotify(to);
              if (end) end();
            });
}

// Sends one hunt. Costs, awards and the new level are booked when the reply comes, even if the
// screen has closed by then; only the show needs it open.
void DesposerPanel::OnDesposerCenterClick() {
  if (!info_ || hunt_.Busy()) return;
  // The preview and the hunt show both drive the same slider, so the preview stops before the hunt
  // begins.
  tickAnim_.Cancel();
  // Tick and levels are fixed at the moment of the request, because both tick_ and info_ can
  // change before the reply.
  const bool ticked = tick_;
  const int64_t oldLevel = info_->level;
  // A ticked hunt from level 1 or 2 slides from level 3; at level 3 or 4 it starts where it
  // stands.
  const int64_t startLevel = ticked && oldLevel < 3 ? 3 : oldLevel;
  hunt_.Send(client.Get<Network>(), protocol::RequestDuoBaoRider{.mode = ticked ? 1 : 0},
             [this, ticked, startLevel, oldLevel](const protocol::DuoBaoRiderReply& r) {
               // A non-empty result is the server's refusal text. Nothing has been booked yet, so
               // the toast is enough.
               if (!r.result.empty()) {
                 client.overlay().Toast(r.result);
                 return;
               }
               if (!info_) return;
               GameUser& user = client.Get<GameUser>();
               // A gem cost of zero means the hunt was paid with a map; otherwise the reply states
               // the gems to take, discount included.
               if (r.gem == 0) {
                 user.AddItem(GameConst::n_cangbaotu, -1);
               } else {
                 user.AddGem(-r.gem);
                 host.sdk.OnTDPurchase("奪寶奇兵點擊尋寶花費", 1, static_cast<double>(r.gem));
               }
               const auto views = AwardsView::Factor(client, &r.awards.get());
               AwardsView::IntoBag(views);
               user.AddItem(GameConst::n_score, kScorePerHunt);
               // Has to run before the next line: the token is used only when the level before the
               // hunt was below 3, and with the new level already stored a rise to 3 or 4 would
               // leave the token in the bag.
               if (ticked && info_->level < 3) user.AddItem(GameConst::n_huntTreasure, -1);
               info_->level = r.level;
               tick_ = false;
               SetShown(tickMark_, false);
               if (!shown_) return;
               // Keeps the guard busy after the reply, so neither another hunt nor a tab switch
               // can cut into the show. PlayHunt ends the hold.
               hunt_.Hold(host);
               PlayHunt(r, startLevel, oldLevel, views);
             });
}

void DesposerPanel::ShowBoxFx(int64_t box, bool on) { SetShown(boxFx_[static_cast<std::size_t>(box)], on); }

// Plays a result that is already booked, so stopping it loses nothing. All four boxes light up,
// the slider runs to the new level, the boxes that paid nothing go dark, then the rest.
void DesposerPanel::PlayHunt(const protocol::DuoBaoRiderReply& r, int64_t startLevel, int64_t oldLevel,
                             std::vector<ViewPtr> awards) {
  SetShown(costTip_, false);
  SetShown(centerFx_, true);
  for (int64_t box = 1; box <= 4; ++box) ShowBoxFx(box, true);
  SetMarkers(r.level);
  if (host::Slider* s = slider_.get()) s->SetValueWithoutNotify(SliderOf(startLevel));
  const double from = SliderOf(startLevel), to = SliderOf(r.level);
  // Level and paid boxes are copied out because the steps run later, when the reply object may no
  // longer exist.
  const int64_t level = r.level;
  const std::vector<int64_t> paid = r.box;
  // Six ticks, 0.2 seconds at thirty a second; the last one, tick 6, also floats the awards.
  const int slides = static_cast<int>(0.2 / kStep + 0.5);
  std::vector<AnimStep> steps;
  steps.push_back({.name = "DesposerSlide",
                   .delay = kStep,
                   .period = kStep,
                   .ticks = slides,
                   .run = [this, from, to, slides, awards = std::move(awards)](int tick) {
                     if (host::Slider* s = slider_.get())
                       s->SetValueWithoutNotify(from + (to - from) * static_cast<double>(tick) / slides);
                     if (tick == slides && shown_) AuxExPanelOnOpenFloatAwards(client, awards);
                   }});
  // Boxes missing from the reply's list go dark: with {2} paid, boxes 1, 3 and 4 lose their effect
  // and box 2 keeps it.
  steps.push_back({.name = "DesposerBoxesOut", .delay = 0.2, .run = [this, paid](int) {
                     for (int64_t box = 1; box <= 4; ++box)
                       if (std::find(paid.begin(), paid.end(), box) == paid.end()) ShowBoxFx(box, false);
                   }});
  // Frees the guard and returns the tip before the paid boxes fade, so the next hunt can be
  // started without waiting for the end of the show.
  steps.push_back({.name = "DesposerFree", .delay = 0.4, .run = [this, level, oldLevel](int) {
                     hunt_.EndHold();
                     SetCostTip();
                     if (level != oldLevel) SetFourHero(level);
                   }});
  steps.push_back({.name = "DesposerBoxesPaid", .delay = 0.7, .run = [this](int) {
                     for (int64_t box = 1; box <= 4; ++box) ShowBoxFx(box, false);
                     SetShown(centerFx_, false);
                   }});
  // Repeats the clean-up of the steps above, because a show that is cut short may have skipped
  // them. Running it after a full show changes nothing.
  huntAnim_.Play(std::move(steps), [this, level] {
    // However the show ends: the hunt is over, the wheel at its level, the tip back.
    hunt_.EndHold();
    for (int64_t box = 1; box <= 4; ++box) ShowBoxFx(box, false);
    SetShown(centerFx_, false);
    if (!shown_) return;
    SetLevel(level);
    SetFourHero(level);
    SetCostTip();
  });
}

// ---- Discount tokens ----

void DesposerPanel::OnDesposerDiscountClick() {
  SetText(eightCount_, Num(Held(GameConst::n_treasureEightDiscount)));
  SetText(nineCount_, Num(Held(GameConst::n_treasureNineDiscount)));
  SetShown(discountPop_, true);
}

void DesposerPanel::OnCloseDiscountPanel() { SetShown(discountPop_, false); }

void DesposerPanel::OnOpenBuyProp(int64_t token) {
  // Remembers the token for the confirm button, which has no argument of its own; OnDisable clears
  // it again.
  chosen_ = token;
  SetText(useTip_, token == GameConst::n_treasureEightDiscount ? "尋寶花費八折" : "尋寶花費九折");
  if (host::Node* cell = useCell_.get(); cell && behaviour_)
    named_.Fill(*behaviour_, std::vector<host::Node*>{cell}, {Reward{token, 1, std::nullopt}});
  SetText(useOwned_, "當前擁有:" + Num(Held(token)) + "個");
  SetShown(usePop_, true);
}

void DesposerPanel::OnCloseBuyPropPanel() { SetShown(usePop_, false); }

void DesposerPanel::OnOkBuyPropBtn() {
  // Copied so that the reply books the token that was sent, even if another was chosen or the
  // screen was closed in the meantime.
  const int64_t token = chosen_;
  if (token != GameConst::n_treasureEightDiscount && token != GameConst::n_treasureNineDiscount) return;
  // With none held, the player gets the toast and no request is sent.
  if (Held(token) <= 0) {
    client.overlay().Toast("材料不足");
    return;
  }
  use_.Send(client.Get<Network>(), protocol::RequestUseItem{.item = token, .count = 1},
            [this, token](const protocol::UseItemReply& r) {
              if (!r.result.empty()) {
                host.log.LogError("result:" + r.result);
                client.overlay().Toast(r.result);
                return;
              }
              // The token leaves the bag after the server has accepted it, so a refusal above
              // needs nothing undone.
              client.Get<GameUser>().AddItem(token, -1);
              SetShown(usePop_, false);
              SetShown(discountPop_, false);
              if (!info_) return;
              // The reply carries no new hunt state that is used here, so the countdown starts
              // locally at its full length, with couple 1 for eight tenths and 2 for nine;
              // OnGlobalTimerStep runs it down.
              info_->time = kDiscountSeconds;
              info_->couple = token == GameConst::n_treasureEightDiscount ? 1 : 2;
              SetDiscountBtn();
              SetCostTip();
            });
}

// ---- The reward tabs ----

host::Node* DesposerPanel::Cell(int tab, int64_t position) const {
  host::Node* list = lists_[static_cast<std::size_t>(tab)].get();
  if (!list || position < 1) return nullptr;
  host::Node* content = list->Get<host::ScrollView>() ? list->Get<host::ScrollView>()->Content() : list;
  if (!content || static_cast<std::size_t>(position) > content->childCount()) return nullptr;
  return content->GetChild(static_cast<std::size_t>(position - 1));
}

// Cells without an Awards node are left as they are.
void DesposerPanel::FillRewards(host::Node& cell, const std::vector<int64_t>& flat) {
  if (host::Node* slots = cell.Find("Awards"); slots && behaviour_)
    slots_.Fill(*behaviour_, *slots, Pairs(flat));
}

// The click flag is the reverse of the grey flag, so a call with grey false also makes a reused
// cell's button work again.
void DesposerPanel::Grey(host::Node* control, bool grey) {
  if (control) GrayAndCancelClick(host.scene, *control, grey, !grey);
}

namespace {

// Brings the list to n cells and then fills places 1 to n. The order matters, as the fill
// functions find their cells through Cell, which needs them to exist already.
template <class Fill>
void Rebuild(const host::NodeRef& listRef, CellPool& pool, int64_t n, Fill fill) {
  host::Node* list = listRef.get();
  if (!list) return;
  host::Node* content = list->Get<host::ScrollView>() ? list->Get<host::ScrollView>()->Content() : list;
  if (!content) return;
  pool.RebuildChildren(*content, static_cast<int>(n));
  for (int64_t p = 1; p <= n; ++p) fill(p);
}

}  // namespace

// Tells a list method whether to stop: true means that its page is not on show and the work has
// been noted for later. On the hunt tab, for instance, an item change marks the store list and
// builds no cells.
bool DesposerPanel::Stale(int tab) {
  if (tab_ == tab) return false;
  // Drawn when its page shows.
  stale_[static_cast<std::size_t>(tab)] = true;
  return true;
}

// Pays off the mark left by Stale. It relies on tab_ already naming this tab; the hunt page has no
// list and falls to the default.
void DesposerPanel::DrawTab(int tab) {
  const std::size_t t = static_cast<std::size_t>(tab);
  if (!stale_[t]) return;
  // Cleared first; a list method that has to put its work off again can then set the mark anew
  // without it being wiped here.
  stale_[t] = false;
  switch (tab) {
    case kSingle:
      SetRechargeDailyItems();
      break;
    case kSpend:
      SetCostDailyItems();
      break;
    case kScore:
      SetScoreDailyItems();
      break;
    case kStore:
      SetStoreDailyItems();
      break;
    default:
      break;
  }
}

// Returns whether the button is grey, and its label. The label is more than text:
// SetRechargeDailyItem and OnRechargeItemBtn compare it to choose between claiming and charging,
// so its wording must change in all of these places together.
std::pair<bool, std::string> DesposerPanel::GetRechargeItemBtnStatus(int64_t position) const {
  const int status = info_ ? info_->GetRechargeItemStatus(position, World()) : 0;
  if (status == DuoBaoInfo::Finished) return {true, "充值"};
  if (status == DuoBaoInfo::Claimable) return {false, "領取"};
  return {false, "充值"};
}

// Rebuilds the whole list, needed when rows change order or number. SetRechargeDailyItem is the
// cheaper way when one row's numbers changed.
void DesposerPanel::SetRechargeDailyItems() {
  if (!info_) return;
  if (Stale(kSingle)) return;
  Rebuild(lists_[kSingle], cells_[kSingle], info_->Singles(), [this](int64_t p) { SetRechargeDailyItem(p); });
}

void DesposerPanel::SetRechargeDailyItem(int64_t position) {
  if (Stale(kSingle)) return;
  host::Node* cell = Cell(kSingle, position);
  const DuoBaoSingle* row = info_ ? info_->Single(position) : nullptr;
  if (!cell || !row) return;
  const SingleforxbRow* cfg = client.Get<Parser>().Records().Rows().Singleforxb(row->key);
  if (!cfg) return;
  // With a limit of 3 and 1 accepted it shows 2; the floor keeps a row accepted beyond its limit
  // at 0.
  SetCellText(*cell, "Times", "剩余" + Num(std::max<int64_t>(0, cfg->limit - row->accept)) + "次");
  // A cost of 499 reads $4.99 here, while the other branch prints the number as whole units.
  if (Money::Overseas(client.Get<GameVersion>())) {
    // The row's cost is hundredths on this channel.
    SetCellText(*cell, "Amount", "單筆充值$" + host::FormatFixed(static_cast<double>(cfg->cost) / 100.0, 2));
  } else {
    SetCellText(*cell, "Amount", "單筆充值" + Num(cfg->cost) + "元");
  }
  FillRewards(*cell, cfg->reward);
  const auto [grey, label] = GetRechargeItemBtnStatus(position);
  const bool claim = label == "領取";
  // One of the two buttons is visible at a time. Only the charge button can be grey, when the row
  // is finished.
  ShowCellPart(*cell, "ClaimBtn", claim);
  ShowCellPart(*cell, "ChargeBtn", !claim);
  if (!claim) Grey(cell->Find("ChargeBtn"), grey);
}

void DesposerPanel::SetCostDailyItems() {
  if (!info_) return;
  if (Stale(kSpend)) return;
  Rebuild(lists_[kSpend], cells_[kSpend], info_->Spends(), [this](int64_t p) { SetCostDailyItem(p); });
}

// Draws one spending row from info_ and its table row; the progress uses the spend total that
// OnChangeItem raises on each gem loss.
void DesposerPanel::SetCostDailyItem(int64_t position) {
  if (Stale(kSpend)) return;
  host::Node* cell = Cell(kSpend, position);
  const DuoBaoRow* row = info_ ? info_->Spend(position) : nullptr;
  if (!cell || !row) return;
  const SpendforxbRow* cfg = client.Get<Parser>().Records().Rows().Spendforxb(row->key);
  if (!cfg) return;
  SetCellText(*cell, "Progress", "進度:" + Num(info_->spend) + "/" + Num(cfg->spend));
  SetCellText(*cell, "Condition", "單日消耗" + Num(cfg->spend) + "鉆石");
  FillRewards(*cell, cfg->reward);
  SetCellText(*cell, "Btn/Text", row->count == 1 ? "已領取" : "領取");
  // Open only when the goal is reached and not yet claimed: 300 of 500 is grey, 500 of 500 with
  // count 0 is open, and count 1 is grey again.
  Grey(cell->Find("Btn"), info_->spend < cfg->spend || row->count == 1);
}

void DesposerPanel::SetScoreDailyItems() {
  if (!info_) return;
  if (Stale(kScore)) return;
  Rebuild(lists_[kScore], cells_[kScore], info_->Scores(), [this](int64_t p) { SetScoreDailyItem(p); });
}

// Works like the spending rows but measures info_->score, which follows the score item in the bag,
// so paying a store price in score lowers this progress as well.
void DesposerPanel::SetScoreDailyItem(int64_t position) {
  if (Stale(kScore)) return;
  host::Node* cell = Cell(kScore, position);
  const DuoBaoRow* row = info_ ? info_->Score(position) : nullptr;
  if (!cell || !row) return;
  const ScoreforxbRow* cfg = client.Get<Parser>().Records().Rows().Scoreforxb(row->key);
  if (!cfg) return;
  SetCellText(*cell, "Progress", "進度:" + Num(info_->score) + "/" + Num(cfg->score));
  SetCellText(*cell, "Condition", "積分達到" + Num(cfg->score));
  FillRewards(*cell, cfg->reward);
  SetCellText(*cell, "Btn/Text", row->count == 1 ? "已領取" : "領取");
  Grey(cell->Find("Btn"), info_->score < cfg->score || row->count == 1);
}

void DesposerPanel::SetStoreDailyItems() {
  if (!info_) return;
  if (Stale(kStore)) return;
  Rebuild(lists_[kStore], cells_[kStore], info_->Stores(), [this](int64_t p) { SetStoreDailyItem(p); });
}

void DesposerPanel::SetStoreDailyItem(int64_t position) {
  if (Stale(kStore)) return;
  host::Node* cell = Cell(kStore, position);
  const DuoBaoRow* row = info_ ? info_->Store(position) : nullptr;
  if (!cell || !row || !behaviour_) return;
  const StoreforxbRow* cfg = client.Get<Parser>().Records().Rows().Storeforxb(row->key);
  if (!cfg) return;
  SetCellText(*cell, "Times", "剩余" + Num(cfg->limit - row->count) + "次");
  // All price pairs must be covered; one item short is enough to show the lacking button in place
  // of the buying one.
  bool affordable = true;
  for (std::size_t k = 0; k + 1 < cfg->price.size(); k += 2)
    if (Held(cfg->price[k]) < cfg->price[k + 1]) affordable = false;
  const bool soldOut = row->count >= cfg->limit;
  ShowCellPart(*cell, "BuyBtn", affordable);
  ShowCellPart(*cell, "LackBtn", !affordable);
  // A sold-out row greys whichever of the two buttons is on show, so it cannot be tapped whether
  // or not the price is held.
  Grey(cell->Find(affordable ? "BuyBtn" : "LackBtn"), soldOut);
  const std::vector<Reward> price = Pairs(cfg->price);
  slots_.Fill(*behaviour_, {cell->Find("Cells/Price1")}, {price.begin(), price.begin() + 1});
  // The row has room for two prices; the plus sign and second cell are hidden for a single price,
  // which also resets a reused cell.
  const bool two = price.size() > 1;
  ShowCellPart(*cell, "Cells/Plus", two);
  ShowCellPart(*cell, "Cells/Price2", two);
  if (two) slots_.Fill(*behaviour_, {cell->Find("Cells/Price2")}, {price[1]});
  if (cfg->goods.size() >= 2) {
    slots_.Fill(*behaviour_, {cell->Find("Cells/Goods")},
                {Reward{cfg->goods[0], cfg->goods[1], std::nullopt}});
    SetCellText(*cell, "Cells/Goods/Count", ConvertNum(static_cast<double>(cfg->goods[1])));
  }
}

// ---- Claims and the exchange ----

void DesposerPanel::Paid(const host::Json& awards) {
  const auto views = AwardsView::Factor(client, &awards);
  AwardsView::IntoBag(views);
  AuxExPanelOnOpenFloatAwards(client, views);
}

// Adds up the gem entries, so several gem awards make one report; a claim without gems sends none.
void DesposerPanel::ReportGems(const host::Json& awards, const std::string& reason) {
  int64_t gems = 0;
  for (const Reward& a : ReadRewards(host.log, &awards, "awards"))
    if (a.id == CurrencyBar::kGem) gems += a.count;
  if (gems > 0) host.sdk.OnTDReward(static_cast<double>(gems), reason);
}

void DesposerPanel::OnRechargeItemBtn(int64_t position, bool claimButton) {
  if (!info_ || !info_->Single(position)) return;
  const auto [grey, label] = GetRechargeItemBtnStatus(position);
  // A label that does not fit the tapped button is logged, yet the tap goes on: from here the
  // label alone decides what happens.
  if (!claimButton && label == "領取")
    host.log.LogError("OnRechargeItemBtn error,content or name is not right,index:" + Num(position));
  if (claimButton && label == "充值")
    host.log.LogError("OnRechargeItemBtn error,name or content is not right,index:" + Num(position));
  if (label == "充值") {
    if (!grey) ChargeExPanelCreate(client);
    return;
  }
  // Kept by key because places can shift before the reply. The request counts from 0, so key 1 is
  // sent as index 0.
  const int64_t key = info_->Single(position)->key;
  // All four reward tabs send through the same guard, claim_, so a claim on one tab and an
  // exchange on another share one request slot.
  claim_.Send(client.Get<Network>(), protocol::RequestDuoBaoSingle{.index = key - 1},
              [this, key](const protocol::DuoBaoSingleReply& r) {
                if (!r.result.empty()) {
                  client.overlay().Toast(r.result);
                  return;
                }
                // Awards are booked before info_ is tested, so they reach the bag even if there is
                // no state left to update.
                Paid(r.awards);
                if (!info_) return;
                for (int64_t p = 1; p <= info_->Singles(); ++p) {
                  DuoBaoSingle* row = info_->Single(p);
                  if (!row || row->key != key) continue;
                  // Raised before the report and the status test, since both need the new number:
                  // the first claim is reported as count 1, and the last one makes the row
                  // finished.
                  ++row->accept;
                  const SingleforxbRow* cfg = client.Get<Parser>().Records().Rows().Singleforxb(key);
                  ReportGems(r.awards, "奪寶奇兵每日單充(每次充值" + Num(cfg ? cfg->cost : 0) +
                                           "元,次數:" + Num(row->accept) + ")獲得");
                  if (info_->GetRechargeItemStatus(p, World()) == DuoBaoInfo::Finished) {
                    // A finished row changes its place, so the whole list is redrawn; a row with
                    // claims left only needs its own cell.
                    info_->PutDownRechargeItem(p, host.log);
                    SetRechargeDailyItems();
                  } else {
                    SetRechargeDailyItem(p);
                  }
                  break;
                }
                dot_.Mark();
              });
}

void DesposerPanel::OnCostItemBtn(int64_t position) {
  // The status is tested again at the tap, so a row that is claimed or short of its goal sends
  // nothing.
  if (!info_ || info_->GetSpendStatus(position, World()) != DuoBaoInfo::GoalClaimable) return;
  const int64_t key = info_->Spend(position)->key;
  claim_.Send(client.Get<Network>(), protocol::RequestDuoBaoSpend{.index = key - 1},
              [this, key](const protocol::DuoBaoSpendReply& r) {
                if (!r.result.empty()) {
                  host.log.LogError("result:" + r.result);
                  client.overlay().Toast(r.result);
                  return;
                }
                Paid(r.awards);
                ReportGems(r.awards, "領取奪寶奇兵每日消耗(領取項:" + Num(key) + ")");
                if (!info_) return;
                for (int64_t p = 1; p <= info_->Spends(); ++p)
                  if (DuoBaoRow* row = info_->Spend(p); row && row->key == key) {
                    // A count of 1 is the claimed mark that greys the button in SetCostDailyItem.
                    // It is set before the row is moved, as the pointer belongs to the old place.
                    row->count = 1;
                    info_->PutDownSpendStatus(p, host.log);
                    SetCostDailyItems();
                    break;
                  }
                dot_.Mark();
              });
}

void DesposerPanel::OnScoreItemBtn(int64_t position) {
  // Same path as the spending claim, but with the score rows and their own request.
  if (!info_ || info_->GetScoreStatus(position, World()) != DuoBaoInfo::GoalClaimable) return;
  const int64_t key = info_->Score(position)->key;
  claim_.Send(client.Get<Network>(), protocol::RequestDuoBaoScore{.index = key - 1},
              [this, key](const protocol::DuoBaoScoreReply& r) {
                if (!r.result.empty()) {
                  host.log.LogError("result:" + r.result);
                  client.overlay().Toast(r.result);
                  return;
                }
                Paid(r.awards);
                ReportGems(r.awards, "領取奪寶奇兵每日積分(領取項:" + Num(key) + ")獎勵");
                if (!info_) return;
                for (int64_t p = 1; p <= info_->Scores(); ++p)
                  if (DuoBaoRow* row = info_->Score(p); row && row->key == key) {
                    row->count = 1;
                    info_->PutDownScoreStatus(p, host.log);
                    // The full rebuild follows PutDownScoreStatus, as more than one place may now
                    // hold a different row.
                    SetScoreDailyItems();
                    break;
                  }
                dot_.Mark();
              });
}

void DesposerPanel::OnStoreItemBtn(int64_t position) {
  if (!info_ || !info_->Store(position)) return;
  const int status = info_->GetStoreStatus(position, World());
  // The lacking price gets a toast, while the test after it ends the tap in silence for other
  // states such as sold out.
  if (status == DuoBaoInfo::PriceNotOwned) {
    client.overlay().Toast("兌換材料不足！");
    return;
  }
  if (status != DuoBaoInfo::Exchangeable) return;
  const int64_t key = info_->Store(position)->key;
  claim_.Send(client.Get<Network>(), protocol::RequestDuoBaoStore{.index = key - 1},
              [this, key](const protocol::DuoBaoStoreReply& r) {
                if (!r.result.empty()) {
                  host.log.LogError("result:" + r.result);
                  client.overlay().Toast(r.result);
                  return;
                }
                GameUser& user = client.Get<GameUser>();
                const auto views = AwardsView::Factor(client, &r.awards.get());
                AwardsView::IntoBag(views);
                for (const Reward& a : ReadRewards(host.log, &r.awards.get(), "awards"))
                  if (GameUser::IsSkin(a.id)) {
                    const auto mask = client.Get<Parser>().Rows().GetMask(a.id);
                    const host::Json text = {
                        {"id", a.id},
                        {"name", mask ? mask->name : std::string()},
                        {"reason", "在奪寶奇兵的兌換商店中兌換商品(" + Num(key) + ")時獲得"}};
                    host.sdk.OnTDCustomEvent("英雄皮膚獲得", text.dump());
                  }
                AuxExPanelOnOpenFloatAwards(client, views);
                // The price is taken from the table, not from the reply, and pair by pair: {a, 50,
                // b, 2} takes 50 of a and 2 of b. Gem parts are also reported as a purchase.
                if (const StoreforxbRow* cfg = client.Get<Parser>().Records().Rows().Storeforxb(key))
                  for (std::size_t k = 0; k + 1 < cfg->price.size(); k += 2) {
                    user.AddItem(cfg->price[k], -cfg->price[k + 1]);
                    if (cfg->price[k] == CurrencyBar::kGem)
                      host.sdk.OnTDPurchase("奪寶奇兵兌換商城兌換(兌換項:" + Num(key) + ")花費", 1,
                                            static_cast<double>(cfg->price[k + 1]));
                  }
                if (!info_) return;
                for (int64_t p = 1; p <= info_->Stores(); ++p)
                  if (DuoBaoRow* row = info_->Store(p); row && row->key == key) {
                    ++row->count;
                    // With a limit of 3, the exchange that lifts the count from 2 to 3 sells the
                    // row out; it moves and the list is rebuilt. Before that, redrawing its own
                    // cell is enough.
                    if (info_->GetStoreStatus(p, World()) == DuoBaoInfo::SoldOut) {
                      info_->PutDownStoreStatus(p, host.log);
                      SetStoreDailyItems();
                    } else {
                      SetStoreDailyItem(p);
                    }
                    break;
                  }
                // Marked after the count has changed, so the store dot is worked out from what can
                // still be exchanged.
                dot_.Mark();
              });
}

}  // namespace client
