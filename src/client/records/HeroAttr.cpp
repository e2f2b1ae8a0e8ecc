// The attribute engine. Every sum is taken in the order the sources are listed here and every map is
// walked by ascending key, so a hero's power is the same on every run and machine; this file is built
// without floating-point contraction for the same reason.
#include "client/records/HeroAttr.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

#include "client/records/HeroBean.h"
#include "client/records/HerosBean.h"
#include "client/records/ItemIds.h"
#include "client/records/RecordRows.h"
#include "host/core/Log.h"

namespace client {
namespace {

// Turns a hero's table rows, gear and line-up into one attribute set, then into whole-number
// totals and power. RebuildSelf fills the set from the hero's own sources and, given a line-up,
// from gear, bonds, position and wing. ComputeAttr then adds the auras kept in the battle heroes'
// sets and the shared bonuses of GatherLineupBonuses, and scales the rates to fractions for
// ComputeFinals. Auras are read from sets already built, so the battle heroes need RebuildSelf
// before the totals of one of them are taken.
constexpr int64_t kMaxAwake = 51;        // the awakening cap
constexpr int64_t kMaxGift = 26;         // from here an awakening hero uses its second breakthrough list
constexpr int64_t kFirstHeroId = 50000;  // bond costs: piece ids below, hero ids from here

// The attribute ids one source accepts.
class IdSet {
public:
  struct Span {
    int64_t from, to;
    // Implicit on purpose of use: a bare id in an initializer list becomes a one-id span, so
    // single ids and ranges can be mixed.
    constexpr Span(int64_t id) : from(id), to(id) {}
    constexpr Span(int64_t a, int64_t b) : from(a), to(b) {}
  };
  // The ids must lie in 0 to 255, because the loop indexes the four words without a test. For the
  // constexpr sets below, an id outside that range fails to compile.
  constexpr IdSet(std::initializer_list<Span> spans) {
    for (const Span& s : spans)
      for (int64_t id = s.from; id <= s.to; ++id) bits_[id / 64] |= uint64_t{1} << (id % 64);
  }
  constexpr bool Has(int64_t id) const {
    // The range test comes first so that a negative or large id from a table never reaches the
    // array. Id 153 is bit 25 of word 2.
    return id >= 0 && id < 256 && (bits_[id / 64] >> (id % 64) & 1) != 0;
  }

private:
  uint64_t bits_[4]{};
};

// Sources of the first stage.
constexpr IdSet kBreakIds{{40, 46}, {48, 52}, 54, 55};
constexpr IdSet kFateIds{48, 49, 57, 58};
constexpr IdSet kStrengthenIds{40, 41, {43, 46}, 54, 55};
constexpr IdSet kRefineIds{40, 41, {43, 46}, 48, 49, 50, 54, 55, 57, 58};
constexpr IdSet kRefineBonusIds{40, 41, {43, 46}, 48, 49, 54, 55, 57, 58};
constexpr IdSet kAwakeIds{{43, 46}, 48, 49, 50};
constexpr IdSet kSuitIds{{43, 46}, {48, 52}, 57, 58};
constexpr IdSet kMasterIds{40, 41, 42, 51, 52, 54, 55};
constexpr IdSet kBondIds{48, 49, 50, 57, 58};
constexpr IdSet kOutfitIds{40, 41, {43, 46}, {48, 52}, 54, 55, 57, 58};
constexpr IdSet kOutfitBonusIds{23, {43, 46}, {48, 52}};
constexpr IdSet kWingBasicIds{40, 41, 42};
constexpr IdSet kWingStarIds{{40, 46}, {48, 52}, 54, 55};
constexpr IdSet kWingFlyIds{51, 52, 54, 55, 59};
constexpr IdSet kGemIds{{40, 46}, {48, 52}, 54, 55};
// Sources of the second stage.
constexpr IdSet kAuraIds{{60, 66}, {68, 72}, 75, 76};
constexpr IdSet kCampAuraIds{{80, 86}, {88, 92}};
constexpr IdSet kStatueIds{{60, 66}, {68, 72}, 75, 76};
constexpr IdSet kSuitLineupIds{{60, 66}, {68, 72}, 75, 76, 77};
constexpr IdSet kPartIds{{60, 66}, {68, 72}, {151, 153}};
constexpr IdSet kPartExtraIds{{37, 39}, {40, 46}, 51, 52, 54, 55, 59};
constexpr IdSet kArtifactIds{{60, 66}, 71, 72, 77, {151, 153}};
constexpr IdSet kRelicBaseIds{{60, 66}, {68, 72}, 75, 76, 77, {151, 153}};
constexpr IdSet kRelicExtraIds{40, 41, 42};
constexpr IdSet kEngravingIds{77, {151, 153}};

// The per-hero id table (also 37 to 39, the hundredths of a percent that artifact parts give).
void AddHero(HeroAttrSet& a, int64_t id, double v) {
  // Ids without a case change nothing and raise no error, so a caller that wants to report them
  // has to test its IdSet first, as AddHeroIf does.
  switch (id) {
    case 23:
      a.hpPer += v;
      a.atkPer += v;
      a.pdPer += v;
      a.mdPer += v;
      break;
    case 37:
      // A value of 250 adds 2.5 to a field held in percent, which ComputeAttr later turns into
      // 0.025.
      a.atkPer += v / 100;
      break;
    case 38:
      a.hpPer += v / 100;
      break;
    case 39:
      a.pdPer += v / 100;
      a.mdPer += v / 100;
      break;
    case 40:
      a.hp += v;
      break;
    case 41:
      a.atk += v;
      break;
    case 42:
      a.pd += v;
      a.md += v;
      break;
    case 43:
      a.baoji += v;
      break;
    case 44:
      a.mingzhong += v;
      break;
    case 45:
      a.shanbi += v;
      break;
    case 46:
      a.kangbao += v;
      break;
    case 48:
      a.atkPer += v;
      break;
    case 49:
      a.hpPer += v;
      break;
    case 50:
      a.pdPer += v;
      a.mdPer += v;
      break;
    case 51:
      a.hurtPer += v;
      break;
    case 52:
      a.bearPer += v;
      break;
    // Here md comes before pd, while the line-up table has pd at 75 and md at 76. The two tables
    // therefore can't be derived from each other by a fixed offset.
    case 54:
      a.md += v;
      break;
    case 55:
      a.pd += v;
      break;
    case 57:
      a.mdPer += v;
      break;
    case 58:
      a.pdPer += v;
      break;
    case 59:
      a.sudu += v;
      break;
    default:
      break;
  }
}

// The line-up id table; camp auras 80 to 92 add like the ids 20 lower.
void AddLineup(HeroAttrSet& a, int64_t id, double v) {
  // Id 88 is handled as 68 and so raises atkPer. Targets makes the same shift and has to stay in
  // step with this one.
  if (id >= 80 && id <= 92) id -= 20;
  switch (id) {
    case 60:
      a.hp += v;
      break;
    case 61:
      a.atk += v;
      break;
    case 62:
      a.pd += v;
      a.md += v;
      break;
    case 63:
      a.baoji += v;
      break;
    case 64:
      a.mingzhong += v;
      break;
    case 65:
      a.shanbi += v;
      break;
    case 66:
      a.kangbao += v;
      break;
    case 68:
      a.atkPer += v;
      break;
    case 69:
      a.hpPer += v;
      break;
    case 70:
      a.pdPer += v;
      a.mdPer += v;
      break;
    case 71:
      a.hurtPer += v;
      break;
    case 72:
      a.bearPer += v;
      break;
    case 75:
      a.pd += v;
      break;
    case 76:
      a.md += v;
      break;
    case 77:
      a.sudu += v;
      break;
    case 151:
      a.atkPer += v / 100;
      break;
    case 152:
      a.hpPer += v / 100;
      break;
    case 153:
      a.pdPer += v / 100;
      a.mdPer += v / 100;
      break;
    default:
      break;
  }
}

// The fields of the attribute set by index, for the gathered line-up bonuses.
constexpr double HeroAttrSet::*kFields[] = {
    &HeroAttrSet::hp,      &HeroAttrSet::atk,     &HeroAttrSet::pd,        &HeroAttrSet::md,
    &HeroAttrSet::sudu,    &HeroAttrSet::hpPer,   &HeroAttrSet::atkPer,    &HeroAttrSet::pdPer,
    &HeroAttrSet::mdPer,   &HeroAttrSet::baoji,   &HeroAttrSet::mingzhong, &HeroAttrSet::shanbi,
    &HeroAttrSet::kangbao, &HeroAttrSet::hurtPer, &HeroAttrSet::bearPer};
// The assertion catches a missing or extra field but not a changed order. The entries must also
// stand in the order of Field below, since its values index both kFields and the byField lists.
static_assert(std::size(kFields) == LineupBonuses::kFieldCount);
enum Field : uint8_t {
  F_hp,
  F_atk,
  F_pd,
  F_md,
  F_sudu,
  F_hpPer,
  F_atkPer,
  F_pdPer,
  F_mdPer,
  F_baoji,
  F_mingzhong,
  F_shanbi,
  F_kangbao,
  F_hurtPer,
  F_bearPer
};

// Where `AddHero` (hero table) or `AddLineup` (line-up table) puts an id: at most two fields and a
// divisor. Kept beside the two switches above, which they mirror.
struct FieldTarget {
  int64_t id;
  // Ids that feed two fields, such as 62 for pd and md, give the full amount to both. Single ones
  // carry kNoField in f2.
  uint8_t f1, f2;
  double divisor;
};
// The camp ids 80 to 92 have no rows here because Targets shifts them down before it searches.
constexpr FieldTarget kLineupTargets[] = {
    {60, F_hp, LineupBonus::kNoField, 1},
    {61, F_atk, LineupBonus::kNoField, 1},
    {62, F_pd, F_md, 1},
    {63, F_baoji, LineupBonus::kNoField, 1},
    {64, F_mingzhong, LineupBonus::kNoField, 1},
    {65, F_shanbi, LineupBonus::kNoField, 1},
    {66, F_kangbao, LineupBonus::kNoField, 1},
    {68, F_atkPer, LineupBonus::kNoField, 1},
    {69, F_hpPer, LineupBonus::kNoField, 1},
    {70, F_pdPer, F_mdPer, 1},
    {71, F_hurtPer, LineupBonus::kNoField, 1},
    {72, F_bearPer, LineupBonus::kNoField, 1},
    {75, F_pd, LineupBonus::kNoField, 1},
    {76, F_md, LineupBonus::kNoField, 1},
    {77, F_sudu, LineupBonus::kNoField, 1},
    {151, F_atkPer, LineupBonus::kNoField, 100},
    {152, F_hpPer, LineupBonus::kNoField, 100},
    {153, F_pdPer, F_mdPer, 100},
};
// Id 23 has no row, as it raises four fields and a target holds two. The kinds resolved through
// this table don't accept 23, so it is never looked up here.
constexpr FieldTarget kHeroTargets[] = {
    {37, F_atkPer, LineupBonus::kNoField, 100},
    {38, F_hpPer, LineupBonus::kNoField, 100},
    {39, F_pdPer, F_mdPer, 100},
    {40, F_hp, LineupBonus::kNoField, 1},
    {41, F_atk, LineupBonus::kNoField, 1},
    {42, F_pd, F_md, 1},
    {43, F_baoji, LineupBonus::kNoField, 1},
    {44, F_mingzhong, LineupBonus::kNoField, 1},
    {45, F_shanbi, LineupBonus::kNoField, 1},
    {46, F_kangbao, LineupBonus::kNoField, 1},
    {48, F_atkPer, LineupBonus::kNoField, 1},
    {49, F_hpPer, LineupBonus::kNoField, 1},
    {50, F_pdPer, F_mdPer, 1},
    {51, F_hurtPer, LineupBonus::kNoField, 1},
    {52, F_bearPer, LineupBonus::kNoField, 1},
    {54, F_md, LineupBonus::kNoField, 1},
    {55, F_pd, LineupBonus::kNoField, 1},
    {57, F_mdPer, LineupBonus::kNoField, 1},
    {58, F_pdPer, LineupBonus::kNoField, 1},
    {59, F_sudu, LineupBonus::kNoField, 1},
};

// The fields and divisor of an id by its table; false for an id neither table knows.
bool Targets(bool lineupTable, int64_t id, uint8_t& f1, uint8_t& f2, double& divisor) {
  if (lineupTable && id >= 80 && id <= 92) id -= 20;
  const std::span<const FieldTarget> table =
      lineupTable ? std::span<const FieldTarget>(kLineupTargets) : std::span<const FieldTarget>(kHeroTargets);
  for (const FieldTarget& t : table)
    if (t.id == id) {
      f1 = t.f1, f2 = t.f2, divisor = t.divisor;
      return true;
    }
  // On a miss f1 keeps its old value. That does no harm as long as the caller drops the bonus on
  // false, which the store step of GatherLineupBonuses does before it reads a field.
  f2 = LineupBonus::kNoField;
  divisor = 1;
  return false;
}

// False means the source doesn't accept the id and nothing was added. Some callers log that,
// others pass over it or try the id as an aura.
bool AddHeroIf(HeroAttrSet& a, const IdSet& ids, int64_t id, double v) {
  if (!ids.Has(id)) return false;
  AddHero(a, id, v);
  return true;
}
bool AddLineupIf(HeroAttrSet& a, const IdSet& ids, int64_t id, double v) {
  if (!ids.Has(id)) return false;
  AddLineup(a, id, v);
  return true;
}
// Pairs with an id outside the set are left out without a log entry.
void AddPairs(HeroAttrSet& a, const IdSet& ids, const AttrPairs& pairs) {
  for (const AttrPair& p : pairs) AddHeroIf(a, ids, p.id, p.value);
}

template <class List>
double At(const List& list, std::size_t oneBased) {
  // Index 0 and any index past the end give 0, so short table columns and a hero with fewer runes
  // than the row lists count as no gain.
  return oneBased >= 1 && oneBased <= list.size() ? static_cast<double>(list[oneBased - 1]) : 0.0;
}

// Presence is decided by eid and not by the table id; an occupied hero place is likewise known by
// hid.
bool HasPiece(const EquipBean& e) { return e.eid.has_value(); }
bool Occupied(const HeroBean& h) { return h.hid.has_value(); }

// Step 3: awakening with its runes.
void AddAwakening(HeroAttrSet& a, const HeroBean& hero, const HeroAttrRow& row, const RecordRows& tables) {
  if (row.wake != 1) return;
  int column;
  if (row.type == 1 || row.type == 2) {
    column = 0;
  } else if (row.type == 3 || row.type == 4) {
    column = 1;
  } else {
    return;
  }
  const int64_t g = hero.gift;
  // The table columns run atk, hp, pd, md, whereas growfight and attup start with hp. Changing the
  // order of these pointers would hand gains to the wrong field.
  double* gains[4] = {&a.atkUp, &a.hpUp, &a.pdUp, &a.mdUp};
  const GiftRow* cur = tables.Gift(g);
  const GiftRow* prev = g > 1 ? tables.Gift(g - 1) : nullptr;
  // The level gain comes from the row of the current gift alone, not from a sum over the rows
  // below it, and starts at gift 2.
  if (g > 1 && cur)
    for (std::size_t i = 0; i < 4; ++i) *gains[i] += At(cur->levelup[column], i + 1);
  // An empty cost takes the place of a missing row, so the loops below find no runes or gains
  // instead of reading through null.
  static const RuneCost kNone;
  const RuneCost& r = cur ? cur->fwcost[column] : kNone;
  const RuneCost& p = prev ? prev->fwcost[column] : kNone;
  // While awakening is under way, each rune of the current row counts at this row's gain once
  // inlaid, and at the previous row's gain until then. At gift 5 with only the first rune inlaid,
  // the first gain is row 5's and the others are row 4's. At gift 1 a rune not yet inlaid gives 0.
  if (g == 1 || (g > 1 && g < kMaxAwake)) {
    for (std::size_t i = 1; i <= r.runes.size(); ++i) {
      const bool inlaid = At(hero.giftrunes, i) == r.runes[i - 1];
      const double gain = inlaid ? At(r.gains, i) : (g > 1 ? At(p.gains, i) : 0.0);
      if (i <= 4) *gains[i - 1] += gain;
    }
  } else if (g >= kMaxAwake) {
    // From the cap on, no runes are compared: the gains of the row one below the gift are taken in
    // full, so gift 51 uses row 50.
    for (std::size_t i = 1; i <= 4; ++i) *gains[i - 1] += At(p.gains, i);
  }
}

// The `Equipment` rows of the worn pieces by gear slot, read once by 4a for 4b.
using GearRows = std::array<const EquipmentRow*, HeroBean::kGear>;

// 4a: strengthen, refine and awakening of every worn piece.
bool AddPieces(HeroAttrSet& a, const HeroBean& hero, const AttrContext& ctx, GearRows& rows) {
  // Empty slots must stay null, since AddSets reads this array by slot number.
  rows.fill(nullptr);
  for (std::size_t slot = 0; slot < hero.equips.size() && slot < rows.size(); ++slot) {
    const EquipBean& e = hero.equips[slot];
    if (!HasPiece(e)) continue;
    const EquipmentRow* row = rows[slot] = ctx.tables.Equipment(e.id);
    if (!row) {
      ctx.log.LogError("重構英雄錯誤->裝備強化：" + std::to_string(e.id));
      // False makes RebuildSelf give up before it stores the new set, so one unknown piece leaves
      // the hero with the earlier attributes.
      return false;
    }
    // Level 1 gives the base value alone. With a value of 100 and a gain of 20, level 4 gives 100
    // + 3 x 20 = 160.
    for (const auto& b : row->base)
      AddHeroIf(a, kStrengthenIds, b.id, b.value + static_cast<double>(e.level - 1) * b.gain);
    if (e.grade > 0) {
      for (const AttrPair& p : row->refine)
        AddHeroIf(a, kRefineIds, p.id, p.value * static_cast<double>(e.grade));
      for (const GatedValue& g : row->bonus) {
        // Stopping at the first threshold above the grade relies on the row listing its bonuses by
        // ascending threshold; a lower one placed later would be missed.
        if (g.threshold > static_cast<double>(e.grade)) break;
        AddHeroIf(a, kRefineBonusIds, g.id, g.value);
      }
    }
    // The wake level picks a single list, counted from 1, and the lists below it are not added. A
    // level beyond the table gives nothing.
    if (e.wake > 0 && static_cast<std::size_t>(e.wake) <= row->wakenadd.size()) {
      for (const AttrPair& p : row->wakenadd[e.wake - 1])
        if (!AddHeroIf(a, kAwakeIds, p.id, p.value))
          ctx.log.LogError("重構英雄錯誤->裝備覺醒：id" + std::to_string(e.id));
    }
  }
  return true;
}

// 4b: at most two equipment sets over gear slots 1 to 4.
bool AddSets(HeroAttrSet& a, const HeroBean& hero, const AttrContext& ctx, const GearRows& rows) {
  struct Set {
    std::array<int64_t, 4> members{};
    std::size_t firstSlot = 0;
    std::size_t count = 0;
  };
  std::array<Set, 2> sets;
  std::size_t found = 0;
  const std::size_t slots = std::min<std::size_t>(4, hero.equips.size());
  // A set is opened by the first worn piece, in slot order, that isn't already a member of a set
  // found earlier. This keeps two or more pieces of one suit from counting it twice.
  for (std::size_t s = 0; s < slots && found < 2; ++s) {
    const EquipBean& e = hero.equips[s];
    if (!HasPiece(e)) continue;
    const EquipmentRow* row = rows[s];  // 4a stopped the rebuild for a worn piece without its row
    if (!row) {
      ctx.log.LogError("重構英雄錯誤->套裝：" + std::to_string(e.id));
      return false;
    }
    if (row->suit.empty()) continue;
    bool taken = false;
    for (std::size_t k = 0; k < found; ++k)
      for (std::size_t m = 0; m < sets[k].count; ++m) taken = taken || sets[k].members[m] == e.id;
    if (taken) continue;
    Set set;
    // The suit list is matched slot by slot: entry j counts only if the piece worn in slot j has
    // that id. The first match also fixes the slot whose row supplies the effects.
    for (std::size_t j = 0; j < row->suit.size() && j < slots; ++j) {
      const EquipBean& w = hero.equips[j];
      if (HasPiece(w) && w.id == row->suit[j]) {
        if (set.count == 0) set.firstSlot = j;
        set.members[set.count++] = row->suit[j];
      }
    }
    // One matching piece alone is no set and doesn't use up one of the two places.
    if (set.count >= 2) sets[found++] = set;
  }
  for (std::size_t k = 0; k < found; ++k) {
    // The first member is the piece worn in its slot: its row is that slot's.
    const EquipmentRow* first = rows[sets[k].firstSlot];
    if (!first) {
      ctx.log.LogError("重構英雄錯誤->套裝效果：" + std::to_string(sets[k].members[0]));
      return false;
    }
    // The count is 2, 3 or 4 here, and unlocks the first 1, 2 or 4 effects of the row. The size
    // test in the loop covers rows with fewer.
    const std::size_t pairs = sets[k].count == 2 ? 1 : sets[k].count == 3 ? 2 : 4;
    for (std::size_t i = 0; i < pairs && i < first->suitadd.size(); ++i)
      AddHeroIf(a, kSuitIds, first->suitadd[i].id, first->suitadd[i].value);
  }
  return true;
}

// 4c: the four strengthen masters through `Resonance`.
void AddMasters(HeroAttrSet& a, const HeroBean& hero, const RecordRows& tables) {
  struct Group {
    std::size_t from, to;
    bool level;
  };
  // The slot ranges exclude their end: the first four slots by level and by grade, then the last
  // two by level and by grade. The position in this list also selects the field of a Resonance row
  // and the strMaster entry, so the order can't change by itself.
  static constexpr std::array<Group, 4> kGroups{{{0, 4, true}, {0, 4, false}, {4, 6, true}, {4, 6, false}}};
  for (std::size_t g = 0; g < 4; ++g) {
    const Group& group = kGroups[g];
    if (hero.equips.size() < group.to) continue;
    bool full = true;
    int64_t m = 0;
    for (std::size_t s = group.from; s < group.to; ++s) {
      const EquipBean& e = hero.equips[s];
      if (!HasPiece(e)) {
        full = false;
        break;
      }
      const int64_t v = group.level ? e.level : e.grade;
      // The weakest piece decides, so levels 30, 25, 40 and 28 give 25. The first slot seeds the
      // minimum, because a starting 0 would always win.
      m = s == group.from ? v : std::min(m, v);
    }
    if (!full) continue;
    auto field = [&](int64_t k) -> const ResonanceField* {
      const ResonanceRow* row = tables.Resonance(k);
      // A missing row and a row without this group's field both give null, which the walk below
      // takes as the end of the list.
      return row && row->fields[g].present ? &row->fields[g] : nullptr;
    };
    const double mv = static_cast<double>(m);
    int64_t master = 0;
    // Finds the highest master whose threshold is reached, given thresholds that rise with k. With
    // 10, 20 and 30 and a minimum of 25, step 1 passes on because 20 is reached, and step 2 stops
    // because 30 is not. Below the first threshold the master stays 0 and the group adds nothing.
    for (int64_t k = 1;; ++k) {
      const ResonanceField* f = field(k);
      if (!f) break;
      const ResonanceField* next = field(k + 1);
      if (k == 1 && mv < f->threshold) break;
      if (!next || mv < next->threshold) {
        master = k;
        break;
      }
    }
    if (master == 0) continue;
    a.strMaster[g] = master;
    // The pairs come from the reached master's row alone; those of lower masters are not added on
    // top.
    AddPairs(a, kMasterIds, field(master)->pairs);
  }
}

// 4d: the eight bonds. False when the rebuild stops.
bool AddBonds(HeroAttrSet& a, const HeroBean& hero, const HerosBean& lineup, const AttrContext& ctx) {
  // Created before the early exit below, so a hero without companions still has the eight entries,
  // all null.
  a.gkInfo.emplace();
  a.gkInfo->fill(nullptr);
  std::array<int64_t, 12> others{};
  std::size_t count = 0;
  // Battle heroes with this hero's own id are left out, so the hero can't meet its own bond.
  // Assist heroes follow in the same list, and entries past the twelfth are dropped.
  for (const HeroBean& h : lineup.heros)
    if (Occupied(h) && h.id != hero.id && count < others.size()) others[count++] = h.id;
  for (const HeroBean& h : lineup.assists)
    if (Occupied(h) && count < others.size()) others[count++] = h.id;
  // Without companions the whole step ends here, which also leaves out bonds that need nothing but
  // gear.
  if (count == 0) return true;
  const HeroSkillAttrRow* row = ctx.tables.HeroSkill(hero.id);
  if (!row) {
    ctx.log.LogError("重構英雄錯誤->緣分：" + std::to_string(hero.id));
    return false;
  }
  // Worn ids are kept as doubles because the bond costs hold their ids as doubles.
  std::array<double, HeroBean::kGear> worn{};
  std::size_t wornCount = 0;
  for (const EquipBean& e : hero.equips)
    if (HasPiece(e) && wornCount < worn.size()) worn[wornCount++] = static_cast<double>(e.id);
  auto wears = [&](double id) {
    return std::find(worn.begin(), worn.begin() + wornCount, id) != worn.begin() + wornCount;
  };
  auto among = [&](double id) {
    for (std::size_t i = 0; i < count; ++i)
      if (static_cast<double>(others[i]) == id) return true;
    return false;
  };
  for (std::size_t n = 0; n < 8; ++n) {
    const BondRow& bond = row->bonds[n];
    bool active = false;
    switch (bond.cost.kind) {
      case BondCost::Kind::List: {
        // One count per worn piece and per other hero that the list names; an empty list is never active.
        const auto& ids = bond.cost.ids;
        if (ids.empty()) break;
        auto listed = [&](double id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
        std::size_t got = 0;
        for (std::size_t i = 0; i < wornCount; ++i)
          if (worn[i] < kFirstHeroId && listed(worn[i])) ++got;
        for (std::size_t i = 0; i < count; ++i)
          if (others[i] >= kFirstHeroId && listed(static_cast<double>(others[i]))) ++got;
        // A list of two pieces and one hero needs a count of 3. Ids below 50000 are looked for
        // among the gear and the rest among the heroes, so the two kinds can't be taken for each
        // other.
        active = got >= ids.size();
        break;
      }
      case BondCost::Kind::Number: {
        const double id = bond.cost.ids.front();
        // A single id needs just one match: 50012 would be sought among the companions, 1203 among
        // the worn pieces.
        active = id < kFirstHeroId ? wears(id) : among(id);
        break;
      }
      case BondCost::Kind::Invalid:
        ctx.log.LogError("緣分數據類型錯誤：" + bond.cost.kindName);
        break;
    }
    if (!active) continue;
    // The entry for this bond then points into the HeroSkill row itself, not at a copy, so the row
    // has to outlive the hero's attribute set.
    AddPairs(a, kBondIds, bond.eff);
    (*a.gkInfo)[n] = &bond;
  }
  return true;
}

// 4e: the lord's outfit.
void AddOutfit(HeroAttrSet& a, const HeroBean& hero, const HerosBean& lineup, const RecordRows& tables) {
  if (!ids::InLordRange(hero.id) || lineup.skin == 0) return;
  const MaskAttrRow* row = tables.Mask(lineup.skin);
  if (!row) return;
  AddPairs(a, kOutfitIds, row->basic);
  const int64_t level = lineup.SkinLevel(lineup.skin);
  if (level > 0) {
    // Level 1 is covered by the basic pairs and adds no steps. The columns again run atk, hp, pd,
    // md.
    const double steps = static_cast<double>(level - 1);
    a.atk += At(row->stratt, 1) * steps;
    a.hp += At(row->stratt, 2) * steps;
    a.pd += At(row->stratt, 3) * steps;
    a.md += At(row->stratt, 4) * steps;
  }
  // Each bonus is tested on its own, so unlike the refine bonuses these need no order by
  // threshold.
  for (const GatedValue& g : row->bonus)
    if (g.threshold <= static_cast<double>(level)) AddHeroIf(a, kOutfitBonusIds, g.id, g.value);
}

// 4f: the upgrade of the hero's battle position.
void AddPosition(HeroAttrSet& a, const HeroBean& hero, const HerosBean& lineup, const AttrContext& ctx) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lineup.heros.size(); ++i)
    if (Occupied(lineup.heros[i]) && lineup.heros[i].hid == hero.hid) {
      pos = i + 1;
      break;
    }
  if (pos == 0) {
    ctx.log.LogError("重構英雄錯誤：陣位未找到");
    // A hero outside the battle places is logged but doesn't stop the rebuild; the other sources
    // still count.
    return;
  }
  const double u = At(lineup.lineups, pos);
  if (u <= 0) return;
  const LineUpRow* row = ctx.tables.LineUp(static_cast<int64_t>(pos));
  if (!row || !row->lineatt) return;
  const AttrPair& att = *row->lineatt;
  // The row's value is multiplied by the upgrade count, so 5 at upgrade 3 adds 15. These four ids
  // are the ones handled; another one is logged and adds nothing.
  switch (att.id) {
    case 44:
      a.mingzhong += att.value * u;
      break;
    case 51:
      a.hurtPer += att.value * u;
      break;
    case 52:
      a.bearPer += att.value * u;
      break;
    case 59:
      a.sudu += att.value * u;
      break;
    default:
      ctx.log.LogError("重構英雄錯誤-> 陣位屬性未找到, id:" + std::to_string(att.id));
  }
}

// 4g: the wing.
void AddWing(HeroAttrSet& a, const HeroBean& hero, const AttrContext& ctx) {
  const RecordRows& tables = ctx.tables;
  const WingBean& w = hero.wing;
  if (!w.eid) return;
  const WingsRow* row = tables.Wings(w.id);
  if (!row) return;
  AddPairs(a, kWingBasicIds, row->basic);
  double factor = 1;
  if (w.cast > 0) {
    if (const WingcastRow* cast = tables.Wingcast(w.cast)) {
      // An att4 of 20 gives a factor of 1.2. It raises the cast's own values and the level values
      // below, but not the basic pairs, stars, growth or gems.
      factor = 1 + cast->att4 / 100;
      a.hp += cast->att1 * factor;
      a.atk += cast->att2 * factor;
      a.pd += cast->att3 * factor;
      a.md += cast->att3 * factor;
    }
  }
  if (w.level > 0) {
    if (const WingsattRow* level = tables.Wingsatt(w.level)) {
      // The columns of quality q are "att" followed by (q - 3) x 10 + 1 to + 3; one the row lacks counts 0.
      const bool known = row->quality >= 3 && row->quality <= 5;
      for (int i = 0; i < 3; ++i) {
        const std::optional<double> v = known ? level->byQuality[row->quality - 3][i] : std::nullopt;
        if (!v) {
          // Rebuilds the column name for the log: quality 3 with i = 0 gives att01, quality 4 with
          // i = 1 gives att12.
          const int64_t column = (row->quality - 3) * 10 + i + 1;
          ctx.log.LogError("重構英雄錯誤：翅膀等級屬性缺少欄位 Wingsatt key:" + std::to_string(w.level) +
                           " att" + (column < 10 && column >= 0 ? "0" : "") + std::to_string(column));
          // Only the missing column is passed over; the others of the same level still count.
          continue;
        }
        if (i == 0) a.hp += *v * factor;
        if (i == 1) a.atk += *v * factor;
        // The third column feeds both pd and md with the full amount.
        if (i == 2) {
          a.pd += *v * factor;
          a.md += *v * factor;
        }
      }
    }
  }
  // Stars add up: grade 3 takes the first three entries. Growth below differs, as it takes the one
  // row of its own step.
  for (int64_t i = 1; i <= w.grade && static_cast<std::size_t>(i) <= row->stareff.size(); ++i)
    AddHeroIf(a, kWingStarIds, row->stareff[i - 1].id, row->stareff[i - 1].value);
  if (w.grow > 0)
    if (const WinggrowRow* grow = tables.Winggrow(w.grow)) AddPairs(a, kWingFlyIds, grow->skyatt);
  for (int64_t gem : w.rubies) {
    if (gem == 0) continue;
    const GemattRow* g = tables.Gematt(gem);
    if (!g) continue;
    if (g->add1) AddHeroIf(a, kGemIds, g->add1->id, g->add1->value);
    if (g->add2) AddHeroIf(a, kGemIds, g->add2->id, g->add2->value);
  }
}

std::string HeroName(const HeroAttrRow* row) { return row ? row->name : std::string(); }

// A bonus's fields and amount by the table of its kind; refused when the kind's ids or the table do not
// hold its id.
void ResolveBonus(LineupBonus& b) {
  using Kind = LineupBonus::Kind;
  // Each kind needs its case in the switch, since a kind left out would leave this null when it is
  // read below.
  const IdSet* ids = nullptr;
  bool lineupTable = true;
  switch (b.kind) {
    case Kind::Statue:
      ids = &kStatueIds;
      break;
    case Kind::Suit:
      ids = &kSuitLineupIds;
      break;
    case Kind::Part:
      ids = &kPartIds;
      break;
    case Kind::PartExtra:
      // Kinds whose ids are those of AddHero switch to the hero table here; without that, their
      // ids would not be found and the bonus would be refused.
      ids = &kPartExtraIds, lineupTable = false;
      break;
    case Kind::Artifact:
      ids = &kArtifactIds;
      break;
    case Kind::RelicBase:
      ids = &kRelicBaseIds;
      break;
    case Kind::RelicExtra:
    case Kind::Legend:
      ids = &kRelicExtraIds, lineupTable = false;
      break;
    case Kind::Engraving:
      ids = &kEngravingIds;
      break;
  }
  double divisor = 1;
  // The id has to pass the kind's own set before the table is searched. Id 151 with a value of 250
  // passes for a part and is stored as 2.5.
  b.accepted = ids->Has(b.id) && Targets(lineupTable, b.id, b.field1, b.field2, divisor);
  b.add = divisor == 1 ? b.value : b.value / divisor;
}

}  // namespace

