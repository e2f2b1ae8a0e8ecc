// The player's bag.
#include "client/records/PackBean.h"

#include <algorithm>
#include <atomic>

#include "client/protocols/Counts.h"
#include "client/records/WireFields.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

using protocol::AddCounts;
using protocol::AsCount;
using protocol::BeyondCountRange;
using protocol::kCountRange;

namespace {
std::string Num(int64_t v) { return host::FormatNumber(v); }
}  // namespace

// ---- revisions

uint64_t PackBean::NextRevision() {
  // One sequence for every bag of the run, so that a revision of one bag never passes for another's.
  static std::atomic<uint64_t> next{0};
  // The first revision handed out is 1, which leaves 0 free to mark an unused slot in `recent_`.
  return ++next;
}

// `recent_` is a ring of the last `kRecentCounts` changes. Once it is full, each new change
// overwrites the oldest, and `countsKnownAfter_` remembers the highest revision lost that way.
void PackBean::CountChanged(int64_t id) {
  countsRev_ = NextRevision();
  std::pair<uint64_t, int64_t>& slot = recent_[recentNext_];
  // The change it overwrites is no longer known by id.
  if (slot.first != 0) countsKnownAfter_ = std::max(countsKnownAfter_, slot.first);
  slot = {countsRev_, id};
  recentNext_ = (recentNext_ + 1) % kRecentCounts;
}

