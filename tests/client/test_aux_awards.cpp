// The overlay's award pages: the floating strip in chunks of four and the show-awards page revealed row
// by row, fed raw award lists as replies carry them, on the simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/records/AwardBean.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Node.h"

namespace {

using client::AuxExPanel;
using host::Json;

// A raw award list of `n` different plain items (each id once).
Json AwardList(int n) {
  static const std::vector<int64_t> ids = {10, 11, 12,  13,  14,  15,  17,  18,   19,    40,
                                           50, 70, 101, 102, 103, 104, 155, 6001, 21010, 10011};
  Json list = Json::array();
  for (int i = 0; i < n; ++i)
    list.push_back({{"id", ids[static_cast<std::size_t>(i)]}, {"count", i + 1}, {"hid", 0}});
  return list;
}

class AwardPages : public ::testing::Test {
protected:
  AuxExPanel& Overlay() { return world.tc.Get<AuxExPanel>(); }
  // The cells of the strip on show now.
  std::size_t StripCells() {
    if (!aux.IsShown("FloatAwards")) return 0;
    std::size_t n = 0;
    for (const auto& c : aux.Node("FloatAwards/Cells")->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  std::size_t RowsShown() {
    std::size_t n = 0;
    for (const auto& r : aux.Node("ShowAwards/List/Content")->children()) n += r->activeSelf() ? 1 : 0;
    return n;
  }
  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
  testsupport::ScopedDriver aux = world.tc.Under("AuxEx");
};

TEST_F(AwardPages, TheStripShowsChunksOfFourEachForItsTimeAndQueuesLaterCalls) {
  const host::Json nine = AwardList(9);
  tc.host->hub.Broadcast(client::OpenFloatAwardsPanel{client::AwardBeans::New(&nine).list});
  std::vector<std::size_t> seen;
  for (int tick = 0; tick < 8; ++tick) {  // every 0.6 s
    seen.push_back(StripCells());
    tc.Advance(0.6);
  }
  EXPECT_EQ(seen, (std::vector<std::size_t>{4, 4, 4, 4, 1, 1, 0, 0}));
  EXPECT_EQ(aux.Node("FloatAwards")->anchoredPosition.x, -980);

  // A second call while the strip runs goes behind what is queued.
  Overlay().OnOpenFloatAwards(AwardList(5));
  tc.Advance(0.1);
  Overlay().OnOpenFloatAwards(AwardList(2));
  seen.clear();
  for (int tick = 0; tick < 5; ++tick) {
    seen.push_back(StripCells());
    tc.Advance(1.2);
  }
  EXPECT_EQ(seen, (std::vector<std::size_t>{4, 1, 2, 0, 0}));
  // An empty list, or one without a single award that makes a view, starts nothing.
  Overlay().OnOpenFloatAwards(Json::array());
  Overlay().OnOpenFloatAwards(Json::array({{{"id", 99999999}, {"count", 1}}}));
  EXPECT_FALSE(aux.IsShown("FloatAwards"));
}

TEST_F(AwardPages, TheStripShowsTheSummedCountOfOnePlainItemAndFragmentsWithTheirMask) {
  Overlay().OnOpenFloatAwards(Json::array({{{"id", 11}, {"count", 60000}, {"hid", 0}},
                                           {{"id", 10011}, {"count", 3}, {"hid", 0}},
                                           {{"id", 11}, {"count", 60000}, {"hid", 0}},
                                           {{"id", 40101}, {"count", 1}, {"hid", 0}}}));
  ASSERT_EQ(StripCells(), 3u);
  auto cell = [&](std::size_t i) { return aux.Node("FloatAwards/Cells")->GetChild(i); };
  EXPECT_EQ(cell(0)->Find("Count")->Get<host::Text>()->text, "12萬");
  EXPECT_FALSE(cell(0)->Find("Mask")->activeSelf());
  EXPECT_TRUE(cell(1)->Find("Mask")->activeSelf());  // a fragment: mask, no ground
  EXPECT_FALSE(cell(1)->Find("Background")->activeSelf());
  EXPECT_TRUE(cell(2)->Find("Background")->activeSelf());  // an artifact part shows its quality ground
}

TEST_F(AwardPages, TheShowAwardsPageClosesOnlyOnceItsRowsAreRevealed) {
  struct Case {
    int awards;
    double closableFrom;  // seconds after the opening
    std::size_t rows;     // rows shown at once
  };
  for (const Case& c : {Case{1, 0, 0}, Case{2, 0.9, 1}, Case{15, 0.9, 1}, Case{16, 0.9, 1}}) {
    SCOPED_TRACE(c.awards);
    Overlay().ShowPropPage(AwardList(c.awards));
    ASSERT_TRUE(aux.IsShown("ShowAwards"));
    EXPECT_EQ(aux.IsShown("ShowAwards/Single"), c.awards == 1);
    EXPECT_EQ(aux.IsShown("ShowAwards/List"), c.awards > 1);
    if (c.awards > 1) {
      EXPECT_EQ(RowsShown(), c.rows);
    }
    if (c.closableFrom > 0) {
      tc.Advance(c.closableFrom - 0.1);
      ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));
      EXPECT_TRUE(aux.IsShown("ShowAwards")) << "closed before its rows were revealed";
      tc.Advance(0.15);
    }
    if (c.awards > 1) {
      EXPECT_EQ(RowsShown(), static_cast<std::size_t>((c.awards + 4) / 5));
    }
    ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));
    EXPECT_FALSE(aux.IsShown("ShowAwards"));
  }
  // The last row of 16 awards holds one cell.
  host::Node* last = aux.Node("ShowAwards/List/Content")->GetChild(3);
  EXPECT_TRUE(last->Find("Cell1")->activeSelf());
  EXPECT_FALSE(last->Find("Cell2")->activeSelf());
}

