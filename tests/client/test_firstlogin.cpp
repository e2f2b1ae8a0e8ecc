// The login handshake and the game entry, played from the connect: the login request, its reply with an
// authored account, the loading bar, role creation or the idle stage screen, reconnects and refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/login/LoginPanel.h"
#include "client/view/login/RoleselectPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/EventHub.h"
#include "support/Accounts.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// Every authored account is built with this time, and the first test expects the client clock to
// equal it once the login reply is in.
constexpr int64_t kNow = 1767225600;

Json Account(const std::string& name) { return testsupport::AccountLoginReply(name, kNow); }

// Each test gets its own booted client, with the hub events it listens for recorded as strings in
// seen. owner is declared after tc, so it is destroyed first, while the client it registered with
// still exists.
struct FirstLogin : ::testing::Test {
  TestClient tc;
  host::Lifetime owner;
  std::vector<std::string> seen;

  // Boot comes before any panel lookup. The chosen server is filled in by hand in place of a pick
  // on the login screen; its id 4 comes back as the zone of the login request and as "4" in the
  // SDK role report.
  void SetUp() override {
    tc.Boot();
    auto& login = tc.Get<client::LoginPanel>();
    login.curServer = {.id = 4, .name = "雲夢澤", .status = "火爆", .host = "127.0.0.1:9000"};
    login.hasCurServer = true;
    // Id and delta go into one string, so a loss of 500 of item 11 reads Change_Item(11,-500) and
    // a whole-vector comparison checks values, order and the absence of other events together.
    tc.host->hub.Listen<client::ChangeItem>(owner, [this](const client::ChangeItem& e) {
      seen.push_back("Change_Item(" + std::to_string(e.id) + "," + std::to_string(e.delta) + ")");
    });
    tc.host->hub.Listen<client::NetworkConnect>(owner,
                                                [this](const auto&) { seen.push_back("Network_Connect"); });
    tc.host->hub.Listen<client::NetworkDisconnect>(
        owner, [this](const auto&) { seen.push_back("Network_Disconnect"); });
    tc.host->hub.ListenEmpty("Init_Red_Point", owner, [this] { seen.push_back("Init_Red_Point"); });
  }
  // The single frame is enough for the connect to complete and for RequestLogin to reach the test
  // server, which Answer relies on.
  void Connect() {
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
  }
  // The reply is taken by value because it is stamped with the seq of the latest RequestLogin, so
  // the caller's copy stays unstamped. A failed ASSERT_NE returns from this helper only; the test
  // body carries on.
  void Answer(Json reply) {
    const auto* sent = tc.server->Last("RequestLogin");
    ASSERT_NE(sent, nullptr);
    reply["seq"] = sent->body["seq"];
    tc.server->Send("RequestLogin", reply);
    tc.Frame();
  }
  // The bar positions in the order the entry logged them.
  std::vector<std::string> Bar() const {
    // The prefix searched for is 23 characters long, trailing space included, so "InvokeGame:
    // preloading Main, bar 0.5" yields "Main, bar 0.5". The log is never cleared here, so bars
    // from earlier logins in the same test are counted too.
    std::vector<std::string> bar;
    for (const auto& e : tc.host->log.Entries())
      if (auto at = e.text.find("InvokeGame: preloading "); at != std::string::npos)
        bar.push_back(e.text.substr(at + 23));
    return bar;
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
};

TEST_F(FirstLogin, AMidGameAccountEntersTheStageAndTheLoginScreenGoesAfterThreeSeconds) {
  Connect();
  ASSERT_EQ(tc.server->Count("RequestLogin"), 1u);
  EXPECT_EQ(tc.server->Last("RequestLogin")->body, Json({{"zone", 4}, {"seq", 1}}));
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask"));
  EXPECT_EQ(seen, std::vector<std::string>{"Network_Connect"});
  Json reply = Account("midgame");
  // A small offline gain, taken back and given again without crossing a level.
  reply["offawards"]["gold"] = 500;
  reply["offawards"]["exp"] = 300;
  Answer(reply);
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
  EXPECT_EQ(client::nowtime(*tc.client), kNow);
  EXPECT_TRUE(user().isLogin);
  // The offline report's 500 gold and 300 exp are taken back.
  EXPECT_EQ(user().GetGold(), *host::GetInt(reply["pack"], "coin") - 500);
  // 1200 exp in the account less the 300 offline exp.
  EXPECT_EQ(user().role.exp, 900);
  // Only the gold raises Change_Item; taking back the exp adds no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"Network_Connect", "Change_Item(11,-500)"}));
  EXPECT_GT(user().GetTotalBattlePower(), 0);
  // The role exists: both SDK reports.
  const auto* role = tc.host->sdk.LastCall("SubmitLoginGameRole");
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->args[0], "1002001");
  EXPECT_EQ(role->args[3], "4");
  EXPECT_EQ(role->args[4], "雲夢澤");
  EXPECT_EQ(role->args[9], 1);
  const auto* key = tc.host->sdk.LastCall("SetKeyDataLogin");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->args[1], "1002");
  EXPECT_EQ(key->args[10], user().GetTotalBattlePower());

  EXPECT_TRUE(tc.IsShown("Login/Loading"));
  // Half a second covers the whole loading bar: four panels, each moving it by a quarter.
  tc.Advance(0.5);
  EXPECT_EQ(Bar(), (std::vector<std::string>{"Activity, bar 0.25", "Main, bar 0.5", "Lotto, bar 0.75",
                                             "Formation, bar 1"}));
  EXPECT_TRUE(tc.IsShown("Scene"));
  EXPECT_FALSE(tc.IsShown("Roleselect"));
  EXPECT_EQ(tc.host->audio.Music(), "主界面背景音樂");
  // Preloading builds these panels but must leave them hidden.
  for (const char* preloaded : {"Activity", "Main", "Lotto", "Formation"}) {
    EXPECT_TRUE(tc.host->panels.IsBuilt(preloaded)) << preloaded;
    EXPECT_FALSE(tc.host->panels.IsShown(preloaded)) << preloaded;
  }
  EXPECT_TRUE(tc.Get<client::ScenePanel>().HasEnterScene());
  EXPECT_TRUE(tc.Get<client::ScenePanel>().IsOfflineAwardsShowing());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Init_Red_Point"), 1);
  // The login screen outlives the stage entry, still shown after 0.5 seconds and destroyed by 3.5.
  EXPECT_TRUE(tc.IsShown("Login"));
  tc.Advance(3.0);
  EXPECT_FALSE(tc.host->panels.IsBuilt("Login"));

  // While the offline report shows, a gem spend is not reported; closing it grants exp, then gold.
  user().AddGem(-5);
  EXPECT_EQ(tc.host->sdk.CallCount("OnTDUse"), 0u);
  // Clearing here leaves only what closing the report raises. The exp goes from 900 back to 1200
  // without an event, so the gold entry stands alone.
  seen.clear();
  tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
  EXPECT_EQ(user().role.exp, 1200);
  EXPECT_EQ(user().GetGold(), *host::GetInt(reply["pack"], "coin"));
  EXPECT_EQ(seen, std::vector<std::string>{"Change_Item(11,500)"});
  user().AddGem(-5);
  // The spend is reported as a positive amount although AddGem was given -5.
  EXPECT_EQ(tc.host->sdk.LastCall("OnTDUse")->args, Json::array({"鉆石", 5.0}));
}

