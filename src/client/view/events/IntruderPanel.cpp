// The otherworld invasion: the module's state, its refresh, tick and recharge tracking, and the screen's
// main page, calendar and top-up popup. The battle page is in IntruderBattle.cpp.
#include "client/view/events/IntruderPanel.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Invading.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/IntruderEvents.h"
#include "client/view/events/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Runs the invasion as a module that lives longer than its screen. Server replies are turned into
// info_, a timer and credited payments move it on between replies, and each change is broadcast so
// that the screen redraws only while it is shown. The info reply has to be built first, because
// the builders for the monster, the tiers and the ranks do nothing without info_. Three flags for
// sign-in, battle and top-up are recomputed after changes and together decide the red point.
constexpr std::string_view kBundle = "intruder";
constexpr std::string_view kTick = "IntruderTick", kButton = "intruderbtn";
constexpr float kCellGap = 10;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The children of a node as they are now, so that moving one away does not disturb the walk.
std::vector<host::Node*> Kids(const host::Node& node) {
  std::vector<host::Node*> out;
  for (const auto& child : node.children()) out.push_back(child.get());
  return out;
}

std::vector<std::vector<Reward>> Lists(host::LogSink& log,
                                       const std::vector<protocol::InvadingAwards>& lists) {
  std::vector<std::vector<Reward>> out;
  for (const host::Json& list : lists) out.push_back(ReadRewards(log, &list, "killList"));
  return out;
}

}  // namespace

// Sets up what works without a screen: the red point, the refresh, the recharge tracking and the
// purchase. Widgets are bound later, in Awake.
IntruderPanel::IntruderPanel(Client& c)
    : ModeScreen(c, "Intruder",
                 {.bar = CurrencyBar::Standard("Top/Gold", "Top/Gem", "Top/Power"),
                  .barActions = TopBarActions(c),
                  .timers = {"Throw_Ice"}}),
      dot_(host, "Intruder", Announce::OnChange, RedPointSink::SceneInit(),
           [this] { return sign_.red || charge_.red || battle_.red; }),
      refresh_(host),
      recharges_(c),
      glows_(c, life, EffectRules{.cleanUpTimer = "IntruderGlows"}),
      slots_(c, glows_, RewardSlotsOpeners(c), {.noGlow = {CurrencyBar::kGem, CurrencyBar::kGold}}),
      fragments_(ShopPolicy{.name = "IntruderPanel"}) {
  // The one row of the purchase: fragments, priced by the purchase count.
  fragments_.Load({Goods{.key = 1, .id = GameConst::n_ice, .count = 1, .price = {{GameConst::n_gem, 200}}}});
  // The price of 200 in the loaded row is only that of a first fragment; the cost call replaces it
  // with the sum of the growing prices for n fragments. It gives no price before info_ exists or
  // when CostOf cannot give a total.
  purchase_ = std::make_unique<PurchaseFlow<protocol::RequestBuyDebris>>(
      c, whileEnabled(), fragments_,
      PurchaseFlowCalls{
          .openBuy = [&c](const OpenBuyPropPanel& a) { return AuxExPanelOnOpenBuyPropPanel(c, a); }},
      PurchaseFlow<protocol::RequestBuyDebris>::Policy{
          .request = [](std::size_t, int64_t n) { return protocol::RequestBuyDebris{.count = n}; },
          .bought = [this](const protocol::BuyDebrisReply& r, std::size_t, int64_t n) { Bought(n, r.gem); },
          .cost = [this](std::size_t, int64_t n) -> std::optional<GoodsPrices> {
            if (!info_) return std::nullopt;
            const auto sum = info_->iceInfo.CostOf(n);
            if (!sum) return std::nullopt;
            return GoodsPrices{{GameConst::n_gem, *sum}};
          }});
  // These listeners hang on listening_ and not on whileEnabled(), so the red point and the tiers
  // stay current while the screen is closed.
  host.hub.ListenEmpty(kInitRedPoint, listening_, [this] { Refresh(); });
  host.hub.ListenEmpty(kNextDay, listening_, [this] { Refresh(); });
  recharges_.Listen(listening_, [this](Money paid) { OnCredited(paid); });
}

IntruderPanel::~IntruderPanel() = default;

// ---- The builders ----

void IntruderPanel::Build(const protocol::InvadingInfoReply& r) {
  // Days are numbered from 1 in the order of the reply, and that number is what a sign-in sends
  // back as its position.
  std::vector<SignInfo> days;
  for (std::size_t i = 0; i < r.loginList.size(); ++i) {
    const protocol::InvadingDay& d = r.loginList[i];
    days.push_back({.index = static_cast<int64_t>(i) + 1,
                    .cost = d.resign,
                    .buyCost = d.ddagain,
                    .state = d.status,
                    .awards = ReadRewards(host.log, &d.awards.get(), "loginList")});
  }
  // Reads days.size() here, before the list is moved into info_ at the end of the method.
  const int64_t end = IntruderInfo::EndOf(nowtime(client), static_cast<int64_t>(days.size()), r.currentDay);
  // Reset changes only the day and the end, so the monster, the tiers and the ranks already read
  // stay usable until their own replies replace them.
  if (info_)
    info_->Reset(r.currentDay, end);
  else
    info_ = IntruderInfo::New(r.currentDay, end);
  // The fragment count lives both here and among the user's items. The store call copies it over,
  // and since New stores at once, the reply's count reaches the items right away.
  info_->iceInfo = IceInfo::New(r.debris, r.maxDebris, r.buyTotal, r.lastFlushDebris, IceInfo::kPeriod,
                                [this](int64_t n) { client.Get<GameUser>().SaveItem(GameConst::n_ice, n); });
  info_->signsInfo = std::move(days);
}

