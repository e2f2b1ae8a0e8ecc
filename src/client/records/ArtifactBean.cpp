// Artifacts and their parts.
#include "client/records/ArtifactBean.h"

#include <string>

#include "client/records/RecordKeys.h"
#include "client/records/RecordRows.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

// Builds artifacts and their parts from wire entries and configuration rows, and derives attribute
// tables, next-level previews and action flags from them. Construction and each level or point
// change end in a Refresh, which recomputes the derived fields from the stored level and star
// points. An artifact owns its parts by value, and its status rebuild runs theirs as well. The
// flags compare bag counts through ArtifactContext::Holds, which can record what decided them.
// Rows are held as plain pointers, so they must outlive the records.
bool ArtifactContext::Holds(int64_t id, double need, bool strict) const {
  CountThreshold t{id, need, strict};
  t.met = t.Met(counts.Count(id));
  // Callers chain these checks with &&, so a failed check keeps the later ones out of the list.
  // They cannot matter until the failed one changes.
  if (seen) seen->push_back(t);
  return t.met;
}

namespace {

// The growth at the same place as the base, 0 when the growth list is shorter.
template <class List>
double GrowthAt(const List& growth, std::size_t i) {
  return i < growth.size() ? growth[i].value : 0;
}

// Gives an index into a row's cost table. A quality outside 1 to kMaxQuality falls back to entry
// 0, which keeps the index in range.
std::size_t Quality(int64_t q) { return (q >= 1 && q <= kMaxQuality) ? static_cast<std::size_t>(q) : 0; }

}  // namespace

// ---- one part

ArtifactComBean ArtifactComBean::New(int64_t partId, const host::Json* entry, const ArtifactContext& ctx) {
  ArtifactComBean c;
  c.id = partId;
  // An entry of the wrong shape is logged and then treated as absent, so the part still exists, at
  // level 0 with no star points.
  if (!host::isNull(entry) && !entry->is_object()) {
    ctx.sink.LogError("ArtifactComBean " + host::FormatNumber(partId) + ": entry is not an object");
    entry = nullptr;
  }
  if (host::isNull(entry)) entry = nullptr;
  if (entry) {
    WireFields w(*entry, ctx.sink, "ArtifactComBean", host::FormatNumber(partId));
    c.level = w.Int("level");
    c.total = w.Int("star");
  }
  c.info = ctx.rows.Artpart(partId);
  c.Refresh(ctx);
  return c;
}

// RebuildAttrs goes first because it sets key and value, which both of the other steps read.
void ArtifactComBean::Refresh(const ArtifactContext& ctx) {
  RebuildAttrs(ctx);
  RebuildStatus(ctx);
  RebuildNextLevelAttrs();
}

void ArtifactComBean::ActivateSelf(const ArtifactContext& ctx) {
  // A part that is already alive is left alone, so a repeated call cannot throw it back to level
  // 1.
  if (IsAlive()) return;
  level = 1;
  Refresh(ctx);
}

void ArtifactComBean::AddLevel(const ArtifactContext& ctx, int64_t n) {
  level += n;
  Refresh(ctx);
}

void ArtifactComBean::AddPoint(const ArtifactContext& ctx, int64_t n) {
  total += n;
  Refresh(ctx);
}

double ArtifactComBean::Attupall() const { return value ? value->attupall : 0; }

void ArtifactComBean::RebuildAttrs(const ArtifactContext& ctx) {
  // Ten points make a step and eight steps a star. A total of 97 gives point 7, step 1, star 1 and
  // key 8 * 1 + 1 + 1 = 10; keys start at 1.
  point = total % 10;
  step = (total / 10) % 8;
  star = total / 80;
  key = 8 * star + step + 1;
  value = ctx.rows.Artpartstup(key);
  attrs.clear();
  exAttrs.clear();
  if (!info) return;
  const double scale = 1 + Attupall() / 100;
  // A part not yet activated shows its level 1 values, while the threshold test below still uses
  // the real level 0.
  const int64_t l = level == 0 ? 1 : level;
  for (std::size_t i = 0; i < info->basicatt.size(); ++i) {
    const auto& b = info->basicatt[i];
    // With base 100, growth 10, level 3 and attupall 20 this is (100 + 2 * 10) * 1.2 = 144.
    attrs[b.id] = (b.value + static_cast<double>(l - 1) * GrowthAt(info->stratt, i)) * scale;
  }
  for (const auto& g : info->advatt)
    if (g.threshold <= level) exAttrs[g.id] += g.value;
}

