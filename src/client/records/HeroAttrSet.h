// A hero's attribute set: the sums gathered from every growth source, then the rates as fractions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// An active bond: its name and the cost as the row gives it (a list, or one id when `single`).
struct BondInfo {
  std::string name;
  std::vector<double> cost;
  bool single = false;
  bool operator==(const BondInfo&) const = default;
};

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
  // Bonds 1 to 8 with the line-up in view (an inactive one holds nothing); empty without it.
  std::vector<std::optional<BondInfo>> gkInfo;
  // Equipment strengthen, equipment refine, treasure strengthen, treasure refine.
  std::array<int64_t, 4> strMaster{};
};

}  // namespace client
