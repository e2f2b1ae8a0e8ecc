// The expedition tower's state as the last state reply gave it, with the arithmetic of its sections: the
// tower climbs 84 scenes in sections of three, a run ends when the server marks it or past the last scene.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/protocols/FireRaid.h"
#include "client/records/RecordKeys.h"

namespace client {

struct FireRaidData {
  static constexpr int64_t kScenes = 84;
  static constexpr int64_t kSectionScenes = 3;
  static constexpr int64_t kResetPrice = 500;  // gems a reset, times the resets used today
  static constexpr int64_t kBackgrounds = 5;

  int64_t scene = 1;      // the current scene, capped at the last one
  int64_t nextscene = 1;  // as sent: past the last scene means every scene is cleared
  int64_t stars = 0;      // this run's stars
  int64_t peek = 0;       // the best star total, the record
  int64_t peekScene = 0;
  int64_t leftStar = 0;           // stars left to spend on buffs
  int64_t left = 0;               // resets used today; 0: the next one is free
  int64_t reset = 0;              // 1: the run has ended and waits for a reset
  IdMap<int64_t> buffs;           // attribute id to the value bought this run, walked by ascending id
  std::vector<int64_t> starlist;  // stars of each scene of the section, 0 for one not yet won
  std::vector<protocol::FireRaidChoice> choise;  // the offers of a choice due, else empty

  static FireRaidData New(const protocol::FireRaidInfoReply& reply);

  bool Ended() const { return reset == 1 || nextscene > kScenes; }
  // The section of a scene, from 1, and the first scene of it.
  static int64_t SectionOf(int64_t scene) { return (scene - 1) / kSectionScenes + 1; }
  static int64_t FirstSceneOf(int64_t scene) { return (scene - 1) / kSectionScenes * kSectionScenes + 1; }
  int64_t Section() const { return SectionOf(scene); }
  int64_t FirstScene() const { return FirstSceneOf(scene); }
  // The battle's background of a scene, 1 to 5 by section.
  static int64_t BackgroundOf(int64_t scene) { return (SectionOf(scene) - 1) % kBackgrounds + 1; }
  // The place (from 1) of the section's first scene not yet won; nothing when all are.
  std::optional<int64_t> FirstOpenCell() const;
  // The stars of the section's scenes won before `scene` (the cells before the current one).
  int64_t StarsBefore() const;
  // Cleared scenes the ended view names: the last scene when all are cleared, else the one before.
  int64_t Beaten() const { return nextscene > kScenes ? scene : scene - 1; }
  int64_t ResetPrice() const { return left * kResetPrice; }
};

}  // namespace client
