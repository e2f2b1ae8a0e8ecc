// The overlay's hero and wing model loader: a hero's model in its look from the hero's bundle, placed
// with its wing on a showcase node, the loaded models kept until the page closes, and the fallback
// hero and wing when an asset is missing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/view/common/ModelPool.h"
#include "client/view/common/WingPool.h"
#include "host/Forward.h"
#include "host/core/JsonFwd.h"

namespace client {

class Client;

// Shown when a hero's model is missing, in its base look.
inline constexpr int64_t kFallbackHero = 60120;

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

// What a hero's model is kept and pooled by: the hero and whether its awakened look shows.
struct HeroModelKey {
  int64_t id = 0;
  bool awakened = false;
  auto operator<=>(const HeroModelKey&) const = default;
};

// The reveal's count and timer, which its pages share.
struct ShowcaseState {
  int64_t flag = 0;
  std::shared_ptr<host::FrameTimer> timer;  // the ten-hero reveal's, or none
};

class AuxModels {
public:
  explicit AuxModels(Client& c);

  ShowcaseState& State() { return state_; }
  // The hero models, kept by look and named by their bundle; the line-up page parks them in its pool.
  ModelPool<HeroModelKey>& Heroes() { return heroes_; }

  // A new model of the hero on the node (one model per node), at a uniform scale, with its wing.
  void ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  // The same for an award entry {id, gift}; an entry without `gift` is given gift 1.
  void ShowHeroPrefab(host::Json& entry, host::Node& node, double scale,
                      std::optional<int64_t> wingId = std::nullopt);
  // The model's key: its look by the look rule (gift defaults to 1, written back).
  HeroModelKey KeyOf(ModelHero& hero);
  // Releases every kept bundle and pooled model, and asks the host to free memory.
  void UnloadUnusedAssets() { heroes_.Release(); }
  // The prefab and bundle of a hero's model by a quality: above the row's quality the awakened look.
  // Neither instantiates nor keeps: the caller keeps and releases the bundle.
  std::optional<LoadedModel> GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality = std::nullopt);

private:
  Client& client_;
  host::Services& host_;
  ShowcaseState state_;
  ModelPool<HeroModelKey> heroes_;
  ModelPool<HeroModelKey> prefabs_;  // the one-off lookups: nothing kept, nothing pooled
  WingPool wings_;
};

}  // namespace client
