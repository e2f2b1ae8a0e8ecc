// The guild hall's management through the fake server, on the virtual clock with the device in UTC-5: the
// member page's rows by the viewer's position, the last-login lines, the actions and their confirmation,
// the approval page with its switch and its dot, a member's heroes with their models, and the replies the
// screen refuses.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/guild/GroupPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Lifetime.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::GroupPanel;
using host::Json;
using testsupport::TestClient;

// Role takes ids modulo 100000 for names, so this account reads 員62001, while kLeader, 200001 and
// 300001 all read 員1.
constexpr int64_t kOwn = 10062001;  // the member account's role
constexpr int64_t kLeader = 10100001;
// Row paths append the row's index and a slash, so index 2 with "KickBtn" gives
// ".../Content/2/KickBtn". The index is the shown position, not the place in the reply.
const std::string kMembers = "Group/MemberPage/Window/List/Viewport/Content/";
const std::string kChecks = "Group/CheckPage/Window/List/Viewport/Content/";
const std::string kView = "Group/MemberPage/HeroInfoPage/Window/";
// The fixture removes the canned answers for these names, so each test decides when a reply
// arrives and what it holds.
const char* const kMessages[] = {"RequestGroupInfo",   "RequestGroupApprove", "RequestGroupApproveMode",
                                 "RequestGroupModify", "RequestGroupKick",    "RequestGroupImpeach"};

// Positions travel as gm: 9 is the leader, 8 a vice leader, and the tests treat 0 and 7 as
// ordinary members. Of the two contribution figures, cbs is the one a row prints as the total.
Json Role(int64_t id, int64_t gm, Json heros = {90010, 50010}, int64_t last = 0, int64_t icon = 50010) {
  return {{"id", id},        {"name", "員" + std::to_string(id % 100000)},
          {"gm", gm},        {"level", 50},
          {"power", 123456}, {"vip", 3},
          {"icon", icon},    {"heros", std::move(heros)},
          {"cb", 10},        {"cbs", 20000},
          {"last", last}};
}

// No vip is sent, and the approval page must then print 0. The icon of 0 names no hero, so the
// portrait falls back to the lord's own picture. Names use modulo 1000: 400001 becomes 申1.
Json Applicant(int64_t id) {
  return {{"id", id},    {"name", "申" + std::to_string(id % 1000)},
          {"level", 40}, {"power", 50000},
          {"icon", 0},   {"heros", {50010, 90030}}};
}

// The defaults matter to later expectations: level 4 gives 26 seats and 5000 experience to the
// next level, gid 1027 is how a test recognises the record it kept, and approval 0 is the switch's
// starting side.
Json Info(Json roles, Json pres = Json::array(), int64_t approval = 0) {
  return {{"result", ""},
          {"info",
           {{"gid", 1027},
            {"name", "龍騰天下"},
            {"level", 4},
            {"exp", 1350},
            {"icon", 2},
            {"notify", "集合"},
            {"desc", "歡迎"},
            {"approval", approval},
            {"roles", std::move(roles)},
            {"pres", std::move(pres)}}}};
}

