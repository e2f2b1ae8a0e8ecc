// The login screen against the local login centre and game server over loopback HTTP and TCP.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/common/define.h"
#include "client/logic/Network.h"
#include "client/view/login/LoginPanel.h"
#include "host/net/HttpClient.h"
#include "host/net/SocketNetwork.h"
#include "support/LocalServer.h"
#include "support/TestClient.h"

namespace {

using client::LoginPanel;
using host::LogLevel;
using testsupport::LocalServer;
using testsupport::TestClient;

// Plays the login page by typing and tapping, then checks the screen, the stored values, the
// toasts and the log. SetUp starts a new server for each test, but the client waits for
// StartClient, because the centre's address and the sdk settings have to be in the options before
// Boot. Where the centre answers, tests of the account page close the bulletin first and then go
// through LogOn or the register page. The last test uses no client: it speaks to the centre and
// the game server through a SocketNetwork that it polls itself.
struct LoginE2E : ::testing::Test {
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<TestClient> tc;

  void SetUp() override {
    server = std::make_unique<LocalServer>(
        std::vector<std::string>{"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
    ASSERT_TRUE(server->Ready());
  }
  // The client on the real transport, its centre the local one (or `centre` when given).
  void StartClient(std::vector<std::pair<std::string, std::string>> settings = {}, std::string centre = {}) {
    testsupport::TestOptions options;
    options.realNetwork = true;
    // The setting holds two addresses joined by a semicolon: the centre's, then its bulletin page.
    if (centre.empty()) centre = server->Centre() + ";" + server->Centre() + "bulletin";
    options.settings = {{"host.centerUrl", centre},
                        {"host.publisherBulletinUrl", server ? server->Centre() + "bulletin" : ""}};
    for (auto& s : settings) options.settings.push_back(std::move(s));
    tc = std::make_unique<TestClient>(options);
    tc->Boot();
  }
  // True means the attempt ended as expected, not that it succeeded: with expectServers false, a
  // refused log-on returns true.
  bool LogOn(const std::string& account, const std::string& password, bool expectServers) {
    if (!tc->Type("Login/AccountPage/Account", account)) return false;
    if (!tc->Type("Login/AccountPage/Password", password)) return false;
    if (!tc->Tap("Login/AccountPage/LogOnBtn")) return false;
    auto& login = tc->Get<LoginPanel>();
    // The logging flag falls after a refusal as well as after a success, so this wait ends either
    // way and the server page tells the two apart.
    if (!tc->FrameUntil([&] { return !login.logging; })) return false;
    return tc->IsShown("Login/SelectServer") == expectServers;
  }
  // The bulletin shows over the page once it is read; the player closes it.
  bool CloseBulletin() {
    return tc->FrameUntil([&] { return tc->IsShown("AuxEx/Bulletin"); }) &&
           tc->Tap("AuxEx/Bulletin/CloseBtn");
  }
  // Toasts are read back from the log, newest first. The prefix "toast: " is seven characters
  // long, so "toast: 密碼錯誤" gives "密碼錯誤"; with no toast logged the result is empty.
  std::string LastToast() const {
    const auto& entries = tc->host->log.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->text.rfind("toast: ", 0) == 0) return it->text.substr(7);
    return "";
  }
};

TEST_F(LoginE2E, AKnownAccountLogsOnListsTheServersAndEntersOne) {
  StartClient();
  // The bulletin comes first, over the page.
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->IsShown("AuxEx/Bulletin"); }));
  EXPECT_EQ(tc->Text("AuxEx/Bulletin/Scroll/Content/Text").rfind("【公告】親愛的領主：", 0), 0u);
  EXPECT_EQ(tc->Text("AuxEx/Bulletin/Scroll/Content/Text").find("ver:"), std::string::npos);
  ASSERT_TRUE(tc->Tap("AuxEx/Bulletin/CloseBtn"));

  ASSERT_TRUE(LogOn("allen88", "dragon2024", true));
  auto& login = tc->Get<LoginPanel>();
  EXPECT_EQ(tc->Text("Login/SelectServer/ServerBtn/Name"), "[ 1區 龍城 ]");
  ASSERT_EQ(login.serversList.size(), 5u);
  // The list begins with zone 5 while the page offers zone 1, so the offered server is not simply
  // the first entry.
  EXPECT_EQ(login.serversList[0]->name, "[ 5區 赤壁 ]");
  ASSERT_EQ(login.relatesList.size(), 2u);
  // LoginInfos keeps the account name alone; the password must not appear in it.
  EXPECT_EQ(tc->host->util.GetString("LoginInfos"), R"({"Account":"allen88"})");

  // Played before: 1 and 4; the player picks 4.
  ASSERT_TRUE(tc->Tap("Login/SelectServer/ServerBtn"));
  EXPECT_EQ(tc->Text("Login/ServerList/MyServers/List/Viewport/Content/0/Cell2/Name"), "[ 4區 雲夢澤 ]");
  ASSERT_TRUE(tc->Tap("Login/ServerList/MyServers/List/Viewport/Content/0/Cell2"));
  // Tapping the cell already changes curServer, before the enter button is used.
  EXPECT_EQ(login.curServer.id, 4);
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  auto& net = tc->Get<client::Network>();
  ASSERT_TRUE(tc->FrameUntil([&] { return net.connectStatus; }));
  EXPECT_TRUE(tc->host->network->IsConnected());
  EXPECT_FALSE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  // The pay address is built from the game address of the server just entered.
  EXPECT_EQ(tc->host->constants.PayUrl(), server->GameAddress() + "/mvPay");

  // Nothing the player typed as a secret reached the log.
  for (const auto& e : tc->host->log.Entries())
    EXPECT_EQ(e.text.find("dragon2024"), std::string::npos) << e.text;
}

