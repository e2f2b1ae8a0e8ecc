// The daily dungeons as a player meets them: the day's tabs, a group cleared today, the difficulties the
// lord has not reached, the fight to the result page, the dot, the day change, and replies that cannot be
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
#include "client/system/Time.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/pve/DailyscenePanel.h"
#include "client/view/pve/Open.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// 10:00 in UTC+8 of a Monday, a Tuesday and a Sunday.
constexpr int64_t kMonday = 1801447200, kTuesday = 1801533600, kSunday = 1801965600;

// The small sample battle as the server sends it: its report as text.
Json ShortBattle() { return testsupport::RawBattleReply("short.json"); }

// The mid-game lord logged in on a day, with the screen's reader.
class World {
public:
  // `killed`: the dot's first answer at login (none below lord 35, which sends nothing).
  explicit World(int64_t day, Json killed = Json::array(), int64_t level = 45) {
    tc.server->answers.erase("RequestDailyScene");
    tc.host->hub.Listen<client::RedPointTrigger>(life, [this](const client::RedPointTrigger& e) {
      if (e.key == "Dailyscene") dots.push_back(e.on.value_or(false));
    });
    testsupport::LogOn(tc, "midgame", [&](Json& r) {
      r["timestamp"] = day;
      r["role"]["level"] = level;
    });
    testsupport::AnswerFromPeer(tc, "RequestDailyTasks");
    tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
    tc.Advance(0.5);
    if (level >= 35) Answer("RequestDailyScene", {{"killed", killed}});
    tc.Advance(0.5);
    tc.host->log.Clear();
  }
  // Answers the last request of that name with `body`.
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  // Opens the screen; its state request waits for the test.
  void Open() {
    client::DailyscenePanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  // Opens the screen and answers its state request.
  void Open(const Json& killed) {
    Open();
    Answer("RequestDailyScene", {{"killed", killed}});
  }
  static std::string Tab(int i, const std::string& part = "") {
    std::string at = "Dailyscene/Tabs/Viewport/Content/Tab" + std::to_string(i);
    return part.empty() ? at : at + "/" + part;
  }
  static std::string Line(int k, const std::string& part) {
    return "Dailyscene/Challenge/Lines/Line" + std::to_string(k) + "/" + part;
  }
  bool Greyed(const std::string& path) const {
    const host::Node* n = tc.host->scene.Resolve(path);
    return n && n->grey && !n->takesTaps;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == LogLevel::Error) lines.push_back(e.text);
    return lines;
  }
  client::DailyscenePanel& Screen() { return tc.Get<client::DailyscenePanel>(); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }

  TestClient tc;
  host::Lifetime life;
  std::vector<bool> dots;  // "Red_Point_Trigger" of "Dailyscene", in order
};

// The mode screens' table: the state of a Thursday (groups 2, 4, 6 open), a fight refused by the battle
// player for want of a battle, which costs nothing.
const bool kDailyRow = testsupport::AddModeRow({
    .panel = "Dailyscene",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestDailyScene");  // answered by the table
      return nullptr;
    },
    .open = [](TestClient& tc) { client::DailyscenePanelCreate(*tc.client); },
    .stateRequest = "RequestDailyScene",
    .stateReply = {{"result", ""}, {"killed", Json::array()}},
    .staleReply = {{"result", ""}, {"killed", Json::array({5})}},
    .lookPath = "Status",
    .lookText = "今日未挑戰",
    .act = [](TestClient& tc) -> ::testing::AssertionResult {
      if (auto tapped = tc.Tap("Dailyscene/ChallengeBtn"); !tapped) return tapped;
      return tc.Tap("Dailyscene/Challenge/Lines/Line1/Btn");
    },
    .actionRequest = "RequestDailySceneFight",
    .actionReply = {{"result", ""}, {"win", 1}, {"awards", Json::array()}},
    .costItem = 10,
    .costChange = 0,
});

