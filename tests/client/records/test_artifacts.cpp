// Artifacts and their parts: the split of the star points, the attribute formulas, the previews and the
// flags that follow the bag's counts.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/ArtifactBean.h"

namespace {

using client::ArtifactBean;
using client::ArtifactComBean;
using recordtest::J;
using recordtest::P;

// One artifact of three parts, quality 4, with five advancement and five strengthening levels.
class Artifacts : public ::testing::Test {
protected:
  Artifacts() {
    // The three parts share the same figures, so an expected value worked out for one holds for
    // the others at equal level and stars.
    for (int64_t part : {40101, 40102, 40103}) {
      auto& r = rows.artpart[part];
      r.key = part;
      r.quality = 4;
      r.basicatt = {{40, 100}, {41, 600}};
      r.stratt = {{40, 20}, {41, 120}};
      // Each entry is a level, an attribute id and an amount. At level 5 all three count, which
      // gives 30 + 10 for id 40 and 2 for id 48.
      r.advatt = {{3, 40, 30}, {5, 48, 2}, {5, 40, 10}};
    }
    for (int64_t key = 1; key <= 24; ++key) {
      auto& r = rows.artpartstup[key];
      r.key = key;
      // A percentage on top of the part's attributes: rows 9 and 17 open a new star and give 20
      // and 40, row 10 gives 10, and the others, row 1 included, give 0.
      r.attupall = key == 10 ? 10 : (key - 1) % 8 == 0 ? static_cast<double>(key / 8) * 20 : 0;
      r.cost[4] = 15;
    }
    // Five rows in both tables make 5 the largest key, which the tests of the caps rely on. Costs
    // are filled for quality 4 only, the quality of the parts and the artifact.
    for (int64_t level = 1; level <= 5; ++level) {
      auto& r = rows.artpartstr[level];
      r.key = level;
      r.cost[4] = {1, 20, 5000};
      auto& a = rows.artadvanced[level];
      a.key = level;
      a.cost[4] = {30, 10, 8000};
    }
    auto& art = rows.artifact[1];
    art.key = 1;
    art.parts = {40101, 40102, 40103};
    art.quality = 4;
    art.batt = {{40, 500}, {41, 3000}};
    art.attstr = {{40, 50}, {41, 300}};
    art.satt = {{2, 48, 5}, {3, 48, 5}, {3, 49, 3}};
  }
  // Built anew for each call over the same rows, counts and sink, so a test changes the counts
  // first and then passes a new context.
  client::ArtifactContext Ctx() { return {rows, counts, sink}; }

