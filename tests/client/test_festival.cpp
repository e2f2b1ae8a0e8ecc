// The festival and the artifact recharge event as a player meets them: their buttons and dots fed from
// login on, the festival's four tabs with their claims and exchange, credited recharges and gems spent,
// the artifact bar and its tiers, the prize preview, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/events/ArtChargePanel.h"
#include "client/view/events/FestivalPanel.h"
#include "client/view/events/Open.h"
#include "client/view/login/LoginPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ArtChargePanel;
using client::FestivalPanel;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// A node by its whole path ("Festival/List/...").
host::Node* NodeAt(TestClient& tc, const std::string& path) {
  // The part before the first slash names the screen and the rest is looked up inside it:
  // "Festival/Tabs/Login/Red" searches the Festival screen for "Tabs/Login/Red". The path
  // therefore needs at least one slash. The result may be null when no such node exists.
  const auto k = path.find('/');
  return tc.Under(path.substr(0, k)).Node(path.substr(k + 1));
}

// Makes one login day per value, in order, where 1 marks a claimed day and 0 an open one. The
// rewards are a flat list of id and count pairs, here 1000 of item 11 and 5 of item 10000001.
Json Logons(std::vector<int> used) {
  Json list = Json::array();
  for (int u : used) list.push_back({{"used", u}, {"rewards", {11, 1000, 10000001, 5}}});
  return list;
}

// The festival of the sample world: four login days, the first two claimed, 620 gems spent.
Json FestivalReply() {
  // The numbers are picked so that each tab has something on both sides of its limit: 620 spent
  // reaches the 500 row but not the 1000 row, and the sale has 1 of 5 used, leaving 4. The start
  // day is text and the end day a number, so both forms must be readable. Flag 0 marks the
  // festival; the artifact event comes in the same kind of reply with flag 1.
  return {{"result", ""},
          {"flag", 0},
          {"name", "春節"},
          {"desc", "春節快樂"},
          {"coins", {10000001, 120, 10000002, 8}},
          {"spend", 620},
          {"islog", 0},
          {"start", "20270128"},
          {"end", 20270203},
          {"festLogons", Logons({1, 1, 0, 0})},
          {"festSingles",
           Json::array({{{"cost", 6}, {"count", 0}, {"limit", 3}, {"used", 0}, {"reward", {10, 60}}},
                        {{"cost", 30}, {"count", 0}, {"limit", 2}, {"used", 0}, {"reward", {10, 300}}}})},
          {"festSpends", Json::array({{{"spend", 500}, {"used", 0}, {"reward", {11, 50000}}},
                                      {{"spend", 1000}, {"used", 0}, {"reward", {50, 30}}}})},
          {"festSales",
           Json::array(
               {{{"price", {10000001, 20, 10000002, 1}}, {"goods", {50, 5}}, {"limit", 5}, {"used", 1}}})}};
}

// The defaults make an unclaimed tier that pays 1000 of item 11, so a test spells out only the
// parts it depends on.
Json Tier(int64_t cost, int used = 0, int64_t id = 11, int64_t count = 1000) {
  return {{"cost", cost}, {"used", used}, {"reward", {id, count}}};
}
// The first argument is the amount already recharged, which is measured against each tier's cost.
// Both are in the same unit.
Json ArtifactReply(int64_t cum, Json tiers) {
  return {{"result", ""}, {"flag", 1}, {"cum", cum}, {"end", "20270203"}, {"festCums", std::move(tiers)}};
}

// A logged-in client with a prepared event reply. Both the festival and the artifact panel read
// the same request and each takes only the event meant for it, so one reply decides what both of
// them show.
class Events {
public:
  explicit Events(Json info = FestivalReply(), testsupport::TestOptions options = {})
      : tc(std::move(options)) {
    Start(std::move(info));
  }

