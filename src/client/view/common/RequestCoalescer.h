// One background request at a time, however many triggers ask for it: the first trigger starts it, the
// triggers that come while it is in flight leave one more to start after it, and the rest are folded
// into that one. The wait for a request ends when its user says its replies are in, when the connection
// drops ("Network_Disconnect") or after ten seconds, so that a lost reply never blocks the next request.
#pragma once

#include <cstdint>
#include <functional>

#include "client/logic/RequestGuard.h"

namespace host {
struct Services;
}

namespace client {

class RequestCoalescer {
public:
  static constexpr double kWaitSeconds = 10;

  // Ends the wait of the request it was handed to; later calls, and calls after the wait ended
  // otherwise, do nothing.
  using Finished = std::function<void()>;
  // Sends the request; it calls `finished` once its replies are in (at once when nothing went out).
  using Start = std::function<void(Finished finished)>;

  explicit RequestCoalescer(host::Services& host, double waitSeconds = kWaitSeconds)
      : host_(host), waitSeconds_(waitSeconds) {}

  // Starts `start` now when no request is in flight; else `start` is the one to run after it (in place
  // of one waiting already).
  void Trigger(Start start);

  bool InFlight() const { return wait_.Holding(); }
  bool Waiting() const { return static_cast<bool>(next_); }
  // Whether the request `run` (its number, as `Current` gave it when it started) is still the one
  // in flight: a reply chain that outlived its wait stops there.
  uint64_t Current() const { return run_; }
  bool Live(uint64_t run) const { return run == run_ && InFlight(); }

private:
  void Run(Start start);
  void Ended();

  host::Services& host_;
  double waitSeconds_;
  RequestGuard wait_;
  Start next_;
  uint64_t run_ = 0;
};

}  // namespace client
