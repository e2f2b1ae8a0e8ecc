// The summon screen's item shop.
#include "client/view/heroes/LottoShop.h"

#include "client/view/heroes/LottoVip.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/Views.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Keeps the day's shop rows and sells from them. RequestStore brings the reply to OnStore, which
// joins each reply row with its Itemstore row and replaces the list as a whole; FlushProp draws
// that list while it is on screen. A tap on a cell's buy button leads through OpenBuy to the
// dialog, whose answer comes back as an event to BuyPropEvent and goes on to RequestBuyProp, and
// the purchase reply updates the row. Between these steps a row is remembered by its key and
// looked up again, because a new reply may have replaced the list meanwhile.
constexpr int64_t kGem = 10;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// The items whose allowance the VIP row gives, and its column.
const char* VipColumn(int64_t id) {
  // An item outside these four has no VIP column; the null makes ResolveLimit leave its limit at
  // -1.
  switch (id) {
    case 6001:
      return "drink";
    case 5011:
      return "redbox";
    case 5009:
      return "orangebox";
    case 5122:
      return "trebox";
    default:
      return nullptr;
  }
}

GoodsAllowance AllowanceOf(const ItemShopRow& row) { return {row.limit, row.cur}; }
}  // namespace

LottoShop::LottoShop(Client& c)
    : Module(c),
      page_([this] { FlushProp(); }),
      buy_(c, page_,
           {.checks = {},
            .build = {},
            .apply =
                [this](const protocol::StoreBuyReply& r, Bought& sent, std::size_t, Deductions& pay) {
                  // The row is looked up again because a store reply may have replaced the list
                  // since the purchase was sent. If it is gone, only the counting is skipped; the
                  // awards and the charge below still go through.
                  if (ItemShopRow* row = RowByKey(sent.key)) {
                    // The whole batch counts at once: a row at 2 with 3 bought stands at 5, and a
                    // growing price is then taken for that new count.
                    row->cur += sent.count;
                    if (row->isGrow) {
                      const auto store = client.Get<Parser>().GetItemStore(row->key);
                      const auto cost = store ? store->Get("cost").Ints() : std::nullopt;
                      if (cost) row->price = GrowingPrice(*cost, row->cur);
                    }
                  }
                  // A fault is logged but does not stop the step: whatever awards the reply holds
                  // are still collected and the gems still charged.
                  if (!r.fault.empty()) error(host.log, "the reply RequestStoreBuy: " + r.fault);
                  const AwardBeans awards = AwardBeans::New(&r.awards.get());
                  client.Get<GameUser>().CollectAwards(awards);
                  // Only the first award is looked at, and the task moves by the amount of drugs
                  // received, not by the number of purchases.
                  if (!awards.list.empty() && awards.list.front().id == kEnergyDrug)
                    host.hub.Broadcast(UpdateDailyTaskProgress{10, awards.list.front().count});
                  AuxExPanelOnOpenFloatAwards(client, r.awards);
                  // The charge is the total fixed when the request was sent. Working it out here
                  // would go wrong, since `cur` has already moved on and a growing price with it.
                  pay.push_back({kGem, sent.total});
                  host.sdk.OnTDPurchase(
                      "商店道具商品(商品項:" + Num(sent.key) + ")購買" + Num(sent.count) + "次", 1,
                      static_cast<double>(sent.total));
                },
            .finished = {},
            .refused = {}}) {
  // Bound to the module's own life, not to the screen's showing, so the allowances also follow a
  // level gained while the summon screen is closed.
  host.hub.Listen<VipLevelUp>(life, [this](const VipLevelUp& e) { JudgeVipLevelUp(e.oldLevel, e.newLevel); });
  // The other module is fetched at each call, not here: LottoVip's constructor points back at this
  // one in the same way, so neither may need the other while being built.
  otherBusy = [&c] { return c.Get<LottoVip>().isBuy(); };
}

