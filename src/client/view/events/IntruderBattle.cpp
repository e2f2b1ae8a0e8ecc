// The invasion's battle page: entering it, the fragment purchase, the attacks and their throws, the
// flying awards and the award strip, the kill awards, the revival, the ranking and the two fighters.
#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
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
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/IntruderEvents.h"
#include "client/view/events/IntruderPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Runs the battle page on top of the event data in info_. Requests update info_ when their reply
// comes and then broadcast an event, and the OnUpdate handlers redraw from info_, so the data must
// be changed before the broadcast. An attack's awards are in the bag as soon as its reply arrives;
// the throws, flying awards and strip that follow are display with delays of their own. Since the
// page can be left or the event can end during a request or a delay, the later steps check info_,
// page_ or shown_ again.
constexpr std::string_view kThrowTimer = "Throw_Ice";
constexpr int64_t kFallbackHero = 60120;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The children of a node as they are now, so that moving one away does not disturb the walk.
std::vector<host::Node*> Kids(const host::Node& node) {
  std::vector<host::Node*> out;
  for (const auto& child : node.children()) out.push_back(child.get());
  return out;
}

// Accepts a missing model, so callers can pass lord_ or monster_ before they are made or after
// they are dropped.
void Loop(host::Node* model, std::string_view clip) {
  if (!model) return;
  if (auto* anim = model->GetInChildren<host::SkeletalAnimator>()) anim->Play(clip, true);
}

}  // namespace

// ---- Entering and leaving ----

void IntruderPanel::OnBattleBtn() {
  Guard("enter").Send(client.Get<Network>(), protocol::RequestInvadingDebrisAttackInfo{},
                      [this](const protocol::InvadingDebrisAttackInfoReply& r) {
                        if (Refused(r.result)) return;
                        // The reply is stored even if the screen was closed meanwhile; only the
                        // switch to the battle page depends on it being shown.
                        Build(r);
                        if (shown_) EnterBattle();
                      });
}

void IntruderPanel::EnterBattle() {
  // Without boss data nothing is switched, and the main page stays as it is.
  if (!info_ || !info_->bossInfo) return;
  page_ = kBattle;
  SetShown(n_.main, false);
  DrawBattleTexts();
  DrawAttackButtons();
  DrawRevive();
  // Both flags are worked out from the fresh data before ShowFlag draws them.
  ComputeBattle();
  ComputeCharge();
  ShowFlag(battle_);
  ShowFlag(charge_);
  if (host::Node* btn = n_.chargeBtn.get()) btn->anchoredPosition = {300, 300};
  PlaceFighters(true);
  DrawHp();
  RebuildStrip();
  SetShown(n_.flying, true);
  SetShown(n_.battlePage, true);
}

// Clears what is under way on the page so that a later EnterBattle starts clean. page_ is not
// changed here.
void IntruderPanel::LeaveBattle() {
  SetShown(n_.battlePage, false);
  if (host::Node* layer = n_.flying.get()) {
    host::Node* pool = n_.flyPool.get();
    for (host::Node* award : Kids(*layer)) {
      // The move is stopped before the award changes its parent; otherwise it would go on shifting
      // a node that lies in the pool.
      host.tween.Kill(*award);
      // Without a pool the award stays in the layer but inactive, which is why Flying counts
      // active nodes only.
      if (pool)
        award->SetParent(*pool);
      else
        award->SetActive(false);
    }
    layer->SetActive(false);
  }
  // The attack clip may be cut off here, so the flag is cleared by hand; left set, it would keep
  // OnUpdateAttack from playing the next attack.
  if (attacking_) {
    Loop(lord_, "idle_1");
    attacking_ = false;
  }
}

// ---- Texts and buttons ----

void IntruderPanel::DrawBattleTexts() {
  if (!info_) return;
  const IceInfo& ice = info_->iceInfo;
  SetText(n_.battleIce, "次元碎片: " + Num(ice.ices) + " / " + Num(ice.iceLimit));
  SetText(n_.buyPrice, Num(ice.NextPrice()));
  if (info_->bossInfo) SetText(n_.killed, "已擊殺: " + Num(info_->bossInfo->killed) + "次");
}

