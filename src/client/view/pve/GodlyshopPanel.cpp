// The tower's prestige shop.
#include "client/view/pve/GodlyshopPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Counts.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
using protocol::RaidStoreReply;

// Turns the server's list of goods into tabs of cells and carries a purchase through to the
// player's items. ShopData::New checks the reply against the Firestore table and Sort orders it;
// the panel then fills one cell per row, and from there on rows and cells must keep the same
// order. A tap opens the purchase dialog, its answer sends the request, and Bought applies the
// reply to the player and then, if the same showing is still up, to the row and its cell. Tabs and
// places count from 1 in the panel's methods, rows from 0 in ShopModel.
std::string Num(int64_t n) { return host::FormatNumber(n); }

std::vector<CurrencyFigure> Bar() {
  return {{.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false},
          {.item = CurrencyBar::kGold, .path = "Top/Gold", .floats = true},
          {.item = CurrencyBar::kGem, .path = "Top/Gem", .floats = true},
          {.item = GodlyshopPanel::kPrestige, .path = "Top/Prestige", .format = CurrencyFormat::Plain}};
}

// The Firestore row of a key; nothing, with a line, when it is missing or its price is no pairs.
std::optional<FireStoreRow> ReadStore(const Parser& parser, host::LogSink& log, int64_t key) {
  const auto row = parser.GetFireStore(key);
  if (!row) return std::nullopt;
  // The price is stored as a flat list that PricePairs groups into currency and amount. A list
  // that cannot be paired, or an empty one, makes New turn down the whole reply.
  const auto flat = row->Get("price").Ints();
  const auto price = flat ? PricePairs(*flat) : std::nullopt;
  if (!price || price->empty()) {
    error(log, "GetFireStore error,id:" + Num(key) + " has no price pairs");
    return std::nullopt;
  }
  // A missing column reads as 0. For limit that has a meaning: Sort does not move such goods and
  // FillBuy first shows them without a tip.
  return FireStoreRow{.limit = row->Int("limit").value_or(0),
                      .clear = row->Int("clear").value_or(0),
                      .star = row->Int("star").value_or(0),
                      .price = *price,
                      .tab = row->Int("tab").value_or(0)};
}

// The tip of a limited good with `left` purchases left.
std::string LimitTip(const FireStoreRow& store, int64_t left, bool afterPurchase) {
  // A clear of 1 gives the wording for today, another value the wording without a period: with 3
  // left, 今日可購買3次 against 可購買3次. With none left the text also depends on afterPurchase, so goods
  // just bought out read differently from goods filled in that way.
  if (store.clear == 1) {
    if (left > 0) return FillPattern("今日可購買%d次", {Num(left)});
    return afterPurchase ? "今日購買次數已達上限" : "今日購買已達次數上限";
  }
  if (left > 0) return FillPattern("可購買%d次", {Num(left)});
  return afterPurchase ? "購買次數已達上限" : "購買已達次數上限";
}
}  // namespace

// ---- ShopData ----

ShopPolicy ShopData::Policy(std::size_t tab) {
  return ShopPolicy{.name = "prestige shop tab" + std::to_string(tab), .cells = 0, .hideEmptyCells = true};
}

// All or nothing: the first good without a usable Firestore row gives nullopt. Once this succeeds,
// each row's key has its entry in stores_.
std::optional<ShopData> ShopData::New(const RaidStoreReply& r, const Parser& parser, host::LogSink& log) {
  ShopData data;
  for (std::size_t t = 0; t < kTabs; ++t) {
    std::vector<Goods> rows;
    rows.reserve(r.tabs[t].size());
    for (std::size_t i = 0; i < r.tabs[t].size(); ++i) {
      const protocol::ShopGoodsRow& row = r.tabs[t][i];
      // A key may stand in several rows or tabs; its Firestore row is read and checked once.
      if (!data.stores_.count(row.key)) {
        // Asked before ReadStore so that the line can say where in the reply the key stood; the
        // tab is written from 1, the place in it from 0.
        if (!parser.Table(TableId::FireStore).Contains(row.key)) {
          error(log, "the reply RequestRaidStore: tab" + std::to_string(t + 1) + "[" + std::to_string(i) +
                         "].key " + Num(row.key) + " has no Firestore row; the goods stay as they were");
          return std::nullopt;
        }
        auto store = ReadStore(parser, log, row.key);
        if (!store) return std::nullopt;
        data.stores_.emplace(row.key, std::move(*store));
      }
      Goods g{
          .key = row.key, .id = row.id, .count = row.count, .price = row.price, .locked = row.disable != 0};
      // An empty left and a left of 0 are different things: empty is unlimited, 0 is bought out.
      if (row.limit >= 0) g.left = row.limit;  // -1: no limit
      rows.push_back(std::move(g));
    }
    data.tabs_[t].Load(std::move(rows));
  }
  return data;
}

