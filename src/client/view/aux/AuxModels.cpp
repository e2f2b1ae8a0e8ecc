// The overlay's hero and wing model loader.
#include "client/view/aux/AuxModels.h"

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "host/Services.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

void ResetRotation(host::Node* n) {
  if (n) n->localEulerAngles = {};
}

// Adds to the order the player already has instead of setting it, so a second call on the same
// node would raise it again. A null node or one without a particle player is left alone.
void RaiseParticles(host::Node* n) {
  if (!n) return;
  if (auto* p = n->Get<host::ParticlePlayer>()) p->sortingOrder += kParticleSortingAdd;
}

// The base look lies in "hero" + key as `asset`, the awakened one in "hero" + key + "_2" as `asset2`.
ModelSource LookFrom(const ConfigRow& row, int64_t id, bool awakened) {
  // A row without a `key` falls back to the hero's own id: id 50010 with no key gives "hero50010",
  // or "hero50010_2" when awakened.
  const std::string bundle = "hero" + Num(row.Int("key").value_or(id));
  if (awakened) return {bundle + "_2", row.String("asset2").value_or("")};
  return {bundle, row.String("asset").value_or("")};
}

// The look of a key from its `Heroes` row; no row is the factory's own line.
std::optional<ModelSource> SourceOf(Client& c, const HeroModelKey& key, std::string_view line) {
  auto row = c.Get<Parser>().Heroes().Find(key.id);
  if (!row) {
    error(c.host.log, std::string(line) + "error,not find hero id:" + Num(key.id));
    return std::nullopt;
  }
  return LookFrom(*row, key.id, key.awakened);
}

// The lambdas hold the client by reference, so it must outlive the loader built from these rules.
ModelRules<HeroModelKey> HeroRules(Client& c) {
  ModelRules<HeroModelKey> rules;
  rules.source = [&c](const HeroModelKey& key) { return SourceOf(c, key, "GetPrefab "); };
  // Must build the same bundle name as `source` does. Without a row it still gives a name, made
  // from the id, and writes no error line.
  rules.name = [&c](const HeroModelKey& key) {
    auto row = c.Get<Parser>().Heroes().Find(key.id);
    return row ? LookFrom(*row, key.id, key.awakened).bundle : "hero" + Num(key.id);
  };
  rules.fallback = {kFallbackHero, false};
  rules.fallbackMissing = "GetPrefab error,the fallback hero " + Num(kFallbackHero) + " has no model either";
  rules.nameByBundle = true;
  return rules;
}

// The one-off lookup: each look that fails writes its line, an awakened look falls back to the hero's
// plain look, a plain look to the fallback hero's.
ModelRules<HeroModelKey> PrefabRules(Client& c) {
  ModelRules<HeroModelKey> rules;
  rules.source = [&c](const HeroModelKey& key) { return SourceOf(c, key, "GetHeroPrefab "); };
  rules.missing = [&c](const HeroModelKey& key, const ModelSource& look) {
    error(c.host.log, "GetHeroPrefab error," + look.asset + "資源不存在,id:" + Num(key.id));
  };
  // Only an awakened key has a lesser one, and that one is plain, so the chain ends after one
  // step.
  rules.lesser = [](const HeroModelKey& key) -> std::optional<HeroModelKey> {
    if (!key.awakened) return std::nullopt;
    return HeroModelKey{key.id, false};
  };
  rules.fallback = {kFallbackHero, false};
  rules.keepBundles = false;
  return rules;
}

}  // namespace

AuxModels::AuxModels(Client& c)
    : client_(c), host_(c.host), heroes_(c.host, HeroRules(c)), prefabs_(c.host, PrefabRules(c)), wings_(c) {}

// Also writes to its argument: a missing gift becomes 1, which the JSON overload of ShowHeroPrefab
// relies on. A hero without a row counts as not awakened.
HeroModelKey AuxModels::KeyOf(ModelHero& hero) {
  if (!hero.gift) hero.gift = 1;
  auto row = client_.Get<Parser>().Heroes().Find(hero.id);
  const bool awakened =
      row && row->Int("quality") == 4 && row->Int("wake") == 1 && *hero.gift >= GameConst::maxGift;
  return {hero.id, awakened};
}

void AuxModels::ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                               std::optional<int64_t> wingId) {
  // One model per showcase node.
  if (host::Node* old = node.GetChild(0)) old->Destroy();
  host::Node* model = heroes_.Instantiate(KeyOf(hero), node);
  if (!model) return;
  // The next call removes child 0 as the old model, so the new one has to stand first among the
  // node's children.
  model->SetAsFirstSibling();
  if (auto* scaler = model->Get<host::ParticleScaler>()) scaler->scale *= kModelParticleScale;
  model->localScale = {scale, scale, scale};
  model->localPosition = {};
  if (host::Node* m = model->FindChild("m")) {
    ResetRotation(m);
    RaiseParticles(m);
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) {
      skeleton->Play("idle_1", true);
      skeleton->sortingOrder = kHeroSortingOrder;
    }
  }
  if (wingId) wings_.CreateHeroWing(*wingId, *model, 1, kWingSortingOrder);
  if (host::Node* back = model->FindChild("back")) {
    host::Node* m = back->FindChild("m");
    ResetRotation(m);
    RaiseParticles(m);
  }
  // Done last, so that whatever was attached under the model above gets the layer too.
  model->SetLayerRecursively(kInterfaceLayer);
}

void AuxModels::ShowHeroPrefab(host::Json& entry, host::Node& node, double scale,
                               std::optional<int64_t> wingId) {
  const host::Json* id = entry.is_object() ? host::Field(entry, "id") : nullptr;
  ModelHero hero{host::AsInt(id).value_or(0), host::AsInt(host::Field(entry, "gift"))};
  if (!id || !host::AsInt(id)) {
    error(host_.log, "ShowHeroPrefab error,the hero has no id");
    return;
  }
  ShowHeroPrefab(hero, node, scale, wingId);
  // KeyOf has filled the gift by now, even if no model could be loaded, so the dereference holds.
  // An entry without the field gets 1; an existing field is never overwritten.
  if (!host::Field(entry, "gift")) entry["gift"] = *hero.gift;
}

std::optional<LoadedModel> AuxModels::GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality) {
  auto row = client_.Get<Parser>().Heroes().Find(heroId);
  const int64_t own = row ? row->Int("quality").value_or(0) : 0;
  // Gift and `wake` play no part here, unlike in KeyOf: for a hero of quality 3, asking for 4
  // gives the awakened look, while 3 or no quality gives the plain one. Without a row the key is
  // plain.
  return prefabs_.LoadOnce({heroId, row && quality.value_or(own) > own});
}

}  // namespace client
