// The configuration tables: the boot's reading and where it stops, the review tables, every accessor's
// line for a missing row, null against absence, the queries derived from the tables, and the typed rows.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameManager.h"
#include "support/TestClient.h"

namespace {

using client::ConfigKey;
using client::ConfigRow;
using client::ConfigTable;
using client::Parser;
using client::TableId;
using testsupport::TestClient;
using testsupport::TestOptions;

// Shipped data of the test's own: only configuration files, each of the 103 present and holding one row
// "1" (map.json: the cells 5 and 6; the relic row with its hero list) unless the test writes it otherwise.
class ConfigFolder {
public:
  ConfigFolder() {
    // The counter tells apart the folders of one process, and the random number those of test
    // processes that share the temporary directory.
    static std::atomic<int> counter{0};
    root_ =
        std::filesystem::temp_directory_path() /
        ("cardclient-configs-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "configs");
    for (const client::ConfigFile& f : Parser::Files()) {
      // The entry without a table is map.json, which holds cell lists instead of rows. Holy needs
      // its addhero list because a relic row without one writes an error line, and many tests
      // count the error lines exactly.
      Write(f.file, !f.table           ? R"({"path": [5], "birth": [6]})"
                    : f.file == "Holy" ? R"({"1": {"key": 1, "addhero": []}})"
                                       : R"({"1": {"key": 1}})");
    }
  }
  ~ConfigFolder() {
    // The overload with an error code is used so that a failed removal cannot throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // The destructor deletes the folder on disk, so a copy would remove it while the other object
  // still uses it.
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;

  void Write(std::string_view file, std::string_view json) const {
    // Binary mode keeps the bytes as given, which the tests with \r\n need on every platform.
    // Opening truncates, so a later Write replaces the default row file or an earlier text. The
    // stream is a temporary, so the file is closed and complete when the statement ends.
    std::ofstream(root_ / "configs" / (std::string(file) + ".json"), std::ios::binary) << json;
  }
  void Remove(std::string_view file) const {
    std::filesystem::remove(root_ / "configs" / (std::string(file) + ".json"));
  }
  // A client whose data folder the host fills from this folder.
  std::unique_ptr<TestClient> Start() const {
    // The files should be written or removed before this call, since the client is built from the
    // folder's path here. Each call makes a separate client, which the caller owns.
    TestOptions options;
    options.shippedData = root_.string();
    return std::make_unique<TestClient>(options);
  }

private:
  std::filesystem::path root_;
};

// The first line of each error entry (the logger may add where it was written from below it).
std::vector<std::string> ErrorLines(const TestClient& tc) {
  std::vector<std::string> lines;
  for (const host::LogEntry& e : tc.host->log.Entries()) {
    // For a one-line entry find gives npos, and substr then keeps the whole text.
    if (e.level == host::LogLevel::Error) lines.push_back(e.text.substr(0, e.text.find('\n')));
  }
  return lines;
}

// An error line that reads `text` exactly (after the logger's own prefix, if any), or begins with it.
bool HasErrorLine(const TestClient& tc, std::string_view text, bool prefixOnly = false) {
  for (const std::string& line : ErrorLines(tc)) {
    const std::size_t at = line.find(text);
    // The match must begin the line or follow a space. Searching for "GetHoly error" therefore
    // does not accept "Parser.GetHoly error", so a wrong prefix in a line is noticed.
    if (at == std::string::npos || (at > 0 && line[at - 1] != ' ')) continue;
    // In the exact mode the line must end where the text ends: "GetItem error,id:1" is not
    // satisfied by a line for id 10010. The prefix mode is for lines whose tail is the decoder's
    // own wording.
    if (prefixOnly || at + text.size() == line.size()) return true;
  }
  return false;
}

// Tests that expect a number of new lines take this count before the calls and compare afterwards,
// so lines logged earlier do not disturb them.
std::size_t ErrorCount(const TestClient& tc) { return tc.host->log.Count(host::LogLevel::Error); }

// The order is part of the contract: reading stops at the first bad file, and TablesRead is then
// that file's place in this list. Moving an entry changes what is stored after a failed boot.
TEST(Parser, FilesAreTheHundredAndThreeInTheirOrder) {
  const std::vector<std::string_view> expected{
      "Items",         "Heroes",         "Chain",         "Chest",       "Daily",       "Equipment",
      "Equrecost",     "Equstrcost",     "Trerecost",     "Trestrcost",  "Forhero",     "Herobreak",
      "Heroshop",      "Heroskills",     "Heroup",        "Raid",        "Resonance",   "Stateup",
      "Team",          "Texp",           "Vip",           "Effects",     "Awaken",      "Stars",
      "Addtime",       "Arenarewards",   "Sarenarewards", "Arenastore",  "Battlestore", "Itemstore",
      "Summon",        "Rules",          "Firestore",     "Fireraid",    "Lineup",      "Mask",
      "Maskcost",      "Masksuit",       "Tresacker",     "Guild",       "Donate",      "Donatereward",
      "Guildraid",     "Dailyraid",      "Fuwenraid",     "Guildstore",  "Guildstore2", "Sign",
      "Firstrecharge", "Singlerecharge", "Totalrecharge", "Exchange",    "Sale",        "Fund",
      "Sevens",        "Campaignact",    "Goldtree",      "Scorereward", "Name",        "Firstseven",
      "Newbies",       "Singleforxb",    "Scoreforxb",    "Riders",      "Storeforxb",  "Spendforxb",
      "Boxshow",       "Dailytreasure",  "Dtrank",        "Chests",      "Dealer",      "map",
      "Monsters",      "Recommend",      "Minemove",      "Mine",        "Syslevel",    "Toprank",
      "Gloryrewards",  "Equadd",         "Artifact",      "Artpart",     "Artpartstup", "Openrace",
      "Artadvanced",   "Artpartstr",     "Boss",          "Bossrank",    "Holy",        "Holyexp",
      "Legendhero",    "Leheup",         "Lhwcost",       "Missions",    "Battlecross", "Gemup",
      "Gematt",        "Wings",          "Winggrow",      "Wingins",     "Wingcast",    "Wingsatt",
      "Winddes",
  };
  const auto& files = Parser::Files();
  ASSERT_EQ(files.size(), expected.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i].file, expected[i]) << i;

  // Renamed fields; every other field is the file's name. "map" fills the two cell sets instead.
  const std::vector<std::pair<std::string_view, std::string_view>> renamed{
      {"Equrecost", "EqureCost"},
      {"Equstrcost", "EqustrCost"},
      {"Trerecost", "TrereCost"},
      {"Trestrcost", "TrestrCost"},
      {"Herobreak", "HeroBreak"},
      {"Heroshop", "HeroShop"},
      {"Heroskills", "HeroSkills"},
      {"Heroup", "HeroUp"},
      {"Stateup", "StateUp"},
      {"Awaken", "Gift"},
      {"Arenarewards", "ArenaRewards"},
      {"Sarenarewards", "SArenaRewards"},
      {"Arenastore", "ArenaStore"},
      {"Firestore", "FireStore"},
      {"Fireraid", "FireRaid"},
      {"Lineup", "LineUp"},
      {"Maskcost", "MaskCost"},
      {"Masksuit", "MaskSuit"},
      {"Donate", "GuildDonate"},
      {"Donatereward", "GuildDonatereward"},
      {"Dailyraid", "DailyRaid"},
      {"Fuwenraid", "FuWenRaid"},
      {"Guildstore", "GuildStore1"},
      {"Guildstore2", "GuildStore2"},
      {"Singlerecharge", "SingleRecharge"},
      {"Campaignact", "Campaign"},
      {"Goldtree", "GoldTree"},
      {"Name", "Names"},
      {"Dailytreasure", "DailyTreasure"},
      {"map", "MapPath"},
      {"Toprank", "TopRank"},
      {"Gloryrewards", "GloryRewards"},
      {"Equadd", "EquAdd"},
      {"Bossrank", "BossRank"}};
  // The temporary folder is deleted at the end of this statement. That is enough here, because the
  // test does not call Initialize: it compares field names and the addresses of tables that exist
  // before anything is read.
  auto tc = ConfigFolder().Start();
  const Parser& parser = tc->Get<Parser>();
  for (const client::ConfigFile& f : files) {
    auto it = std::find_if(renamed.begin(), renamed.end(), [&](const auto& r) { return r.first == f.file; });
    // A file that is not in the renamed list must have a field spelled exactly like the file, so a
    // new file with another field name has to be added to both lists.
    const std::string_view field = it == renamed.end() ? f.file : it->second;
    EXPECT_EQ(f.field, field) << f.file;
    if (f.file == "map") {
      EXPECT_FALSE(f.table);
      // The map file has no ConfigTable behind it, so asking for its field by name gives null
      // although the name is listed.
      EXPECT_EQ(parser.Field(field), nullptr);
    } else {
      ASSERT_TRUE(f.table) << f.file;
      EXPECT_EQ(parser.Field(field), &parser.Table(*f.table)) << f.file;
    }
  }
  EXPECT_EQ(parser.Field("Riders"), &parser.Table(TableId::Riders));
  EXPECT_EQ(parser.Field("Awaken"), nullptr);  // a file name is not a field
}

TEST(Parser, BootStopsAtTheFirstFileThatCannotBeRead) {
  struct Case {
    std::string_view file;
    std::optional<std::string> content;  // nothing: the file is missing
    std::string_view reason;             // how the line goes on after the path
  };
  // Items is the first file and Winddes the last, so the stop is tried with nothing stored and
  // with all but one stored. The texts cover a missing file, no bytes at all, a trailing comma, an
  // unclosed object, an array at the root, white space alone and nesting 300 levels deep.
  const std::vector<Case> cases{
      {"Items", std::nullopt, "missing"},
      {"Chest", "", "empty"},
      {"Texp", R"({"1": {"cost": 120,}})", "decode"},
      {"map", R"({"path": [1, 2])", "decode"},
      {"Holyexp", "[1, 2]", "decode"},
      {"Winddes", " \n", "decode"},
      {"Texp", "{\"1\": " + std::string(300, '[') + std::string(300, ']') + "}", "decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file));
    ConfigFolder folder;
    // No content and empty content are different cases: the first removes the file, the second
    // leaves one of zero bytes, and each has its own error line.
    if (c.content) {
      folder.Write(c.file, *c.content);
    } else {
      folder.Remove(c.file);
    }
    auto tc = folder.Start();
    Parser& parser = tc->Get<Parser>();
    EXPECT_FALSE(parser.Initialize());

    const std::string path = parser.ConfigFolder() + std::string(c.file) + ".json";
    if (c.reason == "missing") {
      EXPECT_TRUE(HasErrorLine(*tc, "Unable to read '" + path + "': No such file or directory"));
    } else if (c.reason == "empty") {
      EXPECT_TRUE(HasErrorLine(*tc, "Failed to read " + path));
    } else {
      // The rest of this line is the decoder's reason, which differs from case to case, so it is
      // compared as a prefix.
      EXPECT_TRUE(HasErrorLine(*tc, "Unable to decode '" + path + "': ", true));
    }
    // One line in all: the failure is reported once and the files after it add no complaints of
    // their own.
    EXPECT_EQ(ErrorCount(*tc), 1u);
    EXPECT_FALSE(tc->Logged(host::LogLevel::Info, "configuration tables read"));

    // Everything before the file is stored; nothing from it on.
    const auto& files = Parser::Files();
    // The index of the bad file equals the number of files read before it. map.json counts as one
    // of them although it fills no table.
    const auto stop = static_cast<std::size_t>(
        std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.file == c.file; }) -
        files.begin());
    EXPECT_EQ(parser.TablesRead(), stop);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const bool read = i < stop;
      if (files[i].table) {
        // Each file of the folder holds one row, so a size of 1 means that the table was stored
        // and 0 that it was not reached or was refused.
        EXPECT_EQ(parser.Table(*files[i].table).Size(), read ? 1u : 0u) << files[i].file;
      } else {
        // Cells 5 and 6 are the ones the folder writes. They are there only if the stop comes
        // after map.json; when map.json itself is broken both sets stay empty.
        EXPECT_EQ(parser.MapPath().contains(5), read);
        EXPECT_EQ(parser.MapBirth().contains(6), read);
      }
    }
  }
}

