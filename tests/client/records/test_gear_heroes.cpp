// Equipment, wings and heroes: growth operations, the two argument orders of the new pieces, the gem
// slots and the failure lines.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/EquipBean.h"
#include "client/records/GearPieces.h"
#include "client/records/HeroBean.h"

namespace {

using client::EquipBean;
using client::HeroBean;
using client::WingBean;
using recordtest::Logged;

// A new piece starts at level 1 and grade 0, so adding 3 levels gives level 4, and the call
// without arguments adds one more.
TEST(EquipBean, NewBasicAndGrowth) {
  EquipBean e = EquipBean::NewBasic(101, 10010);  // instance id first
  EXPECT_EQ(e.eid, 101);
  EXPECT_EQ(e.id, 10010);
  EXPECT_EQ(e.level, 1);
  EXPECT_EQ(e.grade, 0);
  EXPECT_EQ(e.fee, 0);
  e.AddLevelUp(3, 700);
  EXPECT_EQ(e.level, 4);
  EXPECT_EQ(e.fee, 700);
  e.AddLevelUp();  // no fee given: the last one stays
  EXPECT_EQ(e.level, 5);
  EXPECT_EQ(e.fee, 700);
  e.gradeexp = 40;
  // A grade-up leaves the refining progress alone: gradeexp stays at 40.
  e.AddGradeUp();
  EXPECT_EQ(e.grade, 1);
  EXPECT_EQ(e.gradeexp, 40);
  // The first argument is added to wake, but the second replaces wexp: after 350 the next call
  // passes 10 and the result is 10, not 360. A call with 0 levels only records progress.
  e.AddAwakeUp(0, 350);
  EXPECT_EQ(e.wake, 0);
  EXPECT_EQ(e.wexp, 350);
  e.AddAwakeUp(2, 10);
  EXPECT_EQ(e.wake, 2);
  EXPECT_EQ(e.wexp, 10);
}

// Unlike equipment, a wing starts at level 0. Gem slots are numbered from 1 in calls but from 0 in
// the array, so slot 4 is rubies[3].
TEST(WingBean, GrowthRebirthAndGems) {
  host::LogSink sink;
  WingBean w = WingBean::NewBasic(25010, 301);  // item id first
  EXPECT_EQ(w.id, 25010);
  EXPECT_EQ(w.eid, 301);
  EXPECT_EQ(w.level, 0);
  EXPECT_EQ(w.rubies, (std::array<int64_t, 6>{}));
  EXPECT_TRUE(w.LevelUp(sink, 120));
  EXPECT_TRUE(w.GradeUp(sink, 3));
  EXPECT_TRUE(w.CastUp(sink, 10));
  // Growth adds up: 2 here and the default of 1 in the next call give 3.
  EXPECT_TRUE(w.GrowUp(sink, 2));
  EXPECT_TRUE(w.GrowUp(sink));
  EXPECT_EQ(w.grow, 3);
  EXPECT_FALSE(w.InlayRuby(sink, 1, 26001));  // empty slot: nothing displaced
  // The result is the gem that was pushed out, so that the caller can return it to the bag. An
  // empty result therefore also follows a successful inlay into a free slot.
  EXPECT_EQ(w.InlayRuby(sink, 1, 26002), 26001);
  EXPECT_FALSE(w.InlayRuby(sink, 4, 26001));
  // Rebirth resets the four growth figures and leaves both gems in their slots.
  EXPECT_TRUE(w.Rebirth(sink));
  EXPECT_EQ(w.level, 0);
  EXPECT_EQ(w.grade, 0);
  EXPECT_EQ(w.cast, 0);
  EXPECT_EQ(w.grow, 0);
  EXPECT_EQ(w.rubies, (std::array<int64_t, 6>{26002, 0, 0, 26001, 0, 0}));
  // Fetching hands the gem over and clears the slot, so it cannot be taken twice.
  EXPECT_EQ(w.FetchRuby(sink, 4), 26001);
  EXPECT_EQ(w.rubies[3], 0);
  EXPECT_EQ(sink.Count(host::LogLevel::Error), 0u);
}

// A refused call must log its reason and leave level and gems as they were. The valid slots run
// from 1 to 6, so 0 and 7 test both ends.
TEST(WingBean, RefusedCallsChangeNothing) {
  const struct {
    const char* line;
    std::function<void(WingBean&, host::LogSink&)> op;
    // False runs the case on a wing built from JSON null, true on a proper one, so that the index
    // checks are reached.
    bool valid;
  } cases[] = {
      {"WingBean:LevelUp Exception, invalid WingBean", [](auto& w, auto& s) { w.LevelUp(s); }, false},
      {"WingBean:GradeUp Exception, invalid WingBean", [](auto& w, auto& s) { w.GradeUp(s); }, false},
      {"WingBean:CastUp Exception, invalid WingBean", [](auto& w, auto& s) { w.CastUp(s); }, false},
      {"WingBean:GrowUp Exception, invalid WingBean", [](auto& w, auto& s) { w.GrowUp(s); }, false},
      {"WingBean:Rebirth Exception, invalid WingBean", [](auto& w, auto& s) { w.Rebirth(s); }, false},
      {"WingBean:InlayRuby Exception, invalid WingBean", [](auto& w, auto& s) { w.InlayRuby(s, 1, 26001); },
       false},
      {"WingBean:FetchRuby Exception, invalid WingBean", [](auto& w, auto& s) { w.FetchRuby(s, 1); }, false},
      {"WingBean:InlayRuby Exception, invalid index for rubies",
       [](auto& w, auto& s) { w.InlayRuby(s, 7, 1); }, true},
      {"WingBean:InlayRuby Exception, invalid index for rubies",
       [](auto& w, auto& s) { w.InlayRuby(s, 0, 1); }, true},
      {"WingBean:FetchRuby Exception, invalid index for rubies", [](auto& w, auto& s) { w.FetchRuby(s, 7); },
       true},
      {"WingBean:FetchRuby Exception, invalid Ruby:0", [](auto& w, auto& s) { w.FetchRuby(s, 2); }, true},
  };
  for (const auto& c : cases) {
    host::LogSink sink;
    host::Json null;
    WingBean w = c.valid ? WingBean::NewBasic(25010, 1) : WingBean::New(&null, sink);
    // Level 5 makes both an added level and a reset visible. The gem in slot 1 leaves slot 2
    // empty, which the "invalid Ruby:0" case needs. Setting these fields does not make the null
    // wing valid.
    w.level = 5;
    w.rubies[0] = 26001;
    // A copy, not a reference, since the operation runs on w itself.
    const WingBean before = w;
    c.op(w, sink);
    EXPECT_TRUE(Logged(sink, c.line)) << c.line;
    EXPECT_EQ(w.level, before.level) << c.line;
    EXPECT_EQ(w.rubies, before.rubies) << c.line;
  }
}

// Level, fate and gift start at 1 but grade at 0, so AddLevel(9) ends at level 10.
TEST(HeroBean, NewBasicAndGrowth) {
  host::LogSink sink;
  HeroBean h = HeroBean::NewBasic(11, 50210);
  EXPECT_EQ(h.hid, 11);
  EXPECT_EQ(h.id, 50210);
  EXPECT_EQ(h.level, 1);
  EXPECT_EQ(h.grade, 0);
  EXPECT_EQ(h.fate, 1);
  EXPECT_EQ(h.gift, 1);
  EXPECT_TRUE(h.wing.IsEmpty());
  h.AddLevel(9);
  h.AddGrade();
  EXPECT_EQ(h.level, 10);
  EXPECT_EQ(h.grade, 1);
  // The arguments are the levels gained, the progress and the cost. Progress is replaced rather
  // than added to, as the later call with 0 levels no leftover for the next fate level.
  h.AddFate(0, 30, 12);  // a fate attempt that gained no level
  EXPECT_EQ(h.fate, 1);
  EXPECT_EQ(h.fateexp, 30);
  EXPECT_EQ(h.fateCost, 12);
  h.AddFate(1, 0, 0);
  EXPECT_EQ(h.fate, 2);

  // Rune slots are numbered from 1, so slot 3 fills giftrunes[2]. An occupied slot refuses the new
  // rune and keeps the old one, unlike a wing, which swaps its gems.
  EXPECT_TRUE(h.InLayFuWen(sink, 1, 21010));
  EXPECT_TRUE(h.InLayFuWen(sink, 3, 21020));
  EXPECT_FALSE(h.InLayFuWen(sink, 3, 21030));
  EXPECT_TRUE(Logged(sink, "鑲嵌符文出錯，當前位置存在符文"));
  EXPECT_EQ(h.giftrunes, (std::array<int64_t, 4>{21010, 0, 21020, 0}));
  // Raising the gift uses up the runes: all four slots are empty afterwards and can be filled
  // again.
  h.AddGift();
  EXPECT_EQ(h.gift, 2);
  EXPECT_EQ(h.giftrunes, (std::array<int64_t, 4>{}));
}

// The slot is not passed in; it comes from the position in the equipment row, and position 5 is
// equips[4].
TEST(HeroBean, GearSlots) {
  recordtest::FakeRows rows;
  // Both treasures share position 5, so wearing the second must push out the first.
  for (int64_t treasure : {20010, 20020}) {
    rows.equipment[treasure].key = treasure;
    rows.equipment[treasure].position = 5;
  }
  host::LogSink sink;
  HeroBean h = HeroBean::NewBasic(11, 50210);
  EquipBean bagPiece = EquipBean::NewBasic(201, 20010);
  // Empty here means that nothing was displaced, not that the call failed.
  EXPECT_FALSE(h.WearEquip(sink, rows, bagPiece));
  bagPiece.level = 9;  // the hero holds a copy, not the bag's record
  EXPECT_EQ(h.equips[4].level, 1);
  auto old = h.WearEquip(sink, rows, EquipBean::NewBasic(202, 20020));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->eid, 201);
  EXPECT_EQ(h.equips[4].eid, 202);
  // A refusal and a free slot both return empty, so this flag is the only way for a caller to tell
  // them apart without reading the log.
  bool refused = false;
  EXPECT_FALSE(h.WearEquip(sink, rows, EquipBean::NewBasic(203, 99999), &refused));
  EXPECT_TRUE(refused);
  EXPECT_TRUE(Logged(sink, "HeroBean.WearEquip error,no gear slot for id:99999"));

