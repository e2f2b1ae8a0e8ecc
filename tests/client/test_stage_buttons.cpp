// The idle stage screen's event and mode buttons and its dots, played through the login, the buttons,
// the event screens' calls and the dots other features announce.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/stage/ScenePanel.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

constexpr int64_t kNow = 1767225600;  // the test clock's start, as the login reply stamps it
constexpr int64_t kDay = 86400;

// The login reply with the role created `daysAgo` days before now and the given counters.
std::function<void(Json&)> Role(int64_t daysAgo, int64_t first, int64_t race, int64_t level = 45) {
  return [=](Json& reply) {
    reply["role"]["create"] = kNow - daysAgo * kDay;
    reply["role"]["level"] = level;
    reply["first"] = first;
    reply["race"] = race;
  };
}

struct SceneButtons : ::testing::Test {
  TestClient tc;
  host::Lifetime owner;
  std::vector<std::string> scene;  // the "Scene" folds, "1" or "0"

  void Listen() {
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "Scene") scene.push_back(e.on.value_or(false) ? "1" : "0");
    });
  }
  testsupport::ScopedDriver ui() { return tc.Under("Scene/ui"); }
  client::ScenePanel& panel() { return tc.Get<client::ScenePanel>(); }
};

TEST_F(SceneButtons, TheEventButtonsFirstShowByTheRolesCounters) {
  struct Case {
    int64_t daysAgo, first, race;
    bool firstCharge, carnival, race7;
  } cases[] = {
      {6, 0, 1, true, true, true},     // creation day 7
      {7, 2, 7, false, false, false},  // creation day 8, first recharge done, the race over
      {0, 1, 6, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysAgo);
    TestClient fresh;
    testsupport::LogInWith(fresh, "midgame", Role(c.daysAgo, c.first, c.race));
    ASSERT_EQ(fresh.Get<client::GameUser>().GetCreateDays(), c.daysAgo + 1);
    auto bar = fresh.Under("Scene/ui/huodong");
    EXPECT_EQ(bar.IsShown("shouchongbtn"), c.firstCharge);
    EXPECT_EQ(bar.IsShown("kaifukuanghuanbtn"), c.carnival);
    EXPECT_EQ(bar.IsShown("kaifujingsaibtn"), c.race7);
    EXPECT_FALSE(bar.IsShown("jierihuodongbtn"));
    EXPECT_FALSE(fresh.Under("Scene/ui").Node("duobaobtn")->Get<host::Image>()->enabled);
  }
}

TEST_F(SceneButtons, TheTournamentButtonShowsFromLevelEightyAtEachShowing) {
  testsupport::LogInWith(tc);
  EXPECT_FALSE(ui().IsShown("huodong/mostBtn"));
  tc.Get<client::GameUser>().role.level = 80;
  ASSERT_TRUE(tc.Under("AuxEx/BottomBar").Tap("ZhuYe"));
  tc.Frame();
  panel().ClosePanel();
  ASSERT_TRUE(tc.Under("AuxEx/BottomBar").Tap("GuaJi"));
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Scene"));
  EXPECT_TRUE(ui().IsShown("huodong/mostBtn"));
}

TEST_F(SceneButtons, ALevelUpToExactlyEightyWhileShownShowsTheTournament) {
  testsupport::LogInWith(tc);
  tc.host->hub.Broadcast(client::LordLevelUp{45, 79});
  EXPECT_FALSE(ui().IsShown("huodong/mostBtn"));
  tc.host->hub.Broadcast(client::LordLevelUp{79, 81});  // past it, not at it
  EXPECT_FALSE(ui().IsShown("huodong/mostBtn"));
  tc.host->hub.Broadcast(client::LordLevelUp{79, 80});
  EXPECT_TRUE(ui().IsShown("huodong/mostBtn"));
}

TEST_F(SceneButtons, EventScreensShowTheirButtonsByName) {
  testsupport::LogInWith(tc);
  Listen();
  const std::pair<const char*, const char*> cases[] = {
      {"shouchongbtn", "huodong/shouchongbtn"},
      {"kaifubtn", "huodong/kaifukuanghuanbtn"},
      {"jieribtn", "huodong/jierihuodongbtn"},
      {"jingsaibtn", "huodong/kaifujingsaibtn"},
      {"shenqibtn", "huodong/shenqibtn"},
      {"intruderbtn", "huodong/intruderbtn"},
      {"WarTaskBtn", "WarTaskBtn/red"},
      {"newActivitybtn", "huodong/newActivitybtn"},
      {"newActivitybtnRed", "huodong/newActivitybtn/red"},
  };
  for (auto [name, path] : cases) {
    SCOPED_TRACE(name);
    panel().SetButtonActive(name, true, 0);
    EXPECT_TRUE(ui().Node(path)->activeSelf());
    panel().SetButtonActive(name, false, 0);
    EXPECT_FALSE(ui().Node(path)->activeSelf());
  }
  // The dots set directly are not part of "Scene"; a name of no button does nothing.
  EXPECT_TRUE(scene.empty());
  panel().SetButtonActive("bossbtn", false, 0);
  EXPECT_TRUE(ui().IsShown("bossbtn"));
}

TEST_F(SceneButtons, TheTreasureHuntButtonCountsTheDaysUntilItOpens) {
  testsupport::LogInWith(tc);
  panel().SetButtonActive("duobaobtn", false, 5);
  auto hunt = ui().Under("duobaobtn");
  EXPECT_EQ(hunt.Text("Text"), "5天后開啟");
  EXPECT_TRUE(hunt.IsShown("Text"));
  EXPECT_FALSE(hunt.IsShown("Fx"));
  EXPECT_FALSE(ui().Node("duobaobtn")->Get<host::Image>()->enabled);
  EXPECT_FALSE(hunt.Node("Text/Image")->Get<host::Image>()->material.empty());
  panel().SetButtonActive("duobaobtn", true, 0);
  EXPECT_FALSE(hunt.IsShown("Text"));
  EXPECT_TRUE(hunt.IsShown("Fx"));
  EXPECT_TRUE(ui().Node("duobaobtn")->Get<host::Image>()->enabled);
}