TEST(Parser, ABrokenTableEndsTheBootBeforeAnyScreen) {
  ConfigFolder folder;
  // Both closing braces are missing, so the text ends inside the row and the file cannot be
  // decoded.
  folder.Write("Chest", R"({"5005": {"key": 5005, "rate": [60, 30, 10])");
  auto started = folder.Start();
  TestClient& tc = *started;
  tc.Launch();
  tc.Advance(2);
  const std::string file = tc.Get<Parser>().ConfigFolder() + "Chest.json";
  EXPECT_TRUE(HasErrorLine(tc, "Unable to decode '" + file + "': ", true));
  // Items, Heroes and Chain come before Chest in the file list, which makes three.
  EXPECT_EQ(tc.Get<Parser>().TablesRead(), 3u);
  EXPECT_FALSE(tc.host->panels.IsShown("AuxEx"));
  EXPECT_FALSE(tc.host->panels.IsShown("Login"));
  // The boot says that it stopped and why, once, and the state can be read.
  const auto& failed = tc.Get<client::GameManager>().BootFailed();
  // The state is dereferenced on the next line, so the test has to stop here if the boot recorded
  // no failure.
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->file, file);
  EXPECT_TRUE(HasErrorLine(tc, "boot stopped: a configuration table cannot be read: " + file));
}

