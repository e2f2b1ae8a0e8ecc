// The festival.
#include "client/view/events/FestivalPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/EventDate.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Festival.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Keeps a server-timed event in memory and draws it as a four-tab list. Create and Refresh ask for
// the event; TakeIn checks the reply and replaces the kept lists, from which ComputeDots derives
// the tab marks and the Fill methods write the cells. Item changes and credited recharges adjust
// the same state between replies, then redraw the open tab and mark the dot. Claims and purchases
// go out by row, and the row is changed once the reply has come. Drawing depends on tab_: while it
// is empty, Refill and FillCell do nothing, so state can change with the panel hidden.
constexpr std::string_view kBgBundle = "ui_festival";
constexpr std::string_view kGeneralBg = "節日";
constexpr std::size_t kRewardCells = 4;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Reads a flat id, count, id, count list: {101, 5, 102, 3} becomes {101, 5} and {102, 3}. Testing
// k + 1 < size() drops an unpaired last number and also holds for an empty list, where size() - 1
// would wrap round.
std::vector<Reward> Pairs(const std::vector<int64_t>& flat) {
  std::vector<Reward> out;
  for (std::size_t k = 0; k + 1 < flat.size(); k += 2) out.push_back({flat[k], flat[k + 1], std::nullopt});
  return out;
}

}  // namespace

// The callbacks given to dot_ and exchange_ capture this and work on the event's members, and
// exchange_ is built over sale_, so those members have to stay declared before them in the class.
// The listeners are bound to listening_, a member of the module, not to the panel's nodes, which
// is why events are heard while nothing is shown.
FestivalPanel::FestivalPanel(Client& c)
    : Screen(c, "Festival"),
      dot_(host, "Festival", Announce::FirstAlways, RedPointSink::SceneInit(),
           [this] { return ComputeDots(); }),
      recharges_(c),
      glows_(c, life, EffectRules{.cleanUpTimer = "FestivalFx"}),
      slots_(c, glows_, RewardSlotsOpeners(c),
             {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}, .lowQualityGlows = true, .glowAt = "Fx"}),
      exchange_(std::make_unique<PurchaseFlow<protocol::RequestFestivalBuy>>(
          c, whileEnabled(), sale_,
          PurchaseFlowCalls{
              .openBuy = [&c](const OpenBuyPropPanel& a) { return AuxExPanelOnOpenBuyPropPanel(c, a); }},
          PurchaseFlow<protocol::RequestFestivalBuy>::Policy{
              .request =
                  [](std::size_t row, int64_t n) {
                    // The row doubles as the index sent to the server, so sales_ has to stay in
                    // reply order.
                    return protocol::RequestFestivalBuy{.index = static_cast<int64_t>(row), .count = n};
                  },
              .bought = [this](const protocol::FestivalBuyReply& r, std::size_t row,
                               int64_t n) { Bought(r, row, n); }})) {
  // The flag is ignored because ShowDots reads the four tab flags that ComputeDots leaves in
  // dots_.
  dot_.Then([this](bool) { ShowDots(); });
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] { Refresh(); });
  host.hub.ListenEmpty(kNextDay, listening_, [this] { Refresh(); });
  host.hub.Listen<ChangeItem>(listening_, [this](const ChangeItem& e) { OnChangeItem(e.id, e.delta); });
  recharges_.Listen(listening_, [this](Money paid) { OnCredited(paid); });
}

// Defined here, where PurchaseFlow is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
FestivalPanel::~FestivalPanel() = default;

// ---- Opening and the feeder's refresh ----

void FestivalPanel::Create() {
  opening_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  // The reply can arrive after this object is gone, so the token is tested before
                  // any member is touched.
                  if (token.expired()) return;
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  // The flag is tested first, so a reply about something else never reaches
                  // TakeIn. Passing true also takes the texts and the picture and searches the
                  // start rows afresh.
                  if (r.flag != protocol::FestivalInfoReply::kFestival || !TakeIn(r, true)) return;
                  dot_.Mark();
                  if (IsShown()) {
                    // Asked again while shown: the fresh event is drawn in place.
                    SetSprite(bgImage_, bg_);
                    // The picture has just been set, so the next OnEnable need not set it again.
                    bgPending_ = false;
                    WriteEvent();
                    Refill();
                    return;
                  }
                  CreatePanel();
                });
}

