// The word filter: character codes, what a check answers and in which order, and the build that
// spreads over frames. A small authored list stands in for the shipped one.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/WordsFilter.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "host/core/Json.h"
#include "support/TestClient.h"

namespace {

using client::WordsFilter;
using testsupport::TestClient;
using testsupport::TestOptions;

TestOptions WithList(std::string list) {
  TestOptions options;
  options.dataFiles = {{WordsFilter::kListFile, std::move(list)}};
  return options;
}

TEST(WordsFilter, CharacterCodesFollowTheFirstByte) {
  struct Case {
    std::string text;
    int64_t code;
    std::size_t length;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"中", 4 + 56 * 100 + 45 * 10000, 3, true},  // bytes 228 184 173
      {"é", 3 + 41 * 100, 2, true},                // bytes 195 169
      {"A", 65, 1, true},
      {"\xF0\x9F\x98\x80", 0 + 31 * 100 + 24 * 10000 + 0 * 1000000, 4, true},
      {"\xAD", 173, 1, false},      // a stray continuation byte
      {"\xF8\x80", 248, 1, false},  // above the four ranges
      {"\xE4\xB8", 228, 1, false},  // a character cut off by the end of the text
      // A lead byte whose continuation bytes are missing stands alone: the bytes after it are their
      // own characters.
      {"\xDFT", 223, 1, false},
      {"\xE4\xB8T", 228, 1, false},
      {"\xE4TM", 228, 1, false},
      {"\xF0\x9F\x98T", 240, 1, false},
      {"\xF0\x9F\xC3\xA9", 240, 1, false},
  };
  for (const Case& c : cases) {
    const WordsFilter::CharCode code = WordsFilter::CodeAt(c.text, 0);
    EXPECT_EQ(code.code, c.code) << c.text;
    EXPECT_EQ(code.length, c.length) << c.text;
    EXPECT_EQ(code.valid, c.valid) << c.text;
  }
}

TEST(WordsFilter, ChecksAnswerTheFirstWordOfTheEarliestBucket) {
  TestClient tc(WithList("壞蛋\n壞人\n小丑\r\nGameMaster\nGM\n\na.b\n(組圖)\n"));
  tc.Launch();
  const auto& filter = tc.Get<WordsFilter>();
  ASSERT_TRUE(filter.Built());
  struct Case {
    std::optional<std::string_view> text;
    std::optional<std::string> answer;
  };
  const std::string digits(WordsFilter::kManyDigits);
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {" \t ", std::nullopt},
      {"好人一生平安", std::nullopt},
      {"我是壞蛋", "壞蛋"},
      // Upper case and whitespace inside the word do not hide it; the answer is lower-cased.
      {"G M大人", "gm"},
      {"THE GAMEMASTER", "gamemaster"},
      {"壞 \t蛋", "壞蛋"},
      // Within a bucket the list decides: 壞蛋 is answered although 壞人 stands first in the text.
      {"壞人壞蛋", "壞蛋"},
      // 小丑 stands first, but the earlier character 壞 starts a word that occurs later on.
      {"壞小丑壞人", "壞人"},
      // Pattern characters are plain text.
      {"a.b", "a.b"},
      {"axb", std::nullopt},
      {"美女(組圖)", "(組圖)"},
      // Seven digits pass; the eighth gives the digit answer, wherever the other characters stand.
      {"abc1234567", std::nullopt},
      {"0912-345-678", digits},
      {"１２３４５６７８９", std::nullopt},  // full-width digits are not counted
      {"12345678壞蛋", digits},
      {"壞蛋12345678", "壞蛋"},
      {"1234567壞8", digits},
      // Broken UTF-8 is walked byte by byte where it breaks, and the words after it are still found.
      {"\xAD壞蛋", "壞蛋"},
      {"好\xE5\xA3", std::nullopt},
      {"gm\xE5", "gm"},
      // A stray lead byte does not swallow the first letters of a word after it.
      {"\xDFGM", "gm"},
      {"\xE4\xB8GM", "gm"},
      {"\xF0壞蛋", "壞蛋"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filter.Check(c.text), c.answer) << (c.text ? std::string(*c.text) : "(no text)");
  }
  // The stray bytes reach the log escaped, as every text the log is given.
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "字符串字節編碼不匹配：byteIndex:1 str:\\xad壞蛋"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "字符串字節編碼不匹配：byteIndex:4 str:好\\xe5\\xa3"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "字符串字節編碼不匹配：byteIndex:5 str:好\\xe5\\xa3"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "字符串字節編碼不匹配：byteIndex:1 str:\\xdfgm"));
}

