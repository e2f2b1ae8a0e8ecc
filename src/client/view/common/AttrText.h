// Attribute lines of the gear screens: an attribute id's label and unit come from one table, built on
// the battle attribute texts, and every value goes through the one number formatter. Each screen asks
// for its style: the bag list's lines, the growth pages' label and value, the awakening page's
// descriptions, and the refine effects' texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {
class LogSink;
}

namespace client {

class ConfigValue;

// How a value of an attribute is written.
enum class AttrUnit {
  Plain,    // the value ("1200")
  Tenths,   // thousandths shown as a percentage: the value divided by 10, then "%" (150 → "15%")
  Percent,  // the value, then "%"
};

struct AttrTextRow {
  int64_t id;
  std::string_view label;  // "生命", "暴擊" …
  AttrUnit unit;
  bool inLists;  // the list and growth styles know it (the description style knows every row)
};

// A line in two parts, for screens that show the label and the value in their own texts.
struct AttrLine {
  std::string label;
  std::string value;
  std::string Text() const { return label + value; }
};

// A buff's label, signed value and the one-glyph mark of its offer.
struct AttrBuff {
  std::string label, value, glyph;
};

namespace AttrText {

// The (attribute id, value) pairs of a flat list [id, value, id, value ...], as the gear tables write
// them; a trailing id without its value is left out.
std::vector<std::pair<int64_t, double>> Pairs(const ConfigValue& list);

// The table's row of an id; null when the id has none.
const AttrTextRow* Find(int64_t id);

// A value in the row's unit, in shortest decimal form.
std::string Value(AttrUnit unit, double value);

// The bag list: "生命: +" and the value; an id outside the table as its bare number ("99: +120").
AttrLine List(int64_t id, double value);
// The growth pages' columns: the same label and value; an id outside the table shows only its value,
// with its leading "+".
AttrLine Growth(int64_t id, double value);
// The artifact pages' parts: the battle attribute's short text and its value as the battle texts show
// it ("攻擊", "120"; "暴擊率", "5.00%"); an unknown id gives its error lines and empty parts.
AttrLine Shown(host::LogSink& log, int64_t id, double value);
// The same with the long text ("攻擊數值提高").
AttrLine ShownLong(host::LogSink& log, int64_t id, double value);
// The awakening page's description (`GetDesByAttr`), with a blank after "+": "生命: + 1.2萬" (flat
// values through `ConvertNum`), "攻擊: + 5%", "暴擊: + 1.5%"; no id gives "", an id outside the table
// its bare number.
std::string GetDesByAttr(std::optional<int64_t> id, double value);

// The outfit screen's pair texts, labels of its own ids: "生命: 1200", "暴擊: 2.5%", "攻擊: 2%"
// (`Suit`: "生命: +1200", the suits' ids 60 to 66, 71, 72 and 77); nothing for an id outside them.
std::optional<std::string> Outfit(int64_t id, double value);
std::optional<std::string> Suit(int64_t id, double value);
// An outfit level's added attribute: "暴擊提高1.5%", "攻擊提高2%", "生命，攻擊，物防，法防提高3%" (id 23:
// the four at once); nothing for an id outside them (23, 43 to 46, 48, 51 and 52).
std::optional<std::string> Raised(int64_t id, double value);

// The expedition's buffs: the label with its colon ("暴擊率:"), the value with its sign ("+2.5%"), and the
// one-glyph mark of an offer ("暴"); nothing for an id outside them (63 to 66, 69, 71 and 72).
std::optional<AttrBuff> Buff(int64_t id, double value);

// A refine effect of a piece's `bonus2` entry (effect id, value, grade), wrapped in the colour of a
// reached or unreached entry; an unknown effect id writes "unvalid argument , id : " and gives nothing.
std::optional<std::string> Effect(host::LogSink& log, int64_t effect, int64_t value, int64_t grade,
                                  bool reached);

}  // namespace AttrText

}  // namespace client
