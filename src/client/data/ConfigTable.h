// Configuration tables as read at start-up: each file's text kept whole with an index of its rows, and
// rows decoded on first use into read-only views that never throw.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/JsonFwd.h"

namespace client {

// The id a row is looked up by. A number and its decimal text name the same row (10010 and "10010").
// A default-made key is "no id": it names no row and reads as "nil" in log lines.
class ConfigKey {
public:
  ConfigKey() = default;
  ConfigKey(std::nullopt_t) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) ConfigKey(T id) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
      if (id > static_cast<T>(std::numeric_limits<int64_t>::max())) {
        kind_ = Kind::Real;
        real_ = static_cast<double>(id);
        return;
      }
    }
    kind_ = Kind::Integer;
    integer_ = static_cast<int64_t>(id);
  }
  ConfigKey(double id) : kind_(Kind::Real), real_(id) {}
  ConfigKey(std::string_view text) : kind_(Kind::Text), text_(text) {}
  ConfigKey(const std::string& text) : kind_(Kind::Text), text_(text) {}
  ConfigKey(const char* text) {
    if (text) {
      kind_ = Kind::Text;
      text_ = text;
    }
  }
  template <class T>
  ConfigKey(const std::optional<T>& id) {
    if (id) *this = ConfigKey(*id);
  }
  // A number or a text held in JSON; anything else (absent, null, a list ...) is no id.
  static ConfigKey FromJson(const host::Json* value);

  bool IsNone() const { return kind_ == Kind::None; }
  // The row key: the id as decimal text ("nil" for no id).
  std::string Text() const;
  // The id as a number; a text is read as a number literal. Nothing for no id or a text that is no number.
  std::optional<double> Number() const;
  // The id when it is a whole number given as one, so a lookup can skip formatting and reading it back.
  std::optional<int64_t> Integer() const {
    if (kind_ != Kind::Integer) return std::nullopt;
    return integer_;
  }
  // The id when it is a text, without a copy; empty otherwise.
  std::string_view TextView() const {
    return kind_ == Kind::Text ? std::string_view(text_) : std::string_view();
  }
  bool IsText() const { return kind_ == Kind::Text; }

private:
  enum class Kind : uint8_t { None, Integer, Real, Text };
  Kind kind_ = Kind::None;
  int64_t integer_ = 0;
  double real_ = 0;
  std::string text_;
};

// A read-only view of a value inside a decoded row, valid while the row it came from is held. Reading a
// missing member or a value of another type gives nothing; JSON null is present, yet reads as null.
class ConfigValue {
public:
  ConfigValue() = default;

  // Present in the row, JSON null included.
  bool Exists() const { return value_ != nullptr; }
  // Absent or JSON null.
  bool IsNull() const { return host::isNull(value_); }
  bool IsArray() const;
  bool IsObject() const;

  // Whole numbers only (a number with no fraction counts).
  std::optional<int64_t> Int() const { return host::AsInt(value_); }
  std::optional<double> Number() const { return host::AsNumber(value_); }
  std::optional<std::string> String() const { return host::AsString(value_); }
  std::optional<bool> Bool() const { return host::AsBool(value_); }

  // A member of an object, an element of a list.
  ConfigValue Get(std::string_view field) const {
    return ConfigValue(value_ ? host::Field(*value_, field) : nullptr);
  }
  ConfigValue At(std::size_t index) const {
    return ConfigValue(value_ ? host::Element(*value_, index) : nullptr);
  }
  // Elements of a list or members of an object; 0 for anything else.
  std::size_t Size() const;
  // Every element of a list as a whole number (or as a number); nothing when the value is not a list or
  // one element is not such a number.
  std::optional<std::vector<int64_t>> Ints() const;
  std::optional<std::vector<double>> Numbers() const;

