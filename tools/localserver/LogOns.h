// Which account logged on last from which address: the login centre writes it, the game server reads it
// to tie a game session to that account. Shared by the centre's thread and the game server's.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace localserver {

class LogOns {
public:
  void Record(const std::string& address, int64_t account) {
    std::lock_guard<std::mutex> lock(mutex_);
    last_[address] = account;
  }
  std::optional<int64_t> Last(const std::string& address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = last_.find(address);
    if (it == last_.end()) return std::nullopt;
    return it->second;
  }

private:
  mutable std::mutex mutex_;
  std::map<std::string, int64_t> last_;
};

}  // namespace localserver
