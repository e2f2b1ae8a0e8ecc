// The typed configuration rows, one struct per table, the one list of those tables, and the two small
// interfaces through which a record reaches its rows and the bag's counts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/records/AttrTables.h"
#include "client/records/ConfigShapes.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

// Costs that a row gives per quality under "cost" + quality (quality 1 to 6).
inline constexpr int64_t kMaxQuality = 6;

struct ArtifactRow {
  int64_t key = 0;
  std::string name;
  std::string pic;  // the model's asset, and the picture's name before "_t"
  std::string skillname;
  std::vector<int64_t> parts;
  int64_t quality = 0;
  PairList batt;    // attribute id, base value
  PairList attstr;  // attribute id, growth per level (parallel to `batt`)
  GatedList satt;   // level needed, attribute id, amount
};

struct ArtpartRow {
  int64_t key = 0;  // the part's item id
  std::string name;
  int64_t quality = 0;
  EntryList basicatt;
  EntryList stratt;  // growth per level, parallel to `basicatt`
  GatedList advatt;
  std::vector<int64_t> advtag;  // heroes that receive the level-unlocked extras
  double reget = 0;             // essence one copy yields when broken down (element 2 of `reget`)
};

struct ArtpartstupRow {
  int64_t key = 0;  // 8 x star + step + 1
  double attupall = 0;
  double attup = 0;                            // the growth this key adds, in percent
  std::array<double, kMaxQuality + 1> cost{};  // agate for the next star point, by quality
  std::array<double, kMaxQuality + 1> rate{};  // the chance in percent of two points, by quality
};

struct ArtpartstrRow {
  int64_t key = 0;  // part level
  // By quality: copies of the part item, moldstone, gold.
  std::array<std::array<double, 3>, kMaxQuality + 1> cost{};
};

struct ArtadvancedRow {
  int64_t key = 0;  // artifact level
  // By quality: moldstone ("a"), rune crystal ("b"), gold ("c").
  std::array<std::array<double, 3>, kMaxQuality + 1> cost{};
};

struct HolyRow {
  int64_t key = 0;
  PairList basatt;
  PairList stratt;
  std::vector<int64_t> addhero;
  std::vector<PairList> addatt;  // one per entry of `addhero`
  double addlimit = 0;
  int64_t hero = 0;             // the legendary hero
  std::string des;              // the skill at skill level 1 (stars 0 to 2)
  std::string des3;             // at skill level 2 (stars 3 and 4)
  std::string des5;             // at skill level 3 (star 5)
  std::vector<int64_t> starup;  // entry s: the own fragments from star s - 1 to star s
  std::string name;             // also the model's asset name
};

struct HolyexpRow {
  int64_t key = 0;
  double cost1 = 0;  // exp needed to leave the level
};

struct LegendheroRow {
  int64_t key = 0;
  std::vector<int64_t> wakatt;   // heroes the awakening bonuses reach
  PairList wakeff;               // bonus per awakening level
  std::string name;              // also the model's asset name
  std::string skiname;           // the skill's name and its icon's
  std::string batdes;            // the skill's text
  std::string headpic;           // the portrait's key
  int64_t mode = 0;              // the skill's targets: 2, 3, 5 or 9
  std::vector<double> basatt;    // the three level-1 values
  std::vector<double> basattup;  // their growth per level above 1
  std::string bomeff;
};

// The cost of one legendary-hero level-up from the row's level.
struct LeheupRow {
  int64_t key = 0;
  double cost1 = 0;  // gold
  double cost2 = 0;  // fragments of the hero's relic
  double cost3 = 0;  // spirit stones
  double cost4 = 0;  // gems, paid only by the gem level-up
  double rate = 0;   // the common level-up's chance in percent
};

// The cost of one awakening from the row's level (gold last, unlike `LeheupRow`).
struct LhwcostRow {
  int64_t key = 0;
  double cost1 = 0;  // fragments of the hero's relic
  double cost2 = 0;  // spirit stones
  double cost3 = 0;  // the hero's awakening scrolls
  double cost4 = 0;  // gold
};

struct MaskSuitRow {
  int64_t key = 0;
  std::vector<int64_t> cost;  // outfits that make the suit
  PairList basic;
  PairList stratt;  // growth per level above 1 of the weakest outfit
};

