// The attribute engine: the worked example, one golden case per growth source, and the line-up-wide
// bonuses, driven through the hero and line-up records as the game drives them.
#include <gtest/gtest.h>

#include <limits>

#include "AttrWorld.h"

namespace {

using attrtest::AttrWorld;
using attrtest::Json;
using attrtest::Piece;
using attrtest::WireHero;
using attrtest::WireLineup;

// Only Error level is searched, so the same text written at another level would not satisfy these
// tests.
bool Logged(const AttrWorld& w, std::string_view line) { return w.log.Contains(host::LogLevel::Error, line); }

TEST(HeroAttr, TheWorkedExampleGivesItsFiguresAndPower) {
  AttrWorld w;
  // Base 400/100/50/40, gains 20/10/5/5 per level, 10 % life and 20 % attack from fate, the six rates
  // from six breakthroughs.
  Json attup = Json::array();
  // All eight entries are equal, so the gain per level is the same whichever entry the hero's
  // state selects.
  for (int g = 0; g < 8; ++g) attup.push_back({20, 10, 5, 5});
  w.Hero(1001, {{"growfight", {400, 100, 50, 40}}, {"attup", attup}});
  // One entry per breakthrough: grade 6 unlocks the whole list. The values are thousandths, so
  // {52, 60} becomes a bearPer of 0.06.
  w.Set("HeroSkills", 1001, {{"breakeff", {{43, 50}, {44, 30}, {45, 20}, {46, 0}, {51, 40}, {52, 60}}}});
  w.Set("StateUp", 2, {{"bonusatt", {49, 10, 48, 20}}});
  // The rows must be authored before this call, because the returned hero already carries its
  // figures. Level 3 means two gains: life is (400 + 2 x 20) x 1.1 = 484, attack (100 + 2 x 10) x
  // 1.2 = 144, and the two defences, which have no percentage here, are 50 + 10 and 40 + 10.
  client::HeroBean h = w.Bag(WireHero(1, 1001, {{"level", 3}, {"grade", 6}, {"fate", 2}}));
  EXPECT_EQ(h.hp, 484);
  EXPECT_EQ(h.atk, 144);
  EXPECT_EQ(h.pd, 60);
  EXPECT_EQ(h.md, 50);
  EXPECT_EQ(h.power, 129);
  ASSERT_TRUE(h.attribute);
  EXPECT_DOUBLE_EQ(h.attribute->hpPer, 0.1);
  EXPECT_DOUBLE_EQ(h.attribute->bearPer, 0.06);
  EXPECT_EQ(h.attribute->hpUp, 20);
}

// Awakening: gains per level from the rune slots, in the three regimes of the awakening level.
TEST(HeroAttr, AwakeningRunesByRegime) {
  // `runes` holds one entry per slot, and 0 means nothing is inlaid. `gains` is written slot
  // contribution first and levelup2 second. For level 5 the empty slots take 10, 20 and 30 from
  // row 4, while the inlaid fourth slot takes 4000 from row 5.
  struct Case {
    int64_t gift;
    std::array<int64_t, 4> runes;
    std::array<double, 4> gains;  // atkUp, hpUp, pdUp, mdUp
  } cases[] = {
      // Level 1: only inlaid slots count, from row 1.
      {1, {11, 12, 0, 0}, {1, 2, 0, 0}},
      // 1 < level < 51: inlaid slots take row G, the others row G - 1; plus row G's levelup2.
      {5, {0, 0, 0, 14}, {100 + 10, 200 + 20, 300 + 30, 400 + 4000}},
      // From 51: row 50's slot gains whatever is inlaid, plus row 51's levelup2.
      {51, {0, 0, 0, 0}, {100 + 7, 200 + 7, 300 + 7, 400 + 7}},
  };
  for (const Case& c : cases) {
    AttrWorld w;
    // The type chooses the column family: this hero reads levelup2 and fwcost2. The wake flag is
    // what lets the awakening level count at all.
    w.Hero(1001, {{"type", 3}, {"wake", 1}});
    // Writes one awakening row. The 9s are decoys in the columns this hero must not read, so a
    // wrong column shows up in the gains. The multipliers 1 to 4 make each slot's gain distinct,
    // which also exposes a swapped slot order.
    auto gift = [&](int64_t level, double slot, double up) {
      w.Set("Gift", level,
            {{"levelup1", {9, 9, 9, 9}},
             {"levelup2", {up, up, up, up}},
             {"fwcost1", {{11, 12, 13, 14}, {9, 9, 9, 9}}},
             {"fwcost2", {{11, 12, 13, 14}, {slot * 1, slot * 2, slot * 3, slot * 4}}}});
    };
    gift(1, 1, 0);
    gift(4, 10, 0);
    gift(5, 1000, 0);
    // Setting a row again replaces only the named fields. Row 5 keeps its fwcost2, which the
    // second case needs for its 4000.
    w.Set("Gift", 5, {{"levelup2", {100, 200, 300, 400}}});
    gift(50, 7.0 / 4 * 4 / 4, 0);
    // Replaces the slot gains written just above with a flat 7, so all four slots must show the
    // same amount although no rune is inlaid.
    w.Set("Gift", 50, {{"fwcost2", {{11, 12, 13, 14}, {7, 7, 7, 7}}}});
    gift(51, 0, 0);
    w.Set("Gift", 51, {{"levelup2", {100, 200, 300, 400}}});
    client::HeroBean h = w.Bag(WireHero(1, 1001, {{"gift", c.gift}, {"giftrunes", c.runes}}));
    ASSERT_TRUE(h.attribute) << c.gift;
    EXPECT_EQ(h.attribute->atkUp, c.gains[0]) << c.gift;
    EXPECT_EQ(h.attribute->hpUp, c.gains[1]) << c.gift;
    EXPECT_EQ(h.attribute->pdUp, c.gains[2]) << c.gift;
    EXPECT_EQ(h.attribute->mdUp, c.gains[3]) << c.gift;
  }
}

// The hero has awakening level 30 but no wake flag, so neither the rune and level gains nor the
// second breakthrough list may apply. The lists differ by a factor of 100 to make the choice
// visible: 1000 + 10 against 1000 + 1000.
TEST(HeroAttr, AHeroThatCannotAwakenGainsNothingAndKeepsItsFirstBreakthroughList) {
  AttrWorld w;
  w.Set("Gift", 30, {{"levelup1", {50, 50, 50, 50}}});
  w.Set("HeroSkills", 1001, {{"breakeff", {{40, 10}}}, {"breakeff2", {{40, 1000}}}});
  client::HeroBean h = w.Bag(WireHero(1, 1001, {{"gift", 30}, {"grade", 1}}));
  EXPECT_EQ(h.attribute->atkUp, 0);
  EXPECT_EQ(h.hp, 1010);
  // An awakening hero switches to the second list from awakening level 26.
  w.Hero(1002, {{"wake", 1}});
  w.Set("HeroSkills", 1002, {{"breakeff", {{40, 10}}}, {"breakeff2", {{40, 1000}}}});
  EXPECT_EQ(w.Bag(WireHero(2, 1002, {{"gift", 25}, {"grade", 1}})).hp, 1010);
  // The switch is inclusive at 26, and the second list replaces the first. If both were added,
  // life would be 2010.
  EXPECT_EQ(w.Bag(WireHero(3, 1002, {{"gift", 26}, {"grade", 1}})).hp, 2000);
}

TEST(HeroAttr, BreakthroughAurasGoToTheListsAndNotToTheHero) {
  AttrWorld w;
  // Ids 61 and 74 land in totalEff and ids 81 and 94 in groupEff, in list order. The third number
  // of an entry is carried along as `extra`. Grade 6 is needed to unlock the last entry, the one
  // that raises the hero's own attack.
  w.Set("HeroSkills", 1001, {{"breakeff", {{61, 20}, {74, 5, 3}, {81, 7}, {94, 4, 2}, {47, 9}, {41, 1}}}});
  client::HeroBean h = w.Bag(WireHero(1, 1001, {{"grade", 6}}));
  EXPECT_EQ(h.atk, 101);  // only the entry with id 41
  ASSERT_EQ(h.attribute->totalEff.size(), 2u);
  EXPECT_EQ(h.attribute->totalEff[1].id, 74);
  EXPECT_EQ(h.attribute->totalEff[1].extra, 3);
  ASSERT_EQ(h.attribute->groupEff.size(), 2u);
  // A camp aura records the camp of its giver, so the line-up can later decide whom it reaches.
  EXPECT_EQ(h.attribute->groupEff[0].camp, 1);
  EXPECT_EQ(h.attribute->groupEff[1].extra, 2);
  // Bonds and strengthen masters are line-up matters: a hero built for the bag leaves gkInfo
  // without a value and the masters at 0.
  EXPECT_FALSE(h.attribute->gkInfo);
  EXPECT_EQ(h.attribute->strMaster, (std::array<int64_t, 4>{0, 0, 0, 0}));
}

// The statue: the first N rewards in the sequence of its rows, four to a row.
TEST(HeroAttr, StatueRewardsByStageAndStep) {
  // The number of rewards is (chain - 1) x 4 + chainattr. Stage 3 with step 2 gives 10: the eight
  // of rows 1 and 2, worth 255, then 256 and 512 from row 3.
  struct Case {
    int64_t chain, chainattr, hp;
  } cases[] = {{1, 0, 1000}, {1, 3, 1000 + 7}, {3, 0, 1000 + 255}, {3, 2, 1000 + 255 + 256 + 512}};
  for (const Case& c : cases) {
    AttrWorld w;
    // Rewards are successive powers of two across the rows (1, 2, 4, 8, then 16, 32 and so on), so
    // the life total tells exactly which rewards were taken, and none can be missed or doubled
    // unnoticed.
    for (int64_t row = 1, v = 1; row <= 3; ++row, v <<= 4)
      w.Set("Chain", row, {{"reward", {{60, v}, {60, v * 2}, {60, v * 4}, {60, v * 8}}}});
    auto lineup =
        w.Lineup(WireLineup({WireHero(1, 1001)}, {}, {{"chain", c.chain}, {"chainattr", c.chainattr}}));
    EXPECT_EQ(lineup.heros[0].hp, c.hp) << c.chain << "/" << c.chainattr;
  }
}

TEST(HeroAttr, AMissingStatueRowUsesUpItsFourStepsAndAddsNothing) {
  AttrWorld w;
  w.Set("Chain", 1, {{"reward", {{60, 1}, {60, 2}}}});  // two entries: slots 3 and 4 are empty
  w.Set("Chain", 3, {{"reward", {{60, 16}, {60, 32}, {60, 64}, {99, 128}}}});
  // Stage 4 with step 0 asks for 12 rewards, that is rows 1 to 3. Row 2 is absent but still
  // consumes its four, so row 3 is read in full and not beyond. The unknown id 99 is logged and
  // skipped without stopping the rebuild.
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}, {}, {{"chain", 4}, {"chainattr", 0}}));
  EXPECT_EQ(lineup.heros[0].hp, 1000 + 3 + 16 + 32 + 64);
  EXPECT_TRUE(Logged(w, "GetChain error,id:2"));
  EXPECT_TRUE(Logged(w, "重構英雄錯誤: 戰神像屬性不能識別的id:99"));
}

