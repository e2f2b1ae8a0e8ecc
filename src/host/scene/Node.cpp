// Scene nodes: ownership by the parent, activity, destruction and copies.
#include "host/scene/Node.h"

#include <algorithm>

#include "host/scene/PanelBehaviour.h"

namespace host {

Node::Node(Key, std::string n) : name(std::move(n)) {}
Node::~Node() = default;

// Creating through make_shared gives the node a shared owner from the start, which
// shared_from_this needs in Destroy, Detach and others.
std::shared_ptr<Node> Node::Create(std::string n) { return std::make_shared<Node>(Key{}, std::move(n)); }

std::shared_ptr<Node> Node::CreateSceneRoot() {
  auto root = Create("");
  // The mark matters in three ways: nodes count as active only below it, Destroy refuses it, and
  // Path leaves it out.
  root->sceneRoot_ = true;
  return root;
}

bool Node::activeInHierarchy() const {
  const Node* n = this;
  for (; n; n = n->parent_) {
    if (!n->activeSelf_ || n->destroyed_ || n->destroying_) return false;
    // The topmost node decides: a detached tree reads as inactive whatever its flags say, so a
    // loaded layout stays quiet until it is adopted into the scene.
    if (!n->parent_) return n->sceneRoot_;
  }
  return false;
}

bool Node::visibleScale() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->localScale.x == 0 || n->localScale.y == 0) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_ || destroying_) return;
  // Compared before and after, because the flag alone may change nothing: switching a node on
  // below an inactive parent notifies nobody.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  if (activeInHierarchy() != was) NotifyActivation(!was);
}

void Node::CollectActive(std::vector<std::shared_ptr<Node>>& out) {
  // This node goes in without a test of its flag: when SetActive switches it off, the flag is
  // already false, yet its components still need OnDisable.
  out.push_back(shared_from_this());
  for (const auto& c : children_)
    if (c->activeSelf_) c->CollectActive(out);
}

void Node::NotifyActivation(bool active) {
  // The list is taken first: a component's callback may change the tree.
  std::vector<std::shared_ptr<Node>> nodes;
  CollectActive(nodes);
  for (const auto& n : nodes) {
    // An earlier callback may have destroyed this node or switched it back, so its state is tested
    // again before it is told.
    if (n->destroyed_ || n->activeInHierarchy() != active) continue;
    // Counted by index, with the size read again each round, because a callback may add components
    // and so move the vector's storage.
    for (std::size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      if (active)
        c->OnEnable();
      else
        c->OnDisable();
      if (n->destroyed_) break;
    }
  }
}

// Works in fixed phases: collect, mark, OnDisable for what was active, OnDestroy for the whole
// subtree, mark as destroyed, unlink. Only the top node leaves its parent; the links inside the
// subtree remain.
void Node::Destroy() {
  if (destroyed_ || destroying_ || sceneRoot_) return;
  auto self = shared_from_this();
  std::vector<std::shared_ptr<Node>> active;
  // Must come before the marks are set, since activeInHierarchy answers false from then on and
  // OnDisable would reach no one.
  if (activeInHierarchy()) CollectActive(active);
  std::vector<std::shared_ptr<Node>> all;
  Visit([&](Node& n) { all.push_back(n.shared_from_this()); });
  // While its callbacks run the subtree still reads as present, but inactive and not destroyable again.
  for (const auto& n : all) n->destroying_ = true;
  for (const auto& n : active)
    for (std::size_t i = 0; i < n->components_.size(); ++i) n->components_[i]->OnDisable();
  for (const auto& n : all)
    for (std::size_t i = 0; i < n->components_.size(); ++i) n->components_[i]->OnDestroy();
  for (const auto& n : all) n->destroyed_ = true;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), self));
    parent_ = nullptr;
  }
}

Node* Node::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Looks at direct children only and includes inactive ones.
Node* Node::FindChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name == childName) return c.get();
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  // An empty path returns this node itself; the first part without a match ends the loop with
  // null.
  while (n && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;  // tolerates "a//b" and a leading or trailing "/"
    n = n->FindChild(part);
  }
  return const_cast<Node*>(n);
}