void IntruderPanel::Build(const protocol::InvadingDebrisAttackInfoReply& r) {
  if (!info_) return;
  info_->bossInfo =
      BossInfo::New(r.blood, r.maxBlood, r.kill, r.resurgence, BossInfo::kPeriod,
                    ReadRewards(host.log, &r.debrisList.get(), "debrisList"), Lists(host.log, r.killList));
}

void IntruderPanel::Build(const protocol::InvadingChargeAwardInfoReply& r) {
  if (!info_) return;
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  std::vector<ChargeInfo> tiers;
  for (std::size_t i = 0; i < r.chargesList.size(); ++i) {
    const protocol::InvadingTier& t = r.chargesList[i];
    const auto threshold = Money::Channel(t.cost, overseas);
    // One tier with an unreadable amount drops the whole reply: the tiers and the sum read earlier
    // stay, and no half-filled list is kept.
    if (!threshold) {
      error(host.log, "the reply RequestInvadingChargeAwardInfo: 'chargesList[" + std::to_string(i) +
                          "].cost' is no amount of the channel");
      return;
    }
    tiers.push_back({.cost = t.cost,
                     .threshold = *threshold,
                     .state = t.status,
                     .awards = ReadRewards(host.log, &t.awards.get(), "chargesList")});
  }
  info_->chargesInfo = std::move(tiers);
  info_->myCharge = Money::FromHundredths(r.chargeTotal);
}

void IntruderPanel::Build(const protocol::InvadingRanksInfoReply& r) {
  if (!info_) return;
  const int64_t me = client.Get<GameUser>().role.id;
  std::vector<RankEntryInfo> ranks;
  // Cleared first, so a player who has left the list does not keep an old rank; 0 means not
  // ranked.
  info_->myRank = 0;
  for (const protocol::InvadingRank& p : r.ranks) {
    ranks.push_back({.id = p.uid,
                     .name = p.name,
                     .value = p.value,
                     .rank = p.rank,
                     .awards = ReadRewards(host.log, &p.awards.get(), "ranks"),
                     .isMe = p.uid == me});
    // Only the player's first entry sets the rank, should the list hold more than one.
    if (p.uid == me && info_->myRank == 0) info_->myRank = p.rank;
  }
  info_->RankInfo = std::move(ranks);
}

// ---- The refresh, the tick and the recharges ----

void IntruderPanel::Refresh() {
  // Goes through the coalescer, which waits for finished to be called. Each way out of ReRead must
  // therefore call it.
  refresh_.Trigger([this](RequestCoalescer::Finished finished) { ReRead(std::move(finished)); });
}

// Reads the general info first and the other two replies only from inside its callback, because
// their builders need info_.
void IntruderPanel::ReRead(RequestCoalescer::Finished finished) {
  Network& net = client.Get<Network>();
  const bool sent = net.RpcCall(
      protocol::RequestInvadingInfo{},
      [this, finished, &net](const protocol::InvadingInfoReply& r) {
        // A result that is not empty stands for a refusal and ends the refresh here: the entry
        // button goes and the two further requests are not sent.
        if (!r.result.empty()) {
          // No event runs.
          ScenePanelSetButtonActive(client, kButton, false, 0);
          return finished();
        }
        Build(r);
        // The monster and the tiers, one right after the other; the step after them runs once both are
        // in, or once the wait for them ends, so a lost reply never keeps the tick from starting.
        auto open = std::make_shared<int>(2);
        // Both the second reply and the timeout can call settle, in either order. The flag lets
        // only the first one through, so AfterRefresh and finished run once per refresh.
        auto settled = std::make_shared<bool>(false);
        auto settle = [this, settled, finished] {
          if (*settled) return;
          *settled = true;
          AfterRefresh();
          finished();
        };
        // Counts down from 2, once per request, whether it was answered, refused, failed or never
        // sent.
        auto end = [open, settle] {
          if (--*open == 0) settle();
        };
        // When RpcCall returns false, neither callback is counted on, so the request is ticked off
        // by hand.
        if (!net.RpcCall(
                protocol::RequestInvadingDebrisAttackInfo{},
                [this, end](const protocol::InvadingDebrisAttackInfoReply& b) {
                  if (!b.result.empty())
                    client.overlay().Toast(b.result);
                  else
                    Build(b);
                  end();
                },
                [end](const ReplyFailed&) { end(); }))
          end();
        if (!net.RpcCall(
                protocol::RequestInvadingChargeAwardInfo{},
                [this, end](const protocol::InvadingChargeAwardInfoReply& c) {
                  if (!c.result.empty())
                    client.overlay().Toast(c.result);
                  else
                    Build(c);
                  end();
                },
                [end](const ReplyFailed&) { end(); }))
          end();
        // Runs settle with whatever has arrived by then. A reply that comes later is still built
        // into info_, but it no longer triggers AfterRefresh. The owner ties the wait to the
        // module's life.
        host.tween.DelayedCall(RequestCoalescer::kWaitSeconds, settle, {.owner = &life});
      },
      [finished](const ReplyFailed&) { finished(); });
  if (!sent) finished();
}

