// The guild screen's hero models.
#include "client/view/guild/GuildModels.h"

#include "client/Client.h"
#include "host/core/Coroutine.h"
#include "host/core/Text.h"

namespace client {

// Fills showcases with hero models, at once when the model is kept, otherwise through a coroutine
// a frame later. Both ways stamp the showcase with a fresh number from `asked_`, and an arriving
// load compares its own stamp to choose between showing the model and stocking it. The load count
// is held by reference and decides when the pool is purged.
GuildModels::GuildModels(Client& c, int& loads) : client_(c), loads_(loads), showcase_(c, Placement(1)) {}

ShowcasePlacement GuildModels::Placement(double scale) {
  return {.scale = scale,
          .particleScale = 1.875,
          .mirror = false,
          .animation = "idle_1",
          .layer = 5,
          .sortingOrder = 14,
          .particleRaise = 10};
}

host::Node* GuildModels::Get(int64_t hero) const { return showcase_.Pooled({hero, false}); }

bool GuildModels::ShowKept(int64_t hero, host::Node& showcase, double scale) {
  // Stamped even when nothing has to load, so that a load still pending for this showcase finds
  // itself outdated.
  latest_[&showcase] = ++asked_;
  const ShowcaseKey key{hero, false};
  const std::string name = showcase_.NameOf(key);
  for (std::size_t i = 0; i < showcase.childCount(); ++i)
    if (showcase.GetChild(i)->name == name) return true;
  showcase_.Hide(showcase);
  if (!Get(hero)) return false;
  showcase_.ShowLook(key, showcase, Placement(scale));
  return true;
}

void GuildModels::Load(int64_t hero, host::Node& showcase, double scale, const host::Lifetime& owner) {
  const uint64_t ask = latest_[&showcase] = ++asked_;
  client_.host.coroutines.Start(owner, Arrive(this, {hero, false}, host::NodeRef(showcase), ask, scale));
}

host::Coroutine GuildModels::Arrive(GuildModels* self, ShowcaseKey key, host::NodeRef holder, uint64_t ask,
                                    double scale) {
  co_await host::WaitFrames{1};
  host::Node* h = holder.get();
  // A holder gone after the wait gives null, and the model is then stocked.
  auto it = h ? self->latest_.find(h) : self->latest_.end();
  // Only real loads count: 7 before and 8 after adds 1, an unchanged count adds 0.
  const int made = self->showcase_.Loads();
  if (it != self->latest_.end() && it->second == ask)
    self->showcase_.ShowLook(key, *h, Placement(scale));
  else
    self->showcase_.Stock(key, Placement(scale));
  self->loads_ += self->showcase_.Loads() - made;
  if (self->loads_ < kPurgeAfter) co_return;
  co_await host::WaitFrames{1};
  // Another load that reached the count in the same frame may have purged already.
  if (self->loads_ < kPurgeAfter) co_return;
  self->showcase_.Purge(true);
  self->loads_ = 0;
}

void GuildModels::Clear() {
  showcase_.Purge(false);
  loads_ = 0;
  // `asked_` keeps counting, so a pending load's stamp cannot match a later request.
  latest_.clear();
}

}  // namespace client
