// The recharge screen and the VIP privileges page on the mid-game account through the fake server: the
// opening and its top, the cards, the prices on both builds, the store's road from a tap to the credit,
// the receipts (one at a time, kept over a drop and a restart, never twice, never logged), the
// privileges page, and the bad input of its two messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/events/ChargeExPanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "host/scene/Widgets.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ChargeExPanel;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// The index is the VIP level and the value its exp threshold. At level 3 with 850 exp the bar runs
// to entry 4, which is 1000, and 150 is still needed.
constexpr int64_t kNums[] = {0,    100,   300,   600,   1000,  2000,  3000,   5000,
                             8000, 12000, 20000, 35000, 50000, 80000, 120000, 200000};

// The shipped `Vip` rows with their exp thresholds and privilege lines (levels 1 and 2 give a purple
// item beside gold, the last line of each marked).
std::pair<std::string, std::string> VipTable() {
  // A config that can't be read or parsed becomes an empty object, and the rows then hold only the
  // fields set below.
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Vip.json");
  std::stringstream text;
  text << in.rdbuf();
  Json table = host::ParseJson(text.str()).value_or(Json::object());
  Json rows = Json::object();
  for (int64_t v = 0; v <= 15; ++v) {
    Json row = table.value(std::to_string(v), Json::object());
    row["key"] = v;
    row["num"] = kNums[v];
    // The text covers three rules of the page at once: an empty line that must be dropped, a `$`
    // inside a line that must stay, and a `$` at the end that turns into a marker. Level 1 reads
    // as 3 purchases, from 1 + 2.
    row["des"] =
        "每日體力購買" + std::to_string(v + 2) + "次\n\n掃蕩$券加" + std::to_string(v) + "\n專屬禮包$";
    // The list holds pairs of item and count: 1000 of item 11, then 1 + v of item 50, so level 1
    // shows a count of 2 in its second slot.
    if (v == 1 || v == 2) row["vipbag"] = Json::array({11, 1000, 50, 1 + v});
    rows[std::to_string(v)] = row;
  }
  return testsupport::ShippedTableWith("Vip.json", rows);
}

// Collects the error lines in log order, so a test can require exactly one line and then look into
// its text.
std::vector<std::string> Errors(const TestClient& tc) {
  std::vector<std::string> lines;
  for (const auto& e : tc.host->log.Entries())
    if (e.level == LogLevel::Error) lines.push_back(e.text);
  return lines;
}

// `ts` is a `Json` and not a number, so a test can pass whatever the reply should carry; 0 stands
// for a card that isn't running. A `ratio` of 2 brings the double badge on a pack.
Json Row(std::string name, int64_t gem, double rmb, int64_t extra = 0, Json ts = 0, int64_t ratio = 1) {
  return {{"name", std::move(name)}, {"gem", gem}, {"extra", extra}, {"rmb", rmb},
          {"ratio", ratio},          {"ts", ts}};
}

// Tests edit these rows by index, so the order matters: 0 to 2 are the cards and 3 to 9 the packs.
// Pack cell 0 of the list is therefore row 3. The two parameters reach the month card's end time
// and the price of the smallest pack.
Json Charges(Json monthTs = 0, double packRmb = 6) {
  return Json::array({Row("月卡", 300, 30, 100, monthTs), Row("大月卡", 980, 98, 300),
                      Row("年卡", 3280, 328, 150), Row("鉆石60", 60, packRmb, 60, 0, 2),
                      Row("鉆石300", 300, 30, 300, 0, 2), Row("鉆石980", 980, 98, 98),
                      Row("鉆石1980", 1980, 198, 198), Row("鉆石3280", 3280, 328, 328),
                      Row("鉆石6480", 6480, 648, 648), Row("鉆石12960", 12960, 1296, 1296)});
}

Json Info(int64_t vip, int64_t exp, Json charges = Charges()) {
  return {{"vip", vip}, {"vipexp", exp}, {"charges", std::move(charges)}};
}

class ChargeEx : public ::testing::Test {
protected:
  // The settings go into the client's options because a derived fixture needs them in place when
  // the client is built.
  explicit ChargeEx(std::vector<std::pair<std::string, std::string>> settings = {})
      : tc(testsupport::TestOptions{.settings = std::move(settings), .dataFiles = {VipTable()}}) {}

  void SetUp() override {
    testsupport::LogInWith(tc, "midgame");
    // Without the ready-made answers both requests stay open until a test replies through
    // `Answer`, so the state in between can be checked.
    tc.server->answers.erase("RequestChargeInfo");
    tc.server->answers.erase("RequestCharge");
  }

  ChargeExPanel& panel() { return tc.Get<ChargeExPanel>(); }
  auto ui() { return tc.Under("ChargeEx"); }

