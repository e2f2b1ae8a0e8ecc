// The event hub: its state, the period, the tabs and the dots.
#include "client/view/events/TigerActivityPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/ClaimOrder.h"
#include "client/common/EventDate.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/Coroutine.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

// "2027年02月01日" and the hour.
std::string DayText(const EventDate& d, std::string_view hour) {
  const auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(d.year) + "年" + two(d.month) + "月" + two(d.day) + "日" + std::string(hour);
}

// The page each tab shows: both wheels share "PayDail".
std::string_view PageOf(std::size_t tab) {
  return tab == 4 ? TigerActivityPanel::kTabs[3] : TigerActivityPanel::kTabs[tab];
}

// The list pages are tabs 0 to 2 and 6 to 9. Tabs 3 and 4 are the wheels and 5 is the dice, so
// those have no entry in lists_, and loops over that array must allow for null.
constexpr bool IsList(std::size_t tab) { return tab <= 2 || tab >= 6; }
// The strip places the tabs it shows this far apart, the first at the strip's left.
constexpr double kTabStep = 135, kTabFirst = -270;

}  // namespace

// Each of the four areas has a glow pool of its own because its glows have another scale, and a
// RewardSlots that draws from that pool. A glow has to be parked through the slots it was filled
// by.
TigerActivityPanel::TigerActivityPanel(Client& c)
    : Screen(c, "TigerActivity"),
      dot_(host, "newActivitybtnRed", Announce::OnChange,
           RedPointSink::Direct(
               [&c](std::string_view key, bool on) { ScenePanelSetButtonActive(c, key, on, 0); }),
           [this] {
             // The check for the hub button also stores the flag of each tab. The tab dots are
             // painted from that array, so both levels come from one computation.
             flags_ = ComputeFlags();
             return std::any_of(flags_.begin(), flags_.end(), [](bool on) { return on; });
           }),
      coalescer_(host),
      glows_(c, life, EffectRules{.cleanUpTimer = "TigerActivityPool", .scale = 1}),
      wheelGlows_(c, life, EffectRules{.cleanUpTimer = "TigerActivityPool1", .scale = 1.2}),
      packGlows_(c, life, EffectRules{.cleanUpTimer = "TigerActivityPool2", .scale = 0.84}),
      boardGlows_(c, life, EffectRules{.cleanUpTimer = "TigerActivityBoard", .scale = 0.85}),
      slots_(c, glows_, RewardSlotsOpeners(c),
             {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .lowQualityGlows = true, .glowAt = "Fx"}),
      wheelSlots_(
          c, wheelGlows_, RewardSlotsOpeners(c),
          {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .lowQualityGlows = true, .glowAt = "Fx"}),
      packSlots_(
          c, packGlows_, RewardSlotsOpeners(c),
          {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .lowQualityGlows = true, .glowAt = "Fx"}),
      boardSlots_(
          c, boardGlows_, RewardSlotsOpeners(c),
          {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .lowQualityGlows = true, .glowAt = "Fx"}),
      purchase_(std::make_unique<PurchaseFlow<protocol::RequestTigerBuy>>(
          c, whileEnabled(), sale_,
          PurchaseFlowCalls{
              .openBuy = [&c](const OpenBuyPropPanel& a) { return AuxExPanelOnOpenBuyPropPanel(c, a); }},
          PurchaseFlow<protocol::RequestTigerBuy>::Policy{
              .request = [](std::size_t row, int64_t n) { return RequestFestivalBuy(row, n); },
              .bought = [this](const protocol::TigerBuyReply& r, std::size_t row,
                               int64_t n) { Bought(r, row, n); }})),
      wheelRun_(c, whileEnabled(), [this] { return IsShown(); }),
      diceRun_(c, whileEnabled(), [this] { return IsShown(); }) {
  dot_.Then([this](bool) {
    // While the panel is hidden there is nothing to paint. OnEnable catches up by painting flags_
    // itself.
    if (!IsShown()) return;
    for (std::size_t i = 0; i < kTabCount; ++i) SetShown(tabDots_[i], flags_[i]);
  });
  // Heard for the whole run, whether the panel exists or not.
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] { Init(); });
  // A new day can start or end the period and renew the daily claims, so the whole state is read
  // again.
  host.hub.ListenEmpty(kNextDay, listening_, [this] { Init(); });
  host.hub.Listen<ChangeItem>(listening_, [this](const ChangeItem& e) { isFlush(e.id, e.delta); });
  // The gem changes of one delivery (a reply's price and its awards) read the state once, as it ends.
  host.dispatch.Add(
      [this] {
        if (!gemsChanged_) return;
        // Cleared before Init, so a gem change that arrives from here on marks the state for
        // another read.
        gemsChanged_ = false;
        Init();
      },
      listening_);
}

