// The treasure hunt's record.
#include "client/view/events/DuoBaoInfo.h"

#include <algorithm>
#include <chrono>

#include "client/protocols/DuoBao.h"
#include "client/records/RecordRows.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {

constexpr int64_t kDay = 86400, kUtc8 = 8 * 3600;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Shifts the epoch to UTC+8 before cutting it into days, so the date turns at UTC+8 midnight:
// 57600, which is 16:00 UTC on 1 January 1970, becomes 86400, day 1, "1970.1.2". C++ division
// rounds toward zero, so the negative branch subtracts kDay - 1 first to round down; a shifted
// value of -1 then falls on day -1 and not on day 0.
std::string DateOf(int64_t epoch) {
  const int64_t days = (epoch + kUtc8) >= 0 ? (epoch + kUtc8) / kDay : ((epoch + kUtc8) - kDay + 1) / kDay;
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return Num(static_cast<int>(ymd.year())) + "." + Num(static_cast<unsigned>(ymd.month())) + "." +
         Num(static_cast<unsigned>(ymd.day()));
}

}  // namespace

// ---- The window ----

DuoBaoWindow DuoBaoWindow::Of(std::optional<int64_t> day, std::optional<int64_t> dayth, int64_t open) {
  DuoBaoWindow w;
  if (day && *day > 0) {
    w.cycle = *day;
    // A positive cycle without a day number counts as day 0, which is an open day.
    w.dayth = dayth.value_or(0);
  } else {
    w.cycle = kDefaultCycle;
    // The second modulo keeps the day in 0 to 13 even for a negative `open`: 30 gives 2 (open), -1
    // gives 13 (closed).
    w.dayth = ((open % kDefaultCycle) + kDefaultCycle) % kDefaultCycle;
  }
  w.open = w.dayth < kOpenDays;
  // Counts the whole days between today and the next day 0: in a cycle of 14, day 5 gives 8 and
  // day 13 gives 0. The clamp covers a `dayth` at or past the cycle's length.
  w.daysToOpen = std::max<int64_t>(0, w.cycle - w.dayth - 1);
  return w;
}

std::string DuoBaoWindow::Dates(int64_t now) const {
  // Both ends are measured from `now` through `dayth`: on day 1 they are yesterday and tomorrow.
  // On a closed day they name the window already past in this cycle; day 5 gives five and three
  // days ago.
  return DateOf(now - dayth * kDay) + "-" + DateOf(now + (kOpenDays - 1 - dayth) * kDay);
}

// ---- The record ----

DuoBaoInfo DuoBaoInfo::New(const protocol::DuoBaoInfoReply& r, int64_t now, const DuoBaoWorld& world) {
  DuoBaoInfo info;
  info.level = r.level;
  info.soul = r.soul;
  info.score = r.score;
  info.spend = r.spend;
  // The reply's end time becomes seconds left as of `now`; it is not clamped, so an expired
  // discount is negative.
  info.time = r.time - now;
  info.couple = r.couple;
  // `singlecount` fills `accept` and `singlestatus` fills `charge`. The loop stops at the shorter
  // list, so no row is built from half its data.
  for (std::size_t i = 0; i < r.singlecount.size() && i < r.singlestatus.size(); ++i)
    info.single_.push_back({static_cast<int64_t>(i) + 1, r.singlecount[i], r.singlestatus[i]});
  for (auto [from, into] : {std::pair{&r.spends, &info.spends_}, std::pair{&r.scores, &info.scores_},
                            std::pair{&r.stores, &info.stores_}})
    for (std::size_t i = 0; i < from->size(); ++i) into->push_back({static_cast<int64_t>(i) + 1, (*from)[i]});
  // The statuses read the rows in key order while each order is built from the last row up.
  info.singleOrder_ = ClaimOrder::Sinking(info.single_.size(), [&](std::size_t row) {
    // `singleOrder_` is assigned only after Sinking returns, so during the build a position still
    // means row index + 1.
    return info.GetRechargeItemStatus(static_cast<int64_t>(row) + 1, world) != Finished;
  });
  info.spendOrder_ = ClaimOrder::Sinking(info.spends_.size(), [&](std::size_t row) {
    return info.GetSpendStatus(static_cast<int64_t>(row) + 1, world) != Claimed;
  });
  info.scoreOrder_ = ClaimOrder::Sinking(info.scores_.size(), [&](std::size_t row) {
    return info.GetScoreStatus(static_cast<int64_t>(row) + 1, world) != Claimed;
  });
  info.storeOrder_ = ClaimOrder::Sinking(info.stores_.size(), [&](std::size_t row) {
    // Sold out is decided from the exchange count and the limit before any price is looked at, so
    // the bag's counts do not influence this order.
    return info.GetStoreStatus(static_cast<int64_t>(row) + 1, world) != SoldOut;
  });
  return info;
}