// Event screens decide their buttons at load, before the stage screen exists: the last call per name
// shows when the screen starts.
TEST_F(SceneButtons, CallsBeforeTheScreenIsBuiltShowTheLastValueWhenItStarts) {
  // Left unanswered, the festival's own read at login does not decide the button after the start.
  tc.server->answers.erase("RequestFestivalInfo");
  tc.Boot();
  panel().SetButtonActive("jieribtn", false, 0);
  panel().SetButtonActive("jieribtn", true, 0);
  panel().SetButtonActive("shouchongbtn", false, 0);
  testsupport::LogInWith(tc);
  EXPECT_TRUE(ui().IsShown("huodong/jierihuodongbtn"));
  EXPECT_FALSE(ui().IsShown("huodong/shouchongbtn"));
}

TEST_F(SceneButtons, EveryDotAnnouncesSceneAndFlagsFromBeforeTheScreenShowAtStart) {
  Listen();
  tc.Boot();
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Horoscope", true});
  EXPECT_EQ(scene, std::vector<std::string>{"1"});
  testsupport::LogInWith(tc);
  EXPECT_TRUE(ui().IsShown("zhanxingbtn/red"));
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar/GuaJi/RedPoint"));
  // The peer's quest list lit the quest dot; both go off.
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Horoscope", false});
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Dailytask", false});
  scene.clear();
  // The same flag twice announces twice; off again when no other is on.
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Festival", true});
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Festival", true});
  EXPECT_TRUE(ui().Node("huodong/jierihuodongbtn/red")->activeSelf());
  tc.host->hub.Broadcast(client::InitSceneRedPoint{"Festival", false});
  EXPECT_EQ(scene, (std::vector<std::string>{"1", "1", "0"}));
  EXPECT_FALSE(tc.IsShown("AuxEx/BottomBar/GuaJi/RedPoint"));
  // The war academy's dot is its own: lit directly, "Scene" unchanged.
  scene.clear();
  panel().SetButtonActive("WarTaskBtn", true, 0);
  EXPECT_TRUE(ui().IsShown("WarTaskBtn/red"));
  EXPECT_TRUE(scene.empty());
}

TEST_F(SceneButtons, EachButtonOpensItsScreen) {
  // The invasion runs: its refresh at the login shows its button, and the button opens it.
  testsupport::AnswerInvasionRunning(tc);
  testsupport::LogInWith(tc, "midgame", Role(1, 0, 1, 100));
  panel().SetButtonActive("jieribtn", true, 0);
  panel().SetButtonActive("shenqibtn", true, 0);
  // The two event screens open on their event's information.
  const host::Json festival = {{"result", ""},
                               {"flag", 0},
                               {"coins", {10000001, 0, 10000002, 0}},
                               {"start", "20270128"},
                               {"end", "20270203"}};
  const host::Json artifact = {{"result", ""},
                               {"flag", 1},
                               {"cum", 0},
                               {"end", "20270203"},
                               {"festCums", {{{"cost", 100}, {"used", 0}, {"reward", {11, 1000}}}}}};
  // The treasure hunt on the second day of its window.
  const host::Json duobao = testsupport::DuoBaoInfoUntouched(1);
  const std::pair<const char*, const char*> cases[] = {
      {"huodong/shouchongbtn", "Activity"},
      {"huodong/jierihuodongbtn", "Festival"},
      {"huodong/shenqibtn", "ArtCharge"},
      {"huodong/kaifujingsaibtn", "Competition"},
      {"huodong/newActivitybtn", "TigerActivity"},
      {"huodong/mostBtn", "Most"},
      {"bossbtn", "Boss"},
      {"duobaobtn", "Desposer"},
      {"WarTaskBtn", "DailyTask"},
      {"zhanxingbtn", "Horoscope"},
  };
  // The race opens on a live board.
  tc.server->answers["RequestOpenRanks"] = {
      {"result", ""},
      {"powers", host::Json::array({{{"name", "甲"}, {"value", 9}}, {{"rank", 0}, {"value", 9}}})}};
  for (auto [path, screen] : cases) {
    SCOPED_TRACE(path);
    if (std::string_view(screen) == "Festival") tc.server->answers["RequestFestivalInfo"] = festival;
    if (std::string_view(screen) == "ArtCharge") tc.server->answers["RequestFestivalInfo"] = artifact;
    if (std::string_view(screen) == "Desposer") tc.server->answers["RequestDuoBaoInfo"] = duobao;
    ASSERT_TRUE(ui().Tap(path));
    tc.Frame();
    tc.Frame();
    EXPECT_TRUE(tc.IsShown(screen));
  }
  EXPECT_TRUE(tc.IsShown("Activity/Pages/firstCharge"));
  ASSERT_TRUE(ui().Tap("huodong/kaifukuanghuanbtn"));
  EXPECT_TRUE(tc.IsShown("Activity/Pages/carnival"));
  EXPECT_FALSE(tc.IsShown("Activity/Pages/firstCharge"));
  // The invasion asks for its information first.
  const std::size_t asked = tc.server->Count("RequestInvadingInfo");
  ASSERT_TRUE(ui().Tap("huodong/intruderbtn"));
  tc.Frame();
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestInvadingInfo"), asked + 1);
  EXPECT_TRUE(tc.IsShown("Intruder"));
}

}  // namespace