TEST(HeroAttr, StrengthenMastersTakeTheWeakestPieceOfAFullGroup) {
  // The worn pieces are strengthened to 10, 12, 30 and 40, so the weakest is 10. Thresholds are
  // inclusive: 10 reaches row 1 of {10, 20, 30} and row 3 of {5, 8, 10}.
  struct Case {
    std::vector<int64_t> thresholds;
    bool slot3Empty;
    int64_t master;
  } cases[] = {
      {{10, 20, 30}, false, 1},
      {{10, 20, 30}, true, 0},
      {{5, 8, 10}, false, 3},
      // A single row still asks for its threshold.
      {{20}, false, 0},
      {{10}, false, 1},
  };
  for (const Case& c : cases) {
    AttrWorld w;
    // Row k + 1 grants 100 x (k + 1) life. Only the reached row pays, not the sum of those below
    // it: master 3 gives 300, not 600. The empty equref keeps the refine master at 0.
    for (std::size_t k = 0; k < c.thresholds.size(); ++k)
      w.Set("Resonance", static_cast<int64_t>(k + 1),
            {{"equstr", {{c.thresholds[k]}, {40, 100 * (k + 1)}}}, {"equref", Json::array()}});
    for (int64_t id = 1; id <= 4; ++id)
      w.Set("Equipment", 100 + id, {{"position", id}, {"suit", Json::array()}});
    // Slots 5 and 6 stay empty throughout. The group tested here is the first four slots, so those
    // two do not prevent a master.
    Json equips = {Piece(1, 101, 10), Piece(2, 102, 12), Piece(3, 103, 30),
                   Piece(4, 104, 40), nullptr,           nullptr};
    // An empty slot breaks the group, even though the three remaining pieces all meet the first
    // threshold.
    if (c.slot3Empty) equips[2] = nullptr;
    auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"equips", equips}})}));
    const auto& h = lineup.heros[0];
    EXPECT_EQ(h.attribute->strMaster[0], c.master) << c.thresholds.size();
    EXPECT_EQ(h.attribute->strMaster[1], 0);
    EXPECT_EQ(h.hp, 1000 + 100 * c.master) << c.thresholds.size();
  }
}