Node& Node::AddChild(std::string childName) { return Adopt(Create(std::move(childName))); }

Node& Node::Adopt(std::shared_ptr<Node> child, std::ptrdiff_t index) {
  Node& c = *child;
  // Leaving an active tree this way runs OnDisable, and arriving in another runs OnEnable.
  // SetParent moves a node between active parents without either.
  if (c.parent_) c.Detach();
  const bool was = c.activeInHierarchy();
  c.parent_ = this;
  if (index < 0 || static_cast<std::size_t>(index) > children_.size())
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  if (c.activeInHierarchy() != was) c.NotifyActivation(!was);
  return c;
}

void Node::SetParent(Node& newParent, std::ptrdiff_t index) {
  if (&newParent == this || newParent.IsUnder(*this)) return;  // would make a cycle
  auto self = shared_from_this();
  const bool was = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    // The index counts positions after this removal. Within one parent, moving A of [A, B, C] to
    // index 2 gives [B, C, A].
    sib.erase(std::find(sib.begin(), sib.end(), self));
  }
  parent_ = &newParent;
  auto& sib = newParent.children_;
  if (index < 0 || static_cast<std::size_t>(index) > sib.size())
    sib.push_back(self);
  else
    sib.insert(sib.begin() + index, self);
  if (activeInHierarchy() != was) NotifyActivation(!was);
}

// The returned pointer may be the last owner: dropping it frees the subtree.
std::shared_ptr<Node> Node::Detach() {
  auto self = shared_from_this();
  if (!parent_) return self;
  const bool was = activeInHierarchy();
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), self));
  parent_ = nullptr;
  if (was && !destroyed_) NotifyActivation(false);
  return self;
}

std::size_t Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto self = shared_from_this();
  auto& sib = parent_->children_;
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(GetSiblingIndex()));
  if (index > sib.size()) index = sib.size();
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), self);
}

void Node::SetAsLastSibling() {
  // The count is one too high once the node is taken out, and SetSiblingIndex lowers it to the
  // end: of three children, 3 becomes 2.
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

// A node counts as under itself, which SetParent and the mask search rely on.
bool Node::IsUnder(const Node& other) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == &other) return true;
  return false;
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n && !n->sceneRoot_; n = n->parent_) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name;
  }
  return out;
}

std::string Node::PathFrom(const Node& ancestor) const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n && n != &ancestor; n = n->parent_) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name;
  }
  return out;
}

// The copy starts detached and without the bindings, so handlers must be bound again. Being
// outside a scene, it runs no OnEnable until it is adopted into an active tree.
std::shared_ptr<Node> Node::Clone() const {
  auto copy = Create(name);
  copy->layer = layer;
  copy->tag = tag;
  copy->localPosition = localPosition;
  copy->localScale = localScale;
  copy->localEulerAngles = localEulerAngles;
  copy->anchoredPosition = anchoredPosition;
  copy->sizeDelta = sizeDelta;
  copy->blocking = blocking;
  copy->grey = grey;
  copy->takesTaps = takesTaps;
  copy->activeSelf_ = activeSelf_;
  for (const auto& c : components_)
    if (auto cc = c->Clone()) copy->Attach(std::move(cc));
  for (const auto& child : children_)
    if (!child->destroyed_) copy->Adopt(child->Clone());
  return copy;
}

void Node::SetLayerRecursively(int newLayer) {
  Visit([&](Node& n) { n.layer = newLayer; });
}

Bindings& Node::bindings() {
  if (!bindings_) bindings_ = std::make_unique<Bindings>();
  return *bindings_;
}

void Node::Attach(std::unique_ptr<Component> component) {
  // Set before OnEnable, so the callback can already reach its node. On an inactive node OnEnable
  // waits for NotifyActivation.
  component->node_ = this;
  Component* c = component.get();
  components_.push_back(std::move(component));
  if (activeInHierarchy()) c->OnEnable();
}

}  // namespace host
