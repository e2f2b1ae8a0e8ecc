// The treasure hunt's record on its own: the window of three days a cycle, the row statuses of the four
// lists, the order done rows sink to, a credited recharge and the checks behind the dots.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/common/Money.h"
#include "client/protocols/DuoBao.h"
#include "client/records/RecordFixture.h"
#include "client/view/events/DuoBaoInfo.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace {

using client::DuoBaoInfo;
using client::DuoBaoWindow;
using client::protocol::DuoBaoInfoReply;
using host::LogLevel;

// Six single rows (costs 6, 30, 30, 98, 198, 328; limits 3, 3, 2, 2, 1, 1), nine spends, 23 scores and
// 16 stores with the sample's shapes; the bag holds what `bag` says.
struct World {
  // Each table is keyed from 1, so row k takes its cost and limit from array slot k - 1. Spend
  // goals rise by 100 a row and score goals by 20, which makes the number of rows a total reaches
  // easy to work out.
  recordtest::FakeRows rows;
  std::map<int64_t, int64_t> bag;
  host::LogSink log;
  World() {
    const int64_t costs[] = {6, 30, 30, 98, 198, 328}, limits[] = {3, 3, 2, 2, 1, 1};
    for (int64_t k = 1; k <= 6; ++k) rows.SingleforxbRows[k] = {k, costs[k - 1], limits[k - 1], {11, 100}};
    for (int64_t k = 1; k <= 9; ++k) rows.SpendforxbRows[k] = {k, k * 100, {11, 100}};
    for (int64_t k = 1; k <= 23; ++k) rows.ScoreforxbRows[k] = {k, k * 20, {11, 100}};
    for (int64_t k = 1; k <= 16; ++k)
      rows.StoreforxbRows[k] = {
          k, k % 2 ? std::vector<int64_t>{6, 10} : std::vector<int64_t>{6, 10, 9, 5}, {50, 1}, 2};
  }
  // The item lookup captures this World, so the result must not outlive it. An id missing from the
  // bag counts as 0, and testing count first keeps the lookup from inserting an entry for it.
  client::DuoBaoWorld Get() {
    return {rows, [this](int64_t id) { return bag.count(id) ? bag[id] : 0; }, log};
  }
};

// Nothing is charged, claimed or bought here. The list sizes match the row counts of World, and
// entry i of a list belongs to the row with key i + 1.
DuoBaoInfoReply Reply() {
  DuoBaoInfoReply r;
  r.level = 2;
  r.singlecount.assign(6, 0);
  r.singlestatus.assign(6, 0);
  r.spends.assign(9, 0);
  r.scores.assign(23, 0);
  r.stores.assign(16, 0);
  return r;
}

// The day of the cycle counts from 0, and the window is open on days 0 to 2. A cycle of 0 or none
// falls back to 14 days with the day taken as open % 14; otherwise the reply's own day is used.
// The days left are cycle - 1 - day: 7 - 1 - 2 = 4, while day 9 of 7 would give -3 and is held at
// 0.
TEST(DuoBaoWindow, OpensOnTheFirstThreeDaysOfEachCycle) {
  struct Case {
    std::optional<int64_t> day, dayth;
    int64_t open;
    bool isOpen;
    int64_t daysToOpen;
  } cases[] = {
      {0, std::nullopt, 28, true, 13},  // the default cycle: 28 % 14 = 0
      {0, 5, 17, false, 10},            // 17 % 14 = 3, the reply's day of the cycle ignored
      {std::nullopt, 0, 27, false, 0},  // 27 % 14 = 13
      {std::nullopt, std::nullopt, 16, true, 11},
      {7, 2, 17, true, 4},  // the server's cycle holds over `open`
      {7, 3, 0, false, 3},
      {7, 9, 0, false, 0},  // a day past the cycle counts no days below 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    const auto w = DuoBaoWindow::Of(c.day, c.dayth, c.open);
    EXPECT_EQ(w.open, c.isOpen);
    EXPECT_EQ(w.daysToOpen, c.daysToOpen);
  }
  // 2027-02-02 10:00 UTC+8 on the second day of the window.
  const int64_t now = 1801533600;
  // Day 1 means the window began yesterday, so its three days run from one day before now to one
  // day after it. Month and day are printed without leading zeros.
  const auto w = DuoBaoWindow::Of(14, 1, 0);
  EXPECT_EQ(w.Dates(now), "2027.2.1-2027.2.3");
}

