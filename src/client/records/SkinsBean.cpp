// The lord's outfits and their suits.
#include "client/records/SkinsBean.h"

#include <algorithm>

#include "client/records/RecordRows.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

SkinsBean SkinsBean::New(const host::Json* wire, const RecordRows& rows, host::LogSink& sink) {
  SkinsBean s;
  // Null passes without a line, while any other non-object is reported; either way the record
  // starts with no outfits and the suits are still computed below.
  if (!host::isNull(wire) && !wire->is_object()) sink.LogError("SkinsBean: 'skins' is not an object");
  if (const host::Json* map = host::AsObject(wire)) {
    for (auto it = map->begin(); it != map->end(); ++it) {
      if (!it->is_object()) {
        sink.LogError("SkinsBean " + it.key() + ": not an object, record skipped");
        continue;
      }
      WireFields w(*it, sink, "SkinsBean");
      auto id = w.Id("id");
      if (!id) continue;
      // Filed under the wire's own key text, which may differ from the text of `id`; `Rebuild`
      // allows for that, whereas `GetSkin` looks by `IdKey` alone.
      s.skins[it.key()] = SkinEntry{*id, w.Int("level", 1)};
    }
  }
  s.Rebuild(rows);
  return s;
}

SkinEntry* SkinsBean::AddNewSkin(const RecordRows& rows, host::LogSink& sink, int64_t id) {
  const std::string key = IdKey(id);
  if (skins.count(key)) {
    sink.LogError("添加新時裝錯誤，該時裝已經存在:id " + key);
    return nullptr;
  }
  SkinEntry& e = skins[key] = SkinEntry{id, 1};
  Rebuild(rows);
  return &e;
}

SkinEntry* SkinsBean::GetSkin(RecordId id) {
  if (!id.value) return nullptr;
  auto it = skins.find(IdKey(*id.value));
  return it == skins.end() ? nullptr : &it->second;
}

const SkinSuit* SkinsBean::GetSkinsuit(RecordId key) const {
  if (!key.value) return nullptr;
  auto it = suits.find(*key.value);
  return it == suits.end() ? nullptr : &it->second;
}

SkinEntry* SkinsBean::LevelUp(const RecordRows& rows, host::LogSink& sink, int64_t id, int64_t n) {
  SkinEntry* e = GetSkin(id);
  if (!e) {
    sink.LogError("levelup error: skin is not find , id: " + host::FormatNumber(id));
    return nullptr;
  }
  e->level += n;
  // Suit bonuses hang on the lowest outfit level, so every change of a level has to be followed by
  // a rebuild.
  Rebuild(rows);
  return e;
}

SkinEntry* SkinsBean::Recast(const RecordRows& rows, host::LogSink& sink, int64_t id) {
  SkinEntry* e = GetSkin(id);
  if (!e) {
    sink.LogError("recast skin error: skin is not find, id " + host::FormatNumber(id));
    return nullptr;
  }
  // The outfit stays owned, so its suits remain complete but lose all growth, the lowest level now
  // being 1.
  e->level = 1;
  Rebuild(rows);
  return e;
}

void SkinsBean::Rebuild(const RecordRows& rows) {
  // The sums below are built with `+=`, so without this a second run would count each suit twice.
  attrs.clear();
  // Keys run from 1 and the first miss ends the walk, so a suit filed after a gap in the keys is
  // not reached. `MaskSuit` is a quiet table, hence no log line for that last lookup.
  for (int64_t k = 1;; ++k) {
    const MaskSuitRow* row = rows.MaskSuit(k);
    if (!row) break;
    if (row->cost.empty()) continue;  // a suit of no outfit is never complete
    std::vector<int64_t> lvs;
    int64_t lowest = 0;
    for (int64_t outfit : row->cost) {
      const SkinEntry* found = nullptr;
      // The direct lookup comes first; the scan by `id` finds an entry whose map key is not the
      // text of its id.
      auto it = skins.find(IdKey(outfit));
      if (it != skins.end())
        found = &it->second;
      else
        for (const auto& [key, e] : skins)
          if (e.id == outfit) {
            found = &e;
            break;
          }
      if (!found) break;
      // An empty `lvs` marks the first outfit, so the starting 0 never wins the minimum: levels 3,
      // 5, 2 give 3, 3, 2.
      lowest = lvs.empty() ? found->level : std::min(lowest, found->level);
      lvs.push_back(found->level);
    }
    // Fewer levels than outfits means the loop stopped at one not owned.
    if (lvs.size() != row->cost.size()) continue;
    SkinSuit suit;
    suit.lvs = std::move(lvs);
    for (const auto& p : row->basic) suit.attr[p.id] = p.value;
    // With a base of 100, a growth of 10 and a lowest level of 3, the bonus is 100 + 10 * 2 = 120.
    // An attribute absent from `basic` starts from 0.
    for (const auto& p : row->stratt) suit.attr[p.id] += p.value * static_cast<double>(lowest - 1);
    // Must run before the move below, which empties `suit`.
    for (const auto& [attr, v] : suit.attr) attrs[attr] += v;
    suits[row->key] = std::move(suit);
  }
}

}  // namespace client
