// The guild screen through the fake server, on the virtual clock: the entry behind the gate, the guild
// list with its cooldown and searches, the founding, the "Group" dot of the background re-read, and the
// re-read that no tick, push or day change floods.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/system/Time.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::GroupPanel;
using host::Json;
using testsupport::TestClient;

// The id the "member" account has in the roles list of Info, where its gm of 8 puts it below the
// row with gm 9.
constexpr int64_t kMemberId = 10062001;
// It ends in a slash so that a row index and a child name can be appended, as in "0/Name".
const std::string kList = "Group/ListPage/List/Viewport/Content/";

// One row of the guild list as the server sends it. Passing nullptr as `lord` makes a lordless
// guild, which the list must hide. The fixed zone of 3 is what puts "（S3）" behind each name the
// tests expect.
Json Guild(int64_t gid, std::string name, int64_t level, int64_t count, Json lord = "會長甲") {
  return {{"gid", gid},     {"name", std::move(name)},
          {"level", level}, {"count", count},
          {"lord", lord},   {"icon", 1},
          {"zone", 3},      {"desc", "一起來玩"}};
}

Json Member(int64_t id, int64_t gm, std::string name = "成員") {
  return {{"id", id},      {"name", std::move(name)}, {"gm", gm}, {"level", 50}, {"power", 1000},
          {"icon", 90010}, {"heros", {90010, 50010}}, {"cb", 0},  {"cbs", 0},    {"last", 0}};
}

// The member account's guild: the player a vice leader, with `pres` applications.
Json Info(Json pres = Json::array()) {
  // An empty result together with an `info` object means the player has a guild. The same empty
  // result without `info` is how the tests say there is none, so the two replies differ by that
  // key and not by the result.
  return {{"result", ""},
          {"info",
           {{"gid", 1027},
            {"name", "龍騰天下"},
            {"level", 4},
            {"exp", 1350},
            {"icon", 2},
            {"roles", {Member(10100001, 9, "鐵血丹心"), Member(kMemberId, 8, "孤城")}},
            {"pres", std::move(pres)}}}};
}

// One entry for the `pres` list of Info. A single application is enough to raise the approve flag,
// and with it the "Group" dot.
Json Applicant() { return {{"id", 10200001}, {"name", "初心"}, {"level", 48}, {"heros", {90020}}}; }

// The device in UTC-5, so that every day boundary is the server's UTC+8 one and not the device's.
testsupport::TestOptions Device(testsupport::TestOptions options = {}) {
  // This overwrites whatever offset the caller's options held, so a fixture that passes its own
  // options, such as the one with the store gap, still runs in UTC-5.
  options.utcOffset = -5 * 3600;
  return options;
}

