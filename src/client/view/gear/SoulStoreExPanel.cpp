// The hero store.
#include "client/view/gear/SoulStoreExPanel.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/records/ItemIds.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
constexpr std::string_view kTick = "StoreBuy_Tick";

std::string Num(int64_t n) { return host::FormatNumber(n); }

// A row without a price keeps an empty price list, which FlushPage draws as a blank amount. sound
// records whether the reply's row was free of faults, so a faulty row still takes its place and
// the later ones keep their indexes.
Goods GoodsOf(const protocol::SoulStoreRow& row) {
  Goods g;
  g.key = row.key;
  g.id = row.id;
  g.count = row.count;
  if (row.price) g.price = {*row.price};
  g.left = row.limit;
  g.sound = row.fault.empty();
  return g;
}
}  // namespace

SoulStoreExPanel::SoulStoreExPanel(Client& c)
    : Screen(c, "SoulStoreEx"), shop_(ShopPolicy{"hero store", kCells, true}) {}

// Binds the nodes, builds kCells cells and loads the two price icons. The cell number is both the
// node name under "Goods" and the index into shop_, so the two must stay in step.
void SoulStoreExPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  behaviour_ = &b.behaviour();
  TapBack(b, "Bg", [this](host::Node&) { ClosePanel(); });
  flushBtn_ = b.Tap("Flush/FlushBtn", [this](host::Node&) { RequestFlush(); });
  b.Tap("GetBtn", [this](host::Node&) { AuxExPanelOnOpenHeroGet(client, kSoulChip); });
  soulChips_ = b.Require<host::Text>("SoulChip");
  times_ = b.Require<host::Text>("Times");
  countdown_ = b.Require<host::Text>("Countdown");
  flushLabel_ = b.Require<host::Text>("Flush/Label");
  flushCountText_ = b.Require<host::Text>("Flush/Count");
  // Emptied first so that a repeated Awake does not append a second set of cells.
  cells_.clear();
  for (std::size_t i = 0; i < kCells; ++i) {
    const std::string at = "Goods/" + std::to_string(i);
    Cell cell;
    cell.node = b.Require(at);
    cell.name = b.Require<host::Text>(at + "/Name");
    cell.icon = b.Require<host::Image>(at + "/Icon");
    cell.frame = b.Require<host::Image>(at + "/Icon/Frame");
    cell.mask = b.Require(at + "/Icon/Mask");
    cell.count = b.Require<host::Text>(at + "/Icon/Count");
    cell.inLineUp = b.Require(at + "/InLineUp");
    cell.bond = b.Require(at + "/Bond");
    cell.priceIcon = b.Require<host::Image>(at + "/Price/Icon");
    cell.price = b.Require<host::Text>(at + "/Price/Amount");
    // The handler keeps the cell number, not the goods: a fetch or a flush replaces the rows, so
    // the row is looked up at the moment of the tap. A cell without a row ignores it.
    cell.buy = b.Tap(at + "/BuyBtn", [this, i](host::Node&) {
      if (const Goods* row = shop_.Row(i)) RequestBuyProp(i, row->count);
    });
    b.Tap(at + "/Icon", [this, i](host::Node&) {
      if (const Goods* row = shop_.Row(i)) AuxExPanelShowItemDetails(client, row->id);
    });
    cells_.push_back(std::move(cell));
  }
  const Parser& parser = client.Get<Parser>();
  // An item missing from the config asks for the bare prefix as its sprite name.
  const auto smallIcon = [&](int64_t id) {
    const auto row = parser.Items().Find(id);
    return host.resources.LoadSpriteFromBundle("shareicon",
                                               "小圖標_" + (row ? row->String("pic").value_or("") : ""));
  };
  gemIcon_ = smallIcon(kGem);
  soulIcon_ = smallIcon(kSoulChip);
}

// visible_ comes first because the reply handler and the tick both stop early without it. The page
// is drawn at once from the goods already held, then again when the fetch succeeds.
void SoulStoreExPanel::OnEnable() {
  visible_ = true;
  // Clears any waiting time left from the previous opening, so a due moment can be acted on at
  // once.
  refetchAt_ = 0;
  InitInfos([this] { FlushPage(); });
  if (auto t = client.Get<TimerManager>().NewTimer(
          kTick, 1, -1, [this] { FlushTickEvent(); }, &whileEnabled()))
    t->Start();
  // Both events take the player elsewhere, so the store closes; the listeners last only while the
  // panel is enabled.
  host.hub.Listen<InvokeNewbieGuide>(whileEnabled(), [this](const InvokeNewbieGuide&) { ClosePanel(); });
  host.hub.Listen<GoGetHero>(whileEnabled(), [this](const GoGetHero&) { ClosePanel(); });
  FlushPage();
}

