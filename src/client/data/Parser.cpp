// The configuration tables: the boot's reading of the 103 files, the review tables, the accessors and the
// queries derived from the tables.
#include "client/data/Parser.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/TableRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

// Reads the JSON configuration files into a fixed array of tables and answers lookups by row key.
// `Initialize` walks kFiles in order, puts each table into the slot its TableId names and keeps
// the map file apart as two sets of cells. The row accessors go through `Row`, which finds the row
// and reports a miss, while the derived queries scan a table; four of them keep their answer until
// `Clear` drops it. Slots are shared pointers, so `Reload` can swap three tables in a running
// client. Until `Initialize` has run, lookups meet the empty table that `Clear` puts in every
// slot.
constexpr std::string_view kHolyexpFile = "Holyexp";

// The review variants that `Reload` puts in place, same folder, same row shape.
struct ReviewFile {
  // File name without folder or extension; `Reload` adds both.
  std::string_view file;
  // The slot whose present table is replaced, so "Heroes1" ends up where "Heroes" was and the
  // accessors need no change.
  TableId table;
};
// None of these tables feeds a kept answer (the artifact counts and maxima, the hero-to-relic
// map), which is why `Reload` resets nothing. Adding a table that does feed one means resetting or
// rebuilding that answer there too.
constexpr std::array<ReviewFile, 3> kReviewFiles{{
    {"Heroes1", TableId::Heroes},
    {"Items1", TableId::Items},
    {"Heroskills1", TableId::HeroSkills},
}};

// Cells of the mine map are node ids: whole numbers. Anything else in a list names no cell.
void ReadCells(const host::Json* list, std::set<int64_t>& cells, std::size_t& skipped) {
  // A missing list adds no cells and is not counted as skipped; `StoreMap` warns about it
  // separately.
  if (!list || !list->is_array()) return;
  for (const host::Json& cell : *list) {
    if (auto id = host::AsInt(&cell)) {
      // The set folds a cell listed twice into one entry, and that is not counted as skipped.
      cells.insert(*id);
    } else {
      ++skipped;
    }
  }
}