TEST(Daily, TheDayOrdersTheTabsAndGreysTheClosedOnesWhateverTheyCleared) {
  struct Case {
    const char* day;
    int64_t at;
    std::vector<std::string> names;  // the groups' names on tabs 1 to 6
    int open;
    std::string closedText;
  };
  const std::vector<Case> cases = {
      {"Monday",
       kMonday,
       {"金幣試煉", "精煉試煉", "覺醒試煉", "經驗試煉", "突破試煉", "英雄試煉"},
       3,
       "周2,4,6,7"},
      {"Tuesday",
       kTuesday,
       {"經驗試煉", "突破試煉", "英雄試煉", "金幣試煉", "精煉試煉", "覺醒試煉"},
       3,
       "周1,3,5,7"},
      {"Sunday", kSunday, {"金幣試煉", "經驗試煉", "精煉試煉", "突破試煉", "覺醒試煉", "英雄試煉"}, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    World w(c.at);
    w.Open(Json::array());
    ASSERT_TRUE(w.tc.IsShown("Dailyscene"));
    // The reply selects the first tab.
    EXPECT_EQ(w.Screen().SelectedTab(), 1);
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      const bool open = i <= c.open;
      EXPECT_EQ(w.tc.Text(World::Tab(i, "Name")), c.names[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(w.tc.IsShown(World::Tab(i, "Closed")), !open);
      EXPECT_EQ(w.tc.IsShown(World::Tab(i, "Frame")), open) << "the portrait";
      if (!open) {
        EXPECT_EQ(w.tc.Text(World::Tab(i, "Closed/Text")), c.closedText);
      }
      EXPECT_EQ(w.tc.IsShown(World::Tab(i, "Select")), i == 1) << "the selection mark";
      if (i > 1) {
        ASSERT_TRUE(w.tc.Tap(World::Tab(i)));
      }
      EXPECT_EQ(w.tc.IsShown(World::Tab(i, "Select")), true);
      EXPECT_EQ(w.tc.Text("Dailyscene/Status"), "今日未挑戰");
      // Nothing cleared: only a closed tab greys the challenge.
      EXPECT_EQ(w.Greyed("Dailyscene/ChallengeBtn"), !open);
    }
    // The open tabs show the guardian's portrait in the frame of its quality (關羽 and 雷烈 are purple).
    const host::Node* frame = w.tc.host->scene.Resolve(World::Tab(1, "Frame"));
    ASSERT_TRUE(frame);
    const auto* picture = frame->Get<host::Image>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->sprite.name(), "物品框_紫色");
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
  }
}

TEST(Daily, AGroupClearedAtAnyDifficultyReadsClearedAndGreysItsChallenge) {
  // Group 3 (tab 2 on a Monday) cleared at each of its four difficulties, one showing each.
  World w(kMonday);
  for (int64_t row = 9; row <= 12; ++row) {
    SCOPED_TRACE(row);
    w.Screen().OnClosePanel();
    w.Open(Json::array({row, 24}));
    // Tab 1 (group 1) is not cleared; tab 6 (group 6) is, yet closed today.
    EXPECT_EQ(w.tc.Text("Dailyscene/Status"), "今日未挑戰");
    EXPECT_FALSE(w.Greyed("Dailyscene/ChallengeBtn"));
    ASSERT_TRUE(w.tc.Tap(World::Tab(2)));
    EXPECT_EQ(w.tc.Text("Dailyscene/Status"), "今日此副本已通關");
    EXPECT_TRUE(w.Greyed("Dailyscene/ChallengeBtn"));
    EXPECT_FALSE(w.tc.Tap("Dailyscene/ChallengeBtn"));
    ASSERT_TRUE(w.tc.Tap(World::Tab(6)));
    EXPECT_EQ(w.tc.Text("Dailyscene/Status"), "今日此副本已通關");
    // A tap on the selected tab does nothing.
    ASSERT_TRUE(w.tc.Tap(World::Tab(6)));
    EXPECT_EQ(w.Screen().SelectedTab(), 6);
  }
}

TEST(Daily, TheDifficultiesAboveTheLordShowTheLevelThatOpensThemAndNoButton) {
  World w(kMonday);
  w.Open(Json::array());
  ASSERT_TRUE(w.tc.Tap("Dailyscene/ChallengeBtn"));
  ASSERT_TRUE(w.tc.IsShown("Dailyscene/Challenge"));
  // Group 1 at levels 35, 50, 65, 80 for a lord of 45.
  struct Line {
    std::string text, count;
    bool button;
  };
  const std::vector<Line> lines = {{"推薦戰力\n30000", "30000", true},
                                   {"戰隊等級達到\n50級開啟", "60000", false},
                                   {"戰隊等級達到\n65級開啟", "100000", false},
                                   {"戰隊等級達到\n80級開啟", "150000", false}};
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const Line& l = lines[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(w.tc.Text(World::Line(k, "Text")), l.text);
    EXPECT_EQ(w.tc.Text(World::Line(k, "Award/Count")), l.count);
    EXPECT_EQ(w.tc.IsShown(World::Line(k, "Btn")), l.button);
    EXPECT_FALSE(w.tc.IsShown(World::Line(k, "Award/Mask")));
  }
  // Gold is a purple item.
  EXPECT_EQ(w.tc.host->scene.Resolve(World::Line(1, "Award/Frame"))->Get<host::Image>()->sprite.name(),
            "物品框_紫色");
  // The background closes the popup.
  ASSERT_TRUE(w.tc.Tap("Dailyscene/Challenge/Bg"));
  EXPECT_FALSE(w.tc.IsShown("Dailyscene/Challenge"));
  // The heroes' group shows fragments: a fragment frame and the mask over the picture; at 80 the lord
  // reaches every difficulty.
  w.tc.Get<client::GameUser>().role.level = 80;
  ASSERT_TRUE(w.tc.Tap(World::Tab(6)));
  w.Screen().OnChallengeBtn();  // the tab is closed today: its button takes no tap
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(w.tc.IsShown(World::Line(k, "Btn")));
    EXPECT_TRUE(w.tc.IsShown(World::Line(k, "Award/Mask")));
    EXPECT_EQ(w.tc.Text(World::Line(k, "Text")).rfind("推薦戰力\n", 0), 0u);
  }
  EXPECT_EQ(w.tc.host->scene.Resolve(World::Line(1, "Award/Frame"))->Get<host::Image>()->sprite.name(),
            "碎片框_金色");
}