// Each test starts logged in, with the panel created and its opening read answered, so the panel
// already holds a guild where the player has gm 8. From there a test opens a page, answers its
// request by hand and reads the widgets.
class Hall : public ::testing::Test {
protected:
  // The order matters: the canned answers go after the login and before the panel exists, and the
  // dot listener and quiet replies are in place before the panel's first requests go out.
  Hall() : tc(testsupport::TestOptions{.utcOffset = -5 * 3600}) {
    testsupport::LogInWith(tc, "member");
    for (const char* name : kMessages) tc.server->answers.erase(name);
    // Only the "Group" key is recorded, and an event without a value counts as off. Tests compare
    // the whole list, so a repeated event would show up as well as a wrong one.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Group") dots.push_back(e.on.value_or(false));
    });
    // The background re-read's other replies, answered by the server: nothing in them lights a dot.
    auto& a = tc.server->answers;
    testsupport::AnswerGuildRaidQuiet(tc, client::nowtime(*tc.client) + 3600);
    a["RequestGroupDonateInfo"] = {
        {"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 0}, {"awards", {0, 0, 0, 0}}};
    // Keys "1" to "24" are each marked with 1 in the store's first list, while the second stays
    // empty.
    Json bought = Json::object();
    for (int k = 1; k <= 24; ++k) bought[std::to_string(k)] = 1;
    a["RequestGroupStore"] = {{"first", bought}, {"second", Json::object()}, {"time", 3600}};
    client::GroupPanelCreate(*tc.client);
    tc.Frame();
    // What the opening reads is answered with a guild the player is a vice leader of.
    const std::vector<testsupport::FakeServer::Sent> opening = tc.server->sent;
    // The loop runs over a copy because a reply can make the panel send again, and growing the
    // server's own list during the walk would invalidate the iteration.
    for (const auto& sent : opening)
      if (sent.name == "RequestGroupInfo") {
        Json reply = Info({Role(kLeader, 9), Role(kOwn, 8)});
        // The reply carries the seq of the request it belongs to, so several reads from the
        // opening are each answered as themselves.
        reply["seq"] = sent.body["seq"];
        tc.server->Send(sent.name, reply);
      }
    tc.Frame();
    // Taken after the opening has settled. Tests build last-login times by subtracting from it,
    // for example now - 60 for one minute ago.
    now = client::nowtime(*tc.client);
  }
  GroupPanel& Panel() { return tc.Get<GroupPanel>(); }
  // Replies to the latest request of that name, so the request must already have gone out.
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Opens the member page, runs a frame, then answers the read this caused. Calling it again in
  // one test replaces the guild record and redraws the same cells.
  void Members(Json info) {
    Panel().ShowHallMemberPage();
    tc.Frame();
    Answer("RequestGroupInfo", std::move(info));
  }
  // The same steps for the approval page, which reads the same guild message but shows its pres
  // list.
  void Checks(Json info) {
    Panel().ShowHallCheckPage();
    tc.Frame();
    Answer("RequestGroupInfo", std::move(info));
  }
  // The buttons a row shows, in the cell's order, then its position label.
  std::string Row(int index) {
    // The result drops the "Btn" ending, so "LookBtn" gives "Look". A leader's own row, with one
    // button and a label, becomes "Quit 會長", while a row without a label ends at its last button.
    const std::string at = kMembers + std::to_string(index) + "/";
    std::string out;
    for (const char* b : {"LookBtn", "PromoteBtn", "DemoteBtn", "KickBtn", "ImpeachBtn", "QuitBtn"})
      if (tc.IsShown(at + b))
        out += std::string(out.empty() ? "" : " ") + std::string(b).substr(0, std::string(b).size() - 3);
    const std::string label = tc.Text(at + "Position");
    return label.empty() ? out : out + " " + label;
  }
  // A missing node, image or sprite all give an empty string, so a wrong path fails the comparison
  // instead of dereferencing null.
  std::string Sprite(const std::string& path) {
    const host::Node* n = tc.Under("").Node(path);
    const host::Image* image = n ? n->Get<host::Image>() : nullptr;
    return image && image->sprite ? image->sprite.name() : "";
  }

  TestClient tc;
  host::Lifetime heard;
  std::vector<bool> dots;
  int64_t now = 0;
};

// Rows go by position first. Within a position the player's row comes last in these cases even
// where it was sent before the others, which agrees with rising ids, his being the largest.
TEST_F(Hall, EachViewerSeesTheRowsOfHisPositionInOrderLeaderVicesMembers) {
  struct Case {
    const char* name;
    std::vector<Json> roles;        // sent in this order
    std::vector<std::string> rows;  // shown, in the page's order
  };
  // The first two cases differ by one vice leader: with three, ordinary members can still be
  // promoted, and with four the Promote button disappears. In the third, gm 7 is listed and
  // treated like gm 0.
  const Case cases[] = {
      {"the leader with 3 vice leaders",
       {Role(300002, 0), Role(200002, 8), Role(kOwn, 9), Role(300001, 0), Role(200001, 8), Role(200003, 8)},
       {"Quit 會長", "Look Demote", "Look Demote", "Look Demote", "Look Promote Kick", "Look Promote Kick"}},
      {"the leader with 4 vice leaders",
       {Role(200004, 8), Role(kOwn, 9), Role(300001, 0), Role(200001, 8), Role(200003, 8), Role(200002, 8)},
       {"Quit 會長", "Look Demote", "Look Demote", "Look Demote", "Look Demote", "Look Kick"}},
      {"a vice leader",
       {Role(300001, 0), Role(kOwn, 8), Role(kLeader, 9), Role(200001, 8), Role(200002, 8), Role(300002, 7)},
       {"Look Impeach 會長", "Look 副會長", "Look 副會長", "Quit 副會長", "Look Kick", "Look Kick"}},
      {"an ordinary member",
       {Role(kOwn, 0), Role(200001, 8), Role(kLeader, 9), Role(300001, 0), Role(200002, 8), Role(300002, 0)},
       {"Look Impeach 會長", "Look 副會長", "Look 副會長", "Look", "Look", "Quit"}},
  };
  // The cases share one panel, so a button or label left over from the previous viewer would
  // appear in the row's text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Members(Info(Json(c.roles)));
    ASSERT_TRUE(tc.IsShown("Group/MemberPage"));
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Row(static_cast<int>(i)), c.rows[i]) << i;
    // Each case sends six members, and a level 4 guild has 26 seats.
    EXPECT_EQ(tc.Text("Group/MemberPage/Window/Count"), "6/26");
  }
}

