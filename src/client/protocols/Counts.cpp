// The award lists' range test, shared by every reply that credits entries.
#include "client/protocols/Counts.h"
#include "host/core/Json.h"

namespace client::protocol {

bool BeyondCountRange(const host::Json* value) {
  if (!value || !value->is_number()) return false;
  if (value->is_number_unsigned()) return value->get<uint64_t>() > static_cast<uint64_t>(kMaxCount);
  if (value->is_number_integer()) return !InCountRange(value->get<int64_t>());
  return !DoubleInCountRange(value->get<double>());
}

std::optional<int64_t> AsCount(const host::Json* value) {
  if (BeyondCountRange(value)) return std::nullopt;
  return host::AsInt(value);
}

std::optional<int64_t> GetCount(const host::Json& obj, std::string_view key) {
  return AsCount(host::Field(obj, key));
}

std::optional<std::string> CountBeyondRange(const host::Json& obj,
                                            std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys)
    if (BeyondCountRange(host::Field(obj, key)))
      return "'" + std::string(key) + "' lies outside " + std::string(kCountRange);
  return std::nullopt;
}

std::optional<std::string> ReadCountField(const host::Json& obj, std::string_view key, std::string_view at,
                                          bool required, bool nonNegative, int64_t& out) {
  const host::Json* v = host::Field(obj, key);
  const std::string where =
      "'" + (at.empty() ? std::string(key) : std::string(at) + "." + std::string(key)) + "'";
  if (host::isNull(v)) {
    if (required) return where + " is missing";
    return std::nullopt;
  }
  if (!v->is_number()) return where + " is not a number";
  if (BeyondCountRange(v)) return where + " lies outside " + std::string(kCountRange);
  const std::optional<int64_t> n = host::AsInt(v);
  if (!n) return where + " is not a whole number";
  if (nonNegative && *n < 0) return where + " is below 0";
  out = *n;
  return std::nullopt;
}

std::optional<std::string> ReadCountField(const host::Json& obj, std::string_view key, std::string_view at,
                                          bool required, bool nonNegative, std::optional<int64_t>& out) {
  int64_t n = 0;
  if (auto bad = ReadCountField(obj, key, at, required, nonNegative, n)) return bad;
  if (!host::isNull(host::Field(obj, key))) out = n;
  return std::nullopt;
}

std::optional<std::string> ReadDayDigits(const host::Json& obj, std::string_view key, std::string& digits) {
  const std::string name = "'" + std::string(key) + "'";
  const host::Json* v = host::Field(obj, key);
  if (host::isNull(v)) return name + " is missing";
  if (v->is_string()) {
    digits = v->get<std::string>();
  } else if (const auto n = AsCount(v)) {
    digits = std::to_string(*n);
  } else {
    return name + " is neither text nor a whole number";
  }
  if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
    return name + " is not eight digits";
  return std::nullopt;
}

std::optional<std::string> AwardListFault(const host::Json& reply, std::string_view field) {
  const host::Json* list = host::Field(reply, field);
  if (!list || !list->is_array()) return std::nullopt;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const host::Json& entry = (*list)[i];
    if (!entry.is_object()) continue;
    for (std::string_view key : {"id", "hid", "count"}) {
      const host::Json* value = host::Field(entry, key);
      if (!value || !value->is_number()) continue;
      const std::string at =
          "'" + std::string(field) + "[" + std::to_string(i) + "]." + std::string(key) + "'";
      if (BeyondCountRange(value)) return at + " lies outside " + std::string(kCountRange);
      if (value->get<double>() < 0) return at + " is below 0";
    }
  }
  return std::nullopt;
}

namespace {

// The list under `field` once it has passed the checks: null for absent or null, or when `bad` names
// its fault.
const host::Json* CheckedAwardList(const host::Json& reply, std::string_view field,
                                   std::optional<std::string>& bad) {
  const host::Json* list = host::Field(reply, field);
  if (host::isNull(list)) return nullptr;
  if (!list->is_array()) {
    bad = "'" + std::string(field) + "' is not a list";
    return nullptr;
  }
  bad = AwardListFault(reply, field);
  return bad ? nullptr : list;
}

}  // namespace

std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field, host::Json& out) {
  std::optional<std::string> bad;
  if (const host::Json* list = CheckedAwardList(reply, field, bad)) out = *list;
  return bad;
}

// The box is written only when there is a list to hold: an absent one allocates nothing.
std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field,
                                         host::JsonBox& out) {
  std::optional<std::string> bad;
  if (const host::Json* list = CheckedAwardList(reply, field, bad)) out = *list;
  return bad;
}

}  // namespace client::protocol
