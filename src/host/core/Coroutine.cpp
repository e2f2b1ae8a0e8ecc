// The coroutine scheduler.
#include "host/core/Coroutine.h"

#include <algorithm>
#include <exception>

#include "host/core/Log.h"

namespace host {

// Runs inside the handler for the escaped exception, so the bare rethrow recovers its type and
// message. The coroutine then counts as done, and Resume logs the stored text.
void Coroutine::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown failure";
  }
}

// The deadline is fixed on scaled time when the wait begins: at time 10, waiting 2 seconds gives
// 12. The epsilon keeps rounding in the summed frame times from costing an extra frame.
void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
  const FrameTime* t = &h.promise().service->Time();
  const double until = t->time + seconds;
  h.promise().ready = [t, until] { return t->time + kTimeEpsilon >= until; };
}

// Counts unscaled time, so this wait still ends while timeScale is 0.
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
  const FrameTime* t = &h.promise().service->Time();
  const double until = t->unscaledTime + seconds;
  h.promise().ready = [t, until] { return t->unscaledTime + kTimeEpsilon >= until; };
}

void WaitFrames::await_suspend(Coroutine::Handle h) const {
  const FrameTime* t = &h.promise().service->Time();
  // Zero or negative counts still wait one frame: at frame 10, both 0 and 1 resume at frame 11.
  const int64_t until = t->frameCount + std::max<int64_t>(frames, 1);
  h.promise().ready = [t, until] { return t->frameCount >= until; };
}

CoroutineService::CoroutineService(Beat& coUpdate, const FrameTime& time, LogSink* log)
    : beat_(coUpdate), time_(time), log_(log) {
  beatId_ = beat_.Add([this] { Step(); });
}

CoroutineService::~CoroutineService() {
  beat_.Remove(beatId_);
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

CoroutineService::Id CoroutineService::Start(const Lifetime& owner, Coroutine co) {
  auto handle = co.Release();
  // Ids start at 1, so 0 can only mean that nothing was started.
  if (!handle) return 0;
  handle.promise().service = this;
  auto entry = std::make_unique<Entry>(Entry{nextId_++, owner.Token(), handle});
  Entry& e = *entry;
  const Id id = e.id;
  entries_.push_back(std::move(entry));
  // The body may start further coroutines here and grow the vector; `e` stays valid because
  // entries live on the heap.
  if (!Resume(e)) {
    e.stopped = true;
  }
  return id;
}

void CoroutineService::Stop(Id id) {
  // Only marks the entry, since a coroutine may stop itself while running; Step destroys the frame
  // later.
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
}

bool CoroutineService::IsRunning(Id id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped; });
}

bool CoroutineService::Resume(Entry& e) {
  auto& p = e.handle.promise();
  // Drops the finished wait; the next co_await that suspends stores its own.
  p.ready = nullptr;
  e.handle.resume();
  if (p.failed && log_) log_->LogError("coroutine failed: " + p.failure);
  return !e.handle.done();
}

void CoroutineService::Step() {
  // Coroutines started during this walk have already run their first step, so they wait for the
  // next beat.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (e.owner.expired()) {
      e.stopped = true;  // the owner is gone: never resume into its freed state
      continue;
    }
    auto& ready = e.handle.promise().ready;
    if (ready && !ready()) continue;
    if (!Resume(*entries_[i])) entries_[i]->stopped = true;
  }
  // Entries may have been added during the walk; the vector holds pointers, so the walk stayed valid.
  for (auto& e : entries_)
    if (e->stopped && e->handle) {
      // Entry does not free its handle, so the frame must be destroyed before the entry is erased.
      e->handle.destroy();
      e->handle = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->handle; }),
                 entries_.end());
}

}  // namespace host
