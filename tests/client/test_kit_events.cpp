// The event screens' kit: money in hundredths and its labels, the event days, the order of claim lists,
// credited recharges as money, award slots with their glows, and a shop row bought by count.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ClaimOrder.h"
#include "client/common/EventDate.h"
#include "client/common/Money.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/protocols/ArtSummon.h"
#include "client/view/aux/Open.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/PurchaseFlow.h"
#include "client/view/common/RechargeTracker.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/ShopModel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::ClaimOrder;
using client::EventDate;
using client::Money;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// Counts all error lines since the log was last cleared. Tests that do not clear it first compare
// the count before and after a step.
std::size_t ErrorLines(TestClient& tc) {
  std::size_t n = 0;
  for (const auto& e : tc.host->log.Entries()) n += e.level == LogLevel::Error;
  return n;
}

TEST(Money, TheChannelsFigureIsReadStrictlyIntoHundredths) {
  struct Case {
    const char* name;
    Json figure;
    bool overseas;
    // None means the figure must be refused.
    std::optional<int64_t> hundredths;
  };
  // At home the figure is in yuan and is scaled by 100, so "6.5" gives 650; overseas it is already
  // in hundredths and stays as it is. A number such as 4.99 has no exact binary form, so it must
  // round to 499, yet 4.999 is refused rather than rounded. The upper bound is inclusive: 10000000
  // yuan gives 1000000000, and one hundredth more is refused.
  const Case cases[] = {
      {"whole yuan", 6, false, 600},
      {"yuan as text", "30", false, 3000},
      {"one decimal", "6.5", false, 650},
      {"two decimals", "4.99", false, 499},
      {"a number with two decimals", 4.99, false, 499},
      {"zero", 0, false, 0},
      {"the largest figure", 10000000, false, 1000000000},
      {"overseas hundredths", 499, true, 499},
      {"overseas text", "600", true, 600},
      {"overseas whole float", 600.0, true, 600},
      {"overseas fraction of a hundredth", "4.99", true, std::nullopt},
      {"three decimals", "4.999", false, std::nullopt},
      {"a number of three decimals", 4.999, false, std::nullopt},
      {"past the largest", 10000001, false, std::nullopt},
      {"past the largest as text", "10000000.01", false, std::nullopt},
      {"below 0", -6, false, std::nullopt},
      {"a sign", "+6", false, std::nullopt},
      {"blanks", " 6", false, std::nullopt},
      {"an exponent", "6e2", false, std::nullopt},
      {"a bare point", "6.", false, std::nullopt},
      {"no digits", ".5", false, std::nullopt},
      {"empty text", "", false, std::nullopt},
      {"a word", "six", false, std::nullopt},
      {"a boolean", true, false, std::nullopt},
      {"null", nullptr, false, std::nullopt},
      {"a list", Json::array({6}), false, std::nullopt},
      {"a huge number", 1e300, false, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto money = Money::Channel(k.figure, k.overseas);
    // Stops the test on a mismatch, so the values below are read only when both sides have one.
    ASSERT_EQ(money.has_value(), k.hundredths.has_value());
    if (money) {
      EXPECT_EQ(money->Hundredths(), *k.hundredths);
    }
  }
  // Figures given as int64_t follow the same rules: 6 yuan becomes 600, an overseas 600 is
  // unchanged, and an amount below 0 is refused.
  EXPECT_EQ(Money::Channel(int64_t{6}, false)->Hundredths(), 600);
  EXPECT_EQ(Money::Channel(int64_t{600}, true)->Hundredths(), 600);
  EXPECT_FALSE(Money::Channel(int64_t{-1}, true));
}

TEST(Money, LabelsShowYuanOrTwoDecimalsAndTheChannelGetsItsOwnUnit) {
  struct Case {
    int64_t hundredths;
    bool overseas;
    const char* text;
    // The amount in the channel's own whole unit; none when it cannot be expressed in it.
    std::optional<int64_t> channel;
  };
  // Home labels drop trailing zeros, so 650 reads "6.5" and 600 reads "6"; overseas labels keep
  // two decimals, so 650 reads "6.50" and 5 reads "0.05". In whole yuan 650 has no channel figure,
  // while overseas any of these amounts is its own figure. A negative amount can be labelled
  // although the channel's reading refuses one.
  const Case cases[] = {
      {650, false, "6.5", std::nullopt},
      {600, false, "6", 6},
      {499, false, "4.99", std::nullopt},
      {1, false, "0.01", std::nullopt},
      {0, false, "0", 0},
      {129600, false, "1296", 1296},
      {499, true, "4.99", 499},
      {100, true, "1.00", 100},
      {650, true, "6.50", 650},
      {5, true, "0.05", 5},
      {-250, false, "-2.5", std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.hundredths) + (k.overseas ? " overseas" : ""));
    const Money m = Money::FromHundredths(k.hundredths);
    EXPECT_EQ(m.Text(k.overseas), k.text);
    EXPECT_EQ(m.InChannel(k.overseas), k.channel);
  }
  // Sums and comparisons work on whole hundredths, so no rounding enters.
  EXPECT_EQ(Money::FromHundredths(300) + Money::FromHundredths(200), Money::FromHundredths(500));
  EXPECT_LT(Money::FromHundredths(499), Money::FromHundredths(500));
}