TEST(Parser, TheShippedTablesLoadAndHoldTheRowsTheBootReads) {
  // No folder is given, so this client runs on the default data of TestClient and the test judges
  // the contents of the real tables.
  TestClient tc;
  Parser& parser = tc.Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  EXPECT_EQ(parser.TablesRead(), 103u);
  EXPECT_EQ(ErrorCount(tc), 0u);
  // Repeated row keys and map entries that are not whole numbers are accepted with a warning, so a
  // count of zero also says that the shipped files have neither.
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Warning), 0u);

  // The default pictures of the resident bundles are named by these rows.
  for (int64_t id : {11, 5005, 11010, 20010, 21010, 25010, 26001, 30010, 40101, 42010}) {
    auto row = parser.GetItem(id);
    ASSERT_TRUE(row) << id;
    EXPECT_FALSE(row->String("pic").value_or("").empty()) << id;
  }
  auto portrait = parser.GetHero(50210);
  ASSERT_TRUE(portrait);
  EXPECT_FALSE(portrait->String("headpic").value_or("").empty());
  for (int64_t lord : {90010, 90020, 90030, 90040, 90110, 90120, 90130, 90140})
    EXPECT_TRUE(parser.GetHero(lord)) << lord;
  for (int64_t currency : {10, 11, 14, 15}) EXPECT_TRUE(parser.IsItemExist(currency)) << currency;

  auto rules = parser.GetRules(1);
  ASSERT_TRUE(rules);
  for (const char* help :
       {"boss", "guild", "guildraid", "guilddonate", "holy", "invading", "mission", "treasure"})
    EXPECT_FALSE(rules->String(help).value_or("").empty()) << help;
  ASSERT_GT(parser.GetAllSyslevel().Size(), 0u);

  // Rows repeat their key; items and heroes carry a quality of the six; every hero can fight (skills
  // and effects); every fragment has its whole piece.
  for (TableId id : {TableId::Items, TableId::Heroes, TableId::HeroSkills, TableId::Effects,
                     TableId::Equipment, TableId::Syslevel, TableId::Rules}) {
    // Int gives nothing for a key that is missing or not whole, so such a row fails this
    // comparison as well as one whose number differs from its name in the file.
    parser.Table(id).ForEach(
        [&](const ConfigRow& row) { EXPECT_EQ(ConfigKey(row.Int("key")).Text(), row.Key()); });
  }
  parser.Heroes().ForEach([&](const ConfigRow& hero) {
    const int64_t id = *hero.Int("key");
    EXPECT_TRUE(parser.GetHeroSkill(id)) << id;
    EXPECT_TRUE(parser.GetEffect(id)) << id;
    // A missing quality is read as 0 and so fails the lower bound instead of passing unseen.
    EXPECT_GE(hero.Int("quality").value_or(0), 1);
    EXPECT_LE(hero.Int("quality").value_or(0), 6);
  });
  parser.Items().ForEach([&](const ConfigRow& item) {
    EXPECT_GE(item.Int("quality").value_or(0), 1) << item.Key();
    EXPECT_LE(item.Int("quality").value_or(0), 6) << item.Key();
    if (item.Int("pis") == 1) {
      // The integer division drops the last digit: a fragment 10011 belongs to the whole item
      // 10010. An item without pis compares unequal to 1 and is skipped.
      EXPECT_TRUE(parser.IsItemExist(*item.Int("key") / 10 * 10)) << item.Key();
    }
  });
  for (int64_t slot = 1; slot <= 4; ++slot) {
    // The four slots give the ids 10010, 10020, 10030 and 10040, and each piece must name the slot
    // it was asked for.
    auto piece = parser.GetEquipment(10000 + 10 * slot);
    ASSERT_TRUE(piece) << slot;
    EXPECT_EQ(piece->Int("position"), slot);
  }

  // The review variants hold the same ids, so no lookup fails in review mode.
  auto keys = [](const ConfigTable& t) {
    // The keys are copied into strings, because Reload puts other tables in place and views into
    // the old ones should not be relied on after that.
    std::vector<std::string> k;
    for (std::size_t i = 0; i < t.Size(); ++i) k.emplace_back(t.KeyAt(i));
    return k;
  };
  const auto heroes = keys(parser.Heroes()), items = keys(parser.Items());
  const auto skills = keys(parser.Table(TableId::HeroSkills));
  ASSERT_TRUE(parser.Reload());
  // The same keys in the same order are required, not just the same number. An id that only the
  // normal table had would otherwise start to fail its lookups after the swap.
  EXPECT_EQ(keys(parser.Heroes()), heroes);
  EXPECT_EQ(keys(parser.Items()), items);
  EXPECT_EQ(keys(parser.Table(TableId::HeroSkills)), skills);
}