// Resolves the line-up's shared sources once, so that ComputeAttr can add plain numbers for each
// hero. The full list keeps all bonuses, byField holds the accepted amounts and refused holds
// those to be logged.
LineupBonuses GatherLineupBonuses(const HerosBean& lineup, const AttrContext& ctx) {
  LineupBonuses out;
  using Kind = LineupBonus::Kind;
  auto store = [&](LineupBonus& b) {
    ResolveBonus(b);
    out.list.push_back(b);
    if (!b.accepted) {
      out.refused.push_back(b);
      return;
    }
    // Amounts are appended in the order of the sources, and ComputeAttr adds them in that order,
    // which keeps the rounding of each field's sum the same.
    out.byField[b.field1].push_back({b.add, b.heroesFrom, b.heroesCount});
    if (b.field2 != LineupBonus::kNoField)
      out.byField[b.field2].push_back({b.add, b.heroesFrom, b.heroesCount});
  };
  auto add = [&](Kind kind, int64_t id, double value) {
    LineupBonus b{kind, id, value};
    store(b);
  };
  auto addFor = [&](Kind kind, int64_t id, double value, const std::vector<int64_t>& heroes) {
    // The heroes of all restricted bonuses share one flat list, and a bonus keeps its start and
    // length there. The start is read before the ids are appended: with 3 ids present, a list of 2
    // gets start 3 and count 2.
    LineupBonus b{kind, id, value, static_cast<uint32_t>(out.heroes.size()),
                  static_cast<uint32_t>(heroes.size())};
    out.heroes.insert(out.heroes.end(), heroes.begin(), heroes.end());
    store(b);
  };
  // 2. The war-god statue: the first N rewards, four to a stage; a stage without its row (or with fewer
  // than four rewards) uses up its steps and adds nothing for them.
  const int64_t n = lineup.chain > 1 ? lineup.chainattr + 4 * (lineup.chain - 1) : lineup.chainattr;
  for (int64_t taken = 0, stage = 1; taken < n; ++stage) {
    const ChainRow* chain = ctx.tables.Chain(stage);
    for (std::size_t slot = 0; slot < 4 && taken < n; ++slot, ++taken)
      if (chain && slot < chain->reward.size() && chain->reward[slot])
        add(Kind::Statue, chain->reward[slot]->id, chain->reward[slot]->value);
  }
  // 3. Complete outfit suits.
  for (const auto& [key, suit] : lineup.skins.suits)
    for (const auto& [id, value] : suit.attr) add(Kind::Suit, id, value);
  // 4. Artifacts and their active parts; a part listed under two artifacts belongs to the lower key.
  std::vector<int64_t> seen;
  for (const auto& [key, artifact] : lineup.artifacts) {
    for (const auto& [partId, part] : artifact.coms) {
      if (std::find(seen.begin(), seen.end(), partId) != seen.end()) continue;
      // Marked before the level test, so a part at level 0 under the lower key still hides the
      // same part under a higher one.
      seen.push_back(partId);
      if (part.level <= 0) continue;
      // The test has to come before the loops, because the extra attributes take their hero list
      // from info.
      if (!part.info) {
        ctx.log.LogError("重構英雄錯誤：神器部件沒有配置 Artpart key:" + std::to_string(partId));
        continue;
      }
      for (const auto& [id, value] : part.attrs) add(Kind::Part, id, value);
      for (const auto& [id, value] : part.exAttrs) addFor(Kind::PartExtra, id, value, part.info->advtag);
    }
    // The level gates the artifact's own attributes alone; its active parts have already been
    // added even when the artifact is at level 0.
    if (artifact.level > 0)
      for (const auto& [id, value] : artifact.attrs) add(Kind::Artifact, id, value);
  }
  // 5. Relics: base bonuses for everyone, extras for their heroes, the legend's awakening for its list.
  for (const auto& [key, holy] : lineup.holys) {
    for (const auto& [id, value] : holy.baseAttrs) add(Kind::RelicBase, id, value);
    for (const auto& [heroId, attrs] : holy.extraAttrs)
      for (const auto& [id, value] : attrs)
        if (value > 0) addFor(Kind::RelicExtra, id, value, {heroId});
    if (holy.legend)
      for (const auto& [id, value] : holy.legend->wakeAttrs)
        addFor(Kind::Legend, id, value, holy.legend->addHeroes);
  }
  // 6. Wing engraving.
  if (lineup.ins > 0)
    if (const WinginsRow* ins = ctx.tables.Wingins(lineup.ins))
      for (const AttrPair& p : ins->insatt) add(Kind::Engraving, p.id, p.value);
  return out;
}

