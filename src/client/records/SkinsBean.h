// The lord's outfits, the suits they complete and the suits' summed bonuses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/records/RecordKeys.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class RecordRows;

struct SkinEntry {
  int64_t id = 0;
  int64_t level = 1;
};

struct SkinSuit {
  std::vector<int64_t> lvs;        // levels of the suit's outfits, in the order of its `cost`
  std::map<int64_t, double> attr;  // attribute id -> bonus
};

class SkinsBean {
public:
  // From the wire map {outfit id text: {"id", "level"}}; an entry without a whole-number id is skipped.
  static SkinsBean New(const host::Json* skins, const RecordRows& rows, host::LogSink& sink);

  // Nothing, with its line, when the outfit is already owned.
  SkinEntry* AddNewSkin(const RecordRows& rows, host::LogSink& sink, int64_t id);
  SkinEntry* GetSkin(RecordId id);
  const SkinSuit* GetSkinsuit(RecordId key) const;
  const std::map<int64_t, double>& GetSkinsuitAttrs() const { return attrs; }
  SkinEntry* LevelUp(const RecordRows& rows, host::LogSink& sink, int64_t id, int64_t n = 1);
  SkinEntry* Recast(const RecordRows& rows, host::LogSink& sink, int64_t id);
  void Rebuild(const RecordRows& rows);

  IdMap<SkinEntry> skins;
  std::map<int64_t, SkinSuit> suits;  // complete suits only, by `MaskSuit` key
  std::map<int64_t, double> attrs;    // summed over the complete suits
};

}  // namespace client
