// The world boss as a player meets it: the evening's phases by the server clock, the shared HP polled,
// attacks with their cooldown, the marquee with the screen never opened, the inspire bar, the damage
// ranks, a second showing that loads nothing again, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/pve/BossPanel.h"
#include "client/view/pve/Open.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

using client::BossPanel;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;

// Monday 2027-02-01 in UTC+8: 10:00, and the evening's moments.
constexpr int64_t kMonday = 1801447200;
// Counted in seconds from 10:00: nine hours on is 19:00, when the boss appears; 1800 more is
// 19:30, when attacks open; 1800 more is 20:00, the last second in which they are still allowed.
constexpr int64_t kAt1900 = kMonday + 9 * 3600, kAt1930 = kAt1900 + 1800, kAt2000 = kAt1930 + 1800;
// Level 1's full HP: six times its unit of 50000; its inspire costs 20 gems.
constexpr int64_t kFull = 300000;

// A boss reply: level 1, `life`, five attacks left, no cooldown, nothing bought.
Json Info(int64_t life = kFull, Json extra = Json::object()) {
  Json r = {{"result", ""},
            {"dto", {{"level", 1}, {"life", life}, {"topharm", 0}, {"harm", 0}, {"rank", 7}, {"grank", 0}}},
            {"courage", Json::array()},
            {"left", 5},
            {"next", 0}};
  // Merges `extra` over the defaults. The fields of "dto" are merged one by one, so {"dto":
  // {"harm": 1234}} keeps level 1 and rank 7; any other key replaces its value whole, as "courage"
  // does with its list.
  for (const auto& [k, v] : extra.items()) {
    if (k == "dto")
      for (const auto& [dk, dv] : v.items()) r["dto"][dk] = dv;
    else
      r[k] = v;
  }
  return r;
}

// Builds n rows in falling order of harm, 999999, 999998 and so on, with ids from 501. `ownAt`
// counts from 1, so its default 0 matches no row. No row carries a rank, which means a place shown
// on screen has to be worked out from the list. Even rows have an empty guild, so both forms of
// that label get drawn.
Json Rows(const char* idKey, int n, int64_t ownAt = 0, int64_t ownId = 0) {
  Json rows = Json::array();
  for (int i = 1; i <= n; ++i)
    rows.push_back({{idKey, i == ownAt ? ownId : 500 + i},
                    {"name", "玩家" + std::to_string(i)},
                    {"guild", i % 2 ? "龍騎" : ""},
                    {"harm", 1000000 - i}});
  return rows;
}

// A lord of level 65 logged in at `epoch`, the boss's requests left to the test.
class World {
public:
  explicit World(int64_t epoch, std::vector<std::pair<std::string, std::string>> files = {})
      : tc(testsupport::TestOptions{.dataFiles = std::move(files)}) {
    // Removes the prepared answers before the login, so that these requests stay open until a test
    // replies and can be counted and answered at a chosen moment.
    for (const char* name : {"RequestBossInfo", "RequestBossLife", "RequestBossFight", "RequestBossCourage",
                             "RequestBossRank", "RequestBossGroupRank"})
      tc.server->answers.erase(name);
    // Level 65 clears the screen's limit of 60, and guild 77 is the id that the guild ranking test
    // puts into its list as the player's own.
    testsupport::LogOn(tc, "midgame", [&](Json& r) {
      r["timestamp"] = epoch;
      r["role"]["level"] = 65;
      r["gid"] = 77;
    });
    testsupport::AnswerFromPeer(tc, "RequestDailyTasks");
    tc.Get<client::ScenePanel>().OnCloseGuaJiPanel();
    tc.Advance(0.5);
    // Item 10 is the gem balance that inspiring is paid from; 1000 covers fifty buys at level 1's
    // price of 20.
    tc.Get<client::GameUser>().SaveItem(10, 1000);
    // The clock set to the moment asked for, half-way through the device's second, so that a step of one
    // second never falls on a boundary of the server's seconds.
    const double frac =
        tc.clock.DeviceEpoch() - static_cast<double>(static_cast<int64_t>(tc.clock.DeviceEpoch()));
    // Moves forward to the next half second: a fraction of 0.2 waits 0.3, while 0.8 waits 0.7 and
    // lands in the following second.
    tc.Advance(frac <= 0.5 ? 0.5 - frac : 1.5 - frac);
    // Set after the login and the waiting, which have moved the clock on; set earlier, the test
    // would start some time after `epoch`.
    client::adjusttime(*tc.client, epoch);
    // Polls the test does not answer itself are refused, and so change nothing.
    tc.server->answers["RequestBossLife"] = {{"res", "x"}};
    // Drops what the login logged, so that Errors() and the error counts in the tests cover the
    // boss screen's own lines.
    tc.host->log.Clear();
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body), 2); }
  // Goes the whole way to a visible screen: the create call just asks for the boss, and the panel
  // appears once the reply is in. Each opening therefore adds one RequestBossInfo, which is why a
  // first re-read later in a test is expected as number 2.
  void Open(const Json& info = Info()) {
    client::BossPanelCreate(*tc.client);
    tc.Frame();
    Answer("RequestBossInfo", info);
    tc.Frame();
    tc.Frame();
  }
  // A button counts as greyed when it looks grey and also refuses taps; a path that resolves to
  // nothing gives false. The inspire cells are checked through `grey` alone, because a grey cell
  // still reacts to a press by showing its tip.
  bool Greyed(const std::string& path) const {
    const host::Node* n = tc.host->scene.Resolve(path);
    return n && n->grey && !n->takesTaps;
  }
  std::string Text(const std::string& path) const { return tc.Text("Boss/" + path); }
  std::size_t Sent(const char* name) const { return tc.server->Count(name); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == LogLevel::Error) lines.push_back(e.text);
    return lines;
  }
  BossPanel& Screen() { return tc.Get<BossPanel>(); }
  // A timer that is gone reports -1 and so reads as off here.
  bool TimerOn(const char* name) { return tc.Get<client::TimerManager>().GetTime(name) > 0; }

  TestClient tc;
};

