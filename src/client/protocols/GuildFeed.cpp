// Decoding the guild feed's and the guild rankings' replies.
#include "client/protocols/GuildFeed.h"

#include <optional>
#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

// Decodes the activity feed and the guild rankings, each into a list that keeps the server's
// order. Neither looks at `result`, and one bad entry fails the whole reply. They differ on an
// absent list: the feed still decodes, with `missing` set, while a ranking fails. Ranking rows go
// through two small readers that return nullopt on success or a failure text naming the field.
Decoded<GroupMessageReply> GroupMessageReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupMessageReply>;
  if (!reply.is_object()) return D::Fail("not an object");
  GroupMessageReply r;
  const host::Json* msgs = host::Field(reply, "msgs");
  if (host::isNull(msgs)) {
    r.missing = true;
    return D::Ok(std::move(r));
  }
  if (!msgs->is_array()) return D::Fail("'msgs' is not a list");
  r.msgs.reserve(msgs->size());
  for (std::size_t i = 0; i < msgs->size(); ++i) {
    const host::Json& line = (*msgs)[i];
    // Paths here use a dot before the index, so a bad third line is reported as 'msgs.2'.
    if (!line.is_string()) return D::Fail("'msgs." + std::to_string(i) + "' is not text");
    r.msgs.push_back(line.get<std::string>());
  }
  return D::Ok(std::move(r));
}

namespace {

// An absent or null text is accepted and leaves `out` as it was, which is empty for a fresh row.
std::optional<std::string> ReadRankText(const host::Json& row, std::string_view key, const std::string& at,
                                        std::string& out) {
  const host::Json* v = host::Field(row, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_string()) return "'" + at + "." + std::string(key) + "' is not text";
  out = v->get<std::string>();
  return std::nullopt;
}

std::optional<std::string> ReadRankCount(const host::Json& row, std::string_view key, const std::string& at,
                                         int64_t& out, bool required) {
  const host::Json* v = host::Field(row, key);
  const std::string name = "'" + at + "." + std::string(key) + "'";
  if (host::isNull(v)) return required ? std::optional<std::string>(name + " is missing") : std::nullopt;
  const auto n = AsCount(v);
  if (!n) return name + " is not a whole number within " + std::string(kCountRange);
  // Ranking numbers must be 0 or more, and this bound applies to every count in a row, `gid`
  // included. `out` is written only after it holds.
  if (*n < 0) return name + " is below 0";
  out = *n;
  return std::nullopt;
}

}  // namespace

// An empty `ranks` list is a valid ranking with no rows.
Decoded<GroupRanksReply> GroupRanksReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupRanksReply>;
  if (!reply.is_object()) return D::Fail("not an object");
  const host::Json* ranks = host::Field(reply, "ranks");
  if (host::isNull(ranks)) return D::Fail("'ranks' is missing");
  if (!ranks->is_array()) return D::Fail("'ranks' is not a list");
  GroupRanksReply r;
  r.ranks.reserve(ranks->size());
  for (std::size_t i = 0; i < ranks->size(); ++i) {
    const host::Json& row = (*ranks)[i];
    const std::string at = "ranks." + std::to_string(i);
    if (!row.is_object()) return D::Fail("'" + at + "' is not an object");
    GuildRankRow g;
    // The reads form a chain: once `bad` holds a text the later ones are skipped, so the first
    // faulty field in this order is the one reported. Only `gid` is required.
    std::optional<std::string> bad = ReadRankCount(row, "gid", at, g.gid, true);
    if (!bad) bad = ReadRankText(row, "name", at, g.name);
    if (!bad) bad = ReadRankText(row, "leader", at, g.leader);
    if (!bad) bad = ReadRankCount(row, "level", at, g.level, false);
    if (!bad) bad = ReadRankCount(row, "count", at, g.count, false);
    if (!bad) bad = ReadRankCount(row, "limit", at, g.limit, false);
    if (!bad) bad = ReadRankCount(row, "value", at, g.value, false);
    if (!bad) bad = ReadRankCount(row, "icon", at, g.icon, false);
    if (bad) return D::Fail(std::move(*bad));
    r.ranks.push_back(std::move(g));
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