// The ages sit on the edges of the wording: 59 s is still "just now", 60 s is one minute, 3599 s
// divides down to 59 minutes, and 86400 s is exactly one day. Shown order puts the own row at
// index 2, behind the leader and the other vice leader.
TEST_F(Hall, ARowShowsTheMemberInHisLordsColourWithHisServerAndHowLongAgoHeWasOn) {
  Members(Info({Role(kOwn, 8), Role(kLeader, 9, {50010, 50020, 90010}, now - 59),
                Role(200001, 8, {90020}, now - 60), Role(300001, 0, {90030}, now - 3599),
                Role(300002, 0, {90040}, now - 86400)}));
  // The colour tag wraps the name alone, and the server suffix stays outside it.
  EXPECT_EQ(tc.Text(kMembers + "0/Name"), "<color=#1ad2ff>員1</color>（S1）");
  EXPECT_EQ(tc.Text(kMembers + "0/Level"), "等級: 50級");
  EXPECT_EQ(tc.Text(kMembers + "0/Total"), "累計貢獻: 20000");
  EXPECT_EQ(tc.Text(kMembers + "0/Vip"), "VIP: 3");
  EXPECT_EQ(Sprite(kMembers + "0/Frame"), "物品框_藍色");
  EXPECT_EQ(tc.Text(kMembers + "0/Last"), "最后登錄 剛剛");
  EXPECT_EQ(tc.Text(kMembers + "1/Last"), "最后登錄 1分鐘前");
  EXPECT_EQ(tc.Text(kMembers + "2/Last"), "");  // the own row
  EXPECT_EQ(tc.Text(kMembers + "3/Last"), "最后登錄 59分鐘前");
  EXPECT_EQ(tc.Text(kMembers + "4/Last"), "最后登錄 1天前");

  // A lord of no known quality: the line, and the cell keeps nothing of the member it showed before.
  tc.host->log.Clear();
  // This list holds no lord, so its first hero, 40001, is looked up in that role and yields
  // quality 0. Row 0 showed the leader a moment ago, which is why blank texts prove that the cell
  // was cleared.
  Members(Info({Role(kOwn, 8, {40001, 50010})}));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "英雄錯誤的品質 id:40001 qua:0"));
  EXPECT_EQ(tc.Text(kMembers + "0/Name"), "");
  EXPECT_EQ(tc.Text(kMembers + "0/Total"), "");
  // The own row would normally offer Quit, so a failed cell hides its buttons too.
  EXPECT_FALSE(tc.IsShown(kMembers + "0/QuitBtn"));
}

