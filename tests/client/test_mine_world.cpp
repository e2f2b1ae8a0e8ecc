// The mine world's rules alone: what the first push builds, what a later one merges, and what the push
// bodies' reader leaves out. The models are the map layer's (test_mine_map.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/protocols/MinePush.h"
#include "client/view/mine/MineWorld.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "records/RecordFixture.h"

namespace {

using client::MineChanges;
using client::MineThing;
using client::NotifyMineInfo;
using client::protocol::MineFinishBody;
using client::protocol::MineInfoBody;
using host::Json;

// The expected note in the merge test spells out 777, so the two must change together.
constexpr int64_t kSelf = 777;

// Everything a MineWorldContext points to, kept in one place for one test. Rows exist for keys 1
// and 3 alone, which makes any other key a mine without a row.
struct World {
  World() {
    rows.MineRows[1] = client::MineRow{.key = 1, .name = "銅礦", .quality = 2, .time = 14400};
    rows.MineRows[3] = client::MineRow{.key = 3, .name = "金礦", .quality = 4, .time = 28800};
    self.userId = kSelf;
    self.isPlayer = true;
  }
  // Made anew for each push, so a change to gm or now between pushes takes effect. It points back
  // into this object, which therefore has to stay where it is while a context is in use. Nodes
  // outside 1 to 4096 read as status 0, and the fixed roll of 60 keeps chance out of the results.
  client::MineWorldContext Ctx() {
    return {.log = log,
            .rows = rows,
            .status = [this](int64_t n) { return n >= 1 && n <= 4096 ? status[n] : 0; },
            .gm = gm,
            .selfId = kSelf,
            .now = now,
            .self = &self,
            .roll = [] { return int64_t{60}; }};
  }
  // The first body that decodes goes to Build and later ones to Merge. A body that fails to decode
  // marks the test as failed, returns no changes and does not use up the first push.
  MineChanges Push(const Json& body) {
    auto decoded = MineInfoBody::Decode(body);
    EXPECT_TRUE(decoded) << decoded.error();
    if (!decoded) return {};
    if (!built) {
      built = true;
      return world.Build(*decoded, Ctx());
    }
    return world.Merge(*decoded, Ctx());
  }

