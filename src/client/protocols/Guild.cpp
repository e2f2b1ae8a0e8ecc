// Decoding the guild's replies.
#include "client/protocols/Guild.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Turns the guild's JSON replies into typed structs, stopping at the first bad field with a text
// that names it. The small readers share one convention: they write through an out parameter and
// return nullopt on success or the failure text, which a Decode wraps in D::Fail. Each Decode
// checks that the reply is an object and fills a local reply, so a failure hands out nothing
// half-read. Those that keep `result` return Ok as soon as it is non-empty, leaving the other
// fields at their defaults. Lists go through ReadList, which gives a row reader each entry with
// its path.
std::string Quoted(std::string_view where, std::string_view key) {
  return "'" + (where.empty() ? std::string(key) : std::string(where) + "." + std::string(key)) + "'";
}

// A whole number under `key`: the failure text when it is absent (and `required`), of another kind or
// beyond the range.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where = {}, bool required = false) {
  const host::Json* v = host::Field(obj, key);
  // An absent optional field leaves `out` untouched, so the default written in the struct is what
  // the caller sees.
  if (host::isNull(v))
    return required ? std::optional<std::string>(Quoted(where, key) + " is missing") : std::nullopt;
  // `out` is assigned only once AsCount has accepted the value. Negative numbers are not refused
  // here, so a field that must be 0 or more needs its own check in the caller.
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
  // The kind is tested before the conversion, so a number or a list under the key becomes a
  // failure text.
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
  // Ids are appended in the order received, duplicates kept, and `out` is not cleared first, so
  // callers pass an empty vector. On a bad entry the ids before it stay in `out`; the callers then
  // fail as a whole and drop them.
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
  // Sizing first gives every entry a default-built slot that `read` fills in place, at the same
  // index as in the JSON.
  out.resize(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    // The path grows with nesting: `where` "info", key "roles" and i = 2 give "info.roles[2]", and
    // a missing id there is reported as 'info.roles[2].id'. With an empty `where` there is no
    // leading dot: "groups[0]".
    const std::string at = (where.empty() ? std::string(key) : std::string(where) + "." + std::string(key)) +
                           "[" + std::to_string(i) + "]";
    // Row readers look fields up by key, so an entry of another kind is refused before `read` is
    // called.
    if (!(*v)[i].is_object()) return "'" + at + "' is not an object";
    if (auto bad = read((*v)[i], at, out[i])) return bad;
  }
  return std::nullopt;
}

// Row reader for ReadList, whose parameter order it must keep. Only `id` is required; other absent
// fields keep their zero or empty defaults.
std::optional<std::string> ReadMember(const host::Json& m, const std::string& at, GuildMember& out) {
  if (auto bad = ReadCount(m, "id", out.id, at, true)) return bad;
  if (auto bad = ReadText(m, "name", out.name, at)) return bad;
  // Each pair ties a JSON key to the address of its target, so a new numeric field needs just one
  // more pair. The first entry spells out std::pair because the bare braces after it carry no type
  // to deduce from.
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

// Works as ReadMember does, on the smaller set of fields an applicant has; here too `id` is the
// one required field.
std::optional<std::string> ReadApplicant(const host::Json& m, const std::string& at, GuildApplicant& out) {
  if (auto bad = ReadCount(m, "id", out.id, at, true)) return bad;
  if (auto bad = ReadText(m, "name", out.name, at)) return bad;
  for (auto [key, field] :
       {std::pair{"level", &out.level}, {"power", &out.power}, {"vip", &out.vip}, {"icon", &out.icon}})
    if (auto bad = ReadCount(m, key, *field, at)) return bad;
  return ReadIds(m, "heros", out.heros, at);
}

}  // namespace

// Three outcomes decode as Ok: a refusal with its text in `result`, a success without a guild, and
// a success with a full record. A caller must look at `result` before taking an empty `info` to
// mean no guild.
Decoded<GroupInfoReply> GroupInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  // A refusal is a valid reply, not a decoding failure, so `info` is not even looked at.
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
  // `info` is engaged only after every field and both lists have been read, so a present record is
  // a completely read one.
  r.info = std::move(g);
  return D::Ok(std::move(r));
}

