// The main job end to end: cardclient plays a script against the local peer over loopback HTTP and TCP,
// logging each screen as it opens, and writes the player state it arrived with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/Json.h"
#include "support/LocalServer.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using host::Json;
using testsupport::LocalServer;

using AppRun = testsupport::ProgramRun;

AppRun RunApp(std::vector<std::string> args) {
  args.insert(args.begin(), CARDCLIENT_BIN);
  return testsupport::RunProgram(std::move(args));
}

// A scratch folder of the test's own under the system's temp directory, removed at the end.
struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "cardclient-play-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  fs::path root;
};

// The player state a run's --snapshot wrote; null when it is not a JSON object.
Json ReadSnapshot(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const auto state = host::ParseJson(text.str());
  return state && state->is_object() ? *state : Json();
}

struct PlayE2E : ::testing::Test {
  Scratch scratch;
  std::unique_ptr<LocalServer> server;

  void SetUp() override { StartPeer(); }
  // The local peer on the repository's data, with `extra` options (a delayed reply).
  void StartPeer(const std::vector<std::string>& extra = {}) {
    ASSERT_FALSE(scratch.root.empty());
    std::vector<std::string> args = {"--data", std::string(CARD_SOURCE_DATA) + "/localserver"};
    args.insert(args.end(), extra.begin(), extra.end());
    server = std::make_unique<LocalServer>(args);
    ASSERT_TRUE(server->Ready());
  }
  // The script against the running peer, with the account given; the login centre comes from --set.
  AppRun Play(const std::string& script, const std::string& account, const std::string& password,
              std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {
        "--play",        script,
        "--data-folder", (scratch.root / "data").string(),
        "--set",         "host.centerUrl=" + server->Centre() + ";" + server->Centre() + "bulletin",
        "--set",         "play.account=" + account,
        "--set",         "play.password=" + password};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunApp(args);
  }
  static std::string Script(const std::string& name) {
    return std::string(CARD_SOURCE_DATA) + "/play/" + name;
  }
};

// One shipped script played to its end by one account: every line passes, and `checks` reads the output
// and, with `snapshot`, the player state the run ended with.
struct PlayCase {
  const char* name;  // the test's name
  const char* script;
  const char* account;
  const char* password;
  bool snapshot = false;
  std::vector<std::string> peer;  // the peer's own options
  std::function<void(const AppRun& run, const Json& state)> checks = {};
  std::vector<std::string> app = {};  // the client's own options (settings of the host)
};