  // Answers the newest request of that name.
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  void Open(int64_t flag, Json info) {
    client::ChargeExPanelCreateExtend(*tc.client, flag);
    // The request for the charge info has to be out before `Answer` can reply to the newest one,
    // so frames are run first.
    tc.Frame();
    tc.Frame();
    Answer("RequestChargeInfo", std::move(info));
  }
  // The connection drops and comes back: the login is sent again and answered.
  void Relog(Json login = testsupport::AccountLoginReply("midgame")) {
    // A new connection alone isn't enough: pending receipts wait for the login reply sent at the
    // end.
    tc.server->Drop();
    tc.Frame();
    tc.server->Connect();
    tc.Frame();
    Answer("RequestLogin", std::move(login));
  }
  std::string Text(const std::string& path) { return ui().Text(path); }
  std::size_t Sent(std::string_view name) { return tc.server->Count(name); }

  // Every line of the log and every file in the data folder, for a secret that must be in none.
  bool AnywhereInClear(const std::string& secret) {
    // The search is for the plain bytes, so a receipt stored in an encoded form doesn't count as
    // found. The last toast is searched as well as the log and the files.
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
      if (tc.Logged(level, secret)) return true;
    if (tc.LastToast().find(secret) != std::string::npos) return true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tc.DataFolder())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      if (all.str().find(secret) != std::string::npos) return true;
    }
    return false;
  }

  TestClient tc;
};

// ---- Opening ----

TEST_F(ChargeEx, NothingShowsBeforeTheReplyThenTheTopReadsTheStanding) {
  client::ChargeExPanelCreate(*tc.client);
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("ChargeEx"));
  // The frame of the screen is up, but neither page shows until there are figures to draw.
  EXPECT_FALSE(ui().IsShown("ChargePage"));
  EXPECT_FALSE(ui().IsShown("FeaturePage"));
  ASSERT_EQ(Sent("RequestChargeInfo"), 1u);
  Answer("RequestChargeInfo", Info(3, 850));
  EXPECT_TRUE(ui().IsShown("ChargePage"));
  EXPECT_EQ(Text("ChargePage/Top/VipLevel"), "VIP  3");
  EXPECT_EQ(Text("ChargePage/Top/NextLine/Level"), "會員 4");
  EXPECT_EQ(Text("ChargePage/Top/NextLine/Need"), "150");
  EXPECT_EQ(Text("ChargePage/Top/BarLabel"), "850/1000");
  EXPECT_FALSE(ui().IsShown("ChargePage/Top/CapTip"));
  // 850 of the 1000 needed for level 4 fills the bar to 0.85.
  EXPECT_DOUBLE_EQ(ui().Node("ChargePage/Top/Bar")->Get<host::Image>()->fillAmount, 0.85);
  // The reply's figures win over the client's, with a line for the exp only (the level was 3 already).
  EXPECT_EQ(tc.Get<client::GameUser>().role.vipexp, 850);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "exp is error:800->850"));
  EXPECT_FALSE(tc.Logged(LogLevel::Error, "vip is error"));

  // At the cap: the tip, no next line, the bar against the level's own figure.
  tc.Get<ChargeExPanel>().ClosePanel();
  // Level 15 is the last row, so there is no next threshold to aim at. The bar's label uses that
  // row's own 200000, and exp beyond it, here 210000, is shown uncut.
  Open(1, Info(15, 210000));
  EXPECT_TRUE(ui().IsShown("ChargePage/Top/CapTip"));
  EXPECT_FALSE(ui().IsShown("ChargePage/Top/NextLine"));
  EXPECT_EQ(Text("ChargePage/Top/BarLabel"), "210000/200000");
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "vip is error:3->15"));
}

TEST_F(ChargeEx, TheOpenerChoosesThePageAndHidingGoesBackToTheChargePage) {
  tc.host->log.Clear();
  // Flags 1 and 2 are the two pages. Another value is refused before the screen opens, so no
  // request goes out.
  client::ChargeExPanelCreateExtend(*tc.client, 3);
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("ChargeEx"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "Create ChargeExPanel error, the flag is unvalid ,flag:3"));
  EXPECT_EQ(Sent("RequestChargeInfo"), 0u);

  Open(2, Info(3, 850));
  EXPECT_TRUE(ui().IsShown("FeaturePage"));
  EXPECT_FALSE(ui().IsShown("ChargePage"));
  EXPECT_EQ(Text("FeaturePage/Top/VipLevel"), "VIP  3");
  panel().ClosePanel();
  // Closing resets the page to the default, so a later opening doesn't inherit the privileges
  // page.
  EXPECT_EQ(panel().flag(), ChargeExPanel::kChargePage);
  Open(1, Info(3, 850));
  EXPECT_TRUE(ui().IsShown("ChargePage"));
  EXPECT_FALSE(ui().IsShown("FeaturePage"));
}

// ---- Cards ----