namespace {

// Shared by the recommended list, through ReadList, and by both searches, which pass "group" as
// the path.
std::optional<std::string> ReadSummary(const host::Json& g, const std::string& at, GuildSummary& out) {
  if (auto bad = ReadCount(g, "gid", out.gid, at, true)) return bad;
  for (auto [key, field] :
       {std::pair{"level", &out.level}, {"count", &out.count}, {"icon", &out.icon}, {"zone", &out.zone}})
    if (auto bad = ReadCount(g, key, *field, at)) return bad;
  if (auto bad = ReadText(g, "name", out.name, at)) return bad;
  if (auto bad = ReadText(g, "desc", out.desc, at)) return bad;
  // The null test comes first to keep a missing lord apart from an empty name. ReadText alone
  // would leave "" in both cases, while here an absent or null `lord` stays nullopt.
  if (!host::isNull(host::Field(g, "lord"))) {
    std::string lord;
    if (auto bad = ReadText(g, "lord", lord, at)) return bad;
    out.lord = std::move(lord);
  }
  return std::nullopt;
}

// One body for both searches; `Reply` needs a default constructor and a `group` member. `result`
// is ignored, so an error reply without a group decodes the same as a search that found nothing.
template <class Reply>
Decoded<Reply> DecodeFind(const host::Json& reply) {
  using D = Decoded<Reply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  Reply r;
  const host::Json* group = host::Field(reply, "group");
  if (host::isNull(group)) return D::Ok(std::move(r));
  if (!group->is_object()) return D::Fail("'group' is not an object");
  GuildSummary g;
  if (auto bad = ReadSummary(*group, "group", g)) return D::Fail(*bad);
  r.group = std::move(g);
  return D::Ok(std::move(r));
}

// Four whole numbers from `least` to `most` under `key`, into [1] to [4]; absent or null leaves zeros.
std::optional<std::string> ReadFour(const host::Json& obj, std::string_view key, std::array<int64_t, 5>& out,
                                    int64_t least, int64_t most) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_array() || v->size() != 4) return Quoted({}, key) + " is not a list of four";
  // Values go into a local array first, so `out` keeps its old content if a later one fails. They
  // shift up by one to match numbering from 1: [10, 100, 0, 35] becomes {0, 10, 100, 0, 35}, with
  // [0] staying 0.
  std::array<int64_t, 5> read{};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto n = AsCount(&(*v)[i]);
    if (!n || *n < least || *n > most)
      return Quoted({}, key) + " holds something other than a whole number from " + std::to_string(least) +
             " to " + std::to_string(most);
    read[i + 1] = *n;
  }
  out = read;
  return std::nullopt;
}

// A map from a key (its decimal text) to a whole count of 0 or more; absent or null is empty.
std::optional<std::string> ReadCounts(const host::Json& obj, std::string_view key,
                                      std::map<int64_t, int64_t>& out) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return std::nullopt;
  if (!v->is_object()) return Quoted({}, key) + " is not an object";
  for (const auto& [k, count] : v->items()) {
    // This check is what lets std::stoll below run without throwing: digits only, at least one,
    // and at most 15 of them, so the largest key, 999999999999999, fits in 64 bits. A sign, a
    // space or a decimal point is refused.
    if (k.empty() || k.size() > 15 || k.find_first_not_of("0123456789") != std::string::npos)
      return Quoted(key, k) + " is not a goods key";
    const auto n = AsCount(&count);
    if (!n || *n < 0) return Quoted(key, k) + " is not a whole count of 0 or more";
    // Keys are stored by value, so leading zeros vanish: "7" and "007" land on the same entry and
    // the one visited later wins.
    out[std::stoll(k)] = *n;
  }
  return std::nullopt;
}

}  // namespace

