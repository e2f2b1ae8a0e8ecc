// The frame loop's pieces: beats in safe mode, frame time, frame timers and the scheduler for coroutines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Lifetime.h"

namespace host {

class LogSink;

// Frame times are sums of fractions of a second; a deadline this close counts as reached.
inline constexpr double kTimeEpsilon = 1e-9;

// What the engine knows about the current frame.
struct FrameTime {
  double deltaTime = 0;          // scaled seconds of this frame
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double fixedDeltaTime = 0.02;  // length of a fixed step
  double timeScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // real seconds since start
  int64_t frameCount = 0;
  int targetFrameRate = 30;
};

// A named beat raised by an entry point. Safe mode: a listener that throws is logged and dropped,
// the others still run.
class Beat {
public:
  using Id = uint64_t;
  Beat(std::string name, LogSink* log) : name_(std::move(name)), log_(log) {}
  Beat(const Beat&) = delete;
  Beat& operator=(const Beat&) = delete;

  Id Add(std::function<void()> fn, LifeToken owner = {});
  void Remove(Id id);
  void Raise();
  const std::string& Name() const { return name_; }
  std::size_t Count() const;

private:
  struct Listener {
    Id id;
    std::function<void()> fn;
    LifeToken owner;
    bool owned;
    bool removed = false;
  };
  std::string name_;
  LogSink* log_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  Id nextId_ = 1;
  int depth_ = 0;
};

// The four beats, in the order the entry points raise them.
struct Beats {
  explicit Beats(LogSink* log)
      : update("Update", log),
        lateUpdate("LateUpdate", log),
        coUpdate("CoUpdate", log),
        fixedUpdate("FixedUpdate", log) {}
  Beat update;
  Beat lateUpdate;
  Beat coUpdate;
  Beat fixedUpdate;
};

class TimerService;

// A frame-driven timer: ticks after each `duration` seconds, `loop` times (-1 for ever), on scaled or
// unscaled time. At most one tick per frame. A started timer runs until it stops, whoever holds it.
class FrameTimer : public std::enable_shared_from_this<FrameTimer> {
public:
  void Start();
  void Stop();
  bool running() const { return running_; }
  // Seconds left to the next tick.
  double time() const { return time_; }
  double duration() const { return duration_; }
  int loop() const { return loop_; }
  bool unscaled() const { return unscaled_; }
  // Sets the time left to the next tick; the period stays as it was.
  void SetTime(double seconds) { time_ = seconds; }
  // Sets a new period, repeat count and clock; the time left starts again from the period.
  void Reset(double duration, int loop, bool unscaled);

private:
  friend class TimerService;
  TimerService* service_ = nullptr;
  std::function<void()> fn_;
  LifeToken owner_;
  bool owned_ = false;
  double duration_ = 1;
  double time_ = 1;
  int loop_ = 1;
  bool unscaled_ = false;
  bool running_ = false;
  bool listed_ = false;
  void Tick(const FrameTime& ft, LogSink* log);
};

// Runs the started frame timers on the "Update" beat.
class TimerService {
public:
  TimerService(Beat& update, const FrameTime& time, LogSink* log);
  ~TimerService();
  // The callback is skipped, and the timer stopped, once `owner` is gone (when one is given).
  std::shared_ptr<FrameTimer> New(std::function<void()> fn, double duration, int loop, bool unscaled,
                                  const Lifetime* owner = nullptr);
  std::size_t Running() const;

private:
  friend class FrameTimer;
  void Tick();
  Beat& beat_;
  const FrameTime& time_;
  LogSink* log_;
  Beat::Id beatId_;
  std::vector<std::shared_ptr<FrameTimer>> running_;
};

}  // namespace host
