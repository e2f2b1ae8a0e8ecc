// Hidden nodes parked by key under one pool node, so a screen reuses what it made instead of making it
// again: the last parked node of a key is taken first, and everything parked is destroyed at once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/core/Text.h"
#include "host/scene/Node.h"

namespace client {

// The name a parked node carries for its key: numbers as the one number formatter writes them, texts as
// they are; any other key needs its own rule.
template <class Key>
std::string PoolName(const Key& key) {
  if constexpr (std::is_arithmetic_v<Key>)
    return host::FormatNumber(key);
  else if constexpr (std::is_convertible_v<const Key&, std::string_view>)
    return std::string(std::string_view(key));
  else
    return {};
}

// Which parked node of a key is taken: the last parked (models, wings), or the first in the pool's order
// (the quality particles, whose pages take them so).
enum class PoolOrder { LastFirst, FirstFirst };

template <class Key>
class ObjectPool {
public:
  using NameRule = std::function<std::string(const Key&)>;

  explicit ObjectPool(NameRule name = &PoolName<Key>, PoolOrder order = PoolOrder::LastFirst)
      : name_(std::move(name)), order_(order) {}
  void Bind(host::NodeRef pool) { pool_ = std::move(pool); }
  bool Bound() const { return static_cast<bool>(pool_.get()); }

  std::string NameOf(const Key& key) const { return name_(key); }

  // Hidden under the pool node, after everything parked before it. Without a pool node the node is
  // destroyed: there is nowhere to keep it.
  void Park(host::Node& node) {
    host::Node* pool = pool_.get();
    if (!pool) {
      node.Destroy();
      return;
    }
    node.SetParent(*pool);
    node.SetActive(false);
  }
  // Every child of the holders goes to the pool.
  template <class Holders>
  void ParkChildren(const Holders& holders) {
    for (const host::NodeRef& ref : holders)
      if (host::Node* holder = ref.get())
        while (holder->childCount() > 0) Park(*holder->GetChild(holder->childCount() - 1));
  }

  // The node of the key the pool gives next, still in the pool; none when there is no such node.
  host::Node* Find(const Key& key) const { return FindNamed(name_(key)); }
  host::Node* FindNamed(std::string_view name) const {
    host::Node* pool = pool_.get();
    if (!pool) return nullptr;
    const std::size_t count = pool->childCount();
    for (std::size_t k = 0; k < count; ++k) {
      host::Node* n = pool->GetChild(order_ == PoolOrder::LastFirst ? count - 1 - k : k);
      if (n->name == name) return n;
    }
    return nullptr;
  }
  // That node, moved under the holder (at `index`, -1 the end), shown, at its origin.
  host::Node* Take(const Key& key, host::Node& holder, std::ptrdiff_t index = -1) {
    host::Node* n = Find(key);
    if (!n) return nullptr;
    n->SetParent(holder, index);
    n->SetActive(true);
    n->localPosition = {};
    return n;
  }

  void DestroyAll() {
    if (host::Node* pool = pool_.get())
      while (pool->childCount() > 0) pool->GetChild(pool->childCount() - 1)->Destroy();
  }
  std::size_t Size() const {
    const host::Node* pool = pool_.get();
    return pool ? pool->childCount() : 0;
  }

private:
  NameRule name_;
  PoolOrder order_;
  host::NodeRef pool_;
};

}  // namespace client
