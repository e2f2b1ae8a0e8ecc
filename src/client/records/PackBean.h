// The player's bag: heroes, pieces and wings not placed in the line-up, item and artifact-part counts,
// gold, gems and the two bag capacities.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records/EquipBean.h"
#include "client/records/HeroBean.h"
#include "client/records/RecordKeys.h"
#include "client/records/RecordRows.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class PackBean : public CountSource {
public:
  explicit PackBean(host::LogSink& sink) : sink_(&sink) {}
  // From the login reply's `pack`. `rebuildBagHero` recomputes a bag hero's attributes and is called for
  // every hero that enters the bag (none: nothing is computed).
  static PackBean New(const host::Json& pack, host::LogSink& sink,
                      std::function<void(HeroBean&)> rebuildBagHero = {});

  // Heroes.
  bool AddNewHero(RecordId hid, RecordId id);
  bool AddHero(const HeroBean& hero);
  bool RebirthHero(RecordId hid);
  IdMap<HeroBean>& GetHeros() { return heros; }
  HeroBean* GetHero(RecordId hid);
  std::vector<HeroBean*> GetHerosById(RecordId id);
  std::optional<HeroBean> RemoveHero(RecordId hid);
  bool RemoveHerosByHid(const std::vector<int64_t>& hids);

  // Equipment and treasures.
  bool AddNewEquip(RecordId eid, RecordId id);
  bool AddEquip(const EquipBean& equip);
  bool RebirthEquip(RecordId eid);
  IdMap<EquipBean>& GetEquips() { return equips; }
  EquipBean* GetEquip(RecordId eid);
  std::vector<EquipBean*> GetEquipsById(int64_t id);
  std::optional<EquipBean> RemoveEquip(RecordId eid);
  bool RemoveEquipsByEid(const std::vector<int64_t>& eids);
  void StrongEquip(RecordId eid, int64_t n = 1, std::optional<int64_t> fee = std::nullopt);
  void GradeEquip(RecordId eid, int64_t n = 1);
  void AwakeEquip(RecordId eid, int64_t n, int64_t wexp);

  // Wings.
  WingBean* AddNewWing(RecordId id, RecordId eid);
  WingBean* AddWing(const WingBean& wing);
  std::optional<WingBean> RemoveWing(RecordId eid);
  WingBean* GetWing(RecordId eid);
  IdMap<WingBean>& GetWings() { return wings; }
  WingBean* RebirthWing(RecordId eid);

  // Counts. `AddItem` is false when it changed nothing: a sum leaving the range, or gold or gems spent
  // below zero (the balance stays).
  bool AddItem(RecordId id, int64_t n);
  int64_t GetItem(RecordId id) const;
  bool SaveItem(RecordId id, std::optional<int64_t> count);
  IdMap<int64_t>& GetItems() { return items; }
  IdMap<int64_t>& GetArtcoms() { return artcoms; }
  double Count(int64_t id) const override { return static_cast<double>(GetItem(id)); }

  int64_t id = 0;
  int64_t maxhid = 0;
  int64_t maxeid = 0;
  int64_t herolimit = 0;
  int64_t equiplimit = 0;
  int64_t coin = 0;
  int64_t gem = 0;
  IdMap<HeroBean> heros;
  IdMap<EquipBean> equips;
  IdMap<WingBean> wings;
  IdMap<int64_t> items;
  IdMap<int64_t> artcoms;

private:
  void Rebuild(HeroBean& hero) {
    if (rebuildBagHero_) rebuildBagHero_(hero);
  }
  host::LogSink* sink_;
  std::function<void(HeroBean&)> rebuildBagHero_;
};

}  // namespace client
