// PanelBehaviour (the component on a panel root through which a screen binds taps, pointer, drag and
// scroll handlers) and Binder (a screen's declarations of the nodes it needs, resolved in Awake).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Lifetime.h"
#include "host/scene/Handler.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {

// What a pointer handler learns. Headless: positions are the anchored positions of the nodes involved.
struct PointerData {
  Vec2 position;
  Vec2 delta;
  Node* over = nullptr;  // the node under the pointer (at release, for an end of drag); nothing when none
};

// The bindings of one control node. Each slot holds one handler; binding it again replaces it.
struct Bindings {
  Handler<Node&> tap;
  Handler<Node&, const PointerData&> pointerDown;
  Handler<Node&, const PointerData&> pointerUp;
  Handler<Node&, const PointerData&> beginDrag;
  Handler<Node&, const PointerData&> drag;
  Handler<Node&, const PointerData&> endDrag;
  Handler<Node&, double> scrollChanged;  // the list node and its normalized position
  Handler<Node&> cellChanged;            // a virtual list's cell is about to show another entry
};

class PanelBehaviour : public Component {
public:
  static constexpr const char* kKind = "panel";
  using TapFn = std::function<void(Node& control)>;
  using PointerFn = std::function<void(Node& control, const PointerData& data)>;
  using ScrollFn = std::function<void(Node& list, double normalizedPosition)>;
  using CellFn = std::function<void(Node& cell)>;

  PanelBehaviour() = default;

  // Each binding lives until it is replaced, until `owner` (when given) is gone, or until this panel
  // behaviour is destroyed, whichever comes first.
  void BindTap(Node& control, TapFn fn, ClickKind clickKind = ClickKind::Default,
               const Lifetime* owner = nullptr);
  void BindPointerDown(Node& control, PointerFn fn, const Lifetime* owner = nullptr);
  void BindPointerUp(Node& control, PointerFn fn, const Lifetime* owner = nullptr);
  void BindBeginDrag(Node& control, PointerFn fn, const Lifetime* owner = nullptr);
  void BindDrag(Node& control, PointerFn fn, const Lifetime* owner = nullptr);
  // `data.over` is the node under the pointer at release, or nothing.
  void BindEndDrag(Node& control, PointerFn fn, const Lifetime* owner = nullptr);
  void BindScrollChanged(Node& list, ScrollFn fn, const Lifetime* owner = nullptr);
  // A virtual list reports each cell that is about to be reused for another entry (its effects go back
  // to their pool here).
  void BindCellChanged(Node& list, CellFn fn, const Lifetime* owner = nullptr);
  // Drops every binding of the control.
  void Unbind(Node& control);

  // Set by HostPanels: the panel's name and stacking layer.
  const std::string& panelName() const { return panelName_; }
  StackLayer stackLayer() const { return stackLayer_; }

  // Layout faults found while the panel is built (Binder records them); a fault fails the build.
  void AddFault(std::string fault) { faults_.push_back(std::move(fault)); }
  const std::vector<std::string>& faults() const { return faults_; }

  // The panel's lifecycle as the host sees it, reported to whoever builds panels.
  enum class Event { Enable, Disable, Destroy };

protected:
  std::unique_ptr<Component> Clone() const override { return nullptr; }  // a copy is no panel
  void OnEnable() override { Report(Event::Enable); }
  void OnDisable() override { Report(Event::Disable); }
  void OnDestroy() override { Report(Event::Destroy); }

private:
  friend class HostPanels;
  void Report(Event e) {
    if (listener_) {
      auto copy = listener_;
      copy(e);
    }
  }
  Lifetime alive_;
  std::function<void(Event)> listener_;
  std::string panelName_;
  StackLayer stackLayer_ = StackLayer::Screen;
  std::vector<std::string> faults_;
};

// A screen's node declarations: each Require names a node (and the widget it must carry) once and gives a
// typed weak handle. Every missing node or widget is recorded; on a panel root the faults fail the build
// with one error line naming each path.
//
//   void LoginPanel::Awake(host::Node& root) {
//     host::Binder b(root);
//     title = b.Require<host::Text>("Top/Title");
//     account = b.Require<host::InputField>("AccountPage/Account");
//     b.Tap("AccountPage/LogOnBtn", [this](host::Node&) { OnLogOn(); });
//     b.Tap("Top/Back", [this](host::Node&) { Close(); }, host::ClickKind::Back);
//   }
class Binder {
public:
  // Binds through the root's PanelBehaviour (one is added when missing). `owner`, when given, ends every
  // binding made through this binder.
  explicit Binder(Node& root, const Lifetime* owner = nullptr);

  // The node at `path` below the root and its T widget (T = Node: the node itself).
  template <class T = Node>
  Ref<T> Require(std::string_view path) {
    Node* n = Lookup(path, true);
    if (!n) return {};
    Ref<T> ref(*n);
    if (!ref) Fault(path, std::string("no ") + KindOf<T>() + " widget");
    return ref;
  }
  // The same without a fault when absent.
  template <class T = Node>
  Ref<T> Optional(std::string_view path) {
    Node* n = Lookup(path, false);
    return n ? Ref<T>(*n) : Ref<T>();
  }
  // A binder for the subtree at `path` (required); its faults name full paths and count here.
  Binder Under(std::string_view path);

  // Requires the node and binds it; gives the node's handle.
  NodeRef Tap(std::string_view path, PanelBehaviour::TapFn fn, ClickKind clickKind = ClickKind::Default);
  NodeRef PointerDown(std::string_view path, PanelBehaviour::PointerFn fn);
  NodeRef PointerUp(std::string_view path, PanelBehaviour::PointerFn fn);
  NodeRef BeginDrag(std::string_view path, PanelBehaviour::PointerFn fn);
  NodeRef Drag(std::string_view path, PanelBehaviour::PointerFn fn);
  NodeRef EndDrag(std::string_view path, PanelBehaviour::PointerFn fn);
  NodeRef ScrollChanged(std::string_view path, PanelBehaviour::ScrollFn fn);
  NodeRef CellChanged(std::string_view path, PanelBehaviour::CellFn fn);

  bool ok() const { return faults_->empty(); }
  // "path: missing" or "path: no text widget", one per fault, in declaration order.
  const std::vector<std::string>& faults() const { return *faults_; }
  Node& root() const { return *root_; }
  // The node this binder starts from; empty for the binder of a missing subtree.
  NodeRef Self() const { return absent_ ? NodeRef() : NodeRef(*root_); }
  PanelBehaviour& behaviour() const { return *behaviour_; }

private:
  Binder(Node& base, std::string prefix, const Binder& parent);
  template <class T>
  static const char* KindOf() {
    if constexpr (requires { T::kKind; })
      return T::kKind;
    else
      return "node";
  }
  Node* Lookup(std::string_view path, bool required);
  void Fault(std::string_view path, std::string_view what);

  Node* root_;  // where paths start
  PanelBehaviour* behaviour_;
  const Lifetime* owner_;
  std::string prefix_;
  bool absent_ = false;  // the subtree of this binder is missing
  bool report_;          // faults also go to the panel (the binder was made on the panel root)
  std::shared_ptr<std::vector<std::string>> faults_;
};

}  // namespace host
