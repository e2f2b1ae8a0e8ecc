// JSON accessors that never throw.
#include "host/core/Json.h"

#include <cmath>

#include "host/core/Text.h"

namespace host {

// Gives checked access to JSON values, with failure reported as a null pointer or an empty
// optional. ParseJson bounds the nesting through JsonDepthWithin before it builds a value; Field
// and Element step into a value, and the As functions turn the pointer they return into a typed
// result. Because those accept null, a lookup and a read can be chained without a check between
// them. The pointers lead into the value passed in and last no longer than it does.
bool isNull(const Json* value) { return value == nullptr || value->is_null(); }
bool isNull(const Json& value) { return value.is_null(); }

bool JsonDepthWithin(std::string_view text, std::size_t limit) {
  // The depth never passes the number of opening brackets, those inside strings included.
  std::size_t openers = 0;
  for (const char c : text)
    openers += static_cast<std::size_t>(c == '[') + static_cast<std::size_t>(c == '{');
  if (openers <= limit) return true;
  // With limit 1, {"a":"[["} has three openers and so reaches this walk, yet passes: the brackets
  // inside the string are not counted and depth peaks at 1.
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::optional<Json> ParseJson(std::string_view text, std::string* why) {
  if (!JsonDepthWithin(text)) {
    if (why) *why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    if (why) *why = "not valid JSON";
    return std::nullopt;
  }
  return value;
}

std::string DumpJson(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string LogJson(const Json& value) { return LogText(DumpJson(value)); }

const Json* Field(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

const Json* Element(const Json& value, std::size_t index) {
  // The const operator[] does not check its range, so the index is tested first.
  if (!value.is_array() || index >= value.size()) return nullptr;
  return &value[index];
}

std::optional<double> AsNumber(const Json* value) {
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::optional<int64_t> AsInt(const Json* value) {
  if (!value) return std::nullopt;
  // An unsigned number is also an integer to the reader: test it first, or 2^64-1 would read as -1.
  if (value->is_number_unsigned()) {
    const auto u = value->get<uint64_t>();
    // 9223372036854775807 still fits; one more gives nothing rather than a negative number.
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) {
    const double d = value->get<double>();
    // The bound lies below 2^63 (about 9.22e18), beyond which the cast would be undefined. 3.0
    // gives 3; 3.5, 1e19 and NaN give nothing.
    if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e18) return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

std::optional<std::string> AsString(const Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<bool> AsBool(const Json* value) {
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

const Json* AsObject(const Json* value) { return value && value->is_object() ? value : nullptr; }
const Json* AsArray(const Json* value) { return value && value->is_array() ? value : nullptr; }

}  // namespace host
