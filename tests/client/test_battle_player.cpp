// The battle player driven as a player would: a mode's fight reply, the display, the skip and fold
// buttons, the result pages, the card draw and leaving.
#include <gtest/gtest.h>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/HostAudio.h"
#include "support/BattleMode.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

using client::BattleType;
using client::PlayerPanel;
using testsupport::TestClient;

namespace {

// Opens PlayerPanel over a logged-in TestClient, plays or skips the battle by stepping frames and
// tapping widgets, and reads the result from the displayed texts, nodes and sprites. Reply builds
// a fight answer with awards, Open hands it to the panel under a new trace, and RunToEnd waits for
// that trace to show the end tip. The two award hooks and the exit callback all write into one
// shared list, so a test can check what happened and in which sequence. Tests that reuse the
// client close or leave the panel between battles.
struct Player : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  PlayerPanel* pp = nullptr;
  std::vector<std::string> order;  // what reached the player state and the mode, in order
  std::unique_ptr<testsupport::BattleTrace> trace;
  int exits = 0;
  // Holds the event subscriptions a test makes. As the last member it is destroyed first, while
  // the client they belong to still exists.
  host::Lifetime life;

  void SetUp() override {
    tc = std::make_unique<TestClient>();
    testsupport::LogInWith(*tc);
    pp = &tc->Get<PlayerPanel>();
    auto& bs = tc->Get<client::BattleScene>();
    // The suffix is added when awards arrive while the panel still counts as in battle. Tests
    // expect the lines without it, which proves that the battle was over by the time of
    // collecting.
    bs.collectAwards = [this](const std::vector<client::AwardEntry>& a) {
      for (const auto& e : a)
        order.push_back("award " + std::to_string(e.id) + " " + std::to_string(e.count) +
                        (pp->IsInBattle() ? " in battle" : ""));
    };
    // The drawn card goes through a hook of its own, so it can be told apart from the battle's
    // awards.
    pp->collectAward = [this](const client::AwardEntry& e) {
      order.push_back("draw " + std::to_string(e.id));
    };
    // Below both limits for skipping, VIP 2 and level 35, so a test that wants to skip has to
    // raise one of them first.
    Role(0, 20);
  }
  void Role(int64_t vip, int64_t level) {
    auto& user = tc->Get<client::GameUser>();
    user.role.vip = vip;
    user.role.level = level;
  }
  host::Json Reply(std::string_view file = "short.json") {
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    EXPECT_TRUE(reply);
    (*reply)["awards"] =
        host::ParseJson(R"([{"hid":0,"id":17,"count":25},{"hid":0,"id":11,"count":1200}])").value();
    (*reply)["rewards"] = host::ParseJson(R"([{"hid":0,"id":5005,"count":1}])").value();
    (*reply)["rank"] = 2;
    (*reply)["rankBefore"] = 6;
    return *reply;
  }
  bool Open(host::Json reply, BattleType type = BattleType::ArenaBattle) {
    // A new trace for each battle, so the counts never include an earlier one. It is made before
    // Create so that it also hears what opening raises.
    trace = std::make_unique<testsupport::BattleTrace>(*tc->host);
    return pp->Create(std::move(reply), type, [this] {
      ++exits;
      // The suffix records that the stage was active when the callback ran, which tells whether it
      // was handed back before the mode got control.
      order.push_back(std::string("exit") + (tc->Get<client::BattleScene>().active() ? " loaded" : ""));
    });
  }
  bool RunToEnd() {
    // Bounded at 1800 frames, so a battle that never ends makes this return false.
    for (int i = 0; i < 60 * 30 && !trace->Count("Battle_End_Tip"); ++i) tc->Frame();
    tc->Frame();
    // Exactly one tip is required: a battle that reports its end twice fails as well as one that
    // never does.
    return trace->Count("Battle_End_Tip") == 1;
  }
  // T, S and N take paths relative to the panel's root, so a test writes "ui/round" for
  // "Player/ui/round".
  std::string T(std::string_view path) { return tc->Text("Player/" + std::string(path)); }
  bool S(std::string_view path) { return tc->IsShown("Player/" + std::string(path)); }
  host::Node* N(std::string_view path) { return tc->host->scene.Resolve("Player/" + std::string(path)); }
};

