// The event hub's seven list pages: their rows, the claims and the discount sale.
#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/events/Open.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }
// Money amounts reach these rows in hundredths, so a cost of 600 is shown as 6 yuan. Diamond
// figures are whole numbers and go through Num instead, and mixing the two would be off by a
// factor of 100.
std::string Yuan(int64_t hundredths) { return Money::FromHundredths(hundredths).Text(false); }

// At most four pairs of a flat reward list.
std::vector<Reward> Pairs(const std::vector<int64_t>& flat, std::size_t most = 4) {
  // The flat list alternates item id and count. For {1, 10, 2, 5, 3} the result is {1, 10} and {2,
  // 5}: the trailing 3 has no partner and is left out. Testing k + 1 < size() rather than k <
  // size() - 1 also keeps an empty list from wrapping around.
  std::vector<Reward> out;
  for (std::size_t k = 0; k + 1 < flat.size() && out.size() < most; k += 2)
    out.push_back({flat[k], flat[k + 1], std::nullopt});
  return out;
}

}  // namespace

// The row count comes from the held block, and an absent block counts as 0 rows. FillCell relies
// on this: a position below Rows(tab) proves that the optional behind the tab is set, so the row
// setters can dereference it without a check.
std::size_t TigerActivityPanel::Rows(std::size_t tab) const {
  switch (tab) {
    case 0:
      return logons_ ? logons_->items.size() : 0;
    case 1:
      return singles_ ? singles_->size() : 0;
    case 2:
      return sales_ ? sales_->size() : 0;
    case 6:
      return charges_ ? charges_->items.size() : 0;
    case 7:
      return cums_ ? cums_->size() : 0;
    case 8:
      return spends_ ? spends_->size() : 0;
    case 9:
      return fees_ ? fees_->items.size() : 0;
    default:
      return 0;
  }
}

// Runs each time a list page is shown, through ShowPage. The scroll view is started afresh with
// the count of that moment, while later changes to the rows of the open page go through
// RefreshList.
void TigerActivityPanel::FillList(std::size_t tab) {
  SetText(pageStart_[tab], startText_);
  SetText(pageEnd_[tab], endText_);
  if (tab == 6) SetText(pageFigure_[tab], charge_.Text(false));
  if (tab == 9) SetText(pageFigure_[tab], Num(fee_));
  host::Node* list = lists_[tab].get();
  if (!list) return;
  // The cell prefab must match the parts the row setter looks up: item3_ holds the sale's price
  // and goods slots, and item2_ serves the tabs that have a charge button beside the claim button.
  const host::Prefab& item = tab == 2 ? item3_ : (tab == 1 || tab == 6 || tab == 9) ? item2_ : item1_;
  host.scene.StartScrollView(
      *list, item, [this, tab](host::Node& cell, int position) { FillCell(tab, cell, position); },
      static_cast<int>(Rows(tab)));
}

void TigerActivityPanel::RefreshList(std::size_t tab) {
  // A reply can arrive after the player has closed the panel or moved to another tab. Nothing is
  // lost by returning, since FillList reads the rows again when the page is next shown.
  if (!IsShown() || curTab_ != kTabs[tab]) return;
  if (host::Node* list = lists_[tab].get()) host.scene.FreshScrollView(*list, static_cast<int>(Rows(tab)));
}

void TigerActivityPanel::FillCell(std::size_t tab, host::Node& cell, int position) {
  // The list can have become shorter, or its block absent, since the scroll view was given its
  // count, so the position is checked against the present rows before a setter indexes them.
  if (position < 0 || static_cast<std::size_t>(position) >= Rows(tab)) return;
  switch (tab) {
    case 0:
      return SetItemday(cell, position);
    case 1:
      return SetSingleItem(cell, position);
    case 2:
      return SetSaleItem(cell, position);
    case 6:
      return SetSalecharges(cell, position);
    case 7:
      return SetCumsItem(cell, position);
    case 8:
      return SetSpends(cell, position);
    case 9:
      return SetSaleCom(cell, position);
    default:
      return;
  }
}

void TigerActivityPanel::ShowFx(host::Node& slot, const Reward& reward, int kind) {
  if (!behaviour_) return;
  // Each kind draws from its own glow pool: 2 is the wheel, 3 the packs, 4 the board, and any
  // other value, such as the sale's 1, uses the pool of the list pages.
  RewardSlots& slots = kind == 2 ? wheelSlots_ : kind == 3 ? packSlots_ : kind == 4 ? boardSlots_ : slots_;
  slots.Fill(*behaviour_, std::vector<host::Node*>{&slot}, {reward});
}

