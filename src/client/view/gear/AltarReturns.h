// What the altar gives back for a choice, as pure functions of the chosen records and a row source: the
// ordered (id, count) list its confirm popup shows (and, for a wing, what is credited).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/records/EquipBean.h"
#include "client/records/HeroBean.h"

namespace client {

class Parser;

namespace altar {

struct Award {
  int64_t id = 0;
  int64_t count = 0;
  bool operator==(const Award&) const = default;
};
using Awards = std::vector<Award>;

inline constexpr int64_t kGold = 11, kPrestige = 18, kGiftStone = 40, kGradeStone = 50, kFateStone = 70,
                         kTreStone = 71, kWingUpStone = 110, kWingFlyStone = 112, kWingGodCast = 113,
                         kGradeJade = 150, kOrangeWakeStone = 155, kRedWakeStone = 156;
inline constexpr int64_t kExpTreLow = 22, kExpTreAdv = 23;
inline constexpr int64_t kExpTreLowExp = 2500, kExpTreAdvExp = 10000;

// The rows the previews read, typed. Each lookup gives nothing for a key without a row, after the row
// accessor's own line; the part of the preview that needed it is left out.
struct HeroReturnRow {
  int64_t quality = 0;
  int64_t type = 0;
  std::vector<std::pair<int64_t, int64_t>> soul;  // (item, count)
};
struct HeroBreakCost {
  int64_t stones = 0, copies = 0, jade = 0;     // `cost2`, `cost3`, `cost6`
  int64_t stones6 = 0, copies6 = 0, jade6 = 0;  // quality 6: `cost101`, `cost102`, `cost103`
};
struct GiftCost {
  int64_t stones = 0;                     // `gradecost`
  std::vector<int64_t> runes12, runes34;  // the rune ids of `fwcost1` and `fwcost2`
};
struct ItemReturnRow {
  int64_t quality = 0;
  int64_t sell = 0;  // the second element of `price`
};
struct TreRefineCost {
  int64_t stones = 0, gold = 0, copies = 0;
};
struct WingReturnRow {
  int64_t quality = 0;
  std::vector<int64_t> cost;  // the copies by star from 1
};
struct WingLevelCost {
  int64_t stones = 0, gold = 0;
};

class ReturnRows {
public:
  virtual ~ReturnRows() = default;
  virtual const HeroReturnRow* Hero(int64_t id) const = 0;
  virtual std::optional<int64_t> HeroUp(int64_t level, int64_t quality) const = 0;
  virtual const HeroBreakCost* HeroBreak(int64_t grade) const = 0;
  virtual std::optional<int64_t> StateUp(int64_t fate) const = 0;
  virtual const GiftCost* Gift(int64_t level) const = 0;
  virtual const ItemReturnRow* Item(int64_t id) const = 0;
  virtual std::optional<int64_t> EquStr(int64_t level, int64_t quality) const = 0;
  virtual std::optional<int64_t> EquRe(int64_t grade, int64_t quality) const = 0;
  // (orange, red) awakening stones of a piece at that awakening level; none without a row.
  virtual std::optional<std::pair<int64_t, int64_t>> EquAdd(int64_t wake) const = 0;
  virtual std::optional<int64_t> TreStr(int64_t level, int64_t quality) const = 0;
  virtual const TreRefineCost* TreRe(int64_t grade) const = 0;
  virtual const WingReturnRow* Wing(int64_t id) const = 0;
  virtual std::optional<WingLevelCost> WingLevel(int64_t level, int64_t quality) const = 0;
  virtual std::optional<WingLevelCost> WingFly(int64_t grow) const = 0;
  virtual std::optional<int64_t> WingCast(int64_t cast) const = 0;
};

// A chosen wing, copied from the bag.
struct WingChoice {
  int64_t id = 0;
  int64_t eid = 0;
  int64_t level = 0, grade = 0, grow = 0, cast = 0;
  std::vector<int64_t> rubies;
};

Awards HeroDecompose(const std::vector<const HeroBean*>& heroes, const ReturnRows& rows);
Awards EquipDecompose(const std::vector<const EquipBean*>& pieces, const ReturnRows& rows);
Awards HeroRebirth(const HeroBean& hero, const ReturnRows& rows);
Awards TreasureRebirth(const EquipBean& treasure, const ReturnRows& rows);
// Nothing for a wing whose quality is not 3 to 5 (`qualityFault` set: the caller writes the line).
Awards WingDecompose(const WingChoice& wing, const ReturnRows& rows, bool* qualityFault = nullptr);

// The stones 33, 32, 31, 30 (worth 50, 25, 10 and 5) that `exp` refining exp turns into, greedily, one
// more stone 30 for a rest of 1 to 4.
std::array<int64_t, 4> RefineStones(int64_t exp);

// The rows from the configuration tables, each decoded once at its first use and kept.
class ParserReturnRows final : public ReturnRows {
public:
  explicit ParserReturnRows(const Parser& parser);
  ~ParserReturnRows() override;
  const HeroReturnRow* Hero(int64_t id) const override;
  std::optional<int64_t> HeroUp(int64_t level, int64_t quality) const override;
  const HeroBreakCost* HeroBreak(int64_t grade) const override;
  std::optional<int64_t> StateUp(int64_t fate) const override;
  const GiftCost* Gift(int64_t level) const override;
  const ItemReturnRow* Item(int64_t id) const override;
  std::optional<int64_t> EquStr(int64_t level, int64_t quality) const override;
  std::optional<int64_t> EquRe(int64_t grade, int64_t quality) const override;
  std::optional<std::pair<int64_t, int64_t>> EquAdd(int64_t wake) const override;
  std::optional<int64_t> TreStr(int64_t level, int64_t quality) const override;
  const TreRefineCost* TreRe(int64_t grade) const override;
  const WingReturnRow* Wing(int64_t id) const override;
  std::optional<WingLevelCost> WingLevel(int64_t level, int64_t quality) const override;
  std::optional<WingLevelCost> WingFly(int64_t grow) const override;
  std::optional<int64_t> WingCast(int64_t cast) const override;

private:
  struct Cache;
  const Parser& parser_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace altar
}  // namespace client