void LottoShop::Bind(host::Binder b) {
  behaviour_ = &b.behaviour();
  goods_ = b.Require("Goods");
  // Taps are bound once per cell, while the pool hands the same cell out for different rows. The
  // handlers therefore keep the cell and ask for its index at the moment of the tap; a row or key
  // captured here would go stale at the next rebuild.
  cells_ = CellPool(host.scene, host.resources.LoadAssetFromBundle("lotto", "PropItem"),
                    {.bindOnce =
                         [this](host::Node& cell) {
                           if (!behaviour_) return;
                           host::Node* cellPtr = &cell;
                           if (host::Node* buy = cell.Find("BuyBtn"))
                             behaviour_->BindTap(*buy, [this, cellPtr](host::Node&) {
                               const int i = CellPool::IndexOf(*cellPtr);
                               // The list may have become shorter than the cell's index, so the
                               // index is checked before it is used. -1 is tested first, as the
                               // cast would turn it into a huge number.
                               if (i >= 0 && static_cast<std::size_t>(i) < normal_.size())
                                 OpenBuy(normal_[static_cast<std::size_t>(i)].key);
                             });
                           if (host::Node* icon = cell.Find("Icon"))
                             behaviour_->BindTap(*icon, [this, cellPtr](host::Node&) {
                               const int i = CellPool::IndexOf(*cellPtr);
                               if (i >= 0 && static_cast<std::size_t>(i) < normal_.size())
                                 AuxExPanelShowItemDetails(client, normal_[static_cast<std::size_t>(i)].id);
                             });
                         },
                     .clear =
                         [](host::Node& cell) {
                           // A spare cell gives up its texts and gets a live buy button back, so
                           // nothing of the previous row shows when it is used again.
                           for (std::string_view t : {"Name", "Desc", "Limit", "Icon/Price", "Icon/Count"})
                             if (host::Text* text = TextAt(cell, t)) text->text.clear();
                           if (host::Node* buy = cell.Find("BuyBtn"))
                             buy->grey = false, buy->takesTaps = true;
                         }});
  cells_.BindPool(b.Require("Pool"));
}

// The subscription ends with `whileEnabled`, so a dialog answered after the screen hid does not
// buy anything.
void LottoShop::OnEnable(const host::Lifetime& whileEnabled) {
  host.hub.Listen<BuyPropClick>(whileEnabled, [this](const BuyPropClick& e) { BuyPropEvent(e); });
}

bool LottoShop::RequestStore(std::function<void()> done) {
  // `done` runs on both paths, for a handled reply and for a failed one, because the screen's load
  // counts on it to settle. It may be empty.
  return load_.Send(
      client.Get<Network>(), protocol::RequestStore{},
      [this, done](const protocol::StoreReply& r) {
        OnStore(r);
        if (done) done();
      },
      [done](const ReplyFailed&) {
        if (done) done();
      });
}

std::optional<int64_t> LottoShop::ResolveLimit(int64_t id, int64_t tableLimit, int64_t vip) const {
  // Any table limit but -1 stands as it is. -1 hands the choice to the VIP row: item 6001 takes
  // "drink" from the row of the given level. Without a column, a VIP row or a readable number the
  // result stays -1, so every path returns a value and the callers may dereference it.
  if (tableLimit != -1) return tableLimit;
  const char* column = VipColumn(id);
  if (!column) return -1;
  const auto row = client.Get<Parser>().GetVip(vip);
  return row ? row->Int(column).value_or(-1) : -1;
}