TEST(Daily, AFightGoesToTheResultPageNamedByTheLordAndTheGuardian) {
  World w(kMonday);
  w.Open(Json::array());
  ASSERT_TRUE(w.tc.Tap(World::Tab(2)));  // group 3, guarded by 柳如煙
  ASSERT_TRUE(w.tc.Tap("Dailyscene/ChallengeBtn"));
  std::vector<client::UpdateDailyTaskProgress> progress;
  w.tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
      w.life, [&](const client::UpdateDailyTaskProgress& e) { progress.push_back(e); });
  // A refusal: its line and toast, nothing else.
  ASSERT_TRUE(w.tc.Tap(World::Line(1, "Btn")));
  const auto* sent = w.tc.server->Last("RequestDailySceneFight");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["index"], 9);
  w.Answer("RequestDailySceneFight", {{"result", "今日挑戰次數已用完"}});
  EXPECT_EQ(w.tc.LastToast(), "今日挑戰次數已用完");
  EXPECT_TRUE(w.tc.Logged(LogLevel::Error, "result:今日挑戰次數已用完"));
  EXPECT_TRUE(progress.empty());
  EXPECT_FALSE(w.tc.Get<client::PlayerPanel>().IsInBattle());
  // A win: the quest's progress, then the battle, the guardian on the right.
  w.tc.Advance(2);
  ASSERT_TRUE(w.tc.Tap(World::Line(1, "Btn")));
  Json reply = ShortBattle();
  reply["win"] = 1;
  reply["awards"] = Json::array({{{"hid", 0}, {"id", 30}, {"count", 10}}});
  const auto requests = w.Sent("RequestDailyScene");
  w.Answer("RequestDailySceneFight", reply);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].key, 11);
  EXPECT_EQ(progress[0].count, 1);
  ASSERT_TRUE(w.tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_FALSE(w.tc.IsShown("Dailyscene")) << "the battle covers the screen";
  EXPECT_EQ(w.tc.Text("Player/ui/rightname/Text"), "柳如煙");
  EXPECT_EQ(w.tc.Text("Player/ui/leftname/Text"), w.tc.Get<client::GameUser>().GetLordName());
  w.tc.Advance(2);
  ASSERT_TRUE(w.tc.Tap("Player/ui/cont/exitbtn"));
  w.tc.Frame();
  w.tc.Frame();
  EXPECT_EQ(w.tc.Text("Player/ui/ResultBg/勝利/dailyscene/grid/item1/num"), "10");
  const int64_t stones = w.tc.Get<client::GameUser>().GetItem(30);
  w.tc.Get<client::PlayerPanel>().OnExitBtnClick();
  w.tc.Frame();
  w.tc.Frame();
  // The player adds the awards; the screen shows again and reads its rows again.
  EXPECT_EQ(w.tc.Get<client::GameUser>().GetItem(30), stones + 10);
  EXPECT_TRUE(w.tc.IsShown("Dailyscene"));
  EXPECT_EQ(w.Sent("RequestDailyScene"), requests + 1);
}

