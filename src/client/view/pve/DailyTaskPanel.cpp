// The war academy.
#include "client/view/pve/DailyTaskPanel.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/WarAcademy.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Keeps two lists of timed missions, daily and emergency, and draws them in two tabs. FlushTask
// fills the lists from the server through Build, and Step derives the states again from the clock
// with StateOf, drops lapsed emergency missions and refreshes the counter, the times and the dot.
// Taps arrive as a list and a place, which At turns into a mission. Requests carry its tid
// instead, because places shift when a list changes, and the replies look the mission up again
// with Find. Step runs from the timer that Initialise creates after its read.
constexpr std::string_view kTitle = "戰爭學院";
constexpr std::string_view kNewEmergency = "出現一個緊急任務！請去戰爭學院界面查看";
constexpr std::string_view kBadIndex = "Flush DailyTask failed, invalid task index,index:";
// In seconds, the unit of nowtime and of the complete and expire stamps, so adding it moves a
// refresh time to the same hour one day later.
constexpr int64_t kDay = 86400;

std::string Num(int64_t n) { return host::FormatNumber(n); }

}  // namespace

// Equal bounds collapse to one number: min 5 and max 5 give one converted 5, while min 5 and max 8
// give both numbers joined by "~".
std::string AwardRange::CountText() const {
  if (min == max) return ConvertNum(static_cast<double>(min));
  return ConvertNum(static_cast<double>(min)) + "~" + ConvertNum(static_cast<double>(max));
}

namespace wartask {

// Complete is a finish time, with 0 meaning not started, so the state is a pure function of the
// stamps and the given time. Nothing here depends on the state the mission held before.
int StateOf(const WarTask& t, int64_t now, bool built) {
  if (t.complete == 0) {
    // The two comparisons differ only at the exact second: with expire 1000 and now 1000 a mission
    // being built is still Ready, while a step already calls it Lapsed. A started mission never
    // gets here, so it can't lapse.
    if (t.Emergency() && (built ? t.expire < now : t.expire <= now)) return WarTask::Lapsed;
    return WarTask::Ready;
  }
  // The finish second itself counts as done: at now 1000, complete 1001 is Running and complete
  // 1000 is Complete.
  return t.complete > now ? WarTask::Running : WarTask::Complete;
}

// Exactly at 22:00 today's time is kept, so the next step sees it as due. With today2200 at
// 100000, now 100000 returns 100000 and now 100001 returns 186400.
int64_t NextRefresh(int64_t today2200, int64_t now) { return today2200 < now ? today2200 + kDay : today2200; }

}  // namespace wartask

DailyTaskPanel::DailyTaskPanel(Client& c)
    : ModeScreen(c, "DailyTask",
                 {.gate = "DailyTask",
                  .bar = {{kEnergy, "Top/Energy", CurrencyFormat::ConvertNum, "", true},
                          {CurrencyBar::kGold, "Top/Gold", CurrencyFormat::ConvertNum, "", true},
                          {CurrencyBar::kGem, "Top/Gem", CurrencyFormat::ConvertNum, "", true}},
                  .barActions = TopBarActions(c)}),
      dot_(host, "WarTaskBtn", Announce::OnChange, RedPointSink::Direct([&c](std::string_view key, bool on) {
             ScenePanelSetButtonActive(c, key, on, 0);
           }),
           [this] { return ComputeDot(); }),
      energy_(c, whileEnabled(), EnergyTopUpOpeners(c),
              {.energy = kEnergy,
               .drug = kDrug,
               .noneLeft = "道具不足",
               .buyAwards = TopUpAwards::Collect,
               .buyFloats = true,
               .useAwards = TopUpAwards::AddEach,
               .useFloats = false}) {
  // The listeners are registered in the constructor and not in Awake, because the missions and the
  // dot are kept up without the screen being built. They are registered with life, since the
  // handlers capture this.
  host.hub.ListenEmpty(kInitRedPoint, life, [this] { Initialise(); });
  host.hub.ListenEmpty(kNextDay, life, [this] {
    if (!IsShown()) FlushTask();
  });
  host.hub.ListenEmpty(kFlushMissions, life, [this] { FlushTask(); });
  // The slot count comes from the VIP row, so a new level changes the counter. A hidden screen
  // needs no write here, as OnShow writes the counter anyway.
  host.hub.Listen<VipLevelUp>(life, [this](const VipLevelUp&) {
    if (IsShown()) WriteCounter();
  });
}