// Brings the flags up to date before the page is drawn. Only an open main page is redrawn; on the
// battle page the player is left undisturbed.
void IntruderPanel::AfterRefresh() {
  if (!info_) return;
  ComputeSign();
  ComputeBattle();
  ComputeCharge();
  StartTick();
  ScenePanelSetButtonActive(client, kButton, true, 0);
  if (shown_ && page_ == kMain) ShowMainPage();
}

void IntruderPanel::StartTick() {
  TimerManager& timers = client.Get<TimerManager>();
  // Each refresh and each opening comes through here, so a tick that is already running is kept
  // and not doubled.
  if (timers.InUse(kTick)) return;
  if (auto timer = timers.NewTimer(
          kTick, 1, -1, [this] { Tick(); }, &life))
    timer->Start();
}

// Advances the record once, then tells the screen. Without info_ the step counts as not running,
// just like a finished event.
void IntruderPanel::Tick() {
  const int64_t now = nowtime(client);
  const IntruderInfo::Step step = info_ ? info_->Update(now, host.log) : IntruderInfo::Step{};
  if (!step.running) {
    client.Get<TimerManager>().StopTimer(kTick);
    // The -1 tells listeners that the event is over. The timer is stopped as well, so this is sent
    // once per run of the tick; a later refresh may start it again.
    host.hub.Broadcast(UpdateIntruderData{-1});
    ScenePanelSetButtonActive(client, kButton, false, 0);
    return;
  }
  host.hub.Broadcast(UpdateIntruderData{now});
  // Update has already moved both fragments and monster, so if both changed in one tick, the first
  // broadcast reports a turned battle flag and the second reports false.
  if (step.ice != 0) host.hub.Broadcast(UpdateIceData{step.ice, ComputeBattle()});
  if (step.hp != 0) host.hub.Broadcast(UpdateBossData{step.hp, ComputeBattle()});
}

// Adds a payment to the running sum without asking the server. Before the tiers are read nothing
// is added, since the reply that brings them also brings the whole sum.
void IntruderPanel::OnCredited(Money paid) {
  if (!info_ || !info_->chargesInfo) return;
  info_->myCharge = info_->myCharge + paid;
  // One payment may open several tiers: a sum going from 20 to 70 opens thresholds 30, 50 and 70.
  // The state is tested first because Charged logs an error for a tier past Unreached.
  for (ChargeInfo& tier : *info_->chargesInfo)
    if (tier.state == ChargeInfo::Unreached && tier.threshold <= info_->myCharge) tier.Charged(host.log);
  host.hub.Broadcast(UpdateChargeData{ComputeCharge()});
}

// ---- The flags ----

bool IntruderPanel::ComputeSign() {
  // Only a day that can be signed today lights the flag; missed days and second purchases cost
  // gems and do not count.
  const bool on = info_ && std::any_of(info_->signsInfo.begin(), info_->signsInfo.end(),
                                       [](const SignInfo& d) { return d.state == SignInfo::Today; });
  const bool changed = on != sign_.red;
  sign_.red = on;
  // Marks the red point only on a turn. Unlike the other two flags, this one has no node bound in
  // Awake, so nothing is shown here.
  if (changed) dot_.Mark();
  return changed;
}

// Lit when an attack is possible: at least one fragment and a living monster. The return value
// says whether the flag turned since the last call, so it must be used at once; a second call
// without a change returns false.
bool IntruderPanel::ComputeBattle() {
  const bool on = info_ && info_->iceInfo.ices >= 1 && info_->bossInfo && info_->bossInfo->Alive();
  const bool changed = on != battle_.red;
  battle_.red = on;
  if (changed) {
    dot_.Mark();
    ShowFlag(battle_);
  }
  return changed;
}

// Lit while a tier waits to be claimed, and returns whether that turned, as ComputeBattle does.
bool IntruderPanel::ComputeCharge() {
  const bool on = info_ && info_->chargesInfo &&
                  std::any_of(info_->chargesInfo->begin(), info_->chargesInfo->end(),
                              [](const ChargeInfo& t) { return t.state == ChargeInfo::Claimable; });
  const bool changed = on != charge_.red;
  charge_.red = on;
  if (changed) {
    dot_.Mark();
    ShowFlag(charge_);
  }
  return changed;
}

