// The otherworld invasion ("異界入侵"): a sign-in calendar, a stock of fragments that regenerates and
// can be bought, a personal monster the fragments are thrown at, top-up tiers and a kill ranking.
//
// The module keeps the event state (IntruderInfo) for the whole run. It reads it at the first
// "Init_Red_Point" and at each "next_day" through one coalesced refresh (the state, then the monster and
// the tiers), moves it second by second on the timer "IntruderTick", counts credited recharges into the
// tiers, and feeds the stage button "intruderbtn" and its dot "Intruder" (on while a day can be signed,
// a tier claimed or the living monster attacked with a fragment held).
//
// The screen opens on a fresh state reply, on its main page (the countdown, the stock, the calendar);
// the battle page reads the monster again as it is entered. Every request has its guard, freed by the
// reply, a disconnect and the hide. At the event's end the state goes and a shown screen closes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/common/RankRow.h"
#include "client/view/common/RechargeTracker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RequestCoalescer.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/ShopModel.h"
#include "client/view/events/IntruderInfo.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct InvadingInfoReply;
struct InvadingDebrisAttackInfoReply;
struct InvadingChargeAwardInfoReply;
struct InvadingRanksInfoReply;
struct RequestBuyDebris;
}  // namespace protocol

struct UpdateIntruderData;
struct UpdateIceData;
struct UpdateBossData;
struct UpdateAttack;
struct UpdateBattleAward;

class IntruderPanel : public ModeScreen {
public:
  static constexpr int64_t kRevivePrice = 10000, kTenfold = 10, kMostFlying = 20, kSlots = 6;
  static constexpr double kThrow = 0.7, kVolleyAwards = 0.9, kVolleySpacing = 0.2;
  enum Page : int { kMain = 1, kBattle = 2 };

  struct Flag {
    bool red = false;
    host::NodeRef go;
  };

  explicit IntruderPanel(Client& c);
  ~IntruderPanel() override;

  // Opens the screen on a fresh state reply; nothing while that request is out.
  void Create();
  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // The module: the refresh, the tick's step, the recharge tracking.
  void Refresh();
  void Tick();
  void OnCredited(Money paid);

  // The screen's actions.
  void ShowMainPage();
  void OnSignBtnClick(int64_t place);
  void OnHelpBtn();
  void OnChargeBtn();
  void OnChargeGetBtnClick(std::string_view rowName);
  void OnBattleBtn();
  void OnBuyBtn();
  void OnAttack(bool tenfold);
  void OnReviveBtn();
  void OnRankBtn();
  void OnKillAwardsBtn();

  const std::optional<IntruderInfo>& Info() const { return info_; }
  int page() const { return page_; }
  const Flag& sign() const { return sign_; }
  const Flag& charge() const { return charge_; }
  const Flag& battle() const { return battle_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // The award strip's places in `atkAwards`, ascending; the busy throw slots; the flying awards shown.
  const std::vector<std::size_t>& StripOrder() const { return stripOrder_; }
  int BusySlots() const;
  int Flying() const;

private:
  void OnShow() override;
  void RequestState() override {}
  void OnHide() override;

  // The four builders; false (one error line, nothing changed) for a reply that cannot be taken in.
  void Build(const protocol::InvadingInfoReply& r);
  void Build(const protocol::InvadingDebrisAttackInfoReply& r);
  void Build(const protocol::InvadingChargeAwardInfoReply& r);
  void Build(const protocol::InvadingRanksInfoReply& r);
  void ReRead(RequestCoalescer::Finished finished);
  void AfterRefresh();
  void StartTick();
  void EndOfEvent();

  // The flags: each recompute stores its value, marks the dot, and says whether it changed.
  bool ComputeSign();
  bool ComputeBattle();
  bool ComputeCharge();
  static void ShowFlag(const Flag& f);

  // The main page.
  void DrawMainTexts(int64_t now);
  void DrawCalendar(bool scroll);
  void FillDay(host::Node& cell, const SignInfo& day);

  // The top-up popup.
  void OpenChargePop();
  void FillChargePop();
  void FillTier(host::Node& cell, int index);
  std::size_t FirstTier() const;

  // The battle page.
  void EnterBattle();
  void LeaveBattle();
  void DrawBattleTexts();
  void DrawAttackButtons();
  void DrawRevive();
  void DrawHp();
  void RebuildStrip();
  void UpdateStrip(int64_t id);
  void Bought(int64_t count, int64_t gem);
  void OnUpdateIntruderData(const UpdateIntruderData& e);
  void OnUpdateIceData(const UpdateIceData& e);
  void OnUpdateBossData(const UpdateBossData& e);
  void OnUpdateAttack(const UpdateAttack& e);
  void OnUpdateBattleAward(const UpdateBattleAward& e);
  void Throw();
  void ShowRanks();
  void PlaceFighters(bool battlePage);
  void MakeFighters();
  void DropFighters();

  // The module.
  std::optional<IntruderInfo> info_;
  Flag sign_, charge_, battle_;
  RedPointFeeder dot_;
  RequestCoalescer refresh_;
  RechargeTracker recharges_;
  RequestGuard opening_;
  host::Lifetime listening_;

  // The screen.
  int page_ = kMain;
  bool shown_ = false;
  EffectPool glows_;
  RewardSlots slots_;
  ShopModel fragments_;
  std::unique_ptr<PurchaseFlow<protocol::RequestBuyDebris>> purchase_;
  std::optional<CellPool> days_, strip_, killCells_;
  host::Prefab tierCell_, flyingCell_;
  host::PanelBehaviour* behaviour_ = nullptr;
  std::vector<std::size_t> stripOrder_;
  std::array<bool, kSlots> slotBusy_{};
  bool attacking_ = false;
  std::unique_ptr<ModelPool<int64_t>> lords_;
  host::Node* lord_ = nullptr;
  host::Node* monster_ = nullptr;
  host::Prefab monsterAsset_;
  std::vector<RankRow> rankPlaces_;

  struct Nodes {
    host::NodeRef main, battlePage, chargeBtn, chargePop, chargeList, killPop, rankPop, flying, calendar,
        calendarView, strip, hpBar, attack1, attack10, revive, lordStand, monsterStand, flyPool, rankList;
    host::Ref<host::Text> time, ice, regen, boss, sum, battleIce, buyPrice, killed, reborn, hp, reviveText,
        myRank;
    std::array<host::NodeRef, kSlots> throws;
    std::array<host::NodeRef, 4> killRows;
  } n_;
};

}  // namespace client
