// Attribute lines of the gear screens.
#include "client/view/common/AttrText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/common/BattleAttrs.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "host/core/Text.h"

namespace client::AttrText {

namespace {

// An empty label takes the battle attribute's short text; the four rates keep their label without
// the "率" that the battle texts add.
constexpr std::array<AttrTextRow, 13> kRows{{
    {40, "", AttrUnit::Plain, true},
    {41, "", AttrUnit::Plain, true},
    {55, "", AttrUnit::Plain, true},
    {54, "", AttrUnit::Plain, true},
    {43, "暴擊", AttrUnit::Tenths, true},
    {44, "命中", AttrUnit::Tenths, true},
    {45, "閃避", AttrUnit::Tenths, true},
    {46, "抗暴", AttrUnit::Tenths, true},
    {48, "", AttrUnit::Percent, true},
    {49, "", AttrUnit::Percent, true},
    {58, "", AttrUnit::Percent, true},
    {57, "", AttrUnit::Percent, true},
    {50, "", AttrUnit::Percent, false},
}};

// The row's own label wins. Without one the battle attribute's short text is used, and an id the
// battle table lacks gives an empty view, so its line starts at ": +". The view owns no text, so
// the callers copy it into a string before adding to it.
std::string_view LabelOf(const AttrTextRow& row) {
  if (!row.label.empty()) return row.label;
  const BattleAttr* attr = BattleAttrs::Find(row.id);
  return attr ? attr->shortText : std::string_view{};
}

// Keeps the rows with `inLists` off out of `List` and `Growth`, which then treat the id as outside
// the table. Id 50 is such a row: `List(50, 5)` starts with the bare "50: +" and has no "%", while
// `GetDesByAttr`, which calls `Find` directly, still writes its label and "5%".
const AttrTextRow* FindListed(int64_t id) {
  const AttrTextRow* row = Find(id);
  return row && row->inLists ? row : nullptr;
}

std::string Num(double v) { return host::FormatNumber(v); }

}  // namespace

std::vector<std::pair<int64_t, double>> Pairs(const ConfigValue& list) {
  std::vector<std::pair<int64_t, double>> out;
  // Testing `i + 1` rather than `Size() - 1` keeps an empty list from wrapping the unsigned size.
  // An id or value that cannot be read becomes 0 but keeps its pair, so later pairs do not shift.
  for (std::size_t i = 0; i + 1 < list.Size(); i += 2)
    out.emplace_back(list.At(i).Int().value_or(0), list.At(i + 1).Number().value_or(0));
  return out;
}

// The pointer is into a constant table, so it stays valid and the caller never frees it.
const AttrTextRow* Find(int64_t id) {
  for (const AttrTextRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

std::string Value(AttrUnit unit, double value) {
  switch (unit) {
    case AttrUnit::Tenths:
      // The division is done on a double, so the fraction is kept: 25 gives "2.5%".
      return Num(value / 10) + "%";
    case AttrUnit::Percent:
      return Num(value) + "%";
    // Plain leaves the switch for the shared return below, which adds no sign of a unit.
    case AttrUnit::Plain:
      break;
  }
  return Num(value);
}

// The ": +" belongs to the label part, so the value part can fill a text of its own and `Text()`
// still joins the two into a whole line.
AttrLine List(int64_t id, double value) {
  if (const AttrTextRow* row = FindListed(id))
    return {std::string(LabelOf(*row)) + ": +", Value(row->unit, value)};
  return {host::FormatNumber(id) + ": +", Num(value)};
}

AttrLine Growth(int64_t id, double value) {
  if (const AttrTextRow* row = FindListed(id))
    return {std::string(LabelOf(*row)) + ": +", Value(row->unit, value)};
  return {"", "+" + Num(value)};
}

// A braced list is evaluated left to right, so for an unknown id the label's error line is written
// before the value's.
AttrLine Shown(host::LogSink& log, int64_t id, double value) {
  return {BattleAttrs::GetShortAttr(log, id), BattleAttrs::GetAttrNumShow(log, id, value).value_or("")};
}

AttrLine ShownLong(host::LogSink& log, int64_t id, double value) {
  return {BattleAttrs::GetAttr(log, id), BattleAttrs::GetAttrNumShow(log, id, value).value_or("")};
}

std::string GetDesByAttr(std::optional<int64_t> id, double value) {
  if (!id) return "";
  const AttrTextRow* row = Find(*id);
  // An unknown id has no unit, so its value stays a plain number and does not go through
  // `ConvertNum`, as a known plain attribute's does.
  if (!row) return host::FormatNumber(*id) + ": + " + Num(value);
  const std::string head = std::string(LabelOf(*row)) + ": + ";
  if (row->unit == AttrUnit::Plain) return head + ConvertNum(value);
  return head + Value(row->unit, value);
}

namespace {
// Rows that carry their own wording: unlike `kRows`, an empty label here would not fall back to
// the battle texts. The same id may also differ in unit from another table, so the tables cannot
// be swapped.
struct OwnLabel {
  int64_t id;
  std::string_view label;
  AttrUnit unit;
};
// The outfit pairs name the plain attributes; the suits name the team-wide ones.
constexpr std::array<OwnLabel, 11> kOutfitRows{{
    {40, "生命", AttrUnit::Plain},
    {41, "攻擊", AttrUnit::Plain},
    {42, "防御", AttrUnit::Plain},
    {43, "暴擊", AttrUnit::Tenths},
    {44, "命中", AttrUnit::Tenths},
    {45, "閃避", AttrUnit::Tenths},
    {46, "抗暴", AttrUnit::Tenths},
    {48, "攻擊", AttrUnit::Percent},
    {51, "傷害", AttrUnit::Tenths},
    {52, "減傷", AttrUnit::Tenths},
    {59, "速度", AttrUnit::Plain},
}};
// Most ids are the outfit's id plus 20 (43 and 63, 51 and 71), but speed is 59 there and 77 here,
// and 48 has no partner. One table cannot be worked out from the other.
constexpr std::array<OwnLabel, 10> kSuitRows{{
    {60, "生命", AttrUnit::Plain},
    {61, "攻擊", AttrUnit::Plain},
    {62, "防御", AttrUnit::Plain},
    {63, "暴擊", AttrUnit::Tenths},
    {64, "命中", AttrUnit::Tenths},
    {65, "閃避", AttrUnit::Tenths},
    {66, "抗暴", AttrUnit::Tenths},
    {71, "傷害", AttrUnit::Tenths},
    {72, "減傷", AttrUnit::Tenths},
    {77, "速度", AttrUnit::Plain},
}};
// Templated on the size because the two tables differ in length. The sign goes between the label
// and the value: `Suit(63, 25)` gives "暴擊: +2.5%" and `Outfit(43, 25)` gives "暴擊: 2.5%".
template <std::size_t N>
std::optional<std::string> OwnText(const std::array<OwnLabel, N>& rows, int64_t id, double value,
                                   std::string_view sign) {
  for (const OwnLabel& row : rows)
    if (row.id == id) return std::string(row.label) + ": " + std::string(sign) + Value(row.unit, value);
  return std::nullopt;
}
}  // namespace

std::optional<std::string> Outfit(int64_t id, double value) { return OwnText(kOutfitRows, id, value, ""); }
std::optional<std::string> Suit(int64_t id, double value) { return OwnText(kSuitRows, id, value, "+"); }

std::optional<std::string> Raised(int64_t id, double value) {
  // The outfit's rates and its attack percentage, by the outfit pairs' labels, and the four at once.
  static constexpr std::array<int64_t, 7> kRates{43, 44, 45, 46, 48, 51, 52};
  static constexpr OwnLabel kAll{23, "生命，攻擊，物防，法防", AttrUnit::Percent};
  const auto text = [&](const OwnLabel& row) {
    return std::string(row.label) + "提高" + Value(row.unit, value);
  };
  // Id 23 has no row in `kOutfitRows` and is not in `kRates`, so it must be answered before the
  // filter below.
  if (id == kAll.id) return text(kAll);
  // The filter keeps out the outfit's plain attributes (40 to 42 and 59), which do have rows. A
  // new rate has to be added both here and to `kOutfitRows`, which supplies its label and unit;
  // with only one of the two it gives nothing.
  if (std::find(kRates.begin(), kRates.end(), id) == kRates.end()) return std::nullopt;
  for (const OwnLabel& row : kOutfitRows)
    if (row.id == id) return text(row);
  return std::nullopt;
}

namespace {
// The label already ends in its colon, so `Buff` adds only the sign to the value. Units differ by
// row: a value of 5 is "+0.5%" for id 63 but "+5%" for id 69.
struct BuffRow {
  int64_t id;
  std::string_view label, glyph;
  AttrUnit unit;
};
constexpr std::array<BuffRow, 7> kBuffRows{{
    {63, "暴擊率:", "暴", AttrUnit::Tenths},
    {64, "命中率:", "命", AttrUnit::Tenths},
    {65, "閃避率:", "閃", AttrUnit::Tenths},
    {66, "抗暴率:", "抗", AttrUnit::Tenths},
    {69, "生命值:", "血", AttrUnit::Percent},
    {71, "傷害加成:", "傷", AttrUnit::Tenths},
    {72, "傷害減免:", "免", AttrUnit::Tenths},
}};
}  // namespace

std::optional<AttrBuff> Buff(int64_t id, double value) {
  for (const BuffRow& row : kBuffRows)
    if (row.id == id)
      return AttrBuff{std::string(row.label), "+" + Value(row.unit, value), std::string(row.glyph)};
  return std::nullopt;
}

std::optional<std::string> Effect(host::LogSink& log, int64_t effect, int64_t value, int64_t grade,
                                  bool reached) {
  const std::string v = host::FormatNumber(value), g = host::FormatNumber(grade);
  // The effects 21, 22 and 24 pack two numbers into one value: the thousands are the chance and
  // the remainder is the amount. 20030 reads as a 20% chance and 30%. The other effects write the
  // whole value `v`.
  const std::string whole = host::FormatNumber(value / 1000), rest = host::FormatNumber(value % 1000);
  const std::string opens = "(精煉至" + g + "階開啟)";
  // Every text starts with its bracketed name and one full-width space.
  constexpr std::string_view kSpace = "\u3000";
  std::string text;
  switch (effect) {
    case 40:
      text = "[無盡附身]" + std::string(kSpace) + "生命+" + v + opens;
      break;
    case 41:
      text = "[無盡鋒芒]" + std::string(kSpace) + "攻擊+" + v + opens;
      break;
    case 55:
      text = "[無盡守護]" + std::string(kSpace) + "物防+" + v + opens;
      break;
    case 54:
      text = "[無盡庇護]" + std::string(kSpace) + "法防+" + v + opens;
      break;
    case 47:
      text = "[無盡狂怒]" + std::string(kSpace) + "初始怒氣+" + v + opens;
      break;
    // The name of this one has always lacked its closing bracket.
    case 56:
      text = "[致命一擊" + std::string(kSpace) + "每次攻擊時，有" + v + "%幾率造成雙倍傷害" + opens;
      break;
    case 21:
      text = "[物理反傷]" + std::string(kSpace) + "每次受到物理攻擊時，有" + whole + "%機率反彈" + rest +
             "%傷害" + opens;
      break;
    case 22:
      text = "[法術反傷]" + std::string(kSpace) + "每次受到法術攻擊時，有" + whole + "%機率反彈" + rest +
             "%傷害" + opens;
      break;
    case 24:
      text = "[生命之光]" + std::string(kSpace) + "每次受到攻擊時，有" + whole + "%幾率恢復自身" + rest +
             "%的生命" + opens;
      break;
    // An unknown effect returns here, before the colour is added, so the caller never gets an
    // empty coloured text.
    default:
      error(log, "unvalid argument , id : " + host::FormatNumber(effect));
      return std::nullopt;
  }
  // `reached` changes only the colour; the note on the refine grade is written in both cases.
  return std::string(reached ? "<color=#00FF95FF>" : "<color=#FF945FFF>") + text + "</color>";
}

}  // namespace client::AttrText
