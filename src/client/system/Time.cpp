// The frame-time record and the server clock.
#include "client/system/Time.h"

#include <cmath>

#include "client/Client.h"
#include "host/core/Clock.h"
#include "host/core/Loop.h"

namespace client {

// Keeps two separate things: the per-frame numbers the entry points write, and a server clock made
// of the device clock plus an offset. AdjustTime sets the offset and the zone correction together,
// and NowTime and GetNow read them; until its first call they follow the device's own time and
// zone.
Time::Time(Client& c)
    : Module(c), loadProcess_(host.clock.ProcessSeconds()), loadReal_(host.clock.RealtimeSinceStartup()) {}

void Time::Init() {
  frameCount = host.time.frameCount;
  fixedTime = host.time.time;
  timeScale = host.time.timeScale;
  deltaTime = 0;
}

void Time::SetDeltaTime(double frameTime, double unscaledFrameTime) {
  deltaTime = frameTime;
  frameCount += 1;
  timeSinceLevelLoad += frameTime;
  unscaledDeltaTime = unscaledFrameTime;
}

void Time::SetFixedDelta(double fixedStep) {
  fixedDeltaTime = fixedStep;
  // Code run by the fixed beat thus reads the fixed step from deltaTime; the next SetDeltaTime
  // puts the frame's step back.
  deltaTime = fixedStep;
}

void Time::SetTimeScale(double scale) {
  timeScale = scale;
  host.time.timeScale = scale;
}

double Time::realtimeSinceStartup() const { return host.clock.RealtimeSinceStartup(); }
double Time::time() const { return host.clock.ProcessSeconds() - loadProcess_; }
double Time::unscaledTime() const { return host.clock.RealtimeSinceStartup() - loadReal_; }

int64_t Time::DeviceNow() const { return static_cast<int64_t>(std::floor(host.clock.DeviceEpoch())); }

void Time::AdjustTime(int64_t serverEpoch) {
  skew_ = serverEpoch - DeviceNow();
  // The calendar fields of the moment in UTC, read back in the device's zone: the difference is the
  // device's offset, which the correction cancels so that dates come out in UTC+8 anywhere.
  const DateTable utc = host::UtcDate(static_cast<double>(serverEpoch));
  const auto localEpoch = static_cast<int64_t>(host::LocalEpoch(host.clock, utc));
  // On a device at UTC+9 localEpoch is serverEpoch - 32400, so the correction is -32400 + 28800 =
  // -3600.
  zoneCorrection_ = localEpoch - serverEpoch - kZone;
}

int64_t Time::NowTime() const { return DeviceNow() + skew_; }

int64_t Time::NowTime(const DateTable& table) const {
  return static_cast<int64_t>(host::LocalEpoch(host.clock, table)) - zoneCorrection_;
}

DateTable Time::GetNow() const { return GetNow(NowTime()); }

DateTable Time::GetNow(int64_t epoch) const {
  return host::LocalDate(host.clock, static_cast<double>(epoch + zoneCorrection_));
}

void Time::AppPause(bool paused) {
  if (paused) {
    pauseMark_ = NowTime();
    pauseReal_ = realtimeSinceStartup();
    return;
  }
  // The clock counts whole seconds, so the fraction is carried over: two pauses of 2.6 s add 2 and
  // then 3 seconds.
  const double elapsed = realtimeSinceStartup() + carried_ - pauseReal_;
  const double whole = std::floor(elapsed);
  carried_ = elapsed - whole;
  // A zero mark means no pause was recorded, and the clock is left alone.
  if (pauseMark_ != 0) AdjustTime(pauseMark_ + static_cast<int64_t>(whole));
}

void adjusttime(Client& c, int64_t serverEpoch) { c.Get<Time>().AdjustTime(serverEpoch); }
int64_t nowtime(Client& c) { return c.Get<Time>().NowTime(); }
int64_t nowtime(Client& c, const DateTable& table) { return c.Get<Time>().NowTime(table); }
DateTable getnow(Client& c) { return c.Get<Time>().GetNow(); }
DateTable getnow(Client& c, int64_t epoch) { return c.Get<Time>().GetNow(epoch); }

int64_t GetCreateDays(Client& c, int64_t createEpoch) {
  Time& t = c.Get<Time>();
  DateTable midnight = t.GetNow(createEpoch);
  // Hour 24 is the midnight that ends the creation day, so d is negative during that day.
  midnight.hour = 24;
  midnight.min = 0;
  midnight.sec = 0;
  const int64_t d = t.NowTime() - t.NowTime(midnight);
  if (d < 0) return 1;
  // Rounds up to whole days: d from 1 to 86400 gives 2, and 86401 gives 3.
  return (d + 86399) / 86400 + 1;
}

}  // namespace client
