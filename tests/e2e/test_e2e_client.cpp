// The client's request layer over a real loopback socket against the local server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/logic/Network.h"
#include "support/LocalServer.h"
#include "support/TestClient.h"

namespace {

using client::Network;
using host::Json;
using testsupport::LocalServer;
using testsupport::TestClient;

// Each test starts its own server and booted client through Start, whose arguments choose how the
// server misbehaves, and goes on once connectStatus is set. It then sends with RpcCall and runs
// frames until the reply, the push or the loss of the connection can be seen. Steps broadcasts
// global_timer_step by hand, so a request's waiting time passes without real seconds.
struct ClientE2E : ::testing::Test {
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<TestClient> tc;
  Network* net = nullptr;

  void Start(std::vector<std::string> faults = {}) {
    faults.insert(faults.begin(), {"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
    server = std::make_unique<LocalServer>(faults);
    ASSERT_TRUE(server->Ready());
    testsupport::TestOptions options;
    options.realNetwork = true;
    tc = std::make_unique<TestClient>(options);
    tc->Boot();
    net = &tc->Get<Network>();
    // Connects straight to the game address, so neither the login page nor the centre takes part.
    tc->host->network->SendConnect(server->GameAddress());
    ASSERT_TRUE(tc->FrameUntil([&] { return net->connectStatus; }));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) tc->host->hub.Broadcast("global_timer_step");
  }
};

TEST_F(ClientE2E, ARequestReachesItsCallbackAndAPushIsToldFromReplies) {
  Start();
  int pushes = 0;
  host::Lifetime owner;
  tc->host->hub.Listen<client::ServerMessage>("NotifyServerMessage", owner,
                                              [&](const client::ServerMessage&) { ++pushes; });
  std::optional<Json> reply;
  // The callback runs during a later frame, so the reply is kept in an optional and the test waits
  // for it to be filled.
  net->RpcCall("RequestLogin", {{"zone", 1}}, [&](const Json& r) { reply = r; });
  ASSERT_TRUE(tc->FrameUntil([&] { return reply.has_value(); }));
  EXPECT_EQ((*reply)["seq"], 2);  // number 1 is the connect's own login request
  EXPECT_EQ((*reply)["result"], "");
  EXPECT_TRUE(reply->contains("role"));
  EXPECT_FALSE(tc->IsShown("AuxEx/Mask"));
  // The connect's own login reply brings its push too.
  ASSERT_TRUE(tc->FrameUntil([&] { return pushes >= 1; }));
  EXPECT_FALSE(tc->Logged(host::LogLevel::Error, "seq func not find"));
}

TEST_F(ClientE2E, AReplyThatNeverComesClosesTheConnection) {
  Start({"--never-answer", "RequestSlow"});
  bool answered = false;
  net->RpcCall("RequestSlow", Json::object(), [&](const Json&) { answered = true; });
  Steps(2);
  EXPECT_TRUE(tc->IsShown("AuxEx/Mask/Connecting"));
  // With the two above that makes ten steps without a reply, after which the client drops the
  // connection itself.
  Steps(8);
  ASSERT_TRUE(tc->FrameUntil([&] { return !net->connectStatus; }));
  EXPECT_TRUE(tc->Logged(host::LogLevel::Info, "網絡中斷,OnDisconnect..."));
  EXPECT_FALSE(answered);
}

TEST_F(ClientE2E, TheServerDroppingTheConnectionMidRequest) {
  Start({"--close-after", "1"});
  bool answered = false;
  net->RpcCall("RequestHeroUp", Json::object(), [&](const Json&) { answered = true; });
  ASSERT_TRUE(tc->FrameUntil([&] { return !net->connectStatus; }));
  // Losing the connection empties the record of waiting requests and shows a toast; the request's
  // callback is not run.
  EXPECT_TRUE(net->IsRpcRecordEmpty());
  EXPECT_EQ(tc->LastToast(), "網絡不穩定,無法連接服務器");
  EXPECT_FALSE(answered);
}

}  // namespace
