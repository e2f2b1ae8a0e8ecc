// Models loaded from asset bundles by key and their instances pooled by key: the user's factory says
// where a key's model lies, a missing model falls back to one stand-in model, tried once, and an
// optional cap on the loaded assets releases them all before one more is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/view/common/ObjectPool.h"
#include "host/Services.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"

namespace client {

// Where a model lies: its bundle and the asset in it.
struct ModelSource {
  std::string bundle, asset;
};

// A loaded model: the prefab and the bundle it came from.
struct LoadedModel {
  std::shared_ptr<const host::Node> asset;  // a prefab
  std::string ab;
};

template <class Key>
struct ModelRules {
  // The user's factory: where the key's model lies; none when the key has no model at all (the factory
  // writes its own line for that).
  std::function<std::optional<ModelSource>(const Key&)> source;
  // The key rule: the name an instance and a parked node carry.
  typename ObjectPool<Key>::NameRule name = &PoolName<Key>;
  // Tried before the fallback when a key's own model cannot be loaded (an awakened look's plain look);
  // none by default.
  std::function<std::optional<Key>(const Key&)> lesser;
  // Writes the line of a model its bundle does not hold; none by default.
  std::function<void(const Key&, const ModelSource&)> missing;
  // Shown in place of a key whose model cannot be loaded.
  Key fallback{};
  // The line written when the fallback cannot be loaded either (none when empty).
  std::string fallbackMissing;
  // The loaded assets kept at most; loading one more releases them all first.
  std::optional<int> cap;
  // False: a bundle is released as soon as its asset is read, and no asset is kept.
  bool keepBundles = true;
  // True: instances carry the name of the bundle they came from (the fallback's for a key that fell back).
  bool nameByBundle = false;
};

template <class Key>
class ModelPool {
public:
  ModelPool(host::Services& host, ModelRules<Key> rules)
      : host_(host), rules_(std::move(rules)), objects_(rules_.name) {}

  void Bind(host::NodeRef pool) { objects_.Bind(std::move(pool)); }
  ObjectPool<Key>& Objects() { return objects_; }
  const ObjectPool<Key>& Objects() const { return objects_; }

  // The key's model: kept, or loaded (the fallback's when the key's own is missing). A key whose
  // fallback failed too gives nothing, without loading again, until the next release.
  std::optional<LoadedModel> Asset(const Key& key) {
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;
    if (failed_.count(key)) return std::nullopt;
    if (rules_.keepBundles && rules_.cap && count_ >= *rules_.cap) Release(false);
    std::optional<LoadedModel> model = LoadOrFallBack(key, true);
    if (!model) {
      failed_.insert(key);
      return std::nullopt;
    }
    if (rules_.keepBundles) {
      assets_[key] = *model;
      ++count_;
    }
    return model;
  }

  // The key's model (or its lesser look's, or the fallback's) loaded now, neither kept nor counted, its
  // bundle left open for the caller to release; nothing when every look failed.
  std::optional<LoadedModel> LoadOnce(const Key& key) { return LoadOrFallBack(key, false); }

  // A new instance of the key's model under `parent`, named by the key rule; none when there is no model.
  host::Node* Instantiate(const Key& key, host::Node& parent) {
    std::optional<LoadedModel> model = Asset(key);
    if (!model) return nullptr;
    host::Node* instance = host_.scene.Instantiate(model->asset, &parent);
    if (instance) instance->name = rules_.nameByBundle ? model->ab : rules_.name(key);
    return instance;
  }
  // The last pooled instance of the key, else a new one; `fresh` says which.
  host::Node* Take(const Key& key, host::Node& holder, bool* fresh = nullptr) {
    if (host::Node* pooled = FindPooled(key)) {
      pooled->SetParent(holder);
      pooled->SetActive(true);
      pooled->localPosition = {};
      if (fresh) *fresh = false;
      return pooled;
    }
    if (fresh) *fresh = true;
    return Instantiate(key, holder);
  }
  host::Node* FindPooled(const Key& key) const {
    if (!rules_.nameByBundle) return objects_.Find(key);
    auto it = assets_.find(key);
    return it == assets_.end() ? nullptr : objects_.FindNamed(it->second.ab);
  }
  void Park(host::Node& node) { objects_.Park(node); }

  // Every kept bundle released, every pooled instance destroyed, the count back to 0; unless
  // `keepMemory`, the host is asked to free memory. Instances shown in holders stay.
  void Release(bool keepMemory = false) {
    std::set<std::string, std::less<>> bundles;
    for (const auto& [key, model] : assets_) bundles.insert(model.ab);
    for (const std::string& bundle : bundles) host_.resources.UnloadAssetBundle(bundle);
    objects_.DestroyAll();
    assets_.clear();
    failed_.clear();
    count_ = 0;
    if (!keepMemory) host_.util.ClearMemory();
  }

  // The kept bundles released while their loaded models stay kept and usable (the host keeps what was
  // read from a released bundle): a later `Asset` loads nothing again.
  void ReleaseBundles() {
    for (const std::string& bundle : Bundles()) host_.resources.UnloadAssetBundle(bundle);
  }

  int Count() const { return count_; }
  // The bundles kept, in name order.
  std::vector<std::string> Bundles() const {
    std::set<std::string> names;
    for (const auto& [key, model] : assets_) names.insert(model.ab);
    return {names.begin(), names.end()};
  }

private:
  // The key's own look, its lesser look, then the fallback (a kept one when `useKept`), each tried once.
  std::optional<LoadedModel> LoadOrFallBack(const Key& key, bool useKept) {
    const bool oneOff = !useKept;
    std::optional<LoadedModel> model = Load(key, oneOff);
    bool fallbackTried = key == rules_.fallback;
    if (!model && rules_.lesser)
      if (std::optional<Key> lesser = rules_.lesser(key); lesser && !(*lesser == key)) {
        model = Load(*lesser, oneOff);
        fallbackTried = fallbackTried || *lesser == rules_.fallback;
      }
    if (!model && !fallbackTried) {
      if (auto it = assets_.find(rules_.fallback); useKept && it != assets_.end())
        model = it->second;
      else
        model = Load(rules_.fallback, oneOff);
    }
    if (!model && !rules_.fallbackMissing.empty()) host_.log.LogError(rules_.fallbackMissing);
    return model;
  }

  std::optional<LoadedModel> Load(const Key& key, bool oneOff) {
    const std::optional<ModelSource> source = rules_.source ? rules_.source(key) : std::nullopt;
    if (!source) return std::nullopt;
    host::Prefab prefab = host_.resources.LoadAssetFromBundle(source->bundle, source->asset);
    if (!prefab && rules_.missing) rules_.missing(key, *source);
    // A bundle that holds nothing to show is not kept open, nor one the rules do not keep (a one-off
    // load leaves a good bundle to its caller).
    if (!prefab || (!oneOff && !rules_.keepBundles)) host_.resources.UnloadAssetBundle(source->bundle);
    if (!prefab) return std::nullopt;
    return LoadedModel{std::move(prefab), source->bundle};
  }

  host::Services& host_;
  ModelRules<Key> rules_;
  ObjectPool<Key> objects_;
  std::map<Key, LoadedModel> assets_;
  std::set<Key> failed_;
  int count_ = 0;
};

}  // namespace client