// The mode screens' table: the evening's attack window, an attack that brings 500 gold.
const bool kBossRow = testsupport::AddModeRow({
    .panel = "Boss",
    .edit =
        [](Json& login) {
          // 19:40 lies inside the attack window and 65 is above the level limit, so the row's tap
          // on FightBtn finds a live button.
          login["timestamp"] = kAt1930 + 600;
          login["role"]["level"] = 65;
        },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      // The row's two state replies differ in harm alone, 1234 against 999, so the text under
      // Figures/Total tells which of them was drawn.
      tc.server->answers.erase("RequestBossInfo");  // answered by the table
      return nullptr;
    },
    .open = [](TestClient& tc) { tc.Get<client::ModeScreens>().Find("Boss")->CreatePanel(); },
    .stateRequest = "RequestBossInfo",
    .stateReply = Info(kFull, {{"dto", {{"harm", 1234}}}}),
    .staleReply = Info(kFull, {{"dto", {{"harm", 999}}}}),
    .lookPath = "Figures/Total",
    .lookText = "1234",
    .act = [](TestClient& tc) { return tc.Tap("Boss/FightBtn"); },
    .actionRequest = "RequestBossFight",
    .actionReply = {{"result", ""}, {"harm", 1000}, {"awards", Json::array({{{"id", 11}, {"count", 500}}})}},
    .costItem = 11,
    .costChange = 500,
});

TEST(Boss, TheScreenOpensOnlyAfterTheBossCameAndFromLevelSixty) {
  World w(kAt1930 + 60);
  // One level below the limit: the client itself turns the player away, with a toast naming level
  // 60 and no request sent.
  w.tc.Get<client::GameUser>().role.level = 59;
  client::BossPanelCreate(*w.tc.client);
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestBossInfo"), 0u);
  EXPECT_NE(w.tc.LastToast().find("60"), std::string::npos) << w.tc.LastToast();
  w.tc.Get<client::GameUser>().role.level = 65;
  client::BossPanelCreate(*w.tc.client);
  client::BossPanelCreate(*w.tc.client);
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestBossInfo"), 1u) << "a second tap while the boss is asked sends nothing";
  // A non-empty result is a refusal: its text becomes the toast and no panel is created.
  w.Answer("RequestBossInfo", {{"result", "首領未開放"}});
  EXPECT_EQ(w.tc.LastToast(), "首領未開放");
  EXPECT_FALSE(w.tc.IsShown("Boss"));
  // Opening again after the refusal has to work, so the guard against a second tap must have been
  // released by the failed reply.
  w.Open();
  ASSERT_TRUE(w.tc.IsShown("Boss"));
  EXPECT_EQ(w.Text("BossArea/Name"), "1級  暴君奧維姆");
  EXPECT_EQ(w.Text("BossArea/Hp"), "100%");
  EXPECT_EQ(w.Text("Figures/Rank"), "7");
  // A group rank of 0 means no place and is shown in words, while the personal rank of 7 above is
  // shown as a number.
  EXPECT_EQ(w.Text("Figures/GroupRank"), "未上榜");
  EXPECT_EQ(w.Sent("RequestBossInfo"), 2u) << "the opening's reply is the showing's state";
}

