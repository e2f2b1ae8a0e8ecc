// The mysterious treasure as a player meets it: the gate, the box page's counts and prices, an opening with
// its award page, the double claim, digging on with the found-box scene, the week's ranking, the home dot
// from login on, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/events/MysteriousTrePanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// The state reply for one day. `box` is 1 for bronze, 2 for silver and 3 for gold; `digCount` is
// the openings used and `flushCount` the digs used. `rank` counts from 0, so the default 5 is
// displayed as 6.
Json Info(int64_t box, int64_t digCount, int64_t flushCount, int64_t score = 340, int64_t rank = 5) {
  return {{"box", box}, {"digCount", digCount}, {"flushCount", flushCount}, {"score", score}, {"rank", rank}};
}
Json Award(int64_t id, int64_t count) { return {{"hid", 0}, {"id", id}, {"count", count}}; }

// The event account ("eventer": lord 65, VIP 9, 30,000 gems) at a lord and VIP level, its day's state
// answered with `info` whenever it is asked.
class Treasure {
public:
  // The answer is installed before the login because the module reads its state then, not when the
  // window opens. VIP and lord level are changed inside the login reply for the same reason: they
  // are in place from the first read on.
  explicit Treasure(Json info = Info(2, 2, 9), int64_t vip = 9, int64_t level = 65) {
    tc.server->answers["RequestTreasureInfo"] = std::move(info);
    testsupport::LogInWith(tc, "eventer", [&](Json& r) {
      r["role"]["vip"] = vip;
      r["role"]["level"] = level;
    });
  }
  void Open() {
    client::MysteriousTrePanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  std::string T(const std::string& path) const { return tc.Text("MysteriousTre/" + path); }
  bool Shown(const std::string& path) const { return tc.IsShown("MysteriousTre/" + path); }
  ::testing::AssertionResult Tap(const std::string& path) { return tc.Tap("MysteriousTre/" + path); }
  // Answers the last request of that name (the fake server answers none of these by itself).
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Stricter than a look at the colour: the node must be greyed and also refuse taps. An absent
  // node gives false.
  bool Grey(const std::string& path) const {
    const host::Node* n = tc.host->scene.Resolve("Canvas/Windows/MysteriousTre/" + path);
    return n && n->grey && !n->takesTaps;
  }
  // The count of the floating strip's cell i.
  std::string StripCount(std::size_t i) {
    // The cells count from 0. Any missing step on the way, from the strip to the text, gives an
    // empty string, so a comparison with a number fails instead of crashing.
    const host::Node* cells = tc.Under("AuxEx").Node("FloatAwards/Cells");
    const host::Node* cell = cells && i < cells->children().size() ? cells->GetChild(i) : nullptr;
    const host::Node* count = cell ? cell->Find("Count") : nullptr;
    return count && count->Get<host::Text>() ? count->Get<host::Text>()->text : "";
  }
  client::MysteriousTrePanel& Screen() { return tc.Get<client::MysteriousTrePanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }

  TestClient tc;
};

// The mode screens' table: a paid opening takes the reply's gems, even after the screen hid.
const bool kTreasureRow = testsupport::AddModeRow({
    .panel = "MysteriousTre",
    .account = "eventer",
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestTreasureInfo");  // each showing's read is the table's to answer
      return nullptr;
    },
    .open = [](TestClient& tc) { client::MysteriousTrePanelCreate(*tc.client); },
    .stateRequest = "RequestTreasureInfo",
    .stateReply = Info(2, 3, 0),
    .staleReply = Info(2, 0, 0),
    .lookPath = "OpenArea/Times",
    .lookText = "剩余開啟次數: 50次",
    .act = [](TestClient& tc) { return tc.Tap("MysteriousTre/OpenArea/OpenBtn"); },
    .actionRequest = "RequestTreasureDig",
    .actionReply = {{"result", ""}, {"gem", 100}, {"awards", Json::array()}},
    .costItem = 10,
    .costChange = -100,
});

