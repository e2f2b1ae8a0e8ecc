// The authored accounts through the shipped tables: the late-game line-up's figures, pinned by the
// independent recomputation of tools/powercheck, and malformed accounts that compute with error lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/records/HerosBean.h"
#include "client/records/PackBean.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

Json Account(const std::string& name) { return testsupport::ReadAccount(name); }

class Lord final : public client::LordLevelSource {
public:
  int64_t GetLordLevel() const override { return 100; }
};

// The player state of one login reply, built over the shipped tables.
struct Player {
  explicit Player(const Json& reply) : reply(reply) {
    EXPECT_TRUE(tc.Get<client::Parser>().Initialize());
    tc.host->log.Clear();
  }
  client::HerosBean Lineup(const client::PackBean& pack) {
    return client::HerosBean::New(reply["heros"],
                                  {rows.Rows(), rows.Rows(), pack, lord, tc.host->log, rows.ArtifactKeys()});
  }
  client::PackBean Pack() {
    return client::PackBean::New(reply["pack"], tc.host->log, [this](client::HeroBean& h) {
      client::RebuildSelf(h, nullptr, true, {rows.Rows(), tc.host->log});
    });
  }
  std::size_t Errors() const { return tc.host->log.Count(host::LogLevel::Error); }

  TestClient tc;
  Json reply;
  client::ParserRows rows{tc.Get<client::Parser>(), tc.host->log};
  Lord lord;
};

struct Figures {
  int64_t hp, atk, pd, md, power;
  bool operator==(const Figures&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Figures& f) {
  return os << f.hp << "/" << f.atk << "/" << f.pd << "/" << f.md << " power " << f.power;
}
Figures Of(const client::HeroBean& h) { return {h.hp, h.atk, h.pd, h.md, h.power.value_or(-1)}; }

// From `tools/powercheck/powercheck.py data/configs data/localserver/accounts/lategame.json`.
constexpr Figures kLateBattle[] = {
    {177538, 36325, 9771, 9755, 39682}, {260464, 55958, 18902, 18878, 63210},
    {186808, 34397, 9157, 9000, 33867}, {171699, 31441, 8568, 8410, 29512},
    {135170, 28247, 7259, 7132, 21918}, {131044, 26231, 6025, 6075, 17119},
};
constexpr Figures kLateAssists[] = {
    {8984, 2261, 898, 893, 1753}, {7102, 1812, 714, 709, 1397}, {8346, 2222, 866, 789, 1661},
    {7299, 1963, 813, 747, 1514}, {7267, 1984, 813, 747, 1520}, {12777, 3409, 1741, 1686, 2991},
};

TEST(Accounts, TheLateGameLineupMatchesTheIndependentRecomputation) {
  Player p(Account("lategame.json"));
  auto pack = p.Pack();
  auto lineup = p.Lineup(pack);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Of(lineup.heros[i]), kLateBattle[i]) << "position " << i + 1;
    EXPECT_EQ(Of(lineup.assists[i]), kLateAssists[i]) << "assist " << i + 1;
  }
  EXPECT_EQ(lineup.GetTotalBattlePower(), 205308);
  EXPECT_EQ(Of(*pack.GetHero(client::RecordId(20))), (Figures{1140, 304, 120, 115, 231}));
  EXPECT_EQ(p.Errors(), 0u);
  // The hero in position 2 has every source: runes, the second breakthrough list, gear with sets,
  // masters and bonds, a wing with gems, auras, statue, suit, artifacts, relics with its legend, engraving.
  const auto& a = *lineup.heros[1].attribute;
  EXPECT_EQ(a.strMaster, (std::array<int64_t, 4>{5, 3, 2, 2}));
  ASSERT_TRUE(a.gkInfo);
  EXPECT_TRUE((*a.gkInfo)[0]);
  // The same figures on every run.
  lineup.RebuildAllHeros();
  lineup.RebuildAllHeros();
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Of(lineup.heros[i]), kLateBattle[i]) << "position " << i + 1;
  // Level-ups take the quick way and end where a full recompute ends.
  for (int64_t pos = 1; pos <= 6; ++pos) lineup.HeroLevelUp(pos, 3);
  std::vector<Figures> quick;
  for (const auto& h : lineup.heros) quick.push_back(Of(h));
  lineup.RebuildAllHeros();
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(quick[i], Of(lineup.heros[i])) << "position " << i + 1;
}

TEST(Accounts, EveryAuthoredAccountComputesWithoutAnErrorLine) {
  // Totals from tools/powercheck as well.
  const std::pair<const char*, int64_t> accounts[] = {
      {"newbie.json", 220}, {"midgame.json", 5704}, {"lategame.json", 205308}, {"lineup.json", 11553}};
  for (const auto& [name, total] : accounts) {
    Player p(Account(name));
    auto pack = p.Pack();
    auto lineup = p.Lineup(pack);
    EXPECT_EQ(lineup.GetTotalBattlePower(), total) << name;
    EXPECT_EQ(p.Errors(), 0u) << name;
    for (const auto& e : p.tc.host->log.Entries()) ADD_FAILURE() << name << ": " << e.text;
  }
}

TEST(Accounts, MalformedAccountsComputeWithErrorLines) {
  Json reply = Account("lategame.json");
  Json& heros = reply["heros"];
  heros["heros"][5]["id"] = 55555;               // no `Heroes` row
  heros["heros"][4]["equips"][2]["id"] = 19990;  // gear of an unknown id
  heros["relics"]["49990"] = {{"id", 49990}, {"level", 1}, {"attrs", Json::array()}};  // no `Holy` row
  heros["artifacts"]["10"]["coms"]["40101"] = "broken";
  Player p(reply);
  auto pack = p.Pack();
  auto lineup = p.Lineup(pack);
  EXPECT_TRUE(p.tc.Logged(host::LogLevel::Error, "GetHero error,id:55555"));  // the accessor's line first
  EXPECT_TRUE(p.tc.Logged(host::LogLevel::Error, "重構英雄錯誤->id:55555"));
  EXPECT_TRUE(p.tc.Logged(host::LogLevel::Error, "重構英雄錯誤->裝備強化：19990"));
  EXPECT_TRUE(p.tc.Logged(host::LogLevel::Error, "Rebuild Holy failed,the invalid configs"));
  EXPECT_FALSE(lineup.heros[5].power);
  EXPECT_FALSE(lineup.heros[4].power);
  EXPECT_GT(*lineup.heros[0].power, 0);
  EXPECT_EQ(lineup.GetTotalBattlePower(), *lineup.heros[0].power + *lineup.heros[1].power +
                                              *lineup.heros[2].power + *lineup.heros[3].power);
}

}  // namespace