DailyTaskPanel::~DailyTaskPanel() = default;

void DailyTaskPanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // BindRow taps through this pointer and returns at once while it is null, so it must be set
  // before the daily rows are bound below.
  behaviour_ = &b.behaviour();
  BindBar(b);  // the bar binds no button
  counter_ = b.Require<host::Text>("Slots");
  tabs_.emplace(host.log, host.resources, "DailyTaskPanel.OnTab error, no tab ");
  // Tab, page and label, by position.
  const std::string_view kTabs[][3] = {{"RiChang", "Daily", "日常任務"}, {"JinJi", "Emergency", "緊急任務"}};
  for (int i = 0; i < 2; ++i) {
    const std::string at = "Tabs/" + std::string(kTabs[i][0]);
    TapTab(b, at, [this, i](host::Node&) { OnTab(i); });
    // The label doubles as the tab's name in the strip. OnTab selects by the same two strings, so
    // a changed label must be changed there too.
    tabs_->Add({.name = std::string(kTabs[i][2]),
                .button = b.Require(at),
                .page = b.Require(kTabs[i][1]),
                .show = [this, i] {
                  // Set before drawing, since Redraw and WriteTimes read it to decide which list
                  // is on view.
                  tab_ = i;
                  if (i == 0) {
                    DrawDaily();
                  } else if (host::Node* list = list_.get()) {
                    host.scene.StartScrollView(
                        *list, cellTemplate_, [this](host::Node& cell, int index) { FillCell(cell, index); },
                        static_cast<int>(emergency_.size()));
                  }
                }});
  }
  for (int k = 1; k <= kDailyRows; ++k) {
    const std::string at = "Daily/Row" + std::to_string(k);
    rows_[static_cast<std::size_t>(k - 1)] = b.Require(at);
    // The four daily rows are fixed nodes, so they are bound once here with their place. Emergency
    // cells are bound in FillCell.
    if (host::Node* row = rows_[static_cast<std::size_t>(k - 1)].get()) BindRow(*row, false, k);
  }
  list_ = b.Require("Emergency/List");
  b.Tap("HelpBtn", [this](host::Node&) { OnHelp(); });
  TapBack(b, "BackBtn", [this](host::Node&) { ClosePanel(); });
  cancelBox_ = b.Require("CancelBox");
  b.Tap("CancelBox/Bg", [this](host::Node&) { OnCancelClose(); });
  b.Tap("CancelBox/CancelBtn", [this](host::Node&) { OnCancelClose(); });
  b.Tap("CancelBox/OkBtn", [this](host::Node&) { OnCancelOk(); });
  // The template is loaded before its bundle is unloaded and is kept for the emergency tab, which
  // hands it to the scroll view on each opening.
  cellTemplate_ = host.resources.LoadAssetFromBundle("dailytask", "DailyTaskItem");
  host.resources.UnloadAssetBundle("dailytask");
}

void DailyTaskPanel::OnDestroy() {
  client.Get<TimerManager>().StopTimer(kTimer);
  tabs_.reset();
  // From here BindRow does nothing, which keeps it from using the behaviour of a destroyed panel.
  behaviour_ = nullptr;
}

// ---- Showing ----

void DailyTaskPanel::OnShow() {
  SetShown(cancelBox_, false);
  // No cancel is pending at the start of a showing, so OnCancelOk has nothing to send until
  // OnCancel picks a mission.
  cancelTid_.reset();
  WriteCounter();
  // The strip is reset before the daily tab is picked, so a showing starts on tab 0 whichever tab
  // was open last.
  if (tabs_) tabs_->Reset();
  OnTab(0);
}