// Level 61 is the last one below the gate, so together with the VIP 9 account it shows that the
// lord's level alone decides.
TEST(MysteriousTre, BelowLevelSixtyTwoOnlyTheGateToastShows) {
  Treasure t(Info(2, 2, 9), 9, 61);
  t.Open();
  EXPECT_FALSE(t.tc.IsShown("MysteriousTre"));
  EXPECT_EQ(t.tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>62</color>級開啟");
}

TEST(MysteriousTre, TheBoxPageCountsOpeningsAndDigsAndPricesThem) {
  struct Case {
    std::string what;
    Json info;
    int64_t vip;
    std::string openTimes;
    std::string openCost;  // empty: no price shown
    bool openGrey;
    std::string digTimes, digCost, digCount;  // empty cost: no price and no count
  };
  // Three openings and ten digs are free each day. Openings: 2 used leave 1 free, 3 used leave 50
  // paid, and 53 used are the end. Paid digs depend on VIP: none at 3, and at VIP 9 the rows fit
  // 18, since 12 used leave 10 + 18 - 12 = 16 and 21 used leave 7.
  const Case cases[] = {
      {"one free opening left", Info(2, 2, 9), 9, "今日免費次數: 1次", "", false, "今日免費次數: 1次", "",
       ""},
      {"the first paid opening", Info(2, 3, 0), 9, "剩余開啟次數: 50次", "100", false, "今日免費次數: 10次",
       "", ""},
      {"the day's openings used", Info(1, 53, 0), 9, "開啟次數已達上限", "", true, "今日免費次數: 10次", "",
       ""},
      {"no paid digs below VIP 4", Info(1, 0, 10), 3, "今日免費次數: 3次", "", false, "挖掘次數已達上限", "",
       ""},
      {"the third paid dig on silver", Info(2, 0, 12), 9, "今日免費次數: 3次", "", false, "當前會員等級9級",
       "40", "剩余挖掘次數: 16次"},
      {"a paid dig past the price list", Info(3, 0, 21), 9, "今日免費次數: 3次", "", false, "當前會員等級9級",
       "-", "剩余挖掘次數: 7次"},
  };
  // State is read at login, so each row needs its own client.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Treasure t(c.info, c.vip);
    t.Open();
    EXPECT_EQ(t.T("OpenArea/Times"), c.openTimes);
    EXPECT_EQ(t.Shown("OpenArea/Price"), !c.openCost.empty());
    if (!c.openCost.empty()) {
      EXPECT_EQ(t.T("OpenArea/Price/Num"), c.openCost);
    }
    EXPECT_EQ(t.Grey("OpenArea/OpenBtn"), c.openGrey);
    EXPECT_EQ(t.T("DigArea/Times"), c.digTimes);
    // Price and remaining count appear together, and only once the free digs are gone and paid
    // ones are left; one flag in the table therefore covers both.
    EXPECT_EQ(t.Shown("DigArea/Price"), !c.digCost.empty());
    EXPECT_EQ(t.Shown("DigArea/Count"), !c.digCost.empty());
    if (!c.digCost.empty()) {
      EXPECT_EQ(t.T("DigArea/Price/Num"), c.digCost);
      EXPECT_EQ(t.T("DigArea/Count"), c.digCount);
    }
    EXPECT_EQ(t.T("Figures/Rank"), "6");
    EXPECT_EQ(t.T("Figures/Score"), "340");
  }
}

