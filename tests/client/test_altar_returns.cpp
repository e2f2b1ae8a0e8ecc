// The altar's returns as pure functions over a small row source: the greedy refining stones, the fee and
// fate figures, the copies and exp treasures, the wing's gems and material, and the order of each list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "client/view/gear/AltarReturns.h"

namespace client::altar {
// It has to be in Award's own namespace for gtest to find it; a failed comparison then prints
// pairs such as (13, 30).
void PrintTo(const Award& a, std::ostream* os) { *os << "(" << a.id << ", " << a.count << ")"; }
}  // namespace client::altar

namespace {

using namespace client::altar;
using client::EquipBean;
using client::HeroBean;

// Every row by key; a missing key gives nothing, as a missing row does.
struct Rows : ReturnRows {
  // Each table is keyed by the first argument of its lookup alone. Where a lookup takes a second
  // argument, the overrides below ignore it, so one price serves all values of it.
  std::map<int64_t, HeroReturnRow> heroes;
  std::map<int64_t, int64_t> heroUp;  // gold of every quality
  std::map<int64_t, HeroBreakCost> breaks;
  std::map<int64_t, int64_t> stateUp;
  std::map<int64_t, GiftCost> gifts;
  std::map<int64_t, ItemReturnRow> items;
  std::map<int64_t, int64_t> equStr, equRe, treStr;
  std::map<int64_t, std::pair<int64_t, int64_t>> equAdd;
  std::map<int64_t, TreRefineCost> treRe;
  std::map<int64_t, WingReturnRow> wings;
  std::map<int64_t, WingLevelCost> wingLevel, wingFly;
  std::map<int64_t, int64_t> wingCast;