// Read by gear slots (`position`) and by the attribute engine (the rest).
struct EquipmentRow {
  int64_t key = 0;
  int64_t position = 0;  // gear slot 1 to 6
  // `base` with the `str` gain of each pair beside it.
  struct Base {
    int64_t id = 0;
    double value = 0;
    double gain = 0;
  };
  std::vector<Base> base;
  AttrPairs refine;
  GatedList bonus;
  std::vector<AttrPairs> wakenadd;  // by awakening level from 1
  std::vector<int64_t> suit;        // the set's piece for gear slot j (j from 1); 0 where no number
  AttrPairs suitadd;
};

// The guild's tables. `Guild` by guild level: the member limit and the experience that completes the
// level (0 or less at the top level).
struct GuildRow {
  int64_t key = 0;
  int64_t num = 0;
  int64_t exp = 0;
};

// A stage of the guild raid.
struct GuildraidRow {
  int64_t key = 0;
  std::string name;
  std::string des;
  std::vector<int64_t> secthero;  // the bosses' heroes of camps 1 to 4
  double hp = 0;
  std::vector<int64_t> reward1;  // two numbers: the item line's range
  int64_t reward2 = 0;
  std::vector<int64_t> reward3;               // three (item id, count) pairs: the stage-clear award
  std::vector<std::vector<int64_t>> reward4;  // one pool per camp: an item id and the box sizes
  int64_t reward5 = 0;                        // guild experience of one challenge
};

// A donation tier 1 to 3: its price (item id, amount) and what it gives (a first value not read, the
// guild experience, the contribution).
struct DonateRow {
  int64_t key = 0;
  std::vector<int64_t> cost;
  std::vector<int64_t> reward;
};

// A donation box by its place 1 to 4: (progress threshold, item id, count) per column of guild levels.
struct DonaterewardRow {
  int64_t key = 0;
  std::vector<int64_t> guild1;  // guild levels 1 and 2
  std::vector<int64_t> guild2;  // 3 to 5
  std::vector<int64_t> guild3;  // 6 and above
};

// A goods row of the store's contribution tabs; the rows run from key 1 without gaps.
struct GuildstoreRow {
  int64_t key = 0;
  int64_t tab = 0;             // 1 to 3
  std::vector<int64_t> item;   // item id, count per purchase
  std::vector<int64_t> price;  // item id, amount; or two such pairs
  int64_t limit = 0;           // purchases per day
  int64_t guildlevel = 0;
};

// A goods row of the store's discount tab, by the goods key the server offers.
struct Guildstore2Row {
  int64_t key = 0;
  std::vector<int64_t> goods;  // item id, count
  int64_t price1 = 0;          // the gems charged
  int64_t price2 = 0;          // the price shown beside it
  int64_t sale = 0;
  int64_t guildlevel = 0;
};

// A box kind of the mysterious treasure, 1 copper, 2 silver, 3 gold.
struct DailytreasureRow {
  int64_t key = 0;
  int64_t cost = 0;             // gems of one paid opening and of the double claim
  std::vector<int64_t> recost;  // the day's paid digs: the n-th costs the n-th entry
  int64_t score = 0;            // points an opening adds to the week's score
};

// A bracket of the mysterious treasure's weekly ranking, by its place "1", "2" ... in rank order. Its
// `key` field is the last rank of the bracket (not the place it is filed under).
struct DtrankRow {
  int64_t key = 0;
  std::vector<int64_t> reward1;  // item id, count ...
  std::vector<int64_t> reward2;
  int64_t limit = 0;  // read from the fifth bracket only: the score the top ten must reach
};

// The server-opening race's rewards of rank `key` (1 to 20; the last row the band after them) on each
// of the six boards, each written as a text of numbers "id,count,id,count".
struct OpenraceRow {
  int64_t key = 0;
  std::vector<int64_t> powerrank, raidrank, levrank, firrank, recrank, sperank;
  int64_t rank = 0;  // read from the last row only: the band's last rank
};

// The mine map's tables.
struct MineRow {
  int64_t key = 0;
  std::string name;  // also the name of its model in bundle "mine"
  int64_t quality = 0;
  int64_t time = 0;                          // seconds of one occupation
  int64_t cost = 0;                          // gems per started hour of speed-up
  std::vector<std::vector<int64_t>> add;     // [seconds, gems] of extension modes 0, 1 and 2
  std::array<std::vector<int64_t>, 3> good;  // the yield lines: item id, count, ... yielded in turn
  std::array<int64_t, 3> cd{};               // seconds between two yields of each line
};

