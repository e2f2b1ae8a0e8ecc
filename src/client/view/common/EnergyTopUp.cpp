// The energy-drug top-up of the battle modes.
#include "client/view/common/EnergyTopUp.h"

#include <memory>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/ModeItems.h"
#include "client/records/AwardBean.h"
#include "client/view/common/AwardViews.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {
// Leads from a lack of energy to a dialog, a request and a changed player state. Offer opens the
// use or the buy dialog and remembers its opening and item; OnUse or OnBuy takes the matching
// answer and sends one request, whose reply changes the bag or the gems and passes through
// AddAwards. Purchases keep a handle to the shop row and ask it for the row again at each step, so
// prices follow the row's present count. The dialog's cost function and the reply handlers hold a
// weak `alive_` and do nothing once the top-up is gone.
constexpr int64_t kGem = 10;
std::string Num(int64_t n) { return host::FormatNumber(n); }
}  // namespace

EnergyTopUp::EnergyTopUp(Client& c, const host::Lifetime& whileEnabled, EnergyTopUpCalls calls,
                         EnergyTopUpPolicy policy)
    : client_(c),
      enabled_(whileEnabled),
      calls_(std::move(calls)),
      policy_(std::move(policy)),
      buy_(whileEnabled),
      use_(whileEnabled) {}

void EnergyTopUp::Listen() {
  // The token belongs to the enabled period in which the listeners were added: while it lasts,
  // another Offer adds no second pair, which would handle each answer twice; once it has expired,
  // the next Offer listens anew.
  if (!listening_.expired()) return;
  listening_ = enabled_.Token();
  client_.host.hub.Listen<BuyPropClick>(enabled_, [this](const BuyPropClick& e) { OnBuy(e); });
  client_.host.hub.Listen<BatchUseBtnClick>(enabled_, [this](const BatchUseBtnClick& e) { OnUse(e); });
}

std::optional<DailyPrices> EnergyTopUp::PricesOf(const ItemShopRow& row) const {
  const auto store = client_.Get<Parser>().GetItemStore(row.key);
  const auto cost = store ? store->Get("cost").Ints() : std::nullopt;
  if (!cost || cost->empty()) {
    // Logged only when the store entry exists but its cost is unusable; a missing entry gives no
    // prices silently.
    if (store) error(client_.host.log, "Itemstore " + Num(row.key) + ": 'cost' is not a list of prices");
    return std::nullopt;
  }
  return DailyPrices{*cost, row.limit, row.cur};
}

std::optional<int64_t> EnergyTopUp::Price(int64_t n) const {
  const ItemShopRow* row = row_ ? row_->Row() : nullptr;
  if (!row || n < 1) return std::nullopt;
  const std::optional<DailyPrices> prices = PricesOf(*row);
  if (!prices) return std::nullopt;
  // With 2 purchases left, 2 are priced and 3 are refused; when PurchasesLeft gives no number, no
  // count is too high here.
  if (const auto left = PurchasesLeft(*prices); left && n > *left) {
    client_.host.log.LogError("購買次數超出上限");
    return std::nullopt;
  }
  return EscalatingPrice(*prices, n);
}

void EnergyTopUp::Offer() {
  Listen();
  // Forgets the dialogs of an earlier Offer, so a late answer to one of them matches nothing.
  buyAsked_.reset();
  useAsked_.reset();
  if (client_.Get<GameUser>().GetItem(policy_.drug) >= 1) {
    const DialogOpening opening = calls_.openBatchUse ? calls_.openBatchUse(policy_.drug) : 0;
    // An opening of 0 counts as no dialog, so no answer is awaited.
    if (opening) useAsked_ = Asked{opening, policy_.drug};
    return;
  }
  row_ = calls_.getPropById ? calls_.getPropById(policy_.drug) : std::nullopt;
  const ItemShopRow* row = row_ ? row_->Row() : nullptr;
  if (!row) return;
  const std::optional<DailyPrices> prices = PricesOf(*row);
  if (!prices) return;
  OpenBuyPropPanel ask;
  ask.itemId = row->id;
  // The dialog may call this after the top-up is gone, so `alive_` is checked before `this` is
  // touched. An empty list means the count has no price.
  ask.cost = [this, alive = std::weak_ptr<char>(alive_)](int64_t n) -> std::vector<int64_t> {
    if (alive.expired()) return {};
    const std::optional<int64_t> price = Price(n);
    if (!price) return {};
    return {kGem, *price};
  };
  if (const std::optional<int64_t> left = PurchasesLeft(*prices)) {
    if (*left <= 0) {
      client_.overlay().Toast(policy_.noneLeft);
      return;
    }
    ask.maximum = *left;
    // A row with limit 0 can still be capped by its price list; it then gets the maximum but not
    // the tip about the day's purchases.
    if (row->limit != 0) ask.tip = "今日還可購買: " + Num(*left) + "次\n(購買價格每日0點刷新)";
  }
  const DialogOpening opening = calls_.openBuy ? calls_.openBuy(ask) : 0;
  if (opening) buyAsked_ = Asked{opening, row->id};
}

