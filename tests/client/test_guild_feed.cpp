// The guild hall's feed, notices, quitting and rankings on the mid-game account (lord 青山, here the
// guild's leader), through the fake server on the virtual clock with the device in UTC-5: the feed laid
// from the newest line down with only the lines in view holding an item, fetched once and fed by pushes;
// the notice editor and its word check; leaving and the next guild's feed; the two rankings with the
// places in pictures; and the replies and lines the screen refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/GuildFeed.h"
#include "client/view/guild/FeedParser.h"
#include "client/view/guild/GroupPanel.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

using client::GroupPanel;
using host::Json;
using testsupport::TestClient;

constexpr const char* kOwn = "青山";
const std::string kList = "Group/StatusPage/Window/Scroll";
const std::string kContent = kList + "/Viewport/Content";

testsupport::TestOptions DeviceInUtcMinus5() {
  testsupport::TestOptions o;
  o.utcOffset = -5 * 3600;
  return o;
}

Json Member(int64_t id, const std::string& name, int64_t gm) {
  return {{"id", id},       {"name", name}, {"gm", gm},      {"level", 60},
          {"power", 90000}, {"vip", 3},     {"icon", 90020}, {"heros", Json::array({90020, 50010})},
          {"cb", 0},        {"cbs", 100},   {"last", 0}};
}

Json GuildInfo(int64_t gid = 1027, const std::string& notify = "今晚八點集合打副本") {
  return {{"result", ""},
          {"info",
           {{"gid", gid},
            {"name", "龍騰天下"},
            {"level", 4},
            {"exp", 1350},
            {"icon", 2},
            {"notify", notify},
            {"desc", "歡迎活躍玩家加入"},
            {"approval", 0},
            {"roles", Json::array({Member(1002001, kOwn, 9), Member(1002002, "赤月", 8)})},
            {"pres", Json::array()}}}};
}

// A text of `rows` rows in the feed item's line (24 code points a row).
std::string Rows(int rows) { return std::string(static_cast<std::size_t>(24 * rows - 2), 'x'); }

class GuildFeed : public ::testing::Test {
protected:
  GuildFeed() : tc(DeviceInUtcMinus5()) {
    testsupport::LogInWith(tc, "midgame");
    auto& a = tc.server->answers;
    a["RequestGroupInfo"] = GuildInfo();
    // The background re-read's four replies, answered by the server itself.
    testsupport::AnswerGuildRaidQuiet(tc, 1767225600 + 86400);
    a["RequestGroupDonateInfo"] = {
        {"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 0}, {"awards", {0, 0, 0, 0}}};
    a["RequestGroupStore"] = {{"first", Json::object()}, {"second", Json::object()}, {"time", 3600}};
    tc.Advance(1);
    panel().Create();
    tc.Advance(1);
    panel().groupInfo = client::protocol::GuildInfo{
        .gid = 1027, .name = "龍騰天下", .notify = "今晚八點集合打副本", .desc = "歡迎活躍玩家加入"};
  }
  GroupPanel& panel() { return tc.Get<GroupPanel>(); }
  // The feed page opened with the fetched lines (oldest first).
  void OpenFeed(const std::vector<std::string>& lines) {
    tc.server->answers["RequestGroupMessage"] = {{"result", ""}, {"msgs", lines}};
    panel().ShowHallStatusPage();
    tc.Advance(0.5);
  }
  host::Node* Content() { return tc.host->scene.Resolve(kContent); }
  // The shown items' tops, from the newest line down.
  std::vector<double> Tops() {
    std::vector<double> out;
    if (host::Node* c = Content())
      for (const auto& child : c->children()) out.push_back(child->anchoredPosition.y);
    std::sort(out.rbegin(), out.rend());
    return out;
  }
  // Every item made so far: those in the content and those parked.
  std::size_t Items() {
    std::size_t n = 0;
    for (const std::string& path : {kContent, std::string("Group/StatusPage/StatusPool")})
      if (host::Node* p = tc.host->scene.Resolve(path)) n += p->childCount();
    return n;
  }
  double ContentHeight() { return Content() ? Content()->sizeDelta.y : -1; }
  bool Scroll(double position) { return tc.host->scene.Scroll(kList, position); }
  std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) out.push_back(e.text);
    return out;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const auto& line : panel().messages) out.push_back(line.str);
    return out;
  }

  TestClient tc;
};

