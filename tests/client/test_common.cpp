// The shared helpers: number and time texts, coloured names, award lists, battle-report names, attribute
// texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "client/common/BattleAttrs.h"
#include "client/common/functions.h"
#include "client/data/ConfigRows.h"
#include "host/SceneFixture.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "host/services/Settings.h"

namespace {

using host::Json;
using host::LogLevel;

class FakeRows : public client::ConfigRows {
public:
  std::optional<client::HeroRow> GetHero(int64_t id) const override { return Lookup(heroes, id); }
  std::optional<client::ItemRow> GetItem(int64_t id) const override { return Lookup(items, id); }
  std::optional<client::MaskRow> GetMask(int64_t id) const override { return Lookup(masks, id); }

  // Quality 4 gives a yellow name and 6 a white one. Quality 9 has no colour, so hero 50020 fails
  // even though its row exists.
  std::map<int64_t, client::HeroRow> heroes{
      {50010, {50010, "關羽", 4}}, {60010, {60010, "白起", 6}}, {50020, {50020, "怪", 9}}};
  // For items quality 6 yields the bare name, with no colour tag, unlike heroes. Quality 0 on item
  // 12 is the failing row.
  std::map<int64_t, client::ItemRow> items{{10, {10, "鉆石", 6}}, {11, {11, "金幣", 1}}, {12, {12, "壞", 0}}};
  // Mask 1 has quality 2, which colours an item but is refused for a skin.
  std::map<int64_t, client::MaskRow> masks{{1, {1, "綠裝", 2}}, {2, {2, "紫裝", 3}}, {3, {3, "彩裝", 6}}};

private:
  template <class R>
  static std::optional<R> Lookup(const std::map<int64_t, R>& table, int64_t id) {
    auto it = table.find(id);
    // The found row is wrapped explicitly because a conditional expression has no common type for
    // nullopt and a plain R. The caller gets a copy, and an unknown id gives nullopt.
    return it == table.end() ? std::nullopt : std::optional<R>(it->second);
  }
};

// Below 100000, and for negative numbers, the value is printed as it is. From 100000 it is shown
// in units of 10000 and from 100000000 in units of 100000000 with two decimals. The 萬 figure is
// rounded, not cut: 99999999 gives 10000萬, where cutting would give 9999萬, while the tie 12.5 from
// 125000 goes to the even 12.
TEST(NumberTexts, ConvertNum) {
  const std::vector<std::pair<std::optional<double>, std::string>> cases = {
      {std::nullopt, "nil"}, {0, "0"},
      {99999, "99999"},      {1.5, "1.5"},
      {100000, "10萬"},      {125000, "12萬"},
      {99999999, "10000萬"}, {100000000, "1.00億"},
      {150000000, "1.50億"}, {-200000, "-200000"},
  };
  // A missing number is shown as -1 in the failure message, since an empty optional must not be
  // dereferenced.
  for (const auto& [n, text] : cases) EXPECT_EQ(client::ConvertNum(n), text) << (n ? *n : -1);
}

TEST(NumberTexts, ConvertTimeAndTransformSecToStr) {
  // Fractions are dropped, so 59.9 stays at 59 seconds, and negative times count as zero. Hours do
  // not wrap into days: 360000 / 3600 gives 100.
  const std::vector<std::pair<double, std::string>> clock = {
      {0, "00:00:00"}, {-5, "00:00:00"}, {59.9, "00:00:59"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
  for (const auto& [s, text] : clock) EXPECT_EQ(client::ConvertTime(s), text) << s;
  // Under an hour the text has minutes and seconds; from 3600 on it has hours and minutes and the
  // seconds are lost. 3700 is 1 h 1 min 40 s and reads 01時01分.
  const std::vector<std::pair<int64_t, std::string>> words = {
      {0, "00分00秒"},    {65, "01分05秒"},    {3599, "59分59秒"},    {3600, "01時00分"},
      {3700, "01時01分"}, {45000, "12時30分"}, {360000, "100時00分"}, {-10, "00分00秒"}};
  for (const auto& [s, text] : words) EXPECT_EQ(client::TransformSecToStr(s), text) << s;
}

// The order of the two tests shows only when the bounds are crossed: 5 with lower 10 and upper 1
// gives 1, while testing the lower bound first would give 10. std::clamp is no drop-in
// replacement, as its behaviour is undefined for such bounds.
TEST(Helpers, ClampTestsTheUpperBoundFirst) {
  EXPECT_EQ(client::clamp(5, 10, 1), 1);  // crossed bounds: the upper wins
  EXPECT_EQ(client::clamp(5, 1, 10), 5);
  EXPECT_EQ(client::clamp(0, 1, 10), 1);
  EXPECT_EQ(client::clamp(11.5, 1.0, 10.0), 10.0);
}

// Despite its name, Trim also removes whitespace inside the text, so it must not be used where the
// spaces between words matter.
TEST(Helpers, TrimRemovesAsciiWhitespaceEverywhere) {
  host::LogSink log;
  EXPECT_EQ(client::Trim("a b"), "ab");
  EXPECT_EQ(client::Trim(" \t1 2\n3\r\v\f4 "), "1234");
  EXPECT_EQ(client::Trim("中 文"), "中文");
  EXPECT_EQ(client::Trim("a\u3000b"), "a\u3000b");  // the ideographic space is not ASCII whitespace
  EXPECT_EQ(client::Trim(log, std::string_view(" x ")), "x");
  // Checked before the nullopt call below, because the sink keeps its entries and that call adds
  // an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(client::Trim(log, std::nullopt), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Trim error, string is nil"));
}

// The logged entry holds the message, a line break and then the place of the call. The path is
// matched literally, so moving or renaming this source file breaks the test.
TEST(Helpers, ErrorLogsWhereItWasCalledAndReturns) {
  host::LogSink log;
  client::error(log, "something broke");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const std::string& line = log.Entries().back().text;
  EXPECT_NE(line.find("something broke\n"), std::string::npos);
  EXPECT_NE(line.find("tests/client/test_common.cpp:"), std::string::npos) << line;
  client::log(log, "info");
  client::warn(log, "careful");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "info"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "careful"));
}

// The three arguments are joined with dashes and followed by 1-1. Everything that varies is passed
// in, so the whole text can be compared exactly.
TEST(Helpers, GenerateOrder) {
  host::LogSink log;
  EXPECT_EQ(client::GenerateOrder(log, "mv", 1001, 1767225600), "mv-1001-1767225600-1-1");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "generate order:mv-1001-1767225600-1-1"));
}

