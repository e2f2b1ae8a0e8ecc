// The player-state facade.
#include "client/logic/GameUser.h"

#include <algorithm>
#include <array>

namespace client {

bool GameUser::IsLord(int64_t id) {
  static constexpr std::array<int64_t, 8> kLords{90010, 90020, 90030, 90040, 90110, 90120, 90130, 90140};
  return std::find(kLords.begin(), kLords.end(), id) != kLords.end();
}

}  // namespace client
