// The arena's honour shop.
#include "client/view/pvp/HonorshopPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
using protocol::ArenaStoreReply;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The tab names double as node names: Awake builds "Tabs/shop" and "Pages/shop" from them, so a
// change here has to be matched in the panel's layout.
constexpr std::string_view kShop = "shop", kAward = "award";

// The essence figure sits inside the ordinary goods' page, not in the top row, so it shows and
// hides with that tab.
std::vector<CurrencyFigure> Bar() {
  return {{.item = CurrencyBar::kGem, .path = "Top/Gem", .floats = true},
          {.item = CurrencyBar::kGold, .path = "Top/Gold", .floats = true},
          {.item = HonorshopPanel::kHonor,
           .path = "Top/Honor",
           .format = CurrencyFormat::Plain,
           .changed = CurrencyFormat::ConvertNum},
          {.item = HonorshopPanel::kEssence, .path = "Pages/shop/Essence", .format = CurrencyFormat::Plain}};
}

// Goods that are not for sale now: held back until their place is reached, or bought out.
bool Off(const Goods& g) { return g.locked || (g.left && *g.left <= 0); }
}  // namespace

// Both tabs share these settings and differ just in the name.
ShopPolicy HonorshopPanel::Policy(std::string_view tab) {
  return ShopPolicy{.name = "honour shop " + std::string(tab), .cells = 0, .hideEmptyCells = true};
}

HonorshopPanel::HonorshopPanel(Client& c)
    : ModeScreen(c, "Honorshop", {.gate = "Arena", .bar = Bar(), .barActions = TopBarActions(c)}),
      normal_(Policy(kShop)),
      rank_(Policy(kAward)) {}

// Binds both tabs in one loop over the same layout. `tabs_` has to exist before the loop, since
// each pass adds its tab to it. No goods are drawn here: cells are built by FillTabs once a reply
// has been loaded.
void HonorshopPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Held as a pointer because the cell callbacks below capture it, while the binder `b` is a local
  // that ends with this method.
  host::PanelBehaviour* behaviour = &b.behaviour();
  // The tab pictures load with the panel.
  tabs_.emplace(host.log, host.resources, "HonorshopPanel.OnSelectTab error,name:", TabStrip::Shared::Row,
                TabStrip::Names::AsLaidOut);
  BindBar(b, "Top/GemBtn");
  name_ = b.Require<host::Text>("Top/Name");
  vip_ = b.Require<host::Text>("Top/Vip");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  // Points at the members one tab fills, so the loop below can set up either page without a
  // branch.
  struct Page {
    std::string_view name;
    host::NodeRef* list;
    host::NodeRef* content;
    CellPool* cells;
    bool rank;
  };
  for (const Page& p : {Page{kShop, &normalList_, &normalContent_, &normalCells_, false},
                        Page{kAward, &rankList_, &rankContent_, &rankCells_, true}}) {
    const std::string at = "Pages/" + std::string(p.name);
    *p.list = b.Require(at + "/List");
    // The result is dropped: the call is there to demand that the list node carries a ScrollView.
    b.Require<host::ScrollView>(at + "/List");
    *p.content = b.Require(at + "/List/Viewport/Content");
    // Copied out of `p`, which refers to a temporary list that is gone after the loop, while the
    // callbacks live on with the cells.
    const bool rank = p.rank;
    *p.cells = CellPool(
        host.scene, host.resources.LoadAssetFromBundle("honorshop", "HonorshopItem"),
        {.bindOnce =
             [this, behaviour, rank](host::Node& cell) {
               host::Node* self = &cell;
               // Taps are bound once for a cell, but PutDown moves and renames cells later. The
               // place is therefore worked out at the tap; an index captured here would buy or
               // show the wrong good after the first move.
               const auto place = [self] { return static_cast<std::size_t>(CellPool::IndexOf(*self)); };
               if (host::Node* icon = cell.Find("Icon"))
                 behaviour->BindTap(*icon, [this, rank, place](host::Node&) { OnLook(rank, place()); });
               if (host::Node* buy = cell.Find("BuyBtn"))
                 behaviour->BindTap(*buy, [this, rank, place](host::Node&) {
                   if (rank)
                     OnBuyRank(place());
                   else
                     OnBuyOrdinary(place());
                 });
             },
         .clear =
             [](host::Node& cell) {
               // A pooled cell may come back for another good, so its old texts are blanked.
               for (std::string_view t : {"Name", "Tip", "Owned", "Icon/Count"})
                 if (host::Text* text = TextAt(cell, t)) text->text.clear();
             }});
    p.cells->BindPool(b.Require(at + "/Pool"));
    host::NodeRef list = *p.list;
    TapTab(b, "Tabs/" + std::string(p.name), [this, name = p.name](host::Node&) { OnSelectTab(name); });
    tabs_->Add({.name = std::string(p.name),
                .button = b.Require("Tabs/" + std::string(p.name)),
                .page = b.Require(at),
                .show = [list] { ScrollToTop(list); },
                .lock = std::nullopt});
  }
  // Stays after the loop, because each pass loads the cell prefab from this bundle.
  host.resources.UnloadAssetBundle("honorshop");
}

