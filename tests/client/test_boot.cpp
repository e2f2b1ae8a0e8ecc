// Start-up: the panel list, the boot's order of steps, the quit flow and the receipt check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "client/common/WordsFilter.h"
#include "client/logic/GameManager.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "support/TestClient.h"

namespace {

using client::GameManager;
using testsupport::TestClient;

TEST(Boot, PanelNamesAreTheSixtyInOrder) {
  const auto& names = GameManager::PanelNames();
  ASSERT_EQ(names.size(), 60u);
  // Positions 0, 1, 32 and 59 are pinned because the size alone would not notice two names swapped
  // or one replaced by another.
  EXPECT_EQ(names.front(), "AuxEx");
  EXPECT_EQ(names[1], "Login");
  EXPECT_EQ(names[32], "NewbieEx");
  EXPECT_EQ(names.back(), "WingPack");
  EXPECT_NE(std::find(names.begin(), names.end(), "Activity"), names.end());
  // Compares each name with those after it, 60 * 59 / 2 = 1770 pairs, so a name listed twice fails
  // even when the count is still 60.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
}

TEST(Boot, StepsRunInOrderAndContinuationsLater) {
  TestClient tc;
  auto& h = *tc.host;
  // The loading panel has to be there before the launch; otherwise the check at the end that it is
  // gone would hold without the boot having done anything.
  ASSERT_NE(h.scene.Find(GameManager::kLoadingPanelPath), nullptr);
  tc.Launch();
  EXPECT_TRUE(tc.Logged(host::LogLevel::Warning, "Awake--->>>"));
  EXPECT_EQ(h.time.targetFrameRate, 30);
  EXPECT_EQ(tc.Get<client::TimerManager>().Count(), 0u);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "configuration tables read"));
  EXPECT_FALSE(tc.Get<client::WordsFilter>().Built());  // runs in a coroutine, the boot does not wait
  EXPECT_FALSE(h.resources.RequestedBundles().empty());
  // Nothing is created inside the boot call itself: the overlay waits for the resident bundles.
  EXPECT_TRUE(h.panels.CreationOrder().empty());

  std::vector<std::string> seen;
  // Both flags latch: a wrong state that lasts a single frame is still reported after the loop,
  // when the panels already look right again.
  bool loginBeforeOverlay = false, loadingGoneEarly = false;
  for (int i = 0; i < 30; ++i) {
    tc.Frame();
    const bool overlay = h.panels.IsShown("AuxEx");
    const bool login = h.panels.IsShown("Login");
    const bool loading = h.scene.Find(GameManager::kLoadingPanelPath) != nullptr;
    // Two rules are sampled after each frame: the login panel may not show without the overlay,
    // and the loading panel may not vanish before the login panel covers the gap.
    if (login && !overlay) loginBeforeOverlay = true;
    if (!loading && !login) loadingGoneEarly = true;
  }
  EXPECT_FALSE(loginBeforeOverlay);
  EXPECT_FALSE(loadingGoneEarly);
  // The exact list also rules out a third panel, or one created twice, within the 30 frames.
  EXPECT_EQ(h.panels.CreationOrder(), (std::vector<std::string>{"AuxEx", "Login"}));
  EXPECT_EQ(h.scene.Find(GameManager::kLoadingPanelPath), nullptr);
  EXPECT_TRUE(tc.Get<client::WordsFilter>().Built());
}

TEST(Boot, QuitUsesTheChannelsOwnExitDialogWhenThereIsOne) {
  for (bool channelDialog : {true, false}) {
    testsupport::TestOptions options;
    // The setting is fixed before the client is constructed, and each round gets a client of its
    // own, so nothing carries over from the first quit to the second.
    options.settings = {{"sdk.exitDialog", channelDialog ? "true" : "false"}};
    TestClient tc(options);
    tc.Boot();
    tc.host->Quit();
    // Exactly one of the two ways out is taken: either the channel's DoExit is called once, or the
    // client's own dialog writes its line.
    EXPECT_EQ(tc.host->sdk.CallCount("DoExit"), channelDialog ? 1u : 0u);
    EXPECT_EQ(tc.Logged(host::LogLevel::Info, "exit dialog shown"), !channelDialog);
  }
}