TEST_F(ChargeEx, CardsShowTheirGrantAndTheDaysLeft) {
  const int64_t now = client::nowtime(*tc.client);
  Json charges = Charges();
  charges[1]["ts"] = now + 3 * 86400;      // 大月卡: exactly three days
  charges[2]["ts"] = now + 3 * 86400 + 1;  // 年卡: a second more
  Open(1, Info(3, 850, charges));
  // The exp in the text is the price in yuan times 30: 30 yuan give 900, and the year card's 328
  // give 9840.
  EXPECT_EQ(Text("ChargePage/Cards/月卡/Grant"), "300鉆石\n900點會員經驗");
  EXPECT_EQ(Text("ChargePage/Cards/月卡/Extra"), "100");
  EXPECT_TRUE(ui().IsShown("ChargePage/Cards/月卡/BuyBtn"));
  EXPECT_EQ(Text("ChargePage/Cards/月卡/Left"), "");
  EXPECT_EQ(Text("ChargePage/Cards/年卡/Grant"), "3280鉆石和9840點會員經驗");
  EXPECT_EQ(Text("ChargePage/Cards/年卡/Extra"), "150鉆石");
  // Three days left are drawn in red and four are not, so the two cards stand on either side of
  // that limit.
  const host::Color red{255, 0, 0, 255};
  EXPECT_EQ(Text("ChargePage/Cards/大月卡/Left"), "剩余 3天");
  EXPECT_EQ(ui().Node("ChargePage/Cards/大月卡/Left")->Get<host::Text>()->color, red);
  EXPECT_FALSE(ui().IsShown("ChargePage/Cards/大月卡/BuyBtn"));
  // Days are rounded up: exactly three days read as 3, and one second more reads as 4.
  EXPECT_EQ(Text("ChargePage/Cards/年卡/Left"), "剩余 4天");
  EXPECT_NE(ui().Node("ChargePage/Cards/年卡/Left")->Get<host::Text>()->color, red);

  struct Tick {
    int64_t left;
    const char* text;
  };
  // The same rounding at its edges: one second left is still a day, 86401 seconds are two, and an
  // end time reached or passed gives no text at all. A running card hides its buy button, so the
  // zero case also decides when it can be bought again.
  for (const Tick& t : {Tick{0, ""}, Tick{-5, ""}, Tick{1, "剩余 1天"}, Tick{86401, "剩余 2天"}}) {
    const auto tick = ChargeExPanel::ComputeTick(1000 + t.left, 1000);
    EXPECT_EQ(tick ? tick->text : "", t.text) << t.left;
  }
}

TEST_F(ChargeEx, AReplyWithoutACardHidesItWithOneLine) {
  Json charges = Charges();
  // Erasing row 1 shifts the rows behind it, so the remaining cards have to be found by name and
  // not by position.
  charges.erase(1);  // no 大月卡
  tc.host->log.Clear();
  Open(1, Info(3, 850, charges));
  EXPECT_FALSE(ui().IsShown("ChargePage/Cards/大月卡"));
  EXPECT_TRUE(ui().IsShown("ChargePage/Cards/月卡"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "no row 大月卡"));
}

// ---- One price, card and pack, on both builds ----

TEST_F(ChargeEx, ACardAndAPackOfOnePriceReachTheStoreAlikeOnBothBuilds) {
  struct Case {
    std::string flag;
    double rmb;  // the channel amount of a 6-yuan row
    Json pay;    // what DoPay gets: the amount and its text
  };
  // The overseas build states amounts in hundredths, so a 6-yuan row arrives as 600. The page
  // shows ¥6 and 180 exp (6 times 30) on both builds, while the store gets the channel amount
  // unchanged, as a number and as text.
  for (const Case& c :
       {Case{"", 6, Json::array({6, "6"})}, Case{"overseas", 600, Json::array({600, "600"})}}) {
    SCOPED_TRACE(c.flag.empty() ? "ordinary" : c.flag);
    tc.Get<client::GameVersion>().loginFlag = c.flag;
    Json charges = Charges(0, c.rmb);
    charges[0]["rmb"] = c.rmb;  // 月卡 at 6 yuan too
    Open(1, Info(3, 850, charges));
    EXPECT_EQ(Text("ChargePage/List/Viewport/Content/0/Price"), "¥6");
    EXPECT_EQ(Text("ChargePage/Cards/月卡/Grant"), "300鉆石\n180點會員經驗");
    for (const char* path : {"ChargePage/List/Viewport/Content/0", "ChargePage/Cards/月卡"}) {
      SCOPED_TRACE(path);
      // Cleared before each tap, so the last `DoPay` belongs to this cell and not to the one
      // before.
      tc.host->sdk.ClearCalls();
      ASSERT_TRUE(ui().Tap(path));
      const auto* pay = tc.host->sdk.LastCall("DoPay");
      ASSERT_NE(pay, nullptr);
      EXPECT_EQ(pay->args[0], c.pay[0]);
      EXPECT_EQ(pay->args[1], c.pay[1]);
    }
    // Closing makes the next round's `Open` ask for the info again under the other build's flag.
    panel().ClosePanel();
  }
}

