// The classes of the one item-id space: heroes, lords, equipment, treasures, relics, hero chips, outfits
// and the ids shown by their transparent picture.
#pragma once

#include <cstdint>

namespace client::ids {

inline constexpr int64_t lordExp = 14;

// Lords are not heroes here: they lie above 90000.
constexpr bool IsHero(int64_t id) { return id >= 50000 && id <= 89999 && id % 10 == 0; }
constexpr bool IsLord(int64_t id) {
  switch (id) {
    case 90010:
    case 90020:
    case 90030:
    case 90040:
    case 90110:
    case 90120:
    case 90130:
    case 90140:
      return true;
    default:
      return false;
  }
}
// Where the screens tell the lord among the battle heroes and the award lists: an id above 90000. The
// facade's `IsLord` is the stricter test of the eight forms.
constexpr bool InLordRange(int64_t id) { return id > 90000; }
// An id of the hero table: a hero or a lord.
constexpr bool IsHeroOrLord(int64_t id) { return IsHero(id) || IsLord(id); }
constexpr bool IsEquip(int64_t id) { return id >= 10000 && id <= 19999 && id % 10 == 0; }
constexpr bool IsTreasure(int64_t id) { return id >= 20010 && id <= 20990 && id % 10 == 0; }
constexpr bool IsHoly(int64_t id) { return id >= 40000 && id <= 45000 && id % 10 == 0; }
// The last digit is not tested: whole-hero ids in the span answer true too, so callers test `IsHero`
// first.
constexpr bool IsHeroFragment(int64_t id) { return id >= 50211 && id <= 89991; }
constexpr bool IsSkin(int64_t id) { return id >= 30010 && id <= 32100; }
constexpr bool IsOnlyTransparent(int64_t id) { return id > 40000 && id < 50000; }

}  // namespace client::ids
