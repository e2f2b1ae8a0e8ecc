// A screen's timed show (a reveal, an arrival, a row of cards): named steps on `TimerManager`, each
// ticking a number of times from the start, that run only while the screen that owns them is shown. It
// can be paused and resumed with the time each step had left, skipped to the end, or cancelled on a
// hide or a tab change; every way out applies the show's declared end state once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Forward.h"
#include "host/core/Lifetime.h"

namespace client {

class Client;

// One named step: its first tick `delay` seconds after the start, then one every `period` seconds (0:
// the delay again) until `ticks` have run. `run` gets the tick's number from 1.
struct AnimStep {
  std::string name;  // the timer's name
  double delay = 0;
  double period = 0;
  int ticks = 1;
  std::function<void(int tick)> run;
};

class StepAnimator {
public:
  // `whileShown` is the owner's lifetime while shown (a screen's `whileEnabled()`), `shown` whether it
  // is shown now (a screen's `IsShown`).
  StepAnimator(Client& c, const host::Lifetime& whileShown, std::function<bool()> shown);
  ~StepAnimator();
  StepAnimator(const StepAnimator&) = delete;
  StepAnimator& operator=(const StepAnimator&) = delete;

  // Starts the steps; a show still going is cancelled first (its end state applied). `end` is the
  // declared end state, applied once when the show ends: after its last tick, by `Skip` or by `Cancel`.
  // While the owner is hidden nothing starts and the end state is applied at once. A step whose name is
  // in use by another timer does not start (one error line); the others go on.
  void Play(std::vector<AnimStep> steps, std::function<void()> end);
  // Stops the clock: each step keeps the time to its next tick and the ticks it has left.
  void Pause();
  // Starts the clock again from where `Pause` left each step.
  void Resume();
  // Runs every tick still due at once, in the order of their times (steps in their order on a tie),
  // then applies the end state.
  void Skip();
  // Runs no more ticks and applies the end state (the owner hides, the page changes).
  void Cancel();

  bool Running() const { return run_ != nullptr; }  // paused included
  bool Paused() const;

private:
  struct Track;
  struct Run;
  void Arm(Track& track, double first);
  void Tick(uint64_t serial, std::size_t index);
  void Finish();
  void StopTimers();
  bool OwnerShown() const;

  Client& client_;
  const host::Lifetime& whileShown_;
  std::function<bool()> shown_;
  std::unique_ptr<Run> run_;
  uint64_t serial_ = 0;
  host::Lifetime life_;  // the timers of the show under way; renewed when it ends
};

}  // namespace client