TEST(ColouredNames, ByQualityWithErrorLines) {
  struct Case {
    std::string what;
    std::string got;
    std::string expected;
    std::string errorLine;  // empty: none
  };
  host::LogSink log;
  FakeRows rows;
  // Leaving out the name or the quality falls back to the row's own value; a given one takes
  // precedence over it.
  auto hero = [&](int64_t id, std::optional<std::string> n = {}, std::optional<int64_t> q = {}) {
    return client::GetHeroName(log, rows, id, n, q);
  };
  auto item = [&](int64_t id, std::optional<std::string> n = {}, std::optional<int64_t> q = {}) {
    return client::GetItemName(log, rows, id, n, q);
  };
  // Skins take no name or quality override, so their cases depend on the mask rows alone.
  auto skin = [&](int64_t id) { return client::GetSkinName(log, rows, id); };
  // Each case runs on a fresh log so that its error line, or none, is its own.
  const std::vector<std::function<Case()>> cases = {
      [&] {
        return Case{"hero row", hero(50010), "<color=#ffeb3e>關羽</color>", ""};
      },
      [&] {
        return Case{"hero quality 6 is white", hero(60010), "<color=#ffffff>白起</color>", ""};
      },
      [&] {
        return Case{"hero given", hero(50010, "X", 5), "<color=#ff3f4a>X</color>", ""};
      },
      [&] {
        return Case{"hero bad row", hero(50020), "", "GetHeroName error,id:50020 quality:9"};
      },
      // The hero's error line names the row's quality, not the one given.
      [&] {
        return Case{"hero bad given", hero(50010, {}, 7), "", "GetHeroName error,id:50010 quality:4"};
      },
      [&] {
        // Without a row there is no quality to report, so the message prints nil in its place.
        return Case{"hero no row", hero(1), "", "GetHeroName error,id:1 quality:nil"};
      },
      [&] {
        return Case{"item quality 6 bare", item(10), "鉆石", ""};
      },
      [&] {
        return Case{"item green", item(11), "<color=#20ff2d>金幣</color>", ""};
      },
      [&] {
        // The row's quality 6 would leave the name bare; the given 2 wins and adds the colour.
        return Case{"item given quality", item(10, {}, 2), "<color=#1ad2ff>鉆石</color>", ""};
      },
      [&] {
        return Case{"item bad row", item(12), "", "GetItemName error,id:12 quality:0"};
      },
      // The item's error line names the quality used.
      [&] {
        return Case{"item bad given", item(11, {}, 7), "", "GetItemName error,id:11 quality:7"};
      },
      [&] {
        return Case{"skin quality 2 fails", skin(1), "", "GetSkinName error,id:1 quality:2"};
      },
      [&] {
        return Case{"skin purple", skin(2), "<color=#e274ff>紫裝</color>", ""};
      },
      [&] {
        return Case{"skin quality 6 bare", skin(3), "彩裝", ""};
      },
      [&] {
        return Case{"skin no row", skin(9), "", "GetSkinName error,id:9 quality:nil"};
      },
  };
  for (const auto& make : cases) {
    // The closure does the lookup and writes any error line, so the log has to be cleared before
    // it is called; clearing afterwards would erase what is checked.
    log.Clear();
    const Case c = make();
    EXPECT_EQ(c.got, c.expected) << c.what;
    if (c.errorLine.empty()) {
      EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.what;
    } else {
      // The trailing line break pins the end of the message. Without it, an expected quality:4
      // would also accept quality:40.
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.errorLine + "\n")) << c.what;
    }
  }
}