// A number that names a whole id (a cell, a hero); nothing for anything else.
std::optional<int64_t> WholeNumber(std::optional<double> number) {
  // NaN fails the floor comparison because it is unequal to itself, and infinity fails the size
  // test. The limit 9.0e15 lies just below 2^53, so every whole number let through is exact in a
  // double and the cast below cannot overflow. 12.0 gives 12; 12.5 gives nothing.
  if (!number || std::floor(*number) != *number || std::fabs(*number) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(*number);
}

// The load order. Each table's id follows the one before it, so tables and files stay in step.
constexpr std::array<ConfigFile, 103> kFiles{{
    {"Items", "Items", TableId::Items},
    {"Heroes", "Heroes", TableId::Heroes},
    {"Chain", "Chain", TableId::Chain},
    {"Chest", "Chest", TableId::Chest},
    {"Daily", "Daily", TableId::Daily},
    {"Equipment", "Equipment", TableId::Equipment},
    {"Equrecost", "EqureCost", TableId::EqureCost},
    {"Equstrcost", "EqustrCost", TableId::EqustrCost},
    {"Trerecost", "TrereCost", TableId::TrereCost},
    {"Trestrcost", "TrestrCost", TableId::TrestrCost},
    {"Forhero", "Forhero", TableId::Forhero},
    {"Herobreak", "HeroBreak", TableId::HeroBreak},
    {"Heroshop", "HeroShop", TableId::HeroShop},
    {"Heroskills", "HeroSkills", TableId::HeroSkills},
    {"Heroup", "HeroUp", TableId::HeroUp},
    {"Raid", "Raid", TableId::Raid},
    {"Resonance", "Resonance", TableId::Resonance},
    {"Stateup", "StateUp", TableId::StateUp},
    {"Team", "Team", TableId::Team},
    {"Texp", "Texp", TableId::Texp},
    {"Vip", "Vip", TableId::Vip},
    {"Effects", "Effects", TableId::Effects},
    {"Awaken", "Gift", TableId::Gift},
    {"Stars", "Stars", TableId::Stars},
    {"Addtime", "Addtime", TableId::Addtime},
    {"Arenarewards", "ArenaRewards", TableId::ArenaRewards},
    {"Sarenarewards", "SArenaRewards", TableId::SArenaRewards},
    {"Arenastore", "ArenaStore", TableId::ArenaStore},
    {"Battlestore", "Battlestore", TableId::Battlestore},
    {"Itemstore", "Itemstore", TableId::Itemstore},
    {"Summon", "Summon", TableId::Summon},
    {"Rules", "Rules", TableId::Rules},
    {"Firestore", "FireStore", TableId::FireStore},
    {"Fireraid", "FireRaid", TableId::FireRaid},
    {"Lineup", "LineUp", TableId::LineUp},
    {"Mask", "Mask", TableId::Mask},
    {"Maskcost", "MaskCost", TableId::MaskCost},
    {"Masksuit", "MaskSuit", TableId::MaskSuit},
    {"Tresacker", "Tresacker", TableId::Tresacker},
    {"Guild", "Guild", TableId::Guild},
    {"Donate", "GuildDonate", TableId::GuildDonate},
    {"Donatereward", "GuildDonatereward", TableId::GuildDonatereward},
    {"Guildraid", "Guildraid", TableId::Guildraid},
    {"Dailyraid", "DailyRaid", TableId::DailyRaid},
    {"Fuwenraid", "FuWenRaid", TableId::FuWenRaid},
    {"Guildstore", "GuildStore1", TableId::GuildStore1},
    {"Guildstore2", "GuildStore2", TableId::GuildStore2},
    {"Sign", "Sign", TableId::Sign},
    {"Firstrecharge", "Firstrecharge", TableId::Firstrecharge},
    {"Singlerecharge", "SingleRecharge", TableId::SingleRecharge},
    {"Totalrecharge", "Totalrecharge", TableId::Totalrecharge},
    {"Exchange", "Exchange", TableId::Exchange},
    {"Sale", "Sale", TableId::Sale},
    {"Fund", "Fund", TableId::Fund},
    {"Sevens", "Sevens", TableId::Sevens},
    {"Campaignact", "Campaign", TableId::Campaign},
    {"Goldtree", "GoldTree", TableId::GoldTree},
    {"Scorereward", "Scorereward", TableId::Scorereward},
    {"Name", "Names", TableId::Names},
    {"Firstseven", "Firstseven", TableId::Firstseven},
    {"Newbies", "Newbies", TableId::Newbies},
    {"Singleforxb", "Singleforxb", TableId::Singleforxb},
    {"Scoreforxb", "Scoreforxb", TableId::Scoreforxb},
    {"Riders", "Riders", TableId::Riders},
    {"Storeforxb", "Storeforxb", TableId::Storeforxb},
    {"Spendforxb", "Spendforxb", TableId::Spendforxb},
    {"Boxshow", "Boxshow", TableId::Boxshow},
    {"Dailytreasure", "DailyTreasure", TableId::DailyTreasure},
    {"Dtrank", "Dtrank", TableId::Dtrank},
    {"Chests", "Chests", TableId::Chests},
    {"Dealer", "Dealer", TableId::Dealer},
    {"map", "MapPath", std::nullopt},
    {"Monsters", "Monsters", TableId::Monsters},
    {"Recommend", "Recommend", TableId::Recommend},
    {"Minemove", "Minemove", TableId::Minemove},
    {"Mine", "Mine", TableId::Mine},
    {"Syslevel", "Syslevel", TableId::Syslevel},
    {"Toprank", "TopRank", TableId::TopRank},
    {"Gloryrewards", "GloryRewards", TableId::GloryRewards},
    {"Equadd", "EquAdd", TableId::EquAdd},
    {"Artifact", "Artifact", TableId::Artifact},
    {"Artpart", "Artpart", TableId::Artpart},
    {"Artpartstup", "Artpartstup", TableId::Artpartstup},
    {"Openrace", "Openrace", TableId::Openrace},
    {"Artadvanced", "Artadvanced", TableId::Artadvanced},
    {"Artpartstr", "Artpartstr", TableId::Artpartstr},
    {"Boss", "Boss", TableId::Boss},
    {"Bossrank", "BossRank", TableId::BossRank},
    {"Holy", "Holy", TableId::Holy},
    {"Holyexp", "Holyexp", TableId::Holyexp},
    {"Legendhero", "Legendhero", TableId::Legendhero},
    {"Leheup", "Leheup", TableId::Leheup},
    {"Lhwcost", "Lhwcost", TableId::Lhwcost},
    {"Missions", "Missions", TableId::Missions},
    {"Battlecross", "Battlecross", TableId::Battlecross},
    {"Gemup", "Gemup", TableId::Gemup},
    {"Gematt", "Gematt", TableId::Gematt},
    {"Wings", "Wings", TableId::Wings},
    {"Winggrow", "Winggrow", TableId::Winggrow},
    {"Wingins", "Wingins", TableId::Wingins},
    {"Wingcast", "Wingcast", TableId::Wingcast},
    {"Wingsatt", "Wingsatt", TableId::Wingsatt},
    {"Winddes", "Winddes", TableId::Winddes},
}};

// Walks kFiles at compile time and checks that the table ids, taken in file order, run 0, 1, 2 and
// so on without a gap or a repeat.
constexpr bool TablesFollowTheFiles() {
  std::size_t next = 0;
  for (const ConfigFile& f : kFiles) {
    // The map file has no table and uses up no id: Dealer is 70, the map is passed over, and
    // Monsters is 71 although it stands one place further down the file list.
    if (!f.table) continue;
    if (static_cast<std::size_t>(*f.table) != next++) return false;
  }
  // Catches a table id that no file fills. With 103 files and one of them the map, the count must
  // be 102.
  return next == kTableCount;
}
// A new table therefore needs its TableId at the same place in the enum as its line in kFiles, or
// the build stops here.
static_assert(TablesFollowTheFiles());

}  // namespace

// ParserRows receives this object while it is still being constructed, before the body has filled
// the slots, so its constructor must not look anything up. The log is taken from `c` for the same
// call.
Parser::Parser(Client& c) : Module(c), records_(std::make_unique<ParserRows>(*this, c.host.log)) { Clear(); }

// Defined here and not in the class because destroying records_ needs the complete ParserRows
// type, which this file has.
Parser::~Parser() = default;

const std::array<ConfigFile, 103>& Parser::Files() { return kFiles; }

// "configs/" is joined on directly, so the data path has to end with its own separator. The result
// ends with a slash, and callers append only the file name and ".json".
std::string Parser::ConfigFolder() const { return host.util.DataPath(true) + "configs/"; }

// Puts back the state before any reading. Everything derived from the tables must be dropped here
// as well, since `Initialize` relies on this call to keep answers of an earlier read from
// surviving into the next one.
void Parser::Clear() {
  // One empty table is shared by all slots, so code that follows a slot needs no separate case for
  // a table not read yet.
  const std::shared_ptr<const ConfigTable> empty = ConfigTable::Empty();
  for (auto& table : tables_) table = empty;
  tablesRead_ = 0;
  failedFile_.clear();
  mapPath_.clear();
  mapBirth_.clear();
  heroMapHolys_.clear();
  // An optional without a value means "not computed yet", which keeps it apart from a computed 0.
  // The getters fill these again on their next call.
  ArtifactTotalKeys.reset();
  ArtpartstupMaxKey.reset();
  ArtpartstrMaxKey.reset();
  ArtadvancedMaxKey.reset();
}