// The phases by the clock: the screen opened at a moment, then the clock run on.
TEST(Boss, ThePhasesFollowTheServerClock) {
  {
    // Starts at 18:59:50, ten seconds before the boss appears.
    World w(kAt1900 - 10);
    w.Open();
    EXPECT_EQ(w.Text("Status"), "首領刷新剩余時間");
    EXPECT_EQ(w.Text("Countdown"), "00:00:10");
    EXPECT_TRUE(w.Greyed("Boss/FightBtn"));
    EXPECT_FALSE(w.Greyed("Boss/Inspire/InspireBtn")) << "inspiring is open before the attack window";
    // Crosses 19:00:00, which changes the status line at once and asks for the boss anew; the
    // countdown is read after the reply and now runs to 19:30.
    w.tc.Advance(10.2);
    EXPECT_EQ(w.Sent("RequestBossInfo"), 2u) << "the boss is asked again as it shows up";
    EXPECT_EQ(w.Text("Status"), "首領戰開啟剩余時間");
    w.Answer("RequestBossInfo", Info());
    EXPECT_EQ(w.Text("Countdown"), "00:30:00");
    // Three more seconds inside the same phase: the re-read belongs to the change of phase and
    // must not repeat on each tick.
    w.tc.Advance(3);
    EXPECT_EQ(w.Sent("RequestBossInfo"), 2u) << "once";
  }
  {
    World w(kAt2000);
    w.Open();
    EXPECT_EQ(w.Text("Status"), "首領戰結束剩余時間");
    EXPECT_FALSE(w.Greyed("Boss/FightBtn")) << "20:00:00 is still in the window";
    EXPECT_TRUE(w.TimerOn("Boss_FlushHP"));
    // Steps to 20:00:01, the first second outside the window. Both buttons go grey and the poll
    // and cooldown timers have to stop with them.
    w.tc.Advance(1.1);
    EXPECT_EQ(w.Text("Status"), "首領戰今日已結束");
    EXPECT_EQ(w.Text("Countdown"), "");
    EXPECT_TRUE(w.Greyed("Boss/FightBtn"));
    EXPECT_TRUE(w.Greyed("Boss/Inspire/InspireBtn"));
    EXPECT_FALSE(w.TimerOn("Boss_FlushHP"));
    EXPECT_FALSE(w.TimerOn("Boss_AttackCold"));
    const std::size_t polls = w.Sent("RequestBossLife");
    // Seven seconds would hold two polls at the usual interval of three, so an unchanged count
    // shows that polling has really ended.
    w.tc.Advance(7);
    EXPECT_EQ(w.Sent("RequestBossLife"), polls);
  }
}

TEST(Boss, ThePollRedrawsTheSharedHpAndComesEverySecondNearTheEnd) {
  World w(kAt1930 + 600);
  // Takes away the standing refusal set up by World, since this test answers each poll itself.
  w.tc.server->answers.erase("RequestBossLife");
  w.Open(Info(kFull * 85 / 100));
  EXPECT_EQ(w.Text("BossArea/Hp"), "85%");
  // Polls come every three seconds while the HP is high; the extra tenth keeps the check clear of
  // the exact moment.
  w.tc.Advance(3.1);
  ASSERT_EQ(w.Sent("RequestBossLife"), 1u);
  w.Answer("RequestBossLife", {{"res", ""}, {"life", kFull * 85 / 100}});
  EXPECT_EQ(w.Text("BossArea/Hp"), "85%") << "the same HP changes nothing";
  w.tc.Advance(3);
  ASSERT_EQ(w.Sent("RequestBossLife"), 2u);
  w.Answer("RequestBossLife", {{"res", "x"}, {"life", 1}});
  EXPECT_EQ(w.Text("BossArea/Hp"), "85%") << "a refused poll is ignored";
  // A poll runs in the background without the player asking, so its refusal must not raise a
  // toast.
  EXPECT_TRUE(w.tc.LastToast().empty()) << w.tc.LastToast();
  w.tc.Advance(3);
  ASSERT_EQ(w.Sent("RequestBossLife"), 3u);
  // This reply has no "res" at all, the next one has null and the first had an empty string; all
  // three count as accepted, and just the "x" is a refusal. 75001 of 300000 is 25.0003 percent and
  // is shown as 25%.
  w.Answer("RequestBossLife", {{"life", 75001}});
  EXPECT_EQ(w.Text("BossArea/Hp"), "25%") << "cut off after two decimals";
  // At a quarter of the HP the interval has dropped from three seconds to one.
  w.tc.Advance(1.1);
  EXPECT_EQ(w.Sent("RequestBossLife"), 4u) << "the next poll one second later";
  w.Answer("RequestBossLife", {{"res", nullptr}, {"life", 0}});
  // The poll carries the HP but not the killer, so a life of 0 makes the screen fetch the full
  // state again.
  EXPECT_EQ(w.Sent("RequestBossInfo"), 2u) << "a dead boss is read again";
  w.Answer("RequestBossInfo", Info(0, {{"dto", {{"killer", "<b>狂刀</b>"}}}}));
  EXPECT_EQ(w.Text("BossArea/Hp"), "0%");
  EXPECT_TRUE(w.tc.IsShown("Boss/BossArea/Killed"));
  // rfind with position 0 tests for a prefix; the rest of the text is left open because the name
  // appears in an escaped form.
  EXPECT_EQ(w.Text("BossArea/Killer").rfind("擊殺者：", 0), 0u);
  EXPECT_EQ(w.Text("BossArea/Killer").find("<b>"), std::string::npos) << "the name is escaped";
  EXPECT_TRUE(w.Greyed("Boss/FightBtn"));
  // Longer than either polling interval, so a timer left running would have sent a fifth poll.
  w.tc.Advance(4);
  EXPECT_EQ(w.Sent("RequestBossLife"), 4u) << "no poll of a dead boss";
}

