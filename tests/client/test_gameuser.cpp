// The player-state facade: the state a login reply builds, the global timer's day change, the lord's
// exp and VIP, payment, and the item mutators with their events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "host/core/EventHub.h"
#include "support/TestClient.h"

namespace {

using client::GameUser;
using host::Json;
using host::LogLevel;
using testsupport::TestClient;
using testsupport::TestOptions;

// Lord levels 9 to 13 of a small exp table; 13 is the top level.
constexpr const char* kTexp =
    R"({"9": {"key": 9, "cost": 80}, "10": {"key": 10, "cost": 100}, "11": {"key": 11, "cost": 150},)"
    R"( "12": {"key": 12, "cost": 200}, "13": {"key": 13, "cost": 0}, "1": {"key": 1, "cost": 100}})";

// A login reply with a lord at a level and exp, gold, gems and an offline report.
Json Reply(int64_t level, int64_t exp, int64_t gold = 1000, int64_t offGold = 0, int64_t offExp = 0) {
  // With the default arguments the offline report carries no gains, so Reply(level, exp) has
  // nothing to take back. The fixed values are the baseline other tests compare against, such as
  // gold 1000, hero limit 210, equip limit 60, VIP points 100 and open 30, so changing one here
  // breaks those checks.
  return {
      {"result", ""},
      {"timestamp", 1767225600},
      {"role",
       {{"id", 10001001},
        {"name", "艾倫"},
        {"icon", 90010},
        {"level", level},
        {"exp", exp},
        {"vip", 2},
        {"vipexp", 100},
        {"create", 1767225600}}},
      {"pack",
       {{"id", 10001},
        {"coin", gold},
        {"gem", 300},
        {"herolimit", 210},
        {"equiplimit", 60},
        {"items", {{"6001", 4}}}}},
      {"heros",
       {{"id", 1}, {"lineups", {0, 0, 0, 0, 0, 0}}, {"heros", Json::array()}, {"assists", Json::array()}}},
      {"offawards",
       {{"period", 600},
        {"gold", offGold},
        {"exp", offExp},
        {"events", 3},
        {"boss", 0},
        {"scene", 2},
        {"awards", Json::array()}}},
      {"open", 30},
      {"race", 4},
      {"first", 1},
      {"gid", 0},
      {"mineEnergy", 8},
      {"relicCount", 1}};
}

// Writes each event it hears as one line of text into a single vector, so a test can check the
// order across different event types as well as the payloads. The callbacks capture this, so a
// Recorder must stay where it was built.
struct Recorder {
  explicit Recorder(host::EventHub& hub) {
    // These two events have no payload and are heard by name. The name is captured by copy because
    // the loop variable ends with each turn.
    for (std::string name : {"next_day", "global_timer_step"})
      hub.ListenEmpty(name, owner, [this, name] { seen.push_back(name); });
    hub.Listen<client::ChangeMineEnergy>(owner, [this](const client::ChangeMineEnergy& e) {
      seen.push_back("Change_MineEnergy(" + std::to_string(e.energy) + ")");
    });
    hub.Listen<client::ChangeItem>(owner, [this](const client::ChangeItem& e) {
      seen.push_back("Change_Item(" + std::to_string(e.id) + "," + std::to_string(e.delta) + ")");
    });
    hub.Listen<client::LordLevelUp>(owner, [this](const client::LordLevelUp& e) {
      seen.push_back("Lord_Level_Up(" + std::to_string(e.oldLevel) + "," + std::to_string(e.newLevel) + ")");
    });
    hub.Listen<client::ChangeLordExp>(owner, [this](const client::ChangeLordExp& e) {
      seen.push_back("Change_Lord_Exp(" + std::to_string(e.oldExp) + "," + std::to_string(e.newExp) + ")");
    });
    hub.Listen<client::VipLevelUp>(owner, [this](const client::VipLevelUp& e) {
      seen.push_back("Vip_Level_Up(" + std::to_string(e.oldLevel) + "," + std::to_string(e.newLevel) + ")");
    });
    hub.Listen<client::ChangeVipExp>(owner, [this](const client::ChangeVipExp& e) {
      seen.push_back("Change_VipExp(" + std::to_string(e.points) + ")");
    });
  }
  // Passed with each Listen call as the owner of the subscription; tests also hang their own extra
  // listeners on it.
  host::Lifetime owner;
  std::vector<std::string> seen;
};

struct GameUserTest : ::testing::Test {
  std::unique_ptr<TestClient> tc;
  // Has to run before user() or LoggedIn, since tc is null until then. A second call replaces the
  // whole client, which gives each case of a looped test a fresh state. The options are taken by
  // value, so adding the exp table does not touch the caller's copy.
  void Start(TestOptions options = {}) {
    options.dataFiles.emplace_back("configs/Texp.json", kTexp);
    tc = std::make_unique<TestClient>(options);
    tc->Boot();
  }
  GameUser& user() { return tc->Get<GameUser>(); }
  // A reconnect's reply: nothing is taken back.
  void LoggedIn(const Json& reply) {
    // isLogin is what makes Initialize treat the reply as a reconnect, so it must be set first.
    // The clock is set from the reply's own timestamp, which therefore has to be an integer.
    user().isLogin = true;
    client::adjusttime(*tc->client, *host::GetInt(reply, "timestamp"));
    user().Initialize(reply);
  }
};

TEST_F(GameUserTest, TheFirstReplyTakesTheOfflineGainsBackAndAReconnectDoesNot) {
  Start();
  Recorder events(tc->host->hub);
  client::adjusttime(*tc->client, 1767225600);
  // Gold ends at 1000 - 500 = 500. The single expected event is the gold change: taking exp back
  // and dropping two levels announces nothing.
  user().Initialize(Reply(12, 50, 1000, 500, 300));
  EXPECT_EQ(user().GetGold(), 500);
  // 50 - 300 steps down: level 11 with 150 - 250, then level 10 with 100 - 100.
  EXPECT_EQ(user().GetLordLevel(), 10);
  EXPECT_EQ(user().role.exp, 0);
  EXPECT_EQ(events.seen, std::vector<std::string>{"Change_Item(11,-500)"});
  EXPECT_EQ(user().open, 30);
  EXPECT_EQ(user().races, 4);
  EXPECT_EQ(user().GetMineEnergy(), 8);
  EXPECT_EQ(user().GetItem("6001"), 4);
  EXPECT_EQ(user().initTime, 1767225600);

  // A first reply with no offline gold broadcasts nothing; a reconnect takes nothing back.
  for (bool first : {true, false}) {
    // Two ways to reach the same untouched state: a first login whose offline gains are zero, and
    // a reconnect whose gains of 500 gold and 300 exp must be ignored.
    Start();
    Recorder quiet(tc->host->hub);
    user().isLogin = !first;
    user().Initialize(Reply(12, 50, 1000, first ? 0 : 500, first ? 0 : 300));
    EXPECT_TRUE(quiet.seen.empty()) << first;
    EXPECT_EQ(user().GetGold(), 1000);
    EXPECT_EQ(user().role.exp, 50);
  }
}

TEST_F(GameUserTest, AMalformedReplyBuildsWhatItCanWithAnErrorLinePerField) {
  Start();
  Json reply = Reply(12, 50);
  // Four kinds of damage: an absent object, a string where a number belongs, an array where an
  // object belongs, and an absent number. The intact fields, races 4 and level 12, must still come
  // through.
  reply.erase("pack");
  reply["open"] = "many";
  reply["heros"] = Json::array();
  reply.erase("relicCount");
  user().isLogin = true;
  user().Initialize(reply);
  EXPECT_TRUE(user().HasState());
  EXPECT_EQ(user().GetGold(), 0);
  EXPECT_EQ(user().open, 0);
  EXPECT_EQ(user().races, 4);
  EXPECT_EQ(user().GetLordLevel(), 12);
  for (const char* field :
       {"pack is missing", "open of the login reply", "heros is not an object", "no relicCount"})
    EXPECT_TRUE(tc->Logged(LogLevel::Error, field)) << field;
  // The mutators work on the empty records.
  user().AddGold(5);
  EXPECT_EQ(user().GetGold(), 5);
}

TEST_F(GameUserTest, TheGlobalTimerRaisesNextDayBeforeTheStepAtUtc8Midnight) {
  struct Case {
    const char* name;
    int64_t before;  // a second before midnight UTC+8
    int utcOffset;
  };
  const Case cases[] = {
      {"a plain day", 1767283199, 0},            // 2026-01-01 23:59:59 UTC+8
      {"a month's end", 1769875199, -5 * 3600},  // 2026-01-31 23:59:59 UTC+8, device in UTC-5
      {"a year's end", 1767196799, 9 * 3600},    // 2025-12-31 23:59:59 UTC+8, device in UTC+9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestOptions o;
    o.utcOffset = c.utcOffset;
    // The device clock and the server time both start three seconds before 23:59:59, while the
    // device's zone differs per case. The day change must follow UTC+8 whatever the device's
    // offset.
    o.deviceEpoch = static_cast<double>(c.before) - 3;
    Start(o);
    Json reply = Reply(12, 50);
    reply["timestamp"] = c.before - 3;
    LoggedIn(reply);
    // Compared as a difference, because the cases lie on both sides of the role's creation time.
    const int64_t days = user().GetCreateDays();
    Recorder events(tc->host->hub);
    // The extra half second keeps each check between two ticks. After 3.5 seconds three steps have
    // run; the next full second brings the fourth, which lands on midnight.
    tc->Advance(3.5);  // three ticks up to 23:59:59
    EXPECT_EQ(events.seen, std::vector<std::string>(3, "global_timer_step"));
    events.seen.clear();
    tc->Advance(1.0);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"next_day", "global_timer_step"}));
    EXPECT_EQ(user().GetCreateDays(), days + 1);
    EXPECT_EQ(user().open, 31);
    events.seen.clear();
    tc->Advance(1.0);
    EXPECT_EQ(events.seen, std::vector<std::string>{"global_timer_step"});
    // A reconnect keeps the one timer: still one step a second.
    LoggedIn(reply);
    // Cleared after the second login so that only the following second counts. A second timer
    // would show up here as two steps.
    events.seen.clear();
    tc->Advance(1.0);
    EXPECT_EQ(events.seen, std::vector<std::string>{"global_timer_step"});
  }
}

