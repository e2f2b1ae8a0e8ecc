// The award view factories: the view class by id range, merged award lists, the bag, ranking rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/records/AwardBean.h"
#include "client/view/common/AwardViews.h"
#include "support/ViewData.h"

namespace {

using namespace client;
using viewtest::World;

class AwardViews : public ::testing::Test {
protected:
  Client& c() { return w.client(); }
  static std::vector<AwardBean> List(const std::vector<std::array<int64_t, 3>>& entries) {
    std::vector<AwardBean> list;
    for (const auto& [hid, id, count] : entries) list.push_back(AwardBean{hid, id, count});
    return list;
  }
  static std::string Shape(const std::vector<ViewPtr>& views) {
    std::string out;
    for (const ViewPtr& v : views)
      out += (out.empty() ? "" : " ") + std::to_string(v->id) + "x" + std::to_string(v->count);
    return out;
  }
  World w;
};

TEST_F(AwardViews, TheIdRangeChoosesTheView) {
  struct Case {
    int64_t id;
    ViewType type;
  };
  const std::vector<Case> cases{
      {11, ViewType::ITEM},    {6001, ViewType::ITEM},     {10010, ViewType::EQUIP},
      {10011, ViewType::ITEM}, {20010, ViewType::EQUIP},   {20011, ViewType::ITEM},
      {21010, ViewType::ITEM}, {25010, ViewType::WING},    {25011, ViewType::ITEM},
      {26001, ViewType::ITEM}, {30010, ViewType::FASHION}, {40101, ViewType::ITEM},
      {42010, ViewType::ITEM}, {50010, ViewType::HERO},    {50011, ViewType::ITEM},
      {90010, ViewType::HERO}, {10000001, ViewType::ITEM},
  };
  for (const Case& k : cases) {
    ViewPtr v = AwardView::Factor(c(), k.id, 1, 5);
    ASSERT_TRUE(v) << k.id;
    EXPECT_EQ(v->type, k.type) << k.id;
    EXPECT_EQ(v->id, k.id);
  }
  EXPECT_EQ(w.Errors(), 0u);
  // Wings carry no growth and six empty gem slots; heroes are new.
  auto wing = std::static_pointer_cast<WingView>(AwardView::Factor(c(), 25010, 1, 5));
  EXPECT_EQ(wing->rubies, std::vector<int64_t>(6, 0));
  auto hero = std::static_pointer_cast<HeroView>(AwardView::Factor(c(), 50010, 1, 6));
  EXPECT_EQ(hero->level, 1);
  EXPECT_EQ(hero->gift, 1);
  EXPECT_EQ(hero->hid, 6);
  EXPECT_FALSE(AwardView::Factor(c(), 0));
  EXPECT_TRUE(w.Logged("Instantiate ItemView Error ,bad id:0"));
}

TEST_F(AwardViews, OnePieceEachForGearOutfitsAndHeroes) {
  struct Case {
    int64_t id;
    const char* line;
  };
  for (const Case& k : {Case{10010, "AwardView Factor Error, New Equip count is :2"},
                        Case{30010, "AwardView Factor Error, New Fashion count is :2"},
                        Case{50010, "AwardView Factor Error, New Hero count is :2"}}) {
    w.tc.host->log.Clear();
    ViewPtr v = AwardView::Factor(c(), k.id, 2, 9);
    ASSERT_TRUE(v) << k.id;
    EXPECT_EQ(v->count, 1) << k.id;
    EXPECT_TRUE(w.Logged(k.line)) << k.id;
  }
  auto outfit = std::static_pointer_cast<FashionView>(AwardView::Factor(c(), 30010, 2));
  EXPECT_EQ(outfit->level, 1);
  // Counted things keep their count, and no count at all is one.
  EXPECT_EQ(AwardView::Factor(c(), 11, 250)->count, 250);
  EXPECT_EQ(AwardView::Factor(c(), 11)->count, 1);
}

TEST_F(AwardViews, MergingJoinsPlainItemsIntoTheFirstOfTheirId) {
  struct Case {
    const char* what;
    std::vector<std::array<int64_t, 3>> list;  // hid, id, count
    bool merge;
    const char* shape;
  };
  const std::vector<Case> cases{
      {"gold three times", {{0, 11, 100}, {0, 11, 200}, {0, 11, 300}}, true, "11x600"},
      {"gold three times unmerged",
       {{0, 11, 100}, {0, 11, 200}, {0, 11, 300}},
       false,
       "11x100 11x200 11x300"},
      {"two pieces of one id", {{71, 10010, 1}, {72, 10010, 1}}, true, "10010x1 10010x1"},
      {"item, hero, item", {{0, 13, 2}, {81, 50010, 1}, {0, 13, 3}}, true, "13x5 50010x1"},
      {"an entry with id 0 is dropped", {{0, 0, 5}, {0, 11, 5}, {0, 13, 1}}, true, "11x5 13x1"},
      {"a dropped entry does not block its id", {{0, 99, 5}, {0, 11, 5}}, true, "11x5"},
      {"heroes repeat", {{81, 50010, 1}, {82, 50010, 1}}, true, "50010x1 50010x1"},
  };
  for (const Case& k : cases) {
    const auto views = AwardsView::Factor(c(), List(k.list), k.merge);
    EXPECT_EQ(Shape(views), k.shape) << k.what;
  }
  EXPECT_TRUE(w.Logged("Instantiate ItemView Error ,bad id:0"));
  // The item, hero, item case keeps the item's first place and its merged count.
  const auto mixed = AwardsView::Factor(c(), List({{0, 13, 2}, {81, 50010, 1}, {0, 13, 3}}), true);
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0]->count, 5);
  EXPECT_EQ(mixed[1]->type, ViewType::HERO);
}

