// The line-up record's operations: what each changes, which heroes it recomputes and its error lines.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "AttrWorld.h"
#include "client/records/PackBean.h"

namespace {

using attrtest::AttrWorld;
using attrtest::Json;
using attrtest::Piece;
using attrtest::WireHero;
using attrtest::WireLineup;

// Searches the log of one AttrWorld for an error entry. Tests that look for several lines build a
// new world per case, so a line left by one case can't satisfy another.
bool Logged(const AttrWorld& w, std::string_view line) { return w.log.Contains(host::LogLevel::Error, line); }

TEST(HerosBean, EmptyPositionsAndTheTotalWithoutAssists) {
  AttrWorld w;
  // Heroes sit at positions 1 to 3 and 4 to 6 are null. The second list holds one assist, which
  // has hid 4 and shares id 1001 with the hero at position 1, so lookups by hid and by id can be
  // told apart.
  Json wire =
      WireLineup({WireHero(1, 1001), WireHero(2, 1002), WireHero(3, 90010), nullptr, nullptr, nullptr},
                 {WireHero(4, 1001)});
  auto lineup = w.Lineup(wire);
  EXPECT_TRUE(lineup.heros[3].IsEmpty());
  // Positions count from 1 while the array counts from 0, so position 5 is heros[4]. The array
  // holds an empty bean there, but the lookup by position answers nullptr instead of handing that
  // bean out.
  EXPECT_EQ(lineup.GetHeroByPos(5), nullptr);
  EXPECT_EQ(lineup.GetHeroByPos(2)->id, 1002);
  // The three battle heroes have equal power here, so one figure times three is the expected
  // total. The assist has a power of its own, and adding it would break the equality.
  const int64_t each = *lineup.heros[0].power;
  EXPECT_EQ(lineup.GetTotalBattlePower(), 3 * each);
  ASSERT_TRUE(lineup.assists[0].power);
  EXPECT_EQ(lineup.GetLord()->hid, 3);
  EXPECT_EQ(lineup.GetHero(2)->id, 1002);
  // The hid is accepted as a number or as its decimal text; both reach the hero with hid 2.
  EXPECT_EQ(lineup.GetHero("2")->id, 1002);
  EXPECT_EQ(lineup.GetAssist(4)->id, 1001);
  EXPECT_EQ(lineup.GetHeroById(90010)->hid, 3);
  // An assist changes the total only through the battle heroes' bonds.
  lineup.UnloadAssist(1);
  EXPECT_EQ(lineup.GetTotalBattlePower(), 3 * each);
  w.Set("HeroSkills", 1002, {{"gk1cost", {51001}}, {"gk1eff", {49, 50}}});
  w.Hero(51001, Json::object());
  // A second world has the bond row in place before the line-up is built from the same wire. Hero
  // 1002 names 51001 in gk1cost, and nobody in that line-up has this id yet, so the total starts
  // at the unbonded 3 * each.
  AttrWorld w2;
  w2.Set("HeroSkills", 1002, {{"gk1cost", {51001}}, {"gk1eff", {49, 50}}});
  w2.Hero(51001, Json::object());
  auto bonded = w2.Lineup(wire);
  EXPECT_EQ(bonded.GetTotalBattlePower(), 3 * each);
  bonded.AddAssist(client::HeroBean::NewBasic(9, 51001), 2);
  EXPECT_GT(bonded.GetTotalBattlePower(), 3 * each);
  // The bond partner may stand among the assists: once 51001 is there, hero 1002 at position 2 is
  // recomputed with the bond's effect. This pins the gain to that hero, where the total alone
  // would not.
  EXPECT_EQ(bonded.heros[1].hp, 1500);
}

TEST(HerosBean, AddHeroOnAnEmptyPositionGetsTheStarterPieces) {
  AttrWorld w;
  // Makes rows 10010, 10020, 10030 and 10040 for slots 1 to 4, the ids expected of the starter
  // pieces below. Row 20010 belongs to slot 5, which the starter pieces don't cover.
  for (int64_t s = 1; s <= 4; ++s)
    w.Set("Equipment", 10000 + 10 * s, {{"position", s}, {"suit", Json::array()}});
  w.Set("Equipment", 20010, {{"position", 5}});
  auto lineup = w.Lineup(WireLineup({WireHero(1, 90010)}));
  client::HeroBean bagHero = client::HeroBean::NewBasic(7, 1001);
  bagHero.equips[4] = client::EquipBean::NewBasic(55, 20010);
  // The four eids are handed out in slot order. The third slot, i = 2, gets id 10010 + 20 = 10030
  // and eid 101 + 2 = 103. The result is empty because nobody stood at position 2.
  auto replaced = lineup.AddHero(bagHero, 2, std::array<int64_t, 4>{101, 102, 103, 104});
  EXPECT_FALSE(replaced);
  const auto& h = lineup.heros[1];
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.equips[i].id, 10010 + 10 * i);
    EXPECT_EQ(h.equips[i].eid, 101 + i);
    EXPECT_EQ(h.equips[i].level, 1);
  }
  EXPECT_EQ(h.equips[4].eid, 55);  // what the hero brought stays
  EXPECT_TRUE(h.power);
  // Without the starter eids the hero stands there bare and nothing is recomputed.
  lineup.AddHero(client::HeroBean::NewBasic(8, 1002), 3, std::nullopt);
  // The missing eids are reported as an error, yet the hero is still placed. Callers can't take
  // the error line to mean that the position stayed empty, and the hero has no power until
  // something recomputes it.
  EXPECT_TRUE(Logged(w, "上陣新英雄錯誤 ，裝備eid為nil"));
  EXPECT_EQ(lineup.heros[2].id, 1002);
  EXPECT_FALSE(lineup.heros[2].power);
  EXPECT_TRUE(lineup.heros[2].equips[0].IsEmpty());
}

