/*
 * Joins the mine map's parts: input from the map node, the camera rig, the fog store and the
 * battle reports. Init connects the bindings and a per-frame beat that drives the camera; the fog
 * is loaded separately by InitNodesStatus, which must run before SaveNodesStatus can write. Touch
 * points become node ids through the hex grid and reach the caller through the tap callback.
 */
#include "host/minegame/MineGame.h"

#include <string>
#include <utility>

#include "host/Services.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/services/HostUtil.h"

namespace host {

MineGame::MineGame(Services& host) : host_(host) {}

MineGame::~MineGame() {
  // The beat's function holds `this`, so it must not outlive the object.
  if (beat_) host_.beats.update.Remove(beat_);
}

void MineGame::OnDestroy() {
  if (beat_) host_.beats.update.Remove(beat_);
  // Zeroed so that the destructor does not remove the same beat again.
  beat_ = 0;
}

void MineGame::Init(Node& root, Node& camera, Node& map, std::string fogPath, CameraBounds bounds,
                    TapCallback onTap) {
  root_ = NodeRef(root);
  map_ = NodeRef(map);
  fogPath_ = std::move(fogPath);
  onTap_ = std::move(onTap);
  camera_.Init(NodeRef(camera), bounds);
  Bindings& b = map.bindings();
  // In each drag binding the game's own state changes first, so the outer handler already sees the
  // moved camera.
  b.beginDrag.Set([this](Node&, const PointerData& p) {
    BeginDrag(p.position);
    if (onBeginDrag) onBeginDrag(p);
  });
  b.drag.Set([this](Node&, const PointerData& p) {
    DragBy(p.delta);
    if (onDrag) onDrag(p);
  });
  b.endDrag.Set([this](Node&, const PointerData& p) {
    EndDrag();
    if (onEndDrag) onEndDrag(p);
  });
  b.pointerUp.Set([this](Node&, const PointerData& p) {
    // A release that comes while a drag is on is no tap.
    if (!dragging_) TapAt(p.position);
  });
  // A second Init keeps the existing beat, as two would move the camera twice per frame.
  if (!beat_) beat_ = host_.beats.update.Add([this] { Tick(); });
  initialised_ = true;
}

void MineGame::Tick() { camera_.Tick(host_.time.deltaTime); }

void MineGame::InitNodesStatus(int64_t refresh) { fog_.Load(host_.util, host_.log, fogPath_, refresh); }

int MineGame::GetNodeStatus(int64_t node) const { return fog_.Get(node); }

bool MineGame::SetNodeStatus(int64_t node, int64_t status) { return fog_.Set(node, status); }

void MineGame::Refresh() { fog_.Refresh(); }

bool MineGame::SaveNodesStatus() { return fog_.Save(host_.util, fogPath_); }

void MineGame::ForgetNodesStatus() {
  // Both calls are needed: Forget drops the stamp, and Clear hides the statuses and the drawn
  // copy.
  fog_.Forget();
  fog_.Clear();
}

void MineGame::InitCamFollow(Node& target, double offsetX, double offsetY, double speed) {
  camera_.SetFollow(NodeRef(target), offsetX, offsetY, speed);
}

void MineGame::StartCamFollow() {
  // The handler is looked up on arrival, so one set after the glide starts is still called.
  camera_.StartFollow([this] {
    if (onFinishCamFollow) onFinishCamFollow();
  });
}

bool MineGame::SaveBattleReport(const std::string& logPath, std::string_view line) {
  return reports_.Append(host_.util, host_.log, logPath, line);
}

std::string MineGame::ReadBattleReport(const std::string& logPath, std::size_t n) {
  std::string out;
  for (const std::string& line : reports_.Last(host_.util, host_.log, logPath, n)) {
    if (!out.empty()) out += "\n";
    out += line;
  }
  return out;
}

void MineGame::TapAt(Vec2 point) {
  const int64_t node = HexGrid::NodeAt(point);
  if (node != HexGrid::kNone) TapNode(node);
}

bool MineGame::TapNode(int64_t node) {
  if (!initialised_ || !HexGrid::IsNode(node) || !onTap_) return false;
  // A copy is called, so the callback may replace onTap_ without destroying the function that is
  // running.
  TapCallback tap = onTap_;
  tap(node);
  return true;
}

void MineGame::BeginDrag(Vec2 at) {
  dragging_ = true;
  dragAt_ = at;
}

// The first move, not the touch itself, ends a camera glide, because Pan cancels it.
void MineGame::DragBy(Vec2 delta) {
  if (!dragging_) return;
  // The map moves with the finger: the camera the other way.
  camera_.Pan({-delta.x, -delta.y});
  dragAt_ = {dragAt_.x + delta.x, dragAt_.y + delta.y};
}

void MineGame::EndDrag() { dragging_ = false; }

// Role 42 gives "Map/Map_42.data"; an id of 0 or less gives no path.
std::optional<std::string> MineGame::FogPathFor(int64_t roleId) {
  if (roleId <= 0) return std::nullopt;
  return "Map/Map_" + std::to_string(roleId) + ".data";
}

std::optional<std::string> MineGame::ReportPathFor(int64_t roleId) {
  if (roleId <= 0) return std::nullopt;
  return "Report/Report_" + std::to_string(roleId) + ".data";
}

}  // namespace host
