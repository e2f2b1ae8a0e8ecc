// The limited-time event hub as a player meets it: its stage button and dot from login on, the period,
// the ten tabs, the list pages with their claims and the sale, the two wheels and the dice board, and
// replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/events/Open.h"
#include "client/view/events/TigerActivityPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::TigerActivityPanel;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// The period's first second (2027-02-01 00:00 UTC+8) and the first second after it (2027-02-08 00:00).
constexpr int64_t kStart = 1801411200, kEnd = 1802016000;
// 2027-02-02 10:00 UTC+8.
constexpr int64_t kNow = 1801533600;

// Twelve slots of three values each: item id, count and a flag that turns to 1 once the slot is
// won. Slot s, counted from 1, has its flag at (s - 1) * 3 + 2, so slot 12 ends the list at place
// 35.
Json Wheel(int64_t no, int64_t count, Json cost) {
  Json goods = Json::array();
  for (int i = 0; i < 12; ++i) {
    goods.push_back(i % 2 ? 50 : 11);
    goods.push_back(i % 2 ? 5 : 1000);
    goods.push_back(0);
  }
  return {{"no", no}, {"count", count}, {"goods", goods}, {"cost", std::move(cost)}};
}

// Thirty cells of two values each, id and count. `index` counts from 0, so the marker at 27 stands
// on cell 28 for the panel. The packs are keyed by the rolls they need: with 25 rolls made, 10 and
// 20 can be claimed, 30 and 40 can't. After its first value a pack lists id and count pairs, so
// "30" holds two items.
Json Board() {
  Json goods = Json::array();
  for (int i = 0; i < 30; ++i) {
    goods.push_back(i % 3 ? 11 : 50);
    goods.push_back(i % 3 ? 500 : 2);
  }
  return {{"index", 27},
          {"total", 25},
          {"count", 12},
          {"goods", goods},
          {"awards",
           {{"10", {0, 11, 1000}}, {"20", {0, 10, 50}}, {"30", {0, 50, 5, 11, 100}}, {"40", {0, 50, 10}}}}};
}

// The period of the sample world, all ten sub-events running.
Json HubReply() {
  // `start` is a number and `end` is text on purpose, since both forms have to be read. Charged
  // sums are in hundredths of what the rows show (600 reads as 6元), while spent gems are shown as
  // they are. The lists mix claimed, claimable and unreached rows, so sorting and buttons can be
  // checked without another reply.
  return {
      {"result", ""},
      {"start", 20270201},
      {"end", "20270207"},
      {"spend", 1500},
      {"cum", 1500},
      {"charge", 600},
      {"fee", 300},
      {"logons",
       {{"islog", 0},
        {"items", Json::array({{{"used", 1}, {"rewards", {11, 1000}}},
                               {{"used", 0}, {"rewards", {11, 2000, 50, 5}}},
                               {{"used", 0}, {"rewards", {10, 50}}}})}}},
      {"singles",
       {{"items",
         Json::array({{{"cost", 600}, {"count", 2}, {"limit", 3}, {"used", 1}, {"reward", {10, 60}}}})}}},
      {"sales",
       {{"items", Json::array({{{"price", {10, 50}}, {"goods", {50, 5}}, {"limit", 5}, {"used", 0}}})}}},
      {"lottory", Wheel(2, 1, {300, 600, 1500, 3000, 6000, 9000, 12000, 15000, 20000, 25000, 30000, 40000})},
      {"conlottory", Wheel(0, 0, {300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300, 3600})},
      {"rider", Board()},
      {"charges",
       {{"charge", 600},
        {"chargeDays", 2},
        {"items", Json::array({{{"day", 1}, {"status", 2}, {"reward", {11, 100}}},
                               {{"day", 2}, {"status", 1}, {"reward", {11, 200}}},
                               {{"day", 3}, {"status", 0}, {"reward", {11, 300}}}})}}},
      {"cums",
       {{"items", Json::array({{{"cost", 600}, {"used", 1}, {"reward", {11, 100}}},
                               {{"cost", 1500}, {"used", 0}, {"reward", {11, 200}}},
                               {{"cost", 3000}, {"used", 1}, {"reward", {11, 300}}},
                               {{"cost", 6000}, {"used", 0}, {"reward", {11, 400}}}})}}},
      {"spends",
       {{"items", Json::array({{{"spend", 1000}, {"used", 0}, {"reward", {11, 100}}},
                               {{"spend", 3000}, {"used", 0}, {"reward", {11, 200}}}})}}},
      {"fees",
       {{"fee", 300},
        {"feeDays", 1},
        {"items", Json::array({{{"day", 1}, {"status", 1}, {"reward", {11, 100}}},
                               {{"day", 2}, {"status", 0}, {"reward", {11, 200}}}})}}}};
}

