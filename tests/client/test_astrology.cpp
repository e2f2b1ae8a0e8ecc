// The relic summon on the late-game account through the fake server, on the virtual clock: the soul
// checks of the single and the ten, the soul purchase, the ten's reveal with its whole-relic pause, the
// taps on the result page, a hide in the middle of a reveal, and the plain cards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/view/artifacts/AstrologyPanel.h"
#include "client/view/artifacts/Open.h"
#include "host/core/Coroutine.h"
#include "host/services/HostTween.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::AstrologyPanel;
using host::Json;

// Plays the relic summon by tapping nodes under the Astrology panel, answering its requests by
// hand and moving the clock in chosen steps. SetUp boots the client, loads the account, sets souls
// and gems, and only then opens the panel. A ten summon goes from the main page to the result
// page, where a slot turns about every half second, so the tests state their checks as times after
// the answer. Turned reads progress from the scene, while Revealed, Quick and reOpen read it from
// the panel.
class Astrology : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc));
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    User().SaveItem(AstrologyPanel::kSoul, 2000);
    User().SaveItem(10, 200000);
    tc.host->log.Clear();
    client::AstrologyPanelCreate(*tc.client);
    tc.Frame();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  AstrologyPanel& Relic() { return tc.Get<AstrologyPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  static Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }
  // Ten awards, the sixth `sixth`.
  static Json Ten(Json sixth = Award(42031, 25)) {
    // Odd places hold item 42011 and even ones item 101, with the place as the count: the first is
    // 42011 x 1, the second 101 x 2. The default sixth is a whole relic, so an ordinary ten
    // includes the popup's pause.
    Json list = Json::array();
    for (int i = 1; i <= 10; ++i) list.push_back(i == 6 ? sixth : Award(i % 2 ? 42011 : 101, i));
    return {{"result", ""}, {"awards", list}};
  }
  std::string Slot(int i) { return "Ten/Slots/" + std::to_string(i); }
  // Counts slots by whether their node is shown, from 1 to 10 as the node names run.
  int Turned() {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += relic.IsShown(Slot(i)) ? 1 : 0;
    return n;
  }
  // A failed tap ends this helper but not the test that called it.
  void SummonTen(Json reply = Ten()) {
    ASSERT_TRUE(relic.Tap("Main/BtnR"));
    Answer("RequestRelicSummon", std::move(reply));
  }
  // Has to stay above relic, which is built from it: members are initialised in the order they are
  // declared.
  testsupport::TestClient tc;
  testsupport::ScopedDriver relic = tc.Under("Astrology");
};

TEST_F(Astrology, SummonsAskForTheirSoulsAndPurchasesForTheirGems) {
  struct Case {
    std::string what;
    int64_t souls, gems;
    std::string tap;
    std::string toast;
    std::string request;
  };
  // The cases sit on both sides of each price. A single costs 100 souls and a ten 980, so 979 is
  // too few for the ten but enough for a single. A hundred units cost 140000 gems and bring 1000
  // souls, which is 1400 gems for 10 souls each.
  for (const Case& c : std::vector<Case>{
           {"99 souls: no single", 99, 0, "Main/BtnL", "圣物之魂不足", ""},
           {"979 souls: no ten", 979, 0, "Main/BtnR", "圣物之魂不足", ""},
           {"979 souls: a single", 979, 0, "Main/BtnL", "", "RequestRelicSummon"},
           {"100 units short of gems", 0, 139999, "Buy/ThreeBuy", "鉆石不足", ""},
           {"100 units", 0, 140000, "Buy/ThreeBuy", "", "RequestRelicSummonBuy"},
       }) {
    SCOPED_TRACE(c.what);
    User().SaveItem(AstrologyPanel::kSoul, c.souls);
    User().SaveItem(10, c.gems);
    const std::size_t summons = tc.server->Count("RequestRelicSummon"),
                      buys = tc.server->Count("RequestRelicSummonBuy");
    // Tests whether the path starts with "Buy/"; those buttons are on the purchase popup, which
    // has to be opened first.
    if (c.tap.rfind("Buy/", 0) == 0) {
      ASSERT_TRUE(relic.Tap("Top/SoulBtn"));
    }
    ASSERT_TRUE(relic.Tap(c.tap));
    if (!c.toast.empty()) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
    // The comparison adds 1 when this request is expected and 0 otherwise, so a refused tap is
    // also shown to send nothing.
    EXPECT_EQ(tc.server->Count("RequestRelicSummon"), summons + (c.request == "RequestRelicSummon"));
    EXPECT_EQ(tc.server->Count("RequestRelicSummonBuy"), buys + (c.request == "RequestRelicSummonBuy"));
    if (c.request == "RequestRelicSummon") {
      // Two awards answer a single summon, and the card shows the first: 25, not 3 or the sum 28.
      Answer(c.request, {{"result", ""}, {"awards", Json::array({Award(42011, 25), Award(42011, 3)})}});
      EXPECT_EQ(User().GetItem(AstrologyPanel::kSoul), c.souls - 100);
      // A single shows 25 fragments as a plain card.
      tc.Advance(1.6);
      EXPECT_TRUE(relic.IsShown("Main/Card/Face"));
      EXPECT_EQ(relic.Text("Main/Card/Face/Count"), "25");
      EXPECT_TRUE(relic.IsShown("Main/Card/Face/Mask"));
    } else if (c.request == "RequestRelicSummonBuy") {
      Answer(c.request, {});
      EXPECT_EQ(tc.LastToast(), "購買圣物之魂成功");
      EXPECT_EQ(User().GetItem(AstrologyPanel::kSoul), 1000);
      EXPECT_EQ(User().GetGem(), 0);
      EXPECT_EQ(relic.Text("Buy/Soul"), "1000");
    }
    // An open popup would carry over into the next case, whose tap may be on the main page.
    if (relic.IsShown("Buy")) {
      ASSERT_TRUE(relic.Tap("Buy/Bg"));
    }
  }
}

