// The treasure hunt as a player meets it: its stage button and dot fed from login on, the screen's
// window, the hunt on the wheel with its timeline, the discount tokens, the four reward tabs with their
// claims and exchange, credited recharges and gems spent, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/Money.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/events/DesposerPanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/SdkCall.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::DesposerPanel;
using client::DuoBaoInfo;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// The sample event on day 1 of a 14-day cycle: level 2, single row 1 claimed once of one recharge, row 2
// claimable; 250 gems spent (spend rows 1 and 2 reached), score 85 (score rows 1 to 4 reached).
Json InfoReply() {
  // The list lengths are part of the contract: 6 single rows, 9 spend rows, 23 score rows and 16
  // store rows. A `singlecount` of five makes the panel drop the whole reply. Tests change a copy
  // of this object, so a case shows only the fields in which it differs.
  return {{"result", ""},
          {"day", 14},
          {"dayth", 1},
          {"level", 2},
          {"soul", 1200},
          {"score", 85},
          {"spend", 250},
          {"time", 0},
          {"couple", 0},
          {"singlecount", {1, 0, 0, 0, 0, 0}},
          {"singlestatus", {1, 1, 0, 0, 0, 0}},
          {"spends", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0})},
          {"scores", Json(std::vector<int>(23, 0))},
          {"stores", Json(std::vector<int>(16, 0))}};
}

// Splits at the first slash: "Desposer/Tabs/Tab2" looks up "Tabs/Tab2" under "Desposer". The path
// must contain a slash, because without one `k + 1` wraps to 0 and the whole path would be looked
// up beneath itself.
host::Node* NodeAt(TestClient& tc, const std::string& path) {
  const auto k = path.find('/');
  return tc.Under(path.substr(0, k)).Node(path.substr(k + 1));
}