void TigerActivityPanel::FillRewards(host::Node& cell, const std::vector<int64_t>& flat) {
  if (host::Node* awards = cell.Find("Awards"); awards && behaviour_)
    slots_.Fill(*behaviour_, *awards, Pairs(flat));
}

void TigerActivityPanel::Grey(host::Node& cell, std::string_view path, bool usable) {
  // The usable state is passed both ways, so a call with true undoes the grey look a cell kept
  // from an earlier row. Callers therefore pass the state of the row each time the button is
  // shown.
  if (host::Node* n = cell.Find(path)) GrayAndCancelClick(host.scene, *n, !usable, usable);
}

void TigerActivityPanel::Bind(host::Node& cell, std::string_view path, std::function<void()> tap) {
  // Handlers bound here carry a position and not a reference to a row, because a claim re-sorts
  // some lists and a new reply replaces them all. The click methods read the row again and repeat
  // the checks.
  if (!behaviour_) return;
  if (host::Node* btn = cell.Find(path))
    behaviour_->BindTap(*btn, [tap = std::move(tap)](host::Node&) { tap(); });
}

// ---- Rows ----

void TigerActivityPanel::SetItemday(host::Node& cell, int position) {
  const auto& items = logons_->items;
  const auto& row = items[static_cast<std::size_t>(position)];
  const int64_t n = position + 1;
  // The log-in days are claimed in order: c is the number of claimed rows plus one, the highest
  // day open now. With two rows claimed c is 3, so day 3 is usable and day 4 is grey. The same sum
  // stands in logonsGet and the two must agree.
  const int64_t c = 1 + std::count_if(items.begin(), items.end(),
                                      [](const protocol::TigerLogonRow& r) { return r.used == 1; });
  SetCellText(cell, "Title", "活動期間累計登錄" + Num(n) + "天");
  SetCellText(cell, "Progress", "");
  FillRewards(cell, row.rewards);
  const bool open = row.used == 0;
  ShowCellPart(cell, "GetBtn", open);
  ShowCellPart(cell, "Done", !open);
  // A set islog greys every open row, so that after today's claim the next day's row waits
  // although n <= c holds for it.
  if (open) Grey(cell, "GetBtn", n <= c && logons_->islog == 0);
  Bind(cell, "GetBtn", [this, position] { logonsGet(position); });
}

void TigerActivityPanel::SetSingleItem(host::Node& cell, int position) {
  const auto& s = (*singles_)[static_cast<std::size_t>(position)];
  SetCellText(cell, "Title", "活動期間單筆充值" + Yuan(s.cost) + "元");
  SetCellText(cell, "Progress", "剩余次數:" + Num(s.limit - s.used) + " / " + Num(s.limit));
  FillRewards(cell, s.reward);
  // Three states follow from the limit, the claims made and the charges counted. With limit 3,
  // used 1 and count 2, two claims are left and one is earned, so GetBtn shows. After that claim
  // used is 2, nothing more is earned and ChargeBtn takes its place. At used 3 the row is done.
  const bool open = s.limit - s.used > 0;
  const bool claimable = open && s.count - s.used > 0;
  ShowCellPart(cell, "GetBtn", claimable);
  ShowCellPart(cell, "ChargeBtn", open && !claimable);
  ShowCellPart(cell, "Done", !open);
  // A row that cannot be claimed hides this button instead of greying it, so wherever it shows it
  // is usable.
  if (claimable) Grey(cell, "GetBtn", true);
  Bind(cell, "GetBtn", [this, position] { OnSingleClick(position); });
  Bind(cell, "ChargeBtn", [this] { ChargeExPanelCreate(client); });
}

void TigerActivityPanel::SetSalecharges(host::Node& cell, int position) {
  const auto& row = charges_->items[static_cast<std::size_t>(position)];
  SetCellText(cell, "Title",
              "連續充值第" + Num(row.day) + "天:需充值" + Yuan(charges_->need) + "元(" + Num(charges_->days) +
                  "/" + Num(row.day) + ")");
  ShowCellPart(cell, "Progress", false);
  FillRewards(cell, row.reward);
  // Status 0 still needs a charge, 1 can be claimed and 2 is claimed. The three parts exclude one
  // another.
  ShowCellPart(cell, "ChargeBtn", row.status == 0);
  ShowCellPart(cell, "GetBtn", row.status == 1);
  ShowCellPart(cell, "Done", row.status == 2);
  if (row.status == 1) Grey(cell, "GetBtn", true);
  Bind(cell, "GetBtn", [this, position] { RequestChage(position); });
  Bind(cell, "ChargeBtn", [this] { ChargeExPanelCreate(client); });
}

