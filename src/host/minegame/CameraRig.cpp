/*
 * Glides a camera node towards a target a little on each tick and lets drags move it, clamping
 * each position it writes to the bounds. SetFollow only stores the goal; StartFollow arms the
 * glide, Tick advances it, and arrival or a lost node ends it with the callback. Pan ends it too,
 * but drops the callback.
 */
#include "host/minegame/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

namespace {

// The glide ends within this distance of its goal.
constexpr double kArrived = 0.01;

}  // namespace

void CameraRig::Init(NodeRef camera, CameraBounds bounds) {
  camera_ = std::move(camera);
  bounds_ = bounds;
  if (Node* cam = camera_.get()) cam->localPosition = Clamp(cam->localPosition);
}

// A speed outside (0, 1], or NaN, falls back to 0.1, which keeps the power in Tick well defined.
void CameraRig::SetFollow(NodeRef target, double offsetX, double offsetY, double speed) {
  target_ = std::move(target);
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  speed_ = std::isfinite(speed) && speed > 0 && speed <= 1 ? speed : 0.1;
}

// The tick of zero seconds moves nothing unless the camera is already within kArrived, but lets
// the glide finish at once there or when a node is gone.
void CameraRig::StartFollow(std::function<void()> onFinish) {
  onFinish_ = std::move(onFinish);
  following_ = true;
  Tick(0);
}

Vec3 CameraRig::InCameraSpace(const Node& node) const {
  const Node* cam = camera_.get();
  const Node* stop = cam ? cam->parent() : nullptr;
  Vec3 p{};
  // Works from the node outwards, applying scale and position but no rotation: x 2 under a parent
  // at x 10 with scale 0.5 gives 11.
  for (const Node* n = &node; n && n != stop; n = n->parent()) {
    p = {p.x * n->localScale.x + n->localPosition.x, p.y * n->localScale.y + n->localPosition.y,
         p.z * n->localScale.z + n->localPosition.z};
  }
  return p;
}

void CameraRig::Tick(double dt) {
  if (!following_) return;
  Node* cam = camera_.get();
  const Node* target = target_.get();
  if (!cam || !target) {
    following_ = false;
    // The callback is taken out of the member before it runs, so it can start a new glide without
    // its own callback being wiped.
    if (auto done = std::exchange(onFinish_, nullptr)) done();
    return;
  }
  const Vec3 at = InCameraSpace(*target);
  // The goal itself is clamped; otherwise a target outside the bounds could never be reached and
  // the glide would not end.
  Vec3 goal = Clamp({at.x + offsetX_, at.y + offsetY_, cam->localPosition.z});
  const Vec3 now = cam->localPosition;
  // The share of the way closed in `dt`: `speed` per 1/60 s, the same over any frame rate.
  const double k = dt > 0 ? 1 - std::pow(1 - speed_, dt * 60) : 0;
  // At speed 0.1 a tick of 1/30 s closes 1 - 0.9^2 = 0.19 of the way.
  Vec3 next{now.x + (goal.x - now.x) * k, now.y + (goal.y - now.y) * k, now.z};
  if (std::hypot(goal.x - next.x, goal.y - next.y) <= kArrived) next = goal;
  cam->localPosition = next;
  if (next == goal) {
    following_ = false;
    if (auto done = std::exchange(onFinish_, nullptr)) done();
  }
}

void CameraRig::Pan(Vec2 delta) {
  Node* cam = camera_.get();
  if (!cam || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  following_ = false;
  onFinish_ = nullptr;
  cam->localPosition =
      Clamp({cam->localPosition.x + delta.x, cam->localPosition.y + delta.y, cam->localPosition.z});
}

Vec3 CameraRig::Position() const {
  const Node* cam = camera_.get();
  return cam ? cam->localPosition : Vec3{};
}

Vec3 CameraRig::Clamp(Vec3 p) const {
  // std::clamp needs its low end not above its high end, so bounds given in reverse are put in
  // order first.
  const double lo = std::min(bounds_.left, bounds_.right), hi = std::max(bounds_.left, bounds_.right);
  const double bottom = std::min(bounds_.bottom, bounds_.up), up = std::max(bounds_.bottom, bounds_.up);
  return {std::clamp(p.x, lo, hi), std::clamp(p.y, bottom, up), p.z};
}

}  // namespace host
