// The cut-out mask: a dark layer with one rectangular hole over the control a guide points at. Taps in the
// hole reach the control below when pass-through is on; the component answers every other tap itself.
#pragma once

#include <functional>
#include <memory>

#include "host/scene/Node.h"

namespace host {

// A rectangle in canvas coordinates: the centre's x and y, then width and height.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x - width / 2 && p.x <= x + width / 2 && p.y >= y - height / 2 && p.y <= y + height / 2;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A node's centre in canvas coordinates: the sum of the anchored positions from below Canvas/Windows down
// to it (panel roots sit at the canvas origin).
Vec2 CanvasCentre(const Node& node);

// Put on a blocking node (the guide's root). While `mask` is shown, a tap on a control drawn below whose
// centre lies in the hole reaches the control when pass-through is on, or calls `onNotThrough` when it is
// off; a tap anywhere else goes to the blocking node's own tap binding. While `mask` is hidden the node
// blocks as any blocker does, and its own tap binding takes every tap.
class CutoutMask : public Component {
public:
  NodeRef mask;                        // the dark layer that carries the hole
  std::function<void()> onNotThrough;  // a tap in the hole while pass-through is off

  const Rect& hole() const { return hole_; }
  bool passThrough() const { return passThrough_; }
  void SetPassThrough(bool on) { passThrough_ = on; }
  // Places the hole at once; HostTween::HoleTo moves it over time.
  void SetHole(const Rect& r) { hole_ = r; }
  // Whether the hole is open now (the mask shown) and holds the point.
  bool InHole(Vec2 p) const;
  // Whether a tap on `target` passes through the hole to it.
  bool Admits(const Node& target) const { return passThrough_ && InHole(CanvasCentre(target)); }

protected:
  std::unique_ptr<Component> Clone() const override { return nullptr; }  // a copy is no guide

private:
  Rect hole_;
  bool passThrough_ = false;
};

}  // namespace host