// An attack needs a living boss and enough fragments: 1 for the single, kTenfold for the tenfold.
// Both buttons are greyed and made unclickable by the same test that OnAttack repeats.
void IntruderPanel::DrawAttackButtons() {
  if (!info_) return;
  const bool alive = info_->bossInfo && info_->bossInfo->Alive();
  const int64_t ices = info_->iceInfo.ices;
  SomeAidTools tools{client};
  const bool one = alive && ices >= 1, ten = alive && ices >= kTenfold;
  tools.GrayAndCancelClick(n_.attack1.get(), !one, one);
  tools.GrayAndCancelClick(n_.attack10.get(), !ten, ten);
}

void IntruderPanel::DrawRevive() {
  if (!info_ || !info_->bossInfo) return;
  const BossInfo& boss = *info_->bossInfo;
  SetShown(n_.revive, !boss.Alive());
  SetText(n_.reviveText, Num(kRevivePrice) + "復活");
  // While the boss lives the button is hidden and the countdown emptied, so no old time is left
  // standing.
  if (boss.Alive()) {
    SetText(n_.reborn, "");
    return;
  }
  const bool enough = client.Get<GameUser>().GetGem() >= kRevivePrice;
  SomeAidTools{client}.GrayAndCancelClick(n_.revive.get(), !enough, enough);
  // The first countdown text; after it OnUpdateIntruderData rewrites the line with the time each
  // event carries.
  SetText(n_.reborn, ConvertTime(static_cast<double>(boss.reborn - nowtime(client))) + " 后重生");
}

void IntruderPanel::DrawHp() {
  if (!info_ || !info_->bossInfo) return;
  const BossInfo& boss = *info_->bossInfo;
  SetText(n_.hp, "當前血量: " + Num(boss.curHp) + " / " + Num(boss.limitHp));
  // The bar gets the share of the limit, so 250 of 1000 gives 0.25. A limit of 0 gives 0 instead
  // of a division by zero, and the value is set without setting off the slider's change handlers.
  if (host::Node* bar = n_.hpBar.get())
    if (auto* slider = bar->Get<host::Slider>())
      slider->SetValueWithoutNotify(
          boss.limitHp > 0 ? static_cast<double>(boss.curHp) / static_cast<double>(boss.limitHp) : 0);
}

// ---- The module's events on the page ----

void IntruderPanel::OnUpdateIntruderData(const UpdateIntruderData& e) {
  // A negative time is the signal that the event is over, not a time to draw.
  if (e.now < 0) {
    EndOfEvent();
    return;
  }
  if (page_ == kMain) {
    DrawMainTexts(e.now);
    return;
  }
  if (info_ && info_->bossInfo && !info_->bossInfo->Alive())
    SetText(n_.reborn, ConvertTime(static_cast<double>(info_->bossInfo->reborn - e.now)) + " 后重生");
  else
    SetText(n_.reborn, "");
}

// The event's contents are not used; everything is read from info_. The flag is drawn on both
// pages, the texts just for the page that is open.
void IntruderPanel::OnUpdateIceData(const UpdateIceData&) {
  ShowFlag(battle_);
  if (page_ == kMain) {
    DrawMainTexts(nowtime(client));
    return;
  }
  DrawBattleTexts();
  DrawAttackButtons();
}

void IntruderPanel::OnUpdateBossData(const UpdateBossData&) {
  ShowFlag(battle_);
  if (page_ == kMain) {
    DrawMainTexts(nowtime(client));
    return;
  }
  DrawBattleTexts();
  DrawRevive();
  DrawHp();
  // The boss's death or return changes whether attacks are allowed, so the attack buttons are
  // redrawn with the health.
  DrawAttackButtons();
}

// Ends the event on the client. info_ goes first, so that redraws and replies still to come stop
// at their null checks instead of using old data.
void IntruderPanel::EndOfEvent() {
  info_.reset();
  stripOrder_.clear();
  attacking_ = false;
  // All three flags go out before the dot is marked, so it is worked out from the cleared values.
  sign_.red = charge_.red = battle_.red = false;
  dot_.Mark();
  ClosePanel();
  DropFighters();
  // Flying and pooled awards are both destroyed, so none is carried over into a later event. Kids
  // gives a copy of the child list, which the destruction can't disturb.
  for (host::NodeRef* holder : {&n_.flying, &n_.flyPool})
    if (host::Node* node = holder->get())
      for (host::Node* award : Kids(*node)) award->Destroy();
}

