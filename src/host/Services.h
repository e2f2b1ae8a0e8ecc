// What a client module reaches of the host: every service by reference, without pulling in their
// headers. A file includes the header of each service it uses.
#pragma once

#include <memory>

#include "host/Forward.h"

namespace host {

struct Services {
  explicit Services(Host& host);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Clock& clock;                           // host/core/Clock.h
  LogSink& log;                           // host/core/Log.h
  EventHub& hub;                          // host/core/EventHub.h
  DispatchEnd& dispatch;                  // host/core/DispatchEnd.h
  Random& random;                         // host/core/Random.h
  FrameTime& time;                        // host/core/Loop.h
  Beats& beats;                           // host/core/Loop.h
  TimerService& timers;                   // host/core/Loop.h
  CoroutineService& coroutines;           // host/core/Coroutine.h
  Settings& settings;                     // host/services/Settings.h
  HostConstants& constants;               // host/services/HostConstants.h
  HostUtil& util;                         // host/services/HostUtil.h
  HostAudio& audio;                       // host/services/HostAudio.h
  MySDK& sdk;                             // host/services/MySDK.h
  SceneTree& scene;                       // host/scene/Scene.h
  HostResources& resources;               // host/services/HostResources.h
  HostPanels& panels;                     // host/services/HostPanels.h
  HostTween& tween;                       // host/services/HostTween.h
  std::unique_ptr<HostNetwork>& network;  // host/net/HostNetwork.h
};

}  // namespace host