// What the records' collection would not credit the views do not show as credited: a count that cannot be
// read as one within ±(2^53−1), a negative count, an id no table knows; a merge that would leave the range
// keeps the first count. Each refusal is one line.
TEST_F(AwardViews, CountsOutsideTheRangeNegativeCountsAndUnknownIdsMakeNoView) {
  struct Case {
    const char* what;
    const char* wire;
    const char* shape;
    const char* line;
    std::size_t lines = 1;
  };
  const std::vector<Case> cases{
      {"2^64", R"([{"id": 11, "count": 18446744073709551616}, {"id": 13, "count": 2}])", "13x2",
       "AwardView Factor Error,count is not a count within ±(2^53−1),id:11"},
      {"two of 2^62 merged",
       R"([{"id": 11, "count": 4611686018427387904}, {"id": 11, "count": 4611686018427387904}])", "",
       "AwardView Factor Error,count is not a count within ±(2^53−1),id:11", 2},
      {"a merge past the range",
       R"([{"id": 11, "count": 4503599627370496}, {"id": 11, "count": 4503599627370496}])",
       "11x4503599627370496", "AwardView Factor Error,merged count leaves ±(2^53−1),id:11"},
      {"a count as text", R"([{"id": 11, "count": "5"}])", "", "AwardView Factor Error,count is not a count"},
      {"a negative count", R"([{"id": 11, "count": -5}])", "", "AwardView Factor Error,count below 0,id:11"},
      {"an unknown id", R"([{"id": 987654321, "count": 5}])", "",
       "AwardView Factor Error,no table knows the id"},
      {"a negative id", R"([{"id": -11, "count": 5}])", "",
       "AwardView Factor Error,no table knows the id:-11"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w.tc.host->log.Clear();
    const auto wire = host::ParseJson(k.wire);
    ASSERT_TRUE(wire);
    EXPECT_EQ(Shape(AwardsView::Factor(c(), &*wire, true)), k.shape);
    EXPECT_TRUE(w.Logged(k.line));
    EXPECT_EQ(w.Errors(), k.lines);
  }
  // The records' form: a count kept beyond the range is refused the same way.
  w.tc.host->log.Clear();
  EXPECT_EQ(Shape(AwardsView::Factor(c(), List({{0, 11, INT64_MAX}, {0, 11, 4}}), true)), "11x4");
  EXPECT_EQ(w.Errors(), 1u);
}

TEST_F(AwardViews, WireListsAndTheBag) {
  auto wire = host::ParseJson(R"([{"id": 11, "count": 100}, {"id": "11", "count": 50},
                                   {"hid": 77, "id": 25010, "count": 1}, {"hid": 0, "id": 50010, "count": 1},
                                   {"hid": 78, "id": 50020, "count": 1}, {"id": 13}, {"id": 13}, 7])");
  ASSERT_TRUE(wire);
  const auto views = AwardsView::Factor(c(), &*wire, true);
  // Entries without a count are one thing each; one that is no entry at all is dropped.
  EXPECT_EQ(Shape(views), "11x150 25010x1 50010x1 50020x1 13x2");
  GameUser& user = w.user();
  const int64_t gold = user.GetItem(11);
  w.tc.host->log.Clear();
  AwardsView::IntoBag(views);
  EXPECT_EQ(user.GetItem(11), gold + 150);
  EXPECT_TRUE(user.GetPackWings()->count("77"));
  // The hero without an instance id is refused; the one after it still goes in.
  EXPECT_TRUE(w.Logged("HeroView IntoBag Error,hid is nil"));
  ASSERT_TRUE(user.GetPackHero(78));
  EXPECT_EQ(user.GetPackHero(78)->id, 50020);

  const host::Json notAList = host::Json::object();
  EXPECT_TRUE(AwardsView::Factor(c(), &notAList).empty());
  EXPECT_TRUE(AwardsView::Factor(c(), nullptr).empty());
}

