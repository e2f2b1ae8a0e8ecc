// The world boss: one boss that every player of the server attacks once a day. By the UTC+8 server
// clock it shows up at 19:00, can be attacked from 19:30 to 20:00 (that second included) and is gone
// after that. Each attack is computed by the server: the screen floats its damage and its awards at once,
// with no battle playback, and counts a 60-second cooldown; the day's attacks come from the server.
// During the attack window the screen polls the shared HP every 3 seconds (every second at or below
// 30 %). Lord level 60 opens it, through `Create`, which fetches the boss first and opens the panel only
// on success; a showing without `Create` (after a battle, or a panel above it) fetches it the same way.
//
// The screen is a mode screen. Its named timers are "Boss_Countdown" (while shown), "Boss_AttackCold"
// (a cooldown), "Boss_FlushHP" (the poll), "Boss_Attack_Fx" (removes an attack's effect); a timer is
// started only while none of its name runs, and one of the name that ran out is forgotten first, so no
// start is lost within the second the registry keeps it. Its guards: the state request (the opening's
// own, and every re-read), "life" (the poll), "fight", "courage" (the inspire) and "rank" (both lists).
// A reply that comes after the screen hid touches nothing of it, except that an attack's awards still
// go into the bag and float, and an inspire's price is still taken.
//
// The inspire bar buys, with gems, one of the boss level's offered attributes for the next attack (each
// at most once before an attack; the attack uses them up). The rank popup shows today's players and
// guilds by damage with the awards of each place (`Bossrank` tiers), each list asked once an opening.
//
// From the module's load on, whether or not the screen was ever opened and whatever the lord's level,
// the marquee announces the boss at 19:00, 19:20, 19:29 and 19:30 ("Calculate_Marquee" every minute
// until the last, each notice a one-shot "Invoke_Marquee" at its exact moment), recomputed at the start
// of the red points and at every day change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/view/common/CellPool.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/TabStrip.h"
#include "client/view/common/Views.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class LogSink;
}

namespace client {

namespace protocol {
struct BossInfoReply;
struct BossRankRow;
}  // namespace protocol

namespace boss {

inline constexpr std::string_view kNames[] = {"暴君奧維姆", "領主雷加", "猩紅女王", "吞咽者"};
inline constexpr int64_t kCooldown = 60;
inline constexpr double kPollPeriod = 3, kNearEndPoll = 1, kNearEnd = 0.3;

// The boss of the day, from a "RequestBossInfo" reply's `dto` and its `Boss` row.
struct BossStruct {
  int64_t lv = 0;
  int64_t id = 1;  // the row's `chief`: the name and the model
  std::string name;
  int64_t hp = 0, maxHp = 0;
  int64_t buffCost = 0;
  std::vector<ViewPtr> killAwards;
  std::string killer;  // "" or "擊殺者：" and the killer's name (escaped)

  // A level without a `Boss` row writes "Initialize Boss failed,invalid level:" and takes row 1.
  static BossStruct New(Client& c, const protocol::BossInfoReply& reply);
  std::string GetName() const;
  // 0 for a boss whose full HP is 0.
  double GetHpPercent() const;
  void SetHP(int64_t value);
  bool IsAlive() const { return hp > 0; }
};

// The player's own boss record, from the whole reply.
struct BossUserStruct {
  int64_t highestVal = 0, accumulateVal = 0, fightTimes = 0;
  int64_t rank = 0, groupRank = 0;  // places from 1; 0 or less: not listed
  int64_t nextAttack = 0;
  std::vector<std::pair<int64_t, int64_t>> buffs;  // above 0 bought, else offered at its magnitude

  // A level without a `Boss` row writes "Initialize User failed,invalid boss level:" and takes row 1.
  static BossUserStruct New(Client& c, const protocol::BossInfoReply& reply);
  // The pair's place from 1, or nothing after "Add Buff failed,not find id:".
  std::optional<int> AddBuff(host::LogSink& log, int64_t id, int64_t value);
  // 0 after "invalid pos to get buff value,pos:" for a place without a pair.
  int64_t GetBuff(host::LogSink& log, int pos) const;
  void ClearBuff();
  bool AllBought() const;
  // 1: `rank`, otherwise `groupRank`; "未上榜" for 0 or less.
  std::string GetRankDescription(int kind) const;
};

// The HP share as text: cut off after two decimals, trailing zeros dropped, and "%".
std::string HpText(int64_t hp, int64_t maxHp);

// The day's three moments, from the attack start (today's 19:30:00 in UTC+8).
struct Moments {
  int64_t appear = 0, start = 0, end = 0;
  static Moments From(int64_t start) { return {start - 1800, start, start + 1800}; }
};
// 0 before the appearance, 1 until the attack start, 2 to the end (its own second included), 3 after.
int PhaseAt(const Moments& m, int64_t now);

// What a marquee step does with d, the seconds from now to the appearance: a notice after some seconds,
// the last one stopping the schedule; nothing outside the four windows.
struct MarqueeNotice {
  int64_t after = 0;
  std::string_view text;
  bool last = false;
};
std::optional<MarqueeNotice> MarqueeAt(int64_t d);

// The inspire tip's figure of an attribute's magnitude, with its unit.
std::string TipFigure(int64_t attr, int64_t magnitude);

}  // namespace boss

class BossPanel : public ModeScreen {
public:
  static constexpr std::string_view kLimitReached = "本輪挑戰鼓舞屬性已達上限";
  static constexpr std::string_view kPlayerTab = "個人排行", kGuildTab = "公會排行";
  static constexpr int kInspireCells = 3, kRowCells = 20, kPlayerRows = 20, kGuildRows = 10;

