// The weekly tournament's bets with the players' figures, and its points shop.
#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/pvp/MostPanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

// Drives two popups of the tournament screen, the bet on one match and the points shop. A bet runs
// from OnClickBet, which remembers the match, through ChoiceBet and OnClickBetLv to ConfirmBet,
// which reads the round, index, side and level those steps left in the members. The shop runs from
// OpenStoreEx, whose reply fills shop_ and goodsViews_ in step, through FillGoods for the cells to
// Buyitem. In both, the player's items change in the reply and before the IsShown test, so hiding
// the screen loses neither a charge nor a good.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The figure shown when a match carries 0 as a player's look; the constructor's model source has a
// branch of its own for this number.
constexpr int64_t kDefaultLord = 90010;

}  // namespace

// Swaps the popup between its two states: the three stakes with their costs, or the done_ note in
// their place. A level whose node is gone is skipped and the others are still set.
void MostPanel::ShowStakes(bool offered) {
  SetShown(done_, !offered);
  for (std::size_t level = 0; level < 3; ++level) {
    host::Node* n = stakeNodes_[level].get();
    if (!n) continue;
    if (offered) SetCellText(*n, "Cost", Num(stakes_[level].costCount));
    for (const char* part : {"Btn", "Icon", "Cost"}) ShowCellPart(*n, part, offered);
  }
}

// Repaints both backgrounds from side_, which counts from 1 while the nodes count from 0: with
// side_ 2, s = 1 gets chosenBg_ and s = 0 gets otherBg_.
void MostPanel::PaintSides() {
  for (std::size_t s = 0; s < 2; ++s)
    if (host::Node* n = sideNodes_[s].get())
      if (auto* image = n->Get<host::Image>())
        image->sprite = side_ == static_cast<int64_t>(s + 1) ? chosenBg_ : otherBg_;
}

// The side is 1 or 2 and indexes the match's pairs as side - 1. Side 2 is drawn mirrored, so the
// two figures differ in facing.
void MostPanel::ShowSide(int side, const protocol::WeekMatch& match) {
  const auto s = static_cast<std::size_t>(side - 1);
  host::Node* n = sideNodes_[s].get();
  if (!n) return;
  SetCellText(*n, "Name", PlayerName(match.names[s], match.uids[s]));
  SetCellText(*n, "Power", Num(match.powers[s]));
  SetCellText(*n, "Level", Num(match.levels[s]));
  CreatHero(match.fasions[s], side, side == 2);
}

void MostPanel::OnClickBet(int round, int position) {
  const protocol::WeekMatch* m = MatchAt(round, position);
  if (!m) return;
  betRound_ = round;
  // The request counts matches from 0 and the buttons from 1, so the button at position 3 is
  // remembered as index 2. ConfirmBet sends this value as it stands.
  betIndex_ = position - 1;
  // A new popup starts with the left side chosen, so ConfirmBet has a valid side even when the
  // player taps neither.
  side_ = 1;
  PaintSides();
  ShowSide(1, *m);
  ShowSide(2, *m);
  const auto& list = bracket_.rounds[static_cast<std::size_t>(round - 1)];
  // One bet on any match of the round closes the stakes for the whole round. betNo_ covers the
  // time after a bet just placed, while the refreshed bracket with its betSide is still on its
  // way.
  const bool betOn =
      std::any_of(list.begin(), list.end(), [](const protocol::WeekMatch& w) { return w.betSide != 0; });
  ShowStakes(!betOn && !betNo_);
  SetShown(ack_, false);
  SetShown(awardInfo_, false);
  SetShown(bet_, true);
}

void MostPanel::ChoiceBet(int64_t side) {
  // side_ has to stay 1 or 2, because PaintSides compares against those two and the request sends
  // it unchanged.
  if (side != 1 && side != 2) return;
  side_ = side;
  PaintSides();
}