  // The answer has to be in place before the login, because the panels ask for the event during it
  // and not when their screens open.
  void Start(Json info) {
    tc.server->answers["RequestFestivalInfo"] = std::move(info);
    testsupport::LogInWith(tc);
  }
  // The feeders read the event again, as they do at a new day.
  void Refresh(Json info) {
    tc.server->answers["RequestFestivalInfo"] = std::move(info);
    Festival().Refresh();
    Artifact().Refresh();
    // The requests and their replies need frames to pass through before a test can look at the
    // outcome.
    tc.Frame();
    tc.Frame();
  }
  void OpenFestival() {
    client::FestivalPanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  void OpenArtifact() {
    client::ArtChargePanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  // Answers the last `name` with `body` (its `seq` and an empty `result` added).
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  // The position is the place on screen, counted from 0, and not the row's index in the reply. On
  // the login tab the two differ, since the list starts at the first open day.
  static std::string Cell(int position, const std::string& part) {
    return "Festival/List/Viewport/Content/" + std::to_string(position) + "/" + part;
  }
  // A button can be visible and still refuse the player, so this asks for a node that exists, is
  // not greyed and accepts taps. A missing node counts as not usable.
  bool Usable(const std::string& path) {
    const host::Node* n = NodeAt(tc, path);
    return n && !n->grey && n->takesTaps;
  }
  FestivalPanel& Festival() { return tc.Get<FestivalPanel>(); }
  ArtChargePanel& Artifact() { return tc.Get<ArtChargePanel>(); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }

  TestClient tc;
};

// ---- The festival ----

TEST(Festival, ItsButtonAndDotDecidedBeforeTheStageScreenExistsShowWhenItStarts) {
  // This test builds its client by hand, because the fixture logs in at once and the listener has
  // to be in place before the event is first read.
  TestClient tc;
  std::vector<bool> announced;
  host::Lifetime owner;
  tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [&](const client::InitSceneRedPoint& e) {
    // Only the festival's own key is collected, and an announcement without a value counts as off.
    // The exact list compared below also catches a second announcement.
    if (e.key == "Festival") announced.push_back(e.on.value_or(false));
  });
  tc.server->answers["RequestFestivalInfo"] = FestivalReply();
  tc.Boot();
  auto& login = tc.Get<client::LoginPanel>();
  login.curServer = {.id = 4, .name = "雲夢澤", .status = "火爆", .host = "127.0.0.1:9000"};
  login.hasCurServer = true;
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  // Read before any stage screen: the festival runs and its login day is open.
  tc.host->hub.Broadcast(client::kInitRedPoint);
  tc.Frame();
  tc.Frame();
  EXPECT_EQ(announced, std::vector<bool>{true});
  // The read at the stage's start stays unanswered: what shows was decided before.
  tc.server->answers.erase("RequestFestivalInfo");
  Json reply = testsupport::AccountLoginReply("midgame");
  // The reply carries the number of the login request that is waiting, so that the client can
  // match the two.
  reply["seq"] = tc.server->Last("RequestLogin")->body["seq"];
  tc.server->Send("RequestLogin", reply);
  tc.Advance(1);
  EXPECT_TRUE(tc.IsShown("Scene/ui/huodong/jierihuodongbtn"));
  // This reads the dot's own switch, apart from whether the nodes above it are visible.
  EXPECT_TRUE(NodeAt(tc, "Scene/ui/huodong/jierihuodongbtn/red")->activeSelf());
}

TEST(Festival, TheScreenShowsItsDaysCoinsAndTheLoginDaysFromTheFirstOpenOneWrapping) {
  Events e;
  e.OpenFestival();
  ASSERT_TRUE(e.tc.IsShown("Festival"));
  // The event days carry no time of day: the first one opens at midnight and the last one runs to
  // its final minute, so the end day still counts in full.
  EXPECT_EQ(e.tc.Text("Festival/Event/Start"), "2027-01-28 00:00");
  EXPECT_EQ(e.tc.Text("Festival/Event/End"), "2027-02-03 23:59");
  EXPECT_EQ(e.tc.Text("Festival/Event/Coin1/Count"), "120");
  EXPECT_EQ(e.tc.Text("Festival/Event/Coin2/Count"), "8");
  EXPECT_EQ(e.tc.Get<client::GameUser>().GetItem(10000001), 120) << "the coins are written into the bag";
  // The login tab first: day 3, 4, then the claimed 1 and 2.
  const char* titles[] = {"活動期間累計登錄3天", "活動期間累計登錄4天", "活動期間累計登錄1天",
                          "活動期間累計登錄2天"};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(e.tc.Text(Events::Cell(p, "Title")), titles[p]) << p;
  EXPECT_TRUE(e.Usable(Events::Cell(0, "Btn")));
  EXPECT_FALSE(e.Usable(Events::Cell(1, "Btn"))) << "only today's day can be claimed";
  EXPECT_TRUE(e.tc.IsShown(Events::Cell(2, "Done")));
  EXPECT_FALSE(e.tc.IsShown(Events::Cell(2, "Btn")));

  // Two taps, one claim; the day moves on and the tab's dot goes.
  ASSERT_TRUE(e.tc.Tap(Events::Cell(0, "Btn")));
  // The outcome of the second tap is left open, since a refused tap is as good as an ignored one.
  // What counts is that a single request went out.
  e.tc.Tap(Events::Cell(0, "Btn"));
  EXPECT_EQ(e.Sent("RequestFestivalGet"), 1u);
  // The whole body is compared, which also shows that a login claim sends no row index. The single
  // recharge and artifact claims below do send one, next to their own mode.
  EXPECT_EQ(e.tc.server->Last("RequestFestivalGet")->body,
            (Json{{"mode", 0}, {"seq", e.tc.server->Last("RequestFestivalGet")->body["seq"]}}));
  e.Answer("RequestFestivalGet", {{"awards", Json::array({{{"id", 11}, {"count", 1000}, {"hid", 0}}})}});
  EXPECT_TRUE(e.Festival().LoggedToday());
  EXPECT_EQ(e.tc.Text(Events::Cell(0, "Title")), "活動期間累計登錄4天");
  EXPECT_FALSE(e.Usable(Events::Cell(0, "Btn"))) << "claimed today";
  EXPECT_FALSE(e.tc.IsShown("Festival/Tabs/Login/Red"));

  // Past the last day the start row wraps to the first.
  e.Refresh([] {
    // Three days are claimed and today's login is open again, as on the following day, so day 4 at
    // row index 3 becomes the one to claim.
    Json r = FestivalReply();
    r["festLogons"] = Logons({1, 1, 1, 0});
    return r;
  }());
  EXPECT_EQ(e.Festival().LogonStart(), 3u) << "a refresh keeps the start row";
  ASSERT_TRUE(e.tc.Tap(Events::Cell(0, "Btn")));
  e.Answer("RequestFestivalGet", {{"awards", Json::array()}});
  // The claimed row was the last of four, so the next start is (3 + 1) % 4 = 0.
  EXPECT_EQ(e.Festival().LogonStart(), 0u);
}

TEST(Festival, ASingleRechargeRowShowsClaimRechargeOrFinishedByItsCountsAndACreditRaisesItsCount) {
  Events e;
  e.OpenFestival();
  // A row offers a claim while more recharges are counted than claimed. With none waiting it
  // offers a recharge, as long as the limit is not used up. With 2 counted, 2 claimed and a limit
  // of 3, one recharge is still possible; with 3 of 3 claimed the row is finished.
  struct Case {
    int count, used, limit;
    bool claim, charge, done;
  } cases[] = {{0, 0, 3, false, true, false},
               {2, 1, 3, true, false, false},
               {2, 2, 3, false, true, false},
               {3, 3, 3, false, false, true},
               {1, 1, 1, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.used) + " " + std::to_string(c.limit));
    Json r = FestivalReply();
    r["festSingles"] = Json::array(
        {{{"cost", 6}, {"count", c.count}, {"limit", c.limit}, {"used", c.used}, {"reward", {10, 60}}}});
    e.Refresh(r);
    ASSERT_TRUE(e.tc.Tap("Festival/Tabs/Single"));
    EXPECT_EQ(e.tc.Text(Events::Cell(0, "Title")), "活動期間單筆充值6元");
    // What remains is the limit less the claims, not less the recharges: 2 counted and 1 claimed
    // out of 3 shows 2 / 3.
    EXPECT_EQ(e.tc.Text(Events::Cell(0, "Count")),
              "剩余次數:" + std::to_string(c.limit - c.used) + " / " + std::to_string(c.limit));
    EXPECT_EQ(e.tc.IsShown(Events::Cell(0, "ClaimBtn")), c.claim);
    EXPECT_EQ(e.tc.IsShown(Events::Cell(0, "ChargeBtn")), c.charge);
    EXPECT_EQ(e.tc.IsShown(Events::Cell(0, "Done")), c.done);
    // Going back to the login tab makes each case enter the single recharge tab afresh.
    ASSERT_TRUE(e.tc.Tap("Festival/Tabs/Login"));
  }
  // A credited 6-yuan recharge (paid in hundredths) raises the first 6-yuan row, not the 30-yuan one.
  e.Refresh(FestivalReply());
  ASSERT_TRUE(e.tc.Tap("Festival/Tabs/Single"));
  EXPECT_FALSE(e.tc.IsShown("Festival/Tabs/Single/Red"));
  e.tc.host->hub.Broadcast(client::ChangeVipExp{850, 1030, 600});
  e.tc.Frame();
  // The credit of 600 hundredths is 6 yuan and must equal a row's cost to count for it. It is not
  // spread over the rows or added up towards the 30-yuan one.
  EXPECT_EQ(e.Festival().Singles()[0].count, 1);
  EXPECT_EQ(e.Festival().Singles()[1].count, 0);
  EXPECT_TRUE(e.tc.IsShown(Events::Cell(0, "ClaimBtn")));
  EXPECT_TRUE(e.tc.IsShown("Festival/Tabs/Single/Red"));
  ASSERT_TRUE(e.tc.Tap(Events::Cell(0, "ClaimBtn")));
  EXPECT_EQ(e.tc.server->Last("RequestFestivalGet")->body["mode"], 1);
  EXPECT_EQ(e.tc.server->Last("RequestFestivalGet")->body["index"], 0);
}