  // Growth calls work on the worn piece by position: the piece 202 starts at level 1 and reaches
  // 3.
  EXPECT_TRUE(h.EquipLevelUp(sink, 5, 2, 300));
  EXPECT_EQ(h.equips[4].level, 3);
  EXPECT_EQ(h.equips[4].fee, 300);
  EXPECT_TRUE(h.EquipGradeUp(sink, 5));
  EXPECT_TRUE(h.EquipAwakeUp(sink, 5, 0, 70));
  EXPECT_EQ(h.equips[4].grade, 1);
  EXPECT_EQ(h.equips[4].wexp, 70);

  // Position 2 is empty, and each operation refuses with its own line that names the hero and the
  // position.
  EXPECT_FALSE(h.EquipLevelUp(sink, 2));
  EXPECT_TRUE(Logged(sink, "EquipLevelUp error,equip doesn't exist,hid:11 pos:2"));
  EXPECT_FALSE(h.EquipGradeUp(sink, 2));
  EXPECT_TRUE(Logged(sink, "EquipGradeUp error,equip doesn't exist,hid:11 pos:2"));
  EXPECT_FALSE(h.EquipAwakeUp(sink, 2, 1, 0));
  EXPECT_TRUE(Logged(sink, "EquipAwakeUp error,equip doesn't exist,hid:11 pos:2"));
  EXPECT_FALSE(h.UnLoadEquip(sink, 2));
  EXPECT_TRUE(Logged(sink, "HeroBean.UnLoadEquip error,equip doesn't exist,pos:2"));
  // The piece is handed back to the caller and the slot is emptied, so it has one holder at a
  // time.
  auto off = h.UnLoadEquip(sink, 5);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->eid, 202);
  EXPECT_TRUE(h.equips[4].IsEmpty());
}

