// The client against the local peer's reply forms over loopback: an account's own replies served in turn,
// clock values from the peer's set clock, fresh ids, and a push written in the reply.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/logic/Network.h"
#include "host/net/HttpClient.h"
#include "support/LocalServer.h"
#include "support/RunProgram.h"
#include "support/TestClient.h"

namespace {

namespace fs = std::filesystem;
using client::Network;
using host::Json;
using testsupport::LocalServer;
using testsupport::TestClient;

constexpr int64_t kMarchFirst0930 = 1772328600;  // 2026-03-01 09:30 in UTC+8, the peer's --clock

// A data folder of the test's own under the system's temp directory, removed at the end.
struct PeerFolder {
  PeerFolder() {
    std::string pattern = (fs::temp_directory_path() / "peer-forms-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
    Write("centre.json",
          R"({"servers":[{"id":1,"name":"Test","status":"新服","host":"$GAME"}],)"
          R"("accounts":[{"account":"tester","password":"pw","number":10001,"relates":[1],"last":1}]})");
    Write("replies/RequestLogin.json", R"({"timestamp":null,"role":{"id":1,"name":"Tester","icon":1}})");
    // Everyone else draws the same card; the tester's own file deals in turn.
    Write("replies/RequestDraw.json", R"({"card":"shared"})");
    Write("replies/tester/RequestDraw.json",
          R"({"in_turn":[{"card":"first","id":"$NEXTID","at":"$NOW"},)"
          R"({"card":"second","id":"$NEXTID","at":"$NOWMS+500"}],)"
          R"("then":[{"name":"NotifyServerMessage","when":{"pool":2},)"
          R"("body":{"msg":["$ROLE.name"],"pool":"$REQ.pool","at":"$NOW+60"}}]})");
    // The receipt check carries no seq: no reply, only the push its file writes.
    Write("replies/ValidateCharge.json",
          R"({"then":[{"name":"NotifyCharge","body":{"gem":600,"vip":3,"vipexp":900,"rmb":600,)"
          R"("tid":"$REQ.receipt","product":"gems_600","awards":[]}}]})");
  }
  ~PeerFolder() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  fs::path root;
};

TEST(PeerFormsE2E, TheClientGetsAnInTurnReplyAClockValueAFreshIdAndTheFollowingPush) {
  PeerFolder folder;
  ASSERT_FALSE(folder.root.empty());
  LocalServer server({"--data", folder.root.string(), "--clock", "2026-03-01 09:30"});
  ASSERT_TRUE(server.Ready());
  testsupport::TestOptions options;
  options.realNetwork = true;
  TestClient tc(options);
  tc.Boot();
  auto& net = tc.Get<Network>();

  // The account logs on at the centre from this machine, so the game session is the tester's.
  std::optional<std::string> page;
  bool read = false;
  host::QueryString q;
  q.Add("account", "tester")
      .Add("password", "pw")
      .Add("idfa", int64_t{1})
      .Add("version", "1.2")
      .Add("bundle", "b");
  tc.host->network->HttpRead(server.Centre() + "logon?" + q.Text(), [&](std::optional<std::string> p) {
    page = std::move(p);
    read = true;
  });
  ASSERT_TRUE(tc.FrameUntil([&] { return read; }));
  ASSERT_TRUE(page);
  tc.host->network->SendConnect(server.GameAddress());
  ASSERT_TRUE(tc.FrameUntil([&] { return net.connectStatus; }));
  std::optional<Json> login;
  net.RpcCall("RequestLogin", {{"zone", 1}}, [&](const Json& r) { login = r; });
  ASSERT_TRUE(tc.FrameUntil([&] { return login.has_value(); }));
  EXPECT_GE((*login)["timestamp"].get<int64_t>(), kMarchFirst0930);

  std::vector<std::string> pushes;
  host::Lifetime owner;
  tc.host->hub.Listen<client::ServerMessage>(
      "NotifyServerMessage", owner, [&](const client::ServerMessage& m) { pushes.emplace_back(m.text); });
  std::vector<Json> draws;
  for (int pool : {1, 2, 2}) {
    const std::size_t before = draws.size();
    net.RpcCall("RequestDraw", {{"pool", pool}}, [&](const Json& r) { draws.push_back(r); });
    ASSERT_TRUE(tc.FrameUntil([&] { return draws.size() > before; }));
  }
  ASSERT_TRUE(tc.FrameUntil([&] { return pushes.size() >= 2; }));
  // A push goes out right after its reply, so the first draw's would have come before the last reply.
  EXPECT_EQ(pushes.size(), 2u);

  EXPECT_EQ(draws[0]["card"], "first");
  EXPECT_EQ(draws[1]["card"], "second");
  EXPECT_EQ(draws[2]["card"], "second");  // the last entry answers every later draw
  EXPECT_EQ(draws[0]["id"], 300000);
  EXPECT_EQ(draws[1]["id"], 300001);
  EXPECT_EQ(draws[2]["id"], 300002);
  const int64_t at = draws[0]["at"].get<int64_t>();
  EXPECT_GE(at, kMarchFirst0930);
  EXPECT_LT(at, kMarchFirst0930 + 60);  // the set clock, running on from where it was set
  EXPECT_GE(draws[1]["at"].get<int64_t>(), at * 1000 + 500);
  // Only the draws from pool 2 bring the push, which copies the role's name and the request's pool.
  for (const auto& text : pushes) {
    const auto body = host::ParseJson(text);
    ASSERT_TRUE(body) << text;
    EXPECT_EQ((*body)["msg"], Json({"Tester"}));
    EXPECT_EQ((*body)["pool"], 2);
    EXPECT_GE((*body)["at"].get<int64_t>(), kMarchFirst0930 + 60);
  }

  std::optional<Json> charge;
  tc.host->hub.Listen<client::ServerMessage>(
      "NotifyCharge", owner, [&](const client::ServerMessage& m) { charge = host::ParseJson(m.text); });
  tc.host->network->SendMessage("ValidateCharge", R"({"receipt":"R-0001"})");
  ASSERT_TRUE(tc.FrameUntil([&] { return charge.has_value(); }));
  ASSERT_TRUE(charge->is_object());
  EXPECT_EQ((*charge)["tid"], "R-0001");
}

// Play scripts press and release as the driver does: against the shipped peer, whose bulletin covers the
// log-on page when the game starts.
TEST(PlayPressE2E, APressOrReleaseThatCannotLandStopsTheScriptWithTheReason) {
  PeerFolder scratch;
  ASSERT_FALSE(scratch.root.empty());
  LocalServer server({"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
  ASSERT_TRUE(server.Ready());
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"until-shown AuxEx/Bulletin\npress Login/AccountPage/LogOnBtn\n",
       "play failed: line 2: press Login/AccountPage/LogOnBtn: failed: Login/AccountPage/LogOnBtn: pointer "
       "down: "
       "covered by the blocking node Canvas/Windows/AuxEx/Bulletin"},
      {"until-shown AuxEx/Bulletin\ntap AuxEx/Bulletin/CloseBtn\nrelease Login/AccountPage/LogOnBtn\n",
       "play failed: line 3: release Login/AccountPage/LogOnBtn: failed: Login/AccountPage/LogOnBtn: "
       "release: "
       "not pressed"},
      {"until-shown AuxEx/Bulletin\ntap AuxEx/Bulletin/CloseBtn\npress Login/AccountPage/LogOnBtn\n",
       "Login/AccountPage/LogOnBtn: pointer down: nothing bound"},
      {"press Login/AccountPage/LogOnBtn Login\n", "press takes 1 arguments"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path script = scratch.root / "press.play";
    std::ofstream(script, std::ios::trunc) << c.script;
    const auto run = testsupport::RunProgram(
        {CARDCLIENT_BIN, "--play", script.string(), "--data-folder", (scratch.root / "data").string(),
         "--set", "host.centerUrl=" + server.Centre() + ";" + server.Centre() + "bulletin"});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.failure), std::string::npos) << run.output;
  }
}

}  // namespace
