// The arena's two popups over the ranking: the ladder's best players with what each place's tier pays,
// the own place and the next tier to reach; and the line-up view of a ranked player, its lord and heroes
// with their levels and, for the one selected, its model, coloured name with grade, class, camp and grade
// marks, and its six gear slots with their quality effects. Both read the server's records only.
//
// The ranking list, the viewed player and the selection live while the arena is shown (Forget drops
// them). Models are kept by look for the whole run (ModelShowcase: a look shown before is shown again,
// never loaded twice) and the gear effects come from one pool (EffectPool), moved between the pool and
// the cells. Rows and cells are the layout's own: fifty ranking rows, five hero cells, six gear cells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/records/ArenaRecords.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/ModelShowcase.h"
#include "host/Forward.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

// The reward tiers of the arena's configuration, best first: each tier's worst place and what it pays.
struct ArenaTiers {
  struct Tier {
    int64_t worst = 0;  // the worst place (from 1) the tier covers
    int64_t honor = 0;  // element 2 of `rankreward`
    int64_t gems = 0;   // element 4
  };
  std::vector<Tier> tiers;

  // Rows 1 to 9, read once; a missing row ends the list there (its accessor writes the line).
  static ArenaTiers Read(Client& c);
  // The tier (from 1) of a place (from 1); none beyond the last tier.
  std::optional<int64_t> TierOf(int64_t place) const;
  const Tier* At(std::optional<int64_t> tier) const;
};

class ArenaRanking {
public:
  static constexpr std::size_t kRows = 50, kHeroCells = 5, kEquipCells = 6;
  static constexpr int64_t kDefaultLord = 90010;

  // What the arena hands in: the tiers, its own place (none before its state came) and whether the
  // showing that asked for the ranking is still on.
  struct Context {
    std::function<const ArenaTiers&()> tiers;
    std::function<std::optional<int64_t>()> ownPlace;
    std::function<uint64_t()> showing;  // 0 while hidden
  };

  ArenaRanking(Client& c, const host::Lifetime& life, Context context);

  // Binds "Ranking" and "Lineup" of the arena's binder and their pools.
  void Bind(host::Binder& b, host::NodeRef effectPool, host::NodeRef modelPool);
  // The ranking button: asks for the ranking under `guard` and shows the popup with the reply.
  void Open(RequestGuard& guard);
  // A ranking row's button: the line-up of the entry at that position (from 0).
  void View(std::size_t position);
  // The head (0) or the k-th hero cell (k) of the line-up view.
  void Select(std::size_t index);
  void CloseRanking();
  void CloseLineup();
  // Both popups hidden, the list, the viewed player and the selection forgotten.
  void Forget();

  const std::vector<ArenaPeer>& ranks() const { return ranks_; }
  std::optional<std::size_t> viewed() const { return viewed_; }
  std::optional<std::size_t> selected() const { return selected_; }
  const EffectPool& effects() const { return effects_; }
  const ModelShowcase& models() const { return models_; }

private:
  struct IconCell {
    host::NodeRef node, select;
    host::Ref<host::Image> frame, icon;
    host::Ref<host::Text> level;
  };
  struct EquipCell {
    host::NodeRef node, fx;
    host::Ref<host::Image> frame, icon;
    host::Ref<host::Text> name, level;
  };
  struct RankRow {
    host::NodeRef node;
    host::Ref<host::Image> frame, icon;
    host::Ref<host::Text> level, name, honor, gems;
  };
  struct PayTexts {
    host::NodeRef node;
    host::Ref<host::Text> place, honor, gems;
  };

  void Fill(std::vector<ArenaPeer> ranks);
  void FillOwnAndGoal();
  void ShowPortrait(IconCell& cell, int64_t heroId, std::optional<int64_t> quality);
  void ShowEquips(const std::vector<ArenaPeerEquip>& equips);
  void ShowEffect(EquipCell& cell, std::optional<int64_t> quality);
  const ArenaPeer* Viewed() const;
  host::Sprite FrameSprite(std::optional<std::string> key) const;

  Client& client_;
  Context context_;
  EffectPool effects_;
  ModelShowcase models_;
  std::vector<ArenaPeer> ranks_;
  std::optional<std::size_t> viewed_, selected_;

  host::NodeRef ranking_, lineup_, heroList_, model_, typeNode_, groupNode_, holy_, god_;
  std::array<RankRow, kRows> rows_;
  PayTexts own_, goal_;
  IconCell head_;
  std::array<IconCell, kHeroCells> heroes_;
  std::array<EquipCell, kEquipCells> equips_;
  host::Ref<host::Text> name_;
  host::Ref<host::Image> type_, group_, grade_;
};

}  // namespace client