TEST_F(LoginE2E, TheCentresFailuresShowTheirTextsAndThePageStaysUsable) {
  StartClient();
  ASSERT_TRUE(CloseBulletin());
  struct Case {
    std::string account, password, toast;
  };
  // The cases share one client, so the second and third also show that a refusal leaves the page
  // ready for another attempt.
  const std::vector<Case> cases = {
      {"allen88", "wrongpass", "密碼錯誤"},
      {"nobody99", "whatever", "賬號不存在"},
      {"goldfarm01", "farm1234", "賬號已被封停"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    ASSERT_TRUE(LogOn(c.account, c.password, false));
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_TRUE(tc->IsShown("Login/AccountPage"));
  }
  EXPECT_FALSE(tc->host->util.HasKey("LoginInfos"));
}

TEST_F(LoginE2E, WithTheCentreDownTheToastShowsAndTheClientStaysUsable) {
  // A port nothing listens on: the local server's, once it has stopped.
  const std::string centre = server->Centre();
  // The address is copied above because the server object is gone after this reset.
  server.reset();
  StartClient({}, centre);
  // No bulletin can be read from a stopped centre, so there is none to close before typing.
  ASSERT_TRUE(LogOn("allen88", "dragon2024", false));
  EXPECT_EQ(LastToast(), "網絡連接失敗,請重試");
  EXPECT_TRUE(tc->Logged(LogLevel::Info, "沒有獲取到公告 url:"));
  EXPECT_TRUE(tc->IsShown("Login/AccountPage"));
  EXPECT_FALSE(tc->Get<LoginPanel>().logging);
}

TEST_F(LoginE2E, AnAccountWithQuerySignsIsRegisteredAsOneValue) {
  StartClient();
  ASSERT_TRUE(CloseBulletin());
  ASSERT_TRUE(tc->Tap("Login/AccountPage/RegisterBtn"));
  ASSERT_TRUE(tc->Type("Login/RegisterPage/Account", "a&bundle=x"));
  // Unescaped in a URL, "#" would end the query, "%" would begin an escape and "&" would start
  // another field, so each of them tests the encoding.
  ASSERT_TRUE(tc->Type("Login/RegisterPage/Password", "秘密#%=&"));
  ASSERT_TRUE(tc->Tap("Login/RegisterPage/RegisterBtn"));
  // A value split at "&" would have sent a second bundle, and the centre refuses that.
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->IsShown("Login/SelectServer"); }));
  EXPECT_EQ(tc->host->util.GetString("LoginInfos"), R"({"Account":"a&bundle=x"})");
  // The password went to the protected store whole.
  EXPECT_EQ(tc->host->util.LoadCredential(LoginPanel::CredentialKey("a&bundle=x")), "秘密#%=&");
}

