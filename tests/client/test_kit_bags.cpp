// The bag pieces of the kit on their own: pooled cells and their clear before a fill, the stepped id
// walk at a gap, the band dot, the fragment stacks' order and sell list, and the capacity button by VIP
// level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/ScanIdBand.h"
#include "client/view/common/BandDot.h"
#include "client/view/common/CapacityButton.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/FragmentBag.h"
#include "client/view/common/Views.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"

namespace {

using client::AtGap;
using client::CellPool;

// Pins the walk as a pure function of the first id, last id, step and row predicate. The last id
// is inclusive: Skip from 10 to 50 by 10 also yields 50. Under Stop the ids behind a gap are lost
// even when they have rows, so 40 and 50 drop out once 30 is missing.
TEST(ScanIdBand, StopsOrSkipsAtTheFirstGapAsAsked) {
  // Rows at 10, 20, 40, 50: 30 is the gap.
  const auto has = [](int64_t id) { return id == 10 || id == 20 || id == 40 || id == 50; };
  // One call to ScanIdBand with the ids it must return, in walking order.
  struct Case {
    int64_t first, last, step;
    AtGap gap;
    std::vector<int64_t> want;
  };
  // The step of 15 visits 10, 25 and 40; 25 has no row, so Skip gives 10 and 40. The step of 0
  // must come back empty, since a walk that never advances would not end.
  for (const Case& c : {
           Case{10, 50, 10, AtGap::Stop, {10, 20}}, Case{10, 50, 10, AtGap::Skip, {10, 20, 40, 50}},
           Case{40, 100, 10, AtGap::Stop, {40, 50}},  // past the last row ends the band too
           Case{30, 50, 10, AtGap::Stop, {}},         // a gap at the first id
           Case{10, 40, 15, AtGap::Skip, {10, 40}}, Case{50, 10, 10, AtGap::Skip, {}},  // backwards
           Case{10, 50, 0, AtGap::Skip, {}},                                            // no step
       }) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    EXPECT_EQ(client::ScanIdBand(c.first, c.last, c.step, has, c.gap), c.want);
  }
}

// A dot is lit when at least one held id lies on a band's walk and its count reaches that band's
// need. The walk goes in tens and stops at the first missing row, so 140 never counts although it
// has a row and 9 are held.
TEST(BandDot, LightsForAHeldFragmentOfItsBandAtItsBandsNeed) {
  // Rows at 100, 110, 120 and 140 (130 is the gap that ends the first band), 200 and 210.
  const auto has = [](int64_t id) {
    return id == 100 || id == 110 || id == 120 || id == 140 || id == 200 || id == 210;
  };
  // Each band is first id, last id and need: 5 pieces for the ids from 100, 8 for those from 200.
  // That is why 7 of 210 stay dark while 5 of 110 light the dot.
  const client::BandDot dot({{100, 190, 5}, {200, 290, 8}});
  // Only the address of this int matters; it stands in for the loaded table, by which the dot
  // remembers its walk.
  const int table = 0;
  struct Case {
    const char* what;
    client::IdMap<int64_t> held;
    bool lit;
  };
  // Held ids are string keys, so one that is no number, such as "abc", has to be passed over
  // without spoiling the others. In the last case 100 is short with 1 of 5, yet 200 with 9 of 8 is
  // enough for the whole dot.
  for (const Case& c : {
           Case{"nothing held", {}, false},
           Case{"at the first band's need", {{"110", 5}}, true},
           Case{"one short of it", {{"110", 4}}, false},
           Case{"past the band's gap", {{"140", 9}}, false},
           Case{"the second band asks for more", {{"210", 7}}, false},
           Case{"and gets it", {{"210", 8}}, true},
           Case{"an id off the band's steps", {{"105", 9}}, false},
           Case{"no id, or outside every band", {{"abc", 99}, {"300", 99}, {"90", 99}}, false},
           Case{"one of several", {{"100", 1}, {"abc", 99}, {"200", 9}}, true},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dot.Lit(&table, has, &c.held), c.lit);
  }
  // Without a held map the dot is dark, even for a table whose walk is already made.
  EXPECT_FALSE(dot.Lit(&table, has, nullptr));
}

// The walk is kept per table address, so rows that change under the same address are not noticed;
// a reload has to bring a new address.
TEST(BandDot, WalksTheBandsAgainForAnotherTable) {
  const client::BandDot dot({{100, 190, 5}});
  const client::IdMap<int64_t> held{{"130", 5}};
  // Both ints hold 0, so only their addresses can tell the two tables apart.
  const int before = 0, after = 0;
  // This walk covers 100, 110 and 120 and ends at 130, so the 5 held pieces of 130 lie outside it.
  EXPECT_FALSE(dot.Lit(
      &before, [](int64_t id) { return id < 130; }, &held));
  // The same table keeps the walk it made, even when asked with other rows.
  EXPECT_FALSE(dot.Lit(
      &before, [](int64_t) { return true; }, &held));
  // The new address forces a fresh walk, which now reaches 130, and 5 held meets the need of 5.
  EXPECT_TRUE(dot.Lit(
      &after, [](int64_t) { return true; }, &held));
}

