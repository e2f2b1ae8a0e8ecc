// A ranking row's place drawn with pictures of "sharebg": "1st", "2nd", "3rd" for the first three, one
// digit picture for 4 to 9, and from 10 on the digits of the place, one picture each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Forward.h"
#include "host/scene/Node.h"

namespace client {

// The picture names of a place, in reading order; none for a place below 1.
std::vector<std::string> PlacePictures(int64_t place);

class RankRow {
public:
  inline static constexpr const char* kBundle = "sharebg";

  RankRow() = default;
  // `digits` are the image nodes that show the place, in reading order (two for a list of up to 99).
  RankRow(host::HostResources& resources, std::vector<host::NodeRef> digits)
      : resources_(&resources), digits_(std::move(digits)) {}

  // The first pictures of the place on the first nodes, the rest of the nodes hidden. A place the nodes
  // cannot hold (below 1, or more digits than nodes) hides every node and gives false.
  bool ShowPlace(int64_t place);

private:
  host::HostResources* resources_ = nullptr;
  std::vector<host::NodeRef> digits_;
};

}  // namespace client
