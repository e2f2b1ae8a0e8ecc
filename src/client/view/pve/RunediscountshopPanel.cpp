// The rune dungeon's discount shop.
#include "client/view/pve/RunediscountshopPanel.h"

#include <utility>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Rune.h"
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
// Turns the reply's rows into goods held by the shop model, draws one cell per row and sells each
// from its cell. Data runs one way: the reply is loaded into the model, the cells are filled from
// the model, and a tap finds its goods again through the cell's place counted from 1. A purchase
// is settled in its reply, where the awards are credited, the price is taken and the row is marked
// sold. That reply may arrive after the screen was hidden or reopened, so the bag is always
// handled first and the cells are touched only if the same showing still holds the same goods.
std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

ShopPolicy RunediscountshopPanel::Policy() {
  return ShopPolicy{.name = "rune discount shop", .cells = 0, .hideEmptyCells = true};
}

Goods RunediscountshopPanel::GoodsOf(const protocol::ShopGoodsRow& row) {
  // The decoder keeps only rows with a price: its first pair's amount is the gem price.
  const int64_t gems = row.price.empty() ? 0 : row.price.front().second;
  // The stock is reduced to 1 or 0 whatever the size of `limit`: a limit of 5 still gives `left`
  // 1, so one purchase sells the row out.
  return Goods{.key = row.key,
               .id = row.id,
               .count = row.count,
               .price = {{GameConst::n_gem, gems}},
               .left = row.limit == 0 ? 0 : 1};
}

RunediscountshopPanel::RunediscountshopPanel(Client& c)
    : ModeScreen(c, "Runediscountshop",
                 {.bar = {{.item = CurrencyBar::kPower, .path = "Top/Power", .redraws = false},
                          {.item = CurrencyBar::kGold, .path = "Top/Gold", .floats = true},
                          {.item = CurrencyBar::kGem, .path = "Top/Gem", .floats = true}},
                  .barActions = TopBarActions(c)}) {}

void RunediscountshopPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  host::PanelBehaviour* behaviour = &b.behaviour();
  BindBar(b, "Top/GemBtn");
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  list_ = b.Require("List");
  b.Require<host::ScrollView>("List");
  content_ = b.Require("List/Viewport/Content");
  // A cell is bound once and reused by later lists, so its taps must not capture goods or a fixed
  // place.
  cells_ = CellPool(
      host.scene, host.resources.LoadAssetFromBundle("runediscountshop", "RunediscountshopItem"),
      {.bindOnce =
           [this, behaviour](host::Node& made) {
             host::Node* self = &made;
             // The place is worked out when the tap comes: the cell at index 2 reports place 3,
             // whichever goods it shows by then.
             const auto place = [self] { return static_cast<std::size_t>(CellPool::IndexOf(*self)) + 1; };
             if (host::Node* icon = made.Find("Icon"))
               behaviour->BindTap(*icon, [this, place](host::Node&) { OnLook(place()); });
             if (host::Node* buy = made.Find("BuyBtn"))
               behaviour->BindTap(*buy, [this, place](host::Node&) { OnMainItemBuyBtn(place()); });
           },
       .clear =
           [](host::Node& made) {
             // A reused cell loses its old texts here, so nothing of the former goods shows before
             // the next fill.
             for (std::string_view t : {"Name", "Listed", "BuyBtn/Price", "Icon/Count"})
               if (host::Text* text = TextAt(made, t)) text->text.clear();
           }});
  cells_.BindPool(b.Require("Pool"));
  frames_ = FramePictures::Load(host.resources);
  // The bundle is let go only after the cell template has been taken from it.
  host.resources.UnloadAssetBundle("runediscountshop");
}

void RunediscountshopPanel::OnShow() { ScrollToTop(list_); }

void RunediscountshopPanel::RequestState() {
  AskState(protocol::RequestRuneStore{}, [this](const protocol::RuneStoreReply& r) { Load(r); });
}

// Clearing `loaded_` with the goods makes taps do nothing until the next reply, and stops a late
// purchase reply from touching the list.
void RunediscountshopPanel::OnHide() {
  shop_.Load({});
  loaded_ = false;
}

// Loads the model before looking for the content node, so the goods are held even when there is
// nothing to draw them on. Cells and rows then run in the same order, which is what lets a place
// stand for a row.
void RunediscountshopPanel::Load(const protocol::RuneStoreReply& r) {
  std::vector<Goods> rows;
  rows.reserve(r.items.size());
  for (const protocol::ShopGoodsRow& row : r.items) rows.push_back(GoodsOf(row));
  shop_.Load(std::move(rows));
  loaded_ = true;
  host::Node* content = content_.get();
  if (!content) return;
  const std::vector<host::Node*> cells = cells_.RebuildChildren(*content, static_cast<int>(shop_.Cells()));
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (const Goods* g = shop_.Row(i)) FillCell(*cells[i], *g);
}

