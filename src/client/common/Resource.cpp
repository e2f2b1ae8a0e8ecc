// Pictures, frames, icons, glow effects and backgrounds by id, with their defaults and caches.
#include "client/common/Resource.h"

#include <array>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

using Key = std::pair<int64_t, bool>;
// The flag of a key means the transparent variant, so Normal(11) and Small(11) are two separate
// entries of `sprites_` and may hold different pictures.
constexpr Key Normal(int64_t id) { return {id, false}; }
constexpr Key Small(int64_t id) { return {id, true}; }

// The host reads this text as it stands: one bundle a line, with one asset of it named.
constexpr std::string_view kResidentBundleList =
    "\theadpic:\"頭像_關羽\",\n"
    "\tobjects:\"突破石\",\n"
    "\tprops:\"橙色覺醒石\",\n"
    "\tequips:\"寒冰之冠\",\n"
    "\twings:\"冰晶玉羽\",\n"
    "\ttreasures:\"黑暗寶珠\",\n"
    "\tboxes:\"初級符文寶箱\",\n"
    "\tboxes01:\"鑄造石寶箱\",\n"
    "\tfestivals:\"圣誕帽\",\n"
    "\tshareicon:\"小圖標_鉆石\",\n"
    "\tshareguideicon:\"圖標_中級召喚\",\n"
    "\tsharebg:\"底板_00\",\n"
    "\tsharebutton:\"按鈕_+\",\n"
    "\tshareanim:\"chatclickItem\",\n"
    "\tfont:\"方正粗圓_GBK\",\n"
    "\tpar_shared:\"PurpleEquip\",\n"
    "\tsounds:\"普通按鍵音\",\n"
    "\titembg:\"紫底\",\n"
    "\tshareskeleton:\"龍之召喚\",\n"
    "\tartifacts:\"雷霆之怒_炎魔精華_t\",\n"
    "\tholys:\"小圖標_死神鐮刀\"\n";

constexpr std::string_view kInvalidId = "Get Sprite Error,invalid id:";
constexpr std::string_view kInvalidIdSpaced = "Get Sprite Error, invalid id:";
constexpr std::string_view kNoTransparent = "Get Sprite error , not find the transparent img by id:";
constexpr std::string_view kNoPicture = "Get Sprite error , not find the img by id:";

// Where the picture of an id range lies and what stands in for it when its row is missing.
struct Pick {
  std::string_view bundle;  // empty: the range has no such picture, `missing` is given at once
  bool hero = false;        // named by the `Heroes` row's `headpic` rather than the `Items` row's `pic`
  std::string_view prefix, suffix;
  Key missing;
  std::string_view line = kInvalidId;
};

// The first matching test wins, so the order matters: the single ids and 161 to 171 must be tested
// before the range below 10000. Id 165 gives the row's `pic` with "_t" from "props", while id 50
// gives "小圖標_" plus `pic` from "shareicon".
Pick PickTransparent(int64_t id) {
  if (id > 10000000) return {"festivals", false, "小圖標_", "", Small(11)};
  if (id == 22 || id == 23 || id == 101 || (id >= 161 && id <= 171))
    return {"props", false, "", "_t", Small(11)};
  if (id < 10000) return {"shareicon", false, "小圖標_", "", Small(11)};
  if (id < 20000) return {"equips", false, "", "_t", Small(11010)};
  if (id < 21000) return {"treasures", false, "", "_t", Small(20010)};
  if (id < 30000) return {"objects", false, "", "", Small(11)};
  // Outfits have no transparent picture: their normal default stands in.
  if (id < 40000) return {"", false, "", "", Normal(30010), kNoTransparent};
  if (id < 42000) return {"artifacts", false, "", "_t", Small(40101)};
  if (id < 45000) return {"holys", false, "", "_t", Small(42010)};
  return {"", false, "", "", Small(11), kNoTransparent};
}

