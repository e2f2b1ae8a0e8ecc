// The relic screen's spending buttons, each a growth step with its ordered checks, its busy flag, the
// state captured at the tap and the apply of a success; and the screen's three model pools.
#pragma once

#include <cstdint>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Relics.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"

namespace client {

namespace legend {

// What a relic step applies to: the relic of the tap, whatever is current when the reply comes.
struct RelicTarget {
  int64_t relic = 0;
  int64_t star = 0;  // the star reached (a star-up)
};
// An infusion: its relic, mode and the gem price shown at the tap.
struct RefineTarget {
  int64_t relic = 0;
  int64_t mode = 0;
  int64_t price = 0;
};
// A legendary hero's step: its relic, mode, the level and awakening before, and the costs shown.
struct HeroTarget {
  int64_t relic = 0;
  int64_t mode = 0;
  int64_t level = 1;
  int64_t wake = 0;
  Deductions costs;
};

}  // namespace legend

struct LegendPanel::Steps {
  using Activate = GrowthStep<protocol::RequestRelicOn, legend::RelicTarget>;
  using Star = GrowthStep<protocol::RequestRelicStar, legend::RelicTarget>;
  using Elect = GrowthStep<protocol::RequestRelicChange, legend::RelicTarget>;
  using Feed = GrowthStep<protocol::RequestRelicLevel, legend::RelicTarget>;
  using Refine = GrowthStep<protocol::RequestRelicActivate, legend::RefineTarget>;
  using HeroUp = GrowthStep<protocol::RequestRelicHeroUp, legend::HeroTarget>;

  explicit Steps(LegendPanel& p);

  static Activate::Rules ActivateRules(LegendPanel& p);
  static Star::Rules StarRules(LegendPanel& p);
  static Elect::Rules ElectRules(LegendPanel& p);
  static Feed::Rules FeedRules(LegendPanel& p);
  static Refine::Rules RefineRules(LegendPanel& p, int64_t mode);
  static HeroUp::Rules HeroUpRules(LegendPanel& p, int64_t mode);

  bool Busy() const {
    return activate.Busy() || star.Busy() || elect.Busy() || feed.Busy() || refineGuard.Busy() ||
           heroGuard.Busy();
  }

  RequestGuard refineGuard, heroGuard;
  Activate activate;
  Star star;
  Elect elect;
  Feed feed;
  Refine stone, gem;
  HeroUp common, gemUp, awaken;
};

// The three pools, keyed by name: relics (a copy of arms slot i > 1 is the relic id × 10 + i), legendary
// heroes and armed heroes.
struct LegendPanel::Models {
  explicit Models(LegendPanel& p);
  ModelPool<int64_t> holy, legend, heroes;
};

}  // namespace client