// Two thresholds are separate here: the manager tabs open for gm 8 and 9, the edit buttons for 9
// alone.
TEST_F(Hall, TheHallShowsTheRecordTheTabsOfThePositionAndTheDotsOfTheFlags) {
  struct Case {
    const char* name;
    int64_t gm, level, exp;
    const char* expText;
    double fill;
    bool managers, edits;
  };
  // The bar is exp over the level's need: 1350 / 5000 = 0.27. At level 10 there is no next level,
  // so the text says Max and the bar is full whatever the exp, here 777.
  const Case cases[] = {
      {"a vice leader at level 4", 8, 4, 1350, "1350/5000", 0.27, true, false},
      {"the leader at the top level", 9, 10, 777, "777/Max", 1.0, true, true},
      {"a member", 0, 4, 0, "0/5000", 0.0, false, false},
  };
  // Reads the node's own flag without regard to its parents. An absent node counts as inactive.
  const auto active = [this](const std::string& path) {
    const host::Node* n = tc.Under("").Node("Group/HallPage/" + path);
    return n && n->activeSelf();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // When the player is the leader, the other member drops to gm 0, so the guild has one leader
    // in every case.
    Json info = Info({Role(kLeader, 9 == c.gm ? 0 : 9), Role(kOwn, c.gm)});
    info["info"]["level"] = c.level;
    info["info"]["exp"] = c.exp;
    info["info"]["name"] = "<b>龍騰</b>";
    Members(info);
    // The flags are set after the reply has been read and before ShowHallInfo, which draws the
    // dots from them. The store's flag is left alone and its dot must stay dark.
    Panel().guildDots.worship = true;
    Panel().guildDots.fightingAwards = c.gm == 9;
    Panel().ShowHallInfo();
    // The guild's name is player text, so its tags must come out escaped and not as markup.
    EXPECT_EQ(tc.Text("Group/HallPage/Name"), client::EscapeRichText("<b>龍騰</b>"));
    EXPECT_EQ(tc.Text("Group/HallPage/Count"), "2/" + std::string(c.level == 10 ? "38" : "26"));
    EXPECT_EQ(tc.Text("Group/HallPage/Exp"), c.expText);
    EXPECT_NEAR(tc.Under("").Node("Group/HallPage/ExpBar")->Get<host::Image>()->fillAmount, c.fill, 1e-9);
    EXPECT_EQ(active("ManagerTabs"), c.managers);
    EXPECT_EQ(active("MemberTabs"), !c.managers);
    EXPECT_EQ(active("NotifyEditBtn"), c.edits);
    EXPECT_EQ(active("DescEditBtn"), c.edits);
    EXPECT_TRUE(active("WorshipBtn/Dot"));
    EXPECT_EQ(active("DungeonBtn/Dot"), c.gm == 9);
    EXPECT_FALSE(active("StoreBtn/Dot"));
  }
}

// A row button only opens the confirmation. The request leaves on OK, and a success is followed by
// a fresh read of the guild, since the page does not change the positions itself.
TEST_F(Hall, EachActionAsksFirstThenSendsItsRequestAndReadsTheMembersAgain) {
  Members(Info({Role(kOwn, 9), Role(200001, 8), Role(300001, 0)}));
  // Promotion.
  ASSERT_TRUE(tc.Tap(kMembers + "2/PromoteBtn"));
  EXPECT_EQ(tc.Text("Group/MemberPage/HandleTip/Window/Text"),
            "是否將<color=#ffeb3e>員1</color>提升為副會長？");
  // Counted before OK, so the later check sees exactly the one read the success causes.
  const std::size_t reads = tc.server->Count("RequestGroupInfo");
  ASSERT_TRUE(tc.Tap("Group/MemberPage/HandleTip/Window/OkBtn"));
  EXPECT_FALSE(tc.IsShown("Group/MemberPage/HandleTip"));
  ASSERT_EQ(tc.server->Count("RequestGroupModify"), 1u);
  EXPECT_EQ(tc.server->Last("RequestGroupModify")->body["target"], 300001);
  EXPECT_EQ(tc.server->Last("RequestGroupModify")->body["mode"], 1);
  // A null result counts as success, just as an empty text does in other replies.
  Answer("RequestGroupModify", {{"result", nullptr}});
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), reads + 1);
  Answer("RequestGroupInfo", Info({Role(kOwn, 9), Role(200001, 8), Role(300001, 8)}));
  // The promoted member keeps index 2: he now ranks with 200001 but has the larger id.
  EXPECT_EQ(Row(2), "Look Demote");

  // A kick the server refuses: its toast, and the page stays as it was.
  ASSERT_TRUE(tc.Tap(kMembers + "1/DemoteBtn"));
  EXPECT_EQ(tc.Text("Group/MemberPage/HandleTip/Window/Text"),
            "是否將<color=#ffeb3e>員1</color>降為普通成員？");
  ASSERT_TRUE(tc.Tap("Group/MemberPage/HandleTip/Window/CancelBtn"));
  // Still the one request from the promotion, so Cancel sent nothing.
  EXPECT_EQ(tc.server->Count("RequestGroupModify"), 1u);
  // The last reply made 300001 a vice leader, whose row has no Kick button, so the record is set
  // back to an ordinary member first.
  Members(Info({Role(kOwn, 9), Role(200001, 8), Role(300001, 0)}));
  ASSERT_TRUE(tc.Tap(kMembers + "2/KickBtn"));
  EXPECT_EQ(tc.Text("Group/MemberPage/HandleTip/Window/Text"), "是否將<color=#ffeb3e>員1</color>踢出？");
  ASSERT_TRUE(tc.Tap("Group/MemberPage/HandleTip/Window/OkBtn"));
  EXPECT_EQ(tc.server->Last("RequestGroupKick")->body["target"], 300001);
  const std::size_t before = tc.server->Count("RequestGroupInfo");
  // Any text in the result is a refusal and is shown as it came. The guild is not read again.
  Answer("RequestGroupKick", {{"result", "對方不在公會中"}});
  EXPECT_EQ(tc.LastToast(), "對方不在公會中");
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), before);

  // Four vice leaders: no fifth, nothing asked.
  Members(Info(
      {Role(kOwn, 9), Role(200001, 8), Role(200002, 8), Role(200003, 8), Role(200004, 8), Role(300001, 0)}));
  // Called directly because the row no longer offers Promote at four vice leaders. The limit must
  // hold in the method as well as in the buttons. Index 5 is the ordinary member.
  Panel().ShowHandleTip(1, Panel().groupInfo->roles[5]);
  EXPECT_EQ(tc.LastToast(), "副會長名額已滿");
  EXPECT_FALSE(tc.IsShown("Group/MemberPage/HandleTip"));
  tc.host->log.Clear();
  // A mode outside the known ones writes an error and opens no window, so there is no OK that
  // could send it.
  Panel().ShowHandleTip(5, Panel().groupInfo->roles[5]);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "成員操作錯誤 mode 未定義：5"));
  EXPECT_FALSE(tc.IsShown("Group/MemberPage/HandleTip"));
}