TEST(MysteriousTre, AFreeOpeningPaysItsAwardsShowsThemAndMovesOnToTheNextBox) {
  Treasure t;
  t.Open();
  // Item 50 is the fragment the awards below pay out. Both balances are compared by difference, so
  // the account's starting amounts do not matter.
  const int64_t gems = t.User().GetGem(), stones = t.User().GetItem(50);
  ASSERT_TRUE(t.Tap("OpenArea/OpenBtn"));
  // Calls the handler directly, bypassing whatever the button shows while the first request is
  // pending.
  t.Screen().RequestOpenBox();  // a second opening waits for the first
  ASSERT_EQ(t.tc.server->Count("RequestTreasureDig"), 1u);
  // Drops everything the login reported, so the checks after the reply see the calls it caused.
  t.tc.host->sdk.ClearCalls();
  // The null `result` means success and `gem` 0 means nothing was paid. The awards include item
  // 10, which is the gems themselves, so the balance rises by 30 and that amount is reported as a
  // reward.
  t.Answer("RequestTreasureDig", {{"result", nullptr},
                                  {"gem", 0},
                                  {"awards", Json::array({Award(50, 20), Award(10, 30), Award(101, 10)})}});
  EXPECT_EQ(t.User().GetItem(50), stones + 20);
  EXPECT_EQ(t.User().GetGem(), gems + 30);
  EXPECT_EQ(t.tc.host->sdk.LastCall("OnTDPurchase"), nullptr) << "a free opening reports no purchase";
  ASSERT_NE(t.tc.host->sdk.LastCall("OnTDReward"), nullptr);
  EXPECT_EQ(t.tc.host->sdk.LastCall("OnTDReward")->args, Json::array({30.0, "神秘寶藏開啟寶箱獲得"}));
  // Raised from 2 to 3 by the screen itself; the state is not read again until the awards are
  // claimed.
  EXPECT_EQ(t.Screen().infos().digCount, 3);
  // The award page: the silver fragments, the awards, and the double claim at VIP 9.
  EXPECT_FALSE(t.Shown("OpenArea"));
  EXPECT_FALSE(t.Shown("Box"));
  EXPECT_TRUE(t.Shown("Fragment"));
  EXPECT_TRUE(t.Shown("ClaimArea/Grid/Award1"));
  EXPECT_EQ(t.T("ClaimArea/Grid/Award1/Count"), "20");
  EXPECT_TRUE(t.Shown("ClaimArea/Grid/Award3"));
  // Three awards fill three slots, and the fourth must be hidden.
  EXPECT_FALSE(t.Shown("ClaimArea/Grid/Award4"));
  EXPECT_TRUE(t.Shown("ClaimArea/DoubleBtn"));
  EXPECT_EQ(t.T("ClaimArea/DoubleBtn/Price/Num"), "100");
  EXPECT_FALSE(t.Shown("ClaimArea/Tip"));
  // The figure runs up over time, so the clock has to pass the end of the animation. A silver box
  // adds 20 points: 340 + 20 = 360.
  t.tc.Advance(1.1);
  EXPECT_EQ(t.T("Figures/Score"), "360") << "the score counts up by the box's points";
  // The claim floats the same awards, reads the state again and plays the found-box scene.
  t.tc.server->answers["RequestTreasureInfo"] = Info(3, 3, 9);
  ASSERT_TRUE(t.Tap("ClaimArea/ClaimBtn"));
  t.tc.Frame();
  t.tc.Frame();
  EXPECT_FALSE(t.Shown("ClaimArea"));
  EXPECT_TRUE(t.tc.IsShown("AuxEx/FloatAwards"));
  EXPECT_TRUE(t.Shown("Digger"));
  EXPECT_EQ(t.T("Tip"), "恭喜您發現金寶箱");
  // The awards were already paid when the opening was answered; the claim merely shows them.
  EXPECT_EQ(t.User().GetItem(50), stones + 20) << "a single claim adds nothing more";
  // The box page returns after the scene has run its course. With 3 openings used the next one is
  // paid, and gold costs 200 where silver cost 100.
  t.tc.Advance(1.1);
  EXPECT_FALSE(t.Shown("Digger"));
  EXPECT_TRUE(t.Shown("Box"));
  EXPECT_EQ(t.T("OpenArea/Times"), "剩余開啟次數: 50次");
  EXPECT_EQ(t.T("OpenArea/Price/Num"), "200");
}