void IntruderPanel::ShowFlag(const Flag& f) { SetShown(f.go, f.red); }

// ---- Opening ----

void IntruderPanel::Create() {
  // Drops further taps while the first request is still under way.
  if (opening_.Busy()) return;
  opening_.Send(client.Get<Network>(), protocol::RequestInvadingInfo{},
                [this, token = life.Token()](const protocol::InvadingInfoReply& r) {
                  if (token.expired()) return;
                  if (!r.result.empty()) {
                    client.overlay().Toast(r.result);
                    return;
                  }
                  Build(r);
                  StartTick();
                  // Build has just set info_, so it is read without a test. A monster and tiers
                  // from an earlier refresh are good enough to open with at once.
                  if (info_->bossInfo && info_->chargesInfo) {
                    CreatePanel();
                    return;
                  }
                  // Opened before any refresh read the monster or the tiers: they are read first.
                  Network& net = client.Get<Network>();
                  auto open = std::make_shared<int>(2);
                  auto end = [this, open] {
                    // The panel opens once both reads are settled, even if one was refused or
                    // failed; the drawing code copes with a missing monster or missing tiers.
                    if (--*open == 0 && info_) CreatePanel();
                  };
                  // Calls end straight away if the monster is already known or the request could
                  // not be sent. Otherwise one of the two callbacks does it, so each read is
                  // counted exactly once.
                  if (info_->bossInfo || !net.RpcCall(
                                             protocol::RequestInvadingDebrisAttackInfo{},
                                             [this, end](const protocol::InvadingDebrisAttackInfoReply& b) {
                                               if (b.result.empty()) Build(b);
                                               end();
                                             },
                                             [end](const ReplyFailed&) { end(); }))
                    end();
                  if (info_->chargesInfo || !net.RpcCall(
                                                protocol::RequestInvadingChargeAwardInfo{},
                                                [this, end](const protocol::InvadingChargeAwardInfoReply& c) {
                                                  if (c.result.empty()) Build(c);
                                                  end();
                                                },
                                                [end](const ReplyFailed&) { end(); }))
                    end();
                });
}

// Looks up the nodes and ties the taps, then loads the cell prefabs. The paths must match the
// prefab's node names.
void IntruderPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindBar(b, "Top/GemBtn", "Top/GoldBtn");
  n_.main = b.Require("Main");
  n_.time = b.Require<host::Text>("Main/Time");
  n_.ice = b.Require<host::Text>("Main/Ice");
  n_.regen = b.Require<host::Text>("Main/Regen");
  n_.boss = b.Require<host::Text>("Main/BattleBtn/Text");
  b.Tap("Main/BattleBtn", [this](host::Node&) { OnBattleBtn(); });
  battle_.go = b.Require("Main/BattleBtn/red");
  b.Tap("Main/HelpBtn", [this](host::Node&) { OnHelpBtn(); });
  n_.calendarView = b.Require("Main/Calendar");
  n_.calendar = b.Require("Main/Calendar/Content");
  n_.chargeBtn = b.Tap("ChargeBtn", [this](host::Node&) { OnChargeBtn(); });
  charge_.go = b.Require("ChargeBtn/red");
  n_.chargePop = b.Require("ChargePop");
  n_.sum = b.Require<host::Text>("ChargePop/Sum");
  n_.chargeList = b.Require("ChargePop/List");
  TapBack(b, "ChargePop/Bg", [this](host::Node&) { SetShown(n_.chargePop, false); });
  glows_.Bind(b.Require("GlowPool"));

  n_.battlePage = b.Require("Battle");
  n_.battleIce = b.Require<host::Text>("Battle/Ice");
  b.Tap("Battle/BuyBtn", [this](host::Node&) { OnBuyBtn(); });
  n_.buyPrice = b.Require<host::Text>("Battle/BuyBtn/Text");
  n_.killed = b.Require<host::Text>("Battle/Killed");
  n_.attack1 = b.Tap("Battle/AttackBtn", [this](host::Node&) { OnAttack(false); });
  n_.attack10 = b.Tap("Battle/Attack10Btn", [this](host::Node&) { OnAttack(true); });
  n_.revive = b.Tap("Battle/ReviveBtn", [this](host::Node&) { OnReviveBtn(); });
  n_.reviveText = b.Require<host::Text>("Battle/ReviveBtn/Text");
  n_.reborn = b.Require<host::Text>("Battle/Reborn");
  n_.hp = b.Require<host::Text>("Battle/Hp");
  n_.hpBar = b.Require("Battle/HpBar");
  n_.strip = b.Require("Battle/Strip/Content");
  b.Tap("Battle/KillAwardsBtn", [this](host::Node&) { OnKillAwardsBtn(); });
  b.Tap("Battle/RankBtn", [this](host::Node&) { OnRankBtn(); });
  TapBack(b, "Battle/BackBtn", [this](host::Node&) { ShowMainPage(); });
  // The nodes are named from 1 while the array starts at 0, so slot 0 is "Battle/Throws/1".
  for (int64_t i = 0; i < kSlots; ++i)
    n_.throws[static_cast<std::size_t>(i)] = b.Require("Battle/Throws/" + Num(i + 1));
  n_.flying = b.Require("Flying");
  n_.flyPool = b.Require("FlyPool");
  n_.lordStand = b.Require("Lord");
  n_.monsterStand = b.Require("Monster");

  n_.killPop = b.Require("KillPop");
  for (std::size_t r = 0; r < n_.killRows.size(); ++r)
    n_.killRows[r] = b.Require("KillPop/Rows/" + Num(static_cast<int64_t>(r) + 1) + "/Content");
  TapBack(b, "KillPop/Bg", [this](host::Node&) { SetShown(n_.killPop, false); });
  TapBack(b, "KillPop/Btn", [this](host::Node&) { SetShown(n_.killPop, false); });
  n_.rankPop = b.Require("RankPop");
  n_.rankList = b.Require("RankPop/Rows");
  n_.myRank = b.Require<host::Text>("RankPop/Mine");
  TapBack(b, "RankPop/Bg", [this](host::Node&) { SetShown(n_.rankPop, false); });
  // Makes one entry per row already in the prefab, in row order, each holding that row's two place
  // nodes.
  if (host::Node* rows = n_.rankList.get())
    for (host::Node* row : Kids(*rows))
      rankPlaces_.emplace_back(host.resources,
                               std::vector<host::NodeRef>{host::NodeRef(row->Find("Place/1")),
                                                          host::NodeRef(row->Find("Place/2"))});

  host::HostResources& res = host.resources;
  days_.emplace(host.scene, res.LoadAssetFromBundle(kBundle, "IntruderLoginItem"),
                CellPool::Hooks{.bindOnce =
                                    [this](host::Node& cell) {
                                      // The tap is bound once per pooled cell, so the cell's place
                                      // is looked up when it is tapped and not when it is bound.
                                      // IndexOf counts from 0 and OnSignBtnClick from 1.
                                      if (host::Node* btn = cell.Find("Btn"))
                                        behaviour_->BindTap(*btn, [this, &cell](host::Node&) {
                                          OnSignBtnClick(CellPool::IndexOf(cell) + 1);
                                        });
                                    },
                                .clear = {}});
  const host::Prefab awardCell = res.LoadAssetFromBundle(kBundle, "IntruderAwardsItem");
  strip_.emplace(host.scene, awardCell, CellPool::Hooks{});
  killCells_.emplace(host.scene, awardCell, CellPool::Hooks{});
  tierCell_ = res.LoadAssetFromBundle(kBundle, "IntruderChargeItem");
  flyingCell_ = res.LoadAssetFromBundle(kBundle, "IntruderFlyingItem");
  // The prefabs are already held in the pools and members by now; a further prefab from this
  // bundle belongs above this line.
  res.UnloadAssetBundle(kBundle);
  MakeFighters();
}

