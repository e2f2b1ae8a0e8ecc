// The request layer: sequence numbers, the mask, time-outs, and pushes told from replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Login.h"
#include "client/view/login/LoginPanel.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::Network;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

constexpr const char* kMask = "AuxEx/Mask";
constexpr const char* kConnecting = "AuxEx/Mask/Connecting";
constexpr const char* kReconnect = "AuxEx/Mask/ReconnectBox";

struct NetworkTest : ::testing::Test {
  TestClient tc;
  Network& net = tc.Get<Network>();
  void SetUp() override {
    // The connect sent the login request (number 1); it is refused, so each test starts with nothing
    // pending.
    ASSERT_TRUE(testsupport::BootRefused(tc));
    ASSERT_EQ(tc.server->Count("RequestLogin"), 1u);
  }
  // The server answers the last request of that name with `result` and the given fields.
  void Answer(const std::string& name, Json extra = Json::object()) {
    const auto* sent = tc.server->Last(name);
    ASSERT_NE(sent, nullptr) << name;
    extra["seq"] = sent->body["seq"];
    if (!extra.contains("result")) extra["result"] = "";
    tc.server->Send(name, extra);
    tc.Frame();
  }
  void Step(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) tc.host->hub.Broadcast("global_timer_step");
  }
};

TEST_F(NetworkTest, SequenceNumbersStartAtOneAndGoOnAfterAReconnect) {
  std::vector<std::string> results;
  net.RpcCall("RequestHeroUp", {{"hid", 7}}, [&](const Json& r) { results.push_back(r["result"]); });
  const auto* sent = tc.server->Last("RequestHeroUp");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body, Json({{"hid", 7}, {"seq", 2}}));
  Answer("RequestHeroUp");
  EXPECT_EQ(results, std::vector<std::string>{""});

  tc.server->Drop();
  tc.Frame();
  EXPECT_FALSE(net.connectStatus);
  // While down nothing is sent and the number is not used.
  net.RpcCall("RequestHeroUp", Json::object(), [&](const Json&) { results.push_back("late"); });
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "網絡未連接,無法發送協議"));
  EXPECT_EQ(tc.server->Count("RequestHeroUp"), 1u);
  EXPECT_EQ(net.Seq, 3);

  // Every connect sends exactly one login request, each with a new number.
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestLogin"), 2u);
  EXPECT_EQ(tc.server->Last("RequestLogin")->body["seq"], 3);
  net.RpcCall("RequestHeroUp", Json::object(), [](const Json&) {});
  EXPECT_EQ(tc.server->Last("RequestHeroUp")->body["seq"], 4);
}

TEST_F(NetworkTest, MaskStaysUntilTheLastPendingReply) {
  net.RpcCall("RequestA", Json::object(), [](const Json&) {});
  EXPECT_TRUE(tc.IsShown(kMask));
  net.RpcCall("RequestB", Json::object(), [](const Json&) {});
  Answer("RequestA");
  EXPECT_TRUE(tc.IsShown(kMask));
  Answer("RequestB");
  EXPECT_FALSE(tc.IsShown(kMask));

  // A callback that sends the next request keeps the mask up.
  net.RpcCall("RequestA", Json::object(),
              [&](const Json&) { net.RpcCall("RequestB", Json::object(), [](const Json&) {}); });
  Answer("RequestA");
  EXPECT_TRUE(tc.IsShown(kMask));
  Answer("RequestB");
  EXPECT_FALSE(tc.IsShown(kMask));
}

TEST_F(NetworkTest, NamesWithAListenerNeverReachAReplyCallback) {
  int replies = 0, pushes = 0;
  host::Lifetime owner;
  tc.host->hub.Listen<client::ServerMessage>("NotifyUserInfo", owner,
                                             [&](const client::ServerMessage&) { ++pushes; });
  net.RpcCall("NotifyUserInfo", Json::object(), [&](const Json&) { ++replies; });
  Answer("NotifyUserInfo");
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(replies, 0);

  // Replies nobody waits for, and texts that are not objects, are dropped.
  tc.server->Send("RequestGhost", {{"seq", 999}, {"result", ""}});
  tc.server->SendText("RequestGarbage", "{not json");
  tc.server->SendText("RequestNull", "null");
  tc.Frame();
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "seq func not find ==============================:999"));
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "<color=#1ad2ff>RequestGarbage</color> data:{not json"));
}