void TigerActivityPanel::SetSaleCom(host::Node& cell, int position) {
  const auto& row = fees_->items[static_cast<std::size_t>(position)];
  // The same layout as the charge days, but the need is in diamonds and so is printed with Num and
  // not with Yuan.
  SetCellText(cell, "Title",
              "連續消費第" + Num(row.day) + "天:需消費" + Num(fees_->need) + "鉆石(" + Num(fees_->days) +
                  "/" + Num(row.day) + ")");
  ShowCellPart(cell, "Progress", false);
  // This page shares its prefab with the charge pages. Spending has no button that leads to a
  // top-up, so the part is hidden and an unreached row shows a grey claim button instead.
  ShowCellPart(cell, "ChargeBtn", false);
  FillRewards(cell, row.reward);
  ShowCellPart(cell, "GetBtn", row.status != 2);
  ShowCellPart(cell, "Done", row.status == 2);
  if (row.status != 2) Grey(cell, "GetBtn", row.status == 1);
  Bind(cell, "GetBtn", [this, position] { RequestFee(position); });
}

void TigerActivityPanel::SetCumsItem(host::Node& cell, int position) {
  const TigerCum& c = (*cums_)[static_cast<std::size_t>(position)];
  SetCellText(cell, "Title", "累計充值" + Yuan(c.row.need) + "元");
  SetCellText(cell, "Progress", cum_.Text(false) + "/" + Yuan(c.row.need));
  FillRewards(cell, c.row.reward);
  ShowCellPart(cell, "GetBtn", c.row.used == 0);
  ShowCellPart(cell, "Done", c.row.used != 0);
  // The need is turned into Money before it is compared, as cum_ is Money too. OnCumClick and
  // ComputeFlags make the same comparison. Change one alone and the button, the tap and the dot
  // disagree.
  if (c.row.used == 0) Grey(cell, "GetBtn", cum_ >= Money::FromHundredths(c.row.need));
  Bind(cell, "GetBtn", [this, position] { OnCumClick(position); });
}

void TigerActivityPanel::SetSpends(host::Node& cell, int position) {
  const TigerCum& c = (*spends_)[static_cast<std::size_t>(position)];
  SetCellText(cell, "Title", "累計消費" + Num(c.row.need) + "鉆石");
  SetCellText(cell, "Progress", Num(spend_) + "/" + Num(c.row.need));
  FillRewards(cell, c.row.reward);
  ShowCellPart(cell, "GetBtn", c.row.used == 0);
  ShowCellPart(cell, "Done", c.row.used != 0);
  // spend_ and need are both plain diamond counts here, so they compare directly, unlike the Money
  // total of the charges.
  if (c.row.used == 0) Grey(cell, "GetBtn", spend_ >= c.row.need);
  Bind(cell, "GetBtn", [this, position] { OnSpendClick(position); });
}

bool TigerActivityPanel::Affordable(const protocol::TigerSaleRow& s) const {
  // Compares the bag with the price pairs as listed, without multiplying by a count. One short
  // item is enough to refuse, and an empty price is affordable.
  const GameUser& user = client.Get<GameUser>();
  for (std::size_t k = 0; k + 1 < s.price.size(); k += 2)
    if (user.GetItem(s.price[k]) < s.price[k + 1]) return false;
  return true;
}

void TigerActivityPanel::SetSaleItem(host::Node& cell, int position) {
  const auto& s = (*sales_)[static_cast<std::size_t>(position)];
  SetCellText(cell, "Progress", "累計購買:" + Num(s.used) + " / " + Num(s.limit));
  // Without the behaviour no slot can be filled and no button bound, so only the progress text is
  // written.
  if (!behaviour_) return;
  // The price pairs without a glow, then the goods with one.
  const std::vector<Reward> prices = Pairs(s.price, 2);
  // The cell has two price slots, "Awards/1" and "Awards/2". A row with one price pair fills the
  // first and switches the second off, and the slot is switched on again when the cell later
  // serves a row with two.
  for (std::size_t k = 0; k < 2; ++k) {
    host::Node* slot = cell.Find("Awards/" + std::to_string(k + 1));
    if (!slot) continue;
    slot->SetActive(k < prices.size());
    if (k < prices.size()) {
      slots_.Fill(*behaviour_, std::vector<host::Node*>{slot}, {prices[k]});
      // Fill may have put a glow on the slot. Parking straight afterwards hands it back, so this
      // has to follow Fill.
      slots_.Park(*slot);
    }
  }
  if (host::Node* goods = cell.Find("Awards/3")) ShowFx(*goods, {s.goodsId, s.goodsCount, std::nullopt}, 1);
  // A sold-out row loses the button altogether, while one that is merely too dear keeps it in
  // grey, so the player sees that it can still be bought.
  const bool soldOut = s.used >= s.limit;
  ShowCellPart(cell, "Done", soldOut);
  ShowCellPart(cell, "BuyBtn", !soldOut);
  if (!soldOut) Grey(cell, "BuyBtn", Affordable(s));
  Bind(cell, "BuyBtn", [this, position] { OnSaleClick(position); });
}