struct MonstersRow {
  int64_t key = 0;  // a monster's `level`
  std::string des;
  std::vector<int64_t> pic;  // item ids shown as its possible drops
};

struct DealerRow {
  int64_t key = 0;
  int64_t price1 = 0;         // the gems charged
  int64_t price2 = 0;         // the price shown beside it
  std::vector<int64_t> good;  // item id, count
};

struct MinemoveRow {
  int64_t key = 0;
  std::vector<int64_t> cost;  // gems of the n-th energy purchase of a day
};

// Decoders of one row each. A field of the wrong shape writes one line naming the table, the key and the
// field, and reads as empty; a row without a whole-number `key` gives nothing.
std::optional<ArtifactRow> DecodeArtifactRow(const host::Json& row, host::LogSink& sink);
std::optional<ArtpartRow> DecodeArtpartRow(const host::Json& row, host::LogSink& sink);
std::optional<ArtpartstupRow> DecodeArtpartstupRow(const host::Json& row, host::LogSink& sink);
std::optional<ArtpartstrRow> DecodeArtpartstrRow(const host::Json& row, host::LogSink& sink);
std::optional<ArtadvancedRow> DecodeArtadvancedRow(const host::Json& row, host::LogSink& sink);
std::optional<HolyRow> DecodeHolyRow(const host::Json& row, host::LogSink& sink);
std::optional<HolyexpRow> DecodeHolyexpRow(const host::Json& row, host::LogSink& sink);
std::optional<LegendheroRow> DecodeLegendheroRow(const host::Json& row, host::LogSink& sink);
std::optional<LeheupRow> DecodeLeheupRow(const host::Json& row, host::LogSink& sink);
std::optional<LhwcostRow> DecodeLhwcostRow(const host::Json& row, host::LogSink& sink);
std::optional<MaskSuitRow> DecodeMaskSuitRow(const host::Json& row, host::LogSink& sink);
std::optional<EquipmentRow> DecodeEquipmentRow(const host::Json& row, host::LogSink& sink);
std::optional<GuildRow> DecodeGuildRow(const host::Json& row, host::LogSink& sink);
std::optional<GuildraidRow> DecodeGuildraidRow(const host::Json& row, host::LogSink& sink);
std::optional<DonateRow> DecodeDonateRow(const host::Json& row, host::LogSink& sink);
std::optional<DonaterewardRow> DecodeDonaterewardRow(const host::Json& row, host::LogSink& sink);
std::optional<GuildstoreRow> DecodeGuildstoreRow(const host::Json& row, host::LogSink& sink);
std::optional<Guildstore2Row> DecodeGuildstore2Row(const host::Json& row, host::LogSink& sink);
std::optional<DailytreasureRow> DecodeDailytreasureRow(const host::Json& row, host::LogSink& sink);
std::optional<DtrankRow> DecodeDtrankRow(const host::Json& row, host::LogSink& sink);
std::optional<OpenraceRow> DecodeOpenraceRow(const host::Json& row, host::LogSink& sink);
std::optional<MineRow> DecodeMineRow(const host::Json& row, host::LogSink& sink);
std::optional<MonstersRow> DecodeMonstersRow(const host::Json& row, host::LogSink& sink);
std::optional<DealerRow> DecodeDealerRow(const host::Json& row, host::LogSink& sink);
std::optional<MinemoveRow> DecodeMinemoveRow(const host::Json& row, host::LogSink& sink);

// Whether a lookup that misses writes the table's line; `Quiet` for the walks that look one row past
// the last by design.
enum class RowMiss : uint8_t { Logged, Quiet };

