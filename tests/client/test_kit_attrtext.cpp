// The attribute texts of the gear screens, every style in one table, and the refine effects' texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/view/common/AttrText.h"
#include "host/core/Log.h"

namespace {

namespace AttrText = client::AttrText;

enum class Style { List, Growth, Des };

struct AttrCase {
  Style style;
  std::optional<int64_t> id;
  double value;
  std::string label;  // the styles in two parts
  std::string value_text;
  std::string whole;  // the whole line
};

std::string Whole(const AttrCase& c) {
  switch (c.style) {
    case Style::List:
      return AttrText::List(*c.id, c.value).Text();
    case Style::Growth:
      return AttrText::Growth(*c.id, c.value).Text();
    case Style::Des:
      return AttrText::GetDesByAttr(c.id, c.value);
  }
  return {};
}

TEST(AttrText, EveryStyleAsOneTable) {
  const AttrCase cases[] = {
      // The list: flat, thousandths in shortest form, plain percentages.
      {Style::List, 40, 1200, "生命: +", "1200", "生命: +1200"},
      {Style::List, 41, 300, "攻擊: +", "300", "攻擊: +300"},
      {Style::List, 55, 80, "物防: +", "80", "物防: +80"},
      {Style::List, 54, 80, "法防: +", "80", "法防: +80"},
      {Style::List, 43, 150, "暴擊: +", "15%", "暴擊: +15%"},
      {Style::List, 44, 155, "命中: +", "15.5%", "命中: +15.5%"},
      {Style::List, 45, 5, "閃避: +", "0.5%", "閃避: +0.5%"},
      {Style::List, 46, 10, "抗暴: +", "1%", "抗暴: +1%"},
      {Style::List, 48, 5, "攻擊: +", "5%", "攻擊: +5%"},
      {Style::List, 49, 6, "生命: +", "6%", "生命: +6%"},
      {Style::List, 58, 7, "物防: +", "7%", "物防: +7%"},
      {Style::List, 57, 8, "法防: +", "8%", "法防: +8%"},
      // An id outside the list's table (50 is the description's only) shows as its bare number.
      {Style::List, 99, 120, "99: +", "120", "99: +120"},
      {Style::List, 50, 3, "50: +", "3", "50: +3"},
      // Growth columns: the same labels; an unknown id only its value with its "+".
      {Style::Growth, 43, 50, "暴擊: +", "5%", "暴擊: +5%"},
      {Style::Growth, 40, 2500, "生命: +", "2500", "生命: +2500"},
      {Style::Growth, 99, 7, "", "+7", "+7"},
      // Descriptions: a blank after "+", flat values through ConvertNum, 50 known here.
      {Style::Des, 40, 120000, "", "", "生命: + 12萬"},
      {Style::Des, 41, 99999, "", "", "攻擊: + 99999"},
      {Style::Des, 50, 4, "", "", "防御: + 4%"},
      {Style::Des, 48, 2.5, "", "", "攻擊: + 2.5%"},
      {Style::Des, 46, 25, "", "", "抗暴: + 2.5%"},
      {Style::Des, std::nullopt, 25, "", "", ""},
      {Style::Des, 99, 3, "", "", "99: + 3"},
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " id " << c.id.value_or(-1) << " "
                                    << c.value);
    EXPECT_EQ(Whole(c), c.whole);
    if (c.style == Style::Des) continue;
    const client::AttrLine line =
        c.style == Style::List ? AttrText::List(*c.id, c.value) : AttrText::Growth(*c.id, c.value);
    EXPECT_EQ(line.label, c.label);
    EXPECT_EQ(line.value, c.value_text);
  }
}

TEST(AttrText, RefineEffectsReadTheirValueAndGradeAndColourTheReachedOnes) {
  struct EffectCase {
    int64_t effect, value, grade;
    bool reached;
    std::optional<std::string> text;
  };
  const std::string sp = "\u3000";
  const EffectCase cases[] = {
      {40, 500, 5, true, "<color=#00FF95FF>[無盡附身]" + sp + "生命+500(精煉至5階開啟)</color>"},
      {41, 90, 10, false, "<color=#FF945FFF>[無盡鋒芒]" + sp + "攻擊+90(精煉至10階開啟)</color>"},
      {55, 7, 1, true, "<color=#00FF95FF>[無盡守護]" + sp + "物防+7(精煉至1階開啟)</color>"},
      {54, 7, 1, true, "<color=#00FF95FF>[無盡庇護]" + sp + "法防+7(精煉至1階開啟)</color>"},
      {47, 2, 20, false, "<color=#FF945FFF>[無盡狂怒]" + sp + "初始怒氣+2(精煉至20階開啟)</color>"},
      // This name keeps its missing closing bracket.
      {56, 5, 30, false,
       "<color=#FF945FFF>[致命一擊" + sp + "每次攻擊時，有5%幾率造成雙倍傷害(精煉至30階開啟)</color>"},
      // The chance is the thousands, the share the rest.
      {21, 15030, 40, true,
       "<color=#00FF95FF>[物理反傷]" + sp +
           "每次受到物理攻擊時，有15%機率反彈30%傷害(精煉至40階開啟)</color>"},
      {22, 10020, 50, false,
       "<color=#FF945FFF>[法術反傷]" + sp +
           "每次受到法術攻擊時，有10%機率反彈20%傷害(精煉至50階開啟)</color>"},
      {24, 20005, 60, false,
       "<color=#FF945FFF>[生命之光]" + sp +
           "每次受到攻擊時，有20%幾率恢復自身5%的生命(精煉至60階開啟)</color>"},
      {99, 1, 1, true, std::nullopt},
  };
  for (const EffectCase& c : cases) {
    host::LogSink log;
    EXPECT_EQ(AttrText::Effect(log, c.effect, c.value, c.grade, c.reached), c.text) << c.effect;
    EXPECT_EQ(log.Contains(host::LogLevel::Error, "unvalid argument , id : 99"), !c.text) << c.effect;
  }
}

}  // namespace