TEST(Boss, AnAttackFloatsItsDamageCountsItsCooldownAndTheLastOneGreysTheButton) {
  World w(kAt1930 + 600);
  // With two attacks left, the first shows the cooldown and the second shows the state with none
  // remaining.
  w.Open(Info(kFull, {{"left", 2}}));
  auto& user = w.tc.Get<client::GameUser>();
  const int64_t gold = user.GetGold();
  ASSERT_TRUE(w.tc.Tap("Boss/FightBtn"));
  ASSERT_FALSE(w.tc.Tap("Boss/FightBtn")) << "the mask covers the button while the attack is out";
  w.Answer("RequestBossFight",
           {{"result", ""}, {"harm", 182000}, {"awards", Json::array({{{"id", 11}, {"count", 5000}}})}});
  EXPECT_EQ(w.Sent("RequestBossFight"), 1u);
  // Award id 11 is gold, credited straight from the fight's reply.
  EXPECT_EQ(user.GetGold(), gold + 5000);
  ASSERT_NE(w.tc.host->scene.Resolve("Boss/BossArea/Fx/FloatHP"), nullptr);
  EXPECT_EQ(w.Text("BossArea/Fx/FloatHP"), "-182000");
  // The reply names neither a cooldown nor the attacks left, so the screen works these out itself:
  // one minute to wait, and 2 - 1 = 1 attack.
  EXPECT_EQ(w.Text("Cold"), "00:01:00后可挑戰");
  EXPECT_EQ(w.Text("FightBtn/Text"), "挑戰（剩余:1次）");
  // 182000 is shown in units of ten thousand with the rest cut off: 18.2 becomes 18.
  EXPECT_EQ(w.Text("Figures/Highest"), "18萬");
  // The damage is taken off locally without waiting for a poll: 300000 - 182000 = 118000, which is
  // 39.33 percent.
  EXPECT_EQ(w.Text("BossArea/Hp"), "39.33%");
  EXPECT_TRUE(w.Greyed("Boss/FightBtn"));
  w.tc.Advance(2);
  EXPECT_EQ(w.tc.host->scene.Resolve("Boss/BossArea/Fx/FloatHP"), nullptr) << "the number is gone";
  EXPECT_EQ(w.tc.host->scene.Resolve("Boss/BossArea/Fx/Attack"), nullptr) << "the hit effect is gone";
  // Together with the two seconds above this makes 60.5, just past the one-minute cooldown.
  w.tc.Advance(58.5);
  EXPECT_EQ(w.Text("Cold"), "");
  EXPECT_FALSE(w.Greyed("Boss/FightBtn"));
  ASSERT_TRUE(w.tc.Tap("Boss/FightBtn"));
  w.Answer("RequestBossFight", {{"result", ""}, {"harm", 1000}});
  EXPECT_EQ(w.Text("FightBtn/Text"), "挑戰（剩余:0次）");
  // After the last attack there is nothing to wait for, so no cooldown text or timer starts, and
  // the button stays grey because no attack remains.
  EXPECT_EQ(w.Text("Cold"), "");
  EXPECT_TRUE(w.Greyed("Boss/FightBtn"));
  EXPECT_TRUE(w.Greyed("Boss/Inspire/InspireBtn")) << "no attack left to inspire";
  EXPECT_FALSE(w.TimerOn("Boss_AttackCold"));
  // A killing blow: the records come from the server, not from the screen's counting.
  World k(kAt1930 + 600);
  k.Open(Info(kFull, {{"left", 3}}));
  ASSERT_TRUE(k.tc.Tap("Boss/FightBtn"));
  k.Answer("RequestBossFight", {{"result", ""}, {"harm", kFull}, {"kill", 1}});
  EXPECT_EQ(k.Sent("RequestBossInfo"), 2u);
  // Still 3 between the fight's reply and the new state: on a kill the screen leaves its own
  // counting aside, and the 2 below comes from the server's answer.
  EXPECT_EQ(k.Text("FightBtn/Text"), "挑戰（剩余:3次）");
  k.Answer("RequestBossInfo", Info(0, {{"left", 2}, {"dto", {{"killer", "kaito"}}}}));
  EXPECT_EQ(k.Text("FightBtn/Text"), "挑戰（剩余:2次）");
  EXPECT_EQ(k.Text("BossArea/Killer"), "擊殺者：kaito");
}

