// Input as a player gives it: taps, presses, typing, drags, scrolls, and what the player reads.
#include <algorithm>
#include <cmath>

#include "host/core/DispatchEnd.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Scene.h"

namespace host {

namespace {
// Walks the drawing order; the first active blocker drawn after the target's subtree covers it.
struct CoverWalk {
  const Node* target;
  // Turns true once the target's whole subtree has been visited. The target's ancestors are tested
  // before that point and its descendants too, so neither can count as covering it.
  bool after = false;
  Node* blocker = nullptr;
  void Visit(Node& n) {
    // A skipped node takes its whole subtree with it. If the target sits in such a subtree,
    // `after` stays false and no blocker is reported, so callers test visibility separately.
    if (blocker || !n.activeSelf() || n.destroyed() || n.localScale.x == 0 || n.localScale.y == 0) return;
    if (after && n.blocking && n.takesTaps) {
      // A guide's mask lets a tap through its hole to the control below.
      const CutoutMask* cut = n.Get<CutoutMask>();
      // A mask that admits the target does not end the walk: its children are still visited, and a
      // blocking child can cover the target in its place.
      if (!cut || !cut->Admits(*target)) {
        blocker = &n;
        return;
      }
    }
    for (std::size_t i = 0; i < n.childCount() && !blocker; ++i) Visit(*n.GetChild(i));
    if (&n == target) after = true;
  }
};

// One disabled widget is enough to refuse the node. A node with none of these four widgets passes,
// such as a plain node with a bound tap handler.
bool Interactable(const Node& n) {
  if (auto* b = n.Get<Button>(); b && !b->interactable) return false;
  if (auto* t = n.Get<Toggle>(); t && !t->interactable) return false;
  if (auto* f = n.Get<InputField>(); f && !f->interactable) return false;
  if (auto* s = n.Get<Slider>(); s && !s->interactable) return false;
  return true;
}
}  // namespace

Node* SceneTree::CoveringBlocker(const Node& node) const {
  CoverWalk walk{&node};
  walk.Visit(*root_);
  return walk.blocker;
}

// For "Shop/buy", "Shop" is looked up among the windows first and "buy" below it. Once a window
// matches, a missing remainder gives null; the whole path is tried with Find when no window has
// that first name.
Node* SceneTree::Resolve(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (Node* panel = Windows().FindChild(first))
    return slash == std::string_view::npos ? panel : panel->Find(path.substr(slash + 1));
  return Find(path);
}

bool SceneTree::Reachable(const Node& node, std::string* why) const {
  auto no = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (node.destroyed()) return no("destroyed");
  if (!node.activeInHierarchy()) return no("inactive in hierarchy");
  if (!node.visibleScale()) return no("scaled to 0");
  if (!node.takesTaps) return no("takes no taps");
  if (!Interactable(node)) return no("not interactable");
  // Comes last because it walks the whole drawing order, and because the walk finds no blocker for
  // a hidden target. The earlier tests have already ruled that case out.
  if (Node* b = CoveringBlocker(node)) return no("covered by the blocking node " + b->Path());
  return true;
}

// Returns false in every case, so an action can record its reason and leave in one statement. The
// text reads like "Shop/buy: tap: not interactable".
bool SceneTree::Fail(std::string_view path, std::string why) {
  lastFailure_ = std::string(path) + ": " + why;
  return false;
}

// Shared entry for the actions that need a reachable node. Success clears the last failure, so a
// caller that refuses later, for a missing widget or handler, must record its own reason through
// Fail.
Node* SceneTree::Target(std::string_view path, const char* action) {
  Node* n = Resolve(path);
  if (!n) {
    Fail(path, std::string(action) + ": no such node");
    return nullptr;
  }
  std::string why;
  if (!Reachable(*n, &why)) {
    Fail(path, std::string(action) + ": " + why);
    return nullptr;
  }
  lastFailure_.clear();
  return n;
}

namespace {
// A Button alone does not qualify: it needs a live tap or pointer handler. A Toggle or InputField
// qualifies without any handler.
bool TakesATap(const Node& n) {
  const Bindings* b = n.FindBindings();
  return n.Get<Toggle>() || n.Get<InputField>() ||
         (b && (b->tap.Live() || b->pointerDown.Live() || b->pointerUp.Live()));
}

// Every node in drawing order.
void Collect(Node& n, std::vector<Node*>& out) {
  // Nodes scaled to 0 stay in the list, unlike in CoverWalk, so the users of the list check
  // visibleScale themselves. Parents come before their children, which makes a reverse pass start
  // at the topmost node.
  if (!n.activeSelf() || n.destroyed()) return;
  out.push_back(&n);
  for (std::size_t i = 0; i < n.childCount(); ++i) Collect(*n.GetChild(i), out);
}
}  // namespace

// The blocker must carry a CutoutMask; Tap checks this before calling. The result is a failure
// even when one of the mask's own callbacks ran, because the named control was not tapped.
bool SceneTree::MaskedTap(Node& target, Node& blocker, std::string_view path) {
  auto* cut = blocker.Get<CutoutMask>();
  // A callback may drop the mask from the tree, and its path is still read afterwards for the
  // message.
  auto keep = blocker.shared_from_this();
  if (cut->InHole(CanvasCentre(target))) {
    // Pass-through is off here, or the tap would have reached the control.
    if (cut->onNotThrough) cut->onNotThrough();
    return Fail(path,
                "tap: refused by the cut-out mask " + blocker.Path() + " (in its hole, pass-through off)");
  }
  if (const Bindings* b = blocker.FindBindings(); b && b->tap.Live()) blocker.bindings().tap(blocker);
  return Fail(path, "tap: refused by the cut-out mask " + blocker.Path() + " (outside its hole)");
}

Node* SceneTree::ControlInHole(const Node& maskOwner) const {
  const auto* cut = maskOwner.Get<CutoutMask>();
  if (!cut) return nullptr;
  std::vector<Node*> all;
  Collect(*root_, all);
  // Later matches overwrite earlier ones, so the control drawn last below the mask wins.
  Node* found = nullptr;
  for (Node* n : all) {
    if (n == &maskOwner) break;  // only what is drawn below the mask
    if (n->IsUnder(maskOwner) || !TakesATap(*n) || !cut->hole().Contains(CanvasCentre(*n))) continue;
    if (!n->activeInHierarchy() || !n->visibleScale() || !n->takesTaps || !Interactable(*n)) continue;
    // The walk reports the first blocker drawn after the control. If that is the mask, nothing
    // blocking lies between the two; another node there means the control is covered beneath the
    // mask, and it is passed over.
    Node* b = CoveringBlocker(*n);
    if (!b || b == &maskOwner) found = n;
  }
  return found;
}

// Unlike Tap, this returns true when a mask answers the tap itself, since a point names no control
// that could have been missed.
bool SceneTree::TapAt(Vec2 point) {
  const DispatchEnd::Scope burst(dispatch_);
  std::vector<Node*> all;
  Collect(*root_, all);
  const std::string where = "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
  // The topmost blocker decides first: a guide's mask answers every tap but those through its hole.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Node& n = **it;
    if (!n.blocking || !n.takesTaps || !n.activeInHierarchy() || !n.visibleScale()) continue;
    auto* cut = n.Get<CutoutMask>();
    // An ordinary blocker on top ends the mask search. The second loop then relies on Reachable to
    // reject the controls it covers.
    if (!cut) break;
    auto keep = n.shared_from_this();
    if (!cut->InHole(point)) {
      if (const Bindings* b = n.FindBindings(); b && b->tap.Live()) n.bindings().tap(n);
      lastFailure_.clear();
      return true;
    }
    if (!cut->passThrough()) {
      if (cut->onNotThrough) cut->onNotThrough();
      lastFailure_.clear();
      return true;
    }
    Node* control = ControlInHole(n);
    if (!control) return Fail(where, "tap at: no control in the hole of " + n.Path());
    // Going through Tap repeats the reachability checks and keeps a single order of pointer and
    // tap events for both ways of tapping.
    return Tap(control->Path());
  }
  // Otherwise the topmost control whose rectangle holds the point.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Node& n = **it;
    if (!TakesATap(n)) continue;
    const Vec2 c = CanvasCentre(n);
    if (!Rect{c.x, c.y, n.sizeDelta.x, n.sizeDelta.y}.Contains(point) || !Reachable(n)) continue;
    return Tap(n.Path());
  }
  return Fail(where, "tap at: no control there");
}