TEST_F(Player, RefusedRepliesOpenNothing) {
  // Five ways to carry no battle: data that is absent, null or empty, data holding an error, and
  // data cut off in the middle. All must give the same message and leave the panel closed.
  const char* cases[] = {R"({"result":""})", R"({"result":"","data":null})", R"({"result":"","data":""})",
                         R"({"result":"","data":"{\"err\":\"戰斗發生錯誤\"}"})",
                         R"({"result":"","data":"{\"win\":1,\"le"})"};
  for (const char* text : cases) {
    EXPECT_FALSE(pp->Create(host::ParseJson(text).value(), BattleType::ArenaBattle)) << text;
    EXPECT_FALSE(pp->IsInBattle()) << text;
    EXPECT_EQ(tc->LastToast(), "戰斗服務器維護中！");
    EXPECT_FALSE(tc->host->panels.IsShown("Player")) << text;
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "data:")) << text;
  }
  // Called without any reply, the panel has nothing to play and only writes an error.
  pp->Create();
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "PlayerPanel.Create error, no fight reply"));
}

TEST_F(Player, ArenaVictoryShowsTheBattleThenTheDrawAndLeaves) {
  auto& user = tc->Get<client::GameUser>();
  // Taken before the battle because the logged-in account may already own these; the checks at the
  // end compare against them.
  const int64_t honour = user.GetItem(17), gold = user.GetGold(), chests = user.GetItem(5005);
  ASSERT_TRUE(Open(Reply()));
  EXPECT_TRUE(pp->IsInBattle());
  EXPECT_TRUE(S("ui/StartBg"));
  ASSERT_TRUE(RunToEnd());
  // The display as the battle left it.
  for (int i = 0; i < 6; ++i) {
    // Three left units survive, in the first three places; the other places and the whole right
    // side have to be hidden.
    EXPECT_EQ(S("left/" + std::to_string(i)), i < 3) << i;
    EXPECT_FALSE(S("right/" + std::to_string(i))) << i;
  }
  EXPECT_EQ(T("left/1/NameTr/name"), "<color=#e274ff>關羽+3</color>");
  EXPECT_EQ(T("ui/leftblood/num"), "23300");
  EXPECT_EQ(T("ui/rightblood/num"), "0");
  EXPECT_NEAR(N("ui/leftblood/blood")->Get<host::Image>()->fillAmount, 0.832, 0.001);
  EXPECT_EQ(N("ui/rightblood/blood")->Get<host::Image>()->fillAmount, 0);
  EXPECT_EQ(T("ui/round"), "2 回合");
  host::Node* content = N("ui/cont/sv/content");
  // One item per report line of the battle. Asserted because the next lines reach into the list by
  // index.
  ASSERT_EQ(content->childCount(), 10u);
  EXPECT_EQ(content->GetChild(0)->Find("icon")->Get<host::Image>()->sprite.name(), "綠圖標");
  EXPECT_EQ(content->GetChild(1)->Find("icon")->Get<host::Image>()->sprite.name(), "紅圖標");
  EXPECT_EQ(N("ui/cont")->sizeDelta.y, 170);
  // The list starts folded at height 170, and one tap opens it to 500.
  ASSERT_TRUE(tc->Tap("Player/ui/cont/foldingbtn"));
  EXPECT_EQ(N("ui/cont")->sizeDelta.y, 500);

  // The arena's victory: no exit button, the honour, the places from 7 to 3.
  EXPECT_TRUE(S("ui/ResultBg/勝利/arena"));
  // The honour shown is the count of award 17. Places in the reply count from 0 and are shown from
  // 1, so rankBefore 6 reads 7 and rank 2 reads 3.
  EXPECT_EQ(T("ui/ResultBg/勝利/arena/honor/num"), "25");
  EXPECT_EQ(T("ui/ResultBg/勝利/arena/rankleft"), "名次提升:7");
  EXPECT_EQ(T("ui/ResultBg/勝利/arena/rankright"), "3");
  // Without an exit button the way out of this page leads through the card draw.
  EXPECT_FALSE(S("ui/ResultBg/exit"));
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/draw"));
  // The tap reaches the widget, but the panel has to ignore it until a card has been chosen and
  // turned; the battle state below stays unchanged.
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/抽卡/meng"));  // before the cards turned: nothing
  EXPECT_TRUE(pp->IsInBattle());
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/抽卡/item03/back"));
  // One card is all a player gets: after the first pick the others must no longer take a tap.
  EXPECT_FALSE(tc->Tap("Player/ui/ResultBg/抽卡/item01/back"));  // untappable now
  tc->Advance(0.6);
  EXPECT_TRUE(S("ui/ResultBg/抽卡/item03/select"));
  EXPECT_NE(T("ui/ResultBg/抽卡/item03/front/name").find("寶箱"), std::string::npos);
  EXPECT_TRUE(S("ui/ResultBg/抽卡/award"));
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/抽卡/meng"));
  EXPECT_FALSE(pp->IsInBattle());
  // The draw is booked when the card is picked, the awards on leaving, and the mode's callback
  // comes last, so the mode finds everything already collected.
  EXPECT_EQ(order, (std::vector<std::string>{"draw 5005", "award 17 25", "award 11 1200", "exit loaded"}));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(user.GetItem(17), honour + 25);
  EXPECT_EQ(user.GetGold(), gold + 1200);
  // Only the reward itself is added, once, whatever the other two cards display.
  EXPECT_EQ(user.GetItem(5005), chests + 1);  // the draw reward; the decoys never
  EXPECT_EQ(tc->Get<client::NewbieExPanel>().createCalls, 1);
  EXPECT_EQ(tc->host->audio.LastMusic(), "主界面背景音樂");
  EXPECT_EQ(tc->host->time.timeScale, 1);
}