// The pointer looks into stores_, so it must not be kept past this ShopData, which a hide drops
// and a new reply replaces.
const FireStoreRow* ShopData::Store(int64_t key) const {
  const auto at = stores_.find(key);
  return at == stores_.end() ? nullptr : &at->second;
}

void ShopData::Sort() {
  // Only the first and the last tab are reordered, the same two in which Bought moves goods down.
  for (const std::size_t t : {std::size_t{1}, kTabs}) {
    Tab(t).PutDownWhere([this](const Goods& g) {
      const FireStoreRow* store = Store(g.key);
      // left is optional and an empty one does not equal 0, so unlimited goods keep their place,
      // as do locked ones.
      return !g.locked && store && store->limit != 0 && g.left == 0;
    });
  }
}

// Serves the two methods below, with `what` naming the caller in the log line. index counts from
// 1: of five rows, 5 moves row 4, while 0 and 6 are logged and change nothing. The result tells
// whether the cell has to move too.
bool ShopData::PutDown(std::size_t t, std::string_view what, std::optional<int64_t> index,
                       host::LogSink& log) {
  const std::string line = "ShopData:" + std::string(what) + " error,";
  if (!index) {
    error(log, line + "index is nil");
    return false;
  }
  if (*index < 1) {
    error(log, line + "index:" + Num(*index));
    return false;
  }
  const std::size_t len = Tab(t).Rows().size();
  // The cast relies on the check above, as a negative index would turn into a huge unsigned
  // number.
  if (static_cast<uint64_t>(*index) > len) {
    error(log, line + "item is nil,index:" + Num(*index) + " len:" + Num(static_cast<int64_t>(len)));
    return false;
  }
  return Tab(t).PutDown(static_cast<std::size_t>(*index - 1));
}

bool ShopData::PutDownShopItem(std::optional<int64_t> index, host::LogSink& log) {
  return PutDown(1, "PutDownShopItem", index, log);
}

bool ShopData::PutDownAwardItem(std::optional<int64_t> index, host::LogSink& log) {
  return PutDown(kTabs, "PutDownAwardItem", index, log);
}

// ---- The screen ----

std::string GodlyshopPanel::GetKuang(const Parser& parser, int64_t id) {
  const auto row = parser.Items().Find(id);
  const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  const bool fragment = row && row->Int("pis") == 1;
  // Qualities 1 to 4 and 6 keep their own frame and everything else takes that of 5, so a 7 and
  // the 0 of an unknown item look like a 5.
  const int64_t shown = (quality >= 1 && quality <= 4) || quality == 6 ? quality : 5;
  return std::string(FramePicture(shown, fragment).value_or(""));
}

int64_t GodlyshopPanel::GetComposeNeed(const Parser& parser, int64_t id) {
  const auto row = parser.Items().Find(id);
  // Only fragments are put together from pieces, so another item needs 0, as does a quality
  // without an entry.
  if (!row || row->Int("pis") != 1) return 0;
  return EquipCombine.ByQuality(row->Int("quality").value_or(0)).value_or(0);
}

GodlyshopPanel::GodlyshopPanel(Client& c)
    : ModeScreen(c, "Godlyshop", {.gate = "Fireraid", .bar = Bar(), .barActions = TopBarActions(c)}) {}

void GodlyshopPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Taken as a pointer because the pools bind taps when a cell is made, which can be after Awake
  // has returned and b is gone.
  host::PanelBehaviour* behaviour = &b.behaviour();
  // The tab pictures load with the panel.
  tabs_.emplace(host.log, host.resources, "GodlyshopPanel.OnSelectTab error,name:", TabStrip::Shared::Row,
                TabStrip::Names::AsLaidOut);
  BindBar(b, "Top/GemBtn");
  level_ = b.Require<host::Text>("Top/Level");
  levelBar_ = b.Require<host::Slider>("Top/LevelBar");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  const host::Prefab cell = host.resources.LoadAssetFromBundle("godlyshop", "GodlyshopItem");
  for (std::size_t k = 0; k < ShopData::kTabs; ++k) {
    const std::size_t t = k + 1;
    // One name finds both the button under Tabs and the page under Pages, so kTabNames must match
    // the node names, and its order sets the tab number t.
    const std::string name(kTabNames[k]);
    const std::string at = "Pages/" + name;
    lists_[k] = b.Require(at + "/List");
    b.Require<host::ScrollView>(at + "/List");
    contents_[k] = b.Require(at + "/List/Viewport/Content");
    cells_[k] = CellPool(
        host.scene, cell,
        {.bindOnce =
             [this, behaviour, t](host::Node& made) {
               // Taps are bound once per node, but a cell can change its place later, as Bought
               // moves bought-out goods to the end. The place is therefore looked up at the tap
               // and not captured; IndexOf counts from 0, the handlers from 1.
               host::Node* self = &made;
               const auto place = [self] { return static_cast<std::size_t>(CellPool::IndexOf(*self)) + 1; };
               if (host::Node* icon = made.Find("Icon"))
                 behaviour->BindTap(*icon, [this, t, place](host::Node&) { OnLook(t, place()); });
               if (host::Node* buy = made.Find("BuyBtn"))
                 behaviour->BindTap(*buy, [this, t, place](host::Node&) { OnShopItemBtnClick(t, place()); });
             },
         .clear =
             [](host::Node& made) {
               // Cells are reused for other goods, so the scale and texts of the last one are
               // wiped.
               made.localScale = {1, 1, 1};
               for (std::string_view text : {"Name", "Tip", "Need", "Icon/Count"})
                 if (host::Text* t = TextAt(made, text)) t->text.clear();
             }});
    cells_[k].BindPool(b.Require(at + "/Pool"));
    host::NodeRef list = lists_[k];
    TapTab(b, "Tabs/" + name, [this, name](host::Node&) { OnSelectTab(name); });
    tabs_->Add({.name = name,
                .button = b.Require("Tabs/" + name),
                .page = b.Require(at),
                .show = [list] { ScrollToTop(list); },
                .lock = std::nullopt});
  }
  host.resources.UnloadAssetBundle("godlyshop");
}

void GodlyshopPanel::OnShow() {
  // The dialog answers over the hub, so the listener has to be up before a purchase can be asked
  // for. The goods are not drawn here but when the reply to RequestState comes.
  host.hub.Listen<BuyPropClick>(whileEnabled(), [this](const BuyPropClick& e) { OnBuyPropClick(e); });
  FillTop();
  if (tabs_) tabs_->Reset();
}

void GodlyshopPanel::FillTop() {
  const GameUser& user = client.Get<GameUser>();
  // Before a login there is no lord to show (a panel built on its own).
  if (!user.HasState()) return;
  const int64_t level = user.GetLordLevel();
  SetText(level_, "等級:" + Num(level));
  const auto texp = client.Get<Parser>().GetTexp(level);
  // The bar shows the share of the cost reached: 50 experience of 200 gives 0.25. A level without
  // a row also reads as cost 0 and takes the full bar, which keeps the division away from zero.
  const int64_t cost = texp ? texp->Int("cost").value_or(0) : 0;
  // At the level cap, where the next level costs nothing, the bar is full.
  if (host::Slider* bar = levelBar_.get())
    bar->SetValueWithoutNotify(cost > 0 ? static_cast<double>(user.role.exp) / static_cast<double>(cost)
                                        : 1.0);
}

