// Device clock and calendar conversions.
#include "host/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace host {
namespace {

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Days from 1970-01-01 of a proleptic Gregorian date (month may be out of 1..12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y += (m - 1) / 12;
  m = (m - 1) % 12 + 1;
  if (m <= 0) {
    m += 12;
    y -= 1;
  }
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

RealClock::RealClock() : start_(SteadyNow()) {}

double RealClock::DeviceEpoch() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int RealClock::UtcOffset(double epoch) const {
  std::time_t t = static_cast<std::time_t>(std::floor(epoch));
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int>(local.tm_gmtoff);
}

double RealClock::RealtimeSinceStartup() const { return SteadyNow() - start_; }

double RealClock::ProcessSeconds() const { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

DateFields UtcDate(double epoch) {
  const int64_t secs = static_cast<int64_t>(std::floor(epoch));
  int64_t days = secs / 86400;
  int64_t rem = secs % 86400;
  if (rem < 0) {
    rem += 86400;
    days -= 1;
  }
  // Civil from days (Howard Hinnant's algorithm).
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  const int64_t y = yoe + era * 400 + (m <= 2);
  DateFields f;
  f.year = static_cast<int>(y);
  f.month = static_cast<int>(m);
  f.day = static_cast<int>(d);
  f.hour = static_cast<int>(rem / 3600);
  f.min = static_cast<int>(rem % 3600 / 60);
  f.sec = static_cast<int>(rem % 60);
  int64_t wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  if (wd < 0) wd += 7;
  f.wday = static_cast<int>(wd) + 1;
  f.yday = static_cast<int>(days - DaysFromCivil(y, 1, 1)) + 1;
  return f;
}

double UtcEpoch(const DateFields& f) {
  return static_cast<double>(DaysFromCivil(f.year, f.month, f.day) * 86400 + int64_t{f.hour} * 3600 +
                             int64_t{f.min} * 60 + f.sec);
}

DateFields LocalDate(const Clock& clock, double epoch) { return UtcDate(epoch + clock.UtcOffset(epoch)); }

double LocalEpoch(const Clock& clock, const DateFields& fields) {
  const double asUtc = UtcEpoch(fields);
  // The zone's offset at the moment itself; a first guess from the naive value is enough for a fixed zone
  // and settles after one more step across a summer-time change.
  double epoch = asUtc - clock.UtcOffset(asUtc);
  epoch = asUtc - clock.UtcOffset(epoch);
  return epoch;
}

}  // namespace host
