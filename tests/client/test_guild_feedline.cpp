// The guild feed's lines as the server writes them, read into what the feed page shows: the three kinds,
// the fields the split drops, and lines that cannot be shown as their kind says.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/view/guild/FeedParser.h"

namespace client {
namespace {

TEST(FeedLine, EachKindReadsItsFieldsAndABadLineSaysWhy) {
  const StageNameOf stages = [](int64_t stage) -> std::optional<std::string> {
    if (stage == 7) return "虎牢關";
    return std::nullopt;
  };
  struct Case {
    std::string text;
    bool shown;
    int64_t key;
    const char* timestamp;
    const char* str;
    bool fault;
  };
  const std::string long5000(5000, 'a');
  const Case cases[] = {
      {"1|12:01|鐵血丹心進行了高級捐獻，公會經驗+300", true, kFeedDonation, "12:01",
       "鐵血丹心進行了高級捐獻，公會經驗+300", false},
      {"2|12:05|7|4|鐵血丹心", true, kFeedRaidKill, "12:05",
       "公會成員 鐵血丹心擊殺了公會副本 虎牢關 刀劍陣營", false},
      {"12:09|赤月加入了公會", true, kFeedOther, "12:09", "赤月加入了公會", false},
      // The split drops empty fields, so doubled bars read as one.
      {"1||12:01||捐獻", true, kFeedDonation, "12:01", "捐獻", false},
      // A name is escaped before it enters rich text.
      {"2|t|7|1|<color=red>x", true, kFeedRaidKill, "t",
       "公會成員 <\u200bcolor=red>x擊殺了公會副本 虎牢關 熱血陣營", false},
      {"t|<b>bold", true, kFeedOther, "t", "<\u200bb>bold", false},
      // A raid kill that cannot be read as one shows what follows its kind, plainly.
      {"2|t|999|7|x", true, kFeedOther, "t", "999 7 x", true},
      {"2|t|7|0|x", true, kFeedOther, "t", "7 0 x", true},
      {"2|t|7|1.5|x", true, kFeedOther, "t", "7 1.5 x", true},
      {"2|t", true, kFeedOther, "t", "", true},
      {"2", true, kFeedOther, "", "", true},
      // Nothing to show.
      {"|||", false, kFeedOther, "", "", true},
      {"", false, kFeedOther, "", "", true},
      {"1|12:01", false, kFeedOther, "", "", true},
      {"only", false, kFeedOther, "", "", true},
      {long5000, false, kFeedOther, "", "", true},
  };
  for (const Case& c : cases) {
    const std::string what = c.text.substr(0, 40);
    const ParsedFeedLine p = ParseFeedLine(c.text, stages);
    EXPECT_EQ(p.line.has_value(), c.shown) << what;
    EXPECT_EQ(!p.fault.empty(), c.fault) << what << ": " << p.fault;
    if (!p.line) continue;
    EXPECT_EQ(p.line->key, c.key) << what;
    EXPECT_EQ(p.line->timestamp, c.timestamp) << what;
    EXPECT_EQ(p.line->str, c.str) << what;
  }
  EXPECT_EQ(ParseFeedLine("2|12:05|7|4|鐵血丹心", stages).member, "鐵血丹心");
}

}  // namespace
}  // namespace client
