// The guild store page, and the guild's experience and the player's contribution.
#include "client/view/guild/GroupStore.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/ItemIds.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/guild/GroupPanel.h"
#include "host/Services.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Draws the guild store page and settles what is bought on it, and applies gains of guild
// experience and contribution. A server reply fills the panel's `storeGoods`; `LoadGoods` turns
// that into one shop per tab, and the cells read both side by side by the same index, so the two
// must stay in step. A tap on a buy button puts the goods into `buyInfo` and then either sends a
// purchase of one or opens a count dialog. An accepted purchase takes the price, hands out the
// awards, and ends in `Counted`, which raises the bought count and rebuilds shops, list and dots.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The level is read through the panel at the moment a shop asks, so a level-up counts at once
// without rebuilding the shops. With no guild info the level is 0. The lambda holds a reference,
// so the panel must outlive the shops.
ShopPolicy GuildPolicy(GroupPanel& panel, int64_t tab) {
  return ShopPolicy{.name = "guild store tab " + Num(tab),
                    .guildLevel = [&panel] { return panel.groupInfo ? panel.groupInfo->level : 0; }};
}

// A goods row for the shop: the contribution tabs' price of one or two pairs, the discount tab's gems.
Goods ShopRow(const GuildGoods& g, bool discount, host::LogSink& log) {
  Goods row{.key = g.key, .guildLevel = g.guildLevel};
  if (g.item.size() == 2) {
    row.id = g.item[0];
    row.count = g.item[1];
  } else {
    // A malformed row is marked and logged but still returned. Dropping it would shift the later
    // rows and break the match by index between the shop and `storeGoods`.
    row.sound = false;
    error(log, "Guildstore" + std::string(discount ? "2" : "") + " key " + Num(g.key) +
                   ": the goods are not an item and a count");
  }
  if (discount) {
    // Only `price1` is charged on the discount tab; `price2` is just displayed in the cell.
    row.price = {GoodsPrice{GameConst::n_gem, g.price1}};
  } else if (const auto pairs = PricePairs(g.price); pairs && (pairs->size() == 1 || pairs->size() == 2)) {
    row.price = *pairs;
  } else {
    row.sound = false;
    error(log, "Guildstore key " + Num(g.key) + ": 'price' is not one or two pairs of an item and an amount");
  }
  // With a limit of 5 and 2 already bought, 3 are left. The value is fixed here, so a changed
  // `buyCount` shows only after the next `LoadGoods`.
  row.left = g.limit - g.buyCount;
  return row;
}

}  // namespace

// Slot 0 of `shops_` exists so that a tab number can be used directly as an index, and so that a
// `storeTabIndex` of 0 still lands on a shop. The count flows are built for tabs 1 to 3 alone,
// which leaves slot 0 of `counted_` null.
GroupStore::GroupStore(GroupPanel& panel)
    : p_(panel),
      shops_{ShopModel(GuildPolicy(panel, 0)), ShopModel(GuildPolicy(panel, 1)),
             ShopModel(GuildPolicy(panel, 2)), ShopModel(GuildPolicy(panel, 3)),
             ShopModel(GuildPolicy(panel, 4))} {
  Client& c = panel.client;
  for (int64_t tab = 1; tab <= 3; ++tab)
    counted_[static_cast<std::size_t>(tab)] = std::make_unique<CountBuy>(
        c, panel.whileEnabled(), ShopOf(tab),
        PurchaseFlowCalls{
            .openBuy = [&c](const OpenBuyPropPanel& a) { return AuxExPanelOnOpenBuyPropPanel(c, a); }},
        CountBuy::Policy{
            .request =
                [this, tab](std::size_t row, int64_t n) {
                  // The row is looked up when the request is built, not when the dialog opens,
                  // because a reload may have replaced the rows in between. A row that is gone
                  // sends key 0.
                  const Goods* g = ShopOf(tab).Row(row);
                  return protocol::RequestGroupStoreBuy{.mode = 0, .key = g ? g->key : 0, .count = n};
                },
            .bought =
                [this, tab](const protocol::GroupStoreBuyReply& r, std::size_t row, int64_t n) {
                  // The flow took the price; the rest of a contribution purchase.
                  const Goods* g = ShopOf(tab).Row(row);
                  // The key is copied out before `Counted` reloads the shops, after which `g` must
                  // not be used. If the row has already gone, the key noted at the tap stands in.
                  const int64_t key = g ? g->key : buyInfo.key;
                  if (!p_.mine) error(p_.host.log, "未找到角色在公會中的數據");
                  // Only a second price is reported, for the whole count: 20 a piece bought 3
                  // times reports 60.
                  if (g && g->price.size() > 1)
                    p_.host.sdk.OnTDPurchase(FillPattern("公會商店購買時裝(購買項:%s)花費", {Num(key)}), 1,
                                             static_cast<double>(g->price[1].second * n));
                  ShowContribute();
                  TakeAwards(r.awards, key);
                  Counted(0, key, n);
                }});
}

