// Typed rows of the attribute engine decoded from their JSON once, at first use, and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "client/records/AttrTables.h"
#include "host/core/Json.h"

namespace client {

// The tables the engine reads, in the order of `AttrTables`.
enum class AttrTable : uint8_t {
  Heroes,
  HeroSkills,
  Gift,
  StateUp,
  Equipment,
  Resonance,
  Mask,
  LineUp,
  Wings,
  Wingcast,
  Wingsatt,
  Winggrow,
  Gematt,
  Chain,
  Wingins,
};
inline constexpr std::size_t kAttrTableCount = static_cast<std::size_t>(AttrTable::Wingins) + 1;

// Where the JSON rows come from. `Row` gives a copy of the row, or nothing; a miss writes the table's
// own error line unless `silent`.
class AttrRowSource {
public:
  virtual ~AttrRowSource() = default;
  virtual std::optional<host::Json> Row(AttrTable table, int64_t key, bool silent) const = 0;
};

// Each decoder reads what the engine needs and never throws; a malformed field reads as empty.
HeroAttrRow DecodeHeroAttrRow(const host::Json& row);
HeroSkillAttrRow DecodeHeroSkillAttrRow(const host::Json& row);
GiftRow DecodeGiftRow(const host::Json& row);
StateUpRow DecodeStateUpRow(const host::Json& row);
GearAttrRow DecodeGearAttrRow(const host::Json& row);
ResonanceRow DecodeResonanceRow(const host::Json& row);
MaskAttrRow DecodeMaskAttrRow(const host::Json& row);
LineUpRow DecodeLineUpRow(const host::Json& row);
WingsRow DecodeWingsRow(const host::Json& row);
WingcastRow DecodeWingcastRow(const host::Json& row);
WingsattRow DecodeWingsattRow(const host::Json& row);
WinggrowRow DecodeWinggrowRow(const host::Json& row);
GemattRow DecodeGemattRow(const host::Json& row);
ChainRow DecodeChainRow(const host::Json& row);
WinginsRow DecodeWinginsRow(const host::Json& row);

// `AttrTables` over a row source: every row decoded on its first lookup and kept for the source's life.
class CachedAttrTables final : public AttrTables {
public:
  explicit CachedAttrTables(const AttrRowSource& source) : source_(source) {}

  const HeroAttrRow* Hero(int64_t id) const override;
  const HeroSkillAttrRow* HeroSkill(int64_t id) const override;
  const GiftRow* Gift(int64_t level) const override;
  const StateUpRow* StateUp(int64_t fate) const override;
  const GearAttrRow* Equipment(int64_t id) const override;
  const ResonanceRow* Resonance(int64_t key) const override;
  const MaskAttrRow* Mask(int64_t id) const override;
  const LineUpRow* LineUp(int64_t position) const override;
  const WingsRow* Wings(int64_t id) const override;
  const WingcastRow* Wingcast(int64_t cast) const override;
  const WingsattRow* Wingsatt(int64_t level) const override;
  const WinggrowRow* Winggrow(int64_t grow) const override;
  const GemattRow* Gematt(int64_t id) const override;
  const ChainRow* Chain(int64_t stage) const override;
  const WinginsRow* Wingins(int64_t level) const override;

  // Forgets every decoded row (after the source's tables were replaced); attribute sets that point at rows
  // (the bonds of `gkInfo`) must be rebuilt after it.
  void Clear();

private:
  // Rows by key. Keys below 131072 (levels, stages, item and hero ids) are also indexed in pages of
  // 1024 made on first use, so the engine's lookups are two indexes rather than a hash search.
  template <class RowT>
  struct Cache {
    static constexpr int64_t kPage = 1024;
    static constexpr int64_t kPages = 128;
    enum class State : uint8_t { Unknown, Found, Missing };
    struct Page {
      std::array<const RowT*, kPage> rows{};
      std::array<State, kPage> state{};
    };
    std::unordered_map<int64_t, std::unique_ptr<const RowT>> rows;  // owns every decoded row
    std::array<std::unique_ptr<Page>, kPages> pages;
    static bool Paged(int64_t key) { return key >= 0 && key < kPage * kPages; }
    void clear() {
      rows.clear();
      for (auto& page : pages) page.reset();
    }
  };
  template <class RowT, class Decode>
  const RowT* Lookup(Cache<RowT>& cache, AttrTable table, int64_t key, Decode decode,
                     bool silent = false) const;

  const AttrRowSource& source_;
  mutable Cache<HeroAttrRow> heroes_;
  mutable Cache<HeroSkillAttrRow> heroSkills_;
  mutable Cache<GiftRow> gift_;
  mutable Cache<StateUpRow> stateUp_;
  mutable Cache<GearAttrRow> equipment_;
  mutable Cache<ResonanceRow> resonance_;
  mutable Cache<MaskAttrRow> mask_;
  mutable Cache<LineUpRow> lineUp_;
  mutable Cache<WingsRow> wings_;
  mutable Cache<WingcastRow> wingcast_;
  mutable Cache<WingsattRow> wingsatt_;
  mutable Cache<WinggrowRow> winggrow_;
  mutable Cache<GemattRow> gematt_;
  mutable Cache<ChainRow> chain_;
  mutable Cache<WinginsRow> wingins_;
};

}  // namespace client