// Brings the event up to date without opening anything. An error text or another flag means no
// festival and empties the state, whereas a festival reply that TakeIn rejects leaves the previous
// state, the button and the dot as they were.
void FestivalPanel::Refresh() {
  refresh_.Send(client.Get<Network>(), protocol::RequestFestivalInfo{},
                [this, token = life.Token()](const protocol::FestivalInfoReply& r) {
                  if (token.expired()) return;
                  if (r.result.empty() && r.flag == protocol::FestivalInfoReply::kFestival) {
                    if (!TakeIn(r, false)) return;
                  } else {
                    Clear();
                  }
                  dot_.Mark();
                  ScenePanelSetButtonActive(client, "jieribtn", running_, 0);
                  if (IsShown()) Refill();
                });
}

// Returns false with the kept event untouched when a date or an amount can't be read. `whole` is
// true on opening; a refresh passes false and so keeps the name, texts, picture and start rows.
bool FestivalPanel::TakeIn(const protocol::FestivalInfoReply& r, bool whole) {
  // What the reply says is judged whole before anything changes: the days and the amounts.
  const auto first = EventDate::Of(std::stoll(r.start)), last = EventDate::Of(std::stoll(r.end));
  if (!first || !last) {
    error(host.log, "the reply RequestFestivalInfo: 'start' or 'end' is no day of the calendar");
    return false;
  }
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  // Collected in a local list because an amount may fail halfway through; singles_ is replaced
  // only after every row has passed.
  std::vector<FestSingle> singles;
  for (std::size_t i = 0; i < r.festSingles.size(); ++i) {
    const auto& w = r.festSingles[i];
    const auto cost = Money::Channel(w.cost, overseas);
    if (!cost) {
      error(host.log, "the reply RequestFestivalInfo: 'festSingles[" + std::to_string(i) +
                          "].cost' is no amount of the channel");
      return false;
    }
    singles.push_back({*cost, w.count, w.limit, w.used, Pairs(w.reward)});
  }
  running_ = true;
  // The coins come flat as id, count, id, count: {501, 12, 502, 3} gives 12 of item 501 and 3 of
  // item 502.
  coin1_ = {r.coins[0], r.coins[1]};
  coin2_ = {r.coins[2], r.coins[3]};
  spend_ = r.spend;
  islog_ = r.islog == 1;
  logons_.clear();
  for (const auto& w : r.festLogons) logons_.push_back({w.used != 0, Pairs(w.rewards)});
  singles_ = std::move(singles);
  spends_.clear();
  for (const auto& w : r.festSpends) spends_.push_back({w.spend, w.used != 0, Pairs(w.reward)});
  sales_.clear();
  std::vector<Goods> goods;
  for (const auto& w : r.festSales) {
    FestSale s{Pairs(w.price), {w.goods[0], w.goods[1], std::nullopt}, w.limit, w.used};
    Goods g;
    // Taken before the row is pushed, so the key equals the row's index in sales_: 0 for the
    // first, 1 for the second. The shop model and sales_ are matched by this number.
    g.key = static_cast<int64_t>(sales_.size());
    g.id = w.goods[0];
    g.count = w.goods[1];
    for (const Reward& p : s.price) g.price.emplace_back(p.id, p.count);
    // What may still be bought: a limit of 10 with 3 used leaves 7.
    g.left = w.limit - w.used;
    goods.push_back(std::move(g));
    sales_.push_back(std::move(s));
  }
  sale_.Load(std::move(goods));
  GameUser& user = client.Get<GameUser>();
  // The bag gets the same counts as the members, so code that reads GameUser agrees with Held.
  user.SaveItem(coin1_.first, coin1_.second);
  user.SaveItem(coin2_.first, coin2_.second);
  // Has to follow the filling of the lists, since the orders are sized by them and their tests
  // index into them.
  Orders(whole);
  if (whole) {
    name_ = r.name;
    desc_ = r.desc;
    // The dates carry no time of day, so the event is shown as running from the start of its first
    // day to the last minute of its last.
    startText_ = first->Text() + " 00:00";
    endText_ = last->Text() + " 23:59";
    ApplyBackground(r.name);
  }
  return true;
}

