// The end of a dispatch: work that a burst of changes only marked (a tap's, a message's, a frame's) is
// done once the outermost delivery returns, from the state the whole burst left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/Lifetime.h"

namespace host {

class LogSink;

class DispatchEnd {
public:
  using Id = uint64_t;
  // Settle rounds before the loop is taken for a cycle (a hook that marks itself for ever).
  static constexpr int kMaxRounds = 16;

  explicit DispatchEnd(LogSink* log = nullptr) : log_(log) {}
  DispatchEnd(const DispatchEnd&) = delete;
  DispatchEnd& operator=(const DispatchEnd&) = delete;

  // A hook runs at every settle with work requested, in the order added; it is dropped once `owner` goes.
  Id Add(std::function<void()> fn, const Lifetime& owner);
  void Remove(Id id);

  // Some hook has work: the end of the delivery under way runs the hooks. Outside any delivery (a
  // module's load, a direct call) the request is a burst of its own and settles at once.
  void Request() {
    pending_ = true;
    if (depth_ == 0) Settle();
  }
  bool Pending() const { return pending_; }

  // One delivery (a tap, a message, a frame): the outermost one settles as it returns.
  class Scope {
  public:
    explicit Scope(DispatchEnd* end) : end_(end) {
      if (end_) ++end_->depth_;
    }
    explicit Scope(DispatchEnd& end) : Scope(&end) {}
    ~Scope() {
      if (end_ && --end_->depth_ == 0) end_->Settle();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    DispatchEnd* end_;
  };

  // Runs the hooks while work is requested, unless a delivery is still under way (its end settles) or a
  // settle is running (work requested by a hook is taken in that settle's next round).
  void Settle();
  bool Inside() const { return depth_ > 0; }
  // Settles run so far, for counting in tests.
  uint64_t Settles() const { return settles_; }

private:
  struct Hook {
    Id id;
    LifeToken owner;
    std::function<void()> fn;
    bool removed = false;
  };
  LogSink* log_;
  std::vector<std::unique_ptr<Hook>> hooks_;
  Id nextId_ = 1;
  int depth_ = 0;
  bool pending_ = false;
  bool settling_ = false;
  uint64_t settles_ = 0;
};

}  // namespace host