  host::LogSink log;
  recordtest::FakeRows rows;
  // Index 0 is unused, so a node id is its own index. All nodes start at 0, which hides what
  // stands on them.
  std::array<int, 4097> status{};
  bool gm = false;
  int64_t now = 1767200000;
  client::MinerStruct self;
  NotifyMineInfo world;
  bool built = false;
};

Json Group(Json treasures, Json monsters, Json merchants, Json mines) {
  return {{"treasures", treasures}, {"monsters", monsters}, {"merchants", merchants}, {"mines", mines}};
}

// The occupant's name, skin, level and power are filled in even for uid 0; it is the uid that
// makes a mine free or held.
Json Mine(int64_t pos, int64_t key, int64_t uid, int64_t occupyTime = 0, int64_t enhance = 0) {
  return {{"pos", pos},    {"key", key},  {"uid", uid},      {"occupyTime", occupyTime}, {"name", "赤月"},
          {"skin", 50210}, {"level", 58}, {"power", 412300}, {"enhance", enhance},       {"used", 0}};
}

Json Figure(int64_t id, int64_t behave, int64_t pos) {
  return {{"id", id},
          {"behave", behave},
          {"pos", pos},
          {"info", {{"skin", 50210}, {"name", "赤月"}, {"grade", 4}}}};
}

TEST(MineWorld, TheFirstPushBuildsFirstEntriesWinAndFogDecidesWhatShows) {
  World w;
  // Every other node keeps status 0, so these two decide what is visible: the chest on 2145 and
  // figure 9 on 2018. Status 1 is enough to be seen.
  w.status[2145] = 1;
  w.status[2018] = 3;
  const Json body = {
      {"protos",
       {Group({{{"pos", 2145}, {"chest", 5401}},
               {{"pos", 2145}, {"chest", 5402}},
               {{"pos", 2405}, {"chest", 5411}}},
              {{{"pos", 2017}, {"hero", 50020}, {"level", 2}}}, {{{"pos", 2016}, {"key", 3}}},
              {Mine(2083, 1, 0), Mine(1889, 3, 9, w.now - 3600), Mine(2093, 1, 0)})}},
      {"ps", {Figure(9, 0, 2018), Figure(10, 3, 2341), Figure(9, 0, 2019), Figure(kSelf, 0, 2081)}}};
  // Three chests on two nodes give two. Figure 9 comes twice and keeps its first node, 2018,
  // rather than 2019.
  const MineChanges c = w.Push(body);
  ASSERT_EQ(w.world.treasures.size(), 2u);
  EXPECT_EQ(w.world.treasures.at(2145).chest, 5401);  // the first entry wins
  EXPECT_TRUE(w.world.treasures.at(2145).isVisible);
  EXPECT_FALSE(w.world.treasures.at(2405).isVisible);
  EXPECT_EQ(w.world.mines.size(), 3u);
  EXPECT_FALSE(w.world.mines.at(2093).isVisible);
  // Figures are made whatever their `behave`, each once; the player's own is not among them.
  ASSERT_EQ(w.world.miners.size(), 2u);
  EXPECT_EQ(w.world.miners.at(9).pos, 2018);
  EXPECT_TRUE(w.world.miners.at(9).isVisible);
  EXPECT_FALSE(w.world.miners.at(10).isVisible);
  // Two chests, a monster, a merchant, three mines and two figures: 9 in all. Hidden things are
  // counted too, since the fog affects isVisible and not whether a thing is made.
  EXPECT_EQ(c.made.size(), 2u + 1 + 1 + 3 + 2);
  // The countdown of the held mine: its time less the hour gone.
  EXPECT_EQ(w.world.mines.at(1889).countdown, 28800 - 3600);
  // A free mine has no countdown, whatever time its row gives.
  EXPECT_EQ(w.world.mines.at(2083).countdown, 0);
  // A GM sees everything.
  World g;
  // Set before the push, because visibility is settled while the world is built. No status is set
  // in this world, so the flag alone makes these things visible.
  g.gm = true;
  g.Push(body);
  EXPECT_TRUE(g.world.treasures.at(2405).isVisible);
  EXPECT_TRUE(g.world.mines.at(2093).isVisible);
  EXPECT_TRUE(g.world.miners.at(10).isVisible);
}

TEST(MineWorld, MergingThingsAndMines) {
  World w;
  w.Push({{"protos",
           {Group({{{"pos", 2145}, {"chest", 5401}}}, {}, {}, {Mine(2083, 1, 0), Mine(1889, 3, 9)})}}});
  // A second chest on the node is not made.
  MineChanges c = w.Push({{"protos", {Group({{{"pos", 2145}, {"chest", 5411}}}, {}, {}, {})}}});
  EXPECT_TRUE(c.made.empty());
  EXPECT_EQ(w.world.treasures.at(2145).chest, 5401);

  // The player takes the free mine: its popup is due; the line names the change.
  c = w.Push({{"protos", {Group({}, {}, {}, {Mine(2083, 1, kSelf, w.now)})}}});
  // The uid changes from 0 to 777, and that change of occupant is what produces the note.
  ASSERT_EQ(c.notes.size(), 1u);
  EXPECT_EQ(c.notes[0],
            "礦石更新,pos:2083,key:1,oldMine.uid:0,oldMine.enhance:0,newMine.uid:777,newMine.enhance:0");
  EXPECT_EQ(c.ownMinePopup, 2083);
  EXPECT_TRUE(c.captures.empty());
  // Written through the self pointer in the context, not returned with the changes.
  EXPECT_EQ(w.self.mineId, 2083);
  // An occupant change replaces the mine even when its key stays the same: one model is finished
  // with and one is made.
  EXPECT_EQ(c.finished.size(), 1u);
  EXPECT_EQ(c.made.size(), 1u);

  // Taken from another player: the capture line's figures instead of the popup.
  c = w.Push({{"protos", {Group({}, {}, {}, {Mine(1889, 3, kSelf, w.now)})}}});
  // The old uid was 9 and not 0, which turns the popup into a capture. The two exclude each other
  // here.
  ASSERT_EQ(c.captures.size(), 1u);
  EXPECT_EQ(c.captures[0].name, "赤月");
  EXPECT_EQ(c.captures[0].skin, 50210);
  EXPECT_EQ(c.captures[0].key, 3);
  EXPECT_FALSE(c.ownMinePopup);

  // An occupant change with key 0 removes the mine, and nothing is made.
  c = w.Push({{"protos", {Group({}, {}, {}, {Mine(1889, 0, 12)})}}});
  // Removal finishes the old model and makes no new one, unlike the two changes above.
  EXPECT_EQ(w.world.mines.count(1889), 0u);
  EXPECT_TRUE(c.made.empty());
  EXPECT_EQ(c.finished.size(), 1u);
  // A mine reaching into another mine's nodes is left out, one line.
  c = w.Push({{"protos", {Group({}, {}, {}, {Mine(2084, 1, 0), Mine(2147, 1, 0)})}}});
  // The mine on 2083 also covers 2084 and 2147, so both newcomers collide with it; each adds one
  // line.
  EXPECT_EQ(w.world.mines.count(2084), 0u);
  EXPECT_EQ(w.world.mines.count(2147), 0u);
  EXPECT_EQ(c.lines.size(), 2u);
  // A mine of no Mine row is gone.
  c = w.Push({{"protos", {Group({}, {}, {}, {Mine(3000, 9, 0)})}}});
  EXPECT_EQ(w.world.mines.count(3000), 0u);

  // Covered nodes lead to the anchor, in the order of the rule.
  for (int64_t n : {int64_t{2083}, int64_t{2147}, int64_t{2084}, int64_t{2148}})
    EXPECT_EQ(w.world.MineAnchorOf(n), 2083) << n;
  // An uncovered node gives -1, which cannot be mistaken for a node id.
  EXPECT_EQ(w.world.MineAnchorOf(2082), -1);
  // 2082 is the upper left neighbour of the anchor, hence direction 2. A node the mine itself
  // covers gives -1, and so does one too far away to touch it.
  EXPECT_EQ(w.world.mines.at(2083).NeighbourDirection(2082, w.log), 2);
  EXPECT_EQ(w.world.mines.at(2083).NeighbourDirection(2147, w.log), -1);
  EXPECT_EQ(w.world.mines.at(2083).NeighbourDirection(2093, w.log), -1);

  // Centred on 2082 the mines further than ten nodes go; the rest stay.
  w.Push({{"protos", {Group({}, {}, {}, {Mine(2093, 1, 0)})}}});
  // 2093 is eleven columns from 2082 and goes, while 2083 is one away and stays. The dropped mine
  // is reported as finished so that its model can be given back.
  c = w.world.DropFarMines(2082);
  EXPECT_EQ(w.world.mines.count(2093), 0u);
  EXPECT_EQ(w.world.mines.count(2083), 1u);
  EXPECT_EQ(c.finished.size(), 1u);
}

TEST(MineWorld, FiguresByBehave) {
  World w;
  w.Push({{"ps", {Figure(9, 0, 2081)}}});
  // The cases form a chain: each starts where the one before left figure 9, so reordering them or
  // taking one out changes the expected values after it.
  struct Case {
    int64_t behave;
    int64_t pos;
    int64_t at;  // where the figure is after, -1 gone
    bool facingRight;
    std::size_t lines, toasts;
  };
  // The steps in turn: 2081 to 2018 (-63), back to 2081, up to 2145 (+64), down to 2081, to 2082
  // and back to 2081. Where a case has pos 0, the step works out its target from the current node.
  const std::vector<Case> cases{
      {0, 2081, 2081, true, 1, 0},   // enters twice: a line, nothing changed
      {5, 0, 2018, true, 0, 0},      // lower right faces right
      {2, 0, 2081, false, 0, 0},     // upper left faces left
      {1, 0, 2145, false, 0, 0},     // up keeps the facing
      {4, 0, 2081, false, 0, 0},     // so does down
      {6, 0, 2082, true, 0, 0},      // upper right
      {3, 0, 2081, false, 0, 0},     // lower left
      {9, 0, 2081, false, 1, 1},     // no such direction
      {7, 2405, 2405, false, 0, 0},  // a jump
      {-1, 0, -1, false, 0, 0},      // leaves
      {-1, 0, -1, false, 1, 0},      // leaves again: a line
      {7, 2405, -1, false, 1, 0},    // jumps without being there: a line
  };

  for (const Case& c : cases) {
    // A 0 is sent as 2081, because the reader leaves out an entry whose pos is 0 and the behave
    // would not be tried at all. A step ignores this value: behave 5 sends 2081 and ends on 2018.
    Json entry = Figure(9, c.behave, c.pos ? c.pos : 2081);
    const MineChanges ch = w.Push({{"ps", {entry}}});
    EXPECT_EQ(ch.lines.size(), c.lines) << c.behave;
    EXPECT_EQ(ch.toasts.size(), c.toasts) << c.behave;
    if (c.toasts) {
      EXPECT_EQ(ch.toasts[0], "移動方向錯誤！");
    }
    // The figure is gone, so the lookups below would throw.
    if (c.at == -1) {
      EXPECT_EQ(w.world.miners.count(9), 0u) << c.behave;
      continue;
    }
    ASSERT_EQ(w.world.miners.count(9), 1u) << c.behave;
    EXPECT_EQ(w.world.miners.at(9).pos, c.at) << c.behave;
    EXPECT_EQ(w.world.miners.at(9).facingRight, c.facingRight) << c.behave;
  }
}

TEST(MineWorld, CountdownNeverBelowZeroAndFreeMinesStill) {
  World w;
  w.Push({{"protos", {Group({}, {}, {}, {Mine(1889, 3, 9, w.now - 3600), Mine(2083, 1, 0)})}}});
  EXPECT_EQ(w.world.mines.at(1889).countdown, 25200);
  // The countdown needs 25200 calls to reach 0; the ten extra ones show that it stays there.
  for (int k = 0; k < 25210; ++k) w.world.CountDown();
  EXPECT_EQ(w.world.mines.at(1889).countdown, 0);
  EXPECT_EQ(w.world.mines.at(2083).countdown, 0);
  // 40000 seconds have gone by and the row gives 28800, so the result is held at 0 instead of
  // -11200.
  EXPECT_EQ(client::MineSpotStruct::Countdown(w.rows.Mine(3), 0, 0, w.now - 40000, 9, w.now), 0);
  // The second argument lengthens the time and the third shortens it: 28800 + 1800 - 600 = 30000,
  // with no time elapsed.
  EXPECT_EQ(client::MineSpotStruct::Countdown(w.rows.Mine(3), 1800, 600, w.now, 9, w.now), 28800 + 1200);
}

TEST(MinePushBodies, BadEntriesAreLeftOutAndBadBodiesRefused) {
  // Two outcomes are told apart: a body of the wrong shape is refused whole, while a bad entry in
  // a good body is left out and noted in skipped, and the body still decodes.
  struct Case {
    const char* name;
    Json body;
    bool decodes;
    std::size_t skipped;
  };
  auto chest = [](Json pos) {
    return Json{{"protos", {Group({{{"pos", pos}, {"chest", 5401}}}, {}, {}, {})}}};
  };
  Json noPos = {{"protos", {Group({{{"chest", 5401}}}, {}, {}, {})}}};
  Json badKey = {{"protos", {Group({}, {}, {}, {{{"pos", 2083}, {"key", "x"}}})}}};
  Json badTime = {{"protos", {Group({}, {}, {}, {{{"pos", 2083}, {"key", 1}, {"occupyTime", -7}}})}}};
  Json many = Json::array();
  // The positions run from 1 to 4096 and start over, so each entry is valid by itself and the cap
  // alone can drop any.
  for (int k = 0; k < 10000; ++k) many.push_back({{"pos", 1 + k % 4096}, {"chest", 5401}});
  const std::vector<Case> cases{
      {"protos 5", {{"protos", 5}}, false, 0},
      {"ps 5", {{"ps", 5}}, false, 0},
      {"not an object", Json::array(), false, 0},
      {"pos absent", noPos, true, 1},
      {"pos text", chest("12"), true, 1},
      {"pos 0", chest(0), true, 1},
      {"pos 4097", chest(4097), true, 1},
      {"pos 1.5", chest(1.5), true, 1},
      {"key x", badKey, true, 1},
      {"occupyTime -7", badTime, true, 1},
      {"ps without id", {{"ps", {{{"behave", 0}, {"pos", 2018}}}}}, true, 1},
      {"info 7", {{"ps", {{{"id", 9}, {"behave", 0}, {"pos", 2018}, {"info", 7}}}}}, true, 1},
      {"10000 chests", {{"protos", {Group(many, {}, {}, {})}}}, true, 1},
  };
  for (const Case& c : cases) {
    const auto d = MineInfoBody::Decode(c.body);
    ASSERT_EQ(static_cast<bool>(d), c.decodes) << c.name;
    if (!d) {
      EXPECT_FALSE(d.error().empty());
      continue;
    }
    // The 10000 chests also give 1: the entries over the cap share a single note instead of one
    // each.
    EXPECT_EQ(d->skipped.size(), c.skipped) << c.name;
  }
  // Relies on the 10000 chests being the last case; a new case has to go in before it.
  const auto capped = MineInfoBody::Decode(cases.back().body);
  EXPECT_EQ(capped->protos[0].treasures.size(), client::protocol::kMineMaxEntries);

  struct FinishCase {
    const char* name;
    Json body;
    bool decodes;
  };
  // This body has no skipped list here: one bad field refuses all of it. An info of null is
  // accepted, while the number 7 is not. Rebirth 5000 is beyond the last node, 4096.
  for (const FinishCase& c : std::vector<FinishCase>{
           {"whole", {{"key", 2}, {"awards", {11, 2000, 50, 1}}, {"info", nullptr}}, true},
           {"taken",
            {{"key", 2},
             {"awards", Json::array()},
             {"info", {{"name", "赤月"}, {"grade", 4}}},
             {"rebirth", 2273}},
            true},
           {"awards [11]", {{"key", 2}, {"awards", {11}}}, false},
           {"rebirth 5000", {{"key", 2}, {"rebirth", 5000}}, false},
           {"info 7", {{"key", 2}, {"info", 7}}, false},
           {"key x", {{"key", "x"}}, false},
           {"not an object", "x", false}}) {
    const auto d = MineFinishBody::Decode(c.body);
    EXPECT_EQ(static_cast<bool>(d), c.decodes) << c.name;
  }
  const auto whole = MineFinishBody::Decode({{"key", 2}, {"awards", {11, 2000, 50, 1}}});
  ASSERT_TRUE(whole);
  // The flat awards list is read in pairs, so 11, 2000, 50, 1 becomes two awards. That is why the
  // single 11 above is refused.
  EXPECT_EQ(whole->awards, (std::vector<std::pair<int64_t, int64_t>>{{11, 2000}, {50, 1}}));
  EXPECT_FALSE(whole->info);
}

}  // namespace
