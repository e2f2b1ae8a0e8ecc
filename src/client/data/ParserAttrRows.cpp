// Rows of the attribute engine through the configuration accessors, so a missing row writes the
// accessor's own line.
#include "client/data/ParserAttrRows.h"

#include "client/data/Parser.h"

namespace client {

std::optional<host::Json> ParserAttrRows::Row(AttrTable table, int64_t key, bool silent) const {
  const Parser& p = parser_;
  Parser::Found row;
  switch (table) {
    case AttrTable::Heroes:
      row = p.GetHero(key);
      break;
    case AttrTable::HeroSkills:
      row = p.GetHeroSkill(key);
      break;
    case AttrTable::Gift:
      row = p.GetGift(key);
      break;
    case AttrTable::StateUp:
      row = p.GetStateUp(key);
      break;
    case AttrTable::Equipment:
      row = p.GetEquipment(key);
      break;
    // The strengthen-master walk looks one row past the last by design: no line for that.
    case AttrTable::Resonance:
      row = silent ? p.Table(TableId::Resonance).Find(key) : p.GetResonance(key);
      break;
    case AttrTable::Mask:
      row = p.GetMask(key);
      break;
    case AttrTable::LineUp:
      row = p.GetLineUp(key);
      break;
    case AttrTable::Wings:
      row = p.GetWings(key);
      break;
    case AttrTable::Wingcast:
      row = p.GetWingcast(key);
      break;
    case AttrTable::Wingsatt:
      row = p.GetWingsatt(key);
      break;
    case AttrTable::Winggrow:
      row = p.GetWinggrow(key);
      break;
    case AttrTable::Gematt:
      row = p.GetGematt(key);
      break;
    case AttrTable::Chain:
      row = p.GetChain(key);
      break;
    case AttrTable::Wingins:
      row = p.GetWingins(key);
      break;
  }
  if (!row) return std::nullopt;
  return row->ToJson();
}

std::vector<int64_t> ParserAttrRows::ArtifactKeys() const {
  std::vector<int64_t> keys;
  parser_.GetArtifacts().ForEach([&](const ConfigRow& row) {
    if (auto n = ConfigKey(row.Key()).Number()) keys.push_back(static_cast<int64_t>(*n));
  });
  return keys;
}

}  // namespace client