// Logs an account in on a fresh client and records the "Group" dot as it is broadcast. The
// recorded sequence matters as much as the last value: a test that expects {true, false} also
// proves that no broadcast repeated a value.
class Guilds : public ::testing::Test {
protected:
  explicit Guilds(const std::string& account = "guildless", testsupport::TestOptions options = {})
      : tc(Device(std::move(options))) {
    testsupport::LogInWith(tc, account);
    // Subscribed after the login, so a dot raised while logging in is not recorded. An event
    // without a value counts as false.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Group") dots.push_back(e.on.value_or(false));
    });
  }
  GroupPanel& Panel() { return tc.Get<GroupPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Answers the last request of that name (on the next frame).
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The four replies of a re-read answered by the server itself.
  void QuietReread(int64_t raidTime = 0, int64_t storeTime = 3600) {
    auto& a = tc.server->answers;
    // The argument has three cases: a negative one sends 0, a time already past; zero, the
    // default, sends one hour from the current virtual time; a positive one is sent as it is. The
    // time is worked out when QuietReread is called, so calling it again later moves the raid time
    // on.
    testsupport::AnswerGuildRaidQuiet(tc, raidTime < 0 ? 0
                                          : raidTime   ? raidTime
                                                       : client::nowtime(*tc.client) + 3600);
    // Mode 1 and progress 0 keep the worship flag down. The flag test raises it by changing just
    // one of them: mode to 0, or progress to 70.
    a["RequestGroupDonateInfo"] = {
        {"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 0}, {"awards", {0, 0, 0, 0}}};
    // Every contribution goods bought today, no discount goods on offer.
    Json first = Json::object();
    // The keys are the store rows' numbers written as text, and a key that is not a number makes
    // the whole reply unreadable.
    for (int k = 1; k <= 24; ++k) first[std::to_string(k)] = 1;
    a["RequestGroupStore"] = {{"first", first}, {"second", Json::object()}, {"time", storeTime}};
  }
  // Opens the screen for a player without a guild, on `list`.
  void OpenList(Json groups, int64_t wait = 0) {
    // Without `info` the state read finds no guild, which is what sends the screen on to ask for
    // the list.
    tc.server->answers["RequestGroupInfo"] = {{"result", ""}};
    tc.server->answers["RequestGroupRecommands"] = {
        {"result", ""}, {"groups", std::move(groups)}, {"wait", wait}};
    client::GroupPanelCreate(*tc.client);
    // The opening takes two round trips, the state read and then the list, and a reply arrives on
    // a later frame than its request.
    for (int i = 0; i < 4; ++i) tc.Frame();
    // A failed ASSERT in a helper returns from the helper only; the test that called it goes on.
    ASSERT_TRUE(tc.IsShown("Group/ListPage"));
  }
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    // The count comes from the panel's own list and the text from the scene, so a comparison with
    // the expected names checks both: a hidden guild must be gone from `groups`, and row i must
    // show entry i.
    for (std::size_t i = 0; i < Panel().groups.size(); ++i)
      names.push_back(tc.Text(kList + std::to_string(i) + "/Name"));
    return names;
  }
  // Counts from the last Clear of the log, or from the start of the client if there was none, so a
  // test that wants the errors of one step clears the log first.
  std::size_t Errors() const {
    std::size_t n = 0;
    for (const auto& e : tc.host->log.Entries()) n += e.level == host::LogLevel::Error;
    return n;
  }

  TestClient tc;
  // Members are destroyed in reverse order, so this handle goes before the client whose hub it was
  // made with.
  host::Lifetime heard;
  std::vector<bool> dots;
};

class Members : public Guilds {
protected:
  explicit Members(testsupport::TestOptions options = {}) : Guilds("member", std::move(options)) {}
};

// The shipped store rows with key 9 taken out.
testsupport::TestOptions StoreGap() {
  Json rows = Json::object();
  // The tab follows from the key, eight rows to a tab: keys 1 to 8 give tab 1, 9 to 16 tab 2 and
  // 17 to 24 tab 3. Key 9 would be (9 - 1) / 8 + 1 = 2, so the gap falls on the first row of tab
  // 2.
  for (int k = 1; k <= 24; ++k)
    if (k != 9)
      rows[std::to_string(k)] = {{"key", k},          {"tab", (k - 1) / 8 + 1},
                                 {"item", {6001, 1}}, {"price", {12, 10}},
                                 {"limit", 1},        {"guildlevel", 1}};
  testsupport::TestOptions options;
  // Just the first half of this pair is kept. The second, the table's text, is replaced by the
  // rows built above, which differ from each other in key and tab alone.
  auto table = testsupport::ShippedTableWith("Guildstore.json", Json::object());
  table.second = rows.dump();
  options.dataFiles = {table};
  return options;
}

class StoreGapMembers : public Members {
protected:
  // The table has to travel through the constructors because the base fixture builds the client in
  // its initializer list; by the time this body runs the client exists and is logged in.
  StoreGapMembers() : Members(StoreGap()) {}
};

// ---- Entry ----

TEST_F(Guilds, TheGateTheWrongPageAndTheStateReadDecideWhatOpens) {
  // One level short of the 30 that the toast names. The gate must refuse before anything is sent,
  // hence the count of 0 below.
  User().role.level = 29;
  client::GroupPanelCreate(*tc.client);
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Group"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>30</color>級開啟");
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 0u);

  // High enough for the gate, so the page flag 3 is the sole reason left for the screen to stay
  // shut.
  User().role.level = 45;
  Panel().CreateExtend(3);
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Group"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Create GroupPanel error,flag is unvalid,flag:3"));

  // The store's page asked without a guild: the list.
  tc.server->answers["RequestGroupInfo"] = {{"result", ""}};
  tc.server->answers["RequestGroupRecommands"] = {{"result", ""}, {"groups", Json::array()}, {"wait", 0}};
  client::GroupPanelCreateExtend(*tc.client, client::kGroupStorePage);
  for (int i = 0; i < 4; ++i) tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group/ListPage"));
  EXPECT_FALSE(tc.IsShown("Group/StorePage"));
  EXPECT_FALSE(tc.IsShown("Group/Mask"));

  // The host shows the panel again without an opening: nothing is asked, the list stays.
  const std::size_t asked = tc.server->Count("RequestGroupInfo");
  tc.host->panels.ClosePanel("Group");
  // Goes straight to the host's panels and past GroupPanelCreate, which is the call that starts a
  // state read.
  tc.host->panels.CreatePanel("Group", [](host::Node&) {});
  for (int i = 0; i < 3; ++i) tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), asked);
  EXPECT_TRUE(tc.IsShown("Group/ListPage"));

  // A refusal naming maintenance toasts and closes the screen.
  tc.server->answers["RequestGroupInfo"] = {{"result", "公會系統維護中"}};
  client::GroupPanelCreate(*tc.client);
  for (int i = 0; i < 3; ++i) tc.Frame();
  EXPECT_EQ(tc.LastToast(), "公會系統維護中");
  EXPECT_FALSE(tc.IsShown("Group"));
}

