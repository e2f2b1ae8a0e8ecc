// The hero welfare offer as a player meets it: the VIP popup, the purchase, the lists from their first
// open row, the claims, the home dot from login on, and replies and table rows that cannot be trusted;
// and the activity screen's pages and the progress it keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/events/ActivityPanel.h"
#include "client/view/events/HeroWelfarePanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// The mid-game account (line-up levels 45, 42, 40, 38) at a VIP level and a gem count, its offer state
// answered with `info` at the login's red points.
class Welfare {
public:
  explicit Welfare(int64_t vip, int64_t gems, Json info = {{"day", 3}, {"used", 0}},
                   std::vector<std::pair<std::string, std::string>> files = {})
      : tc(Options(std::move(files))) {
    tc.server->answers["RequestForheroInfo"] = std::move(info);
    testsupport::LogInWith(tc, "midgame", [&](Json& r) {
      r["role"]["vip"] = vip;
      r["pack"]["gem"] = gems;
    });
  }
  static testsupport::TestOptions Options(std::vector<std::pair<std::string, std::string>> files) {
    testsupport::TestOptions o;
    for (auto& f : files) o.dataFiles.push_back(std::move(f));
    return o;
  }
  void Open() {
    client::HeroWelfarePanelCreate(*tc.client);
    tc.Frame();
    tc.Frame();
  }
  std::string Cell(int k, const std::string& part) const {
    return "HeroWelfare/List/Viewport/Content/" + std::to_string(k) + "/" + part;
  }
  // The first line of each shown cell's text: the stones of its row.
  std::vector<std::string> Stones(int cells) const {
    std::vector<std::string> out;
    for (int k = 0; k < cells; ++k) {
      const std::string t = tc.Text(Cell(k, "Text"));
      out.push_back(t.substr(0, t.find('\n')));
    }
    return out;
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The announcements of the home dot since the fixture logged in.
  std::vector<std::string> dots;
  client::HeroWelfarePanel& Screen() { return tc.Get<client::HeroWelfarePanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }

  TestClient tc;
  host::Lifetime owner;

  void ListenDots() {
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "HeroWelfare") dots.push_back(e.on && *e.on ? "on" : "off");
    });
  }
};

// The mode screens' table: a module that keeps its state for the run; the purchase takes 8888 gems.
const bool kWelfareRow = testsupport::AddModeRow({
    .panel = "HeroWelfare",
    .edit =
        [](Json& login) {
          login["role"]["vip"] = 8;
          login["pack"]["gem"] = 20000;  // two purchases: the fake server never reports the offer bought
        },
    .open = [](TestClient& tc) { client::HeroWelfarePanelCreate(*tc.client); },
    .lookPath = "NotBought/Vip",
    .lookText = "會員8",
    .act = [](TestClient& tc) { return tc.Tap("HeroWelfare/BuyBtn"); },
    .actionRequest = "RequestForheroBuy",
    .actionReply = {{"result", ""}},
    .costItem = 10,
    .costChange = -8888,
});

TEST(HeroWelfare, BelowVipEightTheBuyButtonOffersTheRechargeScreen) {
  Welfare w(5, 20000);
  w.Open();
  EXPECT_TRUE(w.tc.IsShown("HeroWelfare/NotBought"));
  EXPECT_EQ(w.tc.Text("HeroWelfare/NotBought/Vip"), "會員5");
  EXPECT_EQ(w.tc.Text("HeroWelfare/BuyBtn/Text"), "購買");
  EXPECT_TRUE(w.tc.IsShown("HeroWelfare/Tabs/Tab2/red"));
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/BuyBtn"));
  EXPECT_TRUE(w.tc.IsShown("HeroWelfare/VipPop"));
  EXPECT_EQ(w.tc.Text("HeroWelfare/VipPop/Text"),
            "購買英雄福利需要達到會員8級，您當前會員5級，是否前往充值？");
  EXPECT_EQ(w.tc.Text("HeroWelfare/VipPop/ConfirmBtn/Text"), "去充值");
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/VipPop/ConfirmBtn"));
  w.tc.Frame();
  w.tc.Frame();
  EXPECT_FALSE(w.tc.IsShown("HeroWelfare/VipPop"));
  EXPECT_TRUE(w.tc.IsShown("ChargeEx"));
  EXPECT_EQ(w.tc.server->Count("RequestForheroBuy"), 0u);
}

