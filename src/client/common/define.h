// The shared constants of the whole client: item ids and caps, fragment and price tables, code tables,
// the level gates with their `Judge`, the build's version record and the probe for optional host methods.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/Module.h"

namespace client {

// Tables keyed by quality name: "blue" is quality 2, "purple" 3, "orange" 4, "red" 5, "nuu" 6
// (iridescent); quality 1 (green) has no entry in them.
std::optional<std::string_view> QualityName(int64_t quality);

// Item ids of currencies and materials (`n_` and four keys without prefix), caps of growth lines (`max`).
namespace GameConst {
inline constexpr int64_t n_integral = 1;      // weekly-tournament points (its shop's currency)
inline constexpr int64_t n_ice = 2;           // fragments of the otherworld-invasion event
inline constexpr int64_t n_holy = 3;          // relic-summon currency
inline constexpr int64_t n_warriorCoin = 5;   // warrior coins (cross-server arena, ladder, warrior store)
inline constexpr int64_t n_statue = 6;        // treasure-hunt event coins
inline constexpr int64_t n_cangbaotu = 7;     // treasure maps of the treasure-hunt event
inline constexpr int64_t n_huntTreasure = 8;  // hunt tickets of the treasure-hunt event
inline constexpr int64_t n_score = 9;         // treasure-hunt event score
inline constexpr int64_t n_gem = 10;          // gems
// Not items, though they share the prefix: the legendary-hero level that triggers the relic-linked skill,
// and the breakthrough grade from which the fourth skill is active.
inline constexpr int64_t n_armSkill = 10;
inline constexpr int64_t n_grade = 10;
inline constexpr int64_t n_gold = 11;                   // gold
inline constexpr int64_t n_contribute = 12;             // guild contribution
inline constexpr int64_t n_soulChip = 13;               // soul chips (hero-store currency)
inline constexpr int64_t n_lordExp = 14;                // lord exp
inline constexpr int64_t n_energy = 15;                 // energy
inline constexpr int64_t n_flushSoul = 16;              // hero-store refresh tokens
inline constexpr int64_t n_honor = 17;                  // honour (arena shop currency)
inline constexpr int64_t n_prestige = 18;               // prestige (tower shop currency)
inline constexpr int64_t n_warSignet = 19;              // war signets (war-god statue growth)
inline constexpr int64_t n_fashionElite = 20;           // outfit essence
inline constexpr int64_t n_advFashionElite = 21;        // advanced outfit essence
inline constexpr int64_t n_nuuElite = 24;               // iridescent outfit essence
inline constexpr int64_t n_smallStone = 30;             // small equipment refine stone
inline constexpr int64_t n_middleStone = 31;            // middle equipment refine stone
inline constexpr int64_t n_advStone = 32;               // advanced equipment refine stone
inline constexpr int64_t n_bestStone = 33;              // best equipment refine stone
inline constexpr int64_t giftStone = 40;                // awakening stones
inline constexpr int64_t gradeStone = 50;               // breakthrough stones
inline constexpr int64_t n_nuuheroelite = 59;           // iridescent hero essence (read by no module)
inline constexpr int64_t n_redheroelite = 61;           // red hero essence
inline constexpr int64_t fateStone = 70;                // fate stones (the realm growth line)
inline constexpr int64_t n_treStone = 71;               // treasure refine stones
inline constexpr int64_t n_treasureNineDiscount = 72;   // treasure-hunt coupon, 10 % off
inline constexpr int64_t n_treasureEightDiscount = 73;  // treasure-hunt coupon, 20 % off
inline constexpr int64_t n_sliverNotBattle = 92;        // silver truce token (treasure robbing)
inline constexpr int64_t n_goldNotBattle = 93;          // gold truce token (treasure robbing)
inline constexpr int64_t n_artifactbest = 100;          // artifact essence
inline constexpr int64_t n_moldstone = 101;             // artifact-part growth material
inline constexpr int64_t n_agate = 102;                 // agate (artifact growth material)
inline constexpr int64_t n_runecrystal = 103;           // artifact-part growth material
inline constexpr int64_t n_eyesOfSeer = 104;            // artifact-summon item
inline constexpr int64_t n_wingUpStone = 110;           // wing level-up stones
inline constexpr int64_t n_gemFuse = 111;               // wing-gem fusion material
inline constexpr int64_t n_wingFlyStone = 112;          // wing fly stones
inline constexpr int64_t n_wingGodCast = 113;           // wing god-cast material
inline constexpr int64_t n_wingEngrave = 114;           // wing engraving material
inline constexpr int64_t gradeJade = 150;               // breakthrough jade
inline constexpr int64_t n_orangeWakeStone = 155;       // orange equipment awakening stone
inline constexpr int64_t n_redWakeStone = 156;          // red equipment awakening stone
inline constexpr int64_t n_energyDrug = 6001;           // energy drug
inline constexpr int64_t maxAwake = 51;                 // hero awakening level cap
inline constexpr int64_t maxGift = 26;  // not a cap: the awakening level from which a hero counts as awakened
inline constexpr int64_t maxChain = 23;           // number of war-god statues
inline constexpr int64_t maxEnergy = 30;          // full energy (arena screens mark themselves from here)
inline constexpr int64_t maxEquAwake = 20;        // equipment awakening stars cap
inline constexpr int64_t maxEquGrade = 100;       // equipment refine cap
inline constexpr int64_t maxEquStrong = 2000;     // equipment strengthen cap
inline constexpr int64_t maxFashionStrong = 400;  // outfit strengthen cap
inline constexpr int64_t maxFate = 60;            // fate cap
inline constexpr int64_t maxGrade = 16;           // hero breakthrough cap
inline constexpr int64_t maxGroupScene = 72;      // guild-raid stages
inline constexpr int64_t maxLineUp = 15;          // formation position level cap
inline constexpr int64_t maxLordLv = 151;         // lord level cap (read by no module)
inline constexpr int64_t maxScene = 84;           // tower scenes
inline constexpr int64_t maxTreGrade = 20;        // treasure refine cap
inline constexpr int64_t maxTreStrong = 150;      // treasure strengthen cap
inline constexpr int64_t maxVip = 15;             // highest VIP level
inline constexpr int64_t maxWingFly = 14;         // wing fly cap
inline constexpr int64_t maxWingGod = 109;        // wing god-cast cap
inline constexpr int64_t maxWingKe = 21;          // wing engraving cap
inline constexpr int64_t maxWingUp = 300;         // wing level cap
}  // namespace GameConst

// A table keyed by quality name; a quality without an entry gives nothing.
struct QualityTable {
  std::optional<int64_t> blue, purple, orange, red, nuu;
  constexpr std::optional<int64_t> ByQuality(int64_t quality) const {
    switch (quality) {
      case 2:
        return blue;
      case 3:
        return purple;
      case 4:
        return orange;
      case 5:
        return red;
      case 6:
        return nuu;
      default:
        return std::nullopt;
    }
  }
};

// Hero fragments that make one hero.
inline constexpr QualityTable HeroCombine{10, 40, 80, 150, 180};
// Equipment fragments that make one piece.
inline constexpr QualityTable EquipCombine{20, 32, 40, 60, std::nullopt};
// Rune fragments that make one rune.
inline constexpr QualityTable RuneCombine{20, 30, 40, 60, std::nullopt};
// Awakening exp of one equipment fragment (a whole piece gives it times its EquipCombine count).
inline constexpr QualityTable EquipAwakeExp{std::nullopt, 3, 100, 2500, std::nullopt};

// The two exp treasures: item id and the strengthen exp each gives.
struct ExpTreasure {
  int64_t id;
  int64_t exp;
};
namespace ExpTreId {
inline constexpr ExpTreasure low{22, 2500};
inline constexpr ExpTreasure adv{23, 10000};
}  // namespace ExpTreId

// Breakthrough grades of the name marks: below 7 none, 7 to 9 the holy mark, 10 and up the god mark.
namespace HeroNameFx {
inline constexpr int64_t holy = 7;
inline constexpr int64_t god = 10;
}  // namespace HeroNameFx

// Summon prices in gems: middle single and ten, advanced single and ten.
namespace LottoPrice {
inline constexpr int64_t base = 3000;
inline constexpr int64_t ten = 28000;
inline constexpr int64_t advBase = 5380;
inline constexpr int64_t advTen = 50000;
}  // namespace LottoPrice

// Item ids of the primary and the middle summon tickets.
namespace LottoPropId {
inline constexpr int64_t small = 90;
inline constexpr int64_t middle = 91;
}  // namespace LottoPropId

// Texts of a hero's six gear slots (1-4 equipment, 5-6 treasures); "" for any other slot.
constexpr std::string_view EquipPosName(int64_t slot) {
  constexpr std::array<std::string_view, 6> kNames{"武器", "頭部", "戒指", "衣服", "攻擊寶物", "防御寶物"};
  return slot >= 1 && slot <= 6 ? kNames[static_cast<std::size_t>(slot - 1)] : std::string_view();
}

// A range of ids, both ends included.
struct IdRange {
  int64_t first;
  int64_t last;
  constexpr bool Contains(int64_t id) const { return id >= first && id <= last; }
};
// The four treasure groups: first and last whole treasure id of each.
inline constexpr std::array<IdRange, 4> TreasuresScope{
    {{20010, 20040}, {20110, 20140}, {20210, 20240}, {20310, 20340}}};
// Hero id ranges (read by no module).
inline constexpr std::array<IdRange, 6> heroesScope{
    {{50010, 50200}, {50210, 50440}, {60010, 60320}, {70010, 70360}, {80010, 80230}, {81010, 81220}}};

// Monthly and yearly card prices (read by no module).
namespace MonCard {
inline constexpr int64_t small = 2500;
inline constexpr int64_t big = 5000;
inline constexpr int64_t year = 9800;
}  // namespace MonCard

// Which log levels a debug build prints (read by no module).
namespace Debug {
inline constexpr bool error = true;
inline constexpr bool log = true;
inline constexpr bool warn = false;
}  // namespace Debug

// Analytics event names passed to OnTDCustomEvent of MySDK.
namespace TDEventID {
inline constexpr std::string_view HeroSkinGet = "英雄皮膚獲得";
inline constexpr std::string_view RedHeroGet = "紅色英雄獲得";
inline constexpr std::string_view RuneSceneReset = "符文副本重置";
inline constexpr std::string_view UseGem = "鉆石消耗";
}  // namespace TDEventID

// Code tables: the numbers travel in events and calls between modules.
enum class BattleType : int {
  SceneBattle = 0,   // idle stage
  NormalBattle = 1,  // stage boss, mine-map monster, rune dungeon
  ArenaBattle = 2,
  ExpeditionBattle = 3,  // the tower
  TreasureBattle = 4,    // treasure robbing
  DailysceneBattle = 5,
  GroupBattle = 6,  // guild raid
  CrossArenaBattle = 7,
  DanBattle = 8,     // ladder
  RecordBattle = 9,  // replay
};

// The kind of a view model.
enum class ViewType : int { ITEM = 1, EQUIP = 2, WING = 3, FASHION = 4, HERO = 5, PLAYER = 6 };

// Argument of "Promote_Battle_Hero".
enum class PromoteHero : int { level = 1, grade = 2, fate = 3, gift = 4, inlayRune = 5 };
// Argument of "Change_Battle_Hero".
enum class ChangeHero : int { toBattle = 1, replace = 2 };
// Argument of "Promote_Battle_Equip".
enum class PromoteEquip : int { equipStr = 1, equipGra = 2, treasureStr = 3, treasureGra = 4 };
// Argument of "Change_Battle_Equip".
enum class ChangeEquip : int { equipToBattle = 1, equipUnload = 2, treasureToBattle = 3, treasureUnload = 4 };

// The lord levels that open features, and the gate screens pass before opening one.
class LevelLimit : public Module {
public:
  explicit LevelLimit(Client& c) : Module(c) {}