TEST(Boss, AMissingFigureShowsTheFirstBossAndTheFirstName) {
  // Adds a row for level 7 whose figure and name do not exist, to reach the fallbacks for both.
  World w(kAt1930 + 600, {testsupport::ShippedTableWith("Boss.json", {{"7",
                                                                       {{"key", 7},
                                                                        {"chief", 7},
                                                                        {"hp", 1000},
                                                                        {"upcost", 10},
                                                                        {"reward3", {11, 100}},
                                                                        {"upatt", {63, 50}}}}})});
  // Full HP is six times the row's unit, so 6 * 1000 = 6000 here.
  w.Open(Info(6000, {{"dto", {{"level", 7}}}}));
  EXPECT_EQ(w.Text("BossArea/Name"), "7級  暴君奧維姆");
  // The node keeps the name of the figure asked for, Boss7, although the model inside it is loaded
  // from Boss1.
  const host::Node* model = w.tc.host->scene.Resolve("Boss/BossArea/Showcase/Boss7");
  ASSERT_NE(model, nullptr);
  EXPECT_NEAR(model->localScale.x, 200, 1e-9);
  bool loadedFirst = false;
  // Goes through the recorded calls, because the node's name alone cannot tell which asset was
  // loaded.
  for (const auto& call : w.tc.host->resources.Calls())
    loadedFirst =
        loadedFirst || (call.op == "LoadAssetFromBundle" && call.bundle == "bosses" && call.asset == "Boss1");
  EXPECT_TRUE(loadedFirst);
  EXPECT_FALSE(w.tc.host->resources.IsLoaded("bosses")) << "the bundle is released after the load";
  // A level without a row takes row 1.
  World u(kAt1930 + 600);
  u.Open(Info(kFull, {{"dto", {{"level", 999}}}}));
  EXPECT_TRUE(u.tc.Logged(LogLevel::Error, "Initialize Boss failed,invalid level:999"));
  EXPECT_TRUE(u.tc.Logged(LogLevel::Error, "Initialize User failed,invalid boss level:999"));
  // Row 1's unit of 50000 gives a full HP of 300000, equal to the life in the reply, so 100% shows
  // that the fallback row is in use.
  EXPECT_EQ(u.Text("BossArea/Hp"), "100%");
}

// The marquee, with the screen never opened.
TEST(Boss, TheMarqueeAnnouncesTheBossFromLoginOnEachNoticeOnce) {
  // Logs in at `login`, then samples the marquee each half second. A text is noted when it differs
  // from the last one noted, so one notice that stays up for many frames gives one entry.
  const auto played = [](int64_t login, double seconds) {
    World w(login);
    std::vector<std::string> texts;
    for (double t = 0; t < seconds; t += 0.5) {
      w.tc.Frame(0.5);
      const std::string now = w.tc.Text("AuxEx/Marquee/Text");
      if (w.tc.IsShown("AuxEx/Marquee") && (texts.empty() || texts.back() != now)) texts.push_back(now);
    }
    EXPECT_FALSE(w.tc.IsShown("Boss"));
    return texts;
  };
  // From 19:25 for 400 seconds, which ends at 19:31:40 and so covers the one-minute warning as
  // well as the opening itself.
  const auto at1925 = played(kAt1930 - 300, 400);
  ASSERT_EQ(at1925.size(), 2u) << testing::PrintToString(at1925);
  EXPECT_EQ(at1925[0], "首領戰還剩<color=#ff3f4a>1</color>分鐘開啟，請做好準備！");
  EXPECT_EQ(at1925[1], "<color=#ff3f4a>首領戰已經開啟，趕緊前往擊殺獲得豐厚獎勵！</color>");
  // One second after the opening both moments have passed; a late login is not told about them
  // afterwards.
  EXPECT_TRUE(played(kAt1930 + 1, 120).empty());
}

