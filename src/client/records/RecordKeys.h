// Map keys of the player-state records: ids written as decimal text by one function, and maps that keep
// the key as the wire spells it yet walk in ascending numeric order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/core/JsonFwd.h"
#include "host/core/Text.h"

namespace client {

// The key of an id in every record map.
inline std::string IdKey(int64_t id) { return std::to_string(id); }

// Decimal keys ("7", "-3", "10010") by value, then every other spelling ("05", "x") by text after them,
// so "5" and "05" stay two keys and a walk over numeric keys is ascending.
struct KeyLess {
  using is_transparent = void;
  static bool Decimal(std::string_view s) {
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i >= s.size() || (s[i] == '0' && s.size() > i + 1) || (i == 1 && s == "-0")) return false;
    for (; i < s.size(); ++i)
      if (s[i] < '0' || s[i] > '9') return false;
    return true;
  }
  bool operator()(std::string_view a, std::string_view b) const {
    const bool da = Decimal(a), db = Decimal(b);
    if (da != db) return da;
    if (!da) return a < b;
    const bool na = a[0] == '-', nb = b[0] == '-';
    if (na != nb) return na;
    if (a.size() != b.size()) return na ? a.size() > b.size() : a.size() < b.size();
    return na ? a > b : a < b;
  }
};

// An id as a caller may give it: a number, its decimal text, or nothing.
struct RecordId {
  std::optional<int64_t> value;
  RecordId() = default;
  RecordId(std::nullopt_t) {}
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) RecordId(T id)
      : value(static_cast<int64_t>(id)) {}
  RecordId(std::string_view text) {
    if (auto n = host::ParseInt(text)) value = *n;
  }
  RecordId(const char* text) : RecordId(text ? std::string_view(text) : std::string_view()) {}
  RecordId(const std::string& text) : RecordId(std::string_view(text)) {}
  static RecordId FromJson(const host::Json* value) {
    if (auto n = host::AsInt(value)) return RecordId(*n);
    if (auto t = host::AsString(value)) return RecordId(std::string_view(*t));
    return {};
  }
  std::string Text() const { return value ? IdKey(*value) : "nil"; }  // "nil" for nothing
};

template <class T>
using IdMap = std::map<std::string, T, KeyLess>;

// Item ids the records place by themselves.
namespace ids {
inline constexpr int64_t gem = 10;
inline constexpr int64_t gold = 11;
inline constexpr int64_t moldstone = 101;
inline constexpr int64_t agate = 102;
inline constexpr int64_t runecrystal = 103;
// Artifact parts are counted apart: 40000 < id < 42000 (40000 itself is a plain item).
inline constexpr bool IsArtifactPart(int64_t id) { return id > 40000 && id < 42000; }
}  // namespace ids

}  // namespace client
