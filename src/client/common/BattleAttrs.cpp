// Attribute texts and value display.
#include "client/common/BattleAttrs.h"

#include <algorithm>
#include <cmath>

#include "client/common/functions.h"
#include "host/core/Json.h"
#include "host/core/Text.h"

namespace client {

// The text is formatted from the integer itself, while number_ holds a double and so rounds ids
// beyond 2^53.
AttrId::AttrId(int64_t id) : number_(static_cast<double>(id)), text_(host::FormatNumber(id)) {}

// Infinity and NaN are kept as text for the error line but dropped as a number, so later lookups
// treat them like an id that never converted.
AttrId::AttrId(double id) : number_(id), text_(host::FormatNumber(id)) {
  if (!std::isfinite(id)) number_.reset();
}

// A numeric text ends up with the same number_ as the number itself, so "37" finds the same row as
// 37. A text that does not convert leaves number_ empty and survives only in text_.
AttrId::AttrId(std::string_view id) : number_(host::ParseNumber(id)), text_(id) {}

// A number is tried first, then a string, each handed to the matching constructor and assigned
// over this object. Other kinds of value leave number_ empty and keep only a printable form, with
// null written as "nil".
AttrId::AttrId(const host::Json& id) {
  if (auto n = host::AsNumber(&id)) {
    *this = AttrId(*n);
  } else if (auto s = host::AsString(&id)) {
    *this = AttrId(std::string_view(*s));
  } else {
    text_ = id.is_null() ? "nil" : host::LogJson(id);
  }
}

std::optional<int64_t> AttrId::Whole() const {
  // These checks must precede the cast, because converting a double outside the int64_t range is
  // undefined. The bound 9.0e15 lies just under 2^53, where a double still holds each integer
  // exactly. 37.0 gives 37, 37.5 gives nothing, and NaN fails the floor comparison because it
  // equals nothing.
  if (!number_ || std::floor(*number_) != *number_ || std::fabs(*number_) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(*number_);
}

namespace BattleAttrs {

namespace {

// Rows must stay in ascending id order, since Find searches them by halving; gaps such as 25 to 35
// are fine. kRowCount has to change together with the rows: a count that is too large would fill
// the end with rows of id 0 and break that order.
constexpr std::array<BattleAttr, kRowCount> kRows{{
    {21, "概率反彈物理百分比傷害", "概率反彈物理百分比傷害"},
    {22, "概率反彈法術百分比傷害", "概率反彈法術百分比傷害"},
    {23, "生命，攻擊，物防，法防百分比提高", "生命，攻擊，物防，法防百分比提高"},
    {24, "被攻擊時概率回血", "被攻擊時概率回血"},
    {25, "攻擊時概率回血", "攻擊時概率回血"},
    {35, "受到的魔法傷害百分比降低", "魔傷減免"},
    {36, "受到的物理傷害百分比降低", "物傷減免"},
    {37, "攻擊百分比提高", "攻擊"},
    {38, "生命百分比提高", "生命"},
    {39, "防御百分比提高", "防御"},
    {40, "生命數值提高", "生命"},
    {41, "攻擊數值提高", "攻擊"},
    {42, "防御數值提高", "防御"},
    {43, "暴擊提高", "暴擊率"},
    {44, "命中提高", "命中率"},
    {45, "閃避提高", "閃避率"},
    {46, "抗暴提高", "抗暴率"},
    {47, "初始怒氣增加", "初始怒氣增加"},
    {48, "攻擊百分比提高", "攻擊"},
    {49, "生命百分比提高", "生命"},
    {50, "防御百分比提高", "防御"},
    {51, "造成的傷害百分比提高", "傷害加成"},
    {52, "受到的傷害百分比降低", "傷害減免"},
    {53, "每回合自動恢復怒氣", "每回合自動恢復怒氣"},
    {54, "法防數值提高", "法防"},
    {55, "物防數值提高", "物防"},
    {56, "幾率造成雙倍傷害", "雙倍傷害幾率"},
    {57, "法防百分比提高", "法防"},
    {58, "物防百分比提高", "物防"},
    {59, "速度數值提高", "速度"},
    {60, "全體友軍生命提高", "生命"},
    {61, "全體友軍攻擊提高", "攻擊"},
    {62, "全體友軍防御提高", "防御"},
    {63, "全體友軍暴擊提高", "暴擊率"},
    {64, "全體友軍命中提高", "命中"},
    {65, "全體友軍閃避提高", "閃避"},
    {66, "全體友軍抗暴提高", "抗暴"},
    {67, "全體友軍初始怒氣增加", "初始怒氣增加"},
    {68, "全體友軍攻擊提高", "攻擊"},
    {69, "全體友軍生命提高", "生命"},
    {70, "全體友軍防御提高", "防御"},
    {71, "全體友軍造成的傷害提高", "傷害加成"},
    {72, "全體友軍受到的傷害降低", "傷害減免"},
    {73, "全體友軍每回合自動恢復怒氣", "每回合自動恢復怒氣"},
    {74, "全體友軍對指定陣營英雄造成的傷害百分比提高", "對指定陣營英雄造成的傷害百分比提高"},
    {75, "全體友軍物防數值提高", "物防數值提高"},
    {76, "全體友軍法防數值提高", "法防數值提高"},
    {77, "全體友軍速度提高", "速度"},
    {80, "同陣營友軍生命數值提高", "同陣營友軍生命數值提高"},
    {81, "同陣營友軍攻擊數值提高", "同陣營友軍攻擊數值提高"},
    {82, "同陣營友軍防御數值提高", "同陣營友軍防御數值提高"},
    {83, "同陣營友軍暴擊提高", "同陣營友軍暴擊提高"},
    {84, "同陣營友軍命中提高", "同陣營友軍命中提高"},
    {85, "同陣營友軍閃避提高", "同陣營友軍閃避提高"},
    {86, "同陣營友軍抗暴提高", "同陣營友軍抗暴提高"},
    {87, "同陣營友軍初始怒氣增加", "同陣營友軍初始怒氣增加"},
    {88, "同陣營友軍攻擊百分比提高", "同陣營友軍攻擊百分比提高"},
    {89, "同陣營友軍生命百分比提高", "同陣營友軍生命百分比提高"},
    {90, "同陣營友軍防御百分比提高", "同陣營友軍防御百分比提高"},
    {91, "同陣營友軍造成的傷害百分比提高", "同陣營友軍造成的傷害百分比提高"},
    {92, "同陣營友軍受到的傷害百分比降低", "同陣營友軍受到的傷害百分比降低"},
    {93, "同陣營友軍每回合自動恢復怒氣", "同陣營友軍每回合自動恢復怒氣"},
    {94, "同陣營友軍對另外某陣營英雄造成傷害百分比提高", "同陣營友軍對另外某陣營英雄造成傷害百分比提高"},
    {150, "全體友軍速度提高", "速度"},
    {151, "全體友軍攻擊提高", "攻擊"},
    {152, "全體友軍生命提高", "生命"},
    {153, "全體友軍防御提高", "防御"},
    {154, "全體友軍受到的魔法傷害降低", "魔傷減免"},
    {155, "全體友軍受到的物理傷害降低", "物傷減免"},
    {171, "全體友軍對熱血陣營英雄造成傷害提高", "全體友軍對熱血陣營英雄造成傷害提高"},
    {172, "全體友軍對三國陣營英雄造成傷害提高", "全體友軍對三國陣營英雄造成傷害提高"},
    {173, "全體友軍對武俠陣營英雄造成傷害提高", "全體友軍對武俠陣營英雄造成傷害提高"},
    {174, "全體友軍對刀劍陣營英雄造成傷害提高", "全體友軍對刀劍陣營英雄造成傷害提高"},
    {181, "同陣營友軍對熱血陣營英雄造成傷害提高", "同陣營友軍對熱血陣營英雄造成傷害提高"},
    {182, "同陣營友軍對三國陣營英雄造成傷害提高", "同陣營友軍對三國陣營英雄造成傷害提高"},
    {183, "同陣營友軍對武俠陣營英雄造成傷害提高", "同陣營友軍對武俠陣營英雄造成傷害提高"},
    {184, "同陣營友軍對刀劍陣營英雄造成傷害提高", "同陣營友軍對刀劍陣營英雄造成傷害提高"},
}};

// How the value of an id is shown: as a percentage of the value, of a tenth of it or of a hundredth of it.
enum class Show { Plain, Percent, Tenth, Hundredth };

// Bounds are inclusive and the ranges do not overlap, so the order of the tests does not matter.
// The rule depends on the id alone, not on the text: 37 and 48 carry the same texts, yet a value
// of 500 shows as "5.00%" for 37 and as "500.00%" for 48.
Show RuleOf(int64_t id) {
  auto in = [id](int64_t lo, int64_t hi) { return id >= lo && id <= hi; };
  if (in(48, 50) || in(68, 70)) return Show::Percent;
  if (in(35, 36) || in(43, 46) || in(51, 52) || in(63, 66) || in(71, 72) || in(154, 155)) return Show::Tenth;
  if (in(37, 39) || in(151, 153)) return Show::Hundredth;
  return Show::Plain;
}

// A fraction or a text that is no number gives null just like an id without a row, so both text
// getters need only one error path.
const BattleAttr* RowOf(const AttrId& id) {
  auto whole = id.Whole();
  return whole ? Find(*whole) : nullptr;
}

}  // namespace

const std::array<BattleAttr, kRowCount>& Rows() { return kRows; }

const BattleAttr* Find(int64_t id) {
  // The search stops at the first row whose id is not below the one asked for, so a hit still has
  // to be confirmed: 30 lands on row 35 and is refused, 200 lands on the end. The pointer refers
  // to the static table and stays valid for the whole run.
  auto it = std::lower_bound(kRows.begin(), kRows.end(), id,
                             [](const BattleAttr& r, int64_t v) { return r.id < v; });
  return it != kRows.end() && it->id == id ? &*it : nullptr;
}

std::string GetAttr(host::LogSink& log, const AttrId& id) {
  if (const BattleAttr* row = RowOf(id)) return std::string(row->text);
  error(log, "BattleAttrs.GetAttr error,id:" + id.Text());
  return "";
}

std::string GetShortAttr(host::LogSink& log, const AttrId& id) {
  if (const BattleAttr* row = RowOf(id)) return std::string(row->shortText);
  error(log, "BattleAttrs.GetShortAttr error,id:" + id.Text());
  return "";
}

std::optional<std::string> GetAttrNumShow(host::LogSink& log, const AttrId& id, std::optional<double> value) {
  // The id is tested before the value, so when both are missing the answer is the text "nil"
  // rather than nothing. A fractional id passes here because it is a number, and is shown plain
  // further down.
  if (!id.Number()) {
    error(log, "BattleAttrs.GetAttrNumShow error,id:" + id.Text());
    return value ? host::FormatNumber(*value) : std::string("nil");
  }
  if (!value) {
    error(log, "BattleAttrs.GetAttrNumShow error,num is nil");
    return std::nullopt;
  }
  // The table never decides the rule: an id without a row is shown by the same ranges.
  auto whole = id.Whole();
  switch (whole ? RuleOf(*whole) : Show::Plain) {
    case Show::Percent:
      return host::FormatFixed(*value, 2) + "%";
    case Show::Tenth:
      // For id 43 a value of 125 becomes 12.5 and shows as "12.50%".
      return host::FormatFixed(*value / 10, 2) + "%";
    case Show::Hundredth:
      return host::FormatFixed(*value / 100, 2) + "%";
    case Show::Plain:
      break;
  }
  return host::FormatNumber(*value);
}

}  // namespace BattleAttrs

}  // namespace client