void DailyTaskPanel::OnHide() {
  cancelTid_.reset();
  if (tabs_) tabs_->Reset();
}

void DailyTaskPanel::OnTab(int tab) {
  // Other indexes are ignored, as is a call before Awake or after OnDestroy, when there is no
  // strip.
  if (!tabs_ || tab < 0 || tab > 1) return;
  tabs_->Select(tab == 0 ? "日常任務" : "緊急任務");
}

int64_t DailyTaskPanel::Wardev() const {
  const auto row = client.Get<Parser>().GetVip(client.Get<GameUser>().GetVipLevel());
  // A missing VIP row or field counts as no slots, so the counter then shows zero minus the
  // missions under way.
  return row ? row->Int("wardev").value_or(0) : 0;
}

int64_t DailyTaskPanel::Busy() const {
  int64_t n = 0;
  // A finished mission goes on holding its slot until it is claimed, so Complete counts along with
  // Running.
  for (const auto* list : {&daily_, &emergency_})
    for (const WarTask& t : *list)
      if (t.state == WarTask::Running || t.state == WarTask::Complete) ++n;
  return n;
}

// Shows the free slots: with wardev 3, one mission running and one waiting to be claimed, the
// counter reads 1.
void DailyTaskPanel::WriteCounter() { SetText(counter_, Num(Wardev() - Busy())); }

// ---- The lists ----

void DailyTaskPanel::Redraw(bool emergency) {
  // Replies and steps can come before the screen is built, when there are no nodes to draw on. The
  // lists are already up to date by then, and showing a tab draws from them.
  if (!Root()) return;
  if (!emergency) {
    DrawDaily();
  } else if (tab_ == 1 && IsShown()) {
    // The scroll view gets the new length, as a claim, a lapse or a read may have changed the
    // number of missions.
    if (host::Node* list = list_.get())
      host.scene.FreshScrollView(*list, static_cast<int>(emergency_.size()));
  }
}

void DailyTaskPanel::DrawDaily() {
  for (int k = 1; k <= kDailyRows; ++k) {
    host::Node* row = rows_[static_cast<std::size_t>(k - 1)].get();
    if (!row) continue;
    // Fewer than four missions is possible, for example after a claim whose reply brings no
    // successor. The spare rows are hidden and logged, not treated as an error.
    if (k > static_cast<int>(daily_.size())) {
      row->SetActive(false);
      host.log.Log(std::string(kBadIndex) + Num(k));
      continue;
    }
    row->SetActive(true);
    FillRow(*row, daily_[static_cast<std::size_t>(k - 1)], false, k);
  }
}

void DailyTaskPanel::FillCell(host::Node& cell, int index) {
  const int place = index + 1;
  // The list may have shrunk since the scroll view was given its length, so the index is checked
  // before it is used.
  if (index < 0 || index >= static_cast<int>(emergency_.size())) {
    cell.SetActive(false);
    host.log.Log(std::string(kBadIndex) + Num(place));
    return;
  }
  cell.SetActive(true);
  // The tap handlers carry a place, so a cell is bound again when it is filled: one that now shows
  // index 4 has to act on place 5.
  BindRow(cell, true, place);
  FillRow(cell, emergency_[static_cast<std::size_t>(index)], true, place);
}

void DailyTaskPanel::BindRow(host::Node& row, bool emergency, int place) {
  // The handlers below capture the list and the place, never a mission pointer or its contents. At
  // resolves them when the tap comes, so a row acts on the mission that stands there at that
  // moment.
  if (!behaviour_) return;
  const auto bind = [&](std::string_view path, std::function<void()> fn) {
    if (host::Node* n = row.Find(path)) behaviour_->BindTap(*n, [fn = std::move(fn)](host::Node&) { fn(); });
  };
  bind("StartBtn", [this, emergency, place] { OnStart(emergency, place); });
  bind("Running/CancelBtn", [this, emergency, place] { OnCancel(emergency, place); });
  bind("ClaimBtn", [this, emergency, place] { OnClaim(emergency, place); });
  for (int j = 1; j <= 4; ++j) {
    const std::string at = (j <= 3 ? "Award" + std::to_string(j) : std::string("Bonus")) + "/Pic";
    // Slots 1 to 3 map to awards and slot 4 to the bonus: j = 2 opens awards[1], j = 4 opens
    // reward[0]. An empty slot has no entry in its list and the tap does nothing.
    bind(at, [this, emergency, place, j] {
      const WarTask* t = At(emergency, place);
      if (!t) return;
      const std::vector<AwardRange>& list = j <= 3 ? t->awards : t->reward;
      const std::size_t k = j <= 3 ? static_cast<std::size_t>(j - 1) : 0;
      if (k < list.size()) AuxExPanelShowItemDetails(client, list[k].id);
    });
  }
}

