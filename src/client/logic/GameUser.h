// The player-state facade: the lord, the bag, the line-up and the offline report of the last login
// reply, the counters copied from it, the one-second global timer, and the mutators that store a change
// and then announce it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/Module.h"
#include "client/records/AwardBean.h"
#include "client/records/HerosBean.h"
#include "client/records/OfflineAwardStruct.h"
#include "client/records/PackBean.h"
#include "client/records/RecordKeys.h"
#include "client/records/RoleInfo.h"
#include "client/system/Time.h"
#include "host/core/JsonFwd.h"

namespace client {

// Events of the player state.
struct ChangeItem {
  static constexpr std::string_view Name = "Change_Item";
  int64_t id = 0;
  int64_t delta = 0;
};
struct ChangeMineEnergy {
  static constexpr std::string_view Name = "Change_MineEnergy";
  int64_t energy = 0;
};
struct LordLevelUp {
  static constexpr std::string_view Name = "Lord_Level_Up";
  int64_t oldLevel = 0;
  int64_t newLevel = 0;
};
struct ChangeLordExp {
  static constexpr std::string_view Name = "Change_Lord_Exp";
  int64_t oldExp = 0;
  int64_t newExp = 0;
};
struct VipLevelUp {
  static constexpr std::string_view Name = "Vip_Level_Up";
  int64_t oldLevel = 0;
  int64_t newLevel = 0;
};
struct ChangeVipExp {
  static constexpr std::string_view Name = "Change_VipExp";
  int64_t oldPoints = 0;
  int64_t points = 0;
  int64_t paid = 0;
  // Set by the first listener that refused `paid`, so that one bad amount makes one error line however
  // many listeners hear it.
  mutable bool refusalReported = false;
};
struct ChangeNickname {
  static constexpr std::string_view Name = "Change_Nickname";
  std::string name;
};
struct ChangeHeadIcon {
  static constexpr std::string_view Name = "Change_Head_Icon";
  int64_t icon = 0;
};
struct ChangeBattleHero {
  static constexpr std::string_view Name = "Change_Battle_Hero";
  // `ChangeHero`: 1 to battle, 2 replaced; none when the lord itself changed.
  std::optional<int64_t> code;
};
// Raised once a second from the first login reply on; "next_day" first when the UTC+8 date moved on.
inline constexpr std::string_view kNextDay = "next_day";
inline constexpr std::string_view kGlobalTimerStep = "global_timer_step";

class GameUser : public Module, public CountSource, public LordLevelSource {
public:
  explicit GameUser(Client& c);
  ~GameUser() override;

  // The eight lord ids; every other id is not a lord.
  static bool IsLord(int64_t id);

  // ---- Login state ----
  // Rebuilds the whole player state from an accepted login reply (the server clock is already set).
  void Initialize(const host::Json& reply);
  void StartTimer();
  bool IsNextDay() const;
  // True once a login reply has built the records.
  bool HasState() const { return static_cast<bool>(heros); }

  // ---- Lord, VIP and payment ----
  void SaveLord(const host::Json* wireHero);
  void ChangeName(std::string_view name);
  void ChangeIcon(int64_t icon);
  int64_t GetIcon() const { return role.icon; }
  int64_t GetCreateDays() const { return role.createDays; }
  int64_t GetLordLevel() const override { return role.level; }
  const std::string& GetLordName() const { return role.name; }
  int64_t GetVipLevel() const { return role.vip; }
  void AddLordExp(int64_t n);
  void ReduceLordExp(int64_t n);
  void SaveVipLevel(int64_t v);
  // The server's own figures over ours, without an event (the recharge screen's info reply): the level
  // sets the bag limits as SaveVipLevel does.
  void OverwriteVip(int64_t level, int64_t exp);
  void SaveVipExp(int64_t points, int64_t paid);
  void ToPay(double amount);
  int64_t GetTotalBattlePower() const { return heros ? heros->GetTotalBattlePower() : 0; }

  // ---- Items and currencies ----
  void AddItem(RecordId id, int64_t delta);
  int64_t GetItem(RecordId id) const;
  void SaveItem(RecordId id, std::optional<int64_t> count);
  void AddGem(int64_t n) { AddItem(10, n); }
  void AddGold(int64_t n) { AddItem(11, n); }
  void AddEnergy(int64_t n) { AddItem(15, n); }
  void AddHonor(int64_t n) { AddItem(17, n); }
  void AddPrestige(int64_t n) { AddItem(18, n); }
  int64_t GetGem() const { return GetItem(10); }
  int64_t GetGold() const { return GetItem(11); }
  int64_t GetEnergy() const { return GetItem(15); }
  int64_t GetHonor() const { return GetItem(17); }
  int64_t GetPrestige() const { return GetItem(18); }
  void SaveMineEnergy(int64_t energy);
  int64_t GetMineEnergy() const { return mineEnergy; }
  int64_t GetHeroLimit() const { return pack ? pack->herolimit : 0; }
  int64_t GetEquipLimit() const { return pack ? pack->equiplimit : 0; }
  void OnLackGem();

