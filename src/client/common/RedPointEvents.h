// The two events red dots travel by: many features raise them, and the overlay, the home menu, the
// expedition hub and the stage screen hear them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace client {

// A feature's red dot changed; the overlay keeps the dots of its five bottom tabs. An absent `on` leaves
// the dot as it is.
struct RedPointTrigger {
  static constexpr std::string_view Name = "Red_Point_Trigger";
  std::string key;
  std::optional<bool> on;
};

// A feature behind one of the stage screen's buttons announces its dot; the stage screen folds the nine
// keys into "Scene". An absent `on` is refused.
struct InitSceneRedPoint {
  static constexpr std::string_view Name = "Init_Scene_Red_Point";
  std::string key;
  std::optional<bool> on;
};

}  // namespace client