TEST(MysteriousTre, BelowVipNineOnlyTheClaimShowsAndFromNineTheDoubleTakesTheBoxCost) {
  {
    // VIP 8 is the last level without the double claim. In its place the tip is shown, and the
    // plain claim remains available.
    Treasure t(Info(2, 2, 9), 8);
    t.Open();
    ASSERT_TRUE(t.Tap("OpenArea/OpenBtn"));
    t.Answer("RequestTreasureDig", {{"result", ""}, {"awards", Json::array({Award(50, 5)})}});
    EXPECT_FALSE(t.Shown("ClaimArea/DoubleBtn"));
    EXPECT_TRUE(t.Shown("ClaimArea/Tip"));
    EXPECT_TRUE(t.Shown("ClaimArea/ClaimBtn"));
  }
  Treasure t;
  t.Open();
  ASSERT_TRUE(t.Tap("OpenArea/OpenBtn"));
  t.Answer("RequestTreasureDig", {{"result", ""}, {"awards", Json::array({Award(50, 5)})}});
  // Noted after the opening was paid, so the differences below belong to the double claim alone.
  const int64_t gems = t.User().GetGem(), stones = t.User().GetItem(50);
  t.tc.server->answers["RequestTreasureInfo"] = Info(1, 3, 9);
  ASSERT_TRUE(t.Tap("ClaimArea/DoubleBtn"));
  // The reply carries no gem amount; the 100 taken comes from the client's own price for a silver
  // box, the one shown on the button.
  t.Answer("RequestTreasureDouble", {{"result", ""}, {"awards", Json::array({Award(50, 5)})}});
  EXPECT_EQ(t.User().GetItem(50), stones + 5);
  EXPECT_EQ(t.User().GetGem(), gems - 100);
  EXPECT_EQ(t.tc.host->sdk.LastCall("OnTDPurchase")->args, Json::array({"神秘寶藏雙倍領取花費", 1.0, 100.0}));
  // The strip shows both copies.
  EXPECT_EQ(t.StripCount(0), "10");
  t.tc.Frame();
  EXPECT_EQ(t.T("Tip"), "恭喜您發現銅寶箱");
}

TEST(MysteriousTre, DiggingOnTakesTheRepliesGemsAndAtTheLimitOffersTheRechargeScreen) {
  // Ten digs used means the free ones are gone, so the next dig is a paid one.
  Treasure t(Info(2, 0, 10), 4);  // VIP 4: five paid digs
  t.Open();
  const int64_t gems = t.User().GetGem();
  ASSERT_TRUE(t.Tap("DigArea/DigBtn"));
  t.tc.host->sdk.ClearCalls();
  // The cost is taken from the reply: with `gem` 0 nothing is charged or reported, even though the
  // page had a price.
  t.Answer("RequestTreasureFlush", {{"result", ""}, {"gem", 0}, {"box", 3}});
  EXPECT_EQ(t.tc.host->sdk.LastCall("OnTDPurchase"), nullptr)
      << "a dig that cost nothing reports no purchase";
  EXPECT_EQ(t.Screen().infos().box, 3);
  // The reply holds no count, so the screen adds the dig itself, from 10 to 11, and takes the new
  // box kind from the reply.
  EXPECT_EQ(t.Screen().infos().flushCount, 11);
  EXPECT_EQ(t.T("Tip"), "恭喜您發現金寶箱");
  // Lets the found-box scene end; until then the box page with its dig button is not back.
  t.tc.Advance(1.1);
  EXPECT_EQ(t.T("DigArea/Price/Num"), "60") << "gold's second price";
  ASSERT_TRUE(t.Tap("DigArea/DigBtn"));
  // 60 gems are charged this time, matching the price on show, and the purchase report carries the
  // same figure.
  t.Answer("RequestTreasureFlush", {{"result", ""}, {"gem", 60}, {"box", 1}});
  EXPECT_EQ(t.User().GetGem(), gems - 60);
  EXPECT_EQ(t.tc.host->sdk.LastCall("OnTDPurchase")->args,
            Json::array({"神秘寶藏請求繼續挖掘花費", 1.0, 60.0}));
  // A refused dig only toasts.
  t.tc.Advance(1.1);
  ASSERT_TRUE(t.Tap("DigArea/DigBtn"));
  // Any text in `result` is a refusal and is shown as it stands. The count stays at 12 and the box
  // stays bronze.
  t.Answer("RequestTreasureFlush", {{"result", "鑽石不足"}});
  EXPECT_EQ(t.tc.LastToast(), "鑽石不足");
  EXPECT_EQ(t.Screen().infos().flushCount, 12);
  EXPECT_EQ(t.Screen().infos().box, 1);
  // At the day's limit the dig button asks to raise the VIP level instead.
  Treasure limit(Info(2, 0, 10), 3);
  limit.Open();
  // Unlike the opening button at its limit, which is greyed, this one keeps taking taps, because
  // it now leads to the recharge offer.
  ASSERT_TRUE(limit.Tap("DigArea/DigBtn"));
  EXPECT_EQ(limit.tc.server->Count("RequestTreasureFlush"), 0u);
  EXPECT_EQ(limit.tc.Text("AuxEx/Tip01/Content"), "挖寶次數已用完，是否升級會員獲得更多挖寶次數");
  ASSERT_TRUE(limit.tc.Tap("AuxEx/Tip01/ok"));
  limit.tc.Frame();
  limit.tc.Frame();
  EXPECT_TRUE(limit.tc.IsShown("ChargeEx"));
  // A VIP level gained while the box page shows redraws it with the new level's digs.
  limit.tc.host->panels.ClosePanel("ChargeEx");
  // The role has to be changed before the event is broadcast, as the redraw reads the level from
  // it. Five paid digs at VIP 4 and none used leave 5.
  limit.User().role.vip = 4;
  limit.tc.host->hub.Broadcast(client::VipLevelUp{3, 4});
  EXPECT_EQ(limit.T("DigArea/Times"), "當前會員等級4級");
  EXPECT_EQ(limit.T("DigArea/Count"), "剩余挖掘次數: 5次");
}

