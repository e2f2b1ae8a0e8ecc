// A recorder of every battle event with the simulated time it came at, as "time event arguments".
#pragma once

#include <string>
#include <vector>

#include "host/core/Lifetime.h"

namespace host {
class Host;
}

namespace testsupport {

class BattleTrace {
public:
  // Starts recording; times are counted from now.
  explicit BattleTrace(host::Host& host);
  const std::vector<std::string>& lines() const { return lines_; }
  // The time of the first line starting with `event` (after the time), or -1.
  double TimeOf(std::string_view event, std::string_view args = {}) const;
  std::size_t Count(std::string_view event) const;
  std::string Joined() const;
  void Clear() { lines_.clear(); }

private:
  void Add(std::string_view event, const std::string& args);
  host::Host& host_;
  double start_;
  std::vector<std::string> lines_;
  std::vector<double> times_;
  std::vector<std::string> events_;
  host::Lifetime life_;
};

}  // namespace testsupport

namespace client {
class BattleScene;
}

namespace testsupport {

// Clip overrides on every placed fighter: event 1 (the hit) of "attack_1" dropped or doubled.
enum class HitEvents { Drop, Double };
void OverrideHitEvents(client::BattleScene& scene, HitEvents how);

}  // namespace testsupport
