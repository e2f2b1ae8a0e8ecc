// Award entries by id class, award lists, frame keys and the merged offline report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/records/AwardBean.h"
#include "client/records/ItemIds.h"
#include "client/records/OfflineAwardStruct.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

using client::AwardBean;
using client::AwardBeans;
using client::OfflineAwardStruct;
using host::Json;

namespace {

// Records every call as one line, in order.
struct Recorder : client::AwardTarget {
  // Filled in call order, so comparing the whole vector checks both what was credited and in which
  // order.
  std::vector<std::string> calls;
  void AddNewHero(int64_t hid, int64_t id) override { Add("hero", hid, id); }
  void AddNewEquip(int64_t eid, int64_t id) override { Add("equip", eid, id); }
  void AddNewSkin(int64_t id) override { Add("skin", id, 0); }
  void AddLordExp(int64_t n) override { Add("exp", n, 0); }
  void AddItem(int64_t id, int64_t n) override { Add("item", id, n); }
  // Everything but 777 counts as known here, so the large wire list below is never refused for an
  // unknown id. The second Collect test narrows this by overriding it again.
  bool Knows(int64_t id) const override { return id != 777; }
  // Each line has the same three parts. AddNewHero(702, 60010) becomes "hero 702 60010", and calls
  // with a single number, such as skins and exp, get 0 as the third part.
  void Add(const char* what, int64_t a, int64_t b) {
    calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
  }
};

// Each name carries a prefix for the lookup that made it, so an expected "item60011" proves that
// GetName asked for an item name and not a hero name. The fixed qualities (hero 6, skin 3, item 4)
// differ for the same reason: the frame shows which quality was read.
struct Look : client::AwardLook {
  std::string HeroName(int64_t id) const override { return "hero" + std::to_string(id); }
  std::string SkinName(int64_t id) const override { return "skin" + std::to_string(id); }
  std::string ItemName(int64_t id) const override { return "item" + std::to_string(id); }
  host::Sprite Picture(int64_t) const override { return {}; }
  std::optional<int64_t> HeroQuality(int64_t) const override { return 6; }
  std::optional<int64_t> SkinQuality(int64_t) const override { return 3; }
  // The empty answer for 777 drives the frame case without a quality, which expects "item_green".
  std::optional<int64_t> ItemQuality(int64_t id) const override {
    if (id == 777) return std::nullopt;
    return 4;
  }
  // Pieces get a "fragment_" frame instead of an "item_" one. Both ids listed here end in 1, next
  // to the whole hero 60010 and the equipment id 10010.
  bool ItemIsPiece(int64_t id) const override { return id == 60011 || id == 10011; }
};

}  // namespace

// Of the twelve entries eight are credited and four refused. A refusal in the middle must not stop
// the walk, which is why good entries follow each bad one.
TEST(AwardBean, CollectSortsEachEntryByItsIdClassAndSkipsOnlyTheBadOnes) {
  host::LogSink log;
  Recorder user;
  // Ids may arrive as text: "10010" and "25" are classed like numbers. Heroes, equipment,
  // treasures and skins need a count of exactly 1. The skin entry with hid 0 passes because a skin
  // has no instance id, while 25010 and 90020 are credited as plain items, whatever their hid
  // says.
  const Json wire = Json::parse(R"([
    {"hid": 701, "id": 60010, "count": 2},
    {"hid": 702, "id": 60010, "count": 1},
    {"hid": 801, "id": "10010", "count": 1},
    {"hid": 802, "id": 20990, "count": 3},
    {"hid": 0, "id": 30010, "count": 1},
    {"id": 30010, "count": 2},
    {"id": 14, "count": 500},
    {"hid": 901, "id": 25010, "count": 1},
    {"id": 90020, "count": 1},
    {"id": "25", "count": 4},
    {"hid": 5, "count": 4},
    {"id": 60011, "count": 30}
  ])");
  AwardBeans::New(&wire).Collect(user, log);
  // The expected order is the wire order with the refused entries left out. Id 14 arrives as lord
  // exp with its count of 500, and 60011 as 30 items, because it is a fragment and not a hero.
  EXPECT_EQ(user.calls,
            (std::vector<std::string>{"hero 702 60010", "equip 801 10010", "skin 30010 0", "exp 500 0",
                                      "item 25010 1", "item 90020 1", "item 25 4", "item 60011 30"}));
  // The error names the instance id by class: "hid" for the hero 60010 and "eid" for 20990,
  // although the wire calls both of them hid.
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "AwardBean:Collect error,hid:701 count:2 id:60010"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "AwardBean:Collect error,eid:802 count:3 id:20990"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "時裝數量只能為1 count:2"));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "AwardBean:Collect error,id is nil,hid:5"));
}