  // The same reads on a member.
  bool Has(std::string_view field) const { return Get(field).Exists(); }
  bool IsNull(std::string_view field) const { return Get(field).IsNull(); }
  std::optional<int64_t> Int(std::string_view field) const { return Get(field).Int(); }
  std::optional<double> Number(std::string_view field) const { return Get(field).Number(); }
  std::optional<std::string> String(std::string_view field) const { return Get(field).String(); }
  std::optional<bool> Bool(std::string_view field) const { return Get(field).Bool(); }
  // The member when it is a list; otherwise an absent value (size 0).
  ConfigValue Array(std::string_view field) const;

  // A copy as JSON (null when absent), for callers that build or edit JSON.
  host::Json ToJson() const;

protected:
  explicit ConfigValue(const host::Json* value) : value_(value) {}

private:
  const host::Json* value_ = nullptr;
};

// One row of a table. It keeps the table it came from alive, so a row stays valid after its table was
// replaced (the store-review tables are).
class ConfigRow : public ConfigValue {
public:
  // The row key as written in the file.
  std::string_view Key() const { return key_; }

private:
  friend class ConfigTable;
  ConfigRow(std::shared_ptr<const host::Json> row, std::string_view key)
      : ConfigValue(row.get()), row_(std::move(row)), key_(key) {}
  std::shared_ptr<const host::Json> row_;
  std::string_view key_;
};

// One configuration file: an object of rows keyed by the row key as text. Rows are kept as the file's
// text and decoded on first use, once; lookups are one search of a sorted index.
class ConfigTable : public std::enable_shared_from_this<ConfigTable> {
public:
  // The table of a file not read (yet): no rows.
  static std::shared_ptr<const ConfigTable> Empty();

  std::size_t Size() const { return entries_.size(); }
  bool Contains(const ConfigKey& key) const { return Locate(key).has_value(); }
  // The row under the key, or nothing; writes no line (the accessors of `Parser` do).
  std::optional<ConfigRow> Find(const ConfigKey& key) const;

  // Rows by position, in ascending key order: numeric keys by value, then any other keys by text.
  std::string_view KeyAt(std::size_t index) const;
  std::optional<ConfigRow> RowAt(std::size_t index) const;
  template <class F>
  void ForEach(F&& visit) const {
    for (std::size_t i = 0; i < Size(); ++i)
      if (auto row = RowAt(i)) visit(*row);
  }

  // Bytes of file text held.
  std::size_t TextBytes() const { return textSize_; }

  // Built by `ConfigReader` only; public for make_shared.
  struct Token {};
  explicit ConfigTable(Token);
  ~ConfigTable();

private:
  friend class ConfigReader;
  struct Entry {
    std::string_view key;  // into the text, or into `unescapedKeys_` when the file escapes it
    double number;         // the key's value when `numeric`
    uint32_t begin;        // the row's text
    uint32_t size;
    bool numeric;
  };
  static bool Before(const Entry& a, const Entry& b);
  std::optional<std::size_t> Locate(const ConfigKey& key) const;

  std::unique_ptr<char[]> text_;
  std::size_t textSize_ = 0;
  std::vector<Entry> entries_;
  std::deque<std::string> unescapedKeys_;
  // Rows decoded so far, by position; a row that does not decode stays a discarded value.
  mutable std::vector<std::unique_ptr<const host::Json>> decoded_;
};

// Reads configuration files one after another, reusing its decoder's buffers between them. Every file is
// read, checked as JSON as a whole and indexed before the call returns.
class ConfigReader {
public:
  ConfigReader();
  ~ConfigReader();
  ConfigReader(const ConfigReader&) = delete;
  ConfigReader& operator=(const ConfigReader&) = delete;

  struct Result {
    std::shared_ptr<const ConfigTable> table;  // null when the file cannot be used
    std::string error;                         // then the line that says why
    std::size_t repeatedKeys = 0;  // rows whose key appeared earlier in the file (the last one counts)
  };
  // A table file: a JSON object of rows.
  Result ReadTable(const std::string& path);
  // Any JSON file, decoded whole (for small files of another shape); nothing with `error` set.
  std::optional<host::Json> ReadDocument(const std::string& path, std::string& error);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace client