// Returns false when a needed row is missing, and the hero then keeps the attribute set and totals
// it had. With compute false the new set is stored but the totals stay old until ComputeAttr runs.
// Without a line-up, gear, bonds, outfit, position and wing are left out.
bool RebuildSelf(HeroBean& hero, const HerosBean* lineup, bool compute, const AttrContext& ctx) {
  const RecordRows& tables = ctx.tables;
  const HeroAttrRow* row = tables.Hero(hero.id);
  if (!row) {
    ctx.log.LogError("重構英雄錯誤->id:" + std::to_string(hero.id));
    return false;
  }
  HeroAttrSet a;
  a.hp = row->growfight[0];
  a.atk = row->growfight[1];
  a.pd = row->growfight[2];
  a.md = row->growfight[3];
  // The index is the grade itself, so grade 0 reads the first entry. A grade outside the list
  // leaves the four growth values as they were.
  if (hero.grade >= 0 && static_cast<std::size_t>(hero.grade) < row->attup.size()) {
    const Quad& up = row->attup[hero.grade];
    a.hpUp = up[0];
    a.atkUp = up[1];
    a.pdUp = up[2];
    a.mdUp = up[3];
  }
  // Has to follow the assignments above: awakening adds to the growth values, and they would
  // overwrite its gains.
  AddAwakening(a, hero, *row, tables);
  if (hero.grade > 0) {
    const HeroSkillAttrRow* skills = tables.HeroSkill(hero.id);
    if (!skills) {
      ctx.log.LogError("重構英雄錯誤->突破：" + std::to_string(hero.id));
      return false;
    }
    // The second list replaces the first one entirely, so an awakening hero at gift 26 takes all
    // its grades from breakeff2.
    const auto& list = row->wake == 1 && hero.gift >= kMaxGift ? skills->breakeff2 : skills->breakeff;
    for (int64_t i = 1; i <= hero.grade && static_cast<std::size_t>(i) <= list.size(); ++i) {
      const BreakAttr& e = list[i - 1];
      // An id this hero can use itself is added at once. The others are stored as auras, to the
      // whole line-up for 60 to 76 and to the giver's camp for 80 to 94, and take effect when
      // ComputeAttr reads them.
      if (AddHeroIf(a, kBreakIds, e.id, e.value)) continue;
      if (e.id >= 60 && e.id <= 76) {
        a.totalEff.push_back({e.id, e.value, e.id == 74 ? e.extra : std::nullopt});
      } else if (e.id >= 80 && e.id <= 94) {
        a.groupEff.push_back({row->sect, e.id, e.value, e.id == 94 ? e.extra : std::nullopt});
      }
    }
  }
  if (lineup) {
    GearRows rows;
    // AddPieces fills the rows that AddSets reads, so the two can't be swapped.
    if (!AddPieces(a, hero, ctx, rows) || !AddSets(a, hero, ctx, rows)) return false;
    AddMasters(a, hero, tables);
    if (!AddBonds(a, hero, *lineup, ctx)) return false;
    AddOutfit(a, hero, *lineup, tables);
    AddPosition(a, hero, *lineup, ctx);
    AddWing(a, hero, ctx);
  }
  const StateUpRow* fate = tables.StateUp(hero.fate);
  // The fate row is required even for a hero without a line-up.
  if (!fate) {
    ctx.log.LogError("重構英雄錯誤->境界：" + std::to_string(hero.fate));
    return false;
  }
  AddPairs(a, kFateIds, fate->bonusatt);
  // The local set is stored only here, after all steps that can fail, so a failed rebuild never
  // leaves a half-filled set behind.
  hero.attribute = std::move(a);
  if (compute) ComputeAttr(hero, lineup, ctx);
  return true;
}

