// The idle stage screen played through the fake server: the landing and its offline report, the stage
// record and gauge, pushed idle battles and their display, the boss challenge, sweep and speed-up, the
// award popup and chest preview, and the bad input of every message it reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/PushHandlers.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// A logged-on client on the stage screen, with the readers the tests share.
struct StageWorld {
  TestClient tc;
  std::vector<std::string> seen;
  host::Lifetime life;

  client::ScenePanel& scene() { return tc.Get<client::ScenePanel>(); }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }

  // Logs on with the mid-game account (edited first), the stage screen shown with its first record.
  void LogIn(const std::function<void(Json&)>& edit = {}) {
    testsupport::LogOn(tc, "midgame", edit);
    // The day's quest list, which the screen asks for as it starts, from the local peer.
    testsupport::AnswerFromPeer(tc, "RequestDailyTasks");
    tc.Frame();
  }
  // Another screen takes over (the stand-ins do not hide the stage screen themselves), and the stage
  // screen comes back with a fresh record.
  void Leave() {
    scene().ClosePanel();
    tc.Get<client::MainPanel>().Create();
    tc.Frame();
  }
  void Back() {
    scene().Create();
    tc.Frame();
    tc.Frame();
  }
  void CloseReport() {
    ASSERT_TRUE(tc.Tap("Scene/ui/guaji/btn"));
    tc.Frame();
    // The report's exp may have raised the lord a level: the player closes its popup.
    if (tc.IsShown("LordUpEx")) {
      ASSERT_TRUE(tc.Tap("LordUpEx/meng"));
    }
    tc.Frame();
    tc.host->log.Clear();
  }
  void Record(std::string_view name) {
    tc.host->hub.ListenEmpty(name, life, [this, n = std::string(name)] { seen.push_back(n); });
  }
  // The server's answer to the last request of that name.
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  void Push(const Json& body) {
    tc.server->Send("NotifySceneEvent", body);
    tc.Frame();
  }
  // A battle report as the server writes it into a push or a fight reply.
  std::string Report() {
    auto reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
    return reply ? (*reply)["data"].get<std::string>() : std::string();
  }
  void PlayToEnd() {
    for (int i = 0; i < 3000 && scene().playing(); ++i) tc.Frame();
  }
  std::string T(const std::string& path) { return tc.Text("Scene/" + path); }
  bool S(const std::string& path) { return tc.IsShown("Scene/" + path); }
  host::Node* N(const std::string& path) { return tc.host->scene.Resolve("Scene/" + path); }
  std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> ids;
    host::Node* r = N(row);
    for (std::size_t i = 0; r && i < r->childCount(); ++i)
      if (r->GetChild(i)->activeSelf()) ids.push_back(r->GetChild(i)->name);
    return ids;
  }
};

struct IdleStage : ::testing::Test, StageWorld {};

TEST_F(IdleStage, LandingShowsTheOfflineReportAndClosingItCreditsExpThenGold) {
  LogIn();
  EXPECT_TRUE(tc.IsShown("AuxEx/BottomBar"));
  EXPECT_TRUE(scene().IsOfflineAwardsShowing());
  ASSERT_TRUE(S("ui/guaji"));
  EXPECT_EQ(T("ui/guaji/title"), "離線掛機報告");
  EXPECT_EQ(T("ui/guaji/tip"),
            "您離線了<color=red>01:02:05</color>\n在地圖<color=red>第60關</"
            "color>完成14次事件,其中<color=red>2</color>"
            "次為特殊事件");
  // Gold, then exp, then the items, four to a row.
  const std::string list = "ui/guaji/Scroller/ScrCtrl/Content/";
  EXPECT_EQ(Cells(list + "0"), (std::vector<std::string>{"11", "14", "50", "6001"}));
  EXPECT_EQ(Cells(list + "1"), (std::vector<std::string>{"70"}));
  EXPECT_EQ(T(list + "0/11/num"), "50300");
  EXPECT_EQ(tc.Get<client::NewbieExPanel>().createCalls, 0);

  const int64_t gold = user().GetGold();
  std::vector<std::string> order;
  tc.host->hub.Listen<client::ChangeLordExp>(life,
                                             [&](const client::ChangeLordExp&) { order.push_back("exp"); });
  tc.host->hub.Listen<client::ChangeItem>(life, [&](const client::ChangeItem& e) {
    order.push_back("item " + std::to_string(e.id) + " " + std::to_string(e.delta));
  });
  // Closed by its own button; the level-up popup the exp may raise stays open here.
  ASSERT_TRUE(tc.Tap("Scene/ui/guaji/btn"));
  tc.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"exp", "item 11 50300"}));
  EXPECT_EQ(user().GetGold(), gold + 50300);
  EXPECT_FALSE(scene().IsOfflineAwardsShowing());
  EXPECT_EQ(tc.Get<client::NewbieExPanel>().createCalls, 1);
  EXPECT_FALSE(S("ui/guaji"));
}