// A logged-in account whose event data has already been fed, with the panel still unopened. The
// tests pass another info reply or another server day to the constructor, call Open when they need
// the screen, and play the server's part through Answer.
class Hunt {
public:
  explicit Hunt(Json info = InfoReply(), int64_t open = 15) {
    // Stored before the login, because the feeder sends its request by itself once the account is
    // in.
    tc.server->answers["RequestDuoBaoInfo"] = std::move(info);
    testsupport::LogInWith(tc, "eventer", [open](Json& r) {
      r["open"] = open;
      // A fixed clock keeps the dates on the info page constant, whatever day the tests run.
      r["timestamp"] = 1801533600;  // 2027-02-02 10:00 UTC+8
    });
    tc.Advance(2.5);  // the feeder's pause and its reply
  }
  // After the two frames the info reply has been handled. The day-three case relies on this when
  // it expects the screen to be closed again as soon as Open returns.
  void Open() {
    client::DesposerPanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  // Answers the last `name` with `body` (its `seq` and an empty `result` added).
  void Answer(const std::string& name, Json body) {
    // A `result` already in the body is kept, which is how the tests send an error text such as
    // "鉆石不足".
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  // `position` is the place on the screen counted from 1, not the row's key, while the nodes are
  // named from 0: Cell(2, 6, "Times") gives "Desposer/Pages/Page2/List/Content/5/Times". Finished
  // rows sink, so a given row can be found at another position after a claim.
  static std::string Cell(int tab, int position, const std::string& part) {
    return "Desposer/Pages/Page" + std::to_string(tab) + "/List/Content/" + std::to_string(position - 1) +
           "/" + part;
  }
  static std::string Page1(const std::string& part) { return "Desposer/Pages/Page1/" + part; }
  // A greyed node can still take taps, so both flags are checked. A missing node counts as not
  // usable, which means that a false answer alone does not prove the node exists.
  bool Usable(const std::string& path) {
    const host::Node* n = NodeAt(tc, path);
    return n && !n->grey && n->takesTaps;
  }
  std::string Picture(int box) {
    const host::Node* n = NodeAt(tc, Page1("Boxes/Box" + std::to_string(box)));
    return n ? n->Get<host::Image>()->sprite.name() : "";
  }
  // The node is dereferenced unchecked, so the panel must have been opened first.
  double Slider() { return NodeAt(tc, Page1("Level/Slider"))->Get<host::Slider>()->value(); }
  bool Marker(int k) { return tc.IsShown(Page1("Level/Marker" + std::to_string(k) + "/On")); }
  DesposerPanel& Panel() { return tc.Get<DesposerPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Reads the dot's own active flag and not IsShown, so the answer does not depend on whether its
  // parents are visible.
  bool StageDot() { return NodeAt(tc, "Scene/ui/duobaobtn/red")->activeSelf(); }

  TestClient tc;
};

// ---- The window and the stage button ----

TEST(Desposer, TheFeederSetsTheStageButtonByTheWindow) {
  // The cases count in a 14-day cycle. Day 28 is place 0 and open. Day 17 is place 3, which leaves
  // 14 − 3 − 1 = 10 days, and day 27 is place 13, which leaves 0.
  struct Case {
    int64_t open;
    bool lit;
    std::string text;
  } cases[] = {{28, true, ""}, {17, false, "10天后開啟"}, {27, false, "0天后開啟"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    Json info = InfoReply();
    // With `day` 0 the reply brings no cycle of its own, so the window is worked out from the
    // server day `open` and the default cycle.
    info["day"] = 0;
    Hunt h(info, c.open);
    EXPECT_GE(h.tc.server->Count("RequestDuoBaoInfo"), 1u);
    EXPECT_EQ(NodeAt(h.tc, "Scene/ui/duobaobtn")->Get<host::Image>()->enabled, c.lit);
    if (!c.lit) {
      EXPECT_EQ(h.tc.Text("Scene/ui/duobaobtn/Text"), c.text);
    }
    EXPECT_EQ(h.Panel().WindowOpen(), c.lit);
    // Something to claim: the dot is on only while the window is open.
    EXPECT_EQ(h.StageDot(), c.lit);
  }
}

TEST(Desposer, TheFeederWaitsItsPauseAndAServerCycleHoldsOverTheDefault) {
  Json info = InfoReply();
  // By the default cycle server day 3 would be place 3 and closed. Place 2 of the server's 7-day
  // cycle is open, so the last check can pass only if the reply wins.
  info["day"] = 7;
  info["dayth"] = 2;
  // The Hunt fixture is not used here because its constructor already advances 2.5 seconds and
  // would hide the pause.
  TestClient tc;
  tc.server->answers["RequestDuoBaoInfo"] = info;
  testsupport::LogOn(tc, "eventer", [](Json& r) { r["open"] = 3; });
  EXPECT_EQ(tc.server->Count("RequestDuoBaoInfo"), 0u);  // not before half a second
  tc.Advance(2.1);
  EXPECT_EQ(tc.server->Count("RequestDuoBaoInfo"), 1u);
  EXPECT_TRUE(tc.Get<DesposerPanel>().WindowOpen());
}

TEST(Desposer, AClosedWindowTurnsTheDotOffAndARechargeDoesNotRelightIt) {
  Hunt h;
  EXPECT_TRUE(h.StageDot());
  Json closed = InfoReply();
  closed["dayth"] = 3;
  // The answer is replaced before the broadcast, since the new day makes the feeder ask again and
  // this is what it must receive.
  h.tc.server->answers["RequestDuoBaoInfo"] = closed;
  h.tc.host->hub.Broadcast(client::kNextDay);
  h.tc.Advance(2.5);
  EXPECT_FALSE(h.StageDot());
  EXPECT_EQ(h.tc.Text("Scene/ui/duobaobtn/Text"), "10天后開啟");
  // 600 is a recharge of 6 yuan, the amount of single row 1, and the 500 gems below lift the
  // spending from 250 to 750, past the row at 500. Both give something to claim, yet the dot has
  // to stay off because the window is closed.
  h.tc.host->hub.Broadcast(client::ChangeVipExp{0, 600, 600});
  h.User().AddGem(-500);
  h.tc.Frame();
  EXPECT_FALSE(h.StageDot());
}

TEST(Desposer, OpeningShowsTheDatesCountsAndTheFirstTabAndDayThreeClosesIt) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.IsShown("Desposer"));
  EXPECT_EQ(h.tc.Text("Desposer/Info/Dates"), "2027.2.1-2027.2.3");
  EXPECT_EQ(h.tc.Text("Desposer/Info/Soul"), "1200");
  EXPECT_EQ(h.tc.Text("Desposer/Info/Score"), "85");
  EXPECT_EQ(h.Panel().SelectedTab(), DesposerPanel::kHunt);
  EXPECT_TRUE(h.tc.IsShown("Desposer/Pages/Page1"));
  EXPECT_EQ(h.Picture(1), "聚魂圖標_紫色_01");
  EXPECT_TRUE(h.Marker(2));
  // One step of 0.333 for each level above the first: level 2 gives 0.333 and level 3 gives 0.666.
  // With a tolerance of 1e-9 an exact third would not pass.
  EXPECT_NEAR(h.Slider(), 0.333, 1e-9);
  EXPECT_EQ(h.tc.Text(Hunt::Page1("Center/CostTip/Gem/Price")), "1200");
  EXPECT_TRUE(h.tc.IsShown("Desposer/Tabs/Tab2/red"));
  ASSERT_TRUE(h.tc.Tap("Desposer/BackBtn"));
  // Day 3 of the cycle: the screen opens and closes at its reply.
  Json closed = InfoReply();
  closed["dayth"] = 3;
  h.tc.server->answers["RequestDuoBaoInfo"] = closed;
  h.Open();
  EXPECT_FALSE(h.tc.IsShown("Desposer"));
}

TEST(Desposer, TapsBeforeTheFirstReplyDoNothing) {
  TestClient tc;
  // Without a stored answer the panel stays open with no info at all, the state in which each
  // handler below has to return early.
  tc.server->answers.erase("RequestDuoBaoInfo");  // never answered
  testsupport::LogInWith(tc, "eventer");
  client::DesposerPanelCreate(*tc.client);
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Desposer"));
  // (The request mask covers the page while the reply is out; a lost reply lifts it.)
  auto& panel = tc.Get<DesposerPanel>();
  // The handlers are called directly because the mask would swallow real taps, and then their own
  // check for missing info would not be reached.
  panel.OnDesposerCenterClick();
  panel.OnDesposerHeroClick(1);
  panel.OnCostItemBtn(1);
  EXPECT_EQ(tc.server->Count("RequestDuoBaoRider"), 0u);
  EXPECT_FALSE(tc.IsShown("Desposer/AwardsPop"));
}

// ---- The hunt ----

TEST(Desposer, AHuntPaysInGemsAndPlaysItsTimeline) {
  Hunt h;
  h.Open();
  // Item 9 is the event score and item 6 the souls; both are held in the bag like other items.
  const int64_t gems = h.User().GetGem(), score = h.User().GetItem(9);
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
  ASSERT_EQ(h.tc.server->Last("RequestDuoBaoRider")->body["mode"], 0);
  // The hunt counts as running from the tap on, before any reply, so a second one cannot start
  // while the first is out.
  EXPECT_FALSE(h.Panel().Free());
  h.Answer("RequestDuoBaoRider",
           {{"gem", 1200}, {"level", 3}, {"box", {2, 4}}, {"awards", {{{"id", 11}, {"count", 5000}}}}});
  // The price is taken from the reply's `gem`, not from the price shown on the tip.
  EXPECT_EQ(h.User().GetGem(), gems - 1200);
  // The reply carries no score: the client adds the 5 points of a hunt by itself.
  EXPECT_EQ(h.User().GetItem(9), score + 5);
  const auto* purchase = h.tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->args[0], "奪寶奇兵點擊尋寶花費");
  EXPECT_EQ(purchase->args[1], 1);
  EXPECT_EQ(purchase->args[2], 1200);
  // At once: the markers jump, the tip hides; the slider starts from level 2.
  EXPECT_TRUE(h.Marker(3));
  EXPECT_FALSE(h.Marker(2));
  EXPECT_FALSE(h.tc.IsShown(Hunt::Page1("Center/CostTip")));
  // Only an upper bound is checked, because the slider is already moving towards 0.666 at this
  // moment.
  EXPECT_LT(h.Slider(), 0.666);
  // Tap succeeds because the button takes the tap; it is the panel that ignores it, as the
  // unchanged tab shows.
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab4"));
  EXPECT_EQ(h.Panel().SelectedTab(), DesposerPanel::kHunt);  // ignored while the hunt runs
  // At 0.25 seconds the slider has arrived, but the boxes still show the level 2 picture and the
  // hunt is not over. At 0.45 seconds the pictures have changed, the tip is back and the panel is
  // free. Changed animation times need these two steps adjusted.
  h.tc.Advance(0.25);
  EXPECT_NEAR(h.Slider(), 0.666, 1e-9);
  EXPECT_EQ(h.Picture(1), "聚魂圖標_紫色_01");
  EXPECT_FALSE(h.Panel().Free());
  h.tc.Advance(0.2);
  EXPECT_EQ(h.Picture(1), "聚魂圖標_金色_01");
  EXPECT_TRUE(h.Panel().Free());
  EXPECT_TRUE(h.tc.IsShown(Hunt::Page1("Center/CostTip")));
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab4"));
  EXPECT_EQ(h.Panel().SelectedTab(), DesposerPanel::kScore);
}

TEST(Desposer, TheLastMapSwitchesTheTipToTheGemPriceAndTheTokenTickTakesAToken) {
  Hunt h;
  // One map (item 7) and two tokens (item 8). A held map pays for a hunt in place of gems, so the
  // tip shows the map first.
  h.User().SaveItem(7, 1);
  h.User().SaveItem(8, 2);
  h.Open();
  EXPECT_TRUE(h.tc.IsShown(Hunt::Page1("Center/CostTip/Map")));
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("HuntBtn")));
  EXPECT_TRUE(h.Panel().Ticked());
  // The tick alone moves the marker from 2 to 3 as a preview; no request has been sent yet.
  EXPECT_TRUE(h.Marker(3));
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
  // `mode` is 1 when the token is ticked and 0 when it is not.
  EXPECT_EQ(h.tc.server->Last("RequestDuoBaoRider")->body["mode"], 1);
  // `gem` is 0 because the map paid. The client takes the map and the token off the bag itself and
  // clears the tick, as the next three checks show.
  h.Answer("RequestDuoBaoRider", {{"gem", 0}, {"level", 3}, {"box", {1}}});
  EXPECT_EQ(h.User().GetItem(7), 0);
  EXPECT_EQ(h.User().GetItem(8), 1);
  EXPECT_FALSE(h.Panel().Ticked());
  h.tc.Advance(0.3);
  EXPECT_FALSE(h.tc.IsShown(Hunt::Page1("Center/CostTip")));
  h.tc.Advance(0.15);
  // The tip comes back with the gem price, since the only map is gone.
  EXPECT_TRUE(h.tc.IsShown(Hunt::Page1("Center/CostTip/Gem")));
  EXPECT_FALSE(h.tc.IsShown(Hunt::Page1("Center/CostTip/Map")));
  // At level 3 the tick moves nothing and takes no token, the request still says 1.
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("HuntBtn")));
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
  EXPECT_EQ(h.tc.server->Last("RequestDuoBaoRider")->body["mode"], 1);
  h.Answer("RequestDuoBaoRider", {{"gem", 1200}, {"level", 3}, {"box", Json::array()}});
  EXPECT_EQ(h.User().GetItem(8), 1);
}