TEST_F(ChargeEx, PackCellsTakeTheSmallFontFromTenThousandAndTheBadgeAtRatioTwo) {
  Open(1, Info(3, 850));
  // The list holds cells only for the rows in view, so it has to be scrolled before a far cell can
  // be read. Cells are named by their pack index: 6 is the pack of 12960 and 3 the pack of 1980.
  ASSERT_TRUE(tc.host->scene.JumpToDataIndex(*ui().Node("ChargePage/List"), 3));
  auto cell = ui().Under("ChargePage/List/Viewport/Content");
  EXPECT_EQ(cell.Node("6/Gem")->Get<host::Text>()->fontSize, 14);  // 12960
  EXPECT_EQ(cell.Node("3/Gem")->Get<host::Text>()->fontSize, 16);  // 1980
  ASSERT_TRUE(tc.host->scene.JumpToDataIndex(*ui().Node("ChargePage/List"), 0));
  EXPECT_EQ(cell.Text("0/Gem"), "60");
  EXPECT_EQ(cell.Text("0/Extra"), "60");
  EXPECT_TRUE(cell.IsShown("0/Double"));
  EXPECT_TRUE(cell.IsShown("1/Double"));
  EXPECT_FALSE(cell.IsShown("2/Double"));
}

// ---- The store's road ----

class ChargeExStore : public ChargeEx {
protected:
  // The setting makes the store approve a sale by itself, one second after it opened. The base
  // fixture leaves it out.
  ChargeExStore() : ChargeEx({{"sdk.store", "approve"}}) {}
};

TEST_F(ChargeExStore, AMonthCardIsPaidReceiptedCreditedAndThePageAsksAgainInPlace) {
  Open(1, Info(3, 850));
  // Scrolls away from the start, so the check at the end can tell a redraw in place from a list
  // that jumped back to the top.
  ASSERT_TRUE(tc.host->scene.JumpToDataIndex(*ui().Node("ChargePage/List"), 2));
  host::Lifetime life;
  std::vector<std::string> events;
  tc.host->hub.Listen<client::ChangeItem>(life, [&](const client::ChangeItem& e) {
    events.push_back("item " + std::to_string(e.id) + " " + std::to_string(e.delta));
  });
  tc.host->hub.Listen<client::VipLevelUp>(life, [&](const client::VipLevelUp& e) {
    events.push_back("vip " + std::to_string(e.oldLevel) + " " + std::to_string(e.newLevel));
  });
  tc.host->hub.Listen<client::ChangeVipExp>(life, [&](const client::ChangeVipExp& e) {
    events.push_back("exp " + std::to_string(e.oldPoints) + " " + std::to_string(e.points) + " " +
                     std::to_string(e.paid));
  });
  ASSERT_TRUE(ui().Tap("ChargePage/Cards/月卡"));
  // The two steps bracket the store's one second: nothing at 0.9 s, the receipt sent by 1.1 s.
  tc.Advance(0.9);
  EXPECT_EQ(Sent("RequestCharge"), 0u) << "the store answers a second after the sale opened";
  tc.Advance(0.2);
  ASSERT_EQ(Sent("RequestCharge"), 1u);
  const Json& sent = tc.server->Last("RequestCharge")->body;
  // The server gets hundredths, so the card's 30 yuan go out as 3000.
  EXPECT_EQ(sent["rmb"], 3000);
  EXPECT_EQ(sent["sandbox"], false);
  const std::string receipt = sent["receipt"].get<std::string>();
  EXPECT_EQ(receipt.size(), 40u);
  EXPECT_TRUE(std::all_of(receipt.begin(), receipt.end(), [](char ch) { return std::isxdigit(ch) != 0; }));
  EXPECT_TRUE(panel().reqCharge());
  // This reply only settles the receipt. The gems and the VIP figures come separately with
  // `NotifyCharge`, so the gem count is read between the two.
  Answer("RequestCharge", {{"result", ""}});
  EXPECT_FALSE(panel().reqCharge());
  EXPECT_EQ(panel().PendingReceipts(), 0u);
  const int64_t gems = tc.Get<client::GameUser>().GetGem();
  tc.server->Send("NotifyCharge", {{"gem", 300},
                                   {"vip", 4},
                                   {"vipexp", 1750},
                                   {"rmb", 3000},
                                   {"awards", Json::array()},
                                   {"tid", "o-1"},
                                   {"product", "月卡"}});
  tc.Frame();
  // The order is fixed: the item first, then the level, then the exp. The exp rises by 900, from
  // 850 to 1750, which is the 30 yuan times 30.
  EXPECT_EQ(events, (std::vector<std::string>{"item 10 300", "vip 3 4", "exp 850 1750 3000"}));
  EXPECT_EQ(tc.Get<client::GameUser>().GetGem(), gems + 300);
  // A credit makes the open page ask for its info again, so the card's new end time comes from the
  // server and isn't worked out by the client.
  ASSERT_EQ(Sent("RequestChargeInfo"), 2u);
  Answer("RequestChargeInfo", Info(4, 1750, Charges(client::nowtime(*tc.client) + 30 * 86400)));
  EXPECT_EQ(Text("ChargePage/Top/VipLevel"), "VIP  4");
  EXPECT_EQ(Text("ChargePage/Cards/月卡/Left"), "剩余 30天");
  // The list kept its place: the cells in view are those from the third pack on.
  EXPECT_NE(ui().Node("ChargePage/List/Viewport/Content/2"), nullptr);
  EXPECT_EQ(ui().Node("ChargePage/List/Viewport/Content/0"), nullptr);
  EXPECT_FALSE(AnywhereInClear(receipt));
}