// Counts are summed per id, and an id given as text joins its numeric twin: 5 + 7 gives 12 under
// the number 10. Entries lacking a count or an id are dropped, and other fields such as hid do not
// reach the result.
TEST(Awards, CombineAwardsSumsCountsById) {
  const Json list = Json::parse(R"([{"id":10,"count":5},{"id":11,"count":1,"hid":3},{"id":"10","count":7},
                                    {"id":12},{"count":4}])");
  auto combined = client::CombineAwards(&list);
  ASSERT_TRUE(combined);
  EXPECT_EQ(*combined, Json::parse(R"([{"id":10,"count":12},{"id":11,"count":1}])"));
  // A default-constructed Json is the null value, which is a different case from the null pointer
  // tested last. These inputs all give nullopt rather than an empty list.
  const Json empty = Json::array(), null, object = Json::object();
  EXPECT_EQ(client::CombineAwards(&empty), std::nullopt);
  EXPECT_EQ(client::CombineAwards(&null), std::nullopt);
  EXPECT_EQ(client::CombineAwards(&object), std::nullopt);
  EXPECT_EQ(client::CombineAwards(nullptr), std::nullopt);
}

// Units 90010 and 90120 have no hero row and take the lord name of their side, while the others
// are named through the rows. Null slots must survive, because a unit's position is its index in
// the array.
TEST(BattleReport, NamesUnitsAndSidesAndKeepsNullSlots) {
  host::LogSink log;
  FakeRows rows;
  const std::string report = R"({"left":[{"id":90010},null,{"id":50010},null,null,null],)"
                             R"("right":[null,{"id":"90120"},{"id":60010},null,null,null],"seed":5})";
  // The order is attacker team, defender team, left lord, right lord. All four are strings, so
  // swapping two of them would still compile.
  auto named = client::AddNamesToBattleData(log, rows, report, "甲隊", "乙隊", "甲主", "乙主");
  ASSERT_TRUE(named);
  const Json out = Json::parse(*named);
  EXPECT_EQ(out["attacker"], "甲隊");
  EXPECT_EQ(out["defenser"], "乙隊");
  EXPECT_EQ(out["left"][0]["name"], "甲主");
  EXPECT_TRUE(out["left"][1].is_null());
  EXPECT_EQ(out["left"][2]["name"], "關羽");
  EXPECT_TRUE(out["right"][0].is_null());
  EXPECT_EQ(out["right"][1]["name"], "乙主");  // a lord id given as text is a lord too
  EXPECT_EQ(out["right"][2]["name"], "白起");
  EXPECT_EQ(out["left"].size(), 6u);
  EXPECT_EQ(out["seed"], 5);
  // A hero lookup for the lord ids would have logged an error, as FakeRows has no such rows.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // Built from a std::string, this is a JSON string holding the report's text, not a parsed
  // object. With the names left out, the default team and lord names are used.
  const Json asField = report;  // the reply's field, as the callers pass it
  auto defaults = client::AddNamesToBattleData(log, rows, &asField);
  ASSERT_TRUE(defaults);
  const Json d = Json::parse(*defaults);
  EXPECT_EQ(d["attacker"], "左方部隊");
  EXPECT_EQ(d["defenser"], "右方部隊");
  EXPECT_EQ(d["left"][0]["name"], "左領主");
  EXPECT_EQ(d["right"][1]["name"], "右領主");
}

