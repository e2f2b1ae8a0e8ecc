// Wing models pooled by wing id.
#include "client/view/common/WingPool.h"

#include "client/Client.h"
#include "client/data/Parser.h"
#include "host/scene/Animation.h"

namespace client {

namespace {
// Supplies wing nodes by id on top of the shared `ModelPool`. `WingRules` tells the pool which
// asset an id stands for, and `CreateHeroWing` takes a node from it and resets what an earlier use
// may have left behind. The rules hold the `Client` by reference, so it must outlive the pool.
ModelRules<int64_t> WingRules(Client& c) {
  ModelRules<int64_t> rules;
  rules.source = [&c](const int64_t& wingId) -> std::optional<ModelSource> {
    std::string asset;
    // An id without a row, or a row without "good", leaves the asset name empty; the source is
    // still returned, named after the id.
    if (auto row = c.Get<Parser>().Items().Find(wingId)) asset = row->String("good").value_or("");
    return ModelSource{"wing" + host::FormatNumber(wingId), asset};
  };
  rules.fallback = kFallbackWing;
  rules.fallbackMissing =
      "LoadWingPrefab error,the fallback wing " + host::FormatNumber(kFallbackWing) + " has no model either";
  rules.keepBundles = false;
  return rules;
}
}  // namespace

WingPool::WingPool(Client& c) : models_(c.host, WingRules(c)) {}

void WingPool::Bind(host::NodeRef pool, std::vector<host::NodeRef> holders) {
  models_.Bind(std::move(pool));
  holders_ = std::move(holders);
}

host::Node* WingPool::CreateHeroWing(int64_t wingId, host::Node& holder, double scale, int order) {
  host::Node* wing = models_.Take(wingId, holder);
  if (!wing) return nullptr;
  wing->localPosition = {};
  wing->localScale = {scale, scale, scale};
  if (host::Node* m = wing->FindChild("m")) {
    m->localEulerAngles = {};
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->sortingOrder = order;
  }
  wing->SetLayerRecursively(kWingLayer);
  return wing;
}

}  // namespace client
