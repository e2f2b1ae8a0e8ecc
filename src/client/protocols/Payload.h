// A request's payload written straight as JSON text, field by field, without building a document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/JsonFwd.h"

namespace client::protocol {

// Writes `"key":value` members into an object the request layer opened; keys are the protocol's own
// names (plain ASCII, written as given). Texts are escaped, and bytes that are not UTF-8 are replaced,
// as the document serialiser does.
class Payload {
public:
  explicit Payload(std::string& out) : out_(out) {}
  Payload& Int(std::string_view key, int64_t value);
  Payload& Text(std::string_view key, std::string_view value);
  // Any value as the host handed it (a flag passed through), written as the document serialiser does.
  Payload& Value(std::string_view key, const host::Json& value);
  // A list of whole numbers.
  Payload& Ints(std::string_view key, const std::vector<int64_t>& values);
  // A list of objects whose members are whole numbers, each written in the order given.
  Payload& Objects(std::string_view key,
                   const std::vector<std::vector<std::pair<std::string_view, int64_t>>>& rows);
  // An object of whole numbers keyed by ids written as decimal text, in the order given.
  Payload& Counts(std::string_view key, const std::vector<std::pair<int64_t, int64_t>>& counts);

private:
  void Key(std::string_view key);
  std::string& out_;
};

}  // namespace client::protocol