// Fills what is known without the server and resets the tabs. A tab is selected later, when
// RequestState's reply has been loaded.
void HonorshopPanel::OnShow() {
  const GameUser& user = client.Get<GameUser>();
  // The player's name is escaped so that markup characters in it are shown as text.
  SetText(name_, EscapeRichText(user.GetLordName()));
  SetText(vip_, Num(user.GetVipLevel()));
  host.hub.Listen<VipLevelUp>(whileEnabled(),
                              [this](const VipLevelUp& e) { SetText(vip_, Num(e.newLevel)); });
  host.hub.Listen<BuyPropClick>(whileEnabled(), [this](const BuyPropClick& e) { OnBuyPropClick(e); });
  if (tabs_) tabs_->Reset();
}

// The order matters: Load fills the models, FillTabs builds cells from them, and then a tab is
// selected. When Load refuses the reply, no cells are rebuilt and no tab is selected.
void HonorshopPanel::RequestState() {
  AskState(protocol::RequestArenaStore{}, [this](const ArenaStoreReply& r) {
    if (!Load(r)) return;
    FillTabs();
    tabs_->Select(kShop);
  });
}

// Drops the goods with the showing. With `loaded_` false both buy handlers return early until the
// next reply has been loaded.
void HonorshopPanel::OnHide() {
  normal_.Load({});
  rank_.Load({});
  stores_.clear();
  loaded_ = false;
}

// Reads one good from the table. The item must be exactly (id, count) and the price must hold at
// least one pair, otherwise the row is logged and refused. A missing row gives none without a log
// line, so callers that need it report it themselves. A missing `limit` or `rank` reads as 0, and
// a limit of 0 means no allowance.
std::optional<HonorshopPanel::Store> HonorshopPanel::StoreOf(int64_t key) const {
  const auto row = client.Get<Parser>().GetArenaStore(key);
  if (!row) return std::nullopt;
  const auto item = row->Get("item").Ints();
  const auto flat = row->Get("price").Ints();
  const auto price = flat ? PricePairs(*flat) : std::nullopt;
  if (!item || item->size() != 2 || !price || price->empty()) {
    error(host.log, "GetArenaStore error,id:" + Num(key) + " has no (item, count) or no price pairs");
    return std::nullopt;
  }
  return Store{.id = (*item)[0],
               .count = (*item)[1],
               .limit = row->Int("limit").value_or(0),
               .price = *price,
               .rank = row->Int("rank").value_or(0)};
}

// The pointer leads into `stores_` and is good until Load replaces the map or OnHide clears it, so
// use it at once and don't keep it.
const HonorshopPanel::Store* HonorshopPanel::StoreFor(int64_t key) const {
  const auto at = stores_.find(key);
  return at == stores_.end() ? nullptr : &at->second;
}

