// The one background request in flight and the one after it.
#include "client/view/common/RequestCoalescer.h"

#include <utility>

namespace client {

void RequestCoalescer::Trigger(Start start) {
  if (!start) return;
  if (InFlight()) {
    next_ = std::move(start);
    return;
  }
  Run(std::move(start));
}

void RequestCoalescer::Run(Start start) {
  const uint64_t run = ++run_;
  // The hold is the wait: it ends by `finished`, a disconnect or the time, and then starts the next.
  wait_.HoldFor(host_, waitSeconds_, [this] { Ended(); });
  start([this, run] {
    if (Live(run)) wait_.EndHold();
  });
}

void RequestCoalescer::Ended() {
  if (!next_) return;
  Start next = std::exchange(next_, {});
  Run(std::move(next));
}

}  // namespace client
