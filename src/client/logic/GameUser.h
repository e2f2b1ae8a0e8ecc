// The player-state facade: the lord, the bag, the line-up and the offline report of the last login
// reply, the counters copied from it, the one-second global timer, and the mutators that store a change
// and then announce it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/Module.h"
#include "client/data/ParserAttrRows.h"
#include "client/data/RecordTables.h"
#include "client/records/HerosBean.h"
#include "client/records/OfflineAwardStruct.h"
#include "client/records/PackBean.h"
#include "client/records/RecordKeys.h"
#include "client/records/RoleInfo.h"
#include "client/system/Time.h"
#include "host/core/Json.h"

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
  // A counter of the reply: a missing part reads 0, a part of another type 0 with an error line.
  int64_t Counter(const host::Json& reply, std::string_view key) const;

  ParserAttrRows attrRows_;
  RecordTables recordRows_;
};

}  // namespace client
