// The war academy as a player meets it: the board on its clock, starting, cancelling and claiming, the
// emergency toast, the dot of the stage screen's button, the 22:00 re-read, and replies that cannot be
// trusted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/StarPlatform.h"
#include "client/protocols/WarAcademy.h"
#include "client/view/pve/DailyTaskPanel.h"
#include "client/view/pve/Open.h"
#include "client/view/stage/Open.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::WarTask;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// 10:00 of a Monday in UTC+8; its 22:00 is 12 hours on.
constexpr int64_t kT = 1801447200, k2200 = kT + 12 * 3600;

Json Task(int64_t tid, int64_t task, int64_t complete, int64_t mode, std::optional<int64_t> expire = {}) {
  Json t = {{"tid", tid}, {"task", task}, {"complete", complete}, {"mode", mode}};
  // Without a value the key is left out altogether, not sent as null. The test of untrusted lists
  // uses this to build an emergency mission that has no expiry.
  if (expire) t["expire"] = *expire;
  return t;
}

// The late-game lord (level 100) logged in at `now`, its first mission read answered with `tasks`.
class Academy {
public:
  // The defaults put the clock at 10:00 and the VIP level at 12. Tests of the 22:00 read pass
  // another time, and tests of the dot pass VIP 0 for its two slots.
  explicit Academy(Json tasks, int64_t now = kT, int64_t vip = 12) {
    // The ready-made answer is removed before the login, so the first mission read stays open
    // until the constructor answers it with the test's own list.
    tc.server->answers.erase("RequestWarTasks");
    // The login reply sets the client's clock through `timestamp`, so the missions' times, given
    // relative to kT, come out the same on every run.
    testsupport::LogOn(tc, "lategame", [&](Json& r) {
      r["timestamp"] = now;
      r["role"]["vip"] = vip;
    });
    testsupport::AnswerFromPeer(tc, "RequestDailyTasks");
    // Closing this panel and letting a frame pass comes before the answer below, which needs a
    // RequestWarTasks already sent.
    tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
    tc.Frame();
    Answer("RequestWarTasks", {{"tasks", tasks}});
    tc.host->log.Clear();
  }
  void Answer(const std::string& name, Json body) {
    // WithResult completes the body with the reply's `result`, which is why the tests leave that
    // field out.
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  void Open() {
    client::DailyTaskPanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  static std::string Row(int k, const std::string& part) {
    // The daily rows are numbered from 1, unlike the emergency cells under Content, which start at
    // 0.
    return "DailyTask/Daily/Row" + std::to_string(k) + "/" + part;
  }
  static std::string Name(int64_t task) {
    const char* names[] = {"護送糧草", "巡視邊關", "操練新兵", "修築城牆", "偵察敵營"};
    // Only the tasks 1 to 5 have a name here; any other number would read outside the array.
    return names[task - 1];
  }
  bool Logged(const std::string& line) const {
    // Lines of every level are searched for a part of their text, while Errors below keeps the
    // Error level alone.
    for (const auto& e : tc.host->log.Entries())
      if (e.text.find(line) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == LogLevel::Error) lines.push_back(e.text);
    return lines;
  }
  client::DailyTaskPanel& Screen() { return tc.Get<client::DailyTaskPanel>(); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }

  TestClient tc;
};

// The mode screens' table: a mode that reads nothing when shown; a start that costs the mission's energy.
const bool kAcademyRow = testsupport::AddModeRow({
    .panel = "DailyTask",
    .account = "lategame",
    .edit = [](Json& login) { login["pack"]["items"]["15"] = 100; },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      // The answer is put in place before the broadcast that makes the client read its missions
      // again, so the board gets one mission ready to start. Nothing has to be kept alive for the
      // screen, hence the null result.
      tc.server->answers["RequestWarTasks"] = {{"result", ""}, {"tasks", Json::array({Task(1, 1, 0, 1)})}};
      tc.host->hub.Broadcast(client::kFlushMissions);
      tc.Frame();
      tc.Frame();
      return nullptr;
    },
    .open = [](TestClient& tc) { client::DailyTaskPanelCreate(*tc.client); },
    .lookPath = "Daily/Row1/Name",
    .lookText = "護送糧草",
    .act = [](TestClient& tc) { return tc.Tap("DailyTask/Daily/Row1/StartBtn"); },
    .actionRequest = "RequestWarStart",
    .actionReply = {{"result", ""}, {"complete", 0}},
    .costItem = 15,
    .costChange = -10,
});

// A mission with `complete` at 0 has not started; otherwise it runs while that time lies ahead and
// is complete once it is reached. An expiry counts only before the start, so the case at kT - 9 is
// complete although it expired at kT - 50.
TEST(WarTaskRule, TheStateFollowsTheClockAndAnUnstartedEmergencyLapsesByItsExpiry) {
  struct Case {
    int64_t complete, mode, expire;
    // `built` moves the boundary by one second: an expiry equal to now is still Ready when the
    // list is built but Lapsed at a later step. An expiry at kT - 1 has lapsed even at the build.
    bool built;
    int state;
  } cases[] = {
      {0, 1, 0, true, WarTask::Ready},       {kT + 1, 1, 0, true, WarTask::Running},
      {kT, 1, 0, true, WarTask::Complete},   {kT - 9, 3, kT - 50, false, WarTask::Complete},
      {0, 3, kT, true, WarTask::Ready},      {0, 3, kT, false, WarTask::Lapsed},
      {0, 4, kT - 1, true, WarTask::Lapsed}, {0, 3, kT + 1, false, WarTask::Ready},
  };
  for (const Case& c : cases) {
    WarTask t;
    t.complete = c.complete;
    t.mode = c.mode;
    t.expire = c.expire;
    EXPECT_EQ(client::wartask::StateOf(t, kT, c.built), c.state)
        << c.complete << " " << c.mode << " " << c.built;
  }
  EXPECT_EQ(client::wartask::NextRefresh(k2200, k2200), k2200) << "at 22:00:00 itself: that second";
  // One second past 22:00 the answer jumps a whole day, 86400 seconds, so the same evening does
  // not come up twice.
  EXPECT_EQ(client::wartask::NextRefresh(k2200, k2200 + 1), k2200 + 86400);
}

// One academy is carried through the whole test, so each part relies on the state and the clock
// the part before it left. Mission 1 is complete, 2 is running, 3 and 4 are ready, and the
// emergencies expire now, five seconds ago and in 20 seconds.
TEST(WarAcademy, TheBoardMovesOnItsClockAndStartsClaimsAndCancelsChangeButtonsAtTheNextStep) {
  Academy a(Json::array({Task(1, 1, kT - 10, 1), Task(2, 2, kT + 1800, 1), Task(3, 3, 0, 1), Task(4, 4, 0, 2),
                         Task(11, 21, 0, 3, kT), Task(12, 22, 0, 3, kT - 5), Task(13, 23, 0, 4, kT + 20)}));
  auto& s = a.Screen();
  // Building the list drops nothing, not even the mission that has already lapsed; removal is left
  // to the step.
  ASSERT_EQ(s.Emergency().size(), 3u);
  EXPECT_EQ(s.Emergency()[0].state, WarTask::Ready) << "built with its expiry now";
  EXPECT_EQ(s.Emergency()[1].state, WarTask::Lapsed) << "built with its expiry past";
  // A little over a second makes one step, which brings the clock to kT + 1.
  a.tc.Advance(1.1);
  ASSERT_EQ(s.Emergency().size(), 1u) << "both lapsed at the step and are gone";
  EXPECT_EQ(s.Emergency()[0].tid, 13);
  EXPECT_TRUE(a.Logged("刪除"));

  a.Open();
  auto& tc = a.tc;
  EXPECT_EQ(tc.Text("DailyTask/Tabs/RiChang/Text"), "<color=#FBECC3FF>日常任務</color>");
  EXPECT_EQ(tc.Text("DailyTask/Tabs/JinJi/Text"), "<color=#683319FF>緊急任務</color>");
  EXPECT_EQ(tc.Text(Academy::Row(1, "Name")), Academy::Name(1));
  EXPECT_TRUE(tc.IsShown(Academy::Row(1, "ClaimBtn")));
  EXPECT_FALSE(tc.IsShown(Academy::Row(1, "Time")));
  EXPECT_TRUE(tc.IsShown(Academy::Row(2, "Running")));
  EXPECT_EQ(tc.Text(Academy::Row(3, "Time")), "06:00:00");
  EXPECT_EQ(tc.Text(Academy::Row(3, "StartBtn/Cost")), "30");
  EXPECT_EQ(tc.Text("DailyTask/Slots"), "3") << "wardev 5 less one under way and one complete";

  // A start: one request for a double tap; the energy goes with the reply, the buttons at the next step.
  auto& user = tc.Get<client::GameUser>();
  // Energy is set to a round 100, so the cost of 30 shown on the button must leave 70.
  user.SaveItem(15, 100);
  // (The request's mask takes a second tap; the screen's own guard stands behind it.)
  ASSERT_TRUE(tc.Tap(Academy::Row(3, "StartBtn")));
  s.OnStart(false, 3);
  EXPECT_EQ(a.Sent("RequestWarStart"), 1u);
  EXPECT_EQ(tc.server->Last("RequestWarStart")->body["tid"], 3);
  a.Answer("RequestWarStart", {{"complete", kT + 7200}});
  EXPECT_EQ(user.GetEnergy(), 70);
  EXPECT_TRUE(tc.IsShown(Academy::Row(3, "StartBtn"))) << "the state follows at the next step";
  tc.Advance(1);
  EXPECT_TRUE(tc.IsShown(Academy::Row(3, "Running")));
  EXPECT_FALSE(tc.IsShown(Academy::Row(3, "StartBtn")));
  // Mission 3 now takes a slot beside the running and the complete one: 5 - 3 = 2.
  EXPECT_EQ(tc.Text("DailyTask/Slots"), "2");

  // A cancel: confirmed, then the buttons at the next step.
  ASSERT_TRUE(tc.Tap(Academy::Row(3, "Running/CancelBtn")));
  // The cancel button only opens the box; the request is looked for after the OK.
  ASSERT_TRUE(tc.Tap("DailyTask/CancelBox/OkBtn"));
  EXPECT_EQ(tc.server->Last("RequestWarCancel")->body["tid"], 3);
  a.Answer("RequestWarCancel", {});
  // As with the start, the reply alone does not change the buttons, so this is checked before the
  // clock moves.
  EXPECT_TRUE(tc.IsShown(Academy::Row(3, "Running")));
  tc.Advance(1);
  EXPECT_TRUE(tc.IsShown(Academy::Row(3, "StartBtn")));

  // Claiming the first row moves the others up and fills the fourth with the reply's mission.
  const int64_t gold = user.GetGold();
  ASSERT_TRUE(tc.Tap(Academy::Row(1, "ClaimBtn")));
  // The second claim goes straight to the screen's method, to show that one request is sent even
  // when the tap is not held back elsewhere.
  s.OnClaim(false, 1);
  EXPECT_EQ(a.Sent("RequestWarComplete"), 1u);
  a.Answer("RequestWarComplete", {{"task", Task(5, 5, 0, 1)},
                                  {"awards", Json::array({{{"id", 11}, {"count", 1000}, {"hid", 0}}})}});
  // Row k must now show mission k + 1: the missions 2, 3 and 4 have moved up, and the reply's
  // mission 5 stands in row 4.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(tc.Text(Academy::Row(k, "Name")), Academy::Name(k + 1)) << k;
  EXPECT_EQ(user.GetGold(), gold + 1000);

  // A VIP change while shown rewrites the free slots at once: VIP 0 has two.
  user.role.vip = 0;
  tc.host->hub.Broadcast(client::VipLevelUp{12, 0});
  // Only mission 2 is under way after the cancel and the claim, so the text is 2 - 1 = 1. The
  // clock is not advanced between the event and this check.
  EXPECT_EQ(tc.Text("DailyTask/Slots"), std::to_string(2 - s.Busy()));

  // The emergency tab: one cell, its time and expiry written by the step.
  ASSERT_TRUE(tc.Tap("DailyTask/Tabs/JinJi"));
  EXPECT_FALSE(tc.IsShown("DailyTask/Daily"));
  const std::string cell = "DailyTask/Emergency/List/Viewport/Content/0/";
  EXPECT_EQ(tc.Text(cell + "Name"), "解救人質");
  tc.Advance(1);
  // The clock has moved by 1.1 + 1 + 1 + 1 seconds since kT, that is four whole seconds, and
  // mission 13 expires at kT + 20, which leaves 16.
  EXPECT_EQ(tc.Text(cell + "Expire"), "00:00:16");
  EXPECT_FALSE(tc.IsShown("DailyTask/Emergency/List/Viewport/Content/1"));
}

// The first read holds a mission of mode 4 and stays silent, the second adds one of mode 3 and
// stays silent too, and the third adds two of mode 4 and toasts. The expiries lie 600 seconds off,
// so none lapses during the waits.
TEST(WarAcademy, OnlyALaterReadThatAddsAnAnnouncedEmergencyToasts) {
  Academy a(Json::array({Task(11, 21, 0, 4, kT + 600)}));
  EXPECT_NE(a.tc.LastToast(), "出現一個緊急任務！請去戰爭學院界面查看") << "never at the first read";
  struct Read {
    Json tasks;
    bool toast;
  } reads[] = {
      {Json::array({Task(11, 21, 0, 4, kT + 600), Task(12, 22, 0, 3, kT + 600)}), false},
      {Json::array({Task(13, 23, 0, 4, kT + 600), Task(14, 24, 0, 4, kT + 600)}), true},
  };
  for (const Read& r : reads) {
    a.tc.Advance(3);  // the last toast has gone
    a.tc.host->hub.Broadcast(client::kFlushMissions);
    a.tc.Frame();
    a.Answer("RequestWarTasks", {{"tasks", r.tasks}});
    EXPECT_EQ(a.tc.LastToast() == "出現一個緊急任務！請去戰爭學院界面查看", r.toast);
  }
  // The re-read kept what it no longer lists and appended what was new.
  EXPECT_EQ(a.Screen().Emergency().size(), 4u);
}

// With VIP 0 there are two slots. One running mission leaves a slot for the ready one and the dot
// is on; two running missions fill both and it is off.
TEST(WarAcademy, TheButtonDotCountsTheSlotsOfTheVipRowAndComesFromTheFirstReadAndTheSteps) {
  struct Case {
    Json tasks;
    bool on;
  } cases[] = {
      {Json::array({Task(1, 1, kT + 600, 1), Task(2, 2, 0, 1)}), true},
      {Json::array({Task(1, 1, kT + 600, 1), Task(2, 2, kT + 900, 1)}), false},
  };
  for (const Case& c : cases) {
    Academy a(c.tasks, kT, 0);  // wardev 2
    a.tc.Frame();
    // The dot is checked in both places, on the stage button the player sees and in the value the
    // mission screen last gave out.
    EXPECT_EQ(a.tc.IsShown("Scene/ui/WarTaskBtn/red"), c.on);
    EXPECT_EQ(a.Screen().Dot().Last(), c.on);
  }
  // A mission that completes turns it on at that step.
  Academy a(Json::array({Task(1, 1, kT + 2, 1), Task(2, 2, kT + 900, 1)}), kT, 0);
  EXPECT_FALSE(a.tc.IsShown("Scene/ui/WarTaskBtn/red"));
  // Mission 1 completes at kT + 2, so three seconds take the clock past it while mission 2 still
  // runs. No new list is read; the step alone turns the dot on.
  a.tc.Advance(3);
  EXPECT_TRUE(a.tc.IsShown("Scene/ui/WarTaskBtn/red"));
}

TEST(WarAcademy, AValueSetBeforeTheStageScreenExistsShowsWhenItStarts) {
  TestClient tc;
  tc.Boot();
  // The call comes after the boot but before the login, when the stage screen does not exist yet.
  // The value has to be kept until that screen starts, or the dot would be missing below.
  client::ScenePanelSetButtonActive(*tc.client, "WarTaskBtn", true, 0);
  testsupport::LogInWith(tc);
  EXPECT_TRUE(tc.IsShown("Scene/ui/WarTaskBtn/red"));
}

TEST(WarAcademy, TheFirstStepAtOrAfterTwentyTwoHoursReadsTheMissionsAgain) {
  for (int64_t start : {k2200 - 1, k2200}) {
    SCOPED_TRACE(start);
    Academy a(Json::array({Task(1, 1, 0, 1)}), start);
    // Counted after the constructor, so the first read is part of it and the 22:00 read shows up
    // as exactly one more.
    const std::size_t before = a.Sent("RequestWarTasks");
    // Starting a second early, 0.5 seconds stay short of 22:00 and the next 1.5 go past it.
    // Starting at 22:00 itself, the 1.05 seconds already contain the first step, so the second
    // advance adds nothing.
    a.tc.Advance(start == k2200 ? 1.05 : 0.5);
    if (start != k2200) {
      EXPECT_EQ(a.Sent("RequestWarTasks"), before);
    }
    a.tc.Advance(start == k2200 ? 0 : 1.5);
    EXPECT_EQ(a.Sent("RequestWarTasks"), before + 1);
    // The next time is already a day ahead after the read, which keeps the following steps from
    // asking again.
    EXPECT_EQ(a.Screen().NextRefreshAt(), k2200 + 86400);
  }
}

// The three lists repeat a tid, give `complete` as text, and leave the expiry out of an emergency
// mission. Each must be refused as a whole, so not even the first mission with tid 5 may reach the
// board.
TEST(WarAcademy, AnUntrustedMissionListChangesNothingAndNamesTheField) {
  Academy a(Json::array({Task(1, 1, 0, 1)}));
  struct Case {
    Json tasks;
    std::string field;
  } cases[] = {
      {Json::array({Task(5, 1, 0, 1), Task(5, 2, 0, 1)}), "tid"},
      {Json::array({{{"tid", 6}, {"task", 1}, {"complete", "soon"}, {"mode", 1}}}), "complete"},
      {Json::array({Task(7, 21, 0, 3)}), "expire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Emptied for each case, so the single error expected below belongs to this list and not to
    // the one before.
    a.tc.host->log.Clear();
    a.tc.host->hub.Broadcast(client::kFlushMissions);
    a.tc.Frame();
    a.Answer("RequestWarTasks", {{"tasks", c.tasks}});
    const auto errors = a.Errors();
    // ASSERT is needed here because the next lines read errors[0], which does not exist in an
    // empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RequestWarTasks"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    ASSERT_EQ(a.Screen().Daily().size(), 1u);
    EXPECT_EQ(a.Screen().Daily()[0].tid, 1);
  }
  // A mission without its row is left out with its line.
  a.tc.host->log.Clear();
  a.tc.host->hub.Broadcast(client::kFlushMissions);
  a.tc.Frame();
  a.Answer("RequestWarTasks", {{"tasks", Json::array({Task(8, 999, 0, 1)})}});
  // The size stays at 1: mission 8 is not added, and the mission already on the board is not
  // dropped for being absent from this list.
  EXPECT_EQ(a.Screen().Daily().size(), 1u);
  EXPECT_FALSE(a.Errors().empty());
}

// The success rule of every reply of both boards: "" succeeds; a null, an absent or another `result` is
// a refusal (the star platform's entries are read without one).
TEST(WarAcademy, EveryReplySucceedsOnlyOnTheEmptyText) {
  namespace p = client::protocol;
  // Json(nullptr) and std::nullopt are different cases: the first sends `result` as null, the
  // second leaves the key out of the body.
  const std::optional<Json> results[] = {Json(""), Json(nullptr), std::nullopt, Json("條件不足")};
  for (const std::optional<Json>& result : results) {
    SCOPED_TRACE(result ? result->dump() : "absent");
    // One body carries the fields for all six decoders, so `result` is the only thing that changes
    // from pass to pass.
    Json body = {{"tasks", Json::array()}, {"complete", 1}, {"sp", 1}, {"stars", Json::array()}};
    if (result) body["result"] = *result;
    // The type is checked before the text is taken, so the expected value is worked out without
    // reading a string from a null.
    const bool ok = result && result->is_string() && result->get<std::string>().empty();
    // A reply that fails to decode and one that decodes with a text in `result` both count as a
    // refusal, so the test does not fix which of the two a null leads to.
    const auto verdict = [&](const auto& decoded) { return decoded && decoded->result.empty(); };
    EXPECT_EQ(verdict(p::WarTasksReply::Decode(body)), ok);
    EXPECT_EQ(verdict(p::WarStartReply::Decode(body)), ok);
    EXPECT_EQ(verdict(p::WarCancelReply::Decode(body)), ok);
    EXPECT_EQ(verdict(p::WarCompleteReply::Decode(body)), ok);
    EXPECT_EQ(verdict(p::StarSelectReply::Decode(body)), ok);
    EXPECT_EQ(verdict(p::StarAwardReply::Decode(body)), ok);
  }
}

}  // namespace