TEST_F(IdleStage, TheVipHintAndAReportWithNothingToShow) {
  struct Case {
    int64_t vip, period, events;
    bool shown, hint;
  };
  const Case cases[] = {{3, 3725, 12, true, false},
                        {3, 40000, 12, true, true},
                        {15, 90000, 12, true, false},
                        {3, 0, 12, false, false},
                        {3, 3725, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.vip) + " " + std::to_string(c.period) + " " + std::to_string(c.events));
    StageWorld s;
    s.LogIn([&](Json& r) {
      r["role"]["vip"] = c.vip;
      r["offawards"]["period"] = c.period;
      r["offawards"]["events"] = c.events;
      r["offawards"]["boss"] = 0;
    });
    EXPECT_EQ(s.S("ui/guaji"), c.shown);
    EXPECT_EQ(s.scene().IsOfflineAwardsShowing(), c.shown);
    EXPECT_EQ(s.T("ui/guaji/tip").find("提升會員等級") != std::string::npos, c.hint);
    // Nothing to report: the tutorial resumes at once and the withheld gains come back at once.
    EXPECT_EQ(s.tc.Get<client::NewbieExPanel>().createCalls, c.shown ? 0 : 1);
  }
}

TEST_F(IdleStage, TheStageRecordFillsTheTitleIncomeAndGauge) {
  LogIn();
  CloseReport();
  EXPECT_EQ(T("ui/title/text"), "第 60 關");
  EXPECT_EQ(T("ui/topbg/coinbg02/num"), "48600/時");
  EXPECT_EQ(T("ui/topbg/expbg/num"), "7920/時");
  // Closing the report gave back the exp the first login took, and the level with it.
  EXPECT_EQ(T("ui/topbg/levelbg/lv"), "等級45");
  auto fill = [&] { return N("ui/challengebtn/icon")->Get<host::Image>()->fillAmount; };
  EXPECT_DOUBLE_EQ(fill(), 86.0 / 120);
  tc.Advance(60.2);
  EXPECT_EQ(scene().stageRecord()->energy, 87);
  EXPECT_DOUBLE_EQ(fill(), 87.0 / 120);
  // The server's value is stored as it comes; the gauge's own growth stops at 120.
  tc.host->hub.Broadcast(client::SceneEnergySynchronize{Json(130)});
  EXPECT_EQ(scene().stageRecord()->energy, 130);
  tc.host->hub.Broadcast(client::SceneEnergySynchronize{Json(119)});
  tc.Advance(180);
  EXPECT_EQ(scene().stageRecord()->energy, 120);
  // A level-up while shown writes the level without the colon; the next showing with it.
  user().AddLordExp(200000);
  EXPECT_EQ(T("ui/topbg/levelbg/lv").rfind("等級", 0), 0u);
  EXPECT_EQ(T("ui/topbg/levelbg/lv").find(':'), std::string::npos);
  Leave();
  Back();
  EXPECT_EQ(T("ui/topbg/levelbg/lv"), "等級:" + std::to_string(user().GetLordLevel()));
}