TigerActivityPanel::~TigerActivityPanel() = default;

void TigerActivityPanel::Create() { CreatePanel(); }

// ---- The information request ----

void TigerActivityPanel::isFlush(int64_t id, int64_t) {
  // A hub that holds no sub-event has nothing a gem could change: its state is read again at the next
  // login or day change, and gem changes send no read (each would raise the request mask over the screen
  // the player is using).
  if (id != CurrencyBar::kGem || !HoldsBlock()) return;
  // Only a mark is set here and the read waits for the end of the dispatch. A purchase that takes
  // gems and pays some back changes them twice but leads to one Init.
  gemsChanged_ = true;
  host.dispatch.Request();
}

// The coalescer must be told when a read is over, on each path: at once if nothing was sent,
// otherwise from AwaitInfo. A path that drops finished would leave the coalescer waiting.
void TigerActivityPanel::Init() {
  coalescer_.Trigger([this](RequestCoalescer::Finished finished) {
    const bool sent = info_.Send(client.Get<Network>(), protocol::RequestTigerInfo{},
                                 [this, token = life.Token()](const protocol::TigerInfoReply& r) {
                                   if (!token.expired()) Apply(r);
                                 });
    // Nothing went out, so no reply will come and the wait would have no end of its own to watch
    // for.
    if (!sent) return finished();
    // The wait ends once the reply was handled, read or not (the guard knows both).
    host.coroutines.Start(life, AwaitInfo(std::move(finished)));
  });
}

// Looks at the guard once a frame. The callback is taken by value so that it lives in the
// coroutine for as long as the wait lasts, after Init has returned.
host::Coroutine TigerActivityPanel::AwaitInfo(RequestCoalescer::Finished finished) {
  while (info_.Busy()) co_await host::WaitFrames{1};
  finished();
}

void TigerActivityPanel::ButtonShown(bool on) { ScenePanelSetButtonActive(client, "newActivitybtn", on, 0); }