TEST(HeroAttr, PiecesAddStrengthenRefineBonusAndAwakening) {
  AttrWorld w;
  // The bonus list is deliberately out of order: the entry for refine 3 stands after the one for
  // 8. As the walk ends at the first entry above refine 7, the 100000 is never reached.
  w.Set("Equipment", 101,
        {{"position", 1},
         {"base", {41, 20, 42, 99}},
         {"str", {41, 4, 42, 1}},
         {"refine", {41, 10, 48, 1}},
         {"bonus", {{2, 41, 100}, {5, 41, 1000}, {8, 41, 10000}, {3, 41, 100000}}},
         {"wakenadd", {{43, 10}, {43, 20, 41, 5}}},
         {"suit", Json::array()}});
  // Strengthen 6, refine 7, awakening 2. Strengthening counts from level 1, hence five steps.
  Json equips = {Piece(1, 101, 6, 7, 2), nullptr, nullptr, nullptr, nullptr, nullptr};
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"equips", equips}})}));
  const auto& h = lineup.heros[0];
  // 20 + 5 x 4 strengthen, 7 x 10 refine, bonuses at 2 and 5 (the walk stops at 8), 42 is not accepted.
  EXPECT_EQ(h.atk, static_cast<int64_t>((100 + 40 + 70 + 1100) * 1.07));
  // Awakening takes the entry of its own level and does not accumulate: 20 thousandths, not 10 +
  // 20. The attack pair in that entry is refused and logged.
  EXPECT_DOUBLE_EQ(h.attribute->baoji, 0.02);
  EXPECT_TRUE(Logged(w, "重構英雄錯誤->裝備覺醒：id101"));
  // A piece without its row stops the rebuild: the hero keeps its last figures.
  const int64_t power = *lineup.heros[0].power;
  lineup.HeroUnLoadEquip(1, 1);
  lineup.HeroWearEquip(1, client::EquipBean::NewBasic(9, 101));
  EXPECT_NE(lineup.heros[0].power, power);
  w.Set("Equipment", 999, {{"position", 1}});
  // Writing the slot directly bypasses the line-up's own methods, so nothing is recomputed until
  // the explicit RebuildHero below. That leaves room to read the power beforehand.
  lineup.heros[0].equips[1] = client::EquipBean::NewBasic(10, 998);
  const int64_t before = *lineup.heros[0].power;
  lineup.RebuildHero(1);
  EXPECT_TRUE(Logged(w, "重構英雄錯誤->裝備強化：998"));
  EXPECT_EQ(lineup.heros[0].power, before);
}