// Sets where the three claim lists begin. With `search`, each start row is looked for anew by
// testing which rows can still be claimed; a single-recharge row counts as open while its limit
// isn't used up, even if no recharge is waiting on it.
void FestivalPanel::Orders(bool search) {
  if (search) {
    logonOrder_ = ClaimOrder::From(logons_.size(), [this](std::size_t r) { return !logons_[r].used; });
    singleOrder_ =
        ClaimOrder::From(singles_.size(), [this](std::size_t r) { return singles_[r].Left() > 0; });
    spendOrder_ = ClaimOrder::From(spends_.size(), [this](std::size_t r) { return !spends_[r].used; });
    return;
  }
  // A refresh keeps the start rows, within the rows there are now.
  logonOrder_.Resize(logons_.size());
  singleOrder_.Resize(singles_.size());
  spendOrder_.Resize(spends_.size());
}

void FestivalPanel::Clear() {
  running_ = false;
  coin1_ = coin2_ = {};
  desc_.clear();
  name_.clear();
  spend_ = 0;
  islog_ = false;
  logons_.clear();
  singles_.clear();
  spends_.clear();
  sales_.clear();
  // The shop model holds its own copy of the rows' stock and is emptied along with sales_.
  sale_.Load({});
  // Comes after the lists are emptied, so the orders are rebuilt for zero rows.
  Orders(true);
}

void FestivalPanel::ApplyBackground(const std::string& name) {
  // Loading is skipped only when a picture is actually held; if both loads failed last time, bg_
  // is empty and the same name is tried again.
  if (name == bgName_ && bg_) return;
  // Two event names have a picture of their own; any other name uses the general one.
  std::string picture = name == "圣誕節" || name == "春節" ? name : std::string(kGeneralBg);
  host::Sprite sprite = host.resources.LoadSpriteFromBundle(kBgBundle, picture);
  if (!sprite) {
    host.log.LogError("update festival bg error,resource name :" + picture);
    sprite = host.resources.LoadSpriteFromBundle(kBgBundle, kGeneralBg);
  }
  // Unloaded after the second attempt, because the fallback picture comes from the same bundle.
  host.resources.UnloadAssetBundle(kBgBundle);
  // Keeps the event's name, not the picture's, so an event drawn with the fallback is still
  // recognised by the test at the top.
  bgName_ = name;
  bg_ = std::move(sprite);
  bgPending_ = true;
}

// ---- Dots ----

int64_t FestivalPanel::Held(int64_t id) const {
  // The event's own counts win for its two coins while it runs; every other item, and the coins
  // once it is over, are read from the bag.
  if (running_ && id == coin1_.first) return coin1_.second;
  if (running_ && id == coin2_.first) return coin2_.second;
  return client.Get<GameUser>().GetItem(id);
}

// Tests the price of a single unit, and every part of it must be held: with a price of 5 of one
// item and 2 of another, holding 9 and 1 is not enough. An empty price counts as affordable.
bool FestivalPanel::Affordable(const FestSale& s) const {
  for (const Reward& p : s.price)
    if (Held(p.id) < p.count) return false;
  return true;
}

// Besides answering whether any tab has something to do, it stores the four tab flags for
// ShowDots. They are reset first, so the marks go dark when no festival runs.
bool FestivalPanel::ComputeDots() {
  dots_ = {};
  if (!running_) return false;
  dots_[Login] = !islog_;
  // Counted recharges less claimed ones are rewards waiting: count 3 and used 2 leave one.
  dots_[Single] =
      std::any_of(singles_.begin(), singles_.end(), [](const FestSingle& s) { return s.count - s.used > 0; });
  dots_[Spend] = std::any_of(spends_.begin(), spends_.end(),
                             [this](const FestSpend& s) { return !s.used && spend_ >= s.spend; });
  dots_[Exchange] =
      std::any_of(sales_.begin(), sales_.end(), [this](const FestSale& s) { return Affordable(s); });
  return std::any_of(dots_.begin(), dots_.end(), [](bool on) { return on; });
}

void FestivalPanel::ShowDots() {
  // Both arrays are indexed by Tab; Awake fills tabDots_ in that order.
  for (std::size_t i = 0; i < tabDots_.size(); ++i) SetShown(tabDots_[i], dots_[i]);
}

// ---- What the whole run hears ----