TEST(Desposer, HidingMidHuntShowsNoAwardPopupAndFreesTheHunt) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
  h.Answer("RequestDuoBaoRider",
           {{"gem", 1200}, {"level", 2}, {"box", {1}}, {"awards", {{{"id", 11}, {"count", 5}}}}});
  // The page is left straight after the reply, while the award popup is still waiting for the end
  // of the timeline. One second is more than the 0.45 the timeline needs, so a popup that had
  // survived would be visible by now.
  ASSERT_TRUE(h.tc.Tap("Desposer/BackBtn"));
  h.tc.Advance(1);
  EXPECT_FALSE(h.tc.IsShown("AuxEx/FloatAwards"));
  EXPECT_TRUE(h.Panel().Free());
  // An error reply frees the hunt at once and is toasted.
  h.Open();
  h.tc.Advance(1);
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
  // Makes sure that the second tap really sent a request; otherwise the answer below would go to
  // the first hunt, which is already finished.
  ASSERT_EQ(h.tc.server->Count("RequestDuoBaoRider"), 2u);
  h.Answer("RequestDuoBaoRider", {{"result", "鉆石不足"}});
  EXPECT_EQ(h.tc.LastToast(), "鉆石不足");
  EXPECT_TRUE(h.Panel().Free());
}