// Stops at the first file that cannot be read and returns false. Tables read up to then stay in
// their slots and the rest stay empty, so a false result means a partly filled parser. Running it
// again starts from nothing and also replaces any review tables that `Reload` had put in place.
bool Parser::Initialize() {
  Clear();
  try {
    const std::string folder = ConfigFolder();
    ConfigReader reader;
    std::size_t rows = 0, bytes = 0;
    for (const ConfigFile& file : Files()) {
      const std::string path = folder + std::string(file.file) + ".json";
      // The map is the one entry without a table id; it is read as a plain document and has no
      // slot in tables_.
      if (!file.table) {
        std::string failure;
        std::optional<host::Json> doc = reader.ReadDocument(path, failure);
        if (!doc) {
          error(host.log, failure);
          // Keeps the full path of the file that stopped the boot. If Chain, the third file,
          // fails, this names Chain's path and tablesRead_ stays at 2.
          failedFile_ = path;
          return false;
        }
        // Nothing in the map's content can stop the boot: missing lists and odd entries give
        // warnings only, while an unreadable file ends it above.
        StoreMap(*doc, path);
      } else {
        ConfigReader::Result read = reader.ReadTable(path);
        if (!read.table) {
          error(host.log, read.error);
          failedFile_ = path;
          return false;
        }
        // Repeated keys are reported but do not fail the table.
        if (read.repeatedKeys > 0) {
          warn(host.log, path + ": " + host::FormatNumber(static_cast<int64_t>(read.repeatedKeys)) +
                             " row keys appear more than once; the last row of each is used");
        }
        // Size and byte count must be taken before the move below, which leaves read.table null.
        rows += read.table->Size();
        bytes += read.table->TextBytes();
        // The enum value is the array index; the compile-time check on kFiles keeps it within the
        // array and gives each file its own slot.
        tables_[static_cast<std::size_t>(*file.table)] = std::move(read.table);
      }
      // Counts files and not just tables: the map adds one too, so a complete run ends at 103. The
      // row and byte totals leave the map out.
      ++tablesRead_;
      // The relics of each hero are known from here on, before any later table is read.
      if (file.file == kHolyexpFile) BuildHeroMapHolys();
    }
    log(host.log, "configuration tables read: " + host::FormatNumber(static_cast<int64_t>(tablesRead_)) +
                      " (" + host::FormatNumber(static_cast<int64_t>(rows)) + " rows, " +
                      host::FormatNumber(static_cast<int64_t>(bytes)) + " bytes)");
    return true;
  } catch (const std::exception& e) {
    // Out of memory while reading: the boot stops here as for any table that cannot be read.
    error(host.log, std::string("configuration tables: reading stopped: ") + e.what());
    // failedFile_ is still empty on this path, because an exception is not tied to one file; the
    // log line carries the reason.
    return false;
  }
}

// Works in two phases: all three review files are read first, and only then are the slots changed.
// If Items1 cannot be read, the Heroes table in use stays, even though Heroes1 was read without
// trouble, so heroes, items and skills never come from a mix of both sets.
bool Parser::Reload() {
  try {
    const std::string folder = ConfigFolder();
    ConfigReader reader;
    // Holding place for the new tables; on an early return they are released here and no slot has
    // been touched.
    std::array<std::shared_ptr<const ConfigTable>, kReviewFiles.size()> read;
    for (std::size_t i = 0; i < kReviewFiles.size(); ++i) {
      ConfigReader::Result r = reader.ReadTable(folder + std::string(kReviewFiles[i].file) + ".json");
      if (!r.table) {
        error(host.log, r.error);
        return false;
      }
      read[i] = std::move(r.table);
    }
    // Rows handed out before stay valid: each keeps its own table alive.
    for (std::size_t i = 0; i < kReviewFiles.size(); ++i)
      tables_[static_cast<std::size_t>(kReviewFiles[i].table)] = std::move(read[i]);
    // The three names are written out by hand, so a change to kReviewFiles has to be repeated in
    // this text.
    log(host.log, "configuration tables: review tables in place (Heroes1, Items1, Heroskills1)");
    return true;
  } catch (const std::exception& e) {
    error(host.log, std::string("configuration tables: review tables not read: ") + e.what());
    return false;
  }
}

// Adds to the two cell sets without emptying them; `Clear`, called at the start of `Initialize`,
// is what keeps cells of an earlier map out.
void Parser::StoreMap(const host::Json& doc, const std::string& path) {
  std::size_t skipped = 0;
  const host::Json* pathList = host::GetArray(doc, "path");
  const host::Json* birthList = host::GetArray(doc, "birth");
  // One missing list does not discard the other: with "birth" absent, the cells of "path" are
  // still stored.
  if (!pathList || !birthList)
    warn(host.log, path + ": a list \"path\" or \"birth\" is missing; it gives no cells");
  ReadCells(pathList, mapPath_, skipped);
  // The same counter runs through both lists, so the warning below gives one total: 2 bad entries
  // in "path" and 1 in "birth" are reported as 3.
  ReadCells(birthList, mapBirth_, skipped);
  if (skipped > 0) {
    warn(host.log, path + ": " + host::FormatNumber(static_cast<int64_t>(skipped)) +
                       " entries are not whole cell numbers and name no cell");
  }
}