TEST_F(IdleStage, AnIdlePushPlaysItsBattleAndCountsDownToTheNext) {
  LogIn();
  CloseReport();
  const int64_t gold = user().GetGold();
  Record("Scene_Battle_End");
  Push({{"gold", 405},
        {"exp", 66},
        {"rewards", Json::array({{{"hid", 0}, {"id", 50}, {"count", 1}}})},
        {"data", Report()}});
  EXPECT_EQ(user().GetGold(), gold + 405);
  EXPECT_TRUE(scene().playing());
  EXPECT_EQ(T("ui/comingtime"), "");
  EXPECT_EQ(scene().idleCountdown(), 30);
  // A second push during the battle is credited and not shown.
  Push({{"gold", 405}, {"exp", 66}, {"rewards", Json::array()}, {"data", Report()}});
  EXPECT_EQ(user().GetGold(), gold + 810);
  tc.Advance(4.5);
  EXPECT_TRUE(S("right/1"));
  PlayToEnd();
  EXPECT_EQ(seen, std::vector<std::string>{"Scene_Battle_End"});
  EXPECT_FALSE(S("right/1"));
  EXPECT_TRUE(S("left/1"));
  EXPECT_DOUBLE_EQ(N("left/1/pic")->Get<host::Image>()->fillAmount, 1);
  tc.Advance(1);
  EXPECT_EQ(T("ui/comingtime").rfind("部隊戰斗搜索中...", 0), 0u);
  tc.Advance(40);
  EXPECT_EQ(T("ui/comingtime"), "部隊戰斗搜索中...0");
  // The next battle places its own figures and plays its hits as the first did.
  tc.host->log.Clear();
  Push({{"gold", 405}, {"exp", 66}, {"rewards", Json::array()}, {"data", Report()}});
  EXPECT_TRUE(scene().playing());
  PlayToEnd();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(tc.host->log.Count(LogLevel::Error), 0u);
  // While another screen shows: credited, no battle, the countdown left alone.
  Leave();
  const int64_t before = user().GetGold();
  Push({{"gold", 5}, {"exp", 0}, {"rewards", Json::array()}, {"data", Report()}});
  EXPECT_EQ(user().GetGold(), before + 5);
  EXPECT_FALSE(scene().playing());
  EXPECT_EQ(scene().idleCountdown(), -1);
}

TEST_F(IdleStage, ShowingTheScreenAgainHidesABannerAnIdleBattleLeftUp) {
  LogIn();
  CloseReport();
  Push({{"gold", 1}, {"exp", 0}, {"rewards", Json::array()}, {"data", Report()}});
  auto banner = [&] { return S("ui/skillleft") || S("ui/skillright"); };
  for (int i = 0; i < 3000 && !banner(); ++i) tc.Frame();
  ASSERT_TRUE(banner());
  Leave();
  Back();
  EXPECT_FALSE(S("ui/skillleft"));
  EXPECT_FALSE(S("ui/skillright"));
}

TEST_F(IdleStage, SlotBarsNameColourAndClampTheirFighters) {
  LogIn([](Json& r) {
    auto& heroes = r["heros"]["heros"];
    heroes[1]["gift"] = 26;  // awakened: red whatever its quality
    heroes[2]["grade"] = 3;
  });
  CloseReport();
  // The lord in the lord's colour with its grade; an awakened hero red.
  EXPECT_EQ(T("left/1/NameTr/name"), "<color=#e274ff>青山+3</color>");
  EXPECT_EQ(T("left/2/NameTr/name").rfind("<color=#ff3f4a>", 0), 0u);
  EXPECT_FALSE(S("left/1/NameTr/Grade"));
  EXPECT_FALSE(S("left/5"));
  auto& hub = tc.host->hub;
  auto pipsLit = [&](int slot) {
    int lit = 0;
    host::Node* anger = N("left/" + std::to_string(slot) + "/anger");
    for (std::size_t i = 0; i < anger->childCount(); ++i)
      lit += anger->GetChild(i)->Get<host::Image>()->sprite.name() == "怒氣_亮";
    return lit;
  };
  hub.Broadcast(client::SetHeroAngerEvent{1, 1, 6});
  EXPECT_EQ(pipsLit(1), 4);
  hub.Broadcast(client::SetHeroAngerEvent{1, 1, -1});
  EXPECT_EQ(pipsLit(1), 0);
  hub.Broadcast(client::HeroBloodEvent{1, 2, 1.2});
  EXPECT_DOUBLE_EQ(N("left/2/pic")->Get<host::Image>()->fillAmount, 1);
  hub.Broadcast(client::HeroBloodEvent{2, 3, -0.5});
  EXPECT_DOUBLE_EQ(N("right/3/pic")->Get<host::Image>()->fillAmount, 0);
  hub.Broadcast(client::HeroDeadEvent{1, 2});
  EXPECT_FALSE(S("left/2"));
  hub.Broadcast(client::HeroRebornEvent{1, 2, 0.5, 2});
  EXPECT_TRUE(S("left/2"));
  EXPECT_DOUBLE_EQ(N("left/2/pic")->Get<host::Image>()->fillAmount, 0.5);
  // Two texts of one style at once; an unknown style shows nothing.
  hub.Broadcast(client::BattleFloatTipEvent{1, 1, "redblood", "-100"});
  hub.Broadcast(client::BattleFloatTipEvent{1, 2, "redblood", "-200"});
  hub.Broadcast(client::BattleFloatTipEvent{1, 2, "blueblood", "x"});
  EXPECT_EQ(N("bloodPos")->childCount(), 2u);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "ShowFloatTip,prefab is nil,title:blueblood"));
  // A bar steps out to its row and back.
  const double rest = N("left/2")->localPosition.y;
  hub.Broadcast(client::BloodUIMoveEvent{1, 0.2, 2, 1});
  tc.Advance(0.3);
  EXPECT_DOUBLE_EQ(N("left/2")->localPosition.y, 85.4);
  hub.Broadcast(client::BloodUIRollbackEvent{0.2, 2, 1});
  tc.Advance(0.3);
  EXPECT_DOUBLE_EQ(N("left/2")->localPosition.y, rest);
}

