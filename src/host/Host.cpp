// The frame that drives the host services and the client's entry points.
#include "host/Host.h"

#include "host/scene/Animation.h"

namespace host {

namespace {
std::string SettingsPath(const HostOptions& o) {
  return o.settingsFile.empty() ? o.shippedData + "/settings.json" : o.settingsFile;
}
}  // namespace

Host::Host(Clock& c, const HostOptions& options, std::unique_ptr<HostNetwork> net)
    : clock(c),
      log(options.echo, options.echoLevel),
      random(options.seed),
      settings(log, SettingsPath(options), options.overrides),
      constants(settings),
      util(log, settings, options.shippedData, options.dataFolder),
      audio(log),
      sdk(log, settings, &clock, &random),
      scene(log),
      resources(log, options.shippedData + "/res"),
      panels(log, scene, resources),
      tween(log, scene),
      network(std::move(net)) {
  scene.Root().Add<AnimatorList>(&log);
  scene.SetDispatchEnd(&dispatch);
  // The scene object the battle stage is made under.
  scene.Root().AddChild("BattleRoot").tag = "BattleScene";
}

Host::~Host() = default;

Services::Services(Host& h)
    : clock(h.clock),
      log(h.log),
      hub(h.hub),
      dispatch(h.dispatch),
      random(h.random),
      time(h.time),
      beats(h.beats),
      timers(h.timers),
      coroutines(h.coroutines),
      settings(h.settings),
      constants(h.constants),
      util(h.util),
      audio(h.audio),
      sdk(h.sdk),
      scene(h.scene),
      resources(h.resources),
      panels(h.panels),
      tween(h.tween),
      network(h.network) {}

void Host::Frame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  time.unscaledDeltaTime = realSeconds;
  time.deltaTime = realSeconds * time.timeScale;
  time.unscaledTime += realSeconds;
  time.time += time.deltaTime;
  time.frameCount += 1;
  // The frame is one burst (its messages, timers, steps and tweens): what they marked is done as it ends.
  const DispatchEnd::Scope burst(dispatch);

  // What arrived since the last frame reaches the client first, in order.
  if (network) network->Poll();
  resources.Poll();
  panels.Poll();
  sdk.Poll();
  if (!entry_) return;

  fixedDebt_ += time.deltaTime;
  // A long stall runs a bounded number of fixed steps, as engines do, instead of freezing further.
  int steps = 0;
  while (fixedDebt_ >= time.fixedDeltaTime && steps < 8) {
    fixedDebt_ -= time.fixedDeltaTime;
    ++steps;
    entry_->FixedUpdate(time.fixedDeltaTime);
  }
  if (steps == 8) fixedDebt_ = 0;

  entry_->Update(time.deltaTime, time.unscaledDeltaTime);
  if (auto* animators = scene.Root().Get<AnimatorList>()) animators->Tick(time.deltaTime);
  tween.Tick(time.deltaTime, time.unscaledDeltaTime);
  entry_->LateUpdate();
}

void Host::Pause(bool paused) {
  if (entry_) entry_->OnApplicationPause(paused);
}

void Host::Quit() {
  if (entry_) entry_->OnGameQuit();
}

void Host::LoadLevel(int level) {
  if (entry_) entry_->OnLevelWasLoaded(level);
}

void Host::End() {
  if (ended_ || !entry_) return;
  ended_ = true;
  entry_->OnEnd();
}

}  // namespace host