  static constexpr int64_t HeroUp = 3;            // hero level-up
  static constexpr int64_t LottoMiddle = 5;       // middle summon
  static constexpr int64_t Breakout = 7;          // hero breakthrough
  static constexpr int64_t HangUpSpeed = 13;      // idle speed-up
  static constexpr int64_t Arena = 15;            // arena and its honour shop
  static constexpr int64_t Equip = 19;            // equipment and treasure growth pages
  static constexpr int64_t Fireraid = 21;         // the tower and its prestige shop
  static constexpr int64_t Treasureraid = 25;     // treasure robbing
  static constexpr int64_t Chain = 28;            // war-god statue
  static constexpr int64_t Guild = 30;            // guilds
  static constexpr int64_t LottoAdvanced = 30;    // advanced summon
  static constexpr int64_t Battle = 32;           // world mine map
  static constexpr int64_t Dailyscene = 35;       // daily dungeons
  static constexpr int64_t Horoscope = 40;        // star platform
  static constexpr int64_t Ambit = 50;            // hero fate (the realm tab)
  static constexpr int64_t Fashion = 55;          // outfits
  static constexpr int64_t BossBattle = 60;       // world boss
  static constexpr int64_t FormationStrong = 60;  // formation position upgrades
  static constexpr int64_t MysteriousTre = 62;    // mysterious-treasure event
  static constexpr int64_t Awake = 65;            // hero awakening
  static constexpr int64_t CrossArena = 68;       // cross-server arena
  static constexpr int64_t Runescene = 70;        // rune dungeon
  static constexpr int64_t DailyTask = 75;        // war academy
  static constexpr int64_t Artifact = 80;         // artifacts
  static constexpr int64_t EquipAwake = 80;       // equipment awakening
  static constexpr int64_t Most = 80;             // weekly tournament
  static constexpr int64_t Holys = 90;            // relics and the legendary hero
  static constexpr int64_t Wing = 100;            // wings

