// The configuration rows the records read, decoded once into typed form, and the two small interfaces
// through which a record reaches them and the bag's counts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/records/ConfigShapes.h"
#include "host/core/Json.h"

namespace host {
class LogSink;
}

namespace client {

// Costs that a row gives per quality under "cost" + quality (quality 1 to 6).
inline constexpr int64_t kMaxQuality = 6;

struct ArtifactRow {
  int64_t key = 0;
  std::vector<int64_t> parts;
  int64_t quality = 0;
  PairList batt;    // attribute id, base value
  PairList attstr;  // attribute id, growth per level (parallel to `batt`)
  GatedList satt;   // level needed, attribute id, amount
};

struct ArtpartRow {
  int64_t key = 0;  // the part's item id
  int64_t quality = 0;
  EntryList basicatt;
  EntryList stratt;  // growth per level, parallel to `basicatt`
  GatedList advatt;
  std::vector<int64_t> advtag;  // heroes that receive the level-unlocked extras
};

struct ArtpartstupRow {
  int64_t key = 0;  // 8 x star + step + 1
  double attupall = 0;
  std::array<double, kMaxQuality + 1> cost{};  // agate for the next star point, by quality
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
  int64_t hero = 0;  // the legendary hero
};

struct HolyexpRow {
  int64_t key = 0;
  double cost1 = 0;  // exp needed to leave the level
};

struct LegendheroRow {
  int64_t key = 0;
  std::vector<int64_t> wakatt;  // heroes the awakening bonuses reach
  PairList wakeff;              // bonus per awakening level
};

struct MaskSuitRow {
  int64_t key = 0;
  std::vector<int64_t> cost;  // outfits that make the suit
  PairList basic;
  PairList stratt;  // growth per level above 1 of the weakest outfit
};

struct EquipmentRow {
  int64_t key = 0;
  int64_t position = 0;  // gear slot 1 to 6
  PairList base;
  PairList str;
  PairList refine;
  GatedList bonus;
  GatedList bonus2;
  std::vector<int64_t> suit;
  PairList suitadd;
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
std::optional<MaskSuitRow> DecodeMaskSuitRow(const host::Json& row, host::LogSink& sink);
std::optional<EquipmentRow> DecodeEquipmentRow(const host::Json& row, host::LogSink& sink);

// The rows the records read. A lookup of a missing row gives null after the table's own error line (the
// suit table's lookup writes none: the suit walk stops at the first gap). Rows stay valid while the
// source lives.
class RecordRows {
public:
  virtual ~RecordRows() = default;
  virtual const ArtifactRow* Artifact(int64_t key) const = 0;
  virtual const ArtpartRow* Artpart(int64_t key) const = 0;
  virtual const ArtpartstupRow* Artpartstup(int64_t key) const = 0;
  virtual const ArtpartstrRow* Artpartstr(int64_t key) const = 0;
  virtual const ArtadvancedRow* Artadvanced(int64_t key) const = 0;
  // The largest keys, which mark the caps (0 for an empty table).
  virtual int64_t ArtpartMaxStupKey() const = 0;
  virtual int64_t ArtpartMaxStrKey() const = 0;
  virtual int64_t ArtadvancedMaxKey() const = 0;
  virtual const HolyRow* Holy(int64_t key) const = 0;
  virtual const HolyexpRow* Holyexp(int64_t level) const = 0;
  virtual const LegendheroRow* Legendhero(int64_t key) const = 0;
  virtual const MaskSuitRow* MaskSuit(int64_t key) const = 0;
  virtual const EquipmentRow* Equipment(int64_t key) const = 0;
};

// The bag's count of an item, as `GetItem` of the bag gives it.
class CountSource {
public:
  virtual ~CountSource() = default;
  virtual double Count(int64_t id) const = 0;
};

}  // namespace client