TEST_F(GameUserTest, LordExpLevelsUpOnceReportsAndTakesBackDownToLevelOne) {
  Start();
  LoggedIn(Reply(10, 40));
  Recorder events(tc->host->hub);
  tc->host->sdk.ClearCalls();
  // 40 + 260 = 300 exp; level 10 costs 100 and level 11 costs 150, which leaves 50 at level 12.
  // Both levels are told by one event, raised before the exp event.
  user().AddLordExp(260);
  EXPECT_EQ(user().GetLordLevel(), 12);
  EXPECT_EQ(user().role.exp, 50);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"Lord_Level_Up(10,12)", "Change_Lord_Exp(40,50)"}));
  ASSERT_EQ(tc->host->sdk.CallCount("SubmitLoginGameRole"), 1u);
  const Json& report = tc->host->sdk.LastCall("SubmitLoginGameRole")->args;
  EXPECT_EQ(report[2], "12");
  EXPECT_EQ(report[9], 3);

  // The top level keeps the exp growing without a level.
  LoggedIn(Reply(13, 10));
  events.seen.clear();
  user().AddLordExp(500);
  EXPECT_EQ(user().GetLordLevel(), 13);
  EXPECT_EQ(events.seen, std::vector<std::string>{"Change_Lord_Exp(10,510)"});

  LoggedIn(Reply(12, 50));
  events.seen.clear();
  // Unlike AddLordExp, taking exp back raises neither a level nor an exp event, even across two
  // levels.
  user().ReduceLordExp(300);
  EXPECT_EQ(user().GetLordLevel(), 10);
  EXPECT_EQ(user().role.exp, 0);
  EXPECT_TRUE(events.seen.empty());
  // Below level 1 the lord stays at level 1 with no exp.
  LoggedIn(Reply(1, 20));
  user().ReduceLordExp(50);
  EXPECT_EQ(user().GetLordLevel(), 1);
  EXPECT_EQ(user().role.exp, 0);
  // The error line gives the level and exp from before the reduction, not the clamped ones.
  EXPECT_TRUE(tc->Logged(LogLevel::Error, "ReduceLordExp error, level is zero,oldLevel:1 oldExp:20 num:50"));
}