// Turns the Holy table round: each row lists the heroes it belongs to, and the result lists the
// rows for each hero. Rows 1 with addhero [5, 7] and 2 with addhero [7] give 5 -> [1] and 7 -> [1,
// 2]. `Initialize` calls it once Holyexp is read; Holy comes just before that in kFiles and must
// stay ahead of it, or this would walk an empty table.
void Parser::BuildHeroMapHolys() {
  heroMapHolys_.clear();
  // Ascending key order, so a hero's relics come out the same on every start.
  Table(TableId::Holy).ForEach([&](const ConfigRow& row) {
    const ConfigValue heroes = row.Array("addhero");
    // The id stored for heroes is the number in the "key" cell; the row's own key appears only in
    // the error text.
    const std::optional<int64_t> key = row.Int("key");
    if (!heroes.IsArray() || !key) {
      error(host.log, "Holy row " + std::string(row.Key()) + " has no addhero list or key; it links no hero");
      // Leaves the lambda for this row only; the remaining rows are still linked.
      return;
    }
    for (std::size_t i = 0; i < heroes.Size(); ++i) {
      // Entries that are not integers are passed over without a log line. A hero named twice in
      // one list gets the relic twice, since the vector does not remove duplicates.
      if (auto hero = heroes.At(i).Int()) heroMapHolys_[*hero].push_back(*key);
    }
  });
}

// Finds a table by its field name, which is not always the file name: the file "Awaken" answers to
// "Gift", and "Donate" to "GuildDonate". "MapPath" gives null because the map has no table. The
// pointer owns nothing, so use it at once and do not keep it across `Clear`, `Initialize` or
// `Reload`, which replace tables.
const ConfigTable* Parser::Field(std::string_view name) const {
  for (const ConfigFile& file : Files())
    if (file.table && file.field == name) return &Table(*file.table);
  return nullptr;
}

// Common path of the row accessors. A miss returns an empty result and, when errorLine has text,
// logs that text followed by the key, for example "GetHero error,id:7". `at` goes to the log so
// the line can be traced to its call.
Parser::Found Parser::Row(TableId table, const ConfigKey& id, std::string_view errorLine,
                          const Site& at) const {
  Found row = Table(table).Find(id);
  if (!row && !errorLine.empty()) error(host.log, std::string(errorLine) + id.Text(), at);
  return row;
}

// ---- row accessors, in the order of the module ----

Parser::Found Parser::GetItem(const ConfigKey& id, Site at) const {
  return Row(TableId::Items, id, "GetItem error,id:", at);
}

Parser::Found Parser::GetHero(const ConfigKey& id, Site at) const {
  return Row(TableId::Heroes, id, "GetHero error,id:", at);
}

// Gives 0 both for an unknown id and for a row without an integer quality, so the caller cannot
// tell the two apart.
int64_t Parser::ItemQuality(int64_t id, Miss miss, Site at) const {
  // Miss::Line goes through `GetItem` and logs an unknown id; any other value asks the table
  // directly, which skips the log line in `Row`.
  const Found row = miss == Miss::Line ? GetItem(id, at) : Items().Find(id);
  return row ? row->Int("quality").value_or(0) : 0;
}

// Same rule as `ItemQuality`: 0 covers a missing hero as well as a missing quality, and only
// Miss::Line logs the miss.
int64_t Parser::HeroQuality(int64_t id, Miss miss, Site at) const {
  const Found row = miss == Miss::Line ? GetHero(id, at) : Heroes().Find(id);
  return row ? row->Int("quality").value_or(0) : 0;
}

Parser::Found Parser::GetChain(const ConfigKey& id, Site at) const {
  return Row(TableId::Chain, id, "GetChain error,id:", at);
}

// Reads the table Chest; `GetChests` further down reads Chests, a separate table from a separate
// file.
Parser::Found Parser::GetChest(const ConfigKey& id, Site at) const {
  return Row(TableId::Chest, id, "GetChest error,id:", at);
}

Parser::Found Parser::GetDaily(const ConfigKey& id, Site at) const {
  return Row(TableId::Daily, id, "GetDaily error,id:", at);
}

Parser::Found Parser::GetEquipment(const ConfigKey& id, Site at) const {
  return Row(TableId::Equipment, id, "GetEquipment error,id:", at);
}

Parser::Found Parser::GetEqureCost(const ConfigKey& id, Site at) const {
  return Row(TableId::EqureCost, id, "GetEqureCost error,id:", at);
}

Parser::Found Parser::GetEqustrCost(const ConfigKey& id, Site at) const {
  return Row(TableId::EqustrCost, id, "GetEqustrCost error,id:", at);
}

Parser::Found Parser::GetTrereCost(const ConfigKey& id, Site at) const {
  return Row(TableId::TrereCost, id, "GetTrereCost error,id:", at);
}

Parser::Found Parser::GetTrestrCost(const ConfigKey& id, Site at) const {
  return Row(TableId::TrestrCost, id, "GetTrestrCost error,id:", at);
}

Parser::Found Parser::GetForhero(const ConfigKey& id, Site at) const {
  return Row(TableId::Forhero, id, "GetForhero error,id:", at);
}

Parser::Found Parser::GetHeroBreak(const ConfigKey& id, Site at) const {
  return Row(TableId::HeroBreak, id, "GetHeroBreak error,id:", at);
}

Parser::Found Parser::GetHeroShop(const ConfigKey& id, Site at) const {
  return Row(TableId::HeroShop, id, "GetHeroShop error,id:", at);
}

Parser::Found Parser::GetHeroSkill(const ConfigKey& id, Site at) const {
  return Row(TableId::HeroSkills, id, "GetHeroSkill error,id:", at);
}

Parser::Found Parser::GetHeroUp(const ConfigKey& id, Site at) const {
  return Row(TableId::HeroUp, id, "GetHeroUp error,id:", at);
}

