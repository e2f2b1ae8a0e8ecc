// The host's mine-map component: the hex grid, the fog status of each node and its file, drawing, the
// camera's follow and drag, taps on the map and the battle-log file. It knows no game rule: the screen
// finds it as the component "MineGame" on its child "mineGame" and drives it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/minegame/CameraRig.h"
#include "host/minegame/FogStore.h"
#include "host/minegame/HexGrid.h"
#include "host/minegame/ReportLog.h"
#include "host/scene/Node.h"
#include "host/scene/PanelBehaviour.h"

namespace host {

struct Services;

class MineGame : public Component {
public:
  static constexpr const char* kKind = "MineGame";
  // The view distance the screen compares `Distance` with.
  static constexpr int64_t kViewDistance = 10;

  explicit MineGame(Services& host);
  ~MineGame() override;

  using TapCallback = std::function<void(int64_t node)>;
  using DragCallback = std::function<void(const PointerData&)>;

  // Grid ready; taps on the map object call `onTap` with the node under them; drags on it pan the
  // camera within the bounds, then call the drag callbacks below.
  void Init(Node& root, Node& camera, Node& map, std::string fogPath, CameraBounds bounds, TapCallback onTap);
  bool Initialised() const { return initialised_; }
  // The object that takes the map's taps and drags.
  Node* MapObject() const { return map_.get(); }
  // Where the fog is kept from now on (a path in the data folder; empty: the map runs in memory).
  void SetFogPath(std::string fogPath) { fogPath_ = std::move(fogPath); }
  const std::string& FogPath() const { return fogPath_; }
  // Called after the component's own handling of a drag on the map object.
  DragCallback onBeginDrag, onDrag, onEndDrag;
  // Called when a camera follow arrives.
  std::function<void()> onFinishCamFollow;

  // Statuses from the fog file when it holds `refresh`, else all 0; `refresh` is what the next save
  // writes under "-1".
  void InitNodesStatus(int64_t refresh);
  int GetNodeStatus(int64_t node) const;
  // Stored; drawn at the next `Refresh`. False for no node or a status outside 0 to 3.
  bool SetNodeStatus(int64_t node, int64_t status);
  void Refresh();
  // Writes the fog file: only statuses loaded in this visit (after `InitNodesStatus`, before
  // `ForgetNodesStatus`); false when nothing was written.
  bool SaveNodesStatus();
  // The visit ended: nothing more is saved, and every status is 0 again.
  void ForgetNodesStatus();
  const FogStore& Fog() const { return fog_; }

  int64_t GetNeighour(int64_t node, int64_t dir) const { return HexGrid::Neighbour(node, dir); }
  // 1 to 6 when adjacent, 0 otherwise.
  int IsNeighour(int64_t a, int64_t b) const { return HexGrid::Direction(a, b); }
  int64_t Distance(int64_t a, int64_t b) const { return HexGrid::Distance(a, b); }
  // In the tile layer's space.
  Vec3 GetNodePos(int64_t node) const { return HexGrid::Position(node); }
  // The node under a position of the tile layer's space; -1 off the map.
  int64_t ConvertPosToId(Vec3 pos) const { return HexGrid::NodeAt({pos.x, pos.y}); }

  void InitCamFollow(Node& target, double offsetX, double offsetY, double speed);
  // The camera glides to the target; `onFinishCamFollow` at the end.
  void StartCamFollow();
  CameraRig& Camera() { return camera_; }
  const CameraRig& Camera() const { return camera_; }

  // Appends one line to the log at `logPath`.
  bool SaveBattleReport(const std::string& logPath, std::string_view line);
  // The last n lines joined by "\n", oldest first.
  std::string ReadBattleReport(const std::string& logPath, std::size_t n = 10);

  // What a tap at a point of the map does: the callback with the node under it (off the map, nothing).
  void TapAt(Vec2 point);
  // What a tap on a node does (the driver's taps); false, with nothing done, for no node or before Init.
  bool TapNode(int64_t node);
  // A drag over the map object: begin, the moves (one per 1/60 s of `seconds`, `delta` in all), end.
  // The frames between the moves are the caller's to run; this is one move.
  void BeginDrag(Vec2 at);
  void DragBy(Vec2 delta);
  void EndDrag();
  bool Dragging() const { return dragging_; }

  // The files of a role: "Map/Map_<id>.data" and "Report/Report_<id>.data"; nothing for an id ≤ 0.
  static std::optional<std::string> FogPathFor(int64_t roleId);
  static std::optional<std::string> ReportPathFor(int64_t roleId);

protected:
  std::unique_ptr<Component> Clone() const override { return nullptr; }
  void OnDestroy() override;

private:
  void Tick();

  Services& host_;
  NodeRef root_, map_;
  std::string fogPath_;
  TapCallback onTap_;
  FogStore fog_;
  ReportLog reports_;
  CameraRig camera_;
  Vec2 dragAt_;
  bool dragging_ = false;
  bool initialised_ = false;
  uint64_t beat_ = 0;
};

}  // namespace host
