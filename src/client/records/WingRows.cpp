// The wing tables as the wing screens read them.
#include "client/records/WingRows.h"

#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Key 7 with fields x and y missing ends the line in "7 lacks x,y".
void WingTables::Lacks(std::string_view line, int64_t key, const std::string& fields) const {
  sink_.LogError(std::string(line) + host::FormatNumber(key) + " lacks " + fields);
}

template <class Row>
const Row* WingTables::Whole(const Row* row, std::string_view line, int64_t key) const {
  // A null row passes through without a second line, as the lookup reports its own misses for
  // these tables. Callers thus get either a row with nothing lacking or null.
  if (!row || row->lacks.empty()) return row;
  std::string fields;
  for (const auto& f : row->lacks) fields += (fields.empty() ? "" : ",") + f;
  Lacks(line, key, fields);
  return nullptr;
}

const WingsRow* WingTables::Wings(int64_t id) const {
  return Whole(rows_.Wings(id), "Parser.GetWings error,id:", id);
}

// Checks just the columns of the asked quality instead of going through `Whole`, so a level row
// with gaps under another quality still serves this one. Nothing comes back when the row, the
// quality's column or one of its five values is missing.
std::optional<WingLevelColumns> WingTables::Wingsatt(int64_t level, int64_t quality) const {
  const WingsattRow* row = rows_.Wingsatt(level);
  if (!row) return std::nullopt;
  const auto column = WingQualityColumn(quality);
  if (!column) {
    Lacks("Parser.GetWingsatt error,id:", level, "the columns of quality " + host::FormatNumber(quality));
    return std::nullopt;
  }
  const auto& att = row->byQuality[*column];
  const auto& cost = row->cost[*column];
  // All five values are dereferenced at the end, so each must be present before that point.
  if (!att[0] || !att[1] || !att[2] || !cost[0] || !cost[1]) {
    // Indexed by the column, which must therefore stay within 0 to 2.
    static constexpr char kSet[] = {'a', 'b', 'c'};
    std::string fields;
    // Builds the names of the missing fields, with the column counted from 0 and the place from 1.
    // In column 1, a missing first attribute and second cost give "att11,costb2".
    for (int i = 0; i < 3; ++i)
      if (!att[i])
        fields += (fields.empty() ? "att" : ",att") + std::to_string(*column) + std::to_string(i + 1);
    for (int i = 0; i < 2; ++i)
      if (!cost[i])
        fields += std::string(fields.empty() ? "cost" : ",cost") + kSet[*column] + std::to_string(i + 1);
    Lacks("Parser.GetWingsatt error,id:", level, fields);
    return std::nullopt;
  }
  return WingLevelColumns{*att[0], *att[1], *att[2], *cost[0], *cost[1]};
}

const WinggrowRow* WingTables::Winggrow(int64_t fly) const {
  return Whole(rows_.Winggrow(fly), "Parser.GetWinggrow error,id:", fly);
}

const WingcastRow* WingTables::Wingcast(int64_t cast) const {
  return Whole(rows_.Wingcast(cast), "Parser.GetWingcast error,id:", cast);
}

const WinginsRow* WingTables::Wingins(int64_t level) const {
  return Whole(rows_.Wingins(level), "Parser.GetWingins error,id:", level);
}

const GemupRow* WingTables::Gemup(int64_t level) const {
  return Whole(rows_.Gemup(level), "Parser.GetGemup error,id:", level);
}

const GemattRow* WingTables::Gematt(int64_t gem) const {
  return Whole(rows_.Gematt(gem), "Parser.GetGematt error,id:", gem);
}

const WinddesRow* WingTables::Winddes(int64_t cell) const {
  // The line carries the accessor's spelling, `GetWingDes`, which differs from the lookup's name
  // `Winddes`.
  return Whole(rows_.Winddes(cell), "Parser.GetWingDes error,id:", cell);
}

}  // namespace client