void IntruderPanel::OnDestroy() {
  // The refresh, the tick and the recharges belong to the module, which outlives its panel: a panel
  // built again finds them running.
  DropFighters();
  // FillDay and FillTier return when this is null, so the module, running on without its panel,
  // does not bind taps to cells.
  behaviour_ = nullptr;
}

void IntruderPanel::OnShow() {
  shown_ = true;
  // Cancels the clean-up that OnHide scheduled, because the glows are about to be used again.
  glows_.StopCleanUp();
  SetShown(n_.chargePop, false);
  SetShown(n_.killPop, false);
  SetShown(n_.rankPop, false);
  // Ties the listeners below to the time the screen is enabled, so each showing registers them
  // afresh and they do not pile up.
  const host::Lifetime& on = whileEnabled();
  host.hub.Listen<UpdateIntruderData>(on, [this](const UpdateIntruderData& e) { OnUpdateIntruderData(e); });
  host.hub.Listen<UpdateIceData>(on, [this](const UpdateIceData& e) { OnUpdateIceData(e); });
  host.hub.Listen<UpdateBossData>(on, [this](const UpdateBossData& e) { OnUpdateBossData(e); });
  host.hub.Listen<UpdateAttack>(on, [this](const UpdateAttack& e) { OnUpdateAttack(e); });
  host.hub.Listen<UpdateBattleAward>(on, [this](const UpdateBattleAward& e) { OnUpdateBattleAward(e); });
  // Redraws without scrolling, so the calendar stays where the player has moved it after a
  // sign-in.
  host.hub.Listen<UpdateSignData>(on, [this](const UpdateSignData&) {
    if (page_ == kMain) DrawCalendar(false);
  });
  host.hub.Listen<UpdateChargeData>(on, [this](const UpdateChargeData&) {
    ShowFlag(charge_);
    if (Shown(n_.chargePop)) FillChargePop();
  });
  // A change of gems can come from anywhere, and the revive button has to follow it; the main page
  // does not need this.
  host.hub.Listen<ChangeItem>(on, [this](const ChangeItem& e) {
    if (e.id == GameConst::n_gem && page_ == kBattle) DrawRevive();
  });
  ShowFlag(battle_);
  ShowFlag(charge_);
  // Set before ShowMainPage, which would otherwise leave a battle that this showing never entered.
  page_ = kMain;
  ShowMainPage();
}

