// The configuration rows of the player-state records, decoded once.
#include "client/data/RecordTables.h"

#include "client/data/Parser.h"

namespace client {

template <class Row, class Decode>
const Row* RecordTables::Lookup(Cache<Row>& cache, int64_t key, const std::optional<ConfigRow>& found,
                                Decode decode) const {
  if (!found) return nullptr;
  std::unique_ptr<const Row> row;
  if (auto decoded = decode(found->ToJson(), sink_)) row = std::make_unique<const Row>(std::move(*decoded));
  return cache.emplace(key, std::move(row)).first->second.get();
}

// A cached row (or a row known not to decode) answers at once; otherwise the table's accessor looks it up
// and writes its own line when it is missing.
#define CARD_RECORD_ROW(Type, Name, cache, accessor, decode)                   \
  const Type* RecordTables::Name(int64_t key) const {                          \
    if (auto it = cache.find(key); it != cache.end()) return it->second.get(); \
    return Lookup(cache, key, parser_.accessor(key), decode);                  \
  }

CARD_RECORD_ROW(ArtifactRow, Artifact, artifact_, GetArtifact, DecodeArtifactRow)
CARD_RECORD_ROW(ArtpartRow, Artpart, artpart_, GetArtpart, DecodeArtpartRow)
CARD_RECORD_ROW(ArtpartstupRow, Artpartstup, artpartstup_, GetArtpartstup, DecodeArtpartstupRow)
CARD_RECORD_ROW(ArtpartstrRow, Artpartstr, artpartstr_, GetArtpartstr, DecodeArtpartstrRow)
CARD_RECORD_ROW(ArtadvancedRow, Artadvanced, artadvanced_, GetArtadvanced, DecodeArtadvancedRow)
CARD_RECORD_ROW(HolyRow, Holy, holy_, GetHoly, DecodeHolyRow)
CARD_RECORD_ROW(HolyexpRow, Holyexp, holyexp_, GetHolyExp, DecodeHolyexpRow)
CARD_RECORD_ROW(LegendheroRow, Legendhero, legendhero_, GetLegendHero, DecodeLegendheroRow)
CARD_RECORD_ROW(EquipmentRow, Equipment, equipment_, GetEquipment, DecodeEquipmentRow)
#undef CARD_RECORD_ROW

// The suit walk reads the table directly and stops at the first gap, so a missing suit writes no line.
const MaskSuitRow* RecordTables::MaskSuit(int64_t key) const {
  if (auto it = maskSuit_.find(key); it != maskSuit_.end()) return it->second.get();
  return Lookup(maskSuit_, key, parser_.Table(TableId::MaskSuit).Find(key), DecodeMaskSuitRow);
}

int64_t RecordTables::ArtpartMaxStupKey() const { return parser_.GetArtpartMaxStupKey(); }
int64_t RecordTables::ArtpartMaxStrKey() const { return parser_.GetArtpartMaxStrKey(); }
int64_t RecordTables::ArtadvancedMaxKey() const { return parser_.GetArtadvancedMaxKey(); }

}  // namespace client
