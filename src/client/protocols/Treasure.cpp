// Decoding the treasure growth replies.
#include "client/protocols/Treasure.h"

#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

namespace {
// The strengthen cap: a level past it is no answer.
constexpr int64_t kMaxLevel = 150;

// The verdict as the rule reads it; false for a `result` of the wrong kind.
bool ReadVerdict(const host::Json& reply, SuccessRule rule, std::string& result) {
  const ResultCheck check = reply.is_object() ? ResultOk(reply, rule) : ResultCheck{};
  if (!check && !check.toast) return false;
  result = check.toast.value_or("");
  return true;
}
}  // namespace

Decoded<TreasureStrongReply> TreasureStrongReply::Decode(const host::Json& reply) {
  TreasureStrongReply r;
  if (!ReadVerdict(reply, Success, r.result)) return Decoded<TreasureStrongReply>::Fail("result is not text");
  if (!r.result.empty()) return Decoded<TreasureStrongReply>::Ok(std::move(r));
  if (auto bad = CountBeyondRange(reply, {"exp", "level"})) return Decoded<TreasureStrongReply>::Fail(*bad);
  const auto exp = host::GetInt(reply, "exp");
  const auto level = host::GetInt(reply, "level");
  if (!exp || *exp < 0)
    r.fault = "exp is not a whole number of 0 or more";
  else if (!level || *level < 1 || *level > kMaxLevel)
    r.fault = "level is not a whole number from 1 to 150";
  else
    r.exp = exp, r.level = level;
  return Decoded<TreasureStrongReply>::Ok(std::move(r));
}

}  // namespace client::protocol
