// Decoding the recharge screen's info reply.
#include "client/protocols/Charge.h"
#include "host/core/Json.h"

#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

// A required whole count, or the fault naming it.
std::optional<std::string> ReadCount(const host::Json& obj, std::string_view key, int64_t& out,
                                     std::string_view where, bool required = true) {
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) {
    if (!required) return std::nullopt;
    return "協議返回錯誤 RequestChargeInfo: " + std::string(where) + "'" + std::string(key) + "' is missing";
  }
  const auto n = AsCount(v);
  if (!n || *n < 0)
    return std::string(where) + "'" + std::string(key) + "' is not a whole number from 0 to " +
           std::string(kCountRange);
  out = *n;
  return std::nullopt;
}

}  // namespace

bool IsCardName(std::string_view name) {
  for (std::string_view c : kCardNames)
    if (c == name) return true;
  return false;
}

Decoded<ChargeInfoReply> ChargeInfoReply::Decode(const host::Json& reply) {
  using D = Decoded<ChargeInfoReply>;
  if (!reply.is_object()) return D::Fail("the reply is not an object");
  ChargeInfoReply r;
  if (auto bad = ReadCount(reply, "vip", r.vip, "")) return D::Fail(*bad);
  if (auto bad = ReadCount(reply, "vipexp", r.vipexp, "")) return D::Fail(*bad);
  const host::Json* charges = host::Field(reply, "charges");
  if (host::isNull(charges)) return D::Fail("協議返回錯誤 RequestChargeInfo: 'charges' is missing");
  if (!charges->is_array()) return D::Fail("'charges' is not a list");
  for (std::size_t i = 0; i < charges->size(); ++i) {
    const host::Json& row = (*charges)[i];
    const std::string where = "charges." + std::to_string(i) + ": ";
    if (!row.is_object()) return D::Fail(where + "the row is not an object");
    ChargeRowWire w;
    auto name = host::GetString(row, "name");
    if (!name) return D::Fail(where + "'name' is not text");
    w.name = std::move(*name);
    if (auto bad = ReadCount(row, "gem", w.gem, where)) return D::Fail(*bad);
    if (auto bad = ReadCount(row, "extra", w.extra, where, false)) return D::Fail(*bad);
    if (auto bad = ReadCount(row, "ratio", w.ratio, where, false)) return D::Fail(*bad);
    const host::Json* rmb = host::Field(row, "rmb");
    if (!rmb || !rmb->is_number()) return D::Fail(where + "'rmb' is not a number");
    w.rmb = *rmb;
    if (IsCardName(w.name) || host::Field(row, "ts")) {
      const host::Json* ts = host::Field(row, "ts");
      const auto t = AsCount(ts);
      if (!t) return D::Fail(where + "'ts' is " + (host::isNull(ts) ? "missing" : "not a whole number"));
      w.ts = *t;
    }
    r.charges.push_back(std::move(w));
  }
  return D::Ok(std::move(r));
}

}  // namespace client::protocol