TEST(Daily, TheDotIsOnWhileAnOpenGroupOfTheDayIsLeft) {
  struct Case {
    const char* what;
    int64_t day;
    Json killed;
    int64_t level;
    std::vector<bool> dots;
  };
  const std::vector<Case> cases = {
      {"Monday, nothing cleared", kMonday, Json::array(), 45, {true}},
      {"Monday, the three open groups cleared", kMonday, Json::array({1, 10, 20}), 45, {}},
      {"Monday, only closed groups cleared", kMonday, Json::array({5, 13, 24}), 45, {true}},
      {"Sunday, five of six cleared", kSunday, Json::array({1, 5, 9, 13, 17}), 45, {true}},
      {"Sunday, all six cleared", kSunday, Json::array({4, 8, 12, 16, 20, 24}), 45, {}},
      {"below the gate: nothing asked", kMonday, Json::array(), 34, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w(c.day, c.killed, c.level);
    EXPECT_EQ(w.dots, c.dots);
    EXPECT_EQ(w.Sent("RequestDailyScene"), c.level >= 35 ? 1u : 0u);
  }
  // The level-up that reaches 35 asks once and may turn it on; later ones ask nothing.
  World w(kMonday, Json::array(), 34);
  auto& user = w.tc.Get<client::GameUser>();
  user.role.level = 35;
  w.tc.host->hub.Broadcast(client::LordLevelUp{34, 35});
  w.tc.Frame();
  ASSERT_EQ(w.Sent("RequestDailyScene"), 1u);
  w.Answer("RequestDailyScene", {{"killed", Json::array({3})}});
  EXPECT_EQ(w.dots, std::vector<bool>({true}));
  user.role.level = 36;
  w.tc.host->hub.Broadcast(client::LordLevelUp{35, 36});
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestDailyScene"), 1u);
  // The screen's own reply feeds the dot: clearing the three groups turns it off, once.
  w.Open(Json::array({1, 9, 17}));
  EXPECT_EQ(w.dots, std::vector<bool>({true, false}));
  EXPECT_EQ(w.Screen().Dot().Last(), false);
}

TEST(Daily, TheDayChangeLaysTheShownScreenOutAgainAndAsksOnce) {
  World w(kMonday);
  w.Open(Json::array({1}));
  ASSERT_TRUE(w.tc.Tap("Dailyscene/Tabs/Viewport/Content/Tab3"));
  const auto before = w.Sent("RequestDailyScene");
  // The server's day turns to Tuesday.
  client::adjusttime(*w.tc.client, kTuesday);
  w.tc.host->hub.Broadcast(client::kNextDay);
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestDailyScene"), before + 1) << "one request feeds the screen and the dot";
  EXPECT_EQ(w.Screen().Weekday(), 2);
  EXPECT_EQ(w.tc.Text(World::Tab(1, "Name")), "經驗試煉");
  EXPECT_EQ(w.tc.Text(World::Tab(4, "Closed/Text")), "周1,3,5,7");
  // Until the new day's rows come nothing is selected and a tap does nothing.
  EXPECT_FALSE(w.Screen().SelectedTab());
  w.Screen().OnTabClick(2);
  w.Screen().OnChallengeBtn();
  EXPECT_FALSE(w.Screen().SelectedTab());
  EXPECT_FALSE(w.tc.IsShown("Dailyscene/Challenge"));
  w.Answer("RequestDailyScene", {{"killed", Json::array()}});
  EXPECT_EQ(w.Screen().SelectedTab(), 1);
  EXPECT_EQ(w.tc.Text("Dailyscene/Status"), "今日未挑戰");
  // Hidden, the day change asks only for the dot.
  w.tc.Get<client::DailyscenePanel>().OnClosePanel();
  w.tc.host->hub.Broadcast(client::kNextDay);
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestDailyScene"), before + 2);
  EXPECT_FALSE(w.tc.IsShown("Dailyscene"));
}

TEST(Daily, RepliesThatCannotBeTrustedWriteOneLineAndKeepWhatTheScreenShowed) {
  struct Case {
    const char* what;
    Json reply;
    std::string field;  // named in the one error line
  };
  const std::vector<Case> state = {
      {"a killed row 0", {{"killed", Json::array({0})}}, "killed[0]"},
      {"a killed row 25", {{"killed", Json::array({5, 25})}}, "killed[1]"},
      {"a killed row that is text", {{"killed", Json::array({"5"})}}, "killed[0]"},
      {"killed absent", Json::object(), "killed"},
      {"killed not a list", {{"killed", 5}}, "killed"},
      {"a result that is not text", {{"result", 3}, {"killed", Json::array()}}, "result"},
  };
  World w(kMonday);
  for (const Case& c : state) {
    SCOPED_TRACE(c.what);
    // The first showing's state stays when a later one is refused: the cleared group keeps its line.
    w.Screen().OnClosePanel();
    w.Open(Json::array({1}));
    ASSERT_EQ(w.tc.Text("Dailyscene/Status"), "今日此副本已通關");
    w.tc.host->log.Clear();
    w.Screen().OnClosePanel();
    w.Open();
    w.Answer("RequestDailyScene", c.reply);
    const auto lines = w.Errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("RequestDailyScene"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
    EXPECT_FALSE(w.tc.IsShown("AuxEx/Mask"));
    // No rows for this showing: the taps do nothing, the dot stays.
    EXPECT_FALSE(w.Screen().Cleared());
    w.Screen().OnTabClick(2);
    w.Screen().OnChallengeBtn();
    EXPECT_FALSE(w.tc.IsShown("Dailyscene/Challenge"));
    EXPECT_EQ(w.dots, std::vector<bool>({true}));
  }
  // A refusal in `result` is shown, and changes nothing either.
  {
    w.Screen().OnClosePanel();
    w.Open();
    w.Answer("RequestDailyScene", {{"result", "系統維護中"}, {"killed", Json::array({1, 9, 17})}});
    EXPECT_EQ(w.tc.LastToast(), "系統維護中");
    EXPECT_FALSE(w.Screen().Cleared());
    EXPECT_EQ(w.dots, std::vector<bool>({true}));
  }
  const std::vector<Case> fights = {
      {"win absent", {{"awards", Json::array()}}, "win"},
      {"win as text", {{"win", "1"}, {"awards", Json::array()}}, "win"},
      {"awards not a list", {{"win", 1}, {"awards", {{"id", 11}}}}, "awards"},
  };
  for (const Case& c : fights) {
    SCOPED_TRACE(c.what);
    World f(kMonday);
    f.Open(Json::array());
    int progress = 0;
    f.tc.host->hub.Listen<client::UpdateDailyTaskProgress>(
        f.life, [&](const client::UpdateDailyTaskProgress&) { ++progress; });
    ASSERT_TRUE(f.tc.Tap("Dailyscene/ChallengeBtn"));
    ASSERT_TRUE(f.tc.Tap(World::Line(1, "Btn")));
    Json reply = ShortBattle();
    for (const auto& [k, v] : c.reply.items()) reply[k] = v;
    if (!c.reply.contains("win")) reply.erase("win");
    f.tc.host->log.Clear();
    f.Answer("RequestDailySceneFight", reply);
    const auto lines = f.Errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("RequestDailySceneFight"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.field), std::string::npos) << lines[0];
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(f.tc.Get<client::PlayerPanel>().IsInBattle());
    EXPECT_TRUE(f.tc.IsShown("Dailyscene"));
    // The fight's guard is free again: the next tap goes out.
    f.tc.Advance(1);
    ASSERT_TRUE(f.tc.Tap(World::Line(1, "Btn")));
    EXPECT_EQ(f.Sent("RequestDailySceneFight"), 2u);
  }
}

TEST(Daily, TheRulesPageAndTheGuardianModels) {
  World w(kSunday);
  w.Open(Json::array());
  ASSERT_TRUE(w.tc.Tap("Dailyscene/RulesBtn"));
  EXPECT_TRUE(w.tc.IsShown("AuxEx/HelpPage"));
  EXPECT_EQ(w.tc.Text("AuxEx/HelpPage/Title"), "日常副本");
  EXPECT_EQ(w.tc.Text("AuxEx/HelpPage/Scroll/Content/Text").rfind("1. 每日副本", 0), 0u);
  ASSERT_TRUE(w.tc.Tap("AuxEx/HelpPage/CloseBtn"));
  // One model a guardian under the holder: the shown one is the selected tab's.
  auto shownModels = [&] {
    std::vector<std::string> names;
    const host::Node* holder = w.tc.host->scene.Resolve("Dailyscene/Model");
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (holder->GetChild(i)->activeSelf()) names.push_back(holder->GetChild(i)->name);
    return names;
  };
  ASSERT_EQ(shownModels().size(), 1u);
  const std::string first = shownModels()[0];
  ASSERT_TRUE(w.tc.Tap(World::Tab(2)));
  ASSERT_EQ(shownModels().size(), 1u);
  EXPECT_NE(shownModels()[0], first);
  const host::Node* model = w.tc.host->scene.Resolve("Dailyscene/Model")->FindChild(shownModels()[0]);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->layer, 5);
  ASSERT_TRUE(w.tc.Tap(World::Tab(1)));
  EXPECT_EQ(shownModels(), std::vector<std::string>({first}));
  // A panel destroyed and built again binds its tabs afresh: a tap selects the new panel's tab.
  w.tc.host->panels.DestroyPanel("Dailyscene");
  w.Open(Json::array());
  ASSERT_TRUE(w.tc.Tap(World::Tab(3)));
  EXPECT_EQ(w.Screen().SelectedTab(), 3);
  EXPECT_TRUE(w.tc.IsShown(World::Tab(3, "Select")));
  EXPECT_FALSE(w.tc.IsShown(World::Tab(1, "Select")));
  EXPECT_EQ(shownModels().size(), 1u);
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
