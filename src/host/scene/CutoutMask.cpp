// The cut-out mask's geometry: canvas centres and the hole.
#include "host/scene/CutoutMask.h"

namespace host {

Vec2 CanvasCentre(const Node& node) {
  Vec2 p;
  for (const Node* n = &node; n; n = n->parent()) {
    p.x += n->anchoredPosition.x;
    p.y += n->anchoredPosition.y;
  }
  return p;
}

bool CutoutMask::InHole(Vec2 p) const {
  const Node* m = mask.get();
  return m && m->activeInHierarchy() && m->visibleScale() && hole_.Contains(p);
}

}  // namespace host
