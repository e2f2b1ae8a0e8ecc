// Named timers: one per name, freed by the heartbeat once stopped, and the time left.
#include <gtest/gtest.h>

#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

struct TimerManagerTest : ::testing::Test {
  TestClient tc;
  client::TimerManager& timers = tc.Get<client::TimerManager>();
  void SetUp() override { timers.Initialize(); }
};

TEST_F(TimerManagerTest, ANameInUseGivesNothing) {
  int ticks = 0;
  auto first = timers.NewTimer("Countdown", 1.0, -1, [&] { ++ticks; });
  ASSERT_TRUE(first);
  EXPECT_FALSE(timers.NewTimer("Countdown", 1.0, -1, [] {}));
  first->Start();
  tc.Advance(3.01);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timers.NewTimer("Countdown", 1.0, 1, [] {}));
  timers.StopTimer("Countdown");
  EXPECT_TRUE(timers.NewTimer("Countdown", 1.0, 1, [] {}));
  timers.StopTimer("Never");  // not in use: nothing happens
}

TEST_F(TimerManagerTest, HeartbeatFreesTheNamesOfStoppedTimers) {
  auto once = timers.NewTimer("Once", 0.5, 1, [] {});
  once->Start();
  tc.Advance(0.6);  // fired and stopped, but the name is kept until the next heartbeat
  EXPECT_FALSE(once->running());
  EXPECT_EQ(timers.GetTime("Once"), 0);
  EXPECT_FALSE(timers.NewTimer("Once", 1.0, 1, [] {}));
  tc.Advance(0.5);  // the heartbeat at one second sweeps it
  EXPECT_EQ(timers.GetTime("Once"), -1);
  EXPECT_TRUE(timers.NewTimer("Once", 1.0, 1, [] {}));
  // An unstarted timer is not running either: the sweep frees its name too.
  tc.Advance(1.0);
  EXPECT_EQ(timers.GetTime("Once"), -1);
}

TEST_F(TimerManagerTest, GetTimeAndStopInsideItsOwnCallback) {
  EXPECT_EQ(timers.GetTime("Nothing"), -1);
  int ticks = 0;
  auto t = timers.NewTimer("Self", 1.0, -1, [&] {
    ++ticks;
    timers.StopTimer("Self");
  });
  EXPECT_EQ(timers.GetTime("Self"), 0);  // registered, not started
  t->Start();
  tc.Advance(0.4);
  EXPECT_NEAR(timers.GetTime("Self"), 0.6, 1e-6);
  tc.Advance(3.0);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timers.GetTime("Self"), -1);
}

TEST_F(TimerManagerTest, TimersKeepRealSecondsAtTheBattleSpeed) {
  tc.Get<client::Time>().SetTimeScale(1.5);
  int ticks = 0;
  timers.NewTimer("Real", 1.0, -1, [&] { ++ticks; })->Start();
  tc.Advance(4.01);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimerManagerTest, DebugListsEveryTimerAndDisposeForgetsThem) {
  timers.NewTimer("A", 1, 1, [] {});
  timers.NewTimer("B", 1, 1, [] {});
  timers.Debug();
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "定時器:A"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "總定時器數量:2"));
  timers.Dispose();
  EXPECT_EQ(timers.GetTime("A"), -1);
}

}  // namespace
