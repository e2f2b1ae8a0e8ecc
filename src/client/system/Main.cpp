// The frame entry points.
#include "client/system/Main.h"

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/GameManager.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "host/core/Loop.h"
#include "host/services/MySDK.h"

namespace client {

// Forwards the engine's frame callbacks to the Time module and then to the beat listeners. Update
// and FixedUpdate write the new step into Time before raising their beat, so a listener reads the
// values of the current step.
void Main::Start() { client.Get<Time>().Init(); }

void Main::Update(double deltaTime, double unscaledDeltaTime) {
  client.Get<Time>().SetDeltaTime(deltaTime, unscaledDeltaTime);
  host.beats.update.Raise();
}

void Main::LateUpdate() {
  host.beats.lateUpdate.Raise();
  host.beats.coUpdate.Raise();
}

void Main::FixedUpdate(double fixedStep) {
  client.Get<Time>().SetFixedDelta(fixedStep);
  host.beats.fixedUpdate.Raise();
}

void Main::OnLevelWasLoaded(int) { client.Get<Time>().timeSinceLevelLoad = 0; }

void Main::OnApplicationPause(bool paused) { client.Get<Time>().AppPause(paused); }

void Main::OnGameQuit() {
  if (host.sdk.IsChannelHasExitDialog()) {
    host.sdk.DoExit();
    return;
  }
  client.overlay().ShowExitDialog();
}

void Main::OnEnd() {
  GameManager& gm = client.Get<GameManager>();
  // The network unloads last, so it is still loaded while the game manager's two handlers run.
  gm.OnDisable();
  gm.OnDestroy();
  client.Get<Network>().Unload();
}

}  // namespace client
