// The typed readers of the three bonus shapes: what each reads, and what it skips and counts as malformed.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "client/records/ConfigShapes.h"

namespace {

using client::AttrValue;
using client::GatedValue;
using recordtest::J;

// The bad count is checked beside the result, because an empty list alone does not tell absent
// data from malformed data.
struct PairCase {
  const char* json;
  client::PairList want;
  std::size_t bad;
};

// A pair list is flat, with ids and values alternating: [40, 20, 41, 200] means 40 gets 20 and 41
// gets 200.
TEST(ConfigShapes, PairList) {
  // A bad value drops its whole pair, but the reader still moves on by two. In [40, "x", 41, 7]
  // the 41 is therefore still read as an id and keeps its 7. Null counts as absent with no fault,
  // while an object or a bare number counts as one.
  const PairCase cases[] = {
      {"[40, 20, 41, 200]", {{40, 20}, {41, 200}}, 0},
      {"[40, 20, 41]", {{40, 20}}, 0},  // an odd last element is ignored
      {"[]", {}, 0},
      {"null", {}, 0},
      {"[40, 2.5]", {{40, 2.5}}, 0},
      {"[40, \"x\", 41, 7]", {{41, 7}}, 1},
      {"[40.5, 1]", {}, 1},  // an attribute id is whole
      {"{\"a\": 1}", {}, 1},
      {"7", {}, 1},
  };
  for (const auto& c : cases) {
    // Starts at zero for each row, so the figure belongs to that row alone.
    std::size_t bad = 0;
    // The reader takes a pointer, so the parsed value needs a name; the address of a temporary
    // cannot be taken.
    const host::Json v = J(c.json);
    EXPECT_EQ(client::ReadPairList(&v, &bad), c.want) << c.json;
    EXPECT_EQ(bad, c.bad) << c.json;
  }
  // The counter is optional, and a null pointer reads as an empty list, so a caller can pass on
  // the result of a failed lookup directly.
  EXPECT_TRUE(client::ReadPairList(nullptr).empty());
}

// Here every entry is a list of its own, unlike the flat pair list.
TEST(ConfigShapes, EntryAndGatedLists) {
  struct EntryCase {
    const char* json;
    client::EntryList want;
    std::size_t bad;
  };
  // The flat [40, 100] counts two faults, not one: each of its two elements is judged as an entry,
  // and neither is a list.
  const EntryCase entries[] = {
      {"[[40, 100], [41, 20]]", {{40, 100}, {41, 20}}, 0},
      {"[[40], [41, 20, 9]]", {{41, 20}}, 1},  // too short is skipped, extra values are ignored
      {"[40, 100]", {}, 2},
      {"null", {}, 0},
  };
  for (const auto& c : entries) {
    std::size_t bad = 0;
    const host::Json v = J(c.json);
    EXPECT_EQ(client::ReadEntryList(&v, &bad), c.want) << c.json;
    EXPECT_EQ(bad, c.bad) << c.json;
  }
  struct GatedCase {
    const char* json;
    client::GatedList want;
    std::size_t bad;
  };
  // A gated entry needs all three numbers, so [5, 41] is dropped. Text is not converted: "5" makes
  // the entry malformed, although award ids are accepted as text.
  const GatedCase gated[] = {
      {"[[5, 41, 100], [10, 40, 50]]", {{5, 41, 100}, {10, 40, 50}}, 0},
      {"[[5, 41], [10, 40, 50]]", {{10, 40, 50}}, 1},
      {"[[\"5\", 41, 100]]", {}, 1},
      {"[]", {}, 0},
  };
  for (const auto& c : gated) {
    std::size_t bad = 0;
    const host::Json v = J(c.json);
    EXPECT_EQ(client::ReadGatedList(&v, &bad), c.want) << c.json;
    EXPECT_EQ(bad, c.bad) << c.json;
  }
}

// The two readers treat gaps differently. The id list closes up, so 40103 moves from third to
// second place, whereas the list of pair lists keeps an empty place for null.
TEST(ConfigShapes, IdListsAndListsOfPairLists) {
  std::size_t bad = 0;
  host::Json v = J("[40101, \"40102\", 40103]");
  EXPECT_EQ(client::ReadIdList(&v, &bad), (std::vector<int64_t>{40101, 40103}));
  EXPECT_EQ(bad, 1u);
  // Cleared because the first half left it at 1.
  bad = 0;
  v = J("[[60, 200, 61, 100], null, [62, 50]]");
  const auto lists = client::ReadPairLists(&v, &bad);
  ASSERT_EQ(lists.size(), 3u);  // positions stay aligned with the list they parallel
  EXPECT_EQ(lists[0], (client::PairList{{60, 200}, {61, 100}}));
  EXPECT_TRUE(lists[1].empty());
  EXPECT_EQ(lists[2], (client::PairList{{62, 50}}));
  EXPECT_EQ(bad, 0u);
}

// A malformed field costs only that field: it gets its empty value and a line with the row's key
// and the field's name, while the other fields still load. Only a row without a whole-number key
// is refused entirely.
TEST(ConfigShapes, RowDecodersNameTheMalformedField) {
  host::LogSink sink;
  auto row = client::DecodeArtpartRow(
      J(R"({"key": 40101, "quality": 4, "basicatt": [[40, 100]], "stratt": "x", "advatt": [[5, 40, 30]]})"),
      sink);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basicatt, (client::EntryList{{40, 100}}));
  EXPECT_TRUE(row->stratt.empty());
  EXPECT_EQ(row->advatt, (client::GatedList{{5, 40, 30}}));
  EXPECT_TRUE(recordtest::Logged(sink, "Artpart 40101: field 'stratt' is malformed"));
  EXPECT_FALSE(client::DecodeHolyRow(J(R"({"basatt": [40, 1]})"), sink));
  EXPECT_TRUE(recordtest::Logged(sink, "Holy row without a whole-number 'key'"));

