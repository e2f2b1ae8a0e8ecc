// The frame entry points the engine calls: they keep the frame-time record and raise the four beats.
#pragma once

#include "client/Module.h"
#include "host/HostEntry.h"

namespace client {

class Main : public Module, public host::HostEntry {
public:
  explicit Main(Client& c) : Module(c) {}

  // Once at start.
  void Start();
  void Update(double deltaTime, double unscaledDeltaTime) override;
  void LateUpdate() override;
  void FixedUpdate(double fixedStep) override;
  void OnLevelWasLoaded(int level) override;
  void OnApplicationPause(bool paused) override;
  // The player asks to leave: the channel's own exit dialog when it has one, else ours.
  void OnGameQuit() override;
  // The end of the run: `OnDisable` and `OnDestroy` of the game manager, then `Unload` of the network.
  void OnEnd() override;
};

}  // namespace client
