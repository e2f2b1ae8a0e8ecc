// The headless engine stand-in: every platform service the client runs on, and the frame that drives them.
// Included only where the whole host is assembled (the context, the app, tests); modules use Services.h.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/HostEntry.h"
#include "host/Services.h"
#include "host/core/Clock.h"
#include "host/core/Coroutine.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Random.h"
#include "host/net/HostNetwork.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostConstants.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"
#include "host/services/Settings.h"

namespace host {

struct HostOptions {
  std::string shippedData;   // the data/ folder that ships with the client (read only)
  std::string dataFolder;    // the writable data folder; filled from shippedData where files are missing
  std::string settingsFile;  // empty: shippedData + "/settings.json"
  std::vector<std::pair<std::string, std::string>> overrides;  // key=value from the command line
  uint64_t seed = 1;
  std::ostream* echo = nullptr;  // where the log is printed as it is written, if anywhere
  LogLevel echoLevel = LogLevel::Info;
};

class Host {
public:
  Host(Clock& clock, const HostOptions& options, std::unique_ptr<HostNetwork> network);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  void SetEntry(HostEntry* entry) { entry_ = entry; }

  // One frame of `realSeconds`: network and host completions, fixed steps, Update, tweens, LateUpdate.
  void Frame(double realSeconds);
  // Pause and resume of the application, as the phone reports them.
  void Pause(bool paused);
  // The player asks to leave (the back key).
  void Quit();
  // The engine finished loading a scene.
  void LoadLevel(int level);
  // The end of the run, told to the client once (the app calls it before it exits; a client that goes
  // without it is told as it goes).
  void End();
  bool Stopped() const { return util.IsShutDown(); }

  Clock& clock;
  LogSink log;
  EventHub hub{&log};
  // What a tap, a message or a frame only marked is done as the outermost of them returns.
  DispatchEnd dispatch{&log};
  Random random;
  FrameTime time;
  Beats beats{&log};
  TimerService timers{beats.update, time, &log};
  CoroutineService coroutines{beats.coUpdate, time, &log};
  Settings settings;
  HostConstants constants;
  HostUtil util;
  HostAudio audio;
  MySDK sdk;
  SceneTree scene;
  HostResources resources;
  HostPanels panels;
  HostTween tween;
  std::unique_ptr<HostNetwork> network;
  // The same services by reference, as the client's modules reach them.
  Services services{*this};

private:
  HostEntry* entry_ = nullptr;
  double fixedDebt_ = 0;
  bool ended_ = false;
};

}  // namespace host