// Multiplying growth by level instead of level - 1 gives the values one level up, at the current
// star scale. At level 0 that is the plain base, the level 1 value.
void ArtifactComBean::RebuildNextLevelAttrs() {
  nextattrs.clear();
  if (!info) return;
  const double scale = 1 + Attupall() / 100;
  for (std::size_t i = 0; i < info->basicatt.size(); ++i) {
    const auto& b = info->basicatt[i];
    nextattrs[b.id] = (b.value + static_cast<double>(level) * GrowthAt(info->stratt, i)) * scale;
  }
}

std::optional<AttrMap> ArtifactComBean::CaculateAttrsToStar(const ArtifactContext& ctx,
                                                            std::optional<int64_t> toStar) const {
  if (!toStar) {
    ctx.sink.LogError("CaculateAttrsToStar error,star is nil");
    return std::nullopt;
  }
  AttrMap out;
  if (!info) return out;
  // The key formula of RebuildAttrs with step 0: star 2 reads row 17. Without such a row the scale
  // stays 1.
  const ArtpartstupRow* row = ctx.rows.Artpartstup(8 * *toStar + 1);
  const double scale = 1 + (row ? row->attupall : 0) / 100;
  for (std::size_t i = 0; i < info->basicatt.size(); ++i) {
    const auto& b = info->basicatt[i];
    // Unlike attrs, an inactive part yields zeros here, not its level 1 values.
    const double v = level == 0 ? 0 : b.value + static_cast<double>(level - 1) * GrowthAt(info->stratt, i);
    out[b.id] = v * scale;
  }
  return out;
}

void ArtifactComBean::RebuildStatus(const ArtifactContext& ctx) {
  if (!IsAlive()) {
    strongUp = starUp = false;
    // Strict with a need of 0 means more than zero: one piece of this part in the bag is enough to
    // activate it.
    active = ctx.Holds(id, 0, true);
    return;
  }
  active = false;
  const std::size_t q = Quality(info ? info->quality : 0);
  strongUp = false;
  // A part at the highest strengthening key has no further level to buy, so the flag stays false
  // whatever the bag holds.
  if (level < ctx.rows.ArtpartMaxStrKey()) {
    if (const ArtpartstrRow* row = ctx.rows.Artpartstr(level); row && info) {
      const auto& c = row->cost[q];
      strongUp = ctx.Holds(info->key, c[0]) && ctx.Holds(ids::moldstone, c[1]) && ctx.Holds(ids::gold, c[2]);
    }
  }
  starUp = false;
  if (key < ctx.rows.ArtpartMaxStupKey() && value) starUp = ctx.Holds(ids::agate, value->cost[q]);
}

// ---- one artifact

ArtifactBean ArtifactBean::New(int64_t key, const host::Json* entry, const ArtifactContext& ctx) {
  ArtifactBean a;
  a.id = key;
  if (!host::isNull(entry) && !entry->is_object()) {
    ctx.sink.LogError("ArtifactBean " + host::FormatNumber(key) + ": entry is not an object");
    entry = nullptr;
  }
  if (host::isNull(entry)) entry = nullptr;
  const host::Json* coms = nullptr;
  if (entry) {
    WireFields w(*entry, ctx.sink, "ArtifactBean", host::FormatNumber(key));
    a.level = w.Int("level");
    coms = host::AsObject(w.Field("coms"));
    // Only a value that is present and not an object is reported. The parts are then built as if
    // they had no entries.
    if (!coms && !host::isNull(w.Field("coms"))) w.Fault("coms", "is not an object");
  }
  a.info = ctx.rows.Artifact(key);
  // The row decides which parts exist, not the wire: a listed part without an entry starts
  // inactive, and an entry for an unlisted part is ignored.
  if (a.info)
    for (int64_t part : a.info->parts)
      a.coms.emplace(part, ArtifactComBean::New(part, coms ? host::Field(*coms, IdKey(part)) : nullptr, ctx));
  a.Refresh(ctx);
  return a;
}

void ArtifactBean::Refresh(const ArtifactContext& ctx) {
  RebuildAttrs();
  RebuildNextLevelAttrs(ctx);
  RebuildStatus(ctx);
}

