// The artifact summon on the late-game account through the fake server, on the virtual clock: the state
// asked before it opens, the prices and buttons by the state and the purse, the free, eye and gem singles
// with the card, the five with its reveal, the summon dot's feeder and the redraw on a recharge.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/services/HostTween.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ArtcallPanel;
using host::Json;

// Boots a client against the fake server, sets a known purse and collects the dot events. Tests
// answer each request by hand through Answer, so they can look at the panel both while a request
// is pending and after its reply.
class Artcall : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::BootRefused(tc, {"RequestArtSummonInfo"}));
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    // The account's own amounts are overwritten so that prices and credits can be checked as exact
    // numbers. Item 10 is the gems, the same amount that GetGem reads.
    User().SaveItem(ArtcallPanel::kEye, 0);
    User().SaveItem(ArtcallPanel::kEssence, 0);
    User().SaveItem(10, 100000);
    // The listener lasts as long as `owner`, which is declared after `tc` and so ends before the
    // hub does. An event without a value is recorded as false.
    tc.host->hub.Listen<client::ArtCallRedPointTrigger>(
        owner, [this](const client::ArtCallRedPointTrigger& e) { dots.push_back(e.free.value_or(false)); });
    // Clears what the boot logged, so a test can expect an exact number of errors.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  ArtcallPanel& Summon() { return tc.Get<ArtcallPanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  static Json Info(int64_t free, int64_t count, int64_t total) {
    return {{"result", ""}, {"free", free}, {"count", count}, {"total", total}};
  }
  // The first Frame lets the request reach the server, as Answer needs one to reply to; the second
  // lets the panel draw. A failed ASSERT leaves this helper but not the calling test. The default
  // state is no free single, 20 purchases left and 0 counted.
  void Open(Json info = Info(0, 20, 0)) {
    Summon().Create();
    tc.Frame();
    Answer("RequestArtSummonInfo", std::move(info));
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Artcall"));
  }
  // A greyed button must both look grey and refuse taps. A path without a node reads as not
  // greyed.
  bool Greyed(const std::string& path) {
    const host::Node* n = summon.Node(path);
    return n && n->grey && !n->takesTaps;
  }
  // A single's reply: the essence and a part, in the order given.
  static Json Single(int64_t gift = 40101, bool essenceFirst = true) {
    // Passing false for `essenceFirst` puts the gift first, which lets a test show that the panel
    // finds the essence by its id and not by its place in the list.
    Json essence = {{"hid", 0}, {"id", 100}, {"count", 50}}, item = {{"hid", 0}, {"id", gift}, {"count", 1}};
    return {{"result", ""},
            {"awards", essenceFirst ? Json::array({essence, item}) : Json::array({item, essence})}};
  }
  testsupport::TestClient tc;
  testsupport::ScopedDriver summon = tc.Under("Artcall");
  host::Lifetime owner;
  std::vector<bool> dots;
};

