// Pooled quality particles.
#include "client/view/common/EffectPool.h"

#include "client/Client.h"
#include "client/logic/TimerManager.h"
#include "host/core/Loop.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Lends quality particles to item cells and takes them back, with the node's name as the mark of
// what it is. GetParticle prefers a pooled particle and names a new one after its quality; Park
// gives back just those children of a cell whose name reads as a number from 3 to 6. The clean-up
// timer empties the pool later, unless StopCleanUp stops it by the same name.
bool IsParticle(const host::Node& n) {
  const auto q = host::ParseNumber(n.name);
  return q && *q >= 3 && *q <= 6;
}
}  // namespace

EffectPool::EffectPool(Client& c, const host::Lifetime& life, EffectRules rules)
    : client_(c), life_(life), rules_(std::move(rules)), pool_(&PoolName<int64_t>, PoolOrder::FirstFirst) {}

host::Node* EffectPool::GetParticle(int64_t quality, host::Node& holder) {
  if (quality < 3 || quality > 6) return nullptr;
  if (host::Node* pooled = pool_.Take(quality, holder)) return pooled;
  // The range check above keeps the index inside the four names: quality 3 reads entry 0 and
  // quality 6 entry 3.
  host::Prefab prefab = client_.host.resources.LoadAssetFromBundle(
      kEffectBundle, kEffects[static_cast<std::size_t>(quality - 3)]);
  host::Node* fx = client_.host.scene.Instantiate(prefab, &holder);
  if (!fx) return nullptr;
  ++made_;
  fx->name = pool_.NameOf(quality);
  fx->localPosition = {};
  // Sort order and scale are changed only on a new particle; a pooled one has returned above, so
  // reuse does not raise or enlarge it again.
  if (auto* particle = fx->Get<host::ParticlePlayer>()) particle->sortingOrder += rules_.sortAdd;
  if (auto* scaler = fx->Get<host::ParticleScaler>()) scaler->scale *= rules_.scale;
  return fx;
}

bool EffectPool::Park(const std::vector<host::NodeRef>& cells) {
  if (!pool_.Bound()) return false;
  bool moved = false;
  for (const host::NodeRef& ref : cells) {
    host::Node* cell = ref.get();
    if (!cell) continue;
    // Counts down because a parked child leaves the cell, which would shift the children after it
    // and make a rising index skip one.
    for (std::size_t i = cell->childCount(); i-- > 0;) {
      host::Node* child = cell->GetChild(i);
      if (!IsParticle(*child)) continue;
      pool_.Park(*child);
      moved = true;
    }
  }
  return moved;
}

void EffectPool::StopCleanUp() { client_.Get<TimerManager>().StopTimer(rules_.cleanUpTimer); }

void EffectPool::ScheduleCleanUp(double seconds) {
  auto timer = client_.Get<TimerManager>().NewTimer(
      rules_.cleanUpTimer, seconds, 1, [this] { pool_.DestroyAll(); }, &life_);
  if (timer) timer->Start();
}

}  // namespace client
