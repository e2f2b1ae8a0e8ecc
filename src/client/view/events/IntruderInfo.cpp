// The invasion's records and how they move between replies.
#include "client/view/events/IntruderInfo.h"

#include <algorithm>
#include <set>
#include <utility>

#include "client/protocols/Counts.h"
#include "client/view/common/ShopModel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Carries the invasion's records forward between replies, with the caller's time as input. A day
// or a tier only steps forward through its states, and a step that does not fit changes nothing.
// IntruderInfo::Update drives the fragment timer and the monster's rebirth together and reports
// what they gave, while spending, hits and payments come in through the records' own methods.
void SignInfo::ToSign(host::LogSink& log) {
  if (state > Signed) {
    log.LogError("SignInfo.ToSign Exception, invalid state:" + std::to_string(state));
    return;
  }
  if (state < Missed) return;
  state = state == Signed ? Finished : Signed;
}

// Starts at 200 and adds 100 for each fragment before the nth, up to 1000: n = 3 gives 400, and n
// = 9 and above give 1000. An n below 1 counts as 1.
int64_t IceInfo::Price(int64_t n) {
  return std::min<int64_t>(200 + (std::max<int64_t>(n, 1) - 1) * 100, 1000);
}

IceInfo IceInfo::New(int64_t ices, int64_t iceLimit, int64_t buyCount, int64_t countdown, int64_t period,
                     std::function<void(int64_t)> store) {
  IceInfo ice;
  ice.ices = ices;
  ice.iceLimit = iceLimit;
  ice.buyCount = buyCount;
  ice.countdown = countdown;
  ice.period = period;
  ice.store_ = std::move(store);
  // Writes the count out at once, so what store_ keeps agrees with the record before any later
  // change.
  ice.Store();
  return ice;
}

void IceInfo::UpdateIce(int64_t delta, int64_t now, host::LogSink& log) {
  int64_t next = 0;
  // When AddCountTo refuses a part, a gain ends at kMaxCount and a spend at 0.
  if (!protocol::AddCountTo(next, ices) || !protocol::AddCountTo(next, delta))
    next = delta > 0 ? protocol::kMaxCount : 0;
  ices = next;
  if (next < 0) {
    log.LogError("IceInfo.UpdateIce Exception, ice count is less than zero");
    ices = 0;
  }
  if (delta > 0) {
    // A countdown of 0 means no regeneration is running, so reaching the limit clears it.
    if (next >= iceLimit && countdown > 0) countdown = 0;
    protocol::AddCountTo(buyCount, delta);
  } else if (next < iceLimit && countdown == 0) {
    // Starts the timer only when none runs: with a limit of 10, going from 10 to 9 sets it, and
    // going on to 8 keeps the same moment.
    countdown = now + period;
  }
  Store();
}

// Gives at most one fragment a call and returns how many it gave. The next wait counts from now,
// not from the moment the last one ended.
int64_t IceInfo::Update(int64_t now) {
  if (ices >= iceLimit || now < countdown) return 0;
  ++ices;
  countdown = ices >= iceLimit ? 0 : now + period;
  Store();
  return 1;
}

std::optional<int64_t> IceInfo::CostOf(int64_t k) const {
  // Repeats Price(1) to Price(9), so a change to one must be made to the other.
  static const std::vector<int64_t> kPrices = {200, 300, 400, 500, 600, 700, 800, 900, 1000};
  return GrowingTotal(kPrices, buyCount, k);
}

BossInfo BossInfo::New(int64_t curHp, int64_t limitHp, int64_t killed, int64_t reborn, int64_t period,
                       std::vector<Reward> atkAwards, std::vector<std::vector<Reward>> killedAwards) {
  BossInfo boss;
  boss.curHp = curHp;
  boss.limitHp = limitHp;
  boss.killed = killed;
  boss.reborn = reborn;
  boss.period = period;
  boss.atkAwards = std::move(atkAwards);
  // Has to run before killedAwards is moved from on the next line.
  boss.killedShowAwards = IntruderInfo::KillRows(killedAwards);
  boss.killedAwards = std::move(killedAwards);
  return boss;
}