TEST(HeroAttr, SetsGiveOneTwoOrFourPairs) {
  struct Case {
    std::vector<int> slots;  // worn pieces of set A by slot; the others hold set B
    double baoji;            // thousandths gathered
  } cases[] = {
      {{1, 2}, 1},
      {{1, 2, 3}, 1 + 2},
      {{1, 2, 3, 4}, 1 + 2 + 4 + 8},
  };
  // Two pieces unlock the first pair, three the first two and four the first four. Doubling values
  // identify the pairs: a full set gives 15 thousandths, and the fifth pair, 16, must stay out.
  for (const Case& c : cases) {
    AttrWorld w;
    for (int64_t s = 1; s <= 4; ++s) {
      w.Set("Equipment", 100 + s,
            {{"position", s},
             {"suit", {101, 102, 103, 104}},
             {"suitadd", {43, 1, 43, 2, 43, 4, 43, 8, 43, 16}}});
      w.Set("Equipment", 200 + s,
            {{"position", s},
             {"suit", {201, 202, 203, 204}},
             {"suitadd", {43, 100, 43, 200, 43, 400, 43, 800}}});
    }
    Json equips = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int s : c.slots) equips[s - 1] = Piece(s, 100 + s);
    auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"equips", equips}})}));
    EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->baoji, c.baoji / 1000) << c.slots.size();
  }
  // Two pieces of each of two sets: one pair of each.
  AttrWorld w;
  for (int64_t s = 1; s <= 4; ++s) {
    w.Set("Equipment", 100 + s,
          {{"position", s}, {"suit", {101, 102, 103, 104}}, {"suitadd", {43, 1, 43, 2}}});
    w.Set("Equipment", 200 + s,
          {{"position", s}, {"suit", {201, 202, 203, 204}}, {"suitadd", {43, 100, 43, 200}}});
  }
  Json equips = {Piece(1, 101), Piece(2, 102), Piece(3, 203), Piece(4, 204), nullptr, nullptr};
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"equips", equips}})}));
  // Each set is counted on its own, so four pieces split two and two give 1 + 100 thousandths and
  // no second pair.
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->baoji, 0.101);
}