void LottoShop::OnStore(const protocol::StoreReply& reply) {
  // Returning here also leaves `loaded_` as it was, so a refusal on the first request does not
  // count as a loaded shop.
  if (!reply.result.empty()) {
    // The list cannot be trusted: the previous one stays.
    error(host.log, "the reply RequestStore: result " + reply.result);
    client.overlay().Toast(reply.result);
    return;
  }
  for (const std::string& why : reply.skipped)
    error(host.log, "the reply RequestStore: " + why + "; row skipped");
  // Row 1, the last two, then the rest: seven rows come out 1, 6, 7, 2, 3, 4, 5.
  std::vector<const protocol::StoreRow*> order;
  // `order` holds pointers into the reply, which outlives this function's work; nothing may keep
  // them afterwards.
  const auto& rows = reply.normal;
  const std::size_t n = rows.size();
  // Below three rows the first and the last two would overlap: with two rows, n - 2 is row 0 again
  // and it would be listed twice. With exactly three the order is 0, 1, 2 and the loop adds
  // nothing.
  if (n >= 3) {
    order.push_back(&rows[0]);
    order.push_back(&rows[n - 2]);
    order.push_back(&rows[n - 1]);
    for (std::size_t i = 1; i + 2 < n; ++i) order.push_back(&rows[i]);
  } else {
    for (const auto& r : rows) order.push_back(&r);
  }
  const int64_t vip = client.Get<GameUser>().GetVipLevel();
  const Parser& parser = client.Get<Parser>();
  std::vector<ItemShopRow> built;
  for (const protocol::StoreRow* r : order) {
    if (!parser.Table(TableId::Itemstore).Contains(r->key)) {
      error(host.log,
            "the reply RequestStore: normal key " + Num(r->key) + " has no Itemstore row; row skipped");
      continue;
    }
    const auto store = parser.GetItemStore(r->key);
    if (!store) continue;
    const auto cost = store->Get("cost").Ints();
    const auto item = store->Get("item").Ints();
    if (!cost || cost->empty()) {
      error(host.log, "Itemstore " + Num(r->key) + ": 'cost' is not a list of prices; row skipped");
      continue;
    }
    ItemShopRow row;
    row.key = r->key;
    row.id = r->id;
    // The reply's `limit` is the number already bought, not the allowance; the allowance comes
    // from the table on the next line.
    row.cur = r->limit;
    row.limit = *ResolveLimit(r->id, store->Int("limit").value_or(0), vip);
    // The second number of 'item' is the amount sold per purchase; a missing or short list counts
    // as 1.
    row.count = item && item->size() >= 2 ? (*item)[1] : 1;
    // One price means a fixed price; with more, the price depends on the count bought and is taken
    // again after each purchase.
    row.isGrow = cost->size() > 1;
    row.price = GrowingPrice(*cost, row.cur);
    built.push_back(row);
  }
  // The rows are swapped in only when all are built. This ends every pointer into the old list,
  // which is why others hold keys. An empty list still counts as loaded.
  normal_ = std::move(built);
  loaded_ = true;
}

// The pointer is good only until the next store reply; use it at once and keep the key instead.
ItemShopRow* LottoShop::RowByKey(int64_t key) {
  for (ItemShopRow& row : normal_)
    if (row.key == key) return &row;
  return nullptr;
}

std::optional<ItemShopHandle> LottoShop::GetPropById(int64_t id) {
  // The handle carries the key and a lookup, not the row's address, so it finds the current row
  // even after the list was replaced.
  for (const ItemShopRow& row : normal_)
    if (row.id == id) return ItemShopHandle(row.key, [this](int64_t key) { return RowByKey(key); });
  return std::nullopt;
}

// The total starts from the row's present count, so with growing prices it can differ from n times
// the shown price. Nothing is returned as well when the table row or its prices cannot be read.
std::optional<int64_t> LottoShop::PriceOf(const ItemShopRow& row, int64_t n) const {
  if (n <= 0) return std::nullopt;
  if (!AllowanceOf(row).Allows(n)) {
    host.log.LogError("購買次數超出上限");
    return std::nullopt;
  }
  const auto store = client.Get<Parser>().GetItemStore(row.key);
  const auto cost = store ? store->Get("cost").Ints() : std::nullopt;
  return cost ? GrowingTotal(*cost, row.cur, n) : std::nullopt;
}

std::vector<int64_t> LottoShop::GetPropPrice(int64_t n) const {
  // The dialog calls this for each count it asks about, so it depends on `curInfo_` being set. An
  // empty result means no price: no row tapped, the row gone, or the count refused by PriceOf.
  if (!curInfo_) return {};
  for (const ItemShopRow& row : normal_)
    if (row.key == *curInfo_) {
      const auto total = PriceOf(row, n);
      if (total) return {kGem, *total};
    }
  return {};
}

