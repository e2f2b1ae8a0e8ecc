// Named timed steps of a screen's show, with pause, resume, skip and cancel.
#include "client/view/common/StepAnimator.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/TimerManager.h"
#include "host/core/Loop.h"

namespace client {

namespace {
// A timer whose time left is this small is the one ticking now.
constexpr double kDue = 1e-6;
}  // namespace

struct StepAnimator::Track {
  AnimStep step;
  int done = 0;  // ticks run so far
  std::shared_ptr<host::FrameTimer> timer;
  bool periodic = false;  // the timer ticks at the step's period (else it is one first tick)
  double left = 0;        // while paused: the time to the next tick

  double Period() const { return step.period > 0 ? step.period : step.delay; }
  bool Over() const { return done >= step.ticks; }
  // The time to the next tick; a timer ticking right now has its whole period ahead.
  double Next() const {
    if (!timer) return left;
    const double t = timer->time();
    return std::max(0.0, t <= kDue ? t + Period() : t);
  }
};

struct StepAnimator::Run {
  std::vector<Track> tracks;
  std::function<void()> end;
  host::LifeToken shown;  // the owner's showing the show belongs to
  bool paused = false;
  bool skipping = false;
};

StepAnimator::StepAnimator(Client& c, const host::Lifetime& whileShown, std::function<bool()> shown)
    : client_(c), whileShown_(whileShown), shown_(std::move(shown)) {}

StepAnimator::~StepAnimator() {
  // The owner is going: its nodes may be gone, so only the timers are stopped, no end state applied.
  if (run_) StopTimers();
}

bool StepAnimator::Paused() const { return run_ && run_->paused; }

bool StepAnimator::OwnerShown() const {
  if (run_ && run_->shown.expired()) return false;
  return !shown_ || shown_();
}

void StepAnimator::Play(std::vector<AnimStep> steps, std::function<void()> end) {
  if (run_) Cancel();
  if (!OwnerShown()) {
    if (end) end();
    return;
  }
  auto run = std::make_unique<Run>();
  run->end = std::move(end);
  run->shown = whileShown_.Token();
  for (auto& step : steps) run->tracks.push_back(Track{std::move(step)});
  run_ = std::move(run);
  ++serial_;
  for (Track& t : run_->tracks)
    if (!t.Over()) Arm(t, t.step.delay);
  if (run_ && std::all_of(run_->tracks.begin(), run_->tracks.end(), [](const Track& t) { return t.Over(); }))
    Finish();
}

void StepAnimator::Arm(Track& track, double first) {
  auto& timers = client_.Get<TimerManager>();
  const double period = track.Period();
  const std::size_t index = static_cast<std::size_t>(&track - run_->tracks.data());
  const int left = track.step.ticks - track.done;
  // A first tick at the period ticks on with the rest; another first tick is a timer of its own, and the
  // rest follow on a new one.
  track.periodic = std::abs(first - period) <= kDue;
  auto tick = [this, serial = serial_, index] { Tick(serial, index); };
  track.timer = timers.NewTimer(track.step.name, track.periodic ? period : first, track.periodic ? left : 1,
                                tick, &life_);
  if (!track.timer) {
    error(client_.host.log, "StepAnimator: the timer name '" + track.step.name + "' is in use; step dropped");
    track.done = track.step.ticks;
    return;
  }
  track.timer->Start();
}

void StepAnimator::Tick(uint64_t serial, std::size_t index) {
  if (!run_ || serial != serial_ || index >= run_->tracks.size()) return;
  if (!OwnerShown()) {
    Cancel();
    return;
  }
  Track& t = run_->tracks[index];
  const int tick = ++t.done;
  if (t.Over()) {
    client_.Get<TimerManager>().StopTimer(t.step.name);  // frees the name for the next show at once
    t.timer.reset();
  } else if (!t.periodic) {
    client_.Get<TimerManager>().StopTimer(t.step.name);
    t.timer.reset();
    Arm(t, t.Period());
  }
  // The step may pause, cancel or start another show: nothing of `t` is read after it.
  if (auto run = t.step.run) run(tick);
  if (run_ && serial == serial_ && !run_->skipping &&
      std::all_of(run_->tracks.begin(), run_->tracks.end(), [](const Track& x) { return x.Over(); }))
    Finish();
}

void StepAnimator::Pause() {
  if (!run_ || run_->paused || run_->skipping) return;
  for (Track& t : run_->tracks) {
    if (!t.timer) continue;
    t.left = t.Next();
    client_.Get<TimerManager>().StopTimer(t.step.name);
    t.timer->Stop();
    t.timer.reset();
  }
  run_->paused = true;
}

void StepAnimator::Resume() {
  if (!run_ || !run_->paused || run_->skipping) return;
  if (!OwnerShown()) {
    Cancel();
    return;
  }
  run_->paused = false;
  for (Track& t : run_->tracks)
    if (!t.Over()) Arm(t, t.left);
  if (std::all_of(run_->tracks.begin(), run_->tracks.end(), [](const Track& t) { return t.Over(); }))
    Finish();
}

void StepAnimator::Skip() {
  if (!run_ || run_->skipping) return;
  // Every tick still due, by its time from now.
  std::vector<std::tuple<double, std::size_t, int>> due;
  for (std::size_t i = 0; i < run_->tracks.size(); ++i) {
    const Track& t = run_->tracks[i];
    const double next = run_->paused ? t.left : t.Next();
    for (int k = 0; t.done + k < t.step.ticks; ++k)
      due.emplace_back(next + k * t.Period(), i, t.done + k + 1);
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  StopTimers();
  run_->skipping = true;
  const uint64_t serial = serial_;
  for (const auto& [at, index, tick] : due) {
    if (!run_ || serial != serial_) return;  // a step cancelled the show or started another
    Track& t = run_->tracks[index];
    t.done = tick;
    if (auto run = t.step.run) run(tick);
  }
  if (run_ && serial == serial_) Finish();
}

void StepAnimator::Cancel() {
  if (!run_) return;
  StopTimers();
  Finish();
}

void StepAnimator::StopTimers() {
  const bool timers = client_.Has<TimerManager>();
  for (Track& t : run_->tracks) {
    if (!t.timer) continue;
    if (timers) client_.Get<TimerManager>().StopTimer(t.step.name);
    t.timer->Stop();
    t.timer.reset();
  }
}

void StepAnimator::Finish() {
  StopTimers();
  auto end = std::move(run_->end);
  run_.reset();
  ++serial_;
  life_.Renew();
  if (end) end();
}

}  // namespace client