// Shared stage for the pool tests: two list containers, a node for parked cells and a template
// with a tick and a name. The callbacks count their calls, and each test gets a new fixture, so
// the counts start at 0.
struct Cells : ::testing::Test {
  void SetUp() override {
    auto& root = world.tc.host->scene.Root();
    container = &root.AddChild("List");
    other = &root.AddChild("Other");
    poolNode = &root.AddChild("Pool");
    auto tmpl = host::Node::Create("Cell");
    tmpl->AddChild("Tick");
    tmpl->AddChild("Name").Add<host::Text>();
    cellTemplate = tmpl;
    // The first callback runs when a cell is made, the second before a cell is handed out. The
    // first switches the tick on and the second off, so a tick found off on a fresh cell shows
    // that the clear came after the bind.
    pool = CellPool(world.tc.host->scene, cellTemplate,
                    {[this](host::Node& cell) { ++binds, cell.FindChild("Tick")->SetActive(true); },
                     [this](host::Node& cell) {
                       ++clears;
                       cell.FindChild("Tick")->SetActive(false);
                       cell.FindChild("Name")->Get<host::Text>()->text.clear();
                     }});
    pool.BindPool(host::NodeRef(*poolNode));
  }
  gameusertest::World world;
  host::Node *container = nullptr, *other = nullptr, *poolNode = nullptr;
  host::Prefab cellTemplate;
  CellPool pool;
  int binds = 0, clears = 0;
};

// Made counts the copies ever created and never falls; Pooled counts those parked now. Filling the
// other list with 4 takes the 3 parked cells and makes 1 more, hence 6 made and 0 pooled.
TEST_F(Cells, RebuildingReusesPooledCellsAndClearsEachBeforeItIsFilled) {
  struct Step {
    host::Node* where;
    int n;
    int made, pooled;  // totals after the step
  };
  // 5 cells made; 3 of them back to the pool; another container takes them before any new copy.
  for (const Step& s : {Step{container, 5, 5, 0}, Step{container, 2, 5, 3}, Step{other, 4, 6, 0},
                        Step{container, 0, 6, 2}, Step{container, 2, 6, 0}}) {
    SCOPED_TRACE(std::to_string(s.n));
    const auto cells = pool.RebuildChildren(*s.where, s.n);
    ASSERT_EQ(static_cast<int>(cells.size()), s.n);
    EXPECT_EQ(static_cast<int>(s.where->childCount()), s.n);
    EXPECT_EQ(pool.Made(), s.made);
    EXPECT_EQ(pool.Pooled(), s.pooled);
    for (int i = 0; i < s.n; ++i) {
      EXPECT_TRUE(cells[static_cast<std::size_t>(i)]->activeSelf());
      EXPECT_FALSE(cells[static_cast<std::size_t>(i)]->FindChild("Tick")->activeSelf()) << "cleared";
      // The index is the cell's place in its container, so it has to be right again after a cell
      // has moved between lists.
      EXPECT_EQ(CellPool::IndexOf(*cells[static_cast<std::size_t>(i)]), i);
      cells[static_cast<std::size_t>(i)]->FindChild("Name")->Get<host::Text>()->text = "row";
    }
  }
  EXPECT_EQ(binds, pool.Made()) << "taps bound once per cell, never again on reuse";
  for (const auto& parked : poolNode->children()) EXPECT_FALSE(parked->activeSelf());
}

// Shrinking from 3 to 1 parks the cells at the front, so a caller must not go on using pointers
// from an earlier rebuild: cells[0] and cells[1] are parked here, while cells[2] becomes child 0.
TEST_F(Cells, TheFirstCellsGoBackWhenTheListShrinksAndAddAndHideWorkOneByOne) {
  auto cells = pool.RebuildChildren(*container, 3);
  host::Node* last = cells[2];
  last->FindChild("Name")->Get<host::Text>()->text = "kept";
  pool.RebuildChildren(*container, 1);
  ASSERT_EQ(container->childCount(), 1u);
  EXPECT_EQ(container->GetChild(0), last) << "the cells at the end stay";
  host::Node* added = pool.AddItem(*container);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(CellPool::IndexOf(*added), 1);
  EXPECT_EQ(pool.Made(), 3) << "taken from the pool";
  EXPECT_EQ(added->FindChild("Name")->Get<host::Text>()->text, "");
  pool.HideItem(*added);
  EXPECT_EQ(container->childCount(), 1u);
  EXPECT_EQ(pool.Pooled(), 2);
  pool.HideAll(*container);
  EXPECT_EQ(pool.Pooled(), 3);
}

