// Relics with their refine points and legendary heroes; outfits and the suits they complete.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/HolyBean.h"
#include "client/records/SkinsBean.h"

namespace {

using client::HolyBean;
using client::SkinsBean;
using recordtest::J;
using recordtest::Logged;
using recordtest::P;

// Each relic test starts from one relic, 42010, whose figures are small enough to check by hand,
// so an expected value can be traced back to the rows below. The rows are filled before a bean is
// built, because the beans take their bonuses from rows at creation and again on each level, point
// or wake change. The sink gathers lines for the whole test.
class Relics : public ::testing::Test {
protected:
  Relics() {
    auto& h = rows.holy[42010];
    h.key = 42010;
    h.basatt = {{40, 100}, {41, 1000}};
    // Gain per level above the first; pair 41 has no gain here, so it keeps its base of 1000.
    h.stratt = {{40, 10}};
    h.addhero = {90010, 50210};
    // One list per hero of addhero, in the same order. Read end to end, the five pairs match
    // refine points 1 to 5. The second list names 40 twice on purpose, for the test of pair order.
    h.addatt = {{{40, 50}, {41, 500}, {42, 200}}, {{40, 30}, {40, 80}}};
    h.addlimit = 10;
    h.hero = 90010;
    // Levels 1 to 5 cost 100 exp each; a level beyond 5 has no row, which the refine test relies
    // on.
    for (int64_t level = 1; level <= 5; ++level) rows.holyexp[level] = {level, 100};
    rows.legendhero[90010] = {90010, {50210, 60010}, {{60, 2}, {61, 3}}};
  }
  recordtest::FakeRows rows;
  host::LogSink sink;
};

TEST_F(Relics, NewBasicHasTwelveEmptyPointsAndTheBaseBonuses) {
  HolyBean h = HolyBean::NewBasic(42010, rows, sink);
  EXPECT_EQ(h.level, 1);
  EXPECT_EQ(h.star, 0);
  EXPECT_EQ(h.attrs, (std::array<int64_t, 12>{}));
  EXPECT_FALSE(h.legend);
  EXPECT_EQ(h.baseAttrs, (std::map<int64_t, double>{{40, 100}, {41, 1000}}));
  EXPECT_EQ(h.extraAttrs.at(90010).at(42), 0);
  // Three levels above the first: 100 + 3 * 10 = 130. The call without level and exp then puts
  // both back to 1 and 0 and rebuilds the bonuses to match.
  h.SetLevel(rows, sink, 4, 20);
  EXPECT_EQ(h.baseAttrs.at(40), 130);
  h.SetLevel(rows, sink);
  EXPECT_EQ(h.level, 1);
  EXPECT_EQ(h.exp, 0);
  EXPECT_EQ(h.baseAttrs.at(40), 100);
  h.AddStar(2);
  EXPECT_EQ(h.star, 2);
}

// Point 0 stands for an exp refine, worth 10 exp. From 95 the sum is 105, so one level is paid
// with 100 and 5 remain; 90 reaches exactly 100 and that is enough. From 290 the sum of 300 would
// pay for three levels, yet one is gained and 200 stays as exp.
TEST_F(Relics, ExpRefineGainsAtMostOneLevel) {
  const struct {
    int64_t level, exp, wantLevel, wantExp;
  } cases[] = {{3, 95, 4, 5}, {3, 80, 3, 90}, {3, 290, 4, 200}, {1, 90, 2, 0}};
  for (const auto& c : cases) {
    HolyBean h = HolyBean::NewBasic(42010, rows, sink);
    h.level = c.level;
    h.exp = c.exp;
    h.Refine(rows, sink, 0, false);
    EXPECT_EQ(h.level, c.wantLevel) << c.exp;
    EXPECT_EQ(h.exp, c.wantExp) << c.exp;
    EXPECT_EQ(h.refiningCount, 1);
  }
  // No exp row for the level: the count and exp change, nothing else.
  HolyBean h = HolyBean::NewBasic(42010, rows, sink);
  h.level = 9;
  // The summon flag is set as well, to show that without an exp row the call ends before the
  // legend is made.
  h.Refine(rows, sink, 0, true);
  EXPECT_EQ(h.exp, 10);
  EXPECT_EQ(h.refiningCount, 1);
  EXPECT_FALSE(h.legend);
  EXPECT_TRUE(Logged(sink, "Holy Refine failed,not found correct config,id:42010"));
}

TEST_F(Relics, RefinePointsFeedTheHeroBonusesInPairOrder) {
  HolyBean h = HolyBean::NewBasic(42010, rows, sink);
  h.Refine(rows, sink, 3, false);
  h.Refine(rows, sink, 3, false);
  // Points are numbered from 1 and stored from 0, so point 3 lands in slot 2.
  EXPECT_EQ(h.attrs[2], 2);
  EXPECT_DOUBLE_EQ(h.extraAttrs.at(90010).at(42), 40);  // 200 / 10 per point
  h.Refine(rows, sink, 4, false);
  // The fourth pair alone would give 30 / 10 = 3, but the fifth has the same attribute and still
  // no point, so its 0 overwrites the 3. One point in the fifth then gives 80 / 10 = 8, not 11.
  EXPECT_DOUBLE_EQ(h.extraAttrs.at(50210).at(40), 0);  // the fifth pair replaces the fourth
  h.Refine(rows, sink, 5, false);
  EXPECT_DOUBLE_EQ(h.extraAttrs.at(50210).at(40), 8);
  h.Refine(rows, sink, 13, false);
  EXPECT_TRUE(Logged(sink, "Refine failed,invalid arguement 'up':13"));
  // The refused point 13 is counted too: 3, 3, 4, 5 and 13 make five.
  EXPECT_EQ(h.refiningCount, 5);

  // A refine that summons the legendary hero.
  h.Refine(rows, sink, 1, true);
  ASSERT_TRUE(h.legend);
  EXPECT_EQ(h.legend->id, 90010);
  EXPECT_EQ(h.legend->level, 1);
  EXPECT_EQ(h.legend->wakeLevel, 0);
  EXPECT_EQ(h.legend->addHeroes, (std::vector<int64_t>{50210, 60010}));
  EXPECT_TRUE(h.AddLegendWakeLevel(rows, sink, 3));
  // Wake bonuses are the row's values times the wake level: 2 * 3 and 3 * 3.
  EXPECT_EQ(h.legend->wakeAttrs, (std::map<int64_t, double>{{60, 6}, {61, 9}}));
  EXPECT_TRUE(h.AddLegendLevel(rows, sink));
  EXPECT_EQ(h.legend->level, 2);
}

TEST_F(Relics, MissingRowsAndLegendsAreLines) {
  auto h = HolyBean::New(J(R"({"id": 42010, "star": 0, "exp": 0, "level": 1,
      "attrs": [0,0,0,0,0,0,0,0,0,0,0,0], "count": 0, "hero": 0, "hlvl": 0, "hwlvl": 0})"),
                         rows, sink);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->legend);
  EXPECT_FALSE(h->AddLegendLevel(rows, sink));
  EXPECT_TRUE(Logged(sink, "AddLegendLevel failed,the holy hasn't anything called 'legend',id:42010"));
  EXPECT_FALSE(h->AddLegendWakeLevel(rows, sink));
  EXPECT_TRUE(Logged(sink, "AddLegendWakeLevel failed,the holy hasn't anything called 'legend',id:42010"));

  // An id without a row still gives a usable bean with empty bonuses and a line, not a null
  // result.
  HolyBean unknown = HolyBean::NewBasic(42999, rows, sink);
  EXPECT_TRUE(unknown.baseAttrs.empty());
  EXPECT_TRUE(Logged(sink, "Rebuild Holy failed,the invalid configs"));
  auto legend = client::LegendBean::NewBasic(12345, rows, sink);
  EXPECT_TRUE(legend.wakeAttrs.empty());
  EXPECT_TRUE(Logged(sink, "Rebuild LegendHero failed,the invalid configs"));
}

