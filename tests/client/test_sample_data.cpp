// The shipped configuration tables as one consistent world: every id a row names has its row in the
// owner table, fragments have their pieces and heroes their chips, level lists are as long as their caps,
// and the records built from the rows compute without an error line.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/BattleAttrs.h"
#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/records/ArtifactBean.h"
#include "client/records/HolyBean.h"
#include "client/records/PackBean.h"
#include "client/records/SkinsBean.h"
#include "support/TestClient.h"

namespace {

using client::ConfigRow;
using client::Parser;
using client::TableId;
using testsupport::TestClient;

// Collects every broken rule with where it was found, so one run lists them all.
struct Faults {
  std::vector<std::string> lines;
  void Expect(bool ok, const std::string& what) {
    if (!ok) lines.push_back(what);
  }
};

std::string Where(std::string_view table, const ConfigRow& row, std::string_view field) {
  return std::string(table) + " " + std::string(row.Key()) + " " + std::string(field);
}

std::vector<int64_t> Ids(const client::ConfigValue& v) { return v.Ints().value_or(std::vector<int64_t>{}); }

// Keys 1 to n with no gap (n the number of rows).
bool Contiguous(const client::ConfigTable& t) {
  for (std::size_t k = 1; k <= t.Size(); ++k)
    if (!t.Contains(static_cast<int64_t>(k))) return false;
  return true;
}

TEST(SampleData, EveryCrossTableRuleHolds) {
  TestClient tc;
  Parser& p = tc.Get<Parser>();
  ASSERT_TRUE(p.Initialize());
  const auto& items = p.Table(TableId::Items);
  Faults f;
  auto has = [&](TableId t, int64_t id) { return p.Table(t).Contains(id); };
  auto each = [&](TableId t, const std::function<void(const ConfigRow&)>& visit) {
    p.Table(t).ForEach(visit);
  };

  // Items: get-ways, fragments and their pieces, the sale currency of fragments, and the owner table of
  // every whole thing by its id class.
  each(TableId::Items, [&](const ConfigRow& r) {
    const int64_t id = r.Int("key").value_or(0);
    for (int64_t w : Ids(r.Get("where"))) f.Expect(w >= 1 && w <= 18, Where("Items", r, "where"));
    if (r.Int("pis") == 1) {
      f.Expect(items.Contains(id / 10 * 10), Where("Items", r, "piece"));
      if (auto price = r.Get("price").Ints()) {
        const int64_t currency = id >= 50000 ? 13 : id >= 21000 && id < 22000 ? 40 : 18;
        f.Expect(!price->empty() && price->front() == currency, Where("Items", r, "price currency"));
      }
      return;
    }
    if ((id >= 10000 && id < 20000) || (id >= 20010 && id <= 20990))
      f.Expect(has(TableId::Equipment, id), Where("Items", r, "Equipment row"));
    if (id >= 25000 && id < 26000) f.Expect(has(TableId::Wings, id), Where("Items", r, "Wings row"));
    if (id >= 26001 && id <= 26712) f.Expect(has(TableId::Gematt, id), Where("Items", r, "Gematt row"));
    if (id >= 30010 && id <= 32100) f.Expect(has(TableId::Mask, id), Where("Items", r, "Mask row"));
    if (id > 40000 && id < 42000) f.Expect(has(TableId::Artpart, id), Where("Items", r, "Artpart row"));
    // A legendary hero's awakening scroll is its id + 160, in the relic range.
    const bool scroll = has(TableId::Legendhero, id - 160);
    if (id >= 42000 && id < 45000 && !scroll) f.Expect(has(TableId::Holy, id), Where("Items", r, "Holy row"));
    if (id >= 5005 && id < 6000) f.Expect(has(TableId::Chest, id), Where("Items", r, "Chest row"));
    if (id >= 50000 && id < 90000) f.Expect(has(TableId::Heroes, id), Where("Items", r, "Heroes row"));
  });

  // Every hero but a lord has its whole item and its chip; breakthrough lists are as long as the cap.
  each(TableId::Heroes, [&](const ConfigRow& r) {
    const int64_t id = r.Int("key").value_or(0);
    if (id < 90000 && r.Int("quality").value_or(0) > 1) {
      f.Expect(items.Contains(id), Where("Heroes", r, "item"));
      f.Expect(items.Contains(id + 1), Where("Heroes", r, "chip"));
    }
    auto skills = p.Table(TableId::HeroSkills).Find(id);
    f.Expect(skills.has_value(), Where("Heroes", r, "Heroskills row"));
    if (!skills) return;
    const int64_t cap = skills->Int("topbreak").value_or(-1);
    f.Expect(static_cast<int64_t>(r.Get("attup").Size()) == cap + 1,
             Where("Heroes", r, "attup per grade 0..topbreak"));
    f.Expect(static_cast<int64_t>(skills->Get("breakeff").Size()) == cap,
             Where("Heroskills", *skills, "breakeff"));
    if (skills->Has("breakeff2"))
      f.Expect(static_cast<int64_t>(skills->Get("breakeff2").Size()) == cap,
               Where("Heroskills", *skills, "breakeff2"));
  });

  each(TableId::Equipment, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Equipment", r, "item"));
    for (int64_t piece : Ids(r.Get("suit")))
      f.Expect(has(TableId::Equipment, piece), Where("Equipment", r, "suit"));
  });
  // Treasures sit in gear slots 5 and 6, and their fragments (the id + 1 onwards) share their quality.
  for (int64_t t = 20010; t <= 20520; t += 10) {
    const auto treasure = items.Find(t);
    const auto piece = p.Table(TableId::Equipment).Find(t);
    if (!treasure || !piece) continue;
    const int64_t slot = piece->Int("position").value_or(0);
    f.Expect(slot == 5 || slot == 6, Where("Equipment", *piece, "treasure slot"));
    for (int64_t k = 1; k <= 9; ++k)
      if (const auto fragment = items.Find(t + k))
        f.Expect(fragment->Int("quality") == treasure->Int("quality") && fragment->Int("pis") == 1,
                 Where("Items", *fragment, "treasure fragment"));
  }
  each(TableId::Artifact, [&](const ConfigRow& r) {
    f.Expect(r.Get("parts").Size() > 0, Where("Artifact", r, "parts"));
    for (int64_t part : Ids(r.Get("parts"))) {
      f.Expect(has(TableId::Artpart, part), Where("Artifact", r, "parts"));
      f.Expect(items.Contains(part), Where("Artifact", r, "part item"));
    }
  });
  const auto ReadFile = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  using host::Json;
  // The artifact screen's layout holds a template of cell places for every number of parts the rows use.
  {
    const auto layout =
        host::ParseJson(ReadFile(std::string(CARD_SOURCE_DATA) + "/res/artifact/Artifact.json"))
            .value_or(Json());
    const Json* templates = &layout;
    for (const char* name : {"Main", "Parts", "Layouts"}) {
      const Json* next = nullptr;
      if (const Json* kids = host::GetArray(*templates, "children"))
        for (const Json& k : *kids)
          if (host::GetString(k, "name") == name) next = &k;
      templates = next ? next : &layout;
    }
    each(TableId::Artifact, [&](const ConfigRow& r) {
      bool found = false;
      if (const Json* kids = host::GetArray(*templates, "children"))
        for (const Json& k : *kids)
          found = found || host::GetString(k, "name") == std::to_string(r.Get("parts").Size());
      f.Expect(found, Where("Artifact", r, "a cell template for its number of parts"));
    });
  }
  // The advance popup reads the top by cost1a -1, the advance by the largest key: they must agree.
  const int64_t topLevel = static_cast<int64_t>(p.Records().Rows().ArtadvancedMaxKey());
  each(TableId::Artadvanced, [&](const ConfigRow& r) {
    const bool top = r.Int("key").value_or(0) == topLevel;
    f.Expect((r.Number("cost1a").value_or(0) == -1) == top,
             Where("Artadvanced", r, "cost1a -1 on the top row only"));
  });
  each(TableId::Artpart, [&](const ConfigRow& r) {
    if (r.Int("quality").value_or(0) <= 5)
      f.Expect(r.Get("reget").Size() >= 2 && r.Get("reget").At(1).Number().value_or(0) > 0,
               Where("Artpart", r, "reget[2] above 0 for a part that breaks down"));
    f.Expect(r.Get("basicatt").Size() == r.Get("stratt").Size(),
             Where("Artpart", r, "stratt parallel to basicatt"));
    for (int64_t hero : Ids(r.Get("advtag")))
      f.Expect(has(TableId::Heroes, hero), Where("Artpart", r, "advtag"));
  });
  each(TableId::Holy, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Holy", r, "item"));
    const int64_t legend = r.Int("hero").value_or(0);
    f.Expect(has(TableId::Legendhero, legend), Where("Holy", r, "hero"));
    for (int64_t hero : Ids(r.Get("addhero")))
      f.Expect(has(TableId::Heroes, hero), Where("Holy", r, "addhero"));
    f.Expect(r.Get("addatt").Size() == r.Get("addhero").Size(), Where("Holy", r, "addatt per addhero"));
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < r.Get("addatt").Size(); ++i) pairs += r.Get("addatt").At(i).Size() / 2;
    f.Expect(pairs <= 12, Where("Holy", r, "addatt pairs within the twelve refine points"));
    f.Expect(r.Number("addlimit").value_or(0) > 0, Where("Holy", r, "addlimit"));
  });
  each(TableId::Legendhero, [&](const ConfigRow& r) {
    for (int64_t hero : Ids(r.Get("wakatt")))
      f.Expect(has(TableId::Heroes, hero), Where("Legendhero", r, "wakatt"));
  });
  each(TableId::Mask, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Mask", r, "item"));
    f.Expect(has(TableId::Heroes, r.Int("hero").value_or(0)), Where("Mask", r, "hero"));
  });
  each(TableId::MaskSuit, [&](const ConfigRow& r) {
    f.Expect(r.Get("cost").Size() > 0, Where("Masksuit", r, "cost"));
    for (int64_t outfit : Ids(r.Get("cost")))
      f.Expect(has(TableId::Mask, outfit), Where("Masksuit", r, "cost"));
  });
  each(TableId::Wings, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Wings", r, "item"));
    const std::size_t stars = r.Get("limit").Size();
    f.Expect(stars <= 6 && r.Get("cost").Size() == stars && r.Get("stareff").Size() == stars,
             Where("Wings", r, "one limit, cost and stareff per star"));
  });
  each(TableId::Gematt, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Gematt", r, "item"));
  });
  // Every gem of the eight kinds and twelve levels is an item with its bonuses; levels 8 to 11 pay a fee.
  for (int64_t kind = 0; kind <= 7; ++kind)
    for (int64_t level = 1; level <= 12; ++level) {
      const int64_t gem = 26000 + 100 * kind + level;
      f.Expect(items.Contains(gem) && has(TableId::Gematt, gem), "gem " + std::to_string(gem));
    }
  for (int64_t level = 8; level <= 11; ++level)
    f.Expect(has(TableId::Gemup, level), "Gemup " + std::to_string(level));
  // The fly step names the fly stone and gold, in that order.
  each(TableId::Winggrow, [&](const ConfigRow& r) {
    const std::vector<int64_t> cost = Ids(r.Get("cost"));
    f.Expect(cost.size() == 4 && cost[0] == 112 && cost[2] == 11,
             Where("Winggrow", r, "cost names 112 and 11"));
  });
  // A skill cell shows a wing: its `key` is a wing id, not the row key.
  each(TableId::Winddes, [&](const ConfigRow& r) {
    f.Expect(has(TableId::Wings, r.Int("key").value_or(0)), Where("Winddes", r, "key is a wing"));
  });
  each(TableId::Holy, [&](const ConfigRow& r) {
    f.Expect(r.Get("starup").Size() == 5, Where("Holy", r, "five starup entries"));
    f.Expect(r.Get("addhero").Size() == 4, Where("Holy", r, "four addhero heroes"));
  });
  // The relic screen's six relics, their fragments, and their legendary heroes' scrolls; the levels it
  // walks.
  for (int64_t relic : {42010, 42030, 42050, 42060, 42070, 42090}) {
    const std::string at = "relic " + std::to_string(relic);
    f.Expect(has(TableId::Holy, relic), at + " Holy row");
    f.Expect(items.Contains(relic) && items.Contains(relic + 1), at + " relic and fragment items");
    if (auto row = p.GetHoly(relic))
      f.Expect(items.Contains(row->Int("hero").value_or(0) + 160), at + " awakening scroll item");
  }
  for (int64_t level = 1; level <= 100; ++level) {
    auto row = p.GetHolyExp(level);
    f.Expect(row && row->Number("cost1").value_or(0) > 0, "Holyexp " + std::to_string(level) + " cost1");
  }
  each(TableId::Chest, [&](const ConfigRow& r) {
    f.Expect(items.Contains(r.Int("key").value_or(0)), Where("Chest", r, "item"));
    for (const char* box : {"box1", "box2", "box3"})
      for (std::size_t i = 0; i < r.Get(box).Size(); ++i)
        f.Expect(items.Contains(r.Get(box).At(i).At(0).Int().value_or(0)), Where("Chest", r, box));
  });

  // The two mode shops: every good an item, every price whole pairs of items; the honour shop's rank
  // goods are the keys 16 to 32, each with its place, the ordinary ones below; the prestige shop's rows
  // name their tab, and a locked good's star count.
  const auto pricePairs = [&](const ConfigRow& r) {
    const std::vector<int64_t> price = Ids(r.Get("price"));
    bool ok = !price.empty() && price.size() % 2 == 0;
    for (std::size_t k = 0; ok && k + 1 < price.size(); k += 2)
      ok = items.Contains(price[k]) && price[k + 1] > 0;
    return ok;
  };
  f.Expect(p.Table(TableId::ArenaStore).Size() == 32 && Contiguous(p.Table(TableId::ArenaStore)),
           "Arenastore keys 1 to 32");
  each(TableId::ArenaStore, [&](const ConfigRow& r) {
    const int64_t key = r.Int("key").value_or(0);
    const std::vector<int64_t> item = Ids(r.Get("item"));
    f.Expect(item.size() == 2 && items.Contains(item[0]) && item[1] > 0, Where("Arenastore", r, "item"));
    f.Expect(pricePairs(r), Where("Arenastore", r, "price"));
    f.Expect(r.Int("limit").value_or(-1) >= 0, Where("Arenastore", r, "limit"));
    f.Expect((key >= 16) == (r.Int("rank").value_or(0) > 0),
             Where("Arenastore", r, "rank for keys 16 to 32"));
  });
  each(TableId::FireStore, [&](const ConfigRow& r) {
    f.Expect(pricePairs(r), Where("Firestore", r, "price"));
    const int64_t tab = r.Int("tab").value_or(0);
    f.Expect(tab >= 1 && tab <= 4, Where("Firestore", r, "tab"));
    f.Expect(r.Int("limit").value_or(-1) >= 0 && r.Has("clear"), Where("Firestore", r, "limit and clear"));
    if (tab == 4) {
      const int64_t star = r.Int("star").value_or(0);
      f.Expect(star >= 30 && star <= 200, Where("Firestore", r, "star lock 30 to 200"));
    }
  });

  // The cross-server arena's ten reward tiers: rising rank bounds, each paying warrior coins and gold
  // that fall with the tier.
  f.Expect(p.Table(TableId::SArenaRewards).Size() == 10 && Contiguous(p.Table(TableId::SArenaRewards)),
           "Sarenarewards holds the rows 1 to 10");
  int64_t lastBound = 0, lastCoins = 0;
  for (int64_t key = 1; key <= 10; ++key) {
    const auto r = p.GetSArenaReward(key);
    if (!r) continue;
    const int64_t bound = r->Int("rank").value_or(0);
    const std::vector<int64_t> pay = Ids(r->Get("rankreward"));
    const bool paid = pay.size() == 4 && pay[0] == 5 && pay[2] == 11 && pay[1] > 0 && pay[3] > 0;
    f.Expect(bound > lastBound && paid && (key == 1 || pay[1] < lastCoins),
             "Sarenarewards " + std::to_string(key) + ": a rising bound paying fewer warrior coins and gold");
    lastBound = bound;
    lastCoins = paid ? pay[1] : 0;
  }
  f.Expect(items.Contains(5), "Items: the warrior coins (5)");

  // The daily dungeons: six groups of four rows, each group one name and one guardian with its model, its
  // difficulties opening at rising levels from 35, each with a first award the bag can hold.
  f.Expect(p.Table(TableId::DailyRaid).Size() == 24 && Contiguous(p.Table(TableId::DailyRaid)),
           "Dailyraid holds the rows 1 to 24");
  each(TableId::DailyRaid, [&](const ConfigRow& r) {
    const int64_t key = r.Int("key").value_or(0);
    const auto first = p.Table(TableId::DailyRaid).Find((key - 1) / 4 * 4 + 1);
    if (!first) return;
    f.Expect(r.String("name") == first->String("name") && r.Int("hero") == first->Int("hero"),
             Where("Dailyraid", r, "the group's name and guardian"));
    const int64_t hero = r.Int("hero").value_or(0);
    f.Expect(has(TableId::Heroes, hero) && hero < 90000 && hero != 60120, Where("Dailyraid", r, "hero"));
    f.Expect(
        std::filesystem::is_directory(std::string(CARD_SOURCE_DATA) + "/res/hero" + std::to_string(hero)),
        Where("Dailyraid", r, "the guardian's model bundle"));
    const int64_t level = r.Int("level").value_or(0);
    f.Expect(level >= 35 && level <= 80, Where("Dailyraid", r, "level"));
    if (key != first->Int("key"))
      if (const auto before = p.Table(TableId::DailyRaid).Find(key - 1))
        f.Expect(level > before->Int("level").value_or(0), Where("Dailyraid", r, "level rising"));
    const std::vector<int64_t> goods = Ids(r.Get("goods"));
    f.Expect(goods.size() >= 2 && goods.size() % 2 == 0, Where("Dailyraid", r, "goods pairs"));
    for (std::size_t i = 0; i + 1 < goods.size(); i += 2)
      f.Expect(items.Contains(goods[i]) && goods[i + 1] > 0, Where("Dailyraid", r, "goods"));
    f.Expect(r.Number("fightscore").value_or(0) > 0, Where("Dailyraid", r, "fightscore"));
  });

  // The ladder: six dans and the place outside them, each dan with its slots, a limit and medals that fall
  // from dan to dan, at most three attribute pairs of attack, life and defence, and its protection and
  // step seconds; glory tiers from 1 with rising costs and item pairs; every VIP level its challenges.
  f.Expect(p.Table(TableId::TopRank).Size() == 7 && Contiguous(p.Table(TableId::TopRank)),
           "Toprank rows 1 to 7");
  for (int64_t d = 1; d <= 7; ++d) {
    const auto r = p.Table(TableId::TopRank).Find(d);
    if (!r) continue;
    const std::vector<int64_t> add = Ids(r->Get("attadd"));
    bool pairs = add.size() % 2 == 0 && add.size() <= 6;
    for (std::size_t k = 0; pairs && k + 1 < add.size(); k += 2)
      pairs = add[k] >= 68 && add[k] <= 70 && add[k + 1] > 0;
    f.Expect(pairs, Where("Toprank", *r, "attadd"));
    const std::vector<int64_t> time = Ids(r->Get("time"));
    f.Expect(time.size() == 2 && time[0] >= 0 && time[1] > 0, Where("Toprank", *r, "time"));
    f.Expect(r->String("name").has_value() && r->Int("goods").value_or(0) > 0,
             Where("Toprank", *r, "name and goods"));
    if (d < 7) {
      f.Expect(r->Int("num").value_or(0) > 0, Where("Toprank", *r, "num"));
      if (const auto next = p.Table(TableId::TopRank).Find(d + 1))
        f.Expect(r->Int("limit").value_or(0) < next->Int("limit").value_or(0) &&
                     r->Int("goods").value_or(0) > next->Int("goods").value_or(0),
                 Where("Toprank", *r, "limit rising and goods falling"));
    }
  }
  f.Expect(Contiguous(p.GloryRewards()) && p.GloryRewards().Size() == 10, "Gloryrewards keys 1 to 10");
  each(TableId::GloryRewards, [&](const ConfigRow& r) {
    const std::vector<int64_t> rewards = Ids(r.Get("rewards"));
    bool ok = !rewards.empty() && rewards.size() % 2 == 0;
    for (std::size_t k = 0; ok && k + 1 < rewards.size(); k += 2)
      ok = items.Contains(rewards[k]) && rewards[k + 1] > 0;
    f.Expect(ok, Where("Gloryrewards", r, "rewards"));
    if (const auto before = p.GloryRewards().Find(r.Int("key").value_or(0) - 1))
      f.Expect(r.Int("cost").value_or(0) > before->Int("cost").value_or(0),
               Where("Gloryrewards", r, "cost rising"));
  });
  each(TableId::Vip, [&](const ConfigRow& r) {
    f.Expect(r.Int("trtime").value_or(0) >= 5 && r.Int("trtime").value_or(0) <= 15,
             Where("Vip", r, "trtime"));
  });

  // The rune dungeon: ten floors, each with discount goods the bag can hold at a price, four clearance
  // pairs, and two award pairs for each of the four faction places; the VIP rows' resets and re-rolls.
  f.Expect(p.Table(TableId::FuWenRaid).Size() == 10 && Contiguous(p.Table(TableId::FuWenRaid)),
           "Fuwenraid holds the floors 1 to 10");
  each(TableId::FuWenRaid, [&](const ConfigRow& r) {
    const client::ConfigValue sale = r.Get("salegood");
    f.Expect(sale.Size() > 0, Where("Fuwenraid", r, "salegood"));
    for (std::size_t i = 0; i < sale.Size(); ++i) {
      const std::vector<int64_t> g = Ids(sale.At(i));
      f.Expect(g.size() == 3 && items.Contains(g[0]) && g[2] > 0, Where("Fuwenraid", r, "salegood entry"));
    }
    const std::vector<int64_t> clear = Ids(r.Get("clear"));
    f.Expect(clear.size() == 8, Where("Fuwenraid", r, "four clear pairs"));
    for (std::size_t i = 0; i + 1 < clear.size(); i += 2)
      f.Expect(items.Contains(clear[i]) && clear[i + 1] > 0, Where("Fuwenraid", r, "clear"));
    const client::ConfigValue ranks = r.Get("rankreward");
    f.Expect(ranks.Size() == 4, Where("Fuwenraid", r, "rankreward of four places"));
    for (std::size_t i = 0; i < ranks.Size(); ++i) {
      const std::vector<int64_t> a = Ids(ranks.At(i));
      f.Expect(a.size() == 4 && items.Contains(a[0]) && items.Contains(a[2]) && a[1] > 0 && a[3] > 0,
               Where("Fuwenraid", r, "rankreward entry"));
    }
  });
  each(TableId::Vip, [&](const ConfigRow& r) {
    for (std::string_view field : {"fuwenre", "fuwenag"}) {
      const int64_t n = r.Int(field).value_or(0);
      f.Expect(n >= 1 && n <= 5, Where("Vip", r, field));
    }
  });

  // The world boss: levels 1 to 100, each a figure 1 to 4, a rising HP, an inspire price, kill awards of
  // items and three offered attributes with a tip text; the rank tiers' worst places rise, each tier
  // with player and guild awards.
  const auto itemPairs = [&](const ConfigRow& r, std::string_view field) {
    const std::vector<int64_t> list = Ids(r.Get(field));
    bool ok = !list.empty() && list.size() % 2 == 0;
    for (std::size_t k = 0; ok && k + 1 < list.size(); k += 2)
      ok = items.Contains(list[k]) && list[k + 1] > 0;
    return ok;
  };
  f.Expect(p.Table(TableId::Boss).Size() == 100 && Contiguous(p.Table(TableId::Boss)), "Boss keys 1 to 100");
  int64_t lastHp = 0;
  each(TableId::Boss, [&](const ConfigRow& r) {
    const int64_t chief = r.Int("chief").value_or(0);
    f.Expect(chief >= 1 && chief <= 4, Where("Boss", r, "chief"));
    const int64_t hp = r.Int("hp").value_or(0);
    f.Expect(hp > lastHp, Where("Boss", r, "hp rising"));
    lastHp = hp;
    f.Expect(r.Int("upcost").value_or(0) > 0, Where("Boss", r, "upcost"));
    f.Expect(itemPairs(r, "reward3"), Where("Boss", r, "reward3"));
    const std::vector<int64_t> upatt = Ids(r.Get("upatt"));
    bool attrs = upatt.size() == 6;
    for (std::size_t k = 0; attrs && k + 1 < upatt.size(); k += 2)
      attrs = client::BattleAttrs::Find(upatt[k]) != nullptr && upatt[k + 1] > 0;
    f.Expect(attrs, Where("Boss", r, "upatt"));
  });
  int64_t lastPlace = 0;
  f.Expect(Contiguous(p.Table(TableId::BossRank)), "Bossrank keys from 1");
  each(TableId::BossRank, [&](const ConfigRow& r) {
    const int64_t place = r.Int("rank").value_or(0);
    f.Expect(place > lastPlace, Where("Bossrank", r, "rank rising"));
    lastPlace = place;
    f.Expect(itemPairs(r, "reward1") && itemPairs(r, "reward2"), Where("Bossrank", r, "reward1 and reward2"));
  });

  // The war academy's missions: 1 to 30, each with its duration, energy, three rewards the bag can hold
  // and a bonus hero fragment; the VIP rows' slots rise from 2 to 5. The star platform's 13 entries,
  // opened by rising stages, each with its three energy prices, its fragments for the three durations
  // and its gems per hour.
  f.Expect(p.Table(TableId::Missions).Size() == 30 && Contiguous(p.Table(TableId::Missions)),
           "Missions holds the rows 1 to 30");
  each(TableId::Missions, [&](const ConfigRow& r) {
    f.Expect(!r.String("name").value_or("").empty(), Where("Missions", r, "name"));
    const int64_t hours = r.Int("timeneed").value_or(0) / 3600;
    f.Expect(hours >= 2 && hours <= 12, Where("Missions", r, "timeneed 2 to 12 hours"));
    const int64_t cost = r.Int("cost").value_or(0);
    f.Expect(cost >= 10 && cost <= 40, Where("Missions", r, "cost 10 to 40"));
    for (std::string_view field : {"reward1", "reward2", "reward3"}) {
      const std::vector<int64_t> award = Ids(r.Get(field));
      f.Expect(award.size() == 3 && items.Contains(award[0]) && award[1] > 0 && award[1] <= award[2],
               Where("Missions", r, std::string(field)));
    }
    const std::vector<int64_t> bonus = Ids(r.Get("reward4"));
    f.Expect(bonus.size() == 4 && items.Contains(bonus[1]) && bonus[2] > 0 && bonus[2] <= bonus[3],
             Where("Missions", r, "reward4"));
  });
  int64_t slots = 2;
  each(TableId::Vip, [&](const ConfigRow& r) {
    const int64_t wardev = r.Int("wardev").value_or(0);
    f.Expect(wardev >= slots && wardev <= 5, Where("Vip", r, "wardev rising from 2 to 5"));
    slots = wardev;
  });
  f.Expect(p.Table(TableId::Stars).Size() == 13 && Contiguous(p.Table(TableId::Stars)),
           "Stars holds the rows 1 to 13");
  int64_t stage = 0;
  each(TableId::Stars, [&](const ConfigRow& r) {
    const int64_t limit = r.Int("limit").value_or(0);
    f.Expect(limit > stage && limit >= 10 && limit <= 250, Where("Stars", r, "limit rising, 10 to 250"));
    stage = limit;
    for (std::size_t i = 0; i < 3; ++i)
      f.Expect(r.Get("cost").At(i).At(1).Int() == 20 + 10 * static_cast<int64_t>(i),
               Where("Stars", r, "cost"));
    for (std::string_view field : {"hour6", "hour8", "hour10"}) {
      const std::size_t n = r.Get(field).Size();
      f.Expect(n >= 1 && n <= 3, Where("Stars", r, std::string(field)));
      for (std::size_t j = 0; j < n; ++j) {
        const int64_t chip = r.Get(field).At(j).At(0).Int().value_or(0);
        f.Expect(items.Contains(chip) && has(TableId::Heroes, chip - 1) && r.Get(field).At(j).At(1).Int() > 0,
                 Where("Stars", r, std::string(field) + " hero fragment"));
      }
    }
    const int64_t speedup = r.Int("speedup").value_or(0);
    f.Expect(speedup >= 10 && speedup <= 30, Where("Stars", r, "speedup 10 to 30"));
  });

  // Level tables run from 1 without a gap: their largest key is the cap.
  for (TableId t : {TableId::Artpartstup, TableId::Artpartstr, TableId::Artadvanced, TableId::Holyexp,
                    TableId::Leheup, TableId::MaskSuit})
    f.Expect(Contiguous(p.Table(t)), "level table " + std::to_string(static_cast<int>(t)) + " has a gap");

  // Every growth line has a row for each step from its first to its cap.
  struct Line {
    TableId table;
    int64_t first, cap;
  };
  // The guild's tables: ten levels whose limits rise and whose experience ends at 0; 72 raid stages of
  // rising life with four bosses that are heroes and award items; four donation boxes whose thresholds
  // rise in each column; the store's rows from 1 without gaps over three tabs, each price one or two
  // pairs of items; eight discount goods.
  f.Expect(Contiguous(p.Table(TableId::Guild)) && p.Table(TableId::Guild).Size() == 10, "Guild keys 1 to 10");
  each(TableId::Guild, [&](const ConfigRow& r) {
    const int64_t key = r.Int("key").value_or(0);
    f.Expect((r.Int("exp").value_or(0) > 0) == (key < 10), Where("Guild", r, "exp, 0 only at the top"));
    if (const auto before = p.Table(TableId::Guild).Find(key - 1))
      f.Expect(r.Int("num").value_or(0) > before->Int("num").value_or(0), Where("Guild", r, "num rising"));
  });
  const auto& heroes = p.Table(TableId::Heroes);
  f.Expect(Contiguous(p.Table(TableId::Guildraid)) && p.Table(TableId::Guildraid).Size() == 72,
           "Guildraid keys 1 to 72");
  each(TableId::Guildraid, [&](const ConfigRow& r) {
    f.Expect(!r.String("name").value_or("").empty(), Where("Guildraid", r, "name"));
    const std::vector<int64_t> bosses = Ids(r.Get("secthero"));
    f.Expect(bosses.size() == 4 &&
                 std::all_of(bosses.begin(), bosses.end(), [&](int64_t h) { return heroes.Contains(h); }),
             Where("Guildraid", r, "secthero"));
    const std::vector<int64_t> clear = Ids(r.Get("reward3"));
    bool ok = clear.size() == 6;
    for (std::size_t k = 0; ok && k + 1 < clear.size(); k += 2)
      ok = items.Contains(clear[k]) && clear[k + 1] > 0;
    f.Expect(ok, Where("Guildraid", r, "reward3"));
    f.Expect(r.Get("reward4").Size() == 4, Where("Guildraid", r, "reward4"));
    if (const auto before = p.Table(TableId::Guildraid).Find(r.Int("key").value_or(0) - 1))
      f.Expect(r.Number("hp").value_or(0) > before->Number("hp").value_or(0),
               Where("Guildraid", r, "hp rising"));
  });
  f.Expect(p.GetGuildraid(7) && p.GetGuildraid(7)->String("name") == "虎牢關", "Guildraid 7 虎牢關");
  f.Expect(Contiguous(p.Table(TableId::GuildDonatereward)) && p.Table(TableId::GuildDonatereward).Size() == 4,
           "Donatereward keys 1 to 4");
  each(TableId::GuildDonatereward, [&](const ConfigRow& r) {
    for (const char* column : {"guild1", "guild2", "guild3"}) {
      const std::vector<int64_t> box = Ids(r.Get(column));
      f.Expect(box.size() == 3 && items.Contains(box[1]) && box[2] > 0, Where("Donatereward", r, column));
      if (const auto before = p.Table(TableId::GuildDonatereward).Find(r.Int("key").value_or(0) - 1))
        f.Expect(!box.empty() && !Ids(before->Get(column)).empty() && box[0] > Ids(before->Get(column))[0],
                 Where("Donatereward", r, "thresholds rising"));
    }
  });
  f.Expect(Contiguous(p.Table(TableId::GuildDonate)) && p.Table(TableId::GuildDonate).Size() == 3,
           "Donate keys 1 to 3");
  each(TableId::GuildDonate, [&](const ConfigRow& r) {
    const std::vector<int64_t> cost = Ids(r.Get("cost"));
    f.Expect(cost.size() == 2 && items.Contains(cost[0]) && cost[1] > 0, Where("Donate", r, "cost"));
    const std::vector<int64_t> reward = Ids(r.Get("reward"));
    f.Expect(reward.size() == 3 && reward[1] > 0 && reward[2] > 0, Where("Donate", r, "reward"));
  });
  f.Expect(Contiguous(p.GuildStore1()) && p.GuildStore1().Size() == 24, "Guildstore keys 1 to 24");
  each(TableId::GuildStore1, [&](const ConfigRow& r) {
    const int64_t tab = r.Int("tab").value_or(0);
    f.Expect(tab >= 1 && tab <= 3, Where("Guildstore", r, "tab"));
    const std::vector<int64_t> price = Ids(r.Get("price"));
    f.Expect((price.size() == 2 || price.size() == 4) && pricePairs(r), Where("Guildstore", r, "price"));
    const std::vector<int64_t> item = Ids(r.Get("item"));
    f.Expect(item.size() == 2 && items.Contains(item[0]), Where("Guildstore", r, "item"));
  });
  f.Expect(p.Table(TableId::GuildStore2).Size() == 8, "Guildstore2 eight goods");
  each(TableId::GuildStore2, [&](const ConfigRow& r) {
    const std::vector<int64_t> goods = Ids(r.Get("goods"));
    f.Expect(goods.size() == 2 && items.Contains(goods[0]), Where("Guildstore2", r, "goods"));
    f.Expect(r.Int("price2").value_or(0) > r.Int("price1").value_or(0), Where("Guildstore2", r, "price2"));
  });

  for (const Line& l : {Line{TableId::Wingsatt, 1, client::GameConst::maxWingUp},
                        Line{TableId::Winggrow, 1, client::GameConst::maxWingFly},
                        Line{TableId::Wingcast, 1, client::GameConst::maxWingGod},
                        Line{TableId::Wingins, 1, client::GameConst::maxWingKe}, Line{TableId::Leheup, 1, 20},
                        Line{TableId::Lhwcost, 0, 50}})
    for (int64_t k = l.first; k <= l.cap; ++k)
      f.Expect(has(l.table, k),
               "level table " + std::to_string(static_cast<int>(l.table)) + " lacks " + std::to_string(k));

  for (const auto& line : f.lines) ADD_FAILURE() << line;
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

