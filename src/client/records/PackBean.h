// The player's bag: heroes, pieces and wings not placed in the line-up, item and artifact-part counts,
// gold, gems and the two bag capacities.
#pragma once

#include <array>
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
  IdMap<HeroBean>& GetHeros() {
    HerosChanged();
    return heros;
  }
  HeroBean* GetHero(RecordId hid);
  std::vector<HeroBean*> GetHerosById(RecordId id);
  std::optional<HeroBean> RemoveHero(RecordId hid);
  bool RemoveHerosByHid(const std::vector<int64_t>& hids);

  // Equipment and treasures.
  bool AddNewEquip(RecordId eid, RecordId id);
  bool AddEquip(const EquipBean& equip);
  bool RebirthEquip(RecordId eid);
  IdMap<EquipBean>& GetEquips() {
    EquipsChanged();
    return equips;
  }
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
  IdMap<int64_t>& GetItems() {
    AllCountsChanged();
    return items;
  }
  IdMap<int64_t>& GetArtcoms() {
    AllCountsChanged();
    return artcoms;
  }
  double Count(int64_t id) const override { return static_cast<double>(GetItem(id)); }

  // For a reader that keeps answers computed from the bag: each change of the bag's heroes, of its
  // pieces or of a count moves that revision on, to a value no bag had before. The counts also keep the
  // ids of their last few changes.
  uint64_t HerosRevision() const { return herosRev_; }
  uint64_t EquipsRevision() const { return equipsRev_; }
  uint64_t CountsRevision() const { return countsRev_; }
  // The ids whose counts changed after `since` (a CountsRevision of this bag), each once; none when they
  // are not all known any more (too many changes since, a revision of another bag, the maps handed out).
  std::optional<std::vector<int64_t>> CountsChangedSince(uint64_t since) const;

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
  static uint64_t NextRevision();
  void HerosChanged() { herosRev_ = NextRevision(); }
  void EquipsChanged() { equipsRev_ = NextRevision(); }
  void CountChanged(int64_t id);
  void AllCountsChanged() { countsKnownAfter_ = countsRev_ = NextRevision(); }

  host::LogSink* sink_;
  std::function<void(HeroBean&)> rebuildBagHero_;
  uint64_t herosRev_ = NextRevision();
  uint64_t equipsRev_ = NextRevision();
  uint64_t countsRev_ = NextRevision();
  // Every count change after this revision is in `recent_`.
  uint64_t countsKnownAfter_ = countsRev_;
  static constexpr std::size_t kRecentCounts = 8;
  std::array<std::pair<uint64_t, int64_t>, kRecentCounts> recent_{};  // (revision, id), a ring
  std::size_t recentNext_ = 0;
};

}  // namespace client
