// The limited-time event hub: one server-run event period with up to ten sub-events behind the tabs of
// one screen (login days, single recharge, a discount sale, a recharge and a consumption wheel, a dice
// board, consecutive and cumulative recharge and consumption). Opened from the idle stage screen's
// "newActivitybtn".
//
// The module keeps the period's state for the whole run, shown or not: from load on it reads the state
// at "Init_Red_Point", "next_day" and every change of the gem count (through one coalescer, so a burst
// of changes sends one request and at most one after it), shows or hides the stage button by whether the
// reply falls inside the period (00:00 of its first day to 24:00 of its last, UTC+8), and sets the
// button's own dot "newActivitybtnRed" from the ten tab flags, only on a change and outside the stage
// screen's "Scene" fold. An absent block clears its flag, as does a list block without rows.
//
// Recharge figures are hundredths and show divided by 100 with "元" on every build; gem figures show as
// they come. Claimed rows sink behind the open ones, each group in its order (the cumulative lists in
// the order the reply sent them). The claim, the purchase, the spin and the roll each hold one guard,
// freed by the reply, a disconnect or the hiding. The wheel's highlight and the dice are step shows
// that end with their owner: a tab change or the hiding leaves the wheel idle with the won slot
// unmarked, and the dice with the marker on its final cell and the buttons usable, without floating
// awards (the prize is already in the bag). The milestone pages are ceil(packs / 2), at least one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/Money.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/Tiger.h"
#include "client/view/Screen.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RequestCoalescer.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Coroutine.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

template <class Request>
class PurchaseFlow;

// A cumulative row with its place in the received list (`num`, from 1).
struct TigerCum {
  int64_t num = 1;
  protocol::TigerCumRow row;
};

class TigerActivityPanel : public Screen {
public:
  // The tabs in strip order; each key is also the tab's name and its node.
  static constexpr std::size_t kTabCount = 10;
  static constexpr std::array<std::string_view, kTabCount> kTabs{
      "sevens", "singleCharge", "discountSale", "PayDail",  "ConsumeDail",
      "ludo",   "comPay",       "addUpPay",     "addUpCon", "comCon"};
  // The strip keeps the current tab within this distance of its origin.
  static constexpr double kSeen = 245;

  explicit TigerActivityPanel(Client& c);
  ~TigerActivityPanel() override;

  void Create();
  // Reads the period's state again (through the coalescer).
  void Init();
  // The load-time "Change_Item" listener: gems read the state again, once for all the changes of one
  // delivery, and through the coalescer.
  void isFlush(int64_t id, int64_t delta);

  void Awake(host::Node& root) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // A tab by its key (a tap), or the first present one (no key).
  void SetSelect(std::optional<std::string_view> key);
  // The ten flags are computed again once the delivery ends.
  void FlushRedPoint() { dot_.Mark(); }

  // The list pages' taps (cells from 0, as the lists name them).
  void logonsGet(int position);
  void OnSingleClick(int position);
  void RequestChage(int position);
  void RequestFee(int position);
  void OnCumClick(int position);
  void OnSpendClick(int position);
  void OnSaleClick(int position);
  // The wheel and the dice.
  void OnClickPaydail();
  void OnClickOneLudo();
  void OnClickTenLudo();
  void LudoLeftGet();
  void LudoRightGet();
  void FlipOver(bool right);