// Each case runs one entry alone, so the single expected error can be tied to one rule: a known
// id, a count that is in range and not negative, and a positive instance id for heroes and
// equipment.
TEST(AwardBean, CollectCreditsOnlyWhatATableKnowsWithAUsableInstanceId) {
  struct Case {
    const char* entry;
    const char* line;  // nullptr: credited
  };
  // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold, and
  // 18446744073709551616 is 2^64, one above the largest uint64_t. Their expected lines stop before
  // the digits, so the test does not fix how such a number is printed. The entry for 10010 has no
  // hid at all and is reported as eid 0.
  for (const Case& c : std::vector<Case>{
           {R"({"id": 777, "count": 3})", "AwardBean:Collect error,no table knows the id:777"},
           {R"({"id": -50, "count": 3})", "AwardBean:Collect error,no table knows the id:-50"},
           {R"({"id": 9007199254740993, "count": 1})", "AwardBean:Collect error,no table knows the id:"},
           {R"({"id": 50, "count": -3})", "AwardBean:Collect error,count below 0,id:50 count:-3"},
           {R"({"id": 50, "count": 18446744073709551616})", "AwardBean:Collect error,count outside"},
           {R"({"hid": 0, "id": 60010, "count": 1})", "AwardBean:Collect error,bad hid:0 id:60010"},
           {R"({"hid": -4, "id": 60010, "count": 1})", "AwardBean:Collect error,bad hid:-4 id:60010"},
           {R"({"hid": 9007199254740993, "id": 60010, "count": 1})", "AwardBean:Collect error,bad hid:"},
           {R"({"id": 10010, "count": 1})", "AwardBean:Collect error,bad eid:0 id:10010"},
           {R"({"hid": 12, "id": 60010, "count": 1})", nullptr},
       }) {
    SCOPED_TRACE(c.entry);
    host::LogSink log;
    // Only the three ids used in the count and instance id cases are known. Those entries
    // therefore get past the table check and reach the later ones, while 777, -50 and the
    // oversized id fail at the table check.
    struct Unknown : Recorder {
      bool Knows(int64_t id) const override { return id == 50 || id == 60010 || id == 10010; }
    } user;
    AwardBean::New(Json::parse(c.entry)).Collect(user, log);
    if (c.line) {
      // A refused entry must leave the target untouched, not partly credited.
      EXPECT_TRUE(user.calls.empty());
      EXPECT_TRUE(log.Contains(host::LogLevel::Error, c.line));
      // Exactly one error: the first failed check ends the entry, so no follow-up lines appear.
      EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    } else {
      EXPECT_EQ(user.calls, std::vector<std::string>{"hero 12 60010"});
    }
  }
}

// A missing award list is a normal reply, not a fault: both the null pointer and the wrong type
// give an empty list, and nothing is logged as an error.
TEST(AwardBean, AnAbsentOrMistypedListIsEmpty) {
  host::LogSink log;
  Recorder user;
  AwardBeans::New(nullptr).Collect(user, log);
  const Json text = "awards";
  EXPECT_TRUE(AwardBeans::New(&text).list.empty());
  EXPECT_TRUE(user.calls.empty());
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

// The id class picks the name lookup, and the quality from the same lookup picks the frame. 60010
// is a hero with quality 6 and gives "item_nuu"; 60011 is only a piece, so the item quality 4
// gives "fragment_gold"; the skin 30010 has quality 3 and gives "item_purple".
TEST(AwardBean, NamesAndFramesFollowTheIdClass) {
  host::LogSink log;
  Look look;
  struct Case {
    int64_t id;
    std::string name, frame;
  };
  for (const Case& c : std::vector<Case>{{60010, "hero60010", "item_nuu"},
                                         {60011, "item60011", "fragment_gold"},
                                         {30010, "skin30010", "item_purple"},
                                         {10011, "item10011", "fragment_gold"},
                                         {777, "item777", "item_green"}}) {
    // The members are set by position: the instance id comes first, then the item id.
    const AwardBean bean{0, c.id, 1};
    EXPECT_EQ(bean.GetName(look, log), c.name) << c.id;
    EXPECT_EQ(bean.GetFrame(look), c.frame) << c.id;
  }
  // Without an id there is no class to look up, so the name is empty and the error line carries
  // the hid to help find the entry.
  EXPECT_EQ((AwardBean{3, std::nullopt, 1}).GetName(look, log), "");
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "AwardBean:GetName error,id is nil,hid:3"));
}