TEST_F(IdleStage, ABossWinBanksTheChestThenShowsItAfterTheBattle) {
  LogIn();
  CloseReport();
  std::vector<std::string> carnival;
  tc.host->hub.Listen<client::UpdateCarnivalProgress>(life, [&](const client::UpdateCarnivalProgress& e) {
    carnival.push_back(std::to_string(e.kind) + " " + std::to_string(e.value));
  });
  ASSERT_TRUE(tc.Tap("Scene/ui/challengebtn"));
  EXPECT_EQ(T("ui/through/guaqia"), "第60關");
  EXPECT_EQ(Cells("ui/through/grid"), (std::vector<std::string>{"11", "50"}));
  EXPECT_EQ(T("ui/through/grid/11/num"), "4860");
  ASSERT_TRUE(tc.Tap("Scene/ui/through/startbtn"));
  (void)tc.Tap("Scene/ui/through/startbtn");  // under the request layer's mask, or the busy challenge
  EXPECT_EQ(tc.server->Count("RequestSceneFight"), 1u);
  EXPECT_EQ(tc.server->Last("RequestSceneFight")->body["mode"], 0);
  const int64_t gems = user().GetGem();
  Answer("RequestSceneFight", {{"win", 1},
                               {"data", Report()},
                               {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 8000}}})},
                               {"finalawards", Json::array({{{"hid", 0}, {"id", 10}, {"count", 100}},
                                                            {{"hid", 0}, {"id", 50}, {"count", 30}}})}});
  EXPECT_EQ(carnival, std::vector<std::string>{"1 61"});
  EXPECT_EQ(user().GetGem(), gems + 100);  // banked before the battle shows
  EXPECT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_FALSE(tc.IsShown("Scene"));
  EXPECT_FALSE(scene().challengingScene());
  tc.Advance(2);
  tc.Get<client::PlayerPanel>().OnExitBtnClick();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Scene"));
  ASSERT_TRUE(S("ui/box"));
  EXPECT_EQ(T("ui/box/tip/Text"), "60關通關獎勵");
  EXPECT_EQ(Cells("ui/box/Content"), (std::vector<std::string>{"10", "50"}));
  ASSERT_TRUE(tc.Tap("Scene/ui/box/btn"));
  tc.Frame();
  EXPECT_FALSE(S("ui/box"));
  EXPECT_TRUE(tc.IsShown("AuxEx/ShowAwards"));
}