void DailyTaskPanel::FillRow(host::Node& row, const WarTask& t, bool emergency, int) {
  // Writes the whole row from the mission, including hiding what it lacks, because the same nodes
  // are used again for other missions.
  SetCellText(row, "Name", t.name);
  const auto award = [&](const std::string& at, const AwardRange* a, bool clipped) {
    host::Node* n = row.Find(at);
    if (!n) return;
    n->SetActive(a != nullptr);
    if (!a) return;
    SetCellSprite(*n, "Frame", a->view ? a->view->GetFrame() : host::Sprite{});
    SetCellSprite(*n, "Pic", a->view ? a->view->GetPic() : host::Sprite{});
    SetCellText(*n, "Count", a->CountText());
    if (host::Node* mask = n->Find("Mask")) mask->SetActive(clipped && a->view && a->view->IsChip());
  };
  // Awards fill the slots from the left, and slots past the end of the list are hidden by the null
  // pointer. The chip mask is allowed here for emergency missions only.
  for (std::size_t j = 0; j < 3; ++j)
    award("Award" + std::to_string(j + 1), j < t.awards.size() ? &t.awards[j] : nullptr, emergency);
  // The bonus takes the opposite flag, so its chip mask can show on daily missions only.
  award("Bonus", t.reward.empty() ? nullptr : &t.reward.front(), !emergency);
  const auto shown = [&](std::string_view path, bool on) {
    if (host::Node* n = row.Find(path)) n->SetActive(on);
  };
  shown("StartBtn", t.state == WarTask::Ready);
  shown("Running", t.state == WarTask::Running);
  shown("ClaimBtn", t.state != WarTask::Ready && t.state != WarTask::Running);
  shown("Time", t.state == WarTask::Ready || t.state == WarTask::Running);
  shown("Expire", emergency);
  SetCellText(row, "StartBtn/Cost", Num(t.cost));
  WriteTime(row, t, emergency);
}

void DailyTaskPanel::WriteTime(host::Node& row, const WarTask& t, bool emergency) {
  const int64_t now = nowtime(client);
  std::string time = " ";
  // A running mission counts down to its finish, so complete 1600 at now 1000 shows 600 seconds. A
  // ready one shows its full duration, and the other states leave a blank.
  if (t.state == WarTask::Running) time = ConvertTime(static_cast<double>(t.complete - now));
  if (t.state == WarTask::Ready) time = ConvertTime(static_cast<double>(t.timeneed));
  SetCellText(row, "Time", time);
  if (emergency)
    SetCellText(row, "Expire",
                ConvertTime(static_cast<double>(t.expire > now ? t.expire - now : t.timeneed)));
}

void DailyTaskPanel::WriteTimes() {
  // Nothing has been drawn before a tab was opened for the first time, so there are no times to
  // write.
  if (!tab_) return;
  if (*tab_ == 0) {
    // Bounded by the rows as well as the list, since either can be the shorter one.
    for (int k = 1; k <= kDailyRows && k <= static_cast<int>(daily_.size()); ++k)
      if (host::Node* row = rows_[static_cast<std::size_t>(k - 1)].get())
        WriteTime(*row, daily_[static_cast<std::size_t>(k - 1)], false);
    return;
  }
  host::Node* list = list_.get();
  // Rewrites the texts of the cells in place, without filling them again, so the tap bindings stay
  // untouched. Missions for which the view gives no cell are passed over.
  auto* view = list ? list->Get<host::ScrollView>() : nullptr;
  if (!view) return;
  for (std::size_t i = 0; i < emergency_.size(); ++i)
    if (host::Node* cell = view->CellFor(static_cast<int>(i))) WriteTime(*cell, emergency_[i], true);
}

