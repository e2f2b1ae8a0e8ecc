// Pictures, quality frames, class and camp icons, glow effects and quality backgrounds by id, from the
// asset bundles that stay loaded for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/Module.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Resource : public Module {
public:
  explicit Resource(Client& c) : Module(c) {}

  // Makes the resident bundles resident (when the host can) and loads them. Once they are loaded, on a
  // later frame, `done` runs first and then the default pictures and the fallback entries are loaded.
  void GlobalResInitialize(std::function<void()> done);

  // The resident bundles as the host reads them: a line "\t<bundle>:\"<asset>\"" each, joined by ",\n".
  static std::string_view ResidentBundleList();
  // The bundle names of that list, in its order.
  static std::vector<std::string> ResidentBundles();

  // The picture of any id, or its small or transparent variant. A missing configuration row gives the
  // default picture of the id's range, a picture that does not load the default of its bundle; only
  // pictures that loaded are kept. Nothing only when even the default is missing.
  host::Sprite GetSprite(int64_t id, bool transparent = false);
  // The quality frame of an id (a fragment frame for fragments); `quality` replaces the row's.
  host::Sprite GetFrame(int64_t id, std::optional<int64_t> quality = std::nullopt);
  // A hero's class icon (by `type`) and camp icon (by `sect`).
  host::Sprite GetHeroType(int64_t heroId);
  host::Sprite GetHeroGroup(int64_t heroId);
  // The quality glow for qualities 3 to 6, plain and for outfits; other qualities glow purple.
  host::Prefab GetSharedUIParticles(int64_t quality);
  host::Prefab GetSharedMaskUIParticles(int64_t quality);
  // The quality-coloured ground drawn behind an id's picture.
  host::Sprite GetBackground(int64_t id);

private:
  // A picture is kept under its id and whether it is the transparent variant.
  using Key = std::pair<int64_t, bool>;

  void FillDefaults();
  // The default picture under `key`, loaded again when it is not held yet: a failed load is never kept.
  host::Sprite Fallback(const Key& key);
  // The default picture of that place in the list of defaults.
  host::Sprite LoadDefault(std::size_t index);
  // The picture name of the id's row (`headpic` of a hero, `pic` of an item); `hasRow` tells a missing
  // row from a row without a name.
  std::optional<std::string> PictureName(bool hero, int64_t id, bool& hasRow);
  // A `sharebg` picture kept under `key`; a failed load writes `failLine` and the name, when given.
  struct HeroBadgeKind {
    std::map<int64_t, host::Sprite>& cache;
    const std::array<std::string_view, 4>& names;
    std::string_view field;
    std::string_view noRowLine, badValueLine, failLine;
  };
  host::Sprite HeroBadge(int64_t heroId, const HeroBadgeKind& kind);
  host::Sprite LoadShareBg(std::map<int64_t, host::Sprite>& cache, int64_t key, std::string_view name,
                           std::string_view failLine);

  std::map<Key, host::Sprite> sprites_;
  std::map<std::pair<int64_t, bool>, host::Sprite> frames_;  // by quality and fragment flag
  std::map<int64_t, host::Sprite> heroTypes_;
  std::map<int64_t, host::Sprite> heroGroups_;
  std::map<int64_t, host::Prefab> particles_;  // plain glow by quality, outfit glow by negated quality
  std::map<int64_t, host::Sprite> backgrounds_;
};

}  // namespace client