TEST(HerosBean, AddHeroReplacingAHeroTakesOverItsGearAndWing) {
  AttrWorld w;
  Json wing = {{"id", 25010},
               {"eid", 70},
               {"level", 1},
               {"grade", 0},
               {"cast", 0},
               {"grow", 0},
               {"rubys", {0, 0, 0, 0, 0, 0}}};
  // Slots 3 and 6 are left null, so the handover is also checked for a gap in the gear.
  Json equips = {Piece(1, 10010), Piece(2, 10020), nullptr, Piece(4, 10040), Piece(5, 20010), nullptr};
  auto lineup =
      w.Lineup(WireLineup({WireHero(1, 90010), WireHero(2, 1001, {{"equips", equips}, {"wing", wing}})}));
  // No starter eids are needed when the position is occupied, since the newcomer is dressed from
  // the hero it replaces.
  auto old = lineup.AddHero(client::HeroBean::NewBasic(9, 1002), 2, std::nullopt);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->hid, 2);
  // The gear is moved, not copied: the returned hero is stripped, so one eid never ends up on two
  // heroes.
  for (const auto& e : old->equips) EXPECT_TRUE(e.IsEmpty());
  EXPECT_TRUE(old->wing.IsEmpty());
  const auto& h = lineup.heros[1];
  EXPECT_EQ(h.hid, 9);
  EXPECT_EQ(h.equips[0].eid, 1);
  // A slot that was empty on the old hero stays empty on the new one; no starter piece fills it.
  EXPECT_TRUE(h.equips[2].IsEmpty());
  EXPECT_EQ(h.equips[4].eid, 5);
  EXPECT_EQ(h.wing.eid, 70);
}

