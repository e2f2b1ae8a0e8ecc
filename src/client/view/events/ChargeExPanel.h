// The recharge screen: gems for real money and the player's VIP standing. The charge page shows three
// time cards ("年卡", "大月卡", "月卡") and the one-off gem packs (a virtual list of "ChargeItem" cells);
// the privileges page shows, for any VIP level chosen with the arrows (wrapping at the `Vip` table's row
// count), its privilege lines ("FeatureItem" lines, a final "$" marked) and its gift bag with the
// quality glows. Both pages share the top: "VIP  n", the next level's line or the cap tip, the bar.
//
// Each showing asks "RequestChargeInfo" and draws the page chosen by the last opener (`CreateExtend`: 1
// the charge page, 2 the privileges page) only once the reply has been applied; nothing is shown
// before. Hiding sets the page back to the charge page. A "Change_VipExp" while shown asks again and
// redraws the charge page with the pack list refilled in place.
//
// Prices: every charge row's `rmb` is the channel amount (yuan on ordinary builds, hundredths on
// "overseas"), taken once into hundredths; the pack label is "¥" and the yuan, and `GameUser::ToPay`
// gets the hundredths, so a card and a pack of one price reach the store alike on both builds. A card
// grants `rmb` × 30 VIP exp (yuan), computed in whole hundredths.
//
// Receipts: the store's callback (`MySDK::onReceipt`, wired to `RequestCharge`) queues each receipt in
// order; one "RequestCharge" is in flight at a time under the process-wide guard (a receipt that comes
// meanwhile toasts "正在充值過程中" and waits). A receipt leaves the queue only when its reply came,
// whatever its `result`; a disconnect or a send that could not go out keeps it, and the queue goes out
// again after the next login reply. A receipt equal to one queued or answered in this run is not sent
// again. The queue is kept in the host's credential store (never in the preferences or the log), so a
// restart sends what was left; each receipt goes out only under the role that bought it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/Money.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Charge.h"
#include "client/view/Screen.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/RewardSlots.h"
#include "host/core/JsonBox.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct ChangeVipExp;

class ChargeExPanel : public Screen {
public:
  static constexpr int64_t kChargePage = 1, kFeaturePage = 2;
  static constexpr int64_t kMaxVip = 15;
  static constexpr int64_t kGold = 11;
  static constexpr std::size_t kMaxReceipt = 64 * 1024;
  // The credential store's key of the receipts still to be answered.
  static constexpr std::string_view kReceiptsKey = "charge.receipts";

  explicit ChargeExPanel(Client& c);
  ~ChargeExPanel() override;

  void Create() { CreateExtend(kChargePage); }
  // 1 the charge page, 2 the privileges page; anything else writes its line and opens nothing.
  void CreateExtend(int64_t flag);

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Asks "RequestChargeInfo" and applies the reply, then runs `then`.
  void Init(std::function<void()> then = {});
  void ChangeVipExpEvent(const ChangeVipExp& e);
  void FlushChargePage(bool keepList);
  void SetOnceChargeArea(host::Node& cell, int index);
  void ShowFeaturePage();
  void ShowChargePage();
  void FlushFeaturePage();
  void FlushFeatureArea(int64_t level);
  void FlushAwardsArea();
  // A card's buy (by its name) and a pack's (by its place in the list).
  void ChargeVip(std::string_view card);
  void BuyPack(std::size_t index);

  // The host's receipt callback: the amount as the store gave it (text or number), the receipt and the
  // sandbox flag, both passed on as they came.
  void RequestCharge(const host::Json& rmb, const std::string& receipt, const host::Json& sandbox);

  // "剩余 n天" for a card ending at `ts`, red at 3 days or less; nothing when the card is not running.
  struct Tick {
    std::string text;
    bool red = false;
  };
  static std::optional<Tick> ComputeTick(int64_t ts, int64_t now);

  // ---- For tests ----
  int64_t flag() const { return flag_; }
  bool reqCharge() const { return charge_.Busy(); }
  std::size_t PendingReceipts() const { return receipts_.size(); }
  int64_t index() const { return index_; }
  std::size_t VipCount() const { return vipCount_; }
  const std::vector<protocol::ChargeRowWire>& onceCharges() const { return onceCharges_; }

private:
  struct Top {
    host::Ref<host::Text> level, nextLevel, need, barLabel;
    host::Ref<host::Image> bar;
    host::NodeRef nextLine, capTip;
  };
  struct Card {
    host::Ref<host::Text> grant, extra, left;
    host::NodeRef buy;
  };
  struct Queued {
    int64_t rmb = 0;
    std::string receipt;
    host::JsonBox sandbox;
    int64_t role = 0;  // the role that bought it; 0 when none was logged in
  };

  void BindTop(host::Binder b, Top& top);
  void FillTop(const Top& top);
  void Apply(const protocol::ChargeInfoReply& reply, int64_t vipBefore, int64_t expBefore);
  void DrawShownPage();
  void FillCard(std::string_view name, const Card& card);
  bool IsOverseas();
  // A channel amount as money; nothing, with one error line naming `what`, for one that does not read.
  std::optional<Money> PriceOf(const host::Json& channelAmount, std::string_view what);
  // The next receipt goes out unless one is in flight; those of another role wait.
  void Pump();
  void SaveReceipts();
  void LoadReceipts();

  int64_t flag_ = kChargePage;
  bool ready_ = false;  // a reply has been applied since this showing began
  bool askAgain_ = false;
  int64_t index_ = 0;
  std::size_t vipCount_ = 0;
  std::array<std::optional<protocol::ChargeRowWire>, 3> vipCharges_;  // by kCardNames
  std::vector<protocol::ChargeRowWire> onceCharges_;
  bool listStarted_ = false;

  RequestGuard info_;
  // Process-wide: receipts go out while the screen is hidden too.
  RequestGuard charge_;
  std::vector<Queued> receipts_;
  std::set<std::string> seen_;  // receipts queued or answered in this run
  bool loggedIn_ = false;       // a login reply came on the session now up

  host::NodeRef chargePage_, featurePage_, list_, lines_, linesContent_;
  Top chargeTop_, featureTop_;
  std::array<Card, 3> cards_;
  host::Ref<host::Text> featureTitle_, bagTitle_;
  host::NodeRef slots_;
  std::vector<host::NodeRef> lineItems_;
  host::Prefab chargeItem_, featureItem_;
  std::unique_ptr<EffectPool> fx_;
  std::unique_ptr<RewardSlots> gifts_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