TEST_F(AwardPages, TheShowAwardsPageRevealsRowsApartAndARevealRestartsOnReopening) {
  Overlay().ShowPropPage(AwardList(20), "恭喜獲得", "第一行", "第二行");
  std::vector<std::size_t> rows;
  for (int tick = 0; tick < 4; ++tick) {
    rows.push_back(RowsShown());
    tc.Advance(0.31);
  }
  EXPECT_EQ(rows, (std::vector<std::size_t>{1, 2, 3, 4}));

  // Opened again halfway: the earlier reveal stops, the new one starts over and alone decides.
  Overlay().ShowPropPage(AwardList(12));
  tc.Advance(0.4);
  Overlay().ShowPropPage(AwardList(20));
  EXPECT_EQ(RowsShown(), 1u);
  tc.Advance(0.65);
  ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));
  EXPECT_TRUE(aux.IsShown("ShowAwards"));
  EXPECT_EQ(RowsShown(), 3u);
  tc.Advance(0.3);
  EXPECT_EQ(RowsShown(), 4u);
  // Texts not given keep the previous opening's.
  EXPECT_EQ(aux.Text("ShowAwards/Title"), "恭喜獲得");
  EXPECT_EQ(aux.Text("ShowAwards/Text1"), "第一行");
  EXPECT_EQ(aux.Text("ShowAwards/Text2"), "第二行");
  ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));

  // The same plain item twice is one award: a single cell, closable at once.
  Overlay().ShowPropPage(Json::array({{{"id", 11}, {"count", 5}}, {{"id", 11}, {"count", 7}}}), "得到");
  EXPECT_TRUE(aux.IsShown("ShowAwards/Single"));
  EXPECT_EQ(aux.Text("ShowAwards/Single/Count"), "12");
  EXPECT_EQ(aux.Text("ShowAwards/Title"), "得到");
  ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));
  EXPECT_FALSE(aux.IsShown("ShowAwards"));

  // Nothing that makes a view: the page stays closed, with nothing left to close it.
  Overlay().ShowPropPage(Json::array({{{"id", 99999999}, {"count", 1}}}));
  Overlay().ShowPropPage(Json::array());
  EXPECT_FALSE(aux.IsShown("ShowAwards"));

  // A tutorial step closes it at once, mid-reveal.
  Overlay().ShowPropPage(AwardList(6));
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_FALSE(aux.IsShown("ShowAwards"));
}

}  // namespace