// Two ways the player's standing changes: he takes the leader's place, then the guild's record
// comes back empty.
TEST_F(Hall, AMemberImpeachesTheLeaderAndAKickedPlayerIsToldSo) {
  Members(Info({Role(kLeader, 9), Role(kOwn, 0)}));
  ASSERT_TRUE(tc.Tap(kMembers + "0/ImpeachBtn"));
  EXPECT_EQ(tc.Text("Group/MemberPage/HandleTip/Window/Text"), "是否彈劾會長？");
  ASSERT_TRUE(tc.Tap("Group/MemberPage/HandleTip/Window/OkBtn"));
  ASSERT_EQ(tc.server->Count("RequestGroupImpeach"), 1u);
  const std::size_t reads = tc.server->Count("RequestGroupInfo");
  Answer("RequestGroupImpeach", {{"result", ""}});
  EXPECT_EQ(tc.LastToast(), "彈劾成功,你升級為會長");
  EXPECT_EQ(tc.server->Count("RequestGroupInfo"), reads + 1);
  // The new positions come from this reply, not from the impeachment's own answer. With gm 9 his
  // row moves to the top.
  Answer("RequestGroupInfo", Info({Role(kLeader, 0), Role(kOwn, 9)}));
  EXPECT_EQ(Row(0), "Quit 會長");

  // The guild no longer has him.
  Panel().ShowHallMemberPage();
  tc.Frame();
  // Counted after the page's own request has gone out, so the next one must come from handling the
  // null info.
  const std::size_t reads2 = tc.server->Count("RequestGroupInfo");
  Answer("RequestGroupInfo", {{"result", ""}, {"info", nullptr}});
  EXPECT_EQ(tc.LastToast(), "你已經被踢出了公會");
  // The state is read again, which finds no guild and asks for the guild list.
  ASSERT_EQ(tc.server->Count("RequestGroupInfo"), reads2 + 1);
  const std::size_t lists = tc.server->Count("RequestGroupRecommands");
  // This reply has no info at all, which the state read takes as having no guild, and the guild
  // list is requested.
  Answer("RequestGroupInfo", {{"result", ""}});
  EXPECT_EQ(tc.server->Count("RequestGroupRecommands"), lists + 1);
}