TEST(Desposer, TheEightyPercentTokenRunsTwoMinutes) {
  Hunt h;
  // Item 73 is the token that cuts the hunt price to 80 percent.
  h.User().SaveItem(73, 1);
  h.Open();
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("DiscountBtn")));
  EXPECT_EQ(h.tc.Text("Desposer/DiscountPop/Left/Count"), "1");
  ASSERT_TRUE(h.tc.Tap("Desposer/DiscountPop/Left"));
  EXPECT_EQ(h.tc.Text("Desposer/UsePop/Tip"), "尋寶花費八折");
  EXPECT_EQ(h.tc.Text("Desposer/UsePop/Owned"), "當前擁有:1個");
  ASSERT_TRUE(h.tc.Tap("Desposer/UsePop/OkBtn"));
  // A direct call passes the mask, so the count of one below proves that the handler itself holds
  // back a second request.
  h.Panel().OnOkBuyPropBtn();  // a second tap under the request mask
  EXPECT_EQ(h.tc.server->Count("RequestUseItem"), 1u);
  EXPECT_EQ(h.tc.server->Last("RequestUseItem")->body["item"], 73);
  h.Answer("RequestUseItem", {});
  EXPECT_EQ(h.User().GetItem(73), 0);
  EXPECT_FALSE(h.tc.IsShown("Desposer/UsePop"));
  EXPECT_EQ(h.tc.Text(Hunt::Page1("Countdown/Label")), "尋寶八折剩余時間");
  EXPECT_EQ(h.tc.Text(Hunt::Page1("Countdown/Time")), "00:02:00");
  // 1200 × 0.8 = 960.
  EXPECT_EQ(h.tc.Text(Hunt::Page1("Center/CostTip/Gem/Price")), "960");
  EXPECT_FALSE(h.tc.IsShown(Hunt::Page1("DiscountBtn")));
  // The countdown runs on the timer event, one second a step, so 120 broadcasts use up the two
  // minutes without advancing the scene clock. The frame afterwards repaints the page.
  for (int i = 0; i < 120; ++i) h.tc.host->hub.Broadcast(client::kGlobalTimerStep);
  h.tc.Frame();
  EXPECT_EQ(h.tc.Text(Hunt::Page1("Center/CostTip/Gem/Price")), "1200");
  EXPECT_TRUE(h.tc.IsShown(Hunt::Page1("DiscountBtn")));
  // None left: "材料不足" and no request.
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("DiscountBtn")));
  ASSERT_TRUE(h.tc.Tap("Desposer/DiscountPop/Left"));
  ASSERT_TRUE(h.tc.Tap("Desposer/UsePop/OkBtn"));
  EXPECT_EQ(h.tc.LastToast(), "材料不足");
  EXPECT_EQ(h.tc.server->Count("RequestUseItem"), 1u);
}