// Builds both lists and the store map in locals and moves them into the members at the end. A
// return of false on the way therefore leaves the earlier goods whole, never half replaced.
bool HonorshopPanel::Load(const ArenaStoreReply& r) {
  std::map<int64_t, Store> stores;
  const ConfigTable& table = client.Get<Parser>().Table(TableId::ArenaStore);
  const auto refuse = [this](const std::string& where, int64_t key) {
    error(host.log, "the reply RequestArenaStore: " + where + ".key " + Num(key) +
                        " has no Arenastore row; the goods stay as they were");
    return false;
  };
  std::vector<Goods> normal;
  for (std::size_t i = 0; i < r.normal.size(); ++i) {
    const protocol::ShopGoodsRow& row = r.normal[i];
    if (!table.Contains(row.key)) return refuse("normal[" + std::to_string(i) + "]", row.key);
    auto store = StoreOf(row.key);
    if (!store) return false;
    // Goods start without a count. With a table limit of 5 and a reply of 3, `left` becomes 3;
    // with a table limit of 0 the reply's 3 is ignored and the good stays unlimited.
    Goods g{.key = row.key, .id = row.id, .count = row.count, .price = row.price};
    // A row the table gives an allowance counts down from the server's `limit`; -1 counts nothing.
    if (store->limit != 0 && row.limit >= 0) g.left = row.limit;
    normal.push_back(std::move(g));
    stores.emplace(row.key, std::move(*store));
  }
  std::vector<Goods> rank;
  // Rank goods are matched by position, not by a key in the reply: entry p belongs to key
  // kFirstRankKey + p, so entry 2 is the third key. An entry may be absent because the reply is
  // shorter or because its place in it is empty; both mean locked.
  for (std::size_t p = 0; p < ArenaStoreReply::kRankGoods; ++p) {
    const int64_t key = ArenaStoreReply::kFirstRankKey + static_cast<int64_t>(p);
    const std::optional<protocol::ShopGoodsRow>* entry = p < r.advanced.size() ? &r.advanced[p] : nullptr;
    if (entry && *entry && !table.Contains(key)) return refuse("advanced[" + std::to_string(p) + "]", key);
    auto store = StoreOf(key);
    if (entry && *entry) {
      // A malformed table row refuses the whole reply when the server sent this good, but for a
      // locked good it just leaves that good out.
      if (!store) return false;
      const protocol::ShopGoodsRow& row = **entry;
      Goods g{.key = key, .id = row.id, .count = row.count, .price = row.price};
      // Unlike the ordinary goods, a rank good takes the server's count whatever the table's limit
      // is.
      if (row.limit >= 0) g.left = row.limit;
      rank.push_back(std::move(g));
    } else {
      // Not unlocked yet: the table's goods, greyed with their place (a key the table lacks is left out).
      if (!store) continue;
      rank.push_back(Goods{.key = key,
                           .id = store->id,
                           .count = store->count,
                           .price = store->price,
                           .left = store->limit,
                           .locked = true});
    }
    stores.emplace(key, std::move(*store));
  }
  stores_ = std::move(stores);
  normal_.Load(std::move(normal));
  rank_.Load(std::move(rank));
  // Sorted before FillTabs draws, since cell i is filled from row i.
  normal_.PutDownWhere(Off);
  rank_.PutDownWhere(Off);
  loaded_ = true;
  return true;
}

// Fills both pages at once, so switching tabs needs no further request or redraw.
void HonorshopPanel::FillTabs() {
  for (const bool rank : {false, true}) {
    host::Node* content = (rank ? rankContent_ : normalContent_).get();
    if (!content) continue;
    const ShopModel& shop = rank ? rank_ : normal_;
    (rank ? rankCells_ : normalCells_).RebuildChildren(*content, static_cast<int>(shop.Rows().size()));
    for (std::size_t i = 0; i < shop.Rows().size(); ++i) FillCell(rank, i);
  }
}

