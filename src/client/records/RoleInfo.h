// The lord's record, built from the `role` object of a login reply.
#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace client