class Outfits : public ::testing::Test {
protected:
  Outfits() {
    // Outfits of the suit, then its bonuses at level 1, then the gain for each further level of
    // the suit.
    rows.maskSuit[1] = {1, {30010, 30020, 30030}, {{60, 300}, {41, 1000}}, {{60, 100}}};
    rows.maskSuit[2] = {2, {30040}, {{40, 50}}, {}};
    rows.maskSuit[4] = {4, {30010}, {{40, 999}}, {}};  // behind a gap: never read
  }
  recordtest::FakeRows rows;
  host::LogSink sink;
};

// A suit's level is the lowest level among its outfits. Here that is 2, so attribute 60 is 300 + 1
// * 100 = 400, while 41 has no gain and stays at 1000.
TEST_F(Outfits, TheSuitFollowsItsWeakestOutfit) {
  auto s = SkinsBean::New(P(J(R"({"30010": {"id": 30010, "level": 5}, "30020": {"id": 30020, "level": 2},
                                  "30030": {"id": 30030, "level": 7}})")),
                          rows, sink);
  const auto* suit = s.GetSkinsuit(1);
  ASSERT_TRUE(suit);
  EXPECT_EQ(suit->lvs, (std::vector<int64_t>{5, 2, 7}));
  EXPECT_EQ(suit->attr, (std::map<int64_t, double>{{60, 400}, {41, 1000}}));
  EXPECT_EQ(s.GetSkinsuitAttrs(), suit->attr);
  // Outfit 30010 goes from 5 to 8 and 30020 still holds the suit at 2. Raising 30020 to 3 gives
  // 500, and recasting it to level 1 drops the suit to its base of 300.
  s.LevelUp(rows, sink, 30010, 3);  // not the weakest: no change
  EXPECT_EQ(s.GetSkinsuitAttrs().at(60), 400);
  s.LevelUp(rows, sink, 30020);
  EXPECT_EQ(s.GetSkinsuitAttrs().at(60), 500);
  s.Recast(rows, sink, 30020);
  EXPECT_EQ(s.GetSkinsuitAttrs().at(60), 300);
  EXPECT_EQ(s.GetSkin(30020)->level, 1);
}

