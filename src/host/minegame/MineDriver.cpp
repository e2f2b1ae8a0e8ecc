/*
 * Plays taps and drags on the mine map for a script. Both first find an initialised, active map
 * and ask the scene whether it can be reached. A tap then hands the node id to the game directly,
 * while a drag fires the map's begin, move and end bindings with frames run in between.
 */
#include "host/minegame/MineDriver.h"

#include <algorithm>
#include <cmath>

#include "host/minegame/MineGame.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"

namespace host {

namespace {

constexpr double kFrame = 1.0 / 30;

// The map object when it can be touched now.
Node* TouchableMap(SceneTree& scene, std::string* why) {
  MineGame* game = FindMineGame(scene);
  if (!game) {
    *why = "no mine map is shown";
    return nullptr;
  }
  Node* map = game->MapObject();
  if (!map) {
    *why = "the mine map is not initialised";
    return nullptr;
  }
  std::string reason;
  if (!scene.Reachable(*map, &reason)) {
    *why = "the mine map cannot be touched: " + reason;
    return nullptr;
  }
  return map;
}

}  // namespace

MineGame* FindMineGame(SceneTree& scene) {
  MineGame* found = nullptr;
  // The visit goes on after a match, so the test of `found` is what keeps the first one.
  scene.Root().Visit([&](Node& n) {
    if (found || !n.activeInHierarchy()) return;
    if (MineGame* g = n.Get<MineGame>(); g && g->Initialised()) found = g;
  });
  return found;
}

bool TapMineNode(SceneTree& scene, int64_t id, std::string* why) {
  if (!TouchableMap(scene, why)) return false;
  if (!HexGrid::IsNode(id)) {
    *why = "tap-node: " + std::to_string(id) + " is no node of the map";
    return false;
  }
  return FindMineGame(scene)->TapNode(id);
}

bool DragMineMap(SceneTree& scene, double dx, double dy, double seconds,
                 const std::function<bool(double)>& frame, std::string* why) {
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(seconds) || seconds < 0) {
    *why = "drag-map: not a distance and a number of seconds";
    return false;
  }
  Node* map = TouchableMap(scene, why);
  if (!map) return false;
  // A frame may destroy the map, so the node is looked up again through this reference after each
  // one.
  NodeRef ref(map);
  // Half a second makes 15 frames, and 0 seconds still makes one, so the whole distance is moved.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  const Vec2 step{dx / frames, dy / frames};
  Vec2 at = map->anchoredPosition;
  map->bindings().beginDrag(*map, PointerData{at, {}, map});
  bool going = true;
  for (int k = 0; k < frames && going; ++k) {
    Node* m = ref.get();
    if (!m) break;
    at = {at.x + step.x, at.y + step.y};
    m->bindings().drag(*m, PointerData{at, step, m});
    // The frame time is the given duration shared out, so the frames add up to `seconds` even when
    // it is no multiple of kFrame.
    going = frame(seconds / frames);
  }
  // Runs after a stopped run too; otherwise the game would stay in its dragging state and ignore
  // taps.
  if (Node* m = ref.get()) m->bindings().endDrag(*m, PointerData{at, step, m});
  if (!going) *why = "drag-map: the run ended during the drag";
  return going;
}

}  // namespace host
