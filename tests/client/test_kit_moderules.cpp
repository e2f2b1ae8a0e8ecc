// The modes' shared rules as pure functions: tiers, the day's rising price, wire places, another
// player's coloured name and the server suffixes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ModeRules.h"
#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "host/core/Log.h"
#include "support/TestClient.h"

namespace {

using client::BeyondTiers;
using client::DailyPrices;
using std::nullopt;
using std::optional;

TEST(ModeRules, ATierIsTheFirstWhoseWorstPlaceHoldsThePlace) {
  // Each entry is the worst place its tier still holds, in rising order, and tiers count from 1.
  // Place 4 is past 3 but within 10, so it falls in tier 3.
  const std::vector<int64_t> arena = {1, 3, 10, 20, 50, 100, 300, 1000, 5000};
  struct Case {
    const char* name;
    std::vector<int64_t> tiers;
    int64_t place;
    // Matters only for places past the last entry: 5001 has no tier or counts as tier 9. Place 0
    // and an empty list have no tier even under LastTier.
    BeyondTiers beyond;
    optional<int64_t> tier, before;
  };
  const Case cases[] = {
      {"place 1 alone in tier 1", arena, 1, BeyondTiers::NoTier, 1, nullopt},
      {"the first place of tier 2", arena, 2, BeyondTiers::NoTier, 2, 1},
      {"a tier's worst place", arena, 3, BeyondTiers::NoTier, 2, 1},
      {"place 4: the goal is tier 2's place 3", arena, 4, BeyondTiers::NoTier, 3, 2},
      {"the last tier's worst place", arena, 5000, BeyondTiers::NoTier, 9, 8},
      {"past every tier", arena, 5001, BeyondTiers::NoTier, nullopt, nullopt},
      {"past every tier counting as the last", arena, 5001, BeyondTiers::LastTier, 9, 8},
      {"place 0 (a wire rank read as a place)", arena, 0, BeyondTiers::LastTier, nullopt, nullopt},
      {"a negative place", arena, -3, BeyondTiers::NoTier, nullopt, nullopt},
      {"no tiers at all", {}, 1, BeyondTiers::LastTier, nullopt, nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const optional<int64_t> tier = client::TierOf(k.tiers, k.place, k.beyond);
    EXPECT_EQ(tier, k.tier);
    // Fed with the computed tier, so no tier has to give no tier before it, just as tier 1 does.
    EXPECT_EQ(client::TierBefore(tier), k.before);
  }
}

TEST(ModeRules, TheDaysPriceRisesAndEndsWithTheAllowanceOrTheList) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    // In order: the prices, the daily maximum (0 for none, below 0 for never on sale) and the
    // number already bought.
    DailyPrices prices;
    int64_t n;
    // Two separate answers: asking for 3 with 2 left has no price, yet `left` stays 2. An empty
    // `left` means that nothing caps the count.
    optional<int64_t> price, left;
  };
  // With one bought, the next two of (10, 20, 40) cost 20 + 40 = 60. A list caps the day at its
  // length, so a maximum of 5 over three prices leaves 3 - 1 = 2. A single price doesn't cap but
  // repeats: 3 * 50 = 150. A total beyond int64_t gives no price instead of wrapping round.
  const Case cases[] = {
      {"the second and third purchase of (10, 20, 40)", {{10, 20, 40}, 3, 1}, 2, 60, 2},
      {"one past the allowance", {{10, 20, 40}, 3, 1}, 3, nullopt, 2},
      {"the allowance used up", {{10, 20, 40}, 3, 3}, 1, nullopt, 0},
      {"more bought than allowed", {{10, 20, 40}, 3, 4}, 1, nullopt, 0},
      {"a list shorter than the allowance caps it", {{10, 20, 40}, 5, 1}, 3, nullopt, 2},
      {"no daily maximum: the list still caps it", {{10, 20, 40}, 0, 1}, 2, 60, 2},
      {"one price times the count", {{50}, 5, 2}, 3, 150, 3},
      {"one price with no daily maximum", {{50}, 0, 7}, 1000, 50000, nullopt},
      {"no purchase", {{50}, 0, 0}, 0, nullopt, nullopt},
      {"a negative count", {{50}, 0, 0}, -2, nullopt, nullopt},
      {"no price at all", {{}, 0, 0}, 1, nullopt, nullopt},
      {"never on sale (limit below 0)", {{50}, -1, 0}, 1, nullopt, 0},
      {"a negative purchase count from the wire", {{10, 20}, 0, -1}, 1, nullopt, 0},
      {"a product past the range", {{kMax}, 0, 0}, 2, nullopt, nullopt},
      {"a sum past the range", {{kMax, kMax}, 0, 0}, 2, nullopt, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(client::EscalatingPrice(k.prices, k.n), k.price);
    EXPECT_EQ(client::PurchasesLeft(k.prices), k.left);
  }
}

TEST(ModeRules, WirePlacesAndServerSuffixes) {
  // Wire places count from 0 and shown places from 1. Checked at compile time, so both functions
  // must stay constexpr.
  static_assert(client::PlaceOfWire(0) == 1 && client::WireOfPlace(1) == 0);
  static_assert(client::WireOfPlace(client::PlaceOfWire(36)) == 36);
  const auto nameOf = [](int64_t server) { return server == 4 ? std::string("雲夢澤") : std::string(); };
  struct Case {
    int64_t roleId;
    const char* tag;
    const char* name;
  };
  // The server is in the last three digits: 71123 gives 123, not 1123, and 10000 gives server 0,
  // which still gets a tag. Ids below 10000 have no server. A server that `nameOf` doesn't know
  // keeps its tag but has an empty name.
  const Case cases[] = {
      {30004, "[ 4區 ]", "雲夢澤"}, {10000, "[ 0區 ]", ""}, {9999, "", ""}, {0, "", ""},
      {71123, "[ 123區 ]", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.roleId);
    EXPECT_EQ(client::ServerTag(k.roleId), k.tag);
    EXPECT_EQ(client::ServerName(k.roleId, nameOf), k.name);
  }
  // Without a lookup function the name is empty, even for a server that would have one.
  EXPECT_EQ(client::ServerName(30004, {}), "");
}

// A player's name enters rich text only escaped: a tag typed into it never takes effect.
TEST(ModeRules, AnotherPlayersNameTakesTheHerosColourAndNoTagOfItsOwn) {
  testsupport::TestClient tc;
  tc.Boot();
  const auto& rows = tc.Get<client::Parser>().Rows();
  host::LogSink& log = tc.host->log;
  struct Case {
    const char* name;
    std::string playerName;
    optional<int64_t> quality;
  };
  const Case cases[] = {
      {"a plain name", "蒼狼", nullopt},
      {"a colour tag typed in", "<color=#ff0000>王</color>", nullopt},
      {"a red form", "<b>x</b>", 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string shown = client::PlayerName(log, rows, 50010, k.playerName, k.quality);
    // Without a quality the colour comes from the hero's own row; a given quality, here 5,
    // overrides it.
    EXPECT_NE(shown.find(k.quality ? "#ff3f4a" : "#1ad2ff"), std::string::npos) << shown;
    // Escaping must be the only difference from GetHeroName. This also covers the typed <b>, which
    // the count below doesn't look for.
    EXPECT_EQ(shown, client::GetHeroName(log, rows, 50010, client::EscapeRichText(k.playerName), k.quality));
    // Exactly the one colour tag of the quality opens.
    std::size_t opened = 0;
    // A typed colour tag that got through unescaped would bring the count to 2.
    for (std::size_t at = shown.find("<color="); at != std::string::npos; at = shown.find("<color=", at + 1))
      ++opened;
    EXPECT_EQ(opened, 1u);
  }
  EXPECT_EQ(client::PlayerName(log, rows, 99999999, "x"), "") << "no hero row";
}

}  // namespace
