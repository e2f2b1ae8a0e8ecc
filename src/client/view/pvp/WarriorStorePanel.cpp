// The warrior store.
#include "client/view/pvp/WarriorStorePanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Shows the goods of a server reply and sells them through the buy dialog. Load keeps the reply
// whole in items_ and builds views_ and the shop_ rows side by side, so a shown place indexes both
// of these while a row's key leads back to items_. A tap runs OnBuy, the dialog's answer comes
// back through OnBuyPropClick, and the server's reply ends in Bought. Bought changes the allowance
// before the coins, because the coin change is what makes Refresh redraw the cells.
std::string Num(int64_t n) { return host::FormatNumber(n); }

std::vector<CurrencyFigure> Bar() {
  return {{.item = WarriorStorePanel::kEnergy, .path = "Top/Energy", .floats = true},
          {.item = WarriorStorePanel::kGold, .path = "Top/Gold", .floats = true},
          {.item = WarriorStorePanel::kGem, .path = "Top/Gem", .floats = true},
          {.item = WarriorStorePanel::kCoin, .path = "Top/Coin", .floats = true},
          // The store's own figure of the coins.
          {.item = WarriorStorePanel::kCoin, .path = "Coin"}};
}

}  // namespace

void WarriorStorePanelCreate(Client& c) { c.Get<WarriorStorePanel>().Create(); }

ShopPolicy WarriorStorePanel::Policy() { return {.name = "WarriorStore"}; }

WarriorStorePanel::WarriorStorePanel(Client& c)
    : ModeScreen(c, "WarriorStore", {.bar = Bar(), .barActions = TopBarActions(c)}), shop_(Policy()) {}

void WarriorStorePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  BindTop(b);
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  // The prefab is held in cell_ for every later list start, so the bundle can be released right
  // after the load.
  cell_ = host.resources.LoadAssetFromBundle("warriorstore", "WarriorItem");
  host.resources.UnloadAssetBundle("warriorstore");
}

void WarriorStorePanel::OnShow() {
  host.hub.Listen<BuyPropClick>(whileEnabled(), [this](const BuyPropClick& e) { OnBuyPropClick(e); });
  // The coins decide the buy buttons: the cells in view follow them.
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    if (e.id == kCoin) Refresh();
  });
}

void WarriorStorePanel::RequestState() {
  AskState(protocol::RequestHotArenaStore{}, [this](const protocol::HotArenaStoreReply& r) { Load(r); });
}

// The model is reloaded with a copy of its own rows, so the goods stay on hand; items_ and views_
// are untouched and the shown places still match them.
void WarriorStorePanel::OnHide() {
  // The selected goods are forgotten: a dialog still open buys nothing.
  shop_.Load(std::vector<client::Goods>(shop_.Rows()));
}

// A reply without items leaves the previous goods in place. Otherwise all three lists are rebuilt
// before the scroll view starts, since FillCell reads them by index.
void WarriorStorePanel::Load(const protocol::HotArenaStoreReply& reply) {
  if (!reply.items) {
    host.log.LogError("勇士商店道具獲取錯誤");
    return;
  }
  items_ = *reply.items;
  views_.clear();
  std::vector<client::Goods> rows;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const protocol::WarriorGoodsWire& w = items_[i];
    auto view = ItemView::New(client, w.id, w.count);
    // Skipping here keeps views_ and rows the same length. With three goods of which the second
    // has no view, the shown places 0 and 1 carry the keys 0 and 2.
    if (!view) continue;
    views_.push_back(std::move(view));
    rows.push_back({.key = static_cast<int64_t>(i),
                    .id = w.id,
                    .count = w.count,
                    .price = {{w.currency, w.amount}},
                    .left = std::max<int64_t>(w.limit - w.used, 0)});
  }
  shop_.Load(std::move(rows));
  host::Node* list = list_.get();
  if (!list) return;
  const int count = static_cast<int>(shop_.Rows().size());
  // An empty list is started without a filler and counts as not started, so a later coin change
  // does not redraw it.
  if (count == 0) {
    host.scene.StartScrollView(*list, cell_, {}, 0);
    listStarted_ = false;
    return;
  }
  listStarted_ = host.scene.StartScrollView(
      *list, cell_, [this](host::Node& cell, int index) { FillCell(cell, index); }, count);
}

void WarriorStorePanel::Refresh() {
  if (host::Node* list = list_.get(); list && listStarted_) host.scene.FreshScrollView(*list);
}

// Compares the coins with the amount of one purchase: at 50 a piece, 49 coins disable the button
// and 50 enable it. A missing row or an empty price can't be bought.
bool WarriorStorePanel::CanBuy(std::size_t i) const {
  const client::Goods* g = shop_.Row(i);
  if (!g || !shop_.CanBuy(i, 0, 0) || g->price.empty()) return false;
  // The coins decide, whatever currency the price names.
  return g->price.front().second <= client.Get<GameUser>().GetItem(kCoin);
}