TEST(MysteriousTre, TheRankPopupShowsTheOwnEntryItsBracketAndEveryRow) {
  // Ranks count from 0 here too. The list includes a name with markup, the player's own id and a
  // rank far down, each checked in its row below.
  const Json others = Json::array({{{"id", 7}, {"name", "<b>甲</b>"}, {"rank", 0}, {"score", 3200}},
                                   {{"id", 10070001}, {"name", "流雲"}, {"rank", 1}, {"score", 3100}},
                                   {{"id", 9}, {"name", "丙"}, {"rank", 2}, {"score", 3000}},
                                   {{"id", 11}, {"name", "丁"}, {"rank", 600}, {"score", 10}}});
  struct Case {
    std::string what;
    Json own;
    std::string text;
    bool rewards;
  };
  // The shown rank is one more than the sent one: 0 reads 1 and 499 reads 500. The value 9998 is a
  // marker for not being ranked and is not converted.
  const Case cases[] = {
      {"rank 0 is the first",
       {{"id", 10070001}, {"rank", 0}, {"score", 3100}},
       "本周排行: 1\n本周積分: 3100",
       true},
      {"rank 9998 is not ranked",
       {{"id", 10070001}, {"rank", 9998}, {"score", 15}},
       "本周排行: 未上榜\n本周積分: 15",
       false},
      {"past the last bracket",
       {{"id", 10070001}, {"rank", 499}, {"score", 20}},
       "本周排行: 500\n本周積分: 20",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Treasure t;
    t.Open();
    ASSERT_TRUE(t.Tap("RankBtn"));
    t.Screen().ShowRankPop();  // a second asking waits for the first
    ASSERT_EQ(t.tc.server->Count("RequestTreasureRank"), 1u);
    // The player's own entry travels as the last element of `ranks`. It goes to the popup's header
    // and is not a row, so five entries leave the four rows counted below.
    Json ranks = others;
    ranks.push_back(c.own);
    t.Answer("RequestTreasureRank", {{"result", ""}, {"ranks", ranks}});
    EXPECT_TRUE(t.Shown("RankPop"));
    EXPECT_EQ(t.T("RankPop/Own"), c.text);
    EXPECT_EQ(t.T("RankPop/Tip"), "前十名達到3000積分玩家可獲得特殊獎勵");
    EXPECT_EQ(t.Shown("RankPop/OwnRewards1"), c.rewards);
    if (c.rewards) {
      EXPECT_EQ(t.T("RankPop/OwnRewards1/Slot1/Count"), "3000");
      EXPECT_EQ(t.T("RankPop/OwnRewards2/Slot1/Count"), "10");
      // The ranking also refreshes the main page: its rank figure was 6 from the state read and
      // now follows the own entry.
      EXPECT_EQ(t.T("Figures/Rank"), "1");
    }
    ASSERT_EQ(t.Screen().ranks().size(), 4u);
    const std::string row = "RankPop/List/Viewport/Content/";
    EXPECT_EQ(t.T(row + "0/Name"), client::EscapeRichText("<b>甲</b>"));
    // The row is recognised as the player's by its id, 10070001, and coloured; it stays in the
    // list besides the own entry in the header.
    EXPECT_EQ(t.T(row + "1/Name"), "<color=#00FE30FF>流雲</color>");
    EXPECT_EQ(t.T(row + "2/Score"), "3000");
    EXPECT_TRUE(t.Shown(row + "2/Rewards1"));
    // Rank 2 is third place, with a smaller first reward than the 3000 of the top place.
    EXPECT_EQ(t.T(row + "2/Rewards1/Slot1/Count"), "2000");
    // A rank past the last bracket shows no rewards, with its line.
    EXPECT_FALSE(t.Shown(row + "3/Rewards1"));
    // The line reports the rank after the conversion, 600 + 1 = 601.
    EXPECT_TRUE(t.tc.Logged(host::LogLevel::Error, "error: set mysterious item , rank is invalid :601"));
    ASSERT_TRUE(t.Tap("RankPop/Bg"));
    EXPECT_FALSE(t.Shown("RankPop"));
  }
}

TEST(MysteriousTre, ARefusalToastsFreesTheButtonAndChangesNothing) {
  Treasure t;
  t.Open();
  const int64_t gems = t.User().GetGem();
  ASSERT_TRUE(t.Tap("OpenArea/OpenBtn"));
  // The reply names a cost, but a refused opening must not charge it: `result` is judged before
  // anything else is applied.
  t.Answer("RequestTreasureDig", {{"result", "寶箱已開啟"}, {"gem", 100}});
  EXPECT_EQ(t.tc.LastToast(), "寶箱已開啟");
  EXPECT_EQ(t.User().GetGem(), gems);
  EXPECT_EQ(t.Screen().infos().digCount, 2);
  EXPECT_TRUE(t.Shown("OpenArea"));
  // The second tap proves that the refusal released the button, as the request count rises to 2.
  // That request is left open for the disconnect below.
  ASSERT_TRUE(t.Tap("OpenArea/OpenBtn"));
  EXPECT_EQ(t.tc.server->Count("RequestTreasureDig"), 2u);
  // A disconnect frees it too, and the module's own state read.
  t.tc.server->answers.erase("RequestTreasureInfo");
  t.tc.host->hub.Broadcast(client::kNextDay);
  EXPECT_TRUE(t.Screen().InfoPending());
  t.tc.server->Drop();
  t.tc.Frame();
  t.tc.Frame();
  EXPECT_FALSE(t.Screen().ActionBusy());
  EXPECT_FALSE(t.Screen().InfoPending());
}

TEST(MysteriousTre, TheHomeDotLightsOnceWhenTheLordReachesTheGateWithFreeCountsLeft) {
  // Level 61 with no opening or dig used: the free counts alone would light the dot, and the gate
  // is what holds it back.
  Treasure t(Info(2, 0, 0), 9, 61);
  EXPECT_TRUE(t.Screen().Ready()) << "the state is read at login below the gate too";
  // The dot has been evaluated and is off, as opposed to never having been evaluated.
  EXPECT_EQ(t.Screen().Dot().Last(), false);
  std::vector<bool> dots;
  // Declared after `dots`, so it is destroyed first and the listener's owner is gone before the
  // vector it writes to.
  host::Lifetime owner;
  t.tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
    // The hub carries the dots of other screens as well, and `on` may be unset, so both are
    // checked before an entry is recorded.
    if (e.key == "MysteriousTre" && e.on) dots.push_back(*e.on);
  });
  // The level goes into the role first and the event follows. Passing from 62 to 63 changes
  // nothing for the dot, so it must not be announced a second time.
  t.User().role.level = 62;
  t.tc.host->hub.Broadcast(client::LordLevelUp{61, 62});
  t.User().role.level = 63;
  t.tc.host->hub.Broadcast(client::LordLevelUp{62, 63});
  EXPECT_EQ(dots, std::vector<bool>{true});
  EXPECT_TRUE(t.tc.IsShown("Main/Top/神秘寶藏/red") || !t.tc.IsShown("Main"));
  // Every free count used: off after the next read.
  t.tc.server->answers["RequestTreasureInfo"] = Info(2, 3, 10);
  t.tc.host->hub.Broadcast(client::kNextDay);
  t.tc.Frame();
  t.tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
}