TEST(EventDate, EightDigitsNameADayOfUtc8) {
  // A value counts only as eight digits that name a real day: 20280229 is accepted because 2028 is
  // a leap year, 20270229 is not. A float is refused even when it is whole, unlike the overseas
  // money figure, which takes 600.0.
  struct Case {
    const char* name;
    Json value;
    const char* text;  // none: refused
    int64_t begins = 0;
  };
  // 2027-01-28 00:00 UTC+8 is 2027-01-27 16:00 UTC.
  const Case cases[] = {
      {"text", "20270128", "2027-01-28", 1801065600},
      {"number", 20270128, "2027-01-28", 1801065600},
      {"the last day", "20270203", "2027-02-03", 1801584000},
      {"a leap day", "20280229", "2028-02-29", 1835366400},
      {"not a leap year", "20270229", nullptr},
      {"seven digits", "2027013", nullptr},
      {"nine digits", "202701280", nullptr},
      {"month 13", "20271301", nullptr},
      {"day 0", "20270100", nullptr},
      {"31 April", "20270431", nullptr},
      {"a blank", "2027 128", nullptr},
      {"a sign", "+2027012", nullptr},
      {"a fraction", 20270128.5, nullptr},
      {"a float of eight digits", 20270128.0, nullptr},
      {"below 1970", "19691231", nullptr},
      {"negative", -20270128, nullptr},
      {"null", nullptr, nullptr},
      {"a list", Json::array({2027, 1, 28}), nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto date = EventDate::Read(k.value);
    ASSERT_EQ(date.has_value(), k.text != nullptr);
    if (!date) continue;
    EXPECT_EQ(date->Text(), k.text);
    EXPECT_EQ(date->Begins(), k.begins);
    // A day is always 86400 seconds long, as UTC+8 has no clock change. The end is the next day's
    // start: 1801065600 + 86400 = 1801152000.
    EXPECT_EQ(date->Ends(), k.begins + 86400);
  }
}

TEST(ClaimOrder, TheListStartsAtTheFirstOpenRowAndWraps) {
  struct Case {
    const char* name;
    std::vector<bool> open;
    std::vector<std::size_t> shown;
  };
  // Only the start moves, and the rows keep their cyclic order. With rows 0 and 1 claimed the list
  // begins at 2 and wraps to 0 and 1. A claimed row behind the start is not moved, and with no row
  // open the start is row 0.
  const Case cases[] = {
      {"rows 0 and 1 claimed", {false, false, true, true, true}, {2, 3, 4, 0, 1}},
      {"all open", {true, true, true}, {0, 1, 2}},
      {"none open", {false, false, false}, {0, 1, 2}},
      {"only the last open", {false, false, true}, {2, 0, 1}},
      {"an inner row claimed keeps its place", {true, false, true}, {0, 1, 2}},
      {"no rows", {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto order = ClaimOrder::From(k.open.size(), [&](std::size_t r) { return k.open[r]; });
    EXPECT_EQ(order.Shown(), k.shown);
  }
  const auto three = ClaimOrder::From(3, [](std::size_t r) { return r == 1; });
  // The start is row 1 of three, so place 2 is row (1 + 2) % 3 = 0.
  EXPECT_EQ(three.RowAt(2), 0u) << "wraps past the last row";
  // Place 5 gives (1 + 5) % 3 = 0 as well.
  EXPECT_EQ(three.RowAt(5), 0u) << "a place past the list wraps again";
  // A list without rows must answer 0 and not divide by its row count.
  EXPECT_EQ(ClaimOrder().RowAt(4), 0u);
}

TEST(ClaimOrder, TheSinkingFormListsDoneRowsLastHighestFirstAndSinksLaterOnesToTheEnd) {
  // Open rows come first in rising order and done rows follow in falling order: with rows 1 and 4
  // done, the list is 0, 2, 3, 5 and then 4, 1.
  struct Case {
    std::vector<bool> open;
    std::vector<std::size_t> shown;
  } cases[] = {
      {{true, false, true, true, false, true}, {0, 2, 3, 5, 4, 1}},
      {{false, false, false}, {2, 1, 0}},
      {{true, true}, {0, 1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const auto order = ClaimOrder::Sinking(c.open.size(), [&](std::size_t r) { return c.open[r]; });
    EXPECT_EQ(order.Shown(), c.shown);
  }
  auto order = ClaimOrder::Sinking(4, [](std::size_t) { return true; });
  // SinkAt takes a place in the shown list, not a row number. Here both are 1, as nothing has
  // moved yet; after it, place 1 holds row 2.
  EXPECT_TRUE(order.SinkAt(1));
  EXPECT_EQ(order.Shown(), (std::vector<std::size_t>{0, 2, 3, 1}));
  EXPECT_FALSE(order.SinkAt(4)) << "a place past the rows moves nothing";
  // Claimed and Advance move the start of the wrapping form. A sinking list must ignore both, even
  // when every row is reported as claimed.
  order.Claimed(0, [](std::size_t) { return false; });
  order.Advance();
  EXPECT_EQ(order.Shown(), (std::vector<std::size_t>{0, 2, 3, 1})) << "the start rules do not apply";
  // A list of the wrapping form refuses to sink a row and says so by returning false.
  EXPECT_FALSE(ClaimOrder::From(3, [](std::size_t) { return true; }).SinkAt(0));
}

TEST(ClaimOrder, OpenFirstPutsTheOpenRowsBeforeTheOthersEachInItsOrder) {
  struct Case {
    const char* name;
    std::vector<bool> open;
    std::vector<std::size_t> order;
  };
  // Forty rows with row 0 claimed must give 1 to 39 and then 0. The table below copies both
  // vectors, so they have to be complete, with row 0 cleared, before it is built.
  std::vector<bool> many(40, true);
  std::vector<std::size_t> manyOrder;
  for (std::size_t r = 1; r < 40; ++r) manyOrder.push_back(r);
  manyOrder.push_back(0);
  many[0] = false;
  const Case cases[] = {
      {"rows 1 and 3 claimed", {false, true, false, true}, {1, 3, 0, 2}},
      {"all open", {true, true, true}, {0, 1, 2}},
      {"none open", {false, false}, {0, 1}},
      {"past thirty rows the first claimed still goes last", many, manyOrder},
      {"no rows", {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // This form returns a plain list of rows and keeps no start, so it has to be computed again
    // after a claim.
    EXPECT_EQ(ClaimOrder::OpenFirst(k.open.size(), [&](std::size_t r) { return k.open[r]; }), k.order);
  }
}

TEST(ClaimOrder, AClaimAtOrBeforeTheStartSearchesAgain) {
  std::vector<bool> open = {false, true, true, true};
  // Reads `open` by reference, so the changes made below are seen by the next search. The test
  // updates the row first and reports the claim afterwards; the other way round, the search would
  // still find the row open.
  const auto isOpen = [&](std::size_t r) { return open[r]; };
  auto order = ClaimOrder::From(open.size(), isOpen);
  ASSERT_EQ(order.Start(), 1u);
  open[3] = false;  // after the start: the start stays
  order.Claimed(3, isOpen);
  EXPECT_EQ(order.Start(), 1u);
  open[1] = false;  // the start itself: the next open row
  order.Claimed(1, isOpen);
  EXPECT_EQ(order.Start(), 2u);
  EXPECT_EQ(order.Shown(), (std::vector<std::size_t>{2, 3, 0, 1}));
  open[2] = false;  // none left: row 0, or the start kept when asked
  // Copied before the claim, so that both ways of handling a list with no open row begin from the
  // same start of 2.
  auto kept = order;
  order.Claimed(2, isOpen);
  EXPECT_EQ(order.Start(), 0u);
  // KeepStart matters only when the search finds no open row; the default would have gone back to
  // row 0, as `order` just did.
  kept.Claimed(2, isOpen, ClaimOrder::NoneOpen::KeepStart);
  EXPECT_EQ(kept.Start(), 2u);
  order.Claimed(9, isOpen);  // a row the list lacks changes nothing
  EXPECT_EQ(order.Start(), 0u);
  // A day's claim moves the start on, past the last row to the first.
  auto days = ClaimOrder::From(3, [](std::size_t r) { return r == 2; });
  // Advance does not ask which rows are open: from 2 it wraps to 0, then goes on to 1, although
  // only row 2 was open.
  days.Advance();
  EXPECT_EQ(days.Start(), 0u);
  days.Advance();
  EXPECT_EQ(days.Start(), 1u);
  // Fresh rows keep the start while it is among them.
  days.Resize(5);
  EXPECT_EQ(days.Start(), 1u);
  days.Resize(1);
  EXPECT_EQ(days.Start(), 0u);
  EXPECT_EQ(days.Rows(), 1u);
}

// Logged in with the mid-game account, the fake server at hand.
struct LoggedIn : ::testing::Test {
  TestClient tc;
  void SetUp() override {
    testsupport::LogInWith(tc, "midgame");
    // Logging in may write to the log, so it is cleared to let the tests count just their own
    // lines.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Sends a message the client did not ask for, so it carries no sequence number, and runs one
  // frame to have it handled.
  void Push(const std::string& name, const Json& body) {
    tc.server->Send(name, body);
    tc.Frame();
  }
};

using MoneyAtTheEdge = LoggedIn;

// A row's figure read once, handed to the SDK through GameUser::ToPay: the SDK gets the channel's own
// figure on both builds.
TEST_F(MoneyAtTheEdge, ARowsPriceReachesTheSdkInTheChannelsUnit) {
  struct Case {
    const char* name;
    // `rmb` is the figure as the row gives it, `amount` and `text` are the SDK's first two
    // arguments, and `label` is what the player reads.
    Json rmb;
    bool overseas;
    Json amount;
    const char* text;
    const char* label;
  };
  const Case cases[] = {
      {"6 yuan", 6, false, 6, "6", "6"},
      {"6 yuan overseas", 600, true, 600, "600", "6.00"},
      {"30 yuan as text", "30", false, 30, "30", "30"},
      {"6.5 yuan", "6.5", false, 6.5, "6.5", "6.5"},
      {"4.99 overseas", 499, true, 499, "499", "4.99"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The login flag decides which unit applies. It has to be set before the price is read and
    // before ToPay, which is handed hundredths without being told the build.
    tc.Get<client::GameVersion>().loginFlag = k.overseas ? "overseas" : "";
    const bool overseas = Money::Overseas(tc.Get<client::GameVersion>());
    const auto price = Money::Channel(k.rmb, overseas);
    ASSERT_TRUE(price);
    EXPECT_EQ(price->Text(overseas), k.label);
    // ToPay takes hundredths on both builds and converts them itself: 600 reaches the SDK as 6 at
    // home and as 600 overseas. A price of 6.5 yuan passes as 6.5, although it is no whole number
    // of yuan.
    User().ToPay(static_cast<double>(price->Hundredths()));
    const auto* pay = tc.host->sdk.LastCall("DoPay");
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->args[0], k.amount);
    EXPECT_EQ(pay->args[1], k.text);
  }
}

using RechargeTrackerTest = LoggedIn;

TEST_F(RechargeTrackerTest, EachCreditedOrderReachesEveryLiveListenerOnceAsMoney) {
  client::RechargeTracker tracker{*tc.client};
  // Two lifetimes stand for two listeners of different length, so one can end while the other goes
  // on hearing.
  host::Lifetime module, screen;
  std::vector<int64_t> heard, shown;
  tracker.Listen(module, [&](Money m) { heard.push_back(m.Hundredths()); });
  tracker.Listen(screen, [&](Money m) { shown.push_back(m.Hundredths()); });
  // `rmb` is in hundredths. The experience sent is the account's current value plus 30 per yuan,
  // so 3000 adds 900 and 600 adds 180. As it is read anew for each push, a repeated order also
  // arrives with a higher total, and the order id alone marks it as a repeat.
  const auto charge = [&](const char* tid, int64_t rmb) {
    Push("NotifyCharge", {{"gem", 300},
                          {"vip", User().role.vip},
                          {"vipexp", User().role.vipexp + rmb / 100 * 30},
                          {"rmb", rmb},
                          {"awards", Json::array()},
                          {"tid", tid},
                          {"product", "月卡"}});
  };
  charge("T-1", 3000);
  charge("T-1", 3000);  // the same order again: not credited, not heard
  screen.Renew();       // the screen hid
  charge("T-2", 600);
  EXPECT_EQ(heard, (std::vector<int64_t>{3000, 600}));
  EXPECT_EQ(shown, (std::vector<int64_t>{3000}));
  // Counts credited orders, not messages or listeners: T-1 once and T-2, though three messages
  // came.
  EXPECT_EQ(tracker.Credits(), 2u);
  // An amount that is no recharge reaches no one, with one line however many trackers heard it (the
  // screens' feeders have theirs too).
  client::RechargeTracker second{*tc.client};
  // A second tracker hears the same broadcast, so a line written by each tracker would show up as
  // two.
  second.Listen(module, [&](Money m) { heard.push_back(m.Hundredths()); });
  tc.host->log.Clear();
  // Goes straight to the hub, past the checks a charge message gets. The last value is the amount
  // paid, and at -5 it must not reach a listener.
  tc.host->hub.Broadcast(client::ChangeVipExp{0, 10, -5});
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(ErrorLines(tc), 1u);
  for (const auto& e : tc.host->log.Entries()) {
    if (e.level == LogLevel::Error) {
      EXPECT_NE(e.text.find("the paid amount -5 is no recharge"), std::string::npos);
    }
  }
}

// Three award slots under a panel, with their parts, a glow pool and the details opener.
struct Slots : LoggedIn {
  // The box and the panel are borrowed from the scene. The slots hold on to the glow pool, so they
  // are declared after it and destroyed first.
  host::Node* box = nullptr;
  host::PanelBehaviour* panel = nullptr;
  host::Lifetime life;
  std::unique_ptr<client::EffectPool> glows;
  std::unique_ptr<client::RewardSlots> slots;
  std::vector<int64_t> details;

  void SetUp() override {
    // The base has to log in first, because the overlay is looked up in the scene right after it.
    LoggedIn::SetUp();
    host::Node* aux = tc.host->scene.Resolve("AuxEx");
    ASSERT_NE(aux, nullptr);
    panel = aux->Get<host::PanelBehaviour>();
    ASSERT_NE(panel, nullptr);
    box = &aux->AddChild("KitSlots");
    // The parts of a slot are found by name, so these names must match what the filling code looks
    // for.
    for (int i = 0; i < 3; ++i) {
      host::Node& slot = box->AddChild("Slot" + std::to_string(i));
      slot.AddChild("Frame").Add<host::Image>();
      slot.AddChild("Icon").Add<host::Image>();
      slot.AddChild("Mask");
      slot.AddChild("Count").Add<host::Text>();
    }
    glows = std::make_unique<client::EffectPool>(*tc.client, life,
                                                 client::EffectRules{.cleanUpTimer = "kitGlows"});
    glows->Bind(host::NodeRef(aux->AddChild("KitGlowPool")));
    // The default policy of these tests leaves gold, item 11, without a glow; a test that needs
    // another policy calls Make again.
    Make({.noGlow = {11}});
  }
  // Replaces the slots but keeps the nodes, the pool and the recorded details, so a test can try
  // several policies on the same three nodes.
  void Make(client::RewardSlotsPolicy policy) {
    slots = std::make_unique<client::RewardSlots>(
        *tc.client, *glows,
        client::RewardSlotsCalls{.showDetails = [this](int64_t id) { details.push_back(id); }},
        std::move(policy));
  }
  host::Node& Slot(int i) { return *box->GetChild(static_cast<std::size_t>(i)); }
  // The glows a slot holds, by name.
  std::vector<std::string> Glows(int i) {
    // A glow hangs under its slot as a child named after its quality. The name check leaves out
    // the slot's own parts, and the active check leaves out glows that are hidden.
    std::vector<std::string> names;
    for (const auto& child : Slot(i).children())
      if (child->activeSelf() &&
          (child->name == "3" || child->name == "4" || child->name == "5" || child->name == "6"))
        names.push_back(child->name);
    return names;
  }
  std::string Count(int i) { return tc.Text("AuxEx/KitSlots/Slot" + std::to_string(i) + "/Count"); }
};

using RewardSlotsTest = Slots;

TEST_F(RewardSlotsTest, AwardsAreReadFromEitherFormAndABadTailIsSkippedWithOneLine) {
  struct Case {
    const char* name;
    Json list;
    std::vector<client::Reward> rewards;
    std::size_t lines;
  };
  // A flat list holds pairs of id and count, and an object without a count means one. Reading
  // stops at the first bad entry: in 11, 5000, "x", 2, 50, 2 the last pair is well formed but is
  // dropped with the rest. One line is logged for the whole list, however much was dropped. Null
  // counts as an empty list without a line, whereas a lone object is an error.
  const Case cases[] = {
      {"flat", Json::array({11, 5000, 50, 2}), {{11, 5000}, {50, 2}}, 0},
      {"objects",
       Json::parse(R"([{"id": 60010, "count": 1, "hid": 7}, {"id": 50}])"),
       {{60010, 1, 7}, {50, 1}},
       0},
      {"empty", Json::array(), {}, 0},
      {"null", nullptr, {}, 0},
      {"an odd tail", Json::array({11, 5000, 50}), {{11, 5000}}, 1},
      {"a text in the tail", Json::array({11, 5000, "x", 2, 50, 2}), {{11, 5000}}, 1},
      {"an id of 0", Json::array({0, 5}), {}, 1},
      {"a negative count", Json::parse(R"([{"id": 50, "count": 2}, {"id": 50, "count": -1}])"), {{50, 2}}, 1},
      {"an object among pairs", Json::parse(R"([{"id": 50}, 11])"), {{50, 1}}, 1},
      {"no list", Json{{"id", 50}}, {}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The log is not cleared between cases, so each one is measured against the count before it.
    const std::size_t before = ErrorLines(tc);
    EXPECT_EQ(client::ReadRewards(tc.host->log, &k.list, "festSpends"), k.rewards);
    EXPECT_EQ(ErrorLines(tc), before + k.lines);
  }
}

TEST_F(RewardSlotsTest, EachSlotShowsItsAwardWithItsGlowAndATapOpensTheDetails) {
  // Gold (quality 3, never glows here), a wing chip of quality 4, the stone (quality 3).
  EXPECT_EQ(slots->Fill(*panel, *box, {{11, 5000}, {25021, 5}, {50, 2}}), 3u);
  EXPECT_EQ(Count(0), "5000");
  EXPECT_EQ(Count(1), "5");
  EXPECT_FALSE(Slot(0).FindChild("Mask")->activeSelf());
  EXPECT_TRUE(Slot(1).FindChild("Mask")->activeSelf()) << "a fragment is masked";
  EXPECT_TRUE(Glows(0).empty());
  EXPECT_EQ(Glows(1), std::vector<std::string>{"4"});
  EXPECT_EQ(Glows(2), std::vector<std::string>{"3"});
  // Gold took no glow, so three awards needed just two.
  EXPECT_EQ(glows->Made(), 2);
  ASSERT_TRUE(tc.Tap("AuxEx/KitSlots/Slot1/Icon"));
  EXPECT_EQ(details, std::vector<int64_t>{25021});

  // Fewer awards: the rest hide and give their glows back; the same glow is kept, another reused.
  EXPECT_EQ(slots->Fill(*panel, *box, {{50, 1}, {25041, 1}}), 2u);
  EXPECT_TRUE(Slot(0).activeSelf());
  EXPECT_FALSE(Slot(2).activeSelf());
  EXPECT_EQ(Glows(0), std::vector<std::string>{"3"});
  EXPECT_EQ(Glows(1), std::vector<std::string>{"4"});
  EXPECT_EQ(glows->Made(), 2) << "the stone's glow came back from the pool";
  ASSERT_TRUE(tc.Tap("AuxEx/KitSlots/Slot0/Icon"));
  // One tap adds exactly one entry, which shows that refilling a slot replaces its tap handler and
  // does not add a second.
  EXPECT_EQ(details, (std::vector<int64_t>{25021, 50})) << "the reused slot's tap names its new award";

  // A cell leaving the view parks every glow under it.
  slots->Park(*box);
  EXPECT_TRUE(Glows(0).empty());
  EXPECT_TRUE(Glows(1).empty());
  // Both glows ever made are back in the pool, so none is lost or left under the cell.
  EXPECT_EQ(glows->Pooled(), 2u);

  // A tap the screen hands in replaces the details.
  std::vector<std::size_t> tapped;
  // The handler gets the slot's index and its award. With it in place, the tap must not open the
  // details as well, so their count stays at 2.
  slots->Fill(*panel, *box, {{50, 1}}, [&](std::size_t i, const client::Reward&) { tapped.push_back(i); });
  ASSERT_TRUE(tc.Tap("AuxEx/KitSlots/Slot0/Icon"));
  EXPECT_EQ(tapped, std::vector<std::size_t>{0});
  EXPECT_EQ(details.size(), 2u);
}

TEST_F(RewardSlotsTest, TheGlowFollowsThePolicy) {
  struct Case {
    const char* name;
    client::RewardSlotsPolicy policy;
    int64_t id;
    std::vector<std::string> glow;
    const char* count;
  };
  // A glow is named after the quality it stands for. The stone is of quality 3, so a glowFrom of 4
  // leaves it dark. A green item has no glow of its own and takes "3" only with lowQualityGlows
  // set. The count changes in the last case alone, where a count of one is written as an empty
  // text.
  const Case cases[] = {
      {"gold left out", {.noGlow = {11}}, 11, {}, "1"},
      {"gold with a glow of its quality", {}, 11, {"3"}, "1"},
      {"green takes none", {}, 5005, {}, "1"},
      {"green takes the purple one", {.lowQualityGlows = true}, 5005, {"3"}, "1"},
      {"purple below the first glowing quality", {.glowFrom = 4}, 50, {}, "1"},
      {"a count of one left empty", {.countOfOneEmpty = true}, 50, {"3"}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The slots are rebuilt on the same nodes, so slot 0 may still carry the glow of the case
    // before; the check also proves that it is gone or reused.
    Make(k.policy);
    slots->Fill(*panel, *box, {{k.id, 1}});
    EXPECT_EQ(Glows(0), k.glow);
    EXPECT_EQ(Count(0), k.count);
  }
}

// A row of two pairs (gems 20, gold 100 a unit) with three purchases left, bought through the buy-count
// dialog with a request of the artifact shop's form.
struct Purchase {
  using Flow = client::PurchaseFlow<client::protocol::RequestArtStoreBuy>;
  // The flow is given the client, the shop and the lifetime, so it is declared last and destroyed
  // first. Its callbacks capture this, so a Purchase must stay where it was built.
  TestClient tc;
  client::ShopModel shop{client::ShopPolicy{.name = "kit shop"}};
  host::Lifetime shown;
  client::DialogOpening opened = 0;
  std::vector<int64_t> bought;
  std::unique_ptr<Flow> flow;

  Purchase() {
    testsupport::LogInWith(tc, "midgame");
    Load();
    client::Client& c = *tc.client;
    // The request carries just the row's index. The count stays with the flow, which needs it when
    // the reply comes, to take the price, lower what is left and report the purchase to `bought`.
    flow = std::make_unique<Flow>(
        c, shown, shop,
        client::PurchaseFlowCalls{.openBuy =
                                      [&c, this](const client::OpenBuyPropPanel& a) {
                                        return opened = client::AuxExPanelOnOpenBuyPropPanel(c, a);
                                      }},
        Flow::Policy{.request =
                         [](std::size_t row, int64_t) {
                           return client::protocol::RequestArtStoreBuy{.index = static_cast<int64_t>(row)};
                         },
                     .bought = [this](const client::protocol::ArtStoreBuyReply&, std::size_t,
                                      int64_t n) { bought.push_back(n); }});
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Calling this again replaces the goods with an equal row. An offer made before that no longer
  // counts, even though nothing in the row differs.
  void Load() {
    shop.Load({client::Goods{.key = 1, .id = 50, .count = 1, .price = {{10, 20}, {11, 100}}, .left = 3}});
  }
  void Answer(const Json& result) {
    // The reply must carry the sequence number of the latest request. When no request was sent,
    // the assertion ends just this helper, and the test goes on with a recorded failure.
    const auto* last = tc.server->Last("RequestArtStoreBuy");
    ASSERT_NE(last, nullptr);
    // The awards are empty, so changes in gems and gold come from the price alone.
    tc.server->Send("RequestArtStoreBuy",
                    {{"seq", last->body["seq"]}, {"result", result}, {"awards", Json::array()}});
    tc.Frame();
  }
  // Broadcasts the answer in place of the dialog, so a test can send counts, items and opening
  // numbers the dialog would not give. A cancel leaves the id and the count empty.
  void Click(bool ok, std::optional<int64_t> id, std::optional<int64_t> n, client::DialogOpening opening) {
    tc.host->hub.Broadcast(client::BuyPropClick{ok, id, n, opening});
    tc.Frame();
  }
};

TEST(PurchaseFlow, TheDialogPricesEachCountAndASuccessTakesEveryPairTimesTheCountOnce) {
  struct Case {
    const char* name;
    Json result;
    bool succeeds;
    bool hidden = false;  // the screen hid before the reply
  };
  const Case cases[] = {{"success", "", true},
                        {"refused", "材料不足", false},
                        {"success after the screen hid", "", true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Purchase p;
    // Three units cost 3 x 20 = 60 gems and 3 x 100 = 300 gold, and the row goes from 3 left to 0.
    const int64_t gems = p.User().GetGem(), gold = p.User().GetGold();
    ASSERT_TRUE(p.flow->Offer(0, "今日還可以購買3次", 3));
    auto aux = p.tc.Under("AuxEx");
    ASSERT_TRUE(aux.IsShown("BuyProp"));
    EXPECT_EQ(aux.Text("BuyProp/Tip"), "今日還可以購買3次");
    p.Click(true, 50, 3, p.opened);
    EXPECT_TRUE(p.flow->Busy());
    // Hiding comes after the request is sent. The server has already sold the goods, so the reply
    // must still be charged and reported; hiding stops new answers, not a purchase under way.
    if (k.hidden) p.shown.Renew();
    p.Answer(k.result);
    EXPECT_FALSE(p.flow->Busy());
    EXPECT_EQ(p.User().GetGem(), k.succeeds ? gems - 60 : gems);
    EXPECT_EQ(p.User().GetGold(), k.succeeds ? gold - 300 : gold);
    EXPECT_EQ(p.shop.Row(0)->left, k.succeeds ? 0 : 3);
    // One entry holding the whole count shows that success is reported once, not once per unit.
    EXPECT_EQ(p.bought, k.succeeds ? std::vector<int64_t>{3} : std::vector<int64_t>{});
    if (!k.succeeds) {
      EXPECT_EQ(p.tc.LastToast(), "材料不足");
    }
  }
}

TEST(PurchaseFlow, OnlyItsOwnConfirmedOpeningSendsAndOnlyOnce) {
  struct Case {
    const char* name;
    std::function<void(Purchase&)> answer;
    std::size_t requests;
  };
  // The row has 3 left, so 4 is past the limit and 0 buys nothing. In the cases that send nothing,
  // one thing at a time is wrong, so a single mismatch must be enough to stop the request.
  const Case cases[] = {
      {"its own confirm", [](Purchase& p) { p.Click(true, 50, 1, p.opened); }, 1},
      {"a double confirm",
       [](Purchase& p) {
         p.Click(true, 50, 1, p.opened);
         p.Click(true, 50, 1, p.opened);
       },
       1},
      {"another dialog's answer", [](Purchase& p) { p.Click(true, 50, 1, p.opened + 100); }, 0},
      {"another item", [](Purchase& p) { p.Click(true, 51, 1, p.opened); }, 0},
      {"a cancel", [](Purchase& p) { p.Click(false, {}, {}, p.opened); }, 0},
      {"a count past what is left", [](Purchase& p) { p.Click(true, 50, 4, p.opened); }, 0},
      {"a count of 0", [](Purchase& p) { p.Click(true, 50, 0, p.opened); }, 0},
      {"fresh goods before the answer",
       [](Purchase& p) {
         // The offer was made for the old goods, so a confirm that comes after a reload must not
         // buy from the new ones.
         p.Load();
         p.Click(true, 50, 1, p.opened);
       },
       0},
      {"after the screen hid",
       [](Purchase& p) {
         p.shown.Renew();
         p.Click(true, 50, 1, p.opened);
       },
       0},
      {"shown again and offered again",
       [](Purchase& p) {
         p.shown.Renew();
         ASSERT_TRUE(p.flow->Offer(0, "", 3));
         // `opened` now holds the number of the second dialog, as the new offer overwrote it. The
         // flow must therefore listen again after its screen was hidden.
         p.Click(true, 50, 1, p.opened);
       },
       1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Purchase p;
    ASSERT_TRUE(p.flow->Offer(0, "", 3));
    // A number other than 0 proves the dialog opened, so the cases that expect no request do not
    // pass for lack of an offer.
    ASSERT_NE(p.opened, 0u);
    k.answer(p);
    // The client is new in each case and nothing before the answer sends this request, so the
    // total can be compared directly.
    EXPECT_EQ(p.tc.server->Count("RequestArtStoreBuy"), k.requests);
  }
}

}  // namespace