// Returns the HP really lost, not the blow: 300 HP hit by -500 gives -300. A hit that lands
// exactly on 0 also kills, raises the count and sets the rebirth time.
int64_t BossInfo::Hurt(int64_t delta, const std::vector<Reward>& awards, int64_t now) {
  int64_t next = curHp + delta;
  int64_t change = delta;
  if (next <= 0) {
    change = -curHp;
    reborn = now + period;
    ++killed;
    next = 0;
  }
  for (const Reward& award : awards) {
    auto same =
        std::find_if(atkAwards.begin(), atkAwards.end(), [&](const Reward& r) { return r.id == award.id; });
    // Keeps one entry per award id, adding the counts of repeats.
    if (same == atkAwards.end())
      atkAwards.push_back(award);
    else
      protocol::AddCountTo(same->count, award.count);
  }
  curHp = next;
  return change;
}

int64_t BossInfo::Update(int64_t now, host::LogSink& log) {
  if (Alive() || now < reborn) return 0;
  Reborn(limitHp, limitHp, log);
  return limitHp;
}

void BossInfo::Reborn(int64_t hp, int64_t limit, host::LogSink& log) {
  if (Alive()) {
    log.LogError("BossInfo:Reborn Exception: boss is still alive");
    return;
  }
  curHp = hp;
  limitHp = limit;
  reborn = 0;
}

void ChargeInfo::ToGet(host::LogSink& log) {
  if (state != Claimable) {
    log.LogError("ChargeInfo.ToGet Exception, invalid state:" + std::to_string(state));
    return;
  }
  state = Claimed;
}

void ChargeInfo::Charged(host::LogSink& log) {
  if (state != Unreached) {
    log.LogError("ChargeInfo.ToCharge Exception, invalid state:" + std::to_string(state));
    return;
  }
  state = Claimable;
}

IntruderInfo IntruderInfo::New(int64_t curDay, int64_t countdown) {
  IntruderInfo info;
  info.curDay = curDay;
  info.countdown = countdown;
  return info;
}

void IntruderInfo::Reset(int64_t day, int64_t end) {
  curDay = day;
  countdown = end;
}

// Gives an empty step once the event is over, so neither timer moves after the end.
IntruderInfo::Step IntruderInfo::Update(int64_t now, host::LogSink& log) {
  if (now >= countdown) return {};
  Step step{.running = true};
  if (!iceInfo.IsIceUpperLimit()) step.ice = iceInfo.Update(now);
  if (bossInfo && !bossInfo->Alive()) step.hp = bossInfo->Update(now, log);
  return step;
}

int64_t IntruderInfo::EndOf(int64_t now, int64_t days, int64_t currentDay) {
  constexpr int64_t kDay = 86400, kZone = 8 * 3600;
  const int64_t local = now + kZone;
  // Finds midnight at UTC+8, rounding down for times before 1970 too. With now = 0, today is
  // -28800; 7 days on day 1 then end at -28800 + 7 * 86400 = 576000, the midnight that closes day
  // 7.
  const int64_t today = (local >= 0 ? local / kDay : (local - kDay + 1) / kDay) * kDay - kZone;
  return today + (days - currentDay + 1) * kDay;
}

std::array<std::vector<Reward>, 4> IntruderInfo::KillRows(const std::vector<std::vector<Reward>>& lists) {
  std::array<std::vector<Reward>, 4> rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::set<int64_t> seen;
    // Row r merges lists 3r to 3r + 2, so lists 0 to 2 fill the first row and 9 to 11 the last. Of
    // awards with the same id in a row, the first is kept with its own count.
    for (std::size_t k = 3 * r; k < 3 * r + 3 && k < lists.size(); ++k)
      for (const Reward& award : lists[k])
        if (seen.insert(award.id).second) rows[r].push_back(award);
  }
  return rows;
}

std::string IntruderInfo::RemainingText(int64_t s) {
  if (s <= 0) return "00時00分00秒";
  // 90061 seconds split into 1, 1, 1 and 1 and read 1天01時01分01秒; the day part is left out when it
  // is 0.
  const int64_t d = s / 86400, h = s % 86400 / 3600, m = s % 3600 / 60, sec = s % 60;
  const std::string rest =
      host::FormatPadded(h, 2) + "時" + host::FormatPadded(m, 2) + "分" + host::FormatPadded(sec, 2) + "秒";
  return d > 0 ? host::FormatNumber(d) + "天" + rest : rest;
}

}  // namespace client
