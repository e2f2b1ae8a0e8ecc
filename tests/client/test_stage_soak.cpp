// An hour on the idle stage screen holds nothing more at its end than after its first ten minutes.
#include <gtest/gtest.h>

#include "support/IdleSoak.h"

namespace {

TEST(IdleStageSoak, AnHourOfPushesAndTabsLeavesNothingBehind) {
  testsupport::IdleSoak soak;
  soak.RunUntil(11 * 60);  // past the first tab away and back
  const testsupport::SoakCounts early = soak.SampleAtNextBattleEnd();
  soak.RunUntil(3600);
  const testsupport::SoakCounts late = soak.SampleAtNextBattleEnd();
  EXPECT_GE(soak.pushes(), 120u);
  EXPECT_EQ(soak.unloads(), 6u);
  EXPECT_EQ(late.nodes, early.nodes);
  EXPECT_EQ(late.timers, early.timers);
  EXPECT_EQ(late.listeners, early.listeners);
  EXPECT_EQ(late.coroutines, early.coroutines);
  EXPECT_EQ(late.tweens, early.tweens);
  EXPECT_LE(late.floats, early.floats);
  EXPECT_GT(late.at, 3600);
}

}  // namespace