const PlayCase kScripts[] = {
    {"TheFirstLoginScriptReachesTheGameAndPrintsEachScreen",
     "first-login.play",
     "allen88",
     "dragon2024",
     false,
     {},
     [](const AppRun& run, const Json&) {
       EXPECT_NE(run.output.find("screen Login: Ver: "), std::string::npos) << run.output;
       EXPECT_NE(run.output.find("[ 1區 龍城 ] | 點擊選服 | 進入遊戲"), std::string::npos) << run.output;
       EXPECT_NE(run.output.find("screen Scene"), std::string::npos) << run.output;
       // The account's password is never printed.
       EXPECT_EQ(run.output.find("dragon2024"), std::string::npos);
     }},
    {"TheDailyQuestsScriptClaimsATaskFromThePeersList", "daily-quests.play", "allen88", "dragon2024"},
    {"TheSocialScriptChatsAdmiresClaimsMailReadsTheBoardsAndTendsTheFriends", "social.play", "zhenrong01",
     "greywolf66"},
    {"TheLineupScriptWalksTheLineUpScreenOfThePeersAccount", "lineup.play", "zhenrong01", "greywolf66"},
    {"TheSummonScriptDrawsEachTierAgainstThePeer", "summon.play", "zhaohuan01", "luckydraw45"},
    {"TheRelicsScriptGrowsRelicsAndALegendaryHeroAgainstThePeer",
     "relics.play",
     "shengdian",
     "holyrelic90",
     true,
     {},
     [](const AppRun&, const Json& state) {
       const Json& relics = state["relics"];
       ASSERT_EQ(relics.size(), 3u) << state.dump();
       EXPECT_EQ(relics["42010"]["star"], 2);
       EXPECT_EQ(relics["42010"]["level"], 20);
       EXPECT_EQ(relics["42010"]["exp"], 30);
       EXPECT_EQ(relics["42010"]["legend"]["level"], 1);
       EXPECT_EQ(relics["42050"]["star"], 0);
       EXPECT_EQ(relics["42050"]["level"], 1);
       EXPECT_EQ(relics["42030"]["legend"]["level"], 11);
       EXPECT_EQ(relics["42030"]["legend"]["wake"], 11);
       EXPECT_EQ(state["relicCount"], 3);
       const Json& items = state["items"];
       EXPECT_EQ(items["42051"], 0);
       EXPECT_EQ(items["42011"], 98);
       EXPECT_EQ(items["160"], 30 - 3 - 6 - 7 - 7 - 4);
       EXPECT_EQ(items["42031"], 200 - 45 - 50 - 50 - 30);
       EXPECT_EQ(items["43190"], 3);
     }},
    {"TheArtifactScriptGrowsPartsBreaksCopiesSummonsAndShopsAgainstThePeer",
     "artifacts.play",
     "shenqi01",
     "relicwheel80",
     true,
     {},
     [](const AppRun&, const Json& state) {
       // The first login takes back the offline report's 12000 gold; the one strengthening took 40000,
       // the star tries and the break-down none. The longer run with the summons lets a few hundred gold
       // more come in from the running game (a figure that follows the run's length), so only a band is
       // checked.
       const int64_t gold = state["bag"]["gold"].get<int64_t>();
       EXPECT_GE(gold, 12500000 - 12000 - 40000);
       EXPECT_LT(gold, 12500000 - 12000 - 40000 + 5000);
       // The summon's five (65400), the shop's second refresh (500) and ten relic summons (14000).
       EXPECT_EQ(state["bag"]["gems"], 88000 - 65400 - 500 - 14000);
     }},
    {"TheEquipmentScriptGrowsAWornPieceThenCombinesAndSellsInTheGearAndRuneBags", "equipment.play",
     "zhuangbei01", "anvil100"},
    {"TheGrowthScriptRaisesAHeroOnEveryTabAndAPositionAgainstThePeer", "growth.play", "zhenrong01",
     "greywolf66"},
    {"ANewPlayerCreatesTheLord",
     "new-player.play",
     "meilin.chen",
     "plumblossom",
     true,
     {},
     [](const AppRun& run, const Json& state) {
       EXPECT_NE(run.output.find("screen Roleselect: 少俠 | 女俠 | "), std::string::npos) << run.output;
       EXPECT_EQ(state["lord"]["icon"], 90110);
       EXPECT_NE(state["lord"]["name"].get<std::string>().find("的"), std::string::npos);
     }},
    {"ABannedRoleStaysOnTheLoginScreen", "banned.play", "heihu", "blackt1ger"},
    {"TheWarehouseScriptUsesItemsAndBuysInTheHeroStore",
     "warehouse.play",
     "kaito_z",
     "seaside77",
     true,
     {},
     [](const AppRun&, const Json& state) {
       // The energy drug row cost 50 gems; the refresh took the token, not gems.
       EXPECT_EQ(state["bag"]["gems"], 88000 - 50);
       // The chest's hero joined the bag.
       int64_t picked = 0;
       for (const auto& h : state["bagHeroes"])
         if (h["id"] == 70010) ++picked;
       EXPECT_GE(picked, 1);
       // The refine of the worn treasure from grade 5 took its row's gold once, after the peer's yes.
       std::ifstream costs(std::string(CARD_SOURCE_DATA) + "/configs/Trerecost.json");
       std::stringstream costText;
       costText << costs.rdbuf();
       const auto rows = host::ParseJson(costText.str());
       ASSERT_TRUE(rows && rows->contains("5"));
       EXPECT_EQ(state["bag"]["gold"], 12500000 - (*rows)["5"]["cost2"].get<int64_t>());
     }},
    {"TheAltarScriptDecomposesRebirthsBreaksAWingAndConvertsAHero",
     "altar.play",
     "altar01",
     "firealtar9",
     true,
     {},
     [](const AppRun&, const Json& state) {
       // Two rebirths of 2,500, the wing's 5,000, the new offer's 1,000 and the conversion's 5,000.
       EXPECT_EQ(state["bag"]["gems"], 108000 - 2500 - 2500 - 5000 - 1000 - 5000);
       // Twenty-one bag heroes: five decomposed, the converted one replaced by the peer's 70010.
       EXPECT_EQ(state["bag"]["heroes"], 21 - 5);
       // The conversion's hero under the peer's fresh id; the reborn hero back at level 1 under its own.
       int64_t converted = 0, reborn = 0;
       for (const auto& h : state["bagHeroes"]) {
         if (h["hid"].get<int64_t>() >= 300000 && h["id"] == 70010 && h["level"] == 1) ++converted;
         if (h["hid"].get<int64_t>() < 300000 && h["level"] == 1 && h["grade"] == 0) ++reborn;
       }
       EXPECT_EQ(converted, 1);
       EXPECT_GE(reborn, 1);
     }},
    {"TheWingsScriptGrowsTheWornWingsAndCombinesInTheWingBag",
     "wings.play",
     "yuyi01",
     "featherwing9",
     true,
     {},
     [](const AppRun&, const Json& state) {
       const Json& items = state["items"];
       const Json& wings = state["wings"];
       struct Count {
         const char* item;
         int64_t left;
       };
       // Six level steps of quality 4 (rows 61 to 66: 1169 stones), one god-cast step (20), one fly step
       // (10), a gem set and set again over itself, one composition of two, 40 chips into a wing.
       for (const Count& c :
            {Count{"110", 2000 - 1169}, Count{"113", 10}, Count{"112", 30}, Count{"26308", 4},
             Count{"26309", 1}, Count{"25011", 7}, Count{"114", 60}, Count{"25051", 50}}) {
         EXPECT_EQ(items.value(c.item, int64_t{0}), c.left) << c.item;
       }
       EXPECT_FALSE(items.contains("111")) << "the row-8 fee took all three fuse agents";
       EXPECT_EQ(wings["pos1"]["level"], 66);
       EXPECT_EQ(wings["pos1"]["cast"], 7);
       EXPECT_EQ(wings["pos1"]["grade"], 4);
       EXPECT_EQ(wings["pos1"]["rubys"][4], 26308);
       EXPECT_EQ(wings["pos3"]["grow"], 2);
       EXPECT_FALSE(wings.contains("pos5"));
       ASSERT_TRUE(wings.contains("205")) << "the wing taken off lies in the bag with its growth";
       EXPECT_EQ(wings["205"]["level"], 30);
       EXPECT_EQ(wings["205"]["rubys"][1], 26003);
       int64_t fresh = 0;
       for (const auto& [key, w] : wings.items())
         if (w["id"] == 25010 && w["level"] == 0) ++fresh;
       EXPECT_EQ(fresh, 1) << "the combined wing";
       EXPECT_EQ(state["bag"]["wings"], 6);
     }},
    {"TheOutfitScriptWearsStrengthensRecastsJumpsFromASuitThenLightsTheStatue",
     "outfits-statue.play",
     "fushi01",
     "silkmask30",
     true,
     {},
     [](const AppRun&, const Json& s) {
       // One strengthening at level 12 (16500 gold, two essences), one recast (200 gems; 180000 gold and
       // 66 advanced essences back for the quality-5 outfit), the statue's fifth node (100000 gold).
       EXPECT_EQ(s["bag"]["gold"], 12500000 - 16500 + 180000 + 100000);
       EXPECT_EQ(s["bag"]["gems"], 88000 - 200);
       EXPECT_EQ(s["items"]["20"], 200 - 2);
       EXPECT_EQ(s["items"]["21"], 100 + 66);
       EXPECT_EQ(s["items"]["24"], 10);
       // Three lightings of 130, 132 and 134 war signets; the item node promotes nobody, so the lord
       // keeps the look of the outfit worn (烈焰戰衣's hero).
       EXPECT_EQ(s["items"]["19"], 500 - 130 - 132 - 134);
       EXPECT_EQ(s["lord"]["icon"], 80010);
       EXPECT_EQ(s["skins"], Json({{"30010", 13}, {"30020", 9}, {"30030", 1}, {"30050", 1}}));
       EXPECT_EQ(s["skin"], 30010);
     }},
    {"TheSocialChatScriptChatsAndAdmiresTheChampions", "social-chat.play", "kaito_z", "seaside77"},
    // The war academy and the star platform of the late-game account; then treasure robbing: five fights
    // against a robot, a one-hour truce token bought and used, a compose.
    {"TheAcademyStarsAndRobbingScriptRunsAMissionAndAnEntryThenRobsAndComposes", "academy-stars-robbing.play",
     "kaito_z", "seaside77"},
    // The battle modes of the expedition hub on a Monday.
    {"TheArenaAndTowerScriptPlaysTheHubsModesAgainstThePeer",
     "arena-tower.play",
     "allen88",
     "dragon2024",
     false,
     {"--clock", "2027-02-01 10:00"}},
    // The ladder, from the cross-server arena's button: a slot taken, a glory tier claimed, a record
    // replayed.
    {"TheLadderScriptTakesASlotClaimsAGloryTierAndReplaysARecord", "ladder.play", "kaito_z", "seaside77"},
    // The guild list of the guildless account: the cooldown, a search by id, an application and a
    // founding for 50,000 gems.
    {"TheGuildJoinScriptSearchesAppliesAndFoundsAGuild",
     "guild-join.play",
     "guildless",
     "loneroad45",
     true,
     {},
     [](const AppRun&, const Json& s) { EXPECT_EQ(s["bag"]["gems"], 60000 - 50000); }},
    // The cross-server arena and its warrior store as the late-game account, then the weekly tournament:
    // another zone, a match record's replay, a bet and a points-shop good.
    {"TheCrossArenaScriptChallengesSweepsAndBuysInTheWarriorStore",
     "cross-ladder-most.play",
     "kaito_z",
     "seaside77",
     true,
     {},
     [](const AppRun&, const Json& s) {
       // One drug used, one bought; the coins synced to the server's 1, then two sweeps' 180 and 240, less
       // the good's 150.
       EXPECT_EQ(s["items"]["6001"], 40 - 1 + 1 + 1);
       EXPECT_EQ(s["items"]["5"], 1 + 180 + 240 - 150);
       // The points shop's first good, an energy drug (counted above), for 100 of the 600 points.
       EXPECT_EQ(s["items"]["1"], 600 - 100);
     }},
    // The rune dungeon at the evening of a Monday: a pack, four boxes, the discount shop, the guardian's
    // battle and the floor's claim; then the world boss in its attack window: an attack, an inspire and
    // both ranks.
    {"TheRunesAndBossScriptDigsAFloorThenAttacksTheBoss",
     "runes-boss.play",
     "kaito_z",
     "seaside77",
     false,
     {"--clock", "2027-02-01 19:30"}},
    // Hero welfare's VIP popup below VIP 8, then the activity screen's gold-tree page.
    {"TheWelfareScriptOffersTheRechargeBelowVipEightAndOpensTheGoldTree", "welfare.play", "payer",
     "monthcard30"},
    // Hero welfare bought at VIP 8 and its first row claimed.
    {"TheArtifactWelfareScriptBuysHeroWelfareAndClaimsItsFirstRow",
     "artifact-welfare.play",
     "artfan",
     "dragonwish8",
     true,
     {},
     [](const AppRun&, const Json& s) {
       EXPECT_EQ(s["bag"]["gems"], 10000 - 8888);
       EXPECT_EQ(s["items"]["50"], 40 + 500);  // the bag's 40 breakthrough stones and the first row's
     }},
    // The guild as one of its four vice leaders: the hall, an applicant admitted, the members by position,
    // a member's heroes viewed and the member kicked, and back out.
    {"TheGuildScriptAdmitsAnApplicantViewsAMembersHeroesAndKicksHim", "guild.play", "member", "ironheart62"},
    // The same guild's feed with two pushed lines, the rankings' second tab and the help.
    {"TheGuildFeedScriptReadsTheFeedThePushedLinesTheRankingsAndTheHelp", "guild-feed.play", "member",
     "ironheart62"},
    // The guild raid in its hours: the list and the camps, a challenge skipped and left, an extra
    // challenge, a box from camp 1's prize pool and stage 6's clear award, and back to the hall.
    {"TheGuildRaidScriptChallengesACampBuysAChallengeTakesABoxAndClaimsAStage",
     "guild-raid.play",
     "member",
     "ironheart62",
     true,
     {"--clock", "2027-01-30 20:00"},
     [](const AppRun&, const Json& s) {
       // 1,500 gems, 30 from the fight and 80 from stage 6, less the 600 of the extra challenge.
       EXPECT_EQ(s["bag"]["gems"], 1500 + 30 + 80 - 600);
     }},
    // The same guild's donations and store: the first tier donated, the first box opened, a contribution
    // row bought by count and a discount row, and back to the hall.
    {"TheGuildStoreScriptDonatesOpensABoxAndBuysInTheStore",
     "guild-store.play",
     "member",
     "ironheart62",
     true,
     {},
     [](const AppRun&, const Json& s) {
       EXPECT_EQ(s["bag"]["gold"], 250000 - 10000 + 40000);
       EXPECT_EQ(s["bag"]["gems"], 1500 - 200);
       EXPECT_EQ(s["items"]["12"], 800 + 20 - 50);
       EXPECT_EQ(s["items"]["6001"], 5 + 1);
       EXPECT_EQ(s["items"]["50"], 40 + 50);
     }},
    // The mine map from the expedition hub: a chest, the monster, the merchant, a step, a free mine
    // occupied and sped up to its end, energy bought, the log, and out through the summary on "NEW".
    {"TheMineScriptOpensAChestBeatsTheMonsterOccupiesAMineAndLeavesThroughTheSummary", "mine.play", "miner",
     "deepvein40"},
    // The recharge screen from the home bar: the VIP standing, the privileges page, the month card
    // bought through the approving store until the credit shows VIP 4; no receipt is printed.
    {"TheRechargeScriptBuysAMonthCardThroughTheStore",
     "recharge.play",
     "payer",
     "monthcard30",
     true,
     {"--clock", "2027-01-30 10:00"},
     [](const AppRun& run, const Json& s) {
       EXPECT_EQ(s["lord"]["vip"], 4);
       EXPECT_EQ(run.output.find("\"receipt\""), std::string::npos) << run.output;
     },
     {"--set", "sdk.store=approve"}},
    {"TheTutorialLeadsANewLordThroughTheFirstBossFight", "tutorial.play", "meilin.chen", "plumblossom"},
    // The festival on its third day: today's login day claimed, one exchange row bought.
    {"TheFestivalScriptClaimsTodaysLoginDayAndBuysAnExchangeRow",
     "festival.play",
     "payer",
     "monthcard30",
     true,
     {"--clock", "2027-01-30 10:00"},
     [](const AppRun&, const Json& s) {
       // 120 red envelopes, 20 from the day, 20 paid for the row; its five breakthrough stones.
       EXPECT_EQ(s["items"]["10000001"], 120);
       EXPECT_EQ(s["items"]["10000002"], 8);
     }},
    // The mysterious treasure opened and claimed twice, one free dig and the ranking; the opening race's
    // recharge board.
    {"TheEventsScriptOpensTheTreasureDigsAndReadsTheRace",
     "events-hub.play",
     "eventer",
     "moonfair65",
     true,
     {"--clock", "2027-02-02 10:00"},
     [](const AppRun&, const Json& s) {
       // 30 gems in each copy of the awards, the silver box's 100 for the double; the dig was free.
       EXPECT_EQ(s["bag"]["gems"], 30000 + 30 + 30 - 100);
     }},
    // The otherworld invasion on its third day: today signed, one fragment bought, a tenfold attack that
    // kills the monster, the ranking read.
    {"TheInvasionScriptSignsTodayBuysAFragmentAttacksAndReadsTheRanking",
     "events-invasion.play",
     "eventer",
     "moonfair65",
     true,
     {"--clock", "2027-02-02 10:00"},
     [](const AppRun&, const Json& s) {
       // 1000 gems for the fragment; 20,000 gold from the day and 10,000 from the kill among the rest.
       EXPECT_EQ(s["bag"]["gems"], 30000 - 1000 + 50);
     }},
    // The limited-time event hub on its second day: every tab, a login day claimed, a sale row bought,
    // the recharge wheel spun and the dice rolled once.
    {"TheEventHubScriptVisitsEveryTabClaimsBuysSpinsAndRolls",
     "events-tiger.play",
     "eventer",
     "moonfair65",
     true,
     {"--clock", "2027-02-02 10:00"},
     [](const AppRun&, const Json& s) {
       // 30,000 gems less the sale row's 50.
       EXPECT_EQ(s["bag"]["gems"], 30000 - 50);
     }},
    // The artifact recharge event: the first tier claimed and the prize previewed.
    {"TheArtifactEventScriptClaimsTheFirstTier", "artifact-event.play", "artfan", "dragonwish8"},
    // The treasure hunt on the second day of its window: one hunt for gems and a score row claimed.
    {"TheEventsHuntScriptHuntsOnceAndClaimsAScoreRow",
     "events-hunt.play",
     "eventer",
     "moonfair65",
     true,
     {"--clock", "2027-02-02 10:00"},
     [](const AppRun&, const Json& s) {
       // The reply's 85 score and the hunt's 5.
       EXPECT_EQ(s["items"]["9"], 90);
     }},
    // The day's quests answered late, as on a slow phone: the request mask still covers the challenge
    // button when the hole's check first runs, and the guide waits for it to lift.
    {"TheTutorialWaitsForALateReplyBeforeItsHoleIsChecked",
     "tutorial.play",
     "meilin.chen",
     "plumblossom",
     false,
     {"--delay", "RequestDailyTasks=2"},
     [](const AppRun& run, const Json&) {
       EXPECT_EQ(run.output.find("covered no control"), std::string::npos) << run.output;
     }},
};