TEST(HerosBean, SwapRecomputesOnlyFromLordLevelSixty) {
  for (int64_t level : {59, 60}) {
    AttrWorld w;
    // The position's upgrade is worth 5 per step, and position 1 has 2 steps, so its hero has sudu
    // 1000 + 5 * 2 = 1010 while position 2's hero has 1000.
    w.Set("LineUp", 1, {{"lineatt", {59, 5}}});
    w.lordLevel = level;
    auto lineup =
        w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}, {}, {{"lineups", {2, 0, 0, 0, 0, 0}}}));
    EXPECT_EQ(lineup.heros[0].attribute->sudu, 1010);
    // A copy of the lookup counts, taken after the line-up is built because building it also looks
    // heroes up. A recompute reads the hero table, so unchanged counts mean that none took place.
    const auto before = w.heroLookups;
    ASSERT_TRUE(lineup.SwapHero(1, 2));
    EXPECT_EQ(lineup.heros[0].id, 1002);
    EXPECT_EQ(w.heroLookups != before, level == 60) << level;
    // Below 60 the figures travel with the heroes; from 60 the position's upgrade goes to the newcomer.
    EXPECT_EQ(lineup.heros[0].attribute->sudu, level == 60 ? 1010 : 1000) << level;
  }
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}));
  // Both positions must hold a hero. The error names the argument that failed: pos02 when the
  // second is empty, pos01 when the first is.
  EXPECT_FALSE(lineup.SwapHero(1, 2));
  EXPECT_TRUE(Logged(w, "HerosBean.SwapHero error,hero02 doesn't exist,pos02:2"));
  EXPECT_FALSE(lineup.SwapHero(3, 1));
  EXPECT_TRUE(Logged(w, "HerosBean.SwapHero error,hero01 doesn't exist,pos01:3"));
}

TEST(HerosBean, StatueStepsPromoteTheLordAndStopAtTheCap) {
  AttrWorld w;
  // The promoted lord's own row has to exist, as the step below turns 90010 into 90020 and
  // recomputes from it.
  w.Hero(90020, {{"sect", 0}});
  auto lineup =
      w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 90010)}, {}, {{"chain", 3}, {"chainattr", 4}}));
  ASSERT_TRUE(lineup.ChainLevelUp(true));
  // The step from {3, 4} rolls over: the second number returns to 0 and the first goes up to 4.
  // That rollover promotes the lord; the next step, to {4, 1}, leaves its id alone.
  EXPECT_EQ(lineup.GetChain(), (std::pair<int64_t, int64_t>{4, 0}));
  EXPECT_EQ(lineup.heros[1].id, 90020);
  EXPECT_TRUE(lineup.heros[1].power);
  ASSERT_TRUE(lineup.ChainLevelUp(true));
  EXPECT_EQ(lineup.GetChain(), (std::pair<int64_t, int64_t>{4, 1}));
  EXPECT_EQ(lineup.heros[1].id, 90020);

  // At 24 the step is refused with false, and the pair stays as it was, so a caller must check the
  // result before counting the step as done.
  auto capped = w.Lineup(WireLineup({WireHero(1, 1001)}, {}, {{"chain", 24}, {"chainattr", 0}}));
  EXPECT_FALSE(capped.ChainLevelUp(true));
  EXPECT_EQ(capped.GetChain(), (std::pair<int64_t, int64_t>{24, 0}));
}

TEST(HerosBean, ChangeSkinZeroTakesTheOutfitOff) {
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 90010)}));
  EXPECT_TRUE(lineup.ChangeSkin(0));
  EXPECT_EQ(lineup.skin, 0);
}