TEST(Desposer, ABoxShowsItsPossibleRewards) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Boxes/Box2")));
  EXPECT_TRUE(h.tc.IsShown("Desposer/AwardsPop"));
  // Boxshow row (2 − 1) × 4 + 2 = 6 lists five ids.
  EXPECT_TRUE(h.tc.IsShown("Desposer/AwardsPop/Cells/5"));
  EXPECT_FALSE(h.tc.IsShown("Desposer/AwardsPop/Cells/6"));
  ASSERT_TRUE(h.tc.Tap("Desposer/AwardsPop/CloseBtn"));
  EXPECT_FALSE(h.tc.IsShown("Desposer/AwardsPop"));
}

// ---- The reward tabs ----

TEST(Desposer, ASingleRowClaimedToItsLimitSinksAndACreditMakesItClaimable) {
  Json info = InfoReply();
  // Row 1 has two claims against three credited recharges, so 3 − 2 = 1 is left. The other rows
  // have no credit, and the tab's dot must therefore go out once this claim is made.
  info["singlecount"] = {2, 0, 0, 0, 0, 0};
  info["singlestatus"] = {3, 0, 0, 0, 0, 0};
  Hunt h(info);
  h.Open();
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab2"));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(2, 1, "Times")), "剩余1次");
  EXPECT_EQ(h.tc.Text(Hunt::Cell(2, 1, "Amount")), "單筆充值6元");
  ASSERT_TRUE(h.tc.Tap(Hunt::Cell(2, 1, "ClaimBtn")));
  h.Panel().OnRechargeItemBtn(1, true);                      // a second tap under the request mask
  EXPECT_EQ(h.tc.server->Count("RequestDuoBaoSingle"), 1u);  // two taps, one claim
  // Requests count rows from 0 while the panel's keys count from 1, so row 1 is sent as index 0.
  EXPECT_EQ(h.tc.server->Last("RequestDuoBaoSingle")->body["index"], 0);
  h.Answer("RequestDuoBaoSingle", {{"awards", {{{"id", 10}, {"count", 60}}}}});
  // Finished: it sinks to the last place, its recharge button greyed, 0 left.
  EXPECT_EQ(h.Panel().Info()->SingleKeys().back(), 1);
  EXPECT_EQ(h.tc.Text(Hunt::Cell(2, 6, "Times")), "剩余0次");
  EXPECT_TRUE(h.tc.IsShown(Hunt::Cell(2, 6, "ChargeBtn")));
  EXPECT_FALSE(h.Usable(Hunt::Cell(2, 6, "ChargeBtn")));
  EXPECT_FALSE(h.tc.IsShown("Desposer/Tabs/Tab2/red"));
  // A 30-yuan credit makes the next row claimable and lights the tab.
  EXPECT_TRUE(h.tc.IsShown(Hunt::Cell(2, 1, "ChargeBtn")));
  // The event counts hundredths of a yuan: 3000 is 30 yuan.
  h.tc.host->hub.Broadcast(client::ChangeVipExp{0, 3000, 3000});
  // The panel shows changed data on the next frame, not inside the broadcast.
  h.tc.Frame();
  EXPECT_TRUE(h.tc.IsShown(Hunt::Cell(2, 1, "ClaimBtn")));
  EXPECT_TRUE(h.tc.IsShown("Desposer/Tabs/Tab2/red"));
  // The recharge button opens the recharge screen.
  ASSERT_TRUE(h.tc.Tap(Hunt::Cell(2, 2, "ChargeBtn")));
  h.tc.Frame();
  EXPECT_TRUE(h.tc.IsShown("ChargeEx"));
}

