// Owned relics and their legendary heroes.
#include "client/records/HolyBean.h"

#include <string>

#include "client/records/RecordRows.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// ---- legendary hero

LegendBean LegendBean::New(const host::Json& relic, const RecordRows& rows, host::LogSink& sink) {
  // The legend has no object of its own on the wire: its fields sit on the relic, so this takes
  // the same object that `HolyBean::New` reads.
  LegendBean l;
  l.id = host::AsInt(host::Field(relic, "hero")).value_or(0);
  WireFields w(relic, sink, "LegendBean", host::FormatNumber(l.id));
  l.level = w.Int("hlvl");
  l.wakeLevel = w.Int("hwlvl");
  l.Rebuild(rows, sink);
  return l;
}

// Starts from the member defaults, level 1 and awakening 0, so `Rebuild` fills in the heroes
// reached while each awakening bonus comes out as 0.
LegendBean LegendBean::NewBasic(int64_t heroId, const RecordRows& rows, host::LogSink& sink) {
  LegendBean l;
  l.id = heroId;
  l.Rebuild(rows, sink);
  return l;
}

// The level enters none of the numbers `Rebuild` computes; only `wakeLevel` scales the bonuses.
void LegendBean::AddLevel(const RecordRows& rows, host::LogSink& sink, int64_t n) {
  level += n;
  Rebuild(rows, sink);
}

void LegendBean::AddWakeLevel(const RecordRows& rows, host::LogSink& sink, int64_t n) {
  wakeLevel += n;
  Rebuild(rows, sink);
}

// Bonuses are assigned, not added, so repeated calls give the same result: a `wakeff` value of 5
// at awakening 3 gives 15 each time. With no row for the id, the earlier bonuses stay as they
// were.
void LegendBean::Rebuild(const RecordRows& rows, host::LogSink& sink) {
  const LegendheroRow* row = rows.Legendhero(id);
  if (!row) {
    sink.LogError("Rebuild LegendHero failed,the invalid configs");
    return;
  }
  addHeroes = row->wakatt;
  for (const auto& p : row->wakeff) wakeAttrs[p.id] = p.value * static_cast<double>(wakeLevel);
}

// ---- relic

std::optional<HolyBean> HolyBean::New(const host::Json& relic, const RecordRows& rows, host::LogSink& sink) {
  if (!relic.is_object()) {
    sink.LogError("HolyBean: not an object, record skipped");
    return std::nullopt;
  }
  WireFields w(relic, sink, "HolyBean");
  auto id = w.Id("id");
  if (!id) return std::nullopt;
  HolyBean h;
  h.id = *id;
  h.star = w.Int("star");
  h.exp = w.Int("exp");
  // Level 1 is the neutral start: `Rebuild` multiplies growth by `level - 1`, so a relic at 1 has
  // its base values alone.
  h.level = w.Int("level", 1);
  auto points = w.IntList("attrs", kPoints);
  // Reads `kPoints` entries without looking at the size, so the list has to hold at least that
  // many.
  for (std::size_t i = 0; i < kPoints; ++i) h.attrs[i] = points[i];
  h.refiningCount = w.Int("count");
  // Without a hero above 0 the legend stays empty, and the two legend level calls then return
  // false.
  if (w.Int("hero") > 0) h.legend = LegendBean::New(relic, rows, sink);
  h.Rebuild(rows, sink);
  return h;
}

HolyBean HolyBean::NewBasic(int64_t id, const RecordRows& rows, host::LogSink& sink) {
  HolyBean h;
  h.id = id;
  h.Rebuild(rows, sink);
  return h;
}

// Both values replace the old ones; nothing is carried over from the previous exp.
void HolyBean::SetLevel(const RecordRows& rows, host::LogSink& sink, int64_t newLevel, int64_t newExp) {
  level = newLevel;
  exp = newExp;
  Rebuild(rows, sink);
}