// ---- Buying fragments ----

void IntruderPanel::OnBuyBtn() {
  if (!info_) return;
  const IceInfo& ice = info_->iceInfo;
  const int64_t gems = client.Get<GameUser>().GetGem();
  // Prices depend on how many were bought before, so the next two purchases are priced one by one.
  // If they were 10 and 20, 5 gems give the toast, 25 buy a single one directly, and 30 or more
  // open the offer to choose a number.
  const int64_t first = IceInfo::Price(ice.buyCount + 1), second = IceInfo::Price(ice.buyCount + 2);
  if (gems < first) {
    client.overlay().Toast("鉆石不足");
    return;
  }
  if (gems < first + second) {
    purchase_->Buy(0, 1);
    return;
  }
  purchase_->Offer(0, "", 0);
}

// The gems are taken off and the purchase recorded even if info_ has gone meanwhile; only the
// fragment count needs it. UpdateIce comes before the broadcast, whose handlers read the new
// count.
void IntruderPanel::Bought(int64_t count, int64_t gem) {
  client.overlay().Toast("購買成功");
  client.Get<GameUser>().AddGem(-gem);
  host.sdk.OnTDPurchase("異界入侵購買次元碎片花費", 1, static_cast<double>(gem));
  if (!info_) return;
  info_->iceInfo.UpdateIce(count, nowtime(client), host.log);
  host.hub.Broadcast(UpdateIceData{count, ComputeBattle()});
}

// ---- Attacking ----

void IntruderPanel::OnAttack(bool tenfold) {
  if (!info_ || !info_->bossInfo || !info_->bossInfo->Alive()) return;
  const int64_t ices = info_->iceInfo.ices;
  if (ices < (tenfold ? kTenfold : 1)) return;
  // After the check above a tenfold attack always has kTenfold fragments, so the count is exactly
  // kTenfold or 1.
  const int64_t count = tenfold ? std::min(kTenfold, ices) : 1;
  Guard("attack").Send(client.Get<Network>(), protocol::RequestInvadingDebrisAttack{.count = count},
                       [this, count](const protocol::InvadingDebrisAttackReply& r) {
                         if (Refused(r.result)) return;
                         // The reply is read in two forms: plain rewards for the boss data and the
                         // flying awards, and views for the bag.
                         const std::vector<Reward> awards = ReadRewards(host.log, &r.awards.get(), "awards");
                         const auto views = AwardsView::Factor(client, &r.awards.get());
                         // Kill awards count when they come as a non-empty array; they go to the
                         // bag as well and open a page of their own.
                         const bool killedOne = r.killAwards.is_array() && !r.killAwards.empty();
                         AwardsView::IntoBag(views);
                         if (killedOne) {
                           const auto kills = AwardsView::Factor(client, &r.killAwards.get(), true);
                           AwardsView::IntoBag(kills);
                           AuxExPanelShowPropPage(client, kills, std::string("恭喜獲得"), std::string(),
                                                  std::string());
                         }
                         // Comes after the bag, so awards are kept even if the event ended while
                         // the request was out. What follows needs the boss data.
                         if (!info_ || !info_->bossInfo) return;
                         const int64_t now = nowtime(client);
                         // The fragments are changed by what Hurt returns, not by the count asked
                         // for, and the events pass on the same number. UpdateAttack turns its
                         // sign, so its spent is positive for a loss.
                         const int64_t change = info_->bossInfo->Hurt(-count, awards, now);
                         info_->iceInfo.UpdateIce(change, now, host.log);
                         host.hub.Broadcast(UpdateIceData{change, ComputeBattle()});
                         host.hub.Broadcast(UpdateBossData{change, ComputeBattle()});
                         // Sent last, when info_ already holds the result of the attack; the strip
                         // update it leads to looks the awards up in the boss data.
                         host.hub.Broadcast(UpdateAttack{-change, awards});
                       });
}

int IntruderPanel::BusySlots() const {
  return static_cast<int>(std::count(slotBusy_.begin(), slotBusy_.end(), true));
}

