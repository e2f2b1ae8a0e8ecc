// Named timers.
#include "client/logic/TimerManager.h"

#include "client/Client.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"

namespace client {

// Keeps timers in a registry under their names, so that callers can stop, set or read one by name.
// A heartbeat with a period of one second drops the entries whose timers no longer run. Initialize
// empties the registry and starts that heartbeat, and must run before any sweeping happens.
void TimerManager::Initialize() {
  // A second start must not leave the first heartbeat sweeping beside the new one.
  if (heartbeat_) heartbeat_->Stop();
  registry_.clear();
  heartbeat_ = host.timers.New([this] { Heartbeat(); }, 1.0, -1, /*unscaled=*/true, &life);
  heartbeat_->Start();
}

std::shared_ptr<host::FrameTimer> TimerManager::NewTimer(std::string_view name, double period, int repeat,
                                                         std::function<void()> callback,
                                                         const host::Lifetime* owner) {
  // A name in use yields null and leaves the existing timer alone, so callers must check the
  // result. The new timer is returned without being started here.
  if (InUse(name)) return nullptr;
  auto timer = host.timers.New(std::move(callback), period, repeat, /*unscaled=*/true, owner);
  registry_.emplace(std::string(name), timer);
  return timer;
}

void TimerManager::StopTimer(std::string_view name) {
  auto it = registry_.find(name);
  if (it == registry_.end()) return;
  it->second->Stop();
  registry_.erase(it);
}

bool TimerManager::SetTime(std::string_view name, double seconds) {
  auto it = registry_.find(name);
  if (it == registry_.end()) return false;
  it->second->SetTime(seconds);
  return true;
}

double TimerManager::GetTime(std::string_view name) const {
  auto it = registry_.find(name);
  // An unknown name reads -1, while a stopped timer that the heartbeat has not yet swept reads 0.
  if (it == registry_.end()) return -1;
  if (!it->second->running()) return 0;
  return it->second->time();
}

void TimerManager::Debug() const {
  for (const auto& [name, timer] : registry_) host.log.Log("定時器:" + name);
  host.log.Log("總定時器數量:" + host::FormatNumber(static_cast<int64_t>(registry_.size())));
}

void TimerManager::Dispose() { registry_.clear(); }

void TimerManager::Heartbeat() {
  std::erase_if(registry_, [](const auto& entry) { return !entry.second->running(); });
}

}  // namespace client
