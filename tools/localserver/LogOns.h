// Which account logged on last from which address: the login centre writes it, the game server reads it
// to tie a game session to that account. Shared by the centre's thread and the game server's.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace localserver {

// An account as the centre logged it on: its number and its name (a channel's user id for a channel user).
struct LogOn {
  int64_t number = 0;
  std::string name;
};

class LogOns {
public:
  void Record(const std::string& address, int64_t account, std::string name) {
    std::lock_guard<std::mutex> lock(mutex_);
    last_[address] = LogOn{account, std::move(name)};
  }
  std::optional<LogOn> Last(const std::string& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = last_.find(address);
    if (it == last_.end()) return std::nullopt;
    return it->second;
  }

private:
  mutable std::mutex mutex_;
  std::map<std::string, LogOn> last_;
};

}  // namespace localserver
