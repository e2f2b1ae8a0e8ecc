// The rules the battle modes share, as pure functions: reward tiers, a day's escalating price, wire
// ranks, another player's coloured name and the server suffixes of a role id.
//
// Usage:
//   std::vector<int64_t> worst = {1, 3, 10, 20};                 // each tier's worst place, tier 1 first
//   TierOf(worst, 4)                      -> 3                     // the first tier whose worst place >= 4
//   TierOf(worst, 99)                     -> none (BeyondTiers::NoTier) or 4 (BeyondTiers::LastTier)
//   TierBefore(3)                         -> 2; TierBefore(1) -> none
//   DailyPrices drug{.costs = {10, 20, 40}, .limit = 3, .cur = 1};
//   EscalatingPrice(drug, 2)              -> 60 (purchases 2 and 3 of the day); (drug, 3) -> none
//   PurchasesLeft(drug)                   -> 2; limit 0 with one cost -> none (no daily maximum)
//   PlaceOfWire(0) -> 1; WireOfPlace(1) -> 0
//   PlayerName(log, rows, heroId, name)   -> "<color=#...>" + the name escaped + "</color>"
//   ServerTag(30004) -> "[ 4區 ]"; ServerName(30004, nameOf) -> nameOf(4); below 10000 both ""
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class LogSink;
}

namespace client {

class ConfigRows;

// A place past the worst place of the last tier.
enum class BeyondTiers {
  NoTier,    // has no tier
  LastTier,  // counts as the last tier
};

// The tier (from 1) of a place (from 1): the first tier whose worst place is at least `place`. A place
// below 1, or any place when there are no tiers, has none.
std::optional<int64_t> TierOf(std::span<const int64_t> worstPlaces, int64_t place,
                              BeyondTiers beyond = BeyondTiers::NoTier);
// The tier one better than `tier`; none for tier 1 (or below) and for no tier.
std::optional<int64_t> TierBefore(std::optional<int64_t> tier);

// A goods row whose price rises with each purchase of the day.
struct DailyPrices {
  // One value: every purchase costs it. Several: the k-th purchase of the day costs the k-th value, and
  // the list holds the last purchase the day can make.
  std::vector<int64_t> costs;
  int64_t limit = 0;  // purchases allowed today; 0 no daily maximum; below 0 none
  int64_t cur = 0;    // purchases made today
};

// The purchases the day still allows: the allowance left (`limit` − `cur`), capped by the price list
// when it lists several values; none when neither caps it. Never below 0.
std::optional<int64_t> PurchasesLeft(const DailyPrices& prices);
// The price of `n` more purchases; none past the day's allowance or the price list, for `n` below 1, for
// no price, or when the sum does not fit.
std::optional<int64_t> EscalatingPrice(const DailyPrices& prices, int64_t n);

// Ranks and places on the wire count from 0; the screens show, compare and keep them from 1.
constexpr int64_t PlaceOfWire(int64_t rank) { return rank + 1; }
constexpr int64_t WireOfPlace(int64_t place) { return place - 1; }

// Another player's name in the colour of a hero's quality (the hero's own, or `quality`): the name is
// escaped first, so no tag of the player's takes effect. "" with the colour lookup's error line when the
// hero or its quality is unknown.
std::string PlayerName(host::LogSink& sink, const ConfigRows& rows, int64_t heroId, std::string_view name,
                       std::optional<int64_t> quality = {});

// The server of a role id is its id modulo 1000; ids below 10000 carry none ("").
// "[ n區 ]".
std::string ServerTag(int64_t roleId);
// The server's listed name, through the login screen's list (`nameOf` of the server number).
std::string ServerName(int64_t roleId, const std::function<std::string(int64_t server)>& nameOf);

}  // namespace client