TEST(HeroAttr, BondsCountPiecesAndOtherHeroesAssistsIncluded) {
  AttrWorld w;
  w.Hero(1003, {{"sect", 1}});
  w.Set("Equipment", 101, {{"position", 1}, {"suit", Json::array()}});
  // A bond's cost may be a single number or a list, and a list may mix hero and equipment ids, as
  // gk3 does. The costs of gk4 to gk7 have types that are no valid cost: each is logged by type
  // name, and the valid bonds still count.
  w.Set("HeroSkills", 1001,
        {{"gk1cost", {51002, 51003}},
         {"gk1eff", {49, 10}},
         {"gk1name", "pair"},
         {"gk2cost", 101},
         {"gk2eff", {48, 10}},
         {"gk2name", "blade"},
         {"gk3cost", {101, 51002}},
         {"gk3eff", {49, 100}},
         {"gk3name", "both"},
         {"gk4cost", "x"},
         {"gk5cost", true},
         {"gk6cost", Json::object()},
         {"gk7cost", nullptr}});
  w.Hero(51002, Json::object());
  w.Hero(51003, Json::object());
  Json equips = {Piece(1, 101), nullptr, nullptr, nullptr, nullptr, nullptr};
  // Hero 51003 stands among the assists, so "pair" completes only if assists count as present.
  auto lineup = w.Lineup(
      WireLineup({WireHero(1, 1001, {{"equips", equips}}), WireHero(2, 51002)}, {WireHero(3, 51003)}));
  const auto& h = lineup.heros[0];
  ASSERT_TRUE(h.attribute->gkInfo);
  const auto& gk = *h.attribute->gkInfo;
  ASSERT_TRUE(gk[0]);
  EXPECT_EQ(gk[0]->name, "pair");
  ASSERT_TRUE(gk[1]);
  EXPECT_EQ(gk[1]->cost.kind, client::BondCost::Kind::Number);
  EXPECT_TRUE(gk[2]);
  EXPECT_FALSE(gk[3]);
  // Percentages from different bonds are added before they multiply: 10 % and 100 % give a factor
  // of 2.1, not 1.1 x 2.0.
  EXPECT_EQ(h.hp, static_cast<int64_t>(1000 * 2.1));
  EXPECT_EQ(h.atk, 110);
  for (const char* kind : {"string", "boolean", "table", "nil"})
    EXPECT_TRUE(Logged(w, std::string("緣分數據類型錯誤：") + kind)) << kind;

  // Alone in the line-up: no bond at all, not even the one that needs only a piece.
  AttrWorld alone;
  alone.Set("Equipment", 101, {{"position", 1}, {"suit", Json::array()}});
  alone.Set("HeroSkills", 1001, {{"gk2cost", 101}, {"gk2eff", {48, 10}}});
  auto solo = alone.Lineup(WireLineup({WireHero(1, 1001, {{"equips", equips}})}));
  EXPECT_EQ(solo.heros[0].atk, 100);
  // In the line-up gkInfo has a value even without bonds: eight null entries. That differs from
  // bag heroes and assists, whose gkInfo is empty.
  EXPECT_EQ(solo.heros[0].attribute->gkInfo, (std::array<const client::BondRow*, 8>{}));
}

TEST(HeroAttr, TheOutfitDressesOnlyTheLord) {
  AttrWorld w;
  // At outfit level 4 the stratt gains count three times, giving 30 attack and 300 life. The level
  // 3 bonus adds 10 % to both figures, and the one for level 9 is not reached.
  w.Set("Mask", 30010,
        {{"basic", {41, 50}}, {"stratt", {10, 100, 1, 1}}, {"bonus", {{3, 23, 10}, {9, 23, 100}}}});
  Json skins = {{"30010", {{"id", 30010}, {"level", 4}}}};
  auto lineup =
      w.Lineup(WireLineup({WireHero(1, 90010), WireHero(2, 1001)}, {}, {{"skin", 30010}, {"skins", skins}}));
  EXPECT_EQ(lineup.heros[0].atk, static_cast<int64_t>((100 + 50 + 30) * 1.1));
  EXPECT_EQ(lineup.heros[0].hp, static_cast<int64_t>((1000 + 300) * 1.1));
  EXPECT_EQ(lineup.heros[1].atk, 100);
  // Outfit 0 means wearing none and is accepted. An outfit the account does not hold is refused
  // with a logged line.
  ASSERT_TRUE(lineup.ChangeSkin(0));
  EXPECT_EQ(lineup.heros[0].atk, 100);
  EXPECT_FALSE(lineup.ChangeSkin(30020));
  EXPECT_TRUE(Logged(w, "更換時裝錯誤 ，沒有找到此時裝:30020"));
}

