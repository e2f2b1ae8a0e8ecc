// The configuration rows the attribute engine reads, in typed form; `RecordRows` hands them out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/ConfigShapes.h"

namespace client {

// One attribute bonus (an id and its value) and the lists the three row shapes read into.
using AttrPair = AttrValue;
using AttrPairs = PairList;

// A breakthrough entry [id, value] or [id, value, extra] (ids 74 and 94 carry the extra).
struct BreakAttr {
  int64_t id = 0;
  double value = 0;
  std::optional<double> extra;
};

// Four figures in the order life, attack, physical defence, magic defence.
using Quad = std::array<double, 4>;

struct HeroAttrRow {
  int64_t id = 0;
  std::string name;
  int64_t type = 0;
  int64_t sect = 0;
  int64_t wake = 0;
  Quad growfight{};
  std::vector<Quad> attup;  // by grade from 0
};

// A bond's cost as the row gives it.
struct BondCost {
  enum class Kind : uint8_t { List, Number, Invalid };
  Kind kind = Kind::Invalid;
  std::vector<double> ids;  // the list, or the one number
  std::string kindName;     // for an invalid cost: "nil", "string", "boolean" or "table"
};

struct BondRow {
  BondCost cost;
  AttrPairs eff;
  std::string name;
};

struct HeroSkillAttrRow {
  std::vector<BreakAttr> breakeff;
  std::vector<BreakAttr> breakeff2;
  std::array<BondRow, 8> bonds;
};

// Runes of one awakening level: the rune ids of the four slots and the gain of each slot.
struct RuneCost {
  std::vector<double> runes;
  std::vector<double> gains;  // attack, life, physical defence, magic defence
};

// `Gift` (Awaken.json); index 0 is column 1 (hero types 1 and 2), index 1 column 2 (types 3 and 4).
struct GiftRow {
  std::array<std::vector<double>, 2> levelup;  // attack, life, physical defence, magic defence
  std::array<RuneCost, 2> fwcost;
};

struct StateUpRow {
  AttrPairs bonusatt;
};

// One field of a `Resonance` row, [[threshold], pair list]; `present` is false for an absent or empty one.
struct ResonanceField {
  bool present = false;
  double threshold = 0;
  AttrPairs pairs;
};
struct ResonanceRow {
  std::array<ResonanceField, 4> fields;  // equstr, equref, trestr, treref
};

struct MaskAttrRow {
  AttrPairs basic;
  std::vector<double> stratt;  // attack, life, physical defence, magic defence per level
  GatedList bonus;
};

struct LineUpRow {
  std::optional<AttrPair> lineatt;
};

// The wing tables carry, beside what the engine reads, what the wing screens read; `lacks` names each
// field the screens read that the row does not hold or holds in another shape (the engine reads on).
struct WingsRow {
  AttrPairs basic;
  int64_t quality = 0;
  AttrPairs stareff;  // by star from 1
  std::string name;
  std::vector<int64_t> limit;      // by star from 1: the wing level the star needs
  std::vector<int64_t> cost;       // by star from 1: the spare copies the star takes
  std::array<std::string, 6> des;  // the stars' bonus texts ("des1" to "des6"; "" when absent)
  int64_t slot = 0;                // the gem slots the wing opens, as the row gives it
  std::vector<std::string> lacks;
};

struct WingcastRow {
  double att1 = 0, att2 = 0, att3 = 0, att4 = 0;
  int64_t cost = 0;   // god-cast stones for the step to this level
  std::string level;  // the level's display name
  int64_t limit = 0;  // the wing level this level needs
  std::vector<std::string> lacks;
};

// The level columns "att01" to "att23" (life, attack, defence for qualities 3, 4 and 5) and the step's
// cost columns "costa1" to "costc2" (stones, gold for the same qualities); none for a column the row does
// not hold.
struct WingsattRow {
  std::array<std::array<std::optional<double>, 3>, 3> byQuality{};
  std::array<std::array<std::optional<double>, 2>, 3> cost{};
};

struct WinggrowRow {
  AttrPairs skyatt;
  std::vector<double> cost;  // item, count, item, count: fly stones, then gold
  int64_t winglimit = 0;     // the wing level this fly level needs
  std::vector<std::string> lacks;
};

struct GemattRow {
  std::optional<AttrPair> add1, add2;
  std::vector<std::string> lacks;
};

// A statue stage: up to four rewards; fewer entries leave the remaining slots empty. The engine reads only
// `reward`; the statue screen reads the rest, and `lacks` names each of those fields the row lacks or
// holds in another shape.
struct ChainRow {
  std::vector<std::optional<AttrPair>> reward;
  std::string name;
  int64_t quality = 0;            // what the fifth node gives: 0 an item, 3 to 5 the lord's quality
  std::vector<int64_t> cost;      // the war signets of nodes 1 to 5
  std::optional<AttrPair> fifth;  // `rewardadd`'s fifth entry: the item id and its count
  std::vector<std::string> lacks;
};

struct WinginsRow {
  AttrPairs insatt;
  int64_t cost1 = 0;  // engraving stones for the step to this level
  int64_t cost2 = 0;  // gems for that step
  int64_t limit = 0;  // the sum of inlaid gem levels the step needs
  std::vector<std::string> lacks;
};

// The fee of one composition request of gems of a level: (item, count).
struct GemupRow {
  int64_t item = 0;
  int64_t count = 0;
  std::vector<std::string> lacks;
};

// A cell of the wing bag's skill page, found under the cell's number: the wing it shows (its `key`,
// which is not the row key) and the skill text.
struct WinddesRow {
  int64_t wing = 0;
  std::string des;
  std::vector<std::string> lacks;
};

}  // namespace client
