// Decoding the ladder's replies.
#include "client/protocols/Ladder.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Gives 'used' for a key at the top of the reply and 'info.slot' for one inside `info`.
std::string Quoted(std::string_view where, std::string_view key) {
  return "'" + (where.empty() ? std::string(key) : std::string(where) + "." + std::string(key)) + "'";
}

// A whole count under `key`: the failure text when it is absent (and `required`), of another kind, beyond
// the range or below `least`.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where = {}, bool required = true, int64_t least = 0) {
  const std::string name = Quoted(where, key);
  const host::Json* v = host::Field(obj, key);
  // Null counts as absent. An optional field that is missing leaves `out` as it was, so the
  // default set in the reply's struct stands.
  if (host::isNull(v)) return required ? std::optional<std::string>(name + " is missing") : std::nullopt;
  const auto n = AsCount(v);
  if (!n) return name + " is not a whole number within " + std::string(kCountRange);
  // A separate text from the one above: here the value is a proper whole number, only too small,
  // such as -2 for a `slot` that starts at -1.
  if (*n < least) return name + " is below " + std::to_string(least);
  out = *n;
  return std::nullopt;
}

// Text under `key`; absent or null leaves `out` (when not `required`).
std::optional<std::string> ReadText(const host::Json& obj, std::string_view key, std::string& out,
                                    std::string_view where = {}, bool required = false) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v))
    return required ? std::optional<std::string>(Quoted(where, key) + " is missing") : std::nullopt;
  if (!v->is_string()) return Quoted(where, key) + " is not text";
  out = v->get<std::string>();
  return std::nullopt;
}

// Fills one holder in place. `uid` and, once given, each other field must be of the right kind;
// the rest may be absent and keep their defaults. On a fault `out` may be half filled, which does
// no harm because the caller then drops the whole reply.
std::optional<std::string> ReadHolder(const host::Json& h, const std::string& at, LadderHolderWire& out) {
  if (!h.is_object()) return "'" + at + "' is not an object";
  if (auto bad = ReadCount(h, "uid", out.uid, at)) return bad;
  if (auto bad = ReadText(h, "name", out.name, at)) return bad;
  // Pairs each key with the address of the member it fills. The first entry spells out std::pair
  // because the list takes its element type from it; the bare braces after it cannot supply one.
  for (auto [key, field] :
       {std::pair{"icon", &out.icon}, {"grade", &out.grade}, {"fashion", &out.fashion}, {"time", &out.time}})
    if (auto bad = ReadCount(h, key, *field, at, false)) return bad;
  // Kept apart from the loop so that no power and a power of 0 stay different: absent or null
  // leaves the optional empty, 0 fills it.
  if (!host::isNull(host::Field(h, "power"))) {
    int64_t power = 0;
    if (auto bad = ReadCount(h, "power", power, at)) return bad;
    out.power = power;
  }
  return std::nullopt;
}

// A claimed key: a whole number of 1 or more, or its decimal text.
std::optional<int64_t> HonorKey(const host::Json& k) {
  if (k.is_string()) {
    const std::string& s = k.get_ref<const std::string&>();
    // Digits only rules out signs, spaces and fractions. The limit of 15 digits keeps std::stoll
    // from throwing, as the largest such number, 999999999999999, fits well within 64 bits.
    if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const int64_t n = std::stoll(s);
    // Leading zeros are accepted, so "007" gives 7, while "0" and "000" are refused.
    return n >= 1 ? std::optional<int64_t>(n) : std::nullopt;
  }
  const auto n = AsCount(&k);
  return n && *n >= 1 ? n : std::nullopt;
}

}  // namespace