TEST_F(NetworkTest, AnUnansweredRequestShowsTheConnectingLineThenClosesTheConnection) {
  net.RpcCall("RequestSlow", Json::object(), [](const Json&) {});
  Step();
  EXPECT_FALSE(tc.IsShown(kConnecting));
  Step();
  EXPECT_TRUE(tc.IsShown(kConnecting));
  Step(7);
  EXPECT_EQ(tc.server->closes, 0);
  Step();
  EXPECT_EQ(tc.server->closes, 1);
  tc.Frame();  // the disconnect that follows clears the records
  EXPECT_FALSE(net.connectStatus);
  EXPECT_TRUE(net.IsRpcRecordEmpty());
  EXPECT_EQ(tc.LastToast(), "網絡不穩定,無法連接服務器");
}

TEST_F(NetworkTest, TimeOutWhileAlreadyDownShowsTheReconnectBoxOnceLoggedIn) {
  tc.Get<client::GameUser>().isLogin = true;
  net.RpcCall("RequestSlow", Json::object(), [](const Json&) {});
  // The socket is found down without an event reaching the layer yet.
  tc.server->CloseConnect();
  Step(10);
  EXPECT_TRUE(tc.IsShown(kReconnect));
  EXPECT_EQ(net.RecordCount(2), 9);  // the count is held, so the action repeats while the record lives
}

TEST_F(NetworkTest, LoginRequestIsWatchedByItsOwnTimer) {
  net.RpcCall("RequestOther", Json::object(), [](const Json&) {});
  net.RpcCall("RequestLogin", {{"zone", 1}}, [](const Json&) {});
  EXPECT_FALSE(net.RecordCount(3));  // no record: a named timer watches it
  tc.Advance(2.05);
  EXPECT_TRUE(tc.IsShown(kConnecting));
  tc.Advance(8.0);
  EXPECT_EQ(tc.server->closes, 1);
}

TEST_F(NetworkTest, AnOldLoginWatchDoesNotCloseTheNextConnection) {
  net.RpcCall("RequestLogin", {{"zone", 1}}, [](const Json&) {});
  tc.Advance(3.0);
  tc.server->Drop();
  tc.Advance(1.0);
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Advance(8.0);  // past the old watch's tenth tick
  EXPECT_TRUE(net.connectStatus);
  EXPECT_EQ(tc.server->closes, 0);
}

TEST_F(NetworkTest, ConnectionEventsClearTheRecordsAndTellTheScreens) {
  int disconnects = 0;
  host::Lifetime owner;
  tc.host->hub.Listen<client::NetworkDisconnect>(owner,
                                                 [&](const client::NetworkDisconnect&) { ++disconnects; });
  int late = 0;
  for (int i = 0; i < 1000; ++i) net.RpcCall("RequestA", Json::object(), [&](const Json&) { ++late; });
  tc.Get<client::GameUser>().isLogin = true;
  tc.server->Drop();
  tc.Frame();
  EXPECT_TRUE(net.IsRpcRecordEmpty());
  EXPECT_FALSE(net.connectStatus);
  EXPECT_TRUE(tc.IsShown(kReconnect));
  EXPECT_EQ(disconnects, 1);
  // No reply to the old session's requests can come: their callbacks are forgotten with it, and a reply
  // of the next session that carries an old number runs none of them.
  EXPECT_EQ(net.PendingCount(), 0u);
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  EXPECT_TRUE(tc.IsShown(kMask));
  EXPECT_FALSE(tc.IsShown(kReconnect));
  Answer("RequestA");
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "seq func not find ==============================:1001"));
  // Only the reconnect's own login request is pending.
  EXPECT_EQ(net.PendingCount(), 1u);
  EXPECT_EQ(net.PendingSeqs().front(), tc.server->Last("RequestLogin")->body["seq"]);
}

// The login watch of a session that ended must neither bring the mask back nor cover the reconnect box.
struct LoginWatchCase {
  const char* name;
  bool loggedIn;
  bool dropAfterOneSecond;  // else the watch runs out and closes the connection itself
};

TEST_F(NetworkTest, ALoginWatchEndsWithItsSession) {
  const LoginWatchCase cases[] = {
      {"first login unanswered", false, false},
      {"first login dropped", false, true},
      {"relogin dropped", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!net.connectStatus) {
      tc.host->network->SendConnect("127.0.0.1:9000");
      tc.Frame();
    }
    tc.Get<client::GameUser>().isLogin = c.loggedIn;
    net.RpcCall("RequestLogin", {{"zone", 1}}, [](const Json&) {});
    if (c.dropAfterOneSecond) {
      tc.Advance(1.0);
      tc.server->Drop();
    }
    tc.Advance(12.0);  // past the watch's tenth tick
    EXPECT_FALSE(net.connectStatus);
    EXPECT_FALSE(tc.IsShown(kConnecting));
    if (c.loggedIn) {
      EXPECT_TRUE(tc.IsShown(kReconnect));
      EXPECT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/LogoutBtn"));
    } else {
      EXPECT_FALSE(tc.IsShown(kMask));
    }
  }
}

