// The quality effects of the overlay's gear cells, pooled under a page's pool node while the page is
// closed and destroyed by a named timer some seconds after it closed; reopening in time reuses them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxEffectPool {
public:
  // `timerName`: the registry name of the clean-up; `sortAdd`: raised onto each new effect's sort order.
  AuxEffectPool(AuxContext& ctx, std::string timerName, int sortAdd)
      : ctx_(ctx), timer_(std::move(timerName)), sortAdd_(sortAdd) {}
  void Bind(const host::NodeRef& pool) { pool_ = pool; }

  // The clean-up stops (the pooled effects are kept) when the page opens.
  void StopCleanUp();
  // Under `cell`: the first pooled effect of that quality, else a new one (qualities 3 to 6; none else).
  void Take(int64_t quality, host::Node& cell);
  // Every effect under the cells goes back to the pool; true when any did.
  bool Park(const std::vector<host::NodeRef>& cells);
  // Starts the clean-up, unless a timer of that name is already there.
  void ScheduleCleanUp(double seconds = 20);
  std::size_t Pooled() const;
  // How many effects were made so far (they are reused otherwise).
  int Made() const { return made_; }

  static constexpr std::string_view kEffectBundle = "par_shared";

private:
  AuxContext& ctx_;
  std::string timer_;
  int sortAdd_;
  host::NodeRef pool_;
  int made_ = 0;
};

}  // namespace client