void ComputeAttr(HeroBean& hero, const HerosBean* lineup, const AttrContext& ctx) {
  if (!hero.attribute) return;  // never rebuilt: no totals, power stays as it was
  // The set is changed in place: bonuses are added to it and its rates divided. One call therefore
  // belongs to one rebuild, as a second call would add and divide again.
  HeroAttrSet& a = *hero.attribute;
  if (lineup) {
    const HeroAttrRow* row = ctx.tables.Hero(hero.id);
    const int64_t camp = row ? row->sect : 0;
    // 1. Auras of every battle hero.
    for (const HeroBean& giver : lineup->heros) {
      // The hero itself is among the givers if it stands in the line-up, so its own auras reach it
      // too. Just the number fields change meanwhile, which keeps the aura lists being walked
      // intact. A giver not yet rebuilt gives nothing.
      if (!Occupied(giver) || !giver.attribute) continue;
      for (const TotalEff& e : giver.attribute->totalEff)
        if (!AddLineupIf(a, kAuraIds, e.id, e.value))
          ctx.log.LogError("重構英雄錯誤: 全體光環不能識別的id:" + std::to_string(e.id));
      for (const GroupEff& e : giver.attribute->groupEff) {
        // A camp aura reaches heroes whose sect equals the giver's; a receiver without a table row
        // counts as camp 0.
        if (e.camp != camp) continue;
        if (!AddLineupIf(a, kCampAuraIds, e.id, e.value))
          ctx.log.LogError("重構英雄錯誤: 陣營光環不能識別的id:" + std::to_string(e.id));
      }
    }
    // 2 to 6: statue, suits, artifacts, relics and engraving, gathered once for the whole line-up.
    const LineupBonuses& shared = lineup->Bonuses();
    auto reaches = [&](uint32_t from, uint32_t count) {
      const auto first = shared.heroes.begin() + from;
      return std::find(first, first + count, hero.id) != first + count;
    };
    for (std::size_t f = 0; f < LineupBonuses::kFieldCount; ++f) {
      const auto& adds = shared.byField[f];
      if (adds.empty()) continue;
      double v = a.*kFields[f];
      for (const auto& add : adds)
        if (add.heroesCount == 0 || reaches(add.heroesFrom, add.heroesCount)) v += add.add;
      a.*kFields[f] = v;
    }
    using Kind = LineupBonus::Kind;
    for (const LineupBonus& b : shared.refused) {
      // A refused bonus is reported just for heroes it would have reached.
      if (b.heroesCount > 0 && !reaches(b.heroesFrom, b.heroesCount)) continue;
      switch (b.kind) {
        case Kind::Statue:
          ctx.log.LogError("重構英雄錯誤: 戰神像屬性不能識別的id:" + std::to_string(b.id));
          break;
        case Kind::Suit:
          ctx.log.LogError("重構英雄錯誤：時裝套裝屬性不能識別的id:" + std::to_string(b.id));
          break;
        case Kind::RelicBase:
          ctx.log.LogError("重構英雄錯誤：圣物基礎屬性不能識別的id:" + std::to_string(b.id) +
                           "  重構英雄:" + HeroName(row));
          break;
        case Kind::RelicExtra:
          ctx.log.LogError("重構英雄錯誤：圣物附加屬性不能識別的id:" + std::to_string(b.id) +
                           "  重構英雄:" + HeroName(row));
          break;
        case Kind::Legend:
          ctx.log.LogError("重構英雄錯誤：傳奇英雄覺醒屬性不能識別的id:" + std::to_string(b.id) +
                           "  重構英雄:" + HeroName(row));
          break;
        default:
          break;  // parts, artifacts and engraving leave other ids out silently
      }
    }
  }
  // 7. The rates become fractions.
  a.hpPer = a.hpPer / 100;
  a.atkPer = a.atkPer / 100;
  a.pdPer = a.pdPer / 100;
  a.mdPer = a.mdPer / 100;
  a.baoji = a.baoji / 1000;
  a.mingzhong = a.mingzhong / 1000;
  a.shanbi = a.shanbi / 1000;
  a.kangbao = a.kangbao / 1000;
  a.hurtPer = a.hurtPer / 1000;
  a.bearPer = a.bearPer / 1000;
  ComputeFinals(hero, ctx);
}