TEST(DuoBaoInfo, StatusesFollowTheirTables) {
  World w;
  auto r = Reply();
  r.spend = 250;
  // A total of 85 reaches the goals 20, 40, 60 and 80, so row 4 can be claimed and row 5, at 100,
  // is not reached.
  r.score = 85;
  // Single rows: limit 2 charged 3 accepted 2 is finished; accepted below charged is claimable.
  r.singlecount = {0, 1, 2, 0, 1, 0};
  // These are the charged counts, against the accepted ones in singlecount. Row 3 has 2 accepted
  // of 3 charged and would be claimable, but its limit of 2 is used up and that wins. Row 6 is
  // charged 5 times past its limit of 1, yet with none accepted it stays claimable.
  r.singlestatus = {0, 2, 3, 0, 1, 5};
  r.spends[0] = 1;  // claimed though below... (100 is reached anyway)
  r.scores[4] = 1;  // claimed while below its 100
  r.stores[0] = 2;  // sold out
  w.bag[6] = 10;    // owns the odd rows' price, not the even rows' score part
  const auto info = DuoBaoInfo::New(r, 0, w.Get());
  struct Row {
    int64_t key;
    int expected;
  };
  // The status getters take a position, not a key, and finished rows sink in the lists. The helper
  // therefore searches positions 1 to n for the wanted key and asks for the status there; -1 means
  // no position holds that key.
  auto statusOf = [&](auto status, int64_t n, auto keyAt, int64_t key) {
    for (int64_t p = 1; p <= n; ++p)
      if (keyAt(p) == key) return (info.*status)(p, w.Get());
    return -1;
  };
  const Row singles[] = {{1, DuoBaoInfo::RechargeNeeded}, {2, DuoBaoInfo::Claimable},
                         {3, DuoBaoInfo::Finished},       {4, DuoBaoInfo::RechargeNeeded},
                         {5, DuoBaoInfo::Finished},       {6, DuoBaoInfo::Claimable}};
  for (const Row& row : singles)
    EXPECT_EQ(
        statusOf(
            &DuoBaoInfo::GetRechargeItemStatus, 6, [&](int64_t p) { return info.Single(p)->key; }, row.key),
        row.expected)
        << "single " << row.key;
  const Row spends[] = {
      {1, DuoBaoInfo::Claimed}, {2, DuoBaoInfo::GoalClaimable}, {3, DuoBaoInfo::BelowTarget}};
  for (const Row& row : spends)
    EXPECT_EQ(statusOf(
                  &DuoBaoInfo::GetSpendStatus, 9, [&](int64_t p) { return info.Spend(p)->key; }, row.key),
              row.expected)
        << "spend " << row.key;
  const Row scores[] = {
      {4, DuoBaoInfo::GoalClaimable}, {5, DuoBaoInfo::Claimed}, {6, DuoBaoInfo::BelowTarget}};
  for (const Row& row : scores)
    EXPECT_EQ(statusOf(
                  &DuoBaoInfo::GetScoreStatus, 23, [&](int64_t p) { return info.Score(p)->key; }, row.key),
              row.expected)
        << "score " << row.key;
  const Row stores[] = {
      {1, DuoBaoInfo::SoldOut}, {3, DuoBaoInfo::Exchangeable}, {2, DuoBaoInfo::PriceNotOwned}};
  for (const Row& row : stores)
    EXPECT_EQ(statusOf(
                  &DuoBaoInfo::GetStoreStatus, 16, [&](int64_t p) { return info.Store(p)->key; }, row.key),
              row.expected)
        << "store " << row.key;
  // This must come before the calls below, since each bad position adds an error line.
  EXPECT_EQ(w.log.Count(LogLevel::Error), 0u);
  // Positions without a row: the line and the fallback.
  EXPECT_EQ(info.GetRechargeItemStatus(7, w.Get()), 0);
  EXPECT_EQ(info.GetSpendStatus(10, w.Get()), DuoBaoInfo::BelowTarget);
  EXPECT_EQ(info.GetScoreStatus(0, w.Get()), DuoBaoInfo::BelowTarget);
  EXPECT_EQ(info.GetStoreStatus(17, w.Get()), DuoBaoInfo::PriceNotOwned);
  for (const char* line :
       {"DuoBaoInfo:GetRechargeItemBtnStatus error,index:7", "DuoBaoInfo:GetSpendStatus error,index:10",
        "DuoBaoInfo:GetScoreStatus error,index:0", "DuoBaoInfo:GetStoreStatus error,index:17"})
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, line)) << line;
}

TEST(DuoBaoInfo, DoneRowsSinkHighestKeyFirstAndLaterOnesGoToTheEnd) {
  World w;
  auto r = Reply();
  // Single rows 2 and 5 finished (limits 3 and 1).
  r.singlecount = {0, 3, 0, 0, 1, 0};
  r.singlestatus = {0, 3, 0, 0, 1, 0};
  // The done entries 1, 3 and 8 are keys 2, 4 and 9, which end up last in the order 9, 4, 2.
  r.spends = {0, 1, 0, 1, 0, 0, 0, 0, 1};
  r.stores[15] = 2;
  auto info = DuoBaoInfo::New(r, 0, w.Get());
  EXPECT_EQ(info.SingleKeys(), (std::vector<int64_t>{1, 3, 4, 6, 5, 2}));
  EXPECT_EQ(info.SpendKeys(), (std::vector<int64_t>{1, 3, 5, 6, 7, 8, 9, 4, 2}));
  EXPECT_EQ(info.StoreKeys().back(), 16);
  // A row done now moves to the end and never back.
  info.PutDownRechargeItem(1, w.log);
  // The argument is a position: position 1 holds key 1, which lands behind 5 and 2 although its
  // key is lower. Only the initial build sorts done rows by key.
  EXPECT_EQ(info.SingleKeys(), (std::vector<int64_t>{3, 4, 6, 5, 2, 1}));
  info.PutDownScoreStatus(23, w.log);
  EXPECT_EQ(info.ScoreKeys().back(), 23);
  // Bad positions move nothing.
  info.PutDownRechargeItem(7, w.log);
  info.PutDownSpendStatus(0, w.log);
  info.PutDownScoreStatus(24, w.log);
  info.PutDownStoreStatus(-1, w.log);
  // Positions run from 1 to the list's size, so 0, -1 and one past the end are each refused with
  // an error line.
  EXPECT_EQ(info.SingleKeys(), (std::vector<int64_t>{3, 4, 6, 5, 2, 1}));
  for (const char* line :
       {"DuoBaoInfo:PutDownRechargeItem error,index:7", "DuoBaoInfo:PutDownSpendStatus error,index:0",
        "PutDownScoreStatus error,index:24", "DuoBaoInfo:PutDownStoreStatus error,index:-1"})
    EXPECT_TRUE(w.log.Contains(LogLevel::Error, line)) << line;
}

