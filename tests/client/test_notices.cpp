// The overlay's passing notices on the simulated clock: floating numbers, the power-change tip, the
// counting number and the marquee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/logic/GameUserEvents.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Widgets.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

// Every test gets a client of its own, booted before the body runs, so number slots, tips and the
// clock don't carry over from one test to the next.
struct Notices : ::testing::Test {
  TestClient tc;
  void SetUp() override { tc.Boot(); }
  client::AuxExPanel& aux() { return tc.Get<client::AuxExPanel>(); }
  host::Node* Node(std::string_view path) { return tc.Under("AuxEx").Node(path); }
  // The tips whose number shows, in layer order, with what they show.
  std::vector<std::string> Tips() {
    std::vector<std::string> shown;
    host::Node* layer = Node("PowerTip");
    // Child 0 of the layer is skipped, so tips are counted from child 1. A tip whose Node is still
    // inactive is left out, which is how a tip playing its animation alone reads as an empty list.
    for (std::size_t i = 1; layer && i < layer->childCount(); ++i) {
      host::Node* node = layer->GetChild(i)->Find("Node");
      if (node && node->activeSelf()) shown.push_back(node->Find("Num")->Get<host::Text>()->text);
    }
    return shown;
  }
  // The total is the one after the change, so a tip starts at total minus change: (1200, 200)
  // counts from 1000 and (900, -100) counts down from 1000.
  void Power(int64_t total, int64_t change) {
    tc.host->hub.Broadcast(client::TotalPowerChange{total, change});
  }
};

TEST_F(Notices, FloatingNumbersShowGainsGreenAndLossesRedFromAFixedPool) {
  aux().ShowFloatNum({10, 20, 0}, 0);
  EXPECT_FALSE(tc.IsShown("AuxEx/FloatNums/Num1"));
  aux().ShowFloatNum({10, 20, 0}, -12);
  aux().ShowFloatNum({10, 20, 0}, 5);
  EXPECT_EQ(tc.Text("AuxEx/FloatNums/Num1"), "<color=#FF2C2CFF>-12</color>");
  EXPECT_EQ(tc.Text("AuxEx/FloatNums/Num2"), "<color=#00FE30FF>+5</color>");
  // Num1 and Num2 are still showing, so the sixth of these ten calls is the one that reaches Num8.
  for (int i = 0; i < 10; ++i) aux().ShowFloatNum({0, 0, 0}, 1);  // the pool overflows: dropped
  EXPECT_TRUE(tc.IsShown("AuxEx/FloatNums/Num8"));
  tc.Advance(1.2);
  EXPECT_FALSE(tc.IsShown("AuxEx/FloatNums/Num1"));
  // The first numbers have ended by now, so their places are free and the next number lands on
  // Num1 again.
  aux().ShowFloatNum({0, 0, 0}, 35);
  EXPECT_EQ(tc.Text("AuxEx/FloatNums/Num1"), "<color=#00FE30FF>+35</color>");
}

TEST_F(Notices, APowerTipCountsFromTheOldTotalToTheNewInGoldOrRed) {
  Power(1000, 0);
  EXPECT_FALSE(tc.IsShown("AuxEx/PowerTip"));
  Power(1200, 200);
  EXPECT_TRUE(tc.IsShown("AuxEx/PowerTip"));
  EXPECT_TRUE(Tips().empty());  // the animation alone first
  // Seconds since the tip began: 0.35 shows the old total, 0.95 is inside the count, 1.25 has
  // reached the new total and 1.75 finds tip and layer gone.
  tc.Advance(0.35);
  EXPECT_EQ(Tips(), std::vector<std::string>{"1000"});
  tc.Advance(0.6);
  const std::vector<std::string> mid = Tips();
  ASSERT_EQ(mid.size(), 1u);
  EXPECT_GT(std::stoll(mid[0]), 1000);
  EXPECT_LT(std::stoll(mid[0]), 1200);
  tc.Advance(0.3);
  EXPECT_EQ(Tips(), std::vector<std::string>{"1200"});
  tc.Advance(0.5);
  EXPECT_TRUE(Tips().empty());
  EXPECT_FALSE(tc.IsShown("AuxEx/PowerTip"));

  Power(900, -100);
  tc.Advance(0.8);
  host::Node* num = Node("PowerTip")->GetChild(1)->Find("Node/Num");
  EXPECT_EQ(num->Get<host::Text>()->color, (host::Color{255, 0, 0, 255}));
  tc.Advance(1);
  EXPECT_FALSE(tc.IsShown("AuxEx/PowerTip"));
}