void GodlyshopPanel::RequestState() {
  AskState(protocol::RequestRaidStore{}, [this](const RaidStoreReply& r) {
    auto data = ShopData::New(r, client.Get<Parser>(), host.log);
    // A refused reply leaves the held data and the pages as they are.
    if (!data) return;
    data_ = std::move(data);
    // Sort has to run before FillTabsContent, because a cell finds its row by position alone; the
    // first tab is opened once its page has cells.
    data_->Sort();
    FillTabsContent();
    tabs_->Select(kTabNames[0]);
  });
}

// With data_ gone, taps and a late dialog answer find nothing to act on until the next reply fills
// it again.
void GodlyshopPanel::OnHide() { data_.reset(); }

// t must be 1 to kTabs and is not checked here. p is, since p - 1 on an unsigned 0 would wrap
// round; a place past the last cell gives null.
host::Node* GodlyshopPanel::GetItem(std::size_t t, std::size_t p) const {
  host::Node* content = contents_[t - 1].get();
  if (!content || p < 1 || p > content->childCount()) return nullptr;
  return content->GetChild(p - 1);
}

void GodlyshopPanel::FillTabsContent() {
  if (!data_) return;
  for (std::size_t t = 1; t <= ShopData::kTabs; ++t) {
    host::Node* content = contents_[t - 1].get();
    if (!content) continue;
    const std::size_t n = data_->Tab(t).Rows().size();
    // Each page is built at once, whichever tab is open, so choosing a tab later needs no filling.
    cells_[t - 1].RebuildChildren(*content, static_cast<int>(n));
    for (std::size_t p = 1; p <= n; ++p) FillCell(t, p);
  }
}

void GodlyshopPanel::FillCell(std::size_t t, std::size_t p) {
  host::Node* cell = GetItem(t, p);
  const Goods* g = data_ ? data_->Tab(t).Row(p - 1) : nullptr;
  const FireStoreRow* store = g ? data_->Store(g->key) : nullptr;
  if (!cell || !store) return;
  const Parser& parser = client.Get<Parser>();
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  cell->name = Num(static_cast<int64_t>(t)) + "_" + Num(g->id);
  const auto item = parser.Items().Find(g->id);
  const bool fragment = item && item->Int("pis") == 1;
  SetCellSprite(*cell, "Icon", client.Get<Resource>().GetSprite(g->id));
  ShowCellPart(*cell, "Icon/Mask", fragment);
  SetCellSprite(*cell, "Icon/Frame", host.resources.LoadSpriteFromBundle("sharebg", GetKuang(parser, g->id)));
  SetCellText(*cell, "Icon/Count", Num(g->count));
  SetCellText(*cell, "Name", tools.PaintItemName(g->id));
  // A fragment shows the number owned against the number needed, such as 12/30; another item gets
  // an empty text.
  SetCellText(*cell, "Need",
              fragment ? Num(user.GetItem(g->id)) + "/" + Num(GetComposeNeed(parser, g->id)) : std::string());
  for (std::size_t k = 0; k < kPriceMarks; ++k) {
    const std::string at = "Prices/" + std::to_string(k + 1);
    // With one price pair the first mark shows and the others are hidden; pairs beyond kPriceMarks
    // are not drawn.
    ShowCellPart(*cell, at, k < g->price.size());
    if (k >= g->price.size()) continue;
    const auto [currency, amount] = g->price[k];
    const auto priceItem = parser.Items().Find(currency);
    const std::string pic = priceItem ? priceItem->String("pic").value_or("") : "";
    if (pic.empty())
      error(host.log,
            "error,pic is nil, pic:" + (priceItem ? priceItem->String("good").value_or("") : Num(currency)));
    // Without a picture the mark gets an empty sprite, so a reused cell does not keep the icon of
    // an earlier currency.
    SetCellSprite(
        *cell, at,
        pic.empty() ? host::Sprite() : host.resources.LoadSpriteFromBundle("shareicon", "小圖標_" + pic));
    SetCellText(*cell, at + "/Amount", Num(amount));
  }
  FillBuy(*cell, *g, *store, false);
}