// Picks the stake and asks for confirmation; nothing is sent until ConfirmBet. The level counts
// from 0 and indexes ackTexts_ and stakes_ alike.
void MostPanel::OnClickBetLv(int64_t level) {
  if (level < 0 || level > 2) return;
  level_ = level;
  SetText(ackText_, ackTexts_[static_cast<std::size_t>(level)]);
  SetShown(ack_, true);
}

void MostPanel::CloseAckEx() { SetShown(ack_, false); }

void MostPanel::ConfirmBet() {
  // A round below 1 means no match has been picked. The busy test comes before the balance test,
  // so a second tap during a request does nothing.
  if (betRound_ < 1 || Guard("bet").Busy()) return;
  // Copied and captured by value, so the amount taken in the reply is the amount that was checked
  // here, whatever level_ has become by then.
  const Stake stake = stakes_[static_cast<std::size_t>(level_)];
  if (client.Get<GameUser>().GetItem(stake.costId) < stake.costCount) {
    client.overlay().Toast("鉆石不足");
    return;
  }
  Guard("bet").Send(
      client.Get<Network>(),
      protocol::RequestWeekBet{.index = betIndex_, .side = side_, .level = level_, .groupid = GroupSent()},
      [this, stake](const protocol::WeekBetReply& r) {
        if (Refused(r.result)) return;
        // The stake is the player's whatever the screen does now: taken once, here.
        client.Get<GameUser>().AddItem(stake.costId, -stake.costCount);
        if (!IsShown()) return;
        // Set before RequestState, so that a popup reopened before the new state arrives already
        // shows the bet as placed.
        betNo_ = true;
        SetShown(ack_, false);
        ShowStakes(false);
        RequestState();
      });
}

// Lists what a stake pays for a right and for a wrong guess, from the lists ReadStakes kept. A
// stake whose row could not be read has empty lists and gives two empty texts.
void MostPanel::OpenAwardInfoEx(int64_t level) {
  if (level < 0 || level > 2) return;
  const Stake& stake = stakes_[static_cast<std::size_t>(level)];
  const Parser& parser = client.Get<Parser>();
  auto line = [&parser](const std::vector<int64_t>& pairs) {
    std::string text;
    // The list holds id and count by turns, and an odd last number is dropped: {5, 10, 7} gives
    // one entry, item 5 with 10. An id without a row still shows its count, without a name.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto row = parser.GetItem(pairs[i]);
      text += (row ? row->String("good").value_or("") : std::string()) + Num(pairs[i + 1]) + "    ";
    }
    return text;
  };
  SetText(rightAwards_, line(stake.right));
  SetText(wrongAwards_, line(stake.wrong));
  SetShown(awardInfo_, true);
}

void MostPanel::CloseAwardInfoEx() { SetShown(awardInfo_, false); }

void MostPanel::ClosebBetEx() {
  SetShown(bet_, false);
  // The figures are put away with the popup; ShowSide makes them again at the next OnClickBet.
  RecycleHero();
}

void MostPanel::CreatHero(int64_t id, int side, bool mirrored) {
  host::Node* holder = figureHolders_[static_cast<std::size_t>(side - 1)].get();
  if (!holder) return;
  const int64_t hero = id == 0 ? kDefaultLord : id;
  figures_.ShowLook({hero, false}, *holder, {.scale = 1000, .particleScale = 1, .mirror = mirrored});
}

void MostPanel::RecycleHero() {
  for (const host::NodeRef& holder : figureHolders_)
    if (host::Node* n = holder.get()) figures_.Hide(*n);
}

// ---------------------------------------------------------------------------------------------------
// The points shop

