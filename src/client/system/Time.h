// The frame-time record and the server clock: every "now" and every day boundary follows the server in UTC+8.
#pragma once

#include <cstdint>
#include <optional>

#include "client/Module.h"
#include "host/core/Clock.h"

namespace client {

// A date table: year, month, day, hour, min, sec and wday (1 = Sunday to 7 = Saturday).
using DateTable = host::DateFields;

class Time : public Module {
public:
  explicit Time(Client& c);

  // Frame time, as the entry points report it.
  void Init();
  void SetDeltaTime(double frameTime, double unscaledFrameTime);
  void SetFixedDelta(double fixedStep);
  void SetTimeScale(double scale);

  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0;
  int64_t frameCount = 1;
  double timeScale = 1;
  double timeSinceLevelLoad = 0;
  double fixedTime = 0;
  double realtimeSinceStartup() const;
  double time() const;          // processor seconds since this module loaded
  double unscaledTime() const;  // real seconds since this module loaded

  // The server clock.
  void AdjustTime(int64_t serverEpoch);
  int64_t NowTime() const;
  int64_t NowTime(const DateTable& table) const;
  DateTable GetNow() const;
  DateTable GetNow(int64_t epoch) const;
  void AppPause(bool paused);

  static constexpr int64_t kZone = -28800;  // UTC+8 as minus eight hours

private:
  int64_t DeviceNow() const;
  double loadProcess_;
  double loadReal_;
  int64_t skew_ = 0;
  int64_t zoneCorrection_ = 0;
  int64_t pauseMark_ = 0;
  double pauseReal_ = 0;
  double carried_ = 0;
};

// The global forms every module calls.
void adjusttime(Client& c, int64_t serverEpoch);
int64_t nowtime(Client& c);
int64_t nowtime(Client& c, const DateTable& table);
DateTable getnow(Client& c);
DateTable getnow(Client& c, int64_t epoch);
// The role's day number since creation: 1 on the UTC+8 day of creation, one more per UTC+8 midnight passed.
int64_t GetCreateDays(Client& c, int64_t createEpoch);

}  // namespace client