bool SceneTree::Tap(std::string_view path) {
  const DispatchEnd::Scope burst(dispatch_);
  // A control under a cut-out mask is handled before Target, which would refuse it as covered
  // without running the mask's callbacks. Hidden or destroyed nodes skip this and get their reason
  // from Target.
  if (Node* t = Resolve(path); t && !t->destroyed() && t->activeInHierarchy() && t->visibleScale())
    if (Node* b = CoveringBlocker(*t); b && b->Get<CutoutMask>()) return MaskedTap(*t, *b, path);
  Node* n = Target(path, "tap");
  if (!n) return false;
  auto keep = n->shared_from_this();
  const Bindings* b = n->FindBindings();
  if (!TakesATap(*n)) return Fail(path, "tap: nothing on it takes a tap");
  const PointerData data{n->anchoredPosition, {}, n};
  // The order is pointer down, pointer up, the toggle's own reaction, then the tap handler. A
  // handler may destroy the node, so each later step checks again; `keep` holds the memory
  // meanwhile. A null `b` avoids creating bindings for a bare toggle or input field.
  if (b) n->bindings().pointerDown(*n, data);
  if (!n->destroyed() && b) n->bindings().pointerUp(*n, data);
  if (!n->destroyed())
    if (Toggle* t = n->Get<Toggle>()) t->Tapped();
  if (!n->destroyed() && b) n->bindings().tap(*n);
  return true;
}