Parser::Found Parser::GetRaid(const ConfigKey& id, Site at) const {
  return Row(TableId::Raid, id, "GetRaid error,id:", at);
}

Parser::Found Parser::GetResonance(const ConfigKey& id, Site at) const {
  return Row(TableId::Resonance, id, "GetResonance error,id:", at);
}

Parser::Found Parser::GetStateUp(const ConfigKey& id, Site at) const {
  return Row(TableId::StateUp, id, "GetStateUp error,id:", at);
}

Parser::Found Parser::GetTeam(const ConfigKey& id, Site at) const {
  return Row(TableId::Team, id, "GetTeam error,id:", at);
}

Parser::Found Parser::GetTexp(const ConfigKey& id, Site at) const {
  return Row(TableId::Texp, id, "GetTexp error,id:", at);
}

Parser::Found Parser::GetVip(const ConfigKey& id, Site at) const {
  return Row(TableId::Vip, id, "GetVip error,id:", at);
}

Parser::Found Parser::GetEffect(const ConfigKey& id, Site at) const {
  return Row(TableId::Effects, id, "GetEffect error,id:", at);
}

// The rows come from the file "Awaken", although table and accessor say Gift. `GetAwakenUp` has
// nothing to do with it and reads Lhwcost.
Parser::Found Parser::GetGift(const ConfigKey& id, Site at) const {
  return Row(TableId::Gift, id, "GetGift error,id:", at);
}

Parser::Found Parser::GetStars(const ConfigKey& id, Site at) const {
  return Row(TableId::Stars, id, "GetStars error,id:", at);
}

Parser::Found Parser::GetAddTime(const ConfigKey& id, Site at) const {
  return Row(TableId::Addtime, id, "GetAddTime error,id:", at);
}

Parser::Found Parser::GetArenaReward(const ConfigKey& id, Site at) const {
  return Row(TableId::ArenaRewards, id, "GetArenaReward error,id:", at);
}

Parser::Found Parser::GetSArenaReward(const ConfigKey& id, Site at) const {
  return Row(TableId::SArenaRewards, id, "GetSArenaReward error,id:", at);
}

Parser::Found Parser::GetArenaStore(const ConfigKey& id, Site at) const {
  return Row(TableId::ArenaStore, id, "GetArenaStore error,id:", at);
}

Parser::Found Parser::GetBattleStore(const ConfigKey& id, Site at) const {
  return Row(TableId::Battlestore, id, "GetBattleStore error,id:", at);
}

Parser::Found Parser::GetItemStore(const ConfigKey& id, Site at) const {
  return Row(TableId::Itemstore, id, "GetItemStore error,id:", at);
}

Parser::Found Parser::GetSummon(const ConfigKey& id, Site at) const {
  return Row(TableId::Summon, id, "GetSummon error,id :", at);
}

Parser::Found Parser::GetRules(const ConfigKey& id, Site at) const {
  return Row(TableId::Rules, id, "GetRules error , id:", at);
}

Parser::Found Parser::GetFireStore(const ConfigKey& id, Site at) const {
  return Row(TableId::FireStore, id, "GetFireStore error,id:", at);
}

Parser::Found Parser::GetFireRaid(const ConfigKey& id, Site at) const {
  return Row(TableId::FireRaid, id, "GetFireRaid error,id:", at);
}

Parser::Found Parser::GetLineUp(const ConfigKey& id, Site at) const {
  return Row(TableId::LineUp, id, "GetLineUp error,id:", at);
}

Parser::Found Parser::GetMask(const ConfigKey& id, Site at) const {
  return Row(TableId::Mask, id, "GetMask error,id:", at);
}

Parser::Found Parser::GetMaskCost(const ConfigKey& id, Site at) const {
  return Row(TableId::MaskCost, id, "GetMaskCost error,id:", at);
}

Parser::Found Parser::GetMaskSuit(const ConfigKey& id, Site at) const {
  return Row(TableId::MaskSuit, id, "GetMaskSuit error,id:", at);
}

Parser::Found Parser::GetTresacker(const ConfigKey& id, Site at) const {
  return Row(TableId::Tresacker, id, "GetTresacker error,id:", at);
}

Parser::Found Parser::GetGuild(const ConfigKey& id, Site at) const {
  return Row(TableId::Guild, id, "GetGuild error,id:", at);
}

// Filled from "Donate.json"; in the same way GuildDonatereward comes from "Donatereward.json".
Parser::Found Parser::GetGuildDonate(const ConfigKey& id, Site at) const {
  return Row(TableId::GuildDonate, id, "GetGuildDonate error,id:", at);
}

Parser::Found Parser::GetGuildDonatereward(const ConfigKey& id, Site at) const {
  return Row(TableId::GuildDonatereward, id, "GetGuildDonatereward error,id:", at);
}

Parser::Found Parser::GetGuildraid(const ConfigKey& id, Site at) const {
  return Row(TableId::Guildraid, id, "GetGuildraid error, id:", at);
}

Parser::Found Parser::GetDailyRaid(const ConfigKey& id, Site at) const {
  return Row(TableId::DailyRaid, id, "GetDailyRaid error,id:", at);
}

Parser::Found Parser::GetFuwenRaid(const ConfigKey& id, Site at) const {
  return Row(TableId::FuWenRaid, id, "GetFuwenRaid error,id:", at);
}

// Its file is "Guildstore", without a number, while `GetGuildStore2` reads from "Guildstore2".
Parser::Found Parser::GetGuildStore1(const ConfigKey& id, Site at) const {
  return Row(TableId::GuildStore1, id, "GetGuildStore1 error,id:", at);
}

Parser::Found Parser::GetGuildStore2(const ConfigKey& id, Site at) const {
  return Row(TableId::GuildStore2, id, "GetGuildStore2 error,id:", at);
}

