// Named timers: one place to start a countdown once, stop it by name from anywhere, never run two of a name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/Module.h"
#include "host/core/Loop.h"

namespace client {

class TimerManager : public Module {
public:
  explicit TimerManager(Client& c) : Module(c) {}

  // A fresh registry and its one-second heartbeat.
  void Initialize();
  // An unstarted timer on real time registered under `name`, or nothing while the name is in use.
  // When `owner` is given the callback never runs once the owner is gone.
  std::shared_ptr<host::FrameTimer> NewTimer(std::string_view name, double period, int repeat,
                                             std::function<void()> callback,
                                             const host::Lifetime* owner = nullptr);
  void StopTimer(std::string_view name);
  // -1 when the name is not in use, 0 when its timer is not running, else the time left to its next tick.
  double GetTime(std::string_view name) const;
  void Debug() const;
  // Forgets the registry; the timers themselves are not stopped.
  void Dispose();

  // Sets the time left before the next tick of the named timer (its period stays); false when the name is
  // not in use.
  bool SetTime(std::string_view name, double seconds);
  bool InUse(std::string_view name) const { return registry_.find(name) != registry_.end(); }
  std::size_t Count() const { return registry_.size(); }

private:
  void Heartbeat();
  std::map<std::string, std::shared_ptr<host::FrameTimer>, std::less<>> registry_;
  std::shared_ptr<host::FrameTimer> heartbeat_;
};

}  // namespace client