TEST_F(ChargeEx, ACancelledOrManualSaleSendsNothingUntilTheStoreApprovesIt) {
  Open(1, Info(3, 850));
  tc.host->settings.Set("sdk.store", "cancel");
  ASSERT_TRUE(ui().Tap("ChargePage/Cards/月卡"));
  tc.Advance(2);
  // A cancelled sale is closed and leaves no receipt, while a manual one stays open until
  // `FinishPay` ends it.
  EXPECT_EQ(tc.host->sdk.OpenSales(), 0u);
  tc.host->settings.Set("sdk.store", "manual");
  ASSERT_TRUE(ui().Tap("ChargePage/Cards/月卡"));
  tc.Advance(2);
  EXPECT_EQ(Sent("RequestCharge"), 0u);
  ASSERT_TRUE(tc.host->sdk.FinishPay(true));
  tc.Frame();
  ASSERT_EQ(Sent("RequestCharge"), 1u);
  // A sale approved late still carries the amount of the card tapped earlier, 30 yuan as 3000.
  EXPECT_EQ(tc.server->Last("RequestCharge")->body["rmb"], 3000);
}

// ---- Receipts ----

TEST_F(ChargeEx, ReceiptsGoOutOneAtATimeInOrderAndNoneTwice) {
  // The amount may be text or a number; both are turned into hundredths, so "6" becomes 600. The
  // second call finds the first still unanswered, so it is queued and the player gets a toast.
  panel().RequestCharge("6", "receipt-a", false);
  panel().RequestCharge(30, "receipt-b", true);
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "正在充值過程中");
  ASSERT_EQ(Sent("RequestCharge"), 1u);
  EXPECT_EQ(tc.server->Last("RequestCharge")->body["receipt"], "receipt-a");
  EXPECT_EQ(tc.server->Last("RequestCharge")->body["rmb"], 600);
  // The line tells how many receipts wait and leaves out their content.
  EXPECT_TRUE(tc.Logged(LogLevel::Info, "receipt queued (2 pending)"));
  // A refusal still answers the receipt; the next goes out.
  Answer("RequestCharge", {{"result", "訂單無效"}});
  EXPECT_EQ(tc.LastToast(), "訂單無效");
  ASSERT_EQ(Sent("RequestCharge"), 2u);
  EXPECT_EQ(tc.server->Last("RequestCharge")->body["receipt"], "receipt-b");
  EXPECT_EQ(tc.server->Last("RequestCharge")->body["sandbox"], true);
  Answer("RequestCharge", {{"result", ""}});
  // Redelivered, or handed again while queued: not sent again.
  panel().RequestCharge("6", "receipt-a", false);
  tc.Frame();
  EXPECT_EQ(Sent("RequestCharge"), 2u);
  EXPECT_EQ(panel().PendingReceipts(), 0u);
  // A third, once the first two are answered, goes out at once.
  panel().RequestCharge("98", "receipt-c", false);
  // Checked with no frame in between: an empty queue sends at once.
  EXPECT_EQ(Sent("RequestCharge"), 3u);
  for (const char* r : {"receipt-a", "receipt-b", "receipt-c"}) EXPECT_FALSE(AnywhereInClear(r)) << r;
}

TEST_F(ChargeEx, ADropKeepsTheReceiptsAndTheNextLoginReplySendsEachOnce) {
  panel().RequestCharge("6", "receipt-a", false);
  panel().RequestCharge("30", "receipt-b", false);
  ASSERT_EQ(Sent("RequestCharge"), 1u);
  tc.server->Drop();
  tc.Frame();
  EXPECT_FALSE(panel().reqCharge()) << "a drop frees the guard";
  // The receipt already sent counts as pending too. Its reply was lost with the connection, so it
  // can't be taken as settled.
  EXPECT_EQ(panel().PendingReceipts(), 2u);
  // A receipt while the connection is down waits too.
  panel().RequestCharge("98", "receipt-c", false);
  EXPECT_EQ(Sent("RequestCharge"), 1u);
  EXPECT_EQ(panel().PendingReceipts(), 3u);
  tc.server->Connect();
  tc.Frame();
  EXPECT_EQ(Sent("RequestCharge"), 1u) << "nothing before the login reply";
  Answer("RequestLogin", testsupport::AccountLoginReply("midgame"));
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    // One request went out before the drop, so the resent ones bring the count to 2, 3 and 4. Each
    // reply releases the next receipt, and receipt-a comes first again.
    ASSERT_EQ(Sent("RequestCharge"), 2u + i);
    order.push_back(tc.server->Last("RequestCharge")->body["receipt"].get<std::string>());
    Answer("RequestCharge", {{"result", ""}});
  }
  EXPECT_EQ(order, (std::vector<std::string>{"receipt-a", "receipt-b", "receipt-c"}));
  EXPECT_EQ(Sent("RequestCharge"), 4u);
  EXPECT_EQ(panel().PendingReceipts(), 0u);
}

