// The daily quests on the idle stage screen, played through the quest button, the popup's rows and
// boxes, the server's replies and the progress other screens report.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// progress, limit, status by task key; the rest stand at 0 of 3, in progress.
using TaskRows = std::map<int, std::tuple<int, int, int>>;

Json Daily(const TaskRows& rows, int score = 0, int boxes = 0) {
  Json tasks = Json::array();
  for (int tid = 1; tid <= 12; ++tid) {
    auto [progress, limit, status] = rows.count(tid) ? rows.at(tid) : std::tuple{0, 3, 0};
    tasks.push_back({{"tid", tid}, {"progress", progress}, {"limit", limit}, {"status", status}});
  }
  return {{"score", score}, {"scoreAwardProgress", boxes}, {"tasks", tasks}};
}

struct Quests : ::testing::Test {
  TestClient tc;
  host::Lifetime owner;
  // "Dailytask=1" for each quest dot announced, "Scene=0" for each fold of the stage screen's dots (after
  // a reply the fold follows the key, computed once the reply has been applied).
  std::vector<std::string> dots;

  void SetUp() override {
    testsupport::LogInWith(tc);
    tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [this](const client::InitSceneRedPoint& e) {
      if (e.key == "Dailytask") dots.push_back("Dailytask=" + std::to_string(e.on.value_or(-1)));
    });
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "Scene") dots.push_back("Scene=" + std::to_string(e.on.value_or(-1)));
    });
  }
  // The server answers the last request of that name.
  void Reply(std::string_view name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  void Open(const Json& daily) {
    if (tc.IsShown("Scene/ui/task")) {
      ASSERT_TRUE(task().Tap("meng"));
    }
    ASSERT_TRUE(tc.Tap("Scene/ui/taskbtn"));
    tc.Frame();
    Reply("RequestDailyTasks", {{"daily", daily}});
  }
  // The rows on show, top to bottom.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const auto& child : task().Node("sv/Viewport/Content")->children())
      if (child->activeSelf()) names.push_back(child->name);
    return names;
  }
  std::string Clip(int box) {
    return task().Node("Slider/box0" + std::to_string(box))->Get<host::SkeletalAnimator>()->clip();
  }
  testsupport::ScopedDriver task() { return tc.Under("Scene/ui/task"); }
};

TEST_F(Quests, ThePopupListsClaimableThenInProgressThenClaimed) {
  Open(Daily({{5, {2, 2, 1}}, {2, {1, 1, 2}}, {9, {3, 3, 1}}, {1, {3, 3, 0}}}, 20));
  ASSERT_TRUE(tc.IsShown("Scene/ui/task"));
  EXPECT_EQ(Order(),
            (std::vector<std::string>{"5", "9", "1", "3", "4", "6", "7", "8", "10", "11", "12", "2"}));
  EXPECT_EQ(task().Text("score"), "20");
  EXPECT_DOUBLE_EQ(task().Node("Slider")->Get<host::Slider>()->value(), 20.0 / 120);
  auto row = task().Under("sv/Viewport/Content/1");
  EXPECT_EQ(row.Text("title"), "召喚英雄3次");
  EXPECT_EQ(row.Text("des/Text"), "獎勵:金幣*20000,積分*10");
  EXPECT_EQ(row.Text("progress"), "進度3/3");
  EXPECT_EQ(row.Node("ao/pic")->Get<host::Image>()->sprite.name(), "圖標_普通召喚");
  // In progress: only the go button; claimable: "領取"; claimed: "已領取", grey, no taps.
  EXPECT_TRUE(row.IsShown("btn02"));
  EXPECT_FALSE(row.IsShown("btn01"));
  auto claimable = task().Under("sv/Viewport/Content/5");
  EXPECT_FALSE(claimable.IsShown("btn02"));
  EXPECT_EQ(claimable.Text("btn01/Text"), "領取");
  auto claimed = task().Under("sv/Viewport/Content/2");
  EXPECT_EQ(claimed.Text("btn01/Text"), "已領取");
  EXPECT_TRUE(claimed.Node("btn01")->grey);
  EXPECT_FALSE(claimed.Tap("btn01"));
  // The list's dot goes out with the reply, the fold after it; the mask closes the popup.
  EXPECT_EQ(dots, (std::vector<std::string>{"Dailytask=1", "Scene=1"}));
  ASSERT_TRUE(task().Tap("meng"));
  EXPECT_FALSE(tc.IsShown("Scene/ui/task"));
}

