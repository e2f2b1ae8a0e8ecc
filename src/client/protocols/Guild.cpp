// Decoding the guild's replies.
#include "client/protocols/Guild.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

std::string Quoted(std::string_view where, std::string_view key) {
  return "'" + (where.empty() ? std::string(key) : std::string(where) + "." + std::string(key)) + "'";
}

// A whole number under `key`: the failure text when it is absent (and `required`), of another kind or
// beyond the range.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where = {}, bool required = false) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v))
    return required ? std::optional<std::string>(Quoted(where, key) + " is missing") : std::nullopt;
  const auto n = AsCount(v);
  if (!n) return Quoted(where, key) + " is not a whole number within " + std::string(kCountRange);
  out = *n;
  return std::nullopt;
}

// Text under `key`; absent or null leaves `out`.
std::optional<std::string> ReadText(const host::Json& obj, std::string_view key, std::string& out,
                                    std::string_view where = {}) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_string()) return Quoted(where, key) + " is not text";
  out = v->get<std::string>();
  return std::nullopt;
}

// A list of whole numbers under `key`; absent or null is empty.
std::optional<std::string> ReadIds(const host::Json& obj, std::string_view key, std::vector<int64_t>& out,
                                   std::string_view where) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_array()) return Quoted(where, key) + " is not a list";
  for (const host::Json& e : *v) {
    const auto n = AsCount(&e);
    if (!n) return Quoted(where, key) + " holds something other than a whole number";
    out.push_back(*n);
  }
  return std::nullopt;
}

// The entries of a list under `key` (absent or null: none), each read by `read` at "key[i]".
template <class T, class Read>
std::optional<std::string> ReadList(const host::Json& obj, std::string_view key, std::string_view where,
                                    std::vector<T>& out, Read read) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_array()) return Quoted(where, key) + " is not a list";
  out.resize(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    const std::string at = std::string(where) + "." + std::string(key) + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) return "'" + at + "' is not an object";
    if (auto bad = read((*v)[i], at, out[i])) return bad;
  }
  return std::nullopt;
}

std::optional<std::string> ReadMember(const host::Json& m, const std::string& at, GuildMember& out) {
  if (auto bad = ReadCount(m, "id", out.id, at, true)) return bad;
  if (auto bad = ReadText(m, "name", out.name, at)) return bad;
  for (auto [key, field] : {std::pair{"gm", &out.gm},
                            {"level", &out.level},
                            {"power", &out.power},
                            {"vip", &out.vip},
                            {"icon", &out.icon},
                            {"cb", &out.cb},
                            {"cbs", &out.cbs},
                            {"last", &out.last}})
    if (auto bad = ReadCount(m, key, *field, at)) return bad;
  return ReadIds(m, "heros", out.heros, at);
}

std::optional<std::string> ReadApplicant(const host::Json& m, const std::string& at, GuildApplicant& out) {
  if (auto bad = ReadCount(m, "id", out.id, at, true)) return bad;
  if (auto bad = ReadText(m, "name", out.name, at)) return bad;
  for (auto [key, field] :
       {std::pair{"level", &out.level}, {"power", &out.power}, {"vip", &out.vip}, {"icon", &out.icon}})
    if (auto bad = ReadCount(m, key, *field, at)) return bad;
  return ReadIds(m, "heros", out.heros, at);
}

}  // namespace

Decoded<GroupInfoReply> GroupInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* info = host::Field(reply, "info");
  if (host::isNull(info)) return D::Ok(std::move(r));
  if (!info->is_object()) return D::Fail("'info' is not an object");
  GuildInfo g;
  for (auto [key, field] : {std::pair{"gid", &g.gid},
                            {"level", &g.level},
                            {"exp", &g.exp},
                            {"icon", &g.icon},
                            {"approval", &g.approval}})
    if (auto bad = ReadCount(*info, key, *field, "info")) return D::Fail(*bad);
  for (auto [key, field] : {std::pair{"name", &g.name}, {"notify", &g.notify}, {"desc", &g.desc}})
    if (auto bad = ReadText(*info, key, *field, "info")) return D::Fail(*bad);
  if (auto bad = ReadList(*info, "roles", "info", g.roles, ReadMember)) return D::Fail(*bad);
  if (auto bad = ReadList(*info, "pres", "info", g.pres, ReadApplicant)) return D::Fail(*bad);
  r.info = std::move(g);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
