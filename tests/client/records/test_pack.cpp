// The bag: where each count lives and how additions, reads and saved counts treat it; heroes, pieces and
// wings by instance id; list removals.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/PackBean.h"

namespace {

using client::PackBean;
using recordtest::J;
using recordtest::Logged;

// Each kind of count has its own home: gold and gems are fields, artifact parts sit in artcoms and
// the rest in items. The starting figures of 300, 50, 3, 8 and 2 are what the cases below
// calculate from.
PackBean Bag(host::LogSink& sink) {
  return PackBean::New(J(R"({"id": 1, "maxhid": 0, "maxeid": 0, "herolimit": 100, "equiplimit": 100,
      "coin": 300, "gem": 50, "heros": {}, "equips": {}, "wings": {},
      "items": {"50": 3, "70": 8}, "artcoms": {"40101": 2}})"),
                       sink);
}

// Going below zero ends differently by kind. Gold at 300 - 500 = -200 is refused and stays at 300,
// whereas item 70 at 8 - 10 = -2 ends at 0, and so does an artifact part. A save sets the count
// instead of adding to it.
TEST(PackBean, CountRules) {
  const struct {
    const char* what;
    std::function<void(PackBean&)> op;
    int64_t id;
    int64_t want;
    const char* line;  // nullptr: no error line
  } cases[] = {
      {"gold below zero keeps the balance", [](PackBean& p) { p.AddItem(11, -500); }, 11, 300,
       "錯誤,金幣數量小于0! old:300, new:-200, num:-500"},
      {"gems below zero keep the balance", [](PackBean& p) { p.AddItem(10, -60); }, 10, 50,
       "錯誤,鉆石數量小于0！ new:-10, num:-60"},
      {"all the gold may be spent", [](PackBean& p) { p.AddItem(11, -300); }, 11, 0, nullptr},
      {"gold added", [](PackBean& p) { p.AddItem("11", 700); }, 11, 1000, nullptr},
      {"an artifact part is floored at 0", [](PackBean& p) { p.AddItem(40101, -5); }, 40101, 0,
       "AddItem error, new is < 0, id:40101 num:-5"},
      {"a new artifact part", [](PackBean& p) { p.AddItem(40102, 1); }, 40102, 1, nullptr},
      {"40000 is a plain item", [](PackBean& p) { p.AddItem(40000, 4); }, 40000, 4, nullptr},
      {"an item removed at 0", [](PackBean& p) { p.AddItem(50, -3); }, 50, 0, nullptr},
      {"an item below 0", [](PackBean& p) { p.AddItem(70, -10); }, 70, 0,
       "錯誤,物品數量小于0,id:70, count:-2, num:-10"},
      {"a saved 0", [](PackBean& p) { p.SaveItem(50, 0); }, 50, 0, nullptr},
      {"a saved gold count", [](PackBean& p) { p.SaveItem(11, 12345); }, 11, 12345, nullptr},
      {"a saved artifact part", [](PackBean& p) { p.SaveItem(40103, 6); }, 40103, 6, nullptr},
      {"a save without count", [](PackBean& p) { p.SaveItem(50, std::nullopt); }, 50, 3,
       "PackBean:SaveItem error,count is nil"},
      {"a save without id", [](PackBean& p) { p.SaveItem(std::nullopt, 9); }, 50, 3,
       "PackBean:SaveItem error,id is nil"},
      {"the id as text", [](PackBean&) {}, 10, 50, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh bag and log for each case, because every operation changes the counts.
    host::LogSink sink;
    PackBean p = Bag(sink);
    c.op(p);
    EXPECT_EQ(p.GetItem(c.id), c.want) << c.what;
    // The same count must come back for the number and for its text form, since both kinds of key
    // reach the bag.
    EXPECT_EQ(p.GetItem(client::IdKey(c.id)), c.want) << c.what;
    if (c.line)
      EXPECT_TRUE(Logged(sink, c.line)) << c.what;
    else
      EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u) << c.what;
  }
  // The loop reads counts only, where a missing key and a stored 0 look the same. This bag is used
  // to look at the maps themselves.
  host::LogSink sink;
  PackBean p = Bag(sink);
  p.AddItem(50, -3);
  EXPECT_FALSE(p.GetItems().count("50"));  // removed at 0
  p.SaveItem(70, 0);
  EXPECT_EQ(p.GetItems().at("70"), 0);  // a saved 0 keeps its key
  p.AddItem(40101, -5);
  EXPECT_EQ(p.GetArtcoms().at("40101"), 0);  // kept at 0
  EXPECT_EQ(p.GetItem(std::nullopt), 0);
  EXPECT_TRUE(Logged(sink, "PackBean:GetItem error,id is nil"));
  // Text that is no number reads as a count of 0.
  EXPECT_EQ(p.GetItem("abc"), 0);
  EXPECT_DOUBLE_EQ(p.Count(11), 300);
}