void EnergyTopUp::OnBuy(const BuyPropClick& answer) {
  // An answer to another opening leaves the pending one in place. A matching answer clears it
  // before the other checks, so even a cancelled or unusable answer uses it up.
  if (!buyAsked_ || answer.opening != buyAsked_->opening) return;
  const Asked asked = *buyAsked_;
  buyAsked_.reset();
  if (!answer.confirmed || answer.itemId != asked.item || !answer.count || *answer.count < 1) return;
  if (buy_.Busy() || !row_) return;
  const ItemShopRow* row = row_->Row();
  // The handle is asked again here, as the row may have gone or changed since the dialog opened.
  if (!row || row->id != asked.item) return;
  const int64_t n = *answer.count;
  // Priced before it goes: a count the day does not allow is never sent.
  const std::optional<int64_t> quoted = Price(n);
  if (!quoted) return;
  // The reply gets its own copy of the handle, because a later Offer may replace `row_` while the
  // purchase is out.
  buy_.Send(client_.Get<Network>(), protocol::RequestModeStoreBuy{.key = row->key, .count = n},
            [this, alive = std::weak_ptr<char>(alive_), handle = *row_, n,
             quoted](const protocol::ModeStoreBuyReply& r) {
              if (alive.expired()) return;
              if (!r.result.empty()) {
                client_.overlay().Toast(r.result);
                return;
              }
              ItemShopRow* shopRow = handle.Row();
              std::optional<int64_t> price;
              if (shopRow) {
                const std::optional<DailyPrices> prices = PricesOf(*shopRow);
                // Priced before the purchase is counted: buying 2 with `cur` at 1 is priced from
                // 1, and only then does `cur` become 3.
                price = prices ? EscalatingPrice(*prices, n) : std::nullopt;
                shopRow->cur += n;
              }
              if (!price) price = quoted;  // the row went or changed: the price the purchase was sent at
              // A fault in the reply is logged but does not stop the purchase from being applied.
              if (!r.fault.empty()) error(client_.host.log, "the reply RequestStoreBuy: " + r.fault);
              AddAwards(r.awards, policy_.buyAwards, policy_.buyFloats);
              client_.Get<GameUser>().AddGem(-*price);
              if (!policy_.bought.empty()) client_.overlay().Toast(policy_.bought);
              if (policy_.changed) policy_.changed();
            });
}

void EnergyTopUp::OnUse(const BatchUseBtnClick& answer) {
  if (!useAsked_ || answer.opening != useAsked_->opening) return;
  const Asked asked = *useAsked_;
  useAsked_.reset();
  if (!answer.confirmed || answer.itemId != asked.item || !answer.count || *answer.count < 1) return;
  // The pending opening is already cleared, so an answer that comes while a use is out is dropped,
  // not kept for later.
  if (use_.Busy()) return;
  const int64_t item = asked.item, n = *answer.count;
  use_.Send(client_.Get<Network>(), protocol::RequestModeUseItem{.item = item, .count = n},
            [this, alive = std::weak_ptr<char>(alive_), item, n](const protocol::ModeUseItemReply& r) {
              if (alive.expired()) return;
              if (!r.result.empty()) {
                client_.host.log.LogError("result:" + r.result);
                client_.overlay().Toast(r.result);
                return;
              }
              client_.Get<GameUser>().AddItem(item, -n);
              if (!r.fault.empty()) error(client_.host.log, "the reply RequestUseItem: " + r.fault);
              AddAwards(r.awards, policy_.useAwards, policy_.useFloats);
              if (!policy_.used.empty()) client_.overlay().Toast(policy_.used);
              if (policy_.changed) policy_.changed();
            });
}

void EnergyTopUp::AddAwards(const host::Json& awards, TopUpAwards how, bool floats) {
  GameUser& user = client_.Get<GameUser>();
  switch (how) {
    case TopUpAwards::Collect:
      user.CollectAwards(AwardBeans::New(&awards));
      break;
    case TopUpAwards::IntoBag:
      AwardsView::IntoBag(AwardsView::Factor(client_, &awards, false));
      break;
    case TopUpAwards::AddEach:
      // Awards that are not a list add nothing; within a list a bad entry is logged and skipped,
      // and the entries after it still count.
      if (awards.is_array())
        for (const host::Json& entry : awards) {
          const auto id = host::GetInt(entry, "id");
          const auto count = host::GetInt(entry, "count");
          if (!id || !count) {
            error(client_.host.log, "award entry without a whole id and count: " + host::LogJson(entry));
            continue;
          }
          user.AddItem(*id, *count);
        }
      break;
  }
  if (floats) {
    // The beans are read from the reply again, so the float works the same for all three ways of
    // adding; an empty list opens no panel.
    AwardBeans beans = AwardBeans::New(&awards);
    if (!beans.list.empty()) client_.host.hub.Broadcast(OpenFloatAwardsPanel{std::move(beans.list)});
  }
}

}  // namespace client