TEST(HeroWelfare, AGemShortOfThePriceToastsAndSendsNothing) {
  Welfare w(8, 8887);
  w.Open();
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/BuyBtn"));
  EXPECT_EQ(w.tc.LastToast(), "鉆石不足");
  EXPECT_FALSE(w.tc.IsShown("HeroWelfare/VipPop"));
  EXPECT_EQ(w.tc.server->Count("RequestForheroBuy"), 0u);
}

TEST(HeroWelfare, APurchaseTakesTheGemsReportsItAndRedrawsThePageFromTheStateReadAgain) {
  Welfare w(9, 10000);
  w.Open();
  // A reached row's claim button asks first: at VIP 9 the popup buys.
  ASSERT_TRUE(w.tc.Tap(w.Cell(0, "ClaimBtn")));
  EXPECT_EQ(w.tc.Text("HeroWelfare/VipPop/Text"), "購買英雄福利需要達到會員8級，您當前會員9級，是否購買？");
  w.tc.server->answers.erase("RequestForheroInfo");
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/VipPop/ConfirmBtn"));
  EXPECT_EQ(w.tc.server->Count("RequestForheroBuy"), 1u);
  w.Answer("RequestForheroBuy", {{"result", nullptr}});
  EXPECT_EQ(w.User().GetGem(), 10000 - 8888);
  EXPECT_EQ(w.tc.LastToast(), "成功購買英雄福利");
  const auto* td = w.tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(td, nullptr);
  EXPECT_EQ(td->args, Json::array({"購買英雄福利花費", 1.0, 8888.0}));
  EXPECT_EQ(w.Screen().used(), 1);
  w.Answer("RequestForheroInfo",
           {{"day", 3}, {"used", 1}, {"levels", {{"1", 2}, {"2", 1}}}, {"logons", {{"1", 1}}}});
  EXPECT_FALSE(w.tc.IsShown("HeroWelfare/NotBought"));
  EXPECT_TRUE(w.tc.IsShown("HeroWelfare/Bought"));
  EXPECT_EQ(w.tc.Text("HeroWelfare/Bought/Received"), "500");
  EXPECT_EQ(w.tc.Text("HeroWelfare/Bought/ToCome"), "38125");
  EXPECT_EQ(w.tc.Text("HeroWelfare/BuyBtn/Text"), "已購買");
  EXPECT_FALSE(w.tc.Tap("HeroWelfare/BuyBtn"));
  // The list starts at row 2, the claimed row 1 last.
  EXPECT_EQ(w.tc.Text(w.Cell(0, "Text")), "突破石X800\n任一上陣英雄達到30級即可領取");
}

TEST(HeroWelfare, ClaimedRowsAtTheHeadComeLastAndAClaimMovesTheStart) {
  Welfare w(8, 100,
            {{"day", 2}, {"used", 1}, {"levels", {{"1", 2}, {"2", 2}, {"3", 1}}}, {"logons", {{"1", 1}}}});
  w.Open();
  EXPECT_EQ(w.Screen().info1().count(), 10);
  EXPECT_EQ(w.Screen().info2().count(), 12);
  EXPECT_EQ(w.Stones(4),
            (std::vector<std::string>{"突破石X1000", "突破石X1200", "突破石X1500", "突破石X1800"}));
  EXPECT_TRUE(w.tc.IsShown(w.Cell(0, "ClaimBtn")));
  EXPECT_TRUE(w.tc.IsShown(w.Cell(1, "Unreached")));
  EXPECT_EQ(w.tc.Text(w.Cell(0, "Progress")), "");
  // The stones' icon: their count, and their details on a tap.
  EXPECT_EQ(w.tc.Text(w.Cell(0, "Award/Count")), "1000");
  ASSERT_TRUE(w.tc.Tap(w.Cell(0, "Award/Icon")));
  EXPECT_TRUE(w.tc.IsShown("AuxEx/ItemDetails"));
  EXPECT_NE(w.tc.Text("AuxEx/ItemDetails/Name").find("突破石"), std::string::npos);
  ASSERT_TRUE(w.tc.Tap("AuxEx/ItemDetails/Backdrop"));
  ASSERT_TRUE(w.tc.Tap(w.Cell(0, "ClaimBtn")));
  ASSERT_EQ(w.tc.server->Count("RequestForheroGet"), 1u);
  EXPECT_EQ(w.tc.server->Last("RequestForheroGet")->body["mode"], 0);
  EXPECT_EQ(w.tc.server->Last("RequestForheroGet")->body["index"], 3);
  const int64_t stones = w.User().GetItem(50);
  w.Answer("RequestForheroGet",
           {{"result", ""}, {"awards", Json::array({{{"id", 50}, {"count", 1000}, {"hid", 0}}})}});
  EXPECT_EQ(w.User().GetItem(50), stones + 1000);
  EXPECT_EQ(w.Screen().info1().diff(), 4);
  EXPECT_EQ(w.tc.Text("HeroWelfare/Bought/Received"), "2300");
  EXPECT_EQ(w.Stones(1), std::vector<std::string>{"突破石X1200"});
  // The login days: reached rows show their days over their days, the others the count so far.
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/Tabs/Tab2"));
  EXPECT_EQ(w.tc.Text(w.Cell(0, "Text")), "突破石X325\n累計登陸1天即可領取");
  EXPECT_EQ(w.tc.Text(w.Cell(0, "Progress")), "1/1");
  EXPECT_EQ(w.tc.Text(w.Cell(1, "Progress")), "2/2");
  EXPECT_TRUE(w.tc.IsShown("HeroWelfare/Tabs/Tab2/red"));
  // A refused claim only toasts.
  ASSERT_TRUE(w.tc.Tap(w.Cell(0, "ClaimBtn")));
  EXPECT_EQ(w.tc.server->Last("RequestForheroGet")->body["mode"], 1);
  w.Answer("RequestForheroGet", {{"result", "已領取"}});
  EXPECT_EQ(w.tc.LastToast(), "已領取");
  EXPECT_EQ(w.Screen().info2().infos[0].status, 1);
}

