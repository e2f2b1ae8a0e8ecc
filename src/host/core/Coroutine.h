// Coroutines on the "CoUpdate" beat: wait seconds (scaled or real), frames or a condition.
// A coroutine is tied to an owner and is destroyed, never resumed, once the owner is gone.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Lifetime.h"
#include "host/core/Loop.h"

namespace host {

class CoroutineService;

// The return type of a coroutine function: `Coroutine Fill() { co_await WaitFrames{1}; ... }`.
class Coroutine {
public:
  struct promise_type {
    CoroutineService* service = nullptr;
    std::function<bool()> ready;  // the current wait; empty means ready
    std::string failure;
    bool failed = false;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

private:
  Handle h_;
};

// Awaitables. Each stores its condition in the promise; the scheduler resumes when it holds.
// Every one has a constructor: g++ 12 destroys a member of an aggregate-initialised awaitable twice
// (`co_await Wait{shared}` would free a shared pointer early), which a constructor avoids.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes `frames` frames later (1: the next frame).
struct WaitFrames {
  explicit WaitFrames(int64_t n = 1) : frames(n) {}
  int64_t frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Coroutine::Handle h) const { h.promise().ready = condition; }
  void await_resume() const noexcept {}
};

// A page being fetched: filled once by the network service's completion, read by the coroutine.
struct WebResult {
  bool done = false;
  std::optional<std::string> page;  // nothing when the read failed
};

// Resumes once the page has arrived (or the read failed); `co_await` gives the page, if any.
struct WaitForWeb {
  explicit WaitForWeb(std::shared_ptr<const WebResult> r) : request(std::move(r)) {}
  std::shared_ptr<const WebResult> request;
  bool await_ready() const noexcept { return !request || request->done; }
  void await_suspend(Coroutine::Handle h) const {
    h.promise().ready = [r = request] { return r->done; };
  }
  std::optional<std::string> await_resume() const { return request ? request->page : std::nullopt; }
};

class CoroutineService {
public:
  using Id = uint64_t;
  CoroutineService(Beat& coUpdate, const FrameTime& time, LogSink* log);
  ~CoroutineService();

  // Runs the coroutine at once up to its first wait; later steps run on the "CoUpdate" beat.
  Id Start(const Lifetime& owner, Coroutine co);
  void Stop(Id id);
  bool IsRunning(Id id) const;
  std::size_t Running() const { return entries_.size(); }
  const FrameTime& Time() const { return time_; }

private:
  struct Entry {
    Id id;
    LifeToken owner;
    Coroutine::Handle handle;
    bool stopped = false;
  };
  void Step();
  // Resumes once; false when the coroutine has finished.
  bool Resume(Entry& e);
  Beat& beat_;
  const FrameTime& time_;
  LogSink* log_;
  Beat::Id beatId_;
  std::vector<std::unique_ptr<Entry>> entries_;
  Id nextId_ = 1;
};

}  // namespace host
