// A named one-second watch over something pending: the connecting line after a while, then a time-out.
#pragma once

#include <functional>
#include <string_view>

namespace host {
class Lifetime;
}

namespace client {

class Client;

struct WatchTicks {
  int connecting = 2;  // the tick that shows the connecting line
  int over = 10;       // the tick at which the watch ends and times out
};

// Counts whole seconds under `name` in the context's timer registry: at `ticks.connecting` the overlay
// shows the connecting line, at `ticks.over` the watch ends and `timedOut` runs. False when a watch of
// that name is already counting (the running one keeps its count). The modules are looked up at each
// tick, so a reset registry or overlay is never reached through a stale reference.
bool Watch(Client& client, std::string_view name, WatchTicks ticks, std::function<void()> timedOut,
           const host::Lifetime* owner);

}  // namespace client