  // The bag's counts, as the line-up's artifacts read them.
  double Count(int64_t id) const override { return static_cast<double>(GetItem(id)); }
  // ---- Id classes, ownership counts and chest opening (GameUserIds.cpp) ----
  // Each test takes the id as a number or numeric text; no id writes its line and answers false.
  bool IsHero(RecordId id) const;
  bool IsLord(RecordId id) const;
  bool IsEquip(RecordId id) const;
  bool IsTreasure(RecordId id) const;
  bool IsHoly(RecordId id) const;
  // True for whole-hero ids inside the span as well: callers test `IsHero` first.
  bool IsHeroFragment(RecordId id) const;
  static bool IsSkin(int64_t id);
  static bool IsOnlyTransparent(int64_t id);
  struct BoxItem {
    int64_t id = 0;
    int64_t count = 0;
  };
  // One rolled entry of a chest with the client's seeded generator; nothing stored. Nothing when the
  // chest has no row (or a row that cannot be rolled, with its line).
  std::optional<BoxItem> OpenBox(RecordId chestId, int64_t multiplier = 1);
  // ---- end of the id classes ----

  // ---- Bag, line-up, gear, wing, statue, outfit, artifact and relic operations ----
  // (GameUserBag.cpp, GameUserLineup.cpp, GameUserRelics.cpp.) Each stores first and announces after;
  // those that can change a hero's attributes end with the power check. Before the first login reply
  // they write their line and do nothing.

  // The bag; one event each.
  void AddNewHero(RecordId hid, RecordId id);
  // Several heroes of one reply (a ten-draw) as AddNewHero adds each, announced once after the last, so
  // the dots that follow the bag compute once.
  void AddNewHeros(const std::vector<std::pair<RecordId, RecordId>>& hidAndId);
  void RebirthHero(RecordId hid);
  void RemovePackHero(RecordId hid);
  void RemovePackHerosByHid(const std::vector<int64_t>& hids);
  void AddNewEquip(RecordId eid, RecordId id);
  void RebirthEquip(RecordId eid);
  void RemovePackEquip(RecordId eid);
  void RemovePackEquipsByEid(const std::vector<int64_t>& eids);
  void StrongEquip(RecordId eid, int64_t n = 1, std::optional<int64_t> fee = std::nullopt);
  void GradeEquip(RecordId eid, int64_t n = 1);
  void AwakeEquip(RecordId eid, int64_t levels, int64_t exp);
  void AddNewWing(RecordId id, RecordId eid);
  void RemovePackWing(RecordId eid);
  void AddNewRune(RecordId id, int64_t n);
  const IdMap<HeroBean>* GetPackHeros() const;
  const IdMap<EquipBean>* GetPackEquips() const;
  const IdMap<int64_t>* GetPackItems() const;
  const IdMap<WingBean>* GetPackWings() const;
  const IdMap<int64_t>* GetArtcoms() const;
  const HeroBean* GetPackHero(RecordId hid) const;
  std::vector<const HeroBean*> GetPackHerosById(RecordId id) const;
  const EquipBean* GetPackEquip(RecordId eid) const;
  std::vector<const EquipBean*> GetPackEquipsById(int64_t id) const;
  // Awards of a reply, by id class, in list order.
  void CollectAwards(const AwardBeans& awards);
  void CollectAward(const AwardBean& award);
  // True when the `Items` or the `Heroes` table has a row for the id: an award of any other id credits
  // nothing, whichever path credits it.
  bool KnowsAward(int64_t id) const;
  // The names, pictures and frames the award records are shown with.
  const AwardLook& Look() const;

  // The line-up: positions, assist slots and gear slots are 1 to 6.
  const std::vector<HeroBean>* GetBattleHeros() const;
  const std::vector<HeroBean>* GetBattleAssists() const;
  const HeroBean* GetLord() const;
  std::optional<int64_t> GetLordQuality() const;
  const HeroBean* GetBattleHero(int64_t hid) const;
  const HeroBean* GetBattleAssist(int64_t hid) const;
  const HeroBean* GetBattleHeroById(int64_t id) const;
  const HeroBean* GetBattleHeroByPos(int64_t pos) const;
  const std::vector<int64_t>* GetLineups() const;
  void BattleHeroLevelUp(int64_t pos, int64_t n = 1);
  void BattleHeroGradeUp(int64_t pos, int64_t n = 1);
  void BattleHeroFateUp(int64_t pos, int64_t n, int64_t fateExp, int64_t fateCost);
  void BattleHeroGiftUp(int64_t pos, int64_t n = 1);
  void BattleHeroInlayFuWen(int64_t pos, int64_t hole, int64_t rune);
  void BattleHeroEquipLevelUp(int64_t pos, int64_t slot, int64_t n = 1,
                              std::optional<int64_t> fee = std::nullopt);
  void BattleHeroEquipGradeUp(int64_t pos, int64_t slot, int64_t n = 1);
  void BattleHeroEquipAwakeUp(int64_t pos, int64_t slot, int64_t levels, int64_t exp);
  void BattleHeroUnloadEquip(int64_t pos, int64_t slot);
  void BattleHeroWearEquip(RecordId eid, int64_t pos);
  void BattleHeroSwap(int64_t a, int64_t b);
  void PackHeroToBattle(RecordId hid, int64_t pos, const std::optional<std::array<int64_t, 4>>& starterEids);
  void PackHeroToAssist(RecordId hid, int64_t slot);
  void BattleUnloadAssist(int64_t slot);
  void BattleHeroInstallWing(int64_t pos, RecordId eid);
  void BattleHeroUninstallWing(int64_t pos);
  void BattleHeroWingLevelUp(int64_t pos, int64_t n = 1);
  void BattleWingStarUp(int64_t pos, int64_t n = 1);
  void BattleWingCastUp(int64_t pos, int64_t n = 1);
  void BattleWingGrowUp(int64_t pos, int64_t n = 1);
  void BattleWingInlayRuby(int64_t pos, int64_t hole, int64_t gem);
  void BattleWingFetchRuby(int64_t pos, int64_t hole);
  void LineUp(int64_t pos, int64_t n = 1);

