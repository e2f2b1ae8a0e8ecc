// Artifacts and their parts: levels and star points, the attribute tables they grant, previews, and the
// flags that say what can be done now with the bag's counts.
#pragma once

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
class CountSource;
struct ArtifactRow;
struct ArtpartRow;
struct ArtpartstupRow;

using AttrMap = std::map<int64_t, double>;  // attribute id -> value, walked by ascending id

// What a record needs at every rebuild: the rows, the bag's counts and the log.
// One comparison a flag was computed from: the count of `id` at or above `need` (above it, `strict`),
// and whether it held then.
struct CountThreshold {
  int64_t id = 0;
  double need = 0;
  bool strict = false;
  bool met = false;
  bool Met(double count) const { return strict ? count > need : count >= need; }
};

struct ArtifactContext {
  const RecordRows& rows;
  const CountSource& counts;
  host::LogSink& sink;
  // When given, every comparison of a count the flags make is written here: while each still comes out
  // as it did, no flag can change.
  std::vector<CountThreshold>* seen = nullptr;

  // Whether the count of `id` reaches `need` (passes it, `strict`), written to `seen` when given.
  bool Holds(int64_t id, double need, bool strict = false) const;
};

class ArtifactComBean {
public:
  // From the wire entry {"level", "star"} (absent or null: a part not yet activated).
  static ArtifactComBean New(int64_t partId, const host::Json* entry, const ArtifactContext& ctx);

  bool IsAlive() const { return level > 0; }
  void ActivateSelf(const ArtifactContext& ctx);
  void AddLevel(const ArtifactContext& ctx, int64_t n = 1);
  void AddPoint(const ArtifactContext& ctx, int64_t n = 1);
  void RebuildAttrs(const ArtifactContext& ctx);
  void RebuildStatus(const ArtifactContext& ctx);
  void RebuildNextLevelAttrs();
  // Attributes at another star count (step 0); nothing with an error line when no star is given.
  std::optional<AttrMap> CaculateAttrsToStar(const ArtifactContext& ctx, std::optional<int64_t> star) const;
  const AttrMap& GetNextStrongLevelAttrs() const { return nextattrs; }
  bool ExistArtifactUpStatus() const { return active || strongUp || starUp; }

  int64_t id = 0;
  int64_t level = 0;
  int64_t total = 0;  // every star point gained ("star" on the wire)
  int64_t point = 0, step = 0, star = 0;
  int64_t key = 1;  // of the current `Artpartstup` row
  const ArtpartstupRow* value = nullptr;
  const ArtpartRow* info = nullptr;
  AttrMap attrs;
  AttrMap exAttrs;
  AttrMap nextattrs;
  bool active = false, strongUp = false, starUp = false;

private:
  void Refresh(const ArtifactContext& ctx);
  double Attupall() const;
};

class ArtifactBean {
public:
  // From the wire entry {"level", "coms": {part id text: {...}}} (absent or null: not owned).
  static ArtifactBean New(int64_t key, const host::Json* entry, const ArtifactContext& ctx);

  bool IsAlive() const { return level > 0; }
  void ActivateSelf(const ArtifactContext& ctx);
  void AddLevel(const ArtifactContext& ctx, int64_t n = 1);
  void RebuildAttrs();
  void RebuildNextLevelAttrs(const ArtifactContext& ctx);
  void RebuildStatus(const ArtifactContext& ctx);
  ArtifactComBean* GetPartById(host::LogSink& sink, const host::Json& id);
  ArtifactComBean* GetPartById(int64_t id);
  bool ExistArtifactUpStatus() const;

  int64_t id = 0;
  int64_t level = 0;
  const ArtifactRow* info = nullptr;
  std::map<int64_t, ArtifactComBean> coms;  // part id -> part, one per id of `info.parts`
  AttrMap levelAttrs;
  AttrMap attrs;
  AttrMap nextLevelAttrs;
  bool active = false, strongUp = false;

private:
  void Refresh(const ArtifactContext& ctx);
};

}  // namespace client