TEST(BattleReport, NamesAlreadyThereAreReplacedWhateverTheLayoutOfTheText) {
  host::LogSink log;
  FakeRows rows;
  std::string longActions;
  // The brackets and quotes inside these strings must not count as structure. The note ends in an
  // escaped quote and an escaped backslash, and x holds only escaped backslashes, so the quote
  // after each even run of backslashes really closes the string.
  for (int i = 0; i < 40; ++i) longActions += R"({"effs":[{"side":1,"note":"]}[{\"\\"}],"x":"\\\\"},)";
  const std::vector<std::string> texts = {
      // Long actions whose texts hold brackets, quotes and escapes, skipped whole before the sides.
      R"({"actions":[)" + longActions + R"({"effs":[]}],"left":[{"id":50010}],"right":[],"z":"]"})",
      // Spaced out, the sides after the actions, old names in place.
      R"( { "actions" : [ {"effs":[{"side":1}]} ] , "attacker" : "舊" ,)"
      R"( "left" : [ { "id" : 50010 , "name" : "舊名" } , null ] , "right" : [ ] } )",
      // An escaped key is read as a tree.
      R"({"attacker":"舊","\u006ceft":[{"id":50010,"name":"舊名"},null],"right":[]})",
      // Names with quotes and escapes of their own.
      R"({"left":[{"id":50010,"name":"a\"b"}],"right":[],"defenser":"x\\y"})",
  };
  for (const std::string& text : texts) {
    // The team name contains a quote, so it has to be escaped on output; parsing the result again
    // below proves that it was.
    auto named = client::AddNamesToBattleData(log, rows, text, "甲\"隊", "乙隊");
    ASSERT_TRUE(named) << text;
    const auto out = host::ParseJson(*named);
    ASSERT_TRUE(out) << *named;
    EXPECT_EQ((*out)["attacker"], "甲\"隊") << *named;
    EXPECT_EQ((*out)["defenser"], "乙隊") << *named;
    EXPECT_EQ((*out)["left"][0]["name"], "關羽") << *named;
    // The texts that contain null have a second, empty slot on the left, which must still be
    // there.
    EXPECT_EQ((*out)["left"].size(), text.find("null") == std::string::npos ? 1u : 2u) << *named;
    // Actions must come through unchanged. A text without them compares null with null.
    EXPECT_EQ(out->value("actions", Json()), host::ParseJson(text)->value("actions", Json())) << *named;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(BattleReport, BadInputGivesNothingWithTheErrorLine) {
  FakeRows rows;
  const Json null, number = 5, text = "", list = "[1,2]", broken = "{\"left\":", scalar = "7";
  // Absent, null and empty data are reported as nil data. Text that parses to something other than
  // an object is echoed, as in data:[1,2], while text that does not parse prints data:nil.
  const std::vector<std::pair<const Json*, std::string>> cases = {
      {nullptr, "data is nil"}, {&null, "data is nil"}, {&text, "data is nil"}, {&number, "data:5"},
      {&list, "data:[1,2]"},    {&broken, "data:nil"},  {&scalar, "data:7"},
  };
  for (const auto& [data, line] : cases) {
    host::LogSink log;
    EXPECT_EQ(client::AddNamesToBattleData(log, rows, data), std::nullopt) << line;
    EXPECT_TRUE(log.Contains(LogLevel::Error, line + "\n")) << line;
  }
  // A report nested far deeper than any battle is refused before it is read, not overflowing the stack.
  const std::string deep = "{\"left\":" + std::string(300000, '[') + std::string(300000, ']') + "}";
  host::LogSink deepLog;
  EXPECT_EQ(client::AddNamesToBattleData(deepLog, rows, deep), std::nullopt);
  EXPECT_TRUE(deepLog.Contains(LogLevel::Error, "data:nil (nested deeper than"));
}

TEST(Prefab, SavedWrittenThroughAndSecretsNeverLoggedOrStored) {
  std::random_device rd;
  // The random suffix keeps runs that share the temp directory from reading each other's files.
  const auto folder = std::filesystem::temp_directory_path() / ("cardclient-prefab-" + std::to_string(rd()));
  host::LogSink log;
  host::Settings settings(log, "/nonexistent/settings.json", {});
  {
    // This instance lives only inside the block. The reader created afterwards on the same folder
    // can therefore find the values only if they reached the disk.
    host::HostUtil util(log, settings, "", folder.string());
    client::SavePrefab(util, "LoginInfos", Json{{"Account", "tester"}});
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(save prefab: {"Account":"tester"})"));
    client::SavePrefab(util, "Deep",
                       Json::parse(R"({"Account":"a","Passwd":"p4ss-x","more":[{"password":"p4ss-y"}]})"));
  }
  host::HostUtil reader(log, settings, "", folder.string());
  EXPECT_EQ(reader.GetString("LoginInfos"), R"({"Account":"tester"})");
  // Both secret keys are gone, whatever their case or depth, and the object that held only a
  // password remains as an empty one in its array.
  EXPECT_EQ(Json::parse(reader.GetString("Deep")), Json::parse(R"({"Account":"a","more":[{}]})"));
  // The fragment is common to both test passwords, so one search over the log covers the two.
  for (const auto& line : log.Entries()) EXPECT_EQ(line.text.find("p4ss"), std::string::npos) << line.text;
  std::error_code ec;
  // With an error code passed in, a failed cleanup does not throw and so cannot fail the test.
  std::filesystem::remove_all(folder, ec);
}

TEST(AttributeTexts, RowsCoverTheIdRanges) {
  std::set<int64_t> expected;
  for (auto [lo, hi] : {std::pair{21, 25}, {35, 77}, {80, 94}, {150, 155}, {171, 174}, {181, 184}}) {
    for (int64_t id = lo; id <= hi; ++id) expected.insert(id);
  }
  std::set<int64_t> got;
  for (const auto& row : client::BattleAttrs::Rows()) {
    got.insert(row.id);
    EXPECT_FALSE(row.text.empty());
    EXPECT_FALSE(row.shortText.empty());
  }
  EXPECT_EQ(got, expected);
  // The set above hides duplicates, so the row count is checked too. The ranges hold 5 + 43 + 15 +
  // 6 + 4 + 4 = 77 ids; a repeated row would make the size larger.
  EXPECT_EQ(client::BattleAttrs::Rows().size(), 77u);
}

TEST(AttributeTexts, LongAndShortTexts) {
  host::LogSink log;
  using client::BattleAttrs::GetAttr;
  using client::BattleAttrs::GetShortAttr;
  EXPECT_EQ(GetAttr(log, 37), "攻擊百分比提高");
  EXPECT_EQ(GetAttr(log, "37"), GetAttr(log, 48));  // same texts, different display rules
  EXPECT_EQ(GetShortAttr(log, 35), "魔傷減免");
  EXPECT_EQ(GetShortAttr(log, Json(74)), "對指定陣營英雄造成的傷害百分比提高");
  EXPECT_EQ(GetShortAttr(log, 184), GetAttr(log, 184));  // the short text is the long one
  EXPECT_EQ(GetAttr(log, 184), "同陣營友軍對刀劍陣營英雄造成傷害提高");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // Id 95 lies just past a range, and 37.5 must not be cut down to the valid 37. Each failure
  // returns an empty text and logs the name of the function that was called.
  const std::vector<std::tuple<client::AttrId, bool, std::string>> bad = {
      {95, true, "BattleAttrs.GetShortAttr error,id:95"},
      {"abc", false, "BattleAttrs.GetAttr error,id:abc"},
      {37.5, false, "BattleAttrs.GetAttr error,id:37.5"},
      {Json(), true, "BattleAttrs.GetShortAttr error,id:nil"},
  };
  for (const auto& [id, useShort, line] : bad) {
    log.Clear();
    EXPECT_EQ(useShort ? GetShortAttr(log, id) : GetAttr(log, id), "") << line;
    EXPECT_TRUE(log.Contains(LogLevel::Error, line + "\n")) << line;
  }
}

TEST(AttributeTexts, GetAttrNumShow) {
  // The id picks the display rule: the value as a percentage (48), divided by 10 (43: 55 gives
  // 5.50%), divided by 100 (37: 1500 gives 15.00%), or the plain number (40). Id 95 has no text
  // row, yet it is shown plainly and without an error.
  const std::vector<std::tuple<client::AttrId, double, std::string>> cases = {
      {48, 5, "5.00%"}, {70, 12.345, "12.35%"},   {43, 55, "5.50%"},   {"154", 30, "3.00%"},
      {72, 5, "0.50%"}, {37, 1500, "15.00%"},     {153, 250, "2.50%"}, {40, 120, "120"},
      {61, 5, "5"},     {68, 5, "5.00%"},         {57, 5, "5"},        {83, 7, "7"},
      {95, 7.5, "7.5"}, {Json("36"), 1, "0.10%"},
  };
  for (const auto& [id, value, text] : cases) {
    host::LogSink log;
    EXPECT_EQ(client::BattleAttrs::GetAttrNumShow(log, id, value), text) << id.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << id.Text();
  }
  host::LogSink log;
  // An id that is not a number is logged, but the value is still shown plainly; only a missing
  // value gives nullopt.
  EXPECT_EQ(client::BattleAttrs::GetAttrNumShow(log, "abc", 5), "5");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BattleAttrs.GetAttrNumShow error,id:abc\n"));
  log.Clear();
  EXPECT_EQ(client::BattleAttrs::GetAttrNumShow(log, 48, std::nullopt), std::nullopt);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BattleAttrs.GetAttrNumShow error,num is nil\n"));
}

}  // namespace