// Oldest to newest, lines of 100, 50 and 80 lie with their lower edges at -250, -140 and -80, 10 apart,
// the newest at the top; the content is as high as they are.
TEST_F(GuildFeed, LinesAreLaidFromTheNewestDownTenApart) {
  OpenFeed({"1|10:00|" + Rows(5), "10:05|" + Rows(1), "10:10|" + Rows(4)});
  ASSERT_TRUE(tc.IsShown("Group/StatusPage"));
  const auto& m = panel().messages;
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].height, 100);
  EXPECT_EQ(m[1].height, 50);
  EXPECT_EQ(m[2].height, 80);
  EXPECT_EQ(m[2].pos, -80);
  EXPECT_EQ(m[1].pos, -140);
  EXPECT_EQ(m[0].pos, -250);
  EXPECT_EQ(Tops(), (std::vector<double>{0, -90, -150}));
  EXPECT_EQ(ContentHeight(), 250);
  EXPECT_EQ(tc.Text(kContent + "/StatusItem/Time"), "10:10");
  // The backdrop closes it; an empty feed opens an empty page.
  ASSERT_TRUE(tc.Tap("Group/StatusPage/Bg"));
  EXPECT_FALSE(tc.IsShown("Group/StatusPage"));
  EXPECT_FALSE(m[0].pos);
  panel().messages.clear();
  panel().ShowHallStatusPage();
  EXPECT_TRUE(tc.IsShown("Group/StatusPage"));
  EXPECT_EQ(Tops(), std::vector<double>{});
  EXPECT_EQ(ContentHeight(), 0);
  EXPECT_EQ(tc.server->Count("RequestGroupMessage"), 1u);
}

// Far more than the visible area: the first layout stops at the first line below -730; scrolling down
// and past the end lays out older lines and grows the content; lines leaving the view go back to the pool
// and come out again; each line keeps its place; the items never outnumber the lines in view plus two.
TEST_F(GuildFeed, OnlyTheLinesInViewHoldAnItemAndKeepTheirPlaces) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("12:" + std::to_string(10 + i % 50) + "|" + Rows(1 + i % 5));
  OpenFeed(lines);
  const auto& m = panel().messages;
  const std::size_t bottom = panel().feedBottom;
  EXPECT_EQ(panel().feedTop, 60u);
  ASSERT_GT(bottom, 1u);
  EXPECT_LT(*m[bottom - 1].pos, -730);
  EXPECT_GE(*m[bottom].pos, -730);
  EXPECT_EQ(ContentHeight(), -*m[bottom - 1].pos);
  EXPECT_EQ(Items(), 60 - bottom + 1);

  // The lines in view at a scroll distance s: those reaching into [-s - 730, -s].
  const auto inView = [&](double s) {
    std::size_t n = 0;
    for (const auto& l : m)
      if (l.pos && *l.pos <= -s && *l.pos + l.height >= -s - 730) ++n;
    return n;
  };
  std::vector<std::optional<double>> first(m.size());
  // After each scroll: the places given are kept, and the items made never outnumber the most lines
  // that were in view plus two.
  std::size_t most = 0, mostInView = 0;
  const auto scrollTo = [&](double s) {
    const double range = ContentHeight() - 730;
    ASSERT_TRUE(Scroll(range > 0 ? s / range : 0));
    const double at = range * tc.host->scene.Resolve(kList)->Get<host::ScrollView>()->normalizedPosition();
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (m[i].pos && !first[i]) first[i] = m[i].pos;
      if (m[i].pos) {
        EXPECT_EQ(m[i].pos, first[i]) << i;
      }
    }
    mostInView = std::max(mostInView, inView(at));
    most = std::max(most, Items());
    EXPECT_LE(Items(), mostInView + 2) << s;
  };
  // Down, 40 units at a time (a finger's frame) and past the end, until the oldest line is laid out.
  double s = 0;
  for (int step = 0; step < 2000 && panel().feedBottom > 1; ++step) {
    s = std::min(ContentHeight() - 730, s + 40);
    scrollTo(s);
  }
  EXPECT_EQ(panel().feedBottom, 1u);
  EXPECT_EQ(ContentHeight(), -*m[0].pos);
  EXPECT_LT(panel().feedTop, 60u);
  // Back to the top: the newest lines come out of the pool, in the places they had.
  while (s > 0) {
    s = std::max(0.0, s - 40);
    scrollTo(s);
  }
  EXPECT_EQ(panel().feedTop, 60u);
  EXPECT_GT(panel().feedBottom, 1u);
  // Closed and opened again: laid afresh from the newest line with the items made before.
  ASSERT_TRUE(tc.Tap("Group/StatusPage/Bg"));
  panel().ShowHallStatusPage();
  EXPECT_EQ(panel().feedBottom, bottom);
  EXPECT_EQ(Items(), most);
}