GroupStore::~GroupStore() = default;

// Out-of-range tabs are clamped rather than refused: 7 gives the discount shop and -1 gives slot
// 0, which `LoadGoods` never fills.
ShopModel& GroupStore::ShopOf(int64_t tab) {
  return shops_[static_cast<std::size_t>(std::clamp<int64_t>(tab, 0, kTabs))];
}

const ShopModel& GroupStore::Tab(int64_t tab) const {
  return shops_[static_cast<std::size_t>(std::clamp<int64_t>(tab, 0, kTabs))];
}

// The strip knows its tabs by the names "1" to "4", the same text `Num(tab)` gives.
// `FlushStoreTab` and `HideStorePage` select by these names, so they must be changed together.
void GroupStore::Bind(host::Binder& b) {
  b.Tap("HallPage/StoreBtn", [this](host::Node&) { ShowStorePage(); });
  host::Binder s = b.Under("StorePage");
  TapBack(s, "BackBtn", [this](host::Node&) { HideStorePage(); });
  contribute_ = s.Require<host::Text>("Contribute");
  list_ = s.Require("List");
  tabs_.emplace(p_.host.log, TabStrip::Looks{{p_.storeTabOn_, ""}, {p_.storeTabOff_, ""}},
                "storeTabIndex is error, tab:");
  for (int64_t tab = 1; tab <= kTabs; ++tab) {
    const std::string path = "Tabs/Tab" + Num(tab);
    tabs_->Add({.name = Num(tab), .button = s.Require(path)});
    TapTab(s, path, [this, tab](host::Node&) { FlushStoreTab(tab); });
  }
  // Only tabs 3 and 4 carry a dot. Their flags sit in `guildDots.storeTab` at 1 and 2, so the
  // index there is the tab number minus 2.
  tabDots_[3] = s.Require("Tabs/Tab3/Dot");
  tabDots_[4] = s.Require("Tabs/Tab4/Dot");
  tabs_->Reset("1");
}

// ---- The page ----

void GroupStore::ShowStorePage() {
  // The page, the contribution and the last known dots are shown before the request goes out; the
  // goods and fresh dots follow with the reply.
  p_.ShowMainPage(GroupPanel::Page::Store);
  ShowContribute();
  SetShown(tabDots_[3], p_.guildDots.storeTab[1]);
  SetShown(tabDots_[4], p_.guildDots.storeTab[2]);
  isStoreReq.Send(p_.client.Get<Network>(), protocol::RequestGroupStore{},
                  [this](const protocol::GroupStoreReply& r) {
                    // `storeGoods` must be replaced first: `LoadGoods` builds the shops from it
                    // and `FlushStoreRedPoint` judges the dots by it.
                    p_.storeGoods = CollectAllGoods(r, p_.client.Get<Parser>().Records().Rows());
                    p_.storeTime = r.time;
                    LoadGoods();
                    FlushStoreRedPoint();
                    // Left meanwhile: the goods and the dots are taken, no tab is drawn on a closed page.
                    if (p_.lastPage == GroupPanel::Page::Store) FlushStoreTab();
                  });
}