TEST(HeroAttr, ThePositionUpgradeBelongsToThePosition) {
  AttrWorld w;
  w.Set("LineUp", 1, {{"lineatt", {52, 10}}});
  w.Set("LineUp", 2, {{"lineatt", {59, 5}}});
  w.lordLevel = 60;
  // The `lineups` entries are upgrade levels by position: level 3 x 10 thousandths gives 0.03 at
  // position 1, and level 2 x 5 gives 10 speed at position 2. After the swap the heroes have moved
  // but these amounts have not.
  auto lineup =
      w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}, {}, {{"lineups", {3, 2, 0, 0, 0, 0}}}));
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->bearPer, 0.03);
  EXPECT_EQ(lineup.heros[1].attribute->sudu, 1010);
  ASSERT_TRUE(lineup.SwapHero(1, 2));
  EXPECT_EQ(lineup.heros[0].id, 1002);
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->bearPer, 0.03);
  EXPECT_EQ(lineup.heros[1].attribute->sudu, 1010);
}

TEST(HeroAttr, WingLevelColumnsByQualityScaledByTheCastFactor) {
  // Cast 0 has no cast row and leaves the factor at 1.
  for (int64_t cast : {0, 2}) {
    AttrWorld w;
    // Star effects accumulate up to the wing's grade: 10 + 20 = 30 thousandths, with the 40 of the
    // third star left out.
    w.Set("Wings", 25010, {{"basic", {42, 7}}, {"quality", 4}, {"stareff", {{43, 10}, {43, 20}, {43, 40}}}});
    w.Set("Wingcast", 2, {{"att1", 100}, {"att2", 10}, {"att3", 5}, {"att4", 20}});
    // Quality 4 reads columns att11 to att13, and quality 5, further down, reads att21 to att23.
    // The 1s in att01 to att03 would betray a wrong column.
    w.Set("Wingsatt", 10,
          {{"att01", 1}, {"att02", 1}, {"att03", 1}, {"att11", 500}, {"att12", 50}, {"att13", 20}});
    w.Set("Winggrow", 1, {{"skyatt", {51, 5, 40, 1000}}});
    w.Set("Gematt", 26001, {{"add1", {40, 300}}, {"add2", {41, 60}}});
    Json wing = {{"id", 25010},
                 {"eid", 7},
                 {"level", 10},
                 {"grade", 2},
                 {"cast", cast},
                 {"grow", 1},
                 {"rubys", {26001, 0, 0, 0, 0, 0}}};
    auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"wing", wing}})}));
    const auto& h = lineup.heros[0];
    // att4 of the cast row is a percentage, 20 giving 1.2. It scales the cast and level amounts
    // but not the wing's basic values or the rubies: at cast 2, life is 1000 + 120 + 600 + 300 =
    // 2020.
    const double f = cast ? 1.2 : 1.0;
    EXPECT_EQ(h.hp, static_cast<int64_t>(1000 + (cast ? 100 * f : 0) + 500 * f + 300)) << cast;
    EXPECT_EQ(h.atk, static_cast<int64_t>(100 + (cast ? 10 * f : 0) + 50 * f + 60)) << cast;
    EXPECT_EQ(h.pd, static_cast<int64_t>(50 + 7 + (cast ? 5 * f : 0) + 20 * f)) << cast;
    EXPECT_DOUBLE_EQ(h.attribute->baoji, 0.03);
    EXPECT_DOUBLE_EQ(h.attribute->hurtPer, 0.005);
  }
  // A column the level row lacks counts 0, with its line.
  AttrWorld w;
  w.Set("Wings", 25020, {{"quality", 5}});
  w.Set("Wingsatt", 3, {{"att21", 90}, {"att22", 20}});
  Json wing = {{"id", 25020},           {"eid", 7}, {"level", 3}, {"grade", 0}, {"cast", 0}, {"grow", 0},
               {"rubys", Json::array()}};
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001, {{"wing", wing}})}));
  EXPECT_EQ(lineup.heros[0].hp, 1090);
  EXPECT_EQ(lineup.heros[0].pd, 50);
  EXPECT_TRUE(Logged(w, "重構英雄錯誤：翅膀等級屬性缺少欄位 Wingsatt key:3 att23"));
}

