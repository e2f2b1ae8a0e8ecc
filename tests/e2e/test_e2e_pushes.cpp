// Pushes over a real loopback socket: the local server sends each on cue, the client's handlers act.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "host/core/EventHub.h"
#include "support/LocalServer.h"
#include "support/TestClient.h"

namespace {

using testsupport::LocalServer;
using testsupport::TestClient;

// Connects a real client to a local server over a socket and checks what pushes do to the client's
// state and screen. SetUp starts the server on an empty cue file, then runs frames until the login
// has gone through. A test appends lines to that file through Cue and runs frames until the effect
// shows, because a push arrives at no fixed frame.
struct PushesE2E : ::testing::Test {
  std::filesystem::path cues;
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<TestClient> tc;

  void SetUp() override {
    // The random number keeps runs at the same time from sharing one cue file.
    cues = std::filesystem::temp_directory_path() /
           ("cardclient-cues-" + std::to_string(std::random_device{}()) + ".txt");
    std::ofstream(cues).close();
    server = std::make_unique<LocalServer>(std::vector<std::string>{
        "--data", std::string(CARD_SOURCE_DATA) + "/localserver", "--cues", cues.string()});
    ASSERT_TRUE(server->Ready());
    testsupport::TestOptions options;
    options.realNetwork = true;
    tc = std::make_unique<TestClient>(options);
    tc->Boot();
    tc->host->network->SendConnect(server->GameAddress());
    // The connect sends the login; its canned reply builds the state.
    ASSERT_TRUE(tc->FrameUntil([&] { return tc->Get<client::GameUser>().isLogin; }));
  }
  void TearDown() override {
    tc.reset();
    server.reset();
    std::error_code ec;
    std::filesystem::remove(cues, ec);  // the one file this test made
  }
  // The temporary stream closes at the end of the statement, so the line is written out on return;
  // append mode keeps the earlier cues.
  void Cue(const std::string& line) { std::ofstream(cues, std::ios::app) << line << '\n'; }
};

TEST_F(PushesE2E, EachPushSentOnCueReachesItsHandler) {
  host::Lifetime owner;
  int redPoints = 0;
  tc->host->hub.Listen<client::RedPointEvent>(owner, [&](const auto&) { ++redPoints; });
  Cue("NotifyRedPoint");
  ASSERT_TRUE(tc->FrameUntil([&] { return redPoints == 1; }));

  Cue("ErrorInfo");
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->LastToast() == "您的帳號在別處登錄"; }));

  Cue("NotifyServerMessage {\"msg\": [\"甲\", \"乙\"]}");
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->IsShown("AuxEx/Marquee"); }));
  EXPECT_EQ(tc->Text("AuxEx/Marquee/Text"), "乙");

  client::GameUser& user = tc->Get<client::GameUser>();
  const int64_t gem = user.GetGem();
  Cue("NotifyCharge");
  Cue("NotifyCharge");  // the same order twice
  // A marker sent last: once its toast shows, the charges before it have been handled, and a gain
  // of 660 rather than 1320 means the repeated order was credited once.
  Cue("ErrorInfo {\"result\": \"done\"}");
  ASSERT_TRUE(tc->FrameUntil([&] { return tc->LastToast() == "done"; }));
  EXPECT_EQ(user.GetGem(), gem + 660);
  EXPECT_FALSE(tc->Logged(host::LogLevel::Error, "does not decode"));
}

}  // namespace
