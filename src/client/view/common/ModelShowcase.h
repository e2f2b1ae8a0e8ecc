// Hero models shown in a screen's holders, loaded once and pooled: a look above the hero's own quality
// is its alternate ("hero<key>_2", `asset2`), which falls back to the plain look ("hero<key>", `asset`),
// which falls back to hero 60120; each placed by the screen's placement (scale, particle scale, the
// body part "m" unrotated, playing its idle and mirrored, the model on render layer 5).
//
// Usage:
//   ModelShowcase models_{client, {.scale = 1, .particleScale = 1.875}};
//   models_.Bind(b.Require("ModelPool"));                       // where hidden models wait, in Awake
//   models_.Show(unit.id, redForm ? 5 : std::optional<int64_t>{}, *holder);   // the same look stays
//   models_.Hide(*holder);                                      // back to the pool
//
// A look shown before is shown again from the pool: no second load. A look that cannot be loaded writes
// "GetHeroPrefab error, <asset> doesn't exist, id:<hero>" and the next look is tried, each once.
//
// A showcase of other models gives its own looks (`ShowcaseLooks`: where a key's model lies, the name its
// instance carries, the key tried when it is missing) and shows them by key (`ShowLook`):
//   ModelShowcase boss_{client, {.scale = 200, .mirror = false},
//                       {.source = [](const ShowcaseKey& k) { return ModelSource{"bosses", "Boss" + ...}; },
//                        .name = ..., .fallback = {1, false}}};
//   boss_.ShowLook({chief, false}, *holder);
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/view/common/ModelPool.h"
#include "host/core/SourceLocation.h"
#include "host/scene/Node.h"

namespace client {

class Client;

// One look of a hero: its plain look, or its alternate.
struct ShowcaseKey {
  int64_t hero = 0;
  bool alternate = false;
  auto operator<=>(const ShowcaseKey&) const = default;
};

struct ShowcasePlacement {
  double scale = 1;
  double particleScale = 1.875;  // the model's particle effects
  bool mirror = true;            // "m" (and "back/m") face the other way
  std::string animation = "idle_1";
  int layer = 5;  // render layer of the whole model
  // When given, the sorting order of the skeleton on "m".
  std::optional<int> sortingOrder;
  // Added once, when a model is made, to the sorting order of the particles on "m" and "back/m".
  int particleRaise = 0;
};

// Where a hero's look lies: the plain look in bundle "hero<key>" as the row's `asset`, the alternate in
// "hero<key>_2" as its `asset2`; none for a hero without a Heroes row (GetHero's line, naming the caller's
// place). Every pool of hero models by id reads its looks so.
std::optional<ModelSource> HeroModelSource(Client& c, int64_t hero, bool alternate = false,
                                           host::SourceLocation at = host::SourceLocation::current());

// Where the models of a showcase that shows no heroes lie, and what stands in for a missing one.
struct ShowcaseLooks {
  std::function<std::optional<ModelSource>(const ShowcaseKey&)> source;
  std::function<std::string(const ShowcaseKey&)> name;
  ShowcaseKey fallback{};
};

class ModelShowcase {
public:
  static constexpr int64_t kFallbackHero = 60120;

  ModelShowcase(Client& c, ShowcasePlacement placement = {});
  ModelShowcase(Client& c, ShowcasePlacement placement, ShowcaseLooks looks);

  void Bind(host::NodeRef pool) {
    pool_ = pool;
    models_.Bind(std::move(pool));
  }
  // The look of a hero at a quality (its own by default): the alternate above the row's own quality.
  ShowcaseKey LookOf(int64_t heroId, std::optional<int64_t> quality = {}) const;
  // The hero's model in `holder`, placed; the holder's other models go back to the pool. Nothing when
  // no look could be loaded.
  host::Node* Show(int64_t heroId, std::optional<int64_t> quality, host::Node& holder);
  host::Node* Show(int64_t heroId, std::optional<int64_t> quality, host::Node& holder,
                   const ShowcasePlacement& placement);
  host::Node* ShowLook(const ShowcaseKey& key, host::Node& holder, const ShowcasePlacement& placement);
  // The model of one look in `holder`, placed as above; nothing when neither it nor its stand-in loads.
  host::Node* ShowLook(const ShowcaseKey& key, host::Node& holder);
  // Every model of the holder back to the pool.
  void Hide(host::Node& holder);
  // One model back to the pool.
  void Park(host::Node& model) { models_.Park(model); }
  // The pool's model of a look, still in the pool; none when the pool holds none.
  host::Node* Pooled(const ShowcaseKey& key) const { return models_.FindPooled(key); }
  // A model of the look made straight into the pool, placed as a shown one would be (a load that
  // arrived for a holder that asked for another model since); nothing when the pool already holds one.
  void Stock(const ShowcaseKey& key, const ShowcasePlacement& placement);
  // Models made since the last purge (each a load of its asset).
  int Loads() const { return loads_; }
  // Every model in the pool destroyed and the count of loads back to 0; with `clearMemory` the host is
  // asked to free memory. Models standing in holders stay.
  void Purge(bool clearMemory);
  // The name a model of that look carries.
  std::string NameOf(const ShowcaseKey& key) const;

private:
  void Place(host::Node& model, const ShowcasePlacement& placement, bool fresh);

  Client& client_;
  ShowcasePlacement placement_;
  ModelPool<ShowcaseKey> models_;
  host::NodeRef pool_;
  int loads_ = 0;
};

}  // namespace client
