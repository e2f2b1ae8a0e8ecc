// The mine map's camera: follows a target (a glide that ends with a callback) and pans by drags, always
// held inside its bounds. Positions are local to the camera's parent, which the target shares as an
// ancestor (the mine-game root).
#pragma once

#include <functional>

#include "host/scene/Node.h"

namespace host {

struct CameraBounds {
  double left = 0, right = 0, up = 0, bottom = 0;
};

class CameraRig {
public:
  void Init(NodeRef camera, CameraBounds bounds);
  // The target the camera follows, with offsets and the share of the way it closes each 1/60 s.
  void SetFollow(NodeRef target, double offsetX, double offsetY, double speed);
  // Starts the glide to the target; `onFinish` runs once when it arrives (or at once when there is no
  // target to go to).
  void StartFollow(std::function<void()> onFinish);
  bool Following() const { return following_; }
  // Moves the glide on by `dt` seconds.
  void Tick(double dt);
  // Moves the camera by `delta` (a drag stops the glide); held inside the bounds.
  void Pan(Vec2 delta);
  // The camera's position, local to its parent.
  Vec3 Position() const;
  // The point held inside the bounds.
  Vec3 Clamp(Vec3 p) const;
  const CameraBounds& Bounds() const { return bounds_; }
  // A node's position in the camera parent's space (the sum of the transforms in between).
  Vec3 InCameraSpace(const Node& node) const;

private:
  NodeRef camera_;
  NodeRef target_;
  CameraBounds bounds_;
  double offsetX_ = 0, offsetY_ = 0, speed_ = 0.1;
  bool following_ = false;
  std::function<void()> onFinish_;
};

}  // namespace host