int IntruderPanel::Flying() const {
  host::Node* layer = n_.flying.get();
  if (!layer) return 0;
  int shown = 0;
  for (host::Node* award : Kids(*layer))
    if (award->activeSelf()) ++shown;
  return shown;
}

void IntruderPanel::OnUpdateAttack(const UpdateAttack& e) {
  if (page_ != kBattle) return;
  const host::Lifetime& on = whileEnabled();
  // The awards are copied into the callback, because it runs after the event object is gone. The
  // page is checked again at that moment, as the player may have left during the delay.
  auto land = [this, awards = e.awards](bool shake) {
    if (page_ != kBattle) return;
    for (const Reward& award : awards) host.hub.Broadcast(UpdateBattleAward{award});
    if (host::Node* monster = monster_; monster && shake)
      host.tween.ScaleTo(*monster, monster->localScale, 1.0, {.link = monster});
  };
  // A tenfold attack throws once at once and leaves the next throws to a named timer. If that
  // timer is still running, no second volley is started, but the awards of this attack still land
  // after kVolleyAwards.
  if (e.spent > 1) {
    TimerManager& timers = client.Get<TimerManager>();
    if (!timers.InUse(kThrowTimer)) {
      Throw();
      if (auto timer = timers.NewTimer(
              kThrowTimer, kVolleySpacing, 2, [this] { Throw(); }, &on))
        timer->Start();
    }
    host.tween.DelayedCall(kVolleyAwards, [land] { land(true); }, {.owner = &on});
  } else {
    Throw();
    // The same delay as the throw itself, so the awards appear when the object's time is up.
    host.tween.DelayedCall(kThrow, [land] { land(true); }, {.owner = &on});
  }
  // A running attack clip is not started again, so quick attacks share one. Its end clears the
  // flag and goes back to idle.
  if (!attacking_ && lord_) {
    if (auto* anim = lord_->GetInChildren<host::SkeletalAnimator>()) {
      attacking_ = true;
      anim->Play("attack_1", false, [this] {
        attacking_ = false;
        Loop(lord_, "idle_1");
      });
    }
  }
}

// Takes the first free slot from a random start and wraps round: with 3 slots and a start of 3,
// the slots tried are 2, 0 and 1. If all are busy nothing is thrown, which leaves the awards
// unaffected.
void IntruderPanel::Throw() {
  if (page_ != kBattle) return;
  const int64_t start = host.random.Range(1, kSlots);
  for (int64_t k = 0; k < kSlots; ++k) {
    const std::size_t slot = static_cast<std::size_t>((start - 1 + k) % kSlots);
    if (slotBusy_[slot]) continue;
    // Held even when the slot has no node, and given back after kThrow together with hiding the
    // object, so a slot never shows two throws at once.
    slotBusy_[slot] = true;
    host::Node* object = n_.throws[slot].get();
    if (object) {
      object->SetActive(true);
      if (auto* anim = object->GetInChildren<host::SkeletalAnimator>())
        anim->Play("入侵0" + Num(static_cast<int64_t>(slot) + 1), false);
    }
    host.tween.DelayedCall(kThrow,
                           [this, slot] {
                             slotBusy_[slot] = false;
                             SetShown(n_.throws[slot], false);
                           },
                           {.owner = &whileEnabled()});
    return;
  }
}

// ---- Flying awards and the strip ----