Parser::Found Parser::GetSign(const ConfigKey& id, Site at) const {
  return Row(TableId::Sign, id, "GetSign error,id:", at);
}

Parser::Found Parser::GetFirstrecharge(const ConfigKey& id, Site at) const {
  return Row(TableId::Firstrecharge, id, "GetFirstrecharge error,id:", at);
}

Parser::Found Parser::GetSingleRecharge(const ConfigKey& id, Site at) const {
  return Row(TableId::SingleRecharge, id, "GetSingleRecharge error,id:", at);
}

Parser::Found Parser::GetTotalrecharge(const ConfigKey& id, Site at) const {
  return Row(TableId::Totalrecharge, id, "GetTotalrecharge error,id:", at);
}

Parser::Found Parser::GetExchange(const ConfigKey& id, Site at) const {
  return Row(TableId::Exchange, id, "GetExchange error,id:", at);
}

Parser::Found Parser::GetSale(const ConfigKey& id, Site at) const {
  return Row(TableId::Sale, id, "GetSale error,id:", at);
}

Parser::Found Parser::GetFund(const ConfigKey& id, Site at) const {
  return Row(TableId::Fund, id, "GetFund error,id:", at);
}

Parser::Found Parser::GetSevens(const ConfigKey& id, Site at) const {
  return Row(TableId::Sevens, id, "GetSevens error,id:", at);
}

// The file behind this table is "Campaignact".
Parser::Found Parser::GetCampaign(const ConfigKey& id, Site at) const {
  return Row(TableId::Campaign, id, "GetCampaign error,id:", at);
}

Parser::Found Parser::GetGoldTree(const ConfigKey& id, Site at) const {
  return Row(TableId::GoldTree, id, "GetGoldTree error,id:", at);
}

Parser::Found Parser::GetScorereward(const ConfigKey& id, Site at) const {
  return Row(TableId::Scorereward, id, "GetScorereward error,id:", at);
}

Parser::Found Parser::GetName(const ConfigKey& id, Site at) const {
  return Row(TableId::Names, id, "GetName error,id:", at);
}

Parser::Found Parser::GetFirstseven(const ConfigKey& id, Site at) const {
  return Row(TableId::Firstseven, id, "GetFirstseven error ,id:", at);
}

Parser::Found Parser::GetNewbie(const ConfigKey& id, Site at) const {
  return Row(TableId::Newbies, id, "GetNewbie error ,id:", at);
}

Parser::Found Parser::GetSingleforxb(const ConfigKey& id, Site at) const {
  return Row(TableId::Singleforxb, id, "GetSingleforxb error ,id:", at);
}

Parser::Found Parser::GetScoreforxb(const ConfigKey& id, Site at) const {
  return Row(TableId::Scoreforxb, id, "GetScoreforxb error ,id:", at);
}

Parser::Found Parser::GetStoreforxb(const ConfigKey& id, Site at) const {
  return Row(TableId::Storeforxb, id, "GetStoreforxb error ,id:", at);
}

Parser::Found Parser::GetSpendforxb(const ConfigKey& id, Site at) const {
  return Row(TableId::Spendforxb, id, "GetSpendforxb error, id:", at);
}

Parser::Found Parser::GetBoxshow(const ConfigKey& id, Site at) const {
  return Row(TableId::Boxshow, id, "GetBoxshow error, id:", at);
}

Parser::Found Parser::GetDailyTreasure(const ConfigKey& id, Site at) const {
  return Row(TableId::DailyTreasure, id, "GetDailyTreasure error,id:", at);
}

Parser::Found Parser::GetDtrank(const ConfigKey& id, Site at) const {
  return Row(TableId::Dtrank, id, "GetDtrank error,id:", at);
}

Parser::Found Parser::GetChests(const ConfigKey& id, Site at) const {
  return Row(TableId::Chests, id, "GetChests error,id:", at);
}

Parser::Found Parser::GetDealer(const ConfigKey& id, Site at) const {
  return Row(TableId::Dealer, id, "GetDealer error,id:", at);
}

Parser::Found Parser::GetMonster(const ConfigKey& id, Site at) const {
  return Row(TableId::Monsters, id, "GetMonster error,id:", at);
}

// Passes kSilent where most accessors give an error text, as do `GetOpenrace`, `GetBoss` and
// `GetBossRank`. `Row` logs a miss only when that text is not empty.
Parser::Found Parser::GetRecommend(const ConfigKey& id, Site at) const {
  return Row(TableId::Recommend, id, kSilent, at);
}

Parser::Found Parser::GetMinemove(const ConfigKey& id, Site at) const {
  return Row(TableId::Minemove, id, "GetMinemove error,id:", at);
}

Parser::Found Parser::GetMine(const ConfigKey& id, Site at) const {
  return Row(TableId::Mine, id, "GetMine error,id:", at);
}

Parser::Found Parser::GetSyslevel(const ConfigKey& id, Site at) const {
  return Row(TableId::Syslevel, id, "GetSyslevel error,id:", at);
}

Parser::Found Parser::GetTopRank(const ConfigKey& id, Site at) const {
  return Row(TableId::TopRank, id, "GetTopRank error,id:", at);
}

Parser::Found Parser::GetGloryRewards(const ConfigKey& id, Site at) const {
  return Row(TableId::GloryRewards, id, "GetGloryRewards error,id:", at);
}

Parser::Found Parser::GetEquAdd(const ConfigKey& id, Site at) const {
  return Row(TableId::EquAdd, id, "GetEquAdd Error,id:", at);
}

Parser::Found Parser::GetArtifact(const ConfigKey& id, Site at) const {
  return Row(TableId::Artifact, id, "GetArtifact error,id:", at);
}