Pick PickNormal(int64_t id) {
  if (id < 10000) {
    // What the three ranges leave over goes to "objects": ids below 100, 5001 to 5004, and 6001 to
    // 9999. So 5200 is looked up in "boxes" and 5003 in "objects".
    const std::string_view bundle = id >= 100 && id <= 5000    ? "props"
                                    : id >= 5005 && id <= 5499 ? "boxes"
                                    : id >= 5500 && id <= 6000 ? "boxes01"
                                                               : "objects";
    return {bundle, false, "", "", Normal(11)};
  }
  if (id < 20000) return {"equips", false, "", "", Normal(11010)};
  if (id < 21000) return {"treasures", false, "", "", Normal(20010)};
  if (id < 25000) return {"objects", false, "", "", Normal(21010)};
  if (id < 26000) return {"wings", false, "", "", Normal(25010), kInvalidIdSpaced};
  if (id < 30000) return {"objects", false, "", "", Normal(26001), kInvalidIdSpaced};
  if (id < 40000) return {"headpic", false, "", "", Normal(30010)};
  // Artifact parts and relics are drawn by their transparent picture only.
  if (id < 42000) return {"artifacts", false, "", "_t", Small(40101)};
  if (id < 45000) return {"holys", false, "", "_t", Small(42010)};
  // Heroes and other ids share the "headpic" bundle from 45000 on, but not the table: 50210 ends
  // in 0 and takes `headpic` from its hero row, while 50211 takes `pic` from its item row.
  if (id < 100000) return {"headpic", id % 10 == 0, "", "", Normal(50210)};
  if (id < 10000000) return {"", false, "", "", Normal(11), kNoPicture};
  return {"festivals", false, "", "", Normal(11)};
}

// The default that stands in for a picture of this bundle that does not load.
std::optional<Key> LoadFallback(std::string_view bundle, bool transparent) {
  // This default goes by bundle, not by id range, so it can differ from `Pick::missing`. For the
  // normal picture of 22000, a missing row gives Normal(21010), but a picture that does not load
  // gives Normal(11).
  if (bundle == "objects" || bundle == "props") return transparent ? Small(11) : Normal(11);
  if (bundle == "equips") return transparent ? Small(11010) : Normal(11010);
  if (bundle == "treasures") return transparent ? Small(20010) : Normal(20010);
  if (bundle == "artifacts") return Small(40101);
  if (bundle == "holys") return Small(42010);
  if (bundle == "headpic") return Normal(50210);
  if (bundle == "boxes" || bundle == "boxes01") return Normal(5005);
  if (bundle == "shareicon" || bundle == "festivals") return Small(11);
  // A wing whose picture is missing still shows a wing rather than an empty slot.
  if (bundle == "wings") return Normal(25010);
  return std::nullopt;
}

// The default pictures, each named by the configuration row of its own id.
struct Default {
  Key key;
  std::string_view bundle;
  bool hero;
  std::string_view prefix, suffix;
};
// Every key that the two Pick functions and LoadFallback hand out must have an entry here, because
// Fallback can load nothing else and would return an empty sprite. The bundle and affixes are
// spelled out per entry and are not taken from the Pick functions: Small(11) comes from "objects",
// although PickTransparent sends id 11 to "shareicon".
constexpr std::array<Default, 14> kDefaults{{
    {Small(42010), "holys", false, "", "_t"},
    {Small(40101), "artifacts", false, "", "_t"},
    {Small(20010), "treasures", false, "", "_t"},
    {Small(11010), "equips", false, "", "_t"},
    {Small(11), "objects", false, "小圖標_", ""},
    {Normal(11), "objects", false, "", ""},
    {Normal(5005), "boxes", false, "", ""},
    {Normal(11010), "equips", false, "", ""},
    {Normal(20010), "treasures", false, "", ""},
    {Normal(21010), "objects", false, "", ""},
    {Normal(25010), "wings", false, "", ""},
    {Normal(26001), "objects", false, "", ""},
    {Normal(30010), "headpic", false, "", ""},
    {Normal(50210), "headpic", true, "", ""},
}};

// Indexed by quality minus 1 and completed by GetFrame with "物品" or "碎片" in front. Quality 4 of a
// plain item gives "物品框_金色", the same name as kGoldFrame, so both ways of filling the entry {4,
// false} agree.
constexpr std::array<std::string_view, 6> kFrameColours{"框_綠色", "框_藍色", "框_紫色",
                                                        "框_金色", "框_紅色", "框_幻彩"};
constexpr std::array<std::string_view, 4> kHeroTypes{"職業圖標_物攻", "職業圖標_法攻", "職業圖標_防御",
                                                     "職業圖標_輔助"};
constexpr std::array<std::string_view, 4> kHeroGroups{"圖標_陣營_熱血", "圖標_陣營_三國", "圖標_陣營_武俠",
                                                      "圖標_陣營_刀劍"};
// Indexed by quality minus 3, so quality 5 is "SharedRedIcon". The callers must bring the quality
// into 3 to 6 before they index.
constexpr std::array<std::string_view, 4> kGlows{"SharedPurpleIcon", "SharedGoldenIcon", "SharedRedIcon",
                                                 "SharedNuuIcon"};
