// Decoding the recharge screen's replies and reading channel amounts.
#include "client/protocols/Charge.h"

#include <cmath>
#include <utility>

#include "client/protocols/Counts.h"

namespace client::protocol {

namespace {

constexpr int64_t kMaxHundredths = int64_t{1000000000};  // 10^7 units

std::optional<int64_t> HundredthsOfText(std::string_view text) {
  int64_t whole = 0;
  std::size_t i = 0;
  if (text.empty()) return std::nullopt;
  for (; i < text.size() && text[i] != '.'; ++i) {
    if (text[i] < '0' || text[i] > '9' || i >= 9) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  if (i == 0) return std::nullopt;
  int64_t cents = 0;
  if (i < text.size()) {
    const std::string_view frac = text.substr(i + 1);
    if (frac.empty() || frac.size() > 2) return std::nullopt;
    for (char c : frac) {
      if (c < '0' || c > '9') return std::nullopt;
      cents = cents * 10 + (c - '0');
    }
    if (frac.size() == 1) cents *= 10;
  }
  const int64_t total = whole * 100 + cents;
  if (total > kMaxHundredths) return std::nullopt;
  return total;
}

std::optional<int64_t> HundredthsOfNumber(double v) {
  if (!std::isfinite(v) || v < 0 || v > 1e7) return std::nullopt;
  const double scaled = v * 100;
  const double rounded = std::round(scaled);
  // Two decimals at most: what a double cannot hold exactly is within a rounding step of a whole
  // hundredth.
  if (std::fabs(scaled - rounded) > 1e-6) return std::nullopt;
  return static_cast<int64_t>(rounded);
}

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

std::optional<int64_t> ChannelHundredths(const host::Json& amount) {
  if (amount.is_number()) return HundredthsOfNumber(amount.get<double>());
  if (amount.is_string()) return HundredthsOfText(amount.get_ref<const std::string&>());
  return std::nullopt;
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
    if (!rmb || !rmb->is_number() || !HundredthsOfNumber(rmb->get<double>()))
      return D::Fail(where + "'rmb' is not a price of at most two decimals from 0 to 10^7");
    w.rmb = rmb->get<double>();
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