TEST_F(Player, AReconnectDuringTheBattleAddsNeitherAwardsNorTheDraw) {
  ASSERT_TRUE(Open(Reply()));
  tc->Advance(4);
  // Broadcast while the battle runs, and it has to hold until the panel is left, long after the
  // event itself.
  tc->host->hub.Broadcast(client::NetworkConnect{});
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/draw"));
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/抽卡/item01/back"));
  tc->Advance(0.6);
  ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/抽卡/meng"));
  // The draw still plays through its screens, but neither hook may fire; just the exit callback is
  // left.
  EXPECT_EQ(order, (std::vector<std::string>{"exit loaded"}));
}

// The cases sit on the limits: 1 and 34 miss both by one, 2 with level 1 passes on VIP alone, and
// 35 with VIP 0 passes on level alone.
TEST_F(Player, SkipNeedsVipTwoOrLevelThirtyFive) {
  struct Case {
    int64_t vip, level;
    bool skips;
  } cases[] = {{1, 34, false}, {2, 1, true}, {0, 35, true}};
  for (const Case& c : cases) {
    // Closing comes before clearing, because closing a battle that is still running collects its
    // awards and would write into the list of the next case.
    pp->ClosePanel();
    order.clear();
    Role(c.vip, c.level);
    ASSERT_TRUE(Open(Reply()));
    tc->Advance(5);
    // The button takes the tap in every case; whether the battle is skipped is decided behind it,
    // so the trace shows the outcome and not the tap.
    ASSERT_TRUE(tc->Tap("Player/ui/cont/exitbtn"));
    tc->Frame();
    tc->Frame();
    EXPECT_EQ(trace->Count("Battle_End_Tip"), c.skips ? 1u : 0u) << c.vip << " " << c.level;
    if (!c.skips) {
      EXPECT_EQ(tc->LastToast(), "戰隊等級35級或者會員2開啟戰斗跳過");
      // The battle is left running here, and the close at the top of the next pass ends it.
      continue;
    }
    const std::size_t lines = trace->Count("Battle_Total_Blood");
    // Five more seconds must apply no further entry: a skip stops the battle and does not merely
    // cover it with the result page.
    tc->Advance(5);
    EXPECT_EQ(trace->Count("Battle_Total_Blood"), lines);
    // A replay plays the clean run with an emptied log, and adds nothing.
    ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/replay"));
    EXPECT_FALSE(S("ui/cont/sv/content/warItem(Clone)"));
    EXPECT_FALSE(S("ui/ResultBg"));
    EXPECT_TRUE(order.empty());
    tc->Advance(0.1);
  }
}