  explicit BossPanel(Client& c);
  ~BossPanel() override;

  // Fetches the boss and opens the panel on success (behind the "BossBattle" gate).
  void Create();
  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // The screen's controls, as they call them.
  void OnFightBtn();
  void OnInspireBtn();
  void OnRankBtn();
  void OnTab(int kind);  // 1 players, 2 guilds
  void OnClosePopup();
  void OnHelpBtn();

  // What a showing holds: the two records (none while hidden) and the phase it last showed.
  const std::optional<boss::BossStruct>& Boss() const { return boss_; }
  const std::optional<boss::BossUserStruct>& User() const { return user_; }
  int Phase() const { return phase_; }
  const boss::Moments& Moments() const { return moments_; }
  // The rank rows made so far (the list's cells are reused).
  int RowsMade() const { return rows_.Made(); }

private:
  struct AwardCell {
    host::NodeRef root, icon, mask;
    host::Ref<host::Image> frame, picture;
    host::Ref<host::Text> count;
  };
  struct RankEntry {
    std::string name, groupName, harm;
    int64_t id = 0;
    std::vector<ViewPtr> awards;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  // The records of a reply, then the whole screen (refresh).
  void Load(const protocol::BossInfoReply& reply);
  void Refresh();
  void ReRead();
  void DrawStatus();
  void DrawHp();
  void DrawKillAwards();
  void DrawInspire();
  void DrawBoss();
  void DrawRankLines();
  void SetFight(bool on);
  void SetInspire(bool on);

  // The timers' steps.
  void Countdown();
  void Cooldown();
  void Poll();
  void StartTimer(std::string_view name, double period, void (BossPanel::*step)());
  void PlayAttack(int64_t harm);

  // The marquee schedule.
  void ComputeMoments();
  void ScheduleMarquee();
  void MarqueeStep();

  // The rank popup.
  void AskList(int kind);
  std::vector<RankEntry> BuildList(int kind, const std::vector<protocol::BossRankRow>& rows);
  void ShowList(int kind);
  void FillList(int kind);
  void FillAward(const AwardCell& cell, const ViewPtr& view, bool shrinkEmpty);
  void ShowTip(int cell);
  void HideTip();

  // The module's own: the marquee's listeners (ended when the panel goes) and the opening's fetch.
  host::Lifetime marquee_;
  RequestGuard opening_;
  std::optional<std::pair<boss::BossStruct, boss::BossUserStruct>> fetched_;
  boss::Moments moments_;
  bool momentsKnown_ = false;

  // The showing's records and phase.
  std::optional<boss::BossStruct> boss_;
  std::optional<boss::BossUserStruct> user_;
  int phase_ = 0;

  // The rank popup's lists, kept from the first showing until it closes, and the own-place mark.
  std::optional<std::vector<RankEntry>> players_, guilds_;
  bool ownPlaceChanged_ = false;

  host::Ref<host::Text> status_, countdown_, cold_, rank_, groupRank_, highest_, total_;
  host::Ref<host::Text> name_, hpText_, killer_, fightText_, cost_, tipText_, header_, ownPlace_, ownHarm_;
  host::Ref<host::Image> hpBar_;
  host::NodeRef killed_, fight_, showcase_, fx_, inspire_, effect_, tip_, popup_, list_;
  std::array<AwardCell, 2> killCells_{};
  std::array<host::NodeRef, kInspireCells> cells_{};
  host::Prefab floatHp_, attackFx_;
  host::Sprite ownRow_, otherRow_;
  std::optional<TabStrip> tabs_;
  CellPool rows_;
  CostLine costLine_{.red = "#ff3f4a", .form = CostLine::Form::Need};
  ModelShowcase model_;
};

}  // namespace client
