// The interface through which the engine calls the client.
#pragma once

namespace host {

// The client's entry points, as the engine calls them.
class HostEntry {
public:
  virtual ~HostEntry() = default;
  virtual void Update(double deltaTime, double unscaledDeltaTime) = 0;
  virtual void LateUpdate() = 0;
  virtual void FixedUpdate(double fixedStep) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void OnGameQuit() = 0;
  // A scene (level) finished loading.
  virtual void OnLevelWasLoaded(int level) = 0;
  // The run ends: the game manager's object is disabled and destroyed, the request layer unloaded.
  virtual void OnEnd() = 0;
};

}  // namespace host