TEST(Boss, TheInspireBarSellsEachAttributeOnceAnAttack) {
  World w(kAt1930 + 600);
  auto& user = w.tc.Get<client::GameUser>();
  // 50 gems pay for two buys at 20 and leave 10, too little for a third.
  user.SaveItem(10, 50);
  // "courage" is a flat list of attribute and value in turn: {63, 50} is one attribute already
  // bought, which fills the first cell.
  w.Open(Info(kFull, {{"courage", {63, 50}}}));
  EXPECT_EQ(w.Text("Inspire/Cost"), "20");
  EXPECT_FALSE(w.Greyed("Boss/Inspire/Cells/Cell1")) << "bought before the opening";
  EXPECT_TRUE(w.tc.host->scene.Resolve("Boss/Inspire/Cells/Cell2")->grey);
  // The tip while a cell is held.
  ASSERT_TRUE(w.tc.Press("Boss/Inspire/Cells/Cell2"));
  EXPECT_TRUE(w.tc.IsShown("Boss/Inspire/Tip"));
  EXPECT_NE(w.Text("Inspire/Tip/Text").find("<color=#20ff2d>5%</color>"), std::string::npos)
      << w.Text("Inspire/Tip/Text");
  ASSERT_TRUE(w.tc.Release("Boss/Inspire/Cells/Cell2"));
  EXPECT_FALSE(w.tc.IsShown("Boss/Inspire/Tip"));
  // Two more buys, then the limit.
  for (const Json& bought : {Json{{"key", 69}, {"val", 5}}, Json{{"key", 71}, {"val", 50}}}) {
    // Attributes 69 and 71 join the 63 from the opening, so all three cells are bought after two
    // requests.
    ASSERT_TRUE(w.tc.Tap("Boss/Inspire/InspireBtn"));
    Json reply = bought;
    reply["result"] = "";
    w.Answer("RequestBossCourage", reply);
  }
  EXPECT_EQ(user.GetGem(), 10);
  // 50 - 2 * 20 = 10 gems are left, so the price turns red and the button goes grey.
  EXPECT_EQ(w.Text("Inspire/Cost"), "<color=#ff3f4a>20</color>");
  EXPECT_TRUE(w.Greyed("Boss/Inspire/InspireBtn"));
  // The balance changes while the screen is open, and button and price have to follow without a
  // new opening.
  user.AddGem(100);
  EXPECT_FALSE(w.Greyed("Boss/Inspire/InspireBtn")) << "a gem gain wakes the button";
  EXPECT_EQ(w.Text("Inspire/Cost"), "20");
  ASSERT_TRUE(w.tc.Tap("Boss/Inspire/InspireBtn"));
  w.tc.Frame();
  // With enough gems the button takes taps again, but all three attributes are already bought: the
  // tap ends in a toast and no request leaves the client.
  EXPECT_EQ(w.tc.LastToast(), BossPanel::kLimitReached);
  EXPECT_EQ(w.Sent("RequestBossCourage"), 2u);
  // An attack uses them up: all three can be bought again.
  ASSERT_TRUE(w.tc.Tap("Boss/FightBtn"));
  w.Answer("RequestBossFight", {{"result", ""}, {"harm", 10}});
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(w.tc.host->scene.Resolve("Boss/Inspire/Cells/Cell" + std::to_string(i))->grey) << i;
  ASSERT_TRUE(w.tc.Tap("Boss/Inspire/InspireBtn"));
  w.tc.Frame();
  EXPECT_EQ(w.Sent("RequestBossCourage"), 3u);
  // An attribute not offered: its line, the price still taken, no cell bought.
  w.Answer("RequestBossCourage", {{"result", ""}, {"key", 99}, {"val", 5}});
  EXPECT_TRUE(w.tc.Logged(LogLevel::Error, "Add Buff failed,not find id:99"));
  // Of the 110 gems held before this buy 20 are taken, because the server has accepted it even
  // though the client cannot place the attribute.
  EXPECT_EQ(user.GetGem(), 110 - 20);
  EXPECT_TRUE(w.tc.host->scene.Resolve("Boss/Inspire/Cells/Cell1")->grey);
}