TEST(Festival, GemsSpentCountTowardsTheSpendRowsAndAnExchangeTakesItsPricesTimesTheCount) {
  Events e;
  e.OpenFestival();
  ASSERT_TRUE(e.tc.Tap("Festival/Tabs/Spend"));
  EXPECT_EQ(e.tc.Text(Events::Cell(0, "Title")), "活動期間累計消費鉆石500鉆");
  // The shown figure stops at the row's target, so 620 spent reads 500 / 500 here and 620 / 1000
  // on the next row.
  EXPECT_EQ(e.tc.Text(Events::Cell(0, "Count")), "累計消費:500 / 500");
  EXPECT_TRUE(e.Usable(Events::Cell(0, "Btn")));
  EXPECT_EQ(e.tc.Text(Events::Cell(1, "Count")), "累計消費:620 / 1000");
  EXPECT_FALSE(e.Usable(Events::Cell(1, "Btn")));
  // Gems spent anywhere raise the figure and open the next row.
  e.tc.Get<client::GameUser>().AddItem(10, -400);
  e.tc.Frame();
  // Taking 400 of item 10 from the bag counts as spending: 620 + 400 = 1020, which passes the 1000
  // row without a new reply from the server.
  EXPECT_EQ(e.Festival().SpendTotal(), 1020);
  EXPECT_TRUE(e.Usable(Events::Cell(1, "Btn")));

  // The exchange: a dialog of at most the four units left; three bought take each price three times.
  ASSERT_TRUE(e.tc.Tap("Festival/Tabs/Sale"));
  EXPECT_EQ(e.tc.Text(Events::Cell(0, "Count")), "累計購買:1 / 5");
  ASSERT_TRUE(e.tc.Tap(Events::Cell(0, "Btn")));
  ASSERT_TRUE(e.tc.IsShown("AuxEx/BuyProp"));
  // The dialog's limit is what the row has left, 5 - 1 = 4. It starts at one unit, so the two taps
  // on the add button make three.
  EXPECT_EQ(e.tc.Text("AuxEx/BuyProp/Tip"), "今日還可以購買4次");
  ASSERT_TRUE(e.tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(e.tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(e.tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  const auto* sent = e.tc.server->Last("RequestFestivalBuy");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["index"], 0);
  EXPECT_EQ(sent->body["count"], 3);
  e.Answer("RequestFestivalBuy", {{"awards", Json::array({{{"id", 50}, {"count", 15}, {"hid", 0}}})}});
  auto& user = e.tc.Get<client::GameUser>();
  // The price holds two coins, and each is taken times the count: 20 × 3 = 60 of the first and 1 ×
  // 3 = 3 of the second. The bag, the event's own coin figures and the row's counter (1 + 3 = 4)
  // all have to follow the same purchase.
  EXPECT_EQ(user.GetItem(10000001), 120 - 60);
  EXPECT_EQ(user.GetItem(10000002), 8 - 3);
  EXPECT_EQ(e.Festival().Coin(1).second, 60);
  EXPECT_EQ(e.tc.Text("Festival/Event/Coin2/Count"), "5");
  EXPECT_EQ(e.tc.Text(Events::Cell(0, "Count")), "累計購買:4 / 5");
}

TEST(Festival, ARefreshWithoutTheFestivalHidesItsButtonAndClearsItsDot) {
  Events e;
  EXPECT_TRUE(e.tc.IsShown("Scene/ui/huodong/jierihuodongbtn"));
  EXPECT_TRUE(NodeAt(e.tc, "Scene/ui/huodong/jierihuodongbtn/red")->activeSelf());
  // A successful reply that names no event means the festival is over. That differs from an
  // unreadable reply, which leaves the running festival as it was.
  e.Refresh({{"result", ""}});
  EXPECT_FALSE(e.Festival().Running());
  EXPECT_FALSE(e.tc.IsShown("Scene/ui/huodong/jierihuodongbtn"));
  EXPECT_FALSE(NodeAt(e.tc, "Scene/ui/huodong/jierihuodongbtn/red")->activeSelf());
  EXPECT_EQ(e.Festival().Dot().Last(), false);
}

// ---- The artifact event ----

TEST(ArtCharge, TheBarStandsAtTheReachedSegmentsAndTheFractionOfTheCurrentOne) {
  // Each tier takes an equal share of the bar, however far apart the costs are. At 200 of 100, 300
  // and 600, one tier is reached and half of the way from 100 to 300 is done, so the bar stands at
  // 1.5 / 3 = 0.5. Equal costs are reached together, giving 2 / 3 for 100, 100 and 300 at 100.
  // Tiers that cost 0 count as reached without dividing by an empty span, and no tiers give an
  // empty bar.
  struct Case {
    std::vector<int64_t> costs;
    int64_t spend;
    double fill;
  } cases[] = {{{100, 300, 600}, 200, 0.5},
               {{100, 300, 600}, 100, 1.0 / 3},
               {{100, 300, 600}, 0, 0},
               {{100, 300, 600}, 600, 1},
               {{100, 100, 300}, 100, 2.0 / 3},
               {{100, 100}, 50, 0.25},
               {{0, 0}, 0, 1},
               {{}, 5, 0}};
  for (const Case& c : cases) {
    std::vector<client::Money> costs;
    for (int64_t cost : c.costs) costs.push_back(client::Money::FromHundredths(cost));
    EXPECT_DOUBLE_EQ(ArtChargePanel::BarFill(costs, client::Money::FromHundredths(c.spend)), c.fill)
        << c.spend;
  }
}

TEST(ArtCharge, TheScreenShowsTheGapAndClaimsAReachedTierWhileOtherTapsOpenTheItem) {
  // With 200 recharged only the first tier is reached and still unclaimed, which is enough to turn
  // the dot on.
  Events e(ArtifactReply(200, Json::array({Tier(100), Tier(300, 0, 50, 50), Tier(600, 0, 5500, 1)})));
  EXPECT_TRUE(e.tc.IsShown("Scene/ui/huodong/shenqibtn"));
  EXPECT_TRUE(NodeAt(e.tc, "Scene/ui/huodong/shenqibtn/red")->activeSelf());
  e.OpenArtifact();
  ASSERT_TRUE(e.tc.IsShown("ArtCharge"));
  EXPECT_EQ(e.tc.Text("ArtCharge/Status"), "(未達成)");
  EXPECT_EQ(e.tc.Text("ArtCharge/Recharged"), "200");
  // The gap is counted to the next unreached tier, 300 - 200 = 100, and not to the final one at
  // 600. The status, by contrast, stays at not reached until the final tier is.
  EXPECT_EQ(e.tc.Text("ArtCharge/Gap"), "100");
  EXPECT_TRUE(e.tc.IsShown("ArtCharge/GapTip"));
  EXPECT_DOUBLE_EQ(NodeAt(e.tc, "ArtCharge/Bar")->Get<host::Image>()->fillAmount, 0.5);
  EXPECT_EQ(e.tc.Text("ArtCharge/Final"), "600");
  EXPECT_EQ(e.tc.Text("ArtCharge/End"), "2027-02-03 23:59");
  EXPECT_FALSE(e.tc.IsShown("ArtCharge/Tiers/4"));
  EXPECT_FALSE(NodeAt(e.tc, "ArtCharge/Tiers/1")->grey);
  EXPECT_TRUE(NodeAt(e.tc, "ArtCharge/Tiers/2")->grey);

  // An unreached tier opens its item; the reached one is claimed once.
  ASSERT_TRUE(e.tc.Tap("ArtCharge/Tiers/2/Icon"));
  EXPECT_TRUE(e.tc.IsShown("AuxEx/ItemDetails"));
  // The details are closed again so that the next tap lands on the tier and not on the window
  // above it.
  ASSERT_TRUE(e.tc.Tap("AuxEx/ItemDetails/Backdrop"));
  EXPECT_EQ(e.Sent("RequestFestivalGet"), 0u);
  ASSERT_TRUE(e.tc.Tap("ArtCharge/Tiers/1/Icon"));
  e.tc.Tap("ArtCharge/Tiers/1/Icon");
  EXPECT_EQ(e.Sent("RequestFestivalGet"), 1u);
  EXPECT_EQ(e.tc.server->Last("RequestFestivalGet")->body["mode"], 3);
  // The request counts tiers from 0 while the nodes are named from 1, so the node called 1 sends
  // index 0.
  EXPECT_EQ(e.tc.server->Last("RequestFestivalGet")->body["index"], 0);
  const int64_t gold = e.tc.Get<client::GameUser>().GetGold();
  e.Answer("RequestFestivalGet", {{"awards", Json::array({{{"id", 11}, {"count", 1000}, {"hid", 0}}})}});
  // Item 11 is gold, so the award shows up in the gold figure. The amount was read before the
  // reply because the account starts with gold of its own.
  EXPECT_EQ(e.tc.Get<client::GameUser>().GetGold(), gold + 1000);
  EXPECT_TRUE(e.tc.IsShown("ArtCharge/Tiers/1/Claimed"));
  // The one reached tier is now claimed and the others are out of reach, so nothing is left for
  // the dot to announce.
  EXPECT_FALSE(NodeAt(e.tc, "Scene/ui/huodong/shenqibtn/red")->activeSelf());
  // Claimed: the picture opens the item.
  ASSERT_TRUE(e.tc.Tap("ArtCharge/Tiers/1/Icon"));
  EXPECT_EQ(e.Sent("RequestFestivalGet"), 1u);
  ASSERT_TRUE(e.tc.Tap("AuxEx/ItemDetails/Backdrop"));

  // Credited recharges (hundredths) reach every tier.
  e.tc.host->hub.Broadcast(client::ChangeVipExp{0, 12000, 40000});
  e.tc.Frame();
  // The credit of 40000 hundredths is 400 yuan, and 200 + 400 = 600 reaches the last tier exactly.
  // The amounts then go blank, and the dot returns because the second and third tiers can now be
  // claimed.
  EXPECT_EQ(e.tc.Text("ArtCharge/Status"), "(已達成)");
  EXPECT_EQ(e.tc.Text("ArtCharge/Recharged"), "");
  EXPECT_EQ(e.tc.Text("ArtCharge/Gap"), "");
  EXPECT_FALSE(e.tc.IsShown("ArtCharge/GapTip"));
  EXPECT_DOUBLE_EQ(NodeAt(e.tc, "ArtCharge/Bar")->Get<host::Image>()->fillAmount, 1);
  EXPECT_TRUE(NodeAt(e.tc, "Scene/ui/huodong/shenqibtn/red")->activeSelf());
}

TEST(ArtCharge, SevenTiersDrawFiveWhileTheDotCountsAllSeven) {
  Json tiers = Json::array();
  // The first five tiers are claimed and the last two are open. If the dot looked only at the five
  // drawn tiers, it would stay off.
  for (int i = 1; i <= 7; ++i) tiers.push_back(Tier(100 * i, i <= 5 ? 1 : 0));
  Events e(ArtifactReply(700, tiers));
  EXPECT_EQ(e.Artifact().Dot().Last(), true) << "the sixth and seventh are reached and open";
  e.OpenArtifact();
  EXPECT_TRUE(e.tc.IsShown("ArtCharge/Tiers/5"));
  // The final amount shown is that of the fifth tier, the last one drawn, and not the 700 of the
  // seventh.
  EXPECT_EQ(e.tc.Text("ArtCharge/Final"), "500");
  EXPECT_EQ(e.tc.Text("ArtCharge/Status"), "(已達成)");
}

TEST(ArtCharge, OverseasAmountsShowInHundredthsWithTwoDecimals) {
  Events e(ArtifactReply(100, Json::array({Tier(499), Tier(1000)})));
  e.tc.Get<client::GameVersion>().loginFlag = "overseas";
  // The flag changes how the amounts are read, and the login has already read them as whole units.
  // The same reply is therefore read again before the screen opens.
  e.Refresh(ArtifactReply(100, Json::array({Tier(499), Tier(1000)})));
  e.OpenArtifact();
  EXPECT_EQ(e.tc.Text("ArtCharge/Labels/1"), "4.99");
  EXPECT_EQ(e.tc.Text("ArtCharge/Recharged"), "1.00");
  // The gap is worked out in hundredths, 499 - 100 = 399, and only then written with two decimals.
  EXPECT_EQ(e.tc.Text("ArtCharge/Gap"), "3.99");
}

TEST(ArtCharge, ThePreviewPlaysTheDragonOrTheAngelOfAFixtureChestOnce) {
  // A chest whose first box opens with a part between 40410 and 40420 crowns the event with target 14.
  testsupport::TestOptions options;
  options.dataFiles = {testsupport::ShippedTableWith(
      "Chest.json", {{"9014", {{"key", 9014}, {"mode", 0}, {"rate", {100}}, {"box1", {{40415, 1, 1}}}}}})};
  for (const auto& [last, target, model] :
       {std::tuple{int64_t{5500}, 13, "leftdrag"}, {int64_t{9014}, 14, "leftangel"}}) {
    SCOPED_TRACE(model);
    // The item under test is the reward of the last tier, since that is the one that decides the
    // target. Both passes get the fixture table, so the reward id is the only difference between
    // them.
    Events e(ArtifactReply(0, Json::array({Tier(100), Tier(300, 0, last, 1)})), options);
    e.OpenArtifact();
    EXPECT_EQ(e.Artifact().Target(), target);
    ASSERT_TRUE(e.tc.Tap("ArtCharge/PreviewBtn"));
    host::Node* m = NodeAt(e.tc, "ArtCharge/ModelPos/" + std::string(model));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->activeSelf());
    // The animator sits on the child node of the model, while showing and hiding is done on the
    // model node itself.
    auto* anim = m->FindChild("m")->Get<host::SkeletalAnimator>();
    EXPECT_EQ(anim->clip(), "idle_1");
    EXPECT_FALSE(anim->loop());
    e.tc.Advance(2);
    EXPECT_FALSE(m->activeSelf()) << "hidden at the end of its one play";
  }
}

TEST(ArtCharge, ARefreshWithoutTheEventHidesItsButtonAndTurnsItsDotOffOnce) {
  Events e(ArtifactReply(200, Json::array({Tier(100), Tier(300)})));
  std::vector<bool> announced;
  host::Lifetime owner;
  // The listener joins after the login, so the announcement that turned the dot on is not in the
  // list.
  e.tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [&](const client::InitSceneRedPoint& x) {
    if (x.key == "Artifact") announced.push_back(x.on.value_or(false));
  });
  // A festival reply carries no artifact event, so this refresh already ends it. The second
  // refresh finds it gone as before and must not announce the same state again.
  e.Refresh(FestivalReply());
  e.Refresh({{"result", ""}});
  EXPECT_FALSE(e.tc.IsShown("Scene/ui/huodong/shenqibtn"));
  EXPECT_EQ(announced, std::vector<bool>{false});
  // A credit without the event changes nothing.
  e.tc.host->hub.Broadcast(client::ChangeVipExp{0, 30, 100});
  EXPECT_FALSE(e.Artifact().HasEvent());
}