// ---- Claims ----

void TigerActivityPanel::logonsGet(int position) {
  // The block is tested before its size is read. The tap may come after a new reply has changed
  // the rows, so what the cell showed is not relied on here.
  if (!logons_ || position < 0 || static_cast<std::size_t>(position) >= logons_->items.size()) return;
  const auto& items = logons_->items;
  const int64_t n = position + 1;
  const int64_t c = 1 + std::count_if(items.begin(), items.end(),
                                      [](const protocol::TigerLogonRow& r) { return r.used == 1; });
  if (items[static_cast<std::size_t>(position)].used != 0 || n > c || logons_->islog != 0) return;
  // The request for a log-in reward carries no row: its index is 0 whichever day was tapped. The
  // 1-based day is kept here so that Claimed can find the row when the reply comes.
  logindex_ = n;
  RequestTigerGet(1, 0);
}

void TigerActivityPanel::OnSingleClick(int position) {
  if (!singles_ || position < 0 || static_cast<std::size_t>(position) >= singles_->size()) return;
  const auto& s = (*singles_)[static_cast<std::size_t>(position)];
  if (s.limit - s.used <= 0 || s.count - s.used <= 0) return;
  // The position can serve as the index because these rows keep the order of the reply. Sorting
  // singles_ would break this.
  RequestTigerGet(4, position);
}

void TigerActivityPanel::RequestChage(int position) {
  if (!charges_ || position < 0 || static_cast<std::size_t>(position) >= charges_->items.size()) return;
  const auto& row = charges_->items[static_cast<std::size_t>(position)];
  // Claimed rows move behind, so a position does not identify a day. The index is taken from the
  // day itself: day 3 sends 2 even when it stands first in the list, and Claimed finds it again
  // with day == index + 1.
  if (row.status == 1) RequestTigerGet(7, row.day - 1);
}

void TigerActivityPanel::RequestFee(int position) {
  if (!fees_ || position < 0 || static_cast<std::size_t>(position) >= fees_->items.size()) return;
  const auto& row = fees_->items[static_cast<std::size_t>(position)];
  if (row.status == 1) RequestTigerGet(9, row.day - 1);
}

void TigerActivityPanel::OnCumClick(int position) {
  if (!cums_ || position < 0 || static_cast<std::size_t>(position) >= cums_->size()) return;
  const TigerCum& c = (*cums_)[static_cast<std::size_t>(position)];
  // num is the row's 1-based place in the reply, kept through sorting and dropped rows, so num - 1
  // is the index the request needs.
  if (c.row.used == 0 && cum_ >= Money::FromHundredths(c.row.need)) RequestTigerGet(8, c.num - 1);
}

void TigerActivityPanel::OnSpendClick(int position) {
  if (!spends_ || position < 0 || static_cast<std::size_t>(position) >= spends_->size()) return;
  const TigerCum& c = (*spends_)[static_cast<std::size_t>(position)];
  if (c.row.used == 0 && spend_ >= c.row.need) RequestTigerGet(10, c.num - 1);
}

std::vector<ViewPtr> TigerActivityPanel::Paid(const host::Json& awards, bool floatNow) {
  // Turns the awards into views, puts them into the bag and, if asked, floats them at once. With
  // floatNow false the caller gets the views to show later, but the bag already holds the items.
  std::vector<ViewPtr> views = AwardsView::Factor(client, &awards);
  AwardsView::IntoBag(views);
  if (floatNow) AuxExPanelOnOpenFloatAwards(client, views);
  return views;
}

void TigerActivityPanel::RequestTigerGet(int64_t mode, int64_t index) {
  claiming_.Send(client.Get<Network>(), protocol::RequestTigerGet{.mode = mode, .index = index},
                 [this, mode, index, token = life.Token()](const protocol::TigerGetReply& r) {
                   // The reply can outlive the panel object. The token is tested before anything
                   // is reached through this.
                   if (token.expired()) return;
                   // A non-empty result is a refusal with its text. The rows stay as they were, so
                   // the player can try again.
                   if (!r.result.empty()) {
                     client.overlay().Toast(r.result);
                     return;
                   }
                   Paid(r.awards, true);
                   // The rows are marked before the dots are refreshed, because ComputeFlags reads
                   // them. In the other order the dot would still count the reward just taken.
                   Claimed(mode, index);
                   FlushRedPoint();
                 });
}