TEST_F(Quests, TheBoxesShowOpenedReadyAndLocked) {
  struct Case {
    int score, opened;
    std::vector<std::string> clips;
  } cases[] = {
      {60, 1, {"idle_2", "idle_3", "idle_1", "idle_1"}}, {0, 0, {"idle_1", "idle_1", "idle_1", "idle_1"}},
      {30, 0, {"idle_3", "idle_1", "idle_1", "idle_1"}}, {95, 1, {"idle_2", "idle_3", "idle_1", "idle_1"}},
      {50, 1, {"idle_2", "idle_1", "idle_1", "idle_1"}}, {120, 4, {"idle_2", "idle_2", "idle_2", "idle_2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Open(Daily({}, c.score, c.opened));
    EXPECT_EQ((std::vector<std::string>{Clip(1), Clip(2), Clip(3), Clip(4)}), c.clips);
  }
}

TEST_F(Quests, ClaimsKeepTheDotUntilTheLastClaimableIsTaken) {
  Open(Daily({{1, {3, 3, 1}}, {7, {5, 5, 1}}}, 0));
  dots.clear();
  const int64_t gold = tc.Get<client::GameUser>().GetGold();
  auto row1 = task().Under("sv/Viewport/Content/1");
  ASSERT_TRUE(row1.Tap("btn01"));
  (void)row1.Tap("btn01");  // the request layer's mask or the busy claim: nothing more is sent
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestDailyAward"), 1u);
  EXPECT_EQ(tc.server->Last("RequestDailyAward")->body["mode"], 0);
  EXPECT_EQ(tc.server->Last("RequestDailyAward")->body["tid"], 1);
  Reply("RequestDailyAward", {{"awards", {{{"id", 11}, {"count", 20000}, {"hid", 0}}}}, {"score", 10}});
  EXPECT_EQ(tc.Get<client::GameUser>().GetGold(), gold + 20000);
  EXPECT_EQ(task().Text("score"), "10");
  EXPECT_EQ(row1.Text("btn01/Text"), "已領取");
  EXPECT_EQ(Order().back(), "1");
  EXPECT_EQ(dots, (std::vector<std::string>{"Dailytask=1", "Scene=1"}));
  // The overlay's award page shows what came.
  ASSERT_TRUE(tc.IsShown("AuxEx/ShowAwards"));
  EXPECT_EQ(tc.Text("AuxEx/ShowAwards/Title"), "獲得獎勵");
  ASSERT_TRUE(tc.Tap("AuxEx/ShowAwards/Backdrop"));
  tc.Advance(1);
  dots.clear();
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/7/btn01"));
  tc.Frame();
  Reply("RequestDailyAward", {{"awards", Json::array()}, {"score", 10}});
  EXPECT_EQ(task().Text("score"), "20");
  EXPECT_EQ(dots, (std::vector<std::string>{"Dailytask=0", "Scene=0"}));
  EXPECT_EQ(Order(),
            (std::vector<std::string>{"2", "3", "4", "5", "6", "8", "9", "10", "11", "12", "1", "7"}));
}

// Two gem awards of 2^62 in a claim's reply: nothing is credited and the analytics' sum stays inside the
// range.
TEST_F(Quests, AwardCountsPastTheRangeAreNeitherCreditedNorSummed) {
  Open(Daily({{1, {3, 3, 1}}}));
  const int64_t gems = tc.Get<client::GameUser>().GetGem();
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/1/btn01"));
  tc.Frame();
  const Json big = {{"id", 10}, {"count", int64_t{1} << 62}, {"hid", 0}};
  Reply("RequestDailyAward", {{"awards", Json::array({big, big})}, {"score", 10}});
  EXPECT_EQ(tc.Get<client::GameUser>().GetGem(), gems);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "count"));
}

TEST_F(Quests, ARefusedClaimOnlyToastsAndADisconnectFreesTheClaim) {
  Open(Daily({{1, {3, 3, 1}}}));
  const int64_t gold = tc.Get<client::GameUser>().GetGold();
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/1/btn01"));
  tc.Frame();
  Reply("RequestDailyAward", {{"result", "任務尚未完成"}});
  EXPECT_EQ(tc.LastToast(), "任務尚未完成");
  EXPECT_EQ(tc.Get<client::GameUser>().GetGold(), gold);
  EXPECT_EQ(task().Text("sv/Viewport/Content/1/btn01/Text"), "領取");
  // A claim whose reply is lost with the connection may be tapped again once logged in again.
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/1/btn01"));
  tc.Frame();
  tc.server->Drop();
  tc.Frame();
  ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
  tc.Frame();
  tc.Frame();
  Reply("RequestLogin", testsupport::AccountLoginReply("midgame"));
  tc.Advance(1);
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/1/btn01"));
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestDailyAward"), 3u);
}

