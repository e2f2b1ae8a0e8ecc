// The attribute engine: a hero's attribute set from its own growth, its gear and the line-up, and its
// final whole-number attributes and battle power.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/records/RecordRows.h"

namespace host {
class LogSink;
}

namespace client {

struct HeroBean;
class HerosBean;

// What the engine reads besides the records: the configuration rows and where error lines go.
struct AttrContext {
  const RecordRows& tables;
  host::LogSink& log;
};

// Steps 2 to 6 of the second stage (statue, suits, artifacts, relics, engraving) as one list in the order
// they apply, gathered once per state of the line-up, so that each battle hero's computation walks a list
// instead of the records' maps and rows.
struct LineupBonus {
  enum class Kind : uint8_t {
    Statue,
    Suit,
    Part,
    PartExtra,
    Artifact,
    RelicBase,
    RelicExtra,
    Legend,
    Engraving
  };
  Kind kind = Kind::Statue;
  int64_t id = 0;
  double value = 0;
  // PartExtra, RelicExtra and Legend reach only these heroes: `heroesCount` ids of `LineupBonuses::heroes`
  // from `heroesFrom`.
  uint32_t heroesFrom = 0;
  uint32_t heroesCount = 0;
  // Resolved when gathered: whether the source accepts the id, and the one or two fields of the attribute
  // set it adds `add` to (`value`, or `value` / 100 for the hundredths of a percent).
  bool accepted = false;
  uint8_t field1 = 0;
  uint8_t field2 = 0;  // kNoField when one field
  double add = 0;
  static constexpr uint8_t kNoField = 0xff;
};
struct LineupBonuses {
  // One add to one field of the attribute set, for every hero or for the heroes listed.
  struct FieldAdd {
    double add = 0;
    uint32_t heroesFrom = 0;
    uint32_t heroesCount = 0;
  };
  static constexpr std::size_t kFieldCount = 15;

  std::vector<LineupBonus> list;  // every bonus in the order it applies
  // The accepted bonuses by field, each field's adds in the order of `list`: the fields are independent
  // sums, so adding field by field gives the same figures as adding in list order.
  std::array<std::vector<FieldAdd>, kFieldCount> byField;
  std::vector<LineupBonus> refused;  // ids the source does not accept, in order, for their error lines
  std::vector<int64_t> heroes;
};
// Missing rows (a statue stage, an artifact part's row) write their line here, once per gathering.
LineupBonuses GatherLineupBonuses(const HerosBean& lineup, const AttrContext& ctx);

// Gathers a fresh attribute set for the hero and stores it as its `attribute`. With the line-up record
// (a hero in a battle position) the gear and line-up sources apply too; without it (bag, assists) only
// the hero's own. A stop writes its line and leaves the hero as it was: the answer is then false. With
// `compute` a stored set goes straight on to `ComputeAttr`.
bool RebuildSelf(HeroBean& hero, const HerosBean* lineup, bool compute, const AttrContext& ctx);

// Adds the line-up-wide bonuses (with the record), scales the rates and stores the finals and `power`.
// Runs once per fresh set: a second run would add and scale again.
void ComputeAttr(HeroBean& hero, const HerosBean* lineup, const AttrContext& ctx);

// Steps 8 and 9 alone: the finals and `power` from a computed set and the hero's level (no set, nothing).
void ComputeFinals(HeroBean& hero, const AttrContext& ctx);

}  // namespace client