template <class Row>
Row* DuoBaoInfo::At(std::vector<Row>& rows, const ClaimOrder& order, int64_t position) {
  // With keys 1 to 4 of which 1 and 3 were done at creation, the display order is 2, 4, 3, 1, so
  // position 1 yields rows[1]. The range test comes before the cast, since position 0 would wrap
  // to a huge index.
  if (position < 1 || position > static_cast<int64_t>(rows.size())) return nullptr;
  const std::size_t k = static_cast<std::size_t>(position - 1);
  const std::size_t row = order.IsSinking() ? order.RowAt(k) : k;
  return row < rows.size() ? &rows[row] : nullptr;
}

template <class Row>
const Row* DuoBaoInfo::At(const std::vector<Row>& rows, const ClaimOrder& order, int64_t position) {
  // The cast only reuses the lookup above, which writes nothing; the result turns const again on
  // return.
  return At(const_cast<std::vector<Row>&>(rows), order, position);
}

DuoBaoSingle* DuoBaoInfo::Single(int64_t p) { return At(single_, singleOrder_, p); }
DuoBaoRow* DuoBaoInfo::Spend(int64_t p) { return At(spends_, spendOrder_, p); }
DuoBaoRow* DuoBaoInfo::Score(int64_t p) { return At(scores_, scoreOrder_, p); }
DuoBaoRow* DuoBaoInfo::Store(int64_t p) { return At(stores_, storeOrder_, p); }
const DuoBaoSingle* DuoBaoInfo::Single(int64_t p) const { return At(single_, singleOrder_, p); }
const DuoBaoRow* DuoBaoInfo::Spend(int64_t p) const { return At(spends_, spendOrder_, p); }
const DuoBaoRow* DuoBaoInfo::Score(int64_t p) const { return At(scores_, scoreOrder_, p); }
const DuoBaoRow* DuoBaoInfo::Store(int64_t p) const { return At(stores_, storeOrder_, p); }

namespace {

// The member pointer's type selects the const overload of the row getter. Positions without a row
// are skipped, so the result can be shorter than `n`.
template <class Info, class Row>
std::vector<int64_t> KeysOf(const Info& info, int64_t n, const Row* (Info::*at)(int64_t) const) {
  std::vector<int64_t> keys;
  for (int64_t p = 1; p <= n; ++p)
    if (const Row* row = (info.*at)(p)) keys.push_back(row->key);
  return keys;
}

}  // namespace

std::vector<int64_t> DuoBaoInfo::SingleKeys() const {
  return KeysOf<DuoBaoInfo, DuoBaoSingle>(*this, Singles(), &DuoBaoInfo::Single);
}
std::vector<int64_t> DuoBaoInfo::SpendKeys() const {
  return KeysOf<DuoBaoInfo, DuoBaoRow>(*this, Spends(), &DuoBaoInfo::Spend);
}
std::vector<int64_t> DuoBaoInfo::ScoreKeys() const {
  return KeysOf<DuoBaoInfo, DuoBaoRow>(*this, Scores(), &DuoBaoInfo::Score);
}
std::vector<int64_t> DuoBaoInfo::StoreKeys() const {
  return KeysOf<DuoBaoInfo, DuoBaoRow>(*this, Stores(), &DuoBaoInfo::Store);
}