// The length of the character at `at` by the table, written apart from the filter: a lead byte counts
// for its whole character only when its continuation bytes follow.
std::size_t ReferenceLength(std::string_view text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  const std::size_t n = b >= 192 && b <= 223 ? 2 : b >= 224 && b <= 239 ? 3 : b >= 240 && b <= 247 ? 4 : 1;
  if (at + n > text.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return n;
}

// The answer as the rules put it, by searching the rest of the text for each word of the bucket.
std::optional<std::string> Expected(const std::vector<std::string>& list, std::string_view raw) {
  if (raw.empty()) return std::nullopt;
  const auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  const std::string text = lower(client::Trim(raw));
  const auto code = [](std::string_view s, std::size_t at) {
    return WordsFilter::CodeAt(s.substr(at, ReferenceLength(s, at)), 0).code;
  };
  int digits = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = ReferenceLength(text, at);
    if (length == 1 && text[at] >= '0' && text[at] <= '9' && ++digits >= 8)
      return std::string(WordsFilter::kManyDigits);
    for (const std::string& word : list) {
      const std::string w = lower(word);
      if (code(w, 0) == code(text, at) && text.find(w, at) != std::string::npos) return w;
    }
    at += length;
  }
  return std::nullopt;
}

TEST(WordsFilter, AgreesWithASearchOfTheRestOfTheTextOnRandomTexts) {
  // Pieces that share codes (\x01 and \xC1\x80 are both 1), broken bytes (lead bytes among them,
  // which must not swallow the letters after them), and characters that start no word.
  const std::vector<std::string> pieces = {"a",    "B",    "m",        "G",  " ",    "1",
                                           "中",   "é",    "壞",       "蛋", "\x01", "\xC1\x80",
                                           "\xE4", "\xAD", "\xB8\xAD", "z",  "\xDF", "\xF0\x9F"};
  const std::vector<std::string> list = {"ab",
                                         "壞蛋",
                                         "中a",
                                         "é",
                                         "Gm",
                                         "蛋中",
                                         "b1",
                                         "\x01"
                                         "a",
                                         "\xC1\x80"
                                         "b",
                                         "ma",
                                         "壞",
                                         "\xB8\xAD"};
  std::string file;
  for (const std::string& w : list) file += w + "\n";
  TestClient tc(WithList(file));
  tc.Launch();
  const auto& filter = tc.Get<WordsFilter>();
  std::mt19937 random(12);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const int count = static_cast<int>(random() % 9);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    ASSERT_EQ(filter.Check(text), Expected(list, text)) << testing::PrintToString(text);
  }
}

TEST(WordsFilter, TheBuildPausesThreeFramesEveryFiveThousandWords) {
  std::string list;
  const auto word = [](int i) {
    const std::string n = std::to_string(i);
    std::string w(6 - n.size(), '0');
    w[0] = 'x';
    return w + n;
  };
  for (int i = 1; i <= 10001; ++i) list += word(i) + "\n";
  TestClient tc(WithList(list));
  tc.Launch();
  const auto& filter = tc.Get<WordsFilter>();
  const auto found = [&](int i) { return filter.Check(word(i)) == word(i); };
  // The words before the first pause are there at once; the 5000th waits three frames.
  EXPECT_TRUE(found(4999));
  EXPECT_FALSE(found(5000));
  tc.Frame();
  tc.Frame();
  EXPECT_FALSE(found(5000));
  tc.Frame();
  EXPECT_TRUE(found(9999));
  EXPECT_FALSE(found(10000));
  EXPECT_FALSE(filter.Built());
  for (int i = 0; i < 3; ++i) tc.Frame();
  EXPECT_TRUE(found(10001));
  EXPECT_TRUE(filter.Built());
}

TEST(WordsFilter, AListThatCannotBeReadFiltersNothing) {
  // A folder where the list should be.
  TestOptions options;
  options.dataFiles = {{std::string(WordsFilter::kListFile) + "/unreadable", "壞蛋\n"}};
  TestClient broken(options);
  broken.Launch();
  broken.Advance(0.5);
  EXPECT_TRUE(broken.Logged(host::LogLevel::Error, "cannot read the word list"));
  EXPECT_TRUE(broken.Get<WordsFilter>().Built());
  EXPECT_EQ(broken.Get<WordsFilter>().Check("壞蛋"), std::nullopt);
}

TEST(WordsFilter, TheShippedListIsBuiltWithoutErrorsAndFindsItsWords) {
  TestClient tc;
  tc.Launch();
  tc.Advance(1);
  const auto& filter = tc.Get<WordsFilter>();
  ASSERT_TRUE(filter.Built());
  EXPECT_FALSE(tc.Logged(host::LogLevel::Error, "字符串首字節編碼不匹配"));
  EXPECT_EQ(filter.Check("我是GM"), "gm");
  EXPECT_EQ(filter.Check("Ace林小龍Sky天王明"), std::nullopt);
}

std::string ReadSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every string a player reads in the tables: the sprite, model and effect names are left out.
void ShownTexts(const host::Json& value, const std::string& where,
                std::vector<std::pair<std::string, std::string>>& out) {
  static const std::set<std::string> kAssets = {
      "asset",   "asset2", "attack1", "attack2", "attack3", "attack4", "bullet1", "bullet2", "bullet3",
      "bullet4", "hit1",   "hit2",    "hit3",    "hit4",    "bomeff",  "panel",   "headpic", "pic"};
  if (value.is_string()) {
    const std::string field = where.substr(where.rfind('.') + 1);
    if (!kAssets.count(field)) out.emplace_back(where, value.get<std::string>());
  } else if (value.is_array()) {
    for (const host::Json& v : value) ShownTexts(v, where, out);
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const bool key = !it.key().empty() && it.key().find_first_not_of("0123456789") == std::string::npos;
      ShownTexts(it.value(), key ? where : where + "." + it.key(), out);
    }
  }
}