void IntruderPanel::OnUpdateBattleAward(const UpdateBattleAward& e) {
  host::Node* layer = n_.flying.get();
  if (page_ != kBattle || !layer || !behaviour_) return;
  if (Flying() >= kMostFlying) {
    UpdateStrip(e.award.id);
    return;
  }
  const std::string name = Num(e.award.id);
  host::Node* award = nullptr;
  if (host::Node* pool = n_.flyPool.get(); pool && !Kids(*pool).empty()) {
    award = Kids(*pool).back();
    award->SetParent(*layer);
  } else if (flyingCell_) {
    award = host.scene.Instantiate(flyingCell_, layer);
  }
  if (!award) return;
  // The name is the award's id as text. The collecting callback finds awards of the same kind by
  // it, so both have to be formed with Num.
  award->name = name;
  award->SetActive(true);
  // A pooled node still has the scale and place of its last flight, so both are set again for each
  // start.
  award->localScale = {0.6f, 0.6f, 1};
  award->localPosition = {190, 135, 0};
  slots_.Fill(*behaviour_, std::vector<host::Node*>{award}, {e.award},
              [this, id = e.award.id](std::size_t, const Reward&) {
                // Every flying award of the id is collected; the strip follows once they have gone.
                host::Node* flying = n_.flying.get();
                host::Node* pool = n_.flyPool.get();
                if (!flying) return;
                const std::string same = Num(id);
                for (host::Node* other : Kids(*flying))
                  if (other->name == same) {
                    host.tween.Kill(*other);
                    if (pool)
                      other->SetParent(*pool);
                    else
                      other->SetActive(false);
                  }
                // The strip waits 0.75 s and is updated only if the battle page is still open.
                // Nothing is lost otherwise, since RebuildStrip takes in all awards on the next
                // entry.
                host.tween.DelayedCall(0.75,
                                       [this, id] {
                                         if (page_ == kBattle) UpdateStrip(id);
                                       },
                                       {.owner = &whileEnabled()});
              });
  // The target lies between -15 and 275 across and between -70 and 10 down, so that awards spread
  // instead of covering each other.
  const float x = static_cast<float>(130 + host.random.Range(-145, 145));
  const float y = static_cast<float>(-30 + host.random.Range(-40, 40));
  host.tween.MoveTo(*award, {x, y, 0}, kThrow, {.link = award});
}

// Shows all of the boss's attack awards at once, for the entry to the page. stripOrder_ holds
// indexes into atkAwards in ascending order, and UpdateStrip relies on that order for its search.
void IntruderPanel::RebuildStrip() {
  stripOrder_.clear();
  if (!info_ || !info_->bossInfo) return;
  for (std::size_t i = 0; i < info_->bossInfo->atkAwards.size(); ++i) stripOrder_.push_back(i);
  host::Node* content = n_.strip.get();
  if (!content || !strip_ || !behaviour_) return;
  const auto cells = strip_->RebuildChildren(*content, static_cast<int>(stripOrder_.size()));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    slots_.Fill(*behaviour_, std::vector<host::Node*>{cells[k]},
                {info_->bossInfo->atkAwards[stripOrder_[k]]});
    // Cells are placed by hand with a gap of 8: at a width of 100 they stand at 0, 108 and 216.
    cells[k]->anchoredPosition = {static_cast<float>(k) * (cells[k]->sizeDelta.x + 8), 0};
  }
}

void IntruderPanel::UpdateStrip(int64_t id) {
  if (!info_ || !info_->bossInfo || !behaviour_ || !strip_) return;
  const auto& awards = info_->bossInfo->atkAwards;
  const auto found = std::find_if(awards.begin(), awards.end(), [id](const Reward& r) { return r.id == id; });
  // An id that the boss data doesn't hold has no amount to show, so the strip stays as it is.
  if (found == awards.end()) return;
  const std::size_t p = static_cast<std::size_t>(found - awards.begin());
  // The binary search finds the index or the place where it belongs. With {0, 2} in the strip,
  // index 1 is inserted between them, while index 2 is found at place 1 and nothing is added.
  auto at = std::lower_bound(stripOrder_.begin(), stripOrder_.end(), p);
  // The iterator is taken anew from insert, as the old one is no longer valid after the vector has
  // grown.
  if (at == stripOrder_.end() || *at != p) at = stripOrder_.insert(at, p);
  const std::size_t place = static_cast<std::size_t>(at - stripOrder_.begin());
  host::Node* content = n_.strip.get();
  if (!content) return;
  const auto cells = strip_->RebuildChildren(*content, static_cast<int>(stripOrder_.size()));
  for (std::size_t k = 0; k < cells.size(); ++k) {
    slots_.Fill(*behaviour_, std::vector<host::Node*>{cells[k]}, {awards[stripOrder_[k]]});
    cells[k]->anchoredPosition = {static_cast<float>(k) * (cells[k]->sizeDelta.x + 8), 0};
  }
  if (place < cells.size()) {
    // The cell of the award just collected starts enlarged and shrinks to normal size, which draws
    // the eye to the changed amount.
    cells[place]->localScale = {1.2f, 1.2f, 1};
    host.tween.ScaleTo(*cells[place], {1, 1, 1}, 0.75, {.link = cells[place]});
  }
}

