// The expedition tower's state.
#include "client/records/FireRaidData.h"

#include <algorithm>

namespace client {

// Turns a state reply into a record and reads the current section's star list. The raw scene stays
// in nextscene while scene is capped, so a reply of 85 gives scene 84 and still counts as ended.
FireRaidData FireRaidData::New(const protocol::FireRaidInfoReply& reply) {
  FireRaidData d;
  d.nextscene = reply.scene;
  d.scene = std::min(reply.scene, kScenes);
  d.stars = reply.stars;
  d.peek = reply.peek;
  d.peekScene = reply.peekScene;
  d.leftStar = reply.leftStar;
  d.left = reply.left;
  d.reset = reply.reset;
  for (const auto& [key, value] : reply.buffs) d.buffs[key] = value;
  d.starlist = reply.starlist;
  d.choise = reply.choise;
  return d;
}

std::optional<int64_t> FireRaidData::FirstOpenCell() const {
  for (std::size_t i = 0; i < starlist.size() && i < static_cast<std::size_t>(kSectionScenes); ++i)
    if (starlist[i] == 0) return static_cast<int64_t>(i) + 1;
  return std::nullopt;
}

int64_t FireRaidData::StarsBefore() const {
  int64_t sum = 0;
  // For scene 8 the section starts at 7, so won is 1 and just the first cell is summed.
  const int64_t won = scene - FirstScene();
  for (int64_t i = 0; i < won && i < static_cast<int64_t>(starlist.size()); ++i)
    sum += starlist[static_cast<std::size_t>(i)];
  return sum;
}

}  // namespace client