// Nothing means the ring cannot answer and the caller has to assume that any count changed; an
// empty list means that none did. If revision 12 was the last one overwritten, a `since` of 11
// gets nothing, while 12 is answered in full. A `since` beyond this bag's latest revision cannot
// be answered either.
std::optional<std::vector<int64_t>> PackBean::CountsChangedSince(uint64_t since) const {
  if (since < countsKnownAfter_ || since > countsRev_) return std::nullopt;
  std::vector<int64_t> ids;
  // Unused slots hold revision 0 and never pass `rev > since`. An id that changed several times is
  // listed once.
  for (const auto& [rev, id] : recent_)
    if (rev > since && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

// ---- construction

PackBean PackBean::New(const host::Json& pack, host::LogSink& sink, std::function<void(HeroBean&)> rebuild) {
  PackBean p(sink);
  // Stored before any hero is read, because the loop over `heros` below rebuilds each one as it
  // goes in.
  p.rebuildBagHero_ = std::move(rebuild);
  if (!pack.is_object()) {
    sink.LogError("PackBean: 'pack' is not an object");
    return p;
  }
  WireFields w(pack, sink, "PackBean");
  p.id = w.Id("id").value_or(0);
  p.maxhid = w.Int("maxhid");
  p.maxeid = w.Int("maxeid");
  p.herolimit = w.Int("herolimit");
  p.equiplimit = w.Int("equiplimit");
  p.coin = w.Int("coin");
  p.gem = w.Int("gem");
  // A missing or null map counts as empty without a line; any other type that is not an object is
  // reported and skipped, and the rest of the bag still loads.
  auto eachOf = [&](std::string_view field, auto&& visit) {
    const host::Json* map = w.Field(field);
    if (host::isNull(map)) return;
    if (!map->is_object()) {
      w.Fault(field, "is not an object");
      return;
    }
    for (auto it = map->begin(); it != map->end(); ++it) visit(it.key(), *it);
  };
  eachOf("heros", [&](const std::string& key, const host::Json& v) {
    HeroBean h = HeroBean::New(&v, sink);
    if (h.IsEmpty()) return;
    // The hero is stored under the key as the wire spells it, while `GetHero` searches by `IdKey`
    // of the hid, so the two spellings have to agree. The rebuild works on the stored hero, not on
    // the local one that was moved from.
    HeroBean& stored = p.heros[key] = std::move(h);
    p.Rebuild(stored);
  });
  eachOf("equips", [&](const std::string& key, const host::Json& v) {
    EquipBean e = EquipBean::New(&v, sink);
    if (!e.IsEmpty()) p.equips[key] = e;
  });
  eachOf("wings", [&](const std::string& key, const host::Json& v) {
    WingBean wg = WingBean::New(&v, sink);
    if (!wg.IsEmpty()) p.wings[key] = wg;
  });
  auto counts = [&](std::string_view field, IdMap<int64_t>& into) {
    eachOf(field, [&](const std::string& key, const host::Json& v) {
      // The bags read every key as an item id: one that is none would be a count of nothing.
      if (!host::ParseInt(key)) {
        sink.LogError("PackBean: key '" + host::LogText(key) + "' in '" + std::string(field) +
                      "' is not an item id: skipped");
        return;
      }
      // A count that cannot be read is left out, so `GetItem` gives 0 for that id.
      if (auto n = AsCount(&v))
        into[key] = *n;
      else
        sink.LogError("PackBean: count of '" + key + "' in '" + std::string(field) +
                      (BeyondCountRange(&v) ? "' lies outside " + std::string(kCountRange)
                                            : std::string("' is not a whole number")));
    });
  };
  counts("items", p.items);
  counts("artcoms", p.artcoms);
  return p;
}

// ---- heroes

bool PackBean::AddNewHero(RecordId hid, RecordId heroId) {
  // The change is announced before the checks, so a refused call announces one as well; the other
  // hero and equipment operations do the same.
  HerosChanged();
  if (!hid.value || !heroId.value) {
    sink_->LogError("PackBean.AddNewHero error,hid:" + hid.Text() + " id:" + heroId.Text());
    return false;
  }
  const std::string key = IdKey(*hid.value);
  // An existing hero is never overwritten: a repeated hid is refused and the stored one stays.
  if (heros.count(key)) {
    sink_->LogError("error,hero hid repeat,hid:" + key + " id:" + Num(*heroId.value));
    return false;
  }
  HeroBean& h = heros[key] = HeroBean::NewBasic(*hid.value, *heroId.value);
  Rebuild(h);
  return true;
}

bool PackBean::AddHero(const HeroBean& hero) {
  HerosChanged();
  if (!hero.hid) {
    sink_->LogError("PackBean.AddHero error,hid:nil");
    return false;
  }
  const std::string key = IdKey(*hero.hid);
  if (heros.count(key)) {
    sink_->LogError("PackBean.AddHero error,hid repeat,hid:" + key);
    return false;
  }
  // The bag keeps and rebuilds its own copy; the caller's hero is not touched.
  HeroBean& h = heros[key] = HeroBean::Copy(hero);
  Rebuild(h);
  return true;
}

// Builds a basic hero from the same hid and id and assigns it over the old one, so the entry keeps
// its key and everything else it had gained is dropped.
bool PackBean::RebirthHero(RecordId hid) {
  HerosChanged();
  HeroBean* h = GetHero(hid);
  if (!h) {
    sink_->LogError("英雄重生錯誤,未找到對應英雄 hid:" + hid.Text());
    return false;
  }
  *h = HeroBean::NewBasic(*h->hid, h->id);
  Rebuild(*h);
  return true;
}

// Says nothing on a miss, unlike `GetEquip`, so callers such as `RebirthHero` write their own
// line.
HeroBean* PackBean::GetHero(RecordId hid) {
  if (!hid.value) return nullptr;
  auto it = heros.find(IdKey(*hid.value));
  return it == heros.end() ? nullptr : &it->second;
}

// The pointers lead to the bag's own heroes, so a write through them changes the bag.
std::vector<HeroBean*> PackBean::GetHerosById(RecordId heroId) {
  std::vector<HeroBean*> out;
  if (!heroId.value) return out;
  for (auto& [key, h] : heros)
    if (h.id == *heroId.value) out.push_back(&h);
  return out;
}

std::optional<HeroBean> PackBean::RemoveHero(RecordId hid) {
  HerosChanged();
  if (!hid.value) return std::nullopt;
  auto it = heros.find(IdKey(*hid.value));
  if (it == heros.end()) return std::nullopt;
  // Moved out before the erase, which destroys the entry.
  HeroBean out = std::move(it->second);
  heros.erase(it);
  return out;
}

// Compares the hid inside each hero, not the key. It stops at the first hid not found, and earlier
// removals stand: for 5, 8, 9 with 8 missing, 5 is gone, 9 remains and the result is false. A hid
// listed twice fails at its second turn.
bool PackBean::RemoveHerosByHid(const std::vector<int64_t>& hids) {
  HerosChanged();
  for (int64_t hid : hids) {
    const std::size_t removed = std::erase_if(heros, [&](const auto& e) { return e.second.hid == hid; });
    if (removed == 0) {
      sink_->LogError("移除英雄錯誤，沒有此英雄 hid:" + Num(hid));
      return false;
    }
  }
  return true;
}

// ---- equipment

bool PackBean::AddNewEquip(RecordId eid, RecordId itemId) {
  EquipsChanged();
  if (!eid.value || !itemId.value) {
    sink_->LogError("PackBean.AddNewEquip error,eid:" + eid.Text() + " id:" + itemId.Text());
    return false;
  }
  const std::string key = IdKey(*eid.value);
  if (equips.count(key)) {
    sink_->LogError("error,equip eid repeat,eid:" + key + " id:" + Num(*itemId.value));
    return false;
  }
  equips[key] = EquipBean::NewBasic(*eid.value, *itemId.value);
  return true;
}

bool PackBean::AddEquip(const EquipBean& equip) {
  EquipsChanged();
  if (!equip.eid) {
    sink_->LogError("PackBean.AddEquip error,eid:nil");
    return false;
  }
  const std::string key = IdKey(*equip.eid);
  if (equips.count(key)) {
    sink_->LogError("PackBean.AddEquip error,eid repeat,eid:" + key);
    return false;
  }
  equips[key] = equip;
  return true;
}

bool PackBean::RebirthEquip(RecordId eid) {
  EquipsChanged();
  // An id without a value is treated as not found, so both cases share one error path.
  auto it = eid.value ? equips.find(IdKey(*eid.value)) : equips.end();
  if (it == equips.end()) {
    sink_->LogError("裝備重生錯誤,未找到對應裝備 eid:" + eid.Text());
    return false;
  }
  it->second = EquipBean::NewBasic(*it->second.eid, it->second.id);
  return true;
}

// Writes the line for a miss itself, which is why the upgrade calls below simply do nothing when
// it returns null.
EquipBean* PackBean::GetEquip(RecordId eid) {
  auto it = eid.value ? equips.find(IdKey(*eid.value)) : equips.end();
  if (it == equips.end()) {
    sink_->LogError("GetEquipInfo error,equip doesn't exist,eid:" + eid.Text());
    return nullptr;
  }
  return &it->second;
}

std::vector<EquipBean*> PackBean::GetEquipsById(int64_t itemId) {
  std::vector<EquipBean*> out;
  for (auto& [key, e] : equips)
    if (e.id == itemId) out.push_back(&e);
  return out;
}

std::optional<EquipBean> PackBean::RemoveEquip(RecordId eid) {
  EquipsChanged();
  // Serves as check and error line in one. A non-null result also proves that `eid` has a value,
  // which the next line dereferences.
  if (!GetEquip(eid)) return std::nullopt;
  auto it = equips.find(IdKey(*eid.value));
  EquipBean out = it->second;
  equips.erase(it);
  return out;
}

// Like `RemoveHerosByHid`: pieces removed before a missing eid stay removed.
bool PackBean::RemoveEquipsByEid(const std::vector<int64_t>& eids) {
  EquipsChanged();
  for (int64_t eid : eids) {
    const std::size_t removed = std::erase_if(equips, [&](const auto& e) { return e.second.eid == eid; });
    if (removed == 0) {
      sink_->LogError("移除裝備錯誤，沒有此裝備 eid:" + Num(eid));
      return false;
    }
  }
  return true;
}

void PackBean::StrongEquip(RecordId eid, int64_t n, std::optional<int64_t> fee) {
  EquipsChanged();
  if (EquipBean* e = GetEquip(eid)) e->AddLevelUp(n, fee);
}

void PackBean::GradeEquip(RecordId eid, int64_t n) {
  EquipsChanged();
  if (EquipBean* e = GetEquip(eid)) e->AddGradeUp(n);
}

void PackBean::AwakeEquip(RecordId eid, int64_t n, int64_t wexp) {
  EquipsChanged();
  if (EquipBean* e = GetEquip(eid)) e->AddAwakeUp(n, wexp);
}

// ---- wings

WingBean* PackBean::AddNewWing(RecordId itemId, RecordId eid) {
  if (!itemId.value || !eid.value) {
    sink_->LogError("PackBean:AddWing Exception, invalid WingBean");
    return nullptr;
  }
  // A repeated eid is caught in `AddWing`, so null here can mean either bad ids or a taken key.
  return AddWing(WingBean::NewBasic(*itemId.value, *eid.value));
}

WingBean* PackBean::AddWing(const WingBean& wing) {
  if (!wing.eid) {
    sink_->LogError("PackBean:AddWing Exception, invalid WingBean");
    return nullptr;
  }
  const std::string key = IdKey(*wing.eid);
  if (wings.count(key)) {
    sink_->LogError("PackBean:AddWing Exception, key is repeated:" + key);
    return nullptr;
  }
  // Points at the stored copy, not at the wing passed in.
  return &(wings[key] = wing);
}

std::optional<WingBean> PackBean::RemoveWing(RecordId eid) {
  auto it = eid.value ? wings.find(IdKey(*eid.value)) : wings.end();
  if (it == wings.end()) {
    sink_->LogError("PackBean:RemoveWing Exception, not found wing by key:" + eid.Text());
    return std::nullopt;
  }
  WingBean out = it->second;
  wings.erase(it);
  return out;
}

WingBean* PackBean::GetWing(RecordId eid) {
  auto it = eid.value ? wings.find(IdKey(*eid.value)) : wings.end();
  return it == wings.end() ? nullptr : &it->second;
}

// The wing is reset in place by its own `Rebirth`, so the entry and its key stay.
WingBean* PackBean::RebirthWing(RecordId eid) {
  WingBean* w = GetWing(eid);
  if (!w) {
    sink_->LogError("PackBean:RebirthWing Exception, not found wing by key:" + eid.Text());
    return nullptr;
  }
  w->Rebirth(*sink_);
  return w;
}

// ---- counts

bool PackBean::AddItem(RecordId itemId, int64_t n) {
  // `n` is signed: a negative one is a spend. What happens when the stock is too small depends on
  // the kind: gold and gems refuse, artifact parts stop at 0, and other items lose their entry.
  if (!itemId.value) {
    sink_->LogError("PackBean:AddItem error,id is nil");
    return false;
  }
  const int64_t id = *itemId.value;
  // A sum that leaves the range of counts is refused whole: the count stays as it was.
  if (!AddCounts(GetItem(id), n)) {
    sink_->LogError("PackBean:AddItem error, the count leaves " + std::string(kCountRange) +
                    ", id:" + Num(id) + " count:" + Num(GetItem(id)) + " num:" + Num(n));
    return false;
  }
  // A spend that would take gold or gems below zero keeps the balance: no reply can overdraw the player.
  if (id == ids::gold) {
    // With 100 gold, an `n` of -150 would give -50, so the call returns false and the balance
    // stays 100. Only spends are tested; a gain passes even if the balance is below zero.
    if (n < 0 && coin + n < 0) {
      sink_->LogError("錯誤,金幣數量小于0! old:" + Num(coin) + ", new:" + Num(coin + n) + ", num:" + Num(n));
      return false;
    }
    coin += n;
  } else if (id == ids::gem) {
    if (n < 0 && gem + n < 0) {
      sink_->LogError("錯誤,鉆石數量小于0！ new:" + Num(gem + n) + ", num:" + Num(n));
      return false;
    }
    gem += n;
  } else if (ids::IsArtifactPart(id)) {
    // Taking 5 from 3 parts writes the line, stores 0 and still returns true. The entry remains at
    // 0 instead of being erased.
    int64_t count = GetItem(id) + n;
    if (count < 0) {
      sink_->LogError("AddItem error, new is < 0, id:" + Num(id) + " num:" + Num(n));
      count = 0;
    }
    artcoms[IdKey(id)] = count;
  } else {
    const std::string key = IdKey(id);
    auto it = items.find(key);
    // The sum cannot overflow here, since `AddCounts` above has already accepted the same count
    // and `n`.
    const int64_t count = (it == items.end() ? 0 : it->second) + n;
    if (count < 0)
      sink_->LogError("錯誤,物品數量小于0,id:" + Num(id) + ", count:" + Num(count) + ", num:" + Num(n));
    // An entry left by this call is above zero: 2 items less 2 erases it, and `GetItem` reads the
    // absent key as 0. A negative sum ends the same way after its line.
    if (count > 0)
      items[key] = count;
    else if (it != items.end())
      items.erase(it);
  }
  // Comes after the store, and refused calls have returned by now, so a revision here stands for
  // an accepted call.
  CountChanged(id);
  return true;
}

int64_t PackBean::GetItem(RecordId itemId) const {
  if (!itemId.value) {
    sink_->LogError("PackBean:GetItem error,id is nil");
    return 0;
  }
  const int64_t id = *itemId.value;
  if (id == ids::gold) return coin;
  if (id == ids::gem) return gem;
  // The same split by id as in `AddItem` and `SaveItem`; all three have to agree, or a count would
  // be written to one map and read from another.
  const IdMap<int64_t>& store = ids::IsArtifactPart(id) ? artcoms : items;
  auto it = store.find(IdKey(id));
  return it == store.end() ? 0 : it->second;
}

// Sets the count outright where `AddItem` adds to it. The number is stored as given, so a 0 keeps
// an entry in the map, which `GetItem` reads the same as none.
bool PackBean::SaveItem(RecordId itemId, std::optional<int64_t> count) {
  if (!itemId.value) {
    sink_->LogError("PackBean:SaveItem error,id is nil");
    return false;
  }
  if (!count) {
    sink_->LogError("PackBean:SaveItem error,count is nil");
    return false;
  }
  const int64_t id = *itemId.value;
  if (id == ids::gold)
    coin = *count;
  else if (id == ids::gem)
    gem = *count;
  else if (ids::IsArtifactPart(id))
    artcoms[IdKey(id)] = *count;  // where `GetItem` reads it
  else
    items[IdKey(id)] = *count;
  CountChanged(id);
  return true;
}

}  // namespace client