TEST_F(IdleStage, ChallengeRefusalsClearTheFlagAndOpenNothing) {
  LogIn();
  CloseReport();
  struct Case {
    Json reply;
    std::string toast;
  };
  const Case cases[] = {{{{"result", "挑戰時間不足"}}, "挑戰時間不足"},
                        {{{"data", "{\"err\":\"戰斗發生錯誤\"}"}, {"win", 0}}, "戰斗服務器維護中！"},
                        {{{"data", nullptr}}, "戰斗服務器維護中！"}};
  ASSERT_TRUE(tc.Tap("Scene/ui/challengebtn"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    ASSERT_TRUE(tc.Tap("Scene/ui/through/startbtn"));
    Answer("RequestSceneFight", c.reply);
    EXPECT_EQ(tc.LastToast(), c.toast);
    EXPECT_FALSE(scene().challengingScene());
    EXPECT_FALSE(tc.Get<client::PlayerPanel>().IsInBattle());
    EXPECT_TRUE(tc.IsShown("Scene"));
  }
  // A won fight with an empty chest opens no popup after the battle.
  ASSERT_TRUE(tc.Tap("Scene/ui/through/startbtn"));
  Answer("RequestSceneFight", {{"win", 1}, {"data", Report()}, {"finalawards", Json::array()}});
  tc.Advance(2);
  tc.Get<client::PlayerPanel>().OnExitBtnClick();
  tc.Frame();
  EXPECT_FALSE(S("ui/box"));
}

TEST_F(IdleStage, TheSweepPopupFollowsTheVipLevel) {
  LogIn();
  CloseReport();
  struct Case {
    int64_t vip;
    const char* tip;
    bool charge;
  };
  const Case cases[] = {{2, "當前會員等級1倍掉落", true},
                        {3, "當前會員等級2倍掉落", true},
                        {5, "當前會員等級2倍掉落", true},
                        {6, "當前會員等級3倍掉落", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vip);
    user().role.vip = c.vip;
    ASSERT_TRUE(tc.Tap("Scene/ui/saodangbtn"));
    EXPECT_EQ(T("ui/saodang/tip"), c.tip);
    EXPECT_EQ(S("ui/saodang/chargebtn"), c.charge);
    EXPECT_EQ(N("ui/saodang/sweepbtn")->localPosition.x == 0, !c.charge);
    ASSERT_TRUE(tc.Tap("Scene/ui/saodang/meng"));
  }
  ASSERT_TRUE(tc.Tap("Scene/ui/saodangbtn"));
  // A refusal keeps the popup; a sweep opens the battle player and adds its awards on leaving.
  ASSERT_TRUE(tc.Tap("Scene/ui/saodang/sweepbtn"));
  EXPECT_EQ(tc.server->Last("RequestSceneFight")->body["mode"], 1);
  Answer("RequestSceneFight", {{"result", "今日掃蕩次數已用完"}});
  EXPECT_TRUE(S("ui/saodang"));
  EXPECT_EQ(tc.LastToast(), "今日掃蕩次數已用完");
  const int64_t gold = user().GetGold();
  ASSERT_TRUE(tc.Tap("Scene/ui/saodang/sweepbtn"));
  Answer("RequestSceneFight",
         {{"data", Report()}, {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 12000}}})}});
  EXPECT_TRUE(tc.Get<client::PlayerPanel>().IsInBattle());
  EXPECT_EQ(user().GetGold(), gold);
  tc.Advance(2);
  tc.Get<client::PlayerPanel>().OnExitBtnClick();
  EXPECT_EQ(user().GetGold(), gold + 12000);
}

TEST_F(IdleStage, TheSpeedUpAsksItsPriceAndReportsTwoHours) {
  LogIn();
  CloseReport();
  auto aux = tc.Under("AuxEx");
  user().role.level = 12;
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/guajibtn"));
  EXPECT_NE(tc.LastToast().find("13"), std::string::npos);
  EXPECT_FALSE(aux.IsShown("Tip01"));
  user().role.level = 45;
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/guajibtn"));
  ASSERT_TRUE(aux.IsShown("Tip01"));
  EXPECT_EQ(aux.Text("Tip01/Title"), "掛機加速");
  EXPECT_NE(aux.Text("Tip01/Content").find("<color=red>20鉆石</color>"), std::string::npos);
  EXPECT_NE(aux.Text("Tip01/Content").find("剩余<color=red>4/5</color>次,下級可額外購買1次"),
            std::string::npos);
  Record("Flush_Missions");
  const int64_t gems = user().GetGem();
  ASSERT_TRUE(aux.Tap("Tip01/ok"));
  ASSERT_EQ(tc.server->Count("RequestSceneFast"), 1u);
  Json awards = Json::array();
  for (int64_t id : {11, 14, 50, 40, 70, 6001, 5005, 101, 10})
    awards.push_back({{"hid", 0}, {"id", id}, {"count", 3}});
  awards[0]["count"] = 97200;
  Answer("RequestSceneFast",
         {{"energy", 120}, {"gem", 40}, {"event", 236}, {"special", 4}, {"awards", awards}});
  EXPECT_EQ(seen, std::vector<std::string>{"Flush_Missions"});
  EXPECT_EQ(scene().stageRecord()->energy, 120);
  EXPECT_EQ(scene().stageRecord()->speedCount, 2);
  EXPECT_EQ(user().GetGem(), gems - 40 + 3);
  EXPECT_EQ(T("ui/guaji/title"), "快速戰斗報告");
  EXPECT_NE(T("ui/guaji/tip").find("完成<color=red>240</color>次事件"), std::string::npos);
  const std::string list = "ui/guaji/Scroller/ScrCtrl/Content/";
  EXPECT_EQ(Cells(list + "0").size(), 4u);
  EXPECT_EQ(Cells(list + "1").size(), 4u);
  EXPECT_EQ(Cells(list + "2"), std::vector<std::string>{"10"});
  EXPECT_EQ(T(list + "0/11/num"), "97200");
  const int64_t gold = user().GetGold();
  const int before = tc.Get<client::NewbieExPanel>().createCalls;
  tc.Frame();  // the war academy reads its missions again on "Flush_Missions": the answer lifts the mask
  CloseReport();
  EXPECT_EQ(user().GetGold(), gold);
  EXPECT_EQ(tc.Get<client::NewbieExPanel>().createCalls, before + 1);
}

