// The wing tables as the wing screens read them: the gem ids, the column set of a wing quality, and the
// lookups that give a row only when it holds every field the screens read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/RecordRows.h"

namespace host {
class LogSink;
}

namespace client {

// Gems are plain items 26k01 to 26k12: the digits 26, a kind digit k (0 to 7), then the level.
namespace gems {
inline constexpr int64_t kFirst = 26001;
inline constexpr int64_t kLast = 26712;
inline constexpr int64_t kTopLevel = 12;  // not composed further
inline constexpr int64_t kFeeFrom = 8;    // levels from here pay a fee to compose
// Every item of the span counts as a gem, as the screens count them.
constexpr bool IsGem(int64_t id) { return id >= kFirst && id <= kLast; }
constexpr int64_t Level(int64_t id) { return id % 100; }
constexpr int64_t Kind(int64_t id) { return id / 100 % 10; }
// The gem of the same kind one level higher.
constexpr int64_t Next(int64_t id) { return id + 1; }
}  // namespace gems

// The column set of a wing quality in Wingsatt: 0, 1, 2 for qualities 3, 4, 5; nothing for another.
constexpr std::optional<int> WingQualityColumn(int64_t quality) {
  if (quality < 3 || quality > 5) return std::nullopt;
  return static_cast<int>(quality - 3);
}

// The gem slots a wing opens: its `slot`, kept to 1 to 6 (a wing record always has six).
constexpr int64_t OpenSlots(const WingsRow& row) { return row.slot < 1 ? 1 : row.slot > 6 ? 6 : row.slot; }

// A wing level's bonus and step cost in the column set of one quality.
struct WingLevelColumns {
  double life = 0, attack = 0, defence = 0;
  double stones = 0, gold = 0;
};

// Each lookup gives the row, or null after one error line: the accessor's line for a key without a row
// (written by the registry), and the same line followed by the fields for a row that lacks a field the
// screens read ("Parser.GetWinggrow error,id:7 lacks cost"), so a page treats both as a missing row.
class WingTables {
public:
  WingTables(const RecordRows& rows, host::LogSink& sink) : rows_(rows), sink_(sink) {}

  const WingsRow* Wings(int64_t id) const;
  // The level's columns of the wing's quality; nothing for a quality without columns or a row without
  // all five.
  std::optional<WingLevelColumns> Wingsatt(int64_t level, int64_t quality) const;
  const WinggrowRow* Winggrow(int64_t fly) const;
  const WingcastRow* Wingcast(int64_t cast) const;
  const WinginsRow* Wingins(int64_t level) const;
  const GemupRow* Gemup(int64_t level) const;
  const GemattRow* Gematt(int64_t gem) const;
  const WinddesRow* Winddes(int64_t cell) const;

private:
  template <class Row>
  const Row* Whole(const Row* row, std::string_view line, int64_t key) const;
  void Lacks(std::string_view line, int64_t key, const std::string& fields) const;

  const RecordRows& rows_;
  host::LogSink& sink_;
};

}  // namespace client