TEST(HeroAttr, CampAurasReachOnlyTheGiversCampAndAssistsGiveNone) {
  AttrWorld w;
  // The assist shares camp 2 with hero 1002, so its auras of 1000 would show on that hero if
  // assists gave any.
  w.Hero(1003, {{"sect", 2}});
  w.Set("HeroSkills", 1002, {{"breakeff", {{81, 10}, {60, 100}, {87, 1}}}});
  w.Set("HeroSkills", 1003, {{"breakeff", {{61, 1000}, {81, 1000}}}});
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002, {{"grade", 3}})},
                                    {WireHero(3, 1003, {{"grade", 2}})}));
  EXPECT_EQ(lineup.heros[0].atk, 100);  // camp 1: the camp aura misses it
  EXPECT_EQ(lineup.heros[0].hp, 1100);  // the line-up aura reaches it
  EXPECT_EQ(lineup.heros[1].atk, 110);  // camp 2, the giver itself
  EXPECT_EQ(lineup.heros[1].hp, 1100);
  EXPECT_EQ(lineup.assists[0].atk, 100);  // assists take nothing, and give nothing
  EXPECT_TRUE(Logged(w, "重構英雄錯誤: 陣營光環不能識別的id:87"));
  EXPECT_EQ(w.log.Count(host::LogLevel::Error), 1u);  // only for the hero of the aura's camp
}

TEST(HeroAttr, EngravingAddsHundredthsOfAPercentAndSpeed) {
  AttrWorld w;
  // Id 151 is in ten-thousandths, 500 giving 0.05, and id 77 adds plain speed. Id 40 is not taken
  // from an engraving, so life stays at 1000.
  w.Set("Wingins", 2, {{"insatt", {151, 500, 77, 3, 40, 1000}}});
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}, {}, {{"ins", 2}}));
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->atkPer, 0.05);
  EXPECT_EQ(lineup.heros[0].attribute->sudu, 1003);
  EXPECT_EQ(lineup.heros[0].hp, 1000);
}

TEST(HeroAttr, BagHeroesAndAssistsTakeNoGearOrLineupSources) {
  AttrWorld w;
  w.Set("Equipment", 101, {{"position", 1}, {"base", {41, 500}}, {"suit", Json::array()}});
  w.Set("Wingins", 1, {{"insatt", {151, 500}}});
  Json equips = {Piece(1, 101), nullptr, nullptr, nullptr, nullptr, nullptr};
  // The same record, piece included, goes into the bag and then among the assists, where the
  // piece's 500 attack must stay without effect. The engraving's 5 % reaches only the hero in the
  // line-up.
  Json hero = WireHero(1, 1001, {{"equips", equips}});
  EXPECT_EQ(w.Bag(hero).atk, 100);
  auto lineup = w.Lineup(WireLineup({WireHero(2, 1002)}, {hero}, {{"ins", 1}}));
  EXPECT_EQ(lineup.assists[0].atk, 100);
  EXPECT_EQ(lineup.heros[0].atk, 105);
  EXPECT_FALSE(lineup.assists[0].attribute->gkInfo);
}

TEST(HeroAttr, AStoppedRebuildKeepsTheLastFiguresAndAddsNothingTwice) {
  AttrWorld w;
  w.Set("Wingins", 1, {{"insatt", {151, 1000}}});
  // Row 2 exists with no bonuses, so the rebuild can fail only at fate 3.
  w.Set("StateUp", 2, {{"bonusatt", Json::array()}});
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001)}, {}, {{"ins", 1}}));
  EXPECT_EQ(lineup.heros[0].atk, 110);
  const int64_t power = *lineup.heros[0].power;
  lineup.HeroFateUp(1, 2, 0, 0);  // fate 3 has no row: the rebuild stops
  EXPECT_TRUE(Logged(w, "重構英雄錯誤->境界：3"));
  lineup.RebuildAllHeros();
  EXPECT_EQ(lineup.heros[0].atk, 110);
  EXPECT_EQ(lineup.heros[0].power, power);
  // Two stopped rebuilds followed the good one. Had either written into the live figures, the
  // engraving's 0.1 would have grown.
  EXPECT_DOUBLE_EQ(lineup.heros[0].attribute->atkPer, 0.1);
}

