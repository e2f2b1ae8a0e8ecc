// Reading one record's fields from its wire JSON: a missing field or one of the wrong type takes the given
// default and writes one error line naming the record, its id and the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class WireFields {
public:
  // `id`: the record's id when it is known apart from its fields (an entry of a map keyed by it).
  WireFields(const host::Json& object, host::LogSink& sink, std::string_view record, std::string id = "nil")
      : object_(object), sink_(sink), record_(record), id_(std::move(id)) {}

  // The record's id field: nothing (and the line saying the record is skipped) when absent or not whole.
  std::optional<int64_t> Id(std::string_view field);
  int64_t Int(std::string_view field, int64_t fallback = 0);
  double Number(std::string_view field, double fallback = 0);
  std::string Text(std::string_view field);
  // A list of whole numbers of a fixed length: missing or bad entries are 0, extra entries dropped.
  std::vector<int64_t> IntList(std::string_view field, std::size_t length);

  const host::Json* Field(std::string_view field) const { return host::Field(object_, field); }
  void Fault(std::string_view field, std::string_view what);

private:
  const host::Json& object_;
  host::LogSink& sink_;
  std::string record_;
  std::string id_;
};

}  // namespace client
