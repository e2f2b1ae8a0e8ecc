// The offline report of a login reply: how long the player was away, what the idle stage earned meanwhile,
// and the awards merged by id.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

struct OfflineAward {
  int64_t id = 0;
  int64_t count = 0;
};

struct OfflineAwardStruct {
  int64_t period = 0;
  int64_t gold = 0;
  int64_t exp = 0;
  int64_t events = 0;
  int64_t boss = 0;
  int64_t scene = 0;
  // One entry per distinct id, in the order each id first appears, counts summed.
  std::vector<OfflineAward> awards;

  // From the reply's `offawards`; a missing or malformed field reads 0 with its error line.
  static OfflineAwardStruct New(const host::Json& wire, host::LogSink& sink);
};

}  // namespace client
