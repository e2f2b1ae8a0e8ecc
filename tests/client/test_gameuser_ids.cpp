// The facade's id classes and the chest roll drawn from the client's seeded generator.
#include <gtest/gtest.h>

#include "client/logic/GameUser.h"
#include "host/core/Json.h"
#include "host/core/Random.h"
#include "support/TestClient.h"

using client::GameUser;
using host::LogLevel;

TEST(GameUserIds, ClassTestsTakeNumbersOrTextAndNameAMissingId) {
  testsupport::TestClient tc;
  tc.Boot();
  GameUser& user = tc.Get<GameUser>();
  EXPECT_TRUE(user.IsHero("60010"));
  EXPECT_FALSE(user.IsHero(90010));
  EXPECT_TRUE(user.IsLord("90110"));
  EXPECT_TRUE(user.IsTreasure(20990));
  EXPECT_TRUE(GameUser::IsSkin(30010));
  // A whole hero counts as a chip too; that is why every caller tests IsHero first.
  EXPECT_TRUE(user.IsHeroFragment(60010));
  // The six tests share one signature, a RecordId in and a bool out on a const GameUser, so a
  // single member pointer type covers them and each is paired with its own line.
  struct Missing {
    bool (GameUser::*test)(client::RecordId) const;
    const char* line;
  };
  for (const Missing& m : {Missing{&GameUser::IsHero, "GameUser.IsHero error,id is nil"},
                           Missing{&GameUser::IsLord, "GameUser.IsLord error,id is nil"},
                           Missing{&GameUser::IsEquip, "GameUser.IsEquip error,id is nil"},
                           Missing{&GameUser::IsTreasure, "GameUser.IsTreasure error,id is nil"},
                           Missing{&GameUser::IsHoly, "GameUser.IsHoly error,id is nil"},
                           Missing{&GameUser::IsHeroFragment, "GameUser.IsHeroFragment error,id is nil"}}) {
    // std::nullopt converts to a RecordId without a value: the answer must be false, and the error
    // line must carry the name of the method asked.
    EXPECT_FALSE((user.*m.test)(std::nullopt));
    EXPECT_TRUE(tc.Logged(LogLevel::Error, m.line)) << m.line;
  }
}

TEST(GameUserIds, OpenBoxPicksTheBoxByTheRollAndMultipliesTheCount) {
  testsupport::TestClient tc;
  tc.Boot();
  GameUser& user = tc.Get<GameUser>();
  // Chest 5500: rates 60/30/10, each box one entry of item 101: 10-20, 20-40, 50-80.
  const int64_t least[] = {10, 20, 50}, most[] = {20, 40, 80};
  tc.host->random.Seed(20261227);
  // A second generator with the same seed predicts the client's draws. That holds only while both
  // make the same calls in the same order: roll, entry, count, once per box opened.
  host::Random same(20261227);
  int boxes[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    const int64_t roll = same.Range(1, 100);
    // Rates 60, 30 and 10 give the limits 60 and 90: a roll of 60 is box 0, 61 is box 1, 91 is box
    // 2.
    const int box = roll <= 60 ? 0 : roll <= 90 ? 1 : 2;
    same.Range(0, 0);  // the entry of a one-entry box
    // The 2 passed to OpenBox multiplies the drawn count, so box 0 yields 20 to 40 here.
    const int64_t count = same.Range(least[box], most[box]) * 2;
    const std::optional<GameUser::BoxItem> got = user.OpenBox(5500, 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, 101);
    ASSERT_EQ(got->count, count) << "roll " << roll;
    ++boxes[box];
  }
  EXPECT_GT(boxes[0], boxes[1]);
  EXPECT_GT(boxes[1], boxes[2]);
  EXPECT_GT(boxes[2], 0);
  EXPECT_FALSE(user.OpenBox(4999));
  EXPECT_FALSE(user.OpenBox(std::nullopt));
}