bool SceneTree::PointerDown(std::string_view path) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(path, "pointer down");
  if (!n) return false;
  auto keep = n->shared_from_this();
  if (!n->FindBindings() || !n->bindings().pointerDown.Live())
    return Fail(path, "pointer down: nothing bound");
  n->bindings().pointerDown(*n, PointerData{n->anchoredPosition, {}, n});
  return true;
}

bool SceneTree::PointerUp(std::string_view path) {
  const DispatchEnd::Scope burst(dispatch_);
  // A finger lifts wherever it is: only presence and activity matter.
  Node* n = Resolve(path);
  if (!n || !n->activeInHierarchy()) return Fail(path, "pointer up: no such node shown");
  // Neither cover nor interactability was tested, so a control that became covered or disabled
  // after the press still receives its release.
  auto keep = n->shared_from_this();
  if (!n->FindBindings() || !n->bindings().pointerUp.Live()) return Fail(path, "pointer up: nothing bound");
  lastFailure_.clear();
  n->bindings().pointerUp(*n, PointerData{n->anchoredPosition, {}, n});
  return true;
}

bool SceneTree::Type(std::string_view path, std::string_view text) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(path, "type");
  if (!n) return false;
  auto* field = n->Get<InputField>();
  if (!field) return Fail(path, "type: no inputField widget");
  auto keep = n->shared_from_this();
  field->Enter(text);
  return true;
}

// What a finger lands on at a node: the node when it is shown, takes taps and draws something (a
// picture or a text), else the nearest such ancestor; nothing when none. The dragged node and what it
// carries follow the finger, so they are never what it lands on.
Node* SceneTree::HitAt(Node& at, const Node& dragged) const {
  // Counts the dragged node itself as well as everything below it, by climbing from the candidate
  // to the top.
  auto carried = [&dragged](const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
      if (p == &dragged) return true;
    return false;
  };
  for (Node* n = &at; n; n = n->parent()) {
    if (n->destroyed() || !n->activeInHierarchy() || !n->visibleScale()) continue;
    if (!n->takesTaps || carried(*n)) continue;
    if (!n->Get<Image>() && !n->Get<Text>()) continue;
    Node* blocker = CoveringBlocker(*n);
    // A covered node does not receive the drop; the blocking node over it does.
    return blocker ? blocker : n;
  }
  return nullptr;
}