// ---- Missions ----

std::vector<AwardRange> DailyTaskPanel::Ranges(const ConfigValue& row, bool bonus) const {
  std::vector<AwardRange> out;
  const auto add = [&](std::string_view field, std::size_t first) {
    const auto list = row.Get(field).Ints();
    // A range needs three numbers from the given start. A shorter or absent field is left out, so
    // later fields move up: without reward1, reward2 becomes the first award.
    if (!list || list->size() < first + 3) return;
    AwardRange a;
    a.id = (*list)[first];
    a.min = (*list)[first + 1];
    a.max = (*list)[first + 2];
    a.view = AwardView::Factor(client, a.id);
    out.push_back(std::move(a));
  };
  if (bonus) {
    // The bonus range starts at the second number, so reward4 needs four: {7, 300, 2, 5} gives id
    // 300, min 2 and max 5.
    add("reward4", 1);
  } else {
    for (std::string_view field : {"reward1", "reward2", "reward3"}) add(field, 0);
  }
  return out;
}

// Joins the server's stamps with the config row of the task. An empty result means the mission
// can't be shown, and the callers then skip it.
std::optional<WarTask> DailyTaskPanel::Build(const protocol::WarTaskWire& w) const {
  const auto row = client.Get<Parser>().GetTask(w.task);
  if (!row) {
    host.log.LogError("RequestWarTasks: mission " + Num(w.tid) + " names task " + Num(w.task) +
                      ", which has no Missions row; left out");
    return std::nullopt;
  }
  WarTask t;
  t.tid = w.tid;
  t.task = w.task;
  t.complete = w.complete;
  t.mode = w.mode;
  t.expire = w.expire;
  t.name = row->String("name").value_or("");
  t.timeneed = row->Int("timeneed").value_or(0);
  t.cost = row->Int("cost").value_or(0);
  t.awards = Ranges(*row, false);
  t.reward = Ranges(*row, true);
  // Has to come after mode, complete and expire are set, since StateOf reads all three. Step
  // compares against this state to notice a change.
  t.state = wartask::StateOf(t, nowtime(client), true);
  return t;
}

// The pointer leads into one of the vectors, so it is good only until the next push_back or erase
// on that list. Look the mission up again by tid instead of keeping it.
WarTask* DailyTaskPanel::Find(int64_t tid) {
  for (auto* list : {&daily_, &emergency_})
    for (WarTask& t : *list)
      if (t.tid == tid) return &t;
  return nullptr;
}

WarTask* DailyTaskPanel::At(bool emergency, int place) {
  std::vector<WarTask>& list = emergency ? emergency_ : daily_;
  // Places start at 1, so 0 and anything past the end give null. A tap on a row whose mission has
  // just gone ends here.
  if (place < 1 || place > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(place - 1)];
}

void DailyTaskPanel::Initialise() {
  // Builds today's 22:00 from the server date, so the refresh doesn't follow the device's own
  // clock.
  DateTable today = getnow(client);
  today.hour = 22;
  today.min = 0;
  today.sec = 0;
  nextRefresh_ = wartask::NextRefresh(nowtime(client, today), nowtime(client));
  // The timer and the first dot wait for the read, since Step and ComputeDot have nothing to work
  // on until the lists are filled.
  FlushTask([this] {
    if (auto timer = client.Get<TimerManager>().NewTimer(
            kTimer, 1, -1, [this] { Step(); }, &life))
      timer->Start();
    dot_.Mark();
  });
}

