// A player's hand on the mine map, for the tests' driver and the play scripts: a tap on a node and a
// drag of the map lasting some seconds. Both go through the map object's own input, so a popup over the
// map stops them as it stops a finger.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

class MineGame;
class SceneTree;

// The mine map shown now (the first active one in the scene); none when no map is shown.
MineGame* FindMineGame(SceneTree& scene);

// A tap on node `id`: refused, with the reason in `why`, when no map is shown, the map cannot be touched
// (a popup covers it) or `id` is no node.
bool TapMineNode(SceneTree& scene, int64_t id, std::string* why);

// A drag of the map by (dx, dy) in the map's units over `seconds`: the finger lands, moves a share of the
// way each frame (`frame` runs one frame of the given seconds and says whether the run goes on), and
// lifts. Refused like a tap; false when the run stopped midway (the finger still lifts).
bool DragMineMap(SceneTree& scene, double dx, double dy, double seconds,
                 const std::function<bool(double)>& frame, std::string* why);

}  // namespace host