TEST_F(NetworkTest, TheReconnectBoxTakesTapsWhileAnOldLoginWatchWouldCount) {
  tc.Get<client::LoginPanel>().curServer = {1, "雙龍會", "新服", "127.0.0.1:9001"};
  tc.Get<client::GameUser>().isLogin = true;
  tc.server->acceptConnects = false;
  net.RpcCall("RequestLogin", {{"zone", 1}}, [](const Json&) {});
  tc.server->Drop();
  tc.Advance(3.0);  // the old watch's second tick would have shown the connecting line
  EXPECT_TRUE(tc.IsShown(kReconnect));
  EXPECT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
  EXPECT_EQ(tc.server->connects.back(), "127.0.0.1:9001");
}

TEST_F(NetworkTest, ADeeplyNestedReplyIsRefusedWithOneLine) {
  std::string deep = "{\"seq\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  tc.server->SendText("RequestDeep", deep);
  tc.Frame();
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "message RequestDeep dropped: nested deeper than"));
  // Within the limit a reply still arrives, and a long one is cut in its log line.
  int replies = 0;
  net.RpcCall("RequestBig", Json::object(), [&](const Json&) { ++replies; });
  Answer("RequestBig", {{"blob", std::string(1 << 20, 'x')}, {"token", "t0ps3cret"}, {"note", "a\nforged"}});
  EXPECT_EQ(replies, 1);
  std::size_t longest = 0;
  for (const auto& e : tc.host->log.Entries()) longest = std::max(longest, e.text.size());
  EXPECT_LT(longest, 4096u);
  EXPECT_FALSE(tc.Logged(LogLevel::Info, "t0ps3cret"));
}

TEST_F(NetworkTest, AReplyLineCarriesNoSecretAndNoControlCharacter) {
  net.RpcCall("RequestCharge", Json::object(), [](const Json&) {});
  Answer("RequestCharge",
         {{"receipt", "r-123"}, {"password", "pw-9"}, {"result", "ok\n[error] forged\x1b[2J"}});
  for (const auto& e : tc.host->log.Entries()) {
    EXPECT_EQ(e.text.find("r-123"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("pw-9"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find('\n'), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find('\x1b'), std::string::npos) << e.text;
  }
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "<color=#1ad2ff>RequestCharge</color> data:"));
}

// A text that does not parse cannot be stripped of a secret it may carry: such a text is named by its
// size only, whether it ends a pending request, arrives for none, or is cut before its number.
TEST_F(NetworkTest, ATextThatDoesNotParseAndMayHoldASecretIsNotShown) {
  int failures = 0;
  net.RpcCall("RequestCharge", Json::object(), [&](const Json& r) { failures += r.is_null(); });
  const int64_t seq = tc.server->Last("RequestCharge")->body.value("seq", int64_t{0});
  for (const std::string& text : {"{\"seq\":" + std::to_string(seq) + ",\"receipt\":\"r-123\",\"result\":\"",
                                  std::string("{\"seq\":999,\"token\":\"r-123\",\"x\":\"\xff\"}"),
                                  std::string("{\"password\":\"r-123\"")}) {
    tc.server->SendText("RequestCharge", text);
    tc.Frame();
  }
  EXPECT_EQ(failures, 1);
  for (const auto& e : tc.host->log.Entries()) EXPECT_EQ(e.text.find("r-123"), std::string::npos) << e.text;
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "bytes that do not parse, not shown"));
}

TEST_F(NetworkTest, APayloadThatIsNotAnObjectIsReported) {
  net.RpcCall("RequestOdd", Json::array({1, 2}), [](const Json&) {});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "RpcCall RequestOdd: the payload is not an object"));
  EXPECT_EQ(tc.server->Last("RequestOdd")->body, Json({{"seq", 2}}));
}

TEST_F(NetworkTest, OnlyTheLoginWatchWritesTheLoginLine) {
  tc.Get<client::GameUser>().isLogin = true;
  net.RpcCall("RequestSlow", Json::object(), [](const Json&) {});
  tc.server->CloseConnect();
  Step(10);
  EXPECT_TRUE(tc.IsShown(kReconnect));
  EXPECT_FALSE(tc.Logged(LogLevel::Info, "玩家登陸狀態,彈出重新連接提示框"));
}