void DailyTaskPanel::FlushTask(std::function<void()> then) {
  client.Get<Network>().RpcCall(protocol::RequestWarTasks{},
                                [this, then = std::move(then)](const protocol::WarTasksReply& r) {
                                  // A refused read leaves both lists as they were and does not run
                                  // the continuation.
                                  if (!r.result.empty()) {
                                    client.overlay().Toast(r.result);
                                    return;
                                  }
                                  int announced = 0;
                                  for (const protocol::WarTaskWire& w : r.tasks) {
                                    auto t = Build(w);
                                    if (!t) continue;
                                    // A mission already held is overwritten where it stands, so
                                    // reading again makes no duplicates and keeps the order of the
                                    // rows.
                                    if (WarTask* held = Find(w.tid)) {
                                      *held = std::move(*t);
                                      continue;
                                    }
                                    // Read before the next line moves the mission out of t.
                                    if (t->mode == 4) ++announced;
                                    (t->Emergency() ? emergency_ : daily_).push_back(std::move(*t));
                                  }
                                  // On the first read all missions are new to the client, so
                                  // nothing is announced. The flag is set only after this test.
                                  if (announced > 0 && readBefore_) client.overlay().Toast(kNewEmergency);
                                  readBefore_ = true;
                                  if (then) then();
                                });
}

void DailyTaskPanel::Step() {
  const int64_t now = nowtime(client);
  // The due time moves on by a day whatever the read returns, so a refresh sends one request and
  // not one per second. With nextRefresh_ 100000 and now 100003 it becomes 186400.
  if (nextRefresh_ <= now) {
    FlushTask();
    nextRefresh_ += kDay;
  }
  bool changed = false;
  int64_t busy = 0;
  for (bool emergency : {false, true}) {
    std::vector<WarTask>& list = emergency ? emergency_ : daily_;
    // Runs from the back so that erasing entry i doesn't shift the entries still to be visited.
    for (std::size_t i = list.size(); i-- > 0;) {
      WarTask& t = list[i];
      // Passing false means that an unstarted emergency mission lapses in the very second it
      // expires.
      const int state = wartask::StateOf(t, now, false);
      if (state != t.state) {
        t.state = state;
        changed = true;
      }
      if (state == WarTask::Running || state == WarTask::Complete) ++busy;
      if (state == WarTask::Lapsed) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // The places behind the erased mission have moved up, so the list is drawn again at once.
        // The reference t is no longer valid here.
        Redraw(emergency);
        host.log.Log("刪除");
      }
    }
  }
  // Marked before the return below, because the dot has to follow the missions while the screen is
  // hidden too.
  if (changed) dot_.Mark();
  if (!IsShown()) return;
  if (changed && tab_) Redraw(*tab_ == 1);
  // Uses the count taken in this pass, which already leaves out lapsed missions and spares a
  // second walk through Busy.
  SetText(counter_, Num(Wardev() - busy));
  WriteTimes();
}

bool DailyTaskPanel::ComputeDot() const {
  // Below the gate nothing is computed: the last value stands.
  GameUser& user = client.Get<GameUser>();
  if (user.GetLordLevel() < LevelLimit::DailyTask) return dot_.Last().value_or(false);
  int64_t running = 0, complete = 0;
  for (const auto* list : {&daily_, &emergency_})
    for (const WarTask& t : *list) {
      if (t.state == WarTask::Running) ++running;
      if (t.state == WarTask::Complete) ++complete;
    }
  // Finished missions light the dot by themselves. With wardev 2, one running gives 2 - 1 = 1 and
  // lights it; two running and none complete leave it off.
  return Wardev() - running != 0 || complete > 0;
}

// ---- Start, cancel, claim ----