  // What the module holds.
  bool Loaded() const { return loaded_; }
  const std::string& StartText() const { return startText_; }
  const std::string& EndText() const { return endText_; }
  int64_t Spend() const { return spend_; }
  Money Cum() const { return cum_; }
  Money Charge() const { return charge_; }
  int64_t Fee() const { return fee_; }
  // Whether any sub-event block is stored.
  bool HoldsBlock() const;
  const std::optional<protocol::TigerLogons>& Logons() const { return logons_; }
  const std::optional<std::vector<protocol::TigerSingleRow>>& Singles() const { return singles_; }
  const std::optional<std::vector<protocol::TigerSaleRow>>& Sales() const { return sales_; }
  const std::optional<protocol::TigerWheel>& Wheel(int mode) const {
    return mode == 5 ? conlottory_ : lottory_;
  }
  const std::optional<protocol::TigerRider>& Rider() const { return rider_; }
  const std::optional<protocol::TigerDays>& Charges() const { return charges_; }
  const std::optional<protocol::TigerDays>& Fees() const { return fees_; }
  const std::optional<std::vector<TigerCum>>& Cums() const { return cums_; }
  const std::optional<std::vector<TigerCum>>& Spends() const { return spends_; }
  const std::array<bool, kTabCount>& Flags() const { return flags_; }
  // The flags by the rule over the stored blocks, and the button's dot that follows.
  std::array<bool, kTabCount> ComputeFlags() const;
  const RedPointFeeder& Dot() const { return dot_; }
  const std::string& CurTab() const { return curTab_; }
  bool WheelIdle() const { return isOnClickPayDailBtn_; }
  bool LudoIdle() const { return ludoIsOver_; }
  // The wheel slot the highlight is on (1 to 12), and the marker's cell.
  int64_t HighlightSlot() const { return highlightAt_; }
  int LudoPage() const { return ludoPage_; }
  int AllPage() const;
  // Whether any of the hub's guards is held.
  bool AnyGuardBusy() const;

  // The orderings, as the reply and the claims use them (claimed rows last).
  static void InitChargeSort(protocol::TigerDays& days);
  static void InitFeesSort(protocol::TigerDays& days) { InitChargeSort(days); }
  static void InitCumsSort(std::vector<TigerCum>& rows);
  static void InitSpendsSort(std::vector<TigerCum>& rows) { InitCumsSort(rows); }

private:
  // The information reply.
  void Apply(const protocol::TigerInfoReply& r);
  bool Present(std::size_t tab) const;
  void ButtonShown(bool on);
  host::Coroutine AwaitInfo(RequestCoalescer::Finished finished);

  // The strip and the pages.
  void ShowTabs();
  void MoveScrToSeen(std::size_t tab, bool animate);
  void ShowPage(std::size_t tab);
  void FillList(std::size_t tab);
  void RefreshList(std::size_t tab);
  std::size_t Rows(std::size_t tab) const;
  void FillCell(std::size_t tab, host::Node& cell, int position);
  void SetItemday(host::Node& cell, int position);
  void SetSingleItem(host::Node& cell, int position);
  void SetSaleItem(host::Node& cell, int position);
  void SetSalecharges(host::Node& cell, int position);
  void SetSaleCom(host::Node& cell, int position);
  void SetCumsItem(host::Node& cell, int position);
  void SetSpends(host::Node& cell, int position);
  void FillRewards(host::Node& cell, const std::vector<int64_t>& flat);
  void Grey(host::Node& cell, std::string_view path, bool usable);
  void Bind(host::Node& cell, std::string_view path, std::function<void()> tap);
  bool Affordable(const protocol::TigerSaleRow& s) const;
  void LoadSale();
  // Fills an item slot of one of the glow kinds (1 rows, 2 wheel slots, 3 milestone packs, 4 board
  // cells); the glow comes from the kind's pool.
  void ShowFx(host::Node& slot, const Reward& reward, int kind);
  void RecycleAllFx(host::Node& cell);
  void RecycleAllFxDail();
  void RecycleLudoFx();

  // Claims and purchases.
  void RequestTigerGet(int64_t mode, int64_t index);
  void Claimed(int64_t mode, int64_t index);
  std::vector<ViewPtr> Paid(const host::Json& awards, bool floatNow);
  // The purchase the count dialog's answer sends (through the purchase flow): row from 0, units.
  static protocol::RequestTigerBuy RequestFestivalBuy(std::size_t row, int64_t count);
  void Bought(const protocol::TigerBuyReply& r, std::size_t row, int64_t count);

