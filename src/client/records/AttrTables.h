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

struct WingsRow {
  AttrPairs basic;
  int64_t quality = 0;
  AttrPairs stareff;  // by star from 1
};

struct WingcastRow {
  double att1 = 0, att2 = 0, att3 = 0, att4 = 0;
};

// The level columns "att01" to "att23" (life, attack, defence for qualities 3, 4 and 5); none for a
// column the row does not hold.
struct WingsattRow {
  std::array<std::array<std::optional<double>, 3>, 3> byQuality{};
};

struct WinggrowRow {
  AttrPairs skyatt;
};

struct GemattRow {
  std::optional<AttrPair> add1, add2;
};

// A statue stage: up to four rewards; fewer entries leave the remaining slots empty.
struct ChainRow {
  std::vector<std::optional<AttrPair>> reward;
};

struct WinginsRow {
  AttrPairs insatt;
};

}  // namespace client