void GodlyshopPanel::FillBuy(host::Node& cell, const Goods& g, const FireStoreRow& store,
                             bool afterPurchase) {
  SomeAidTools tools{client};
  host::Node* buy = cell.Find("BuyBtn");
  // The lock comes before the count: the button is off and the tip names the stars needed, however
  // many purchases are left.
  if (g.locked) {
    tools.GrayAndCancelClick(buy, true, false, true);
    SetCellText(cell, "Tip", FillPattern("達到%d星可購買", {Num(store.star)}));
    return;
  }
  // For unlimited goods the comparison with 0 is false, so their button stays on.
  const bool out = g.left == 0;
  tools.GrayAndCancelClick(buy, out, !out, true);
  // Goods without a purchase limit show no tip as they are filled in; nor do goods the server counts
  // nothing for.
  const bool tip = g.left && (afterPurchase || store.limit != 0);
  // afterPurchase lifts the test on limit: with limit 0 and some purchases left the tip is blank
  // at filling, but is written after a purchase.
  SetCellText(cell, "Tip", tip ? LimitTip(store, *g.left, afterPurchase) : std::string());
}

void GodlyshopPanel::OnSelectTab(std::string_view name) {
  if (tabs_) tabs_->Select(name);
}

void GodlyshopPanel::OnLook(std::size_t t, std::size_t p) {
  const Goods* g = data_ && t >= 1 && t <= ShopData::kTabs ? data_->Tab(t).Row(p - 1) : nullptr;
  if (g) AuxExPanelShowItemDetails(client, g->id);
}

void GodlyshopPanel::OnShopItemBtnClick(std::size_t t, std::size_t p) {
  // A tap before the goods came does nothing.
  if (!data_ || t < 1 || t > ShopData::kTabs || p < 1) return;
  ShopModel& tab = data_->Tab(t);
  const Goods* g = tab.Row(p - 1);
  const FireStoreRow* store = g ? data_->Store(g->key) : nullptr;
  if (!store || g->locked) return;
  if (g->left == 0) {
    client.overlay().Toast("購買次數已用完");
    return;
  }
  // This tests the price the reply gave for the row, while the dialog's cost below is worked out
  // from the Firestore price.
  if (!ShortCurrencies(g->price, client.Get<GameUser>()).empty()) {
    client.overlay().Toast("材料不足");
    return;
  }
  OpenBuyPropPanel ask;
  ask.itemId = g->id;
  if (g->left) {
    ask.tip = FillPattern(store->clear == 1 ? "今日可購買%d次" : "可購買%d次", {Num(*g->left)});
    ask.maximum = *g->left;
  }
  // maximum has to be set before this line, which works from it; unlimited goods keep the default
  // of OpenBuyPropPanel.
  ask.cost = PerCountCost(store->price, ask.maximum);
  const DialogOpening opening = AuxExPanelOnOpenBuyPropPanel(client, ask);
  // Only the last opening is awaited: the other tabs forget theirs.
  for (std::size_t other = 1; other <= ShopData::kTabs; ++other)
    if (other != t) data_->Tab(other).AwaitConfirmation(0, 0);
  // The row index is kept with the opening, so Confirmed can give back the row an answer is for.
  tab.AwaitConfirmation(opening, p - 1);
}