void MostPanel::OpenStoreEx() {
  SetShown(store_, true);
  // Filled before the request so the points show at once, and again in the reply.
  FillBar();
  Guard("store").Send(
      client.Get<Network>(), protocol::RequestWeekStore{}, [this](const protocol::WeekStoreReply& r) {
        if (Refused(r.result) || !IsShown()) return;
        std::vector<Goods> rows;
        // Views and rows are rebuilt together, and a good without a view is left out of both,
        // because FillGoods uses one index for the two lists.
        goodsViews_.clear();
        for (const protocol::WeekGoodsWire& w : r.items) {
          auto view = ItemView::New(client, w.id, w.count);
          if (!view) continue;
          goodsViews_.push_back(std::move(view));
          rows.push_back(
              {.key = w.key, .id = w.id, .count = w.count, .price = {{GameConst::n_integral, w.cost}}});
        }
        shop_.Load(std::move(rows));
        FillBar();
        host::Node* list = storeList_.get();
        if (!list) return;
        storeStarted_ = host.scene.StartScrollView(
            *list, itemCell_, [this](host::Node& cell, int index) { FillGoods(cell, index); },
            static_cast<int>(shop_.Rows().size()));
      });
}

// Needs both the shop model's consent and enough of each currency in the price; FillGoods greys
// the button by the result.
bool MostPanel::CanBuy(std::size_t index) const {
  const Goods* g = shop_.Row(index);
  return g && shop_.CanBuy(index, 0, 0) && ShortCurrencies(g->price, client.Get<GameUser>()).empty();
}

void MostPanel::FillGoods(host::Node& cell, int index) {
  // The index comes from the scroll view, so it is held against the views before use; the row is
  // looked up separately and may be absent.
  if (index < 0 || static_cast<std::size_t>(index) >= goodsViews_.size()) return;
  const auto i = static_cast<std::size_t>(index);
  const Goods* g = shop_.Row(i);
  if (!g) return;
  ItemView& view = *goodsViews_[i];
  cell.name = Num(g->key);
  SetCellSprite(cell, "Icon", view.GetPic());
  SetCellSprite(cell, "Frame", view.GetFrame());
  SetCellText(cell, "Count", Num(g->count));
  SetCellText(cell, "Name", view.GetName());
  // front() relies on OpenStoreEx giving each row exactly one price pair.
  SetCellText(cell, "Cost", Num(g->price.front().second));
  ShowCellPart(cell, "Mask", view.IsChip());
  const bool active = CanBuy(i);
  host::Node* buy = cell.Find("BuyBtn");
  if (buy) SomeAidTools{client}.GrayAndCancelClick(buy, !active, active, true);
  if (!behaviour_) return;
  // The tap captures the id by value, so it doesn't depend on the row pointer outliving this call.
  const int64_t id = g->id;
  if (host::Node* icon = cell.Find("Icon"))
    behaviour_->BindTap(*icon, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
  if (buy) behaviour_->BindTap(*buy, [this, i](host::Node&) { Buyitem(i); });
}

void MostPanel::Buyitem(std::size_t index) {
  const Goods* g = shop_.Row(index);
  if (!g) return;
  const int64_t key = g->key;
  Guard("buy").Send(
      client.Get<Network>(), protocol::RequestWeekStoreBuy{.key = key},
      [this](const protocol::WeekStoreBuyReply& r) {
        if (Refused(r.result)) return;
        GameUser& user = client.Get<GameUser>();
        std::string why;
        // The price is settled before anything is credited. A positive cost that cannot be taken
        // ends here with a log line, the bag and the points both unchanged; a cost without a taken
        // price that is not positive still delivers the goods.
        const auto paid = shop_.TakenPrice(GoodsPrice{GameConst::n_integral, r.cost}, user, why);
        if (r.cost > 0 && !paid) {
          error(host.log, "the reply RequestWeekStoreBuy: " + why + "; nothing taken or credited");
          return;
        }
        const std::vector<ViewPtr> goods = AwardsView::Factor(client, &r.goods.get(), true);
        AwardsView::IntoBag(goods);
        if (paid) user.AddItem(GameConst::n_integral, -paid->second);
        if (!IsShown()) return;
        AuxExPanelShowPropPage(client, goods, "購買成功", "", "");
      });
}

void MostPanel::CloseStoreEx() { SetShown(store_, false); }

}  // namespace client