// The default is 1000 of item 11, the gold. Item 10 is the gems and item 50 the stones that the
// sale hands out.
Json Awards(int64_t id = 11, int64_t count = 1000) {
  return Json::array({{{"id", id}, {"count", count}, {"hid", 0}}});
}

// Drives a logged-in client through the event hub. Building it logs in, Open shows the panel, Tab
// changes the page, and Sent and Answer deal with the last request of a name.
class Hub {
public:
  explicit Hub(Json info = HubReply(), int64_t now = kNow) {
    // Set before the login, because the hub asks for its state during it and the button depends on
    // the reply.
    tc.server->answers["RequestTigerInfo"] = std::move(info);
    // The login reply carries the server's time, so `now` decides where in the period the client
    // starts.
    testsupport::LogInWith(tc, "eventer", [now](Json& r) { r["timestamp"] = now; });
  }
  // The module reads the state again, as at a day change.
  void Reread(Json info) {
    // The new answer stays in place, so later requests of the same name get it too until it is
    // replaced or erased.
    tc.server->answers["RequestTigerInfo"] = std::move(info);
    Panel().Init();
    tc.Frame();
    tc.Frame();
    tc.Frame();
  }
  void Open() {
    client::TigerActivityPanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  void Tab(const std::string& key) {
    // A failed tap is recorded but doesn't stop the test, so the first failure in the output is
    // the one to read.
    EXPECT_TRUE(tc.Tap("TigerActivity/Tabs/Content/" + key)) << key;
    tc.Frame();
  }
  // Answers the last `name` with `body` (its `seq` and an empty `result` added).
  void Answer(const std::string& name, Json body) {
    testsupport::AnswerLast(tc, name, testsupport::WithResult(std::move(body)));
  }
  static std::string Cell(const std::string& tab, int position, const std::string& part) {
    // `position` is the row as shown, from 0. Lists that sort claimed rows down show another order
    // than the reply, so this is not the index that a claim sends.
    return "TigerActivity/Pages/" + tab + "/List/Viewport/Content/" + std::to_string(position) + "/" + part;
  }
  // A node that isn't there counts as not usable too.
  bool Usable(const std::string& path) {
    const host::Node* n = Node(path);
    return n && !n->grey && n->takesTaps;
  }
  // Splits at the first slash: "TigerActivity/Pages/PayDail/Bar" looks for "Pages/PayDail/Bar"
  // under "TigerActivity". The path needs at least one slash.
  host::Node* Node(const std::string& path) {
    const auto k = path.find('/');
    return tc.Under(path.substr(0, k)).Node(path.substr(k + 1));
  }
  Json Sent(const std::string& name) {
    // Works on a copy: the recorded request keeps its `seq`, which the answer needs, and the copy
    // without it can be compared whole.
    Json body = tc.server->Last(name)->body;
    body.erase("seq");
    return body;
  }
  TigerActivityPanel& Panel() { return tc.Get<TigerActivityPanel>(); }
  bool ButtonShown() { return tc.IsShown("Scene/ui/huodong/newActivitybtn"); }
  // Reads the dot's own switch, whether or not the button above it shows.
  bool DotShown() { return Node("Scene/ui/huodong/newActivitybtn/red")->activeSelf(); }

  TestClient tc;
};

// ---- The period, the button and the tabs ----

TEST(TigerHub, TheButtonShowsFromJustAfterTheFirstDayBegunToJustBeforeTheDayAfterTheLast) {
  // Logs in a day before the period, when a well-formed reply must still leave nothing stored.
  Hub h(HubReply(), kStart - 86400);
  EXPECT_FALSE(h.ButtonShown());
  EXPECT_FALSE(h.Panel().Loaded()) << "nothing stored outside the period";
  // Both bounds are exclusive: the button is off at the very first second and at kEnd, and on one
  // second inside either. The last pair goes back into the period after kEnd, so hiding the button
  // is not final.
  const std::pair<int64_t, bool> cases[] = {
      {kStart, false}, {kStart + 1, true}, {kEnd - 1, true}, {kEnd, false}, {kStart + 3 * 86400, true}};
  for (auto [now, shown] : cases) {
    SCOPED_TRACE(now);
    // Moving the clock is followed by a reread, since the period is judged when a reply comes in.
    client::adjusttime(*h.tc.client, now);
    h.Reread(HubReply());
    EXPECT_EQ(h.ButtonShown(), shown);
  }
  EXPECT_EQ(h.Panel().StartText(), "2027年02月01日0時");
  // The last day counts in full: 20270207 runs to 24時, the same moment as kEnd, 00:00 on the 8th.
  EXPECT_EQ(h.Panel().EndText(), "2027年02月07日24時");
}

TEST(TigerHub, AFailedOrLateReplyHidesTheButtonSilentlyAndKeepsWhatWasStored) {
  Hub h;
  ASSERT_TRUE(h.ButtonShown());
  h.Reread({{"result", "活動已結束"}});
  EXPECT_FALSE(h.ButtonShown());
  EXPECT_FALSE(h.tc.ToastShown()) << "no toast for the information reply";
  // A refusal takes the button away but not the data, so the panel's blocks are still those of the
  // reply before.
  EXPECT_TRUE(h.Panel().Cums().has_value()) << "the blocks stay";
  h.Reread(HubReply());
  EXPECT_TRUE(h.ButtonShown());
  Json late = HubReply();
  // This reply succeeds, but its period is in March while the clock stands in February. `cums` is
  // taken out of it, so finding the block afterwards shows that the reply was not stored.
  late["start"] = 20270301;
  late["end"] = 20270307;
  late.erase("cums");
  h.Reread(late);
  EXPECT_FALSE(h.ButtonShown());
  EXPECT_TRUE(h.Panel().Cums().has_value());
}

TEST(TigerHub, AbsentBlocksHideTheirTabsTheFirstPresentOneOpensAndTheStripKeepsTheTabInView) {
  Json r = HubReply();
  // A block can be absent in three ways, and all of them hide its tab without an error: null, a
  // text in place of the object, and no key at all.
  r["logons"] = nullptr;
  r["singles"] = "";
  r.erase("fees");
  Hub h(r);
  h.Open();
  ASSERT_TRUE(h.tc.IsShown("TigerActivity"));
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Tabs/Content/sevens"));
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Tabs/Content/singleCharge"));
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Tabs/Content/comCon"));
  // sevens and singleCharge are gone, so the third tab is the first one present.
  EXPECT_EQ(h.Panel().CurTab(), "discountSale");
  EXPECT_TRUE(h.tc.IsShown("TigerActivity/Pages/discountSale"));
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/discountSale/Start"), "2027年02月01日0時");
  // Every tab that shows, its page and no other.
  const std::pair<const char*, const char*> tabs[] = {{"PayDail", "PayDail"},
                                                      {"ConsumeDail", "PayDail"},
                                                      {"ludo", "ludo"},
                                                      {"comPay", "comPay"},
                                                      {"addUpPay", "addUpPay"},
                                                      {"addUpCon", "addUpCon"},
                                                      {"discountSale", "discountSale"}};
  // Seven of the ten tabs are left. ConsumeDail opens the page of PayDail, since the two wheels
  // share one page, so the page can't be derived from the tab's key.
  for (auto [tab, page] : tabs) {
    SCOPED_TRACE(tab);
    h.Tab(tab);
    EXPECT_EQ(h.Panel().CurTab(), tab);
    for (const char* other : {"sevens", "discountSale", "PayDail", "ludo", "comPay", "addUpPay", "addUpCon"})
      EXPECT_EQ(h.tc.IsShown(std::string("TigerActivity/Pages/") + other), std::string(other) == page)
          << other;
  }
  // The far tab lies beyond 245 of the strip's origin: the strip moves it to 245.
  h.Tab("addUpCon");
  // The strip glides to its place, so time has to pass before its position is read.
  h.tc.Advance(0.2);
  const host::Node* strip = h.Node("TigerActivity/Tabs/Content");
  const host::Node* tab = h.Node("TigerActivity/Tabs/Content/addUpCon");
  // What counts is the tab's place as seen: the strip's offset plus the tab's place on the strip.
  EXPECT_DOUBLE_EQ(strip->localPosition.x + tab->localPosition.x, TigerActivityPanel::kSeen);
  h.Tab("discountSale");
  h.tc.Advance(0.2);
  // On the way back the tab lies off the other side, and the strip stops with it at the opposite
  // limit.
  EXPECT_DOUBLE_EQ(
      strip->localPosition.x + h.Node("TigerActivity/Tabs/Content/discountSale")->localPosition.x,
      -TigerActivityPanel::kSeen);
}

TEST(TigerHub, AHubWithoutASubEventShowsNoTabAndNoPage) {
  Hub h({{"result", ""}, {"start", 20270201}, {"end", 20270207}});
  // The button follows the period alone, so it shows even with nothing to open.
  EXPECT_TRUE(h.ButtonShown());
  h.Open();
  ASSERT_TRUE(h.tc.IsShown("TigerActivity"));
  EXPECT_EQ(h.Panel().CurTab(), "");
  for (auto key : TigerActivityPanel::kTabs)
    EXPECT_FALSE(h.tc.IsShown("TigerActivity/Tabs/Content/" + std::string(key)));
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Pages/PayDail"));
  // The empty hub is reported as a warning, not an error.
  EXPECT_TRUE(h.tc.Logged(LogLevel::Warning, "no sub-event"));
}

TEST(TigerHub, GemChangesInAFrameSendOneRequestAndOneAfterItGoldNone) {
  Hub h;
  const std::size_t before = h.tc.server->Count("RequestTigerInfo");
  auto& user = h.tc.Get<client::GameUser>();
  // Gold changes don't touch the hub, so thirty of them send no request.
  for (int i = 0; i < 30; ++i) user.AddItem(11, 5);
  h.tc.Frame();
  EXPECT_EQ(h.tc.server->Count("RequestTigerInfo"), before);
  // Without a prepared answer the next request stays open, so the whole burst falls into the time
  // it is waiting.
  h.tc.server->answers.erase("RequestTigerInfo");
  for (int i = 0; i < 30; ++i) user.AddItem(10, i % 2 ? 1 : -1);
  // The first gem change sends at once, before a frame has passed. The other 29 send nothing while
  // that request is open.
  EXPECT_EQ(h.tc.server->Count("RequestTigerInfo"), before + 1);
  h.Answer("RequestTigerInfo", HubReply());
  h.tc.Frame();
  h.tc.Frame();
  // The changes made in the meantime are remembered as one, so the burst of thirty costs two
  // requests: one at its start and one after the first reply.
  EXPECT_EQ(h.tc.server->Count("RequestTigerInfo"), before + 2) << "the burst's one after";
  h.Answer("RequestTigerInfo", HubReply());
  h.tc.Advance(1);
  // The second reply leaves nothing to catch up on, so the requests don't go on in a circle.
  EXPECT_EQ(h.tc.server->Count("RequestTigerInfo"), before + 2);
}

TEST(TigerHub, TheButtonsDotIsSentOnlyWhenItChanges) {
  // Without blocks there is nothing to claim, so no tab can light the dot.
  Json quiet = {{"result", ""}, {"start", 20270201}, {"end", 20270207}};
  Hub h(quiet);
  EXPECT_FALSE(h.DotShown());
  // The first "off" is sent as well; it is not left out as the default.
  EXPECT_EQ(h.Panel().Dot().Last(), std::optional<bool>(false));
  h.Reread(HubReply());
  EXPECT_TRUE(h.DotShown());
  // Someone else clears the stage dot: further changes among lit flags send nothing.
  h.Node("Scene/ui/huodong/newActivitybtn/red")->SetActive(false);
  Json fewer = HubReply();
  // One lit tab less, but others still have something to claim, so the overall flag stays on.
  fewer.erase("lottory");
  h.Reread(fewer);
  EXPECT_FALSE(h.DotShown()) << "still on: nothing sent";
  // Off and on again are two real changes, so the second one lights the dot that was cleared by
  // hand.
  h.Reread(quiet);
  h.Reread(HubReply());
  EXPECT_TRUE(h.DotShown());
}

// ---- Lists ----

TEST(TigerLists, RowsShowTheirFiguresAndClaimedRowsSinkAsTheyAreClaimed) {
  Hub h;
  h.Open();
  h.Tab("addUpPay");
  // Unclaimed rows come first and claimed ones after, both in the order of the reply: 1500 and
  // 6000, then 600 and 3000.
  const char* before[] = {"累計充值15元", "累計充值60元", "累計充值6元", "累計充值30元"};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(h.tc.Text(Hub::Cell("addUpPay", p, "Title")), before[p]) << p;
  EXPECT_EQ(h.tc.Text(Hub::Cell("addUpPay", 0, "Progress")), "15/15");
  EXPECT_TRUE(h.Usable(Hub::Cell("addUpPay", 0, "GetBtn")));
  EXPECT_FALSE(h.Usable(Hub::Cell("addUpPay", 1, "GetBtn"))) << "60 not reached";
  EXPECT_TRUE(h.tc.IsShown(Hub::Cell("addUpPay", 2, "Done")));
  EXPECT_TRUE(h.tc.IsShown("TigerActivity/Tabs/Content/addUpPay/Red"));
  // Row 2 of the reply is claimed with index 1; two taps send one claim.
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("addUpPay", 0, "GetBtn")));
  // The first claim has no answer yet, so the second tap must not send another.
  h.tc.Tap(Hub::Cell("addUpPay", 0, "GetBtn"));
  EXPECT_EQ(h.tc.server->Count("RequestTigerGet"), 1u);
  // `mode` names the list and `index` is the row's place in the reply from 0: the 1500 row was
  // shown first but is sent as 1.
  EXPECT_EQ(h.Sent("RequestTigerGet"), (Json{{"mode", 8}, {"index", 1}}));
  h.Answer("RequestTigerGet", {{"awards", Awards()}});
  // The claimed row takes its reply place among the claimed ones, between 600 and 3000, and
  // doesn't go to the very end.
  const char* after[] = {"累計充值60元", "累計充值6元", "累計充值15元", "累計充值30元"};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(h.tc.Text(Hub::Cell("addUpPay", p, "Title")), after[p]) << p;
  // What is left is claimed or, like the 6000 row, out of reach at 1500, so the tab's dot goes
  // out.
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Tabs/Content/addUpPay/Red")) << "the tab's last claim";

  h.Tab("singleCharge");
  EXPECT_EQ(h.tc.Text(Hub::Cell("singleCharge", 0, "Title")), "活動期間單筆充值6元");
  // What is left is the limit less the claims used: 3 - 1 = 2.
  EXPECT_EQ(h.tc.Text(Hub::Cell("singleCharge", 0, "Progress")), "剩余次數:2 / 3");
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("singleCharge", 0, "GetBtn")));
  EXPECT_EQ(h.Sent("RequestTigerGet"), (Json{{"mode", 4}, {"index", 0}}));
  h.Answer("RequestTigerGet", {{"awards", Awards()}});
  EXPECT_EQ(h.tc.Text(Hub::Cell("singleCharge", 0, "Progress")), "剩余次數:1 / 3");
  // `count` 2 allowed two claims and both are now used. One is still left under the limit, but it
  // needs another charge, so the charge button takes the place of the claim button.
  EXPECT_TRUE(h.tc.IsShown(Hub::Cell("singleCharge", 0, "ChargeBtn")));
  EXPECT_FALSE(h.tc.IsShown(Hub::Cell("singleCharge", 0, "GetBtn")));

  h.Tab("comPay");
  // Day 1 has status 2, already claimed, and sinks, so the first row is day 2. The figures in
  // brackets are the days reached and the days needed.
  EXPECT_EQ(h.tc.Text(Hub::Cell("comPay", 0, "Title")), "連續充值第2天:需充值6元(2/2)");
  EXPECT_EQ(h.tc.Text(Hub::Cell("comPay", 1, "Title")), "連續充值第3天:需充值6元(2/3)");
  EXPECT_TRUE(h.tc.IsShown(Hub::Cell("comPay", 1, "ChargeBtn")));
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/comPay/Figure"), "6");
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("comPay", 0, "GetBtn")));
  // Day 2 is shown first but is sent as index 1, its place in the reply.
  EXPECT_EQ(h.Sent("RequestTigerGet"), (Json{{"mode", 7}, {"index", 1}}));
  h.Answer("RequestTigerGet", {{"awards", Awards()}});
  EXPECT_EQ(h.tc.Text(Hub::Cell("comPay", 0, "Title")), "連續充值第3天:需充值6元(2/3)");

  h.Tab("comCon");
  // Gems are not divided by 100: a `fee` of 300 reads as 300.
  EXPECT_EQ(h.tc.Text(Hub::Cell("comCon", 0, "Title")), "連續消費第1天:需消費300鉆石(1/1)");
  // The spending list greys its claim for an unreached day, where the charging list above shows a
  // charge button.
  EXPECT_FALSE(h.Usable(Hub::Cell("comCon", 1, "GetBtn"))) << "status 0 greys the claim";

  // Login days: the next day only, once a day; a refusal toasts and changes nothing.
  h.Tab("sevens");
  // Login rows don't sink: the claimed first day keeps row 0 and the next one to claim is row 1.
  EXPECT_TRUE(h.Usable(Hub::Cell("sevens", 1, "GetBtn")));
  EXPECT_FALSE(h.Usable(Hub::Cell("sevens", 2, "GetBtn")));
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("sevens", 1, "GetBtn")));
  // Sent without an index, unlike the other lists' claims.
  EXPECT_EQ(h.Sent("RequestTigerGet"), (Json{{"mode", 1}}));
  h.Answer("RequestTigerGet", {{"result", "今日已領取"}});
  EXPECT_EQ(h.tc.LastToast(), "今日已領取");
  // The refusal must leave the day unclaimed and free the button, or the second tap below would
  // send nothing.
  EXPECT_EQ(h.Panel().Logons()->islog, 0);
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("sevens", 1, "GetBtn")));
  h.Answer("RequestTigerGet", {{"awards", Awards()}});
  EXPECT_TRUE(h.tc.IsShown(Hub::Cell("sevens", 1, "Done")));
  EXPECT_FALSE(h.Usable(Hub::Cell("sevens", 2, "GetBtn"))) << "until the next day";
}

