// Quality particles for item cells: taken from a hidden pool node by quality or made from the shared
// particle bundle, given back when the cells change, and destroyed by a named timer some seconds after
// the page closed (reopening in time reuses them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/common/ObjectPool.h"
#include "host/Forward.h"

namespace client {

class Client;

struct EffectRules {
  std::string cleanUpTimer;  // the registry name of the clean-up timer
  int sortAdd = 0;           // raised onto each new particle's sort order
  double scale = 1.2;        // each new particle's scale factor
};

class EffectPool {
public:
  static constexpr std::string_view kEffectBundle = "par_shared";
  // The particle of quality 3, 4, 5 and 6.
  static constexpr std::array<std::string_view, 4> kEffects{"SharedPurpleIcon", "SharedGoldenIcon",
                                                            "SharedRedIcon", "SharedNuuIcon"};

  // `life`: the owner's lifetime, which the clean-up does not outlive.
  EffectPool(Client& c, const host::Lifetime& life, EffectRules rules);
  void Bind(host::NodeRef pool) { pool_.Bind(std::move(pool)); }

  // Under `holder`: the first pooled particle of the quality, else a new one; qualities 3 to 6, none else.
  host::Node* GetParticle(int64_t quality, host::Node& holder);
  // The particle goes back to the pool.
  void HideParticle(host::Node& particle) { pool_.Park(particle); }
  // Every particle under the cells goes back to the pool; true when any did.
  bool Park(const std::vector<host::NodeRef>& cells);

  // The clean-up stops (the pooled particles are kept) when the page opens again.
  void StopCleanUp();
  // Starts the clean-up, unless a timer of that name is already there.
  void ScheduleCleanUp(double seconds = 20);

  std::size_t Pooled() const { return pool_.Size(); }
  // How many particles were made so far (they are reused otherwise).
  int Made() const { return made_; }

private:
  Client& client_;
  const host::Lifetime& life_;
  EffectRules rules_;
  ObjectPool<int64_t> pool_;
  int made_ = 0;
};

}  // namespace client
