// Device clock and zone: real in the app, virtual in tests.
#pragma once

#include <cstdint>

namespace host {

// Calendar fields of a moment in some zone; `wday` is 1 = Sunday to 7 = Saturday.
struct DateFields {
  int year = 1970, month = 1, day = 1, hour = 0, min = 0, sec = 0;
  int wday = 5, yday = 1;
  bool isdst = false;
};

class Clock {
public:
  virtual ~Clock() = default;
  // The device's epoch seconds (UTC), as its clock says; the player may set it wrong.
  virtual double DeviceEpoch() const = 0;
  // The device zone's offset east of UTC in seconds at that moment.
  virtual int UtcOffset(double epoch) const = 0;
  // Real seconds since start-up, steady: not moved by changes of the device clock.
  virtual double RealtimeSinceStartup() const = 0;
  // Processor seconds used by the process.
  virtual double ProcessSeconds() const = 0;
};

class RealClock final : public Clock {
public:
  RealClock();
  double DeviceEpoch() const override;
  int UtcOffset(double epoch) const override;
  double RealtimeSinceStartup() const override;
  double ProcessSeconds() const override;

private:
  double start_;
};

// A clock the test moves by hand: real time only passes through Advance.
class VirtualClock final : public Clock {
public:
  explicit VirtualClock(double deviceEpoch = 1767225600.0, int utcOffset = 0)
      : epoch_(deviceEpoch), offset_(utcOffset) {}
  double DeviceEpoch() const override { return epoch_; }
  int UtcOffset(double) const override { return offset_; }
  double RealtimeSinceStartup() const override { return real_; }
  double ProcessSeconds() const override { return real_; }

  // Real time passes: the device clock moves with it.
  void Advance(double seconds) {
    real_ += seconds;
    epoch_ += seconds;
  }
  // The player sets the device clock; real time is not touched.
  void SetDeviceEpoch(double epoch) { epoch_ = epoch; }
  void SetUtcOffset(int seconds) { offset_ = seconds; }

private:
  double epoch_;
  int offset_;
  double real_ = 0;
};

// Calendar helpers in the device's zone (the platform's localtime and mktime).
DateFields LocalDate(const Clock& clock, double epoch);
// Fields are normalised as mktime does (hour 24 is the next day's midnight).
double LocalEpoch(const Clock& clock, const DateFields& fields);
// Plain UTC conversions.
DateFields UtcDate(double epoch);
double UtcEpoch(const DateFields& fields);

}  // namespace host
