// The lord's record, built from the `role` object of a login reply.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

struct RoleStruct {
  int64_t id = 0;
  std::string name;
  int64_t icon = 0;
  int64_t sex = 0;
  int64_t level = 1;
  int64_t exp = 0;
  int64_t newbie = 0;
  int64_t vip = 0;
  int64_t vipexp = 0;
  int64_t gm = 0;
  int64_t create = 0;
  bool modifyname = false;
  int64_t createDays = 1;

  // The day number of a creation time (1 on its UTC+8 day), as the server clock counts it.
  using DayCounter = std::function<int64_t(int64_t createEpoch)>;
  // A record from the login reply's `role`; fields missing or of the wrong type read as 0 (the name as "")
  // with one error line each.
  static RoleStruct New(const host::Json& role, host::LogSink& sink, const DayCounter& days);
  void ChangeName(std::string_view newName) { name = newName; }
  void ChangeIcon(int64_t heroId) { icon = heroId; }
  // False for the server's default names, which begin with "qv_" in any letter case.
  static bool IsChosenName(std::string_view name);
};

}  // namespace client