// Pushed lines: a donation before the feed was fetched reaches only the banner; a fetch of 15 donations
// leaves the 10 newest there, newest first; once fetched, pushed lines join the feed (a raid kill with its
// stage and camp); an empty push does nothing.
TEST_F(GuildFeed, PushesJoinTheFeedOnceFetchedAndDonationsTheBanner) {
  const auto push = [&](const Json& text) {
    tc.server->Send("GroupTextNotify", {{"text", text}});
    tc.Frame();
  };
  push(Json::array({"1|09:00|赤月進行了普通捐獻，公會經驗+50"}));
  EXPECT_TRUE(panel().messages.empty());
  EXPECT_EQ(panel().worMsg, std::vector<std::string>{"赤月進行了普通捐獻，公會經驗+50"});
  EXPECT_EQ(tc.server->Count("RequestGroupMessage"), 0u);

  std::vector<std::string> fetched;
  for (int i = 1; i <= 15; ++i)
    fetched.push_back("1|10:" + std::to_string(10 + i) + "|捐獻" + std::to_string(i));
  fetched.insert(fetched.begin() + 7, "10:30|赤月加入了公會");
  OpenFeed(fetched);
  EXPECT_EQ(panel().worMsg, (std::vector<std::string>{"捐獻15", "捐獻14", "捐獻13", "捐獻12", "捐獻11",
                                                      "捐獻10", "捐獻9", "捐獻8", "捐獻7", "捐獻6"}));
  ASSERT_TRUE(tc.Tap("Group/StatusPage/Bg"));

  push(Json::array({"2|12:05|7|4|鐵血丹心", "1|12:06|赤月進行了高級捐獻，公會經驗+300"}));
  ASSERT_EQ(panel().messages.size(), 18u);
  EXPECT_EQ(panel().messages[16].str, "公會成員 鐵血丹心擊殺了公會副本 虎牢關 刀劍陣營");
  EXPECT_EQ(panel().messages[16].key, client::kFeedRaidKill);
  EXPECT_EQ(panel().worMsg.back(), "赤月進行了高級捐獻，公會經驗+300");
  // The donation and the kill started one re-read; it ends before the empty pushes.
  tc.Advance(2);
  const auto sentBefore = tc.server->sent.size();
  push(Json::array());
  push(nullptr);
  EXPECT_EQ(panel().messages.size(), 18u);
  EXPECT_EQ(panel().worMsg.size(), 11u);
  EXPECT_EQ(tc.server->sent.size(), sentBefore);
  EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
  // The feed is fetched once: the next opening shows the pushed lines in their place.
  panel().ShowHallStatusPage();
  EXPECT_EQ(tc.server->Count("RequestGroupMessage"), 1u);
  EXPECT_EQ(tc.Text(kContent + "/StatusItem/Text"), "赤月進行了高級捐獻，公會經驗+300");
}