  // Statue, engraving and outfits.
  std::pair<int64_t, int64_t> GetChainInfo() const;
  int64_t GetIns() const;
  void ChainLevelUp(bool lordPromoted);
  void InscriptionUp(int64_t n = 1);
  int64_t GetCurSkinId() const;
  const SkinEntry* GetSkin(int64_t id) const;
  const IdMap<SkinEntry>* GetSkins() const;
  const SkinSuit* GetSkinsuit(int64_t suit) const;
  const std::map<int64_t, double>* GetSkinsuitAttrs() const;
  void ChangeSkin(int64_t id);
  void AddNewSkin(int64_t id);
  void StrongSkin(int64_t id, int64_t n = 1);
  void RecastSkin(int64_t id);

  // Artifacts (no event of their own) and relics (the power check only).
  const ArtifactBean* GetArtifact(int64_t key) const;
  const std::map<int64_t, ArtifactBean>* GetArtifacts() const;
  void RebuildArtifactsStatus();
  // Whether the count of `id` can have changed an artifact's flag (HerosBean).
  bool ArtifactStatusMayChange(int64_t id) const;
  void ArtifactActivate(int64_t key);
  void ArtifactLevelUp(int64_t key, int64_t n = 1);
  void ArtPartActivate(int64_t partId);
  void ArtPartLevelUp(int64_t partId, int64_t n = 1);
  void ArtPartPoint(int64_t partId, int64_t n = 1);
  const HolyBean* GetHoly(int64_t id) const;
  const HolyBean* GetActiveHoly() const;
  int64_t GetElectHoly() const;
  const LegendBean* GetLegendHero(int64_t id) const;
  // -1: the hero has no relic skill; 0: locked; 1 with the relic that unlocks it.
  std::pair<int, const HolyBean*> QueryLegendHero(int64_t heroId) const;
  void ActiveHoly(RecordId id);
  void SetBattleHoly(int64_t id);
  void AddHolyStar(int64_t id, int64_t n = 1);
  void SetHolyLevel(int64_t id, int64_t level = 1, int64_t exp = 0);
  void RefineHoly(int64_t id, int64_t target, bool summon);
  void AddLegendLevel(int64_t id, int64_t n = 1);
  void AddLegendWakeLevel(int64_t id, int64_t n = 1);

  // What the player owns of an id, wherever the copies lie.
  bool IsHeroExist(RecordId id) const;
  int64_t GetHeroNum(RecordId id) const;
  // Worn gear is counted on occupied battle positions only, not on assists.
  int64_t GetItemNum(RecordId id) const;
  // ---- end of the line-up operations ----

  bool isLogin = false;
  // The account of the current account log-on or registration, trimmed and lower-cased, and its
  // password, which is cleared as soon as the request that carries it is built.
  std::string Account;
  std::string Passwd;
  DateTable startTime{};
  int64_t initTime = 0;
  RoleStruct role;
  // Replaced whole by each login reply; absent before the first.
  std::unique_ptr<PackBean> pack;
  OfflineAwardStruct offlineAwards;
  std::unique_ptr<HerosBean> heros;
  int64_t open = 0;
  int64_t races = 0;
  int64_t first = 0;
  int64_t gid = 0;
  int64_t mineEnergy = 0;
  int64_t relicCount = 0;

private:
  // The level and the bag limits it gives, with no event.
  void SetVipLimits(int64_t v);
  // The power check: "TotalPower_Change" (total now, its difference to `before`) unless `before` is 0.
  void PowerCheck(int64_t before);
  // True once a login reply built the records; else the operation's line.
  bool Ready(const char* op) const;
  mutable std::unique_ptr<AwardLook> look_;

  // A counter of the reply: a missing part reads 0, a part of another type 0 with an error line.
  int64_t Counter(const host::Json& reply, std::string_view key) const;
};

}  // namespace client