struct Bags : ::testing::Test {
  // The bag holds chips of qualities 2 (50011, 50021), 3 (50211), 4 (60011, 70011) and 5 (80011).
  Bags()
      : world("midgame.json", [](host::Json& reply) {
          // The counts sit around the thresholds: 40 and 150 meet theirs exactly, 79 is one short
          // of 80, and 95 leaves 15 after a combine. 6001 and 50010 are not hero chips and must
          // not turn up as rows.
          reply["pack"]["items"] = {{"50011", 12}, {"50021", 3},   {"50211", 40}, {"60011", 79},
                                    {"70011", 95}, {"80011", 150}, {"6001", 5},   {"50010", 1}};
        }) {}
  gameusertest::World world;
  client::PageRedraw page{[] {}};
};

TEST_F(Bags, HeroChipsSortReadyStacksFirstThenByIdDescendingAndSellOnlyBelow80000) {
  client::FragmentBag bag(*world.tc.client, client::FragmentKindId::HeroChip, page, {}, {});
  bag.Collect();
  std::vector<std::pair<int64_t, int64_t>> rows;
  for (const auto& r : bag.Rows()) rows.emplace_back(r.view->id, r.limit);
  // Ready means the count is at least the limit, so 50011 with 12 of 10 comes before 60011 with 79
  // of 80 despite its lower id. Within each group the higher id leads.
  EXPECT_EQ(rows, (std::vector<std::pair<int64_t, int64_t>>{
                      {80011, 150}, {70011, 80}, {50211, 40}, {50011, 10}, {60011, 80}, {50021, 10}}));
  std::vector<int64_t> sell;
  for (const auto& r : bag.SellList()) sell.push_back(r.view->id);
  // The sell list runs by ascending id and ignores readiness: 50021 with 3 of 10 is offered too,
  // while 80011 is left out.
  EXPECT_EQ(sell, (std::vector<int64_t>{50011, 50021, 50211, 60011, 70011}));

  struct Case {
    int64_t quality, want;
  };
  for (const Case& c : {Case{2, 10}, Case{3, 40}, Case{4, 80}, Case{5, 150}, Case{6, 180}, Case{1, 999}}) {
    // Cleared for each case, so that an error logged for one quality can't be taken for that of
    // another.
    world.tc.host->log.Clear();
    EXPECT_EQ(bag.ThresholdOf(c.quality), c.want);
    EXPECT_EQ(world.tc.Logged(host::LogLevel::Error, "collect hero chips error,quality:1"), c.quality == 1);
  }
}

// Covers the bookkeeping after a combine and after a sale, called directly on the bag with no
// request sent by the test.
TEST_F(Bags, ACombineTakesTheThresholdAndASaleCreditsThePriceOnce) {
  client::FragmentBag bag(*world.tc.client, client::FragmentKindId::HeroChip, page, {}, {});
  auto& user = world.user();
  bag.TakeCombined(70011, 80);
  EXPECT_EQ(user.GetItem(70011), 15);
  // The rows are collected again because the order depends on the new count: 70011 fell from 95 to
  // 15, below its limit of 80, and moves from second place to fourth, leading the stacks that are
  // not ready.
  bag.Collect();
  EXPECT_EQ(bag.Rows().back().view->id, 50021);
  EXPECT_FALSE(client::FragmentBag::Ready(bag.Rows()[3])) << "15 orange chips wait among the others";

  client::SellSelection selection{{50011, client::ItemView::New(*world.tc.client, 50011, 12)},
                                  {50211, client::ItemView::New(*world.tc.client, 50211, 40)}};
  // Each stack pays its count times the price of its chip: 2400 for 50011 and 12000 for 50211,
  // 14400 together.
  EXPECT_EQ(client::FragmentBag::Credit(selection), 12 * 200 + 40 * 300);
  const int64_t before = user.GetItem(13);
  // Selling removes the chosen stacks whole and adds the credit to item 13, which is also the
  // award handed back for display.
  const auto award = bag.TakeSold(selection);
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->id, 13);
  EXPECT_EQ(user.GetItem(13), before + 14400);
  EXPECT_EQ(user.GetItem(50011), 0);
  EXPECT_EQ(user.GetItem(50211), 0);
}