bool SceneTree::Drag(std::string_view from, std::string_view to) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(from, "drag");
  if (!n) return false;
  const Bindings* b = n->FindBindings();
  if (!b || !(b->beginDrag.Live() || b->drag.Live() || b->endDrag.Live()))
    return Fail(from, "drag: nothing on it drags");
  // Where the finger lifts is fixed before the drag starts: the handlers may move the dragged node.
  NodeRef toRef(to.empty() ? nullptr : Resolve(to));
  auto keep = n->shared_from_this();
  const Vec2 start = n->anchoredPosition;
  const Vec2 end = toRef ? toRef->anchoredPosition : start;
  // The whole movement arrives in one drag event: from (10, 20) to (50, 20) the delta is (40, 0).
  const Vec2 delta{end.x - start.x, end.y - start.y};
  n->bindings().beginDrag(*n, PointerData{start, {}, n});
  // What lies under the finger is found at release, with what the drag handlers changed.
  auto over = [&]() -> Node* { return toRef && !n->destroyed() ? HitAt(*toRef.get(), *n) : nullptr; };
  if (!n->destroyed()) n->bindings().drag(*n, PointerData{end, delta, over()});
  if (!n->destroyed()) n->bindings().endDrag(*n, PointerData{end, delta, over()});
  return true;
}

bool SceneTree::Scroll(std::string_view path, double normalizedPosition) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(path, "scroll");
  if (!n) return false;
  auto* sv = n->Get<ScrollView>();
  if (!sv) return Fail(path, "scroll: no scrollView widget");
  // Out-of-range positions are clamped, so 1.7 becomes 1; NaN and infinity become 0, which keeps
  // the rounding below well defined.
  const double pos = std::isfinite(normalizedPosition) ? std::clamp(normalizedPosition, 0.0, 1.0) : 0.0;
  auto keep = n->shared_from_this();
  if (sv->started_) {
    if (sv->filling_) return Fail(path, "scroll: the list is filling");
    // The last possible first row. With 50 rows and 8 in view it is 42, so position 0.5 scrolls to
    // row 21; with 5 rows and 8 in view it is 0.
    const int maxFirst = sv->viewCount > 0 ? std::max(0, sv->count_ - sv->viewCount) : 0;
    ApplyScroll(*n, *sv, static_cast<int>(std::lround(pos * maxFirst)));
    return true;
  }
  // Without a started list there are no rows to place, so the position is stored and then
  // announced, in that order, for a handler that reads it back.
  sv->position_ = pos;
  n->bindings().scrollChanged(*n, pos);
  return true;
}

bool SceneTree::ScrollToIndex(std::string_view path, int index) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(path, "scroll");
  if (!n) return false;
  auto* sv = n->Get<ScrollView>();
  if (!sv || !sv->started_) return Fail(path, "scroll: no virtual list");
  return JumpToDataIndex(*n, index);
}

bool SceneTree::Slide(std::string_view path, double value) {
  const DispatchEnd::Scope burst(dispatch_);
  Node* n = Target(path, "slide");
  if (!n) return false;
  auto* s = n->Get<Slider>();
  if (!s) return Fail(path, "slide: no slider widget");
  auto keep = n->shared_from_this();
  s->SetValue(value);
  return true;
}

// The node's own Text wins over its InputField, and a Text found among its children comes last. No
// value means no node or no text source, which differs from an empty string. Hidden nodes can be
// read too.
std::optional<std::string> SceneTree::ReadText(std::string_view path) const {
  Node* n = Resolve(path);
  if (!n) return std::nullopt;
  if (auto* t = n->Get<Text>()) return t->text;
  if (auto* f = n->Get<InputField>()) return f->DisplayText();
  if (auto* t = n->GetInChildren<Text>()) return t->text;
  return std::nullopt;
}

// A covering blocker makes no difference here: a covered panel still counts as shown, though
// Reachable refuses it.
bool SceneTree::IsShown(std::string_view path) const {
  Node* n = Resolve(path);
  return n && n->activeInHierarchy() && n->visibleScale();
}

}  // namespace host