TEST_F(IdleStage, EverySpeedUpUsedAndTheTopVip) {
  LogIn([](Json& r) { r["role"]["vip"] = 15; });
  CloseReport();
  auto aux = tc.Under("AuxEx");
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/guajibtn"));
  EXPECT_NE(aux.Text("Tip01/Content").find("下級可額外購買0次"), std::string::npos);
  ASSERT_TRUE(aux.Tap("Tip01/cancel"));
  // VIP 3 allows 5: with all 5 used the box still opens, and confirming only toasts.
  user().role.vip = 3;
  tc.host->hub.Broadcast(client::SceneEnergySynchronize{Json(10)});
  tc.server->answers["RequestSceneInfo"]["speedCount"] = 5;
  Leave();
  Back();
  ASSERT_EQ(scene().stageRecord()->speedCount, 5);
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/guajibtn"));
  EXPECT_NE(aux.Text("Tip01/Content").find("剩余<color=red>0/5</color>"), std::string::npos);
  ASSERT_TRUE(aux.Tap("Tip01/ok"));
  EXPECT_EQ(tc.LastToast(), "請提升VIP等級獲得更多加速次數");
  EXPECT_EQ(tc.server->Count("RequestSceneFast"), 0u);
}

TEST_F(IdleStage, TheChestPreviewFindsTheNextChest) {
  tc.server->answers["RequestSceneInfo"]["scene"] = 57;
  LogIn();
  CloseReport();
  ASSERT_TRUE(tc.Tap("Scene/ui/sceneboxbtn"));
  EXPECT_EQ(T("ui/box/tip/Text"), "60關通關獎勵");
  EXPECT_EQ(T("ui/box/Content/10/num"), "100");
  ASSERT_TRUE(tc.Tap("Scene/ui/box/btn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/ShowAwards"));
  tc.server->answers["RequestSceneInfo"]["scene"] = 301;
  Leave();
  Back();
  ASSERT_TRUE(tc.Tap("Scene/ui/sceneboxbtn"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "OnSceneBoxBtn error,info is nil"));
  EXPECT_FALSE(S("ui/box"));
}

