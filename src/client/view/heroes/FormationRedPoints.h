// The line-up screen's red-dot rules (FormationRedPoints) and what they keep from the module's load on: the
// "Formation" flag's feeder with its listeners, the part of the rules the last event asked for, and each
// hero's answers kept until what they read changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client/view/common/RedPointFeeder.h"
#include "client/view/heroes/Open.h"
#include "host/Forward.h"
#include "host/core/Lifetime.h"

namespace client {

struct HeroBean;

// What an event of the module-load triggers asks to be computed before the flag is announced; the parts
// asked for during one message are computed once at its end.
struct FormationDotParts {
  static constexpr unsigned kStrip = 1, kAdjust = 2, kFashion = 4;
  static constexpr unsigned kTotal = kStrip | kAdjust;
};

// The strip and assists test: whether any dot is on, and the container child of the first empty item
// (or 5, the assists item) with one.
struct FormationScrRed {
  bool any = false;
  std::optional<int64_t> index;
};

// An answer kept until one of its inputs changes; none until first asked.
template <class T>
struct DotMemo {
  std::optional<T> value;
  template <class F>
  const T& Get(F&& compute) {
    if (!value) value = compute();
    return *value;
  }
  void Reset() { value.reset(); }
};

// The fields of a line-up record that its tests read: an entry whose record differs is computed again.
struct FormationHeroKey {
  struct Piece {
    std::optional<int64_t> eid;
    int64_t id = 0, level = 0, grade = 0, gradeexp = 0;
    bool operator==(const Piece&) const = default;
  };
  int64_t id = 0, level = 0, grade = 0, fate = 0, gift = 0;
  std::array<int64_t, 4> runes{};
  std::array<Piece, 6> gear{};
  bool operator==(const FormationHeroKey&) const = default;
};
FormationHeroKey FormationKeyOf(const HeroBean& hero);

// What the next breakthrough asks of the counts and the bag, as the hero's row says.
struct FormationGradeNeed {
  int64_t gold = 0, stones = 0, jade = 0, copies = 0;
  std::optional<int64_t> essence;
};
// What a treasure's next refine step asks: stones and gold, and whether the bag holds the clean copies.
struct FormationTreNeed {
  int64_t stones = 0, gold = 0;
  bool copies = false;
};
// The gold of a step; `always` a step that is open whatever the gold.
struct FormationGoldNeed {
  bool always = false;
  int64_t gold = 0;
};

// One hero's answers, by the inputs each reads besides the hero's own record and the lord level (a change
// of either computes the whole entry again). Gold and counts are never kept in them: what a step asks of
// them is, and is checked again at each computation.
struct FormationHeroDots {
  FormationHeroKey key;
  DotMemo<std::optional<int64_t>> levelGold;             // the tables
  DotMemo<std::optional<FormationGradeNeed>> gradeNeed;  // the tables
  DotMemo<int64_t> copies;                               // the bag's heroes
  DotMemo<bool> power;                                   // the bag's heroes and the strip
  DotMemo<std::optional<int64_t>> fateStones;            // the tables
  DotMemo<bool> gift;                                    // the counts in `giftReads`
  std::vector<int64_t> giftReads;
  struct Slot {
    DotMemo<std::optional<FormationGoldNeed>> strGold;  // the tables
    DotMemo<bool> best;                                 // the bag's pieces
    DotMemo<std::optional<FormationTreNeed>> treNeed;   // the tables and the bag's pieces
  };
  std::array<Slot, 6> slots;
  std::size_t computations = 0;  // how often the entry was computed afresh
};

// Every answer the dots keep, and the inputs as they were when they were kept.
struct FormationDotCache {
  std::map<int64_t, FormationHeroDots> heroes;  // by hid
  const void* pack = nullptr;
  int64_t lord = -1;
  uint64_t herosRev = 0, equipsRev = 0, countsRev = 0;
  std::vector<int64_t> stripIds;                    // the strip's hero ids the power test reads
  std::vector<std::pair<int64_t, int64_t>> counts;  // (id, count) as last read
  // The bag's pieces: one for a slot position 1..6; a clean low treasure.
  std::array<DotMemo<bool>, 6> bagHasSlot;
  DotMemo<bool> cleanLowTreasure;
  // The bag's heroes: whether one is outside a list of hero ids, by list.
  std::vector<std::pair<std::vector<int64_t>, bool>> offList;
  // The outfit test, with the gold, worn outfit and level it read.
  DotMemo<bool> fashion;
  std::array<int64_t, 3> fashionKey{};
  // The lord level that opens each strip position and assist slot (the tables' rows 1..11).
  std::array<DotMemo<std::optional<int64_t>>, 12> teamLevels;
  // The adjust button's steps, with the line-up levels they were read for.
  DotMemo<std::vector<AdjustStep>> adjustSteps;
  std::vector<int64_t> adjustLevels;
};

struct FormationRedPointsState {
  std::unique_ptr<RedPointFeeder> feeder;
  unsigned parts = 0;  // FormationDotParts asked for since the last computation
  FormationDotCache cache;
  host::Lifetime life;  // the module-load listeners
};

class FormationPanel;
class FormationDotReader;
struct EquipBean;

// The line-up's red dots: the tests of each growth step, the kept answers and the "Formation" flag.
class FormationRedPoints : public FormationRedPointsState {
public:
  explicit FormationRedPoints(FormationPanel& panel);
  ~FormationRedPoints();
  FormationRedPoints(const FormationRedPoints&) = delete;
  FormationRedPoints& operator=(const FormationRedPoints&) = delete;

