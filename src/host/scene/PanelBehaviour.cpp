// Bindings through a panel's behaviour, and the node declarations of screens.
#include "host/scene/PanelBehaviour.h"

namespace host {

// Attaches handlers to control nodes and resolves the node paths a screen declares. Each Bind call
// stores its function in a slot of the control's Bindings, together with the optional owner and a
// token from this behaviour's alive_. Binder works on top of that: a shortcut such as Tap looks
// the path up, records a fault when the node is missing and otherwise binds through the behaviour.
// Binders made by Under share one fault list with their parent, so ok() on one of them answers for
// the whole family.
void PanelBehaviour::BindTap(Node& control, TapFn fn, ClickKind clickKind, const Lifetime* owner) {
  auto& slot = control.bindings().tap;
  slot.Set(std::move(fn), owner, alive_.Token());
  // Written on every bind, so binding a control again without a kind puts it back to
  // ClickKind::Default.
  slot.kind = clickKind;
}

void PanelBehaviour::BindPointerDown(Node& control, PointerFn fn, const Lifetime* owner) {
  control.bindings().pointerDown.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindPointerUp(Node& control, PointerFn fn, const Lifetime* owner) {
  control.bindings().pointerUp.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindBeginDrag(Node& control, PointerFn fn, const Lifetime* owner) {
  control.bindings().beginDrag.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindDrag(Node& control, PointerFn fn, const Lifetime* owner) {
  control.bindings().drag.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindEndDrag(Node& control, PointerFn fn, const Lifetime* owner) {
  control.bindings().endDrag.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindScrollChanged(Node& list, ScrollFn fn, const Lifetime* owner) {
  list.bindings().scrollChanged.Set(std::move(fn), owner, alive_.Token());
}
void PanelBehaviour::BindCellChanged(Node& list, CellFn fn, const Lifetime* owner) {
  list.bindings().cellChanged.Set(std::move(fn), owner, alive_.Token());
}

void PanelBehaviour::Unbind(Node& control) {
  // Asks FindBindings first, so a control that never had bindings does not get an empty set here.
  if (control.FindBindings()) control.bindings() = Bindings{};
}

Binder::Binder(Node& root, const Lifetime* owner)
    : root_(&root), owner_(owner), faults_(std::make_shared<std::vector<std::string>>()) {
  // Controls of a cell bind through the panel the cell is in.
  Node* holder = &root;
  while (holder && !holder->Get<PanelBehaviour>()) holder = holder->parent();
  // The nearest behaviour at or above the root is used; the root gets its own only when no
  // ancestor has one.
  behaviour_ = holder ? holder->Get<PanelBehaviour>() : &root.Add<PanelBehaviour>();
  // False when the behaviour sits on an ancestor, as for a list cell: those faults stay in faults_
  // and do not reach the panel.
  report_ = &behaviour_->node() == &root;
}

Binder::Binder(Node& base, std::string prefix, const Binder& parent)
    : root_(&base),
      behaviour_(parent.behaviour_),
      owner_(parent.owner_),
      prefix_(std::move(prefix)),
      report_(parent.report_),
      faults_(parent.faults_) {}

Node* Binder::Lookup(std::string_view path, bool required) {
  // An absent binder must not search, because its root_ is the parent's node and the path could
  // match there by accident.
  Node* n = absent_ ? nullptr : root_->Find(path);
  if (!n && required) Fault(path, "missing");
  return n;
}

void Binder::Fault(std::string_view path, std::string_view what) {
  std::string text = prefix_;
  text += path;
  text += ": ";
  text += what;
  if (report_) behaviour_->AddFault(text);
  faults_->push_back(std::move(text));
}

Binder Binder::Under(std::string_view path) {
  // Under("Top") on a binder without prefix gives the prefix "Top/", so a missing "Title" below it
  // is recorded as "Top/Title: missing".
  Node* n = Lookup(path, true);
  // A missing subtree still gives a binder; its lookups all fail and are recorded.
  Binder sub(n ? *n : *root_, prefix_ + std::string(path) + "/", *this);
  sub.absent_ = n == nullptr;
  return sub;
}

NodeRef Binder::Tap(std::string_view path, PanelBehaviour::TapFn fn, ClickKind clickKind) {
  Node* n = Lookup(path, true);
  if (n) behaviour_->BindTap(*n, std::move(fn), clickKind, owner_);
  return NodeRef(n);
}

#define HOST_BINDER_SHORTCUT(Name, Method, FnType)                         \
  NodeRef Binder::Name(std::string_view path, PanelBehaviour::FnType fn) { \
    Node* n = Lookup(path, true);                                          \
    if (n) behaviour_->Method(*n, std::move(fn), owner_);                  \
    return NodeRef(n);                                                     \
  }
HOST_BINDER_SHORTCUT(PointerDown, BindPointerDown, PointerFn)
HOST_BINDER_SHORTCUT(PointerUp, BindPointerUp, PointerFn)
HOST_BINDER_SHORTCUT(BeginDrag, BindBeginDrag, PointerFn)
HOST_BINDER_SHORTCUT(Drag, BindDrag, PointerFn)
HOST_BINDER_SHORTCUT(EndDrag, BindEndDrag, PointerFn)
HOST_BINDER_SHORTCUT(ScrollChanged, BindScrollChanged, ScrollFn)
HOST_BINDER_SHORTCUT(CellChanged, BindCellChanged, CellFn)
#undef HOST_BINDER_SHORTCUT

}  // namespace host
