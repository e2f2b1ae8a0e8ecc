/*
 * Answers whether a held fragment lights the dot. The first call for a table scans the bands and
 * keeps the ids found; later calls with the same table address reuse them and only pass over the
 * held counts. The cache is mutable, so even the const calls write to it, and rows added later
 * under that address are not picked up.
 */
#include "client/view/common/BandDot.h"

#include <algorithm>

#include "client/common/ScanIdBand.h"
#include "client/data/ConfigTable.h"
#include "host/core/Text.h"

namespace client {

bool BandDot::Lit(const void* table, const std::function<bool(int64_t)>& has,
                  const IdMap<int64_t>* held) const {
  if (table_ != table) {
    table_ = table;
    for (std::size_t i = 0; i < bands_.size(); ++i)
      ids_[i] = ScanIdBand(bands_[i].first, bands_[i].last, 10, has, AtGap::Stop);
  }
  if (!held) return false;
  for (const auto& [key, count] : *held) {
    const auto id = host::ParseInt(key);
    if (!id) continue;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
      if (*id < bands_[i].first || *id > bands_[i].last) continue;
      if (count >= bands_[i].needed && std::binary_search(ids_[i].begin(), ids_[i].end(), *id)) return true;
      // The first band that contains the id decides, so an id in overlapping bands is never tried
      // against the second.
      break;
    }
  }
  return false;
}

bool BandDot::Lit(const ConfigTable& items, const IdMap<int64_t>* held) const {
  return Lit(
      &items, [&items](int64_t id) { return items.Find(id).has_value(); }, held);
}

}  // namespace client
