// The wing tables as the wing screens read them: the accessors' lines for a missing key, the gem ids,
// and shipped rows with a field taken away or misshapen, which read as missing with the accessor's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AttrWorld.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/records/WingRows.h"
#include "support/TestClient.h"

namespace {

using client::TableId;
using client::WingTables;
namespace gems = client::gems;

// Joins the answers of the four gem helpers into one text, so a single comparison covers them
// together. For 26508 the digits after 26 are 508, which read as kind 5 and level 8, with 26509
// next. The level, kind and next id are worked out even for an id outside the span (26713 gives
// level 13, kind 7), so only IsGem tells whether the id is a gem.
std::string Gem(int64_t id) {
  return std::string(gems::IsGem(id) ? "gem" : "not a gem") + " level " + std::to_string(gems::Level(id)) +
         " kind " + std::to_string(gems::Kind(id)) + " next " + std::to_string(gems::Next(id));
}

// Runs every case through one loop against the shipped tables. A miss has to return nothing and
// write exactly one error, while the gem and slot cases compare the returned text itself.
TEST(WingTables, MissingKeysWriteTheirAccessorsLineAndGemIdsFollowTheirDigits) {
  testsupport::TestClient tc;
  auto& parser = tc.Get<client::Parser>();
  ASSERT_TRUE(parser.Initialize());
  // The accessors write to the test host's own log, which is what lets the loop count errors and
  // search for the expected line there.
  const WingTables t(parser.Records().Rows(), tc.host->log);
  struct Case {
    const char* what;
    std::function<std::string()> read;  // a found row reads "row"
    // Also selects the kind of check: a text starting with "Parser." is the error line of a miss,
    // and any other text is the value the read must return.
    std::string expected;
  };
  // Takes a const void* so that pointers to different row types fit. Wingsatt returns an optional
  // instead of a pointer, so its cases pass the address of t when a row was found and null
  // otherwise; that address serves only as a non-null value.
  auto row = [](const void* found) { return std::string(found ? "row" : "none"); };
  // The reads are lambdas, so no accessor runs while the array is built and each error line falls
  // inside its own case. The slot cases show the clamp of OpenSlots: 0 gives 1 and 9 gives 6.
  const Case cases[] = {
      {"a wing id without row", [&] { return row(t.Wings(25999)); }, "Parser.GetWings error,id:25999"},
      {"past the level cap", [&] { return row(t.Wingsatt(301, 3) ? &t : nullptr); },
       "Parser.GetWingsatt error,id:301"},
      {"a quality without columns", [&] { return row(t.Wingsatt(10, 6) ? &t : nullptr); },
       "Parser.GetWingsatt error,id:10 lacks the columns of quality 6"},
      {"fly level 0 has no row", [&] { return row(t.Winggrow(0)); }, "Parser.GetWinggrow error,id:0"},
      {"past the fly cap", [&] { return row(t.Winggrow(15)); }, "Parser.GetWinggrow error,id:15"},
      {"past the god-cast cap", [&] { return row(t.Wingcast(110)); }, "Parser.GetWingcast error,id:110"},
      {"past the engraving rows", [&] { return row(t.Wingins(31)); }, "Parser.GetWingins error,id:31"},
      {"a level-12 gem has no fee", [&] { return row(t.Gemup(12)); }, "Parser.GetGemup error,id:12"},
      {"a gem id past the span", [&] { return row(t.Gematt(26713)); }, "Parser.GetGematt error,id:26713"},
      {"a skill cell the page lacks", [&] { return row(t.Winddes(7)); }, "Parser.GetWingDes error,id:7"},
      {"the top gem", [] { return Gem(26712); }, "gem level 12 kind 7 next 26713"},
      {"the first gem", [] { return Gem(26001); }, "gem level 1 kind 0 next 26002"},
      {"a level-8 gem of kind 5", [] { return Gem(26508); }, "gem level 8 kind 5 next 26509"},
      {"below the span", [] { return Gem(26000); }, "not a gem level 0 kind 0 next 26001"},
      {"above the span", [] { return Gem(26713); }, "not a gem level 13 kind 7 next 26714"},
      {"slots as shipped", [&] { return std::to_string(client::OpenSlots(*t.Wings(25010))); }, "6"},
      {"no slot", [] { return std::to_string(client::OpenSlots(client::WingsRow{.slot = 0})); }, "1"},
      {"nine slots", [] { return std::to_string(client::OpenSlots(client::WingsRow{.slot = 9})); }, "6"},
  };
  for (const Case& c : cases) {
    // The log is shared by all cases and is not cleared between them, so the check works on the
    // difference around a single read.
    const std::size_t before = tc.host->log.Count(host::LogLevel::Error);
    const std::string got = c.read();
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    if (c.expected.rfind("Parser.", 0) == 0) {
      EXPECT_EQ(got, "none") << c.what;
      EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.expected)) << c.what;
      // Exactly one more error: an accessor that writes its line twice fails here, even though the
      // text itself was found.
      EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), before + 1) << c.what;
    } else {
      EXPECT_EQ(got, c.expected) << c.what;
    }
  }
  // The rows the pages read at the caps are whole.
  ASSERT_TRUE(t.Wingsatt(300, 5));
  // The first argument is the wing level and the second the quality, so this compares the gold of
  // two neighbouring levels of quality 5; the last level must cost strictly more than the one
  // before.
  EXPECT_GT(t.Wingsatt(300, 5)->gold, t.Wingsatt(299, 5)->gold);
  ASSERT_TRUE(t.Winggrow(14));
  EXPECT_EQ(t.Winggrow(14)->winglimit, 280);
  ASSERT_TRUE(t.Wingcast(109));
  // The level of a god-cast row is display text and not a number.
  EXPECT_EQ(t.Wingcast(109)->level, "11品9級");
  ASSERT_TRUE(t.Gemup(11));
  // Gemup is keyed by the level of the gem being combined. Level 11 is the last with a fee because
  // a level-12 gem, as the cases above show, has none.
  EXPECT_EQ(t.Gemup(11)->item, 111);
  EXPECT_EQ(t.Gemup(11)->count, 5);
  ASSERT_TRUE(t.Winddes(1));
  // The skill row points to its wing by id, and that id must itself have a row in Wings.
  EXPECT_TRUE(t.Wings(t.Winddes(1)->wing));
}