void WarriorStorePanel::FillCell(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= views_.size()) return;
  const auto i = static_cast<std::size_t>(index);
  const client::Goods* g = shop_.Row(i);
  if (!g) return;
  ItemView& view = *views_[i];
  ShowCellPart(cell, "Mask", view.IsChip());
  SetCellSprite(cell, "Icon", view.GetPic());
  SetCellSprite(cell, "Frame", view.GetFrame());
  SetCellText(cell, "Name", view.GetName());
  SetCellText(cell, "Count", view.GetCount());
  SetCellText(cell, "Left", "可購買" + Num(g->left.value_or(0)) + "次");
  SetCellText(cell, "Price", g->price.empty() ? "" : Num(g->price.front().second));
  const bool active = CanBuy(i);
  host::Node* buy = cell.Find("BuyBtn");
  if (buy) SomeAidTools{client}.GrayAndCancelClick(buy, !active, active, true);
  if (!behaviour_) return;
  // The taps are bound again on each fill because the list reuses its cells; the captured place
  // must be that of the goods now drawn.
  if (host::Node* icon = cell.Find("Icon")) behaviour_->BindTap(*icon, [this, i](host::Node&) { OnLook(i); });
  if (buy) behaviour_->BindTap(*buy, [this, i](host::Node&) { OnBuy(i); });
}

void WarriorStorePanel::OnLook(std::size_t i) {
  if (const client::Goods* g = shop_.Row(i)) AuxExPanelShowItemDetails(client, g->id);
}

void WarriorStorePanel::OnBuy(std::size_t i) {
  if (!CanBuy(i)) return;
  // CanBuy returned true, which needs a row at this place, so the pointer can be followed without
  // another check.
  const client::Goods& g = *shop_.Row(i);
  const int64_t left = g.left.value_or(0);
  OpenBuyPropPanel ask;
  ask.itemId = g.id;
  ask.tip = "今日還可購買" + Num(left) + "次";
  // The remaining allowance caps the dialog: with a limit of 5 and 2 used, the tip and the maximum
  // both say 3.
  ask.maximum = left;
  ask.cost = PerCountCost(g.price, left);
  shop_.AwaitConfirmation(AuxExPanelOnOpenBuyPropPanel(client, ask), i);
}

void WarriorStorePanel::OnBuyPropClick(const BuyPropClick& answer) {
  // Only the answer to this store's own opening counts, once.
  const auto i = shop_.Confirmed(answer.opening);
  if (!i || !answer.confirmed) return;
  const client::Goods* g = shop_.Row(*i);
  if (!g || answer.itemId != g->id || !answer.count || *answer.count <= 0) return;
  const auto index = static_cast<std::size_t>(g->key);
  // Copied out of the row, because a new list may replace the rows while the request is under way
  // and g would then dangle.
  const int64_t id = g->id, count = *answer.count;
  Guard("buy").Send(
      client.Get<Network>(), protocol::RequestHotArenaBuy{.index = g->key, .count = count},
      [this, index, id, count](const protocol::HotArenaBuyReply& r) { Bought(index, id, count, r); });
}

// Every check comes before the first change, so a refused, awardless, mismatched or out-of-range
// reply leaves the bag, the allowance and the coins as they were.
void WarriorStorePanel::Bought(std::size_t index, int64_t id, int64_t count,
                               const protocol::HotArenaBuyReply& reply) {
  if (Refused(reply.result)) return;
  if (!reply.awards) {
    client.overlay().Toast("勇士商店購買錯誤，未獲得對應道具");
    return;
  }
  // The goods as they were bought: a list replaced meanwhile keeps its own counts.
  if (index >= items_.size() || items_[index].id != id) {
    error(host.log, "the reply RequestHotArenaBuy: the goods at " + Num(static_cast<int64_t>(index)) +
                        " changed; nothing taken or credited");
    return;
  }
  protocol::WarriorGoodsWire& goods = items_[index];
  int64_t price = 0;
  // Multiplies with an overflow check: an amount of 50 and a count of 3 give 150, which is later
  // added to the bag as -150.
  if (__builtin_mul_overflow(goods.amount, count, &price) || !protocol::InCountRange(price)) {
    error(host.log, "the reply RequestHotArenaBuy: the price leaves the range of counts; nothing taken");
    return;
  }
  const std::vector<ViewPtr> awards = AwardsView::Factor(client, &reply.awards->get(), true);
  AwardsView::IntoBag(awards);
  if (!awards.empty()) AuxExPanelOnOpenFloatAwards(client, awards);
  goods.used += count;
  // The index is the place in the reply, not on screen, so the shown row is looked up by key: key
  // 2 may sit at shown place 1.
  for (std::size_t i = 0; i < shop_.Rows().size(); ++i)
    if (shop_.Rows()[i].key == static_cast<int64_t>(index)) shop_.Bought(i, count);
  // The coin change redraws the cells in view.
  client.Get<GameUser>().AddItem(goods.currency, -price);
}

}  // namespace client