// ---- The kill awards, the revival and the ranking ----

void IntruderPanel::OnKillAwardsBtn() {
  if (!info_ || !info_->bossInfo || !killCells_ || !behaviour_) return;
  for (std::size_t r = 0; r < n_.killRows.size(); ++r) {
    host::Node* row = n_.killRows[r].get();
    if (!row) continue;
    // Row r shows list r, read without a range check, so killedShowAwards must have a list for
    // each row of the popup.
    const std::vector<Reward>& awards = info_->bossInfo->killedShowAwards[r];
    const auto cells = killCells_->RebuildChildren(*row, static_cast<int>(awards.size()));
    for (std::size_t k = 0; k < cells.size(); ++k) {
      slots_.Fill(*behaviour_, std::vector<host::Node*>{cells[k]}, {awards[k]});
      SetCellText(*cells[k], "Count", "");
      cells[k]->localScale = {0.6f, 0.6f, 1};
    }
    // The arrows belong to the row's parent and appear from the fifth award on; four are shown
    // without them.
    ShowCellPart(*row->parent(), "Arrows", awards.size() > 4);
  }
  SetShown(n_.killPop, true);
}

void IntruderPanel::OnReviveBtn() {
  if (!info_ || !info_->bossInfo || info_->bossInfo->Alive()) return;
  // The same gem limit as in DrawRevive, tested again at the tap because the gems may have changed
  // since the button was drawn.
  if (client.Get<GameUser>().GetGem() < kRevivePrice) return;
  Guard("revive").Send(client.Get<Network>(), protocol::RequestBuyResurgence{},
                       [this](const protocol::BuyResurgenceReply& r) {
                         if (Refused(r.result)) return;
                         // The amount taken is the one the server reports, not kRevivePrice. A
                         // reported 0 costs nothing and is not recorded as a purchase.
                         client.Get<GameUser>().AddGem(-r.gem);
                         if (r.gem != 0)
                           host.sdk.OnTDPurchase("異界入侵boss復活花費", 1, static_cast<double>(r.gem));
                         if (!info_ || !info_->bossInfo) return;
                         // Reborn fills in the new health before the broadcast, so the handlers
                         // find a living boss, hide the button and open the attacks again.
                         info_->bossInfo->Reborn(r.blood, r.maxBlood, host.log);
                         host.hub.Broadcast(UpdateBossData{r.blood, ComputeBattle()});
                       });
}

void IntruderPanel::OnRankBtn() {
  Guard("rank").Send(client.Get<Network>(), protocol::RequestInvadingRanksInfo{},
                     [this](const protocol::InvadingRanksInfoReply& r) {
                       if (Refused(r.result)) return;
                       // As on entering the battle, the data is stored in any case and the popup
                       // opens only if the screen is still shown.
                       Build(r);
                       if (shown_) ShowRanks();
                     });
}

// Fills the rows the popup already has and makes no new ones. Rows beyond the ranking are hidden,
// and places beyond the rows are not shown.
void IntruderPanel::ShowRanks() {
  host::Node* rows = n_.rankList.get();
  if (!info_ || !info_->RankInfo || !rows || !behaviour_) return;
  const auto& ranks = *info_->RankInfo;
  const auto children = Kids(*rows);
  for (std::size_t i = 0; i < children.size(); ++i) {
    host::Node& row = *children[i];
    row.SetActive(i < ranks.size());
    if (i >= ranks.size()) continue;
    const RankEntryInfo& place = ranks[i];
    // An empty name marks a place nobody holds; its value is then shown as the number of kills
    // needed to take it, not as a player's count.
    const bool vacant = place.name.empty();
    // Names are chosen by players, so markup in them is escaped and appears as plain text.
    SetCellText(row, "Name", EscapeRichText(place.name));
    ShowCellPart(row, "Tip", vacant);
    SetCellText(row, "Value",
                vacant ? "(需擊殺" + Num(place.value) + "次)" : "擊殺" + Num(place.value) + "次");
    if (host::Node* awards = row.Find("Awards")) slots_.Fill(*behaviour_, *awards, place.awards);
    SetCellSprite(row, "Bg",
                  host.resources.LoadSpriteFromBundle(RankRow::kBundle, place.isMe ? "底板_11" : "底板_10"));
    if (i < rankPlaces_.size()) rankPlaces_[i].ShowPlace(place.rank);
  }
  SetText(n_.myRank,
          info_->myRank == 0 ? std::string("我的排名: 未上榜") : "我的排名: " + Num(info_->myRank));
  SetShown(n_.rankPop, true);
}