TEST_F(FirstLogin, ANewAccountGoesToRoleCreationWithoutRoleReports) {
  Connect();
  Answer(Account("newbie"));
  tc.Advance(0.5);
  EXPECT_EQ(tc.host->sdk.CallCount("SubmitLoginGameRole"), 0u);
  EXPECT_EQ(tc.host->sdk.CallCount("SetKeyDataLogin"), 0u);
  EXPECT_TRUE(tc.IsShown("Roleselect"));
  EXPECT_FALSE(tc.IsShown("Scene"));
  EXPECT_EQ(tc.Get<client::RoleselectPanel>().sex, 0);
}

TEST_F(FirstLogin, AReconnectRebuildsTheStateAndOpensNothing) {
  Connect();
  Answer(Account("midgame"));
  // Long enough for the stage to open and the login screen to be destroyed, so a later IsBuilt
  // check would catch a reconnect that builds it again.
  tc.Advance(5.0);
  ASSERT_FALSE(tc.host->panels.IsBuilt("Login"));
  seen.clear();
  tc.server->Drop();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
  EXPECT_EQ(seen, std::vector<std::string>{"Network_Disconnect"});
  // A local change made while disconnected, which the state rebuilt from the next reply must not
  // carry over.
  user().AddGold(1);
  Connect();
  EXPECT_EQ(tc.server->Count("RequestLogin"), 2u);
  // The login of the reconnect takes the next number after the requests sent so far.
  EXPECT_EQ(tc.server->Last("RequestLogin")->body["seq"],
            tc.server->Last("RequestSceneInfo")->body["seq"].get<int>() + 1);
  Json again = Account("lategame");
  Answer(again);
  tc.Advance(5.0);
  // Rebuilt from the reply, nothing taken back, nothing opened, the stage screen still there.
  EXPECT_EQ(user().GetGold(), *host::GetInt(again["pack"], "coin"));
  EXPECT_EQ(user().GetLordLevel(), 100);
  // Still the four entries of the first login; a second run of the loading bar would make eight.
  EXPECT_EQ(Bar().size(), 4u);
  EXPECT_TRUE(tc.IsShown("Scene"));
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
  EXPECT_FALSE(tc.host->panels.IsBuilt("Login"));
}