// Bad input from the server: one error line naming the field, nothing changed that cannot be trusted.
TEST_F(IdleStage, BadInputWritesItsLineAndChangesNothingElse) {
  LogIn();
  CloseReport();
  struct PushCase {
    Json body;
    const char* line;
    int64_t goldGain;
  };
  const PushCase pushes[] = {
      {{{"exp", 1}, {"rewards", Json::array()}, {"data", ""}}, "NotifySceneEvent error,gold:nil", 0},
      {{{"gold", 1.5}, {"exp", 1}, {"rewards", Json::array()}, {"data", ""}},
       "NotifySceneEvent error,gold:1.5",
       0},
      {{{"gold", -4}, {"exp", 1}, {"rewards", Json::array()}, {"data", ""}},
       "NotifySceneEvent error,gold:-4",
       0},
      {{{"gold", 7}, {"exp", "x"}, {"rewards", Json::array()}, {"data", ""}},
       "NotifySceneEvent error,exp:\"x\"",
       7},
      {{{"gold", 7}, {"exp", 1}, {"rewards", 5}, {"data", ""}},
       "NotifySceneEvent error,rewards is not a list",
       7},
      {{{"gold", 7}, {"exp", 1}, {"rewards", Json::array()}, {"data", nullptr}},
       "NotifySceneEvent error,data:null",
       7},
      {{{"gold", 7}, {"exp", 1}, {"rewards", Json::array()}, {"data", 12}},
       "NotifySceneEvent error,data:12",
       7},
      {{{"gold", 7}, {"exp", 1}, {"rewards", Json::array()}, {"data", "{\"win\":"}}, "data:", 7},
      // Two gem awards of 2^62: neither is credited, and the analytics' sum stays inside the range.
      {{{"gold", 7},
        {"exp", 1},
        {"rewards",
         Json::array({{{"id", 10}, {"count", int64_t{1} << 62}}, {{"id", 10}, {"count", int64_t{1} << 62}}})},
        {"data", ""}},
       "AwardBean:Collect error,count outside",
       7},
  };
  for (const PushCase& c : pushes) {
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    const int64_t gold = user().GetGold();
    Push(c.body);
    EXPECT_EQ(user().GetGold(), gold + c.goldGain);
    EXPECT_TRUE(tc.Logged(LogLevel::Error, c.line));
    EXPECT_FALSE(scene().playing());
  }
  // Replies: a refusal toasts, a missing field is one line, and the record stays as it was.
  struct InfoCase {
    Json reply;
    const char* line;
  };
  const InfoCase infos[] = {
      {{{"result", "服務器繁忙"}}, nullptr},
      {{{"scene", 61}, {"speedCount", 0}}, "RequestSceneInfo error,energy is nil"},
      {{{"scene", 0}, {"energy", 5}, {"speedCount", 0}}, "RequestSceneInfo error,scene:0"}};
  tc.server->answers.erase("RequestSceneInfo");
  for (const InfoCase& c : infos) {
    tc.host->log.Clear();
    Leave();
    scene().Create();
    tc.Frame();
    Answer("RequestSceneInfo", c.reply);
    EXPECT_FALSE(scene().stageRecord());
    if (c.line)
      EXPECT_TRUE(tc.Logged(LogLevel::Error, c.line));
    else
      EXPECT_EQ(tc.LastToast(), "服務器繁忙");
  }
  // A reply of an earlier showing is dropped.
  Leave();
  scene().Create();
  tc.Frame();
  const Json late = tc.server->Last("RequestSceneInfo")->body["seq"];
  Leave();
  scene().Create();
  tc.Frame();
  tc.server->Send("RequestSceneInfo",
                  {{"seq", late}, {"result", ""}, {"scene", 70}, {"energy", 1}, {"speedCount", 0}});
  tc.Frame();
  EXPECT_FALSE(scene().stageRecord());
  Answer("RequestSceneInfo", {{"scene", 60}, {"energy", 50}, {"speedCount", 1}});
  ASSERT_TRUE(scene().stageRecord());
  // A speed-up reply without its numbers deducts nothing and reports nothing.
  const int64_t gems = user().GetGem();
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/guajibtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  Answer("RequestSceneFast", {{"gem", 40}, {"awards", Json::array()}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "RequestSceneFast error,energy is not a number"));
  EXPECT_EQ(user().GetGem(), gems);
  EXPECT_FALSE(S("ui/guaji"));
  // A fight reply without its report, or with a chest that is no list, opens nothing and frees the button.
  ASSERT_TRUE(tc.Tap("Scene/ui/challengebtn"));
  for (Json reply : {Json{{"win", 1}}, Json{{"win", 1}, {"data", Report()}, {"finalawards", 3}}}) {
    ASSERT_TRUE(tc.Tap("Scene/ui/through/startbtn"));
    Answer("RequestSceneFight", reply);
    EXPECT_FALSE(scene().challengingScene());
    EXPECT_FALSE(tc.Get<client::PlayerPanel>().IsInBattle());
  }
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "RequestSceneFight error,finalawards is not a list"));
  // A dropped connection frees a pending challenge.
  ASSERT_TRUE(tc.Tap("Scene/ui/through/startbtn"));
  EXPECT_TRUE(scene().challengingScene());
  tc.server->Drop();
  tc.Frame();
  EXPECT_FALSE(scene().challengingScene());
}

}  // namespace
