// The artifact essence shop.
#include "client/view/artifacts/ArtifactshopExPanel.h"

#include <initializer_list>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Shows the server's goods in a fixed set of cells and carries a purchase from the tap through a
// confirm box to the request and its reply. OnEnable asks for the list, OnArtRequestResult turns
// the reply's rows into Goods for shop_, and the cells are drawn from there. A tap opens the
// confirm box, and its answer comes back as a CloseTip01Panel event, which sends the purchase.
// init_ tells whether the popup shows and loaded_ whether a list has come since. Replies change
// the balances in GameUser first and redraw afterwards.
std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

ShopPolicy ArtifactshopExPanel::Policy() {
  return ShopPolicy{.name = "essence shop",
                    .cells = kCells,
                    .hideEmptyCells = true,
                    .unlock = GoodsUnlock::Either,
                    .confirmTag = "shopbuy_"};
}

Goods ArtifactshopExPanel::GoodsOf(const protocol::ArtShopGoods& row, std::size_t index) {
  Goods g;
  // The key is the row's place in the reply, so two rows with the same id stay apart. Rows of two
  // different lists can share a key, which is why the purchase reply compares key and id together.
  g.key = static_cast<int64_t>(index);
  g.id = row.id;
  g.count = row.count;
  if (row.price) g.price = {*row.price};
  g.left = row.used == 0 ? 1 : 0;
  // Quotient and remainder split the packed limit: 350003 gives lord level 35 and VIP level 3,
  // while 4 gives lord level 0 and VIP level 4.
  g.lordLevel = row.limit / 10000;
  g.vipLevel = row.limit % 10000;
  g.sound = row.fault.empty();
  return g;
}

ArtifactshopExPanel::ArtifactshopExPanel(Client& c) : Screen(c, "ArtifactshopEx"), shop_(Policy()) {}

void ArtifactshopExPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  TapBack(b, "Bg", [this](host::Node&) { OnClosePanel(); });
  b.Tap("Flush/FlushBtn", [this](host::Node&) { OnFlushShop(); });
  flushLine_ = b.Require<host::Text>("Flush/Line");
  essence_ = b.Require<host::Text>("Own/Essence");
  gems_ = b.Require<host::Text>("Own/Gem");
  cells_.clear();
  for (std::size_t i = 0; i < kCells; ++i) {
    const std::string at = "Goods/" + std::to_string(i + 1);
    Cell cell;
    // Node names and OnBuyItem count from 1, cells_ from 0. The index is captured by value because
    // the loop variable is gone by the time a tap comes.
    cell.node = b.Tap(at, [this, i](host::Node&) { OnBuyItem(i + 1); });
    cell.background = b.Require<host::Image>(at + "/Bg");
    cell.icon = b.Require<host::Image>(at + "/Icon");
    cell.frame = b.Require<host::Image>(at + "/Frame");
    cell.count = b.Require<host::Text>(at + "/Count");
    cell.name = b.Require<host::Text>(at + "/Name");
    cell.costNode = b.Require(at + "/Cost");
    cell.costIcon = b.Require<host::Image>(at + "/Cost/Icon");
    cell.cost = b.Require<host::Text>(at + "/Cost/Num");
    cell.tip = b.Require<host::Text>(at + "/Tip");
    cell.dim = b.Require(at + "/Dim");
    cells_.push_back(std::move(cell));
  }
  host.resources.UnloadAssetBundle("ArtifactshopEx");
}

void ArtifactshopExPanel::OnEnable() {
  init_ = true;
  loaded_ = false;
  host.hub.Listen<CloseTip01Panel>(whileEnabled(),
                                   [this](const CloseTip01Panel& a) { OnCloseTip01Panel(a); });
  // The cells stay hidden until the reply draws them, so goods of an earlier showing are not seen
  // or tapped while the request is out.
  for (std::size_t i = 0; i < cells_.size(); ++i) SetShown(cells_[i].node, false);
  list_.Clear();
  list_.Send(client.Get<Network>(), protocol::RequestArtStore{.mode = 0},
             [this, token = whileEnabled().Token()](const protocol::ArtStoreReply& r) {
               // A list that comes after the popup hid is dropped.
               if (token.expired()) return;
               OnArtRequestResult(r, 0);
             });
}

// The lowered flags stop late work: without init_ OnFlushShop refuses and a refresh reply ends
// before it draws, and without loaded_ OnBuyItem refuses.
void ArtifactshopExPanel::OnDisable() {
  init_ = false;
  loaded_ = false;
  shop_.Load({});
}

