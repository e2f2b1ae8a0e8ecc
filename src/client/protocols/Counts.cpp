// The award lists' range test, shared by every reply that credits entries.
#include "client/protocols/Counts.h"

namespace client::protocol {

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

std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field, host::Json& out) {
  const host::Json* list = host::Field(reply, field);
  if (host::isNull(list)) return std::nullopt;
  if (!list->is_array()) return "'" + std::string(field) + "' is not a list";
  if (auto bad = AwardListFault(reply, field)) return bad;
  out = *list;
  return std::nullopt;
}

}  // namespace client::protocol
