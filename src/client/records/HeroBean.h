// One owned hero, the lord included: growth levels, runes, six gear slots and a wing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "client/records/EquipBean.h"
#include "client/records/HeroAttrSet.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
}

namespace client {

class RecordRows;

struct HeroBean {
  static constexpr std::size_t kRunes = 4;
  static constexpr std::size_t kGear = 6;

  std::optional<int64_t> hid;  // none: an empty battle position or assist slot
  int64_t id = 0;
  int64_t level = 1;
  int64_t grade = 0;
  int64_t fate = 1;
  int64_t fateexp = 0;
  int64_t fateCost = 0;
  int64_t gift = 1;
  std::array<int64_t, kRunes> giftrunes{};
  std::array<EquipBean, kGear> equips{};  // slots 1 to 4 equipment, 5 and 6 treasures
  WingBean wing;
  // The final figures the attribute computation leaves here.
  int64_t hp = 0;
  int64_t atk = 0;
  int64_t pd = 0;
  int64_t md = 0;
  std::optional<int64_t> power;  // none until the first computation
  // The attribute set of the last complete rebuild; none before the first.
  std::optional<HeroAttrSet> attribute;

  bool IsEmpty() const { return !hid.has_value(); }
  // From a wire hero; absent, null or without `hid`: an empty record. Absent growth fields take the
  // values of a new hero (level 1, grade 0, fate 1, gift 1) with their error line.
  static HeroBean New(const host::Json* wire, host::LogSink& sink);
  // The copy a hero moving between the bag and the line-up gets: its pieces copied, no wing, nothing
  // computed.
  static HeroBean Copy(const HeroBean& hero);
  static HeroBean NewBasic(int64_t hid, int64_t id);

  void AddLevel(int64_t n = 1) { level += n; }
  void AddGrade(int64_t n = 1) { grade += n; }
  void AddFate(int64_t n, int64_t exp, int64_t cost);
  // The new awakening level starts with its rune slots empty.
  void AddGift(int64_t n = 1);
  // Rune slot 1 to 4; an occupied slot (or one out of range) keeps what it holds. True when inlaid.
  bool InLayFuWen(host::LogSink& sink, int64_t slot, int64_t rune);

  // Gear slots are 1 to 6. A slot without a piece writes its line and changes nothing.
  bool EquipLevelUp(host::LogSink& sink, int64_t slot, int64_t levels = 1,
                    std::optional<int64_t> fee = std::nullopt);
  bool EquipGradeUp(host::LogSink& sink, int64_t slot, int64_t grades = 1);
  bool EquipAwakeUp(host::LogSink& sink, int64_t slot, int64_t levels, int64_t exp);
  std::optional<EquipBean> UnLoadEquip(host::LogSink& sink, int64_t slot);
  // Into the slot of the piece's `Equipment` row; gives the piece that was there. A piece without a row
  // or with a position outside 1 to 6 is refused with an error line (`refused` set when given).
  std::optional<EquipBean> WearEquip(host::LogSink& sink, const RecordRows& rows, const EquipBean& piece,
                                     bool* refused = nullptr);

  // Gives the previous wing (none when there was none or the call was refused).
  std::optional<WingBean> InstallWing(host::LogSink& sink, const WingBean& newWing);
  std::optional<WingBean> UninstallWing(host::LogSink& sink);
  bool WingLevelUp(host::LogSink& sink, int64_t n = 1);
  bool WingStarUp(host::LogSink& sink, int64_t n = 1);
  bool WingCastUp(host::LogSink& sink, int64_t n = 1);
  bool WingGrowUp(host::LogSink& sink, int64_t n = 1);
  bool WingRebirth(host::LogSink& sink);
  // True and the displaced (or fetched) gem; false when the hero or its wing is missing.
  std::pair<bool, std::optional<int64_t>> WingInlayRuby(host::LogSink& sink, int64_t slot, int64_t gem);
  std::pair<bool, std::optional<int64_t>> WingFetchRuby(host::LogSink& sink, int64_t slot);

private:
  EquipBean* Piece(int64_t slot);
  bool WingReady(host::LogSink& sink, const char* op) const;
};

// A clean copy of hero `id`: a bag hero of that id never grown (level 1, grade 0, fate 1 with no fate
// exp, gift 1) and holding no rune; such copies are what a breakthrough consumes.
bool IsPristineHero(const HeroBean& hero, int64_t id);

}  // namespace client