TEST(Desposer, OverseasAmountsShowDollars) {
  Hunt h;
  // Set before Open, so that the rows are filled with the overseas flag in place.
  h.tc.Get<client::GameVersion>().loginFlag = "overseas";
  h.Open();
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab2"));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(2, 3, "Amount")), "單筆充值$0.68");
}

TEST(Desposer, ASpendRowTurnsTappableWhenGemsSpentElsewhereReachIt) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab3"));
  // 250 spent: rows 100 and 200... the sample's rows are 100, 300, 500 ...
  EXPECT_TRUE(h.Usable(Hunt::Cell(3, 1, "Btn")));
  EXPECT_FALSE(h.Usable(Hunt::Cell(3, 2, "Btn")));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(3, 2, "Progress")), "進度:250/300");
  // Spending gems anywhere raises the event's total at once, 250 + 50 = 300, with no new info
  // reply from the server.
  h.User().AddGem(-50);
  h.tc.Frame();
  EXPECT_TRUE(h.Usable(Hunt::Cell(3, 2, "Btn")));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(3, 2, "Progress")), "進度:300/300");
  // Claiming both turns the tab's dot off; each claimed row sinks.
  EXPECT_TRUE(h.tc.IsShown("Desposer/Tabs/Tab3/red"));
  // Both taps go to position 1: once row 1 is claimed it sinks and row 2 moves up into its place.
  // The last index sent is therefore 1, which is row 2.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.tc.Tap(Hunt::Cell(3, 1, "Btn")));
    h.Answer("RequestDuoBaoSpend", {{"awards", {{{"id", 11}, {"count", 5000}}}}});
  }
  EXPECT_EQ(h.tc.server->Last("RequestDuoBaoSpend")->body["index"], 1);
  // Rows still to be claimed keep their order in front, and the claimed ones follow, also in
  // order.
  EXPECT_EQ(h.Panel().Info()->SpendKeys(), (std::vector<int64_t>{3, 4, 5, 6, 7, 8, 9, 1, 2}));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(3, 9, "Btn/Text")), "已領取");
  // Row 3 needs 500 and only 300 are spent, so nothing is left to claim on this tab.
  EXPECT_FALSE(h.tc.IsShown("Desposer/Tabs/Tab3/red"));
}