// The notice editor: it opens on the hall's text, refuses a filtered word with the word in red and stays
// open with the player's text; an empty notice goes out; a second confirm while the first is pending only
// closes the editor; success reads the state again, a refusal is toasted.
TEST_F(GuildFeed, TheNoticeEditorChecksItsWordsAndSendsOneRequestAtATime) {
  auto group = tc.Under("Group");
  panel().ShowRewritePage(1);
  EXPECT_EQ(tc.Text("Group/RewritePage/Window/Title"), "內部公告");
  EXPECT_EQ(tc.host->scene.Resolve("Group/RewritePage/Window/Input")->Get<host::InputField>()->text,
            "今晚八點集合打副本");
  ASSERT_TRUE(group.Type("RewritePage/Window/Input", "集合abc12345678"));
  ASSERT_TRUE(group.Tap("RewritePage/Window/OkBtn"));
  EXPECT_EQ(tc.LastToast(), "輸入的內容包含敏感詞 <color=red>大量數字序列</color> 請重新輸入");
  EXPECT_TRUE(tc.IsShown("Group/RewritePage"));
  EXPECT_EQ(tc.server->Count("RequestGroupNotify"), 0u);

  tc.server->answers["RequestGroupNotify"] = {{"result", ""}};
  ASSERT_TRUE(group.Type("RewritePage/Window/Input", ""));
  ASSERT_TRUE(group.Tap("RewritePage/Window/OkBtn"));
  EXPECT_FALSE(tc.IsShown("Group/RewritePage"));
  ASSERT_EQ(tc.server->Count("RequestGroupNotify"), 1u);
  EXPECT_EQ(tc.server->Last("RequestGroupNotify")->body["desc"], "");
  tc.Advance(0.5);

  panel().ShowRewritePage(2);
  EXPECT_EQ(tc.Text("Group/RewritePage/Window/Title"), "公會宣言");
  ASSERT_TRUE(group.Type("RewritePage/Window/Input", "只收活躍玩家"));
  ASSERT_TRUE(group.Tap("RewritePage/Window/OkBtn"));
  // The second confirm comes before the reply (the request's mask is up for a finger).
  panel().ShowRewritePage(2);
  panel().RequestRewrite(2);
  EXPECT_FALSE(tc.IsShown("Group/RewritePage"));
  EXPECT_EQ(tc.server->Count("RequestGroupDesc"), 1u);
  EXPECT_EQ(tc.server->Last("RequestGroupDesc")->body["desc"], "只收活躍玩家");

  tc.server->Send("RequestGroupDesc",
                  {{"seq", tc.server->Last("RequestGroupDesc")->body["seq"]}, {"result", ""}});
  tc.Advance(0.5);
  tc.server->answers["RequestGroupDesc"] = {{"result", "權限不足"}};
  panel().ShowRewritePage(2);
  ASSERT_TRUE(group.Tap("RewritePage/Window/OkBtn"));
  tc.Advance(0.5);
  EXPECT_EQ(tc.server->Count("RequestGroupDesc"), 2u);
  EXPECT_EQ(tc.LastToast(), "權限不足");
}

// Leaving: the confirmation's cancel leaves all as it was; its confirm sends one request however often it
// is tapped, and on success the feed goes, so the next guild's feed is fetched at its first opening.
TEST_F(GuildFeed, LeavingEmptiesTheFeedSoTheNextGuildsIsFetched) {
  OpenFeed({"1|10:00|捐獻", "10:05|赤月加入了公會"});
  ASSERT_TRUE(tc.Tap("Group/StatusPage/Bg"));
  panel().ShowHallQuitPage();
  ASSERT_TRUE(tc.Tap("Group/QuitPage/Window/CancelBtn"));
  EXPECT_FALSE(tc.IsShown("Group/QuitPage"));
  panel().ShowHallQuitPage();
  tc.server->answers.erase("RequestGroupLeave");
  ASSERT_TRUE(tc.Tap("Group/QuitPage/Window/OkBtn"));
  panel().RequestQuit();
  EXPECT_EQ(tc.server->Count("RequestGroupLeave"), 1u);
  tc.server->Send("RequestGroupLeave",
                  {{"seq", tc.server->Last("RequestGroupLeave")->body["seq"]}, {"result", ""}});
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Group/QuitPage"));
  EXPECT_TRUE(panel().messages.empty());
  EXPECT_TRUE(panel().worMsg.empty());
  EXPECT_FALSE(panel().feedLoaded);
  OpenFeed({"11:00|新公會的第一條動態"});
  EXPECT_EQ(tc.server->Count("RequestGroupMessage"), 2u);
  EXPECT_EQ(Shown(), std::vector<std::string>{"新公會的第一條動態"});
}

