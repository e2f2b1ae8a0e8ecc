// Each gear kind's table rows, read once per list.
#include "client/view/gear/GearList.h"

#include "client/data/Parser.h"

namespace client::gear {

const PieceKind& PieceKinds::Of(int64_t id) {
  auto [it, added] = kinds_.try_emplace(id);
  if (added) {
    if (const auto row = parser_.Items().Find(id)) it->second.quality = row->Int("quality").value_or(0);
    if (const auto row = parser_.Equipment().Find(id)) it->second.position = row->Int("position").value_or(0);
  }
  return it->second;
}

}  // namespace client::gear
