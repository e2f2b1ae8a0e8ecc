// One request of a kind at a time: the busy flag of a button that asks the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "client/logic/ReplyFailed.h"
#include "host/core/Lifetime.h"

namespace host {
struct Services;
}

namespace client {

// A source that sends through a guard includes client/logic/Network.h; a header that holds one needs
// only the name.
class Network;
// Network::Session(), for the guard's own checks.
uint64_t SessionOf(const Network& net);

// Sends only while clear; set only when the request went out; cleared once its reply has been handled
// (whatever its `result`, and also when it does not decode), when the connection drops, and, when
// bound to a screen's while-enabled lifetime, when the screen hides. A reply that comes after the
// guard was cleared still reaches its callback, so its state change is applied.
class RequestGuard {
public:
  RequestGuard() = default;
  // Bound: a hide (the lifetime renewed) clears the guard.
  explicit RequestGuard(const host::Lifetime& whileEnabled) : bound_(&whileEnabled) {}

  bool Busy() const { return Pending() || Holding(); }
  // A request of the guard's is still to be answered.
  bool Pending() const {
    return state_->outstanding > 0 && net_ && SessionOf(*net_) == session_ && !(bound_ && enabled_.expired());
  }
  void Clear() { state_->outstanding = 0; }

  // A hold after the reply: the guard stays busy while an after-effect plays that must finish before the
  // button takes another tap. It ends after `seconds`, on "Network_Disconnect" (the session it was for has
  // gone) or by EndHold, and whichever comes first runs `after` once: what the effect was to leave behind
  // is left however it ends. Bound, a hide frees the button as it does a pending request, and `after`
  // still runs at its time. A hold started while one runs ends that one first.
  void HoldFor(host::Services& host, double seconds, std::function<void()> after = {});
  // A hold with no time of its own (a timeline that ends it), ended by EndHold or a disconnect.
  void Hold(host::Services& host, std::function<void()> after = {});
  void EndHold();
  bool Holding() const;

  // Sends `request` through `net` unless busy (then nothing is sent); true when it went out. `done` and
  // `failed` are the typed call's (Network::RpcCall); the guard clears before either runs.
  template <class Request, class Done, class Failed = IgnoreReplyFailure>
  bool Send(Network& net, const Request& request, Done done, Failed failed = {}) {
    if (Busy()) return false;
    const uint64_t ticket = state_->ticket + 1;
    if (!SendOne(net, request, ticket, std::move(done), std::move(failed))) return false;
    Begin(net, ticket, 1);
    return true;
  }

  // A batch sent at once: busy until the reply of every request that went out has been handled. `done`
  // and `failed` get the request's index first. Answers how many went out (none: the guard stays clear).
  template <class Request, class Done, class Failed = IgnoreReplyFailure>
  std::size_t SendAll(Network& net, const std::vector<Request>& requests, Done done, Failed failed = {}) {
    if (Busy() || requests.empty()) return 0;
    const uint64_t ticket = state_->ticket + 1;
    std::size_t sent = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (!SendOne(
              net, requests[i], ticket, [done, i](const typename Request::Reply& r) mutable { done(i, r); },
              [failed, i](const ReplyFailed& f) mutable { failed(i, f); }))
        break;
      ++sent;
    }
    if (sent) Begin(net, ticket, static_cast<int>(sent));
    return sent;
  }

private:
  struct Held;  // RequestGuard.cpp
  struct State {
    int outstanding = 0;  // replies still to be handled
    uint64_t ticket = 0;  // the send whose replies clear the guard
    std::shared_ptr<Held> hold;
    host::Lifetime life;  // the hold's timer and listener go with the guard
  };
  static void End(const std::weak_ptr<State>& state, const std::shared_ptr<Held>& held);
  // `Net` is the network, a parameter so that only a source that sends needs its class.
  template <class Net, class Request, class Done, class Failed>
  bool SendOne(Net& net, const Request& request, uint64_t ticket, Done done, Failed failed) {
    std::weak_ptr<State> weak = state_;
    const auto clear = [weak, ticket] {
      if (auto s = weak.lock(); s && s->ticket == ticket && s->outstanding > 0) --s->outstanding;
    };
    return net.RpcCall(
        request,
        [clear, done = std::move(done)](const typename Request::Reply& reply) mutable {
          clear();
          done(reply);
        },
        [clear, failed = std::move(failed)](const ReplyFailed& f) mutable {
          clear();
          failed(f);
        });
  }
  void Begin(Network& net, uint64_t ticket, int count) {
    state_->outstanding = count;
    state_->ticket = ticket;
    net_ = &net;
    session_ = SessionOf(net);
    if (bound_) enabled_ = bound_->Token();
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
  const host::Lifetime* bound_ = nullptr;
  host::LifeToken enabled_;
  const Network* net_ = nullptr;
  uint64_t session_ = 0;
};

}  // namespace client