constexpr std::array<std::string_view, 4> kMaskGlows{"SharedMaskPurpleIcon", "SharedMaskGoldenIcon",
                                                     "SharedMaskRedIcon", "SharedMaskNuuIcon"};
constexpr std::array<std::string_view, 6> kBackgrounds{"綠底", "藍底", "紫底", "金底", "紅底", "幻彩底"};
constexpr std::string_view kGoldFrame = "物品框_金色";

std::string Id(int64_t id) { return host::FormatNumber(id); }

// A configuration value as a log line shows it.
std::string ValueText(const ConfigValue& v) {
  if (auto i = v.Int()) return host::FormatNumber(*i);
  if (auto n = v.Number()) return host::FormatNumber(*n);
  if (auto s = v.String()) return *s;
  return "nil";
}

// A picture name may be written as a number in a table.
std::optional<std::string> NameField(const ConfigValue& row, std::string_view field) {
  const ConfigValue v = row.Get(field);
  if (auto s = v.String()) return s;
  if (auto i = v.Int()) return host::FormatNumber(*i);
  // A missing name ends up here. LoadDefault and GetSprite then skip the load and write "nil" in
  // the place of the name in their log line.
  return std::nullopt;
}

// The entry held under `key`, or a fresh load kept when it succeeds.
template <class Map, class Load>
typename Map::mapped_type Held(Map& map, const typename Map::key_type& key, Load&& load) {
  if (auto it = map.find(key); it != map.end()) return it->second;
  auto loaded = load();
  // A failed load leaves no entry, so the next call for the same key tries again instead of
  // finding an empty result.
  if (loaded) map.emplace(key, loaded);
  return loaded;
}

}  // namespace

std::string_view Resource::ResidentBundleList() { return kResidentBundleList; }

std::vector<std::string> Resource::ResidentBundles() {
  return host::HostResources::ParseBundleList(kResidentBundleList);
}

void Resource::GlobalResInitialize(std::function<void()> done) {
  // The names are parsed from the same text that ResidentBundleList hands out, so the bundles
  // loaded here cannot drift from that list. InitResidentBundles must get them before they are
  // moved into the load call below.
  std::vector<std::string> bundles = ResidentBundles();
  if (client.Get<Reflection>().ExistHostResourcesInitResidentBundles())
    host.resources.InitResidentBundles(bundles);
  host.resources.LoadAssetsAwait(std::move(bundles), [this, token = life.Token(), done = std::move(done)] {
    // The load ends later, when this module may already be gone; in that case `done` is not run
    // either.
    if (token.expired()) return;
    // The start-up goes on first; a lookup made before the defaults are in loads what it needs itself.
    if (done) done();
    // `done` runs foreign code that may destroy this module, so the token is tested a second time
    // before any member is touched.
    if (!token.expired()) FillDefaults();
  });
}

void Resource::FillDefaults() {
  // Lookups made since the start, for instance from `done`, may have filled some entries already;
  // those are kept and not loaded twice.
  for (std::size_t i = 0; i < kDefaults.size(); ++i)
    if (!sprites_.count(kDefaults[i].key)) LoadDefault(i);
  auto shareBg = [this](std::string_view name) {
    return host.resources.LoadSpriteFromBundle("sharebg", name);
  };
  // The keys held from here on are the ones the lookups fall back to: frame 4 without the fragment
  // flag, badge 1, glow 3 and background 3. A load that fails here is not fatal, as the lookup
  // that needs the entry tries it again.
  Held(frames_, std::pair<int64_t, bool>{4, false}, [&] { return shareBg(kGoldFrame); });
  Held(heroTypes_, 1, [&] { return shareBg(kHeroTypes[0]); });
  Held(heroGroups_, 1, [&] { return shareBg(kHeroGroups[0]); });
  Held(particles_, 3, [this] { return host.resources.LoadAssetFromBundle("par_shared", kGlows[0]); });
  Held(backgrounds_, 3, [this] { return host.resources.LoadSpriteFromBundle("itembg", kBackgrounds[2]); });
}

std::optional<std::string> Resource::PictureName(bool hero, int64_t id, bool& hasRow) {
  Parser& parser = client.Get<Parser>();
  const auto row = hero ? parser.GetHero(id) : parser.GetItem(id);
  hasRow = row.has_value();
  if (!row) return std::nullopt;
  return NameField(*row, hero ? "headpic" : "pic");
}

