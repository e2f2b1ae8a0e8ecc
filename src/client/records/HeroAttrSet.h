// A hero's attribute set: the sums gathered from every growth source, then the rates as fractions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace client {

// A line-up aura of a breakthrough: [id, value] or, for 74, [id, value, extra].
struct TotalEff {
  int64_t id = 0;
  double value = 0;
  std::optional<double> extra;
};

// A camp aura of a breakthrough: [camp, id, value] or, for 94, [camp, id, value, extra].
struct GroupEff {
  int64_t camp = 0;
  int64_t id = 0;
  double value = 0;
  std::optional<double> extra;
};

struct BondRow;

struct HeroAttrSet {
  // Points.
  double hp = 0, atk = 0, pd = 0, md = 0, sudu = 1000;
  // Gains per level above 1.
  double hpUp = 0, atkUp = 0, pdUp = 0, mdUp = 0;
  // Percent while gathering (10 = 10 %), fractions once computed.
  double hpPer = 0, atkPer = 0, pdPer = 0, mdPer = 0;
  // Thousandths while gathering, fractions once computed.
  double baoji = 0, mingzhong = 0, shanbi = 0, kangbao = 0, hurtPer = 0, bearPer = 0;

  std::vector<TotalEff> totalEff;
  std::vector<GroupEff> groupEff;
  // Bonds 1 to 8 with the line-up in view: an active bond's row (its `name` and its `cost` as read), null
  // for an inactive one. Nothing without the line-up.
  std::optional<std::array<const BondRow*, 8>> gkInfo;
  // Equipment strengthen, equipment refine, treasure strengthen, treasure refine.
  std::array<int64_t, 4> strMaster{};
};

}  // namespace client
