// Reading one record's fields from its wire JSON.
#include "client/records/WireFields.h"

#include "client/protocols/Counts.h"

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

using protocol::AsCount;
using protocol::BeyondCountRange;
using protocol::kCountRange;

// Turns the fields of one JSON object into plain values, putting a default in place of what is
// absent or mistyped and reporting it through Fault. When the id is itself a field, Id has to run
// before the other readers, because Fault names the record by the id stored there.
void WireFields::Fault(std::string_view field, std::string_view what) {
  sink_.LogError(record_ + " " + id_ + ": field '" + std::string(field) + "' " + std::string(what));
}

std::optional<int64_t> WireFields::Id(std::string_view field) {
  auto id = host::AsInt(host::Field(object_, field));
  if (!id) {
    sink_.LogError(record_ + ": no '" + std::string(field) + "', record skipped");
    return std::nullopt;
  }
  id_ = host::FormatNumber(*id);
  return id;
}

int64_t WireFields::Int(std::string_view field, int64_t fallback) {
  const host::Json* value = host::Field(object_, field);
  // Tested ahead of the conversion, so a value out of range gets its own message instead of being
  // reported as missing.
  if (BeyondCountRange(value)) {
    Fault(field, "lies outside " + std::string(kCountRange));
    return fallback;
  }
  auto v = host::AsInt(value);
  if (v) return *v;
  Fault(field, "missing or not a whole number");
  return fallback;
}

double WireFields::Number(std::string_view field, double fallback) {
  auto v = host::AsNumber(host::Field(object_, field));
  if (v) return *v;
  Fault(field, "missing or not a number");
  return fallback;
}

std::string WireFields::Text(std::string_view field) {
  auto v = host::AsString(host::Field(object_, field));
  if (v) return *v;
  Fault(field, "missing or not a text");
  return {};
}

std::vector<int64_t> WireFields::IntList(std::string_view field, std::size_t length) {
  // Sized up front, so a caller can index up to length - 1 even when the list is absent or short.
  std::vector<int64_t> out(length, 0);
  const host::Json* list = host::AsArray(host::Field(object_, field));
  if (!list) {
    Fault(field, "missing or not a list");
    return out;
  }
  // A wrong length is reported once, yet the usable entries are kept: for length 3, [4, 5] gives
  // 4, 5, 0.
  bool bad = list->size() != length;
  for (std::size_t i = 0; i < length && i < list->size(); ++i) {
    if (auto v = AsCount(&(*list)[i]))
      out[i] = *v;
    else
      bad = true;
  }
  if (bad)
    Fault(field, "not a list of " + host::FormatNumber(static_cast<int64_t>(length)) + " whole numbers");
  return out;
}

}  // namespace client
