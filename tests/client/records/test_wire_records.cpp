// Every record built from its wire JSON, and the shapes that fail: a missing or mistyped field takes its
// zero value with one line naming the record, the id and the field; a record without its id is skipped.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/EquipBean.h"
#include "client/records/HeroBean.h"
#include "client/records/HolyBean.h"
#include "client/records/PackBean.h"
#include "client/records/RoleInfo.h"
#include "client/records/SkinsBean.h"

namespace {

using recordtest::J;
using recordtest::Logged;

// The reply is complete, so each checked field must arrive with its own value and no error line
// may appear. The values differ from one another, which makes two swapped fields show up.
TEST(WireRecords, RoleFromTheLoginReply) {
  host::LogSink sink;
  // Gives 3 only for the creation time in the reply; createDays being 3 therefore proves that this
  // field was handed to the function.
  auto days = [](int64_t create) { return create == 1700000000 ? 3 : 1; };
  const auto role = client::RoleStruct::New(
      J(R"({"id": 12345001, "name": "阿飛", "icon": 90010, "sex": 1, "level": 12, "exp": 340, "newbie": 7,
            "vip": 2, "vipexp": 150, "gm": 0, "create": 1700000000})"),
      sink, days);
  EXPECT_EQ(role.id, 12345001);
  EXPECT_EQ(role.name, "阿飛");
  EXPECT_EQ(role.icon, 90010);
  EXPECT_EQ(role.sex, 1);
  EXPECT_EQ(role.level, 12);
  EXPECT_EQ(role.exp, 340);
  EXPECT_EQ(role.newbie, 7);
  EXPECT_EQ(role.vip, 2);
  EXPECT_EQ(role.vipexp, 150);
  EXPECT_EQ(role.create, 1700000000);
  EXPECT_EQ(role.createDays, 3);
  EXPECT_TRUE(role.modifyname);
  EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u);
}

// The flag is false when the name begins with "qv_" in either letter case, even with nothing after
// it. The underscore is part of the prefix, so "qv" and "qvx123" count as chosen names, and so
// does an empty one.
TEST(WireRecords, ModifyNameIsFalseOnlyForTheDefaultPrefix) {
  const struct {
    const char* name;
    bool chosen;
  } cases[] = {{"qv_12345", false}, {"QV_12345", false}, {"Qv_", false},   {"qv", true},
               {"q", true},         {"", true},          {"qvx123", true}, {"阿飛", true}};
  host::LogSink sink;
  for (const auto& c : cases) {
    host::Json role = J(R"({"id": 1, "create": 0})");
    // The name is set on a fresh object for each case; the empty function is enough because
    // createDays is not looked at here.
    role["name"] = c.name;
    EXPECT_EQ(client::RoleStruct::New(role, sink, {}).modifyname, c.chosen) << c.name;
  }
  // A rename through the record leaves the flag alone.
  auto role = client::RoleStruct::New(J(R"({"id": 1, "name": "qv_1"})"), sink, {});
  // The flag is worked out once, when the record is built. The new name has no default prefix, yet
  // the flag must stay false.
  role.ChangeName("阿飛");
  EXPECT_FALSE(role.modifyname);
  role.ChangeIcon(90020);
  EXPECT_EQ(role.icon, 90020);
}

TEST(WireRecords, MissingAndMistypedFieldsTakeZeroWithALine) {
  const struct {
    const char* json;
    const char* line;
  } cases[] = {
      {R"({"id": 7, "name": "a", "level": "12"})",
       "RoleStruct 7: field 'level' missing or not a whole number"},
      {R"({"id": 7, "level": 3})", "RoleStruct 7: field 'name' missing or not a text"},
      {R"({"name": "a"})", "RoleStruct: no 'id', record skipped"},
  };
  for (const auto& c : cases) {
    // A fresh sink for each case, so a line left by an earlier case cannot satisfy this one.
    host::LogSink sink;
    const auto role = client::RoleStruct::New(J(c.json), sink, {});
    EXPECT_TRUE(Logged(sink, c.line)) << c.json;
  }
  host::LogSink sink;
  // A number sent as text is not converted: "12" gives level 0, not 12.
  EXPECT_EQ(client::RoleStruct::New(J(R"({"id": 7, "level": "12"})"), sink, {}).level, 0);
}

