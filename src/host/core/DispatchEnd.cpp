// The end-of-dispatch hooks.
#include "host/core/DispatchEnd.h"

#include <algorithm>
#include <string>

#include "host/core/Log.h"

namespace host {

DispatchEnd::Id DispatchEnd::Add(std::function<void()> fn, const Lifetime& owner) {
  hooks_.push_back(std::make_unique<Hook>(Hook{nextId_, owner.Token(), std::move(fn)}));
  return nextId_++;
}

void DispatchEnd::Remove(Id id) {
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;
}

void DispatchEnd::Settle() {
  if (depth_ > 0 || settling_ || !pending_) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(settling_);
  ++settles_;
  int rounds = 0;
  while (pending_) {
    if (++rounds > kMaxRounds) {
      // What is still marked waits for the next settle rather than holding the frame.
      if (log_)
        log_->LogError("dispatch end: work still marked after " + std::to_string(kMaxRounds) +
                       " rounds; the rest waits for the next settle");
      break;
    }
    pending_ = false;
    // Hooks added during the round run from the next one.
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Hook* h = hooks_[i].get();
      if (h->removed) continue;
      if (h->owner.expired()) {
        h->removed = true;
        continue;
      }
      h->fn();
    }
  }
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->removed; }),
               hooks_.end());
}

}  // namespace host