// Returns the cell at a place from 1, or null when the content is gone or the place lies outside
// the cells drawn.
host::Node* RunediscountshopPanel::Cell(std::size_t place) const {
  host::Node* content = content_.get();
  if (!content || place < 1 || place > content->childCount()) return nullptr;
  return content->GetChild(place - 1);
}

// Needs goods with at least one price, which GoodsOf guarantees by writing exactly one gem price.
void RunediscountshopPanel::FillCell(host::Node& cell, const Goods& g) {
  const AwardLook& look = client.Get<GameUser>().Look();
  AwardBean a;
  a.id = g.id;
  a.count = g.count;
  // The cell is named by its item.
  cell.name = Num(g.id);
  SetCellText(cell, "Name", a.GetName(look, host.log));
  SetCellText(cell, "Icon/Count", Num(g.count));
  SetCellSprite(cell, "Icon", a.GetPic(look, host.log));
  ShowCellPart(cell, "Icon/Mask", a.IsFragment(look));
  if (const auto frame = frames_.OfKey(a.GetFrame(look))) SetCellSprite(cell, "Icon/Frame", *frame);
  const int64_t gems = g.price.front().second;
  // The list price is twice the buy price.
  SetCellText(cell, "Listed", Num(gems * 2));
  SetCellText(cell, "BuyBtn/Price", Num(gems));
  FillBuy(cell, g);
}

// Kept apart from FillCell so that a purchase can switch one cell to sold out without redrawing
// its item.
void RunediscountshopPanel::FillBuy(host::Node& cell, const Goods& g) {
  const bool out = g.left == 0;
  ShowCellPart(cell, "SoldOut", out);
  SetCellText(cell, "SoldOut", out ? kSoldOut : "");
  ShowCellPart(cell, "BuyBtn", !out);
}

void RunediscountshopPanel::OnLook(std::size_t place) {
  if (const Goods* g = loaded_ && place >= 1 ? shop_.Row(place - 1) : nullptr)
    AuxExPanelShowItemDetails(client, g->id);
}

void RunediscountshopPanel::OnMainItemBuyBtn(std::size_t place) {
  // A tap before the goods came does nothing; neither does one on a row sold out.
  const Goods* g = loaded_ && place >= 1 ? shop_.Row(place - 1) : nullptr;
  if (!g || g->left == 0) return;
  // These are copies because `g` points into the model, whose goods may be replaced or dropped
  // before the reply comes.
  const int64_t key = g->key, id = g->id;
  const GoodsPrices price = g->price;
  const uint64_t showing = Showing();
  Guard("buy").Send(
      client.Get<Network>(), protocol::RequestRuneStoreBuy{.index = static_cast<int64_t>(place)},
      [this, place, key, id, price, showing](const protocol::RuneStoreBuyReply& r) {
        if (Refused(r.result)) return;
        GameUser& user = client.Get<GameUser>();
        std::string why;
        // The price is settled before anything is credited: if it cannot be taken, the reply ends
        // here with neither awards nor cost.
        const auto taken = ShopModel::TakenPrice(price, 1, user, why);
        if (!taken) {
          error(host.log, "the reply RequestRuneStoreBuy: " + why + " or credited");
          return;
        }
        const AwardBeans awards = AwardBeans::New(&r.awards.get());
        user.CollectAwards(awards);
        host.hub.Broadcast(OpenFloatAwardsPanel{awards.list});
        for (const auto& [currency, amount] : *taken) {
          user.AddItem(currency, -amount);
          host.sdk.OnTDPurchase(FillPattern("符文副本折扣商店購買商品(購買項:%s)花費", {Num(key)}), 1,
                                static_cast<double>(amount));
        }
        // The list belongs to the showing that bought; the row is sold out at once.
        if (showing != Showing() || !IsShown() || !loaded_) return;
        const Goods* now = shop_.Row(place - 1);
        // The place alone does not prove it is the same row, as the list may have been loaded
        // again within one showing, so key and id must match too.
        if (!now || now->key != key || now->id != id) return;
        shop_.Bought(place - 1);
        if (host::Node* cell = Cell(place)) FillBuy(*cell, *shop_.Row(place - 1));
      });
}

}  // namespace client