// Each case copies one shipped row, spoils at most one field and reads it back through WingTables
// in a world of its own. The unspoiled cases prove that a refusal comes from the spoiled field and
// not from the copying.
TEST(WingTables, AShippedRowWithoutAFieldThePagesReadReadsAsMissingWithItsLine) {
  testsupport::TestClient tc;
  auto& parser = tc.Get<client::Parser>();
  ASSERT_TRUE(parser.Initialize());
  struct Case {
    const char* table;
    // The same table is named twice because the parser finds it by this id, while AttrWorld takes
    // the name.
    TableId id;
    int64_t key;
    std::function<void(host::Json&)> spoil;  // nothing: the row as shipped
    std::function<bool(const WingTables&)> read;
    const char* line;  // nothing: the row is found and no line is written
  };
  // Keeps only the pointer to the field name, which holds because the callers pass string literals
  // that outlive the loop.
  auto drop = [](const char* field) { return [field](host::Json& r) { r.erase(field); }; };
  // The value is captured by copy: the argument is gone by the time the loop calls the returned
  // function.
  auto set = [](const char* field, host::Json v) { return [field, v](host::Json& r) { r[field] = v; }; };
  // A field of the wrong type or with too few entries is reported as lacking, just like an absent
  // one. Which fields matter can depend on the quality asked for: row 150 without costb1 is still
  // found for quality 3 but refused for quality 4.
  const Case cases[] = {
      {"Wings", TableId::Wings, 25010, nullptr, [](auto& t) { return t.Wings(25010) != nullptr; }, nullptr},
      {"Wings", TableId::Wings, 25010, drop("limit"), [](auto& t) { return t.Wings(25010) != nullptr; },
       "Parser.GetWings error,id:25010 lacks limit"},
      {"Wings", TableId::Wings, 25010, set("cost", {1, 1}), [](auto& t) { return t.Wings(25010) != nullptr; },
       "Parser.GetWings error,id:25010 lacks cost"},
      {"Wings", TableId::Wings, 25020, set("basic", {40, 2000}),
       [](auto& t) { return t.Wings(25020) != nullptr; }, "Parser.GetWings error,id:25020 lacks basic"},
      {"Wings", TableId::Wings, 25020, set("name", 7), [](auto& t) { return t.Wings(25020) != nullptr; },
       "Parser.GetWings error,id:25020 lacks name"},
      {"Wingsatt", TableId::Wingsatt, 150, drop("costb1"),
       [](auto& t) { return t.Wingsatt(150, 3).has_value(); }, nullptr},
      {"Wingsatt", TableId::Wingsatt, 150, drop("costb1"),
       [](auto& t) { return t.Wingsatt(150, 4).has_value(); },
       "Parser.GetWingsatt error,id:150 lacks costb1"},
      {"Wingsatt", TableId::Wingsatt, 40, drop("att22"),
       [](auto& t) { return t.Wingsatt(40, 5).has_value(); }, "Parser.GetWingsatt error,id:40 lacks att22"},
      {"Winggrow", TableId::Winggrow, 7, nullptr, [](auto& t) { return t.Winggrow(7) != nullptr; }, nullptr},
      {"Winggrow", TableId::Winggrow, 7, drop("cost"), [](auto& t) { return t.Winggrow(7) != nullptr; },
       "Parser.GetWinggrow error,id:7 lacks cost"},
      {"Winggrow", TableId::Winggrow, 7, set("cost", {112, 35}),
       [](auto& t) { return t.Winggrow(7) != nullptr; }, "Parser.GetWinggrow error,id:7 lacks cost"},
      {"Winggrow", TableId::Winggrow, 12, set("winglimit", "240"),
       [](auto& t) { return t.Winggrow(12) != nullptr; }, "Parser.GetWinggrow error,id:12 lacks winglimit"},
      {"Wingcast", TableId::Wingcast, 50, drop("level"), [](auto& t) { return t.Wingcast(50) != nullptr; },
       "Parser.GetWingcast error,id:50 lacks level"},
      {"Wingins", TableId::Wingins, 5, drop("cost2"), [](auto& t) { return t.Wingins(5) != nullptr; },
       "Parser.GetWingins error,id:5 lacks cost2"},
      {"Gemup", TableId::Gemup, 9, set("cost", {111}), [](auto& t) { return t.Gemup(9) != nullptr; },
       "Parser.GetGemup error,id:9 lacks cost"},
      {"Gematt", TableId::Gematt, 26508, drop("add2"), [](auto& t) { return t.Gematt(26508) != nullptr; },
       "Parser.GetGematt error,id:26508 lacks add2"},
      {"Winddes", TableId::Winddes, 3, drop("des"), [](auto& t) { return t.Winddes(3) != nullptr; },
       "Parser.GetWingDes error,id:3 lacks des"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.key) + (c.line ? c.line : " whole"));
    auto shipped = parser.Table(c.id).Find(c.key);
    ASSERT_TRUE(shipped);
    // A fresh copy for each case, so the several cases on wing 25010 do not see each other's
    // damage.
    host::Json row = shipped->ToJson();
    if (c.spoil) c.spoil(row);
    // A new world brings an empty log, so the error count below can be compared with 0 or 1
    // directly, without a difference as in the test above.
    attrtest::AttrWorld w;
    w.Set(c.table, c.key, row);
    const WingTables t(w.Tables(), w.log);
    // A null line stands for a row that must be found, so the read has to be true exactly when no
    // line is expected.
    EXPECT_EQ(c.read(t), c.line == nullptr);
    if (c.line) {
      EXPECT_TRUE(w.log.Contains(host::LogLevel::Error, c.line));
    }
    EXPECT_EQ(w.log.Count(host::LogLevel::Error), c.line ? 1u : 0u);
  }
  // The engine reads on from a row the pages refuse: the fly bonus stays without its cost.
  attrtest::AttrWorld w;
  host::Json grow = parser.Table(TableId::Winggrow).Find(7)->ToJson();
  grow.erase("cost");
  w.Set("Winggrow", 7, grow);
  // Asks the engine's tables directly and not through WingTables, so the check for the fields the
  // pages need does not apply here.
  ASSERT_TRUE(w.Tables().Winggrow(7));
  EXPECT_EQ(w.Tables().Winggrow(7)->skyatt.size(), 3u);
}

}  // namespace