// Takes in a whole reply. Refusal, dates and period are checked before anything is stored, then
// the blocks are copied, sorted and passed to the shop, and the dots and the button come last
// because they depend on all of it.
void TigerActivityPanel::Apply(const protocol::TigerInfoReply& r) {
  // A refusal says nothing to the player: the button goes.
  if (!r.result.empty()) return ButtonShown(false);
  const auto first = EventDate::Of(r.start), last = EventDate::Of(r.end);
  if (!first || !last) return ButtonShown(false);
  const int64_t now = nowtime(client);
  // Both ends are exclusive: a time equal to Begins() or to Ends() already counts as outside the
  // period.
  if (now <= first->Begins() || now >= last->Ends()) return ButtonShown(false);

  startText_ = DayText(*first, "0時");
  endText_ = DayText(*last, "24時");
  spend_ = r.spend;
  fee_ = r.fee;
  // The charge totals arrive in hundredths and become Money once, here. spend_ and fee_ are
  // diamonds and stay plain numbers.
  cum_ = Money::FromHundredths(r.cum);
  charge_ = Money::FromHundredths(r.charge);
  logons_ = r.logons;
  singles_ = r.singles;
  sales_ = r.sales;
  lottory_ = r.lottory;
  conlottory_ = r.conlottory;
  rider_ = r.rider;
  // The board's position is held one higher than it is sent, so a sent 0 becomes 1. rider_ was
  // overwritten just above, so the step is applied once per reply and does not add up.
  if (rider_) ++rider_->index;
  charges_ = r.charges;
  fees_ = r.fees;
  // Sorting happens on the panel's own copies, since the reply is const. Days already claimed go
  // behind the open ones before any cell is drawn.
  if (charges_) InitChargeSort(*charges_);
  if (fees_) InitFeesSort(*fees_);
  // The cumulative charges and the spending go through the same steps, so one loop serves both.
  // The held rows are reset first, which makes a block missing from the reply vanish from the
  // panel as well.
  for (auto [in, out, key] : {std::tuple{&r.cums, &cums_, "cums"}, {&r.spends, &spends_, "spends"}}) {
    out->reset();
    if (!*in) continue;
    std::vector<TigerCum> rows;
    int64_t dropped = 0;
    for (std::size_t i = 0; i < (*in)->size(); ++i) {
      const protocol::TigerCumRow& row = (**in)[i];
      if (row.used > 1) {
        ++dropped;
        continue;
      }
      // The number comes from the place in the reply and not from the rows kept. If the first row
      // is dropped, the second still gets num 2 and its claim sends index 1, the place it had in
      // the reply.
      rows.push_back({static_cast<int64_t>(i) + 1, row});
    }
    if (dropped)
      error(host.log, "the reply RequestTigerInfo: " + Num(dropped) + " row(s) of '" + key +
                          ".items' whose 'used' is neither 0 nor 1 are dropped");
    InitCumsSort(rows);
    *out = std::move(rows);
  }
  // Must follow the copy of sales_, from which the shop's goods are built.
  LoadSale();
  loaded_ = true;
  // The flags read the blocks and the totals, so this waits until all of them are in place.
  FlushRedPoint();
  ButtonShown(true);
}

bool TigerActivityPanel::HoldsBlock() const {
  // Asks whether a block is there, not whether it has rows: a block with an empty list still
  // counts.
  return logons_ || singles_ || sales_ || lottory_ || conlottory_ || rider_ || charges_ || fees_ || cums_ ||
         spends_;
}

// Decides whether a tab is offered at all, in ShowTabs and in SetSelect. Its case numbers must
// match the order of kTabs, as must those of Rows and ComputeFlags.
bool TigerActivityPanel::Present(std::size_t tab) const {
  switch (tab) {
    case 0:
      return logons_.has_value();
    case 1:
      return singles_.has_value();
    case 2:
      return sales_.has_value();
    case 3:
      return lottory_.has_value();
    case 4:
      return conlottory_.has_value();
    case 5:
      return rider_.has_value();
    case 6:
      return charges_.has_value();
    case 7:
      return cums_.has_value();
    case 8:
      return spends_.has_value();
    case 9:
      return fees_.has_value();
    default:
      return false;
  }
}

// ---- Orderings ----

void TigerActivityPanel::InitChargeSort(protocol::TigerDays& days) {
  auto& items = days.items;
  // Works on row numbers first and moves the rows afterwards. For statuses 2, 1, 0 the first row
  // is the claimed one and ends up last.
  const auto order = ClaimOrder::OpenFirst(items.size(), [&](std::size_t r) { return items[r].status != 2; });
  std::vector<protocol::TigerDayRow> sorted;
  sorted.reserve(items.size());
  // Each row is moved out of the old list, so order must name every row exactly once.
  for (std::size_t r : order) sorted.push_back(std::move(items[r]));
  items = std::move(sorted);
}

void TigerActivityPanel::InitCumsSort(std::vector<TigerCum>& rows) {
  // The rows in the order the reply sent them, the claimed ones behind.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TigerCum& a, const TigerCum& b) { return a.num < b.num; });
  // The sort by num above undoes an earlier claim's reordering. With rows 1, 2, 3 and row 1
  // claimed the list reads 2, 3, 1. When 2 is claimed next it goes back to 1, 2, 3 and then
  // becomes 3, 1, 2, so the claimed rows keep their order too.
  const auto order = ClaimOrder::OpenFirst(rows.size(), [&](std::size_t r) { return rows[r].row.used == 0; });
  std::vector<TigerCum> sorted;
  sorted.reserve(rows.size());
  for (std::size_t r : order) sorted.push_back(std::move(rows[r]));
  rows = std::move(sorted);
}