TEST(Boot, ValidateHandsTheReceiptToTheServerWithoutLoggingIt) {
  TestClient tc;
  tc.Boot();
  // Makes plain that the request below is recorded although no connection is up.
  ASSERT_FALSE(tc.server->IsConnected());
  tc.Get<GameManager>().Validate("RECEIPT-SECRET-123");
  const auto* sent = tc.server->Last("ValidateCharge");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body, host::Json({{"receipt", "RECEIPT-SECRET-123"}}));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "digest: ..... "));
  // Searches for the front part of the receipt at every log level, so a line that cut the receipt
  // short would be caught as well.
  for (const auto& e : tc.host->log.Entries()) EXPECT_EQ(e.text.find("RECEIPT-SECRET"), std::string::npos);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

TEST(Boot, EndOfRunForgetsTimersAndTheLoginFlag) {
  TestClient tc;
  tc.Boot();
  auto& gm = tc.Get<GameManager>();
  tc.Get<client::TimerManager>().NewTimer("Countdown", 1, -1, [] {});
  tc.Get<client::GameUser>().isLogin = true;
  // The two hooks are called by hand, disable before destroy, to test the cleanup apart from the
  // host; the next test reaches the same cleanup through End.
  gm.OnDisable();
  gm.OnDestroy();
  EXPECT_EQ(tc.Get<client::TimerManager>().GetTime("Countdown"), -1);
  EXPECT_FALSE(tc.Get<client::GameUser>().isLogin);
}

TEST(Boot, TheHostEndsTheRunAndReportsLevelLoads) {
  TestClient tc;
  tc.Boot();
  // Lets the counter climb well above zero first; without that, the 0.0 after LoadLevel would not
  // prove a reset.
  tc.Advance(1.0);
  EXPECT_GT(tc.Get<client::Time>().timeSinceLevelLoad, 0.5);
  tc.host->LoadLevel(1);
  EXPECT_EQ(tc.Get<client::Time>().timeSinceLevelLoad, 0.0);

  tc.Get<client::TimerManager>().NewTimer("Countdown", 1, -1, [] {});
  tc.Get<client::GameUser>().isLogin = true;
  tc.host->End();
  EXPECT_EQ(tc.Get<client::TimerManager>().GetTime("Countdown"), -1);
  EXPECT_FALSE(tc.Get<client::GameUser>().isLogin);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Warning, "--- 網絡模塊關閉監聽..."));
  tc.host->End();  // told once
  std::size_t unloads = 0;
  // Each comparison adds 0 or 1, so the sum is the number of identical lines; a second End that
  // ran the shutdown again would make it 2.
  for (const auto& e : tc.host->log.Entries()) unloads += e.text == "--- 網絡模塊關閉監聽...";
  EXPECT_EQ(unloads, 1u);
}

}  // namespace

namespace {

TEST(Boot, ADeeplyNestedPreferenceFileIsSetAsideAndTheClientStarts) {
  testsupport::TestOptions options;
  // The brackets balance, so nothing but the depth of 200000 arrays is wrong with the text.
  const std::string deep = "{\"LoginInfos\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
  options.dataFiles = {{"prefs.json", deep}};
  TestClient tc(options);
  tc.Boot();
  EXPECT_TRUE(tc.host->panels.IsShown("Login"));
  // Exactly one error: the start carries on after the bad file without further failures that stem
  // from it.
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "the preference file is broken (nested deeper than"));
  EXPECT_TRUE(std::filesystem::exists(tc.DataFolder() / "prefs.json.broken"));
}

}  // namespace