void IntruderPanel::OnHide() {
  // Replies still under way test shown_ before they open or redraw a page.
  shown_ = false;
  slotBusy_.fill(false);
  if (host::Node* list = n_.chargeList.get()) {
    // The slots are parked before the clean-up of the glows is scheduled.
    slots_.Park(*list);
    glows_.ScheduleCleanUp();
  }
  LeaveBattle();
}

// ---- The main page ----

void IntruderPanel::ShowMainPage() {
  if (!info_) return;
  // Leaves the battle only when coming from it; this method also runs for a refresh of the main
  // page itself.
  if (page_ == kBattle) LeaveBattle();
  page_ = kMain;
  SetShown(n_.battlePage, false);
  SetShown(n_.main, true);
  // The button sits beside Main and not under it, so it stays visible on a change of page and gets
  // its main-page position here.
  if (host::Node* btn = n_.chargeBtn.get()) btn->anchoredPosition = {300, 420};
  ComputeBattle();
  ComputeCharge();
  // The Compute calls touch a node only when the flag turns, so a newly built panel needs both
  // drawn regardless.
  ShowFlag(battle_);
  ShowFlag(charge_);
  PlaceFighters(false);
  DrawMainTexts(nowtime(client));
  DrawCalendar(true);
}

void IntruderPanel::DrawMainTexts(int64_t now) {
  if (!info_) return;
  const IceInfo& ice = info_->iceInfo;
  SetText(n_.time, "剩余時間: " + IntruderInfo::RemainingText(info_->countdown - now));
  SetText(n_.ice, "剩余次元碎片: " + Num(ice.ices) + " / " + Num(ice.iceLimit));
  // At the limit the countdown is 0 and gives no remaining time, so a fixed text takes its place.
  SetText(n_.regen, ice.IsIceUpperLimit()
                        ? std::string("(已達上限)\t")
                        : ConvertTime(static_cast<double>(ice.countdown - now)) + " 后增加");
  // A monster that has not been read is treated like a living one: the button keeps its usual
  // label.
  const BossInfo* boss = info_->bossInfo ? &*info_->bossInfo : nullptr;
  const bool dead = boss && !boss->Alive();
  SetText(n_.boss,
          dead ? ConvertTime(static_cast<double>(boss->reborn - now)) + " 后重生" : std::string("打怪獸"));
  // The countdown text is longer than the usual label and gets a smaller font.
  if (host::Text* t = n_.boss.get()) t->fontSize = dead ? 26 : 32;
}

// Lays the days out in a row and, if asked, scrolls to the current one. The cells are matched to
// signsInfo by place, which OnSignBtnClick relies on.
void IntruderPanel::DrawCalendar(bool scroll) {
  host::Node* content = n_.calendar.get();
  if (!info_ || !content || !days_) return;
  const auto cells = days_->RebuildChildren(*content, static_cast<int>(info_->signsInfo.size()));
  float width = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    FillDay(*cells[i], info_->signsInfo[i]);
    // Every cell comes from the same prefab, so the last width also serves the scrolling below.
    width = cells[i]->sizeDelta.x;
    cells[i]->anchoredPosition = {static_cast<float>(i) * (width + kCellGap), 0};
  }
  if (!scroll) return;
  const float step = width + kCellGap;
  const float whole = static_cast<float>(cells.size()) * step - (cells.empty() ? 0 : kCellGap);
  const float view = n_.calendarView.get() ? n_.calendarView.get()->sizeDelta.x : 0;
  // The content moves left, so its x runs from least to 0. Seven cells of 100 with gaps of 10 span
  // 760; in a view of 400, least is -360. Day 3 gives -220, and day 6 gives -550, which is held at
  // -360. If all fits, least is 0 and nothing scrolls, and clamp never gets bounds in the wrong
  // order.
  const float least = std::min(view - whole, 0.0f);
  content->anchoredPosition.x = std::clamp(-static_cast<float>(info_->curDay - 1) * step, least, 0.0f);
}

void IntruderPanel::FillDay(host::Node& cell, const SignInfo& day) {
  if (!behaviour_) return;
  if (host::Node* awards = cell.Find("Awards")) slots_.Fill(*behaviour_, *awards, day.awards);
  const int64_t gems = client.Get<GameUser>().GetGem();
  std::optional<int64_t> price;
  std::string label = "簽到";
  bool enabled = false, button = true;
  // A missed day can be made up for its cost, today is free, and a signed day can be bought once
  // more for buyCost. A finished day has no button. Any other state keeps the defaults: a visible
  // but grey sign-in button without a price.
  switch (day.state) {
    case SignInfo::Missed:
      price = day.cost;
      label = "補簽";
      enabled = gems >= day.cost;
      break;
    case SignInfo::Today:
      enabled = true;
      break;
    case SignInfo::Signed:
      price = day.buyCost;
      label = "購買";
      enabled = gems >= day.buyCost;
      break;
    case SignInfo::Finished:
      button = false;
      break;
    default:
      break;
  }
  ShowCellPart(cell, "Price", price.has_value());
  if (price) SetCellText(cell, "Price/Text", Num(*price));
  ShowCellPart(cell, "Free", day.state == SignInfo::Today);
  ShowCellPart(cell, "Btn", button);
  ShowCellPart(cell, "Done", day.state == SignInfo::Finished);
  // Follows the current day's number and not the state, so the mark stays on the cell after today
  // has been signed.
  ShowCellPart(cell, "Today", info_ && day.index == info_->curDay);
  SetCellText(cell, "Btn/Text", label);
  if (button) SomeAidTools{client}.GrayAndCancelClick(cell.Find("Btn"), !enabled, enabled);
}

