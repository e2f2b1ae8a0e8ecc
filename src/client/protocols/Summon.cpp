// Decoding the summon state and the draw reply.
#include "client/protocols/Summon.h"

#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

// Decodes the summon state and the result of a draw. Both judge `result` first and return a
// refusal without reading further. The state is strict, as one unreadable number fails it, while a
// draw keeps what it can and lists the award entries it skipped in `faults`.
Decoded<SummonInfoReply> SummonInfoReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SummonInfoReply>::Fail("the reply is not an object");
  SummonInfoReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check) {
    if (!check.toast) return Decoded<SummonInfoReply>::Fail("result is neither text nor null");
    // `info` stays all zeros here, so `refusal` has to be tested before the numbers are used.
    r.refusal = check.toast;
    return Decoded<SummonInfoReply>::Ok(std::move(r));
  }
  // Ties each key to its member, so that one loop can check and store them all; a further number
  // needs a member and a row here.
  const std::pair<std::string_view, int64_t SummonInfo::*> fields[] = {
      {"lastSmallFree", &SummonInfo::lastSmallFree},   {"smallFreeCount", &SummonInfo::smallFreeCount},
      {"lastMiddleFree", &SummonInfo::lastMiddleFree}, {"middleCount", &SummonInfo::middleCount},
      {"middleTotal", &SummonInfo::middleTotal},       {"advanceFreeCount", &SummonInfo::advanceFreeCount},
      {"advanceIndex", &SummonInfo::advanceIndex},     {"lucky", &SummonInfo::lucky},
  };
  for (const auto& [key, member] : fields) {
    // Tested before the read, so that a number out of range gets its own message and not "is not a
    // whole number".
    if (BeyondCountRange(host::Field(reply, key)))
      return Decoded<SummonInfoReply>::Fail("'" + std::string(key) + "' lies outside " +
                                            std::string(kCountRange));
    const std::optional<int64_t> v = host::GetInt(reply, key);
    if (!v) return Decoded<SummonInfoReply>::Fail(std::string(key) + " is not a whole number");
    r.info.*member = *v;
  }
  return Decoded<SummonInfoReply>::Ok(std::move(r));
}

Decoded<SummonReply> SummonReply::Decode(const host::Json& reply) {
  if (!reply.is_object()) return Decoded<SummonReply>::Fail("the reply is not an object");
  SummonReply r;
  const ResultCheck check = ResultOk(reply, Success);
  if (!check && !check.toast) return Decoded<SummonReply>::Fail("result is not text");
  r.result = check.toast.value_or("");
  if (!check) return Decoded<SummonReply>::Ok(std::move(r));
  if (auto bad = CountBeyondRange(reply, {"fee", "lucky"})) return Decoded<SummonReply>::Fail(*bad);
  r.fee = host::GetInt(reply, "fee");
  // `lucky` is optional: a missing or negative value leaves it empty and the draw still decodes.
  if (const std::optional<int64_t> lucky = host::GetInt(reply, "lucky"); lucky && *lucky >= 0)
    r.lucky = lucky;
  // The draw has already succeeded, so a bad list costs only the awards; `fee` and `lucky` still
  // reach the caller.
  if (auto bad = AwardListFault(reply, "awards")) {
    r.faults.push_back("RequestSummon: " + *bad + "; nothing credited");
    return Decoded<SummonReply>::Ok(std::move(r));
  }
  const host::Json* awards = host::GetArray(reply, "awards");
  if (!awards) {
    r.faults.push_back("RequestSummon: awards is not a list");
    return Decoded<SummonReply>::Ok(std::move(r));
  }
  for (std::size_t i = 0; i < awards->size(); ++i) {
    const host::Json& e = (*awards)[i];
    const std::optional<int64_t> id = e.is_object() ? host::GetInt(e, "id") : std::nullopt;
    const std::optional<int64_t> hid = e.is_object() ? host::GetInt(e, "hid") : std::nullopt;
    // Heroes need their instance id; items come with a count.
    const bool hero = id && *id >= 50000 && *id <= 89999 && *id % 10 == 0;
    // An id from 50000 to 89999 that is divisible by 10 is a hero: 50010 without a `hid` is
    // skipped, while 50011 is an item and passes with `hid` 0. The other entries are kept.
    if (!id || (hero && !hid)) {
      // The log line counts entries from 1, so index 0 is reported as entry 1.
      r.faults.push_back("RequestSummon: awards entry " + std::to_string(i + 1) + " has no whole " +
                         (id ? "hid" : "id"));
      continue;
    }
    r.awards.push_back({hid.value_or(0), *id, e.is_object() ? host::GetInt(e, "count").value_or(1) : 1});
  }
  return Decoded<SummonReply>::Ok(std::move(r));
}

}  // namespace client::protocol