TEST_F(GameUserTest, VipLevelSetsTheBagLimitsAndPointsNeedAPayment) {
  Start();
  LoggedIn(Reply(10, 0));
  Recorder events(tc->host->hub);
  user().SaveVipLevel(2);  // the level it has
  EXPECT_TRUE(events.seen.empty());
  int64_t heroLimitHeard = 0;
  // Reads the limit from inside the event, which proves the new limits are stored before the level
  // is announced.
  tc->host->hub.Listen<client::VipLevelUp>(
      events.owner, [&](const client::VipLevelUp&) { heroLimitHeard = user().GetHeroLimit(); });
  user().SaveVipLevel(3);
  EXPECT_EQ(user().GetHeroLimit(), 220);
  EXPECT_EQ(user().GetEquipLimit(), 65);
  EXPECT_EQ(heroLimitHeard, 220);
  EXPECT_EQ(events.seen, std::vector<std::string>{"Vip_Level_Up(2,3)"});
  events.seen.clear();
  // The second argument is the payment. With 0 the call changes nothing; with 600 the first
  // argument replaces the old points as a total, giving 5000 and not 5100.
  user().SaveVipExp(5000, 0);
  EXPECT_EQ(user().role.vipexp, 100);
  EXPECT_TRUE(events.seen.empty());
  user().SaveVipExp(5000, 600);
  EXPECT_EQ(user().role.vipexp, 5000);
  EXPECT_EQ(events.seen, std::vector<std::string>{"Change_VipExp(5000)"});
}

