// The idle stage screen's event and mode buttons, their dots and the scene red-point table.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Forward.h"

namespace client {

class ScenePanel;

// Not built yet: the scene buttons and the scene red points; the screen binds and forwards to it already.
class SceneButtons {
public:
  explicit SceneButtons(ScenePanel& scene) : scene_(scene) {}

  // Binds the buttons and sets their first visibility.
  void Bind(host::Binder& b);
  void OnEnable();
  void Start();
  void OnDisable();
  void OnDestroy();
  // "Lord_Level_Up" while the screen is shown.
  void OnLordLevelUp(int64_t newLevel);
  void SetButtonActive(std::string_view name, bool on, int64_t days);

private:
  [[maybe_unused]] ScenePanel& scene_;
};

}  // namespace client