// Installing over a worn wing returns the old one, as with equipment, and an empty result on the
// first call means there was none.
TEST(HeroBean, WingOperations) {
  host::LogSink sink;
  HeroBean h = HeroBean::NewBasic(11, 50210);
  EXPECT_FALSE(h.InstallWing(sink, WingBean::NewBasic(25010, 301)));
  auto old = h.InstallWing(sink, WingBean::NewBasic(25020, 302));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->eid, 301);
  EXPECT_TRUE(h.WingLevelUp(sink, 5));
  EXPECT_TRUE(h.WingStarUp(sink));
  EXPECT_TRUE(h.WingCastUp(sink));
  EXPECT_TRUE(h.WingGrowUp(sink));
  EXPECT_EQ(h.wing.level, 5);
  EXPECT_EQ(h.wing.grade, 1);
  // The pair keeps two answers apart: whether the hero could pass the call on, and which gem came
  // out.
  auto [ok, displaced] = h.WingInlayRuby(sink, 2, 26001);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(displaced);
  auto [ok2, refusedGem] = h.WingInlayRuby(sink, 9, 26001);  // the wing refuses, the hero still answers true
  EXPECT_TRUE(ok2);
  EXPECT_FALSE(refusedGem);
  auto [ok3, fetched] = h.WingFetchRuby(sink, 2);
  EXPECT_TRUE(ok3);
  EXPECT_EQ(fetched, 26001);
  EXPECT_TRUE(h.WingRebirth(sink));
  EXPECT_EQ(h.wing.level, 0);
  auto off = h.UninstallWing(sink);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->eid, 302);
  EXPECT_TRUE(h.wing.IsEmpty());

  // A default HeroBean has neither hid nor wing, yet its rows expect "invalid HeroBean": the hero
  // is checked before the wing. The rows with a hid get past that check and fail on the wing.
  const struct {
    bool hasHid;
    const char* line;
    // Operations that return an optional or a pair are reduced to a bool, so that one loop can
    // check them all.
    std::function<bool(HeroBean&, host::LogSink&)> op;
  } refusals[] = {
      {false, "HeroBean:InstallWing Exception, invalid HeroBean",
       [](auto& x, auto& s) { return x.InstallWing(s, WingBean::NewBasic(25010, 1)).has_value(); }},
      {true, "HeroBean:InstallWing Exception, invalid WingBean",
       [](auto& x, auto& s) { return x.InstallWing(s, WingBean{}).has_value(); }},
      {false, "HeroBean:UninstallWing Exception, invalid HeroBean",
       [](auto& x, auto& s) { return x.UninstallWing(s).has_value(); }},
      {true, "HeroBean:UninstallWing Exception, invalid WingBean",
       [](auto& x, auto& s) { return x.UninstallWing(s).has_value(); }},
      {false, "HeroBean:WingLevelUp Exception, invalid HeroBean",
       [](auto& x, auto& s) { return x.WingLevelUp(s); }},
      {true, "HeroBean:WingLevelUp Exception, invalid wing",
       [](auto& x, auto& s) { return x.WingLevelUp(s); }},
      {true, "HeroBean:WingStarUp Exception, invalid wing", [](auto& x, auto& s) { return x.WingStarUp(s); }},
      {true, "HeroBean:WingCastUp Exception, invalid wing", [](auto& x, auto& s) { return x.WingCastUp(s); }},
      {true, "HeroBean:GrowUp Exception, invalid wing", [](auto& x, auto& s) { return x.WingGrowUp(s); }},
      {false, "HeroBean:Rebirth Exception, invalid HeroBean",
       [](auto& x, auto& s) { return x.WingRebirth(s); }},
      {true, "HeroBean:InlayRuby Exception, invalid wing",
       [](auto& x, auto& s) { return x.WingInlayRuby(s, 1, 26001).first; }},
      {true, "HeroBean:FetchRuby Exception, invalid wing",
       [](auto& x, auto& s) { return x.WingFetchRuby(s, 1).first; }},
  };
  for (const auto& c : refusals) {
    host::LogSink s;
    HeroBean x = c.hasHid ? HeroBean::NewBasic(12, 50010) : HeroBean{};
    EXPECT_FALSE(c.op(x, s)) << c.line;
    EXPECT_TRUE(Logged(s, c.line)) << c.line;
    // Even a refused InstallWing must leave no wing behind.
    EXPECT_TRUE(x.wing.IsEmpty()) << c.line;
  }
}

