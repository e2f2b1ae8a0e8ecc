// The guild screen's hero models by hero id (the member hero view's, the raid camps' bosses): loaded on
// first use a frame after they are asked for, kept in a hidden pool when they leave a showcase, the pool
// purged after every 15 loads and emptied when the screen hides.
//
// Of two loads asked for one showcase, the later wins: the earlier, on arrival, goes into the pool.
#pragma once

#include <cstdint>
#include <map>

#include "client/view/common/ModelShowcase.h"
#include "host/Forward.h"
#include "host/core/Coroutine.h"
#include "host/scene/Node.h"

namespace client {

class Client;

class GuildModels {
public:
  static constexpr int kPurgeAfter = 15;

  // `loads` counts the loads since the last purge; the screen zeroes it when it empties the pool itself.
  GuildModels(Client& c, int& loads);

  void Bind(host::NodeRef pool) { showcase_.Bind(std::move(pool)); }
  // The hero's model in the showcase at `scale`: nothing when it already stands there, from the pool
  // when the pool holds it, else loaded on the next frame by a coroutine of `owner`.
  void Show(int64_t hero, host::Node& showcase, double scale, const host::Lifetime& owner) {
    if (!ShowKept(hero, showcase, scale)) Load(hero, showcase, scale, owner);
  }
  // The showcase becomes the hero's: true when its model already stood there or came from the pool;
  // false, with the showcase emptied, when it must be loaded.
  bool ShowKept(int64_t hero, host::Node& showcase, double scale);
  // Loads the hero's model on the next frame into the showcase (into the pool when the showcase has
  // been asked for another model since); after the fifteenth load the pool is purged a frame later.
  void Load(int64_t hero, host::Node& showcase, double scale, const host::Lifetime& owner);
  // The pool's model of the hero, or none.
  host::Node* Get(int64_t hero) const;
  // A model back into the pool; it stays loaded.
  void Hide(host::Node& model) { showcase_.Park(model); }
  // Every model of a showcase back into the pool.
  void HideAll(host::Node& showcase) { showcase_.Hide(showcase); }
  // The pool's models destroyed and the count of loads back to 0 (the screen hides).
  void Clear();
  // Loads since the last purge.
  int Loads() const { return loads_; }

private:
  static ShowcasePlacement Placement(double scale);
  // A load's arrival a frame after it was asked for, and the purge a frame after the fifteenth.
  static host::Coroutine Arrive(GuildModels* self, ShowcaseKey key, host::NodeRef holder, uint64_t ask,
                                double scale);

  Client& client_;
  int& loads_;
  ModelShowcase showcase_;
  // The latest request of each showcase; a load that arrives for an older one is pooled instead.
  std::map<const host::Node*, uint64_t> latest_;
  uint64_t asked_ = 0;
};

}  // namespace client