TEST_F(ChargeExStore, ARedeliveredReceiptGoesOutOnce) {
  Open(1, Info(3, 850));
  ASSERT_TRUE(ui().Tap("ChargePage/Cards/月卡"));
  tc.Advance(1.1);
  ASSERT_EQ(Sent("RequestCharge"), 1u);
  // Redelivered twice, once while the first request is still open and once after its answer. The
  // first case is caught in the queue, the second among the receipts already settled.
  ASSERT_TRUE(tc.host->sdk.RedeliverReceipt());
  tc.Frame();
  EXPECT_EQ(Sent("RequestCharge"), 1u);
  Answer("RequestCharge", {{"result", ""}});
  ASSERT_TRUE(tc.host->sdk.RedeliverReceipt());
  tc.Frame();
  EXPECT_EQ(Sent("RequestCharge"), 1u);
}

TEST(ChargeExRestart, TwoReceiptsLeftAtTheEndAreSentAfterTheNextStartsLogin) {
  // Declared outside the inner block, because the first client must be gone before the second
  // starts from its files.
  std::vector<std::pair<std::string, std::string>> kept;
  {
    TestClient tc;
    testsupport::LogInWith(tc, "midgame");
    // Offline from the start, so both receipts are only stored and neither reaches the server in
    // the first run.
    tc.server->Drop();
    tc.Frame();
    tc.Get<ChargeExPanel>().RequestCharge("6", "receipt-a", false);
    tc.Get<ChargeExPanel>().RequestCharge("30", "receipt-b", false);
    EXPECT_EQ(tc.server->Count("RequestCharge"), 0u);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tc.DataFolder())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      // The receipts have to be on disk to survive the end, but not as readable text.
      EXPECT_EQ(all.str().find("receipt-a"), std::string::npos) << entry.path();
      // Keeps the files whose names begin with "credentials", under their paths relative to the
      // data folder, which is how the next client's options take them.
      if (entry.path().filename().string().rfind("credentials", 0) == 0)
        kept.emplace_back(std::filesystem::relative(entry.path(), tc.DataFolder()).string(), all.str());
    }
  }
  ASSERT_FALSE(kept.empty());
  TestClient tc(testsupport::TestOptions{.dataFiles = kept});
  // The reply must come from the loop below; a ready-made one would settle the receipts before the
  // pending count is read.
  tc.server->answers.erase("RequestCharge");
  testsupport::LogInWith(tc, "midgame");
  EXPECT_EQ(tc.Get<ChargeExPanel>().PendingReceipts(), 2u);
  std::vector<std::string> order;
  for (int i = 0; i < 2; ++i) {
    const auto* sent = tc.server->Last("RequestCharge");
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(tc.server->Count("RequestCharge"), 1u + i);
    order.push_back(sent->body["receipt"].get<std::string>());
    // The amounts outlive the restart along with the receipts: 6 yuan as 600, then 30 yuan as
    // 3000.
    EXPECT_EQ(sent->body["rmb"], i == 0 ? 600 : 3000);
    Json reply{{"result", ""}, {"seq", sent->body["seq"]}};
    tc.server->Send("RequestCharge", reply);
    tc.Frame();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"receipt-a", "receipt-b"}));
  EXPECT_EQ(tc.Get<ChargeExPanel>().PendingReceipts(), 0u);
}

// ---- Privileges ----

TEST_F(ChargeEx, ThePrivilegesPageWrapsMarksItsLinesAndReusesItsGlows) {
  Open(2, Info(1, 150));
  // Levels 0 to 15, the sixteen rows of the table.
  EXPECT_EQ(panel().VipCount(), 16u);
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員1特權");
  EXPECT_EQ(Text("FeaturePage/BagTitle"), "會員1禮包");
  auto lines = ui().Under("FeaturePage/Lines/Viewport/Content");
  EXPECT_EQ(lines.Text("0/Text"), "每日體力購買3次");
  EXPECT_FALSE(lines.IsShown("0/Marker"));
  EXPECT_EQ(lines.Text("1/Text"), "掃蕩$券加1") << "an inner $ is kept";
  EXPECT_FALSE(lines.IsShown("1/Marker"));
  // The mark at the end is drawn as a space in the text, and the separate marker node is shown in
  // its place.
  EXPECT_EQ(lines.Text("2/Text"), "專屬禮包 ");
  EXPECT_TRUE(lines.IsShown("2/Marker"));
  EXPECT_FALSE(lines.IsShown("3")) << "the empty line is dropped";
  // Gold has no glow, the purple item one (drawn 215 higher, at 0.9).
  auto slots = ui().Under("FeaturePage/Slots");
  EXPECT_TRUE(slots.IsShown("Slot0"));
  EXPECT_EQ(slots.Node("Slot0/Fx")->childCount(), 0u);
  ASSERT_EQ(slots.Node("Slot1/Fx")->childCount(), 1u);
  const host::Node* glow = slots.Node("Slot1/Fx")->GetChild(0);
  EXPECT_EQ(slots.Text("Slot1/Count"), "2");
  EXPECT_FALSE(slots.IsShown("Slot2"));
  // The next level keeps the glow of the same quality in its slot.
  ASSERT_TRUE(ui().Tap("FeaturePage/Right"));
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員2特權");
  ASSERT_EQ(slots.Node("Slot1/Fx")->childCount(), 1u);
  // The same node pointer shows that the glow was kept and not destroyed and built again.
  EXPECT_EQ(slots.Node("Slot1/Fx")->GetChild(0), glow);
  // Level 3's bag is the shipped one; the arrows wrap at the table's end both ways.
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(ui().Tap("FeaturePage/Right"));
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員15特權");
  ASSERT_TRUE(ui().Tap("FeaturePage/Right"));
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員0特權");
  ASSERT_TRUE(ui().Tap("FeaturePage/Left"));
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員15特權");
  // Back to the charge page and again: the player's own level first.
  ASSERT_TRUE(ui().Tap("FeaturePage/Top/TopBtn"));
  EXPECT_TRUE(ui().IsShown("ChargePage"));
  ASSERT_TRUE(ui().Tap("ChargePage/Top/TopBtn"));
  EXPECT_EQ(Text("FeaturePage/FeatureTitle"), "會員1特權");
}