// Each operation recomputes what its change can reach: one hero, or the whole line-up.
TEST(HerosBean, RecomputeScopeOfTheOperations) {
  struct Case {
    const char* name;
    std::function<void(client::HerosBean&)> op;
    bool all;
  } cases[] = {
      {"fate", [](auto& l) { l.HeroFateUp(1, 0, 5, 0); }, false},
      {"gift", [](auto& l) { l.HeroGiftUp(1); }, false},
      {"position", [](auto& l) { l.LineUp(1); }, false},
      {"grade", [](auto& l) { l.HeroGradeUp(1); }, true},
      {"engraving", [](auto& l) { l.InscriptionUp(); }, true},
  };
  for (const Case& c : cases) {
    AttrWorld w;
    auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}));
    // Building the line-up has already looked up both heroes, so the counts are cleared to leave
    // just what the operation causes.
    w.heroLookups.clear();
    c.op(lineup);
    EXPECT_GE(w.heroLookups[1001], 1) << c.name;
    // The hero at position 2 is the witness: its lookup count rises only if the recompute went
    // beyond position 1. An id not looked up since the clear reads as 0.
    EXPECT_EQ(w.heroLookups[1002] > 0, c.all) << c.name;
  }
  // A bag hero's change recomputes that hero alone, never the line-up.
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}));
  client::AttrContext attr = w.Attr();
  // The pack recomputes through this callback, which holds attr by reference, so attr must outlive
  // the pack. It passes nullptr in place of a line-up, which keeps the bag hero's figures
  // independent of the one built above.
  auto pack = client::PackBean::New(
      Json::object(), w.log, [&](client::HeroBean& h) { client::RebuildSelf(h, nullptr, true, attr); });
  w.heroLookups.clear();
  pack.AddNewHero(client::RecordId(7), 1002);
  EXPECT_EQ(w.heroLookups[1001], 0);
  EXPECT_GE(w.heroLookups[1002], 1);
  EXPECT_TRUE(pack.GetHero(client::RecordId(7))->power);
}

// A level is no input of the attribute set: a level-up of a hero whose set is current recomputes its
// finals alone, with the same figures as a full recompute; after any other change it recomputes in full.
TEST(HerosBean, ALevelUpRecomputesTheFinalsOfACurrentHero) {
  AttrWorld w;
  Json attup = Json::array();
  for (int g = 0; g < 8; ++g) attup.push_back({37, 11, 3, 2});
  w.Hero(1001, {{"attup", attup}});
  w.Set("Wingins", 1, {{"insatt", {151, 333, 152, 77}}});
  w.Set("HeroSkills", 1002, {{"breakeff", {{69, 3}, {41, 5}}}});
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}, {}, {{"ins", 1}}));
  w.heroLookups.clear();
  lineup.HeroLevelUp(1, 7);
  // No lookup of the hero's row shows that the short path was taken; the comparison below shows
  // that it gives the right figures.
  EXPECT_EQ(w.heroLookups[1001], 0);
  // make_tuple copies the values, so the full rebuild that follows can't overwrite the side it is
  // compared with.
  const auto fast = std::make_tuple(lineup.heros[0].hp, lineup.heros[0].atk, lineup.heros[0].pd,
                                    lineup.heros[0].md, lineup.heros[0].power);
  lineup.RebuildAllHeros();
  EXPECT_EQ(fast, std::make_tuple(lineup.heros[0].hp, lineup.heros[0].atk, lineup.heros[0].pd,
                                  lineup.heros[0].md, lineup.heros[0].power));
  // Another hero's breakthrough changes the auras hero 1 takes in: its next level-up recomputes in full.
  lineup.heros[1].grade = 2;
  // Writing the grade directly recomputes nothing. Rebuilding hero 2 brings its new aura into play
  // and leaves hero 1's attribute set out of date, which the next level-up has to notice.
  lineup.RebuildHero(2);
  w.heroLookups.clear();
  lineup.HeroLevelUp(1);
  EXPECT_GE(w.heroLookups[1001], 1);
  // The figure joins two sources: 77 from the Wingins row counts as 0.0077 and the 3 in hero 2's
  // first breakeff entry as 0.03, together 0.0377. A level-up on the stale set would miss hero 2's
  // share.
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->hpPer, 0.0377);
}