void LottoShop::FlushProp() {
  host::Node* goods = goods_.get();
  // A hidden list is not drawn, so the tab has to call this again when it becomes current.
  if (!goods || !goods->activeInHierarchy()) return;
  // One cell per row in list order: the tap handlers rely on a cell's index being its row's index.
  const auto cells = cells_.RebuildChildren(*goods, static_cast<int>(normal_.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) SetPropItem(*cells[i], static_cast<int>(i));
}

void LottoShop::SetPropItem(host::Node& cell, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= normal_.size()) return;
  const ItemShopRow& row = normal_[static_cast<std::size_t>(index)];
  SomeAidTools tools{client};
  const auto view = ItemView::New(client, row.id, row.count);
  if (host::Image* icon = ImageAt(cell, "Icon"); icon && view) icon->sprite = view->GetPic();
  if (host::Image* frame = ImageAt(cell, "Icon/Frame"))
    frame->sprite = host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(row.id).frame);
  if (host::Node* mask = cell.Find("Icon/Mask")) mask->SetActive(view && view->IsChip());
  if (host::Text* t = TextAt(cell, "Icon/Price")) t->text = Num(row.price);
  if (host::Text* t = TextAt(cell, "Icon/Count")) t->text = Num(row.count);
  if (host::Text* t = TextAt(cell, "Name")) t->text = tools.PaintItemName(row.id);
  if (host::Text* t = TextAt(cell, "Desc"))
    t->text = view && view->info ? view->info->String("description").value_or("") : "";
  host::Node* buy = cell.Find("BuyBtn");
  const GoodsAllowance allowance = AllowanceOf(row);
  // Without a limit the button must be set live explicitly, as the same cell may have been grey
  // for a sold-out row.
  if (!allowance.Limited()) {
    if (host::Text* t = TextAt(cell, "Limit")) t->text.clear();
    if (buy) tools.GrayAndCancelClick(buy, false, true, true);
    return;
  }
  const int64_t remaining = allowance.Left();
  if (host::Text* t = TextAt(cell, "Limit"))
    t->text = "今日可買: " + Num(remaining) + "次";  // below 0 when the server counted past the allowance
  if (buy) tools.GrayAndCancelClick(buy, remaining <= 0, remaining > 0, true);
}

void LottoShop::OpenBuy(int64_t key) {
  const ItemShopRow* row = RowByKey(key);
  if (!row) return;
  // Set before the dialog opens, because its cost callback reads the price through this key.
  curInfo_ = key;
  OpenBuyPropPanel ask;
  ask.itemId = row->id;
  ask.cost = [this](int64_t n) { return GetPropPrice(n); };
  if (const GoodsAllowance allowance = AllowanceOf(*row); allowance.Limited()) {
    const int64_t remaining = allowance.Left();
    // A used-up row opens no dialog, even if the tap came through.
    if (remaining <= 0) return;
    ask.tip = "今日還可購買: " + Num(remaining) + "次\n(購買價格每日0點刷新)";
    ask.maximum = remaining;
  }
  opening_ = AuxExPanelOnOpenBuyPropPanel(client, ask);
}

void LottoShop::BuyPropEvent(const BuyPropClick& answer) {
  // Only the answer to this shop's own opening; other screens' dialogs answer on the same event.
  if (!opening_ || answer.opening != opening_) return;
  // The opening is used up by its first answer, a cancel included, so a repeated event cannot buy
  // twice.
  opening_ = 0;
  if (!answer.confirmed || !curInfo_) return;
  // A confirmed answer without a count becomes 0, which RequestBuyProp turns down.
  RequestBuyProp(*curInfo_, answer.count.value_or(0));
}

bool LottoShop::RequestBuyProp(int64_t key, int64_t count) {
  // False means nothing was sent. The shop and the VIP bags allow one purchase between them, so
  // both flags are asked.
  if (count <= 0 || buy_.Busy() || (otherBusy && otherBusy())) return false;
  const ItemShopRow* row = RowByKey(key);
  if (!row) return false;
  // The price is worked out again from the row as it is now, not taken from the dialog, and
  // travels with the request to be charged on the reply.
  const auto total = PriceOf(*row, count);
  if (!total) return false;
  return buy_.Start(
      {{protocol::RequestStoreBuy{.key = key, .count = count}}, Bought{key, count, *total}, {}});
}

void LottoShop::JudgeVipLevelUp(int64_t, int64_t newLevel) {
  const Parser& parser = client.Get<Parser>();
  for (ItemShopRow& row : normal_) {
    // The table is read again because `row.limit` holds the resolved number and no longer shows
    // that it came from -1. Rows with a fixed limit are left alone; for item 5011 a rise to level
    // 5 reads "redbox" of VIP row 5.
    const auto store = parser.GetItemStore(row.key);
    if (store && store->Int("limit").value_or(0) == -1) row.limit = *ResolveLimit(row.id, -1, newLevel);
  }
}

}  // namespace client
