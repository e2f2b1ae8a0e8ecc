// The guild's red points: the flags of the hall's four dots and of the raid, donation and store pages'
// tabs, each a function of the guild's replies, the guild tables and the bag, so that the background
// re-read and the pages compute the same value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/protocols/Guild.h"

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

class RecordRows;
class CountSource;

// The hall's approval dot: the player (by role id) leads the guild or is a vice leader, and there are
// applications.
bool ApproveDot(const protocol::GuildInfo& info, int64_t roleId);
// The raid's own flags from its state: fightingAwards (challenges left and a camp not beaten), each camp's
// pool tab (beaten and its box not taken) and teamAwards (any of them).
void SetSceneDots(GuildDots& dots, const protocol::GuildScene& scene);
// The stage-clear awards: all four camps beaten and the current stage's award not taken, or an earlier
// stage's award not taken (`status`: the stages whose award was taken).
bool PassAwardsDot(const protocol::GuildScene& scene, const std::vector<int64_t>& status);
// dungeon = passAwards, fightingAwards or teamAwards.
void FoldDungeon(GuildDots& dots);
// The donation button: no donation made today, or a box whose threshold the day's progress has reached
// and that is not opened (the boxes' column by the reply's guild level).
bool WorshipDot(const protocol::GroupDonateInfoReply& donate, const RecordRows& rows);
// The store's goods of a reply: the `Guildstore` rows from key 1 until a key is missing, each on its tab,
// and the discount goods on offer that have a `Guildstore2` row, by key.
GuildGoodsLists CollectAllGoods(const protocol::GroupStoreReply& reply, const RecordRows& rows);
// storeTab[1] (a goods of the third tab not bought today, within the guild's level and affordable from
// the bag), storeTab[2] (unless `discountSeen`: a discount goods not bought, within the level) and store.
void SetStoreDots(GuildDots& dots, const GuildGoodsLists& goods, int64_t guildLevel, const CountSource& bag,
                  bool discountSeen);

}  // namespace client