TEST_F(Astrology, AWholeRelicPausesTheRevealUntilItsPopupCloses) {
  SummonTen();
  EXPECT_EQ(User().GetItem(AstrologyPanel::kSoul), 2000 - 980);
  EXPECT_TRUE(relic.IsShown("Ten"));
  EXPECT_FALSE(relic.IsShown("Main"));
  EXPECT_EQ(Turned(), 0);
  // Six slots at half a second each end at 3.0 s; the extra 0.05 keeps the check off the exact
  // moment.
  tc.Advance(3.05);
  EXPECT_EQ(Turned(), 6);
  EXPECT_FALSE(relic.IsShown("Whole"));
  // A whole relic shows its coloured name in the slot and drops the count and frame.
  EXPECT_EQ(relic.Text(Slot(6) + "/Face/Name"), "<color=#ffeb3e>天使之淚</color>");
  EXPECT_EQ(relic.Text(Slot(6) + "/Face/Count"), "");
  EXPECT_FALSE(relic.IsShown(Slot(6) + "/Face/Frame"));
  tc.Advance(1.0);
  ASSERT_TRUE(relic.IsShown("Whole")) << "a second after the sixth turns";
  EXPECT_EQ(relic.Text("Whole/Skill"), "雷霆庇護：受到攻擊時有機率反彈10%傷害");
  EXPECT_EQ(Relic().Models(), 1u);
  // The count is read when the popup appears and compared three seconds later, so the test does
  // not depend on how many slots had turned by then.
  const int paused = Turned();
  tc.Advance(3);
  EXPECT_EQ(Turned(), paused) << "paused";
  // The summon still counts as running while the popup holds it; it ends after the popup closes
  // and the remaining slots turn.
  EXPECT_TRUE(Relic().reOpen());
  ASSERT_TRUE(relic.Tap("Whole/CloseBtn"));
  tc.Advance(4);
  EXPECT_EQ(Turned(), 10);
  EXPECT_TRUE(relic.IsShown(Slot(10) + "/Face"));
  EXPECT_FALSE(Relic().reOpen());
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  EXPECT_TRUE(relic.IsShown("Main"));
  EXPECT_FALSE(relic.IsShown("Ten"));
}

TEST(RelicSummonWhole, OnlyTwentyFiveFragmentsOfAListedRelicAreWhole) {
  struct Case {
    int64_t id, count;
    bool whole;
  };
  // The count has to be exactly 25, as 24 and 26 both fail, and the id has to match too: 42030
  // fails next to 42031.
  for (const Case& c : std::vector<Case>{{42031, 25, true},
                                         {42031, 24, false},
                                         {42031, 26, false},
                                         {42101, 25, true},
                                         {42111, 25, true},
                                         {42021, 25, false},
                                         {42121, 25, false},
                                         {42030, 25, false}}) {
    SCOPED_TRACE(std::to_string(c.id) + " x " + std::to_string(c.count));
    EXPECT_EQ(AstrologyPanel::IsWhole(c.id, c.count), c.whole);
  }
}

TEST_F(Astrology, TwentyFourFragmentsAreAPlainCard) {
  struct Case {
    std::string what;
    Json sixth;
    std::string count;
  };
  for (const Case& c : std::vector<Case>{
           {"24 fragments", Award(42031, 24), "24"},
       }) {
    SCOPED_TRACE(c.what);
    SummonTen(Ten(c.sixth));
    // Ten slots need about five seconds without a pause, so 6.5 s would also have brought up a
    // popup had there been one.
    tc.Advance(6.5);
    EXPECT_FALSE(relic.IsShown("Whole"));
    EXPECT_EQ(relic.Text(Slot(6) + "/Face/Count"), c.count);
    ASSERT_TRUE(relic.Tap("Ten/Bg"));
  }
}

