// The tick-counting watch.
#include "client/logic/Watch.h"

#include <memory>
#include <string>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/TimerManager.h"
#include "host/core/Loop.h"

namespace client {

// Runs a repeating one-second timer under a name and ends it by tick count: with the defaults the
// connecting line shows at tick 2, and tick 10 stops the timer before calling `timedOut`.
bool Watch(Client& client, std::string_view name, WatchTicks ticks, std::function<void()> timedOut,
           const host::Lifetime* owner) {
  // Ticks need one count they can change although the lambda is not mutable, and copies of the
  // callback must share it.
  auto count = std::make_shared<int>(0);
  auto timer = client.Get<TimerManager>().NewTimer(
      name, 1.0, -1,
      [&client, key = std::string(name), count, ticks, timedOut = std::move(timedOut)] {
        *count += 1;
        if (*count == ticks.connecting) client.overlay().ToggleFlower(true, 1);
        if (*count != ticks.over) return;
        client.Get<TimerManager>().StopTimer(key);
        timedOut();
      },
      owner);
  if (!timer) return false;
  timer->Start();
  return true;
}

}  // namespace client