TEST(HeroWelfare, TheShippedTableHoldsTheWholeOffersStones) {
  // The page's "still to come" is the offer's total less what was claimed: the table must give that total.
  Welfare w(8, 100);
  int64_t sum = 0;
  for (const client::WelfareList* list : {&w.Screen().info1(), &w.Screen().info2()})
    for (const client::WelfareRow& row : list->infos) sum += row.awards;
  EXPECT_EQ(sum, client::HeroWelfarePanel::kStones);
}

TEST(HeroWelfare, TheHomeDotFollowsTheStateFromLoginAndALevelUpReachingARowLightsItOnce) {
  // Bought, rows 1 to 3 claimed, row 4 (level 50) out of the line-up's reach: off.
  Welfare w(8, 100, {{"day", 0}, {"used", 1}, {"levels", {{"1", 2}, {"2", 2}, {"3", 2}}}});
  EXPECT_EQ(w.Screen().Dot().Last(), false);
  w.ListenDots();
  auto& hero = w.User().heros->heros[0];
  hero.level = 49;
  w.tc.host->hub.Broadcast(client::PromoteBattleHero{1});
  EXPECT_TRUE(w.dots.empty());
  hero.level = 50;
  w.tc.host->hub.Broadcast(client::PromoteBattleHero{2});  // a grade: not looked at
  EXPECT_TRUE(w.dots.empty());
  w.tc.host->hub.Broadcast(client::PromoteBattleHero{1});
  w.tc.host->hub.Broadcast(client::PromoteBattleHero{1});
  EXPECT_EQ(w.dots, std::vector<std::string>{"on"});
  EXPECT_EQ(w.Screen().info1().infos[3].status, 1);
}

TEST(HeroWelfare, OpenedBeforeTheFirstReplyThePageShowsOnceItIsApplied) {
  TestClient tc;
  tc.server->answers.erase("RequestForheroInfo");
  testsupport::LogInWith(tc);
  client::HeroWelfarePanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  EXPECT_EQ(tc.Text("HeroWelfare/List/Viewport/Content/0/Text"), "");
  const auto* sent = tc.server->Last("RequestForheroInfo");
  ASSERT_NE(sent, nullptr);
  tc.server->Send("RequestForheroInfo", {{"seq", sent->body["seq"]}, {"day", 1}, {"used", 0}});
  tc.Frame();
  tc.Frame();
  EXPECT_EQ(tc.Text("HeroWelfare/List/Viewport/Content/0/Text"), "突破石X500\n任一上陣英雄達到20級即可領取");
  EXPECT_TRUE(tc.IsShown("HeroWelfare/List/Viewport/Content/0/ClaimBtn"));
  EXPECT_EQ(tc.Get<client::HeroWelfarePanel>().Dot().Last(), true);
}