TEST(Boss, TheRanksAwardTheirTiersAndTheOwnPlaceReachesTheMainScreen) {
  World w(kAt1930 + 600);
  w.Open();
  const int64_t me = w.tc.Get<client::GameUser>().role.id;
  ASSERT_TRUE(w.tc.Tap("Boss/RankBtn"));
  // 30 rows exceed the 20 that are shown, and row 5 carries the player's own id.
  w.Answer("RequestBossRank", {{"result", ""}, {"roles", Rows("uid", 30, 5, me)}});
  ASSERT_TRUE(w.tc.IsShown("Boss/RankPopup"));
  // The opening reply said 7; the place found in the fresher list replaces it on the main screen
  // too.
  EXPECT_EQ(w.Text("Figures/Rank"), "5") << "the own place found in the list, as the popup opened";
  EXPECT_EQ(w.Text("RankPopup/Own/Place"), "5");
  EXPECT_EQ(w.Text("RankPopup/Header"), "玩家");
  const std::string list = "Boss/RankPopup/List/Viewport/Content/";
  // Cuts the trailing slash off the path to get the container itself; the full string serves as a
  // prefix for its rows.
  const host::Node* content = w.tc.host->scene.Resolve(list.substr(0, list.size() - 1));
  ASSERT_EQ(content->childCount(), 20u) << "at most 20 players";
  // Places count from 1 and children from 0.
  const auto row = [&](int place) { return content->GetChild(static_cast<std::size_t>(place - 1)); };
  const auto award = [&](int place) {
    const host::Node* a = row(place)->FindChild("Award1");
    // An award cell that is not needed stays in the row at scale 0, so it is read as an empty
    // string here.
    return a->localScale.x == 0 ? std::string() : a->FindChild("Count")->Get<host::Text>()->text;
  };
  // Tiers of places 1, 2-3, 4-10, 11-20 (rows 1 to 4 of the sample table).
  EXPECT_EQ(award(1), "3000");
  // The places checked lie on both sides of the tier borders, 1|2, 3|4 and 10|11, where an index
  // off by one would show.
  EXPECT_EQ(award(2), "2000");
  EXPECT_EQ(award(3), "2000");
  EXPECT_EQ(award(4), "1500");
  EXPECT_EQ(award(10), "1500");
  EXPECT_EQ(award(11), "1000");
  // The player's own row has a background of its own; row 4 stands for the ordinary ones.
  EXPECT_EQ(row(5)->FindChild("Bg")->Get<host::Image>()->sprite.name(), "底板_11");
  EXPECT_EQ(row(4)->FindChild("Bg")->Get<host::Image>()->sprite.name(), "底板_10");
  EXPECT_EQ(row(1)->FindChild("Guild")->Get<host::Text>()->text, "（龍騎）");
  EXPECT_EQ(row(2)->FindChild("Guild")->Get<host::Text>()->text, "");
  // The tabs ask each list once an opening.
  ASSERT_TRUE(w.tc.Tap("Boss/RankPopup/Tabs/公會排行"));
  // The own guild is matched through id 77 from the login, and 12 rows exceed the guild list's
  // limit of 10.
  w.Answer("RequestBossGroupRank", {{"result", ""}, {"guilds", Rows("gid", 12, 3, 77)}});
  EXPECT_EQ(w.Text("RankPopup/Header"), "公會");
  EXPECT_EQ(content->childCount(), 10u) << "at most 10 guilds";
  EXPECT_EQ(w.Text("RankPopup/Own/Place"), "3");
  EXPECT_EQ(w.Text("Figures/GroupRank"), "未上榜") << "reaches the main screen at the next opening";
  // Switching back and forth draws from the lists already received, so both request counts stay at
  // 1 until the popup is closed.
  ASSERT_TRUE(w.tc.Tap("Boss/RankPopup/Tabs/個人排行"));
  ASSERT_TRUE(w.tc.Tap("Boss/RankPopup/Tabs/公會排行"));
  EXPECT_EQ(w.Sent("RequestBossRank"), 1u);
  EXPECT_EQ(w.Sent("RequestBossGroupRank"), 1u);
  ASSERT_TRUE(w.tc.Tap("Boss/RankPopup/Bg"));
  EXPECT_FALSE(w.tc.IsShown("Boss/RankPopup"));
  ASSERT_TRUE(w.tc.Tap("Boss/RankBtn"));
  w.Answer("RequestBossRank", {{"result", ""}, {"roles", Rows("uid", 3)}});
  EXPECT_EQ(w.Sent("RequestBossRank"), 2u) << "a closed popup asks again";
  EXPECT_EQ(w.Text("Figures/GroupRank"), "3");
  // The container held 20 player rows at the first opening; the surplus must be gone from it, not
  // left standing with old names.
  EXPECT_EQ(content->childCount(), 3u);
  // A refused guild list closes the popup.
  ASSERT_TRUE(w.tc.Tap("Boss/RankPopup/Tabs/公會排行"));
  // The refusal closes the whole popup, even though the player list in it had loaded.
  w.Answer("RequestBossGroupRank", {{"result", "排行未開放"}});
  EXPECT_EQ(w.tc.LastToast(), "排行未開放");
  EXPECT_FALSE(w.tc.IsShown("Boss/RankPopup"));
}

