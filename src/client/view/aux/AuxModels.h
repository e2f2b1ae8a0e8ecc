// The overlay's hero and wing model loader: a hero's model in its look from the hero's bundle, placed
// with its wing on a showcase node, the loaded models kept until the page closes, and the fallback
// hero and wing when an asset is missing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/Forward.h"
#include "host/core/Json.h"

namespace client {

class Client;

// Shown when a hero's model is missing, in its base look.
inline constexpr int64_t kFallbackHero = 60120;
// Shown when a wing's model is missing: the first wing of the wing range.
inline constexpr int64_t kFallbackWing = 25010;

// Drawing order and layer of a placed model.
inline constexpr int kHeroSortingOrder = 405;
inline constexpr int kWingSortingOrder = 401;
inline constexpr int kParticleSortingAdd = 400;
inline constexpr int kInterfaceLayer = 5;
inline constexpr double kModelParticleScale = 1.875;

// A hero as the loader reads it: any record with an id and perhaps an awakening level.
struct ModelHero {
  int64_t id = 0;
  std::optional<int64_t> gift;  // absent counts as 1, which the loader writes back
  // Of a hero record or view (`id` and `gift`).
  template <class R>
  static ModelHero Of(const R& record) {
    return {record.id, record.gift};
  }
};

// A loaded model: the prefab and the bundle it came from (also the name of its instances).
struct LoadedModel {
  std::shared_ptr<const host::Node> asset;  // a prefab
  std::string ab;
};

// The showcase pages' shared state: the reveal's count and timer, and the cache of hero models by
// bundle name. The cache owns no instances: the showcase nodes own them.
struct ShowcaseState {
  int64_t flag = 0;
  std::shared_ptr<host::FrameTimer> timer;  // the ten-hero reveal's, or none
  std::map<std::string, LoadedModel, std::less<>> assets;
};

class AuxModels {
public:
  explicit AuxModels(Client& c);

  ShowcaseState& State() { return state_; }

  // A new model of the hero on the node (one model per node), at a uniform scale, with its wing.
  void ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  // The same for an award entry {id, gift}; an entry without `gift` is given gift 1.
  void ShowHeroPrefab(host::Json& entry, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  // A new instance of the hero's model in its look, named by its bundle; nothing when even the
  // fallback hero is missing.
  host::Node* LoadHeroPrefab(ModelHero& hero, host::Node& parent);
  // The prefab and bundle of the hero's look, or of the fallback hero when that asset is missing.
  std::optional<LoadedModel> GetPrefab(ModelHero& hero);
  // A new instance of the wing's model (or the fallback wing's); the wing's bundle is released at once.
  host::Node* LoadWingPrefab(int64_t wingId, host::Node& parent);
  // Releases every cached bundle, empties the cache and asks the host to free memory.
  void UnloadUnusedAssets();
  // The prefab and bundle of a hero's model by a quality: above the row's quality the awakened look.
  // Neither instantiates nor caches: the caller keeps and releases the bundle.
  std::optional<LoadedModel> GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality = std::nullopt);

  // The bundle and asset of a hero's look by the look rule; nothing without a `Heroes` row.
  struct Look {
    std::string bundle, asset;
  };
  std::optional<Look> LookOf(ModelHero& hero, bool report);

private:
  std::optional<LoadedModel> Load(const Look& look);
  std::optional<LoadedModel> GetPrefabOnce(ModelHero& hero, bool fallback);
  std::optional<LoadedModel> GetHeroPrefabOnce(int64_t heroId, std::optional<int64_t> quality, int depth);
  host::Node* LoadWingOnce(int64_t wingId, host::Node& parent, bool fallback);

  Client& client_;
  host::Services& host_;
  ShowcaseState state_;
};

}  // namespace client