void GodlyshopPanel::OnBuyPropClick(const BuyPropClick& answer) {
  if (!data_) return;
  for (std::size_t t = 1; t <= ShopData::kTabs; ++t) {
    // Only the answer to this shop's own opening counts, once.
    const auto i = data_->Tab(t).Confirmed(answer.opening);
    if (!i) continue;
    const Goods* g = data_->Tab(t).Row(*i);
    // The item id is compared again because the index dates from the opening of the dialog. A
    // cancel, a missing count or one of 0 or less ends here without a request.
    if (!answer.confirmed || !g || answer.itemId != g->id || !answer.count || *answer.count <= 0) return;
    // Copied because g points into data_, which a hide may clear before the reply comes. The key
    // still finds the row if it has moved by then.
    const int64_t key = g->key, count = *answer.count;
    // IsShown alone would not be enough: after a hide and a new showing it is true again, though
    // the goods on screen are newly read. The number tells the two showings apart.
    const uint64_t showing = Showing();
    Guard("buy").Send(client.Get<Network>(), protocol::RequestRaidStoreBuy{.key = key, .count = count},
                      [this, t, key, count, showing](const protocol::RaidStoreBuyReply& r) {
                        if (Refused(r.result)) return;
                        Bought(t, key, count, r, showing == Showing() && IsShown() && data_.has_value());
                      });
    return;
  }
}

void GodlyshopPanel::Bought(std::size_t t, int64_t key, int64_t count, const protocol::RaidStoreBuyReply& r,
                            bool shown) {
  GameUser& user = client.Get<GameUser>();
  std::string why;
  // The price is read before anything changes, so a reply whose price cannot be read neither
  // charges nor credits the player.
  const auto taken = ShopModel::TakenPrice(r.price, count, user, why);
  if (!taken) {
    error(host.log, "the reply RequestRaidStoreBuy: " + why + " or credited");
    return;
  }
  for (const auto& [currency, amount] : *taken) {
    // amount is what was taken, so the sign is turned: a price of 30 adds -30.
    user.AddItem(currency, -amount);
    if (currency == kGem)
      host.sdk.OnTDPurchase(FillPattern("聲望商店購買商品項(%s)花費", {Num(key)}), 1,
                            static_cast<double>(amount));
  }
  const AwardBeans awards = AwardBeans::New(&r.awards.get());
  user.CollectAwards(awards);
  host.hub.Broadcast(OpenFloatAwardsPanel{awards.list});
  // Gems are summed over the whole list, so awards of 10 and 20 are reported once as 30, and a
  // list without gems reports nothing.
  int64_t gems = 0;
  for (const AwardBean& a : awards.list)
    if (a.id == kGem) protocol::AddCountTo(gems, a.count);
  if (gems > 0)
    host.sdk.OnTDReward(static_cast<double>(gems), FillPattern("聲望商店購買(購買項:%s)獲得", {Num(key)}));
  // The pages belong to the showing that bought.
  if (!shown) return;
  ShopModel& tab = data_->Tab(t);
  std::optional<std::size_t> at;
  // The row is sought by key, since another purchase may have moved it after the tap.
  for (std::size_t i = 0; i < tab.Rows().size(); ++i)
    if (tab.Rows()[i].key == key) at = i;
  const FireStoreRow* store = data_->Store(key);
  if (!at || !store) return;
  const std::size_t p = *at + 1;
  host::Node* cell = GetItem(t, p);
  if (!cell) return;
  const Goods& g = *tab.Row(*at);
  const Parser& parser = client.Get<Parser>();
  if (const auto item = parser.Items().Find(g.id); item && item->Int("pis") == 1)
    SetCellText(*cell, "Need", Num(user.GetItem(g.id)) + "/" + Num(GetComposeNeed(parser, g.id)));
  // The owned number of a fragment is written before this return, because it can change with a
  // purchase whether or not there is a limit.
  if (!g.left) return;  // no limit: nothing else changes
  tab.Bought(*at, count);
  FillBuy(*cell, *tab.Row(*at), *store, true);
  // left is read only after Bought has counted the purchase, and it holds a value because
  // unlimited goods returned above.
  if (*tab.Row(*at)->left > 0 || (t != 1 && t != ShopData::kTabs)) return;
  const bool moved = t == 1 ? data_->PutDownShopItem(static_cast<int64_t>(p), host.log)
                            : data_->PutDownAwardItem(static_cast<int64_t>(p), host.log);
  // Row and cell move together or not at all. Row 1 goes in as p = 2 and PutDown takes the 1 off
  // again; if only one of the two moved, the next tap would act on a different good from the one
  // shown.
  if (moved) cell->SetAsLastSibling();
}

}  // namespace client