// ---- The list ----

TEST_F(Guilds, TheListLeadsWithTheHighestLevelsHidesLordlessGuildsAndFullOnesTakeNoApplication) {
  OpenList({Guild(1, "五級少", 5, 20), Guild(2, "無主", 9, 5, nullptr), Guild(3, "六級", 6, 10),
            Guild(4, "五級多", 5, 28), Guild(5, "滿員", 2, 22)});
  // The order is by level, highest first, and within a level by member count, so 28 members come
  // before 20 at level 5. The lordless guild would have led with level 9 but is left out. The row
  // numbers below refer to this order and not to the one sent: row 1 is guild 4, row 2 guild 1,
  // row 3 guild 5.
  EXPECT_EQ(ListedNames(),
            (std::vector<std::string>{"六級（S3）", "五級多（S3）", "五級少（S3）", "滿員（S3）"}));
  EXPECT_EQ(tc.Text(kList + "0/Level"), "6級");
  EXPECT_EQ(tc.Text(kList + "0/Lord"), "會長: 會長甲");
  EXPECT_EQ(tc.Text(kList + "1/Count"), "成員: 28/28");
  EXPECT_TRUE(tc.IsShown(kList + "2/ApplyBtn"));
  EXPECT_FALSE(tc.IsShown(kList + "3/ApplyBtn"));
  EXPECT_TRUE(tc.IsShown(kList + "3/Full"));
  EXPECT_FALSE(tc.IsShown(kList + "1/ApplyBtn")) << "28 of 28";
}

TEST_F(Guilds, TheCooldownCountsDownAndRefusesApplicationsUntilItEnds) {
  OpenList({Guild(3, "六級", 6, 10)}, 3);
  EXPECT_EQ(tc.Text("Group/ListPage/CoolDown"), "申請冷卻時間: 00:00:03");
  // The button can still be tapped during the cooldown. The refusal is the client's own, a toast
  // with no request sent.
  ASSERT_TRUE(tc.Tap(kList + "0/ApplyBtn"));
  EXPECT_EQ(tc.LastToast(), "申請未冷卻");
  EXPECT_EQ(tc.server->Count("RequestGroupJoin"), 0u);
  std::vector<std::string> lines;
  for (int s = 0; s < 3; ++s) {
    tc.Advance(1);
    lines.push_back(tc.Text("Group/ListPage/CoolDown"));
  }
  // Starting from 3, the ticks show 2 and 1, and the third empties the line instead of showing
  // 00:00:00. The timer is removed on that same tick.
  EXPECT_EQ(lines, (std::vector<std::string>{"申請冷卻時間: 00:00:02", "申請冷卻時間: 00:00:01", ""}));
  EXPECT_FALSE(tc.Get<client::TimerManager>().InUse("JoinTick"));
  // Hidden during a cooldown, the timer stops and the seconds left stay until the next list.
  tc.server->answers["RequestGroupRecommands"]["wait"] = 5;
  client::GroupPanelCreate(*tc.client);
  for (int i = 0; i < 4; ++i) tc.Frame();
  ASSERT_TRUE(tc.Get<client::TimerManager>().InUse("JoinTick"));
  tc.host->panels.ClosePanel("Group");
  tc.Advance(2);
  EXPECT_FALSE(tc.Get<client::TimerManager>().InUse("JoinTick"));
  // Had the timer run on behind the closed panel, the two seconds would have left 3.
  EXPECT_EQ(Panel().wait, 5);
  tc.server->answers["RequestGroupRecommands"]["wait"] = 0;
  client::GroupPanelCreate(*tc.client);
  for (int i = 0; i < 4; ++i) tc.Frame();
  // An application that waits for approval: the re-read finds no guild, the list stays.
  tc.server->answers["RequestGroupJoin"] = {{"result", nullptr}};
  ASSERT_TRUE(tc.Tap(kList + "0/ApplyBtn"));
  for (int i = 0; i < 4; ++i) tc.Frame();
  // The application names the guild's id, 3, and not its row, which is 0.
  EXPECT_EQ(tc.server->Last("RequestGroupJoin")->body["gid"], 3);
  EXPECT_TRUE(tc.IsShown("Group/ListPage"));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"六級（S3）"}));
}