// A full hero object with one piece of gear and a wing, read through nested records. The five null
// gear slots are a normal shape: they become empty pieces without an error line, and a piece keeps
// the position it had in the list.
TEST(WireRecords, EquipWingAndHeroFromTheirWireObjects) {
  host::LogSink sink;
  const auto hero = client::HeroBean::New(
      recordtest::P(
          J(R"({"hid": 11, "id": 50210, "level": 30, "grade": 2, "fate": 3, "fateexp": 40, "gift": 5,
             "fateCost": 120, "giftrunes": [21010, 0, 0, 21010],
             "equips": [{"id": 10010, "eid": 101, "level": 12, "grade": 1, "gradeexp": 30, "wake": 2,
                         "wexp": 50, "fee": 900}, null, null, null, null, null],
             "wing": {"id": 25010, "eid": 301, "level": 20, "grade": 1, "cast": 2, "grow": 0,
                      "rubys": [26001, 0, 0, 0, 0, 0]}})")),
      sink);
  EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u);
  EXPECT_EQ(hero.hid, 11);
  EXPECT_EQ(hero.id, 50210);
  EXPECT_EQ(hero.level, 30);
  EXPECT_EQ(hero.grade, 2);
  EXPECT_EQ(hero.fate, 3);
  EXPECT_EQ(hero.fateexp, 40);
  EXPECT_EQ(hero.gift, 5);
  EXPECT_EQ(hero.fateCost, 120);
  EXPECT_EQ(hero.giftrunes, (std::array<int64_t, 4>{21010, 0, 0, 21010}));
  // id is the kind of gear and eid the single piece, so the two must not be mixed up; the hero's
  // id and hid differ in the same way.
  const auto& e = hero.equips[0];
  EXPECT_EQ(e.eid, 101);
  EXPECT_EQ(e.id, 10010);
  EXPECT_EQ(e.level, 12);
  EXPECT_EQ(e.grade, 1);
  EXPECT_EQ(e.gradeexp, 30);
  EXPECT_EQ(e.wake, 2);
  EXPECT_EQ(e.wexp, 50);
  EXPECT_EQ(e.fee, 900);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_TRUE(hero.equips[i].IsEmpty()) << i;
  EXPECT_EQ(hero.wing.eid, 301);
  EXPECT_EQ(hero.wing.id, 25010);
  EXPECT_EQ(hero.wing.level, 20);
  EXPECT_EQ(hero.wing.cast, 2);
  // The wire spells this list "rubys" while the record calls it rubies.
  EXPECT_EQ(hero.wing.rubies[0], 26001);
  // Building from the wire computes no figures, so power has no value until a rebuild sets it.
  EXPECT_FALSE(hero.power);
}