// Draws row i into child i, which holds as long as model and cells are moved together (see
// PutDown). With `keepLabel` the buy button's text is left as it was, while its greying and the
// tip still follow the new state.
void HonorshopPanel::FillCell(bool rank, std::size_t i, bool keepLabel) {
  const ShopModel& shop = rank ? rank_ : normal_;
  host::Node* content = (rank ? rankContent_ : normalContent_).get();
  const Goods* g = shop.Row(i);
  const Store* store = g ? StoreFor(g->key) : nullptr;
  // Covers a released list, a row that is gone and a model longer than the cells built for it.
  if (!content || !store || i >= content->childCount()) return;
  host::Node& cell = *content->GetChild(i);
  SomeAidTools tools{client};
  const Parser& parser = client.Get<Parser>();
  const GameUser& user = client.Get<GameUser>();
  const FrameOfItem frame = tools.GetFrameByItem(g->id);
  SetCellSprite(cell, "Icon", client.Get<Resource>().GetSprite(g->id));
  SetCellSprite(cell, "Icon/Frame", host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  ShowCellPart(cell, "Icon/Mask", frame.fragment);
  SetCellText(cell, "Icon/Count", Num(g->count));
  SetCellText(cell, "Name", tools.PaintItemName(g->id));

  // A hero fragment of the ordinary goods: held / the fragments that make the hero.
  std::optional<int64_t> need;
  if (!rank && ids::IsHeroFragment(g->id))
    if (const auto item = parser.Items().Find(g->id))
      need = HeroCombine.ByQuality(item->Int("quality").value_or(0));
  ShowCellPart(cell, "Owned", need.has_value());
  if (need) SetCellText(cell, "Owned", Num(user.GetItem(g->id)) + "/" + Num(*need));

  // Cost nodes count from 1, so the first price pair goes to "Costs/1". Nodes past the last pair
  // are hidden, and pairs past kCostCells are not drawn.
  for (std::size_t k = 0; k < kCostCells; ++k) {
    const std::string at = "Costs/" + std::to_string(k + 1);
    ShowCellPart(cell, at, k < g->price.size());
    if (k >= g->price.size()) continue;
    const auto [currency, amount] = g->price[k];
    const auto item = parser.Items().Find(currency);
    SetCellSprite(cell, at,
                  host.resources.LoadSpriteFromBundle(
                      "shareicon", "小圖標_" + (item ? item->String("pic").value_or("") : "")));
    SetCellText(cell, at + "/Amount", Num(amount));
  }

  const bool onSale = shop.Status(i, 0, 0) == GoodsStatus::OnSale;
  host::Node* buy = cell.Find("BuyBtn");
  std::string tip, label;
  bool greyed = false, tipShown = true;
  if (!rank) {
    // With an allowance and 3 left the tip reads "今日可購買3次". At 0 left the tip is blank and the
    // button is grey with "已購買". Without a count the tip is hidden and the button stays live,
    // because an empty `left` does not equal 0.
    const bool limited = store->limit != 0;
    tipShown = limited && g->left.has_value();
    if (tipShown && *g->left > 0) tip = FillPattern("今日可購買%d次", {Num(*g->left)});
    greyed = limited && g->left == 0;
    label = greyed ? "已購買" : "購買";
  } else {
    // A rank of 1 reads "排名第一" and a rank of 10 "排名前10". A locked good with a limit of 1 is grey
    // yet keeps "購買" and its tip, so the player sees which place unlocks it.
    const int64_t limit = g->left.value_or(-1);  // -1: none counted
    if (limit != 0) tip = store->rank == 1 ? "排名第一" : FillPattern("排名前%d", {Num(store->rank)});
    greyed = limit == 0 || !onSale;
    label = onSale || limit != 0 ? "購買" : "已購買";
  }
  ShowCellPart(cell, "Tip", tipShown);
  SetCellText(cell, "Tip", tip);
  tools.GrayAndCancelClick(buy, greyed, !greyed, true);
  if (!keepLabel) SetCellText(cell, "BuyBtn/Text", label);
}

void HonorshopPanel::OnSelectTab(std::string_view name) {
  if (tabs_) tabs_->Select(name);
}

// Checks the price as listed, without a count. All missing currencies go into one toast, joined by
// "、": with A and B short it reads "A、B不足".
bool HonorshopPanel::PriceHeld(const Store& store) {
  const std::vector<int64_t> lacking = ShortCurrencies(store.price, client.Get<GameUser>());
  if (lacking.empty()) return true;
  std::string names;
  const Parser& parser = client.Get<Parser>();
  for (const int64_t currency : lacking) {
    const auto item = parser.GetItem(currency);
    if (!names.empty()) names += "、";
    names += item ? item->String("good").value_or("") : "";
  }
  client.overlay().Toast(names + "不足");
  return false;
}

// Sends nothing itself: it opens the count dialog and remembers the opening with the row. The
// purchase goes out from OnBuyPropClick.
void HonorshopPanel::OnBuyOrdinary(std::size_t i) {
  const Goods* g = normal_.Row(i);
  const Store* store = g ? StoreFor(g->key) : nullptr;
  // A tap before the goods came, or on goods no longer for sale, does nothing.
  if (!loaded_ || !store || !normal_.CanBuy(i, 0, 0)) return;
  if (!PriceHeld(*store)) return;
  OpenBuyPropPanel ask;
  ask.itemId = g->id;
  if (store->limit != 0 && g->left) {
    ask.tip = FillPattern("今日可購買%d次", {Num(*g->left)});
    ask.maximum = *g->left;
  }
  // Comes after the block above, because the cost list depends on the maximum set there.
  ask.cost = PerCountCost(store->price, ask.maximum);
  normal_.AwaitConfirmation(AuxExPanelOnOpenBuyPropPanel(client, ask), i);
}

void HonorshopPanel::OnBuyPropClick(const BuyPropClick& answer) {
  // Only the answer to this shop's own opening counts, once; another screen's dialog buys nothing here.
  const auto i = normal_.Confirmed(answer.opening);
  // The waiting opening is looked up before `confirmed` is tested, so a cancelled dialog uses it
  // up as well.
  if (!i || !answer.confirmed) return;
  const Goods* g = normal_.Row(*i);
  // The item must still match the row, in case the list changed while the dialog was open. A
  // missing, zero or negative count sends nothing.
  if (!g || answer.itemId != g->id || !answer.count || *answer.count <= 0) return;
  Buy(false, *i, *answer.count);
}

// Rank goods skip the dialog and are bought one at a time.
void HonorshopPanel::OnBuyRank(std::size_t i) {
  const Goods* g = rank_.Row(i);
  const Store* store = g ? StoreFor(g->key) : nullptr;
  if (!loaded_ || !store || !rank_.CanBuy(i, 0, 0)) return;
  if (!PriceHeld(*store)) return;
  Buy(true, i, 1);
}

// The reply callback carries the key, not the row, since rows can move before it arrives. It also
// carries the number of this showing: if the screen was closed and opened again meanwhile, the
// numbers differ and the new showing's lists are left alone.
void HonorshopPanel::Buy(bool rank, std::size_t i, int64_t count) {
  const Goods* g = (rank ? rank_ : normal_).Row(i);
  if (!g) return;
  const int64_t key = g->key;
  const uint64_t showing = Showing();
  Guard("buy").Send(client.Get<Network>(), protocol::RequestArenaBuy{.key = key, .count = count},
                    [this, rank, key, count, showing](const protocol::ArenaBuyReply& r) {
                      if (Refused(r.result)) return;
                      Bought(rank, key, count, r, showing == Showing() && IsShown());
                    });
}

// Applies a purchase in two parts. The price and the awards are booked to the player even when the
// screen is gone; the model and cells change just for the showing that bought. If the reply's
// price cannot be used, the method returns before either part.
void HonorshopPanel::Bought(bool rank, int64_t key, int64_t count, const protocol::ArenaBuyReply& r,
                            bool shown) {
  GameUser& user = client.Get<GameUser>();
  std::string why;
  const auto taken = ShopModel::TakenPrice(r.price, count, user, why);
  if (!taken) {
    error(host.log, "the reply RequestArenaBuy: " + why + " or credited");
    return;
  }
  for (const auto& [currency, amount] : *taken) user.AddItem(currency, -amount);
  const AwardBeans awards = AwardBeans::New(&r.awards.get());
  user.CollectAwards(awards);
  host.hub.Broadcast(OpenFloatAwardsPanel{awards.list});
  // The lists and cells belong to the showing that bought.
  if (!shown) return;
  ShopModel& shop = rank ? rank_ : normal_;
  // Found again by key, because an earlier purchase may have moved the row.
  std::optional<std::size_t> at;
  for (std::size_t i = 0; i < shop.Rows().size(); ++i)
    if (shop.Rows()[i].key == key) at = i;
  if (!at) return;
  shop.Bought(*at, count);
  // An ordinary good keeps its label until the shop is shown again; a rank good reads "已購買" at once.
  FillCell(rank, *at, !rank);
  // Follows the redraw on purpose: once the good is put down, `*at` names a different row and
  // cell.
  if (Off(*shop.Row(*at))) PutDown(rank, *at);
}

// Moves a good to the end in the model and the list together. The model's move is the last test in
// the condition, so it doesn't happen when there is no cell to move with it.
void HonorshopPanel::PutDown(bool rank, std::size_t i) {
  ShopModel& shop = rank ? rank_ : normal_;
  host::Node* content = (rank ? rankContent_ : normalContent_).get();
  if (!content || i >= content->childCount() || !shop.PutDown(i)) return;
  // Putting down cell 1 of four turns the order 0, 1, 2, 3 into 0, 2, 3, 1, and the loop then
  // names them 0 to 3 again. The tap handlers find their row through this place.
  content->GetChild(i)->SetAsLastSibling();
  // Cells stay named by their place, as the n-th cell shows the n-th good.
  for (std::size_t k = 0; k < content->childCount(); ++k) content->GetChild(k)->name = std::to_string(k);
}

// Works for locked and sold-out goods too, as looking needs no sale status.
void HonorshopPanel::OnLook(bool rank, std::size_t i) {
  const Goods* g = (rank ? rank_ : normal_).Row(i);
  if (!g) return;
  if (rank && ids::IsHeroFragment(g->id)) {
    // A hero's id is one below the id of its fragment, hence the subtraction. Fragments among the
    // ordinary goods open the plain item details instead.
    host.hub.Broadcast(OpenHeroInfoPanel{.heroId = g->id - 1, .tab = 1});
    return;
  }
  AuxExPanelShowItemDetails(client, g->id);
}

}  // namespace client