// Id 5 comes twice, with counts 3 and 4, and 11 stands between them. The merge adds 3 + 4 = 7 into
// the first place, so the result is 5 and then 11. The differing hids, 3 and 4, do not keep the
// entries apart.
TEST(OfflineAwardStruct, AwardsMergePerIdInTheOrderTheyFirstAppear) {
  host::LogSink log;
  const Json wire = Json::parse(R"({"period": 3600, "gold": 120, "exp": 45, "events": 7, "boss": 1,
    "scene": 12, "awards": [{"hid": 3, "id": 5, "count": 3}, {"id": 11, "count": 1},
    {"hid": 4, "id": 5, "count": 4}]})");
  const OfflineAwardStruct report = OfflineAwardStruct::New(wire, log);
  EXPECT_EQ(report.period, 3600);
  EXPECT_EQ(report.gold, 120);
  EXPECT_EQ(report.exp, 45);
  EXPECT_EQ(report.events, 7);
  EXPECT_EQ(report.boss, 1);
  EXPECT_EQ(report.scene, 12);
  ASSERT_EQ(report.awards.size(), 2u);
  EXPECT_EQ(report.awards[0].id, 5);
  EXPECT_EQ(report.awards[0].count, 7);
  EXPECT_EQ(report.awards[1].id, 11);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

// The rows sit on both sides of each limit, since an off-by-one there would send an award to the
// wrong class.
TEST(ItemIds, ClassBoundaries) {
  using namespace client::ids;
  struct Case {
    // A plain function pointer lets one loop run every class test, so a new boundary needs just
    // one more row.
    bool (*test)(int64_t);
    int64_t id;
    bool want;
  };
  // The classes are not disjoint: 60010 passes both IsHero and IsHeroFragment, and 20000 belongs
  // to neither IsEquip nor IsTreasure. Code that tests several classes in turn therefore depends
  // on the order of its tests.
  const Case cases[] = {
      {IsHero, 50000, true},
      {IsHero, 60010, true},
      {IsHero, 60011, false},
      {IsHero, 89990, true},
      {IsHero, 49990, false},
      {IsHero, 90000, false},
      {IsHero, 90010, false},
      {IsLord, 90000, false},
      {IsLord, 90010, true},
      {IsLord, 90040, true},
      {IsLord, 90110, true},
      {IsLord, 90140, true},
      {IsLord, 90011, false},
      {IsLord, 90050, false},
      {IsLord, 90100, false},
      {IsLord, 100010, false},
      // The screens' lord test is the range above 90000, wider than the eight forms.
      {InLordRange, 90000, false},
      {InLordRange, 90001, true},
      {InLordRange, 90050, true},
      // The hero table holds the heroes and the lords, nothing above them (a festival item ends in 0 too).
      {IsHeroOrLord, 50000, true},
      {IsHeroOrLord, 89990, true},
      {IsHeroOrLord, 90000, false},
      {IsHeroOrLord, 90130, true},
      {IsHeroOrLord, 90150, false},
      {IsHeroOrLord, 10000010, false},
      {IsEquip, 10010, true},
      {IsEquip, 10011, false},
      {IsEquip, 20000, false},
      {IsTreasure, 20000, false},
      {IsTreasure, 20010, true},
      {IsTreasure, 20990, true},
      {IsTreasure, 21000, false},
      {IsHoly, 40000, true},
      {IsHoly, 45000, true},
      {IsHoly, 45010, false},
      {IsHeroFragment, 50210, false},
      {IsHeroFragment, 50211, true},
      {IsHeroFragment, 60010, true},
      {IsHeroFragment, 89991, true},
      {IsHeroFragment, 89992, false},
      {IsSkin, 30009, false},
      {IsSkin, 30010, true},
      {IsSkin, 32100, true},
      {IsSkin, 32101, false},
      {IsOnlyTransparent, 40000, false},
      {IsOnlyTransparent, 40001, true},
      {IsOnlyTransparent, 49999, true},
      {IsOnlyTransparent, 50000, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.id), c.want) << c.id;
}