// ---- Statuses ----

int DuoBaoInfo::GetRechargeItemStatus(int64_t position, const DuoBaoWorld& world) const {
  // Positions past 6 are refused even if the record holds more rows. The 0 returned is neither
  // Finished nor Claimable, so such a row does not sink or light a dot.
  const DuoBaoSingle* row = position >= 1 && position <= 6 ? Single(position) : nullptr;
  if (!row) {
    world.log.LogError("DuoBaoInfo:GetRechargeItemBtnStatus error,index:" + Num(position));
    return 0;
  }
  const SingleforxbRow* cfg = world.rows.Singleforxb(row->key);
  const int64_t limit = cfg ? cfg->limit : 0;
  // Must precede the claimable test, because recharges may exceed the limit. With limit 3, charge
  // 5 and accept 3 is finished, charge 3 and accept 2 is claimable, and charge 2 and accept 2
  // needs another recharge. Without a table row the limit is 0, so an unclaimed row reads as
  // finished.
  if (limit <= row->charge && row->accept == limit) return Finished;
  if (row->accept < row->charge) return Claimable;
  return RechargeNeeded;
}

int DuoBaoInfo::GetSpendStatus(int64_t position, const DuoBaoWorld& world) const {
  const DuoBaoRow* row = Spend(position);
  if (!row) {
    world.log.LogError("DuoBaoInfo:GetSpendStatus error,index:" + Num(position));
    return BelowTarget;
  }
  if (row->count == 1) return Claimed;
  // The table is read by `key`, since the display position stops matching it once rows sink.
  // Reaching the target exactly is enough; a row missing from the table is never claimable.
  const SpendforxbRow* cfg = world.rows.Spendforxb(row->key);
  if (!cfg || spend < cfg->spend) return BelowTarget;
  return GoalClaimable;
}

int DuoBaoInfo::GetScoreStatus(int64_t position, const DuoBaoWorld& world) const {
  const DuoBaoRow* row = Score(position);
  if (!row) {
    world.log.LogError("DuoBaoInfo:GetScoreStatus error,index:" + Num(position));
    return BelowTarget;
  }
  if (row->count == 1) return Claimed;
  const ScoreforxbRow* cfg = world.rows.Scoreforxb(row->key);
  if (!cfg || score < cfg->score) return BelowTarget;
  return GoalClaimable;
}

int DuoBaoInfo::GetStoreStatus(int64_t position, const DuoBaoWorld& world) const {
  const DuoBaoRow* row = Store(position);
  if (!row) {
    world.log.LogError("DuoBaoInfo:GetStoreStatus error,index:" + Num(position));
    return PriceNotOwned;
  }
  const StoreforxbRow* cfg = world.rows.Storeforxb(row->key);
  if (!cfg) return PriceNotOwned;
  if (row->count >= cfg->limit) return SoldOut;
  // `price` is a flat list of id and amount pairs, and every pair must be covered by the bag. A
  // trailing id without an amount is ignored, an empty price is always met, and without a `held`
  // function all counts are 0.
  for (std::size_t k = 0; k + 1 < cfg->price.size(); k += 2)
    if (cfg->price[k + 1] > (world.held ? world.held(cfg->price[k]) : 0)) return PriceNotOwned;
  return Exchangeable;
}

// ---- Sinking ----