TEST_F(GameUserTest, ToPayHandsTheSdkTheBuildsPrice) {
  // The overseas build passes the amount on unchanged, while the other divides it by 100, so 600
  // becomes 6. The price goes out both as a number and as text.
  for (const auto& [flag, price, text] : {std::tuple{"", 6.0, "6"}, std::tuple{"overseas", 600.0, "600"}}) {
    Start();
    tc->Get<client::GameVersion>().loginFlag = flag;
    tc->Get<client::GameVersion>().bundleId = "com.example.cardclient";
    LoggedIn(Reply(10, 0));
    user().ToPay(600);
    const auto* pay = tc->host->sdk.LastCall("DoPay");
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->args[0], price) << flag;
    EXPECT_EQ(pay->args[1], text) << flag;
    EXPECT_EQ(pay->args[2], "10001001");
    EXPECT_EQ(pay->args[10], "10001001_0_com.example.cardclient");
  }
}

TEST_F(GameUserTest, AddItemStoresAnnouncesThenSoundsAndReportsGemSpendsOnTheStage) {
  Start();
  LoggedIn(Reply(10, 0));
  Recorder events(tc->host->hub);
  // Starts at a value the gold never has here, so the check also fails if the listener is not
  // called.
  int64_t heard = -1;
  tc->host->hub.Listen<client::ChangeItem>(events.owner,
                                           [&](const client::ChangeItem&) { heard = user().GetGold(); });
  user().AddItem(11, 250);
  EXPECT_EQ(heard, 1250);  // stored before the event
  user().AddItem(11, -250);
  user().AddItem("10", -50);  // before the stage screen: no analytics
  // A change of zero announces nothing, so three events remain from four calls. Only the gold gain
  // plays a sound; the two spends are silent.
  user().AddItem(6001, 0);
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"Change_Item(11,250)", "Change_Item(11,-250)", "Change_Item(10,-50)"}));
  EXPECT_EQ(tc->host->audio.Effects(), std::vector<std::string>{"金幣增加"});
  EXPECT_EQ(tc->host->sdk.CallCount("OnTDUse"), 0u);
  // SaveItem sets the amount without a Change_Item event, so the count stays at three, whereas
  // SaveMineEnergy does announce its new value.
  user().SaveItem(17, 900);
  EXPECT_EQ(user().GetHonor(), 900);
  EXPECT_EQ(events.seen.size(), 3u);
  user().SaveMineEnergy(12);
  EXPECT_EQ(events.seen.back(), "Change_MineEnergy(12)");
  user().OnLackGem();
  tc->Frame();
  EXPECT_EQ(tc->LastToast(), "鉆石不足");
}

}  // namespace