// Every typed table, one line each: the row struct (decoded by `Decode<Type>` into a row, or an optional
// row when a row without its key is skipped), its lookup on `RecordRows`, the `TableId` it is read from,
// the configuration accessor whose line a miss writes, and the miss policy. A new table is its struct, its
// decoder and one line here; the lookup, the cache and the test fakes follow from the line.
#define CARD_ROW_TABLES(X)                                                          \
  X(HeroAttrRow, Hero, Heroes, GetHero, Logged)                                     \
  X(HeroSkillAttrRow, HeroSkill, HeroSkills, GetHeroSkill, Logged)                  \
  X(GiftRow, Gift, Gift, GetGift, Logged)                                           \
  X(StateUpRow, StateUp, StateUp, GetStateUp, Logged)                               \
  X(EquipmentRow, Equipment, Equipment, GetEquipment, Logged)                       \
  X(ResonanceRow, Resonance, Resonance, GetResonance, Quiet)                        \
  X(MaskAttrRow, Mask, Mask, GetMask, Logged)                                       \
  X(LineUpRow, LineUp, LineUp, GetLineUp, Logged)                                   \
  X(WingsRow, Wings, Wings, GetWings, Logged)                                       \
  X(WingcastRow, Wingcast, Wingcast, GetWingcast, Logged)                           \
  X(WingsattRow, Wingsatt, Wingsatt, GetWingsatt, Logged)                           \
  X(WinggrowRow, Winggrow, Winggrow, GetWinggrow, Logged)                           \
  X(GemattRow, Gematt, Gematt, GetGematt, Logged)                                   \
  X(ChainRow, Chain, Chain, GetChain, Logged)                                       \
  X(WinginsRow, Wingins, Wingins, GetWingins, Logged)                               \
  X(GemupRow, Gemup, Gemup, GetGemup, Logged)                                       \
  X(WinddesRow, Winddes, Winddes, GetWingDes, Logged)                               \
  X(ArtifactRow, Artifact, Artifact, GetArtifact, Logged)                           \
  X(ArtpartRow, Artpart, Artpart, GetArtpart, Logged)                               \
  X(ArtpartstupRow, Artpartstup, Artpartstup, GetArtpartstup, Logged)               \
  X(ArtpartstrRow, Artpartstr, Artpartstr, GetArtpartstr, Logged)                   \
  X(ArtadvancedRow, Artadvanced, Artadvanced, GetArtadvanced, Logged)               \
  X(HolyRow, Holy, Holy, GetHoly, Logged)                                           \
  X(HolyexpRow, Holyexp, Holyexp, GetHolyExp, Logged)                               \
  X(LegendheroRow, Legendhero, Legendhero, GetLegendHero, Logged)                   \
  X(LeheupRow, Leheup, Leheup, GetLegendHeroUp, Logged)                             \
  X(LhwcostRow, Lhwcost, Lhwcost, GetAwakenUp, Logged)                              \
  X(MaskSuitRow, MaskSuit, MaskSuit, GetMaskSuit, Quiet)                            \
  X(GuildRow, Guild, Guild, GetGuild, Logged)                                       \
  X(GuildraidRow, Guildraid, Guildraid, GetGuildraid, Logged)                       \
  X(DonateRow, Donate, GuildDonate, GetGuildDonate, Logged)                         \
  X(DonaterewardRow, Donatereward, GuildDonatereward, GetGuildDonatereward, Logged) \
  X(GuildstoreRow, Guildstore, GuildStore1, GetGuildStore1, Quiet)                  \
  X(Guildstore2Row, Guildstore2, GuildStore2, GetGuildStore2, Logged)               \
  X(DailytreasureRow, Dailytreasure, DailyTreasure, GetDailyTreasure, Logged)       \
  X(DtrankRow, Dtrank, Dtrank, GetDtrank, Quiet)                                    \
  X(OpenraceRow, Openrace, Openrace, GetOpenrace, Quiet)                            \
  X(MineRow, Mine, Mine, GetMine, Logged)                                           \
  X(MonstersRow, Monsters, Monsters, GetMonster, Logged)                            \
  X(DealerRow, Dealer, Dealer, GetDealer, Logged)                                   \
  X(MinemoveRow, Minemove, Minemove, GetMinemove, Logged)

// The rows by key: null for a key without a row (after the table's own line unless the table is `Quiet`)
// or with a row that does not decode. Rows stay valid while the source lives.
class RecordRows {
public:
  virtual ~RecordRows() = default;
#define CARD_ROW_LOOKUP(Type, Name, Table, Accessor, Miss) virtual const Type* Name(int64_t key) const = 0;
  CARD_ROW_TABLES(CARD_ROW_LOOKUP)
#undef CARD_ROW_LOOKUP
  // The largest keys, which mark the caps (0 for an empty table).
  virtual int64_t ArtpartMaxStupKey() const = 0;
  virtual int64_t ArtpartMaxStrKey() const = 0;
  virtual int64_t ArtadvancedMaxKey() const = 0;
  // The number of Artifact rows.
  virtual std::size_t ArtifactNum() const = 0;
};

// The bag's count of an item, as `GetItem` of the bag gives it.
class CountSource {
public:
  virtual ~CountSource() = default;
  virtual double Count(int64_t id) const = 0;
};

}  // namespace client
