// Decoding the artifact screen's replies and writing the break-down's payload.
#include "client/protocols/Artifacts.h"
#include "host/core/Json.h"

#include <cmath>

#include "client/protocols/Counts.h"
#include "host/core/Text.h"

namespace client::protocol {

namespace {

// The verdict of a reply that must be an object with a text `result`.
template <class Reply>
std::optional<Reply> ReadVerdict(const host::Json& reply, std::string& why) {
  // The why text is written only where nothing is returned, so callers read it just on that path.
  if (!reply.is_object()) {
    why = "the reply is not an object";
    return std::nullopt;
  }
  // A failed check with a toast is a refusal and goes on as a normal reply carrying that text. A
  // failed check without one means `result` had the wrong kind, and only that fails the decode.
  const ResultCheck check = ResultOk(reply, Reply::Success);
  if (!check && !check.toast) {
    why = "result is not text";
    return std::nullopt;
  }
  Reply r;
  r.result = check.toast.value_or("");
  return r;
}

}  // namespace

Decoded<ArtcomUpReply> ArtcomUpReply::Decode(const host::Json& reply) {
  std::string why;
  auto r = ReadVerdict<ArtcomUpReply>(reply, why);
  if (!r) return Decoded<ArtcomUpReply>::Fail(why);
  // Read for refusals too: nothing here returns early on a toast, so a caller has to look at
  // `result` before using `star` or `stars`.
  r->star = host::GetInt(reply, "star");
  if (const host::Json* stars = host::Field(reply, "stars"); !host::isNull(stars)) {
    if (!stars->is_array()) {
      r->starsMalformed = true;
    } else {
      // Gathered aside so that one bad element leaves `stars` unset: [3, "x", 5] sets
      // `starsMalformed` and keeps none of the gains.
      std::vector<int64_t> gains;
      for (const host::Json& g : *stars) {
        const auto n = host::AsInt(&g);
        if (!n) {
          r->starsMalformed = true;
          break;
        }
        gains.push_back(*n);
      }
      if (!r->starsMalformed) r->stars = std::move(gains);
    }
  }
  return Decoded<ArtcomUpReply>::Ok(std::move(*r));
}

Decoded<ArtcomDownReply> ArtcomDownReply::Decode(const host::Json& reply) {
  std::string why;
  auto r = ReadVerdict<ArtcomDownReply>(reply, why);
  if (!r) return Decoded<ArtcomDownReply>::Fail(why);
  // A refusal returns before the awards are looked at, so its list stays empty and no fault is
  // noted.
  if (!r->result.empty()) return Decoded<ArtcomDownReply>::Ok(std::move(*r));
  // An award fault still decodes as Ok: the break-down itself succeeded, and only the crediting is
  // withheld.
  if (auto bad = AwardListFault(reply, "awards")) {
    r->awardsFault = *bad + "; nothing credited";
    return Decoded<ArtcomDownReply>::Ok(std::move(*r));
  }
  const host::Json* awards = host::Field(reply, "awards");
  if (host::isNull(awards)) return Decoded<ArtcomDownReply>::Ok(std::move(*r));
  if (!awards->is_array()) {
    r->awardsFault = "awards is not a list";
    return Decoded<ArtcomDownReply>::Ok(std::move(*r));
  }
  for (std::size_t i = 0; i < awards->size(); ++i) {
    const host::Json& a = (*awards)[i];
    const auto count = host::GetNumber(a, "count");
    // The floor test refuses fractions: 2.5 floors to 2 and differs, while 3.0 passes as 3.
    if (!a.is_object() || !host::GetInt(a, "id") || !count || *count < 0 || std::floor(*count) != *count) {
      r->awardsFault = "awards[" + std::to_string(i) + "] has no whole id and count of 0 or more";
      r->awards = host::Json::array();
      return Decoded<ArtcomDownReply>::Ok(std::move(*r));
    }
  }
  // Copied only after every row has passed, so a list is credited whole or not at all.
  r->awards = *awards;
  return Decoded<ArtcomDownReply>::Ok(std::move(*r));
}

void RequestArtcomDown::Encode(Payload& out) const { out.Counts("coms", coms); }

}  // namespace client::protocol
