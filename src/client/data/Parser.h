// The configuration tables, read once at start-up from the data folder, and every lookup of their rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/Module.h"
#include "client/data/ConfigRows.h"
#include "client/data/ConfigTable.h"
#include "host/core/SourceLocation.h"

namespace client {

class ParserRows;

// Every table, named as its field of `Parser`, in the order the files are read ("map.json" gives no table).
enum class TableId : uint8_t {
  Items,
  Heroes,
  Chain,
  Chest,
  Daily,
  Equipment,
  EqureCost,
  EqustrCost,
  TrereCost,
  TrestrCost,
  Forhero,
  HeroBreak,
  HeroShop,
  HeroSkills,
  HeroUp,
  Raid,
  Resonance,
  StateUp,
  Team,
  Texp,
  Vip,
  Effects,
  Gift,
  Stars,
  Addtime,
  ArenaRewards,
  SArenaRewards,
  ArenaStore,
  Battlestore,
  Itemstore,
  Summon,
  Rules,
  FireStore,
  FireRaid,
  LineUp,
  Mask,
  MaskCost,
  MaskSuit,
  Tresacker,
  Guild,
  GuildDonate,
  GuildDonatereward,
  Guildraid,
  DailyRaid,
  FuWenRaid,
  GuildStore1,
  GuildStore2,
  Sign,
  Firstrecharge,
  SingleRecharge,
  Totalrecharge,
  Exchange,
  Sale,
  Fund,
  Sevens,
  Campaign,
  GoldTree,
  Scorereward,
  Names,
  Firstseven,
  Newbies,
  Singleforxb,
  Scoreforxb,
  Riders,
  Storeforxb,
  Spendforxb,
  Boxshow,
  DailyTreasure,
  Dtrank,
  Chests,
  Dealer,
  Monsters,
  Recommend,
  Minemove,
  Mine,
  Syslevel,
  TopRank,
  GloryRewards,
  EquAdd,
  Artifact,
  Artpart,
  Artpartstup,
  Openrace,
  Artadvanced,
  Artpartstr,
  Boss,
  BossRank,
  Holy,
  Holyexp,
  Legendhero,
  Leheup,
  Lhwcost,
  Missions,
  Battlecross,
  Gemup,
  Gematt,
  Wings,
  Winggrow,
  Wingins,
  Wingcast,
  Wingsatt,
  Winddes,
};
inline constexpr std::size_t kTableCount = static_cast<std::size_t>(TableId::Winddes) + 1;

// One file of the configuration folder: its name without ".json", and the field it fills.
struct ConfigFile {
  std::string_view file;
  std::string_view field;
  std::optional<TableId> table;  // nothing for "map", which fills `MapPath` and `MapBirth`
};

class Parser : public Module {
public:
  explicit Parser(Client& c);
  ~Parser() override;

  // Reads the 103 files in their fixed order; each is read only once the one before it is stored. A file
  // that cannot be read or decoded writes its error line, the files after it are not read, and the
  // result is false: the boot stops there.
  bool Initialize();
  // Store-review mode: puts "Heroes1.json", "Items1.json" and "Heroskills1.json" in place of `Heroes`,
  // `Items` and `HeroSkills`. All three are read first; when one cannot be read its line is written and
  // none is replaced (a half-replaced set would mix review and normal rows).
  bool Reload();

  static const std::array<ConfigFile, 103>& Files();
  // Files read and stored by the last `Initialize`, counted in load order.
  std::size_t TablesRead() const { return tablesRead_; }
  // The file that stopped the last `Initialize`; empty when it read them all.
  const std::string& FailedFile() const { return failedFile_; }
  // Where the files are read from: the writable data folder's "configs/".
  std::string ConfigFolder() const;

  const ConfigTable& Table(TableId id) const { return *tables_[static_cast<std::size_t>(id)]; }
  // A table by its field name ("HeroSkills", "Gift"); null for a name that is not a table.
  const ConfigTable* Field(std::string_view name) const;

  // Tables that screens read whole.
  const ConfigTable& Heroes() const { return Table(TableId::Heroes); }
  const ConfigTable& Items() const { return Table(TableId::Items); }
  const ConfigTable& Vip() const { return Table(TableId::Vip); }
  const ConfigTable& Gift() const { return Table(TableId::Gift); }
  const ConfigTable& Equipment() const { return Table(TableId::Equipment); }
  const ConfigTable& EqustrCost() const { return Table(TableId::EqustrCost); }
  const ConfigTable& EqureCost() const { return Table(TableId::EqureCost); }
  const ConfigTable& Mask() const { return Table(TableId::Mask); }
  const ConfigTable& MaskSuit() const { return Table(TableId::MaskSuit); }
  const ConfigTable& Artifact() const { return Table(TableId::Artifact); }
  const ConfigTable& GuildStore1() const { return Table(TableId::GuildStore1); }
  const ConfigTable& Openrace() const { return Table(TableId::Openrace); }
  const ConfigTable& Dtrank() const { return Table(TableId::Dtrank); }
  const ConfigTable& Forhero() const { return Table(TableId::Forhero); }
  const ConfigTable& GloryRewards() const { return Table(TableId::GloryRewards); }
  const ConfigTable& Missions() const { return Table(TableId::Missions); }