// Credit returns the key of the row it charged, or nothing when no cost equals the amount. The
// flag changes the unit of the cost: 6 hundredths match row 1 only when its cost of 6 is read as
// hundredths, not as yuan.
TEST(DuoBaoInfo, ARechargeCountsTheFirstRowOfItsAmountOnce) {
  struct Case {
    int64_t hundredths;
    bool overseas;
    std::optional<int64_t> key;
  } cases[] = {
      {600, false, 1},             // 6 yuan
      {3000, false, 2},            // rows 2 and 3 both cost 30: the lower key
      {650, false, std::nullopt},  // no row of 6.5
      {6, false, std::nullopt},
      {6, true, 1},  // "overseas": the cost is hundredths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hundredths);
    World w;
    auto info = DuoBaoInfo::New(Reply(), 0, w.Get());
    EXPECT_EQ(info.Credit(client::Money::FromHundredths(c.hundredths), c.overseas, w.Get()), c.key);
    int64_t charged = 0;
    // Charges start at 0, so the sum over all rows shows that a match adds exactly one, even where
    // two rows share a cost, and that a miss adds none.
    for (int64_t p = 1; p <= 6; ++p) charged += info.Single(p)->charge;
    EXPECT_EQ(charged, c.key ? 1 : 0);
  }
}

TEST(DuoBaoInfo, TheChecksLightTheirTabsAndTheWhole) {
  World w;
  // No record gives an empty optional and an error line, which callers can tell apart from a plain
  // false.
  EXPECT_EQ(client::CheckRedStatus(nullptr, w.Get()), std::nullopt);
  EXPECT_TRUE(w.log.Contains(LogLevel::Error, "DesposerPanel.CheckRedStatus error,data is nil"));
  struct Case {
    const char* what;
    std::function<void(DuoBaoInfoReply&, World&)> set;
    bool single, spend, score, store;
  } cases[] = {
      {"nothing", [](DuoBaoInfoReply&, World&) {}, false, false, false, false},
      {"a single claim", [](DuoBaoInfoReply& r, World&) { r.singlestatus[0] = 1; }, true, false, false,
       false},
      {"a spend reached", [](DuoBaoInfoReply& r, World&) { r.spend = 100; }, false, true, false, false},
      {"a spend claimed",
       [](DuoBaoInfoReply& r, World&) {
         // The total still reaches the first goal, so it is the claimed mark alone that turns the
         // dot off.
         r.spend = 100;
         r.spends[0] = 1;
       },
       false, false, false, false},
      {"a score reached", [](DuoBaoInfoReply& r, World&) { r.score = 20; }, false, false, true, false},
      {"a price owned", [](DuoBaoInfoReply&, World& w) { w.bag[6] = 10; }, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    auto r = Reply();
    // The case has to be applied before New, which builds the record from the reply.
    c.set(r, world);
    const auto info = DuoBaoInfo::New(r, 0, world.Get());
    EXPECT_EQ(client::CheckRechargeDaily(info, world.Get()), c.single);
    EXPECT_EQ(client::CheckDailyItems(info, world.Get()), c.spend);
    EXPECT_EQ(client::CheckScoreDaily(info, world.Get()), c.score);
    EXPECT_EQ(client::CheckStoreDaily(info, world.Get()), c.store);
    // The overall dot is lit exactly when at least one of the four tabs is.
    EXPECT_EQ(client::CheckRedStatus(&info, world.Get()), c.single || c.spend || c.score || c.store);
  }
}

TEST(DuoBaoInfo, TheDiscountTimeIsWhatIsLeftOfIt) {
  World w;
  auto r = Reply();
  r.time = 1000;
  r.couple = 1;
  // New turns the reply's end time into what remains at the given now: 1000 - 880 = 120. Once the
  // end has passed, the result is 0 or less.
  EXPECT_EQ(DuoBaoInfo::New(r, 880, w.Get()).time, 120);
  EXPECT_LE(DuoBaoInfo::New(r, 2000, w.Get()).time, 0);
}

}  // namespace