TEST_F(AwardViews, RankingRowsBecomePlayersWithTheirLineUps) {
  auto rows = host::ParseJson(R"([
    {"uid": 1003002, "name": "北風", "level": 50, "icon": 60010, "power": 90000, "vip": 2, "rank": 0,
     "formation": {"1": {"hero": 90030, "level": 50, "grade": 3, "fate": 2, "gift": 0},
                   "2": {"id": 50210, "level": 40, "grade": 1, "fate": 1, "gift": 5,
                         "equipStructs": {"1": {"id": 10010, "level": 20, "grade": 2, "wake": 1},
                                          "5": {"id": 20010, "level": 3}}}}},
    {"id": 4321, "name": "木人", "level": 10, "rank": 1},
    {"uid": 1002001, "name": "青山", "level": 45, "rank": 2}
  ])");
  ASSERT_TRUE(rows);
  w.user().role.id = 1002001;
  const auto players = RanksView::Factor(c(), *rows, true);
  ASSERT_EQ(players.size(), 4u);
  const auto& first = players[0];
  EXPECT_EQ(first->id, 1003002);
  EXPECT_EQ(first->rank, 1);
  EXPECT_EQ(first->icon, 60010);
  ASSERT_TRUE(first->lord);
  EXPECT_EQ(first->lord->id, 90030);
  EXPECT_EQ(first->lord->gift, 1);
  EXPECT_EQ(first->lord->grade, 3);
  auto second = first->GetHeroByPos(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, 50210);
  EXPECT_EQ(second->gift, 5);
  ASSERT_TRUE(second->GetEquipByPos(1));
  EXPECT_EQ(second->GetEquipByPos(1)->grade, 2);
  EXPECT_EQ(second->GetEquipByPos(1)->wake, 1);
  EXPECT_EQ(second->GetEquipByPos(5)->id, 20010);
  // A robot of the ranking is shown one above its id, led by a lord.
  EXPECT_EQ(players[1]->id, 4322);
  ASSERT_TRUE(players[1]->lord);
  EXPECT_EQ(players[1]->lord->id, 90030);
  // The player's own row comes again at the end.
  EXPECT_EQ(players[3], players[2]);
  EXPECT_EQ(players[3]->id, 1002001);
  EXPECT_EQ(RanksView::Factor(c(), *rows, false).size(), 3u);
}

}  // namespace