TEST(HerosBean, OperationsOnAnEmptyPositionWriteTheirLineAndChangeNothing) {
  struct Case {
    std::function<void(client::HerosBean&)> op;
    const char* line;
  } cases[] = {
      {[](auto& l) { l.HeroLevelUp(2); }, "HeroLevelUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroGradeUp(2); }, "HeroGradeUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroFateUp(2, 1, 0, 0); }, "HeroFateUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroGiftUp(2); }, "HeroGiftUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroEquipLevelUp(2, 1); }, "HeroEquipLevelUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroEquipGradeUp(2, 1); }, "HeroEquipGradeUp error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.HeroUnLoadEquip(2, 1); }, "HeroUnLoadEquip error,heroPos:2"},
      {[](auto& l) { l.HeroWearEquip(2, client::EquipBean::NewBasic(1, 10010)); },
       "HeroWearEquip error,pos:2"},
      {[](auto& l) { l.HeroInstallWing(2, client::WingBean::NewBasic(25010, 1)); },
       "HeroInstallWing Exception,invalid pos:2"},
      {[](auto& l) { l.HeroUninstallWing(2); }, "HeroUninstallWing Exception,heroPos:2"},
      {[](auto& l) { l.HeroWingLevelUp(2); }, "HeroWingLevelUp Exception,heroPos:2"},
      {[](auto& l) { l.HeroWingStarUp(2); }, "HeroWingStarUp Exception,heroPos:2"},
      {[](auto& l) { l.HeroWingCastUp(2); }, "heroWingCastUp Exception,heroPos:2"},
      {[](auto& l) { l.HeroWingGrowUp(2); }, "HeroWingGrowUp Exception,heroPos:2"},
      {[](auto& l) { l.HeroWingInlayRuby(2, 1, 26001); }, "HeroWingInlay Exception,heroPos:2"},
      {[](auto& l) { l.UnloadAssist(1); }, "HerosBean.UnloadAssist error,hero doesn't exist,pos:1"},
      {[](auto& l) { l.RebuildHero(2); }, "HerosBean.RebuildHero error,hero doesn't exist,pos:2"},
      {[](auto& l) { l.LineUp(7); }, "error : line is not find -->pos:7"},
      {[](auto& l) { l.ModifyLord(nullptr); }, "HerosBean:ModifyLord error, hb is nil"},
      {[](auto& l) { l.AddHolyStar(42010); }, "AddHolyStar failed,not find holy by id:42010"},
      {[](auto& l) { l.ArtifactLevelUp(1); }, "Error, attempt to promote a invalid artifact, id:1"},
      {[](auto& l) { l.ArtPartActivate(40101); },
       "Error,attempt to activate a invalid artifact part ,id:40101"},
  };
  for (const Case& c : cases) {
    AttrWorld w;
    // One hero at position 1 makes the cases invalid: position 2 is empty, there are no assists,
    // and 7 lies beyond the six positions.
    auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}));
    const int64_t power = lineup.GetTotalBattlePower();
    c.op(lineup);
    EXPECT_TRUE(Logged(w, c.line)) << c.line;
    EXPECT_EQ(lineup.GetTotalBattlePower(), power) << c.line;
    // Wearing a piece or installing a wing must not turn the empty position into a hero that has
    // only gear.
    EXPECT_TRUE(lineup.heros[1].IsEmpty()) << c.line;
  }
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}));
  EXPECT_EQ(lineup.GetArtifact(Json("x")), nullptr);
  EXPECT_TRUE(Logged(w, "HerosBean:GetArtifact error,id:x"));
  // With no lord in the line-up, GetLord writes its line and returns nullptr, so callers have to
  // test the pointer.
  auto lordless = w.Lineup(WireLineup({WireHero(1, 1001)}));
  EXPECT_EQ(lordless.GetLord(), nullptr);
  EXPECT_TRUE(Logged(w, "取得領主失敗"));
}

}  // namespace
