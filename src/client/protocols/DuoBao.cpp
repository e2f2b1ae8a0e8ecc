// Decoding the treasure hunt's replies.
#include "client/protocols/DuoBao.h"
#include "host/core/Json.h"

#include <tuple>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

std::string Quoted(std::string_view field) { return "'" + std::string(field) + "'"; }

// A whole number from 0 under `field`; nothing on success, else the fault.
std::optional<std::string> ReadCount(const host::Json& reply, std::string_view field, int64_t& out) {
  // `out` is written only once the number has passed, so a refused field leaves the caller's value
  // as it was.
  const auto n = GetCount(reply, field);
  if (!n || *n < 0) return Quoted(field) + " missing or not a whole number from 0";
  out = *n;
  return std::nullopt;
}

// A list of exactly `size` whole numbers from 0.
std::optional<std::string> ReadList(const host::Json& reply, std::string_view field, std::size_t size,
                                    std::vector<int64_t>& out) {
  // The length must match exactly: 8 or 10 entries for a `size` of 9 are both refused. The pointer
  // is tested again for the message because an absent field has no value to log.
  const host::Json* list = host::Field(reply, field);
  if (!list || !list->is_array() || list->size() != size)
    return Quoted(field) + " is " + (list ? host::LogJson(*list) : std::string("absent")) +
           ", not a list of " + std::to_string(size);
  // Cleared only after the shape has passed. A bad entry further on leaves the earlier ones in
  // `out`, which does no harm as the callers then drop the whole reply.
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto n = AsCount(&(*list)[i]);
    if (!n || *n < 0)
      return Quoted(std::string(field) + "[" + std::to_string(i) + "]") + " is " + host::LogJson((*list)[i]) +
             ", not a whole number from 0";
    out.push_back(*n);
  }
  return std::nullopt;
}

// An optional whole number from 0: absent or null gives nothing.
std::optional<std::string> ReadOptional(const host::Json& reply, std::string_view field,
                                        std::optional<int64_t>& out) {
  const host::Json* v = host::Field(reply, field);
  // Returns before `out` is touched, so the optional stays empty and the caller can tell "not
  // sent" from a sent 0.
  if (host::isNull(v)) return std::nullopt;
  const auto n = AsCount(v);
  if (!n || *n < 0) return Quoted(field) + " is " + host::LogJson(*v) + ", not a whole number from 0";
  out = *n;
  return std::nullopt;
}

}  // namespace

// The fields are read into a local reply and the first fault ends the decode, so a caller gets
// either the complete state or an error, never a part of it.
Decoded<DuoBaoInfoReply> DuoBaoInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<DuoBaoInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  DuoBaoInfoReply r;
  if (auto bad = ReadOptional(reply, "day", r.day)) return D::Fail(*bad);
  if (auto bad = ReadOptional(reply, "dayth", r.dayth)) return D::Fail(*bad);
  // Only the first entry spells out its type; the bare braces after it are converted to that type,
  // so whichever entry stands first must keep it.
  for (auto [field, into] : {std::pair<std::string_view, int64_t*>{"level", &r.level},
                             {"soul", &r.soul},
                             {"score", &r.score},
                             {"spend", &r.spend},
                             {"time", &r.time},
                             {"couple", &r.couple}})
    if (auto bad = ReadCount(reply, field, *into)) return D::Fail(*bad);
  // ReadCount guarantees no more than 0 or above, so the level needs its own bounds: 0 and 5 both
  // get this far and are refused here.
  if (r.level < 1 || r.level > 4) return D::Fail("'level' is " + std::to_string(r.level) + ", not 1 to 4");
  // The same table form with the required length added. Once this loop has passed, each list has
  // its fixed size and can be indexed up to it.
  for (auto [field, size, into] : {std::tuple<std::string_view, std::size_t, std::vector<int64_t>*>{
                                       "singlecount", kSingles, &r.singlecount},
                                   {"singlestatus", kSingles, &r.singlestatus},
                                   {"spends", kSpends, &r.spends},
                                   {"scores", kScores, &r.scores},
                                   {"stores", kStores, &r.stores}})
    if (auto bad = ReadList(reply, field, size, *into)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

Decoded<DuoBaoRiderReply> DuoBaoRiderReply::Decode(const host::Json& reply) {
  using D = Decoded<DuoBaoRiderReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  const auto text = ResultText(reply, Success);
  if (!text) return D::Fail("'result' is not text");
  DuoBaoRiderReply r;
  r.result = *text;
  // A refusal ends here, before the hunt's fields are required. `gem` 0 and `level` 1 are then
  // just defaults and must not be applied as the outcome of a hunt.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadCount(reply, "gem", r.gem)) return D::Fail(*bad);
  if (auto bad = ReadCount(reply, "level", r.level)) return D::Fail(*bad);
  if (r.level < 1 || r.level > 4) return D::Fail("'level' is " + std::to_string(r.level) + ", not 1 to 4");
  // Absent or null means that no box paid out and leaves the list empty; any other kind than a
  // list is a fault.
  const host::Json* box = host::Field(reply, "box");
  if (!host::isNull(box)) {
    if (!box->is_array()) return D::Fail("'box' is not a list");
    for (std::size_t i = 0; i < box->size(); ++i) {
      const auto n = AsCount(&(*box)[i]);
      if (!n || *n < 1 || *n > 4)
        return D::Fail("'box[" + std::to_string(i) + "]' is " + host::LogJson((*box)[i]) +
                       ", not a box 1 to 4");
      // Order and repeats are kept: [2, 2, 4] gives three entries, with box 2 in it twice.
      r.box.push_back(*n);
    }
  }
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

// Shared by the three claims and the exchange: DuoBaoClaimReply::Decode calls it and copies the
// result into its own tagged type. The success rule is written out here because this base struct
// has no `Success` member; it must agree with the one in DuoBaoClaimReply.
Decoded<DuoBaoAwardsReply> DuoBaoAwardsReply::Read(const host::Json& reply) {
  using D = Decoded<DuoBaoAwardsReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  const auto text = ResultText(reply, SuccessRule::EmptyOnly());
  if (!text) return D::Fail("'result' is not text");
  DuoBaoAwardsReply r;
  r.result = *text;
  // The awards are read on success only, so a refusal keeps the empty list.
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