TEST_F(Guilds, TheSearchReadsNumbersAsIdsAndEverythingElseAsNames) {
  OpenList(Json::array());
  tc.server->answers["RequestGroupFindId"] = {{"group", Guild(52, "龍騰天下", 4, 18)}};
  tc.server->answers["RequestGroupFindName"] = {{"group", nullptr}};
  struct Case {
    std::string text;
    std::optional<int64_t> id;
    std::optional<std::string> name;
    std::string toast;  // when nothing is sent
  };
  // Text that reads as a number is an id if it is whole and positive: 0x34 is 3 * 16 + 4 = 52, 1e3
  // is 1000, and spaces, a plus sign or a zero fraction do no harm. 1.5 and -3 are numbers but
  // cannot be ids, so they are refused without a request. "inf" and "0x1p3" go out as names,
  // although the C library's strtod would take both as numbers.
  const std::vector<Case> cases = {
      {"52", 52, {}, ""},
      {"1e3", 1000, {}, ""},
      {"0x34", 52, {}, ""},
      {" 52 ", 52, {}, ""},
      {"+52.0", 52, {}, ""},
      {"公會", {}, "公會", ""},
      {"inf", {}, "inf", ""},
      {"0x1p3", {}, "0x1p3", ""},
      {"1.5", {}, {}, "沒有找到對應的公會"},
      {"-3", {}, {}, "沒有找到對應的公會"},
      {"", {}, {}, "請輸入公會名字或ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The requests add up over the cases, so each case compares with the counts just before its
    // own tap.
    const std::size_t ids = tc.server->Count("RequestGroupFindId"),
                      names = tc.server->Count("RequestGroupFindName");
    ASSERT_TRUE(tc.Type("Group/ListPage/SearchInput", c.text));
    ASSERT_TRUE(tc.Tap("Group/ListPage/SearchBtn"));
    tc.Frame();
    tc.Frame();
    EXPECT_EQ(tc.server->Count("RequestGroupFindId"), ids + (c.id ? 1 : 0));
    EXPECT_EQ(tc.server->Count("RequestGroupFindName"), names + (c.name ? 1 : 0));
    if (c.id) {
      EXPECT_EQ(tc.server->Last("RequestGroupFindId")->body["target"], *c.id);
      // A hit replaces the list with the one guild found and clears the input.
      EXPECT_EQ(ListedNames(), (std::vector<std::string>{"龍騰天下（S3）"}));
      EXPECT_EQ(tc.host->scene.Resolve("Group/ListPage/SearchInput")->Get<host::InputField>()->text, "");
    }
    if (c.name) {
      EXPECT_EQ(tc.server->Last("RequestGroupFindName")->body["name"], *c.name);
      // A null group in the reply ends in the same toast as an impossible id, but here the server
      // was asked.
      EXPECT_EQ(tc.LastToast(), "沒有找到對應的公會");
    }
    if (!c.toast.empty()) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
  }
}

// ---- The founding ----

TEST_F(Guilds, AFoundingIsCheckedSentTrimmedPaidAndReported) {
  OpenList(Json::array());
  struct Case {
    std::string name, toast;
  };
  ASSERT_TRUE(tc.Tap("Group/ListPage/CreateBtn"));
  // Each name gets past the checks before it and fails the next: the first is blank, the second is
  // not blank but all digits, the third has letters and is caught by the word check for its run of
  // digits. The window stays open in between, so the next name can be typed at once.
  for (const Case& c :
       std::vector<Case>{{"   ", "請給公會起個名字"},
                         {"12345", "公會名不能為全數字"},
                         {"abc12345678", "公會名包含敏感詞 <color=red>大量數字序列</color>"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tc.Type("Group/CreatePage/Window/NameInput", c.name));
    ASSERT_TRUE(tc.Tap("Group/CreatePage/Window/CreateBtn"));
    EXPECT_EQ(tc.LastToast(), c.toast);
  }
  EXPECT_EQ(tc.server->Count("RequestGroupCreate"), 0u);
  // A tutorial step closes the popups.
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Group/CreatePage"));
  ASSERT_TRUE(tc.Tap("Group/ListPage/CreateBtn"));
  // The popup was closed by the tutorial step and opened anew, and the icon is picked after that,
  // since the request below must carry 2.
  ASSERT_TRUE(tc.Tap("Group/CreatePage/Window/Icons/Viewport/Content/2"));
  tc.server->answers["RequestGroupCreate"] = {{"result", ""}};
  tc.server->answers["RequestGroupInfo"] = Info();
  const int64_t gems = User().GetGem();
  // The spaces inside the name go as well as those around it: " 龍 騰 " is sent as "龍騰".
  ASSERT_TRUE(tc.Type("Group/CreatePage/Window/NameInput", " 龍 騰 "));
  ASSERT_TRUE(tc.Tap("Group/CreatePage/Window/CreateBtn"));
  for (int i = 0; i < 3; ++i) tc.Frame();
  // The sequence number is copied from the sent request because its value does not matter here.
  // The rest is compared as a whole, so an extra or missing field fails too.
  EXPECT_EQ(tc.server->Last("RequestGroupCreate")->body,
            (Json{{"seq", tc.server->Last("RequestGroupCreate")->body["seq"]},
                  {"name", "龍騰"},
                  {"icon", 2},
                  {"approval", 0}}));
  // The scripted replies carry no gem count; the 50000 come off on the client's side once the
  // founding succeeds.
  EXPECT_EQ(User().GetGem(), gems - 50000);
  EXPECT_FALSE(tc.IsShown("Group/CreatePage"));
  ASSERT_TRUE(Panel().groupInfo) << "the state read found the new guild";
  // Info holds another name than the one typed, which shows that the panel took its guild from the
  // state read and not from the input.
  EXPECT_EQ(Panel().groupInfo->name, "龍騰天下");
  const auto* purchase = tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->args[0], "創建公會(龍騰)");
  EXPECT_EQ(purchase->args[1], 1);
  EXPECT_EQ(purchase->args[2], 50000);
}

TEST_F(Guilds, TheCreateButtonIsGreyedWithoutTheGemsOrTheVipLevel) {
  OpenList(Json::array());
  struct Case {
    int64_t vip, gems;
    bool able;
  };
  // The limits are VIP level 8 and 50000 gems. The second case is one level short and the third
  // one gem short, each with the other condition met.
  for (const Case& c : std::vector<Case>{{8, 60000, true}, {7, 60000, false}, {8, 49999, false}}) {
    SCOPED_TRACE(c.vip);
    User().role.vip = c.vip;
    User().SaveItem(10, c.gems);
    ASSERT_TRUE(tc.Tap("Group/ListPage/CreateBtn"));
    host::Node* button = tc.host->scene.Resolve("Group/CreatePage/Window/CreateBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->grey, !c.able);
    // A greyed button must also refuse the tap. In the able case the tap goes through, but no name
    // was typed, so the window stays open and CancelBtn can still be tapped below.
    EXPECT_EQ(static_cast<bool>(tc.Tap("Group/CreatePage/Window/CreateBtn")), c.able);
    ASSERT_TRUE(tc.Tap("Group/CreatePage/Window/CancelBtn"));
  }
}

// ---- "Group" ----

TEST_F(Members, TheGuildDotIsRaisedOnlyWhenItChanges) {
  // The quiet replies keep the other flags down, so the single application decides the dot.
  QuietReread();
  tc.server->answers["RequestGroupInfo"] = Info(Json::array({Applicant()}));
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  EXPECT_TRUE(Panel().guildDots.approve);
  EXPECT_EQ(dots, std::vector<bool>{true});
  EXPECT_TRUE(tc.Get<client::TimerManager>().InUse("GroupTick"));
  // The player has left: the reset lowers it once and stops the tick.
  tc.server->answers["RequestGroupInfo"] = {{"result", ""}};
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  EXPECT_FALSE(tc.Get<client::TimerManager>().InUse("GroupTick"));
  EXPECT_FALSE(Panel().nextMidnight);
  // A re-read with the same value raises nothing.
  tc.server->answers["RequestGroupInfo"] = Info();
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  ASSERT_TRUE(Panel().nextMidnight);
  // The coming UTC+8 midnight.
  const int64_t left = *Panel().nextMidnight - client::nowtime(*tc.client);
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 86400);
  // Midnight in UTC+8 is 16:00 UTC and 11:00 on this UTC-5 device, so a boundary taken from the
  // device's own day would not give hour 0 here.
  EXPECT_EQ(client::getnow(*tc.client, *Panel().nextMidnight).hour, 0);
}

TEST_F(Members, TheReReadsFlagsFollowItsReplies) {
  struct Case {
    std::string what;
    std::function<void(std::map<std::string, Json>&)> edit;
    std::function<bool(const client::GuildDots&)> flag;
  };
  // Builds an edit that offers `second` as the discount goods. Key 20 is left unbought when
  // `contribution` is not zero; with 0, the 24 contribution goods stay bought and the discount
  // goods alone can raise the store flag.
  const auto store = [](Json second, int64_t contribution) {
    return [second, contribution](auto& a) {
      a["RequestGroupStore"]["second"] = second;
      a["RequestGroupStore"]["first"] = Json::object();
      for (int k = 1; k <= 24; ++k)
        a["RequestGroupStore"]["first"][std::to_string(k)] = k == 20 && contribution ? 0 : 1;
      (void)contribution;
    };
  };
  const std::vector<Case> cases = {
      {"challenges left", [](auto& a) { a["RequestGroupSceneInfo"]["count"] = 2; },
       [](const client::GuildDots& d) { return d.fightingAwards && d.dungeon; }},
      {"a beaten camp's box",
       [](auto& a) {
         // The first camp stands at 100 and counts as beaten, so tab 1 lights up. The second, at
         // 40, does not, so tab 2 must stay dark.
         a["RequestGroupSceneInfo"]["progress"] = {100, 40, 60, 80};
       },
       [](const client::GuildDots& d) { return d.teamTab[1] && d.teamAwards && !d.teamTab[2] && d.dungeon; }},
      {"an earlier stage's award", [](auto& a) { a["RequestGroupSceneOver"]["status"] = {1}; },
       [](const client::GuildDots& d) { return d.passAwards && d.dungeon; }},
      {"no donation yet", [](auto& a) { a["RequestGroupDonateInfo"]["mode"] = 0; },
       [](const client::GuildDots& d) { return d.worship; }},
      {"a box reached", [](auto& a) { a["RequestGroupDonateInfo"]["progress"] = 70; },
       [](const client::GuildDots& d) { return d.worship; }},
      {"a discount goods", store({{"3", 0}}, 0),
       [](const client::GuildDots& d) { return d.storeTab[2] && d.store; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the quiet replies anew for each case, so the edit of the case before does not linger.
    // The edit has to come after both this and the guild reply, or it would be overwritten.
    QuietReread();
    tc.server->answers["RequestGroupInfo"] = Info();
    c.edit(tc.server->answers);
    Panel().InitInfos();
    for (int i = 0; i < 5; ++i) tc.Frame();
    EXPECT_TRUE(c.flag(Panel().guildDots));
    // Whichever single flag is raised, the combined one behind the "Group" dot must follow.
    EXPECT_TRUE(Panel().guildDots.Group());
  }
  // Nothing to show: every flag off.
  QuietReread();
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  EXPECT_FALSE(Panel().guildDots.Group());
  EXPECT_EQ(dots.back(), false);
}

TEST_F(Members, ADayChangeWhileClosedReReadsAndTouchesNoPage) {
  QuietReread();
  tc.server->answers["RequestGroupInfo"] = Info(Json::array({Applicant()}));
  tc.host->hub.Broadcast(client::kNextDay);
  for (int i = 0; i < 5; ++i) tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 1u);
  EXPECT_EQ(dots, std::vector<bool>{true});
  EXPECT_FALSE(tc.IsShown("Group"));
  EXPECT_EQ(Panel().lastPage, GroupPanel::Page::None);
}

// ---- No storm ----

TEST_F(Members, ARaidTimeThatHasPassedReReadsOnceThenAtMostOnceAMinute) {
  // The -1 makes the server report raid time 0, which lies in the past at every tick.
  QuietReread(-1);
  tc.server->answers["RequestGroupInfo"] = Info();
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestGroupInfo"), 1u);
  tc.Advance(1.2);
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 2u) << "the tick found the raid time passed";
  tc.Advance(30);
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 2u);
  // Together with the 30 seconds before, a little over a minute has passed since the second read,
  // so the tick may ask once more.
  tc.Advance(31);
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 3u);
  // A reply that moves the time on ends it.
  QuietReread();
  // The new raid time is an hour ahead, but the client learns it from its next re-read, which
  // these 61 seconds leave room for. After that, three more minutes must pass without a request.
  tc.Advance(61);
  const std::size_t after = tc.server->Count("RequestGroupInfo");
  tc.Advance(180);
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), after);
}

