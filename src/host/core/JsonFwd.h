// The JSON value's name and its accessors, for headers that pass a value by reference or pointer:
// the library's forward header only. A source that builds, copies or reads a value includes
// host/core/Json.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace host {

using Json = nlohmann::json;

// The deepest nesting of arrays and objects read from outside (server frames, web replies, tables,
// battle reports, preferences, settings). Writing and freeing a value recurse once per level, so a
// deeper text is refused before it is parsed.
inline constexpr std::size_t kMaxJsonDepth = 256;

// True when the arrays and objects of `text` nest no deeper than `limit` (strings are skipped; the
// text need not be valid JSON).
bool JsonDepthWithin(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Parses a text; nothing when it is not valid JSON or nests deeper than kMaxJsonDepth, with the
// reason in `why` when given. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* why = nullptr);
// Encodes a value; invalid UTF-8 in its strings is replaced rather than thrown on. `indent` as
// nlohmann's dump: negative for one line, otherwise spaces per level.
std::string DumpJson(const Json& value, int indent = -1);
// The encoded value made fit for a log line (see LogText): escaped and cut to its head and length.
std::string LogJson(const Json& value);

// The member `key` of an object; null pointer when `value` is not an object or has no such member.
const Json* Field(const Json& value, std::string_view key);
// The element at `index` of an array; null pointer when out of range or not an array.
const Json* Element(const Json& value, std::size_t index);

// True for an absent value and for the JSON null.
bool isNull(const Json* value);
bool isNull(const Json& value);

// Typed reads: absent, JSON null and a wrong type all read as nothing.
std::optional<double> AsNumber(const Json* value);
// Integral numbers only (a float with no fraction counts); anything else is nothing.
std::optional<int64_t> AsInt(const Json* value);
std::optional<std::string> AsString(const Json* value);
std::optional<bool> AsBool(const Json* value);
const Json* AsObject(const Json* value);
const Json* AsArray(const Json* value);

inline std::optional<double> GetNumber(const Json& obj, std::string_view key) {
  return AsNumber(Field(obj, key));
}
inline std::optional<int64_t> GetInt(const Json& obj, std::string_view key) { return AsInt(Field(obj, key)); }
inline std::optional<std::string> GetString(const Json& obj, std::string_view key) {
  return AsString(Field(obj, key));
}
inline std::optional<bool> GetBool(const Json& obj, std::string_view key) { return AsBool(Field(obj, key)); }
inline const Json* GetObject(const Json& obj, std::string_view key) { return AsObject(Field(obj, key)); }
inline const Json* GetArray(const Json& obj, std::string_view key) { return AsArray(Field(obj, key)); }

}  // namespace host
