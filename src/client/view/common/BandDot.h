// The red point of a bag whose fragments are numbered in bands: lit while some held fragment of a
// band reaches the count its band asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/records/RecordKeys.h"

namespace client {

class ConfigTable;

// One band of fragment ids, walked in steps of ten up to its first id without a row, and the count a
// fragment of it needs to light the dot.
struct ChipBand {
  int64_t first, last, needed;
};

class BandDot {
public:
  explicit BandDot(std::vector<ChipBand> bands) : bands_(std::move(bands)), ids_(bands_.size()) {}

  // Whether some count in `held` reaches its band's need for an id that has a row. The bands are
  // walked once for each table (`table` names it, `has` asks it for a row), then every call is one
  // pass over the bag's counts: a lookup per band id costs more than the whole pass.
  bool Lit(const void* table, const std::function<bool(int64_t)>& has, const IdMap<int64_t>* held) const;
  // The same against the Items table.
  bool Lit(const ConfigTable& items, const IdMap<int64_t>* held) const;

private:
  std::vector<ChipBand> bands_;
  mutable const void* table_ = nullptr;
  mutable std::vector<std::vector<int64_t>> ids_;
};

}  // namespace client
