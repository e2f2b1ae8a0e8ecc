// The idle stage screen's daily quests: the quest book, the popup "task", its claims and boxes.
#pragma once

#include "host/Forward.h"

namespace client {

class ScenePanel;

// Not built yet: the daily quests; the screen binds and forwards to it already.
class SceneTasks {
public:
  explicit SceneTasks(ScenePanel& scene) : scene_(scene) {}

  void Bind(host::Binder& b);
  void OnEnable();
  void Start();
  void OnDisable();
  void OnDestroy();
  // The connection dropped: the pending claims get no reply.
  void OnNetworkDisconnect();

private:
  [[maybe_unused]] ScenePanel& scene_;
};

}  // namespace client
