// Decoding the star platform's replies.
#include "client/protocols/StarPlatform.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// Turns three kinds of JSON reply into structs, or into a failure text that says what was wrong.
// The info and dispatch replies share DecodeStarEntries; the dispatch and claim replies first go
// through Refusal, which ends the decoding early with only `result` filled. A failure means a
// malformed reply, whereas a refusal counts as decoded, so a caller has to look at `result` before
// using the other fields.
std::string Shown(const host::Json* value) { return value ? host::LogJson(*value) : std::string("absent"); }

// True when the reply is refused, with the reason in `r.result`. A non-empty text is taken as it
// stands, a `result` of another kind is dumped as JSON, and a missing one becomes "nil", so a
// refusal is not mistaken for the empty text of a success.
template <class Reply>
bool Refusal(const host::Json& reply, Reply& r) {
  const ResultCheck check = ResultOk(reply, Reply::Success);
  if (check) return false;
  const host::Json* given = host::Field(reply, "result");
  r.result = check.toast ? *check.toast : given ? host::DumpJson(*given) : std::string("nil");
  return true;
}

}  // namespace

// All or nothing: the first bad entry fails the whole list, and the entries read before it are
// dropped. Order and repeated indexes are kept as sent, since only the range of `index` is tested.
Decoded<std::vector<StarEntryWire>> DecodeStarEntries(const host::Json* list, std::string_view field) {
  using Out = Decoded<std::vector<StarEntryWire>>;
  if (!list || !list->is_array()) return Out::Fail("'" + std::string(field) + "' missing or not a list");
  std::vector<StarEntryWire> out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
    const host::Json& e = (*list)[i];
    if (!e.is_object()) return Out::Fail(at + " is " + host::LogJson(e) + ", not an entry");
    StarEntryWire s;
    const auto index = GetCount(e, "index");
    if (!index || *index < 1 || *index > kStarEntries)
      return Out::Fail(at + ".index is " + Shown(host::Field(e, "index")) + ", not an entry from 1 to 13");
    const auto elapse = GetCount(e, "elapse");
    if (!elapse || *elapse < 0)
      return Out::Fail(at + ".elapse is " + Shown(host::Field(e, "elapse")) + ", not a whole number from 0");
    const auto status = GetCount(e, "status");
    if (!status || *status < 0 || *status > 2)
      return Out::Fail(at + ".status is " + Shown(host::Field(e, "status")) + ", not 0, 1 or 2");
    s.index = *index;
    s.elapse = *elapse;
    s.status = *status;
    // The lenient number of an entry: where GetCount yields nothing, `mode` becomes 0 instead of
    // failing the list.
    s.mode = GetCount(e, "mode").value_or(0);
    const host::Json* heros = host::Field(e, "heros");
    if (!host::isNull(heros)) {
      if (!heros->is_array() || heros->size() > 3)
        return Out::Fail(at + ".heros is not a list of at most three rewards");
      for (std::size_t j = 0; j < heros->size(); ++j) {
        const host::Json& h = (*heros)[j];
        StarRewardWire w;
        // A null slot skips the checks but is still pushed as {0, 0}, so later rewards keep their
        // places: [null, {"hero": 7, "count": 2}] gives {0, 0} and then {7, 2}.
        if (!h.is_null()) {
          const auto hero = h.is_object() ? GetCount(h, "hero") : std::nullopt;
          const host::Json* count = h.is_object() ? host::Field(h, "count") : nullptr;
          // A missing or null `count` reads as 0, while one that is present but unreadable fails
          // below. For an `h` that is no object this also gives 0, and the empty `hero` is what
          // rejects it.
          const auto n = host::isNull(count) ? std::optional<int64_t>(0) : AsCount(count);
          if (!hero || *hero < 0 || !n || *n < 0)
            return Out::Fail(at + ".heros[" + std::to_string(j) + "] is " + host::LogJson(h) +
                             ", not a reward of a hero and a count");
          w.hero = *hero;
          w.count = *n;
        }
        s.heros.push_back(w);
      }
    }
    out.push_back(std::move(s));
  }
  return Out::Ok(std::move(out));
}

Decoded<StarInfoReply> StarInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<StarInfoReply>::Fail("the reply is not an object");
  StarInfoReply r;
  auto stars = DecodeStarEntries(host::Field(reply, "stars"), "stars");
  if (!stars) return Decoded<StarInfoReply>::Fail(stars.error());
  const auto scene = GetCount(reply, "scene");
  if (!scene || *scene < 0) return Decoded<StarInfoReply>::Fail("'scene' missing or not a whole number");
  r.stars = std::move(*stars);
  r.scene = *scene;
  return Decoded<StarInfoReply>::Ok(std::move(r));
}

Decoded<StarSelectReply> StarSelectReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<StarSelectReply>::Fail("the reply is not an object");
  StarSelectReply r;
  // Has to come before `sp` and `stars`, which a refused reply need not carry.
  if (Refusal(reply, r)) return Decoded<StarSelectReply>::Ok(std::move(r));
  const auto sp = GetCount(reply, "sp");
  if (!sp || *sp < 0) return Decoded<StarSelectReply>::Fail("'sp' missing or not a count");
  auto stars = DecodeStarEntries(host::Field(reply, "stars"), "stars");
  if (!stars) return Decoded<StarSelectReply>::Fail(stars.error());
  r.sp = *sp;
  r.stars = std::move(*stars);
  return Decoded<StarSelectReply>::Ok(std::move(r));
}

Decoded<StarAwardReply> StarAwardReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<StarAwardReply>::Fail("the reply is not an object");
  StarAwardReply r;
  if (Refusal(reply, r)) return Decoded<StarAwardReply>::Ok(std::move(r));
  const host::Json* awards = host::Field(reply, "awards");
  if (!host::isNull(awards) && !awards->is_array())
    return Decoded<StarAwardReply>::Fail("'awards' is not a list");
  if (auto bad = AwardListFault(reply, "awards")) return Decoded<StarAwardReply>::Fail(*bad);
  // The field may be present as a JSON null, so the pointer alone does not prove a list; without
  // one, `awards` stays the empty array.
  if (awards && awards->is_array()) r.awards = *awards;
  const host::Json* gem = host::Field(reply, "gem");
  // A claim without `gem` keeps the default 0; only a value that is present can fail.
  if (!host::isNull(gem)) {
    const auto g = AsCount(gem);
    if (!g || *g < 0)
      return Decoded<StarAwardReply>::Fail("'gem' is " + host::LogJson(*gem) + ", not a count");
    r.gem = *g;
  }
  return Decoded<StarAwardReply>::Ok(std::move(r));
}

}  // namespace client::protocol
