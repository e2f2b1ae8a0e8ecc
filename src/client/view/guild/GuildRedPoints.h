// The guild's red points: the flags of the hall's four dots and of the raid, donation and store pages'
// tabs, each a function of the guild's replies, the guild tables and the bag, so that the background
// re-read and the pages compute the same value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace client {

// A goods of the guild store: lists 1 to 3 the contribution tabs (by the row's `tab`, in key order), list
// 4 the discount tab.
struct GuildGoods {
  int64_t key = 0;
  std::vector<int64_t> item;   // item id, count
  std::vector<int64_t> price;  // a contribution goods' price (one or two pairs); empty on the discount tab
  int64_t price1 = 0, price2 = 0, sale = 0;  // the discount tab's
  int64_t buyCount = 0;
  int64_t limit = 0;
  int64_t guildLevel = 0;
};
using GuildGoodsLists = std::array<std::vector<GuildGoods>, 5>;  // [1] to [4]

// The flags; `dungeon` and `store` fold their nested flags.
struct GuildDots {
  bool dungeon = false;            // the hall's raid button: passAwards, fightingAwards or teamAwards
  bool worship = false;            // the hall's donation button
  bool store = false;              // the hall's store button: storeTab[1] or storeTab[2]
  bool approve = false;            // the hall's approval tab
  std::array<bool, 3> storeTab{};  // [1] the third contribution tab, [2] the discount tab
  bool passAwards = false;         // the raid page's stage-clear awards
  std::array<bool, 5> teamTab{};   // [1] to [4] the prize pool's camp tabs
  bool teamAwards = false;         // the camp page's prize-pool button
  bool fightingAwards = false;     // the current stage's challenge button

  // The guild's dot, raised with "Group".
  bool Group() const { return approve || dungeon || worship || store; }
};

}  // namespace client
