// Fifty rounds of the home screens leave nothing behind: the counts after the last round match the first.
#include <gtest/gtest.h>

#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Log.h"
#include "support/Accounts.h"
#include "support/HomeHubCycle.h"
#include "support/TestClient.h"

namespace {

TEST(HomeHubCycle, FiftyRoundsLeaveTheSameNodesTimersListenersAndTweens) {
  testsupport::TestClient tc;
  tc.Boot();
  auto& user = tc.Get<client::GameUser>();
  user.isLogin = true;
  user.Initialize(testsupport::AccountLoginReply("midgame"));
  user.role.newbie = 1000;
  tc.Get<client::ScenePanel>().Create();
  // Past the friends dot's check, which waits five seconds after the stage screen's dot event.
  tc.Advance(5.5);
  tc.Get<client::AuxExPanel>().ShowBottomBtn();
  const auto frame = [&tc] { tc.Frame(); };
  homecycle::Counts first;
  for (int round = 1; round <= 50; ++round) {
    // The level-up popup in the first round and every tenth after it.
    ASSERT_TRUE(homecycle::Cycle(*tc.host, *tc.client, frame, round % 10 == 1))
        << round << ": " << tc.host->scene.LastInputFailure();
    if (round == 1) first = homecycle::Measure(*tc.host);
  }
  const homecycle::Counts last = homecycle::Measure(*tc.host);
  EXPECT_EQ(last.nodes, first.nodes);
  EXPECT_EQ(last.timers, first.timers);
  EXPECT_EQ(last.listeners, first.listeners);
  EXPECT_EQ(last.coroutines, first.coroutines);
  EXPECT_EQ(last.tweens, first.tweens);
  EXPECT_EQ(last.animators, first.animators);
  // Offline, the stage screen's own requests only write the request layer's line.
  for (const auto& e : tc.host->log.Entries())
    if (e.level == host::LogLevel::Error && e.text.find("網絡未連接") == std::string::npos)
      ADD_FAILURE() << e.text;
}

}  // namespace
