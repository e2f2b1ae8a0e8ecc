// The festival: a timed event of the server's with four tabs (an exchange of its two coins and other
// items for goods, rewards for gems spent, for single recharges of given amounts, and for each day
// logged in). Opened from the idle stage screen's festival button, after its information reply.
//
// The module keeps the event for the whole run, shown or not: from load on it reads the event at
// "Init_Red_Point" and "next_day", shows or hides the stage screen's "jieribtn" by whether a festival
// runs, and feeds the "Festival" key of the stage screen's dots (FirstAlways on "Init_Scene_Red_Point")
// from the four tab flags. It hears credited recharges ("Change_VipExp": a row whose amount equals the
// paid one in hundredths counts one more) and item changes ("Change_Item": gems spent raise `spend`;
// the coins' counts are kept here and written into the bag with `SaveItem`, without an event).
//
// A single-recharge row's `cost` is the build's channel amount (yuan, or hundredths on "overseas"), so
// its title shows yuan and "元" on every build. The login, single-recharge and spend lists start at
// their start row (the first not yet claimed) and wrap past the last; the exchange keeps reply order.
// Opening, claiming and buying each hold one guard (a second tap sends nothing), freed by the reply, a
// disconnect or the hiding; a claim's reply after the hiding still pays and marks its row. The screen
// has a back button of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/common/ClaimOrder.h"
#include "client/common/Money.h"
#include "client/logic/RequestGuard.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/RechargeTracker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct FestivalInfoReply;
struct FestivalBuyReply;
struct RequestFestivalBuy;
struct RequestFestivalGet;
}  // namespace protocol
template <class Request>
class PurchaseFlow;

struct FestLogon {
  bool used = false;
  std::vector<Reward> rewards;
};
struct FestSingle {
  Money cost;
  int64_t count = 0, limit = 0, used = 0;
  std::vector<Reward> rewards;
  int64_t Left() const { return limit - used; }
};
struct FestSpend {
  int64_t spend = 0;
  bool used = false;
  std::vector<Reward> rewards;
};
struct FestSale {
  std::vector<Reward> price;  // per unit
  Reward goods;
  int64_t limit = 0, used = 0;
};

class FestivalPanel : public Screen {
public:
  // The tabs, in layout order.
  enum Tab : int { Exchange = 0, Spend = 1, Single = 2, Login = 3 };
  static constexpr std::array<std::string_view, 4> kTabNames{"節日兌換", "累計消費", "單筆充值", "累計登錄"};

  explicit FestivalPanel(Client& c);
  ~FestivalPanel() override;

  // Opens the screen after its information reply; nothing while one is pending.
  void Create();
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The controls' operations. Rows are list positions from 0 (as the cells are named).
  void OnTab(int tab);
  void OnLoginClaim(int position);
  void Claim(const protocol::RequestFestivalGet& request, std::function<bool()> claimed);
  void OnSingleClaim(int position);
  void OnSpendClaim(int position);
  void OnSaleBuy(int position);
  // The event's state as a refresh leaves it (the feeder's request).
  void Refresh();

  bool Running() const { return running_; }
  int64_t SpendTotal() const { return spend_; }
  bool LoggedToday() const { return islog_; }
  std::pair<int64_t, int64_t> Coin(int k) const { return k == 1 ? coin1_ : coin2_; }
  const std::vector<FestLogon>& Logons() const { return logons_; }
  const std::vector<FestSingle>& Singles() const { return singles_; }
  const std::vector<FestSpend>& Spends() const { return spends_; }
  const std::vector<FestSale>& Sales() const { return sales_; }
  // Start rows, from 0.
  std::size_t LogonStart() const { return logonOrder_.Start(); }
  std::size_t SingleStart() const { return singleOrder_.Start(); }
  std::size_t SpendStart() const { return spendOrder_.Start(); }
  const std::array<bool, 4>& TabDots() const { return dots_; }
  const RedPointFeeder& Dot() const { return dot_; }
  const std::string& StartText() const { return startText_; }
  const std::string& EndText() const { return endText_; }
  std::optional<int> CurrentTab() const { return tab_; }

private:
  bool TakeIn(const protocol::FestivalInfoReply& r, bool whole);
  void Clear();
  void Orders(bool search);
  bool ComputeDots();
  bool Affordable(const FestSale& s) const;
  int64_t Held(int64_t id) const;
  void OnChangeItem(int64_t id, int64_t delta);
  void OnCredited(Money paid);
  void ApplyBackground(const std::string& name);
  void WriteEvent();
  void WriteCoins();
  void ShowTab(int tab);
  void Refill(std::optional<int> onlyTab = std::nullopt);
  void ShowDots();
  void FillCell(host::Node& cell, int position);
  void FillLogon(host::Node& cell, int position);
  void FillSingle(host::Node& cell, int position);
  void FillSpend(host::Node& cell, int position);
  void FillSale(host::Node& cell, int position);
  void FillRewards(host::Node& cell, const std::vector<Reward>& rewards);
  void Grey(host::Node& cell, std::string_view path, bool usable);
  void Paid(const host::Json& awards);
  void Bought(const protocol::FestivalBuyReply& r, std::size_t row, int64_t count);

  // The event.
  bool running_ = false;
  std::pair<int64_t, int64_t> coin1_{}, coin2_{};
  std::string name_, desc_, startText_, endText_;
  int64_t spend_ = 0;
  bool islog_ = false;
  std::vector<FestLogon> logons_;
  std::vector<FestSingle> singles_;
  std::vector<FestSpend> spends_;
  std::vector<FestSale> sales_;
  ClaimOrder logonOrder_, singleOrder_, spendOrder_;
  std::array<bool, 4> dots_{};
  std::optional<int> tab_;
  std::string bgName_;
  host::Sprite bg_;
  bool bgPending_ = false;

  ShopModel sale_{ShopPolicy{.name = "Festival"}};
  RequestGuard opening_, refresh_;
  RequestGuard claiming_{whileEnabled()};
  RedPointFeeder dot_;
  RechargeTracker recharges_;
  host::Lifetime listening_;
  EffectPool glows_;
  RewardSlots slots_;
  std::unique_ptr<PurchaseFlow<protocol::RequestFestivalBuy>> exchange_;

  // The panel.
  std::optional<CurrencyBar> bar_;
  std::optional<TabStrip> tabs_;
  std::array<host::NodeRef, 4> tabDots_{};
  host::NodeRef list_;
  host::Ref<host::Image> bgImage_, coin1Pic_, coin2Pic_;
  host::Ref<host::Text> start_, end_, descText_, coin1Count_, coin2Count_;
  host::Prefab logonItem_, singleItem_, saleItem_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