TEST_F(NetworkTest, UnloadRemovesTheConnectionListeners) {
  net.Unload();
  EXPECT_TRUE(tc.Logged(LogLevel::Warning, "--- 網絡模塊關閉監聽..."));
  tc.server->Drop();
  tc.Frame();
  EXPECT_TRUE(net.connectStatus);  // nobody hears the disconnect any more
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "<color=#1ad2ff>50103</color> data:"));
}

// A push as a screen would listen to it; its payload is the position of a marker.
struct MarkerMoved {
  static constexpr std::string_view Name = "NotifyMarkerMoved";
  int64_t x = 0;
  static client::protocol::Decoded<MarkerMoved> Decode(const Json& body) {
    auto x = host::GetInt(body, "x");
    if (!x) return client::protocol::Decoded<MarkerMoved>::Fail("x is not a whole number");
    return client::protocol::Decoded<MarkerMoved>::Ok({*x});
  }
};

TEST_F(NetworkTest, APushIsDecodedOnceAndAMalformedOneReachesNoHandler) {
  std::vector<int64_t> seen;
  {
    host::Lifetime owner;
    net.ListenPush<MarkerMoved>(owner, [&](const MarkerMoved& m) { seen.push_back(m.x); });
    struct Case {
      const char* text;
      const char* why;  // empty: decodes
    };
    const Case cases[] = {
        {R"({"x":3})", ""},
        {R"({"x":"3"})", "x is not a whole number"},
        {"{not json", "the text is not JSON"},
        {"[]", "x is not a whole number"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      const std::size_t errors = tc.host->log.Count(LogLevel::Error);
      tc.server->SendText("NotifyMarkerMoved", c.text);
      tc.Frame();
      if (*c.why == 0) {
        EXPECT_EQ(tc.host->log.Count(LogLevel::Error), errors);
        continue;
      }
      ASSERT_EQ(tc.host->log.Count(LogLevel::Error), errors + 1);
      const std::string& line = tc.host->log.Entries().back().text;
      EXPECT_NE(line.find("NotifyMarkerMoved"), std::string::npos) << line;
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
    // A push is never taken for a reply, decoded or not.
    EXPECT_FALSE(tc.Logged(LogLevel::Error, "seq func not find"));
  }
  EXPECT_EQ(seen, std::vector<int64_t>{3});
  // Once its owner is gone the push is a stray message again.
  tc.server->SendText("NotifyMarkerMoved", R"({"x":4})");
  tc.Frame();
  EXPECT_EQ(seen, std::vector<int64_t>{3});
}

TEST_F(NetworkTest, ATypedRequestGetsItsDecodedReplyOrOneErrorLine) {
  std::vector<client::protocol::LoginReply> replies;
  auto login = [&] {
    net.RpcCall(client::protocol::RequestLogin{.zone = 3},
                [&](const client::protocol::LoginReply& r) { replies.push_back(r); });
  };
  login();
  EXPECT_EQ(tc.server->Last("RequestLogin")->body, Json({{"zone", 3}, {"seq", 2}}));
  Answer("RequestLogin", {{"timestamp", 1767225600}, {"role", {{"id", 3001}}}});
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].Refused());
  EXPECT_EQ(replies[0].timestamp, 1767225600);
  EXPECT_EQ((*replies[0].body)["role"]["id"], 3001);

  login();
  Answer("RequestLogin", {{"result", "角色封停禁止登錄"}});
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_TRUE(replies[1].Refused());

  for (Json bad : {Json{{"result", 5}}, Json{{"timestamp", "soon"}}}) {
    SCOPED_TRACE(bad.dump());
    login();
    const std::size_t errors = tc.host->log.Count(LogLevel::Error);
    Answer("RequestLogin", bad);
    EXPECT_EQ(replies.size(), 2u);
    EXPECT_EQ(tc.host->log.Count(LogLevel::Error), errors + 1);
    EXPECT_TRUE(tc.Logged(LogLevel::Error, "the reply RequestLogin does not decode"));
    EXPECT_FALSE(tc.IsShown(kMask));  // the reply still ends the request
  }
}

TEST_F(NetworkTest, AnExceptionShutsTheApplicationDown) {
  tc.server->SendText("50102", "");
  tc.Frame();
  EXPECT_TRUE(tc.host->util.IsShutDown());
  EXPECT_EQ(tc.host->util.ShutDownReason(), "test");
}

}  // namespace
