// A shop row bought by count: the overlay's buy-count dialog over the row, its answer taken only through
// `ShopModel::Confirmed` for the dialog this flow opened, one request under a `RequestGuard`, and on
// success the row's whole price (every pair times the count) taken from the bag once and the purchases
// counted on the row. view/common names no feature: the screen hands in the dialog opener
// (AuxExPanelOnOpenBuyPropPanel of view/aux/Open.h) and the request it sends.
//
//   PurchaseFlow<protocol::RequestFestivalBuy> exchange_{client, whileEnabled(), sales_,
//       {.openBuy = [this](const OpenBuyPropPanel& a) { return AuxExPanelOnOpenBuyPropPanel(client, a); }},
//       {.request = [](std::size_t row, int64_t n) { return RequestFestivalBuy{.index = ..., .count = n}; },
//        .bought = [this](const FestivalBuyReply& r, std::size_t row, int64_t n) { ... awards, redraw }}};
//   exchange_.Offer(row, "今日還可以購買" + Num(left) + "次", left);
//
// The reply type has `result`, the empty text on success (its decoder applies the message's rule). A
// refusal is toasted and changes nothing. A reply after the screen hid still takes the price and counts
// the row (the row only while the shop still holds the goods it was bought from) before `bought` runs.
// A price that grows with each purchase is the policy's `cost` rule: the dialog shows its whole price
// per count, and the reply says what was paid (`bought` takes it). `Buy(row, n)` skips the dialog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/view/common/ShopModel.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"

namespace client {

struct PurchaseFlowCalls {
  std::function<DialogOpening(const OpenBuyPropPanel& ask)> openBuy;  // AuxExPanelOnOpenBuyPropPanel
};

template <class Request>
class PurchaseFlow {
public:
  using Reply = typename Request::Reply;
  struct Policy {
    std::function<Request(std::size_t row, int64_t count)> request;
    // After the price was taken and the row counted: the awards, the screen's redraw.
    std::function<void(const Reply& reply, std::size_t row, int64_t count)> bought;
    // A price that grows with each purchase: the whole price of `count` purchases of the row (none past
    // the range), shown by the dialog in place of the unit price times the count. With it the flow takes
    // no price itself: the reply says what was paid and `bought` takes it.
    std::function<std::optional<GoodsPrices>(std::size_t row, int64_t count)> cost;
  };

  // `whileEnabled`: the screen's; the dialog's answers are heard and the guard held only while it lasts
  // (each showing listens again from its first offer).
  PurchaseFlow(Client& c, const host::Lifetime& whileEnabled, ShopModel& shop, PurchaseFlowCalls calls,
               Policy policy)
      : client_(c),
        enabled_(whileEnabled),
        shop_(shop),
        calls_(std::move(calls)),
        policy_(std::move(policy)),
        guard_(whileEnabled) {}

  // Opens the buy dialog over row `row` with `tip` and `maximum` units (0: no maximum), priced per
  // count from the row's price. False (nothing opened) for a row the shop lacks or without a price.
  bool Offer(std::size_t row, std::string tip, int64_t maximum) {
    const Goods* goods = shop_.Row(row);
    if (!goods || goods->price.empty() || !calls_.openBuy) return false;
    Listen();
    BuyPropCost perCount = PerCountCost(goods->price, maximum);
    if (policy_.cost)
      perCount = [rule = policy_.cost, row, maximum](int64_t n) {
        std::vector<int64_t> flat;
        if (n <= 0 || (maximum && n > maximum)) return flat;
        if (const auto whole = rule(row, n))
          for (const GoodsPrice& pair : *whole) flat.insert(flat.end(), {pair.first, pair.second});
        return flat;
      };
    const DialogOpening opening =
        calls_.openBuy(OpenBuyPropPanel{goods->id, std::move(perCount), std::move(tip), maximum});
    shop_.AwaitConfirmation(opening, row);
    return opening != 0;
  }

  // Buys `count` of row `row` at once, without the dialog (the one purchase the player can pay for).
  bool Buy(std::size_t row, int64_t count) {
    const Goods* goods = shop_.Row(row);
    if (!goods || count <= 0 || (goods->left && count > *goods->left)) return false;
    return Send(row, count);
  }

  bool Busy() const { return guard_.Busy(); }

private:
  // The answers are heard from the first offer of each showing on.
  void Listen() {
    if (!listening_.expired()) return;
    listening_ = enabled_.Token();
    client_.host.hub.Listen<BuyPropClick>(enabled_, [this](const BuyPropClick& a) { Answered(a); });
  }

  void Answered(const BuyPropClick& answer) {
    const std::optional<std::size_t> row = shop_.Confirmed(answer.opening);
    if (!row || !answer.confirmed) return;
    const Goods* goods = shop_.Row(*row);
    if (!goods || answer.itemId != goods->id) return;
    const int64_t n = answer.count.value_or(0);
    if (n <= 0 || (goods->left && n > *goods->left)) {
      error(client_.host.log, shop_.Policy().name + ": a purchase of " + std::to_string(n) + " is refused");
      return;
    }
    Send(*row, n);
  }

  bool Send(std::size_t i, int64_t n) {
    const Goods* goods = shop_.Row(i);
    if (!goods || !policy_.request) return false;
    const GoodsPrices price = goods->price;
    const int64_t key = goods->key, id = goods->id;
    const bool ruled = static_cast<bool>(policy_.cost);
    return guard_.Send(client_.Get<Network>(), policy_.request(i, n),
                       [this, price, key, id, i, n, ruled](const Reply& r) {
                         if (!r.result.empty()) {
                           client_.overlay().Toast(r.result);
                           return;
                         }
                         GameUser& user = client_.Get<GameUser>();
                         std::string why;
                         if (ruled) {
                           // The reply's own figure is the price paid; `bought` takes it.
                         } else if (const auto taken = ShopModel::TakenPrice(price, n, user, why)) {
                           for (const GoodsPrice& pair : *taken) user.AddItem(pair.first, -pair.second);
                         } else {
                           error(client_.host.log, "the reply " + std::string(Reply::Name) + ": " + why);
                         }
                         if (const Goods* now = shop_.Row(i); now && now->key == key && now->id == id)
                           shop_.Bought(i, n);
                         if (policy_.bought) policy_.bought(r, i, n);
                       });
  }

  Client& client_;
  const host::Lifetime& enabled_;
  host::LifeToken listening_;
  ShopModel& shop_;
  PurchaseFlowCalls calls_;
  Policy policy_;
  RequestGuard guard_;
};

}  // namespace client