// ---- Bad input ----

TEST_F(ChargeEx, BadRepliesAndReceiptsWriteOneLineAndChangeNothing) {
  struct Case {
    const char* what;
    Json reply;
    const char* field;
  };
  Json badGem = Charges();
  badGem[3]["gem"] = "x";
  Json noTs = Charges();
  noTs[0].erase("ts");
  Json oddRmb = Charges();
  oddRmb[4]["rmb"] = "6";
  // The first three rows lack a field; the others carry one of the wrong type, some deep in the
  // list. The expected line must name the message and that field.
  const std::vector<Case> cases = {
      {"no vip", {{"vipexp", 1}, {"charges", Json::array()}}, "vip"},
      {"no vipexp", {{"vip", 4}, {"charges", Json::array()}}, "vipexp"},
      {"no charges", {{"vip", 4}, {"vipexp", 1}}, "charges"},
      {"gem x", Info(4, 1, badGem), "gem"},
      {"a card without ts", Info(4, 1, noTs), "ts"},
      {"a price as text", Info(4, 1, oddRmb), "rmb"},
  };
  auto& user = tc.Get<client::GameUser>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tc.host->log.Clear();
    Open(1, c.reply);
    const auto errors = Errors(tc);
    // Reading stops at the first bad field with a single line, so one bad reply doesn't fill the
    // log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("RequestChargeInfo"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    // A field missing is the game's own line.
    if (std::string_view(c.what).starts_with("no ")) {
      EXPECT_NE(errors[0].find("協議返回錯誤 RequestChargeInfo"), std::string::npos) << errors[0];
    }
    // Most of these replies carry VIP 4 or an exp of 1. The account still holds 3 and 800, so no
    // figure may be taken over before the whole reply has been read.
    EXPECT_EQ(user.role.vip, 3);
    EXPECT_EQ(user.role.vipexp, 800);
    EXPECT_FALSE(ui().IsShown("ChargePage"));
    panel().ClosePanel();
  }

  // Receipts: empty or above 64 KB sends nothing (its size logged); an amount that does not read goes
  // as 0 with its line, the receipt as it came.
  tc.host->log.Clear();
  panel().RequestCharge("6", "", false);
  // One byte above 64 KB, which gives the 65537 in the expected line.
  panel().RequestCharge("6", std::string(64 * 1024 + 1, 'r'), false);
  EXPECT_EQ(Sent("RequestCharge"), 0u);
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "a receipt of 0 bytes"));
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "a receipt of 65537 bytes"));
  // Each of these goes out as 0: plain text, a price with three decimals, a negative one, null,
  // exponent notation and one that is too large. The receipt is sent all the same, because
  // dropping it would lose a sale that was paid.
  for (const Json& amount : {Json("x"), Json("6.125"), Json(-6), Json(nullptr), Json("1e3"), Json(2e7)}) {
    SCOPED_TRACE(amount.dump());
    tc.host->log.Clear();
    // A name of its own for each round, since a receipt that was already answered would not be
    // sent again.
    const std::string receipt = "receipt-" + amount.dump();
    panel().RequestCharge(amount, receipt, false);
    ASSERT_NE(tc.server->Last("RequestCharge"), nullptr);
    EXPECT_EQ(tc.server->Last("RequestCharge")->body["rmb"], 0);
    EXPECT_EQ(tc.server->Last("RequestCharge")->body["receipt"], receipt);
    EXPECT_EQ(Errors(tc).size(), 1u);
    // A reply that does not read keeps the receipt for the next login.
    Answer("RequestCharge", {{"result", 5}});
    EXPECT_EQ(panel().PendingReceipts(), 1u);
    Relog();
    Answer("RequestCharge", {{"result", ""}});
    EXPECT_EQ(panel().PendingReceipts(), 0u);
  }
}

