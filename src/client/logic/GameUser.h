// The player-state facade: the lord and the login state that every screen reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/Module.h"
#include "client/records/RecordKeys.h"
#include "client/records/RoleInfo.h"

namespace client {

class GameUser : public Module {
public:
  explicit GameUser(Client& c) : Module(c) {}

  int64_t GetLordLevel() const { return role.level; }
  // The eight lord ids; every other id is not a lord.
  static bool IsLord(int64_t id);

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

  bool isLogin = false;
  // The account of the current account log-on or registration, trimmed and lower-cased, and its
  // password, which is cleared as soon as the request that carries it is built.
  std::string Account;
  std::string Passwd;
  RoleStruct role;
};

}  // namespace client