// Reads the set without changing it, so it can run again on the same set, for example after a
// change of level. The rates must already be fractions.
void ComputeFinals(HeroBean& hero, const AttrContext& ctx) {
  if (!hero.attribute) return;
  const HeroAttrSet& a = *hero.attribute;
  // 8. Finals and 9. power.
  const double steps = static_cast<double>(hero.level - 1);
  // With hp 1000, growth 50, level 11 and hpPer 0.25 this gives (1000 + 10 x 50) x 1.25 = 1875. At
  // level 1 the growth adds nothing.
  const double hp = std::floor((a.hp + steps * a.hpUp) * (1 + a.hpPer));
  const double atk = std::floor((a.atk + steps * a.atkUp) * (1 + a.atkPer));
  const double pd = std::floor((a.pd + steps * a.pdUp) * (1 + a.pdPer));
  const double md = std::floor((a.md + steps * a.mdUp) * (1 + a.mdPer));
  const double rates = 1 + a.baoji + a.mingzhong + a.shanbi + a.kangbao + a.hurtPer + a.bearPer;
  // Power is taken from the rounded totals, and the six rates are summed into one factor. With hp
  // 1000, atk 200, pd 100, md 100 and rates of 0.25 in all, it is (20 + 60 + 50 + 50) x 1.25 =
  // 225.
  const double power = std::floor((hp * 0.02 + atk * 0.3 + pd * 0.5 + md * 0.5) * rates);
  constexpr double kLimit = 9e15;  // whole numbers stay exact below this
  // Must come before the casts, as converting a double outside the integer's range is undefined. A
  // total that is not a number passes the size comparisons, but it carries over into power, where
  // isfinite catches it.
  if (!std::isfinite(power) || std::fabs(power) > kLimit || std::fabs(hp) > kLimit ||
      std::fabs(atk) > kLimit || std::fabs(pd) > kLimit || std::fabs(md) > kLimit) {
    ctx.log.LogError("重構英雄錯誤：屬性不是有限數值，戰力記為0，英雄id:" + std::to_string(hero.id));
    // All five values are cleared together, so the hero shows zeros rather than a mix of old and
    // new totals.
    hero.hp = hero.atk = hero.pd = hero.md = 0;
    hero.power = 0;
    return;
  }
  hero.hp = static_cast<int64_t>(hp);
  hero.atk = static_cast<int64_t>(atk);
  hero.pd = static_cast<int64_t>(pd);
  hero.md = static_cast<int64_t>(md);
  hero.power = static_cast<int64_t>(power);
}

}  // namespace client