TEST(WordsFilter, TheShippedListRefusesNoTextOfTheGameAndNoCommonName) {
  TestClient tc;
  tc.Launch();
  tc.Advance(1);
  const auto& filter = tc.Get<WordsFilter>();
  ASSERT_TRUE(filter.Built());
  const std::filesystem::path source(CARD_SOURCE_DATA);
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& entry : std::filesystem::directory_iterator(source / "configs")) {
    if (entry.path().extension() != ".json") continue;
    auto table = host::ParseJson(ReadSource(entry.path()));
    ASSERT_TRUE(table) << entry.path();
    ShownTexts(*table, entry.path().stem().string(), texts);
  }
  ASSERT_GT(texts.size(), 1000u);
  std::istringstream names(ReadSource(source / "../tools/wordlist/common-names.txt"));
  std::size_t nameCount = 0;
  for (std::string line; std::getline(names, line);) {
    if (line.empty() || line[0] == '#') continue;
    texts.emplace_back("name", line);
    ++nameCount;
  }
  ASSERT_GT(nameCount, 200u);
  // Chinese names are written whole, a surname then a given name: each part alone and every pair.
  std::map<std::string, std::vector<std::string>> sections;
  std::vector<std::string>* section = nullptr;
  std::istringstream chinese(ReadSource(source / "../tools/wordlist/chinese-names.txt"));
  for (std::string line; std::getline(chinese, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = &sections[line.substr(1, line.size() - 2)];
      continue;
    }
    ASSERT_NE(section, nullptr) << line;
    section->push_back(line);
  }
  const std::vector<std::string>& surnames = sections["surnames"];
  const std::vector<std::string>& given = sections["given names"];
  ASSERT_GE(surnames.size(), 30u);
  ASSERT_GE(given.size(), 50u);
  const std::vector<std::string>& keptBanned = sections["kept banned"];
  std::set<std::string> whole;
  for (const std::string& s : surnames) {
    texts.emplace_back("surname", s);
    for (const std::string& g : given) {
      const std::string name = s + g;
      if (std::none_of(keptBanned.begin(), keptBanned.end(),
                       [&](const std::string& k) { return name.find(k) != std::string::npos; }))
        whole.insert(name);
    }
  }
  for (const std::string& g : given) texts.emplace_back("given name", g);
  for (const std::string& name : whole) texts.emplace_back("whole name", name);
  for (const char* name : {"張磊", "王剛", "劉軍", "楊帆", "朱琳", "洪志明"})
    EXPECT_TRUE(whole.count(name)) << name;
  // Words of the game's world and names the tables do not hold.
  for (const char* text : {"騎士", "Robert", "Paul", "Laura", "Amy", "David", "Maria", "Steven", "ゆい"})
    texts.emplace_back("table", text);
  for (const auto& [where, text] : texts) {
    // The digit rule is not the list's: rule texts hold many figures.
    if (auto word = filter.Check(text); word && *word != WordsFilter::kManyDigits)
      ADD_FAILURE() << where << " \"" << text << "\" is refused for " << *word;
  }
  // Words that pose as the game's staff stay banned.
  for (const char* word : {"系統", "官方", "客服", "管理", "公告"}) EXPECT_EQ(filter.Check(word), word);
  EXPECT_EQ(filter.Check("Fag"), "fag");
  EXPECT_TRUE(filter.Check("李洪志")) << "a longer banned name that holds a pruned part stays";
  // The public figures' names that the list bans on purpose stay banned, though they are common pairs.
  ASSERT_FALSE(keptBanned.empty());
  for (const std::string& name : keptBanned) EXPECT_EQ(filter.Check(name), name);
}

TEST(WordsFilter, EveryRandomNameOfTheNameTablePassesTheShippedList) {
  TestClient tc;
  tc.Launch();
  tc.Advance(1);
  const auto& parser = tc.Get<client::Parser>();
  std::vector<std::string> first, last;
  for (int key = 1; key <= 247; ++key) {
    const auto row = parser.GetName(key);
    ASSERT_TRUE(row) << key;
    first.push_back(row->String("part1").value_or(""));
    last.push_back(row->String("part3").value_or(""));
    ASSERT_FALSE(first.back().empty() || last.back().empty()) << key;
  }
  // The role creation screen's draw: any first part, "的", any last part.
  const auto& filter = tc.Get<WordsFilter>();
  for (const std::string& a : first)
    for (const std::string& b : last) ASSERT_EQ(filter.Check(a + "的" + b), std::nullopt) << a << "的" << b;
}

}  // namespace