void DailyTaskPanel::OnStart(bool emergency, int place) {
  const WarTask* t = At(emergency, place);
  if (!t) return;
  GameUser& user = client.Get<GameUser>();
  // Too little energy leads to the offer to top up, and no request is sent.
  if (user.GetEnergy() < t->cost) {
    energy_.Offer();
    return;
  }
  // Copied out because t points into a list that a read, a claim or a step may change before the
  // reply comes.
  const int64_t tid = t->tid, cost = t->cost;
  Guard("start").Send(client.Get<Network>(), protocol::RequestWarStart{.tid = tid},
                      [this, tid, cost](const protocol::WarStartReply& r) {
                        if (Refused(r.result)) return;
                        // The server has accepted the start, so the energy is taken off even if
                        // the mission has left the list meanwhile.
                        client.Get<GameUser>().AddEnergy(-cost);
                        WarTask* m = Find(tid);
                        if (!m) return;
                        if (m->state != WarTask::Ready) {
                          host.log.Log("任務開始異常");
                          return;
                        }
                        m->complete = r.complete;
                        Redraw(m->Emergency());
                      });
  FillBar();
}

void DailyTaskPanel::OnCancel(bool emergency, int place) {
  const WarTask* t = At(emergency, place);
  if (!t) return;
  // The tid is kept and not the place, since rows may move while the box is open and OK must still
  // cancel the mission that was picked.
  cancelTid_ = t->tid;
  SetShown(cancelBox_, true);
}

void DailyTaskPanel::OnCancelClose() { SetShown(cancelBox_, false); }

void DailyTaskPanel::OnCancelOk() {
  SetShown(cancelBox_, false);
  if (!cancelTid_) return;
  const int64_t tid = *cancelTid_;
  Guard("claim").Send(client.Get<Network>(), protocol::RequestWarCancel{.tid = tid},
                      [this, tid](const protocol::WarCancelReply& r) {
                        if (Refused(r.result)) return;
                        WarTask* m = Find(tid);
                        if (!m) return;
                        if (m->state != WarTask::Running) {
                          host.log.Log("任務取消異常");
                          return;
                        }
                        // Zero means not started, so the next step finds it Ready again, or Lapsed
                        // if it is an emergency mission whose expire has been reached.
                        m->complete = 0;
                        Redraw(m->Emergency());
                      });
}

void DailyTaskPanel::OnClaim(bool emergency, int place) {
  const WarTask* t = At(emergency, place);
  if (!t) return;
  // The state is the one from the last step or read, so a mission that finished this very second
  // can be claimed only after the next step.
  if (t->state != WarTask::Complete) {
    host.log.Log("任務領獎異常");
    return;
  }
  const int64_t tid = t->tid;
  Guard("claim").Send(client.Get<Network>(), protocol::RequestWarComplete{.tid = tid},
                      [this, tid](const protocol::WarCompleteReply& r) {
                        if (Refused(r.result)) return;
                        const auto daily = std::find_if(daily_.begin(), daily_.end(),
                                                        [tid](const WarTask& m) { return m.tid == tid; });
                        // Claiming B out of A, B, C, D leaves A, C, D and appends the successor E,
                        // so the rows behind B move up one place. Without a successor, or if Build
                        // drops it, the list stays one shorter.
                        if (daily != daily_.end()) {
                          daily_.erase(daily);
                          if (r.task)
                            if (auto next = Build(*r.task)) daily_.push_back(std::move(*next));
                          Redraw(false);
                        } else {
                          const auto e = std::find_if(emergency_.begin(), emergency_.end(),
                                                      [tid](const WarTask& m) { return m.tid == tid; });
                          // The mission may already be gone from the list, so the end iterator is
                          // checked before erasing. The awards below are handed out either way.
                          if (e != emergency_.end()) emergency_.erase(e);
                          Redraw(true);
                        }
                        const auto views = AwardsView::Factor(client, &r.awards.get());
                        // The same views go into the bag and then to the floating display, so what
                        // is shown matches what was added.
                        AwardsView::IntoBag(views);
                        AuxExPanelOnOpenFloatAwards(client, views);
                      });
}

void DailyTaskPanel::OnHelp() {
  const auto rules = client.Get<Parser>().GetRules(1);
  // A missing rules row or text is passed on as no text, not as an empty string.
  const std::optional<std::string> text = rules ? rules->String("mission") : std::nullopt;
  AuxExPanelShowHelpPage(client, kTitle, text ? std::optional<std::string_view>(*text) : std::nullopt);
}

}  // namespace client
