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

void RaiseParticles(host::Node* n) {
  if (!n) return;
  if (auto* p = n->Get<host::ParticlePlayer>()) p->sortingOrder += kParticleSortingAdd;
}

// The base look lies in "hero" + key as `asset`, the awakened one in "hero" + key + "_2" as `asset2`.
AuxModels::Look LookFrom(const ConfigRow& row, int64_t id, bool awakened) {
  const std::string bundle = "hero" + Num(row.Int("key").value_or(id));
  if (awakened) return {bundle + "_2", row.String("asset2").value_or("")};
  return {bundle, row.String("asset").value_or("")};
}

}  // namespace

AuxModels::AuxModels(Client& c) : client_(c), host_(c.host) {}

std::optional<AuxModels::Look> AuxModels::LookOf(ModelHero& hero, bool report) {
  if (!hero.gift) hero.gift = 1;
  auto row = client_.Get<Parser>().Heroes().Find(hero.id);
  if (!row) {
    if (report) error(host_.log, "GetPrefab error,not find hero id:" + Num(hero.id));
    return std::nullopt;
  }
  return LookFrom(*row, hero.id,
                  row->Int("quality") == 4 && row->Int("wake") == 1 && *hero.gift >= GameConst::maxGift);
}

std::optional<LoadedModel> AuxModels::Load(const Look& look) {
  host::Prefab p = host_.resources.LoadAssetFromBundle(look.bundle, look.asset);
  if (!p) return std::nullopt;
  return LoadedModel{std::move(p), look.bundle};
}

std::optional<LoadedModel> AuxModels::GetPrefab(ModelHero& hero) { return GetPrefabOnce(hero, true); }

std::optional<LoadedModel> AuxModels::GetPrefabOnce(ModelHero& hero, bool fallback) {
  const auto look = LookOf(hero, true);
  if (look) {
    if (auto loaded = Load(*look)) return loaded;
    // The bundle holds nothing this page can show: it is not kept open.
    host_.resources.UnloadAssetBundle(look->bundle);
  }
  if (!fallback) {
    error(host_.log, "GetPrefab error,the fallback hero " + Num(hero.id) + " has no model either");
    return std::nullopt;
  }
  ModelHero standIn{kFallbackHero, 1};
  return GetPrefabOnce(standIn, false);
}

host::Node* AuxModels::LoadHeroPrefab(ModelHero& hero, host::Node& parent) {
  std::optional<LoadedModel> model;
  if (auto look = LookOf(hero, false))
    if (auto it = state_.assets.find(look->bundle); it != state_.assets.end()) model = it->second;
  if (!model) {
    model = GetPrefab(hero);
    if (!model) return nullptr;
    state_.assets[model->ab] = *model;
  }
  host::Node* instance = host_.scene.Instantiate(model->asset, &parent);
  if (instance) instance->name = model->ab;
  return instance;
}

host::Node* AuxModels::LoadWingPrefab(int64_t wingId, host::Node& parent) {
  return LoadWingOnce(wingId, parent, true);
}

host::Node* AuxModels::LoadWingOnce(int64_t wingId, host::Node& parent, bool fallback) {
  const std::string bundle = "wing" + Num(wingId);
  std::string asset;
  if (auto row = client_.Get<Parser>().Items().Find(wingId)) asset = row->String("good").value_or("");
  host::Prefab p = host_.resources.LoadAssetFromBundle(bundle, asset);
  // A wing's bundle is never kept: released at once, found or not.
  host_.resources.UnloadAssetBundle(bundle);
  if (!p) {
    if (fallback) return LoadWingOnce(kFallbackWing, parent, false);
    error(host_.log, "LoadWingPrefab error,the fallback wing " + Num(wingId) + " has no model either");
    return nullptr;
  }
  return host_.scene.Instantiate(p, &parent);
}

void AuxModels::ShowHeroPrefab(ModelHero& hero, host::Node& node, double scale,
                               std::optional<int64_t> wingId) {
  // One model per showcase node.
  if (host::Node* old = node.GetChild(0)) old->Destroy();
  host::Node* model = LoadHeroPrefab(hero, node);
  if (!model) return;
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
  if (wingId) {
    if (host::Node* wing = LoadWingPrefab(*wingId, *model)) {
      wing->localPosition = {};
      wing->localScale = {1, 1, 1};
      if (host::Node* m = wing->FindChild("m")) {
        ResetRotation(m);
        if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->sortingOrder = kWingSortingOrder;
      }
    }
  }
  if (host::Node* back = model->FindChild("back")) {
    host::Node* m = back->FindChild("m");
    ResetRotation(m);
    RaiseParticles(m);
  }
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
  if (!host::Field(entry, "gift")) entry["gift"] = *hero.gift;
}

void AuxModels::UnloadUnusedAssets() {
  for (const auto& [bundle, model] : state_.assets) host_.resources.UnloadAssetBundle(model.ab);
  state_.assets.clear();
  host_.util.ClearMemory();
}

std::optional<LoadedModel> AuxModels::GetHeroPrefab(int64_t heroId, std::optional<int64_t> quality) {
  return GetHeroPrefabOnce(heroId, quality, 0);
}

std::optional<LoadedModel> AuxModels::GetHeroPrefabOnce(int64_t heroId, std::optional<int64_t> quality,
                                                        int depth) {
  auto row = client_.Get<Parser>().Heroes().Find(heroId);
  std::optional<Look> look;
  bool awakened = false;
  if (row) {
    const int64_t own = row->Int("quality").value_or(0);
    awakened = quality.value_or(own) > own;
    look = LookFrom(*row, heroId, awakened);
    if (auto loaded = Load(*look)) return loaded;
    error(host_.log, "GetHeroPrefab error," + look->asset + "資源不存在,id:" + Num(heroId));
    host_.resources.UnloadAssetBundle(look->bundle);
  } else {
    error(host_.log, "GetHeroPrefab error,not find hero id:" + Num(heroId));
  }
  // At most three tries: the awakened look, the base look, the fallback hero's base look.
  if (depth >= 2) return std::nullopt;
  if (awakened) return GetHeroPrefabOnce(heroId, std::nullopt, depth + 1);
  if (heroId != kFallbackHero) return GetHeroPrefabOnce(kFallbackHero, std::nullopt, depth + 1);
  return std::nullopt;
}

}  // namespace client