TEST(Desposer, TheScoreTabClaimsAndAnErrorChangesNothing) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab4"));
  EXPECT_EQ(h.tc.Text(Hunt::Cell(4, 1, "Condition")), "積分達到20");
  ASSERT_TRUE(h.tc.Tap(Hunt::Cell(4, 1, "Btn")));
  h.Answer("RequestDuoBaoScore", {{"result", "已領取"}});
  EXPECT_EQ(h.tc.LastToast(), "已領取");
  // A non-empty `result` is an error: its text is toasted and the row stays first, ready to be
  // claimed again.
  EXPECT_EQ(h.Panel().Info()->ScoreKeys().front(), 1);
  ASSERT_TRUE(h.tc.Tap(Hunt::Cell(4, 1, "Btn")));
  h.Answer("RequestDuoBaoScore", {{"awards", {{{"id", 10}, {"count", 20}}}}});
  EXPECT_EQ(h.Panel().Info()->ScoreKeys().back(), 1);
  const auto* reward = h.tc.host->sdk.LastCall("OnTDReward");
  ASSERT_NE(reward, nullptr);
  // The report names the row by its key counted from 1, unlike the request's index.
  EXPECT_EQ(reward->args[1], "領取奪寶奇兵每日積分(領取項:1)獎勵");
}

