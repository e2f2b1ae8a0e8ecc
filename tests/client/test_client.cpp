// The client context: load order, and a module reset that leaves the old instance's callbacks behind.
#include <gtest/gtest.h>

#include "client/common/WordsFilter.h"
#include "client/logic/TimerManager.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

TEST(ClientContext, ResetGivesAFreshModuleAndDropsTheOldOnesWork) {
  TestClient tc;
  tc.Launch();
  auto* before = &tc.Get<client::WordsFilter>();
  EXPECT_FALSE(before->Built());
  tc.client->Reset<client::WordsFilter>();
  auto* after = &tc.Get<client::WordsFilter>();
  EXPECT_FALSE(after->Built());
  // The old instance's coroutine is never resumed into freed state (the sanitizers would catch it).
  tc.Advance(0.5);
  EXPECT_FALSE(tc.Get<client::WordsFilter>().Built());
  EXPECT_EQ(tc.host->coroutines.Running(), 0u);
}

TEST(ClientContext, TimersOfAResetModuleStop) {
  TestClient tc;
  tc.Launch();
  tc.Advance(0.1);
  const std::size_t running = tc.host->timers.Running();
  ASSERT_GE(running, 1u);  // the heartbeat
  tc.client->Reset<client::TimerManager>();
  tc.Advance(1.5);
  EXPECT_EQ(tc.host->timers.Running(), running - 1);
}

}  // namespace