// Takes the cell's place, counted from 1, and sends that day's own index. All changes wait for the
// reply, so a refused request leaves the calendar and the gems as they were.
void IntruderPanel::OnSignBtnClick(int64_t place) {
  if (!info_) return;
  if (place < 1 || place > static_cast<int64_t>(info_->signsInfo.size())) {
    host.log.LogError("OnSignBtnClick Exception, day index is incompatible:" + Num(place));
    return;
  }
  const int64_t position = info_->signsInfo[static_cast<std::size_t>(place - 1)].index;
  Guard("sign").Send(client.Get<Network>(), protocol::RequestInvadingLoginAward{.position = position},
                     [this, place](const protocol::InvadingLoginAwardReply& r) {
                       if (Refused(r.result)) return;
                       // Tested again because a refresh may have replaced the list with a shorter
                       // one while the request was under way.
                       if (!info_ || place > static_cast<int64_t>(info_->signsInfo.size())) return;
                       // Makes the same step as the server: a missed day or today becomes signed,
                       // and a signed day becomes finished.
                       info_->signsInfo[static_cast<std::size_t>(place - 1)].ToSign(host.log);
                       GameUser& user = client.Get<GameUser>();
                       // The reply gives the gems spent as a positive number, hence the minus
                       // sign; a free sign-in gives 0 and reports no purchase.
                       if (r.gem != 0) {
                         user.AddGem(-r.gem);
                         host.sdk.OnTDPurchase("異界入侵簽到消耗", 1, static_cast<double>(r.gem));
                       }
                       const auto views = AwardsView::Factor(client, &r.awards.get());
                       for (const auto& view : views) {
                         if (!view) continue;
                         // Fragments go through UpdateIce and not into the bag directly, because
                         // the regeneration timer and the purchase count must move too. UpdateIce
                         // stores the new count itself, so IntoBag here would add them twice.
                         if (view->id == GameConst::n_ice) {
                           info_->iceInfo.UpdateIce(view->count, nowtime(client), host.log);
                           host.hub.Broadcast(UpdateIceData{view->count, ComputeBattle()});
                         } else {
                           view->IntoBag();
                         }
                       }
                       AuxExPanelOnOpenFloatAwards(client, views);
                       // Comes before the broadcast, so the flag is already right when the screen
                       // redraws.
                       ComputeSign();
                       host.hub.Broadcast(UpdateSignData{});
                     });
}

void IntruderPanel::OnHelpBtn() {
  const auto row = client.Get<Parser>().GetRules(1);
  AuxExPanelShowHelpPage(client, "異界入侵", row ? row->String("invading") : std::nullopt);
}

// ---- The top-up popup ----

void IntruderPanel::OnChargeBtn() {
  // Reads the tiers afresh at each tap, so the popup starts from the server's sum and not from the
  // one tracked locally.
  Guard("chargeList")
      .Send(client.Get<Network>(), protocol::RequestInvadingChargeAwardInfo{},
            [this](const protocol::InvadingChargeAwardInfoReply& r) {
              if (Refused(r.result)) return;
              Build(r);
              // The screen may have been closed in the meantime; the new tiers are kept but no
              // popup opens.
              if (shown_) OpenChargePop();
            });
}

// Finds the tier that heads the list. With all of them claimed it is 0, which leaves the list in
// its own order.
std::size_t IntruderPanel::FirstTier() const {
  if (!info_ || !info_->chargesInfo) return 0;
  const auto& tiers = *info_->chargesInfo;
  for (std::size_t i = 0; i < tiers.size(); ++i)
    if (tiers[i].state != ChargeInfo::Claimed) return i;
  return 0;
}

void IntruderPanel::OpenChargePop() {
  // Shown first, because FillChargePop refreshes the list only while the popup is visible.
  SetShown(n_.chargePop, true);
  host::Node* list = n_.chargeList.get();
  if (!list || !info_ || !info_->chargesInfo) return;
  FillChargePop();
  host.scene.StartScrollView(
      *list, tierCell_, [this](host::Node& cell, int index) { FillTier(cell, index); },
      static_cast<int>(info_->chargesInfo->size()));
}