// Brings the held copy in line with an accepted claim, so the page updates without a new
// information request. The request's mode is not the tab number: 1 goes to tab 0, 4 to tab 1, 7 to
// tab 6, 8 to tab 7, 9 to tab 9 and 10 to tab 8.
void TigerActivityPanel::Claimed(int64_t mode, int64_t index) {
  const auto day = [index](protocol::TigerDays& d) {
    for (auto& row : d.items)
      if (row.day == index + 1) {
        row.status = 2;
        break;
      }
    TigerActivityPanel::InitChargeSort(d);
  };
  const auto cum = [index](std::vector<TigerCum>& rows) {
    for (auto& c : rows)
      if (c.num == index + 1) {
        c.row.used = 1;
        break;
      }
    TigerActivityPanel::InitCumsSort(rows);
  };
  switch (mode) {
    case 1:
      if (!logons_) return;
      logons_->islog = 1;
      // logindex_ is 1-based, so 0 must be ruled out before 1 is subtracted. The upper bound
      // covers a list that was replaced while the claim was under way.
      if (logindex_ >= 1 && static_cast<std::size_t>(logindex_) <= logons_->items.size())
        logons_->items[static_cast<std::size_t>(logindex_ - 1)].used = 1;
      return RefreshList(0);
    case 4:
      if (!singles_ || index < 0 || static_cast<std::size_t>(index) >= singles_->size()) return;
      // Only the number of claims goes up. SetSingleItem then works out anew whether the row is
      // claimable, needs another charge or is done.
      ++(*singles_)[static_cast<std::size_t>(index)].used;
      return RefreshList(1);
    case 7:
      if (charges_) day(*charges_);
      return RefreshList(6);
    case 9:
      if (fees_) day(*fees_);
      return RefreshList(9);
    case 8:
      if (cums_) cum(*cums_);
      return RefreshList(7);
    case 10:
      if (spends_) cum(*spends_);
      return RefreshList(8);
    default:
      return;
  }
}

// ---- The sale ----

void TigerActivityPanel::LoadSale() {
  // Rebuilds the shop's goods from sales_. Without a sale the list stays empty and is still
  // loaded, which clears the goods of an earlier reply.
  std::vector<Goods> goods;
  if (sales_)
    for (std::size_t i = 0; i < sales_->size(); ++i) {
      const auto& s = (*sales_)[i];
      Goods g;
      // The key is the row's position in sales_, the same number that OnSaleClick offers and
      // RequestFestivalBuy sends as the index.
      g.key = static_cast<int64_t>(i);
      g.id = s.goodsId;
      g.count = s.goodsCount;
      for (std::size_t k = 0; k + 1 < s.price.size(); k += 2)
        g.price.emplace_back(s.price[k], s.price[k + 1]);
      // Kept at 0 or above: a limit of 5 with 7 used gives 0 and not -2.
      g.left = std::max<int64_t>(0, s.limit - s.used);
      goods.push_back(std::move(g));
    }
  sale_.Load(std::move(goods));
}

void TigerActivityPanel::OnSaleClick(int position) {
  if (!sales_ || position < 0 || static_cast<std::size_t>(position) >= sales_->size()) return;
  const auto& s = (*sales_)[static_cast<std::size_t>(position)];
  const int64_t left = s.limit - s.used;
  // Checked again at the tap, since the bag may have changed after the cell was drawn.
  if (left <= 0 || !Affordable(s)) return;
  purchase_->Offer(static_cast<std::size_t>(position), "今日還可以購買" + Num(left) + "次", left);
}

protocol::RequestTigerBuy TigerActivityPanel::RequestFestivalBuy(std::size_t row, int64_t count) {
  return protocol::RequestTigerBuy{.index = static_cast<int64_t>(row), .count = count};
}

void TigerActivityPanel::Bought(const protocol::TigerBuyReply& r, std::size_t row, int64_t count) {
  // The flow has taken the price from the bag and counted the row in the shop.
  Paid(r.awards, true);
  // A new reply may have replaced or removed the sale since the purchase was sent, so the row is
  // checked again. Several pieces can be bought at once, hence count and not 1.
  if (sales_ && row < sales_->size()) (*sales_)[row].used += count;
  RefreshList(2);
  FlushRedPoint();
}

}  // namespace client