Json RankRows(int n, int own, int64_t ownGid = 1027) {
  Json rows = Json::array();
  for (int i = 1; i <= n; ++i)
    rows.push_back({{"gid", i == own ? ownGid : 2000 + i},
                    {"name", "公會" + std::to_string(i)},
                    {"leader", "會長" + std::to_string(i)},
                    {"level", 10 - i / 2},
                    {"count", 20},
                    {"limit", 30},
                    {"value", 7},
                    {"icon", i % 4}});
  return {{"ranks", rows}};
}

// The rankings: tab 1 asks `mode` 0; the places in pictures (3 "3rd", 7 "7", 12 "1" and "2"); the own
// guild's place or "未上榜"; tab 2 asks `mode` 1 and adds the raid stage's name; closing and opening again
// starts on tab 1.
TEST_F(GuildFeed, TheRankingsDrawTheirPlacesAndStartOnTheFirstTab) {
  tc.server->answers["RequestGroupRanks"] = RankRows(12, 9);
  panel().ShowHallRankPage();
  tc.Advance(0.5);
  ASSERT_TRUE(tc.IsShown("Group/RankPage"));
  EXPECT_EQ(tc.server->Last("RequestGroupRanks")->body["mode"], 0);
  EXPECT_EQ(tc.Text("Group/RankPage/Window/MyRank"), "我的排名: 9");
  const std::string list = "Group/RankPage/Window/List";
  const auto places = [&](int index) {
    std::vector<std::string> out;
    host::Node* cell = tc.host->scene.Resolve(list)->Get<host::ScrollView>()->CellFor(index);
    if (!cell) return out;
    for (const char* d : {"Place/Digit1", "Place/Digit2"})
      if (host::Node* n = cell->Find(d); n && n->activeSelf())
        out.push_back(n->Get<host::Image>()->sprite.name());
    return out;
  };
  const auto cellText = [&](int index, const char* child) {
    host::Node* cell = tc.host->scene.Resolve(list)->Get<host::ScrollView>()->CellFor(index);
    host::Node* n = cell ? cell->Find(child) : nullptr;
    return n && n->activeInHierarchy() ? n->Get<host::Text>()->text : std::string("(hidden)");
  };
  EXPECT_EQ(places(2), std::vector<std::string>{"3rd"});
  EXPECT_EQ(cellText(0, "Leader"), "會長: 會長1");
  EXPECT_EQ(cellText(0, "Count"), "成員數: 20/30");
  EXPECT_EQ(cellText(0, "Level"), "10級");
  EXPECT_EQ(cellText(0, "Stage"), "(hidden)");
  ASSERT_TRUE(tc.host->scene.ScrollToIndex(list, 7));
  EXPECT_EQ(places(7), std::vector<std::string>{"8"});
  ASSERT_TRUE(tc.host->scene.ScrollToIndex(list, 11));
  EXPECT_EQ(places(11), (std::vector<std::string>{"1", "2"}));
  ASSERT_TRUE(tc.host->scene.ScrollToIndex(list, 6));
  EXPECT_EQ(places(6), std::vector<std::string>{"7"});

  tc.server->answers["RequestGroupRanks"] = RankRows(5, 0);
  ASSERT_TRUE(tc.Tap("Group/RankPage/Window/Tab2"));
  tc.Advance(0.5);
  EXPECT_EQ(tc.server->Last("RequestGroupRanks")->body["mode"], 1);
  EXPECT_EQ(tc.Text("Group/RankPage/Window/MyRank"), "我的排名: 未上榜");
  EXPECT_EQ(cellText(0, "Stage"), "虎牢關");
  EXPECT_EQ(panel().rankTabIndex, 2);
  // The selected tab does nothing.
  ASSERT_TRUE(tc.Tap("Group/RankPage/Window/Tab2"));
  EXPECT_EQ(tc.server->Count("RequestGroupRanks"), 2u);

  ASSERT_TRUE(tc.Tap("Group/RankPage/Bg"));
  EXPECT_EQ(panel().rankTabIndex, 0);
  panel().ShowHallRankPage();
  tc.Advance(0.5);
  EXPECT_EQ(tc.server->Count("RequestGroupRanks"), 3u);
  EXPECT_EQ(tc.server->Last("RequestGroupRanks")->body["mode"], 0);
  EXPECT_EQ(tc.host->scene.Resolve("Group/RankPage/Window/Tab1")->Get<host::Image>()->sprite.name(),
            "按鈕_12");
  EXPECT_EQ(tc.host->scene.Resolve("Group/RankPage/Window/Tab2")->Get<host::Image>()->sprite.name(),
            "按鈕_11");
  panel().FlushRankTabs(3);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "rank tab index is erro :3"));
  EXPECT_EQ(tc.server->Count("RequestGroupRanks"), 3u);
}