void GroupStore::ShowContribute() {
  SetText(contribute_, "擁有貢獻:  " + Num(p_.client.Get<GameUser>().GetItem(GameConst::n_contribute)));
}

void GroupStore::LoadGoods() {
  for (int64_t tab = 1; tab <= kTabs; ++tab) {
    std::vector<Goods> rows;
    auto goods = p_.storeGoods[static_cast<std::size_t>(tab)];
    // The discount goods come in no order of the server's: ascending keys.
    if (tab == kDiscountTab)
      std::stable_sort(goods.begin(), goods.end(),
                       [](const GuildGoods& a, const GuildGoods& b) { return a.key < b.key; });
    // The sorted copy is written back, because a cell takes `storeGoods[tab][i]` and the shop's
    // row `i` as the same goods. Sorting only the shop's rows would show one item's limit beside
    // another's name.
    p_.storeGoods[static_cast<std::size_t>(tab)] = goods;
    for (const GuildGoods& g : goods) rows.push_back(ShopRow(g, tab == kDiscountTab, p_.host.log));
    ShopOf(tab).Load(std::move(rows));
  }
}

// No tab and 0 mean the same. From a closed page that gives tab 1; with tab 3 showing it redraws
// tab 3; asking for 4 while on 3 resets the strip and moves to 4.
void GroupStore::FlushStoreTab(std::optional<int64_t> tab) {
  const int64_t asked = tab.value_or(0);
  if (asked != 0 && (asked < 1 || asked > kTabs)) {
    error(p_.host.log, "storeTabIndex is error, tab:" + Num(asked));
    return;
  }
  // A tap on the tab already shown does nothing, while a call without a tab gets past this and
  // redraws.
  if (asked != 0 && asked == storeTabIndex) return;
  const int64_t shown = asked != 0 ? asked : (storeTabIndex != 0 ? storeTabIndex : 1);
  if (storeTabIndex != 0 && shown != storeTabIndex) ResetStoreTab();
  // Set before the drawing below, since `TickLine` and `ShowList` both go by `storeTabIndex`.
  storeTabIndex = shown;
  if (tabs_) {
    tabs_->Reset();
    tabs_->Select(Num(shown));
  }
  if (shown == kDiscountTab) {
    // Opening the discount tab counts as having seen it. The flag has to be set before
    // `FlushStoreRedPoint`, which passes it on when the dots are worked out anew.
    p_.discountSeen = true;
    p_.guildDots.storeTab[2] = false;
    SetShown(tabDots_[4], false);
    FlushStoreRedPoint();
    TickLine();
  } else {
    // The refresh line belongs to the discount tab alone, and `TickLine` writes nothing on other
    // tabs, so the old text has to be cleared here.
    SetText(p_.storeTimeText_, "");
  }
  ShowList();
}

void GroupStore::ShowList() {
  host::Node* list = list_.get();
  if (!list || storeTabIndex < 1 || storeTabIndex > kTabs) return;
  const bool discount = storeTabIndex == kDiscountTab;
  // The view is started afresh because the discount tab uses another cell template. `discount` is
  // captured by value, so the callback keeps to the template it was started with.
  p_.host.scene.StartScrollView(
      *list, discount ? p_.store2Item_ : p_.store1Item_,
      [this, discount](host::Node& cell, int i) {
        if (discount)
          SetStore2Item(cell, static_cast<std::size_t>(i));
        else
          SetStore1Item(cell, static_cast<std::size_t>(i));
      },
      static_cast<int>(ShopOf(storeTabIndex).Rows().size()));
}

// Keeps the running view, its template and its callback, and only renews the cells. Before a tab
// is chosen `storeTabIndex` is 0, so the row count comes from the unfilled slot 0.
void GroupStore::RefreshList() {
  if (p_.lastPage != GroupPanel::Page::Store) return;
  LoadGoods();
  ShowContribute();
  if (host::Node* list = list_.get())
    p_.host.scene.FreshScrollView(*list, static_cast<int>(ShopOf(storeTabIndex).Rows().size()));
}