  // The mine map's two cell sets, and each hero's relics (the keys of the `Holy` rows listing the hero
  // in `addhero`, rows taken in ascending key order).
  const std::set<int64_t>& MapPath() const { return mapPath_; }
  const std::set<int64_t>& MapBirth() const { return mapBirth_; }
  const std::map<int64_t, std::vector<int64_t>>& HeroMapHolys() const { return heroMapHolys_; }

  // Row accessors: the row under the id's text, or nothing with the accessor's error line (a few write
  // none). `at` is where the lookup was made, for the error line.
  using Found = std::optional<ConfigRow>;
  using Site = host::SourceLocation;
  Found GetItem(const ConfigKey& id, Site at = Site::current()) const;
  // An item's or a hero's `quality`, 0 when the id has no row. `Miss::Quiet` writes nothing then (what
  // is computed again at every change); `Miss::Line` writes the accessor's error line.
  enum class Miss { Quiet, Line };
  int64_t ItemQuality(int64_t id, Miss miss = Miss::Quiet, Site at = Site::current()) const;
  int64_t HeroQuality(int64_t id, Miss miss = Miss::Quiet, Site at = Site::current()) const;
  Found GetHero(const ConfigKey& id, Site at = Site::current()) const;
  Found GetChain(const ConfigKey& id, Site at = Site::current()) const;
  Found GetChest(const ConfigKey& id, Site at = Site::current()) const;
  Found GetDaily(const ConfigKey& id, Site at = Site::current()) const;
  Found GetEquipment(const ConfigKey& id, Site at = Site::current()) const;
  Found GetEqureCost(const ConfigKey& id, Site at = Site::current()) const;
  Found GetEqustrCost(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTrereCost(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTrestrCost(const ConfigKey& id, Site at = Site::current()) const;
  Found GetForhero(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHeroBreak(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHeroShop(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHeroSkill(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHeroUp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetRaid(const ConfigKey& id, Site at = Site::current()) const;
  Found GetResonance(const ConfigKey& id, Site at = Site::current()) const;
  Found GetStateUp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTeam(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTexp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetVip(const ConfigKey& id, Site at = Site::current()) const;
  Found GetEffect(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGift(const ConfigKey& id, Site at = Site::current()) const;
  Found GetStars(const ConfigKey& id, Site at = Site::current()) const;
  Found GetAddTime(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArenaReward(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSArenaReward(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArenaStore(const ConfigKey& id, Site at = Site::current()) const;
  Found GetBattleStore(const ConfigKey& id, Site at = Site::current()) const;
  Found GetItemStore(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSummon(const ConfigKey& id, Site at = Site::current()) const;
  Found GetRules(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFireStore(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFireRaid(const ConfigKey& id, Site at = Site::current()) const;
  Found GetLineUp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMask(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMaskCost(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMaskSuit(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTresacker(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuild(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuildDonate(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuildDonatereward(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuildraid(const ConfigKey& id, Site at = Site::current()) const;
  Found GetDailyRaid(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFuwenRaid(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuildStore1(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGuildStore2(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSign(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFirstrecharge(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSingleRecharge(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTotalrecharge(const ConfigKey& id, Site at = Site::current()) const;
  Found GetExchange(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSale(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFund(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSevens(const ConfigKey& id, Site at = Site::current()) const;
  Found GetCampaign(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGoldTree(const ConfigKey& id, Site at = Site::current()) const;
  Found GetScorereward(const ConfigKey& id, Site at = Site::current()) const;
  Found GetName(const ConfigKey& id, Site at = Site::current()) const;
  Found GetFirstseven(const ConfigKey& id, Site at = Site::current()) const;
  Found GetNewbie(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSingleforxb(const ConfigKey& id, Site at = Site::current()) const;
  Found GetScoreforxb(const ConfigKey& id, Site at = Site::current()) const;
  Found GetStoreforxb(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSpendforxb(const ConfigKey& id, Site at = Site::current()) const;
  Found GetBoxshow(const ConfigKey& id, Site at = Site::current()) const;
  Found GetDailyTreasure(const ConfigKey& id, Site at = Site::current()) const;
  Found GetDtrank(const ConfigKey& id, Site at = Site::current()) const;
  Found GetChests(const ConfigKey& id, Site at = Site::current()) const;
  Found GetDealer(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMonster(const ConfigKey& id, Site at = Site::current()) const;
  Found GetRecommend(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMinemove(const ConfigKey& id, Site at = Site::current()) const;
  Found GetMine(const ConfigKey& id, Site at = Site::current()) const;
  Found GetSyslevel(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTopRank(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGloryRewards(const ConfigKey& id, Site at = Site::current()) const;
  Found GetEquAdd(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArtifact(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArtpart(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArtpartstup(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArtpartstr(const ConfigKey& id, Site at = Site::current()) const;
  Found GetArtadvanced(const ConfigKey& id, Site at = Site::current()) const;
  Found GetOpenrace(const ConfigKey& id, Site at = Site::current()) const;
  Found GetBoss(const ConfigKey& id, Site at = Site::current()) const;
  Found GetBossRank(const ConfigKey& id, Site at = Site::current()) const;
  Found GetLegendHero(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHoly(const ConfigKey& id, Site at = Site::current()) const;
  Found GetHolyExp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetLegendHeroUp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetAwakenUp(const ConfigKey& id, Site at = Site::current()) const;
  Found GetTask(const ConfigKey& id, Site at = Site::current()) const;
  Found GetBattlecross(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGemup(const ConfigKey& id, Site at = Site::current()) const;
  Found GetGematt(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWings(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWinggrow(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWingins(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWingcast(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWingsatt(const ConfigKey& id, Site at = Site::current()) const;
  Found GetWingDes(const ConfigKey& id, Site at = Site::current()) const;

  // Derived queries.
  bool IsItemExist(const ConfigKey& id) const { return Table(TableId::Items).Contains(id); }
  // The greatest `key` of `Vip` (0 for an empty table).
  int64_t GetMaxVip() const;
  // The greatest n with the tutorial steps "1" to "n" all present.
  int64_t GetNewbieMaxStep() const;
  bool IsExistNewbie(const ConfigKey& id, Site at = Site::current()) const;
  const ConfigTable& GetAllSyslevel() const { return Table(TableId::Syslevel); }
  bool IsExistSyslevel(const ConfigKey& level, Site at = Site::current()) const;
  // The `key`s of `Syslevel` at or above the level, ascending, at most three.
  std::optional<std::vector<int64_t>> GetNextThreeSyslevel(const ConfigKey& level,
                                                           Site at = Site::current()) const;
  // Counted or compared once, then kept: these tables are never replaced after the boot.
  std::size_t GetArtifactNum() const;
  const ConfigTable& GetArtifacts() const { return Table(TableId::Artifact); }
  int64_t GetArtpartMaxStupKey() const;
  int64_t GetArtpartMaxStrKey() const;
  int64_t GetArtadvancedMaxKey() const;
  // The cell as a number when it is in the set; a value that is no number writes the error line.
  std::optional<int64_t> GetMapPath(const ConfigKey& cell, Site at = Site::current()) const;
  std::optional<int64_t> GetMapBirth(const ConfigKey& cell, Site at = Site::current()) const;
  const std::set<int64_t>& GetMapBirths() const { return mapBirth_; }
  std::optional<std::vector<int64_t>> GetHeroMapHolys(const ConfigKey& heroId) const;

  // The light rows of heroes, items and outfits that the shared helpers read, from these tables.
  const ConfigRows& Rows() const { return rows_; }
  // The typed rows of the records and the attribute engine, each decoded once (data/TableRows.h).
  const ParserRows& Records() const { return *records_; }

private:
  class LightRows final : public ConfigRows {
  public:
    explicit LightRows(const Parser& parser) : parser_(parser) {}
    std::optional<HeroRow> GetHero(int64_t id) const override;
    std::optional<ItemRow> GetItem(int64_t id) const override;
    std::optional<MaskRow> GetMask(int64_t id) const override;

  private:
    const Parser& parser_;
  };

  // For the accessors that write no line.
  static constexpr std::string_view kSilent{};
  Found Row(TableId table, const ConfigKey& id, std::string_view errorLine, const Site& at) const;
  void Clear();
  void StoreMap(const host::Json& doc, const std::string& path);
  void BuildHeroMapHolys();
  int64_t MaxKey(TableId table) const;

  std::array<std::shared_ptr<const ConfigTable>, kTableCount> tables_;
  std::size_t tablesRead_ = 0;
  std::string failedFile_;
  std::set<int64_t> mapPath_;
  std::set<int64_t> mapBirth_;
  std::map<int64_t, std::vector<int64_t>> heroMapHolys_;
  mutable std::optional<std::size_t> ArtifactTotalKeys;
  mutable std::optional<int64_t> ArtpartstupMaxKey;
  mutable std::optional<int64_t> ArtpartstrMaxKey;
  mutable std::optional<int64_t> ArtadvancedMaxKey;
  LightRows rows_{*this};
  std::unique_ptr<ParserRows> records_;
};

}  // namespace client