namespace {

// Builds a List with two rows, each holding an Icon. The first is scaled to half and the second is
// inactive, so the tests can see when a helper resets the scale or activates a row.
class SceneHelpers : public ::testing::Test {
protected:
  SceneHelpers() : scene(log) {
    list = &scene.Root().AddChild("List");
    for (const char* name : {"Row", "Row2"}) {
      host::Node& row = list->AddChild(name);
      row.AddChild("Icon");
    }
    list->GetChild(0)->localScale = {0.5, 0.5, 1};
    list->GetChild(1)->SetActive(false);
  }
  // Declared before scene, since members are built in this order and the scene is constructed with
  // the log.
  host::LogSink log;
  host::SceneTree scene;
  host::Node* list = nullptr;
};

TEST_F(SceneHelpers, GetChildByIndex) {
  // The index counts from one, so 2 means GetChild(1).
  auto second = client::GetChildByIndex(scene, log, list, 2);
  EXPECT_EQ(second.object, list->GetChild(1));
  EXPECT_FALSE(second.created);
  EXPECT_TRUE(second.object->activeSelf());  // the result is made active

  auto added = client::GetChildByIndex(scene, log, list, 4);  // two past the end: one row only
  ASSERT_NE(added.object, nullptr);
  EXPECT_TRUE(added.created);
  EXPECT_EQ(list->childCount(), 3u);
  EXPECT_EQ(added.object, list->GetChild(2));
  // The new row is at full scale although the first row is at half.
  EXPECT_EQ(added.object->localScale, (host::Vec3{1, 1, 1}));
  EXPECT_NE(added.object->Find("Icon"), nullptr);  // a copy of the template row
  EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

  for (auto [container, index, line] :
       {std::tuple{static_cast<host::Node*>(nullptr), int64_t{1}, "GetChildByIndex,contentTr is nil"},
        std::tuple{list, int64_t{0}, "GetChildByIndex,index is less than one"}}) {
    log.Clear();
    auto none = client::GetChildByIndex(scene, log, container, index);
    EXPECT_EQ(none.object, nullptr);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, std::string(line) + "\n")) << line;
  }
  // The refused calls must not have added a row.
  EXPECT_EQ(list->childCount(), 3u);
}

