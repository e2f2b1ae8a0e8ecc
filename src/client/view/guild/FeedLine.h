// A line of the guild's activity feed as the screen keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/scene/Node.h"

namespace client {

struct FeedLine {
  int64_t key = 0;        // 0 other, 1 donation, 2 raid kill
  std::string timestamp;  // the time text as the server wrote it
  std::string str;        // the line shown
  // While the feed page lays the line out: its measured height, the y of its lower edge and its item.
  double height = 0;
  std::optional<double> pos;
  host::NodeRef tr;
};

}  // namespace client
