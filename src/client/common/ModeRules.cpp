// The rules the battle modes share.
#include "client/common/ModeRules.h"

#include <algorithm>

#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "host/core/Text.h"

namespace client {

std::optional<int64_t> TierOf(std::span<const int64_t> worstPlaces, int64_t place, BeyondTiers beyond) {
  if (place < 1 || worstPlaces.empty()) return std::nullopt;
  // The places must ascend, because the first match wins.
  for (std::size_t i = 0; i < worstPlaces.size(); ++i)
    if (worstPlaces[i] >= place) return static_cast<int64_t>(i) + 1;
  if (beyond == BeyondTiers::LastTier) return static_cast<int64_t>(worstPlaces.size());
  return std::nullopt;
}

std::optional<int64_t> TierBefore(std::optional<int64_t> tier) {
  if (!tier || *tier <= 1) return std::nullopt;
  return *tier - 1;
}

// A single cost is a flat price and sets no cap; only a longer list does. With limit 5, three
// costs and one purchase made, the allowance leaves 4, the list leaves 2, and the answer is 2.
std::optional<int64_t> PurchasesLeft(const DailyPrices& p) {
  if (p.limit < 0 || p.cur < 0) return 0;
  std::optional<int64_t> left;
  if (p.limit > 0) left = std::max<int64_t>(0, p.limit - p.cur);
  if (p.costs.size() > 1) {
    const int64_t listed = std::max<int64_t>(0, static_cast<int64_t>(p.costs.size()) - p.cur);
    left = left ? std::min(*left, listed) : listed;
  }
  return left;
}

std::optional<int64_t> EscalatingPrice(const DailyPrices& p, int64_t n) {
  if (n < 1 || p.costs.empty() || p.cur < 0) return std::nullopt;
  const std::optional<int64_t> left = PurchasesLeft(p);
  // With several costs a cap always exists, so this test also keeps the indexes of the loop below
  // inside the list.
  if (left && n > *left) return std::nullopt;
  int64_t total = 0;
  if (p.costs.size() == 1) {
    // A flat price without a daily limit puts no bound on n, so the product itself has to be
    // checked.
    if (__builtin_mul_overflow(p.costs[0], n, &total)) return std::nullopt;
    return total;
  }
  // k counts from 0, so cur is the index of the next purchase's price.
  for (int64_t k = p.cur; k < p.cur + n; ++k)
    if (__builtin_add_overflow(total, p.costs[static_cast<std::size_t>(k)], &total)) return std::nullopt;
  return total;
}

std::string PlayerName(host::LogSink& sink, const ConfigRows& rows, int64_t heroId, std::string_view name,
                       std::optional<int64_t> quality) {
  return GetHeroName(sink, rows, heroId, EscapeRichText(name), quality);
}

std::string ServerTag(int64_t roleId) {
  if (roleId < 10000) return "";
  return "[ " + host::FormatNumber(roleId % 1000) + "區 ]";
}

std::string ServerName(int64_t roleId, const std::function<std::string(int64_t server)>& nameOf) {
  // Calling an empty std::function would throw, so a missing lookup gives "" instead.
  if (roleId < 10000 || !nameOf) return "";
  return nameOf(roleId % 1000);
}

}  // namespace client
