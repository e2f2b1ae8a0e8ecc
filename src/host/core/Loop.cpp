// Beats and frame timers.
#include "host/core/Loop.h"

#include <algorithm>
#include <exception>

#include "host/core/Log.h"

namespace host {

// Runs callbacks each time a beat is raised and builds countdown timers on top. Raise walks the
// listeners; a TimerService registers its Tick as one of them and passes the current frame time to
// each listed FrameTimer. Start puts a timer on the service's list, while Stop only clears a flag
// and leaves the removal to the service. Both walks go by index up to the size at the start and
// erase only afterwards, so callbacks may add or stop entries.
Beat::Id Beat::Add(std::function<void()> fn, LifeToken owner) {
  // The default token is empty and reads as expired; without this flag Raise would drop every
  // listener added with no owner.
  const bool owned = !owner.expired();
  listeners_.push_back(std::make_unique<Listener>(Listener{nextId_, std::move(fn), std::move(owner), owned}));
  return nextId_++;
}

void Beat::Remove(Id id) {
  for (auto& l : listeners_)
    if (l->id == id) l->removed = true;
}

std::size_t Beat::Count() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->removed; }));
}

void Beat::Raise() {
  ++depth_;
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Listener* l = listeners_[i].get();
    if (l->removed) continue;
    if (l->owned && l->owner.expired()) {
      l->removed = true;
      continue;
    }
    try {
      l->fn();
    } catch (const std::exception& e) {
      l->removed = true;
      if (log_) log_->LogError("beat " + name_ + ": listener failed and was dropped: " + e.what());
    } catch (...) {
      l->removed = true;
      if (log_) log_->LogError("beat " + name_ + ": listener failed and was dropped");
    }
  }
  --depth_;
  // A callback may raise this beat again; erasing in that inner call would shift entries under the
  // outer loop.
  if (depth_ == 0)
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->removed; }),
        listeners_.end());
}

void FrameTimer::Start() {
  if (running_) return;
  running_ = true;
  // A timer stopped and started again before the service's sweep is still listed; pushing it twice
  // would tick it twice per frame.
  if (!listed_ && service_) {
    listed_ = true;
    service_->running_.push_back(shared_from_this());
  }
}

void FrameTimer::Stop() { running_ = false; }

void FrameTimer::Reset(double duration, int loop, bool unscaled) {
  duration_ = duration;
  time_ = duration;
  loop_ = loop;
  unscaled_ = unscaled;
}

void FrameTimer::Tick(const FrameTime& ft, LogSink* log) {
  if (!running_) return;
  if (owned_ && owner_.expired()) {
    running_ = false;
    return;
  }
  time_ -= unscaled_ ? ft.unscaledDeltaTime : ft.deltaTime;
  if (time_ > kTimeEpsilon) return;
  try {
    fn_();
  } catch (const std::exception& e) {
    // A failing callback stops its own timer only; the other timers keep running.
    running_ = false;
    if (log) log->LogError(std::string("timer callback failed, timer stopped: ") + e.what());
    return;
  }
  if (!running_) return;  // stopped by its own callback
  if (loop_ > 0) {
    --loop_;
    // Adding the period keeps the overshoot: with duration 0.1 and frames of 0.04, time_ goes
    // 0.06, 0.02, -0.02, fires and becomes 0.08. A single 0.5 frame would leave -0.3, which is set
    // to 0 below, so a repeating timer fires again next frame.
    time_ += duration_;
    if (loop_ == 0) running_ = false;
  } else if (loop_ < 0) {
    time_ += duration_;
  }
  // A period shorter than a frame still ticks once per frame; never let the debt grow without bound.
  if (time_ <= -duration_) time_ = 0;
}

TimerService::TimerService(Beat& update, const FrameTime& time, LogSink* log)
    : beat_(update), time_(time), log_(log) {
  // The listener captures this and has no owner token, so the destructor must remove it, and the
  // beat has to outlive the service.
  beatId_ = beat_.Add([this] { Tick(); });
}

TimerService::~TimerService() { beat_.Remove(beatId_); }

std::shared_ptr<FrameTimer> TimerService::New(std::function<void()> fn, double duration, int loop,
                                              bool unscaled, const Lifetime* owner) {
  auto t = std::make_shared<FrameTimer>();
  t->service_ = this;
  t->fn_ = std::move(fn);
  if (owner) {
    t->owner_ = owner->Token();
    t->owned_ = true;
  }
  t->Reset(duration, loop, unscaled);
  return t;
}

std::size_t TimerService::Running() const {
  return static_cast<std::size_t>(
      std::count_if(running_.begin(), running_.end(), [](const auto& t) { return t->running(); }));
}

void TimerService::Tick() {
  // Timers started during this walk are first ticked on the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto t = running_[i];  // held here, so a callback may drop the last other holder
    t->Tick(time_, log_);
  }
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](const auto& t) {
                                  if (t->running()) return false;
                                  // Cleared so that a later Start can list the timer again.
                                  t->listed_ = false;
                                  return true;
                                }),
                 running_.end());
}

}  // namespace host