TEST(Parser, ReloadPutsTheReviewTablesInPlaceOfExactlyThree) {
  ConfigFolder folder;
  folder.Write("Heroes", R"({"50010": {"key": 50010, "name": "岳山", "quality": 2}})");
  folder.Write("Items", R"({"11": {"key": 11, "good": "金幣", "quality": 3}})");
  folder.Write("Heroskills", R"({"50010": {"key": 50010, "attack1": "盾擊"}})");
  // The review files carry the normal file's name with a 1 at the end. The folder does not create
  // them by itself, so a test that calls Reload writes the ones it needs.
  folder.Write("Heroes1", R"({"50010": {"key": 50010, "name": "盾衛", "quality": 2}})");
  folder.Write("Items1", R"({"11": {"key": 11, "good": "銀幣", "quality": 3}})");
  folder.Write("Heroskills1", R"({"50010": {"key": 50010, "attack1": "重擊"}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());

  std::vector<const ConfigTable*> before;
  // The address of each table is kept before the swap. Comparing addresses afterwards shows a
  // replaced table even where its contents happen to be equal.
  for (std::size_t i = 0; i < client::kTableCount; ++i)
    before.push_back(&parser.Table(static_cast<TableId>(i)));
  // This row is held across the swap on purpose, to show that a reader may keep a row while the
  // table it came from is replaced.
  const std::optional<ConfigRow> held = parser.GetHero(50010);
  const auto mapPath = parser.MapPath();

  ASSERT_TRUE(parser.Reload());
  EXPECT_EQ(parser.GetHero(50010)->String("name"), "盾衛");
  EXPECT_EQ(parser.GetItem(11)->String("good"), "銀幣");
  EXPECT_EQ(parser.GetHeroSkill(50010)->String("attack1"), "重擊");
  const std::set<TableId> swapped{TableId::Heroes, TableId::Items, TableId::HeroSkills};
  for (std::size_t i = 0; i < client::kTableCount; ++i) {
    const auto id = static_cast<TableId>(i);
    // The two sides must agree for every id: the three tables of the set have to be new objects
    // and all the others must be the same objects as before.
    EXPECT_EQ(&parser.Table(id) != before[i], swapped.contains(id)) << "table " << i;
  }
  EXPECT_EQ(parser.MapPath(), mapPath);
  // A row taken before the swap still reads what it read.
  ASSERT_TRUE(held);
  EXPECT_EQ(held->String("name"), "岳山");

  // Read again on the next bulletin: the same tables again.
  ASSERT_TRUE(parser.Reload());
  EXPECT_EQ(parser.GetHero(50010)->String("name"), "盾衛");
}

TEST(Parser, ReloadReplacesNothingWhenAReviewTableCannotBeRead) {
  ConfigFolder folder;
  folder.Write("Heroes", R"({"50010": {"key": 50010, "name": "岳山"}})");
  folder.Write("Heroes1", R"({"50010": {"key": 50010, "name": "盾衛"}})");
  // An empty object is a sound table, so Items1, which is not written at all, is the one file that
  // makes the reload fail.
  folder.Write("Heroskills1", "{}");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  EXPECT_FALSE(parser.Reload());
  EXPECT_TRUE(HasErrorLine(
      *tc, "Unable to read '" + parser.ConfigFolder() + "Items1.json': No such file or directory"));
  // Heroes1 could be read, yet the old hero is still in place. The three tables change together or
  // not at all, so heroes, items and skills cannot come from different sets.
  EXPECT_EQ(parser.GetHero(50010)->String("name"), "岳山");
  EXPECT_EQ(parser.Items().Size(), 1u);
}

TEST(Parser, EveryAccessorReadsItsTableAndWritesItsLineForAMissingRow) {
  struct Accessor {
    // A call through a member pointer cannot use default arguments, so the site that GetItem(id)
    // fills in by itself is passed by hand in the loop below.
    Parser::Found (Parser::*get)(const ConfigKey&, Parser::Site) const;
    std::string_view file;  // the table it reads, by file
    const char* line;       // its line for a missing row; null: it writes none
  };
  const std::vector<Accessor> accessors{
      {&Parser::GetItem, "Items", "GetItem error,id:"},
      {&Parser::GetHero, "Heroes", "GetHero error,id:"},
      {&Parser::GetChain, "Chain", "GetChain error,id:"},
      {&Parser::GetChest, "Chest", "GetChest error,id:"},
      {&Parser::GetDaily, "Daily", "GetDaily error,id:"},
      {&Parser::GetEquipment, "Equipment", "GetEquipment error,id:"},
      {&Parser::GetEqureCost, "Equrecost", "GetEqureCost error,id:"},
      {&Parser::GetEqustrCost, "Equstrcost", "GetEqustrCost error,id:"},
      {&Parser::GetTrereCost, "Trerecost", "GetTrereCost error,id:"},
      {&Parser::GetTrestrCost, "Trestrcost", "GetTrestrCost error,id:"},
      {&Parser::GetForhero, "Forhero", "GetForhero error,id:"},
      {&Parser::GetHeroBreak, "Herobreak", "GetHeroBreak error,id:"},
      {&Parser::GetHeroShop, "Heroshop", "GetHeroShop error,id:"},
      {&Parser::GetHeroSkill, "Heroskills", "GetHeroSkill error,id:"},
      {&Parser::GetHeroUp, "Heroup", "GetHeroUp error,id:"},
      {&Parser::GetRaid, "Raid", "GetRaid error,id:"},
      {&Parser::GetResonance, "Resonance", "GetResonance error,id:"},
      {&Parser::GetStateUp, "Stateup", "GetStateUp error,id:"},
      {&Parser::GetTeam, "Team", "GetTeam error,id:"},
      {&Parser::GetTexp, "Texp", "GetTexp error,id:"},
      {&Parser::GetVip, "Vip", "GetVip error,id:"},
      {&Parser::GetEffect, "Effects", "GetEffect error,id:"},
      {&Parser::GetGift, "Awaken", "GetGift error,id:"},
      {&Parser::GetStars, "Stars", "GetStars error,id:"},
      {&Parser::GetAddTime, "Addtime", "GetAddTime error,id:"},
      {&Parser::GetArenaReward, "Arenarewards", "GetArenaReward error,id:"},
      {&Parser::GetSArenaReward, "Sarenarewards", "GetSArenaReward error,id:"},
      {&Parser::GetArenaStore, "Arenastore", "GetArenaStore error,id:"},
      {&Parser::GetBattleStore, "Battlestore", "GetBattleStore error,id:"},
      {&Parser::GetItemStore, "Itemstore", "GetItemStore error,id:"},
      {&Parser::GetSummon, "Summon", "GetSummon error,id :"},
      {&Parser::GetRules, "Rules", "GetRules error , id:"},
      {&Parser::GetFireStore, "Firestore", "GetFireStore error,id:"},
      {&Parser::GetFireRaid, "Fireraid", "GetFireRaid error,id:"},
      {&Parser::GetLineUp, "Lineup", "GetLineUp error,id:"},
      {&Parser::GetMask, "Mask", "GetMask error,id:"},
      {&Parser::GetMaskCost, "Maskcost", "GetMaskCost error,id:"},
      {&Parser::GetMaskSuit, "Masksuit", "GetMaskSuit error,id:"},
      {&Parser::GetTresacker, "Tresacker", "GetTresacker error,id:"},
      {&Parser::GetGuild, "Guild", "GetGuild error,id:"},
      {&Parser::GetGuildDonate, "Donate", "GetGuildDonate error,id:"},
      {&Parser::GetGuildDonatereward, "Donatereward", "GetGuildDonatereward error,id:"},
      {&Parser::GetGuildraid, "Guildraid", "GetGuildraid error, id:"},
      {&Parser::GetDailyRaid, "Dailyraid", "GetDailyRaid error,id:"},
      {&Parser::GetFuwenRaid, "Fuwenraid", "GetFuwenRaid error,id:"},
      {&Parser::GetGuildStore1, "Guildstore", "GetGuildStore1 error,id:"},
      {&Parser::GetGuildStore2, "Guildstore2", "GetGuildStore2 error,id:"},
      {&Parser::GetSign, "Sign", "GetSign error,id:"},
      {&Parser::GetFirstrecharge, "Firstrecharge", "GetFirstrecharge error,id:"},
      {&Parser::GetSingleRecharge, "Singlerecharge", "GetSingleRecharge error,id:"},
      {&Parser::GetTotalrecharge, "Totalrecharge", "GetTotalrecharge error,id:"},
      {&Parser::GetExchange, "Exchange", "GetExchange error,id:"},
      {&Parser::GetSale, "Sale", "GetSale error,id:"},
      {&Parser::GetFund, "Fund", "GetFund error,id:"},
      {&Parser::GetSevens, "Sevens", "GetSevens error,id:"},
      {&Parser::GetCampaign, "Campaignact", "GetCampaign error,id:"},
      {&Parser::GetGoldTree, "Goldtree", "GetGoldTree error,id:"},
      {&Parser::GetScorereward, "Scorereward", "GetScorereward error,id:"},
      {&Parser::GetName, "Name", "GetName error,id:"},
      {&Parser::GetFirstseven, "Firstseven", "GetFirstseven error ,id:"},
      {&Parser::GetNewbie, "Newbies", "GetNewbie error ,id:"},
      {&Parser::GetSingleforxb, "Singleforxb", "GetSingleforxb error ,id:"},
      {&Parser::GetScoreforxb, "Scoreforxb", "GetScoreforxb error ,id:"},
      {&Parser::GetStoreforxb, "Storeforxb", "GetStoreforxb error ,id:"},
      {&Parser::GetSpendforxb, "Spendforxb", "GetSpendforxb error, id:"},
      {&Parser::GetBoxshow, "Boxshow", "GetBoxshow error, id:"},
      {&Parser::GetDailyTreasure, "Dailytreasure", "GetDailyTreasure error,id:"},
      {&Parser::GetDtrank, "Dtrank", "GetDtrank error,id:"},
      {&Parser::GetChests, "Chests", "GetChests error,id:"},
      {&Parser::GetDealer, "Dealer", "GetDealer error,id:"},
      {&Parser::GetMonster, "Monsters", "GetMonster error,id:"},
      {&Parser::GetRecommend, "Recommend", nullptr},
      {&Parser::GetMinemove, "Minemove", "GetMinemove error,id:"},
      {&Parser::GetMine, "Mine", "GetMine error,id:"},
      {&Parser::GetSyslevel, "Syslevel", "GetSyslevel error,id:"},
      {&Parser::GetTopRank, "Toprank", "GetTopRank error,id:"},
      {&Parser::GetGloryRewards, "Gloryrewards", "GetGloryRewards error,id:"},
      {&Parser::GetEquAdd, "Equadd", "GetEquAdd Error,id:"},
      {&Parser::GetArtifact, "Artifact", "GetArtifact error,id:"},
      {&Parser::GetArtpart, "Artpart", "GetArtpart error,id:"},
      {&Parser::GetArtpartstup, "Artpartstup", "GetArtpartstup error,id:"},
      {&Parser::GetArtpartstr, "Artpartstr", "GetArtpartstr error,id:"},
      {&Parser::GetArtadvanced, "Artadvanced", "GetArtadvanced error,id:"},
      {&Parser::GetOpenrace, "Openrace", nullptr},
      {&Parser::GetBoss, "Boss", nullptr},
      {&Parser::GetBossRank, "Bossrank", nullptr},
      {&Parser::GetLegendHero, "Legendhero", "Parser.GetLegendHero error, id:"},
      {&Parser::GetHoly, "Holy", "Parser.GetHoly error, id:"},
      {&Parser::GetHolyExp, "Holyexp", "Parser.GetHolyExp error,lv:"},
      {&Parser::GetLegendHeroUp, "Leheup", "Parser.GetLegendHeroUp error,lv:"},
      {&Parser::GetAwakenUp, "Lhwcost", "Parser.GetAwakenUp error,lv:"},
      {&Parser::GetTask, "Missions", "Parser.Missions error,lv:"},
      {&Parser::GetBattlecross, "Battlecross", "Parser.GetBattlecross error,id:"},
      {&Parser::GetGemup, "Gemup", "Parser.GetGemup error,id:"},
      {&Parser::GetGematt, "Gematt", "Parser.GetGematt error,id:"},
      {&Parser::GetWings, "Wings", "Parser.GetWings error,id:"},
      {&Parser::GetWinggrow, "Winggrow", "Parser.GetWinggrow error,id:"},
      {&Parser::GetWingins, "Wingins", "Parser.GetWingins error,id:"},
      {&Parser::GetWingcast, "Wingcast", "Parser.GetWingcast error,id:"},
      {&Parser::GetWingsatt, "Wingsatt", "Parser.GetWingsatt error,id:"},
      {&Parser::GetWingDes, "Winddes", "Parser.GetWingDes error,id:"},
  };
  // That is the 103 files without map.json, which has no rows, and without Riders, which has no
  // accessor in this list. A new table with an accessor raises this number.
  ASSERT_EQ(accessors.size(), 101u);
  ConfigFolder folder;
  // Row 7 of each table holds the name of its own file. An accessor that reads the wrong table
  // still finds a row 7, but the name in it gives the mistake away.
  for (const client::ConfigFile& f : Parser::Files()) {
    if (f.table)
      folder.Write(f.file, R"({"7": {"key": 7, "addhero": [], "file": ")" + std::string(f.file) + R"("}})");
  }
  auto tc = folder.Start();
  const Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(tc->Get<Parser>().Initialize());
  for (const Accessor& a : accessors) {
    SCOPED_TRACE(std::string(a.file));
    auto row = (parser.*a.get)(7, Parser::Site::current());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->String("file"), a.file);

    const std::size_t errors = ErrorCount(*tc);
    EXPECT_FALSE((parser.*a.get)(8, Parser::Site::current()));
    if (a.line) {
      // The comparison is exact, so the spacing and punctuation of each line count, and the
      // missing id has to be its very end.
      EXPECT_TRUE(HasErrorLine(*tc, std::string(a.line) + "8"));
      // One miss writes one line, so an accessor that goes through another one must not report the
      // same miss twice.
      EXPECT_EQ(ErrorCount(*tc), errors + 1);
    } else {
      // Recommend, Openrace, Boss and Bossrank are the tables where a missing row is an ordinary
      // answer and writes nothing.
      EXPECT_EQ(ErrorCount(*tc), errors);
    }
  }
}