TEST(Boss, ASecondShowingLoadsNoModelAndMakesNoCell) {
  World w(kAt1930 + 600);
  // Counts the recorded loads from the "bosses" bundle over the client's whole life, so a second
  // load would show up as a higher number.
  const auto bossLoads = [&] {
    int n = 0;
    for (const auto& call : w.tc.host->resources.Calls())
      n += call.op == "LoadAssetFromBundle" && call.bundle == "bosses";
    return n;
  };
  // An ASSERT inside a lambda leaves just the lambda, which must return void for it to compile.
  const auto showWithRanks = [&] {
    w.Open();
    ASSERT_TRUE(w.tc.Tap("Boss/RankBtn"));
    w.Answer("RequestBossRank", {{"result", ""}, {"roles", Rows("uid", 30)}});
    ASSERT_TRUE(w.tc.IsShown("Boss/RankPopup"));
  };
  showWithRanks();
  const int loads = bossLoads(), made = w.Screen().RowsMade();
  EXPECT_EQ(loads, 1);
  // 30 rows arrive, but rows are made for the 20 shown.
  EXPECT_EQ(made, 20);
  // Closing must keep the loaded model and the rows for the next showing; destroying them here
  // would raise both counts below.
  w.Screen().ClosePanel();
  showWithRanks();
  EXPECT_EQ(bossLoads(), loads);
  EXPECT_EQ(w.Screen().RowsMade(), made);
}

// Replies that cannot be trusted: one line naming the message and the field, and nothing changes.
TEST(Boss, UntrustedRepliesChangeNothing) {
  World w(kAt1930 + 600);
  // The test needs to answer a poll with a dead boss, as that is how it makes the open screen ask
  // for its state again.
  w.tc.server->answers.erase("RequestBossLife");
  w.Open(Info(kFull * 85 / 100));
  // `send` brings about the request, and `field` is the name as the error line quotes it, with the
  // index for an entry in a list, as in 'roles[0].name'.
  struct Case {
    const char* request;
    std::function<void()> send;
    Json reply;
    const char* field;
  };
  // Each reply is wrong in one point: a missing object, a list of pairs with an odd length, a
  // missing number, a negative damage, a row without a name and a row with a negative rank.
  const std::vector<Case> cases = {
      {"RequestBossInfo", [] {}, {{"result", ""}, {"left", 5}, {"next", 0}}, "'dto'"},
      {"RequestBossInfo", [] {}, Info(kFull, {{"courage", {63, 50, 69}}}), "'courage'"},
      {"RequestBossInfo", [] {},
       [] {
         // Info can add or overwrite fields but not leave one out, so "next" is erased from a
         // finished reply.
         Json r = Info();
         r.erase("next");
         return r;
       }(),
       "'next'"},
      {"RequestBossFight",
       [&] { ASSERT_TRUE(w.tc.Tap("Boss/FightBtn")); },
       {{"result", ""}, {"harm", -5}},
       "'harm'"},
      {"RequestBossRank",
       [&] { ASSERT_TRUE(w.tc.Tap("Boss/RankBtn")); },
       {{"result", ""}, {"roles", Json::array({{{"uid", 1}, {"harm", 5}}})}},
       "'roles[0].name'"},
      {"RequestBossRank",
       [&] { ASSERT_TRUE(w.tc.Tap("Boss/RankBtn")); },
       {{"result", ""}, {"roles", Json::array({{{"uid", 1}, {"name", "a"}, {"rank", -1}}})}},
       "'roles[0].rank'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Cleared for each case, so that the single error expected below belongs to this reply.
    w.tc.host->log.Clear();
    if (std::string(c.request) == "RequestBossInfo") {
      // The poll's dead boss asks again.
      w.tc.Advance(3.1);
      w.Answer("RequestBossLife", {{"life", 0}});
    } else {
      c.send();
    }
    w.tc.Frame();
    // Read after the request went out and before the reply comes, so that effects of the poll or
    // the tap are not put down to the bad reply.
    const std::string hp = w.Text("BossArea/Hp"), left = w.Text("FightBtn/Text");
    const int64_t gold = w.tc.Get<client::GameUser>().GetGold();
    w.Answer(c.request, c.reply);
    const auto errors = w.Errors();
    // One line, no more: a reply that fails its check is dropped as a whole, and later steps must
    // not complain about it again.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.request), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    EXPECT_EQ(w.Text("FightBtn/Text"), left);
    EXPECT_EQ(w.tc.Get<client::GameUser>().GetGold(), gold);
    EXPECT_FALSE(w.tc.IsShown("Boss/RankPopup"));
    if (std::string(c.request) == "RequestBossInfo") {
      // Back to a live boss for the next case.
      w.Screen().ClosePanel();
      // The poll above left the boss at 0 HP, which greys the attack button; a new opening with
      // 255000 HP restores it for the attack case.
      w.Open(Info(kFull * 85 / 100));
    }
  }
}

}  // namespace