TEST(MysteriousTre, RepliesThatCannotBeTrustedWriteOneLineAndChangeNothing) {
  struct Case {
    std::string what, request;
    Json reply;
    std::string line;
  };
  // One wrong value, one wrong type, one wrong array element and one missing field. The ranking's
  // bad entry is the last, the place of the player's own entry.
  const Case cases[] = {
      {"a box of kind 7", "RequestTreasureInfo", Info(7, 0, 0), "'box' is 7, not a box kind 1 to 3"},
      {"a text count",
       "RequestTreasureInfo",
       {{"box", 1}, {"digCount", "x"}, {"flushCount", 0}, {"score", 0}, {"rank", 0}},
       "'digCount' is \"x\""},
      {"a ranking whose last entry is no object",
       "RequestTreasureRank",
       {{"result", ""}, {"ranks", Json::array({{{"id", 1}, {"rank", 0}}, 5})}},
       "'ranks[1]' is 5, not an object"},
      {"a dig without its box", "RequestTreasureFlush", {{"result", ""}, {"gem", 0}}, "'box' is absent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Treasure t(Info(2, 2, 9));
    t.Open();
    // Removed after the opening, so the screen holds a good state with box 2, while the read
    // provoked below waits for the spoilt reply.
    t.tc.server->answers.erase("RequestTreasureInfo");
    // Clears earlier lines, so an error found afterwards comes from this case.
    t.tc.host->log.Clear();
    // Each request is provoked the way a player or the day change would cause it; the bad reply
    // then answers a request that is really pending.
    if (c.request == "RequestTreasureRank")
      ASSERT_TRUE(t.Tap("RankBtn"));
    else if (c.request == "RequestTreasureFlush")
      ASSERT_TRUE(t.Tap("DigArea/DigBtn"));
    else
      t.tc.host->hub.Broadcast(client::kNextDay);
    t.tc.Frame();
    t.Answer(c.request, c.reply);
    EXPECT_TRUE(t.tc.Logged(host::LogLevel::Error, c.request)) << c.request;
    EXPECT_TRUE(t.tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    // These are the values of the good state from the login. A reply is checked as a whole before
    // it is applied, so a bad field must not leave the others half written.
    EXPECT_EQ(t.Screen().infos().box, 2);
    EXPECT_EQ(t.Screen().infos().flushCount, 9);
    EXPECT_EQ(t.Screen().infos().digCount, 2);
    EXPECT_FALSE(t.Shown("RankPop"));
    // A refused reply still ends the request: were the action left pending, the buttons would stay
    // blocked.
    EXPECT_FALSE(t.Screen().ActionBusy());
  }
}

}  // namespace