// A failure names the case, not its bytes.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.script << " as " << c.account; }

struct PlayScript : PlayE2E, ::testing::WithParamInterface<PlayCase> {
  void SetUp() override { StartPeer(GetParam().peer); }
};

TEST_P(PlayScript, PlaysToItsEnd) {
  const PlayCase& c = GetParam();
  const fs::path snapshot = scratch.root / "state.json";
  std::vector<std::string> extra;
  if (c.snapshot) extra = {"--snapshot", snapshot.string()};
  extra.insert(extra.end(), c.app.begin(), c.app.end());
  const AppRun run = Play(Script(c.script), c.account, c.password, extra);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("play: every line passed"), std::string::npos) << run.output;
  Json state;
  if (c.snapshot) {
    state = ReadSnapshot(snapshot);
    ASSERT_TRUE(state.is_object()) << "no snapshot at " << snapshot;
  }
  if (c.checks) c.checks(run, state);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PlayE2E, AFailedExpectationStopsTheRunNamingItsLine) {
  const fs::path script = scratch.root / "wrong.play";
  std::ofstream(script) << "# the server page shows a name that is not there\n"
                           "until-shown AuxEx/Bulletin\n"
                           "expect Login/AccountPage/LogOnBtn/Text 註冊\n"
                           "tap AuxEx/Bulletin/CloseBtn\n";
  const AppRun run = Play(script.string(), "allen88", "dragon2024");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("play failed: line 3: expect Login/AccountPage/LogOnBtn/Text 註冊: failed: "
                            "Login/AccountPage/LogOnBtn/Text reads \"登錄\""),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("play 4:"), std::string::npos);
  // An unknown setting is refused before anything runs.
  std::ofstream(script) << "type Login/AccountPage/Account ${play.nobody}\n";
  const AppRun unknown = Play(script.string(), "allen88", "dragon2024");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find(
                "wrong.play:1: type Login/AccountPage/Account ${play.nobody}: no setting play.nobody"),
            std::string::npos)
      << unknown.output;
}