// What the screen refuses: each case writes one error line and changes nothing, except a raid kill that
// cannot be read as one, which joins the feed as the plain line of its fields.
TEST_F(GuildFeed, BadRepliesPushesAndLinesWriteOneLineAndChangeNothing) {
  OpenFeed({"1|10:00|捐獻"});
  ASSERT_TRUE(tc.Tap("Group/StatusPage/Bg"));
  tc.server->answers.erase("RequestGroupMessage");
  tc.server->answers.erase("RequestGroupRanks");
  struct Case {
    std::string what;
    std::function<void()> deliver;
    std::string line;                  // a fragment of the one error line
    std::optional<std::string> added;  // the plain line the feed gains, if any
  };
  const auto push = [&](Json text) {
    return [this, text] {
      tc.server->Send("GroupTextNotify", {{"text", text}});
      tc.Frame();
    };
  };
  const auto reply = [&](const std::string& name, std::function<void()> ask, Json body) {
    return [this, name, ask, body]() mutable {
      ask();
      body["seq"] = tc.server->Last(name)->body["seq"];
      tc.server->Send(name, body);
      tc.Frame();
    };
  };
  const Case cases[] = {
      {"a raid kill of a stage without a row", push(Json::array({"2|t|999|7|x"})),
       "guild feed line '2|t|999|7|x'", "999 7 x"},
      {"a raid kill without its fields", push(Json::array({"2|t"})), "guild feed line '2|t'", ""},
      {"bars only", push(Json::array({"|||"})), "has no fields", std::nullopt},
      {"a line of 5,000 bytes", push(Json::array({std::string(5000, 'x')})), "5000 bytes", std::nullopt},
      {"a text that is not a list", push("x"), "'text' is not a list", std::nullopt},
      {"a list holding a number", push(Json::array({"1|t|a", 5})), "'text.1' is not text", std::nullopt},
      {"a fetch with numbers",
       reply("RequestGroupMessage",
             [this] {
               panel().feedLoaded = false;
               panel().RequestGroupMessages();
             },
             {{"msgs", Json::array({"1|t|a", 7})}}),
       "RequestGroupMessage does not decode", std::nullopt},
      {"a ranking of null",
       reply("RequestGroupRanks", [this] { panel().ShowHallRankPage(); }, {{"ranks", nullptr}}),
       "RequestGroupRanks does not decode", std::nullopt},
      {"a ranking row without gid",
       reply("RequestGroupRanks", [this] { panel().ShowHallRankPage(); },
             {{"ranks", Json::array({{{"name", "無名"}}})}}),
       "'ranks.0.gid' is missing", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> before = Shown();
    const auto banner = panel().worMsg;
    const auto ranks = panel().ranks.size();
    tc.host->log.Clear();
    c.deliver();
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << c.what << ": " << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.line), std::string::npos) << c.what << ": " << errors[0];
    std::vector<std::string> expected = before;
    if (c.added) expected.push_back(*c.added);
    EXPECT_EQ(Shown(), expected) << c.what;
    EXPECT_EQ(panel().worMsg, banner) << c.what;
    EXPECT_EQ(panel().ranks.size(), ranks) << c.what;
    EXPECT_FALSE(tc.IsShown("Group/RankPage")) << c.what;
    panel().feedLoaded = true;
    panel().rankTabIndex = 0;
  }
}

}  // namespace