void SoulStoreExPanel::OnDisable() {
  visible_ = false;
  client.Get<TimerManager>().StopTimer(kTick);
  // With no moment known, the next opening's fetch sees dueBefore as 0 and is not mistaken for a
  // due refetch.
  flushTime_ = 0;
}

void SoulStoreExPanel::ClosePanel() {
  Screen::ClosePanel();
  host.hub.Broadcast("Cloth_SoulStore");
}

// Asks for the goods and returns what Send reports. done runs only after a successful reply that
// finds the panel still visible, so it may draw without checking.
bool SoulStoreExPanel::InitInfos(std::function<void()> done) {
  // Read before sending, so the reply can be compared with the moment that was known when it was
  // requested.
  const int64_t dueBefore = flushTime_;
  return fetch_.Send(client.Get<Network>(), protocol::RequestHeroStore{},
                     [this, dueBefore, done = std::move(done)](const protocol::HeroStoreReply& r) {
                       // A refusal leaves the goods, the flush count and the countdown as they
                       // were, and done is not called.
                       if (!r.result.empty()) {
                         error(host.log, "the reply RequestHeroStore: result " + r.result + "; goods kept");
                         client.overlay().Toast(r.result);
                         return;
                       }
                       // The goods and the count are kept even if the panel was closed meanwhile.
                       // The moment is not, since OnDisable has set it to 0 and it must stay so.
                       Store(r.normal, r.faults, "RequestHeroStore");
                       flushCount_ = r.flushcount.value_or(flushCount_);
                       if (!visible_) return;
                       flushTime_ = r.flushtime.value_or(0);
                       // A due fetch answered with the same moment: the server has not refreshed yet.
                       const int64_t now = nowtime(client);
                       // With dueBefore 1000, a reply that again says 1000 and arrives at 1003
                       // holds the next fetch back until 1003 + kRefetchSeconds. A reply of 4600
                       // sets 0, meaning no wait. On a first fetch dueBefore is 0, so no wait
                       // applies either.
                       refetchAt_ = dueBefore != 0 && flushTime_ <= dueBefore ? now + kRefetchSeconds : 0;
                       if (done) done();
                     });
}

// Shared by the fetch and the paid flush. Faults are logged under the message's name but do not
// stop the load, and the rows keep the reply's order, on which the cell indexes rest.
void SoulStoreExPanel::Store(std::vector<protocol::SoulStoreRow> rows, const std::vector<std::string>& faults,
                             std::string_view message) {
  for (const std::string& why : faults) error(host.log, "the reply " + std::string(message) + ": " + why);
  std::vector<Goods> goods;
  goods.reserve(rows.size());
  for (const auto& row : rows) goods.push_back(GoodsOf(row));
  shop_.Load(std::move(goods));
}

void SoulStoreExPanel::FlushTickEvent() {
  if (!visible_) return;
  const int64_t now = nowtime(client);
  // Zero means that no moment is known, so it never counts as due.
  if (flushTime_ != 0 && flushTime_ <= now) {
    // One fetch at a time, and after a reply that did not move the moment, one every few seconds.
    if (!fetch_.Busy() && now >= refetchAt_) InitInfos([this] { FlushPage(); });
  }
  FlushCountdown();
}

// Clamped at zero: a moment of 1000 seen at 1003 gives -3 and is shown as 0, as is an unknown
// moment.
void SoulStoreExPanel::FlushCountdown() {
  const int64_t left = flushTime_ - nowtime(client);
  SetText(countdown_, ConvertTime(static_cast<double>(std::max<int64_t>(left, 0))));
}

// Needs a flush left today and one means of payment: a token, or at least kFlushGems gems. With no
// flush left, tokens do not help.
bool SoulStoreExPanel::FlushEnabled() const {
  const GameUser& user = client.Get<GameUser>();
  if (flushCount_ <= 0) return false;
  return user.GetItem(kFlushToken) > 0 || user.GetGem() >= kFlushGems;
}

