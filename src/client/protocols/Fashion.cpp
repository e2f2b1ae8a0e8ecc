// Decoding the outfit screen's replies.
#include "client/protocols/Fashion.h"

#include <utility>

#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

namespace {

// The result text under the reply's rule, or nothing for a reply that is no object or whose `result` is
// of the wrong kind.
std::optional<std::string> ReadVerdict(const host::Json& reply, SuccessRule rule) {
  if (!reply.is_object()) return std::nullopt;
  const ResultCheck check = ResultOk(reply, rule);
  if (!check && !check.toast) return std::nullopt;
  return check.toast.value_or("");
}

// A count the server returns: a whole number at or above 0.
std::optional<int64_t> Returned(const host::Json& reply, std::string_view field) {
  const std::optional<int64_t> n = host::GetInt(reply, field);
  if (!n || *n < 0) return std::nullopt;
  return n;
}

}  // namespace

Decoded<SkinDownReply> SkinDownReply::Decode(const host::Json& reply) {
  auto verdict = ReadVerdict(reply, Success);
  if (!verdict) return Decoded<SkinDownReply>::Fail("result is not text");
  SkinDownReply r;
  r.result = std::move(*verdict);
  if (r.result.empty()) {
    if (auto bad = CountBeyondRange(reply, {"gold", "cost"})) return Decoded<SkinDownReply>::Fail(*bad);
    r.gold = Returned(reply, "gold");
    r.cost = Returned(reply, "cost");
    if (!r.gold) r.faults = "gold";
    if (!r.cost) r.faults += r.faults.empty() ? "cost" : ", cost";
  }
  return Decoded<SkinDownReply>::Ok(std::move(r));
}

}  // namespace client::protocol