Parser::Found Parser::GetArtpart(const ConfigKey& id, Site at) const {
  return Row(TableId::Artpart, id, "GetArtpart error,id:", at);
}

Parser::Found Parser::GetArtpartstup(const ConfigKey& id, Site at) const {
  return Row(TableId::Artpartstup, id, "GetArtpartstup error,id:", at);
}

Parser::Found Parser::GetArtpartstr(const ConfigKey& id, Site at) const {
  return Row(TableId::Artpartstr, id, "GetArtpartstr error,id:", at);
}

Parser::Found Parser::GetArtadvanced(const ConfigKey& id, Site at) const {
  return Row(TableId::Artadvanced, id, "GetArtadvanced error,id:", at);
}

Parser::Found Parser::GetOpenrace(const ConfigKey& id, Site at) const {
  return Row(TableId::Openrace, id, kSilent, at);
}

Parser::Found Parser::GetBoss(const ConfigKey& id, Site at) const {
  return Row(TableId::Boss, id, kSilent, at);
}

Parser::Found Parser::GetBossRank(const ConfigKey& id, Site at) const {
  return Row(TableId::BossRank, id, kSilent, at);
}

Parser::Found Parser::GetLegendHero(const ConfigKey& id, Site at) const {
  return Row(TableId::Legendhero, id, "Parser.GetLegendHero error, id:", at);
}

Parser::Found Parser::GetHoly(const ConfigKey& id, Site at) const {
  return Row(TableId::Holy, id, "Parser.GetHoly error, id:", at);
}

Parser::Found Parser::GetHolyExp(const ConfigKey& id, Site at) const {
  return Row(TableId::Holyexp, id, "Parser.GetHolyExp error,lv:", at);
}

// The table is Leheup, not Legendhero, and the log text calls the key "lv" instead of "id".
Parser::Found Parser::GetLegendHeroUp(const ConfigKey& id, Site at) const {
  return Row(TableId::Leheup, id, "Parser.GetLegendHeroUp error,lv:", at);
}

// Reads Lhwcost; neither the accessor's name nor its error text mentions that table.
Parser::Found Parser::GetAwakenUp(const ConfigKey& id, Site at) const {
  return Row(TableId::Lhwcost, id, "Parser.GetAwakenUp error,lv:", at);
}

// A miss is logged as "Parser.Missions error,lv:", so a search for "GetTask" in the log finds
// nothing.
Parser::Found Parser::GetTask(const ConfigKey& id, Site at) const {
  return Row(TableId::Missions, id, "Parser.Missions error,lv:", at);
}

Parser::Found Parser::GetBattlecross(const ConfigKey& id, Site at) const {
  return Row(TableId::Battlecross, id, "Parser.GetBattlecross error,id:", at);
}

Parser::Found Parser::GetGemup(const ConfigKey& id, Site at) const {
  return Row(TableId::Gemup, id, "Parser.GetGemup error,id:", at);
}

Parser::Found Parser::GetGematt(const ConfigKey& id, Site at) const {
  return Row(TableId::Gematt, id, "Parser.GetGematt error,id:", at);
}

Parser::Found Parser::GetWings(const ConfigKey& id, Site at) const {
  return Row(TableId::Wings, id, "Parser.GetWings error,id:", at);
}

Parser::Found Parser::GetWinggrow(const ConfigKey& id, Site at) const {
  return Row(TableId::Winggrow, id, "Parser.GetWinggrow error,id:", at);
}

Parser::Found Parser::GetWingins(const ConfigKey& id, Site at) const {
  return Row(TableId::Wingins, id, "Parser.GetWingins error,id:", at);
}

Parser::Found Parser::GetWingcast(const ConfigKey& id, Site at) const {
  return Row(TableId::Wingcast, id, "Parser.GetWingcast error,id:", at);
}

Parser::Found Parser::GetWingsatt(const ConfigKey& id, Site at) const {
  return Row(TableId::Wingsatt, id, "Parser.GetWingsatt error,id:", at);
}

// Reads the table Winddes, whose spelling differs from the accessor's; `Field` needs the table's
// spelling.
Parser::Found Parser::GetWingDes(const ConfigKey& id, Site at) const {
  return Row(TableId::Winddes, id, "Parser.GetWingDes error,id:", at);
}

// ---- derived queries ----

int64_t Parser::MaxKey(TableId table) const {
  int64_t best = 0;
  Table(table).ForEach([&](const ConfigRow& row) {
    if (auto key = row.Int("key")) best = std::max(best, *key);
  });
  return best;
}

// Scans the table on each call and keeps nothing, unlike the artifact maxima below.
int64_t Parser::GetMaxVip() const { return MaxKey(TableId::Vip); }

// Counts upward from 1 and stops at the first gap, so it gives the end of the unbroken run and not
// the largest key. Steps 1, 2, 3 and 5 give 3, where `MaxKey` would give 5; without a step 1 the
// result is 0.
int64_t Parser::GetNewbieMaxStep() const {
  const ConfigTable& steps = Table(TableId::Newbies);
  int64_t n = 0;
  while (steps.Contains(n + 1)) ++n;
  return n;
}

// An absent id is treated as a caller's mistake and logged; an id that simply has no row returns
// false without a log line.
bool Parser::IsExistNewbie(const ConfigKey& id, Site at) const {
  if (id.IsNone()) {
    error(host.log, "IsExistNewbie error,id is nil", at);
    return false;
  }
  return Table(TableId::Newbies).Contains(id);
}

bool Parser::IsExistSyslevel(const ConfigKey& level, Site at) const {
  if (level.IsNone()) {
    error(host.log, "IsExistSyslevel error,id is nil", at);
    return false;
  }
  return Table(TableId::Syslevel).Contains(level);
}