// The seat check runs in the client against the last record read, so freeing a seat takes effect
// only through a new reply.
TEST_F(Hall, TheApprovalPageAdmitsUntilTheGuildIsFullAndItsSwitchSendsOnlyAChange) {
  Json full = Json::array();
  full.push_back(Role(kOwn, 8));
  // The player plus k = 1 to 25 makes 26 members, exactly the seats of level 4.
  for (int64_t k = 1; k < 26; ++k) full.push_back(Role(300000 + k, 0));
  Checks(Info(full, {Applicant(400001), Applicant(400002)}));
  ASSERT_TRUE(tc.IsShown("Group/CheckPage"));
  // The first number counts applicants, not members: 2 are waiting while 26 belong to the guild.
  EXPECT_EQ(tc.Text("Group/CheckPage/Window/Count"), "2/26");
  EXPECT_EQ(tc.Text(kChecks + "0/Name"), "申1（S1）");
  EXPECT_EQ(tc.Text(kChecks + "0/Vip"), "VIP: 0");
  EXPECT_EQ(Sprite(kChecks + "0/Icon"), "頭像_男領主");
  EXPECT_EQ(dots, std::vector<bool>{true}) << "the applicants light the guild's dot";
  // Admission is stopped before anything is sent. Refusing needs no seat, so the next tap goes
  // through with mode 2.
  ASSERT_TRUE(tc.Tap(kChecks + "1/AdmitBtn"));
  EXPECT_EQ(tc.LastToast(), "公會成員上限已滿");
  EXPECT_EQ(tc.server->Count("RequestGroupApprove"), 0u);
  ASSERT_TRUE(tc.Tap(kChecks + "1/RefuseBtn"));
  EXPECT_EQ(tc.server->Last("RequestGroupApprove")->body["target"], 400002);
  EXPECT_EQ(tc.server->Last("RequestGroupApprove")->body["mode"], 2);
  Answer("RequestGroupApprove", {{"result", ""}});
  // The page reads the guild again: one seat free now, and nobody waiting.
  full.erase(full.size() - 1);
  // With the last member removed 25 remain, and the empty applicant list turns the dot off, adding
  // one more event to the list.
  Answer("RequestGroupInfo", Info(full, Json::array()));
  EXPECT_EQ(tc.Text("Group/CheckPage/Window/Count"), "0/26");
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));

  // The switch flipped twice sends nothing; once, the other mode, kept on success.
  ASSERT_TRUE(tc.Tap("Group/CheckPage/Window/Switch"));
  ASSERT_TRUE(tc.Tap("Group/CheckPage/Window/Switch"));
  ASSERT_TRUE(tc.Tap("Group/CheckPage/Window/ConfirmBtn"));
  EXPECT_FALSE(tc.IsShown("Group/CheckPage"));
  EXPECT_EQ(tc.server->Count("RequestGroupApproveMode"), 0u);
  Checks(Info(full, {Applicant(400001)}));
  // The same tap that was stopped at 26 members is sent now at 25, with mode 1 for admission.
  ASSERT_TRUE(tc.Tap(kChecks + "0/AdmitBtn"));
  EXPECT_EQ(tc.server->Last("RequestGroupApprove")->body["mode"], 1);
  Answer("RequestGroupApprove", {{"result", "申請已過期"}});
  EXPECT_EQ(tc.LastToast(), "申請已過期");
  Answer("RequestGroupInfo", Info(full, {Applicant(400001)}));
  ASSERT_TRUE(tc.Tap("Group/CheckPage/Window/Switch"));
  ASSERT_TRUE(tc.Tap("Group/CheckPage/Window/ConfirmBtn"));
  ASSERT_EQ(tc.server->Count("RequestGroupApproveMode"), 1u);
  EXPECT_EQ(tc.server->Last("RequestGroupApproveMode")->body["mode"], 1);
  Answer("RequestGroupApproveMode", {{"result", ""}});
  // Every guild reply in this test carries approval 0, so the 1 can only have been stored when the
  // change succeeded.
  EXPECT_EQ(Panel().groupInfo->approval, 1);

  // An ordinary member may not open it.
  Checks(Info({Role(kOwn, 0)}, {Applicant(400001)}));
  EXPECT_EQ(tc.LastToast(), "權限不足");
  EXPECT_FALSE(tc.IsShown("Group/CheckPage"));
}

