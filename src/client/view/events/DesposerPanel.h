// The treasure hunt: an event open three days of every cycle of days from the server's opening, with a
// wheel of four levels hunted with treasure maps or gems (discount tokens cut the gem price for two
// minutes) and four reward tabs: single recharges, daily gem spending, event score and an exchange store.
// Opened from the idle stage screen's "duobaobtn" and the get-way row "Desposer".
//
// The module keeps the record (`DuoBaoInfo`) for the whole run. From load on it reads the event at
// "Init_Red_Point" and "next_day" after a pause of 0.5 to 2 seconds, sets "duobaobtn" lit or dark with
// its "N天后開啟", and feeds the stage screen's "Desposer" dot (FirstAlways on "Init_Scene_Red_Point"):
// on while the window is open and a row can be claimed or exchanged. Gems spent anywhere count toward
// the day's spending; credited recharges count for the single row of that amount (`RechargeTracker`).
// A closed window lights no dot, whatever the trackers hear.
//
// A showing asks for the event again and applies the reply even when hidden meanwhile; a reply on day 3
// or later closes the screen. Taps before the first reply do nothing. The hunt holds its guard from the
// tap to 0.4 s after the reply (tab taps are ignored meanwhile); its timeline runs on a `StepAnimator`
// and a hide or a tab change cancels it into its end state (no award popup, the guard free). The four
// claims share one guard; the token use has its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/view/Screen.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/RechargeTracker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/TabStrip.h"
#include "client/view/events/DuoBaoInfo.h"
#include "host/core/Coroutine.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct DuoBaoInfoReply;
struct DuoBaoRiderReply;
struct DuoBaoAwardsReply;
}  // namespace protocol
class View;

class DesposerPanel : public Screen {
public:
  static constexpr int64_t kGemPrice = 1200, kEightPrice = 960, kNinePrice = 1080;
  static constexpr int64_t kDiscountSeconds = 120, kScorePerHunt = 5;
  static constexpr std::size_t kAwardCells = 6;
  enum Tab : int { kNone = 0, kHunt = 1, kSingle = 2, kSpend = 3, kScore = 4, kStore = 5 };

  explicit DesposerPanel(Client& c);
  ~DesposerPanel() override;

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The feeder's read (after its pause) and the day's turn.
  void RequestInfo();
  void OnNextDay();
  void OnGlobalTimerStep();

  // Drawing.
  void FlushTabContent();
  void SetFourHero(int64_t level);
  void SetLevel(int64_t level);
  void SetDiscountBtn();
  void SetCostTip();
  static std::string GetSoulHeroPic(int64_t level, int64_t box);
  void SetTabRed(int tab, bool on);
  // (grey, label) of a single-recharge row: finished (true, "充值"), claimable (false, "領取"), else
  // (false, "充值").
  std::pair<bool, std::string> GetRechargeItemBtnStatus(int64_t position) const;

  // The controls.
  void OnSelectTab(int tab);
  void OnDesposerDiscountClick();
  void OnDesposerCenterClick();
  void OnDesposerHeroClick(int64_t box);
  void OnDesposerHuntClick();
  void OnCloseAwardsPanel();
  void OnCloseDiscountPanel();
  void OnOpenBuyProp(int64_t token);
  void OnCloseBuyPropPanel();
  void OnOkBuyPropBtn();
  // Rows by their list position from 1; `claimButton`: the claim button rather than the recharge one.
  void OnRechargeItemBtn(int64_t position, bool claimButton);
  void OnCostItemBtn(int64_t position);
  void OnScoreItemBtn(int64_t position);
  void OnStoreItemBtn(int64_t position);

  const DuoBaoInfo* Info() const { return info_ ? &*info_ : nullptr; }
  bool WindowOpen() const { return windowOpen_; }
  bool Free() const { return !hunt_.Busy(); }
  bool Ticked() const { return tick_; }
  int SelectedTab() const { return tab_; }
  const std::array<bool, 6>& TabDots() const { return tabDots_; }
  const RedPointFeeder& Dot() const { return dot_; }
  DuoBaoWorld World() const;

private:
  void Apply(const protocol::DuoBaoInfoReply& r, bool screen);
  bool ComputeDot();
  void OnChangeItem(int64_t id, int64_t delta);
  void OnCredited(Money paid);
  host::Coroutine Pause(double seconds);
  void ShowCounts();
  void ShowTabDots();
  void PlayHunt(const protocol::DuoBaoRiderReply& r, int64_t startLevel, int64_t oldLevel,
                std::vector<std::shared_ptr<View>> awards);
  void SlideTo(double from, double to, double seconds, StepAnimator& anim, std::function<void()> end);
  void SetMarkers(int64_t level);
  void ShowBoxFx(int64_t box, bool on);
  void Paid(const host::Json& awards);
  void ReportGems(const host::Json& awards, const std::string& reason);
  int64_t Held(int64_t id) const;

  void SetRechargeDailyItems();
  void SetRechargeDailyItem(int64_t position);
  void SetCostDailyItems();
  void SetCostDailyItem(int64_t position);
  void SetScoreDailyItems();
  void SetScoreDailyItem(int64_t position);
  void SetStoreDailyItems();
  void SetStoreDailyItem(int64_t position);
  host::Node* Cell(int tab, int64_t position) const;
  void FillRewards(host::Node& cell, const std::vector<int64_t>& flat);
  void Grey(host::Node* control, bool grey);
  void ResetScrolls();
  // A reward tab not shown only notes that its rows are to be drawn; they are when it shows.
  bool Stale(int tab);
  void DrawTab(int tab);

  // The event.
  std::optional<DuoBaoInfo> info_;
  bool windowOpen_ = false;
  int64_t cycle_ = DuoBaoWindow::kDefaultCycle, dayth_ = 0;
  std::array<bool, 6> tabDots_{};
  std::array<bool, 6> stale_{};

  // The screen's state.
  int tab_ = kNone;
  bool tick_ = false;
  int64_t chosen_ = 0;
  bool shown_ = false;

  RedPointFeeder dot_;
  RechargeTracker recharges_;
  host::Lifetime listening_, pausing_;
  RequestGuard refresh_, opening_;
  RequestGuard hunt_{whileEnabled()}, claim_{whileEnabled()}, use_{whileEnabled()};
  StepAnimator huntAnim_, tickAnim_;
  EffectPool glows_;
  RewardSlots slots_, named_;

  // The panel.
  std::optional<CurrencyBar> bar_;
  std::optional<TabStrip> tabs_;
  std::array<host::NodeRef, 6> tabRed_{}, pages_{};
  std::array<host::NodeRef, 6> lists_{};
  std::array<CellPool, 6> cells_{};
  host::Ref<host::Text> soulText_, scoreText_, datesText_, tokenCount_, mapCount_, priceText_,
      countdownLabel_, countdownTime_;
  host::NodeRef costTip_, mapCost_, gemCost_, centerFx_, centerBg_, tickMark_, discountBtn_, countdown_;
  std::array<host::Ref<host::Image>, 5> boxPics_{};
  std::array<host::NodeRef, 5> boxFx_{}, markers_{};
  host::Ref<host::Slider> slider_;
  host::NodeRef awardsPop_, awardCells_, discountPop_, usePop_, useCell_;
  host::Ref<host::Text> eightCount_, nineCount_, useTip_, useOwned_;
  std::array<host::Sprite, 17> boxSprites_{};
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
