// The guild's red points, computed from its replies, its tables and the bag.
#include "client/view/guild/GuildRedPoints.h"

#include <algorithm>

#include "client/records/RecordRows.h"

namespace client {

// Works out the guild's red-point flags from replies, table rows and bag counts, keeping no state
// of its own. Some functions return a flag, others write into the caller's GuildDots, where a flag
// that is not written keeps its value. FoldDungeon only combines what is already there, so it
// belongs after SetSceneDots and after `passAwards` is stored. SetStoreDots takes the lists that
// CollectAllGoods builds and folds `store` itself.
bool ApproveDot(const protocol::GuildInfo& info, int64_t roleId) {
  if (info.pres.empty()) return false;
  // Above 7 takes in 8 and 9, the vice leader's and the leader's numbers.
  return std::any_of(info.roles.begin(), info.roles.end(),
                     [roleId](const protocol::GuildMember& m) { return m.id == roleId && m.gm > 7; });
}

void SetSceneDots(GuildDots& dots, const protocol::GuildScene& scene) {
  bool unbeaten = false;
  // Cleared first because the loop only ever adds to it.
  dots.teamAwards = false;
  for (std::size_t i = 1; i <= 4; ++i) {
    unbeaten = unbeaten || scene.progress[i] < 100;
    // With progress 100, 100, 40, 0 and only the first box fetched, tab 2 alone is lit.
    dots.teamTab[i] = scene.progress[i] == 100 && scene.fetch[i] == 0;
    dots.teamAwards = dots.teamAwards || dots.teamTab[i];
  }
  dots.fightingAwards = scene.count > 0 && unbeaten;
}

bool PassAwardsDot(const protocol::GuildScene& scene, const std::vector<int64_t>& status) {
  const auto taken = [&status](int64_t stage) {
    return std::find(status.begin(), status.end(), stage) != status.end();
  };
  bool allBeaten = true;
  for (std::size_t i = 1; i <= 4; ++i) allBeaten = allBeaten && scene.progress[i] == 100;
  if (allBeaten && !taken(scene.scene)) return true;
  // At stage 3 with only stage 1 in `status`, stage 2 is still owed and lights the dot.
  for (int64_t stage = 1; stage < scene.scene; ++stage)
    if (!taken(stage)) return true;
  return false;
}

void FoldDungeon(GuildDots& dots) {
  dots.dungeon = dots.passAwards || dots.fightingAwards || dots.teamAwards;
}

bool WorshipDot(const protocol::GroupDonateInfoReply& donate, const RecordRows& rows) {
  if (donate.mode == 0) return true;
  for (int64_t i = 1; i <= 4; ++i) {
    const DonaterewardRow* row = rows.Donatereward(i);
    if (!row) continue;
    // Levels up to 2 read guild1, 3 to 5 guild2, higher ones guild3; the first element is the
    // threshold.
    const std::vector<int64_t>& box = donate.level <= 2   ? row->guild1
                                      : donate.level <= 5 ? row->guild2
                                                          : row->guild3;
    if (!box.empty() && donate.progress >= box[0] && donate.awards[static_cast<std::size_t>(i)] == 0)
      return true;
  }
  return false;
}

GuildGoodsLists CollectAllGoods(const protocol::GroupStoreReply& reply, const RecordRows& rows) {
  GuildGoodsLists goods;
  const auto bought = [](const std::map<int64_t, int64_t>& counts, int64_t key) {
    const auto it = counts.find(key);
    return it == counts.end() ? int64_t{0} : it->second;
  };
  for (int64_t key = 1;; ++key) {
    const GuildstoreRow* row = rows.Guildstore(key);
    if (!row) break;
    // A row with another tab is skipped, while a missing key ends the walk. The check also keeps
    // the index inside the lists.
    if (row->tab < 1 || row->tab > 3) continue;
    goods[static_cast<std::size_t>(row->tab)].push_back(GuildGoods{.key = key,
                                                                   .item = row->item,
                                                                   .price = row->price,
                                                                   .buyCount = bought(reply.first, key),
                                                                   .limit = row->limit,
                                                                   .guildLevel = row->guildlevel});
  }
  for (const auto& [key, count] : reply.second) {
    const Guildstore2Row* row = rows.Guildstore2(key);
    if (!row) continue;
    goods[4].push_back(GuildGoods{.key = key,
                                  .item = row->goods,
                                  .price1 = row->price1,
                                  .price2 = row->price2,
                                  .sale = row->sale,
                                  .buyCount = count,
                                  .limit = 1,
                                  .guildLevel = row->guildlevel});
  }
  return goods;
}

void SetStoreDots(GuildDots& dots, const GuildGoodsLists& goods, int64_t guildLevel, const CountSource& bag,
                  bool discountSeen) {
  const auto affordable = [&bag](const std::vector<int64_t>& price) {
    // Prices are flat pairs of item and count: {11, 500, 10, 20} needs 500 of item 11 and 20 of
    // item 10. Less than one pair counts as not affordable.
    if (price.size() < 2) return false;
    for (std::size_t i = 0; i + 1 < price.size(); i += 2)
      if (bag.Count(price[i]) < static_cast<double>(price[i + 1])) return false;
    return true;
  };
  dots.storeTab[1] = std::any_of(goods[3].begin(), goods[3].end(), [&](const GuildGoods& g) {
    return g.buyCount == 0 && g.guildLevel <= guildLevel && affordable(g.price);
  });
  // Once the tab has been seen, its flag stays as the caller holds it and still counts towards
  // `store` below.
  if (!discountSeen)
    dots.storeTab[2] = std::any_of(goods[4].begin(), goods[4].end(), [&](const GuildGoods& g) {
      return g.buyCount == 0 && g.guildLevel <= guildLevel;
    });
  dots.store = dots.storeTab[1] || dots.storeTab[2];
}

}  // namespace client
