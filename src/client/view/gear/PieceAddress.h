// The address of a piece of gear on its growth page, as the openers of the gear bags hand it over.
#pragma once

#include <cstdint>

namespace client::gear {

// Where a piece lies, as the server names it: (0, instance id) in the bag, (battle position 1 to 6,
// slot) on a battle hero. `eid` keeps the instance id too, so that an address whose slot now holds
// another piece resolves to nothing rather than to that piece.
struct PieceAddress {
  int64_t index = 0;
  int64_t equip = 0;
  bool isPack = false;
  int64_t eid = 0;

  static PieceAddress InBag(int64_t eid) { return {0, eid, true, eid}; }
  static PieceAddress Worn(int64_t position, int64_t slot, int64_t eid) {
    return {position, slot, false, eid};
  }
  // Only the piece is known (a list row, a details page): `GetRequestArg` finds where it lies.
  static PieceAddress Of(int64_t eid) { return {0, 0, false, eid}; }
  bool operator==(const PieceAddress&) const = default;
};

// The gear slots a page grows: 1 to 4 for equipment, 5 and 6 for treasures.
struct SlotFilter {
  int64_t first = 1;
  int64_t last = 4;
  bool Holds(int64_t slot) const { return slot >= first && slot <= last; }
};

}  // namespace client::gear