// Two outcomes are kept apart. Without a usable hid, or when the value is no object at all, the
// whole hero comes back empty. With a valid hid, a bad list, piece or wing costs one line and the
// hero survives.
TEST(WireRecords, FailingShapesOfHeroesPiecesAndWings) {
  const struct {
    const char* json;
    bool empty;
    const char* line;
  } heroes[] = {
      {"null", true, nullptr},
      {R"({"id": 50210})", true, "HeroBean: no 'hid', record skipped"},
      {R"({"hid": "11", "id": 50210})", true, "HeroBean: no 'hid', record skipped"},
      {"[1, 2]", true, "HeroBean: not an object"},
      {R"({"hid": 11, "id": 50210, "giftrunes": [1, 2], "equips": [], "wing": null})", false,
       "HeroBean 11: field 'giftrunes' not a list of 4 whole numbers"},
      {R"({"hid": 11, "id": 50210, "giftrunes": [0, 0, 0, 0], "equips": {}, "wing": null})", false,
       "HeroBean 11: field 'equips' missing or not a list"},
      {R"({"hid": 11, "id": 50210, "giftrunes": [0, 0, 0, 0], "equips": [{"id": 10010}], "wing": 5})", false,
       "EquipBean: no 'eid', record skipped"},
      {R"({"hid": 11, "id": 50210, "giftrunes": [0, 0, 0, 0], "equips": [], "wing": 5})", false,
       "WingBean: not an object"},
  };
  for (const auto& c : heroes) {
    host::LogSink sink;
    // The record takes a pointer, so the parsed value needs a name that outlives the call.
    const host::Json v = J(c.json);
    const auto hero = client::HeroBean::New(&v, sink);
    EXPECT_EQ(hero.IsEmpty(), c.empty) << c.json;
    if (c.line)
      EXPECT_TRUE(Logged(sink, c.line)) << c.json;
    else
      EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u) << c.json;
  }
  // Absent growth fields read as a new hero's.
  host::LogSink sink;
  const host::Json bare = J(R"({"hid": 12, "id": 50010})");
  const auto hero = client::HeroBean::New(&bare, sink);
  // These three start at 1, not at the usual zero, when the field is absent; the line is written
  // all the same.
  EXPECT_EQ(hero.level, 1);
  EXPECT_EQ(hero.fate, 1);
  EXPECT_EQ(hero.gift, 1);
  EXPECT_TRUE(Logged(sink, "HeroBean 12: field 'level' missing or not a whole number"));
  // A wing whose gem list is short keeps six slots.
  const host::Json wing = J(R"({"id": 25010, "eid": 3, "level": 1, "grade": 0, "cast": 0, "grow": 0,
                                "rubys": [26001]})");
  const auto w = client::WingBean::New(&wing, sink);
  // The one gem that was sent is kept and the other slots are filled with 0, so code that walks
  // six slots needs no length check.
  EXPECT_EQ(w.rubies, (std::array<int64_t, 6>{26001, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(Logged(sink, "WingBean 3: field 'rubys' not a list of 6 whole numbers"));
}

// Three containers of records are read in turn, each with good and bad entries side by side. A bad
// entry must be dropped with its line while its neighbours load.
TEST(WireRecords, RelicsOutfitsAndTheBag) {
  recordtest::FakeRows rows;
  // Ten is the point limit and 90010 the legendary hero, in the order key, base, gain, heroes,
  // their bonuses, limit, hero.
  rows.holy[42010] = {42010, {{40, 100}}, {}, {}, {}, 10, 90010};
  rows.legendhero[90010] = {90010, {50210}, {{40, 5}}};
  host::LogSink sink;
  auto relic = client::HolyBean::New(J(R"({"id": 42010, "star": 2, "exp": 30, "level": 3,
      "attrs": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2], "count": 5, "hero": 90010, "hlvl": 4, "hwlvl": 2})"),
                                     rows, sink);
  ASSERT_TRUE(relic);
  EXPECT_EQ(relic->star, 2);
  EXPECT_EQ(relic->exp, 30);
  EXPECT_EQ(relic->level, 3);
  EXPECT_EQ(relic->attrs[11], 2);
  EXPECT_EQ(relic->refiningCount, 5);
  // A non-zero "hero" in the reply brings the legend back, with "hlvl" as its level and "hwlvl" as
  // its wake level. The wake bonus is 5 * 2 = 10.
  ASSERT_TRUE(relic->legend);
  EXPECT_EQ(relic->legend->id, 90010);
  EXPECT_EQ(relic->legend->level, 4);
  EXPECT_EQ(relic->legend->wakeLevel, 2);
  EXPECT_EQ(relic->legend->wakeAttrs.at(40), 10);
  EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u);
  EXPECT_FALSE(client::HolyBean::New(J(R"({"star": 1})"), rows, sink));
  EXPECT_TRUE(Logged(sink, "HolyBean: no 'id', record skipped"));

  auto skins = client::SkinsBean::New(
      recordtest::P(J(R"({"30010": {"id": 30010, "level": 3}, "30020": {"level": 2}, "30030": 5})")), rows,
      sink);
  // Only 30010 is kept. The key "30020" does not stand in for the id its entry lacks, and the bare
  // number under "30030" is reported by its key.
  EXPECT_EQ(skins.skins.size(), 1u);
  EXPECT_EQ(skins.GetSkin(30010)->level, 3);
  EXPECT_TRUE(Logged(sink, "SkinsBean: no 'id', record skipped"));
  EXPECT_TRUE(Logged(sink, "SkinsBean 30030: not an object"));

  // A separate sink, so that the lines checked below come from the bag alone.
  host::LogSink packSink;
  int rebuilt = 0;
  auto pack = client::PackBean::New(J(R"({"id": 9, "maxhid": 20, "maxeid": 40, "herolimit": 100,
      "equiplimit": 200, "coin": 5000, "gem": 30,
      "heros": {"11": {"hid": 11, "id": 50210, "level": 3, "grade": 0, "fate": 1, "fateexp": 0, "gift": 1,
                       "fateCost": 0, "giftrunes": [0, 0, 0, 0], "equips": [], "wing": null},
                "12": {"id": 50010}},
      "equips": {"101": {"id": 10010, "eid": 101, "level": 1, "grade": 0, "gradeexp": 0, "wake": 0, "wexp": 0}},
      "items": {"50": 12, "13": "x"}, "wings": {}, "artcoms": {"40101": 2}})"),
                                    packSink, [&](client::HeroBean&) { ++rebuilt; });
  EXPECT_EQ(pack.herolimit, 100);
  EXPECT_EQ(pack.equiplimit, 200);
  // Coin and gem are plain fields of the reply but are read like items, under ids 11 and 10. Parts
  // from "artcoms" answer to the same call.
  EXPECT_EQ(pack.GetItem(11), 5000);
  EXPECT_EQ(pack.GetItem(10), 30);
  EXPECT_EQ(pack.GetItem(50), 12);
  EXPECT_EQ(pack.GetItem(40101), 2);
  EXPECT_EQ(pack.heros.size(), 1u);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_TRUE(pack.GetEquip(101));
  EXPECT_TRUE(Logged(packSink, "HeroBean: no 'hid', record skipped"));
  EXPECT_TRUE(Logged(packSink, "count of '13' in 'items' is not a whole number"));
  host::LogSink bad;
  // A bag that is no object still gives a bag, with every count asked for here at 0.
  auto empty = client::PackBean::New(J("[]"), bad);
  EXPECT_EQ(empty.GetItem(11), 0);
  EXPECT_TRUE(Logged(bad, "PackBean: 'pack' is not an object"));
}

}  // namespace