  recordtest::FakeRows rows;
  recordtest::FakeCounts counts;
  host::LogSink sink;
};

// Ten points make a step and eight steps make a star. A total of 93 is point 3, step 9 % 8 = 1 and
// star 93 / 80 = 1, and its row key is 93 / 10 + 1 = 10.
TEST_F(Artifacts, StarPointsSplitIntoPointStepStarAndKey) {
  const struct {
    int64_t total, point, step, star, key;
  } cases[] = {{0, 0, 0, 0, 1},  {93, 3, 1, 1, 10}, {9, 9, 0, 0, 1},
               {79, 9, 7, 0, 8}, {80, 0, 0, 1, 9},  {175, 5, 1, 2, 18}};
  for (const auto& c : cases) {
    host::Json entry = {{"level", 1}, {"star", c.total}};
    auto part = ArtifactComBean::New(40101, &entry, Ctx());
    EXPECT_EQ(part.point, c.point) << c.total;
    EXPECT_EQ(part.step, c.step) << c.total;
    EXPECT_EQ(part.star, c.star) << c.total;
    EXPECT_EQ(part.key, c.key) << c.total;
    ASSERT_TRUE(part.value) << c.total;
    EXPECT_EQ(part.value->key, c.key);
  }
}

TEST_F(Artifacts, PartAttributesFollowLevelAndStarRow) {
  auto part = ArtifactComBean::New(40101, P(J(R"({"level": 5, "star": 93})")), Ctx());
  EXPECT_DOUBLE_EQ(part.attrs.at(40), 198);  // (100 + 4 x 20) x 1.1
  // The next-level figures go on past the last strengthening row: level 6 would be (100 + 5 x 20)
  // x 1.1, although the table ends at 5.
  EXPECT_DOUBLE_EQ(part.nextattrs.at(40), 220);
  EXPECT_DOUBLE_EQ(part.GetNextStrongLevelAttrs().at(41), (600 + 5 * 120) * 1.1);
  EXPECT_EQ(part.exAttrs, (client::AttrMap{{40, 40}, {48, 2}}));  // same ids summed
  // The preview keeps the part's level 5, hence the base of 180, and swaps only the star row: star
  // 2 reads row 17 with its 40 percent.
  auto preview = part.CaculateAttrsToStar(Ctx(), 2);
  ASSERT_TRUE(preview);
  EXPECT_DOUBLE_EQ(preview->at(40), 180 * 1.4);  // row 8 x 2 + 1
  EXPECT_FALSE(part.CaculateAttrsToStar(Ctx(), std::nullopt));
  EXPECT_TRUE(recordtest::Logged(sink, "CaculateAttrsToStar error,star is nil"));

  // Not yet activated: the level-1 figures, and a preview of nothing.
  auto idle = ArtifactComBean::New(40102, nullptr, Ctx());
  EXPECT_FALSE(idle.IsAlive());
  EXPECT_DOUBLE_EQ(idle.attrs.at(40), 100);
  EXPECT_DOUBLE_EQ(idle.nextattrs.at(40), 100);
  EXPECT_TRUE(idle.exAttrs.empty());
  // The result is a map that holds id 40 with the value 0, not an empty result, so reading it
  // directly works.
  EXPECT_DOUBLE_EQ(idle.CaculateAttrsToStar(Ctx(), 1)->at(40), 0);

  auto grown = ArtifactComBean::New(40103, P(J(R"({"level": 3, "star": 0})")), Ctx());
  // AddLevel and AddPoint recompute the attributes themselves. Level 5 gives 100 + 4 x 20 = 180,
  // and the single point stays in row 1, which adds nothing.
  grown.AddLevel(Ctx(), 2);
  EXPECT_EQ(grown.level, 5);
  grown.AddPoint(Ctx());
  EXPECT_EQ(grown.total, 1);
  EXPECT_EQ(grown.point, 1);
  EXPECT_DOUBLE_EQ(grown.attrs.at(40), 180);
}

TEST_F(Artifacts, PartFlagsReadTheBagWhenTheyAreComputed) {
  auto part = ArtifactComBean::New(40101, nullptr, Ctx());
  EXPECT_FALSE(part.active);
  // A part is activated with an item that has the part's own id.
  counts.counts[40101] = 1;
  part.RebuildStatus(Ctx());
  EXPECT_TRUE(part.active);
  EXPECT_TRUE(part.ExistArtifactUpStatus());

  // Activation sets level 1 and refreshes the flags without a separate RebuildStatus. The item is
  // still counted in the bag, so the flag drops because the part is now alive.
  part.ActivateSelf(Ctx());
  EXPECT_EQ(part.level, 1);
  EXPECT_FALSE(part.active);
  EXPECT_FALSE(part.strongUp);  // moldstone and gold missing
  // Exactly the amounts in the strengthening row, 20 and 5000, which shows that an equal count is
  // enough. The star flag needs 15 of item 102 and stays down until they are added.
  counts.counts[101] = 20;
  counts.counts[11] = 5000;
  part.RebuildStatus(Ctx());
  EXPECT_TRUE(part.strongUp);
  EXPECT_FALSE(part.starUp);
  counts.counts[102] = 15;
  part.RebuildStatus(Ctx());
  EXPECT_TRUE(part.starUp);

  // At the caps neither flag is raised, whatever the bag holds.
  auto top = ArtifactComBean::New(40101, P(J(R"({"level": 5, "star": 230})")), Ctx());
  // 230 / 10 + 1 = 24, the last star row. The bag still holds enough for both upgrades, so only
  // the caps keep the flags down.
  EXPECT_EQ(top.key, 24);
  EXPECT_FALSE(top.strongUp);
  EXPECT_FALSE(top.starUp);
}

TEST_F(Artifacts, ArtifactAttributesAndNextLevel) {
  auto art = ArtifactBean::New(1, P(J(R"({"level": 3, "coms": {"40101": {"level": 4, "star": 93}, "40102":
      {"level": 4, "star": 0}, "40103": {"level": 3, "star": 0}}})")),
                               Ctx());
  ASSERT_EQ(art.coms.size(), 3u);
  EXPECT_EQ(art.GetPartById(40101)->level, 4);
  // The overload that takes JSON reads the id from a text; a text that is no number gives null and
  // one error line.
  EXPECT_EQ(art.GetPartById(sink, host::Json("40103"))->level, 3);
  EXPECT_FALSE(art.GetPartById(sink, host::Json("x")));
  EXPECT_TRUE(recordtest::Logged(sink, "GetPartById error,id:x"));
  // Level 3 adds two steps to the base: 500 + 2 x 50 and 3000 + 2 x 300. The extra entries for
  // levels 2 and 3 appear in attrs only, where id 48 sums to 5 + 5.
  EXPECT_EQ(art.levelAttrs, (client::AttrMap{{40, 600}, {41, 3600}}));
  EXPECT_EQ(art.attrs, (client::AttrMap{{40, 600}, {41, 3600}, {48, 10}, {49, 3}}));
  EXPECT_EQ(art.nextLevelAttrs, (client::AttrMap{{40, 650}, {41, 3900}}));
  // A part not ahead of the artifact's level holds the advancement back, whatever the bag holds.
  counts.counts = {{101, 1000}, {103, 1000}, {11, 1000000}};
  art.RebuildStatus(Ctx());
  EXPECT_FALSE(art.strongUp);
  // Part 40103 goes from 3 to 4, so all three parts are now ahead of the artifact's level 3. The
  // pointer leads to the artifact's own part, so the change is made in place.
  art.GetPartById(40103)->AddLevel(Ctx());
  art.RebuildStatus(Ctx());
  EXPECT_TRUE(art.strongUp);
  // One short of the 10 that the advancement row asks for, while the other two items remain
  // plentiful.
  counts.counts[103] = 9;
  art.RebuildStatus(Ctx());
  EXPECT_FALSE(art.strongUp);