TEST_F(Quests, AGoOnATaskThatBecameClaimableWhileOpenToastsTheState) {
  Open(Daily({{3, {9, 10, 0}}}));
  tc.host->hub.Broadcast(client::UpdateDailyTaskProgress{3, std::nullopt});
  // The rows on view keep their opening state; the book has moved on.
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/3/btn02"));
  EXPECT_EQ(tc.LastToast(), "狀態錯誤");
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "ScenePanel.OnDailyItemBtn error,status:1"));
  EXPECT_FALSE(tc.IsShown("EquipStore"));
}

TEST_F(Quests, ABoxPreviewsUntilItIsNextAndReadyThenClaims) {
  Open(Daily({}, 95, 1));
  tc.host->log.Clear();
  ASSERT_TRUE(task().Tap("Slider/box01"));  // opened already: nothing
  ASSERT_TRUE(task().Tap("Slider/box03"));
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestDailyAward"), 0u);
  // Box 3's list of the first Daily row, in the stage screen's award popup.
  ASSERT_TRUE(tc.IsShown("Scene/ui/box"));
  EXPECT_EQ(tc.Text("Scene/ui/box/tip/Text"), "獎勵預覽");
  const host::Node* cells = tc.host->scene.Resolve("Scene/ui/box/Content");
  ASSERT_GE(cells->childCount(), 2u);
  EXPECT_TRUE(cells->GetChild(1)->activeSelf());
  ASSERT_TRUE(tc.Tap("Scene/ui/box/btn"));
  const int64_t gems = tc.Get<client::GameUser>().GetGem();
  ASSERT_TRUE(task().Tap("Slider/box02"));
  (void)task().Tap("Slider/box02");
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestDailyAward"), 1u);
  EXPECT_EQ(tc.server->Last("RequestDailyAward")->body["mode"], 1);
  EXPECT_EQ(tc.server->Last("RequestDailyAward")->body["tid"], 2);
  tc.host->sdk.ClearCalls();
  Reply("RequestDailyAward", {{"awards", {{{"id", 10}, {"count", 20}, {"hid", 0}}}}});
  EXPECT_EQ(tc.Get<client::GameUser>().GetGem(), gems + 20);
  EXPECT_EQ(tc.Text("AuxEx/ShowAwards/Title"), "物品獎勵");
  EXPECT_EQ((std::vector<std::string>{Clip(1), Clip(2), Clip(3), Clip(4)}),
            (std::vector<std::string>{"idle_2", "idle_2", "idle_3", "idle_1"}));
  ASSERT_FALSE(tc.host->sdk.Calls().empty());
  EXPECT_EQ(tc.host->sdk.Calls().back().args, Json::array({20.0, "每日任務開寶箱(第2個)獲得"}));
}

TEST_F(Quests, ProgressReportsLightTheDotOnlyWhenTheFirstTaskBecomesClaimable) {
  Open(Daily({{3, {4, 10, 0}}, {1, {2, 3, 0}}}));
  dots.clear();
  auto report = [&](int64_t key, std::optional<int64_t> count = std::nullopt) {
    tc.host->hub.Broadcast(client::UpdateDailyTaskProgress{key, count});
  };
  report(3, 5);
  EXPECT_TRUE(dots.empty());
  report(3);  // the tenth refine stone: claimable, and none was
  EXPECT_EQ(dots, (std::vector<std::string>{"Scene=1", "Dailytask=1"}));
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar/GuaJi/RedPoint"));
  EXPECT_TRUE(tc.IsShown("Scene/ui/taskbtn/red"));
  report(1);  // claimable too, but the dot is already on
  EXPECT_EQ(dots.size(), 2u);
  // The next opening shows the server's list.
  Open(Daily({{3, {12, 10, 2}}}));
  EXPECT_EQ(task().Text("sv/Viewport/Content/3/progress"), "進度12/10");
}