// An exp refine adds 10 and may buy one level: at level 3 with exp 95 and a `cost1` of 100, exp
// reaches 105, the level becomes 4 and 5 exp remain. The price is looked up by the level before
// the rise.
void HolyBean::Refine(const RecordRows& rows, host::LogSink& sink, int64_t up, bool activate) {
  ++refiningCount;
  if (up == 0) {
    exp += 10;
    const HolyexpRow* row = rows.Holyexp(level);
    if (!row) {
      sink.LogError("Holy Refine failed,not found correct config,id:" + host::FormatNumber(id));
      return;
    }
    // One level at most per refine, whatever exp is left over.
    if (row->cost1 <= static_cast<double>(exp)) {
      ++level;
      exp -= static_cast<int64_t>(row->cost1);
    }
  } else if (up >= 1 && up <= static_cast<int64_t>(kPoints)) {
    // `up` counts from 1 and the array from 0, so `up` 12 raises `attrs[11]`.
    ++attrs[up - 1];
  } else {
    sink.LogError("Refine failed,invalid arguement 'up':" + host::FormatNumber(up));
  }
  if (activate) ActivateLegend(rows, sink);
  Rebuild(rows, sink);
}

// Replaces a legend that is already there with a fresh one at level 1 and awakening 0.
void HolyBean::ActivateLegend(const RecordRows& rows, host::LogSink& sink) {
  const HolyRow* row = rows.Holy(id);
  if (!row) {
    sink.LogError("ActivateLegend failed,the invalid configs,id:" + host::FormatNumber(id));
    return;
  }
  legend = LegendBean::NewBasic(row->hero, rows, sink);
  Rebuild(rows, sink);
}

bool HolyBean::AddLegendLevel(const RecordRows& rows, host::LogSink& sink, int64_t n) {
  if (!legend) {
    sink.LogError("AddLegendLevel failed,the holy hasn't anything called 'legend',id:" +
                  host::FormatNumber(id));
    return false;
  }
  // Only the legend is recomputed: the relic's own `Rebuild` reads its level and refine points,
  // not the legend.
  legend->AddLevel(rows, sink, n);
  return true;
}

bool HolyBean::AddLegendWakeLevel(const RecordRows& rows, host::LogSink& sink, int64_t n) {
  if (!legend) {
    sink.LogError("AddLegendWakeLevel failed,the holy hasn't anything called 'legend',id:" +
                  host::FormatNumber(id));
    return false;
  }
  legend->AddWakeLevel(rows, sink, n);
  return true;
}

void HolyBean::Rebuild(const RecordRows& rows, host::LogSink& sink) {
  const HolyRow* row = rows.Holy(id);
  if (!row) {
    sink.LogError("Rebuild Holy failed,the invalid configs");
    return;
  }
  // The sums below use `+=`, so old values must be cleared first or each rebuild would add to the
  // last. Example: base 100 and growth 10 at level 5 give 100 + 10 * 4 = 140.
  for (auto& [attr, v] : baseAttrs) v = 0;
  for (const auto& p : row->basatt) baseAttrs[p.id] += p.value;
  for (const auto& p : row->stratt) baseAttrs[p.id] += p.value * static_cast<double>(level - 1);
  // The refine points belong, in order, to the pairs of `addatt` taken hero by hero; a pair past the
  // twelfth has no point and counts 0.
  std::size_t k = 0;
  // `k` runs on across heroes: if the first list has two pairs and the second three, they take
  // `attrs[0]` to `attrs[1]` and `attrs[2]` to `attrs[4]`. Reordering the pairs in the table would
  // therefore move points to other bonuses.
  for (std::size_t i = 0; i < row->addatt.size(); ++i) {
    if (i >= row->addhero.size()) break;
    auto& bonus = extraAttrs[row->addhero[i]];
    for (const auto& p : row->addatt[i]) {
      ++k;
      const double points = k <= kPoints ? static_cast<double>(attrs[k - 1]) : 0;
      // A value of 50 with an `addlimit` of 10 and 4 points gives 20; the full value is reached
      // when the points equal `addlimit`.
      bonus[p.id] = p.value / row->addlimit * points;
    }
  }
}

}  // namespace client