Decoded<GroupRecommandsReply> GroupRecommandsReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupRecommandsReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupRecommandsReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadList(reply, "groups", "", r.groups, ReadSummary)) return D::Fail(*bad);
  if (auto bad = ReadCount(reply, "wait", r.wait)) return D::Fail(*bad);
  // ReadCount lets negative numbers through, so the lower bound is checked here. An absent `wait`
  // is 0 and passes.
  if (r.wait < 0) return D::Fail("'wait' is below 0");
  return D::Ok(std::move(r));
}

Decoded<GroupFindNameReply> GroupFindNameReply::Decode(const host::Json& reply) {
  return DecodeFind<GroupFindNameReply>(reply);
}

Decoded<GroupFindIdReply> GroupFindIdReply::Decode(const host::Json& reply) {
  return DecodeFind<GroupFindIdReply>(reply);
}

Decoded<GroupSceneInfoReply> GroupSceneInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupSceneInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupSceneInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  // A reference into `r`, so filling `s` fills the reply that is moved out at the end.
  GuildScene& s = r.scene;
  for (auto [key, field] :
       {std::pair{"scene", &s.scene}, {"count", &s.count}, {"time", &s.time}, {"buyCount", &s.buyCount}})
    if (auto bad = ReadCount(reply, key, *field)) return D::Fail(*bad);
  // A stage is one of the raid's 72; a reply that names none has no current stage to show.
  if (s.scene < 1 || s.scene > kRaidStages) return D::Fail("'scene' is not a stage from 1 to 72");
  // Both arrays are optional and default to zeros, but when present they must have exactly four
  // entries. The bounds differ: 0 to 100 for progress, 0 or 1 for fetch.
  if (auto bad = ReadFour(reply, "progress", s.progress, 0, 100)) return D::Fail(*bad);
  if (auto bad = ReadFour(reply, "fetch", s.fetch, 0, 1)) return D::Fail(*bad);
  if (auto bad = ReadList(
          reply, "roles", "", s.roles,
          [](const host::Json& d, const std::string& at, GuildDamage& out) -> std::optional<std::string> {
            if (auto bad = ReadText(d, "name", out.name, at)) return bad;
            for (auto [key, field] :
                 {std::pair{"count", &out.count}, {"harm", &out.harm}, {"icon", &out.icon}})
              if (auto bad = ReadCount(d, key, *field, at)) return bad;
            // The records are ranked by damage: a record without it cannot be placed.
            if (auto bad = ReadCount(d, "harm", out.harm, at, true)) return bad;
            return std::nullopt;
          }))
    return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<GroupSceneOverReply> GroupSceneOverReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupSceneOverReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupSceneOverReply r;
  // Taken from the raw field because ReadIds leaves an empty list both for no `status` and for [].
  // With {"status": []} `missing` stays false; with null it is true.
  r.missing = host::isNull(host::Field(reply, "status"));
  if (auto bad = ReadIds(reply, "status", r.status, "")) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<GroupDonateInfoReply> GroupDonateInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupDonateInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupDonateInfoReply r;
  auto result = ResultText(reply, Success);
  if (!result) return D::Fail("'result' is not text");
  r.result = std::move(*result);
  if (!r.result.empty()) return D::Ok(std::move(r));
  for (auto [key, field] : {std::pair{"mode", &r.mode}, {"level", &r.level}, {"progress", &r.progress}})
    if (auto bad = ReadCount(reply, key, *field)) return D::Fail(*bad);
  // The floor of 0 refuses negative entries, which the plain counts read just above do not.
  if (auto bad = ReadFour(reply, "awards", r.awards, 0, kMaxCount)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<GroupStoreReply> GroupStoreReply::Decode(const host::Json& reply) {
  using D = Decoded<GroupStoreReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  GroupStoreReply r;
  // `result` is not consulted, so a reply carrying none of the three fields decodes to empty maps
  // and a time of 0.
  if (auto bad = ReadCounts(reply, "first", r.first)) return D::Fail(*bad);
  if (auto bad = ReadCounts(reply, "second", r.second)) return D::Fail(*bad);
  if (auto bad = ReadCount(reply, "time", r.time)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