TEST_F(SceneHelpers, LayersChildrenAndGreying) {
  client::ChangeLayer(*list, 5);
  EXPECT_EQ(list->layer, 5);
  // The layer reaches grandchildren, not just the direct rows.
  EXPECT_EQ(list->Find("Row2/Icon")->layer, 5);
  client::GrayAndCancelClick(scene, *list->GetChild(0), true, false);
  EXPECT_TRUE(list->Find("Row/Icon")->grey);
  EXPECT_FALSE(list->Find("Row/Icon")->takesTaps);
  EXPECT_EQ(client::find(scene, "List/Row2"), list->GetChild(1));
  host::Node& copy = client::newobject(scene, *list->GetChild(0), list);
  EXPECT_EQ(list->childCount(), 3u);
  EXPECT_EQ(copy.parent(), list);
  // The node leaves its parent at once, so the count below already reflects it. A null pointer is
  // accepted, which lets a failed find be passed straight on.
  client::destroy(client::find(scene, "List/Row2"));
  client::destroy(nullptr);
  EXPECT_EQ(list->childCount(), 2u);
  client::DestroyAllChildren(*list);
  EXPECT_EQ(list->childCount(), 0u);
}

// A page that empties its list when it hides, as pages drop their rows on close.
class EmptiesOnHide : public host::PanelScript {
public:
  void Awake(host::Node& root) override { list = root.Find("List"); }
  // Runs when the panel is closed and again when it is destroyed, so it changes the child list
  // while the teardown may be walking the same tree.
  void OnDisable() override {
    ++hidden;
    if (list) client::DestroyAllChildren(*list);
  }
  // Points into the panel's tree without owning it, so it must not be used once the panel is
  // destroyed; the test reads only the hidden count after that.
  host::Node* list = nullptr;
  int hidden = 0;
};