TEST_F(Quests, BadInputWritesOneLineAndChangesNothing) {
  Open(Daily({{1, {3, 3, 1}}}));
  ASSERT_TRUE(task().Tap("meng"));
  dots.clear();
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* line;
  };
  auto list = [&](Json daily) {
    return [this, daily] {
      ASSERT_TRUE(tc.Tap("Scene/ui/taskbtn"));
      tc.Frame();
      Reply("RequestDailyTasks", {{"daily", daily}});
    };
  };
  Json badTid = Daily({}), twice = Daily({}), short11 = Daily({}), noStatus = Daily({});
  badTid["tasks"][4]["tid"] = 13;
  twice["tasks"][4]["tid"] = 4;
  short11["tasks"].erase(11);
  noStatus["tasks"][0].erase("status");
  auto report = [this](std::optional<int64_t> key, std::optional<int64_t> count) {
    return [this, key, count] { tc.host->hub.Broadcast(client::UpdateDailyTaskProgress{key, count}); };
  };
  auto dot = [this](std::string key, std::optional<bool> on) {
    return [this, key, on] { tc.host->hub.Broadcast(client::InitSceneRedPoint{key, on}); };
  };
  const Case cases[] = {
      {"tid 13", list(badTid),
       "RequestDailyTasks does not decode: 'daily.tasks' has a 'tid' outside 1 to 12"},
      {"tid twice", list(twice), "'daily.tasks' has the 'tid' 4 twice"},
      {"eleven tasks", list(short11), "'daily.tasks' holds 11 tasks, not 12"},
      {"no status", list(noStatus), "task 1: 'status' missing or not a whole number"},
      {"no daily", list(nullptr), "'daily' missing or not an object"},
      {"no key", report(std::nullopt, std::nullopt), "UpdateTaskRedStatus error,key is nil"},
      {"key 0", report(0, std::nullopt), "UpdateTaskProgress error,key:0"},
      {"key 13", report(13, std::nullopt), "UpdateTaskProgress error,key:13"},
      {"count 0", report(2, 0), "field 'count' is not a positive whole number: 0"},
      {"count -2", report(2, -2), "field 'count' is not a positive whole number: -2"},
      {"unknown dot", dot("Arena", true), "ScenePanel.OnSetSceneRedPoint error,key isn't exist,key:Arena"},
      {"dot without value", dot("Festival", std::nullopt),
       "ScenePanel.OnSetSceneRedPoint error,value is nil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tc.host->log.Clear();
    c.act();
    EXPECT_TRUE(tc.Logged(LogLevel::Error, c.line));
    EXPECT_EQ(tc.host->log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(tc.IsShown("Scene/ui/task"));
  }
  EXPECT_TRUE(dots.empty());
  // The book is the one before: a claimable task 1, and the report of task 2 still counts.
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Dailytask", false});
  dots.clear();
  tc.host->hub.Broadcast(client::UpdateDailyTaskProgress{2, 3});
  EXPECT_TRUE(dots.empty());  // task 1 is claimable: the book's dot was already on
}

TEST_F(Quests, GoButtonsOpenEachTasksScreenBehindItsGate) {
  auto& user = tc.Get<client::GameUser>();
  // Below the tower's level only the gate's toast shows, and the popup stays.
  user.role.level = 12;
  Open(Daily({}));
  ASSERT_TRUE(task().Tap("sv/Viewport/Content/5/btn02"));
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Fireraid"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>21</color>級開啟");
  EXPECT_TRUE(tc.IsShown("Scene/ui/task"));
  user.role.level = 100;
  const std::pair<int, const char*> cases[] = {{1, "Lotto"},    {3, "EquipStore"},  {4, "Friends"},
                                               {5, "Fireraid"}, {6, "TreStore"},    {8, "Treasureraid"},
                                               {9, "Arena"},    {11, "Dailyscene"}, {12, "Treasureraid"}};
  for (auto [tid, panel] : cases) {
    SCOPED_TRACE(panel);
    Open(Daily({}));
    ASSERT_TRUE(task().Tap("sv/Viewport/Content/" + std::to_string(tid) + "/btn02"));
    tc.Frame();
    tc.Frame();
    EXPECT_TRUE(tc.IsShown(panel));
    // The popup stays open over the stage screen.
    EXPECT_TRUE(tc.IsShown("Scene/ui/task"));
  }
}

TEST(QuestsBeforeTheList, TheFirstDotWaitsForTheListAndEarlierReportsAreDropped) {
  TestClient tc;
  host::Lifetime owner;
  std::vector<std::string> seen;
  // The quests' own key (the event feeders announce theirs from the login on).
  tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [&](const client::InitSceneRedPoint& e) {
    if (e.key == "Dailytask") seen.push_back(e.key + "=" + std::to_string(*e.on));
  });
  testsupport::LogOn(tc, "midgame");
  // The stage screen has started and asked for the list: no dot yet, and a report finds no book.
  ASSERT_EQ(tc.server->Count("RequestDailyTasks"), 1u);
  EXPECT_TRUE(seen.empty());
  tc.host->hub.Broadcast(client::UpdateDailyTaskProgress{3, 100});
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "no quest book yet, the report is dropped"));
  // The peer's list has two claimable tasks.
  ASSERT_TRUE(testsupport::AnswerFromPeer(tc, "RequestDailyTasks"));
  EXPECT_EQ(seen, std::vector<std::string>{"Dailytask=1"});
}

}  // namespace
