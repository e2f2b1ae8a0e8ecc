// The pooled quality effects of gear cells.
#include "client/view/aux/AuxEffectPool.h"

#include <array>

#include "client/Client.h"
#include "client/logic/TimerManager.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
// Puts quality effects under gear cells and keeps them for reuse rather than building them at each
// opening. Take moves a waiting effect of the wanted quality from the pool node to a cell, or
// makes one from the bundle; Park moves effects back, and ScheduleCleanUp empties the pool later
// unless StopCleanUp comes first. The link between these steps is the effect's node name, which is
// its quality as a number.
constexpr std::array<std::string_view, 4> kEffects{"SharedPurpleIcon", "SharedGoldenIcon", "SharedRedIcon",
                                                   "SharedNuuIcon"};
constexpr double kParticleScale = 1.2;

// Take names effects "3" to "6", so a cell's other children must not bear such a number or Park
// would carry them off too.
bool IsEffect(const host::Node& n) {
  const auto q = host::ParseNumber(n.name);
  return q && *q >= 3 && *q <= 6;
}
}  // namespace

// Empty parts are kept, so "a||b" gives three parts, yet empty text gives none.
std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

void AuxEffectPool::StopCleanUp() { ctx_.client.Get<TimerManager>().StopTimer(timer_); }

void AuxEffectPool::Take(int64_t quality, host::Node& cell) {
  if (quality < 3 || quality > 6) return;
  const std::string name = host::FormatNumber(quality);
  if (host::Node* pool = pool_.get()) {
    for (std::size_t i = 0; i < pool->childCount(); ++i) {
      host::Node* fx = pool->GetChild(i);
      if (fx->name != name) continue;
      fx->SetParent(cell);
      fx->localPosition = {};
      return;
    }
  }
  host::Prefab prefab =
      ctx_.host.resources.LoadAssetFromBundle(kEffectBundle, kEffects[static_cast<std::size_t>(quality - 3)]);
  host::Node* fx = ctx_.host.scene.Instantiate(prefab, &cell);
  if (!fx) return;
  ++made_;
  fx->name = name;
  fx->localPosition = {};
  // Done at creation only: both steps build on the present value, so repeating them on a reused
  // effect would enlarge it by 1.2 each time.
  if (auto* particle = fx->Get<host::ParticlePlayer>()) particle->sortingOrder += sortAdd_;
  if (auto* scaler = fx->Get<host::ParticleScaler>()) scaler->scale *= kParticleScale;
}

bool AuxEffectPool::Park(const std::vector<host::NodeRef>& cells) {
  host::Node* pool = pool_.get();
  if (!pool) return false;
  bool moved = false;
  for (const host::NodeRef& ref : cells) {
    host::Node* cell = ref.get();
    if (!cell) continue;
    // Runs backwards because SetParent takes the child out of the list being walked.
    for (std::size_t i = cell->childCount(); i-- > 0;) {
      host::Node* child = cell->GetChild(i);
      if (!IsEffect(*child)) continue;
      child->SetParent(*pool);
      moved = true;
    }
  }
  return moved;
}

void AuxEffectPool::ScheduleCleanUp(double seconds) {
  auto timer = ctx_.client.Get<TimerManager>().NewTimer(
      timer_, seconds, 1,
      [this] {
        // The count is read anew each turn, so the loop relies on Destroy taking the child off the
        // pool.
        if (host::Node* pool = pool_.get())
          while (pool->childCount() > 0) pool->GetChild(pool->childCount() - 1)->Destroy();
      },
      &ctx_.life);
  if (timer) timer->Start();
}

std::size_t AuxEffectPool::Pooled() const {
  const host::Node* pool = pool_.get();
  return pool ? pool->childCount() : 0;
}

}  // namespace client