TEST(PackBean, HeroesByInstanceId) {
  host::LogSink sink;
  // Records each run of the callback handed to New, which shows when the bag has a hero
  // recalculated.
  std::vector<int64_t> rebuilt;
  PackBean p = PackBean::New(J(R"({"id": 1, "heros": {}})"), sink,
                             [&](client::HeroBean& h) { rebuilt.push_back(*h.hid); });
  EXPECT_TRUE(p.AddNewHero(11, 50210));
  EXPECT_TRUE(p.AddNewHero("12", "50210"));
  EXPECT_TRUE(p.AddNewHero(13, 50010));
  // GetHero gives a pointer into the bag, so this changes the stored hero. Level 40 then proves
  // that the refused repeat did not overwrite it.
  p.GetHero(11)->level = 40;
  EXPECT_FALSE(p.AddNewHero(11, 60010));
  EXPECT_TRUE(Logged(sink, "error,hero hid repeat,hid:11 id:60010"));
  EXPECT_EQ(p.GetHero("11")->id, 50210);
  EXPECT_EQ(p.GetHero(11)->level, 40);
  EXPECT_EQ(p.GetHero(11), p.GetHero("11"));
  EXPECT_FALSE(p.GetHero(99));
  EXPECT_EQ(p.GetHerosById(50210).size(), 2u);

  // Rebirth keeps the hid and puts the level back to 1, and it runs the callback again.
  EXPECT_TRUE(p.RebirthHero(11));
  EXPECT_EQ(p.GetHero(11)->level, 1);
  EXPECT_FALSE(p.RebirthHero(99));
  EXPECT_TRUE(Logged(sink, "英雄重生錯誤,未找到對應英雄 hid:99"));

  // The removed hero is returned whole, so it can be put back once; the second attempt meets its
  // own hid and is refused.
  auto removed = p.RemoveHero(13);
  ASSERT_TRUE(removed);
  EXPECT_TRUE(p.AddHero(*removed));
  EXPECT_FALSE(p.AddHero(*removed));
  EXPECT_TRUE(Logged(sink, "PackBean.AddHero error,hid repeat,hid:13"));
  // One entry for each of the three new heroes, one for the rebirth of 11 and one for the return
  // of 13. Refused calls leave no entry.
  EXPECT_EQ(rebuilt, (std::vector<int64_t>{11, 12, 13, 11, 13}));

  // The list stops at the first hid it does not find; what it removed before stays removed.
  EXPECT_FALSE(p.RemoveHerosByHid({11, 99, 12}));
  EXPECT_TRUE(Logged(sink, "移除英雄錯誤，沒有此英雄 hid:99"));
  EXPECT_FALSE(p.GetHero(11));
  EXPECT_TRUE(p.GetHero(12));
  // Hero 12 came after the unknown 99 in the failed list, so it was still there to be removed now.
  EXPECT_TRUE(p.RemoveHerosByHid({12, 13}));
  EXPECT_TRUE(p.GetHeros().empty());
}

