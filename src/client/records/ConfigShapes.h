// Typed readers for the three shapes in which configuration rows hold attribute bonuses, and for id lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/JsonFwd.h"

namespace client {

struct AttrValue {
  int64_t id = 0;
  double value = 0;
  bool operator==(const AttrValue&) const = default;
};

struct GatedValue {
  int64_t threshold = 0;  // the level or grade from which it applies
  int64_t id = 0;
  double value = 0;
  bool operator==(const GatedValue&) const = default;
};

// A flat list id, value, id, value, ...; an odd last element is ignored.
using PairList = std::vector<AttrValue>;
// A list of [id, value].
using EntryList = std::vector<AttrValue>;
// A list of [threshold, id, value].
using GatedList = std::vector<GatedValue>;

// Each reader gives what it could read. An absent value or JSON null reads as an empty list; anything that
// is not of the shape (a value that is no list, an entry too short or not numeric) is skipped and counted in
// `bad` when given, so the caller can say which field of which row was malformed.
PairList ReadPairList(const host::Json* value, std::size_t* bad = nullptr);
EntryList ReadEntryList(const host::Json* value, std::size_t* bad = nullptr);
GatedList ReadGatedList(const host::Json* value, std::size_t* bad = nullptr);
// A list of whole numbers (ids, levels).
std::vector<int64_t> ReadIdList(const host::Json* value, std::size_t* bad = nullptr);
// A list of pair lists (one per hero of a relic).
std::vector<PairList> ReadPairLists(const host::Json* value, std::size_t* bad = nullptr);

}  // namespace client