void FestivalPanel::OnChangeItem(int64_t id, int64_t delta) {
  if (!running_ || delta == 0) return;
  if (id == CurrencyBar::kGem) {
    if (delta < 0) {
      // Only a loss counts as spending: a delta of -50 raises the total by 50, and a later gain
      // doesn't lower it.
      spend_ += -delta;
      // Spending moves the progress shown on the spend tab and may put an exchange price out of
      // reach; a gain can matter only to the exchange.
      if (IsShown() && (tab_ == Exchange || tab_ == Spend)) Refill();
    } else if (IsShown() && tab_ == Exchange) {
      Refill();
    }
    dot_.Mark();
    return;
  }
  for (int k = 1; k <= 2; ++k) {
    auto& coin = k == 1 ? coin1_ : coin2_;
    if (id != coin.first) continue;
    coin.second += delta;
    // A count can't be shown or saved below zero, so it is logged and raised to 0 before it goes
    // to the bag.
    if (coin.second < 0) {
      host.log.LogError("festival coin" + Num(k) + " id:" + Num(id) + " count:" + Num(coin.second));
      coin.second = 0;
    }
    client.Get<GameUser>().SaveItem(id, coin.second);
    WriteCoins();
    if (IsShown() && tab_ == Exchange) Refill();
    dot_.Mark();
    return;
  }
}

// One recharge counts towards one row at most. Rows already at their limit are passed over, so
// with two rows of the same amount the second starts counting when the first is full.
void FestivalPanel::OnCredited(Money paid) {
  if (!running_) return;
  for (FestSingle& s : singles_)
    if (s.cost == paid && s.count < s.limit) {
      ++s.count;
      break;
    }
  if (IsShown() && tab_ == Single) Refill();
  dot_.Mark();
}

// ---- The panel ----

void FestivalPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Cells bind their taps through this pointer; it is valid until OnDestroy clears it, so the Fill
  // methods test it first.
  behaviour_ = &b.behaviour();
  bar_.emplace(
      client,
      std::vector<CurrencyFigure>{{CurrencyBar::kPower, "Top/Power", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                                  {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
      TopBarActions(client));
  bar_->Bind(b, "Top/GemBtn", "Top/GoldBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  bgImage_ = b.Require<host::Image>("Bg");
  start_ = b.Require<host::Text>("Event/Start");
  end_ = b.Require<host::Text>("Event/End");
  descText_ = b.Require<host::Text>("Event/Desc");
  coin1Pic_ = b.Require<host::Image>("Event/Coin1/Icon");
  coin1Count_ = b.Require<host::Text>("Event/Coin1/Count");
  coin2Pic_ = b.Require<host::Image>("Event/Coin2/Icon");
  coin2Count_ = b.Require<host::Text>("Event/Coin2/Count");
  list_ = b.Require("List");
  glows_.Bind(b.Require("EffectPool"));
  tabs_.emplace(host.log, host.resources, "not find the tab ,tab:");
  // Must keep the order of Tab and kTabNames, as the position here is used as the tab number: 0 is
  // the exchange, 3 the login list.
  const std::string_view kButtons[] = {"Tabs/Sale", "Tabs/Spend", "Tabs/Single", "Tabs/Login"};
  for (int i = 0; i < 4; ++i) {
    TapTab(b, kButtons[i], [this, i](host::Node&) { OnTab(i); });
    tabDots_[static_cast<std::size_t>(i)] = b.Require(std::string(kButtons[i]) + "/Red");
    tabs_->Add({.name = std::string(kTabNames[static_cast<std::size_t>(i)]),
                .button = b.Require(kButtons[i]),
                .page = {},
                .show = [this, i] { ShowTab(i); }});
  }
  logonItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalItem");
  singleItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalSingleItem");
  saleItem_ = host.resources.LoadAssetFromBundle("festival", "FestivalSaleItem");
  host.resources.UnloadAssetBundle("festival");
  // The new image has no picture yet, even if bg_ is left from an earlier opening, so OnEnable has
  // to set it.
  bgPending_ = true;
}

void FestivalPanel::OnEnable() {
  // Cancels the clean-up that OnDisable scheduled, as the effects are needed again.
  glows_.StopCleanUp();
  if (bar_) bar_->OnEnable(whileEnabled());
  if (bgPending_) {
    SetSprite(bgImage_, bg_);
    bgPending_ = false;
  }
  WriteEvent();
  ShowDots();
  if (tabs_) tabs_->Reset();
  // Emptied until ShowTab sets it, so each showing starts on the login tab whatever was open
  // before.
  tab_.reset();
  OnTab(Login);
}

void FestivalPanel::OnDisable() {
  // With no open tab, replies and events that arrive while hidden still change the state but
  // redraw nothing.
  tab_.reset();
  // Frees the guard, so a claim still awaiting its reply doesn't block claims at the next showing.
  claiming_.Clear();
  if (host::Node* list = list_.get())
    if (auto* view = list->Get<host::ScrollView>())
      if (host::Node* content = view->Content())
        for (std::size_t i = 0; i < content->childCount(); ++i) slots_.Park(*content->GetChild(i));
  glows_.ScheduleCleanUp();
}

void FestivalPanel::OnDestroy() {
  // Only what belongs to the panel is dropped; the event's data stays. With tabs_ empty, OnTab
  // returns at once.
  tabs_.reset();
  bar_.reset();
  behaviour_ = nullptr;
}

void FestivalPanel::WriteEvent() {
  SetText(start_, startText_);
  SetText(end_, endText_);
  SetText(descText_, desc_);
  Resource& res = client.Get<Resource>();
  // An id of 0 means no coin, and the icon is blanked rather than looked up.
  SetSprite(coin1Pic_, coin1_.first ? res.GetSprite(coin1_.first, true) : host::Sprite{});
  SetSprite(coin2Pic_, coin2_.first ? res.GetSprite(coin2_.first, true) : host::Sprite{});
  WriteCoins();
}

void FestivalPanel::WriteCoins() {
  SetText(coin1Count_, Num(coin1_.second));
  SetText(coin2Count_, Num(coin2_.second));
}

void FestivalPanel::OnTab(int tab) {
  if (!tabs_) return;
  // Keeps the index into kTabNames in range. Select then leads to ShowTab through the callback
  // registered in Awake.
  if (tab < 0 || tab > 3) {
    host.log.LogError("not find the tab ,tab:" + Num(tab));
    return;
  }
  tabs_->Select(kTabNames[static_cast<std::size_t>(tab)]);
}

void FestivalPanel::ShowTab(int tab) {
  // Set before the list starts, because FillCell returns without drawing while no tab is set.
  tab_ = tab;
  host::Node* list = list_.get();
  if (!list) return;
  // The spend and login lists share one cell layout.
  const host::Prefab& item = tab == Exchange ? saleItem_ : tab == Single ? singleItem_ : logonItem_;
  const std::size_t rows = tab == Exchange ? sales_.size()
                           : tab == Spend  ? spends_.size()
                           : tab == Single ? singles_.size()
                                           : logons_.size();
  host.scene.StartScrollView(
      *list, item, [this](host::Node& cell, int position) { FillCell(cell, position); },
      static_cast<int>(rows));
}

// Redraws the open list with its present row count. Given `onlyTab`, it does so only if that tab
// is the open one.
void FestivalPanel::Refill(std::optional<int> onlyTab) {
  if (!tab_ || (onlyTab && *onlyTab != *tab_)) return;
  if (host::Node* list = list_.get()) {
    const std::size_t rows = *tab_ == Exchange ? sales_.size()
                             : *tab_ == Spend  ? spends_.size()
                             : *tab_ == Single ? singles_.size()
                                               : logons_.size();
    host.scene.FreshScrollView(*list, static_cast<int>(rows));
  }
}

// ---- Cells ----

void FestivalPanel::FillCell(host::Node& cell, int position) {
  if (!tab_ || position < 0) return;
  switch (*tab_) {
    case Login:
      FillLogon(cell, position);
      break;
    case Single:
      FillSingle(cell, position);
      break;
    case Spend:
      FillSpend(cell, position);
      break;
    default:
      FillSale(cell, position);
      break;
  }
}

void FestivalPanel::Grey(host::Node& cell, std::string_view path, bool usable) {
  if (host::Node* n = cell.Find(path)) GrayAndCancelClick(host.scene, *n, !usable, usable);
}

void FestivalPanel::FillRewards(host::Node& cell, const std::vector<Reward>& rewards) {
  if (host::Node* slots = cell.Find("Awards"); slots && behaviour_) slots_.Fill(*behaviour_, *slots, rewards);
}

// The position in the list and the row in the reply differ once the start row moves: with start
// row 2 of 5, position 0 shows row 2, and its title says day 3. The title therefore uses the row,
// while the tap passes the position.
void FestivalPanel::FillLogon(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= logons_.size()) return;
  const std::size_t row = logonOrder_.RowAt(p);
  const FestLogon& l = logons_[row];
  SetCellText(cell, "Title", "活動期間累計登錄" + Num(static_cast<int64_t>(row + 1)) + "天");
  SetCellText(cell, "Count", "");
  FillRewards(cell, l.rewards);
  ShowCellPart(cell, "Btn", !l.used);
  ShowCellPart(cell, "Done", l.used);
  // Days are claimed in turn, one per day: only the start row's button works, and only until
  // today's claim is made.
  if (!l.used) Grey(cell, "Btn", row == logonOrder_.Start() && !islog_);
  if (behaviour_)
    if (host::Node* btn = cell.Find("Btn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnLoginClaim(position); });
}

void FestivalPanel::FillSingle(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= singles_.size()) return;
  const FestSingle& s = singles_[singleOrder_.RowAt(p)];
  // The amount in yuan on every build.
  SetCellText(cell, "Title", "活動期間單筆充值" + s.cost.Text(false) + "元");
  SetCellText(cell, "Count", "剩余次數:" + Num(s.Left()) + " / " + Num(s.limit));
  FillRewards(cell, s.rewards);
  // Exactly one of the three parts shows. With a limit of 3 and 1 used, a count of 2 offers the
  // claim and a count of 1 offers the recharge; with 3 used the row is done.
  const bool open = s.Left() > 0;
  ShowCellPart(cell, "ClaimBtn", open && s.count - s.used > 0);
  ShowCellPart(cell, "ChargeBtn", open && s.count - s.used <= 0);
  ShowCellPart(cell, "Done", !open);
  if (behaviour_) {
    if (host::Node* btn = cell.Find("ClaimBtn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSingleClaim(position); });
    if (host::Node* btn = cell.Find("ChargeBtn"))
      behaviour_->BindTap(*btn, [this](host::Node&) { ChargeExPanelCreate(client); });
  }
}

void FestivalPanel::FillSpend(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= spends_.size()) return;
  const FestSpend& s = spends_[spendOrder_.RowAt(p)];
  SetCellText(cell, "Title", "活動期間累計消費鉆石" + Num(s.spend) + "鉆");
  // Progress is capped at the target: 800 spent against 500 reads 500 / 500.
  SetCellText(cell, "Count", "累計消費:" + Num(std::min(spend_, s.spend)) + " / " + Num(s.spend));
  FillRewards(cell, s.rewards);
  ShowCellPart(cell, "Btn", !s.used);
  ShowCellPart(cell, "Done", s.used);
  if (!s.used) Grey(cell, "Btn", spend_ >= s.spend);
  if (behaviour_)
    if (host::Node* btn = cell.Find("Btn"))
      behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSpendClaim(position); });
}

void FestivalPanel::FillSale(host::Node& cell, int position) {
  const std::size_t p = static_cast<std::size_t>(position);
  if (p >= sales_.size() || !behaviour_) return;
  const FestSale& s = sales_[p];
  SetCellText(cell, "Count", "累計購買:" + Num(s.used) + " / " + Num(s.limit));
  // Price 1, price 2 (hidden when absent) and the goods.
  const std::vector<Reward> prices(s.price.begin(),
                                   s.price.begin() + std::min<std::size_t>(2, s.price.size()));
  slots_.Fill(*behaviour_, {cell.Find("Awards/1"), cell.Find("Awards/2")}, prices);
  slots_.Fill(*behaviour_, {cell.Find("Awards/3")}, {s.goods});
  const bool soldOut = s.used >= s.limit;
  ShowCellPart(cell, "Done", soldOut);
  ShowCellPart(cell, "Btn", !soldOut);
  if (!soldOut) Grey(cell, "Btn", Affordable(s));
  if (host::Node* btn = cell.Find("Btn"))
    behaviour_->BindTap(*btn, [this, position](host::Node&) { OnSaleBuy(position); });
}

// ---- Claims and purchases ----

void FestivalPanel::Paid(const host::Json& awards) {
  // Turns the reply's awards into views once and uses the same ones for the bag and for the
  // floating display, so both show the same awards.
  const std::vector<ViewPtr> views = AwardsView::Factor(client, &awards);
  AwardsView::IntoBag(views);
  AuxExPanelOnOpenFloatAwards(client, views);
}

// One claim of the request's tab: its awards into the bag and floated; `claimed` marks the row (false when
// the list it names has changed meanwhile) before the lists redraw and the dot is recomputed.
void FestivalPanel::Claim(const protocol::RequestFestivalGet& request, std::function<bool()> claimed) {
  claiming_.Send(
      client.Get<Network>(), request,
      [this, claimed = std::move(claimed), token = life.Token()](const protocol::FestivalGetReply& r) {
        if (token.expired()) return;
        if (!r.result.empty()) {
          client.overlay().Toast(r.result);
          return;
        }
        // The awards are paid before the row is looked at, so they aren't lost when the list has
        // changed since the request.
        Paid(r.awards);
        if (!claimed()) return;
        Refill();
        dot_.Mark();
      });
}

void FestivalPanel::OnLoginClaim(int position) {
  // The claimable day is the start row, which stands at position 0, so any other position is
  // refused. The emptiness test has to precede the access to the start row.
  if (position != 0 || logons_.empty() || islog_ || logons_[logonOrder_.Start()].used) return;
  Claim(protocol::RequestFestivalGet{.mode = 0}, [this] {
    if (logons_.empty()) return false;
    islog_ = true;
    // Marked before Advance, which moves the start row on to another day.
    logons_[logonOrder_.Start()].used = true;
    logonOrder_.Advance();
    return true;
  });
}

void FestivalPanel::OnSingleClaim(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= singles_.size()) return;
  // Worked out before sending and captured as a row, since the order may shift before the reply
  // and the position would then name another row.
  const std::size_t row = singleOrder_.RowAt(static_cast<std::size_t>(position));
  const FestSingle& s = singles_[row];
  if (s.Left() <= 0 || s.count - s.used <= 0) return;
  Claim(protocol::RequestFestivalGet{.mode = 1, .index = static_cast<int64_t>(row)}, [this, row] {
    if (row >= singles_.size()) return false;
    ++singles_[row].used;
    // Runs after the count is raised, so the test already sees this claim: a row with limit 3
    // going from 2 to 3 used no longer counts as open.
    singleOrder_.Claimed(row, [this](std::size_t k) { return singles_[k].Left() > 0; });
    return true;
  });
}

void FestivalPanel::OnSpendClaim(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= spends_.size()) return;
  const std::size_t row = spendOrder_.RowAt(static_cast<std::size_t>(position));
  const FestSpend& s = spends_[row];
  // The same conditions that grey the button are tested again on the tap, against the present
  // total.
  if (s.used || spend_ < s.spend) return;
  Claim(protocol::RequestFestivalGet{.mode = 2, .index = static_cast<int64_t>(row)}, [this, row] {
    if (row >= spends_.size()) return false;
    spends_[row].used = true;
    spendOrder_.Claimed(row, [this](std::size_t k) { return !spends_[k].used; });
    return true;
  });
}

void FestivalPanel::OnSaleBuy(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= sales_.size()) return;
  // The exchange isn't reordered, so the position is the row itself.
  const FestSale& s = sales_[static_cast<std::size_t>(position)];
  const int64_t left = s.limit - s.used;
  if (left <= 0 || !Affordable(s)) return;
  // Passes on the row, the text and the remaining number; a completed purchase comes back through
  // Bought.
  exchange_->Offer(static_cast<std::size_t>(position), "今日還可以購買" + Num(left) + "次", left);
}

void FestivalPanel::Bought(const protocol::FestivalBuyReply& r, std::size_t row, int64_t count) {
  // The flow has taken the price and counted the row in the shop.
  Paid(r.awards);
  if (row >= sales_.size()) return;
  // sales_ keeps its own count next to the shop's, and the cells read this one: 3 used and 2
  // bought gives 5. Without it the row would show the old number until the next reply.
  sales_[row].used += count;
  Refill();
  dot_.Mark();
}

}  // namespace client