TEST(HeroWelfare, BadRepliesAndTableRowsWriteOneLineAndChangeNothing) {
  struct Case {
    std::string what;
    Json reply;
    std::string line;
  };
  const Case cases[] = {
      {"levels as a list",
       {{"day", 3}, {"used", 1}, {"levels", Json::array({1})}},
       "'levels' is [1], not an object"},
      {"a status that is text", {{"day", 3}, {"used", 1}, {"logons", {{"2", "x"}}}}, "'logons.2'"},
      {"no day", {{"used", 1}}, "'day' missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Welfare w(8, 100);
    const auto before = w.Screen().info1().infos.front().status;
    w.tc.server->answers.erase("RequestForheroInfo");
    w.tc.host->hub.Broadcast(client::kNextDay);
    w.Answer("RequestForheroInfo", c.reply);
    EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "RequestForheroInfo"));
    EXPECT_EQ(w.Screen().used(), 0);
    EXPECT_EQ(w.Screen().info1().infos.front().status, before);
  }
  // A table row whose `level` is one number is left out of that list; its `day` still counts.
  Welfare w(8, 100, {{"day", 0}, {"used", 0}},
            {testsupport::ShippedTableWith("Forhero.json", {{"2", {{"level", {30}}, {"day", {2, 500}}}}})});
  EXPECT_EQ(w.Screen().info1().count(), 9);
  EXPECT_EQ(w.Screen().info1().infos[1].need, 40);
  EXPECT_EQ(w.Screen().info2().count(), 12);
}

// ---- The activity screen ----

TEST(Activity, APageOpensByNameFromACurrencyBarAndAnUnknownNameIsRefusedWithItsLine) {
  Welfare w(8, 100);
  w.Open();
  ASSERT_TRUE(w.tc.Tap("HeroWelfare/Top/GoldBtn"));
  w.tc.Frame();
  w.tc.Frame();
  EXPECT_TRUE(w.tc.IsShown("Activity/Pages/goldTree"));
  EXPECT_FALSE(w.tc.IsShown("Activity/Pages/fund"));
  client::ActivityPanelCreateExtend(*w.tc.client, "fund");
  EXPECT_TRUE(w.tc.IsShown("Activity/Pages/fund"));
  EXPECT_FALSE(w.tc.IsShown("Activity/Pages/goldTree"));
  w.tc.host->panels.ClosePanel("Activity");
  w.tc.host->log.Clear();
  client::ActivityPanelCreateExtend(*w.tc.client, "shop");
  w.tc.Frame();
  EXPECT_FALSE(w.tc.IsShown("Activity"));
  EXPECT_TRUE(w.tc.Logged(host::LogLevel::Error, "ActivityPanel.CreateExtend error, no page shop"));
  // The home menu's button opens the page last shown.
  client::ActivityPanelCreate(*w.tc.client);
  w.tc.Frame();
  EXPECT_TRUE(w.tc.IsShown("Activity/Pages/fund"));
}

TEST(Activity, TheProgressReportsAreKeptPerKeyFromLoadWhetherTheScreenIsOpenOrNot) {
  TestClient tc;
  tc.Boot();
  auto& hub = tc.host->hub;
  hub.Broadcast(client::UpdateCarnivalProgress{1, 61});
  hub.Broadcast(client::UpdateCarnivalProgress{5, 1, true});
  hub.Broadcast(client::UpdateCarnivalProgress{5, 1, true});
  hub.Broadcast(client::UpdateCampaignProgress{9, 1});
  hub.Broadcast(client::UpdateCampaignProgress{9, 5});
  hub.Broadcast(client::UpdateLimitActivityProgress{1, 2});
  const auto& a = tc.Get<client::ActivityPanel>();
  EXPECT_EQ(a.CarnivalProgress(1), 61);
  EXPECT_EQ(a.CarnivalProgress(5), 2);
  EXPECT_EQ(a.CarnivalProgress(4), std::nullopt);
  EXPECT_EQ(a.CampaignProgress(9), 6);
  EXPECT_EQ(a.LimitActivityProgress(1), 2);
  hub.Broadcast(client::UpdateCarnivalProgress{1, 62});
  EXPECT_EQ(a.CarnivalProgress(1), 62);
}

}  // namespace