// Serves both modes, and the order of its steps matters: a refusal ends it first, a refresh charge
// is booked before the init_ test, and the goods are replaced only while the popup shows.
void ArtifactshopExPanel::OnArtRequestResult(const protocol::ArtStoreReply& r, int64_t mode) {
  if (!r.result.empty()) {
    if (!init_) return;
    client.overlay().Toast(r.result);
    error(host.log, "the reply RequestArtStore: result " + r.result);
    return;
  }
  // The server charged a refresh whether or not the popup still shows: its gems leave either way. A
  // charge above the gems held is not the player's to pay: the balance stays.
  GameUser& user = client.Get<GameUser>();
  // Worked out once, before any gems leave, so the log and both deductions judge by the same
  // balance. With 300 gems held a charge of 500 is not payable: it is logged, and the list still
  // loads.
  const bool payable = r.gem <= user.GetGem();
  if (r.gem > 0 && !payable && (mode == 1 || init_))
    error(host.log, "the reply RequestArtStore: 'gem' " + Num(r.gem) + " is above the " + Num(user.GetGem()) +
                        " gems held; nothing taken");
  // The deductions stand on either side of the init_ test: a refresh is booked even after a hide,
  // the first list only while the popup shows. A reply has one mode, so at most one of them runs.
  if (r.gem > 0 && payable && mode == 1) user.AddGem(-r.gem);
  if (!init_) return;
  if (r.gem > 0 && payable && mode == 0) user.AddGem(-r.gem);
  for (const std::string& why : r.faults) error(host.log, "the reply RequestArtStore: " + why);
  std::vector<Goods> goods;
  goods.reserve(r.store.size());
  for (std::size_t i = 0; i < r.store.size(); ++i) goods.push_back(GoodsOf(r.store[i], i));
  shop_.Load(std::move(goods));
  loaded_ = true;
  count_ = r.count;
  // The next refresh costs one step per refresh already made: a count of 0 is free, 1 costs 500
  // and 3 costs 1500. This is only the announced price; the gems taken are the reply's own figure.
  const int64_t next = kFlushStep * count_;
  SetText(flushLine_, next == 0 ? "本次免費" : FillPattern("花費%s鉆石", {Num(next)}));
  FlushItems();
  DrawCells();
}

void ArtifactshopExPanel::FlushItems() {
  const GameUser& user = client.Get<GameUser>();
  SetText(essence_, Num(user.GetItem(kEssence)));
  SetText(gems_, Num(user.GetGem()));
}

void ArtifactshopExPanel::DrawCells() {
  for (std::size_t i = 0; i < cells_.size(); ++i) DrawCell(i);
}

void ArtifactshopExPanel::DrawCell(std::size_t i) {
  Cell& cell = cells_[i];
  const Goods* row = shop_.Row(i);
  // With five goods, cells 6 to 8 are hidden here and keep their old content unseen.
  SetShown(cell.node, row != nullptr);
  if (!row) return;
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  Resource& resource = client.Get<Resource>();
  SetSprite(cell.background, resource.GetBackground(row->id));
  SetSprite(cell.icon, resource.GetSprite(row->id));
  const FrameOfItem frame = tools.GetFrameByItem(row->id);
  SetSprite(cell.frame, host.resources.LoadSpriteFromBundle("sharebg", frame.frame));
  SetText(cell.count, Num(row->count));
  SetText(cell.name, tools.PaintItemName(row->id));
  const GoodsStatus status = shop_.Status(i, user.GetLordLevel(), user.GetVipLevel());
  const bool onSale = status == GoodsStatus::OnSale;
  const bool locked = status == GoodsStatus::LockedByLord || status == GoodsStatus::LockedByVip;
  SetShown(cell.costNode, onSale);
  // Tip and cost exclude each other. The tip is held as a text, so its node is reached through it,
  // with an empty reference when the text is gone.
  SetShown(cell.tip.get() ? host::NodeRef(cell.tip->node()) : host::NodeRef(), !onSale);
  SetShown(cell.dim, locked);
  if (onSale && !row->price.empty()) {
    const GoodsPrice& price = row->price.front();
    // A price is an item id and an amount; the id's table row names the icon, and without a row
    // only the prefix is asked for.
    const auto costRow = client.Get<Parser>().Items().Find(price.first);
    SetSprite(cell.costIcon,
              host.resources.LoadSpriteFromBundle(
                  "shareicon", "小圖標_" + (costRow ? costRow->String("pic").value_or("") : "")));
    SetText(cell.cost, Num(price.second));
  } else if (locked) {
    SetText(cell.tip, FillPattern("%s級或會員%s", {Num(row->lordLevel), Num(row->vipLevel)}));
  } else {
    SetText(cell.tip, "已購買");
  }
}