TEST_F(Player, ClosingBeforeTheEndCollectsTheAwardsAndResetsTheClock) {
  ASSERT_TRUE(Open(Reply()));
  tc->Advance(6);
  EXPECT_EQ(tc->host->time.timeScale, 1.5);
  pp->ClosePanel();
  EXPECT_FALSE(pp->IsInBattle());
  EXPECT_EQ(tc->host->time.timeScale, 1);
  // Closing collects the awards but books no card and does not run the exit callback, so the list
  // holds these two lines and nothing else.
  EXPECT_EQ(order, (std::vector<std::string>{"award 17 25", "award 11 1200"}));
  // Gives leftovers of the closed battle time to act; a second collection would lengthen the list.
  tc->Advance(10);
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Player, ResultPagesByBattleType) {
  struct Case {
    BattleType type;
    // Only the difference between 1 and another value matters; any other value rewrites the battle
    // data as a defeat.
    double win;
    const char* fields;  // merged into the report's reply
    const char* path;    // what the page shows
    const char* text;
  } cases[] = {
      {BattleType::ArenaBattle, 1, R"({"rank":-1})", "ui/ResultBg/勝利/arena/rankright", "7"},
      {BattleType::ArenaBattle, 0, "{}", "ui/ResultBg/失敗/arena/honor/num", "25"},
      {BattleType::ExpeditionBattle, 1, R"({"awards":[{"id":11,"count":500}],"ratio":[2]})",
       "ui/ResultBg/勝利/expedition/gold/num", "500(暴擊)"},
      {BattleType::ExpeditionBattle, 1, R"({"awards":[{"id":18,"count":40}],"ratio":[3]})",
       "ui/ResultBg/勝利/expedition/prestige/num", "40(大暴擊)"},
      {BattleType::ExpeditionBattle, 1, R"({"awards":[{"id":11,"count":500}]})",
       "ui/ResultBg/勝利/expedition/gold/num", "500"},
      {BattleType::GroupBattle, 1, R"({"harm":12345})", "ui/ResultBg/勝利/normal/title01/rankleft",
       "本次戰斗總傷害：12345"},
      {BattleType::GroupBattle, 0, R"({"harm":12345})", "ui/ResultBg/失敗/harm", "本次戰斗總傷害：12345"},
      {BattleType::CrossArenaBattle, 1, R"({"rankBefore":null})", "ui/ResultBg/勝利/normal/grid/item2/num",
       "1200"},
  };
  for (const Case& c : cases) {
    pp->ClosePanel();  // one client serves every case: each opens the player afresh
    host::Json reply = Reply();
    const host::Json fields = host::ParseJson(c.fields).value();
    // Values can only be replaced by this merge, not removed, so a row writes null for rankBefore
    // and the erase below turns that into a missing field.
    for (auto& [k, v] : fields.items()) reply[k] = v;
    if (c.win != 1) {
      auto data = host::ParseJson(reply["data"].get<std::string>()).value();
      data["win"] = 0;
      reply["data"] = host::DumpJson(data);
    }
    if (reply["rankBefore"].is_null()) reply.erase("rankBefore");
    ASSERT_TRUE(Open(reply, c.type));
    // Set after opening, which is early enough because the right to skip is looked up when the
    // button is tapped.
    Role(2, 1);
    tc->Advance(2);
    ASSERT_TRUE(tc->Tap("Player/ui/cont/exitbtn"));
    tc->Frame();
    tc->Frame();
    // A rank of -1 leaves the old place standing, so rankBefore 6 gives 7 on the right as well. A
    // ratio of 2 or 3 adds its own mark behind the amount, and no ratio adds none.
    EXPECT_EQ(T(c.path), c.text) << c.path;
    // The text alone is not enough, since a hidden page can hold it too.
    EXPECT_TRUE(S(c.path)) << c.path;
  }
  // Cross arena without rankBefore hides its title line; an unknown type writes its line.
  EXPECT_FALSE(S("ui/ResultBg/勝利/normal/title01"));
  // Called directly, because this only needs a report and a type outside the known ones; the
  // report is that of the last case, which is still open.
  pp->ShowEndBattleTip(*tc->Get<client::BattleScene>().Report(), static_cast<BattleType>(42));
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "error,戰斗模式錯誤,battletype:42"));
}

}  // namespace