  bool JudgeLevelUpRedPoint(const HeroBean& hero);
  bool JudgeGradeUpRedPoint(const HeroBean& hero);
  bool JudgeEquipRedPoint(const HeroBean& hero, bool show);
  bool JudgeFateRedPoint(const HeroBean& hero);
  bool JudgeGiftRedPoint(const HeroBean& hero);
  bool JudgePowerRedPoint(const HeroBean& hero) const;
  bool FlushFahsionRedPoint() const;
  // What each test asks, from the tables, the hero's record and the lord level (none: the step cannot be
  // taken whatever the counts), or from a scan of the bag; the tests check it against the counts.
  std::optional<int64_t> LevelGoldNeed(const HeroBean& hero) const;
  std::optional<FormationGradeNeed> GradeNeed(const HeroBean& hero) const;
  std::optional<int64_t> FateNeed(const HeroBean& hero) const;
  bool GiftTest(const HeroBean& hero, const std::function<int64_t(int64_t)>& count) const;
  std::optional<FormationGoldNeed> EquipStrNeed(const EquipBean& piece) const;
  std::optional<FormationTreNeed> TreGradeNeed(const EquipBean& piece) const;
  bool BagHasCleanLowTreasure() const;
  // The kept answers, brought up to the player state first (what changed since is dropped).
  FormationDotCache& DotCache();
  // How often the hero's entry was computed afresh (its record changed, or everything was read again).
  std::size_t HeroDotComputations(int64_t hid) const;
  bool FlushTabsRedPoint(const HeroBean& hero);
  // The same over the inputs of one computation (the strip's reads them once for all its heroes).
  bool TabsRedPoint(FormationDotReader& reader, const HeroBean& hero);
  // With `wanted`: the container child of the first empty item or assist slot with a dot.
  std::optional<int64_t> FlushScrRedPoint(bool wanted);
  bool FlushAdjustRedPoint();
  bool FlushTotalRedPoint();
  void InitRedPoint();
  // The gear tests the overlay's equipment details page uses too.
  bool GetEquipStr(const EquipBean& piece) const;
  bool GetEquipGrade(const EquipBean& piece) const;
  bool GetTreStr(const EquipBean& piece) const;
  bool GetTreGrade(const EquipBean& piece) const;
  bool GetBestEquip(const EquipBean& piece) const;
  bool GetBestTre(const EquipBean& piece) const { return GetBestEquip(piece); }
  // Whether a bag treasure can feed a treasure's strengthening (an exp treasure, or a clean low one).
  bool GetExpTre() const;
  // The strip and assists test behind FlushScrRedPoint.
  FormationScrRed JudgeScrRedPoint(bool wanted);
  // The parts of the "Formation" flag an item change asks for (FormationDotParts), none for others.
  unsigned DotPartsOfItem(int64_t id) const;
  // Adds parts to the next computation; true when there are any.
  bool AskDot(unsigned parts);
  // The flag as last announced; none before the first computation.
  std::optional<bool> FormationFlag() const;
  bool ComputeFormationDot();

private:
  friend class FormationPanel;
  friend class FormationDotReader;
  // The rules heard from the module's load, shown or not.
  void Load();

  FormationPanel& p_;
};

}  // namespace client