// ---- Dots ----

std::array<bool, TigerActivityPanel::kTabCount> TigerActivityPanel::ComputeFlags() const {
  // All flags start as false, so a block that is absent leaves its tab without a dot.
  std::array<bool, kTabCount> f{};
  if (logons_)
    f[0] = logons_->islog == 0 && std::any_of(logons_->items.begin(), logons_->items.end(),
                                              [](const protocol::TigerLogonRow& r) { return r.used == 0; });
  if (singles_)
    f[1] = std::any_of(singles_->begin(), singles_->end(), [](const protocol::TigerSingleRow& r) {
      // The same test as for the claim button in SetSingleItem: claims are left, and at least one
      // charge has not been used for a claim.
      return r.limit - r.used > 0 && r.count - r.used > 0;
    });
  // 2: the sale shows no dot.
  f[3] = lottory_ && lottory_->count > 0;
  f[4] = conlottory_ && conlottory_->count > 0;
  // The dice page has two reasons for a dot: a count above 0, or an award whose k the total has
  // reached while its first v is still 0. The test for an empty v comes first because v[0] needs
  // an element.
  if (rider_)
    f[5] = rider_->count > 0 ||
           std::any_of(rider_->awards.begin(), rider_->awards.end(), [this](const protocol::TigerPack& p) {
             return p.k <= rider_->total && !p.v.empty() && p.v[0] == 0;
           });
  const auto claimable = [](const std::optional<protocol::TigerDays>& d) {
    return d && std::any_of(d->items.begin(), d->items.end(),
                            [](const protocol::TigerDayRow& r) { return r.status == 1; });
  };
  // Both day lists use status 1 for a day that can be claimed. Days with status 0 or 2 light
  // nothing.
  f[6] = claimable(charges_);
  f[9] = claimable(fees_);
  if (cums_)
    f[7] = std::any_of(cums_->begin(), cums_->end(), [this](const TigerCum& c) {
      return c.row.used == 0 && cum_ >= Money::FromHundredths(c.row.need);
    });
  if (spends_)
    f[8] = std::any_of(spends_->begin(), spends_->end(),
                       [this](const TigerCum& c) { return c.row.used == 0 && spend_ >= c.row.need; });
  return f;
}

// The coalescer is asked as well as the information guard, because AwaitInfo polls by frame and
// may report the end of a read later than the guard itself turns idle.
bool TigerActivityPanel::AnyGuardBusy() const {
  return info_.Busy() || claiming_.Busy() || spinning_.Busy() || rolling_.Busy() || purchase_->Busy() ||
         coalescer_.InFlight();
}

// ---- The panel ----

void TigerActivityPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept as a plain pointer to what the binder hands out. The fill and bind methods test it for
  // null, and OnDestroy clears it.
  behaviour_ = &b.behaviour();
  bar_.emplace(
      client,
      std::vector<CurrencyFigure>{{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", false},
                                  {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
      TopBarActions(client));
  bar_->Bind(b, "Top/GemBtn", "Top/GoldBtn");
  strip_ = b.Require("Tabs/Content");
  frame_ = b.Require("Tabs/Content/Frame");
  empty_ = b.Require("Empty");
  tabs_.emplace(host.log,
                TabStrip::SharedLooks(host.resources, TabStrip::Shared::Scrolled, TabStrip::Names::AsLaidOut),
                "not find the tab ,tab:");
  // The names in kTabs drive the paths of the button, dot, page and list, so a renamed node needs
  // the same change in that array.
  for (std::size_t i = 0; i < kTabCount; ++i) {
    const std::string path = "Tabs/Content/" + std::string(kTabs[i]);
    tabButtons_[i] = b.Require(path);
    tabDots_[i] = b.Require(path + "/Red");
    // The tap handler keeps a view into kTabs, which outlives it. A view of the local path would
    // dangle once this pass of the loop ends.
    const std::string_view key = kTabs[i];
    TapTab(b, path, [this, key](host::Node&) { SetSelect(key); });
    tabs_->Add({.name = std::string(key),
                .button = tabButtons_[i],
                .page = b.Require("Pages/" + std::string(PageOf(i))),
                .show = [this, i] { ShowPage(i); }});
    // Tabs without a list keep an empty entry.
    if (IsList(i)) lists_[i] = b.Require("Pages/" + std::string(kTabs[i]) + "/List");
  }
  for (std::size_t i = 0; i < kTabCount; ++i) {
    if (!IsList(i)) continue;
    const std::string page = "Pages/" + std::string(kTabs[i]) + "/";
    pageEnd_[i] = b.Require<host::Text>(page + "End");
    // The pages of tabs 6 and 9 show a total in place of the start date, so each list page binds
    // either a figure or a start text, besides its end text.
    if (i == 6 || i == 9)
      pageFigure_[i] = b.Require<host::Text>(page + "Figure");
    else
      pageStart_[i] = b.Require<host::Text>(page + "Start");
  }
  // The wheel page.
  dailTitle_ = b.Require<host::Text>("Pages/PayDail/Title");
  dailRule_ = b.Require<host::Text>("Pages/PayDail/Rule");
  dailNo_ = b.Require<host::Text>("Pages/PayDail/No");
  dailCount_ = b.Require<host::Text>("Pages/PayDail/Count");
  dailProgress_ = b.Require<host::Text>("Pages/PayDail/Progress");
  dailBar_ = b.Require<host::Image>("Pages/PayDail/Bar");
  dailSlots_ = b.Require("Pages/PayDail/Slots");
  highlight_ = b.Require("Pages/PayDail/Slots/Highlight");
  dailBtn_ = b.Tap("Pages/PayDail/SpinBtn", [this](host::Node&) { OnClickPaydail(); });
  // The dice page.
  ludoTotal_ = b.Require<host::Text>("Pages/ludo/Total");
  ludoCount_ = b.Require<host::Text>("Pages/ludo/Count");
  ludoSpend_ = b.Require<host::Text>("Pages/ludo/Spend");
  dice_ = b.Require<host::Image>("Pages/ludo/Dice");
  ludoCells_ = b.Require("Pages/ludo/Cells");
  marker_ = b.Require("Pages/ludo/Cells/Marker");
  oneBtn_ = b.Tap("Pages/ludo/OneBtn", [this](host::Node&) { OnClickOneLudo(); });
  tenBtn_ = b.Tap("Pages/ludo/TenBtn", [this](host::Node&) { OnClickTenLudo(); });
  b.Tap("Pages/ludo/Left/GetBtn", [this](host::Node&) { LudoLeftGet(); });
  b.Tap("Pages/ludo/Right/GetBtn", [this](host::Node&) { LudoRightGet(); });
  b.Tap("Pages/ludo/PrevBtn", [this](host::Node&) { FlipOver(false); });
  b.Tap("Pages/ludo/NextBtn", [this](host::Node&) { FlipOver(true); });
  glows_.Bind(b.Require("Pool"));
  wheelGlows_.Bind(b.Require("pool1"));
  packGlows_.Bind(b.Require("pool2"));
  boardGlows_.Bind(b.Require("BoardPool"));

  // Awake can run again for a new panel, so the pictures of the last one are cleared before 18 are
  // added. Number n sits at index n - 1.
  dices_.clear();
  for (int i = 1; i <= 18; ++i)
    dices_.push_back(host.resources.LoadSpriteFromBundle("ui_tigeractivity", "骰子" + std::to_string(i)));
  item1_ = host.resources.LoadAssetFromBundle("tigeractivity", "TigerActivityItem1");
  item2_ = host.resources.LoadAssetFromBundle("tigeractivity", "TigerActivityItem2");
  item3_ = host.resources.LoadAssetFromBundle("tigeractivity", "TigerActivityItem3");
  // The bundle is unloaded once the three prefabs have been taken from it.
  host.resources.UnloadAssetBundle("tigeractivity");
}

void TigerActivityPanel::Start() {
  if (!behaviour_) return;
  // Lets a list cell give back its glows when the scroll view reuses it for another row. Wheel and
  // dice tabs have no list and are passed over.
  for (std::size_t i = 0; i < kTabCount; ++i)
    if (host::Node* list = lists_[i].get()) slots_.ParkOnReuse(*behaviour_, *list);
}

void TigerActivityPanel::OnEnable() {
  // OnDisable schedules a clean-up for each pool. On a quick reopening these have to be stopped
  // before the pages draw glows again.
  glows_.StopCleanUp();
  wheelGlows_.StopCleanUp();
  packGlows_.StopCleanUp();
  boardGlows_.StopCleanUp();
  if (bar_) bar_->OnEnable(whileEnabled());
  SetDicePicture(3);
  ludoPage_ = 1;
  leftCount_ = rightCount_ = 1;
  isOnClickPayDailBtn_ = true;
  isfarst_ = true;
  curTab_.clear();
  // The tabs are placed before one is selected, because SetSelect puts the frame at the position
  // of the chosen button.
  ShowTabs();
  if (tabs_) tabs_->Reset();
  // Without a key the first present tab opens, so the panel does not come back on the page it was
  // closed with.
  SetSelect(std::nullopt);
  for (std::size_t i = 0; i < kTabCount; ++i) SetShown(tabDots_[i], flags_[i]);
  FlushRedPoint();
}

void TigerActivityPanel::OnDisable() {
  // An empty name matches no tab, so a reply that arrives after closing refreshes no list.
  curTab_.clear();
  // The wheel and dice runs stop first, before the glows they may be using are parked below.
  wheelRun_.Cancel();
  diceRun_.Cancel();
  isOnClickPayDailBtn_ = true;
  // The cells sit under the scroll view's content and not directly under the list node. Each link
  // of the chain is tested, as a list may be missing or not yet have content.
  for (std::size_t i = 0; i < kTabCount; ++i)
    if (host::Node* list = lists_[i].get())
      if (auto* view = list->Get<host::ScrollView>())
        if (host::Node* content = view->Content())
          for (std::size_t k = 0; k < content->childCount(); ++k) RecycleAllFx(*content->GetChild(k));
  RecycleAllFxDail();
  RecycleLudoFx();
  if (host::Node* cells = ludoCells_.get()) boardSlots_.Park(*cells);
  // The clean-ups come last, after the glows in use have been parked.
  glows_.ScheduleCleanUp(0);
  boardGlows_.ScheduleCleanUp(0);
  wheelGlows_.ScheduleCleanUp(0);
  packGlows_.ScheduleCleanUp(0);
}

void TigerActivityPanel::OnDestroy() {
  // Drops what was bound to the destroyed nodes. The sub-event data and the listeners stay, so the
  // button and its dot go on working without a panel.
  tabs_.reset();
  bar_.reset();
  behaviour_ = nullptr;
}

void TigerActivityPanel::ShowTabs() {
  // Absent tabs take no room. With tabs 0, 2 and 5 present, the positions are -270, -135 and 0.
  double x = kTabFirst;
  for (std::size_t i = 0; i < kTabCount; ++i) {
    host::Node* tab = tabButtons_[i].get();
    if (!tab) continue;
    const bool present = Present(i);
    tab->SetActive(present);
    if (present) {
      tab->localPosition.x = x;
      x += kTabStep;
    }
  }
  // The strip returns to its unscrolled place, since an old offset may not suit the new set of
  // tabs.
  if (host::Node* strip = strip_.get()) strip->localPosition.x = 0;
}

void TigerActivityPanel::SetSelect(std::optional<std::string_view> key) {
  if (!tabs_) return;
  // A tap on the open tab changes nothing. It would otherwise cancel a running spin or roll and
  // fill the page again.
  if (key && *key == curTab_) return;
  // kTabCount stands for no tab. It is one past the last index, so it must be ruled out before tab
  // is used on an array.
  std::size_t tab = kTabCount;
  if (key) {
    const auto it = std::find(kTabs.begin(), kTabs.end(), *key);
    if (it == kTabs.end()) {
      host.log.LogError("not find the tab ,tab:" + std::string(*key));
      return;
    }
    tab = static_cast<std::size_t>(it - kTabs.begin());
    if (!Present(tab)) return;
  } else {
    // Stops at the first present tab, because its condition fails as soon as tab has a value.
    for (std::size_t i = 0; i < kTabCount && tab == kTabCount; ++i)
      if (Present(i)) tab = i;
  }
  SetShown(empty_, tab == kTabCount);
  if (tab == kTabCount) {
    // Nothing runs: no tab, no page.
    SetShown(frame_, false);
    host.log.LogWarning("TigerActivity: no sub-event of the period runs, no tab to show");
    return;
  }
  // Set before Select below, which leads to ShowPage. RefreshList compares against this name, so
  // it has to match the page being opened.
  curTab_ = std::string(kTabs[tab]);
  // The wheel and the dice stop with the page they run on.
  wheelRun_.Cancel();
  diceRun_.Cancel();
  SetShown(frame_, true);
  if (host::Node* f = frame_.get())
    if (host::Node* t = tabButtons_[tab].get()) f->localPosition = t->localPosition;
  // A tapped tab slides into view, while the one chosen at opening is put there directly.
  MoveScrToSeen(tab, key.has_value());
  tabs_->Select(kTabs[tab]);
}

void TigerActivityPanel::MoveScrToSeen(std::size_t tab, bool animate) {
  host::Node* strip = strip_.get();
  host::Node* button = tab < kTabCount ? tabButtons_[tab].get() : nullptr;
  if (!strip || !button) return;
  // The button's place as seen is its own x plus the strip's. If kSeen were 270, a button at 405
  // on an unmoved strip would be past the right edge. The target becomes -135 and the button is
  // then seen at 270. Inside the range the strip is left alone.
  const double at = strip->localPosition.x + button->localPosition.x;
  double target = 0;
  if (at > kSeen)
    target = kSeen - button->localPosition.x;
  else if (at < -kSeen)
    target = -kSeen - button->localPosition.x;
  else
    return;
  host::Vec3 to = strip->localPosition;
  to.x = target;
  if (animate)
    host.tween.MoveTo(*strip, to, 0.1);
  else
    strip->localPosition = to;
}

void TigerActivityPanel::ShowPage(std::size_t tab) {
  // Both wheels share one page and its slots, so the glows of the page left behind are parked
  // before the new one fills them.
  RecycleAllFxDail();
  if (IsList(tab)) return FillList(tab);
  if (tab == 3 || tab == 4) {
    // The highlight starts again on slot 1. highlightAt_ changes together with the node's
    // position, and both stay as they were if a node is missing.
    if (host::Node* h = highlight_.get())
      if (host::Node* s = dailSlots_.get() ? dailSlots_.get()->Find("1") : nullptr) {
        h->localPosition = s->localPosition;
        highlightAt_ = 1;
      }
    return ShowPayDail(tab == 3 ? 3 : 5);
  }
  SetLudo();
}

// ---- Glows ----

void TigerActivityPanel::RecycleAllFx(host::Node& cell) { slots_.Park(cell); }

void TigerActivityPanel::RecycleAllFxDail() {
  // The wheel's glows came from wheelSlots_, so they go back through it and not through the slots
  // of the lists.
  if (host::Node* s = dailSlots_.get()) wheelSlots_.Park(*s);
}

void TigerActivityPanel::RecycleLudoFx() {
  // Without a root there is no panel to clear. The two pack panels are looked up by path on each
  // call, and one that is not found is passed over.
  if (host::Node* root = Root())
    for (std::string_view side : {"Pages/ludo/Left", "Pages/ludo/Right"})
      if (host::Node* panel = root->Find(side)) packSlots_.Park(*panel);
}

}  // namespace client
