// Wing models by wing id: a shown wing goes back to the pool hidden and the same node is shown again for
// that wing, a wing whose model is missing shows the default wing, and wing bundles are never kept open.
#pragma once

#include <cstdint>
#include <vector>

#include "client/view/common/ModelPool.h"

namespace client {

class Client;

// Shown when a wing's model is missing: the first wing of the wing range.
inline constexpr int64_t kFallbackWing = 25010;
// Wings are drawn on the interface's render layer.
inline constexpr int kWingLayer = 5;

class WingPool {
public:
  explicit WingPool(Client& c);

  // The hidden pool node, and the holders `RecycleWing` empties into it.
  void Bind(host::NodeRef pool, std::vector<host::NodeRef> holders = {});

  // The wing under the holder: the last pooled model of the wing, else a new one; at the holder's
  // origin, its "m" turned back and drawn at `order`, the interface layer, `scale` on every axis.
  host::Node* CreateHeroWing(int64_t wingId, host::Node& holder, double scale, int order);
  // The last pooled model of the wing, still in the pool; none when there is none.
  host::Node* FindWing(int64_t wingId) const { return models_.FindPooled(wingId); }
  // Every wing under the holders goes back to the pool, hidden.
  void RecycleWing() { models_.Objects().ParkChildren(holders_); }
  // The pooled wings are destroyed (the screen hides); a missing wing is tried again after it.
  void DestroyPooled() { models_.Release(true); }
  std::size_t Pooled() const { return models_.Objects().Size(); }

private:
  ModelPool<int64_t> models_;
  std::vector<host::NodeRef> holders_;
};

}  // namespace client