void DuoBaoInfo::PutDownRechargeItem(int64_t position, host::LogSink& log) {
  // Only the order changes here; the status still comes from the row's counters. Rows below the
  // sunk one move up a place, so positions taken earlier may now name other rows: 2, 4, 3 with
  // position 1 sunk becomes 4, 3, 2.
  if (position < 1 || position > 6 || !singleOrder_.SinkAt(static_cast<std::size_t>(position - 1)))
    log.LogError("DuoBaoInfo:PutDownRechargeItem error,index:" + Num(position));
}

void DuoBaoInfo::PutDownSpendStatus(int64_t position, host::LogSink& log) {
  if (position < 1 || !spendOrder_.SinkAt(static_cast<std::size_t>(position - 1)))
    log.LogError("DuoBaoInfo:PutDownSpendStatus error,index:" + Num(position));
}

void DuoBaoInfo::PutDownScoreStatus(int64_t position, host::LogSink& log) {
  if (position < 1 || !scoreOrder_.SinkAt(static_cast<std::size_t>(position - 1)))
    log.LogError("PutDownScoreStatus error,index:" + Num(position));
}

void DuoBaoInfo::PutDownStoreStatus(int64_t position, host::LogSink& log) {
  if (position < 1 || !storeOrder_.SinkAt(static_cast<std::size_t>(position - 1)))
    log.LogError("DuoBaoInfo:PutDownStoreStatus error,index:" + Num(position));
}

// ---- A recharge ----

std::optional<int64_t> DuoBaoInfo::Credit(Money paid, bool overseas, const DuoBaoWorld& world) {
  for (int64_t key = 1; key <= 6; ++key) {
    const SingleforxbRow* cfg = world.rows.Singleforxb(key);
    if (!cfg) continue;
    // A cost that yields no amount for this channel is passed over.
    const auto cost = Money::Channel(cfg->cost, overseas);
    if (!cost || !(*cost == paid)) continue;
    for (DuoBaoSingle& row : single_)
      if (row.key == key) {
        // Only `charge` grows and the row keeps its place. A finished row stays finished, as its
        // `accept` still equals the limit.
        ++row.charge;
        return key;
      }
    // The first matching price ends the search even when the record has no row for that key; later
    // keys are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

// ---- Checks ----

bool CheckRechargeDaily(const DuoBaoInfo& info, const DuoBaoWorld& world) {
  for (int64_t p = 1; p <= info.Singles(); ++p)
    if (info.GetRechargeItemStatus(p, world) == DuoBaoInfo::Claimable) return true;
  return false;
}

bool CheckDailyItems(const DuoBaoInfo& info, const DuoBaoWorld& world) {
  for (int64_t p = 1; p <= info.Spends(); ++p)
    if (info.GetSpendStatus(p, world) == DuoBaoInfo::GoalClaimable) return true;
  return false;
}

bool CheckScoreDaily(const DuoBaoInfo& info, const DuoBaoWorld& world) {
  for (int64_t p = 1; p <= info.Scores(); ++p)
    if (info.GetScoreStatus(p, world) == DuoBaoInfo::GoalClaimable) return true;
  return false;
}

// Unlike the other three checks this one depends on the bag, so its answer can change whenever an
// item count does.
bool CheckStoreDaily(const DuoBaoInfo& info, const DuoBaoWorld& world) {
  for (int64_t p = 1; p <= info.Stores(); ++p)
    if (info.GetStoreStatus(p, world) == DuoBaoInfo::Exchangeable) return true;
  return false;
}

// An empty result means there was no record, which differs from false. Testing the optional itself
// only tells whether a record was there; the answer is the value inside.
std::optional<bool> CheckRedStatus(const DuoBaoInfo* info, const DuoBaoWorld& world) {
  if (!info) {
    world.log.LogError("DesposerPanel.CheckRedStatus error,data is nil");
    return std::nullopt;
  }
  return CheckRechargeDaily(*info, world) || CheckDailyItems(*info, world) || CheckScoreDaily(*info, world) ||
         CheckStoreDaily(*info, world);
}

}  // namespace client
