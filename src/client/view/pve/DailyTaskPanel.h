// The war academy: a board of timed missions that the player starts for energy, the server runs for
// the mission's duration and the player then claims. Four daily rows, replaced one by one as they are
// claimed and read again every day at 22:00 (UTC+8); a list of emergency missions that lapse unstarted
// past their expiry. How many may be under way at once is the `wardev` of the player's VIP row. Lord
// level 75 opens the screen.
//
// The module works for the whole run, shown or not: from the first "Init_Red_Point" it reads the
// missions (whatever the lord's level) and, once a read succeeded, runs the named timer "TaskTick" every
// second, which moves each mission to the state its clock gives, removes lapsed emergency missions, reads
// the missions again once the next 22:00 has come and keeps the dot of the stage screen's "WarTaskBtn"
// (its own, outside the folded "Scene" dot; the stage screen keeps a value set before it exists). The
// dot is looked at only after the first successful read and when a step saw a state change. A re-read
// keeps missions the server no longer lists, updates held ones in place and appends new ones; only a
// read after the first that adds a kind-4 mission toasts. "next_day" re-reads while the screen is hidden,
// "Flush_Missions" always.
//
// A start or cancel changes only the mission's `complete`: its state and buttons follow at the next
// step. A claim of a daily mission puts the reply's mission at the end of the daily list. Guards: one for
// claim and cancel together, one for starts, and the energy drug's purchase and use (EnergyTopUp); each
// freed by its reply, a disconnect and the hiding, so a double tap never spends twice. A mission without
// a `Missions` row is left out with an error line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/ConfigTable.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct WarTaskWire;
}

// A reward range of a mission: its view model and "min" or "min~max".
struct AwardRange {
  int64_t id = 0, min = 0, max = 0;
  ViewPtr view;
  std::string CountText() const;
};

struct WarTask {
  enum State : int { Ready = 0, Running = 1, Complete = 2, Lapsed = 4 };
  int64_t tid = 0, task = 0, complete = 0, mode = 0, expire = 0;
  std::string name;
  int64_t timeneed = 0, cost = 0;
  std::vector<AwardRange> awards;  // reward1 to reward3
  std::vector<AwardRange> reward;  // at most one bonus, from reward4
  int state = Ready;

  bool Emergency() const { return mode >= 3; }
};

namespace wartask {
// The state a mission's clock gives: `built` for a mission just made from a reply (an unstarted
// emergency mission lapses only once `expire` is past), else a step's (once `expire` is reached).
int StateOf(const WarTask& t, int64_t now, bool built);
// The next 22:00 UTC+8 from `now`: today's, or tomorrow's once it is past.
int64_t NextRefresh(int64_t today2200, int64_t now);
}  // namespace wartask

class DailyTaskPanel : public ModeScreen {
public:
  static constexpr std::string_view kTimer = "TaskTick";
  static constexpr int64_t kEnergy = 15, kDrug = 6001;
  static constexpr int kDailyRows = 4;

  explicit DailyTaskPanel(Client& c);
  ~DailyTaskPanel() override;

  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // Operations, as the controls call them: tabs 0 daily, 1 emergency; rows and cells from 1.
  void OnTab(int tab);
  void OnStart(bool emergency, int place);
  void OnCancel(bool emergency, int place);
  void OnCancelOk();
  void OnCancelClose();
  void OnClaim(bool emergency, int place);
  void OnHelp();

  // The module's run-long steps: the first read and the timer, a read, the one-second step.
  void Initialise();
  void FlushTask(std::function<void()> then = {});
  void Step();

  const std::vector<WarTask>& Daily() const { return daily_; }
  const std::vector<WarTask>& Emergency() const { return emergency_; }
  int64_t NextRefreshAt() const { return nextRefresh_; }
  std::optional<int> Tab() const { return tab_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // Missions in state 1 or 2 over both lists.
  int64_t Busy() const;

private:
  struct Row {
    host::NodeRef root, start, running, claim, time, expire;
    host::Ref<host::Text> name, timeText, expireText, cost;
  };

  void OnShow() override;
  void RequestState() override {}
  void OnHide() override;

  std::optional<WarTask> Build(const protocol::WarTaskWire& w) const;
  std::vector<AwardRange> Ranges(const ConfigValue& row, bool bonus) const;
  WarTask* Find(int64_t tid);
  WarTask* At(bool emergency, int place);
  bool ComputeDot() const;
  int64_t Wardev() const;
  void WriteCounter();
  void Redraw(bool emergency);
  void DrawDaily();
  void FillRow(host::Node& row, const WarTask& t, bool emergency, int place);
  void FillCell(host::Node& cell, int index);
  void WriteTimes();
  void WriteTime(host::Node& row, const WarTask& t, bool emergency);
  void BindRow(host::Node& row, bool emergency, int place);

  RedPointFeeder dot_;
  EnergyTopUp energy_;
  std::vector<WarTask> daily_, emergency_;
  int64_t nextRefresh_ = 0;
  bool readBefore_ = false;
  std::optional<int> tab_;
  std::optional<int64_t> cancelTid_;

  std::optional<TabStrip> tabs_;
  std::array<host::NodeRef, kDailyRows> rows_{};
  host::NodeRef list_, cancelBox_;
  host::Ref<host::Text> counter_;
  host::Prefab cellTemplate_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