// Redraws everything from local state and sends no request, so it can follow any change to the
// goods, the bag or the flush count. It also settles which payment the next flush will use.
void SoulStoreExPanel::FlushPage() {
  const GameUser& user = client.Get<GameUser>();
  SomeAidTools tools{client};
  Resource& resource = client.Get<Resource>();
  SetText(soulChips_, Num(user.GetItem(kSoulChip)));
  SetText(times_, "今日剩余次數:" + Num(flushCount_) + "次");
  FlushCountdown();
  const int64_t lord = user.GetLordLevel(), vip = user.GetVipLevel();
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    Cell& cell = cells_[i];
    SetShown(cell.node, shop_.CellShown(i));
    const Goods* row = shop_.Row(i);
    // The cell's visibility is already set; without a row there is nothing to write into it.
    if (!row) continue;
    SetText(cell.name,
            ids::IsHeroOrLord(row->id) ? tools.PaintHeroName(row->id, 0, 0) : tools.PaintItemName(row->id));
    // Only a first price in kSoulChip gets the soul icon. Any other currency, and a missing price,
    // gets the gem icon.
    if (host::Image* icon = cell.priceIcon.get())
      icon->sprite = !row->price.empty() && row->price.front().first == kSoulChip ? soulIcon_ : gemIcon_;
    SetText(cell.price, row->price.empty() ? "" : Num(row->price.front().second));
    if (host::Image* icon = cell.icon.get()) icon->sprite = resource.GetSprite(row->id);
    const FrameOfItem frame = tools.GetFrameByItem(row->id);
    if (host::Image* f = cell.frame.get())
      f->sprite = host.resources.LoadSpriteFromBundle("sharebg", frame.frame);
    SetShown(cell.mask, frame.fragment);
    // The two tags exclude each other: 1 shows "InLineUp", 2 shows "Bond", and 0 or -1 hides both.
    const int mark = JudgeDestinyById(row->id);
    SetShown(cell.inLineUp, mark == 1);
    SetShown(cell.bond, mark == 2);
    SetText(cell.count, Num(row->count));
    // The lord and VIP levels are part of the decision, and RequestBuyProp repeats the same test
    // before it sends.
    const bool onSale = shop_.CanBuy(i, lord, vip);
    tools.GrayAndCancelClick(cell.buy.get(), !onSale, onSale, true);
  }
  const int64_t tokens = user.GetItem(kFlushToken);
  // Tokens are spent before gems. expendFlag_ must match the label written beside it, since
  // RequestFlush charges by it: 1 for a token, 2 for gems.
  if (tokens > 0) {
    SetText(flushLabel_, "當前刷新令");
    SetText(flushCountText_, Num(tokens));
    expendFlag_ = 1;
  } else {
    SetText(flushLabel_, "當前鉆石");
    SetText(flushCountText_, ConvertNum(static_cast<double>(user.GetGem())));
    expendFlag_ = 2;
  }
  const bool enabled = FlushEnabled();
  tools.GrayAndCancelClick(flushBtn_.get(), !enabled, enabled, true);
}

// Returns -1 when the id is below the hero range, 1 when the hero is in battle, 2 when it is
// listed in a bond of a battle or assist hero, and 0 otherwise. A chip is one above its hero:
// 50011 is judged as 50010. The whole battle list is searched before any bond, so 1 wins over 2.
int SoulStoreExPanel::JudgeDestinyById(int64_t id, const std::vector<int64_t>& battle,
                                       const std::vector<int64_t>& assists,
                                       const std::function<std::vector<int64_t>(int64_t)>& bonds) {
  if (id > 50000 && id % 10 != 0) id -= 1;  // a chip names its hero
  if (id < 50000) return -1;
  std::vector<int64_t> noted;
  for (int64_t hero : battle) {
    if (hero == id) return 1;
    noted.push_back(hero);
  }
  // Assists contribute their bonds only: a hero who is merely an assist does not get 1.
  noted.insert(noted.end(), assists.begin(), assists.end());
  for (int64_t hero : noted) {
    const auto listed = bonds(hero);
    if (std::find(listed.begin(), listed.end(), id) != listed.end()) return 2;
  }
  return 0;
}

// Gathers the inputs for the other overload. An absent list counts as empty, and empty slots are
// left out so that their ids are not looked up.
int SoulStoreExPanel::JudgeDestinyById(int64_t id) const {
  const GameUser& user = client.Get<GameUser>();
  const auto ids = [](const std::vector<HeroBean>* heroes) {
    std::vector<int64_t> out;
    if (heroes)
      for (const HeroBean& h : *heroes)
        if (!h.IsEmpty()) out.push_back(h.id);
    return out;
  };
  const Parser& parser = client.Get<Parser>();
  return JudgeDestinyById(id, ids(user.GetBattleHeros()), ids(user.GetBattleAssists()), [&](int64_t hero) {
    std::vector<int64_t> listed;
    const auto row = parser.Table(TableId::HeroSkills).Find(hero);
    if (!row) return listed;
    // The bonds are spread over the columns gk1cost to gk8cost. A cell may hold one id or a list
    // of them, so both readings are tried; a hero without a row has no bonds.
    for (int k = 1; k <= 8; ++k) {
      const ConfigValue cost = row->Get("gk" + std::to_string(k) + "cost");
      if (const auto one = cost.Int()) listed.push_back(*one);
      if (const auto many = cost.Ints()) listed.insert(listed.end(), many->begin(), many->end());
    }
    return listed;
  });
}

