// The weekly tournament: the two cross-server tournaments of the week, "跨服爭霸" and "天下第一", each on a
// tab. The server runs the phases (enrolment, the preliminaries, then a sixteen-player best-of-five
// knockout); the screen shows the phase it is told, enrols the player, shows the preliminaries' score
// table and own fights page by page, the knockout of the own group or of any "天下第一" zone with its
// winners, match records and replays, takes bets on the open round and runs the points shop.
//
// A ModeScreen behind its own level check ("等級未到達開啟權限" below lord 80). Each showing asks
// "RequestWeekInfo" (a refusal is toasted and closes the screen); the state, the bracket shown, the
// preliminaries records and the page last for the process. Which tab shows what follows the phase and
// the week's `mode` (FlushTab). Enrolment, replay, bet and buy are each one guard; the other requests
// (preliminaries, zones, a zone's bracket, the shop's goods) are guarded too, and their replies after a
// hide change nothing. A bet's stake and a buy's points are taken once, from the reply of this showing's
// request, a buy's goods go into the bag. The bet popup's figures are pooled by id while the screen is
// shown (ModelShowcase) and destroyed when it hides. The screen raises no red point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Week.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/ShopModel.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class MostPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11;
  static constexpr std::string_view kCross = "跨服爭霸", kFirst = "天下第一";
  static constexpr std::size_t kRows = 10, kSlots = 16;
  static constexpr std::string_view kOwnColour = "#1ad2ff";
  // Phases of enrolment (open, closed); below them the knockout's rounds run down to 0.
  static constexpr int64_t kEnrolOpen = 1000, kEnrolClosed = 999;

  // One stake of the bet popup: what it costs and what a right and a wrong pick pay (id, count, ...).
  struct Stake {
    int64_t costId = 0, costCount = 0;
    std::vector<int64_t> right, wrong;
  };
  // A tournament's preliminaries as last read.
  struct Audition {
    protocol::WeekHaiXuanReply record;
    std::size_t members = 0, pages = 0;
  };

  explicit MostPanel(Client& c);

  // Below lord level 80 only the toast "等級未到達開啟權限"; otherwise the panel opens.
  void Create();
  void Awake(host::Node& root) override;

  // "" below 10000, else " S" and the id modulo 1000.
  static std::string GetServerByUid(int64_t uid);

  // The tabs and the toggle between preliminaries and bracket.
  void FlushTab(std::string_view tab);
  void CutPage();
  void OnClickApplyBtn();
  // The preliminaries' arrows: -1 back, +1 on.
  void OnclickPage(int step);
  // The bracket: drawing, the zone list, a group's bracket.
  void FlushCombatThree();
  void RequestGroups();
  void RequestGetSvet(int64_t group);
  void ActiveServers();
  void SelectErver(std::size_t row);
  // A match's record popup (round 1 to 4, position from 1) and the replay of its fight (from 1).
  void OnClickLook(int round, int position);
  void PlayVideo(int fight);
  void CloseBattleMessEx();
  // The bet popup of a match (round 1 to 4, position from 1), its side (1, 2), stake (0 to 2) and
  // confirmation.
  void OnClickBet(int round, int position);
  void ChoiceBet(int64_t side);
  void OnClickBetLv(int64_t level);
  void ConfirmBet();
  void CloseAckEx();
  void OpenAwardInfoEx(int64_t level);
  void CloseAwardInfoEx();
  void ClosebBetEx();
  // The points shop.
  void OpenStoreEx();
  void Buyitem(std::size_t index);
  void CloseStoreEx();

  int64_t Phase() const { return progress_; }
  int64_t ShownPhase() const { return shown_; }
  std::optional<bool> Enrolled() const { return enrolled_; }
  bool BetNo() const { return betNo_; }
  bool Gaoliang() const { return gaoliang_; }
  int64_t BatIndexId() const { return batIndexId_; }
  std::optional<std::string> CurrentTab() const { return tabs_ ? tabs_->current() : std::nullopt; }
  const std::vector<int64_t>& Zones() const { return zones_; }
  std::size_t Page() const { return page_; }
  const std::optional<Audition>& AuditionOf(int64_t mode) const { return auditions_[mode == 1 ? 1 : 0]; }
  const std::array<Stake, 3>& Stakes() const { return stakes_; }
  const ShopModel& Store() const { return shop_; }
  // The zone's name: "天下第一 " and its number from 1 among the sorted ids.
  static std::string ZoneName(std::size_t n);

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::WeekInfoReply& reply);
  void TakeBracket(const protocol::WeekBracket& bracket);
  void DrawTab(bool first);
  void ShowApply();
  void WeekHaiXuan(int64_t mode);
  void SetAudition();
  void FillMembers();
  void SetLevelGroup(const host::Ref<host::Text>& label);
  std::string OwnName() const;
  std::string PlayerName(const std::optional<std::string>& name, int64_t uid) const;
  std::vector<protocol::WeekMatch>& Round(int round) {
    return bracket_.rounds[static_cast<std::size_t>(round - 1)];
  }
  const protocol::WeekMatch* MatchAt(int round, int position) const;
  void BindAudition(host::Binder& b);
  void BindBracket(host::Binder& b);
  void BindLook(host::Binder& b);
  void BindBet(host::Binder& b);
  void ReadStakes(host::Node& root);
  int OpenRound() const;
  void GreyNode(const host::NodeRef& node, bool grey, bool taps);
  void ResetBracket();
  void FlushMatchButtons();
  void FlushFirstRoundNames();
  void FlushDecidedRounds();
  int64_t GroupSent() const;
  bool OnTab(std::string_view tab) const { return tabs_ && tabs_->IsCurrent(tab); }
  void FillZone(host::Node& row, int index);
  void ShowZoneList(bool shown);
  void ShowStakes(bool offered);
  void ShowSide(int side, const protocol::WeekMatch& match);
  void PaintSides();
  void CreatHero(int64_t id, int side, bool mirrored);
  void RecycleHero();
  void FillGoods(host::Node& cell, int index);
  bool CanBuy(std::size_t index) const;

  // The state of the last reply; the enrolled flag is unknown before the first.
  int64_t progress_ = 0, shown_ = 0, group_ = 0, mode_ = 0, batIndexId_ = 0;
  std::optional<bool> enrolled_;
  bool first_ = false, opening_ = false, betNo_ = false, gaoliang_ = false;
  protocol::WeekBracket bracket_;
  std::array<int64_t, kSlots> idArray_{};
  std::array<std::optional<Audition>, 2> auditions_;
  int auditionSource_ = 0;
  std::size_t page_ = 0;
  std::vector<int64_t> zones_;
  bool zoneListStarted_ = false;
  // The open popups: the record's match (round, position from 1), the bet's match (position from 0)
  // and its side and stake.
  int lookRound_ = 0, lookPosition_ = 0, betRound_ = 0;
  int64_t betIndex_ = 0, side_ = 1, level_ = 0;
  std::array<Stake, 3> stakes_;
  std::array<std::string, 3> ackTexts_;

  std::optional<TabStrip> tabs_;  // made with the panel: its looks are pictures of a bundle
  FightLauncher launcher_;
  ModelShowcase figures_;
  ShopModel shop_;
  std::vector<std::shared_ptr<ItemView>> goodsViews_;
  bool storeStarted_ = false;

  host::Sprite winMark_, lossMark_, winnerBg_, plainBg_, zoneBg_, ownZoneBg_, chosenBg_, otherBg_;
  host::Prefab serverRow_, itemCell_;
  host::NodeRef enrol_, explain_, audition_, bracketView_, zonesNode_, zoneBackdrop_, zoneList_, cut_, apply_;
  host::NodeRef look_, bet_, ack_, awardInfo_, store_, storeList_, done_;
  std::array<host::NodeRef, 3> stakeNodes_;
  std::array<host::NodeRef, 2> sideNodes_, figureHolders_;
  host::Ref<host::Text> title_, cutText_, applyText_, selector_, ackText_, rightAwards_, wrongAwards_;
  host::Ref<host::Text> auditionGroup_, ownRank_, ownScore_, bracketGroup_, caption_, label_, time_;
  host::Ref<host::Text> lookLeft_, lookRight_, lookScore_;
  std::array<host::NodeRef, kRows> memberRows_, fightRows_;
  std::array<host::NodeRef, 5> lookRows_;
  std::array<host::NodeRef, kSlots> slots_;
  // By round (0 to 3) and position (from 0): the match's record and bet buttons and advance lines.
  struct MatchNodes {
    host::NodeRef look, bet, lineL, lineR;
  };
  std::array<std::vector<MatchNodes>, 4> matches_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
