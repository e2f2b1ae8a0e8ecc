// The energy-drug top-up of the battle modes: when energy is short, the use dialog of the energy drug
// when the bag holds one, else the buy dialog over the item shop's drug row, priced by the day's rising
// price; each dialog's answer taken only for its own opening and item, one request per answer.
//
// Usage (the openers are handed in; view/common names no feature):
//
//   EnergyTopUp energy_{client, whileEnabled(),
//                       {.getPropById = [this](int64_t id) { return LottoPanelGetPropById(client, id); },
//                        .openBuy = [this](const OpenBuyPropPanel& a) {
//                          return AuxExPanelOnOpenBuyPropPanel(client, a); },
//                        .openBatchUse = [this](int64_t id) {
//                          return AuxExPanelOnOpenBatchUsePanel(client, id); }},
//                       {.buyAwards = TopUpAwards::Collect, .useAwards = TopUpAwards::AddEach}};
//   ...
//   if (user.GetEnergy() < 2) { energy_.Offer(); return; }
//
// Offer: with at least one drug in the bag, the use dialog; otherwise the item shop's drug row (none:
// nothing happens). With no daily allowance and one price the buy dialog opens without a tip or a
// maximum; otherwise the purchases left (PurchasesLeft of common/ModeRules.h: the allowance, capped by a
// price list that lists each purchase) are its maximum, with the tip "今日還可購買: n次\n(購買價格每日0點
// 刷新)" when the row has an allowance; none left toasts the policy's `noneLeft`. The dialog prices each
// count from the row as it is at that moment (the handle is looked up again), and past the day's
// allowance gives no price.
// Answers: only while the screen is shown (the listeners hang on its while-enabled lifetime), only for
// the opening this top-up asked for and the drug's id; the pending opening is cleared once answered, and
// a purchase or a use already out sends nothing more. A purchase reply ("" or null: success) counts the
// purchase on the shop's row, adds the awards, floats them when the policy says, and takes the price of
// the count off the gems as the row priced it before counting. A use reply takes the used drugs out of
// the bag and adds the awards. Any other `result` is toasted and changes nothing. Both replies apply
// after a hide too.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/common/ItemShop.h"
#include "client/common/ModeRules.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/RequestGuard.h"
#include "host/core/JsonFwd.h"
#include "host/core/Lifetime.h"

namespace client {

class Client;

// What the screen hands in: LottoPanelGetPropById (view/heroes/Open.h), AuxExPanelOnOpenBuyPropPanel
// and AuxExPanelOnOpenBatchUsePanel (view/aux/Open.h).
struct EnergyTopUpCalls {
  std::function<std::optional<ItemShopHandle>(int64_t item)> getPropById;
  std::function<DialogOpening(const OpenBuyPropPanel& ask)> openBuy;
  std::function<DialogOpening(int64_t item)> openBatchUse;
};

// How a reply's awards go into the player state.
enum class TopUpAwards {
  Collect,  // AwardBeans Collect
  IntoBag,  // the award views' IntoBag, unmerged
  AddEach,  // GameUser.AddItem of each entry's id and count
};

struct EnergyTopUpPolicy {
  int64_t energy = 15;
  int64_t drug = 6001;
  std::string noneLeft = "道具不足";  // the day's purchases are used up
  std::string bought, used;           // the success toasts; empty: none
  TopUpAwards buyAwards = TopUpAwards::Collect;
  bool buyFloats = true;  // the bought awards float up ("Open_FloatAwards_Panel")
  TopUpAwards useAwards = TopUpAwards::AddEach;
  bool useFloats = false;
  std::function<void()> changed;  // after a purchase or a use applied: the screen's own redraw
};

class EnergyTopUp {
public:
  // `whileEnabled`: the screen's; the answers are heard and the guards held only while it lasts.
  EnergyTopUp(Client& c, const host::Lifetime& whileEnabled, EnergyTopUpCalls calls,
              EnergyTopUpPolicy policy = {});

  // The flow, when energy is short.
  void Offer();
  // The gem price of `n` purchases of the drug row as it is now; none without a row or past the day's
  // allowance (then with the error line "購買次數超出上限") or the price list.
  std::optional<int64_t> Price(int64_t n) const;
  // A purchase or a use is out.
  bool Busy() const { return buy_.Busy() || use_.Busy(); }
  const EnergyTopUpPolicy& Policy() const { return policy_; }

private:
  struct Asked {
    DialogOpening opening = 0;
    int64_t item = 0;
  };
  void Listen();
  void OnBuy(const BuyPropClick& answer);
  void OnUse(const BatchUseBtnClick& answer);
  void AddAwards(const host::Json& awards, TopUpAwards how, bool floats);
  std::optional<DailyPrices> PricesOf(const ItemShopRow& row) const;

  Client& client_;
  const host::Lifetime& enabled_;
  EnergyTopUpCalls calls_;
  EnergyTopUpPolicy policy_;
  std::optional<ItemShopHandle> row_;  // the drug row taken at the last offer of a purchase
  std::optional<Asked> buyAsked_, useAsked_;
  RequestGuard buy_, use_;
  host::LifeToken listening_;
  // The dialog's cost function and the replies outlive nothing of this: they end with it.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace client