// Returns false without sending when the cell has no row or the row cannot be bought; otherwise
// returns what Send reports.
bool SoulStoreExPanel::RequestBuyProp(std::size_t index, int64_t count) {
  const GameUser& user = client.Get<GameUser>();
  const Goods* row = shop_.Row(index);
  if (!row || !shop_.CanBuy(index, user.GetLordLevel(), user.GetVipLevel())) return false;
  // Copied because row points into shop_, whose rows may be replaced before the reply arrives.
  const int64_t key = row->key, id = row->id;
  return buy_.Send(client.Get<Network>(),
                   protocol::RequestHeroStoreBuy{.key = static_cast<int64_t>(index), .count = count},
                   [this, index, key, id](const protocol::HeroStoreBuyReply& r) {
                     // A refused purchase only shows its message: no goods are counted down,
                     // nothing enters the bag and nothing is paid.
                     if (!r.result.empty()) {
                       client.overlay().Toast(r.result);
                       return;
                     }
                     // The goods may have been fetched again meanwhile: only the row still holding them
                     // counts down.
                     if (const Goods* now = shop_.Row(index); now && now->key == key && now->id == id)
                       shop_.Bought(index);
                     std::vector<ViewPtr> views;
                     // Awards that are not an array leave views empty, so no award window opens,
                     // but the price is still handled below.
                     if (r.awards.is_array()) views = AwardsView::Factor(client, &r.awards.get());
                     AwardsView::IntoBag(views);
                     if (!views.empty()) AuxExPanelOnOpenFloatAwards(client, views);
                     GameUser& user = client.Get<GameUser>();
                     std::string why;
                     // The amount comes from the reply by way of TakenPrice. When it yields none,
                     // nothing is deducted and its reason is logged; the awards stay in the bag.
                     if (const auto price = shop_.TakenPrice(r.price, user, why)) {
                       user.AddItem(price->first, -price->second);
                       // Only gem spending is reported as a purchase; a price in another currency
                       // is just deducted.
                       if (price->first == kGem)
                         host.sdk.OnTDPurchase("英雄商店購買商品項(英雄商店key:" + Num(key) + ")花費", 1,
                                               static_cast<double>(price->second));
                     } else {
                       error(host.log, "the reply RequestHeroStoreBuy: " + why);
                     }
                     if (!r.fault.empty() && r.price)
                       error(host.log, "the reply RequestHeroStoreBuy: " + r.fault);
                     // The reply may come after the panel was closed. The bag is updated
                     // regardless, and only the drawing is skipped.
                     if (visible_) FlushPage();
                     host.hub.Broadcast(UpdateCarnivalProgress{16, 1, true});
                   });
}

bool SoulStoreExPanel::RequestFlush() {
  // Tested again at the tap, since tokens or gems may have changed after the button was last
  // drawn.
  if (!FlushEnabled()) return false;
  // The payment is what the button showed when it was tapped.
  const int flag = expendFlag_;
  return buy_.Send(client.Get<Network>(), protocol::RequestFlushHeroStore{},
                   [this, flag](const protocol::FlushHeroStoreReply& r) {
                     if (!r.result.empty()) {
                       client.overlay().Toast(r.result);
                       return;
                     }
                     // Replaces the goods but leaves flushTime_ alone, so a paid flush does not
                     // move the countdown.
                     Store(r.normal, r.faults, "RequestFlushHeroStore");
                     flushCount_ = r.flushcount.value_or(flushCount_);
                     GameUser& user = client.Get<GameUser>();
                     // A token gained between the tap and the reply does not change the payment:
                     // with a flag of 2, kFlushGems gems are still taken.
                     if (flag == 1) {
                       user.AddItem(kFlushToken, -1);
                     } else {
                       user.AddGem(-kFlushGems);
                       host.sdk.OnTDPurchase("英雄商店的刷新花費", 1, static_cast<double>(kFlushGems));
                     }
                     // Drawn after the payment, so when the last token has been spent the button
                     // switches to gems and expendFlag_ becomes 2.
                     if (visible_) FlushPage();
                     host.hub.Broadcast(UpdateCarnivalProgress{15, 1, true});
                   });
}

}  // namespace client