// Refuses in turn a bought row, a locked one and one the player cannot afford, then opens the
// confirm box. Nothing is sent or taken here; that waits for OnCloseTip01Panel.
void ArtifactshopExPanel::OnBuyItem(std::size_t k) {
  if (!loaded_) {
    error(host.log, "OnBuyItem,shopData is nil");
    return;
  }
  // k is unsigned, so 0 minus 1 would wrap to the largest value.
  if (k < 1) return;
  const std::size_t i = k - 1;
  const Goods* row = shop_.Row(i);
  if (!row) return;
  const GameUser& user = client.Get<GameUser>();
  const GoodsStatus status = shop_.Status(i, user.GetLordLevel(), user.GetVipLevel());
  if (status == GoodsStatus::Bought) {
    client.overlay().Toast("請刷新或者明日購買");
    return;
  }
  if (status != GoodsStatus::OnSale) {
    client.overlay().Toast("請提升戰隊等級或者VIP等級");
    return;
  }
  const GoodsPrice& price = row->price.front();  // on sale: it has one
  const int64_t own = user.GetItem(price.first);
  if (own < price.second) {
    client.overlay().Toast("購買材料不足");
    error(host.log, "msg-> " + FillPattern("id:%s costId:%s own:%s need:%s, index:%s",
                                           {Num(row->id), Num(price.first), Num(own), Num(price.second),
                                            Num(static_cast<int64_t>(k))}));
    return;
  }
  const DialogOpening opening =
      AuxExPanelOnOpenTip01Panel(client, OpenTip01Panel{"系統提示", "是否購買該商品？", shop_.ConfirmTag(i)});
  shop_.AwaitConfirmation(opening, i);
}

bool ArtifactshopExPanel::OnFlushShop() {
  // No refresh while a purchase waits for its answer: the answer must still find the goods it was for.
  if (!init_ || shop_.Awaiting()) return false;
  // Unlike the list request, this callback holds no token of the showing: the reply must reach
  // OnArtRequestResult after a hide too, or its gems would not be booked.
  return refresh_.Send(client.Get<Network>(), protocol::RequestArtStore{.mode = 1},
                       [this](const protocol::ArtStoreReply& r) { OnArtRequestResult(r, 1); });
}

void ArtifactshopExPanel::OnCloseTip01Panel(const CloseTip01Panel& answer) {
  const std::string* tag = std::get_if<std::string>(&answer.userdata);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (!tag || tag->rfind(Policy().confirmTag, 0) != 0) return;  // another screen's box
  const auto named = shop_.RowOfTag(*tag);
  // Asked before the tag and button tests, so shop_ hears of every answer with its prefix, a
  // cancel included.
  const auto index = shop_.Confirmed(answer.opening);
  if (!named) {
    error(host.log, "ArtifactshopExPanel.OnCloseTip01Panel: the tag " + *tag + " names no cell");
    return;
  }
  if (!answer.okPressed || !index || *index != *named) return;
  const std::size_t i = *index;
  const Goods* row = shop_.Row(i);
  if (!row) return;
  // A new list may replace the row before the reply comes, so key and id are copied and the row
  // pointer is not captured.
  const int64_t key = row->key, id = row->id;
  buy_.Send(client.Get<Network>(), protocol::RequestArtStoreBuy{.index = static_cast<int64_t>(i)},
            [this, i, key, id, token = whileEnabled().Token()](const protocol::ArtStoreBuyReply& r) {
              if (!r.result.empty()) {
                client.overlay().Toast(r.result);
                error(host.log, "result:" + r.result);
                return;
              }
              GameUser& user = client.Get<GameUser>();
              user.CollectAwards(AwardBeans::New(&r.awards.get()));
              std::string why;
              // The awards are already in the bag here. When TakenPrice yields no price, nothing
              // is deducted and its reason is logged.
              if (const auto price = shop_.TakenPrice(r.price, user, why))
                user.AddItem(price->first, -price->second);
              else
                error(host.log, "the reply RequestArtStoreBuy: " + why);
              // Awards and price are booked above this test, so a hide before the reply skips only
              // the marking and drawing.
              if (token.expired()) return;
              // If the place now holds a row with another id, that row stays on sale.
              if (const Goods* now = shop_.Row(i); now && now->key == key && now->id == id) shop_.Bought(i);
              DrawCell(i);
              FlushItems();
            });
}

}  // namespace client
