// One request of a kind at a time: the busy flag of a button that asks the server.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "client/logic/Network.h"
#include "host/core/Lifetime.h"

namespace client {

// Sends only while clear; set only when the request went out; cleared once its reply has been handled
// (whatever its `result`, and also when it does not decode), when the connection drops, and, when
// bound to a screen's while-enabled lifetime, when the screen hides. A reply that comes after the
// guard was cleared still reaches its callback, so its state change is applied.
class RequestGuard {
public:
  RequestGuard() = default;
  // Bound: a hide (the lifetime renewed) clears the guard.
  explicit RequestGuard(const host::Lifetime& whileEnabled) : bound_(&whileEnabled) {}

  bool Busy() const {
    return state_->busy && net_ && net_->Session() == session_ && !(bound_ && enabled_.expired());
  }
  void Clear() { state_->busy = false; }

  // Sends `request` through `net` unless busy (then nothing is sent); true when it went out. `done` and
  // `failed` are the typed call's (Network::RpcCall); the guard clears before either runs.
  template <class Request, class Done, class Failed = IgnoreReplyFailure>
  bool Send(Network& net, const Request& request, Done done, Failed failed = {}) {
    if (Busy()) return false;
    const uint64_t ticket = state_->ticket + 1;
    std::weak_ptr<State> weak = state_;
    const auto clear = [weak, ticket] {
      if (auto s = weak.lock(); s && s->ticket == ticket) s->busy = false;
    };
    const bool sent = net.RpcCall(
        request,
        [clear, done = std::move(done)](const typename Request::Reply& reply) mutable {
          clear();
          done(reply);
        },
        [clear, failed = std::move(failed)](const ReplyFailed& f) mutable {
          clear();
          failed(f);
        });
    if (!sent) return false;
    state_->busy = true;
    state_->ticket = ticket;
    net_ = &net;
    session_ = net.Session();
    if (bound_) enabled_ = bound_->Token();
    return true;
  }

private:
  struct State {
    bool busy = false;
    uint64_t ticket = 0;  // the request whose reply clears the guard
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  const host::Lifetime* bound_ = nullptr;
  host::LifeToken enabled_;
  const Network* net_ = nullptr;
  uint64_t session_ = 0;
};

}  // namespace client