// Writes `storeTime` as it stands and doesn't lower it; the counting down is left to whoever
// changes that field.
void GroupStore::TickLine() {
  if (p_.lastPage != GroupPanel::Page::Store || storeTabIndex != kDiscountTab) return;
  SetText(p_.storeTimeText_, "剩余 " + ConvertTime(static_cast<double>(p_.storeTime)) + " 刷新");
}

// Whether a buy button is grey is decided when its cell is drawn, so a gem gain needs a redraw to
// enable rows that have become affordable. Other items and gem losses are ignored here; a store
// purchase redraws through `Counted`.
void GroupStore::ChangeItemEvent(int64_t itemId, int64_t delta) {
  if (itemId == GameConst::n_gem && delta > 0) RefreshList();
}

namespace {

// The limit line of a row: what is left today, bought out, or the guild level it needs.
std::string LimitLine(const ShopModel& shop, std::size_t i, const GuildGoods& g, std::string_view left) {
  switch (shop.Status(i, 0, 0)) {
    case GoodsStatus::LockedByGuild:
      return "公會" + Num(g.guildLevel) + "級可購買";
    case GoodsStatus::OnSale:
      // A limit of 10 with 4 bought puts 6 after the caller's text.
      return std::string(left) + Num(g.limit - g.buyCount) + "次";
    // Every status other than the guild lock and on sale reads as the limit being reached,
    // whatever its cause.
    default:
      return "已達購買上限";
  }
}

}  // namespace

void GroupStore::SetStore1Item(host::Node& cell, std::size_t index) {
  const ShopModel& shop = ShopOf(storeTabIndex);
  const auto& list = p_.storeGoods[static_cast<std::size_t>(storeTabIndex)];
  const Goods* row = shop.Row(index);
  // If either list is shorter than the view believes, the cell is left untouched instead of being
  // read past the end.
  if (!row || index >= list.size()) return;
  const GuildGoods& g = list[index];
  Client& c = p_.client;
  SomeAidTools tools{c};
  const FrameOfItem frame = tools.GetFrameByItem(row->id);
  SetCellSprite(cell, "Icon", c.Get<Resource>().GetSprite(row->id));
  SetCellSprite(cell, "Frame", p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  SetCellText(cell, "Name", tools.PaintItemName(row->id));
  SetCellText(cell, "Count", tools.ConvertNum(static_cast<double>(row->count)));
  SetCellText(cell, "Limit", LimitLine(shop, index, g, "今日可購買: "));
  const Parser& parser = c.Get<Parser>();
  // Both price parts are set on each draw: a row with one price hides "Price2", and a row whose
  // price was malformed hides both.
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string at = k == 0 ? "Price" : "Price2";
    ShowCellPart(cell, at, k < row->price.size());
    if (k >= row->price.size()) continue;
    const auto item = parser.Items().Find(row->price[k].first);
    SetCellSprite(cell, at + "/Icon",
                  p_.host.resources.LoadSpriteFromBundle(
                      "shareicon", "小圖標_" + (item ? item->String("pic").value_or("") : "")));
    SetCellText(cell, at + "/Text", Num(row->price[k].second));
  }
  // The shop judges the row itself, and the player's holdings are checked separately. With two
  // prices, being short of either one greys the button.
  const bool able = shop.CanBuy(index, 0, 0) && ShortCurrencies(row->price, c.Get<GameUser>()).empty();
  host::Node* buy = cell.Find("BuyBtn");
  if (buy) p_.host.scene.GrayAndCancelClick(*buy, !able, able);
  if (buy && p_.behaviour_)
    p_.behaviour_->BindTap(*buy, [this, key = g.key, index, limit = g.limit](host::Node&) {
      const int64_t tab = storeTabIndex;
      const Goods* now = ShopOf(tab).Row(index);
      // If a reload has put other goods at this index, the keys differ and the tap is dropped, so
      // the player can't buy something other than what the cell showed.
      if (!now || now->key != key || AnyBuying()) return;
      // Must come before either way of buying: `RequestGroupStoreBuy` takes its key from here, and
      // the count flow falls back on it.
      buyInfo = {key, index};
      // Goods with a limit of 1 skip the count dialog. With a limit of 5 and 3 left, the dialog
      // opens with 3 as its amount left.
      if (limit <= 1) return RequestGroupStoreBuy(0, 1);
      const int64_t left = now->left.value_or(0);
      if (tab >= 1 && tab <= 3)
        counted_[static_cast<std::size_t>(tab)]->Offer(index, "今日還可購買" + Num(left) + "次", left);
    });
  if (host::Node* icon = cell.Find("Icon"); icon && p_.behaviour_)
    p_.behaviour_->BindTap(*icon, [&c, id = row->id](host::Node&) { AuxExPanelShowItemDetails(c, id); });
}

