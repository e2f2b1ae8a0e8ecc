// Scene nodes: the tree with its transforms, the component base of the widgets, and weak typed handles.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace host {

struct Vec2 {
  double x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};
struct Vec3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

class Node;
struct Bindings;

// What a node carries besides its transform: the widgets, a panel's behaviour. Owned by its node.
class Component {
public:
  virtual ~Component() = default;
  Component& operator=(const Component&) = delete;
  Node& node() const { return *node_; }

protected:
  Component() = default;
  Component(const Component&) {}  // a copy belongs to no node until its node adopts it

  // The copy that a copy of the node gets; nothing when this kind is not copied.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // The node became active in the hierarchy, stopped being so, or is being destroyed.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

private:
  friend class Node;
  Node* node_ = nullptr;
};

// Base for components that copy as plain values.
template <class D>
class ComponentOf : public Component {
protected:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<D>(static_cast<const D&>(*this));
  }
};

// A node of the scene. Its parent owns it; everyone else holds a `Ref`, which reads as gone once the
// node is destroyed.
class Node : public std::enable_shared_from_this<Node> {
  struct Key {
    explicit Key() = default;
  };

public:
  Node(Key, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // A detached node: not in the scene (so never active in hierarchy) until a scene node adopts it.
  static std::shared_ptr<Node> Create(std::string name);
  // The root of a scene: the one node that is active in hierarchy without a parent.
  static std::shared_ptr<Node> CreateSceneRoot();

  // Plain properties, read and written directly.
  std::string name;
  int layer = 0;    // render layer
  std::string tag;  // "GuiCamera" marks the interface camera
  Vec3 localPosition;
  Vec3 localEulerAngles;     // local rotation in degrees
  Vec3 localScale{1, 1, 1};  // a node scaled to 0 on x or y shows nothing and takes no taps
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  bool blocking = false;  // covers everything drawn below it, except its own subtree (see Scene.h)
  bool grey = false;      // drawn greyed (GrayAndCancelClick)
  bool takesTaps = true;  // false: taps on this node do nothing (GrayAndCancelClick)

  // Activity. Changing it calls OnEnable / OnDisable on the components whose state changes.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // False while the node or an ancestor is scaled to 0 on x or y.
  bool visibleScale() const;

  // Destroyed nodes stay readable through a held pointer for the current call only.
  bool destroyed() const { return destroyed_; }
  // Destroys the node with its subtree: OnDisable (when active), OnDestroy, then it leaves its parent.
  void Destroy();

  // The tree.
  Node* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  // The child at `index`; nothing when out of range.
  Node* GetChild(std::size_t index) const;
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  // The first node along a "/"-separated path of child names below this one ("" is this node).
  Node* Find(std::string_view path) const;
  // The first direct child of that name.
  Node* FindChild(std::string_view childName) const;
  // A new child at the end of the children.
  Node& AddChild(std::string childName);
  // Takes a detached node as child at `index` (at the end when out of range).
  Node& Adopt(std::shared_ptr<Node> child, std::ptrdiff_t index = -1);
  // Moves this node under `newParent` (at the end when `index` is out of range).
  void SetParent(Node& newParent, std::ptrdiff_t index = -1);
  // Takes this node out of its parent; the caller holds it.
  std::shared_ptr<Node> Detach();
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True when this node is `other` or lies below it.
  bool IsUnder(const Node& other) const;
  // Names from below the scene root down to this node ("Canvas/Windows/Login").
  std::string Path() const;
  // The path from `ancestor` down to this node, without the ancestor's name.
  std::string PathFrom(const Node& ancestor) const;

  // A deep copy, detached: every property and component, but no bindings (rebind after copying).
  std::shared_ptr<Node> Clone() const;
  // Sets the layer of this node and of all below it.
  void SetLayerRecursively(int newLayer);

  // Components: one per kind. `Add` gives the present one when the node already has that kind.
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T& Add(Args&&... args) {
    if (T* present = Get<T>()) return *present;
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // The first node of this subtree, in depth-first order, that has a T.
  template <class T>
  T* GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (const auto& c : children_)
      if (T* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }

  // The tap, pointer, drag and scroll bindings of this node (made through PanelBehaviour).
  Bindings& bindings();
  const Bindings* FindBindings() const { return bindings_.get(); }

  // Visits this node and its subtree depth first, parents before children. `f` must not change the tree
  // (collect first, then change).
  template <class F>
  void Visit(F&& f) {
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f);
  }

private:
  void Attach(std::unique_ptr<Component> component);
  // Calls the components of the nodes whose activeInHierarchy just became `active`.
  void NotifyActivation(bool active);
  void CollectActive(std::vector<std::shared_ptr<Node>>& out);

  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<Bindings> bindings_;
  Node* parent_ = nullptr;
  bool activeSelf_ = true;
  bool sceneRoot_ = false;
  bool destroyed_ = false;
  bool destroying_ = false;
};

// A weak handle to a node or to a component on it: `get()` gives nothing once the node is destroyed.
// `Ref<Node>` (NodeRef) points at the node itself.
template <class T>
class Ref {
public:
  Ref() = default;
  // The node itself (T = Node) or its T component (empty when the node has none).
  explicit Ref(Node& n) {
    T* p = nullptr;
    if constexpr (std::is_same_v<T, Node>)
      p = &n;
    else
      p = n.Get<T>();
    if (p) {
      node_ = n.weak_from_this();
      ptr_ = p;
    }
  }
  explicit Ref(Node* n) : Ref() {
    if (n) *this = Ref(*n);
  }

  T* get() const {
    auto n = node_.lock();
    return n && !n->destroyed() ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The node the handle is on; nothing once destroyed.
  Node* node() const {
    auto n = node_.lock();
    return n && !n->destroyed() ? n.get() : nullptr;
  }
  void reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
  std::weak_ptr<Node> node_;
  T* ptr_ = nullptr;
};

using NodeRef = Ref<Node>;

// A loaded layout, row prefab, model or effect: a detached node tree that is copied, never shown itself.
using Prefab = std::shared_ptr<const Node>;

}  // namespace host