TEST(HeroAttr, ArtifactPartsReachEveryoneAndTheirExtrasOnlyTheListedHeroes) {
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}));
  client::ArtpartRow info;
  info.advtag = {1001};
  client::ArtifactComBean part;
  part.level = 1;
  // The part keeps a pointer to this local row, and its copies share it, so `info` must outlive
  // the rebuild below.
  part.info = &info;
  part.attrs = {{61, 10}, {40, 999}};  // 40 is no line-up id: left out silently
  part.exAttrs = {{40, 500}, {37, 1000}};
  client::ArtifactComBean inactive = part;
  inactive.level = 0;
  client::ArtifactBean first;
  first.level = 1;
  first.attrs = {{60, 7}, {68, 50}};  // 68 is not an artifact's id
  first.coms = {{40101, part}, {40102, inactive}};
  client::ArtifactBean second;  // lists 40101 again: the part belongs to the lower key
  second.coms = {{40101, part}};
  // Inserting into the map computes nothing by itself: the figures change only with
  // RebuildAllHeros.
  lineup.artifacts.emplace(10, first);
  lineup.artifacts.emplace(11, second);
  lineup.RebuildAllHeros();
  // 1000 + 7 from the artifact + 500 from the part's extras, which hero 1001 alone receives. The
  // part is counted once although two artifacts list it, and its level 0 neighbour gives nothing.
  EXPECT_EQ(lineup.heros[0].hp, 1507);
  EXPECT_EQ(lineup.heros[0].atk, 121);  // (100 + 10) x 1.1
  EXPECT_EQ(lineup.heros[1].hp, 1007);
  EXPECT_EQ(lineup.heros[1].atk, 110);
  EXPECT_EQ(w.log.Count(host::LogLevel::Error), 0u);
}

TEST(HeroAttr, RelicsGiveBaseBonusesToAllAndExtrasToTheirHeroes) {
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}));
  client::HolyBean relic;
  relic.id = 42010;
  relic.baseAttrs = {{60, 100}, {99, 5}};
  // The skip comes before the id check, so the -5 neither lowers attack nor leaves a line, while
  // 45 with its positive value is logged.
  relic.extraAttrs[1001] = {{40, 50.5}, {41, -5}, {45, 3}};  // values of 0 or below are skipped first
  client::LegendBean legend;
  legend.addHeroes = {1002};
  legend.wakeAttrs = {{41, 20}, {43, 1}};
  relic.legend = legend;
  lineup.holys.emplace(42010, relic);
  lineup.RebuildAllHeros();
  EXPECT_EQ(lineup.heros[0].hp, 1150);  // 1000 + 100 + 50.5, floored
  EXPECT_EQ(lineup.heros[0].atk, 100);
  EXPECT_EQ(lineup.heros[1].hp, 1100);
  EXPECT_EQ(lineup.heros[1].atk, 120);
  EXPECT_TRUE(Logged(w, "重構英雄錯誤：圣物基礎屬性不能識別的id:99  重構英雄:hero1001"));
  EXPECT_TRUE(Logged(w, "重構英雄錯誤：圣物附加屬性不能識別的id:45  重構英雄:hero1001"));
  EXPECT_FALSE(Logged(w, "重構英雄錯誤：圣物附加屬性不能識別的id:41"));
  EXPECT_TRUE(Logged(w, "重構英雄錯誤：傳奇英雄覺醒屬性不能識別的id:43  重構英雄:hero1002"));
}

TEST(HeroAttr, NonFiniteFiguresCountAsPowerZeroWithALine) {
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 1001), WireHero(2, 1002)}));
  // A relic whose `addlimit` is 0 gives its heroes an infinite bonus.
  client::HolyBean relic;
  relic.id = 42010;
  relic.extraAttrs[1001][40] = std::numeric_limits<double>::infinity();
  lineup.holys.emplace(42010, relic);
  lineup.RebuildAllHeros();
  EXPECT_EQ(lineup.heros[0].power, 0);
  // Converting an infinite double to an integer is undefined in C++, so the figure must be
  // replaced before the cast. The second hero shows that the failure stays with the one affected.
  EXPECT_EQ(lineup.heros[0].hp, 0);
  EXPECT_TRUE(Logged(w, "重構英雄錯誤：屬性不是有限數值，戰力記為0，英雄id:1001"));
  EXPECT_GT(*lineup.heros[1].power, 0);
}

TEST(HeroAttr, AHeroWithoutARowComputesNothingAndNeverCrashes) {
  AttrWorld w;
  auto lineup = w.Lineup(WireLineup({WireHero(1, 4242), WireHero(2, 1001)}));
  EXPECT_TRUE(Logged(w, "重構英雄錯誤->id:4242"));
  // Power stays without a value rather than becoming 0, and the total must pass over it instead of
  // dereferencing it.
  EXPECT_FALSE(lineup.heros[0].power);
  EXPECT_EQ(lineup.GetTotalBattlePower(), *lineup.heros[1].power);
}

}  // namespace
