// A bound callback that never runs once its owner (or the panel that bound it) is gone.
#pragma once

#include <functional>
#include <utility>

#include "host/Forward.h"

#include "host/core/Lifetime.h"

namespace host {

// One slot: setting it again replaces the earlier callback. Calls run on a copy of the callback, so a
// callback may clear, replace or destroy what holds it while it runs.
template <class... A>
class Handler {
public:
  using Fn = std::function<void(A...)>;

  // `owner`, when given, ends the binding with it; `tie` is a second token (the binding panel's).
  void Set(Fn fn, const Lifetime* owner = nullptr, LifeToken tie = {}) {
    fn_ = std::move(fn);
    owned_ = owner != nullptr;
    owner_ = owner ? owner->Token() : LifeToken{};
    tied_ = !tie.expired();
    tie_ = std::move(tie);
  }
  void Clear() { *this = Handler(); }
  bool Live() const { return fn_ && !(owned_ && owner_.expired()) && !(tied_ && tie_.expired()); }
  // Runs the callback when it is live; false when nothing ran.
  template <class... P>
  bool operator()(P&&... args) const {
    if (!Live()) return false;
    Fn copy = fn_;
    copy(std::forward<P>(args)...);
    return true;
  }

  ClickKind kind = ClickKind::Default;  // the click kind of a tap binding, recorded only

private:
  Fn fn_;
  LifeToken owner_;
  LifeToken tie_;
  bool owned_ = false;
  bool tied_ = false;
};

}  // namespace host