void ArtifactBean::ActivateSelf(const ArtifactContext& ctx) {
  if (IsAlive()) return;
  level = 1;
  Refresh(ctx);
}

void ArtifactBean::AddLevel(const ArtifactContext& ctx, int64_t n) {
  level += n;
  Refresh(ctx);
}

void ArtifactBean::RebuildAttrs() {
  AttrMap v;
  if (info) {
    const int64_t l = level == 0 ? 1 : level;
    for (std::size_t i = 0; i < info->batt.size(); ++i)
      v[info->batt[i].id] = info->batt[i].value + static_cast<double>(l - 1) * GrowthAt(info->attstr, i);
  }
  // Taken before the threshold bonuses are added, so levelAttrs holds the growth by level alone
  // and attrs holds both.
  levelAttrs = v;
  if (info)
    for (const auto& g : info->satt)
      if (g.threshold <= level) v[g.id] += g.value;
  attrs = std::move(v);
}

void ArtifactBean::RebuildNextLevelAttrs(const ArtifactContext& ctx) {
  nextLevelAttrs.clear();
  if (!info) return;
  // At the last level the preview repeats the current values. Below it, level 4 previews level 5,
  // which is base + 4 * growth.
  const int64_t n = level >= ctx.rows.ArtadvancedMaxKey() ? level : level + 1;
  for (std::size_t i = 0; i < info->batt.size(); ++i)
    nextLevelAttrs[info->batt[i].id] =
        info->batt[i].value + static_cast<double>(n - 1) * GrowthAt(info->attstr, i);
}

// An inactive artifact can be activated once each of its parts is alive; a live one can be
// strengthened when its parts are ahead of it and the bag covers the cost.
void ArtifactBean::RebuildStatus(const ArtifactContext& ctx) {
  if (!IsAlive()) {
    strongUp = false;
    active = !coms.empty();  // an artifact without its row has no parts to complete
    for (const auto& [pid, part] : coms)
      if (!part.IsAlive()) active = false;
  } else {
    active = false;
    strongUp = false;
    if (level < ctx.rows.ArtadvancedMaxKey()) {
      // Each part must be strictly above the artifact: at level 3, a single part still at level 3
      // blocks the upgrade.
      bool partsAhead = true;
      for (const auto& [pid, part] : coms)
        if (part.level <= level) partsAhead = false;
      const ArtadvancedRow* row = partsAhead ? ctx.rows.Artadvanced(level) : nullptr;
      if (row && info) {
        const auto& c = row->cost[Quality(info->quality)];
        strongUp = ctx.Holds(ids::moldstone, c[0]) && ctx.Holds(ids::runecrystal, c[1]) &&
                   ctx.Holds(ids::gold, c[2]);
      }
    }
  }
  // Part flags depend on the bag's counts too, so they are renewed here, and one call brings the
  // whole artifact up to date.
  for (auto& [pid, part] : coms) part.RebuildStatus(ctx);
}

// The pointer leads into the artifact's own map. Changing a part's level through it refreshes only
// that part; the artifact's flags follow at its next RebuildStatus.
ArtifactComBean* ArtifactBean::GetPartById(int64_t partId) {
  auto it = coms.find(partId);
  return it == coms.end() ? nullptr : &it->second;
}

ArtifactComBean* ArtifactBean::GetPartById(host::LogSink& sink, const host::Json& partId) {
  // Accepts the id as a number or as text holding one. Anything else is logged and gives null,
  // while a readable id that is not among the parts gives null without a log line.
  std::optional<int64_t> n = host::AsInt(&partId);
  if (!n)
    if (auto text = host::AsString(&partId)) n = host::ParseInt(*text);
  if (!n) {
    sink.LogError("GetPartById error,id:" +
                  (partId.is_string() ? partId.get<std::string>() : host::DumpJson(partId)));
    return nullptr;
  }
  return GetPartById(*n);
}

// True when the artifact or at least one of its parts has something to do. It reads stored flags,
// so it is as current as the last status rebuild.
bool ArtifactBean::ExistArtifactUpStatus() const {
  if (strongUp || active) return true;
  for (const auto& [pid, part] : coms)
    if (part.ExistArtifactUpStatus()) return true;
  return false;
}

}  // namespace client