// ---- Credits and receipts over any order of events ----

// Receipts (some repeated, some empty, amounts of every kind), credits (some repeated, some that do not
// read), drops and logins in a seeded order: the gems are the sum over distinct orders, every distinct
// receipt is answered exactly once, and none reaches the log or a file.
TEST_F(ChargeEx, ReceiptsAndCreditsInAnyOrderCountEachOrderOnceAndLoseNoReceipt) {
  auto& user = tc.Get<client::GameUser>();
  // A fixed seed repeats the same run, so the step number in a failure message can be reproduced.
  std::mt19937 rng(20270130);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  int64_t expected = user.GetGem();
  std::set<std::string> tids, given, answered;
  std::map<std::string, int> answers;
  bool online = true;
  auto logIn = [&] {
    tc.server->Connect();
    tc.Frame();
    Json login = testsupport::AccountLoginReply("midgame");
    // The server's figure goes into the reply, because a login replaces the client's gems; the
    // account's original amount would wipe out the credits so far.
    login["pack"]["gem"] = expected;
    Answer("RequestLogin", login);
    expected = user.GetGem();  // the login reply's figure, as the server keeps it
    online = true;
  };
  auto answerPending = [&](const std::string& result) {
    const auto* sent = tc.server->Last("RequestCharge");
    // Answers only when a request is really open. The last request may be an old one that was
    // settled or lost in a drop.
    if (!online || !sent || !panel().reqCharge()) return;
    // Copied before answering, because the answer can send the next receipt and so change what the
    // newest request is.
    const std::string receipt = sent->body["receipt"].get<std::string>();
    ++answers[receipt];
    Answer("RequestCharge", {{"result", result}});
  };
  const Json amounts[] = {Json("6"),     Json(30), Json("4.99"), Json("x"),
                          Json(nullptr), Json(-1), Json("12960")};
  const Json sandboxes[] = {Json(false), Json(true), Json("yes"), Json::array({1})};
  for (int step = 0; step < 400; ++step) {
    switch (pick(6)) {
      case 0:
      case 1: {
        const int n = pick(12);
        // Eleven names over 400 steps make repeats common. The empty receipt is left out of
        // `given`, as it must never be sent.
        const std::string receipt = n == 0 ? "" : "r" + std::to_string(n);
        if (!receipt.empty()) given.insert(receipt);
        panel().RequestCharge(amounts[pick(7)], receipt, sandboxes[pick(4)]);
        break;
      }
      case 2: {
        const std::string tid = "t" + std::to_string(pick(20));
        const int64_t gem = 10 * (1 + pick(50));
        // One credit in five has gems that don't read. Its order is not entered in `tids`, so a
        // readable credit under the same order must still count later.
        if (pick(5) == 0) {
          tc.server->Send("NotifyCharge",
                          {{"gem", "x"}, {"vip", 3}, {"vipexp", 800}, {"rmb", 1}, {"tid", tid}});
        } else {
          // `insert` reports true the first time an order is seen, so a repeated credit adds
          // nothing to the expected sum, even when it names another amount.
          if (tids.insert(tid).second) expected += gem;
          tc.server->Send("NotifyCharge", {{"gem", gem},
                                           {"vip", 3},
                                           {"vipexp", 800 + step},
                                           {"rmb", 600},
                                           {"awards", Json::array()},
                                           {"tid", tid}});
        }
        tc.Frame();
        break;
      }
      case 3:
        answerPending(pick(3) == 0 ? "失敗" : "");
        break;
      case 4:
        // Drops are made rarer than the other events, so receipts have time to be answered between
        // them.
        if (online && pick(3) == 0) {
          tc.server->Drop();
          tc.Frame();
          online = false;
        } else if (!online) {
          logIn();
        }
        break;
      default:
        tc.Frame();
        break;
    }
    // Checked after each step, so a wrong sum is reported where it arises and not at the end of
    // the run.
    ASSERT_EQ(user.GetGem(), expected) << "step " << step;
  }
  if (!online) logIn();
  // Each answer releases the next pending receipt until the guard is down. At most eleven names
  // exist, so 40 rounds are ample, and the limit ends the loop if the guard never falls.
  for (int i = 0; i < 40 && panel().reqCharge(); ++i) answerPending("");
  EXPECT_EQ(panel().PendingReceipts(), 0u);
  for (const auto& [receipt, n] : answers) {
    EXPECT_EQ(n, 1) << receipt;
    answered.insert(receipt);
  }
  // Equality works both ways: a receipt given but never answered fails, and so does an answered
  // one that was never given.
  EXPECT_EQ(answered, given);
  // Searched with its quotes, because the bare r1 would also match inside r10 and r11.
  for (const std::string& r : given) EXPECT_FALSE(AnywhereInClear("\"" + r + "\"")) << r;
}

}  // namespace