  // The digit in a column name is the array index, so cost4 lands in cost[4] and not in cost[3]. A
  // column that is absent, like cost5, reads as 0.
  auto stup = client::DecodeArtpartstupRow(
      J(R"({"key": 10, "attupall": 10, "attup": 2, "cost4": 30, "rate4": 25})"), sink);
  ASSERT_TRUE(stup);
  EXPECT_EQ(stup->attupall, 10);
  EXPECT_EQ(stup->attup, 2);
  EXPECT_EQ(stup->cost[4], 30);
  EXPECT_EQ(stup->cost[5], 0);
  EXPECT_EQ(stup->rate[4], 25);
  auto part = client::DecodeArtpartRow(J(R"({"key": 40102, "name": "炎魔之心", "reget": [100, 60]})"), sink);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->name, "炎魔之心");
  EXPECT_EQ(part->reget, 60);  // the essence is the second element

  // The display fields: text where text belongs, the star costs a list of whole numbers.
  auto holy =
      client::DecodeHolyRow(J(R"({"key": 42010, "des": "一", "des3": 3, "starup": [10, 20, "x"]})"), sink);
  // A malformed display field does not reject the row: des3 is a number where text belongs, so it
  // becomes empty, and des is kept.
  ASSERT_TRUE(holy);
  EXPECT_EQ(holy->des, "一");
  EXPECT_EQ(holy->des3, "");
  EXPECT_TRUE(recordtest::Logged(sink, "Holy 42010: field 'des3' is malformed"));
  EXPECT_TRUE(recordtest::Logged(sink, "Holy 42010: field 'starup' is malformed"));
  auto legend = client::DecodeLegendheroRow(
      J(R"({"key": 43010, "batdes": "b", "headpic": "h", "mode": "2", "basatt": [3000, 300, 150]})"), sink);
  ASSERT_TRUE(legend);
  EXPECT_EQ(legend->batdes, "b");
  EXPECT_EQ(legend->headpic, "h");
  // The text "2" is not turned into a number; mode falls back to 0 and the field is logged.
  EXPECT_EQ(legend->mode, 0);
  EXPECT_EQ(legend->basatt, (std::vector<double>{3000, 300, 150}));
  EXPECT_TRUE(recordtest::Logged(sink, "Legendhero 43010: field 'mode' is malformed"));
  auto up = client::DecodeLeheupRow(J(R"({"key": 3, "cost1": 260000, "cost4": 300, "rate": 84})"), sink);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->cost1, 260000);
  EXPECT_EQ(up->cost2, 0);
  EXPECT_EQ(up->cost4, 300);
  EXPECT_EQ(up->rate, 84);
  // Key 0 is a valid key and must not be mistaken for a missing one.
  auto wake = client::DecodeLhwcostRow(J(R"({"key": 0, "cost1": 10, "cost4": 300000})"), sink);
  ASSERT_TRUE(wake);
  EXPECT_EQ(wake->key, 0);
  EXPECT_EQ(wake->cost4, 300000);
  // This table holds the three figures as one list in cost4.
  auto str = client::DecodeArtpartstrRow(J(R"({"key": 1, "cost4": [1, 20, 5000]})"), sink);
  ASSERT_TRUE(str);
  EXPECT_EQ(str->cost[4], (std::array<double, 3>{1, 20, 5000}));
  // Here the same kind of triple is spread over three columns: cost5a, cost5b and cost5c fill
  // cost[5] in that order.
  auto adv =
      client::DecodeArtadvancedRow(J(R"({"key": 1, "cost5a": 30, "cost5b": 10, "cost5c": 8000})"), sink);
  ASSERT_TRUE(adv);
  EXPECT_EQ(adv->cost[5], (std::array<double, 3>{30, 10, 8000}));
}

}  // namespace