TEST_F(PlayE2E, TheLateGameSnapshotCarriesThePinnedPowers) {
  const fs::path snapshot = scratch.root / "late.json";
  // The first-login script up to the idle stage screen.
  const fs::path script = scratch.root / "late.play";
  {
    std::ifstream in(Script("first-login.play"));
    std::ofstream out(script);
    for (std::string line; std::getline(in, line) && line.rfind("until-shown Scene", 0) != 0;)
      out << line << '\n';
    out << "until-shown Scene\n";
  }
  const AppRun run = Play(script.string(), "kaito_z", "seaside77", {"--snapshot", snapshot.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  const Json state = ReadSnapshot(snapshot);
  ASSERT_TRUE(state.is_object()) << "no snapshot at " << snapshot;
  // The powers of the line-up that the attribute tests pin by an independent recomputation.
  const std::vector<int64_t> battle = {39682, 63210, 33867, 29512, 21918, 17119};
  const std::vector<int64_t> assists = {1753, 1397, 1661, 1514, 1520, 2991};
  std::vector<int64_t> got, gotAssists;
  for (const auto& h : state["battle"]) got.push_back(h["power"]);
  for (const auto& h : state["assists"]) gotAssists.push_back(h["power"]);
  EXPECT_EQ(got, battle);
  EXPECT_EQ(gotAssists, assists);
  int64_t total = 0;
  for (int64_t p : battle) total += p;
  EXPECT_EQ(state["totalPower"], total);
  // Account 10003 last played server 9, which the list lacks: the newest server, 5, is entered.
  EXPECT_EQ(state["lord"]["id"], 10003005);
  for (const auto& h : state["battle"]) {
    EXPECT_TRUE(h.contains("hid"));
    EXPECT_TRUE(h.contains("hp"));
  }
  EXPECT_GT(state["bagHeroes"].size(), 0u);
}

}  // namespace