Decoded<LadderInfoReply> LadderInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<LadderInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  LadderInfoReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  // A refusal leaves `slot` at its default of -1, the same value as a player without a camp, so a
  // caller has to look at `result` before it reads `slot`.
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* info = host::Field(reply, "info");
  if (host::isNull(info)) return D::Fail("'info' is missing");
  if (!info->is_object()) return D::Fail("'info' is not an object");
  if (auto bad = ReadCount(*info, "slot", r.slot, "info", true, -1)) return D::Fail(*bad);
  // Must come before the reads below, which demand their fields: a player without a camp would
  // otherwise fail on the first one absent.
  if (r.slot == -1) return D::Ok(std::move(r));
  for (auto [key, field] : {std::pair{"group", &r.group},
                            {"gindex", &r.gindex},
                            {"next", &r.next},
                            {"honor", &r.honor},
                            {"rank", &r.rank}})
    if (auto bad = ReadCount(*info, key, *field, "info")) return D::Fail(*bad);
  const host::Json* roles = host::Field(*info, "roles");
  if (host::isNull(roles)) return D::Fail("'info.roles' is missing");
  if (!roles->is_array()) return D::Fail("'info.roles' is not a list");
  // Sized once up front, so each holder is decoded straight into its final place and its index is
  // that of the reply.
  r.roles.resize(roles->size());
  for (std::size_t i = 0; i < roles->size(); ++i)
    if (auto bad = ReadHolder((*roles)[i], "info.roles[" + std::to_string(i) + "]", r.roles[i]))
      return D::Fail(*bad);
  // `honors` and `used` are read from the top of the reply, beside `info` and not inside it.
  const host::Json* honors = host::Field(reply, "honors");
  if (host::isNull(honors)) return D::Fail("'honors' is missing");
  if (!honors->is_array()) return D::Fail("'honors' is not a list");
  for (std::size_t i = 0; i < honors->size(); ++i) {
    const auto key = HonorKey((*honors)[i]);
    if (!key) return D::Fail("'honors[" + std::to_string(i) + "]' is not a tier number of 1 or more");
    // Text and number keys end up alike, so "3" and 3 both become 3. Order and repeats are kept,
    // so a tier sent in both forms is listed twice.
    r.honors.push_back(*key);
  }
  if (auto bad = ReadCount(reply, "used", r.used)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<LadderFightReply> LadderFightReply::Decode(const host::Json& reply) {
  using D = Decoded<LadderFightReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  LadderFightReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  // The lower bound is -1 because that is a valid outcome; an absent or null `win` is a fault.
  if (auto bad = ReadCount(reply, "win", r.win, {}, true, -1)) return D::Fail(*bad);
  if (auto bad = ReadText(reply, "data", r.data)) return D::Fail(*bad);
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  // Copied last, so only a challenge that decoded in full carries the raw reply; after a refusal
  // this field is still at its default.
  r.reply = reply;
  return D::Ok(std::move(r));
}

Decoded<LadderHonorReply> LadderHonorReply::Decode(const host::Json& reply) {
  using D = Decoded<LadderHonorReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  LadderHonorReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  // Both numbers are required, so a grant without the time of the next one fails instead of
  // reading as 0, none due.
  if (auto bad = ReadCount(reply, "honor", r.honor)) return D::Fail(*bad);
  if (auto bad = ReadCount(reply, "next", r.next)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<HonorAwardReply> HonorAwardReply::Decode(const host::Json& reply) {
  return DecodeVerdictAndAwards<HonorAwardReply>(reply);
}

Decoded<LadderVideosReply> LadderVideosReply::Decode(const host::Json& reply) {
  using D = Decoded<LadderVideosReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  LadderVideosReply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  const host::Json* videos = host::Field(reply, "videos");
  // No list is taken as no records: absent or null succeeds with `videos` empty.
  if (host::isNull(videos)) return D::Ok(std::move(r));
  if (!videos->is_array()) return D::Fail("'videos' is not a list");
  r.videos.resize(videos->size());
  for (std::size_t i = 0; i < videos->size(); ++i) {
    const host::Json& v = (*videos)[i];
    const std::string at = "videos[" + std::to_string(i) + "]";
    // The reference stays valid through the loop because the vector got its full size above and
    // does not grow here.
    LadderRecordWire& out = r.videos[i];
    if (!v.is_object()) return D::Fail("'" + at + "' is not an object");
    if (auto bad = ReadText(v, "name", out.name, at)) return D::Fail(*bad);
    if (auto bad = ReadText(v, "data", out.data, at)) return D::Fail(*bad);
    if (auto bad = ReadCount(v, "grade", out.grade, at, true, 1)) return D::Fail(*bad);
    // ReadCount checks only the lower bound, so the upper one follows here: 6 passes, 7 fails the
    // whole reply.
    if (out.grade > 6) return D::Fail("'" + at + ".grade' lies outside 1 to 6");
    if (auto bad = ReadCount(v, "zone", out.zone, at, false)) return D::Fail(*bad);
    if (auto bad = ReadCount(v, "time", out.time, at)) return D::Fail(*bad);
    // An absent `win` stays 0 and so cannot be told from a 0 that was sent; `zone` above works the
    // same way, while `time` between them is required.
    if (auto bad = ReadCount(v, "win", out.win, at, false)) return D::Fail(*bad);
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