TEST_F(Members, ThirtyTriggersDuringAReReadSendOneMoreAndADropFreesIt) {
  // With no scripted answer the request stays pending until the test replies by hand.
  tc.server->answers.erase("RequestGroupInfo");
  Panel().InitInfos();
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestGroupInfo"), 1u);
  // The calls made while a read is pending are remembered as one: the reply sets off a single
  // further read, and the reply to that one sets off none.
  for (int i = 0; i < 30; ++i) Panel().InitInfos();
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 1u);
  Answer("RequestGroupInfo", {{"result", ""}});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 2u);
  Answer("RequestGroupInfo", {{"result", ""}});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), 2u);
  // A reply lost with the connection: the drop frees the wait, and the next trigger sends.
  Panel().InitInfos();
  tc.Frame();
  ASSERT_EQ(tc.server->Count("RequestGroupInfo"), 3u);
  tc.server->Drop();
  tc.Frame();
  tc.Frame();
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  tc.Frame();
  // Counted after the reconnect, so that whatever the reconnect itself asks for is not mistaken
  // for the effect of the trigger.
  const std::size_t before = tc.server->Count("RequestGroupInfo");
  Panel().InitInfos();
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), before + 1);
}

// ---- Bad input ----

TEST_F(Members, RepliesTheScreenCannotReadWriteOneLineAndChangeNothing) {
  // The re-read's replies first (the guild read, its flags set), then the list's (the list shown, for a
  // state read that finds no guild).
  QuietReread();
  tc.server->answers["RequestGroupInfo"] = Info(Json::array({Applicant()}));
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  const client::GuildDots before = Panel().guildDots;
  using Answers = std::map<std::string, Json>;
  struct Case {
    std::string message, field;
    std::function<void(Answers&)> edit;
    bool list = false;  // a reply of the guild list
  };
  const Json sound = {{"result", ""}, {"groups", Json::array({Guild(3, "六級", 6, 10)})}, {"wait", 0}};
  const auto recommands = [](Json reply) {
    return [reply](Answers& a) { a["RequestGroupRecommands"] = reply; };
  };
  // Each case spoils one reply and names the path the error line must give, with list positions in
  // brackets. A reply with several bad rows is reported by its first one, as with groups[0], since
  // each case allows a single error line.
  const std::vector<Case> cases = {
      {"RequestGroupInfo", "info", [](Answers& a) { a["RequestGroupInfo"]["info"] = 5; }},
      {"RequestGroupInfo", "info.roles",
       [](Answers& a) { a["RequestGroupInfo"]["info"]["roles"] = Json::object(); }},
      {"RequestGroupInfo", "info.roles[0].id",
       [](Answers& a) { a["RequestGroupInfo"]["info"]["roles"][0].erase("id"); }},
      {"RequestGroupInfo", "info.roles[1].heros",
       [](Answers& a) { a["RequestGroupInfo"]["info"]["roles"][1]["heros"] = "x"; }},
      {"RequestGroupSceneInfo", "progress",
       [](Answers& a) {
         // The first entry alone would read as a beaten camp. The tabs must not change, so the
         // reply is refused as a whole and not taken up to the bad entry.
         a["RequestGroupSceneInfo"]["progress"] = {100, 120, -5};
       }},
      {"RequestGroupSceneInfo", "fetch",
       [](Answers& a) {
         a["RequestGroupSceneInfo"]["fetch"] = {1, 1};
       }},
      {"RequestGroupStore", "first",
       [](Answers& a) {
         a["RequestGroupStore"]["first"] = {{"x", 1}};
       }},
      {"RequestGroupRecommands", "groups[0]",
       recommands({{"result", ""}, {"groups", {nullptr, Json::object()}}, {"wait", 0}}), true},
      {"RequestGroupRecommands", "groups[0].gid",
       recommands({{"result", ""}, {"groups", Json::array({Json::object()})}, {"wait", 0}}), true},
      {"RequestGroupRecommands", "wait",
       recommands({{"result", ""}, {"groups", Json::array()}, {"wait", "3"}}), true},
      {"RequestGroupRecommands", "wait",
       recommands({{"result", ""}, {"groups", Json::array()}, {"wait", -2}}), true},
  };
  bool listed = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " " + c.field);
    // The list cases stand last in the table. The first of them opens the screen with a good list,
    // which the later ones must leave as it is; doing this earlier would lose the guild that the
    // re-read cases compare with.
    if (c.list && !listed) {
      OpenList(Json::array({Guild(3, "六級", 6, 10)}));
      listed = true;
    }
    QuietReread();
    // A list case needs a state read that finds no guild, or the list would not be asked for at
    // all.
    tc.server->answers["RequestGroupInfo"] = c.list ? Json{{"result", ""}} : Info(Json::array({Applicant()}));
    tc.server->answers["RequestGroupRecommands"] = sound;
    // Last of the replies to be set, so the damage lands on an otherwise good set of answers.
    c.edit(tc.server->answers);
    // Drops what the setup and earlier cases logged, so the count of 1 belongs to this case alone.
    tc.host->log.Clear();
    const auto info = Panel().groupInfo;
    if (c.list)
      client::GroupPanelCreate(*tc.client);
    else
      Panel().InitInfos();
    for (int i = 0; i < 5; ++i) tc.Frame();
    ASSERT_EQ(Errors(), 1u);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.message));
    // The opening quote ties the match to the start of the path, so a field of the same name
    // deeper in the reply does not pass.
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "'" + c.field));
    if (c.list) {
      EXPECT_EQ(ListedNames(), (std::vector<std::string>{"六級（S3）"}));
      EXPECT_EQ(Panel().wait, 0);
    } else {
      EXPECT_EQ(Panel().groupInfo->roles.size(), info->roles.size());
      EXPECT_EQ(Panel().guildDots.teamTab, before.teamTab) << "no camp beaten";
      EXPECT_EQ(Panel().guildDots.approve, before.approve);
    }
  }
}

TEST_F(StoreGapMembers, TheStoreWalkStopsAtTheFirstMissingKey) {
  QuietReread();
  tc.server->answers["RequestGroupInfo"] = Info();
  Panel().InitInfos();
  for (int i = 0; i < 5; ++i) tc.Frame();
  // Keys 1 to 8 are read and fill tab 1. The walk then meets the gap at 9, so keys 10 to 24 are
  // not reached although the table holds them.
  EXPECT_EQ(Panel().storeGoods[1].size(), 8u);
  EXPECT_TRUE(Panel().storeGoods[2].empty()) << "key 9 is missing: the rows after it are not read";
  EXPECT_TRUE(Panel().storeGoods[3].empty());
  // A missing key is the normal end of the table to the walk, so it is not logged as an error.
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
