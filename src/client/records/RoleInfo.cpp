// The lord's record.
#include "client/records/RoleInfo.h"

#include "client/records/WireFields.h"

namespace client {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool RoleStruct::IsChosenName(std::string_view name) {
  static constexpr std::string_view prefix = "qv_";
  // A name shorter than the prefix cannot carry it, and leaving here keeps the loop from indexing
  // past its end. An empty name therefore counts as chosen.
  if (name.size() < prefix.size()) return true;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(name[i]) != prefix[i]) return true;
  return false;
}

RoleStruct RoleStruct::New(const host::Json& role, host::LogSink& sink, const DayCounter& days) {
  WireFields w(role, sink, "RoleStruct");
  RoleStruct r;
  r.id = w.Id("id").value_or(0);
  r.name = w.Text("name");
  r.icon = w.Int("icon");
  r.sex = w.Int("sex");
  r.level = w.Int("level");
  r.exp = w.Int("exp");
  r.newbie = w.Int("newbie");
  r.vip = w.Int("vip");
  r.vipexp = w.Int("vipexp");
  r.gm = w.Int("gm");
  r.create = w.Int("create");
  // Needs `name` already read; a missing name reads as "" and so gives true.
  r.modifyname = IsChosenName(r.name);
  // Calling an empty `std::function` throws, so without a counter the record stays on day 1.
  r.createDays = days ? days(r.create) : 1;
  return r;
}

}  // namespace client