// The records built from the shipped rows: every artifact, both relics and the outfit suit compute
// without an error line, and their rows are decoded once.
TEST(SampleData, RecordsComputeFromTheShippedRows) {
  TestClient tc;
  Parser& p = tc.Get<Parser>();
  ASSERT_TRUE(p.Initialize());
  host::LogSink& log = tc.host->log;
  const client::TableRows& rows = p.Records().Rows();
  client::PackBean bag = client::PackBean::New(
      host::Json::parse(
          R"({"id": 1, "maxhid": 0, "maxeid": 0, "herolimit": 100, "equiplimit": 100, "coin": 10000000, "gem": 0, "items": {"101": 5000, "102": 500, "103": 500},
                            "artcoms": {"40101": 3, "40102": 1}})"),
      log);
  const client::ArtifactContext ctx{rows, bag, log};
  std::size_t artifacts = 0;
  p.GetArtifacts().ForEach([&](const ConfigRow& r) {
    auto a = client::ArtifactBean::New(*r.Int("key"), nullptr, ctx);
    EXPECT_EQ(a.coms.size(), 3u) << r.Key();
    EXPECT_FALSE(a.levelAttrs.empty()) << r.Key();
    ++artifacts;
  });
  EXPECT_EQ(artifacts, 6u);
  const host::Json entry = host::Json::parse(R"({"level": 1, "coms": {"40101": {"level": 2, "star": 93},
      "40102": {"level": 2, "star": 0}, "40103": {"level": 2, "star": 0}}})");
  auto art = client::ArtifactBean::New(10, &entry, ctx);
  EXPECT_TRUE(art.strongUp);
  EXPECT_TRUE(art.GetPartById(40101)->starUp);
  EXPECT_EQ(art.GetPartById(40101)->key, 10);
  EXPECT_DOUBLE_EQ(art.GetPartById(40101)->attrs.at(60), (1000 + 100) * 1.11);
  EXPECT_EQ(rows.Artpart(40101), art.GetPartById(40101)->info);  // decoded once, then kept

  for (int64_t id : {42010, 42030}) {
    client::HolyBean relic = client::HolyBean::NewBasic(id, rows, log);
    relic.Refine(rows, log, 1, true);
    ASSERT_TRUE(relic.legend) << id;
    EXPECT_FALSE(relic.legend->addHeroes.empty()) << id;
    EXPECT_GT(relic.extraAttrs.at(rows.Holy(id)->addhero.front()).at(40), 0) << id;  // the first pair's point
  }
  // The relic screens' rows: every relic's star costs and skill texts, its legendary hero's display
  // fields, and the level-up and awakening costs over their whole range.
  EXPECT_EQ(rows.ArtifactNum(), 6u);
  for (int64_t id : {42010, 42030}) {
    const client::HolyRow* holy = rows.Holy(id);
    EXPECT_EQ(holy->starup.size(), 5u) << id;
    EXPECT_FALSE(holy->des.empty() || holy->des3.empty() || holy->des5.empty()) << id;
    const client::LegendheroRow* legend = rows.Legendhero(holy->hero);
    ASSERT_TRUE(legend) << id;
    EXPECT_FALSE(legend->batdes.empty() || legend->headpic.empty()) << id;
    EXPECT_TRUE(legend->mode == 2 || legend->mode == 3 || legend->mode == 5 || legend->mode == 9) << id;
    EXPECT_EQ(legend->basatt.size(), 3u) << id;
  }
  for (int64_t level = 1; level <= 20; ++level) {
    ASSERT_TRUE(rows.Leheup(level)) << level;
    EXPECT_GT(rows.Leheup(level)->rate, 0) << level;
    EXPECT_LE(rows.Leheup(level)->rate, 100) << level;
  }
  for (int64_t wake = 0; wake <= 50; ++wake) EXPECT_TRUE(rows.Lhwcost(wake)) << wake;

  client::SkinsBean skins = client::SkinsBean::New(nullptr, rows, log);
  skins.AddNewSkin(rows, log, 30010);
  EXPECT_FALSE(skins.GetSkinsuit(1));
  skins.AddNewSkin(rows, log, 30020);
  EXPECT_TRUE(skins.GetSkinsuit(1));
  for (const auto& e : log.Entries()) EXPECT_NE(e.level, host::LogLevel::Error) << e.text;
}

}  // namespace