// The pieces are copied by value, so levelling the copy's piece to 7 leaves the original at 1. The
// wing and the power figure are left out of the copy.
TEST(HeroBean, CopyTakesThePiecesButNoWing) {
  host::LogSink sink;
  HeroBean h = HeroBean::NewBasic(11, 50210);
  h.equips[0] = EquipBean::NewBasic(101, 10010);
  h.InstallWing(sink, WingBean::NewBasic(25010, 301));
  h.power = 500;
  HeroBean c = HeroBean::Copy(h);
  EXPECT_EQ(c.hid, 11);
  EXPECT_EQ(c.equips[0].eid, 101);
  EXPECT_TRUE(c.wing.IsEmpty());
  EXPECT_FALSE(c.power);
  c.equips[0].level = 7;
  EXPECT_EQ(h.equips[0].level, 1);
}

}  // namespace

// A clean copy against each field changed in turn.
TEST(HeroBean, IsPristineHeroAgainstEachChangedField) {
  // Builds a new hero for each case, so one change cannot carry over into the next.
  auto clean = [] { return HeroBean::NewBasic(7, 50010); };
  // Without this check a function that always answered false would pass every case below.
  ASSERT_TRUE(client::IsPristineHero(clean(), 50010));
  const struct {
    const char* name;
    void (*change)(HeroBean&);
  } cases[] = {
      {"another hero id", [](HeroBean& h) { h.id = 50020; }},
      {"no hid", [](HeroBean& h) { h.hid.reset(); }},
      {"levelled", [](HeroBean& h) { h.level = 2; }},
      {"broken through", [](HeroBean& h) { h.grade = 1; }},
      {"fated", [](HeroBean& h) { h.fate = 2; }},
      {"fate exp", [](HeroBean& h) { h.fateexp = 5; }},
      {"awakened", [](HeroBean& h) { h.gift = 2; }},
      {"rune in slot 1", [](HeroBean& h) { h.giftrunes[0] = 21010; }},
      {"rune in slot 4", [](HeroBean& h) { h.giftrunes[3] = 21010; }},
  };
  // Each case changes a single field, so a failure names the field that IsPristineHero has stopped
  // checking.
  for (const auto& c : cases) {
    HeroBean h = clean();
    c.change(h);
    EXPECT_FALSE(client::IsPristineHero(h, 50010)) << c.name;
  }
}