// The same refusal is sent twice: before any successful login it only shows a toast, and after one
// it stops the host, even though the connection dropped in between.
TEST_F(FirstLogin, TheBanTextShutsDownOnlyOnceLoggedIn) {
  Connect();
  Answer({{"result", "角色封停禁止登錄"}});
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "角色封停禁止登錄");
  EXPECT_FALSE(tc.host->Stopped());
  EXPECT_FALSE(user().isLogin);
  EXPECT_FALSE(user().HasState());
  EXPECT_TRUE(tc.IsShown("Login"));

  tc.server->Drop();
  tc.Frame();
  Connect();
  Answer(Account("midgame"));
  tc.server->Drop();
  tc.Frame();
  Connect();
  Answer({{"result", "角色封停禁止登錄"}});
  EXPECT_TRUE(tc.host->Stopped());
}

TEST_F(FirstLogin, ADisconnectBeforeTheReplyLeavesTheLoginScreenUsable) {
  Connect();
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask"));
  tc.server->Drop();
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask"));
  EXPECT_EQ(tc.LastToast(), "網絡不穩定,無法連接服務器");
  EXPECT_FALSE(user().isLogin);
  // The next connect logs in afresh; the dropped login's watch, which would have ended now, never closes it.
  tc.Advance(5.0);
  Connect();
  tc.Advance(6.0);
  // By now 11 seconds have passed since the dropped login and 6 since the new one, still
  // unanswered, and neither has made the client close the connection.
  EXPECT_EQ(tc.server->closes, 0);
  Answer(Account("midgame"));
  tc.Advance(0.5);
  EXPECT_TRUE(tc.IsShown("Scene"));
}

TEST_F(FirstLogin, AMalformedReplyKeepsAUsableScreen) {
  Connect();
  Json reply = Account("midgame");
  // A string where an object is expected: the error is logged, the bag stays empty and the entry
  // goes on. Gold then runs from 0 to -500, with no clamp at zero.
  reply["pack"] = "broken";
  reply["offawards"]["gold"] = 500;
  reply["heros"]["heros"][0]["id"] = 99999;  // a hero without its row
  Answer(reply);
  tc.Advance(0.5);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "pack is not an object"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "GetHero error,id:99999"));
  EXPECT_EQ(user().GetGold(), -500);  // the offline gold is still taken back, from an empty bag
  EXPECT_TRUE(tc.IsShown("Scene"));
}

TEST_F(FirstLogin, TheBattlePlayerKnowsAReconnectHappenedDuringItsBattle) {
  auto& player = tc.Get<client::PlayerPanel>();
  EXPECT_FALSE(player.IsInBattle());
  auto reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  // Stops the test before the reply is dereferenced on the next line.
  ASSERT_TRUE(reply);
  ASSERT_TRUE(player.Create(*reply, client::BattleType::NormalBattle));
  EXPECT_TRUE(player.IsInBattle());
  Connect();
  // Connecting alone sets this; the login request is left unanswered. The connect has to come
  // after Create, while the battle is running.
  EXPECT_TRUE(player.connectStatus());
  player.ClosePanel();
  EXPECT_FALSE(player.IsInBattle());
}

}  // namespace