// Serves the opening and each later change of the tiers, so it redraws the visible cells but does
// not set up the list again.
void IntruderPanel::FillChargePop() {
  if (!info_) return;
  if (ComputeCharge()) ShowFlag(charge_);
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  // The sum as a plain number of yuan (dollars), its decimals only as far as needed.
  const std::string sum = info_->myCharge.Text(false);
  SetText(n_.sum, overseas ? "累計充值: $" + sum : "累計充值: " + sum + " 元");
  if (host::Node* list = n_.chargeList.get(); list && Shown(n_.chargePop)) host.scene.FreshScrollView(*list);
}

void IntruderPanel::FillTier(host::Node& cell, int k) {
  if (!info_ || !info_->chargesInfo || !behaviour_) return;
  const auto& tiers = *info_->chargesInfo;
  // A reused cell may ask for a place past the end of the list and is hidden. The test also keeps
  // an empty list away from the modulo below.
  if (k < 0 || static_cast<std::size_t>(k) >= tiers.size()) {
    cell.SetActive(false);
    return;
  }
  cell.SetActive(true);
  // Rotates the list so the first unclaimed tier is on top. With five tiers and the first two
  // claimed, place 0 shows tier 2, place 2 shows tier 4, and place 3 wraps round to tier 0.
  const std::size_t i = (FirstTier() + static_cast<std::size_t>(k)) % tiers.size();
  const ChargeInfo& tier = tiers[i];
  const bool overseas = Money::Overseas(client.Get<GameVersion>());
  // Overseas the cost is counted in hundredths, so 499 reads as 4.99 dollars; otherwise it is
  // printed as whole yuan.
  SetCellText(cell, "Text",
              overseas ? "活動期間總共充值 $" + Money::FromHundredths(tier.cost).Text(true)
                       : "活動期間總共充值" + Num(tier.cost) + "元");
  ShowCellPart(cell, "ChargeBtn", tier.state == ChargeInfo::Unreached);
  ShowCellPart(cell, "GetBtn", tier.state == ChargeInfo::Claimable);
  ShowCellPart(cell, "Done", tier.state == ChargeInfo::Claimed);
  if (host::Node* awards = cell.Find("Awards")) slots_.Fill(*behaviour_, *awards, tier.awards);
  if (host::Node* go = cell.Find("ChargeBtn"))
    behaviour_->BindTap(*go, [this](host::Node&) { ChargeExPanelCreate(client); });
  // Bound at each fill with the tier's own number, since the same cell shows different tiers as
  // the list scrolls or rotates. It counts from 1.
  if (host::Node* get = cell.Find("GetBtn"))
    behaviour_->BindTap(*get, [this, number = Num(static_cast<int64_t>(i) + 1)](host::Node&) {
      OnChargeGetBtnClick(number);
    });
}

// Takes the tier's number as text and claims that tier. Awards and state change only once the
// server agrees.
void IntruderPanel::OnChargeGetBtnClick(std::string_view rowName) {
  int64_t number = 0;
  const auto [end, ec] = std::from_chars(rowName.data(), rowName.data() + rowName.size(), number);
  // The whole text must be a number: from_chars would accept the 3 of "3a", so the end of the
  // parse is compared as well.
  if (rowName.empty() || ec != std::errc() || end != rowName.data() + rowName.size()) {
    host.log.LogError("OnChargeGetBtnClick Exception,index is not digit");
    return;
  }
  if (!info_ || !info_->chargesInfo || number < 1 ||
      number > static_cast<int64_t>(info_->chargesInfo->size())) {
    host.log.LogError("RequestGetChargeAwards Exception, not found charge info by index:" + Num(number));
    return;
  }
  const ChargeInfo& tier = (*info_->chargesInfo)[static_cast<std::size_t>(number - 1)];
  // The server knows a tier by its threshold in hundredths, not by its number.
  Guard("claim").Send(
      client.Get<Network>(), protocol::RequestInvadingChargeAward{.rmb = tier.threshold.Hundredths()},
      [this, number, cost = tier.cost](const protocol::InvadingChargeAwardReply& r) {
        if (Refused(r.result)) return;
        const auto views = AwardsView::Factor(client, &r.awards.get());
        AwardsView::IntoBag(views);
        int64_t gems = 0;
        // Adds up the gems over all awards, so they are reported as one sum; a claim without gems
        // reports nothing.
        for (const auto& view : views)
          if (view && view->id == GameConst::n_gem) gems += view->count;
        if (gems > 0) {
          host.sdk.OnTDReward(static_cast<double>(gems), "異界入侵累充" + Num(cost) + "元獲得");
        }
        AuxExPanelOnOpenFloatAwards(client, views);
        // The awards are already booked and shown at this point, so a list that has changed only
        // skips the local state step.
        if (!info_ || !info_->chargesInfo || number > static_cast<int64_t>(info_->chargesInfo->size()))
          return;
        (*info_->chargesInfo)[static_cast<std::size_t>(number - 1)].ToGet(host.log);
        // The broadcast redraws an open popup, where the claimed tier gives up the top place to
        // the next unclaimed one.
        host.hub.Broadcast(UpdateChargeData{ComputeCharge()});
      });
}

}  // namespace client