void GroupStore::SetStore2Item(host::Node& cell, std::size_t index) {
  const ShopModel& shop = ShopOf(kDiscountTab);
  const auto& list = p_.storeGoods[kDiscountTab];
  const Goods* row = shop.Row(index);
  if (!row || index >= list.size()) return;
  const GuildGoods& g = list[index];
  Client& c = p_.client;
  SomeAidTools tools{c};
  const FrameOfItem frame = tools.GetFrameByItem(row->id);
  SetCellSprite(cell, "Icon", c.Get<Resource>().GetSprite(row->id));
  SetCellSprite(cell, "Frame", p_.host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  SetCellText(cell, "Name",
              tools.PaintItemName(row->id) + " x" + tools.ConvertNum(static_cast<double>(row->count)));
  ShowCellPart(cell, "Level", true);
  SetCellText(cell, "Level", LimitLine(shop, index, g, "今日可購買"));
  SetCellText(cell, "Price1", Num(g.price1));
  SetCellText(cell, "Price2", Num(g.price2));
  SetCellText(cell, "Sale", "當前折扣          " + Num(g.sale) + "折");
  // The price here is always gems, so the balance is compared with `price1` directly, without
  // looking up currencies as the contribution cells do.
  const bool able = shop.CanBuy(index, 0, 0) && c.Get<GameUser>().GetGem() >= g.price1;
  host::Node* buy = cell.Find("BuyBtn");
  if (buy) p_.host.scene.GrayAndCancelClick(*buy, !able, able);
  if (buy && p_.behaviour_)
    p_.behaviour_->BindTap(*buy, [this, key = g.key, index](host::Node&) {
      const Goods* now = ShopOf(kDiscountTab).Row(index);
      if (!now || now->key != key || AnyBuying()) return;
      buyInfo = {key, index};
      // Discount goods are bought one a tap whatever their limit; mode 1 makes the reply look the
      // key up in the discount table.
      RequestGroupStoreBuy(1, 1);
    });
  if (host::Node* icon = cell.Find("Icon"); icon && p_.behaviour_)
    p_.behaviour_->BindTap(*icon, [&c, id = row->id](host::Node&) { AuxExPanelShowItemDetails(c, id); });
}

// ---- Buying ----

bool GroupStore::AnyBuying() const {
  // Single purchases and the three count flows have separate guards, so each has to be asked to
  // keep one purchase at a time. The null test is for the empty slot 0.
  if (isStoreBuy.Busy()) return true;
  return std::any_of(counted_.begin(), counted_.end(), [](const auto& f) { return f && f->Busy(); });
}

// The mode narrows the search because contribution and discount goods come from separate tables,
// and a key alone doesn't tell which one is meant. The pointer leads into `storeGoods`, so it must
// not be kept across `LoadGoods`.
GuildGoods* GroupStore::GoodsOfKey(int64_t mode, int64_t key) {
  const auto from = mode == 1 ? kDiscountTab : 1;
  const auto to = mode == 1 ? kDiscountTab : 3;
  for (int64_t tab = from; tab <= to; ++tab)
    for (GuildGoods& g : p_.storeGoods[static_cast<std::size_t>(tab)])
      if (g.key == key) return &g;
  return nullptr;
}

void GroupStore::RequestGroupStoreBuy(int64_t mode, int64_t count) {
  if (mode != 0 && mode != 1) return;
  if (AnyBuying()) return;
  // Copied so that the reply settles the goods that were asked for, even if `buyInfo` has changed
  // by then.
  const int64_t key = buyInfo.key;
  isStoreBuy.Send(p_.client.Get<Network>(),
                  protocol::RequestGroupStoreBuy{.mode = mode, .key = key, .count = count},
                  [this, mode, key, count](const protocol::GroupStoreBuyReply& r) {
                    // A non-empty result is a refusal: its text is shown, and neither price,
                    // awards nor count is touched.
                    if (!r.result.empty()) {
                      p_.client.overlay().Toast(r.result);
                      return;
                    }
                    const RecordRows& rows = p_.client.Get<Parser>().Records().Rows();
                    GameUser& user = p_.client.Get<GameUser>();
                    if (mode == 0) {
                      // The price comes from the record table by key, not from the shop's rows,
                      // which may have been rebuilt while the request was under way.
                      if (const GuildstoreRow* row = rows.Guildstore(key))
                        if (const auto price = PricePairs(row->price)) PayContribution(*price, count, key);
                      ShowContribute();
                    } else if (const Guildstore2Row* row = rows.Guildstore2(key)) {
                      std::string why;
                      if (ShopModel::TakenPrice(GoodsPrices{{GameConst::n_gem, row->price1}}, 1, user, why)) {
                        user.AddGem(-row->price1);
                        p_.host.sdk.OnTDPurchase(FillPattern("公會商店購買折扣項(%s)花費", {Num(key)}), 1,
                                                 static_cast<double>(row->price1));
                      } else {
                        error(p_.host.log, "the reply RequestGroupStoreBuy: " + why);
                      }
                    }
                    // Reached for every accepted purchase. If the price couldn't be taken locally,
                    // that is only logged, and the awards and the count still follow the server's
                    // answer.
                    TakeAwards(r.awards, key);
                    Counted(mode, key, count);
                  });
}

// `TakenPrice` settles the whole price before anything is deducted, so a shortage of the second
// currency leaves the first untouched too.
void GroupStore::PayContribution(const GoodsPrices& price, int64_t count, int64_t key) {
  GameUser& user = p_.client.Get<GameUser>();
  std::string why;
  const auto taken = ShopModel::TakenPrice(price, count, user, why);
  if (!taken) {
    error(p_.host.log, "the reply RequestGroupStoreBuy: " + why);
    return;
  }
  for (std::size_t k = 0; k < taken->size(); ++k) {
    const auto [item, amount] = (*taken)[k];
    // Contribution goes through `AddContribute` with a negative amount, which lowers the held item
    // but leaves `cb` and `cbs` as they are.
    if (item == GameConst::n_contribute) {
      AddContribute(-amount);
    } else {
      user.AddItem(item, -amount);
    }
    // Index 1 is the second price; a purchase with only one price reports nothing here.
    if (k == 1)
      p_.host.sdk.OnTDPurchase(FillPattern("公會商店購買時裝(購買項:%s)花費", {Num(key)}), 1,
                               static_cast<double>(amount));
  }
}

void GroupStore::TakeAwards(const host::Json& awards, int64_t key) {
  Client& c = p_.client;
  const Parser& parser = c.Get<Parser>();
  int64_t gems = 0;
  if (awards.is_array())
    for (const host::Json& a : awards) {
      const int64_t id = host::GetInt(a, "id").value_or(0);
      const int64_t n = host::GetInt(a, "count").value_or(0);
      // Each skin among the awards gets its own event. If the item table doesn't know the skin,
      // the event carries the award's id and an empty name.
      if (ids::IsSkin(id)) {
        const auto item = parser.Items().Find(id);
        const host::Json event = {{"id", item ? item->Int("key").value_or(id) : id},
                                  {"name", item ? item->String("good").value_or("") : ""},
                                  {"reason", FillPattern("在公會商店中購買商品(%s)時獲得時裝", {Num(key)})}};
        p_.host.sdk.OnTDCustomEvent(std::string(TDEventID::HeroSkinGet), event.dump());
      }
      // Gems are summed over all awards and reported once: awards of 10 and 20 gems give a single
      // report of 30.
      if (id == GameConst::n_gem && n > 0) gems += n;
    }
  if (gems > 0)
    p_.host.sdk.OnTDReward(static_cast<double>(gems), FillPattern("公會商店購買(購買項:%s)獲得", {Num(key)}));
  const auto views = AwardsView::Factor(c, &awards);
  AwardsView::IntoBag(views);
  AuxExPanelOnOpenFloatAwards(c, views);
}

void GroupStore::Counted(int64_t mode, int64_t key, int64_t count) {
  // The count has to rise before `LoadGoods`, which derives what is left from it. With a limit of
  // 5 and 1 bought, buying 2 makes the count 3 and leaves 2. Goods no longer listed are passed
  // over.
  if (GuildGoods* g = GoodsOfKey(mode, key)) g->buyCount += count;
  LoadGoods();
  if (p_.lastPage == GroupPanel::Page::Store)
    if (host::Node* list = list_.get())
      p_.host.scene.FreshScrollView(*list, static_cast<int>(ShopOf(storeTabIndex).Rows().size()));
  FlushStoreRedPoint();
}

void GroupStore::ResetStoreTab() {
  if (tabs_) tabs_->Reset();
}

void GroupStore::HideStorePage() {
  if (tabs_) tabs_->Reset("1");
  // Restarting the view with no cells drops the goods and the old callback, so nothing of them
  // shows when the page is next opened.
  if (host::Node* list = list_.get())
    p_.host.scene.StartScrollView(
        *list, p_.store1Item_, [](host::Node&, int) {}, 0);
  // Back to 0 so that the next opening starts on tab 1 and not on the tab last shown.
  storeTabIndex = 0;
  // A panel opened straight at the store has no hall to go back to, so leaving the page closes the
  // whole panel. Otherwise the panel's state is requested again.
  if (p_.openFlag == GroupPanel::kStore) {
    SetShown(p_.storePage_, false);
    p_.lastPage = GroupPanel::Page::None;
    p_.ClosePanel();
    return;
  }
  p_.RequestCurState();
}

// ---- The dots ----

void GroupStore::FlushStoreRedPoint() {
  GuildDots& dots = p_.guildDots;
  // The flags are worked out anew from goods, guild level, holdings and `discountSeen`, then shown
  // on the tabs and the hall button. The panel's own dot comes last, once they are up to date.
  SetStoreDots(dots, p_.storeGoods, p_.groupInfo ? p_.groupInfo->level : 0, p_.client.Get<GameUser>(),
               p_.discountSeen);
  SetShown(tabDots_[3], dots.storeTab[1]);
  SetShown(tabDots_[4], dots.storeTab[2]);
  SetShown(p_.hall_.storeDot, dots.store);
  p_.FlushGroupDot();
}

// ---- Experience and contribution ----

void GroupStore::AddExp(int64_t n) {
  if (!p_.groupInfo) {
    error(p_.host.log, "公會信息不存在");
    return;
  }
  protocol::GuildInfo& g = *p_.groupInfo;
  const RecordRows& rows = p_.client.Get<Parser>().Records().Rows();
  // One gain may raise several levels. If the levels need 100 and then 200, 90 held plus 250
  // gained is 340: the first level leaves 240, the second 40.
  g.exp += n;
  for (;;) {
    const GuildRow* row = rows.Guild(g.level);
    const int64_t need = row ? row->exp : 0;
    // A level with no row, or one needing 0, is the last: experience goes on adding up there.
    // Without the test for 0 the loop would never end, since a need of 0 is always met.
    if (need <= 0 || g.exp < need) break;
    g.level += 1;
    g.exp -= need;
  }
}

void GroupStore::AddContribute(int64_t n) {
  // The held item changes first, so it is right even when the player's guild entry is missing and
  // only the error follows.
  p_.client.Get<GameUser>().AddItem(GameConst::n_contribute, n);
  if (!p_.mine) {
    error(p_.host.log, "未找到角色在公會中的數據");
    return;
  }
  // Spending comes in as a negative amount and stops at the held item; only gains are added to the
  // guild entry.
  if (n > 0) {
    p_.mine->cb += n;
    p_.mine->cbs += n;
  }
}

}  // namespace client