// ---- Replies that cannot be trusted ----

TEST(FestivalReplies, AnUnreadableInformationReplyWritesOneLineNamingItsFieldAndChangesNothing) {
  // One field of a good reply is replaced at a time, so the field named in the log can only be the
  // one that was spoiled.
  const auto festival = [](const char* key, Json value) {
    Json r = FestivalReply();
    r[key] = std::move(value);
    return r;
  };
  const auto withSale = [](Json sale) {
    Json r = FestivalReply();
    r["festSales"] = Json::array({std::move(sale)});
    return r;
  };
  // The last member is the quoted field path that the log line has to contain. Entries of a list
  // are counted from 0, so the first sale's price is festSales[0].price. Coins and prices are id
  // and count pairs, which is why three numbers cannot be read.
  struct Case {
    const char* what;
    Json reply;
    const char* field;
  } cases[] = {
      {"three coins", festival("coins", {10000001, 120, 10000002}), "'coins'"},
      {"a seven-digit day", festival("start", "2027013"), "'start'"},
      {"an odd-length price",
       withSale({{"price", {10000001, 20, 10000002}}, {"goods", {50, 5}}, {"limit", 5}}),
       "'festSales[0].price'"},
      {"flag 2", festival("flag", 2), "'flag'"},
      {"tiers that are no list", ArtifactReply(200, Json::object()), "'festCums'"},
      {"a tier without its cost", ArtifactReply(200, Json::array({{{"used", 0}, {"reward", {11, 5}}}})),
       "'festCums[0].cost'"},
  };
  // One client goes through all the cases, so anything a bad reply changed would still be there to
  // fail the cases after it.
  Events e;
  const auto logons = e.Festival().Logons().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is emptied first so that only the lines of this reply are counted.
    e.tc.host->log.Clear();
    e.Refresh(c.reply);
    int lines = 0;
    for (const auto& entry : e.tc.host->log.Entries())
      if (entry.level == LogLevel::Error) {
        ++lines;
        EXPECT_NE(entry.text.find("RequestFestivalInfo"), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find(c.field), std::string::npos) << entry.text;
      }
    EXPECT_EQ(lines, 2) << "one for each of the two feeders that read it";
    EXPECT_TRUE(e.Festival().Running());
    // The checks after each case hold the values from the login, which shows that a reply is
    // dropped as a whole: the good fields next to the bad one are not taken over either.
    EXPECT_EQ(e.Festival().Logons().size(), logons);
    EXPECT_EQ(e.Festival().SpendTotal(), 620);
    EXPECT_FALSE(e.Artifact().HasEvent());
    EXPECT_TRUE(e.tc.IsShown("Scene/ui/huodong/jierihuodongbtn"));
  }
  // An artifact reply with an empty tier list is read, but opens nothing and leaves its button.
  e.tc.host->log.Clear();
  e.Refresh(ArtifactReply(200, Json::array()));
  EXPECT_TRUE(
      e.tc.host->log.Contains(LogLevel::Error, "Get ArtCharge Error,invalid field called 'festCums'"));
  e.OpenArtifact();
  // Asking for the screen without any tier to draw must leave it closed.
  EXPECT_FALSE(e.tc.IsShown("ArtCharge"));
}

}  // namespace