// Swapping turns {50010, 50020, 90010} into {90010, 50020, 50010}. Slot 1 is the lord, and strip
// cell k holds slot k + 1, so cell 1 is 50020 and cell 2 is 50010.
TEST_F(Hall, AMembersHeroesShowTheLordFirstAndTheirModelsComeFromThePoolTheSecondTime) {
  // The lord stands third in his list: he moves to the front and the first hero takes his place.
  Members(Info({Role(kOwn, 8), Role(kLeader, 9, {50010, 50020, 90010}, now, 50020)}));
  ASSERT_TRUE(tc.Tap(kMembers + "0/LookBtn"));
  ASSERT_TRUE(tc.IsShown("Group/MemberPage/HeroInfoPage"));
  // The lord's picture follows the member's chosen icon, 50020, not the lord's id.
  EXPECT_EQ(Sprite(kView + "Lord/Icon"), "頭像_林嵐");
  EXPECT_EQ(Sprite(kView + "Lord/Frame"), "物品框_藍色");
  EXPECT_EQ(Sprite(kView + "Strip/Viewport/Content/1/Icon"), "頭像_林嵐");
  EXPECT_EQ(Sprite(kView + "Strip/Viewport/Content/2/Icon"), "頭像_岳山");
  // Three heroes fill the lord and cells 1 and 2. The remaining cells show the empty plate and
  // cannot be tapped.
  for (int k = 3; k <= 5; ++k) {
    EXPECT_EQ(Sprite(kView + "Strip/Viewport/Content/" + std::to_string(k) + "/Frame"), "底板_13") << k;
    EXPECT_FALSE(tc.Tap(kView + "Strip/Viewport/Content/" + std::to_string(k) + "/Btn")) << k;
  }
  EXPECT_EQ(Panel().shownSlot, 1);
  // The name is the lord's although the model below is the portrait hero's.
  EXPECT_EQ(tc.Text(kView + "HeroName"), "<color=#1ad2ff>少年領主</color>");
  EXPECT_FALSE(tc.IsShown(kView + "Camp"));
  // The first model needs a frame to arrive in the showcase.
  tc.Frame();
  const host::Node* showcase = tc.Under("").Node(kView + "Showcase");
  ASSERT_NE(showcase, nullptr);
  ASSERT_EQ(showcase->childCount(), 1u);
  EXPECT_EQ(showcase->GetChild(0)->name, "50020") << "slot 1 shows the member's portrait hero";

  ASSERT_TRUE(tc.Tap(kView + "Strip/Viewport/Content/2/Btn"));
  EXPECT_EQ(Panel().shownSlot, 3);
  EXPECT_EQ(tc.Text(kView + "HeroName"), "<color=#1ad2ff>岳山</color>");
  EXPECT_TRUE(tc.IsShown(kView + "Camp"));
  tc.Frame();
  EXPECT_EQ(showcase->GetChild(0)->name, "50010");
  // One load each for 50020 and 50010.
  EXPECT_EQ(Panel().modelLoads, 2);
  ASSERT_TRUE(tc.Tap(kView + "Strip/Viewport/Content/2/Btn"));
  EXPECT_EQ(Panel().shownSlot, 3) << "the selected slot again does nothing";

  // Closed and opened again: slot 1 again, its model from the pool without a load.
  ASSERT_TRUE(tc.Tap("Group/MemberPage/HeroInfoPage/Bg"));
  // Slot 0 means nothing is selected. Without this reset, reopening at slot 1 after closing there
  // would look like tapping the selected slot again and show no model.
  EXPECT_EQ(Panel().shownSlot, 0);
  EXPECT_EQ(showcase->childCount(), 0u);
  ASSERT_TRUE(tc.Tap(kMembers + "0/LookBtn"));
  EXPECT_EQ(Panel().shownSlot, 1);
  // No frame has run since the tap, so a pooled model appears at once, and the load count below
  // stays at 2.
  ASSERT_EQ(showcase->childCount(), 1u);
  EXPECT_EQ(showcase->GetChild(0)->name, "50020");
  EXPECT_EQ(Panel().modelLoads, 2);
}

// The lord is already first, so the list keeps its order: cells 1 to 5 are 50010, 50020, 50030,
// 40001 and 50210.
TEST_F(Hall, AStripSlotFarOutIsScrolledIntoReachAndAHeroWithoutARowHasNoName) {
  Members(Info({Role(kOwn, 8), Role(kLeader, 9, {90010, 50010, 50020, 50030, 40001, 50210}, now)}));
  ASSERT_TRUE(tc.Tap(kMembers + "0/LookBtn"));
  host::Node* content = tc.Under("").Node(kView + "Strip/Viewport/Content");
  ASSERT_NE(content, nullptr);
  // Cell 4 (slot 5) stands 240 from the strip's centre: the strip moves by 150 - 240 in 0.1 s.
  tc.host->log.Clear();
  ASSERT_TRUE(tc.Tap(kView + "Strip/Viewport/Content/4/Btn"));
  // Twice the length of the move, so the strip has come to rest before its position is read.
  tc.Advance(0.2);
  EXPECT_DOUBLE_EQ(content->anchoredPosition.x, -90);
  // The marker follows the scrolled strip: 60 - 90 + 240 = 210.
  EXPECT_DOUBLE_EQ(tc.Under("").Node(kView + "Select")->anchoredPosition.x, 60 - 90 + 240);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "error,not find valid data by id :40001"));
  EXPECT_EQ(tc.Text(kView + "HeroName"), "");
  // Cell 1 is within reach once more: no move.
  ASSERT_TRUE(tc.Tap(kView + "Strip/Viewport/Content/2/Btn"));
  tc.Advance(0.2);
  EXPECT_DOUBLE_EQ(content->anchoredPosition.x, -90);
  // The name returns after the hero without a row had left it blank.
  EXPECT_EQ(tc.Text(kView + "HeroName"), "<color=#1ad2ff>林嵐</color>");
}