namespace {

// Two groups of damaged reports: the first cannot be started and must leave everything closed, the
// second has faults inside a playable battle, which are logged and passed over so that the player
// still reaches the exit.
TEST_F(Player, BadReportsAreRefusedOrPlayToTheEnd) {
  for (const char* file : {"no_right.json", "truncated.json"}) {
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    ASSERT_TRUE(reply) << file;
    EXPECT_FALSE(Open(*reply)) << file;
    EXPECT_FALSE(pp->IsInBattle()) << file;
    EXPECT_FALSE(tc->host->panels.IsShown("Player")) << file;
    EXPECT_EQ(tc->LastToast(), "戰斗服務器維護中！");
  }
  // A refused battle never began, so the callback for leaving it must not have run.
  EXPECT_EQ(exits, 0);
  for (const char* file : {"unknown_unit.json", "unknown_kind.json", "out_of_range.json"}) {
    // One client plays all three files, so the list and the count start again for each.
    order.clear();
    exits = 0;
    auto reply = testsupport::LoadBattleReply(file, tc->Get<client::Parser>(), tc->host->log);
    ASSERT_TRUE(reply) << file;
    (*reply)["awards"] = host::ParseJson(R"([{"hid":0,"id":11,"count":1200}])").value();
    // This type's result page has an exit button, so no card is drawn and the expected list goes
    // straight from the award to the exit.
    ASSERT_TRUE(Open(*reply, BattleType::NormalBattle)) << file;
    ASSERT_TRUE(RunToEnd()) << file;
    ASSERT_TRUE(tc->Tap("Player/ui/ResultBg/exit")) << file;
    EXPECT_EQ(order, (std::vector<std::string>{"award 11 1200", "exit loaded"})) << file;
    EXPECT_EQ(exits, 1) << file;
  }
  // Checked after the loop, as the log keeps the errors of all the files played so far.
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "error,不存在的eff標示,v.eff:4242"));
  EXPECT_TRUE(tc->Logged(host::LogLevel::Error, "BattleRecord:GetAttacker error, side:1 index:9"));
}

}  // namespace