TEST(WingChipKit, PiecesOnlyByWeightWithNoCountForOtherQualitiesAndTheOrderKeptOnAChange) {
  gameusertest::World world("midgame.json", [](host::Json& reply) {
    // 25010 is a whole wing in the chips' band; 25011 (quality 3) and 25021 (quality 4) are chips.
    reply["pack"]["items"] = {{"25010", 3}, {"25011", 45}, {"25021", 59}};
  });
  client::PageRedraw page{[] {}};
  client::FragmentBag bag(*world.tc.client, client::FragmentKindId::WingChip, page, {}, {});
  bag.Collect();
  const auto rows = [&bag] {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& r : bag.Rows()) out.emplace_back(r.view->id, r.view->count);
    return out;
  };
  using Rows = std::vector<std::pair<int64_t, int64_t>>;
  EXPECT_EQ(rows(), (Rows{{25011, 45}, {25021, 59}})) << "a set that makes a wing first";
  EXPECT_TRUE(bag.SellList().empty());
  struct Case {
    int64_t quality, want;
  };
  // Wing chips have counts for qualities 3 to 5 only. Others give 0 without an error line, unlike
  // hero chips, which fall back to 999 and log.
  for (const Case& c : {Case{2, 0}, Case{3, 40}, Case{4, 60}, Case{5, 80}, Case{6, 0}}) {
    world.tc.host->log.Clear();
    EXPECT_EQ(bag.ThresholdOf(c.quality), c.want) << c.quality;
    EXPECT_FALSE(world.tc.Logged(host::LogLevel::Error, "quality"))
        << "no line for a quality without a count";
  }
  EXPECT_FALSE(bag.Combine(25021, 0)) << "no count, nothing sent";
  // 5 quality-3 chips left weigh less than 59 of quality 4.
  world.user().AddItem(25011, -40);
  // The user's count is altered first and the bag told afterwards, so that Changed finds 45 - 40 =
  // 5. Both stacks are now short of their counts, and 25021 moves to the front.
  bag.Changed(25011);
  EXPECT_EQ(rows(), (Rows{{25021, 59}, {25011, 5}}));
  world.user().AddItem(25011, -5);
  // A stack that has reached 0 loses its row.
  bag.Changed(25011);
  EXPECT_EQ(rows(), (Rows{{25021, 59}}));
}

// The box names the next level, one above the player's: 4 at level 3, 15 at level 14. At 15 there
// is nothing more to offer, so the button greys and stops taking taps.
TEST(CapacityButtonKit, TheCountTheGreyAndTheExtensionTextFollowTheVipLevel) {
  struct Case {
    int64_t vip;
    bool grey;
    const char* text;  // the extension box's text; empty: none opens
  };
  for (const Case& c : {
           Case{3, false,
                "主公，會員達到<color=#FB702AFF>4</color>級可將英雄包裹容量提升至<color=#00F791FF>"},
           Case{14, false,
                "主公，會員達到<color=#FB702AFF>15</color>級可將英雄包裹容量提升至<color=#00F791FF>450</"
                "color>，是否前往充值提升會員等級？"},
           Case{15, true, ""},
       }) {
    SCOPED_TRACE(c.vip);
    // The level is written into the reply the world starts from, so each case needs its own world.
    gameusertest::World world("midgame.json", [&](host::Json& reply) { reply["role"]["vip"] = c.vip; });
    auto& root = world.tc.host->scene.Root();
    host::Node& panel = root.AddChild("Bag");
    host::Node& button = panel.AddChild("Capacity");
    button.AddChild("Text").Add<host::Text>();
    std::vector<std::string> opened;
    client::CapacityButton capacity(*world.tc.client, client::CapacityButton::Kind::Hero,
                                    [&](std::string_view t) { opened.emplace_back(t); });
    host::Binder b(panel);
    capacity.Bind(b, "Capacity", "Capacity/Text");
    ASSERT_TRUE(b.ok());
    capacity.Flush(14, 220);
    EXPECT_EQ(button.FindChild("Text")->Get<host::Text>()->text, "數量: 14 / 220");
    EXPECT_EQ(button.grey, c.grey);
    EXPECT_EQ(button.takesTaps, !c.grey);
    // Called directly, past the node's own tap switch, so the greyed button has to refuse by
    // itself.
    capacity.OnTap();
    if (*c.text == 0) {
      EXPECT_TRUE(opened.empty());
    } else {
      ASSERT_EQ(opened.size(), 1u);
      // Compares only the beginning, which lets the level 3 case end before its capacity figure.
      EXPECT_EQ(opened[0].rfind(c.text, 0), 0u) << opened[0];
    }
  }
  gameusertest::World world;
  client::CapacityButton equip(*world.tc.client, client::CapacityButton::Kind::Equip, {});
  // The text can be asked for by level without binding or tapping the button. The equipment bag
  // has its own wording and its own capacity, 200 where the hero bag has 450.
  EXPECT_EQ(*equip.ExtensionText(14),
            "主公，會員達到<color=#FB702AFF>15</color>級可將裝備包裹容量提升至<color=#00F791FF>200</"
            "color>，是否前往充值提升會員等級？");
}

}  // namespace