TEST(Parser, ANumberAndItsTextNameTheSameRow) {
  ConfigFolder folder;
  folder.Write("Items",
               R"({"10010": {"key": 10010, "good": "青銅長劍"}, "-3": {"key": -3}, "1.5": {"key": 1.5}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  const host::Json number = 10010, text = "10010";
  // Whatever type the id has, the key becomes the text "10010" and the lookup goes by that text.
  // The double 10010.0 is written without a fraction, which is why it finds the row here while the
  // text "10010.0" does not.
  for (const ConfigKey& key :
       {ConfigKey(10010), ConfigKey("10010"), ConfigKey(std::string("10010")), ConfigKey(10010.0),
        ConfigKey(uint64_t{10010}), ConfigKey::FromJson(&number), ConfigKey::FromJson(&text)}) {
    auto row = parser.GetItem(key);
    ASSERT_TRUE(row) << key.Text();
    EXPECT_EQ(row->Key(), "10010");
    EXPECT_EQ(row->String("good"), "青銅長劍");
  }
  EXPECT_TRUE(parser.GetItem(-3));
  // A number with a fraction keeps it in its text, so the double 1.5 names the row "1.5".
  EXPECT_TRUE(parser.GetItem(1.5));
  EXPECT_TRUE(parser.GetItem("1.5"));
  EXPECT_EQ(ErrorCount(*tc), 0u);

  // Only the exact text names a row: "10010.0" and " 10010" are other keys, as in the file.
  for (const char* other : {"10010.0", " 10010", "1e4"}) EXPECT_FALSE(parser.GetItem(other)) << other;
  EXPECT_TRUE(HasErrorLine(*tc, "GetItem error,id:10010.0"));
  // No id at all: nothing, and the line says so.
  EXPECT_FALSE(parser.GetItem(ConfigKey()));
  EXPECT_FALSE(parser.GetItem(std::optional<int64_t>()));
  EXPECT_FALSE(parser.GetItem(ConfigKey::FromJson(nullptr)));
  EXPECT_TRUE(HasErrorLine(*tc, "GetItem error,id:nil"));
  // The existence test writes nothing.
  const std::size_t errors = ErrorCount(*tc);
  EXPECT_TRUE(parser.IsItemExist("10010"));
  EXPECT_FALSE(parser.IsItemExist(10020));
  EXPECT_EQ(ErrorCount(*tc), errors);
}

TEST(Parser, JsonNullIsNotAbsence) {
  ConfigFolder folder;
  folder.Write("Items",
               R"({"11": {"key": 11, "pic": null, "where": [1, null, 3], "price": [11, 2.0], "pis": 0.5}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  auto row = parser.GetItem(11);
  ASSERT_TRUE(row);
  // Has is what tells the two apart. IsNull is true for pic, which is there with null, and also
  // for good, which is not there at all; String gives nothing for both.
  EXPECT_TRUE(row->Has("pic"));
  EXPECT_TRUE(row->IsNull("pic"));
  EXPECT_FALSE(row->String("pic"));
  EXPECT_FALSE(row->Has("good"));
  EXPECT_TRUE(row->IsNull("good"));
  // Turning the row back into JSON keeps the difference: pic comes out as null, and good does not
  // come out at all.
  EXPECT_TRUE(row->ToJson().contains("pic"));
  EXPECT_TRUE(row->ToJson()["pic"].is_null());
  EXPECT_FALSE(row->ToJson().contains("good"));

  // Lists: a null element is there and is null; whole-number reads refuse it and fractions.
  const client::ConfigValue where = row->Array("where");
  EXPECT_EQ(where.Size(), 3u);
  EXPECT_TRUE(where.At(1).Exists());
  EXPECT_TRUE(where.At(1).IsNull());
  EXPECT_FALSE(where.At(3).Exists());
  // One element that is no whole number spoils the entire list, so a caller gets all the numbers
  // or nothing and cannot mistake a shortened list for a full one.
  EXPECT_FALSE(where.Ints());
  // 2.0 has no fractional part and reads as 2, while 0.5 below is refused as a whole number and
  // has to be read with Number.
  EXPECT_EQ(row->Array("price").Ints(), (std::vector<int64_t>{11, 2}));
  EXPECT_FALSE(row->Int("pis"));
  EXPECT_EQ(row->Number("pis"), 0.5);
  EXPECT_EQ(row->Array("pic").Size(), 0u);  // not a list
  // Asking a list for a named field gives a value that does not exist, so reads can be chained
  // without a check at every step.
  EXPECT_FALSE(row->Get("price").Get("x").Exists());
}

TEST(Parser, MapCellsAnswerByNumber) {
  ConfigFolder folder;
  folder.Write("map", R"({"path": [12, 13, "14", 15.5], "birth": [13]})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  // The text "14" and the number 15.5 are left out and counted, which makes two. The boot goes on
  // with the other cells.
  EXPECT_TRUE(tc->Logged(host::LogLevel::Warning, "2 entries are not whole cell numbers"));

  // The answer is the cell number itself. Unlike a row key, a cell is compared as a number, so 12
  // and "12" ask for the same cell.
  EXPECT_EQ(parser.GetMapPath(12), 12);
  EXPECT_EQ(parser.GetMapPath("12"), 12);
  EXPECT_EQ(parser.GetMapPath(13.0), 13);
  EXPECT_EQ(parser.GetMapBirth(13), 13);
  EXPECT_EQ(parser.GetMapBirths(), (std::set<int64_t>{13}));
  // Cells that are not in the set are a normal answer and write nothing. 14 is among them because
  // the file had it as a text, and 15.5 because it is no whole cell.
  const std::size_t errors = ErrorCount(*tc);
  for (const ConfigKey& absent : {ConfigKey(14), ConfigKey(15.5), ConfigKey(99)})
    EXPECT_FALSE(parser.GetMapPath(absent));
  EXPECT_FALSE(parser.GetMapBirth(12));
  EXPECT_EQ(ErrorCount(*tc), errors);

  EXPECT_FALSE(parser.GetMapPath("abc"));
  EXPECT_FALSE(parser.GetMapPath(ConfigKey()));
  EXPECT_FALSE(parser.GetMapBirth("abc"));
  EXPECT_TRUE(HasErrorLine(*tc, "GetMapPath error, id is nil"));
  EXPECT_TRUE(HasErrorLine(*tc, "GetMapBirth error,id is nil"));
  // Three of the calls above had no usable number, two for the path and one for the birth cells,
  // and each wrote its line.
  EXPECT_EQ(ErrorCount(*tc), errors + 3);

  // Words that a number reader would take for values are not numbers.
  for (const char* word : {"nan", "inf", "-infinity", "NaN"}) {
    SCOPED_TRACE(word);
    const std::size_t before = ErrorCount(*tc);
    EXPECT_FALSE(parser.GetMapPath(word));
    EXPECT_FALSE(parser.GetMapBirth(word));
    EXPECT_FALSE(parser.GetNextThreeSyslevel(word));
    EXPECT_FALSE(parser.GetMapPath(std::nan("")));
    // Four lookups, the last with a NaN that is already a number, and each writes one line.
    EXPECT_EQ(ErrorCount(*tc), before + 4);
  }
  EXPECT_TRUE(HasErrorLine(*tc, "GetNextThreeSyslevel err,id is not number"));
}

TEST(Parser, HeroMapHolysListsARelicsHeroesByAscendingKey) {
  ConfigFolder folder;
  // File order is not key order; the walk goes by ascending key.
  folder.Write("Holy", R"({
    "42090": {"key": 42090, "addhero": [50010, 60010]},
    "42010": {"key": 42010, "addhero": [50010, 70010, 50010]},
    "42030": {"key": 42030, "addhero": [80010]},
    "42050": {"key": 42050}
  })");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  // 42010 lists hero 50010 twice and so appears twice: repeats in the file are kept. 42090 comes
  // last although it stands first in the file.
  EXPECT_EQ(parser.GetHeroMapHolys(50010), (std::vector<int64_t>{42010, 42010, 42090}));
  EXPECT_EQ(parser.GetHeroMapHolys("60010"), (std::vector<int64_t>{42090}));
  EXPECT_EQ(parser.GetHeroMapHolys(80010.0), (std::vector<int64_t>{42030}));
  // A hero that no relic lists gives nothing, not an empty list, so callers must test the result
  // before they walk it.
  EXPECT_FALSE(parser.GetHeroMapHolys(50020));
  EXPECT_FALSE(parser.GetHeroMapHolys(ConfigKey()));
  // A relic without its hero list links no hero and is reported; the others are linked.
  EXPECT_TRUE(HasErrorLine(*tc, "Holy row 42050 has no addhero list or key; it links no hero"));
  // The map has one entry per hero, not per relic: 50010, 60010, 70010 and 80010.
  EXPECT_EQ(parser.HeroMapHolys().size(), 4u);
}

TEST(Parser, HeroMapHolysIsBuiltOnceHolyexpIsRead) {
  ConfigFolder folder;
  folder.Write("Holy", R"({"42010": {"key": 42010, "addhero": [50010]}})");
  // Holyexp is the file right after Holy, so reading stops with the Holy rows stored and the step
  // that links heroes to relics not yet run.
  folder.Remove("Holyexp");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  EXPECT_FALSE(parser.Initialize());
  EXPECT_EQ(parser.Table(TableId::Holy).Size(), 1u);
  // After a failed boot the Holy table and the map of heroes can therefore disagree: the rows are
  // there, the links are not.
  EXPECT_TRUE(parser.HeroMapHolys().empty());
}

TEST(Parser, DerivedQueries) {
  ConfigFolder folder;
  // The keys are out of order in the file so that a result taken from the last row, 2, would
  // differ from the highest key, 3.
  folder.Write("Vip", R"({"0": {"key": 0}, "3": {"key": 3}, "1": {"key": 1}, "2": {"key": 2}})");
  folder.Write("Newbies", R"({"1": {"key": 1}, "2": {"key": 2}, "3": {"key": 3}, "5": {"key": 5}})");
  folder.Write("Syslevel", R"({"15": {"key": 15, "sys": "競技場"}, "19": {"key": 19, "sys": "裝備強化"},
                               "21": {"key": 21, "sys": "試煉之塔"}, "3": {"key": 3, "sys": "英雄升級"},
                               "25": {"key": 25, "sys": "寶物掠奪"}})");
  folder.Write("Artifact", R"({"1": {"key": 1}, "2": {"key": 2}, "3": {"key": 3}})");
  folder.Write("Artpartstup", R"({"9": {"key": 9}, "17": {"key": 17}, "1": {"key": 1}})");
  folder.Write("Artpartstr", "{}");
  folder.Write("Artadvanced", R"({"1": {"key": 1}, "40": {"key": 40}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());

  EXPECT_EQ(parser.GetMaxVip(), 3);
  // The steps are walked up from 1 and the walk ends at the first gap. With the keys 1, 2, 3 and 5
  // the answer is 3, although step 5 exists and IsExistNewbie finds it.
  EXPECT_EQ(parser.GetNewbieMaxStep(), 3);
  EXPECT_TRUE(parser.IsExistNewbie(5));
  EXPECT_FALSE(parser.IsExistNewbie("4"));
  EXPECT_TRUE(parser.IsExistSyslevel("15"));
  EXPECT_FALSE(parser.IsExistSyslevel(16));
  EXPECT_EQ(parser.GetArtifactNum(), 3u);
  EXPECT_EQ(parser.GetArtifacts().Size(), 3u);
  EXPECT_EQ(parser.GetArtpartMaxStupKey(), 17);
  // Artpartstr is written as an empty table here, and the highest key of an empty table is 0.
  EXPECT_EQ(parser.GetArtpartMaxStrKey(), 0);
  EXPECT_EQ(parser.GetArtadvancedMaxKey(), 40);
  EXPECT_EQ(ErrorCount(*tc), 0u);

  struct Next {
    ConfigKey level;
    std::vector<int64_t> keys;
  };
  // The answer is the first three keys at or above the level, in number order. For 14 these are
  // 15, 19 and 21; 15 includes itself; 21.5 leaves only 25; a negative level starts at the lowest
  // key.
  for (const Next& n : std::vector<Next>{{3, {3, 15, 19}},
                                         {14, {15, 19, 21}},
                                         {"15", {15, 19, 21}},
                                         {21.5, {25}},
                                         {25, {25}},
                                         {26, {}},
                                         {-1, {3, 15, 19}}}) {
    // Level 26 must give an empty list that is there, which is different from no result: past the
    // last key is an ordinary answer, while an unusable id gives nothing and writes a line.
    EXPECT_EQ(parser.GetNextThreeSyslevel(n.level), n.keys) << n.level.Text();
  }
  EXPECT_EQ(ErrorCount(*tc), 0u);

  // Missing ids and texts that are no number.
  EXPECT_FALSE(parser.IsExistNewbie(ConfigKey()));
  EXPECT_FALSE(parser.IsExistSyslevel(ConfigKey()));
  EXPECT_FALSE(parser.GetNextThreeSyslevel(ConfigKey()));
  EXPECT_FALSE(parser.GetNextThreeSyslevel("十五"));
  for (const char* line :
       {"IsExistNewbie error,id is nil", "IsExistSyslevel error,id is nil",
        "GetNextThreeSyslevel error,id is nil", "GetNextThreeSyslevel err,id is not number"})
    EXPECT_TRUE(HasErrorLine(*tc, line)) << line;
}

TEST(Parser, EmptyTablesGiveZeroes) {
  ConfigFolder folder;
  for (const char* file : {"Vip", "Newbies", "Artifact", "Artpartstup"}) folder.Write(file, "{}");
  // This replaces the empty Newbies table written just above. The walk starts at step 1, so a
  // table whose first key is 2 has no steps and gives 0.
  folder.Write("Newbies", R"({"2": {"key": 2}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  // A Vip table with the single key 0 would give the same 0, so the result does not tell an empty
  // table from the lowest level.
  EXPECT_EQ(parser.GetMaxVip(), 0);
  EXPECT_EQ(parser.GetNewbieMaxStep(), 0);
  EXPECT_EQ(parser.GetArtifactNum(), 0u);
  EXPECT_EQ(parser.GetArtpartMaxStupKey(), 0);
}

TEST(Parser, RowsAreFoundWhateverTheFileLooksLike) {
  ConfigFolder folder;
  // Pretty-printed, keys with escapes, texts holding brackets and quotes, a row that is no object, a
  // repeated key (the last row counts) and keys in no order.
  folder.Write(
      "Items",
      "{\n\t\"10\" :\r\n {\"key\": 10, \"good\": \"}{][\\\"\\\\\", \"where\": [[1], {\"a\": [2]}]} ,\n"
      "  \"a\\\"b\": {\"key\": 0, \"good\": \"引號\"},\n"
      "  \"\\u0031\\u0031\": {\"key\": 11, \"good\": \"金幣\"},\n"
      "  \"2\": 5,\n"
      "  \"abc\": \"text\",\n"
      "  \"10\": {\"key\": 10, \"good\": \"鑽石\"},\n"
      "  \"1\": {\"key\": 1, \"good\": \"積分\", \"note\": \"\\\\\"}\n}\n");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  EXPECT_TRUE(tc->Logged(host::LogLevel::Warning, "1 row keys appear more than once"));

  const ConfigTable& items = parser.Items();
  // The file has seven entries, and the repeated "10" leaves six rows. The number 5 and the text
  // count as rows too.
  ASSERT_EQ(items.Size(), 6u);
  std::vector<std::string_view> order;
  for (std::size_t i = 0; i < items.Size(); ++i) order.push_back(items.KeyAt(i));
  // Keys that are whole numbers come first, by value, so 2 stands before 10; the other texts
  // follow in text order. Walks over a table rely on this, whatever order the file has.
  EXPECT_EQ(order, (std::vector<std::string_view>{"1", "2", "10", "11", "a\"b", "abc"}));

  EXPECT_EQ(parser.GetItem(10)->String("good"), "鑽石");
  EXPECT_EQ(parser.GetItem(11)->String("good"), "金幣");
  EXPECT_EQ(parser.GetItem("a\"b")->String("good"), "引號");
  EXPECT_EQ(parser.GetItem(1)->String("note"), "\\");
  // Rows that are no object are there; their fields read as nothing.
  auto five = parser.GetItem(2);
  ASSERT_TRUE(five);
  // Int and String without a field name read the row itself, which is how a row that is a bare
  // value can still be used.
  EXPECT_EQ(five->Int(), 5);
  EXPECT_FALSE(five->Int("key"));
  EXPECT_EQ(parser.GetItem("abc")->String(), "text");
}

// Random rows whose texts are full of quotes, backslashes and brackets, in two layouts: every row must read
// exactly as a decoder of the whole file reads it.
host::Json RandomValue(std::mt19937& rng, int depth) {
  // The pieces are the characters that structure JSON, so the generated texts look like rows and
  // ends of rows. A reader that loses track of where a string ends would cut a row in the wrong
  // place.
  static constexpr std::string_view kPieces[] = {"\"", "\\", "{", "}",  "[",  "]",    ",",    ":",
                                                 "a",  "7",  " ", "\n", "中", "\\\"", "\"\"", "\\\\"};
  // Below depth 3 only the four plain kinds are drawn, which ends the recursion. Above that a list
  // comes up twice as often as an object, having two of the seven numbers.
  const int kind = static_cast<int>(rng() % (depth > 3 ? 4u : 7u));
  switch (kind) {
    case 0: {
      std::string text;
      for (unsigned n = rng() % 90; n > 0; --n) text += kPieces[rng() % std::size(kPieces)];
      return text;
    }
    case 1:
      return static_cast<int64_t>(rng() % 100000) - 500;
    case 2:
      return rng() % 2 == 0 ? host::Json(nullptr) : host::Json(rng() % 3 == 0);
    case 3:
      // Eighths are exact in binary, so the value written to the file and the one read back can be
      // compared for equality.
      return static_cast<double>(rng() % 1000) / 8.0;
    case 4:
    case 5: {
      host::Json list = host::Json::array();
      for (unsigned n = rng() % 6; n > 0; --n) list.push_back(RandomValue(rng, depth + 1));
      return list;
    }
    default: {
      host::Json object = host::Json::object();
      // There are nine possible field names, so a name can be drawn twice; the later value then
      // replaces the earlier and the object is smaller than the count.
      for (unsigned n = rng() % 6; n > 0; --n)
        object["f" + std::to_string(rng() % 9)] = RandomValue(rng, depth + 1);
      return object;
    }
  }
}

// Small tables are checked whole, large ones (past 64 KiB) a run of rows at a time: both sizes.
TEST(Parser, RowsMatchAWholeFileDecoderOnRandomTables) {
  // An indent of -1 writes the table on one line without spaces, 2 writes it over many lines, so
  // rows are found with and without white space around them.
  for (int layout : {-1, 2}) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
      const int rows = seed < 3 ? 300 : 3000;
      SCOPED_TRACE("seed " + std::to_string(seed) + " indent " + std::to_string(layout) + " rows " +
                   std::to_string(rows));
      // The sequence of this generator is fixed by the standard, so the seed in the trace is
      // enough to build the same table again after a failure.
      std::mt19937 rng(seed);
      host::Json table = host::Json::object();
      for (int i = 0; i < rows; ++i) {
        host::Json row = RandomValue(rng, 1);
        // A value that is not an object is wrapped, because the next line sets a field and that
        // needs an object.
        if (!row.is_object()) row = {{"v", row}};
        row["key"] = i;
        // Every seventh key holds a backslash and a quote, which the file has to escape: row 7 has
        // such a key, row 8 is "80". The reader must decode it to the same text the lookup uses.
        table[i % 7 == 0 ? "k\\\"" + std::to_string(i) : std::to_string(i * 10)] = row;
      }
      ConfigFolder folder;
      folder.Write("Chain", table.dump(layout));
      auto tc = folder.Start();
      Parser& parser = tc->Get<Parser>();
      ASSERT_TRUE(parser.Initialize());
      ASSERT_EQ(parser.Table(TableId::Chain).Size(), table.size());
      for (const auto& [key, row] : table.items()) {
        auto found = parser.GetChain(key);
        ASSERT_TRUE(found) << key;
        // The row is compared with the value that was written to the file, so this covers finding
        // where the row starts and ends as well as decoding it.
        EXPECT_EQ(found->ToJson(), row) << key;
      }
    }
  }
}

// A large table is read a run of rows at a time; whatever breaks it, in a row, between rows or around
// them, it is refused with the line a check of the whole file gives, and a sound one reads as one.
TEST(Parser, ALargeTableIsRefusedOrReadAsAWholeFileCheckReadsIt) {
  std::string rows;
  // The texts hold an opening bracket, a brace and an escaped quote, so that counting brackets
  // without regard to strings would go wrong in every row.
  for (int i = 0; i < 4000; ++i)
    rows += (i ? ",\n" : "") + ("\"" + std::to_string(i) + "\": {\"key\": " + std::to_string(i) +
                                R"(, "good": "名[{\"稱", "where": [1, [2, 3]]})");
  const std::string late = R"("3999": {"key": 3999)";
  auto with = [&](std::string_view from, std::string_view to) {
    std::string text = "{" + rows + "}";
    // The first occurrence is replaced. If the searched text were not there, replace would throw
    // on the npos position, so a change to the row layout cannot quietly turn a broken case into a
    // sound one.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    std::string name;
    std::string text;
    bool sound;
  };
  const std::vector<Case> cases{
      {"sound, spaced", " \n{ " + rows + " \n} \n", true},
      {"escaped and repeated keys across runs", "{" + rows + R"(, "\u0031": {"key": 1, "good": "後"}})",
       true},
      {"a row broken late", with(late, R"("3999": {"key": 3999,,)"), false},
      {"a comma missing between rows", with(",\n\"2000\"", "\n\"2000\""), false},
      {"two commas between rows", with(",\n\"2000\"", ",,\"2000\""), false},
      {"a trailing comma", "{" + rows + ",}", false},
      {"text after the object", "{" + rows + "} x", false},
      {"no closing brace", "{" + rows, false},
      {"a bare value between rows", with(",\n\"2000\"", ", 7, \"2000\""), false},
      {"a key that is no string", with("\"2000\":", "2000:"), false},
      {"a byte that is not UTF-8 in a key", with("\"2000\":", "\"20\xff\":"), false},
      {"an array of rows", "[1, 2]" + std::string(70000, ' '), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A text under this size would be checked whole, and the case would pass without trying the
    // reading by runs.
    ASSERT_GT(c.text.size(), 64u * 1024);
    ConfigFolder folder;
    folder.Write("Chain", c.text);
    auto tc = folder.Start();
    Parser& parser = tc->Get<Parser>();
    const bool read = parser.Initialize();
    const std::optional<host::Json> whole = host::ParseJson(c.text);
    // The flag in the case list is first checked against a decoder of the whole text, so a case
    // labelled wrongly stops here and is not blamed on the table reader.
    ASSERT_EQ(c.sound, whole && whole->is_object());
    EXPECT_EQ(read, c.sound);
    if (!c.sound) {
      const std::string path = parser.ConfigFolder() + "Chain.json";
      simdjson::dom::parser checker;
      simdjson::dom::element root;
      const simdjson::error_code err = checker.parse(c.text).get(root);
      // For the array of rows the check itself succeeds, as the text is valid JSON, so the reason
      // is the table reader's own sentence instead of the library's message.
      const std::string reason = err ? simdjson::error_message(err) : "the file is not an object of rows";
      EXPECT_TRUE(HasErrorLine(*tc, "Unable to decode '" + path + "': " + reason));
      EXPECT_EQ(ErrorCount(*tc), 1u);
      continue;
    }
    const ConfigTable& table = parser.Table(TableId::Chain);
    // For the case with the repeated key both sides count 4000 rows, and the comparison below
    // expects the later row under "1".
    ASSERT_EQ(table.Size(), whole->size());
    for (const auto& [key, row] : whole->items()) {
      auto found = parser.GetChain(key);
      ASSERT_TRUE(found) << key;
      EXPECT_EQ(found->ToJson(), row) << key;
    }
  }
}

TEST(Parser, LightRowsComeFromTheSameTables) {
  ConfigFolder folder;
  folder.Write("Heroes", R"({"50210": {"key": 50210, "name": "關羽", "quality": 3}})");
  folder.Write("Items", R"({"11": {"key": 11, "good": "金幣", "quality": 3}})");
  folder.Write("Mask", R"({"30010": {"key": 30010, "hero": 50210, "name": "烈焰戰衣", "quality": 4}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  // The typed rows are a second view of the tables that Initialize has filled; nothing else is
  // loaded for them. The id of such a row is the number in its key field.
  const client::ConfigRows& rows = parser.Rows();
  auto hero = rows.GetHero(50210);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->id, 50210);
  EXPECT_EQ(hero->name, "關羽");
  EXPECT_EQ(hero->quality, 3);
  EXPECT_EQ(rows.GetItem(11)->good, "金幣");
  EXPECT_EQ(rows.GetMask(30010)->quality, 4);
  EXPECT_FALSE(rows.GetHero(50220));
  // A miss here writes the same line as the accessor of Parser, so a log line does not tell which
  // of the two views was asked.
  EXPECT_TRUE(HasErrorLine(*tc, "GetHero error,id:50220"));
  EXPECT_FALSE(rows.GetMask(1));
  EXPECT_TRUE(HasErrorLine(*tc, "GetMask error,id:1"));
}

}  // namespace

namespace {

// The error lines that contain `text`.
std::size_t LinesWith(const TestClient& tc, std::string_view text) {
  const std::vector<std::string> lines = ErrorLines(tc);
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

}  // namespace

// Each typed row is decoded once and then handed out as the same row to the records and the attribute
// engine; a miss writes the accessor's line at every lookup unless its table is quiet; a row that is
// there but does not decode writes its line once.
TEST(Parser, TypedRowsDecodeOnceAndMissAsTheirTableSays) {
  ConfigFolder folder;
  // Row 10 is whole, row 11 lacks its key field, and row 12 has a text where refine should be a
  // list.
  folder.Write("Equipment", R"({
    "10": {"key": 10, "position": 2, "base": [40, 20, 41, 200], "str": [40, 4, 41, 40], "suit": [10, 20, 30],
           "refine": [40, 10], "bonus": [[5, 41, 100]], "wakenadd": [[43, 10]], "suitadd": [49, 5]},
    "11": {"position": 1},
    "12": {"key": 12, "position": 3, "refine": "strong"}})");
  folder.Write("Artpart", R"({"200000": {"key": 200000, "quality": 4}})");
  auto tc = folder.Start();
  Parser& parser = tc->Get<Parser>();
  ASSERT_TRUE(parser.Initialize());
  const client::RecordRows& rows = parser.Records().Rows();
  // The log is emptied after the boot, so the counts below come from the typed lookups alone.
  tc->host->log.Clear();

  // The lookups return rows of different types; as const void* they fit in one list and can still
  // be compared by address.
  struct Case {
    const char* what;
    std::function<const void*()> lookup;
    bool found;
    const char* line;  // what the lines of two lookups contain
    std::size_t lines;
  };
  // The last number is for two lookups together. A logged miss writes at each of them and gives 2,
  // a row that fails to decode is remembered and gives 1, and a quiet table gives 0. Without its
  // key a row counts as not found, while a bad field still leaves a usable row.
  const std::vector<Case> cases{
      {"a whole row", [&] { return rows.Equipment(10); }, true, "Equipment", 0},
      {"a missing row, logged", [&] { return rows.Equipment(99); }, false, "GetEquipment error,id:99", 2},
      {"a row without its key", [&] { return rows.Equipment(11); }, false, "without a whole-number 'key'", 1},
      {"a malformed field", [&] { return rows.Equipment(12); }, true, "Equipment 12: field 'refine'", 1},
      {"an engine table, logged", [&] { return rows.Hero(99); }, false, "GetHero error,id:99", 2},
      {"a quiet walk past the end", [&] { return rows.Resonance(99); }, false, "Resonance", 0},
      {"a quiet suit walk", [&] { return rows.MaskSuit(99); }, false, "MaskSuit", 0},
      {"a key past the paged range", [&] { return rows.Artpart(200000); }, true, "Artpart", 0},
      {"a miss past the paged range", [&] { return rows.Artpart(200001); }, false,
       "GetArtpart error,id:200001", 2},
  };
  for (const Case& c : cases) {
    tc->host->log.Clear();
    const void* first = c.lookup();
    const void* second = c.lookup();
    EXPECT_EQ(first != nullptr, c.found) << c.what;
    // The same address means that the second lookup handed out the stored row. For a miss both are
    // null and the comparison holds as well.
    EXPECT_EQ(first, second) << c.what << ": decoded once, then the same row";
    EXPECT_EQ(LinesWith(*tc, c.line), c.lines) << c.what;
    // This count takes in all error lines, so a lookup that writes the expected line and some
    // other one besides is caught.
    EXPECT_EQ(ErrorCount(*tc), c.lines) << c.what;
  }

  // One `Equipment` row serves the gear slot and the engine: the gain of each base pair sits beside it
  // and the suit lists its set.
  const client::EquipmentRow* piece = rows.Equipment(10);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->position, 2);
  // The flat list 40, 20, 41, 200 is read as pairs of id and value, so it has two entries. The
  // gain comes from str under the same id: 41 has the value 200 and the gain 40.
  ASSERT_EQ(piece->base.size(), 2u);
  EXPECT_EQ(piece->base[1].id, 41);
  EXPECT_DOUBLE_EQ(piece->base[1].value, 200);
  EXPECT_DOUBLE_EQ(piece->base[1].gain, 40);
  EXPECT_EQ(piece->suit, (std::vector<int64_t>{10, 20, 30}));
  ASSERT_EQ(piece->wakenadd.size(), 1u);
  EXPECT_EQ(piece->wakenadd[0], (client::PairList{{43, 10}}));
  // The malformed refine costs just that field. It reads as an empty list, and position, which is
  // sound, keeps its value.
  EXPECT_EQ(rows.Equipment(12)->position, 3);
  EXPECT_TRUE(rows.Equipment(12)->refine.empty());
}