TEST(Desposer, TheExchangeRefusesWithoutThePriceAndTakesItOtherwise) {
  Hunt h;
  h.Open();
  ASSERT_TRUE(h.tc.Tap("Desposer/Tabs/Tab5"));
  // Row 1 costs 20 souls (1200 held); row 2 costs 30 souls and 20 score (85 held).
  h.User().SaveItem(9, 0);
  // SaveItem sets the count and the event tells the screen about it; the frame then swaps the
  // row's buttons.
  h.tc.host->hub.Broadcast(client::ChangeItem{9, 0});
  h.tc.Frame();
  // Row 2 lacks 20 score, so another button takes the place of the buying one. It still accepts a
  // tap, in order to say what is wrong.
  ASSERT_TRUE(h.tc.IsShown(Hunt::Cell(5, 2, "LackBtn")));
  ASSERT_TRUE(h.tc.Tap(Hunt::Cell(5, 2, "LackBtn")));
  EXPECT_EQ(h.tc.LastToast(), "兌換材料不足！");
  EXPECT_EQ(h.tc.server->Count("RequestDuoBaoStore"), 0u);
  EXPECT_EQ(h.tc.Text(Hunt::Cell(5, 1, "Times")), "剩余2次");
  // One exchange is left after the first, so row 1 keeps its position and the same cell is tapped
  // twice.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.tc.Tap(Hunt::Cell(5, 1, "BuyBtn")));
    h.Answer("RequestDuoBaoStore", {{"awards", {{{"id", 50}, {"count", 10}}}}});
  }
  EXPECT_EQ(h.tc.server->Last("RequestDuoBaoStore")->body["index"], 0);
  // Two exchanges at 20 souls each, taken from the bag by the client.
  EXPECT_EQ(h.User().GetItem(6), 1200 - 40);
  // Sold out: sunk and greyed.
  EXPECT_EQ(h.Panel().Info()->StoreKeys().back(), 1);
  EXPECT_EQ(h.tc.Text(Hunt::Cell(5, 16, "Times")), "剩余0次");
  EXPECT_FALSE(h.Usable(Hunt::Cell(5, 16, "BuyBtn")));
}

TEST(Desposer, UnreadableInfoRepliesChangeNothing) {
  // Each case breaks one field of a good reply, and `field` is the quoted name that the logged
  // error has to contain.
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    const char* field;
  } cases[] = {
      {"five single counts",
       [](Json& r) {
         r["singlecount"] = {1, 0, 0, 0, 0};
       },
       "'singlecount'"},
      {"a time of text", [](Json& r) { r["time"] = "x"; }, "'time'"},
      {"level 7", [](Json& r) { r["level"] = 7; }, "'level'"},
      {"no score", [](Json& r) { r.erase("score"); }, "'score'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hunt h;
    h.Open();
    const int64_t level = h.Panel().Info()->level;
    Json bad = InfoReply();
    // A level different from the current 2 makes a partly applied reply visible. In the "level 7"
    // case the edit then overwrites it.
    bad["level"] = 3;
    c.edit(bad);
    h.tc.server->answers["RequestDuoBaoInfo"] = bad;
    // Counted before the reopening, so that exactly one error can be demanded of the bad reply.
    const std::size_t errors = h.tc.host->log.Count(LogLevel::Error);
    ASSERT_TRUE(h.tc.Tap("Desposer/BackBtn"));
    // Reopening makes the panel ask for its info again, and this time the broken answer comes
    // back.
    h.Open();
    EXPECT_TRUE(h.tc.IsShown("Desposer"));
    EXPECT_EQ(h.Panel().Info()->level, level);
    EXPECT_EQ(h.tc.host->log.Count(LogLevel::Error), errors + 1);
    EXPECT_TRUE(h.tc.host->log.Contains(LogLevel::Error, c.field));
  }
}

TEST(Desposer, UnreadableHuntRepliesChangeNothing) {
  // A box number out of range, a negative price, and a good head with an award that cannot be
  // read. The last one shows that the awards are checked before the price is taken or the level is
  // changed.
  const Json cases[] = {{{"gem", 1200}, {"level", 3}, {"box", {7}}},
                        {{"gem", -1}, {"level", 3}, {"box", {1}}},
                        {{"gem", 1200}, {"level", 3}, {"box", {1}}, {"awards", {{"x", 3}}}}};
  for (const Json& reply : cases) {
    SCOPED_TRACE(reply.dump());
    Hunt h;
    h.Open();
    const int64_t gems = h.User().GetGem();
    ASSERT_TRUE(h.tc.Tap(Hunt::Page1("Center/CostTip")));
    h.Answer("RequestDuoBaoRider", reply);
    EXPECT_EQ(h.User().GetGem(), gems);
    EXPECT_EQ(h.Panel().Info()->level, 2);
    // A rejected reply must also end the hunt, or the panel would ignore taps from then on.
    EXPECT_TRUE(h.Panel().Free());
    EXPECT_TRUE(h.tc.host->log.Contains(LogLevel::Error, "RequestDuoBaoRider"));
  }
}

}  // namespace
