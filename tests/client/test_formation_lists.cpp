// The selection lists on the "lineup" account: who is offered for each use, in which order, with which
// button, and one weighing per row per fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/heroes/FormationPanel.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

struct Lists : ::testing::Test {
  Lists() {
    testsupport::LogInWith(tc, "lineup");
    panel().Create();
    for (int i = 0; i < 10; ++i) tc.Frame();
  }
  client::FormationPanel& panel() { return tc.Get<client::FormationPanel>(); }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  // The hero ids of the rows of the last fill.
  std::vector<int64_t> BagIds() {
    std::vector<int64_t> ids;
    for (const auto& r : panel().Lists().heroListpackHeros) ids.push_back(user().GetPackHero(r.hid)->id);
    return ids;
  }
  testsupport::TestClient tc;
};

TEST_F(Lists, AddingOffersNoCopyOfABattleHeroAndFlagTwoPutsTheBattleHeroesFirst) {
  panel().heroListMode = 2;
  const int64_t before = panel().Lists().heroWeighings;
  panel().FlushHeroList(1);
  // 岳山 50010 stands in position 4: neither bag copy is offered.
  for (int64_t id : BagIds()) EXPECT_NE(id, 50010);
  EXPECT_EQ(BagIds().size(), 2u);
  const auto& rows = panel().Lists().heroListpackHeros;
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].weight, rows[i].weight);
  // One weighing per row of the fill, none while the list refills its cells.
  const int64_t weighed = panel().Lists().heroWeighings - before;
  EXPECT_EQ(weighed, static_cast<int64_t>(rows.size() + panel().Lists().heroListbattleHeros.size()));
  panel().FlushHeroList(2);
  const int64_t afterSecond = panel().Lists().heroWeighings;
  if (host::Node* list = panel().Nodes().heroListView.get()) tc.host->scene.FreshScrollView(*list);
  EXPECT_EQ(panel().Lists().heroWeighings, afterSecond);
  // Flag 2: the lord and the battle heroes come first, greyed "已上陣".
  EXPECT_EQ(panel().Lists().heroListbattleHeros.size(), 4u);
  EXPECT_EQ(tc.Text("Formation/List/Hero/List/Viewport/Content/0/Btn/Text"), "已上陣");
}

TEST_F(Lists, ReplacingOffersBagCopiesOfTheHeroBeingReplaced) {
  panel().SetSelect(4);  // 岳山 50010
  ASSERT_EQ(panel().curHeroInfo.id, 50010);
  panel().heroListMode = 1;
  panel().FlushHeroList(1);
  int copies = 0;
  for (int64_t id : BagIds()) copies += id == 50010;
  EXPECT_EQ(copies, 2);
}

TEST_F(Lists, AWingsStarGradeOutweighsThirtyNineLevelsAndACastLevelFour) {
  client::WingBean levels, star, cast, fourLevels;
  levels.id = star.id = cast.id = fourLevels.id = 25010;
  levels.level = 39;
  star.grade = 1;
  cast.cast = 1;
  fourLevels.level = 4;
  EXPECT_GT(panel().Lists().GetWingWeight(star), panel().Lists().GetWingWeight(levels));
  EXPECT_GT(panel().Lists().GetWingWeight(cast), panel().Lists().GetWingWeight(fourLevels));
  panel().Lists().FlushWingList();
  ASSERT_EQ(panel().Lists().packWings.size(), 1u);
  EXPECT_EQ(panel().Lists().packWings[0].eid, 25);
}

}  // namespace