  // Gives a pointer into the map, good for as long as the Rows object and that entry live, and
  // null for a missing key.
  template <class M>
  static const typename M::mapped_type* At(const M& m, int64_t k) {
    auto it = m.find(k);
    return it == m.end() ? nullptr : &it->second;
  }
  // The counterpart for lookups that return by value: a copy of the entry, or nullopt for a
  // missing key.
  template <class M>
  static auto Opt(const M& m, int64_t k) {
    auto it = m.find(k);
    return it == m.end() ? std::nullopt : std::optional(it->second);
  }
  const HeroReturnRow* Hero(int64_t id) const override { return At(heroes, id); }
  std::optional<int64_t> HeroUp(int64_t l, int64_t) const override { return Opt(heroUp, l); }
  const HeroBreakCost* HeroBreak(int64_t g) const override { return At(breaks, g); }
  std::optional<int64_t> StateUp(int64_t f) const override { return Opt(stateUp, f); }
  const GiftCost* Gift(int64_t a) const override { return At(gifts, a); }
  const ItemReturnRow* Item(int64_t id) const override { return At(items, id); }
  std::optional<int64_t> EquStr(int64_t l, int64_t) const override { return Opt(equStr, l); }
  std::optional<int64_t> EquRe(int64_t g, int64_t) const override { return Opt(equRe, g); }
  std::optional<std::pair<int64_t, int64_t>> EquAdd(int64_t w) const override { return Opt(equAdd, w); }
  std::optional<int64_t> TreStr(int64_t l, int64_t) const override { return Opt(treStr, l); }
  const TreRefineCost* TreRe(int64_t g) const override { return At(treRe, g); }
  const WingReturnRow* Wing(int64_t id) const override { return At(wings, id); }
  std::optional<WingLevelCost> WingLevel(int64_t l, int64_t) const override { return Opt(wingLevel, l); }
  std::optional<WingLevelCost> WingFly(int64_t f) const override { return Opt(wingFly, f); }
  std::optional<int64_t> WingCast(int64_t c) const override { return Opt(wingCast, c); }
};

// A small world with round figures, so that each expected list can be worked out by hand. Prices
// are rows per step: hero level 3 adds rows 1 and 2, which is 2 x 100 gold.
Rows World() {
  Rows r;
  r.heroes[50010] = {2, 1, {{13, 30}}};
  r.heroes[60010] = {4, 1, {{13, 200}, {40, 2}}};
  r.heroes[80010] = {6, 3, {{13, 500}}};
  for (int64_t l = 1; l < 10; ++l) r.heroUp[l] = 100;
  // The first three columns serve the ordinary qualities and the last three quality 6. Hero 60010
  // at grade 2 adds both rows: 10 + 15 of item 50, 1 + 1 copies and 0 + 2 of item 150.
  r.breaks[0] = {10, 1, 0, 20, 2, 1};
  r.breaks[1] = {15, 1, 2, 30, 2, 1};
  for (int64_t f = 1; f < 10; ++f) r.stateUp[f] = 60;
  r.gifts[1] = {14, {21010, 21020}, {21030}};
  r.gifts[2] = {16, {21040}, {21050}};
  r.items[10010] = {4, 3000};
  r.items[10020] = {2, 0};
  r.items[10030] = {5, 5000};
  r.items[20010] = {2, 3000};
  for (int64_t l = 1; l < 50; ++l) r.equStr[l] = 50;
  r.equAdd[1] = {5, 10};
  for (int64_t l = 1; l < 50; ++l) r.treStr[l] = 1000;
  r.treRe[0] = {2, 20000, 1};
  r.treRe[1] = {4, 30000, 2};
  r.wings[25010] = {3, {1, 1, 2}};
  r.wings[25020] = {4, {1, 2}};
  r.wings[25070] = {2, {}};
  for (int64_t l = 1; l <= 20; ++l) r.wingLevel[l] = {10, 2000};
  r.wingFly[1] = {5, 50000};
  r.wingCast[1] = 2;
  r.wingCast[2] = 4;
  return r;
}

HeroBean Hero(int64_t id, int64_t level = 1, int64_t grade = 0, int64_t fate = 1, int64_t gift = 1) {
  HeroBean h;
  // The hid differs from the id, so code that mixes up the two gives a wrong entry instead of
  // passing by chance. Piece does the same with its eid.
  h.hid = id + 1;
  h.id = id;
  h.level = level;
  h.grade = grade;
  h.fate = fate;
  h.gift = gift;
  return h;
}

EquipBean Piece(int64_t id, int64_t level = 1, int64_t grade = 0) {
  EquipBean p;
  p.id = id;
  p.eid = id + 7;
  p.level = level;
  p.grade = grade;
  return p;
}

TEST(AltarReturns, RefiningExpTurnsIntoStonesGreedilyWithOneMoreSmallStoneForARest) {
  struct Case {
    int64_t exp;
    std::array<int64_t, 4> stones;  // 33, 32, 31, 30
  };
  // Weights of 50, 25, 10 and 5 fit these rows: 137 is 2 x 50 + 25 + 10 with 2 left over, and that
  // rest becomes one small stone. 40 leaves exactly 5 after 25 and 10, so it gets one small stone
  // and not a second.
  for (const Case& c : std::vector<Case>{{137, {2, 1, 1, 1}},
                                         {3, {0, 0, 0, 1}},
                                         {50, {1, 0, 0, 0}},
                                         {40, {0, 1, 1, 1}},
                                         {0, {0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.exp);
    EXPECT_EQ(RefineStones(c.exp), c.stones);
  }
}

TEST(AltarReturns, EachPreviewListsItsReturnsInItsOrder) {
  const Rows rows = World();
  struct Case {
    std::string what;
    // Each case calls its own preview through this one signature. The result is compared entry by
    // entry, so the order of `want` matters as much as its figures.
    std::function<Awards(const Rows&)> preview;
    Awards want;
  };
  std::vector<Case> cases;
  const auto hero = [](HeroBean h, int64_t fateCost = 0) {
    h.fateCost = fateCost;
    return h;
  };
  cases.push_back({"a hero at level 1 gives only its soul items",
                   [](const Rows& r) {
                     const HeroBean h = Hero(50010);
                     return HeroDecompose({&h}, r);
                   },
                   {{13, 30}}});
  // Copies are summed over both heroes: 1 + 1 for the first at grade 2 and 1 for the second at
  // grade 1, which makes 3. The heroes being decomposed are not counted among them.
  cases.push_back({"two copies with breakthroughs sum their copies into one entry; gold, fate, jade, stones",
                   [&](const Rows& r) {
                     const HeroBean a = Hero(60010, 3, 2, 2), b = Hero(60010, 1, 1);
                     return HeroDecompose({&a, &b}, r);
                   },
                   {{13, 400}, {40, 4}, {11, 200}, {70, 60}, {150, 2}, {50, 35}, {60010, 3}}});
  // Fate 3 sums to 2 x 60 = 120, and a cost of 500 takes that below 0, so the entry is left out.
  // The rebirth case after it does not subtract the cost and gives the full 120.
  cases.push_back({"a fate cost above its sums gives no fate stones on decompose",
                   [&](const Rows& r) {
                     const HeroBean h = hero(Hero(50010, 1, 0, 3), 500);
                     return HeroDecompose({&h}, r);
                   },
                   {{13, 30}}});
  cases.push_back({"the same hero reborn gives the full fate sum",
                   [&](const Rows& r) { return HeroRebirth(hero(Hero(50010, 1, 0, 3), 500), r); },
                   {{70, 120}}});
  cases.push_back({"quality 6 reads the other breakthrough columns",
                   [](const Rows& r) {
                     const HeroBean h = Hero(80010, 1, 1);
                     return HeroDecompose({&h}, r);
                   },
                   {{13, 500}, {150, 1}, {50, 20}, {80010, 2}}});
  // Gift 3 has passed rows 1 and 2, so the stones are 14 + 16 = 30. The rune the hero carries,
  // 22010, comes back after those that were spent.
  cases.push_back(
      {"a type-1 hero at gift 3 returns the fwcost1 runes of levels 1 and 2, then its runes, then "
       "the stones",
       [](const Rows& r) {
         HeroBean h = Hero(60010, 1, 0, 1, 3);
         h.giftrunes = {0, 22010, 0, 0};
         return HeroRebirth(h, r);
       },
       {{21010, 1}, {21020, 1}, {21040, 1}, {22010, 1}, {40, 30}}});
  cases.push_back({"a hero grown only in fate exp previews nothing",
                   [](const Rows& r) {
                     HeroBean h = Hero(60010);
                     h.fateexp = 40;
                     return HeroRebirth(h, r);
                   },
                   {}});
  // Prestige is the exception among the entries: it is listed even when its amount is 0, where
  // other amounts of 0 are left out.
  cases.push_back({"a sell amount of 0 still lists prestige 0 first",
                   [](const Rows& r) {
                     const EquipBean p = Piece(10020);
                     return EquipDecompose({&p}, r);
                   },
                   {{18, 0}}});
  // The floor applies to each piece: 4 x 50 - 150 = 50 for the first, while 2 x 50 - 500 counts as
  // 0 for the second. Taken over the sum, the second fee would have eaten up the first piece's
  // gold.
  cases.push_back({"the fee comes off the piece's own gold, never below 0",
                   [](const Rows& r) {
                     EquipBean a = Piece(10010, 5), b = Piece(10020, 3);
                     a.fee = 150;
                     b.fee = 500;
                     return EquipDecompose({&a, &b}, r);
                   },
                   {{18, 3000}, {11, 50}}});
  cases.push_back({"pieces of 30 and 20 refining exp are converted one by one",
                   [](Rows r) {
                     // The rows come in by value, so this change stays within the case. Converted
                     // apart, 30 gives one 32 and one 30, and 20 gives two 31; added up first, 50
                     // would have been a single 33.
                     r.equRe = {{0, 30}, {1, -10}};  // one grade is worth 30, two 20
                     const EquipBean a = Piece(10020, 1, 1), b = Piece(10010, 1, 2);
                     return EquipDecompose({&a, &b}, r);
                   },
                   {{18, 3000}, {32, 1}, {31, 2}, {30, 1}}});
  cases.push_back({"awakened orange and red pieces give their awakening stones",
                   [](const Rows& r) {
                     EquipBean a = Piece(10010), b = Piece(10030);
                     a.wake = 1;
                     b.wake = 1;
                     return EquipDecompose({&a, &b}, r);
                   },
                   {{18, 8000}, {155, 5}, {156, 10}}});
  // Refining from grade 0 to 2 adds both rows: 20000 + 30000 gold, 2 + 4 of item 71 and 1 + 2
  // copies.
  cases.push_back({"treasure exp 12,000 gives one item 23 and no 22; three copies are one entry",
                   [](Rows r) {
                     r.treStr = {{1, 12000}};
                     return TreasureRebirth(Piece(20010, 2, 2), r);
                   },
                   {{11, 50000}, {71, 6}, {20010, 3}, {23, 1}}});
  // What is left of treasure exp is dropped, not rounded up as refining exp is: 2,499 gives
  // nothing.
  cases.push_back({"treasure exp below 2,500 returns no exp treasure",
                   [](Rows r) {
                     r.treStr = {{1, 2499}};
                     return TreasureRebirth(Piece(20010, 2), r);
                   },
                   {}});
  cases.push_back({"a star-0 wing still gives one wing material",
                   [](const Rows& r) {
                     return WingDecompose({25010, 1, 0, 0, 0, 0, {}}, r);
                   },
                   {{181, 1}}});
  // Wing levels count from 0, so level 2 pays two rows: 20 stones and 4000 gold, to which the fly
  // row adds 50000. Two casts give 2 + 4 = 6. The material is one for the wing itself plus 1 + 2
  // for its two stars.
  cases.push_back({"a quality-4 wing with two gems lists them first, then stones, gold, cast, fly, material",
                   [](const Rows& r) {
                     return WingDecompose({25020, 1, 2, 2, 1, 2, {26001, 0, 26105, 0, 0, 0}}, r);
                   },
                   {{26001, 1}, {26105, 1}, {110, 20}, {11, 54000}, {113, 6}, {112, 5}, {182, 4}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.preview(rows), c.want);
  }
}

// Quality 2 has no wing material, so even the level stones of a level 5 wing are withheld and the
// flag is raised.
TEST(AltarReturns, AWingOfNoKnownQualityGivesNothingAndSaysSo) {
  const Rows rows = World();
  bool fault = false;
  EXPECT_TRUE(WingDecompose({25070, 1, 5, 0, 0, 0, {}}, rows, &fault).empty());
  EXPECT_TRUE(fault);
  // The flag still holds true from the call before, so this checks that a good wing sets it back
  // to false.
  EXPECT_FALSE(WingDecompose({25010, 1, 5, 0, 0, 0, {}}, rows, &fault).empty());
  EXPECT_FALSE(fault);
}

}  // namespace