// A default that does not load gives an empty sprite and does not ask Fallback for another one, so
// a broken default cannot send the two methods round in a circle.
host::Sprite Resource::LoadDefault(std::size_t index) {
  const Default& d = kDefaults[index];
  bool hasRow = false;
  const auto pic = PictureName(d.hero, d.key.first, hasRow);
  if (!hasRow) return {};  // the accessor has written its line
  // The "nil" only serves the log line below, since nothing is loaded without a name. For
  // Small(42010), a `pic` of "a" gives the asset "a_t".
  const std::string asset = std::string(d.prefix) + pic.value_or("nil") + std::string(d.suffix);
  host::Sprite s = pic ? host.resources.LoadSpriteFromBundle(d.bundle, asset) : host::Sprite{};
  if (s) {
    sprites_.emplace(d.key, s);
    return s;
  }
  error(host.log,
        "GetSprite error,id:" + Id(d.key.first) + " abname:" + std::string(d.bundle) + " resname:" + asset);
  return {};
}

host::Sprite Resource::Fallback(const Key& key) {
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  for (std::size_t i = 0; i < kDefaults.size(); ++i)
    if (kDefaults[i].key == key) return LoadDefault(i);
  return {};
}

// The cache comes first, then the id's range picks the bundle, then the row gives the asset name.
// Each of the three failures writes a log line: a range without a picture and a missing row lead
// to the default of the range, an unloadable picture to the default of its bundle.
host::Sprite Resource::GetSprite(int64_t id, bool transparent) {
  const Key key{id, transparent};
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  const Pick pick = transparent ? PickTransparent(id) : PickNormal(id);
  // No table is read for such a range. The transparent variant of 35000 goes straight to
  // Normal(30010).
  if (pick.bundle.empty()) {
    error(host.log, std::string(pick.line) + Id(id));
    return Fallback(pick.missing);
  }
  bool hasRow = false;
  const auto pic = PictureName(pick.hero, id, hasRow);
  if (!hasRow) {
    error(host.log, std::string(pick.line) + Id(id));
    return Fallback(pick.missing);
  }
  const std::string asset = std::string(pick.prefix) + pic.value_or("nil") + std::string(pick.suffix);
  host::Sprite s = pic ? host.resources.LoadSpriteFromBundle(pick.bundle, asset) : host::Sprite{};
  if (s) {
    sprites_.emplace(key, s);
    return s;
  }
  error(host.log,
        "GetSprite error,id:" + Id(id) + " abname:" + std::string(pick.bundle) + " resname:" + asset);
  if (auto fallback = LoadFallback(pick.bundle, transparent)) return Fallback(*fallback);
  return {};
}

host::Sprite Resource::GetFrame(int64_t id, std::optional<int64_t> quality) {
  Parser& parser = client.Get<Parser>();
  // Heroes are the multiples of 10 in this range and are looked up in the hero table. Any other
  // id, such as 50211, is looked up as an item and may be a fragment.
  const bool hero = id >= 50000 && id <= 100000 && id % 10 == 0;
  const auto row = hero ? parser.GetHero(id) : parser.GetItem(id);
  bool fragment = false;
  int64_t q = 0;
  if (!row) {
    error(host.log, "GetFrame error,id:" + Id(id));
    // Without a row the caller's quality still counts, but the frame is a plain one, because the
    // fragment mark can only come from the row.
    q = quality.value_or(4);
  } else {
    q = quality ? *quality : row->Int("quality").value_or(0);
    fragment = !hero && row->Int("pis") == 1;
  }
  // This catches a row without a quality, which reads as 0, as well as a caller's value out of
  // range. It must stay ahead of the index q - 1 below.
  if (q < 1 || q > 6) q = 4;
  const std::pair<int64_t, bool> key{q, fragment};
  if (auto it = frames_.find(key); it != frames_.end()) return it->second;
  // A fragment of quality 2 gives "碎片框_藍色", any other id of that quality "物品框_藍色".
  const std::string name = std::string(fragment ? "碎片" : "物品") + std::string(kFrameColours[q - 1]);
  if (host::Sprite s = host.resources.LoadSpriteFromBundle("sharebg", name)) {
    frames_.emplace(key, s);
    return s;
  }
  error(host.log, "GetFrame Error,abname:sharebgresname:" + name);
  // A fragment frame that does not load is also replaced by the plain gold frame, under the plain
  // frame's key.
  return Held(frames_, std::pair<int64_t, bool>{4, false},
              [this] { return host.resources.LoadSpriteFromBundle("sharebg", kGoldFrame); });
}

host::Sprite Resource::LoadShareBg(std::map<int64_t, host::Sprite>& cache, int64_t key, std::string_view name,
                                   std::string_view failLine) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (host::Sprite s = host.resources.LoadSpriteFromBundle("sharebg", name)) {
    cache.emplace(key, s);
    return s;
  }
  if (!failLine.empty()) error(host.log, std::string(failLine) + std::string(name));
  return {};
}