TEST_F(LoginE2E, TheQuickChannelLogsOnByItselfFromTheSettings) {
  StartClient({{"sdk.loginFlag", "overseas"},
               {"sdk.userInfo", R"({"uid":"q7700213"})"},
               {"sdk.channelId", "3021"},
               {"sdk.loginResult", R"({"success":true,"values":["q7700213","夜行者","qk-3d81f0c2"]})"}});
  auto& login = tc->Get<LoginPanel>();
  // Nothing is tapped or typed before this wait; the sdk settings alone must lead to the server
  // page.
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->IsShown("Login/SelectServer"); }));
  EXPECT_EQ(login.curServer.id, 2);
  EXPECT_FALSE(tc->IsShown("Login/SelectServer/LogoutBtn"));
  // The third entry of sdk.loginResult must stay out of the log just as a typed password does.
  for (const auto& e : tc->host->log.Entries())
    EXPECT_EQ(e.text.find("qk-3d81f0c2"), std::string::npos) << e.text;
}

TEST_F(LoginE2E, ThePublisherBuildLogsOnWithTheSdksQuery) {
  StartClient({{"sdk.loginFlag", "marovel"}, {"sdk.marovelQuery", "uid=mv2088134&sign=9f1c2e7a5b"}});
  ASSERT_TRUE(CloseBulletin());
  // Unlike the quick channel, this one waits for the player to tap its log-on button.
  ASSERT_TRUE(tc->Tap("Login/SdkLogOnBtn"));
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->IsShown("Login/SelectServer"); }));
  EXPECT_EQ(tc->Get<LoginPanel>().curServer.id, 5);
  EXPECT_TRUE(tc->IsShown("Login/UserCenterBtn"));
  for (const auto& e : tc->host->log.Entries())
    EXPECT_EQ(e.text.find("9f1c2e7a5b"), std::string::npos) << e.text;
}

// The centre's own contract, as an independent client would meet it.
TEST_F(LoginE2E, TheCentreRefusesAQueryWithoutItsFieldsAndTiesTheGameSessionToTheLogOn) {
  host::LogSink log;
  host::SocketNetwork net{log};
  std::vector<std::string> pages;
  // Turns the callback read into a blocking one: it polls up to 2000 times with 2 ms between,
  // about four seconds, and gives nullopt if no page came or it does not parse.
  auto get = [&](const std::string& url) {
    std::optional<std::string> page;
    bool done = false;
    net.HttpRead(url, [&](std::optional<std::string> p) {
      page = std::move(p);
      done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i) {
      net.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return page ? host::ParseJson(*page) : std::nullopt;
  };
  struct Case {
    std::string query;
    int err;
  };
  // The first query lacks bundle and the second has it twice, and both give 1. Registering an
  // existing account gives 5 and a forged token 6. The good log-on must stay last, since the game
  // session below belongs to the account that logged on most recently.
  const std::vector<Case> cases = {
      {"logon?account=wuyifan&password=qingming&idfa=1&version=1.2", 1},
      {"logon?account=wuyifan&password=qingming&idfa=1&version=1.2&bundle=b&bundle=c", 1},
      {"register?account=wuyifan&password=x&idfa=1&version=1.2&bundle=b", 5},
      {"logonQ?uid=q7700213&token=forged&version=1.5&bundle=b&ccode=1", 6},
      {"logon?account=wuyifan&password=qingming&idfa=1&version=1.2&bundle=b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const auto reply = get(server->Centre() + c.query);
    ASSERT_TRUE(reply);
    EXPECT_EQ(host::GetInt(*reply, "err"), c.err);
    if (c.err != 0) {
      // A refusal has to carry a text as well as its number.
      EXPECT_FALSE(host::GetString(*reply, "result").value_or("").empty());
    }
  }
  // wuyifan (account 10004) logged on last from here: the game session of zone 5 is that account's role.
  net.SetHandlers(
      [&](std::string_view name, std::string_view text) {
        if (name == "RequestLogin") pages.emplace_back(text);
      },
      [] {});
  net.SendConnect(server->GameAddress());
  for (int i = 0; i < 2000 && !net.IsConnected(); ++i) {
    net.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // No request layer numbers the message here, so seq is written by hand.
  net.SendMessage("RequestLogin", R"({"zone":5,"seq":1})");
  for (int i = 0; i < 2000 && pages.empty(); ++i) {
    net.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(pages.size(), 1u);
  const auto login = host::ParseJson(pages[0]);
  ASSERT_TRUE(login);
  // The role id joins account and zone: 10004 * 1000 + 5 = 10004005.
  EXPECT_EQ(host::GetInt(*host::GetObject(*login, "role"), "id"), 10004005);
}

}  // namespace
