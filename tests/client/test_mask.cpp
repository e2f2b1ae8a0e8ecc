// The toast's timeline, the blocking mask's modes, and the reconnect box's two buttons.
#include <gtest/gtest.h>

#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/login/LoginPanel.h"
#include "support/TestClient.h"

namespace {

using client::AuxExPanel;
using host::LogLevel;
using testsupport::TestClient;

// Drives AuxExPanel inside a booted TestClient, moving time with Advance and reading the result
// back from scene nodes, the last toast, the log and the fake server. Toast tests sample the scale
// around the 0.4, 1.2 and 1.6 s marks. Mask tests switch ToggleFlower's modes on one panel, so
// each call starts from what the last one left visible. ReconnectTest reuses the same setup and
// opens the reconnect box before each test. `aux` is usable only once SetUp has booted the client.
struct MaskTest : ::testing::Test {
  TestClient tc;
  AuxExPanel* aux = nullptr;
  void SetUp() override {
    tc.Boot();
    aux = &tc.Get<AuxExPanel>();
  }
  // Takes the full scene path from Canvas, while the tc helpers accept the one starting at AuxEx.
  // Only x is read, so a change to y alone would go unnoticed.
  double ToastScale() { return tc.host->scene.Find("Canvas/Windows/AuxEx/Toast")->localScale.x; }
};

TEST_F(MaskTest, ToastGrowsHoldsAndShrinks) {
  aux->Toast("金幣不足");
  EXPECT_EQ(tc.Text("AuxEx/Toast/Text"), "金幣不足");
  // Half of the 0.4 s growth; the open bounds pass for any easing that is strictly between 0 and 1
  // here.
  tc.Advance(0.2);
  EXPECT_GT(ToastScale(), 0.0);
  EXPECT_LT(ToastScale(), 1.0);
  tc.Advance(0.2);  // 0.4 s: grown, on the frame the growth ends
  EXPECT_DOUBLE_EQ(ToastScale(), 1.0);
  tc.Advance(0.79);  // 1.19 s: still held
  EXPECT_DOUBLE_EQ(ToastScale(), 1.0);
  tc.Advance(0.21);  // 1.4 s: shrinking
  EXPECT_LT(ToastScale(), 1.0);
  EXPECT_GT(ToastScale(), 0.0);
  tc.Advance(0.2);  // 1.6 s: gone, 0.4 + 0.8 + 0.4
  EXPECT_DOUBLE_EQ(ToastScale(), 0.0);
  EXPECT_FALSE(tc.IsShown("AuxEx/Toast"));
}

TEST_F(MaskTest, AServerTextInAToastCannotForgeALogLine) {
  aux->Toast("金幣不足\n[error] forged\x1b[2J");
  EXPECT_EQ(tc.Text("AuxEx/Toast/Text"), "金幣不足\n[error] forged\x1b[2J");  // shown as sent
  // The label keeps the real newline and escape byte, but the log must hold them as printable
  // text, a backslash followed by n or x1b, so one toast stays one log line.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "toast: 金幣不足\\n[error] forged\\x1b[2J"));
}

TEST_F(MaskTest, TwoToastsInOneFrameShowTheSecondForTheFullTime) {
  aux->Toast("first");
  aux->Toast("second");
  EXPECT_EQ(tc.Text("AuxEx/Toast/Text"), "second");
  tc.Advance(1.19);
  EXPECT_DOUBLE_EQ(ToastScale(), 1.0);
  tc.Advance(0.41);  // 1.6 s
  EXPECT_DOUBLE_EQ(ToastScale(), 0.0);
}

TEST_F(MaskTest, ANewToastGrowsFromWhereTheShrinkingOneStood) {
  aux->Toast("first");
  tc.Advance(1.4);  // half-way through the shrinking
  const double partial = ToastScale();
  ASSERT_GT(partial, 0.0);
  ASSERT_LT(partial, 1.0);
  // Starts 1.4 s into the first toast, whose shrink would have ended 0.2 s later. The checks below
  // fall 0.41 s and 1.19 s into the second toast, just inside its hold from 0.4 to 1.2 s.
  aux->Toast("second");
  EXPECT_DOUBLE_EQ(ToastScale(), partial);  // not reset to nothing
  tc.Advance(0.41);
  EXPECT_DOUBLE_EQ(ToastScale(), 1.0);
  tc.Advance(0.78);
  EXPECT_DOUBLE_EQ(ToastScale(), 1.0);  // the old toast's shrink was dropped with its tween
}

TEST_F(MaskTest, AFailedTapSaysWhyItDidNotLand) {
  struct Case {
    const char* path;
    const char* why;
  };
  aux->ShowBottomBtn();
  // Proves the tab takes taps while uncovered, so the first case below can fail only because of
  // the mask.
  ASSERT_TRUE(tc.Tap("AuxEx/BottomBar/ZhuYe"));
  aux->ToggleFlower(true);
  const Case cases[] = {
      {"AuxEx/BottomBar/ZhuYe", "AuxEx/Mask"},        // covered: the blocking node is named
      {"AuxEx/ExitDialog/ConfirmBtn", "ExitDialog"},  // the dialog is hidden
      {"AuxEx/BottomBar/NoSuchTab", "no such node"},
  };
  for (const Case& c : cases) {
    const ::testing::AssertionResult tap = tc.Tap(c.path);
    EXPECT_FALSE(tap) << c.path;
    EXPECT_NE(std::string(tap.message()).find(c.why), std::string::npos) << tap.message();
    EXPECT_NE(std::string(tap.message()).find(c.path), std::string::npos) << tap.message();
  }
}

TEST_F(MaskTest, MaskModes) {
  // The order of the steps matters: the second finds the box opened by the first, and the last
  // shows that `show` false hides everything whatever the mode.
  struct Step {
    bool show;
    int mode;
    bool mask, line, box;
  } steps[] = {
      {true, 2, true, false, true},
      {true, 0, true, false, false},  // a plain mask hides what the box showed
      {true, 1, true, true, false},
      {false, 2, false, false, false},
  };
  for (const auto& s : steps) {
    aux->ToggleFlower(s.show, s.mode);
    EXPECT_EQ(tc.IsShown("AuxEx/Mask"), s.mask) << s.show << s.mode;
    EXPECT_EQ(tc.IsShown("AuxEx/Mask/Connecting"), s.line) << s.show << s.mode;
    EXPECT_EQ(tc.IsShown("AuxEx/Mask/ReconnectBox"), s.box) << s.show << s.mode;
  }
  // The mask keeps taps away from what lies below it.
  aux->ToggleFlower(true);
  EXPECT_FALSE(tc.Tap("AuxEx/BottomBar/ZhuYe"));
}

struct ReconnectTest : MaskTest {
  void SetUp() override {
    // Must come first, since it boots the client and sets `aux`, both used below.
    MaskTest::SetUp();
    tc.Get<client::LoginPanel>().curServer = {1, "雙龍會", "新服", "127.0.0.1:9001"};
    tc.Get<client::GameUser>().isLogin = true;
    aux->ToggleFlower(true, 2);
  }
};

TEST_F(ReconnectTest, WithoutNetworkTheBoxStays) {
  tc.host->util.SetNetAvailable(false);
  EXPECT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
  EXPECT_EQ(tc.LastToast(), "請檢測網絡是否可用！");
  EXPECT_TRUE(tc.server->connects.empty());
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
}

TEST_F(ReconnectTest, AnAttemptThatTimesOutShowsTheBoxAgain) {
  // The attempt is recorded in `connects` but stays unanswered, which leaves the panel's own watch
  // to end it.
  tc.server->acceptConnects = false;
  ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
  EXPECT_EQ(tc.server->connects, std::vector<std::string>{"127.0.0.1:9001"});
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));  // the tap itself hides nothing
  tc.Advance(1.5);
  ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));  // sends again, counts on
  EXPECT_EQ(tc.server->connects.size(), 2u);
  // 2.05 s after the first tap but only 0.55 s after the second, so the line appears on the first
  // tap's clock.
  tc.Advance(0.55);
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask/Connecting"));
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
  tc.Advance(8.0);
  EXPECT_EQ(tc.LastToast(), "連接超時請重試！");
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
  EXPECT_EQ(tc.Get<client::TimerManager>().GetTime("Network_Connect_Timer"), -1);
}