namespace {

// The modes that open the player, each with what it adds to its reply.
TEST_F(Player, ModesOpenThePlayerWithTheirFields) {
  struct Case {
    testsupport::BattleMode mode;
    const char* path;
    const char* text;
  };
  // VIP 2 allows every battle below to be skipped after two seconds, which keeps the long table
  // quick.
  Role(2, 1);
  const host::Json raw =
      host::ParseJson(
          R"({"result":"","rank":2,"awards":[{"hid":0,"id":17,"count":25},{"hid":0,"id":11,"count":1200}]})")
          .value();
  // Builds a new reply on each call, so what one mode adds or removes does not reach the next row.
  auto withData = [&] {
    host::Json r = raw;
    auto file = testsupport::LoadBattleReply("short.json", tc->Get<client::Parser>(), tc->host->log);
    // The battle data goes in as an object here, yet the group row below reads it as a string:
    // Fight passes it on as text before a mode's addition runs.
    r["data"] = host::ParseJson((*file)["data"].get<std::string>()).value();
    return r;
  };
  // One row per mode: its request, battle type, side names and additions, and a piece of the display
  // that shows the additions (or the side names where the mode adds nothing).
  Case cases[] = {
      {{"RequestSceneFight", BattleType::NormalBattle, "蒼狼", "董卓", {}}, "ui/rightname/Text", "董卓"},
      {{"RequestSceneFight", BattleType::NormalBattle, "蒼狼", "防御者", {}}, "ui/rightname/Text", "防御者"},
      {{"RequestArenaFight", BattleType::ArenaBattle, "蒼狼", "對手",
        [](host::Json& r) { r["rankBefore"] = 6; }},
       "ui/ResultBg/勝利/arena/rankleft",
       "名次提升:7"},
      {{"RequestHotArenaFight", BattleType::CrossArenaBattle, "蒼狼", "對手",
        [](host::Json& r) { r["rankBefore"] = 0; }},
       "ui/ResultBg/勝利/normal/title01/rankleft",
       "名次提升:1"},
      {{"RequestLadderFight", BattleType::DanBattle, "蒼狼", "對手",
        [](host::Json& r) { r["danInfo"] = host::ParseJson(R"([["青銅","白銀"]])").value(); }},
       "ui/ResultBg/勝利/dan/grid/row1/right",
       "白銀"},
      {{"RequestWeekVideo", BattleType::RecordBattle, "甲方", "乙方",
        [](host::Json& r) {
          // Drops everything except the battle data, so this row shows that the player also opens
          // without rank or awards.
          host::Json only = host::Json::object();
          only["data"] = r["data"];
          r = only;
        }},
       "ui/leftname/Text",
       "甲方"},
      {{"RequestDailySceneFight", BattleType::DailysceneBattle, "蒼狼", "張角", {}},
       "ui/ResultBg/勝利/dailyscene/grid/item1/num",
       "25"},
      {{"RequestFireRaidFight", BattleType::ExpeditionBattle, "蒼狼", "呂布", {}},
       "ui/ResultBg/勝利/expedition/gold/num",
       "1200"},
      {{"RequestRuneFight", BattleType::NormalBattle, "蒼狼", "守衛者", {}}, "ui/rightname/Text", "守衛者"},
      {{"RequestGroupSceneFight", BattleType::GroupBattle, "蒼狼", "黃巾營",
        [](host::Json& r) {
          // Every unit at full life, the right side's maxlife the raid's hp.
          host::Json data = host::ParseJson(r["data"].get<std::string>()).value();
          for (const char* side : {"left", "right"})
            for (host::Json& unit : data[side])
              if (unit.is_object()) {
                // The maximum has to be set first, since the next line copies it into the current
                // life.
                if (std::string(side) == "right") unit["maxlife"] = 500000;
                unit["life"] = unit["maxlife"];
              }
          r["data"] = host::DumpJson(data);
          r["harm"] = 4200;
        }},
       "ui/ResultBg/勝利/normal/title01/rankleft",
       "本次戰斗總傷害：4200"},
      {{"RequestMineAction", BattleType::NormalBattle, "蒼狼", "礦主", {}}, "ui/rightname/Text", "礦主"},
  };
  for (const Case& c : cases) {
    // The mode brings its own callback, so leaving must raise that counter once and leave the
    // fixture's count as it was.
    int before = exits;
    int modeExits = 0;
    ASSERT_TRUE(testsupport::Fight(*tc, c.mode, withData(), modeExits)) << c.mode.request;
    tc->Advance(2);
    ASSERT_TRUE(tc->Tap("Player/ui/cont/exitbtn"));
    tc->Frame();
    tc->Frame();
    EXPECT_EQ(T(c.path), c.text) << c.mode.request;
    // Called directly and not tapped, because not every result page shows an exit button; an arena
    // victory does not.
    pp->OnExitBtnClick();
    EXPECT_EQ(modeExits, 1) << c.mode.request;
    EXPECT_EQ(exits, before);
  }
  // A reply with `win` -1 opens nothing.
  host::Json refused = withData();
  // The mark sits on the reply itself and not in the battle data, which stays playable, so the
  // refusal can only come from this field.
  refused["win"] = -1;
  int modeExits = 0;
  EXPECT_FALSE(testsupport::Fight(*tc, cases[0].mode, refused, modeExits));
  EXPECT_FALSE(pp->IsInBattle());
}

}  // namespace

namespace {

TEST_F(Player, TheLogKeepsTheTwentyNewestLines) {
  auto reply = testsupport::LoadBattleReply("long.json", tc->Get<client::Parser>(), tc->host->log);
  ASSERT_TRUE(reply);
  ASSERT_TRUE(Open(*reply));
  std::vector<std::string> texts;
  tc->host->hub.Listen<client::BattleReportEvent>(
      life, [&](const client::BattleReportEvent& e) { texts.push_back(e.text); });
  // Long frames get through the battle quickly, and the bound of 6000 stops the loop if the lines
  // do not come.
  for (int i = 0; i < 30 * 200 && texts.size() < 25; ++i) tc->Frame(0.1);
  ASSERT_EQ(texts.size(), 25u);
  host::Node* content = N("ui/cont/sv/content");
  ASSERT_EQ(content->childCount(), 20u);
  // Of 25 lines the first five are dropped, so the oldest one shown is texts[5] and the last, at
  // position 19, is texts[24].
  EXPECT_EQ(content->GetChild(0)->Find("Text")->Get<host::Text>()->text, texts[5]);
  EXPECT_EQ(content->GetChild(19)->Find("Text")->Get<host::Text>()->text, texts[24]);
}

}  // namespace