TEST_F(Notices, ASecondTipWithinItsFirstMomentsEvictsTheOlder) {
  Power(1100, 100);
  tc.Advance(0.2);
  // The second tip starts 0.2 s after the first. Its old total is 1300 - 200 = 1100, which is the
  // text left once the first one is evicted.
  Power(1300, 200);
  tc.Advance(0.45);              // 0.65 s after the first
  EXPECT_EQ(Tips().size(), 2u);  // both show their old totals
  tc.Advance(0.1);               // the first tip's 0.7 s point: it vanishes
  EXPECT_EQ(Tips(), std::vector<std::string>{"1100"});
  tc.Advance(0.2);
  EXPECT_EQ(Tips().size(), 1u);  // only the second counts
  tc.Advance(1.2);
  EXPECT_FALSE(tc.IsShown("AuxEx/PowerTip"));

  // Here the first tip is 1.4 s old when both are seen, and 1.9 s old when one is left.
  Power(1100, 100);
  tc.Advance(1);
  Power(1300, 200);
  tc.Advance(0.4);
  EXPECT_EQ(Tips().size(), 2u);  // a second apart: both count in full
  tc.Advance(0.5);
  EXPECT_EQ(Tips().size(), 1u);
  EXPECT_TRUE(tc.IsShown("AuxEx/PowerTip"));
  tc.Advance(1);
  EXPECT_FALSE(tc.IsShown("AuxEx/PowerTip"));
}

TEST_F(Notices, GradualNumNeverPassesItsTarget) {
  host::Node& holder = Node("FloatNums")->AddChild("Counter");
  host::Text& text = holder.Add<host::Text>();
  for (int64_t change : {int64_t{37}, int64_t{-37}}) {
    bool done = false;
    aux().GradualNum(host::Ref<host::Text>(holder), change, 500, 0.5, [&] { done = true; });
    std::vector<int64_t> seen;
    for (int i = 0; i < 30 && !done; ++i) {
      // A step of 1/7 s does not divide the 0.5 s: the fourth frame stands at about 0.57 s, so a
      // count that is not held at its target would pass 500.
      tc.Frame(1.0 / 7);
      if (!text.text.empty()) seen.push_back(std::stoll(text.text));
    }
    EXPECT_TRUE(done);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 500);
    // The start is 500 minus the change, so the gain must stay within 463 to 500 and the loss
    // within 500 to 537.
    for (int64_t v : seen) EXPECT_TRUE(change > 0 ? v <= 500 && v >= 463 : v >= 500 && v <= 537) << v;
  }
}

TEST_F(Notices, TheMarqueePlaysNewestFirstAtASteadySpeed) {
  std::vector<std::string> played;
  auto watch = [&] {
    const std::string now = tc.Text("AuxEx/Marquee/Text");
    // A text is noted once however many frames it shows, because it is compared with the last one
    // noted.
    if (tc.IsShown("AuxEx/Marquee") && (played.empty() || played.back() != now)) played.push_back(now);
  };
  aux().ShowFloatNotify({"A", "B", "C"});
  watch();
  tc.Advance(1);
  // D arrives while C is playing: it does not cut C short but goes ahead of the waiting B and A.
  aux().ShowFloatNotify({"D"});
  for (int i = 0; i < 40 * 30 && tc.IsShown("AuxEx/Marquee"); ++i) {
    tc.Frame();
    watch();
  }
  EXPECT_EQ(played, (std::vector<std::string>{"C", "D", "B", "A"}));
  EXPECT_FALSE(tc.IsShown("AuxEx/Marquee"));

  // A text 360 units wide (15 characters of 24) scrolls for (800 + 360) / 180 seconds.
  aux().ShowFloatNotify({"123456789012345"});
  // 1160 / 180 is about 6.44 s, so the two checks stand at 6.34 s and 6.54 s, on either side of
  // the end.
  tc.Advance((800.0 + 360) / 180 - 0.1);
  EXPECT_TRUE(tc.IsShown("AuxEx/Marquee"));
  tc.Advance(0.2);
  EXPECT_FALSE(tc.IsShown("AuxEx/Marquee"));
}

}  // namespace