// The class and camp icons: one of four pictures of "sharebg" by a field of the hero's row, picture 1
// when the row, the field or the picture is missing.
host::Sprite Resource::HeroBadge(int64_t heroId, const HeroBadgeKind& kind) {
  const auto row = client.Get<Parser>().GetHero(heroId);
  if (!row) {
    // The closing bracket completes the "GetHero(" at the end of `noRowLine`.
    error(host.log, std::string(kind.noRowLine) + Id(heroId) + ")");
    return LoadShareBg(kind.cache, 1, kind.names[0], {});
  }
  int64_t value = row->Int(kind.field).value_or(0);
  if (value < 1 || value > 4) {
    // The row's own value is logged, not the 0 that replaced it above, so an absent field shows as
    // "nil".
    error(host.log, std::string(kind.badValueLine) + ValueText(row->Get(kind.field)));
    value = 1;
  }
  if (host::Sprite s = LoadShareBg(kind.cache, value, kind.names[value - 1], kind.failLine)) return s;
  return LoadShareBg(kind.cache, 1, kind.names[0], {});
}

host::Sprite Resource::GetHeroType(int64_t heroId) {
  // The types and camps need a cache each, since both use the keys 1 to 4 for different pictures.
  return HeroBadge(heroId,
                   {heroTypes_, kHeroTypes, "type", "Get HeroType Error,not find info by config: GetHero(",
                    "Get HeroType Error,type:", "Get HeroType Error,abname:sharebg resname:"});
}

host::Sprite Resource::GetHeroGroup(int64_t heroId) {
  return HeroBadge(heroId,
                   {heroGroups_, kHeroGroups, "sect", "Get HeroGroup Error,not find info by config GetHero(",
                    "Get HeroGroup Error,sect:", "Get HeroGroup Error,abname:sharebg resname:"});
}

host::Prefab Resource::GetSharedUIParticles(int64_t quality) {
  if (quality < 3 || quality > 6) quality = 3;
  if (auto it = particles_.find(quality); it != particles_.end()) return it->second;
  const std::string_view name = kGlows[quality - 3];
  if (host::Prefab p = host.resources.LoadAssetFromBundle("par_shared", name)) {
    particles_.emplace(quality, p);
    return p;
  }
  error(host.log, "Get UIParticles Error , abname:par_sharedresname:" + std::string(name));
  return Held(particles_, 3, [this] { return host.resources.LoadAssetFromBundle("par_shared", kGlows[0]); });
}

host::Prefab Resource::GetSharedMaskUIParticles(int64_t quality) {
  if (quality < 3 || quality > 6) quality = 3;
  // Both glow kinds share `particles_`, so the sign keeps them apart: the outfit glow of quality 5
  // is held under -5, the plain one under 5.
  if (auto it = particles_.find(-quality); it != particles_.end()) return it->second;
  const std::string_view name = kMaskGlows[quality - 3];
  if (host::Prefab p = host.resources.LoadAssetFromBundle("par_shared", name)) {
    particles_.emplace(-quality, p);
    return p;
  }
  error(host.log, "Get UIParticles Error , abname:par_sharedresname:" + std::string(name));
  return Held(particles_, 3, [this] { return host.resources.LoadAssetFromBundle("par_shared", kGlows[0]); });
}

host::Sprite Resource::GetBackground(int64_t id) {
  Parser& parser = client.Get<Parser>();
  const bool hero = id > 50000 && id < 100000 && id % 10 == 0;
  const auto row = hero ? parser.GetHero(id) : parser.GetItem(id);
  int64_t quality = 3;
  if (!row)
    error(host.log, " Get Background Error,invalid id:" + Id(id));
  else
    quality = row->Int("quality").value_or(3);
  if (quality < 1 || quality > 6) quality = 3;
  // The cache goes by quality, so ids of equal quality share one picture. The row is still read on
  // each call, as it alone tells the quality.
  if (auto it = backgrounds_.find(quality); it != backgrounds_.end()) return it->second;
  const std::string_view name = kBackgrounds[quality - 1];
  // A ground is set on an image behind the picture, so it is loaded as a picture.
  if (host::Sprite s = host.resources.LoadSpriteFromBundle("itembg", name)) {
    backgrounds_.emplace(quality, s);
    return s;
  }
  error(host.log, "Get Background Error , abname:itembg resname:" + std::string(name));
  return Held(backgrounds_, 3,
              [this] { return host.resources.LoadSpriteFromBundle("itembg", kBackgrounds[2]); });
}

}  // namespace client