  // The wheel page.
  void ShowPayDail(int mode);
  void RequestTigerSpin(int mode);
  void OnClickPayDailBtn(int mode);

  // The dice board.
  void SetLudo();
  void InitLudoFx();
  void FlushLudoTop();
  void FillPack(std::string_view side, std::size_t position, int64_t& count);
  void RequestTigerRider(int64_t total, int64_t count);
  void SetDice(int64_t face);
  void MoveMarker();
  void PlaceMarker();
  void SetDicePicture(int64_t picture);

  // The period.
  bool loaded_ = false;
  std::string startText_, endText_;
  int64_t spend_ = 0, fee_ = 0;
  Money cum_, charge_;
  std::optional<protocol::TigerLogons> logons_;
  std::optional<std::vector<protocol::TigerSingleRow>> singles_;
  std::optional<std::vector<protocol::TigerSaleRow>> sales_;
  std::optional<protocol::TigerWheel> lottory_, conlottory_;
  std::optional<protocol::TigerRider> rider_;  // `index` 1 to 30 once stored
  std::optional<protocol::TigerDays> charges_, fees_;
  std::optional<std::vector<TigerCum>> cums_, spends_;
  std::array<bool, kTabCount> flags_{};
  std::string curTab_;
  int64_t logindex_ = 0;
  bool gemsChanged_ = false;  // a gem change of the delivery under way: the state is read as it ends

  // The wheel.
  bool isOnClickPayDailBtn_ = true;
  int wheelMode_ = 3;
  int64_t payNum_ = 1, consumeNum_ = 1;
  std::vector<ViewPtr> payawards_;
  bool wheelDone_ = false;
  int64_t highlightAt_ = 1;
  // The dice.
  bool ludoIsOver_ = true;
  bool diceDone_ = false;
  int64_t diceLeft_ = 0;  // marker moves still due
  std::vector<ViewPtr> ludoAwards_;
  int ludoPage_ = 1;
  int64_t leftCount_ = 1, rightCount_ = 1;
  bool isfarst_ = true;

  RedPointFeeder dot_;
  RequestCoalescer coalescer_;
  RequestGuard info_;
  RequestGuard claiming_{whileEnabled()};
  RequestGuard spinning_{whileEnabled()};
  RequestGuard rolling_{whileEnabled()};
  host::Lifetime listening_;
  EffectPool glows_, wheelGlows_, packGlows_, boardGlows_;
  RewardSlots slots_, wheelSlots_, packSlots_, boardSlots_;
  ShopModel sale_{ShopPolicy{.name = "TigerActivity"}};
  std::unique_ptr<PurchaseFlow<protocol::RequestTigerBuy>> purchase_;
  StepAnimator wheelRun_, diceRun_;

  // The panel.
  std::optional<CurrencyBar> bar_;
  std::optional<TabStrip> tabs_;
  std::array<host::NodeRef, kTabCount> tabButtons_{}, tabDots_{};
  std::array<host::NodeRef, kTabCount> lists_{};
  host::NodeRef strip_, frame_, empty_;
  // The list pages' headers: the first and last day, and the player's figure (consecutive pages).
  std::array<host::Ref<host::Text>, kTabCount> pageStart_{}, pageEnd_{}, pageFigure_{};
  // The wheel page.
  host::Ref<host::Text> dailTitle_, dailRule_, dailNo_, dailCount_, dailProgress_;
  host::Ref<host::Image> dailBar_;
  host::NodeRef dailBtn_, dailSlots_, highlight_;
  // The dice page.
  host::Ref<host::Text> ludoTotal_, ludoCount_, ludoSpend_;
  host::Ref<host::Image> dice_;
  host::NodeRef ludoCells_, marker_, oneBtn_, tenBtn_;
  std::vector<host::Sprite> dices_;
  host::Prefab item1_, item2_, item3_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