namespace {

// The idle stage screen holds the stage (as its own enable does) when a mode opens the player over it.
TEST_F(Player, TheIdleStageGivesUpTheStageAndGetsItBackBeforeTheCallback) {
  // The test means nothing unless the idle screen is up and holding the stage first, so both are
  // asserted before the player opens.
  ASSERT_TRUE(tc->host->panels.IsShown("Scene"));
  auto& stage = tc->Get<client::BattleScene>();
  ASSERT_TRUE(stage.active());
  // Filled inside the callback, because the state at that moment counts; a look after the exit
  // would miss a stage handed back too late.
  bool sceneBack = false, stageBack = false;
  ASSERT_TRUE(pp->Create(Reply(), BattleType::NormalBattle, [&] {
    sceneBack = tc->host->panels.IsShown("Scene");
    // An active stage without a report is one that the idle screen holds, with the finished battle
    // gone from it.
    stageBack = stage.active() && !stage.Report();
  }));
  EXPECT_FALSE(tc->host->panels.IsShown("Scene"));
  EXPECT_EQ(stage.Type(), BattleType::NormalBattle);
  tc->Advance(3);
  pp->OnExitBtnClick();
  EXPECT_TRUE(sceneBack);
  EXPECT_TRUE(stageBack);
}

}  // namespace

namespace {

// An award cell's frame follows the award's quality, and a fragment gets the fragment frame.
TEST_F(Player, AwardCellsShowTheFrameOfTheirQualityAndKind) {
  struct Case {
    int64_t id;
    const char* frame;
  };
  const Case cases[] = {
      {10010, "物品框_綠色"}, {10011, "碎片框_綠色"}, {5005, "物品框_藍色"},  {11011, "碎片框_藍色"},
      {11, "物品框_紫色"},    {25011, "碎片框_紫色"}, {10, "物品框_金色"},    {25021, "碎片框_金色"},
      {40121, "物品框_紅色"}, {42011, "碎片框_紅色"}, {40141, "物品框_幻彩"},
  };
  Role(2, 1);
  // The awards are shown five at a time, so the eleven cases take three battles of 5, 5 and 1
  // cells.
  constexpr std::size_t kCells = 5;
  for (std::size_t from = 0; from < std::size(cases); from += kCells) {
    host::Json reply = Reply();
    host::Json awards = host::Json::array();
    for (std::size_t i = from; i < std::min(from + kCells, std::size(cases)); ++i)
      awards.push_back({{"hid", 0}, {"id", cases[i].id}, {"count", 1}});
    reply["awards"] = awards;
    ASSERT_TRUE(Open(reply, BattleType::DailysceneBattle));
    tc->Advance(2);
    ASSERT_TRUE(tc->Tap("Player/ui/cont/exitbtn"));
    tc->Frame();
    tc->Frame();
    for (std::size_t i = from; i < std::min(from + kCells, std::size(cases)); ++i) {
      // Cells count from 1 within each battle: case 7 in the batch that starts at 5 is item3.
      const std::string cell = "Player/ui/ResultBg/勝利/dailyscene/grid/item" + std::to_string(i - from + 1);
      host::Node* kuang = tc->Under(cell).Node("kuang");
      ASSERT_TRUE(kuang) << cell;
      const auto* img = kuang->Get<host::Image>();
      ASSERT_TRUE(img && img->sprite) << cases[i].id;
      EXPECT_EQ(img->sprite.bundle(), "sharebg") << cases[i].id;
      EXPECT_EQ(img->sprite.name(), cases[i].frame) << cases[i].id;
    }
    // Leaves the result page so that the next batch opens the player afresh.
    pp->OnExitBtnClick();
  }
}

}  // namespace