TEST_F(Outfits, IncompleteSuitsAndTheGapStopTheWalk) {
  auto s = SkinsBean::New(P(J(R"({"30010": {"id": 30010, "level": 1}, "30020": {"id": 30020, "level": 1}})")),
                          rows, sink);
  EXPECT_FALSE(s.GetSkinsuit(1));
  // Suit 4 needs only 30010, which is owned, so it would be complete if it were reached. Ids are
  // walked upwards from 1 and there is no row 3, so the walk ends there.
  EXPECT_FALSE(s.GetSkinsuit(4));
  EXPECT_TRUE(s.GetSkinsuitAttrs().empty());
  ASSERT_TRUE(s.AddNewSkin(rows, sink, 30040));
  // Suit 1 still lacks 30030, so an incomplete suit is passed over and does not end the walk.
  EXPECT_TRUE(s.GetSkinsuit(2));
  EXPECT_EQ(s.GetSkinsuit("2"), s.GetSkinsuit(2));
  EXPECT_EQ(s.GetSkinsuitAttrs(), (std::map<int64_t, double>{{40, 50}}));
  EXPECT_FALSE(s.AddNewSkin(rows, sink, 30040));
  EXPECT_TRUE(Logged(sink, "添加新時裝錯誤，該時裝已經存在:id 30040"));
  EXPECT_FALSE(s.LevelUp(rows, sink, 30099));
  EXPECT_TRUE(Logged(sink, "levelup error: skin is not find , id: 30099"));
  EXPECT_FALSE(s.Recast(rows, sink, 30099));
  EXPECT_TRUE(Logged(sink, "recast skin error: skin is not find, id 30099"));
  // An outfit is found by its entry's id as well as by its key.
  auto byId = SkinsBean::New(P(J(R"({"a": {"id": 30040, "level": 3}})")), rows, sink);
  // The key "a" is no outfit id, so the suit can be completed only through the id inside the
  // entry.
  EXPECT_TRUE(byId.GetSkinsuit(2));
}

}  // namespace
