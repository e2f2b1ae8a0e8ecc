// The host's tween service: scale, move, slider and number tweens and delayed calls, ticked once a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/Lifetime.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Node.h"

namespace host {

class LogSink;
class SceneTree;

// Ease codes (the numbering of the common tween libraries): 0 the default (6, out-quad), 1 linear,
// 2-4 sine in/out/in-out, 5-7 quad, 8-10 cubic, 11-13 quart, 14-16 quint, 17-19 expo, 20-22 circ,
// 23-25 elastic, 26-28 back, 29-31 bounce. Any other code runs linear, with a warning line.
struct TweenOptions {
  double delay = 0;  // seconds before the tween starts moving
  int ease = 1;
  bool unscaled = false;               // real time instead of scaled time
  std::function<void()> onComplete{};  // runs exactly once, at the end; never after Kill
  const Lifetime* owner = nullptr;     // the tween ends silently once the owner is gone
  Node* link = nullptr;                // Number and DelayedCall: ends with this node, and Kill(node) stops it
};

class HostTween {
public:
  using Id = uint64_t;  // 0 is no tween

  HostTween(LogSink& log, SceneTree& scene);
  ~HostTween();
  HostTween(const HostTween&) = delete;
  HostTween& operator=(const HostTween&) = delete;

  // Once per frame after the client's Update. Tweens started during this call move from the next one.
  void Tick(double deltaTime, double unscaledDeltaTime);

  // Each tween takes its start value when its delay is over and reaches `target` exactly at its end.
  Id ScaleTo(Node& node, Vec3 target, double duration, TweenOptions options = {});
  Id MoveTo(Node& node, Vec3 target, double duration, TweenOptions options = {});  // local position
  Id MoveAnchoredTo(Node& node, Vec2 target, double duration, TweenOptions options = {});
  // The opacity of the skeletal model on `node` (its SkeletalAnimator) or, without one, of its picture
  // (the image's colour alpha). 0, with an error line, when the node has neither.
  Id FadeTo(Node& node, double alpha, double duration, TweenOptions options = {});
  // A smooth slider value (the slider's onValueChanged runs as the value moves). 0 without a slider.
  Id SliderTo(Node& sliderNode, double target, double duration, TweenOptions options = {});
  // Calls `setter` each frame with the value between `from` and `to` (last with `to`): counting texts.
  Id Number(double from, double to, double duration, std::function<void(double)> setter,
            TweenOptions options = {});
  // Moves the hole of the CutoutMask on `maskOwner` to `target` (canvas coordinates); ends with the node.
  // 0 without a mask. A duration of 0 places it on the next tick.
  Id HoleTo(Node& maskOwner, Rect target, double duration, TweenOptions options = {});
  // Runs `fn` once after `delay` seconds (options.delay is not used; options.onComplete runs after fn).
  Id DelayedCall(double delay, std::function<void()> fn, TweenOptions options = {});

  // Stops the node's tweens (and those linked to it): values stay where they are, completions never run.
  void Kill(const Node& node);
  void Kill(Id id);
  void KillAll();
  bool IsTweening(const Node& node) const;
  bool IsRunning(Id id) const;
  std::size_t Count() const;

  // The curve of an ease code at t in [0, 1]; 0 at 0 and 1 at 1.
  static double Ease(int code, double t);
  static bool KnownEase(int code) { return code >= 0 && code <= 31; }

private:
  struct Tween;
  Id Add(std::unique_ptr<Tween> t, Node* target, const TweenOptions& options);
  void Apply(Tween& t, double k);

  LogSink& log_;
  SceneTree& scene_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  Id nextId_ = 1;
};

}  // namespace host
