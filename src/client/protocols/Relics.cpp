// Decoding the relic screen's replies.
#include "client/protocols/Relics.h"

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

namespace {

// The verdict: false when `result` is of the wrong kind (or absent).
bool ReadVerdict(const host::Json& reply, SuccessRule rule, std::string& result) {
  const ResultCheck check = reply.is_object() ? ResultOk(reply, rule) : ResultCheck{};
  if (!check && !check.toast) return false;
  result = check.toast.value_or("");
  return true;
}

// A whole number from `least` to `most`, or nothing with `fault` naming the field.
std::optional<int64_t> Within(const host::Json& reply, std::string_view field, int64_t least, int64_t most,
                              std::string& fault) {
  const auto v = GetCount(reply, field);
  if (v && *v >= least && *v <= most) return v;
  if (fault.empty())
    fault = std::string(field) + " is not a whole number from " + std::to_string(least) + " to " +
            std::to_string(most);
  return std::nullopt;
}

}  // namespace

Decoded<RelicLevelReply> RelicLevelReply::Decode(const host::Json& reply) {
  RelicLevelReply r;
  if (!ReadVerdict(reply, Success, r.result))
    return Decoded<RelicLevelReply>::Fail("result is neither text nor null");
  if (r.result.empty()) {
    r.level = Within(reply, "level", 1, 100, r.fault);
    r.exp = Within(reply, "exp", 0, kMaxCount, r.fault);
    // A level without its experience (or the reverse) is not set half.
    if (!r.level || !r.exp) r.level.reset(), r.exp.reset();
  }
  return Decoded<RelicLevelReply>::Ok(std::move(r));
}

Decoded<RelicActivateReply> RelicActivateReply::Decode(const host::Json& reply) {
  RelicActivateReply r;
  if (!ReadVerdict(reply, Success, r.result))
    return Decoded<RelicActivateReply>::Fail("result is neither text nor null");
  if (r.result.empty()) {
    if (auto up = host::GetInt(reply, "up"))
      r.up = up;
    else
      r.fault = "up is not a whole number";
    // Only a whole id of 0 or more can name a hero; which one may be summoned is the screen's to judge.
    if (const host::Json* hero = host::Field(reply, "hero"); hero && !hero->is_null()) {
      const auto id = AsCount(hero);
      if (id && *id >= 0)
        r.hero = *id;
      else if (r.fault.empty())
        r.fault = "hero is not a whole id of 0 or more within " + std::string(kCountRange) + " (read as 0)";
    }
  }
  return Decoded<RelicActivateReply>::Ok(std::move(r));
}

Decoded<RelicHeroUpReply> RelicHeroUpReply::Decode(const host::Json& reply) {
  RelicHeroUpReply r;
  if (!ReadVerdict(reply, Success, r.result))
    return Decoded<RelicHeroUpReply>::Fail("result is neither text nor null");
  if (r.result.empty()) {
    if (auto s = host::GetInt(reply, "success"); s && (*s == 0 || *s == 1))
      r.success = s;
    else if (host::Field(reply, "success"))
      r.fault = "success is neither 0 nor 1";
    else
      r.fault = "success is absent";
  }
  return Decoded<RelicHeroUpReply>::Ok(std::move(r));
}

}  // namespace client::protocol