  static constexpr std::size_t kCount = 28;
  static const std::array<std::pair<std::string_view, int64_t>, kCount>& Entries();
  // The level of a feature by its name; nothing for a name that is not a feature.
  static std::optional<int64_t> Find(std::string_view name);

  // True when the lord has reached the feature's level; otherwise a toast naming the level and false.
  // A name that is no feature gives an error line, no toast and false.
  bool Judge(std::string_view name);
};

// The build's settings record: `check` is false at load; the login screen's bulletin read fills the rest.
class GameVersion : public Module {
public:
  explicit GameVersion(Client& c) : Module(c) {}

  bool check = false;       // store-review mode; only ever goes from false to true
  std::string bundleId;     // the application identifier
  std::string version;      // the application version
  std::string loginFlag;    // the channel flag of MySDK: "marovel", "overseas", else the account build
  std::string channelFlag;  // on "overseas" builds: "pestrin" or "quick"
  std::string payFlag;      // "default" on every build
  std::string webUrl;       // the login-centre address
};

// Whether the host offers optional operations. Each answer is asked of the host once and then kept.
class Reflection : public Module {
public:
  explicit Reflection(Client& c) : Module(c) {}

  std::string GetHostResources();
  bool ExistHostResourcesInitResidentBundles();
  std::string GetMySDK();
  bool ExistMySDKSetKeyDataLogin();
  bool ExistMySDKSetKeyDataCharge();
  bool ExistMySDKSetKeyDataVip();

private:
  bool ExistMySDK(std::optional<bool>& answer, std::string_view method);

  std::optional<std::string> hostResources_;
  std::optional<std::string> mySDK_;
  std::optional<bool> initResidentBundles_;
  std::optional<bool> setKeyDataLogin_;
  std::optional<bool> setKeyDataCharge_;
  std::optional<bool> setKeyDataVip_;
};

}  // namespace client
