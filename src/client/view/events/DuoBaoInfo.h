// The treasure hunt's record: what one "RequestDuoBaoInfo" reply says, the status of every row of its
// four lists and the order they are listed in, and the rule that opens the event three days a cycle.
// Pure: the table rows, the bag's counts and the log come in as arguments.
//
// Lists are addressed by their display position from 1. Done rows sink to the bottom (a `ClaimOrder`
// of the sinking form): a new record lists its undone rows in key order, then its done rows highest
// key first; a row done later moves to the end and never back up. A row's `key` stays its table key,
// and every request about it sends `key` − 1.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ClaimOrder.h"
#include "client/common/Money.h"
#include "host/Forward.h"

namespace client {

namespace protocol {
struct DuoBaoInfoReply;
}
class RecordRows;

// The event's days: a cycle of `cycle` days (14 unless the server says otherwise), open on days 0 to 2.
struct DuoBaoWindow {
  static constexpr int64_t kDefaultCycle = 14, kOpenDays = 3;
  int64_t cycle = kDefaultCycle;
  int64_t dayth = 0;
  bool open = false;
  int64_t daysToOpen = 0;  // shown as "N天后開啟" while closed; never below 0

  // `day` absent or 0: the default cycle with the day of `open` (days since the server opened), the
  // reply's `dayth` ignored.
  static DuoBaoWindow Of(std::optional<int64_t> day, std::optional<int64_t> dayth, int64_t open);
  // The first and last day of the window as "2027.2.1-2027.2.3", UTC+8 dates around `now` (epoch seconds).
  std::string Dates(int64_t now) const;
};

// What the statuses read besides the record: the tables, the bag's counts and the log.
struct DuoBaoWorld {
  const RecordRows& rows;
  std::function<int64_t(int64_t id)> held;
  host::LogSink& log;
};

struct DuoBaoSingle {
  int64_t key = 0;
  int64_t accept = 0;  // times claimed
  int64_t charge = 0;  // qualifying single recharges made
};
struct DuoBaoRow {
  int64_t key = 0;
  int64_t count = 0;  // spends, scores: 1 claimed; stores: exchanges made
};

class DuoBaoInfo {
public:
  // Single recharge rows: 1 finished, 2 claimable, 3 recharge needed (0 for a bad position).
  enum SingleStatus : int { Finished = 1, Claimable = 2, RechargeNeeded = 3 };
  // Spend and score rows: 1 below target, 2 claimed, 3 claimable.
  enum GoalStatus : int { BelowTarget = 1, Claimed = 2, GoalClaimable = 3 };
  // Store rows: 1 price not owned, 2 sold out, 3 exchangeable.
  enum StoreStatus : int { PriceNotOwned = 1, SoldOut = 2, Exchangeable = 3 };

  int64_t level = 1;
  int64_t soul = 0;
  int64_t score = 0;
  int64_t spend = 0;
  int64_t time = 0;    // seconds left of the running discount; 0 or less: none
  int64_t couple = 0;  // 1 the 80 % token's discount, 2 the 90 % one's

  // The record of a reply, `now` the server's epoch seconds, its lists ordered.
  static DuoBaoInfo New(const protocol::DuoBaoInfoReply& reply, int64_t now, const DuoBaoWorld& world);

  int GetRechargeItemStatus(int64_t position, const DuoBaoWorld& world) const;
  int GetSpendStatus(int64_t position, const DuoBaoWorld& world) const;
  int GetScoreStatus(int64_t position, const DuoBaoWorld& world) const;
  int GetStoreStatus(int64_t position, const DuoBaoWorld& world) const;
  // The row at the position moves to the end of its list; a bad position writes its line, moves nothing.
  void PutDownRechargeItem(int64_t position, host::LogSink& log);
  void PutDownSpendStatus(int64_t position, host::LogSink& log);
  void PutDownScoreStatus(int64_t position, host::LogSink& log);
  void PutDownStoreStatus(int64_t position, host::LogSink& log);

  // The row at a display position, or null.
  DuoBaoSingle* Single(int64_t position);
  DuoBaoRow* Spend(int64_t position);
  DuoBaoRow* Score(int64_t position);
  DuoBaoRow* Store(int64_t position);
  const DuoBaoSingle* Single(int64_t position) const;
  const DuoBaoRow* Spend(int64_t position) const;
  const DuoBaoRow* Score(int64_t position) const;
  const DuoBaoRow* Store(int64_t position) const;
  // The keys in display order, per list.
  std::vector<int64_t> SingleKeys() const;
  std::vector<int64_t> SpendKeys() const;
  std::vector<int64_t> ScoreKeys() const;
  std::vector<int64_t> StoreKeys() const;
  int64_t Singles() const { return static_cast<int64_t>(single_.size()); }
  int64_t Spends() const { return static_cast<int64_t>(spends_.size()); }
  int64_t Scores() const { return static_cast<int64_t>(scores_.size()); }
  int64_t Stores() const { return static_cast<int64_t>(stores_.size()); }

  // A credited recharge: the first single row (by key) whose `Singleforxb` `cost`, read in the channel's
  // units, equals `paid` counts one more qualifying recharge; its key, or nothing when none matches.
  std::optional<int64_t> Credit(Money paid, bool overseas, const DuoBaoWorld& world);

private:
  template <class Row>
  static Row* At(std::vector<Row>& rows, const ClaimOrder& order, int64_t position);
  template <class Row>
  static const Row* At(const std::vector<Row>& rows, const ClaimOrder& order, int64_t position);

  std::vector<DuoBaoSingle> single_;  // by key, 1 to 6
  std::vector<DuoBaoRow> spends_, scores_, stores_;
  ClaimOrder singleOrder_, spendOrder_, scoreOrder_, storeOrder_;
};

// The checks: each walks its positions in order and holds at the first hit.
bool CheckRechargeDaily(const DuoBaoInfo& info, const DuoBaoWorld& world);  // a single row claimable
bool CheckDailyItems(const DuoBaoInfo& info, const DuoBaoWorld& world);     // a spend row claimable
bool CheckScoreDaily(const DuoBaoInfo& info, const DuoBaoWorld& world);     // a score row claimable
bool CheckStoreDaily(const DuoBaoInfo& info, const DuoBaoWorld& world);     // a store row exchangeable
// Any of the four; without a record the line "DesposerPanel.CheckRedStatus error,data is nil" and nothing.
std::optional<bool> CheckRedStatus(const DuoBaoInfo* info, const DuoBaoWorld& world);

}  // namespace client