// A reply is read completely before it replaces the record, so a fault deep inside one member must
// leave the old guild whole.
TEST_F(Hall, RepliesThatDoNotReadChangeNothingAndFreeTheirButtons) {
  Members(Info({Role(kOwn, 9), Role(300001, 0)}));
  const std::size_t before = Panel().groupInfo->roles.size();
  struct Case {
    const char* name;
    std::function<void()> ask;
    const char* request;
    Json reply;
    const char* line;  // in the one error line
  };
  // The first three replies carry gid 1, which would show if the record were stored in part. The
  // others call the request methods directly, past the confirmation, and break only the type of
  // the result.
  const Case cases[] = {
      {"roles an object",
       [this] { Panel().ShowHallMemberPage(); },
       "RequestGroupInfo",
       {{"result", ""}, {"info", {{"gid", 1}, {"roles", Json::object()}}}},
       "roles"},
      {"a member without id",
       [this] { Panel().ShowHallMemberPage(); },
       "RequestGroupInfo",
       {{"result", ""}, {"info", {{"gid", 1}, {"roles", {{{"name", "x"}, {"gm", 0}}}}}}},
       "id"},
      {"heros a text",
       [this] { Panel().ShowHallMemberPage(); },
       "RequestGroupInfo",
       {{"result", ""}, {"info", {{"gid", 1}, {"roles", {{{"id", 5}, {"heros", "x"}}}}}}},
       "heros"},
      {"an approval's result a number",
       [this] { Panel().RequestGroupApprove(400001, 1); },
       "RequestGroupApprove",
       {{"result", 5}},
       "RequestGroupApprove"},
      {"a mode change's result a number",
       [this] { Panel().RequestGroupApproveMode(1); },
       "RequestGroupApproveMode",
       {{"result", 5}},
       "RequestGroupApproveMode"},
      {"a promotion's result a list",
       [this] { Panel().RequestGroupModify(1, 300001); },
       "RequestGroupModify",
       {{"result", {1}}},
       "RequestGroupModify"},
      {"a kick's result a number",
       [this] { Panel().RequestGroupKick(300001); },
       "RequestGroupKick",
       {{"result", 5}},
       "RequestGroupKick"},
      {"an impeachment's result an object",
       [this] { Panel().RequestGroupImpeach(); },
       "RequestGroupImpeach",
       {{"result", Json::object()}},
       "RequestGroupImpeach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t sent = tc.server->Count(c.request);
    // For the cases that read the guild this is the same counter as the one above, which is why
    // the check on extra reads skips them.
    const std::size_t reads = tc.server->Count("RequestGroupInfo");
    c.ask();
    tc.Frame();
    ASSERT_EQ(tc.server->Count(c.request), sent + 1);
    // Cleared just before the reply, so the error found afterwards belongs to this case.
    tc.host->log.Clear();
    Answer(c.request, c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.request));
    // The guild from the start of the test is still held, not the reply's gid 1.
    EXPECT_EQ(Panel().groupInfo->gid, 1027);
    EXPECT_EQ(Panel().groupInfo->roles.size(), before);
    if (std::string(c.request) != "RequestGroupInfo") {
      // An unreadable result counts neither as success nor as refusal, so no new read of the guild
      // follows.
      EXPECT_EQ(tc.server->Count("RequestGroupInfo"), reads);
    }
    // Its button is free again: the same ask goes out at once.
    c.ask();
    tc.Frame();
    EXPECT_EQ(tc.server->Count(c.request), sent + 2);
    // The second ask is answered too, or the next case using the same request would find it still
    // waiting. The guild reply has the same two members, which keeps the expected count valid.
    Answer(c.request, std::string(c.request) == "RequestGroupInfo" ? Info({Role(kOwn, 9), Role(300001, 0)})
                                                                   : Json{{"result", "no"}});
  }
}

}  // namespace
