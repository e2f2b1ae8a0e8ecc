// The player-state facade: the lord and the login state that every screen reads.
#pragma once

#include <cstdint>
#include <string>

#include "client/Module.h"
#include "client/records/RoleInfo.h"

namespace client {

class GameUser : public Module {
public:
  explicit GameUser(Client& c) : Module(c) {}

  int64_t GetLordLevel() const { return role.level; }
  // The eight lord ids; every other id is not a lord.
  static bool IsLord(int64_t id);

  bool isLogin = false;
  // The account of the current account log-on or registration, trimmed and lower-cased, and its
  // password, which is cleared as soon as the request that carries it is built.
  std::string Account;
  std::string Passwd;
  RoleStruct role;
};

}  // namespace client
