// One round of the home screens as a player makes it, for the cycle benchmark and its unit test: from the
// stage screen to the home menu, the bottom list dragged end to end with its snaps, the information page,
// the hub with a locked entry, back to the stage; and what must not grow from one round to the next.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "client/Client.h"
#include "client/logic/GameUser.h"
#include "host/Host.h"
#include "host/core/Coroutine.h"
#include "host/core/EventHub.h"
#include "host/core/Loop.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostTween.h"

namespace homecycle {

struct Counts {
  std::size_t nodes = 0, timers = 0, listeners = 0, coroutines = 0, tweens = 0, animators = 0;
  bool operator==(const Counts&) const = default;
};

inline Counts Measure(host::Host& h) {
  Counts c;
  h.services.scene.Root().Visit([&](host::Node&) { ++c.nodes; });
  c.timers = h.services.timers.Running();
  c.listeners = h.services.hub.TotalListeners();
  c.coroutines = h.services.coroutines.Running();
  c.tweens = h.services.tween.Count();
  if (auto* list = h.services.scene.Root().Get<host::AnimatorList>()) c.animators = list->Running();
  return c;
}

// Runs `seconds` of frames of 1/30 s.
inline void Frames(const std::function<void()>& frame, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) frame();
}

// One round; `levelUp` also shows and closes the level-up popup on the stage screen. False when a tap did
// not land (the round is then not what it claims to be).
inline bool Cycle(host::Host& h, client::Client& game, const std::function<void()>& frame, bool levelUp) {
  host::SceneTree& scene = h.services.scene;
  bool ok = scene.Tap("AuxEx/BottomBar/ZhuYe");
  frame();
  for (double end : {1.0, 0.0}) {
    ok = scene.Scroll("Main/Bottom", end) && ok;
    ok = scene.Drag("Main/Bottom", "") && ok;
    Frames(frame, 0.7);
  }
  ok = scene.Tap("Main/Bar/Head") && ok;
  ok = scene.Tap("Main/Info/CloseBtn") && ok;
  ok = scene.Tap("AuxEx/BottomBar/ZhengZhan") && ok;
  frame();
  ok = scene.Tap("Expedition/grid/Viewport/Content/Most") && ok;
  Frames(frame, 1);
  ok = scene.Tap("AuxEx/BottomBar/GuaJi") && ok;
  frame();
  if (levelUp) {
    const int64_t level = game.Get<client::GameUser>().GetLordLevel();
    h.services.hub.Broadcast(client::LordLevelUp{level, level});
    frame();
    ok = scene.Tap("LordUpEx/meng") && ok;
    frame();
  }
  return ok;
}

}  // namespace homecycle