namespace {

// Clean depends on level, grade and gradeexp only; a piece that has been awakened still passes.
TEST(GearPieces, IsCleanPieceAgainstEachChangedField) {
  const auto clean = [] { return EquipBean::NewBasic(7, 12010); };
  ASSERT_TRUE(client::IsCleanPiece(clean()));
  struct Change {
    const char* name;
    void (*apply)(EquipBean&);
    // Rows that expect true guard against the check becoming too strict, just as the others guard
    // against it missing a field.
    bool stillClean;
  };
  const Change changes[] = {
      {"level", [](EquipBean& e) { e.level = 2; }, false},
      {"grade", [](EquipBean& e) { e.grade = 1; }, false},
      {"gradeexp", [](EquipBean& e) { e.gradeexp = 1; }, false},
      // Awakening and the fee figure say nothing of strengthening or refining.
      {"wake", [](EquipBean& e) { e.wake = 1; }, true},
      {"wexp", [](EquipBean& e) { e.wexp = 5; }, true},
      {"fee", [](EquipBean& e) { e.fee = 100; }, true},
  };
  for (const Change& c : changes) {
    EquipBean e = clean();
    c.apply(e);
    EXPECT_EQ(client::IsCleanPiece(e), c.stillClean) << c.name;
  }
}

// The first comparison is 4 * 2000 + 2 * 30 + 10 * 2 = 8080 against 3 * 2000 + 2 * 600 = 7200, so
// the better quality wins.
TEST(GearPieces, TheBagWeighsQualityAboveAThousandLevels) {
  // An orange piece at level 30, grade 2 outweighs a purple one at level 600.
  EXPECT_GT(client::GetEquipWeight(4, 30, 2, 0), client::GetEquipWeight(3, 600, 0, 0));
  // The exact break-even: 1000 levels add 2000, as much as one step of quality. A piece more than
  // 1000 levels ahead would therefore outweigh the next quality.
  EXPECT_EQ(client::GetEquipWeight(3, 1000, 0, 0), client::GetEquipWeight(4, 0, 0, 0));
  EquipBean e = EquipBean::NewBasic(1, 12010);
  e.level = 20;
  e.grade = 3;
  e.wake = 2;
  // The overload takes level, grade and wake from the piece. The parts are 2 * 20 = 40, 10 * 3 =
  // 30 and 15 * 2 = 30 on top of the quality.
  EXPECT_EQ(client::GetEquipWeight(3, e), 3 * 2000 + 40 + 30 + 30);
}

}  // namespace