// ---- The fighters ----

void IntruderPanel::MakeFighters() {
  ModelRules<int64_t> rules;
  rules.source = [this](const int64_t& hero) { return HeroModelSource(client, hero); };
  rules.fallback = kFallbackHero;
  rules.fallbackMissing = "IntruderPanel: the fallback hero " + Num(kFallbackHero) + " has no model either";
  rules.keepBundles = false;
  rules.nameByBundle = true;  // the instance tells which look it shows
  lords_ = std::make_unique<ModelPool<int64_t>>(host, std::move(rules));
}

// Makes the fighters if they are missing and puts them in place for the main page or the battle.
// Once made they are kept across both pages until DropFighters, so a change of page only moves
// their stands.
void IntruderPanel::PlaceFighters(bool battlePage) {
  if (!lord_ && lords_)
    if (host::Node* stand = n_.lordStand.get()) {
      GameUser& user = client.Get<GameUser>();
      // The lord's own id is used, or the fallback without a lord. A worn skin replaces it with
      // the hero named in its mask, and a mask without that field leaves the id as it was.
      int64_t hero = user.GetLord() ? user.GetLord()->id : kFallbackHero;
      if (const int64_t skin = user.GetCurSkinId(); skin != 0)
        if (const auto mask = client.Get<Parser>().GetMask(skin)) hero = mask->Int("hero").value_or(hero);
      lord_ = lords_->Instantiate(hero, *stand);
      if (lord_) {
        lord_->localScale = {1000, 1000, 1000};
        Loop(lord_, "idle_1");
      }
    }
  if (!monster_)
    if (host::Node* stand = n_.monsterStand.get()) {
      // The prefab is fetched before its bundle is unloaded, and the monster is made from the
      // prefab kept here.
      const host::Prefab boss = host.resources.LoadAssetFromBundle("Bosses", "Boss1");
      host.resources.UnloadAssetBundle("Bosses");
      if (boss) monster_ = host.scene.Instantiate(boss, stand);
      if (monster_) {
        monster_->localScale = {150, 150, 150};
        // Mirrored so that the monster faces the other way from its model's default.
        if (auto* anim = monster_->GetInChildren<host::SkeletalAnimator>()) anim->flipX = true;
        Loop(monster_, "idle_1");
      }
    }
  if (host::Node* stand = n_.lordStand.get()) {
    if (battlePage) {
      Loop(lord_, "walk_1");
      // The lord walks in for a second from wherever the stand is. On arrival he goes idle unless
      // an attack has begun meanwhile, whose clip would otherwise be cut off.
      host.tween.MoveTo(*stand, {-190, 0, 0}, 1.0,
                        {.onComplete =
                             [this] {
                               if (!attacking_) Loop(lord_, "idle_1");
                             },
                         .link = stand});
    } else {
      // Without stopping the walk first, it would pull the stand back into view after it was set
      // outside at -540.
      host.tween.Kill(*stand);
      stand->localPosition = {-540, 0, 0};
    }
  }
  if (host::Node* stand = n_.monsterStand.get()) stand->localPosition = {battlePage ? 190.0f : 0.0f, 0, 0};
  SetShown(n_.hpBar, battlePage);
}

// Sets the pointers to null along with destroying the models, so that delayed callbacks skip them
// and the next PlaceFighters makes new ones, with the hero and skin worn then.
void IntruderPanel::DropFighters() {
  for (host::Node** model : {&lord_, &monster_})
    if (*model) {
      (*model)->Destroy();
      *model = nullptr;
    }
}

}  // namespace client
