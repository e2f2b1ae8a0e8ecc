// Attribute texts: the long and short text of every attribute id, and how an attribute's value is shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

// An attribute id as the configuration rows and screens pass it: a number or a numeric text.
class AttrId {
public:
  AttrId(int64_t id);
  AttrId(int id) : AttrId(static_cast<int64_t>(id)) {}
  AttrId(double id);
  AttrId(std::string_view id);
  AttrId(const char* id) : AttrId(std::string_view(id ? id : "")) {}
  AttrId(const std::string& id) : AttrId(std::string_view(id)) {}
  AttrId(const host::Json& id);

  // The id as a number; nothing when it does not convert.
  const std::optional<double>& Number() const { return number_; }
  // The whole-number id; nothing for fractions and texts that are no number.
  std::optional<int64_t> Whole() const;
  // The id as it was given, for error lines.
  const std::string& Text() const { return text_; }

private:
  std::optional<double> number_;
  std::string text_;
};

struct BattleAttr {
  int64_t id;
  std::string_view text;       // the long text ("攻擊百分比提高")
  std::string_view shortText;  // the label ("攻擊")
};

namespace BattleAttrs {

inline constexpr std::size_t kRowCount = 77;
const std::array<BattleAttr, kRowCount>& Rows();
// The row of an id, read directly; null pointer when there is none.
const BattleAttr* Find(int64_t id);

// The long and the short text; "" with an error line when the id is no number or has no row.
std::string GetAttr(host::LogSink& log, const AttrId& id);
std::string GetShortAttr(host::LogSink& log, const AttrId& id);
// The value as shown for the id ("5.00%", "120"); any id without a special rule shows the value plain.
// An id that is no number gives the value as text with an error line; no value gives nothing.
std::optional<std::string> GetAttrNumShow(host::LogSink& log, const AttrId& id, std::optional<double> value);

}  // namespace BattleAttrs

}  // namespace client
