// Owned relics with their refine points and bonuses, and the legendary hero a relic summons.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class RecordRows;

struct LegendBean {
  int64_t id = 0;  // the legendary hero ("hero" on the wire)
  int64_t level = 1;
  int64_t wakeLevel = 0;
  std::map<int64_t, double> wakeAttrs;  // attribute id -> awakening bonus
  std::vector<int64_t> addHeroes;       // heroes the awakening bonuses reach

  static LegendBean New(const host::Json& relic, const RecordRows& rows, host::LogSink& sink);
  static LegendBean NewBasic(int64_t heroId, const RecordRows& rows, host::LogSink& sink);
  void AddLevel(const RecordRows& rows, host::LogSink& sink, int64_t n = 1);
  void AddWakeLevel(const RecordRows& rows, host::LogSink& sink, int64_t n = 1);
  void Rebuild(const RecordRows& rows, host::LogSink& sink);
};

struct HolyBean {
  static constexpr std::size_t kPoints = 12;
  int64_t id = 0;
  int64_t star = 0;
  int64_t exp = 0;
  int64_t level = 1;
  std::array<int64_t, kPoints> attrs{};                     // refine points, positions 1 to 12
  int64_t refiningCount = 0;                                // "count" on the wire
  std::map<int64_t, double> baseAttrs;                      // bonuses for every hero
  std::map<int64_t, std::map<int64_t, double>> extraAttrs;  // hero id -> bonuses for that hero
  std::optional<LegendBean> legend;

  // From a wire relic; nothing (with its line) when it has no whole-number id.
  static std::optional<HolyBean> New(const host::Json& relic, const RecordRows& rows, host::LogSink& sink);
  static HolyBean NewBasic(int64_t id, const RecordRows& rows, host::LogSink& sink);
  void AddStar(int64_t n = 1) { star += n; }
  void SetLevel(const RecordRows& rows, host::LogSink& sink, int64_t newLevel = 1, int64_t newExp = 0);
  // One refine as the server reports it: `up` 0 is an exp refine, 1 to 12 a refine point.
  void Refine(const RecordRows& rows, host::LogSink& sink, int64_t up, bool activate);
  void ActivateLegend(const RecordRows& rows, host::LogSink& sink);
  bool AddLegendLevel(const RecordRows& rows, host::LogSink& sink, int64_t n = 1);
  bool AddLegendWakeLevel(const RecordRows& rows, host::LogSink& sink, int64_t n = 1);
  void Rebuild(const RecordRows& rows, host::LogSink& sink);
};

}  // namespace client