  // At the largest advancement key: no advancement, and the next level is the current one.
  art.AddLevel(Ctx(), 2);
  EXPECT_EQ(art.level, 5);
  // Both maps hold the level-5 figures, 500 + 4 x 50 = 700 and 3000 + 4 x 300 = 4200.
  EXPECT_EQ(art.nextLevelAttrs, art.levelAttrs);
  EXPECT_FALSE(art.strongUp);
}

TEST_F(Artifacts, ActivationNeedsEveryPart) {
  auto art = ArtifactBean::New(1, nullptr, Ctx());
  EXPECT_FALSE(art.IsAlive());
  EXPECT_EQ(art.levelAttrs, (client::AttrMap{{40, 500}, {41, 3000}}));  // level-1 figures
  EXPECT_EQ(art.attrs, art.levelAttrs);
  EXPECT_FALSE(art.active);
  // The bag is empty here, so ActivateSelf does not depend on the part's item being there. The
  // artifact's flag is then brought up to date by its own RebuildStatus.
  for (auto& [id, part] : art.coms) part.ActivateSelf(Ctx());
  art.RebuildStatus(Ctx());
  EXPECT_TRUE(art.active);
  art.ActivateSelf(Ctx());
  EXPECT_EQ(art.level, 1);
  EXPECT_FALSE(art.active);

  // An artifact without its row has no parts and never asks to be activated.
  auto unknown = ArtifactBean::New(9, nullptr, Ctx());
  EXPECT_TRUE(unknown.coms.empty());
  EXPECT_FALSE(unknown.ExistArtifactUpStatus());
}

TEST_F(Artifacts, FailingWireEntriesReadAsNotOwned) {
  const struct {
    const char* json;
    const char* line;  // nullptr: no line
  } cases[] = {
      {"null", nullptr},
      {"[1, 2]", "ArtifactBean 1: entry is not an object"},
      {R"({"level": 2, "coms": {"40101": 7}})", "ArtifactComBean 40101: entry is not an object"},
      {R"({"level": 2, "coms": [1]})", "ArtifactBean 1: field 'coms' is not an object"},
      {R"({"level": 2, "coms": {"40101": {"star": 3}}})",
       "ArtifactComBean 40101: field 'level' missing or not a whole number"},
  };
  for (const auto& c : cases) {
    // A new sink for each case, so that a line logged by an earlier entry cannot satisfy or spoil
    // a later check.
    host::LogSink s;
    const host::Json entry = J(c.json);
    auto art = ArtifactBean::New(1, &entry, {rows, counts, s});
    // The parts come from the artifact's row and not from the entry, so all three exist even when
    // the entry cannot be read.
    ASSERT_EQ(art.coms.size(), 3u) << c.json;
    for (const auto& [id, part] : art.coms) EXPECT_EQ(part.level, 0) << c.json;  // not activated
    if (c.line)
      EXPECT_TRUE(recordtest::Logged(s, c.line)) << c.json;
    else
      EXPECT_EQ(s.Count(host::LogLevel::Error), 0u) << c.json;
  }
}

}  // namespace