TEST_F(Artcall, NothingOpensBeforeTheStateAndARefusalOpensNothing) {
  Summon().Create();
  Summon().Create();
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestArtSummonInfo"), 1u) << "a second tap while asking sends nothing";
  EXPECT_FALSE(tc.IsShown("Artcall"));
  Answer("RequestArtSummonInfo", {{"result", "活動未開啟"}});
  EXPECT_EQ(tc.LastToast(), "活動未開啟");
  EXPECT_FALSE(tc.IsShown("Artcall"));
  // A success without its numbers opens nothing either: there is no state to draw.
  Summon().Create();
  tc.Frame();
  // `count` and `total` are both missing, and the error names `count`, the first of them.
  Answer("RequestArtSummonInfo", {{"result", ""}, {"free", 1}});
  EXPECT_FALSE(tc.IsShown("Artcall"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestArtSummonInfo does not decode: 'count'"));
  // Opening works after a refusal and after a reply that did not decode, so neither may leave the
  // panel waiting for its earlier request.
  Open(Info(1, 20, 18));
  EXPECT_TRUE(Summon().State().has_value());
  EXPECT_TRUE(summon.IsShown("Main"));
  EXPECT_FALSE(summon.IsShown("Five"));
  tc.host->panels.ClosePanel("Artcall");
  EXPECT_FALSE(Summon().State().has_value()) << "the state is the showing's";
}

// Each row sets the purse, opens the panel afresh and closes it again, so no row sees the state of
// the one before.
TEST_F(Artcall, PricesAndButtonsFollowTheStateAndThePurse) {
  struct Case {
    std::string what;
    Json info;
    int64_t eyes, gems;
    bool freeTip, singleGrey, fiveGrey;
    std::string singleCost, orange, allowance;
  };
  // The single's gem price is white when the purse covers it and red when it does not. A price in
  // eyes is a plain "1" without colour.
  const std::string white = "<color=#FFFFFFFF>14400</color>", red = "<color=#FF0000FF>14400</color>";
  // The orange number is 20 minus the remainder of `total` by 20: 0 gives 20, 19 gives 1, and 20
  // starts over at 20. The rows sit on the limits: 14399 gems is one short of a single, 65400 is
  // exactly a five, and 4 left allows singles but no five. With none left today even a free single
  // is greyed, though its tip still shows.
  for (const Case& c : std::vector<Case>{
           {"free, none left today", Info(1, 0, 0), 0, 100000, true, true, true, "", "20", "0"},
           {"an eye and no gems", Info(0, 20, 0), 1, 0, false, false, true, "1", "20", "20"},
           {"gems one short", Info(0, 20, 0), 0, 14399, false, true, true, red, "20", "20"},
           {"gems enough for both", Info(0, 20, 0), 0, 65400, false, false, false, white, "20", "20"},
           {"four left: no five", Info(0, 4, 0), 0, 70000, false, false, true, white, "20", "4"},
           {"19 counted", Info(0, 20, 19), 0, 70000, false, false, false, white, "1", "20"},
           {"20 counted", Info(0, 20, 20), 0, 70000, false, false, false, white, "20", "20"},
           {"a negative count reads 0", Info(0, -3, 0), 0, 70000, false, true, true, white, "20", "0"},
           {"free 2 is no free single", Info(2, 20, 0), 0, 70000, false, false, false, white, "20", "20"},
       }) {
    SCOPED_TRACE(c.what);
    // The purse has to be set before Open, because the prices and buttons are drawn from it.
    User().SaveItem(ArtcallPanel::kEye, c.eyes);
    User().SaveItem(10, c.gems);
    Open(c.info);
    EXPECT_EQ(summon.IsShown("Main/SingleBtn/FreeTip"), c.freeTip);
    EXPECT_EQ(summon.IsShown("Main/SingleBtn/Cost"), !c.freeTip);
    // The price is hidden behind the free tip, so its text matters just when the tip is not shown.
    if (!c.freeTip) {
      EXPECT_EQ(summon.Text("Main/SingleBtn/Cost/Num"), c.singleCost);
    }
    EXPECT_EQ(Greyed("Main/SingleBtn"), c.singleGrey);
    EXPECT_EQ(Greyed("Main/FiveBtn"), c.fiveGrey);
    EXPECT_EQ(summon.Text("Main/Orange"),
              "購買<color=#FE0B0BFF>" + c.orange + "</color>次必定獲得<color=#FFFE00FF>橙色神器</color>");
    EXPECT_EQ(summon.Text("Main/Allowance"),
              "購買<color=#FFFE00FF>神器精華</color>送神器，今天還能購買<color=#FFFE00FF>" + c.allowance +
                  "</color>次");
    tc.host->panels.ClosePanel("Artcall");
  }
  // The last row is the one with a `free` other than 0 or 1. The value is reported in the log, yet
  // the panel still opens and treats it as not free.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestArtSummonInfo: 'free'"));
}

TEST_F(Artcall, TheFreeSingleTakesNothingAndPutsTheSummonDotOut) {
  // With 19 counted, one purchase brings `total` to 20, so this test also passes the point where
  // the orange countdown starts over.
  Open(Info(1, 20, 19));
  ASSERT_TRUE(summon.Tap("Main/SingleBtn"));
  EXPECT_FALSE(summon.Tap("Main/SingleBtn")) << "the covering mask takes the second tap";
  // Called directly, this goes round the mask that stops taps, so Buy itself has to refuse while a
  // purchase is unanswered.
  EXPECT_FALSE(Summon().Buy(0));
  EXPECT_EQ(tc.server->Count("RequestArtSummon"), 1u) << "a double tap sends one purchase";
  // Mode 0 is the single; the five sends mode 1.
  EXPECT_EQ(tc.server->Last("RequestArtSummon")->body["mode"], 0);
  EXPECT_TRUE(summon.IsShown("Mask"));
  // The account may already own some of this part, so the credit is checked against the amount
  // before the reply.
  const int64_t parts = User().GetItem(40101);
  Answer("RequestArtSummon", Single(40101, false));
  EXPECT_EQ(User().GetGem(), 100000);
  EXPECT_EQ(User().GetItem(ArtcallPanel::kEssence), 50);
  EXPECT_EQ(User().GetItem(40101), parts + 1);
  // Exactly one event, and it says false: the free single has been used.
  EXPECT_EQ(dots, std::vector<bool>{false});
  EXPECT_EQ(Summon().State()->count, 19);
  EXPECT_EQ(Summon().State()->total, 20);
  EXPECT_FALSE(summon.IsShown("Main/SingleBtn/FreeTip"));
  EXPECT_TRUE(summon.IsShown("Main/SingleBtn/Cost"));
  EXPECT_EQ(summon.Text("Main/Orange").find("<color=#FE0B0BFF>20</color>") != std::string::npos, true);
  // The card turns a second later; a part shows no count, at full size.
  EXPECT_FALSE(summon.IsShown("Main/Card"));
  // The two steps lie on either side of one second: nothing at 0.9, the card at 1.1.
  tc.Advance(0.9);
  EXPECT_FALSE(summon.IsShown("Main/Card"));
  tc.Advance(0.2);
  EXPECT_TRUE(summon.IsShown("Main/Card"));
  EXPECT_EQ(summon.Text("Main/Card/Count"), "");
  EXPECT_DOUBLE_EQ(summon.Node("Main/Card/Icon")->localScale.x, 1.0);
  tc.Advance(0.5);
  EXPECT_FALSE(summon.IsShown("Main/Mask")) << "the mask goes after its time";
}

// Two essence awards of 2^62 each are no counts: the reply is refused whole with one line, nothing is
// credited, shown or summed, and the summon can be tapped again.
TEST_F(Artcall, EssenceCountsPastTheRangeAreNeitherCreditedNorSummed) {
  Open(Info(1, 20, 19));
  ASSERT_TRUE(summon.Tap("Main/SingleBtn"));
  // 2^62 still fits the 64-bit type, but two of them make 2^63, one past its largest value. Each
  // count has to be refused by itself, before any sum is formed.
  const Json big = {{"hid", 0}, {"id", ArtcallPanel::kEssence}, {"count", int64_t{1} << 62}};
  Answer("RequestArtSummon",
         {{"result", ""}, {"awards", Json::array({big, big, {{"hid", 0}, {"id", 40101}, {"count", 1}}})}});
  EXPECT_EQ(User().GetItem(ArtcallPanel::kEssence), 0);
  // An exact count, so the bad reply may not be reported a second time by another step.
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestArtSummon"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "'count' is not a whole number of 0 or more within"));
  // The purchase is not counted either: `count` stays at 20, where a credited single would make it
  // 19.
  EXPECT_EQ(Summon().State()->count, 20);
  tc.Advance(3);  // past the summon's own timed mask
  EXPECT_TRUE(summon.Tap("Main/SingleBtn"));
  EXPECT_EQ(tc.server->Count("RequestArtSummon"), 2u);
}

// What pays is settled when the button is tapped and must not be worked out again from the purse
// after the awards are credited. In the second row the gift is itself an eye: deciding late would
// find that new eye and take it, leaving 0 eyes and 100000 gems where 1 eye and 85600 gems are
// right.
TEST_F(Artcall, APaidSingleIsPaidAsDecidedAtTheTap) {
  struct Case {
    std::string what;
    int64_t eyes;
    Json reply;
    int64_t eyesAfter, gemsAfter;
  };
  Json withEye = Single(104);
  for (const Case& c : std::vector<Case>{
           {"an eye owned: the eye goes", 1, Single(), 0, 100000},
           {"no eye: gems go, also when the gift is an eye", 0, withEye, 1, 100000 - 14400},
       }) {
    SCOPED_TRACE(c.what);
    User().SaveItem(ArtcallPanel::kEye, c.eyes);
    User().SaveItem(10, 100000);
    Open();
    ASSERT_TRUE(summon.Tap("Main/SingleBtn"));
    Answer("RequestArtSummon", c.reply);
    EXPECT_EQ(User().GetItem(ArtcallPanel::kEye), c.eyesAfter);
    EXPECT_EQ(User().GetGem(), c.gemsAfter);
    // Past the one second after which the card turns.
    tc.Advance(1.1);
    // An item that is no part shows its count at 0.7 size.
    if (c.reply["awards"][1]["id"] == 104) {
      EXPECT_EQ(summon.Text("Main/Card/Count"), "1");
      EXPECT_DOUBLE_EQ(summon.Node("Main/Card/Icon")->localScale.x, 0.7);
    }
    tc.host->panels.ClosePanel("Artcall");
  }
  EXPECT_TRUE(dots.empty()) << "only the free single says so";
}

// A refusal must leave the count, the free single and the dot as they were, and must also end the
// pending purchase so that the player can try again.
TEST_F(Artcall, ARefusedPurchaseChangesNothing) {
  Open(Info(1, 20, 3));
  ASSERT_TRUE(summon.Tap("Main/SingleBtn"));
  Answer("RequestArtSummon", {{"result", "今日次數已用完"}});
  EXPECT_EQ(tc.LastToast(), "今日次數已用完");
  EXPECT_EQ(Summon().State()->count, 20);
  EXPECT_TRUE(Summon().State()->free);
  EXPECT_TRUE(dots.empty());
  EXPECT_FALSE(Summon().Buying());
}

// The five starts from 2 counted and 20 left, and ends at 7 and 15, so the orange line reads 20 -
// 7 = 13. Its price leaves 4600 of the 70000 gems.
TEST_F(Artcall, TheFiveRevealsItsCardsAFifthOfASecondApart) {
  User().SaveItem(10, 70000);
  Open(Info(0, 20, 2));
  ASSERT_TRUE(summon.Tap("Main/FiveBtn"));
  EXPECT_EQ(tc.server->Last("RequestArtSummon")->body["mode"], 1);
  // The essence comes as two awards, 100 and 20, which have to be added up: both the bag and the
  // text on the panel show 120.
  Json awards =
      Json::array({{{"hid", 0}, {"id", 100}, {"count", 100}}, {{"hid", 0}, {"id", 100}, {"count", 20}}});
  // Six gifts: five show, all six go into the bag.
  for (int64_t id : {40101, 40111, 40121, 101, 102, 40131})
    awards.push_back({{"hid", 0}, {"id", id}, {"count", 1}});
  // 40131 is the sixth gift and gets no slot, so its count is what proves that gifts beyond the
  // fifth are still credited.
  const int64_t stones = User().GetItem(101), lastPart = User().GetItem(40131);
  // A null `result` counts as success here, just like an empty text.
  Answer("RequestArtSummon", {{"result", Json()}, {"awards", awards}});
  EXPECT_EQ(User().GetGem(), 70000 - 65400);
  EXPECT_EQ(User().GetItem(101), stones + 1);
  EXPECT_EQ(User().GetItem(40131), lastPart + 1);
  EXPECT_EQ(User().GetItem(100), 120);
  EXPECT_EQ(Summon().State()->count, 15);
  EXPECT_EQ(Summon().State()->total, 7);
  EXPECT_TRUE(summon.IsShown("Five"));
  EXPECT_FALSE(summon.IsShown("Main"));
  EXPECT_EQ(summon.Text("Five/Orange"),
            "購買<color=#FE0B0BFF>13</color>次必定獲得<color=#FFFE00FF>橙色神器</color>");
  // Counts the slots turned so far, numbered from 1 to 5.
  const auto turned = [&] {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += summon.IsShown("Five/Slots/" + std::to_string(i)) ? 1 : 0;
    return n;
  };
  // The cards turn at 0, 0.2, 0.4, 0.6 and 0.8 seconds. The clock stands at 0.1, 0.3 and 0.9 in
  // these three checks, which gives 1, 2 and 5 cards.
  tc.Advance(0.1);
  EXPECT_EQ(turned(), 1);
  tc.Advance(0.2);
  EXPECT_EQ(turned(), 2);
  tc.Advance(0.6);
  EXPECT_EQ(turned(), 5);
  EXPECT_EQ(summon.Text("Five/Slots/1/Name"), "");
  // Now at 1.1 seconds: the first card turned at 0 and has its face, while the second turned at
  // 0.2 and is due at 1.2.
  tc.Advance(0.2);
  EXPECT_NE(summon.Text("Five/Slots/1/Name"), "") << "a face a second after its turn";
  EXPECT_EQ(summon.Text("Five/Slots/2/Name"), "");
  // Goes to 3.1 seconds, well past 1.8, when the last face is due.
  tc.Advance(2);
  EXPECT_EQ(summon.Text("Five/Essence"), "120");
  // Slots follow the order of the gifts: the fourth is item 101, which is no part and shows its
  // count, and the third is the part 40121, which shows none.
  EXPECT_EQ(summon.Text("Five/Slots/4/Count"), "1");
  EXPECT_EQ(summon.Text("Five/Slots/3/Count"), "");
  ASSERT_TRUE(summon.Tap("Five/Bg"));
  EXPECT_TRUE(summon.IsShown("Main"));
  // Returning from the five must not bring up a card on the main view.
  EXPECT_FALSE(summon.IsShown("Main/Card"));
}

TEST_F(Artcall, ARechargeRedrawsTheButtons) {
  User().SaveItem(10, 1000);
  Open();
  EXPECT_TRUE(Greyed("Main/SingleBtn"));
  User().SaveItem(10, 20000);
  // The panel stays open, and this event is what tells it to read the purse again: 1000 gems were
  // too few for a single, 20000 are enough.
  tc.host->hub.Broadcast(client::ChangeVipExp{0, 100, 10});
  EXPECT_FALSE(Greyed("Main/SingleBtn"));
  EXPECT_EQ(summon.Text("Main/SingleBtn/Cost/Num"), "<color=#FFFFFFFF>14400</color>");
}

// The panel is never created here. The events alone must send the state request, and its reply is
// turned into a dot event.
TEST_F(Artcall, TheSummonDotAsksAtTheRedPointsAndEachNewDay) {
  struct Case {
    std::string what, event;
    Json reply;
    std::vector<bool> dots;
  };
  for (const Case& c : std::vector<Case>{
           {"a free single waits", "Init_Red_Point", Info(1, 20, 0), {true}},
           {"none", "next_day", Info(0, 20, 0), {false}},
           {"a refusal says nothing", "next_day", {{"result", "錯誤"}}, {}},
       }) {
    SCOPED_TRACE(c.what);
    dots.clear();
    // Earlier rows have already sent requests, so each row checks for one more than before and not
    // for a fixed total.
    const std::size_t before = tc.server->Count("RequestArtSummonInfo");
    tc.host->hub.Broadcast(c.event);
    tc.Frame();
    ASSERT_EQ(tc.server->Count("RequestArtSummonInfo"), before + 1);
    Answer("RequestArtSummonInfo", c.reply);
    // After a refusal the list stays empty: no event is sent, not even a false one, so the dot is
    // not told to change.
    EXPECT_EQ(dots, c.dots);
  }
}

TEST_F(Artcall, ManyOpeningsLeaveNoTimersOrTweensBehind) {
  const auto open = [&] {
    // Refilled on every round, since a single costs 14400 gems and 100000 would pay for just six
    // of them.
    User().SaveItem(10, 100000);
    Open();
    ASSERT_TRUE(summon.Tap("Main/SingleBtn"));
    Answer("RequestArtSummon", Single());
    // Closes the panel 0.3 seconds after the reply, before the card's turn at one second, so work
    // is still pending and closing has to cancel it.
    tc.Advance(0.3);
    tc.host->panels.ClosePanel("Artcall");
    tc.Frame();
  };
  // One full round runs before the counts are taken, so whatever the first opening sets up for
  // good is part of the baseline. The 200 rounds after it must add nothing.
  open();
  const std::size_t tweens = tc.host->tween.Count(), timers = tc.Get<client::TimerManager>().Count(),
                    coroutines = tc.host->coroutines.Running();
  for (int i = 0; i < 200; ++i) open();
  EXPECT_EQ(tc.host->tween.Count(), tweens);
  EXPECT_EQ(tc.Get<client::TimerManager>().Count(), timers);
  EXPECT_EQ(tc.host->coroutines.Running(), coroutines);
}

TEST_F(Artcall, ThePreviewShowsEveryArtifactWithItsPartsAndFollowsTheIndex) {
  Open();
  const std::size_t n = Summon().Artifacts().size();
  ASSERT_EQ(n, 6u);
  ASSERT_TRUE(summon.Tap("Main/PreviewBtn"));
  EXPECT_TRUE(summon.IsShown("Preview"));
  EXPECT_FALSE(summon.IsShown("Main"));
  const host::Node* first = summon.Node("Preview/List/Viewport/Content/0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(summon.Text("Preview/List/Viewport/Content/0/Title").find("雷霆之怒") != std::string::npos, true);
  EXPECT_EQ(summon.Node("Preview/List/Viewport/Content/0/Parts")->childCount(), 3u);
  EXPECT_EQ(summon.Node("Preview/List/Viewport/Content/0/Model")->childCount(), 1u);
  // Every artifact row names its picture, so each model loads without a line.
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "Load Artifact Error , name:"));
  // Buttons are named from 1 while the marker counts from 0, so a tap on button 5 gives marker 4.
  for (std::size_t j = 1; j <= n; ++j) EXPECT_TRUE(summon.IsShown("Preview/Index/Btns/" + std::to_string(j)));
  // A tap on an index moves the marker and holds it while the list scrolls there.
  ASSERT_TRUE(summon.Tap("Preview/Index/Btns/5"));
  EXPECT_EQ(Summon().Marker(), 4u);
  // Position 0.0 is the end of the list and 1.0 its start. Without the lock this scroll would move
  // the marker to 5, the last artifact, as it does further down.
  ASSERT_TRUE(tc.host->scene.Scroll("Artcall/Preview/List", 0.0));
  EXPECT_EQ(Summon().Marker(), 4u) << "locked";
  // Long enough for the lock to run out, after which scrolling moves the marker again.
  tc.Advance(0.9);
  ASSERT_TRUE(tc.host->scene.Scroll("Artcall/Preview/List", 1.0));
  EXPECT_EQ(Summon().Marker(), 0u);
  ASSERT_TRUE(tc.host->scene.Scroll("Artcall/Preview/List", 0.0));
  EXPECT_EQ(Summon().Marker(), n - 1);
  // Cells scrolled out give their icons and models back: no more parts exist than two cells show.
  std::size_t icons = 0;
  // A cell scrolled out of view has no node and is skipped. With three parts to an artifact, two
  // cells account for the limit of 6.
  for (const auto& cell : summon.Node("Preview/List")->Get<host::ScrollView>()->cells())
    if (cell.node.get()) icons += cell.node->Find("Parts")->childCount();
  EXPECT_LE(icons, 6u);
  ASSERT_TRUE(summon.Tap("Preview/BackBtn"));
  EXPECT_TRUE(summon.IsShown("Main"));
}

}  // namespace