TEST_F(ReconnectTest, AConnectionMadeInTimeNeverShowsTheConnectingLine) {
  tc.server->acceptConnects = false;
  ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
  tc.Advance(1.5);
  tc.server->Connect();
  // 2.5 s after the tap, later than the 2.05 s at which an unanswered attempt already shows the
  // line.
  tc.Advance(1.0);
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask/Connecting"));
  // Only the login request's plain mask remains, until its reply.
  EXPECT_TRUE(tc.IsShown("AuxEx/Mask"));
  EXPECT_FALSE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
  EXPECT_EQ(tc.Get<client::TimerManager>().GetTime("Network_Connect_Timer"), -1);
}

TEST_F(ReconnectTest, ARefusedOrTimedOutReconnectGivesTheBoxBackAtOnce) {
  // Both rounds share one client, so the second also proves that the box returned by the first
  // still works.
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "timed out");
    tc.server->refuseConnects = refused;
    tc.server->acceptConnects = false;
    ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/ReconnectBtn"));
    tc.Advance(1.0);
    if (!refused) tc.server->TimeOutConnect();
    tc.Frame();
    EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
    EXPECT_EQ(tc.Get<client::TimerManager>().GetTime("Network_Connect_Timer"), -1);
    tc.Advance(3.0);  // the stopped watch shows no connecting line later
    EXPECT_FALSE(tc.IsShown("AuxEx/Mask/Connecting"));
    EXPECT_TRUE(tc.IsShown("AuxEx/Mask/ReconnectBox"));
  }
  // One attempt per round: the panel does not retry without a tap.
  EXPECT_EQ(tc.server->connects.size(), 2u);
}

TEST_F(ReconnectTest, LogoutShutsDown) {
  ASSERT_TRUE(tc.Tap("AuxEx/Mask/ReconnectBox/LogoutBtn"));
  EXPECT_TRUE(tc.host->util.IsShutDown());
  EXPECT_EQ(tc.host->util.ShutDownReason(), "test");
  // Logging out ends the program locally, with no request to the server even though the user is
  // logged in.
  EXPECT_TRUE(tc.server->sent.empty());
}

}  // namespace