TEST_F(Astrology, TapsOnTheResultPageAfterTwoThreeAndTenSlots) {
  SummonTen();
  tc.Advance(1.05);
  ASSERT_EQ(Relic().Revealed(), 2u);
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  EXPECT_EQ(Turned(), 2) << "after two a tap does nothing";
  tc.Advance(0.5);
  // Half a second after the tap just one more slot has turned, so that tap did not speed up the
  // reveal. The next tap, at three, does.
  ASSERT_EQ(Relic().Revealed(), 3u);
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  EXPECT_TRUE(Relic().Quick());
  tc.Advance(0.5);
  EXPECT_EQ(Turned(), 10);
  EXPECT_FALSE(Relic().reOpen()) << "free once the last slot started";
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  EXPECT_TRUE(relic.IsShown("Ten")) << "the quick reveal takes no taps";
  tc.Advance(1.5);
  // The sixth award is still the whole relic, so it is the quick reveal that holds the popup back.
  EXPECT_FALSE(relic.IsShown("Whole")) << "no popup in the quick reveal";
  EXPECT_TRUE(relic.IsShown(Slot(10) + "/Face"));
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  EXPECT_TRUE(relic.IsShown("Main"));
}

TEST_F(Astrology, AHideInTheMiddleOfARevealLeavesTheNextSummonFree) {
  SummonTen();
  // Two seconds in, about four of the ten slots have turned, so the hide cuts off a running
  // reveal.
  tc.Advance(2);
  Relic().ClosePanel();
  EXPECT_FALSE(Relic().reOpen());
  client::AstrologyPanelCreate(*tc.client);
  tc.Frame();
  EXPECT_TRUE(relic.IsShown("Main"));
  EXPECT_FALSE(relic.IsShown("Ten"));
  SummonTen();
  tc.Advance(6.5);
  EXPECT_TRUE(relic.IsShown("Whole"));
  // A summon answered after the hide takes its souls, bags its awards and shows nothing.
  ASSERT_TRUE(relic.Tap("Whole/CloseBtn"));
  tc.Advance(5);
  ASSERT_TRUE(relic.Tap("Ten/Bg"));
  // Two tens have taken 1960 of the 2000 souls, and the 40 left would not pay for a single.
  User().SaveItem(AstrologyPanel::kSoul, 500);
  const int64_t souls = User().GetItem(AstrologyPanel::kSoul), chips = User().GetItem(42011);
  ASSERT_TRUE(relic.Tap("Main/BtnL"));
  // Closed between request and answer: the reply still takes 100 souls and adds 3 of item 42011,
  // but builds no model.
  Relic().ClosePanel();
  Answer("RequestRelicSummon", {{"result", ""}, {"awards", Json::array({Award(42011, 3)})}});
  EXPECT_EQ(User().GetItem(AstrologyPanel::kSoul), souls - 100);
  EXPECT_EQ(User().GetItem(42011), chips + 3);
  EXPECT_EQ(Relic().Models(), 0u);
}

TEST_F(Astrology, ARefusedTenReturnsToTheMainPage) {
  ASSERT_TRUE(relic.Tap("Main/BtnR"));
  // The main page is hidden by the tap itself, before any answer, so a refusal has to bring it
  // back.
  EXPECT_FALSE(relic.IsShown("Main"));
  Answer("RequestRelicSummon", {{"result", "活動未開啟"}});
  EXPECT_EQ(tc.LastToast(), "活動未開啟");
  EXPECT_TRUE(relic.IsShown("Main"));
  EXPECT_FALSE(Relic().reOpen());
  EXPECT_EQ(User().GetItem(AstrologyPanel::kSoul), 2000);
}

TEST_F(Astrology, ManyShowingsLeaveNoTimersCoroutinesOrTweensBehind) {
  const auto show = [&] {
    // Refilled on every showing, because a ten takes 980 and 2000 souls would pay for just two.
    User().SaveItem(AstrologyPanel::kSoul, 2000);
    client::AstrologyPanelCreate(*tc.client);
    tc.Frame();
    SummonTen();
    // Closes after about three slots, while the reveal still has work pending that the close must
    // end.
    tc.Advance(1.6);
    Relic().ClosePanel();
    tc.Frame();
  };
  // The first showing sets the baseline, so whatever is created once and kept is not counted as
  // left behind. One leftover per showing would then put a count 200 above it.
  show();
  const std::size_t tweens = tc.host->tween.Count(), timers = tc.Get<client::TimerManager>().Count(),
                    coroutines = tc.host->coroutines.Running();
  for (int i = 0; i < 200; ++i) show();
  EXPECT_EQ(tc.host->tween.Count(), tweens);
  EXPECT_EQ(tc.Get<client::TimerManager>().Count(), timers);
  EXPECT_EQ(tc.host->coroutines.Running(), coroutines);
}

}  // namespace