// Returns up to three level keys at or above the given one, in ascending order. With keys 10, 20,
// 30, 40, 50, level 20 gives 20, 30, 40 and level 45 gives just 50. No key high enough gives an
// empty list, while a missing or non-numeric level gives nullopt.
std::optional<std::vector<int64_t>> Parser::GetNextThreeSyslevel(const ConfigKey& level, Site at) const {
  if (level.IsNone()) {
    error(host.log, "GetNextThreeSyslevel error,id is nil", at);
    return std::nullopt;
  }
  // The absent key was dealt with first so that each case logs its own message. The number stays a
  // double, so a level of 20.5 begins at the next key above it.
  const std::optional<double> from = level.Number();
  if (!from) {
    error(host.log, "GetNextThreeSyslevel err,id is not number", at);
    return std::nullopt;
  }
  std::vector<int64_t> keys;
  Table(TableId::Syslevel).ForEach([&](const ConfigRow& row) {
    if (auto key = row.Int("key"); key && static_cast<double>(*key) >= *from) keys.push_back(*key);
  });
  // Cutting to three is right only after sorting; the smallest matching keys must stand first,
  // whatever order the rows were visited in.
  std::sort(keys.begin(), keys.end());
  // Without the size test, resize would pad a shorter list with zeros, which would look like level
  // keys.
  if (keys.size() > 3) keys.resize(3);
  return keys;
}

// Counts the rows on the first call and keeps the number, although the method is const. A value
// taken before the tables are read is dropped when `Initialize` calls `Clear`.
std::size_t Parser::GetArtifactNum() const {
  if (!ArtifactTotalKeys) ArtifactTotalKeys = Table(TableId::Artifact).Size();
  return *ArtifactTotalKeys;
}

// Kept after the first scan like the artifact count. Any new code that replaces Artpartstup
// outside `Initialize` must reset ArtpartstupMaxKey, or the old maximum goes on being returned;
// the two methods below follow the same rule for their tables.
int64_t Parser::GetArtpartMaxStupKey() const {
  if (!ArtpartstupMaxKey) ArtpartstupMaxKey = MaxKey(TableId::Artpartstup);
  return *ArtpartstupMaxKey;
}

int64_t Parser::GetArtpartMaxStrKey() const {
  if (!ArtpartstrMaxKey) ArtpartstrMaxKey = MaxKey(TableId::Artpartstr);
  return *ArtpartstrMaxKey;
}

int64_t Parser::GetArtadvancedMaxKey() const {
  if (!ArtadvancedMaxKey) ArtadvancedMaxKey = MaxKey(TableId::Artadvanced);
  return *ArtadvancedMaxKey;
}

// Returns the cell's own id when it is in the path set, and nullopt otherwise. Only a key that
// gives no number is logged; 12.5 or an unlisted cell is answered with nullopt and no log line.
std::optional<int64_t> Parser::GetMapPath(const ConfigKey& cell, Site at) const {
  const std::optional<double> number = cell.Number();
  if (!number) {
    error(host.log, "GetMapPath error, id is nil", at);
    return std::nullopt;
  }
  const std::optional<int64_t> id = WholeNumber(number);
  // The test of `id` must come first, as the lookup dereferences it.
  if (!id || !mapPath_.contains(*id)) return std::nullopt;
  return id;
}

// Works like `GetMapPath` but against the birth set. The two sets are filled independently, so a
// cell may be in one, both or neither.
std::optional<int64_t> Parser::GetMapBirth(const ConfigKey& cell, Site at) const {
  const std::optional<double> number = cell.Number();
  if (!number) {
    error(host.log, "GetMapBirth error,id is nil", at);
    return std::nullopt;
  }
  const std::optional<int64_t> id = WholeNumber(number);
  if (!id || !mapBirth_.contains(*id)) return std::nullopt;
  return id;
}

// Returns a copy of the hero's relic keys, so callers may change it without touching the stored
// map. A present result is never empty, because an entry is created only when its first key is
// added. An unusable id and a hero without relics both give nullopt, and neither is logged.
std::optional<std::vector<int64_t>> Parser::GetHeroMapHolys(const ConfigKey& heroId) const {
  const std::optional<int64_t> id = WholeNumber(heroId.Number());
  if (!id) return std::nullopt;
  auto it = heroMapHolys_.find(*id);
  if (it == heroMapHolys_.end()) return std::nullopt;
  return it->second;
}

// ---- light rows ----

std::optional<HeroRow> Parser::LightRows::GetHero(int64_t id) const {
  // Goes through the logging accessor, so an unknown id leaves an error line as well as an empty
  // result.
  Found row = parser_.GetHero(id);
  if (!row) return std::nullopt;
  // The id is the one asked for, not read from the row. A missing name or quality does not reject
  // the row; it becomes an empty text or 0.
  return HeroRow{id, row->String("name").value_or(""), row->Int("quality").value_or(0)};
}

std::optional<ItemRow> Parser::LightRows::GetItem(int64_t id) const {
  Found row = parser_.GetItem(id);
  if (!row) return std::nullopt;
  // Items keep their display text in the cell "good", whereas heroes and masks use "name".
  return ItemRow{id, row->String("good").value_or(""), row->Int("quality").value_or(0)};
}

std::optional<MaskRow> Parser::LightRows::GetMask(int64_t id) const {
  Found row = parser_.GetMask(id);
  if (!row) return std::nullopt;
  // Filled by the same rules as the hero row, so a quality of 0 can also mean that the cell is
  // missing.
  return MaskRow{id, row->String("name").value_or(""), row->Int("quality").value_or(0)};
}

}  // namespace client