TEST(TigerLists, ThreeOfAFiftyGemSaleRowCostAHundredAndFifty) {
  Hub h;
  h.Open();
  EXPECT_EQ(h.Panel().CurTab(), "sevens");
  h.Tab("discountSale");
  EXPECT_EQ(h.tc.Text(Hub::Cell("discountSale", 0, "Progress")), "累計購買:0 / 5");
  ASSERT_TRUE(h.tc.Tap(Hub::Cell("discountSale", 0, "BuyBtn")));
  h.tc.Frame();
  auto& user = h.tc.Get<client::GameUser>();
  // Both stocks are read before the purchase, so the checks hold whatever the sample user owns.
  const int64_t gems = user.GetItem(10), stones = user.GetItem(50);
  // The window starts at one piece, so two taps make three.
  ASSERT_TRUE(h.tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(h.tc.Tap("AuxEx/BuyProp/AddOneBtn"));
  ASSERT_TRUE(h.tc.Tap("AuxEx/BuyProp/ConfirmBtn"));
  h.tc.Frame();
  EXPECT_EQ(h.Sent("RequestTigerBuy"), (Json{{"index", 0}, {"count", 3}}));
  h.Answer("RequestTigerBuy", {{"awards", Awards(50, 15)}});
  // The price is taken by the client from its own row, 3 * 50 = 150, while the stones come from
  // the reply's awards, 3 * 5 = 15.
  EXPECT_EQ(user.GetItem(10), gems - 150);
  EXPECT_EQ(user.GetItem(50), stones + 15);
  EXPECT_EQ(h.Panel().Sales()->at(0).used, 3);
  EXPECT_EQ(h.tc.Text(Hub::Cell("discountSale", 0, "Progress")), "累計購買:3 / 5");
}

// ---- Wheels and dice ----

TEST(TigerGames, TheWheelsHighlightStopsOnTheWonSlotAfterTwoLapsAndItsNumber) {
  struct Case {
    int64_t number, slot, ticks;
  } cases[] = {{0, 1, 25}, {11, 12, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // A new client for each case, because a spin uses up the one spin there is and marks a slot.
    Hub h;
    h.Open();
    h.Tab("PayDail");
    EXPECT_EQ(h.tc.Text("TigerActivity/Pages/PayDail/Title"), "充值轉盤");
    // Shown in hundredths: 1500 charged against the 3000 at place 3 of the thresholds. The bar is
    // filled by the same ratio, 0.5.
    EXPECT_EQ(h.tc.Text("TigerActivity/Pages/PayDail/Progress"), "15/30");
    EXPECT_DOUBLE_EQ(h.Node("TigerActivity/Pages/PayDail/Bar")->Get<host::Image>()->fillAmount, 0.5);
    ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/PayDail/SpinBtn"));
    EXPECT_EQ(h.Sent("RequestTigerSpin"), (Json{{"mode", 3}}));
    h.Answer("RequestTigerSpin", {{"awards", Awards(50, 5)}, {"number", c.number}});
    EXPECT_FALSE(h.Panel().WheelIdle());
    // A tick takes 0.13 seconds. For 25 ticks this passes 24 * 0.13 + 0.01 = 3.13 seconds, and the
    // extra hundredth keeps rounding from deciding whether tick 24 has come.
    h.tc.Advance(0.13 * static_cast<double>(c.ticks - 1) + 0.01);
    EXPECT_FALSE(h.Panel().WheelIdle()) << "one tick to go";
    h.tc.Advance(0.13);
    EXPECT_TRUE(h.Panel().WheelIdle());
    EXPECT_EQ(h.Panel().HighlightSlot(), c.slot);
    // The third value of the slot's triple: place 2 for slot 1, place 35 for slot 12.
    EXPECT_EQ(h.Panel().Wheel(3)->goods[static_cast<std::size_t>(c.slot - 1) * 3 + 2], 1)
        << "the slot is taken";
    EXPECT_EQ(h.tc.Text("TigerActivity/Pages/PayDail/Count"), "0");
    EXPECT_FALSE(h.Usable("TigerActivity/Pages/PayDail/SpinBtn")) << "no spin left";
  }
}

TEST(TigerGames, AChangeOfTabMidSpinLeavesTheWheelIdleAndTheSlotUnmarked) {
  Hub h;
  h.Open();
  h.Tab("ConsumeDail");
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/PayDail/Title"), "消費轉盤");
  // The spending wheel shows gems undivided, and its progress may stand above the threshold.
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/PayDail/Progress"), "1500/300");
  EXPECT_FALSE(h.Usable("TigerActivity/Pages/PayDail/SpinBtn")) << "count 0";
  h.Tab("PayDail");
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/PayDail/SpinBtn"));
  h.Answer("RequestTigerSpin", {{"awards", Awards()}, {"number", 4}});
  // Number 4 needs 24 + 5 = 29 ticks, about 3.8 seconds, so after one second the wheel is still
  // turning.
  h.tc.Advance(1);
  h.Tab("ludo");
  EXPECT_TRUE(h.Panel().WheelIdle());
  // Long past the moment the spin would have ended: a tick left running would have marked the slot
  // by now.
  h.tc.Advance(5);
  // Number 4 is slot 5, whose flag is at 4 * 3 + 2 = 14.
  EXPECT_EQ(h.Panel().Wheel(3)->goods[4 * 3 + 2], 0);
}

TEST(TigerGames, TheDiceMoveTheMarkerCellByCellAndTenRollsLandAtOnce) {
  Hub h;
  h.Open();
  h.Tab("ludo");
  // The reply's 27 counts from 0, the panel's cells run from 1 to 30.
  EXPECT_EQ(h.Panel().Rider()->index, 28);
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Count"), "剩余擲骰子次數：12");
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Total"), "當前已擲骰子次數：25");
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/OneBtn"));
  // Rolls and pack claims share this request: a roll sends `total` 0 and the number of rolls.
  EXPECT_EQ(h.Sent("RequestTigerRider"), (Json{{"total", 0}, {"count", 1}}));
  h.Answer("RequestTigerRider", {{"awards", Awards()}, {"number", 4}});
  EXPECT_FALSE(h.Panel().LudoIdle());
  h.tc.Advance(0.31);
  EXPECT_EQ(h.Panel().Rider()->index, 28) << "the die rolls first";
  std::vector<int64_t> passed;
  for (int k = 0; k < 4; ++k) {
    // After the die has rolled, the marker takes one step every 0.15 seconds, so each pass of the
    // loop sees one cell.
    h.tc.Advance(0.15);
    passed.push_back(h.Panel().Rider()->index);
  }
  // Cell 30 is followed by cell 1: four steps from 28 end on 2.
  EXPECT_EQ(passed, (std::vector<int64_t>{29, 30, 1, 2}));
  EXPECT_TRUE(h.Panel().LudoIdle());
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Count"), "剩余擲骰子次數：11");
  // A tab change mid-roll: the marker stands on its final cell and the buttons take taps again.
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/OneBtn"));
  h.Answer("RequestTigerRider", {{"awards", Awards()}, {"number", 3}});
  EXPECT_FALSE(h.tc.Tap("TigerActivity/Pages/ludo/OneBtn")) << "not while the die rolls";
  // Long enough for the die to stop but not for all three steps, so the tab change comes while the
  // marker is moving.
  h.tc.Advance(0.5);
  h.Tab("sevens");
  EXPECT_TRUE(h.Panel().LudoIdle());
  // The roll was already answered, so it is finished and not dropped: 2 + 3 = 5. A wheel left in
  // mid-spin is treated the other way and leaves its slot unmarked.
  EXPECT_EQ(h.Panel().Rider()->index, 5);
  h.Tab("ludo");
  EXPECT_TRUE(h.Usable("TigerActivity/Pages/ludo/OneBtn"));
  // 12 rolls less the two single ones leave exactly the ten this button needs.
  EXPECT_TRUE(h.Usable("TigerActivity/Pages/ludo/TenBtn")) << "ten rolls left";
  // Ten rolls: the final cell at once; none left.
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/TenBtn"));
  EXPECT_EQ(h.Sent("RequestTigerRider"), (Json{{"total", 0}, {"count", 10}}));
  h.Answer("RequestTigerRider", {{"awards", Awards()}, {"number", 0}});
  // For ten rolls `number` is the final cell counted from 0, not a distance: 0 puts the marker on
  // cell 1, while 0 steps would have left it on 5.
  EXPECT_EQ(h.Panel().Rider()->index, 1);
  EXPECT_TRUE(h.Panel().LudoIdle());
  EXPECT_FALSE(h.Usable("TigerActivity/Pages/ludo/TenBtn"));
  EXPECT_FALSE(h.Usable("TigerActivity/Pages/ludo/OneBtn"));
}

TEST(TigerGames, MilestonePagesShowTwoPacksEachAndAClaimSendsItsRolls) {
  Hub h;
  h.Open();
  h.Tab("ludo");
  // The packs stand two to a page in order of their rolls, which makes two pages for four packs.
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Left/Name"), "擲10次禮包");
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Right/Name"), "擲20次禮包");
  EXPECT_TRUE(h.Usable("TigerActivity/Pages/ludo/Left/GetBtn"));
  EXPECT_TRUE(h.Usable("TigerActivity/Pages/ludo/Right/GetBtn"));
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/NextBtn"));
  EXPECT_EQ(h.tc.Text("TigerActivity/Pages/ludo/Left/Name"), "擲30次禮包");
  // 25 rolls were made, so the pack for 30 shows its button but can't be taken.
  EXPECT_FALSE(h.Usable("TigerActivity/Pages/ludo/Left/GetBtn"));
  EXPECT_TRUE(h.tc.IsShown("TigerActivity/Pages/ludo/Right/GetBtn"));
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/NextBtn"));
  // Next on the last page stays there and doesn't run past it or go round to the first.
  EXPECT_EQ(h.Panel().LudoPage(), 2) << "no page 3";
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/PrevBtn"));
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/Right/GetBtn"));
  // A claim turns the roll's fields around: `total` names the pack and `count` is 0, so nothing is
  // rolled.
  EXPECT_EQ(h.Sent("RequestTigerRider"), (Json{{"total", 20}, {"count", 0}}));
  h.Answer("RequestTigerRider", {{"awards", Awards(10, 50)}});
  EXPECT_FALSE(h.tc.IsShown("TigerActivity/Pages/ludo/Right/GetBtn"));
}

// ---- Replies that cannot be trusted ----

TEST(TigerReplies, AnUnreadableReplyWritesOneLineNamingItsFieldAndChangesNothing) {
  // Each bad reply starts from a full good one and differs in one value, so the field named in the
  // log can be no other.
  const auto with = [](const char* key, Json value) {
    Json r = HubReply();
    r[key] = std::move(value);
    return r;
  };
  const auto inBlock = [](const char* block, const char* key, Json value) {
    Json r = HubReply();
    r[block][key] = std::move(value);
    return r;
  };
  // 35 values are one short of twelve triples, so the last slot would have no flag.
  Json goods35 = HubReply()["lottory"]["goods"];
  goods35.erase(goods35.size() - 1);
  struct Case {
    const char* what;
    Json reply;
    const char* field;
  } cases[] = {
      {"a seven-digit start", with("start", "2027021"), "'start'"},
      {"an end before the start", with("end", 20270131), "'end'"},
      {"a wheel of 35 values", inBlock("lottory", "goods", goods35), "'lottory.goods'"},
      {"eleven thresholds", inBlock("conlottory", "cost", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       "'conlottory.cost'"},
      {"a marker on cell 45", inBlock("rider", "index", 45), "'rider.index'"},
      {"a pack keyed by no number", inBlock("rider", "awards", {{"x", 3}}), "'rider.awards.x'"},
      {"a block that is a number", with("sales", 5), "'sales'"},
  };
  Hub h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Reread(HubReply());
    h.tc.host->log.Clear();
    // The good reply just before gives every case the same stored state, and the log is cleared in
    // between, so the lines counted belong to the bad reply.
    h.Reread(c.reply);
    // Counted over the whole log: a second error line fails the case even if it names the right
    // field.
    int lines = 0;
    for (const auto& entry : h.tc.host->log.Entries())
      if (entry.level == LogLevel::Error) {
        ++lines;
        EXPECT_NE(entry.text.find("RequestTigerInfo"), std::string::npos) << entry.text;
        EXPECT_NE(entry.text.find(c.field), std::string::npos) << entry.text;
      }
    EXPECT_EQ(lines, 1);
    // A reply that can't be read is not a refusal: the button stays, where a failed `result` would
    // hide it.
    EXPECT_TRUE(h.ButtonShown());
    EXPECT_EQ(h.Panel().Rider()->index, 28);
    EXPECT_EQ(h.Panel().Wheel(3)->goods.size(), 36u);
  }
  // A cumulative row of `used` 2 is dropped, the others kept, with one line.
  h.tc.host->log.Clear();
  h.Reread(
      inBlock("cums", "items", Json::array({{{"cost", 600}, {"used", 2}}, {{"cost", 900}, {"used", 0}}})));
  ASSERT_EQ(h.Panel().Cums()->size(), 1u);
  // The row that is left keeps 2, its place in the reply, and doesn't move up to 1.
  EXPECT_EQ(h.Panel().Cums()->at(0).num, 2);
  EXPECT_TRUE(h.tc.Logged(LogLevel::Error, "'cums.items'"));

  // A spin's slot out of the wheel, a roll's face that is no number: nothing moves, nothing is paid.
  h.Reread(HubReply());
  h.Open();
  h.Tab("PayDail");
  auto& user = h.tc.Get<client::GameUser>();
  const int64_t gold = user.GetItem(11);
  // Slots run from 0 to 11, so these are the nearest values outside on both sides.
  for (Json number : {Json(12), Json(-1)}) {
    h.tc.host->log.Clear();
    // The second pass also shows that the first bad reply let go of the button and used up no
    // spin, as there is just one.
    ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/PayDail/SpinBtn"));
    h.Answer("RequestTigerSpin", {{"awards", Awards()}, {"number", number}});
    EXPECT_TRUE(h.tc.Logged(LogLevel::Error, "'number'"));
    EXPECT_TRUE(h.Panel().WheelIdle());
    EXPECT_EQ(h.Panel().Wheel(3)->count, 1);
  }
  h.Tab("ludo");
  h.tc.host->log.Clear();
  ASSERT_TRUE(h.tc.Tap("TigerActivity/Pages/ludo/OneBtn"));
  h.Answer("RequestTigerRider", {{"awards", Awards()}, {"number", "x"}});
  EXPECT_TRUE(h.tc.Logged(LogLevel::Error, "'number'"));
  // The roll is not counted until its reply has been read in full.
  EXPECT_EQ(h.Panel().Rider()->count, 12);
  // All three bad replies carried 1000 gold, and none of it may arrive.
  EXPECT_EQ(user.GetItem(11), gold);
  // No request may be left marked as under way, or its button would stay dead.
  EXPECT_FALSE(h.Panel().AnyGuardBusy());
}

}  // namespace
