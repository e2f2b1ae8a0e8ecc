// The guard's hold after a reply: its timer, its end on a disconnect, and the after-step that runs once.
#include "client/logic/RequestGuard.h"

#include <utility>

#include "client/logic/Network.h"
#include "host/Services.h"
#include "host/core/EventHub.h"
#include "host/services/HostTween.h"

namespace client {

struct RequestGuard::Held {
  std::function<void()> after;
  host::EventHub* hub = nullptr;
  host::EventHub::ListenerId listener = 0;
  host::HostTween* tween = nullptr;
  host::HostTween::Id timer = 0;
  bool bound = false;
  host::LifeToken enabled;  // the showing a bound hold was for
};

// Ends `held` once: its listener and timer go, then its after-step runs (the hold is over by then, so
// the step may start the next request).
void RequestGuard::End(const std::weak_ptr<State>& weakState, const std::shared_ptr<Held>& held) {
  if (!held->hub) return;
  if (held->listener) held->hub->Remove(held->listener);
  if (held->timer) held->tween->Kill(held->timer);
  held->hub = nullptr;
  held->tween = nullptr;
  if (auto state = weakState.lock(); state && state->hold == held) state->hold.reset();
  if (auto after = std::exchange(held->after, {})) after();
}

void RequestGuard::Hold(host::Services& host, std::function<void()> after) {
  EndHold();
  auto held = std::make_shared<Held>();
  held->after = std::move(after);
  held->hub = &host.hub;
  held->tween = &host.tween;
  held->bound = bound_ != nullptr;
  if (bound_) held->enabled = bound_->Token();
  state_->hold = held;
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<Held> weakHeld = held;
  held->listener =
      host.hub.Listen<NetworkDisconnect>(state_->life, [weak, weakHeld](const NetworkDisconnect&) {
        if (auto h = weakHeld.lock()) End(weak, h);
      });
}

void RequestGuard::HoldFor(host::Services& host, double seconds, std::function<void()> after) {
  Hold(host, std::move(after));
  std::weak_ptr<State> weak = state_;
  std::weak_ptr<Held> weakHeld = state_->hold;
  state_->hold->timer = host.tween.DelayedCall(seconds,
                                               [weak, weakHeld] {
                                                 if (auto h = weakHeld.lock()) End(weak, h);
                                               },
                                               {.owner = &state_->life});
}

void RequestGuard::EndHold() {
  if (auto held = state_->hold) End(state_, held);
}

bool RequestGuard::Holding() const {
  const auto& held = state_->hold;
  return held && !(held->bound && held->enabled.expired());
}

}  // namespace client