TEST(PackBean, PiecesAndWings) {
  host::LogSink sink;
  PackBean p = Bag(sink);
  EXPECT_TRUE(p.AddNewEquip(101, 10010));
  EXPECT_TRUE(p.AddNewEquip(102, 10010));
  EXPECT_FALSE(p.AddNewEquip(101, 10020));
  EXPECT_TRUE(Logged(sink, "error,equip eid repeat,eid:101 id:10020"));
  // A new piece starts at level 1, so 4 more give 5.
  p.StrongEquip(101, 4, 800);
  p.GradeEquip(101);
  p.AwakeEquip(101, 1, 30);
  const auto* e = p.GetEquip("101");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->level, 5);
  EXPECT_EQ(e->fee, 800);
  EXPECT_EQ(e->grade, 1);
  EXPECT_EQ(e->wake, 1);
  EXPECT_EQ(p.GetEquipsById(10010).size(), 2u);
  // An unknown eid gives no return value to check; the log line is the only sign.
  p.StrongEquip(999);
  EXPECT_TRUE(Logged(sink, "GetEquipInfo error,equip doesn't exist,eid:999"));
  EXPECT_TRUE(p.RebirthEquip(101));
  // Fetched again instead of read through e, so the check does not depend on the earlier pointer
  // surviving the rebirth.
  EXPECT_EQ(p.GetEquip(101)->level, 1);
  EXPECT_FALSE(p.RebirthEquip(999));
  EXPECT_TRUE(Logged(sink, "裝備重生錯誤,未找到對應裝備 eid:999"));
  auto removed = p.RemoveEquip(102);
  ASSERT_TRUE(removed);
  EXPECT_TRUE(p.AddEquip(*removed));
  EXPECT_FALSE(p.AddEquip(*removed));
  EXPECT_TRUE(Logged(sink, "PackBean.AddEquip error,eid repeat,eid:102"));
  // As with heroes, the list stops at the first unknown id: 101 is gone, and 102 after 555 stays.
  EXPECT_FALSE(p.RemoveEquipsByEid({101, 555, 102}));
  EXPECT_TRUE(Logged(sink, "移除裝備錯誤，沒有此裝備 eid:555"));
  EXPECT_FALSE(p.GetEquips().count("101"));
  EXPECT_TRUE(p.GetEquips().count("102"));

  auto* w = p.AddNewWing(25010, 301);  // item id first
  ASSERT_TRUE(w);
  EXPECT_EQ(w->id, 25010);
  // The returned pointer is the stored wing itself, so the growth calls on w below change the
  // bag's record.
  EXPECT_EQ(p.GetWing("301"), w);
  EXPECT_FALSE(p.AddNewWing(25020, 301));
  EXPECT_TRUE(Logged(sink, "PackBean:AddWing Exception, key is repeated:301"));
  EXPECT_FALSE(p.AddWing(client::WingBean{}));
  EXPECT_TRUE(Logged(sink, "PackBean:AddWing Exception, invalid WingBean"));
  w->LevelUp(sink, 30);
  w->InlayRuby(sink, 1, 26001);
  // The wing loses its 30 levels but keeps the gem in slot 1.
  ASSERT_TRUE(p.RebirthWing(301));
  EXPECT_EQ(p.GetWing(301)->level, 0);
  EXPECT_EQ(p.GetWing(301)->rubies[0], 26001);
  EXPECT_FALSE(p.RebirthWing(302));
  EXPECT_TRUE(p.RemoveWing(301));
  // The second removal finds nothing, which is refused and logged rather than passed over.
  EXPECT_FALSE(p.RemoveWing(301));
  EXPECT_TRUE(Logged(sink, "PackBean:RemoveWing Exception, not found wing by key:301"));
}

// Plain text order would put "100" before "20" and "9". The walk goes by value instead, and "05",
// which is not the usual spelling of its number, comes after the others.
TEST(PackBean, MapsWalkByNumberAndKeepTheWireSpelling) {
  host::LogSink sink;
  PackBean p = PackBean::New(J(R"({"id": 1, "items": {"100": 1, "9": 2, "05": 3, "5": 4, "20": 5}})"), sink);
  std::vector<std::string> keys;
  for (const auto& [k, v] : p.GetItems()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"5", "9", "20", "100", "05"}));
  EXPECT_EQ(p.GetItem(5), 4);  // "05" is another key
}

}  // namespace