TEST(PanelTeardown, EmptyingAListWhileItsPanelIsDestroyedEnds) {
  scenetest::TempRes res;
  res.Bundle("ui");
  res.Layout("ui", "Page", R"({"name": "Page", "children": [{"name": "List", "children": [
      {"name": "A"}, {"name": "B"}, {"name": "C"}]}]})");
  host::LogSink log;
  host::SceneTree scene{log};
  host::HostResources resources{log, res.Root()};
  host::HostPanels panels{log, scene, resources};
  EmptiesOnHide page;
  panels.Bind("Page", "ui", &page);
  panels.CreatePanel("Page");
  // CreatePanel only starts the build; the list is checked after this poll, once Awake has run.
  panels.Poll();
  ASSERT_NE(page.list, nullptr);
  // Hidden and shown again: the rows go while the panel stays.
  panels.ClosePanel("Page");
  EXPECT_EQ(page.list->childCount(), 0u);
  // Gives the second hide a row to remove, so the destruction below does not run over an already
  // empty list.
  page.list->AddChild("Row");
  panels.CreatePanel("Page");
  // Destroyed: OnDisable runs while the whole subtree is already going, and must still return.
  panels.DestroyPanel("Page");
  // One hide comes from ClosePanel and one from DestroyPanel, so destroying a visible panel runs
  // OnDisable exactly once.
  EXPECT_EQ(page.hidden, 2);
  EXPECT_FALSE(panels.IsBuilt("Page"));
}

}  // namespace
