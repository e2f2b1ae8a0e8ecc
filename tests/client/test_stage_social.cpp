// World chat and the champion admiration on the idle stage screen, played through the fake server: the
// strip's rows and queue, sending and its gates, the emoji panel, the champion figure, the popup's
// paging and the day's admiration, and the bad input of the messages they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "client/common/define.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using host::LogLevel;
using testsupport::TestClient;

constexpr const char* kContent = "Scene/ui/chatbg/sv/Viewport/Content";

Json Line(int flag, const std::string& name, const std::string& msg) {
  return {{"id", 1003002}, {"mode", 0},    {"zone", 3},   {"icon", 90020}, {"vip", 2},
          {"flag", flag},  {"name", name}, {"union", ""}, {"msg", msg}};
}

// The champions of the local peer: two terms.
Json Champions() {
  return Json::array(
      {{{"roles",
         {{{"skin", 80010}, {"power", 1234567}, {"name", "破軍"}, {"zone", 7}},
          {{"skin", 0}, {"power", 987654}, {"name", "夜行者"}, {"zone", 3}}}}},
       {{"roles", {{{"skin", 60010}, {"power", 876543}, {"name", "紫電青霜"}, {"zone", 12}}}}}});
}

struct StageSocial : ::testing::Test {
  TestClient tc;

  // The mid-game lord, raised to level 30 and VIP 9 so that it may send.
  void SetUp() override { LogIn(30, 9); }
  void LogIn(int level, int vip) {
    testsupport::LogInWith(tc, "midgame", [&](Json& reply) {
      reply["role"]["level"] = level;
      reply["role"]["vip"] = vip;
    });
  }
  client::ScenePanel& scene() { return tc.Get<client::ScenePanel>(); }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  void Push(const Json& lines) {
    tc.server->Send("NotifyMessage", {{"data", lines}});
    tc.Frame();
    tc.Frame();
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // The rows of the strip, top to bottom: "name|text", "-" before a hidden one.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    const host::Node* content = tc.Under("").Node(kContent);
    if (!content) return out;
    for (const auto& row : content->children())
      out.push_back(std::string(row->activeSelf() ? "" : "-") +
                    row->FindChild("name")->Get<host::Text>()->text + "|" +
                    row->FindChild("text")->Get<host::Text>()->text);
    return out;
  }
  std::size_t Sends() const {
    std::size_t n = 0;
    for (const auto& s : tc.server->sent) n += s.name == "RequestSendMessage";
    return n;
  }
  std::string Input() { return tc.Text("Scene/ui/chatbg/input"); }
  // The figure a spot shows: its name, or "" when none.
  std::string Figure(const std::string& spot) {
    const host::Node* n = tc.Under("Scene/ui").Node(spot);
    return n && n->childCount() > 0 ? n->GetChild(0)->name : "";
  }
  bool Loaded(const std::string& bundle, const std::string& asset) {
    for (const auto& c : tc.host->resources.Calls())
      if (c.op == "LoadAssetFromBundle" && c.bundle == bundle && c.asset == asset) return true;
    return false;
  }
  void OpenChampions(Json champions = Champions(), int used = 0) {
    tc.server->answers.erase("RequestAdmireInfo");
    tc.host->hub.Broadcast(client::kNextDay);
    tc.Frame();
    Answer("RequestAdmireInfo", {{"result", ""}, {"used", used}, {"champions", std::move(champions)}});
  }
};

TEST_F(StageSocial, LinesShowByFlagEscapedAndFilteredInThirtyReusedRows) {
  // The banned word of the peer's line never shows.
  Push(Json::array({Line(4, "北風烈", "今晚八點公會副本，大家準時上線！"),
                    Line(0, "系統", "世界首領明日十點開啟"), Line(1, "路人", "外掛代練找我"),
                    Line(2, "</color><size=80>大字", "hi")}));
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 3u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[0], "[<color=#ffeb3e>北風烈</color>]:|今晚八點公會副本，大家準時上線！");
  EXPECT_EQ(rows[1], "|世界首領明日十點開啟");
  // The hostile name reads as typed, and none of its tags takes effect.
  EXPECT_EQ(rows[2], "[<color=#1ad2ff><\u200b/color><\u200bsize=80>大字</color>]:|hi");
  // A flag the strip does not know shows the name plain.
  Push(Json::array({Line(9, "無名", "x")}));
  EXPECT_EQ(Rows().back(), "[無名]:|x");
  // 31 lines in one push: the strip holds 30 rows, the oldest reused for the newest.
  Json many = Json::array();
  for (int k = 1; k <= 31; ++k) many.push_back(Line(6, "n", std::to_string(k)));
  const host::Node* first = tc.Under("").Node(kContent)->GetChild(0);
  const int before = static_cast<int>(Rows().size());
  Push(many);
  rows = Rows();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.front(), "[n]:|2");
  EXPECT_EQ(rows.back(), "[n]:|31");
  // New rows up to 30, then the oldest reused first: the very first row carries the first line past them.
  const int reusedLine = 30 - before + 1;
  EXPECT_EQ(tc.Under("").Node(kContent)->GetChild(static_cast<std::size_t>(reusedLine - 2)), first);
  EXPECT_EQ(first->FindChild("text")->Get<host::Text>()->text, std::to_string(reusedLine));
  // The message column starts after the name, and the strip is at its newest line.
  const host::Node* text = first->FindChild("text");
  EXPECT_EQ(text->anchoredPosition.x, first->FindChild("name")->Get<host::Text>()->preferredWidth() + 20);
  EXPECT_EQ(tc.Under("").Node("Scene/ui/chatbg/sv")->Get<host::ScrollView>()->normalizedPosition(), 1);
  EXPECT_EQ(tc.host->log.Count(LogLevel::Error), 0u);
}

TEST_F(StageSocial, LinesWaitWhileHiddenADisconnectEmptiesTheStripAndStoreReviewShowsNone) {
  Push(Json::array({Line(6, "a", "before")}));
  scene().ClosePanel();
  tc.Frame();
  Json many = Json::array();
  for (int k = 1; k <= 40; ++k) many.push_back(Line(6, "b", std::to_string(k)));
  Push(many);
  EXPECT_EQ(scene().chat().queued(), 30u);
  EXPECT_EQ(Rows().size(), 1u);
  scene().Create();
  tc.Frame();
  tc.Frame();
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_EQ(rows.front(), "[b]:|11");
  EXPECT_EQ(rows.back(), "[b]:|40");
  EXPECT_EQ(scene().chat().queued(), 0u);
  // A lost connection hides every row; the next line shows alone, in the oldest row.
  tc.server->Drop();
  tc.Frame();
  tc.Frame();
  for (const std::string& r : Rows()) EXPECT_EQ(r[0], '-') << r;
  tc.server->Connect();
  tc.Frame();
  Push(Json::array({Line(6, "c", "after")}));
  rows = Rows();
  EXPECT_EQ(rows.back(), "[c]:|after");
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r[0] != '-'; }), 1);
  // Store review: nothing new shows, nothing is kept for later.
  tc.Get<client::GameVersion>().check = true;
  Push(Json::array({Line(6, "d", "review")}));
  EXPECT_EQ(Rows().back(), "[c]:|after");
  EXPECT_EQ(scene().chat().queued(), 0u);
}

// The battle player takes the stage: lines pushed while it plays wait, and show in their order once the
// player is left and the stage screen is back.
TEST_F(StageSocial, LinesPushedDuringABattleShowInOrderAfterIt) {
  Push(Json::array({Line(6, "a", "before")}));
  host::Json reply = {{"result", ""}, {"win", 1}};
  auto file = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  ASSERT_TRUE(file);
  reply["data"] = host::ParseJson((*file)["data"].get<std::string>()).value();
  int exits = 0;
  ASSERT_TRUE(testsupport::Fight(tc, {"RequestSceneFight"}, reply, exits));
  tc.Frame();
  ASSERT_FALSE(tc.IsShown("Scene"));
  Push(Json::array({Line(6, "b", "1"), Line(6, "b", "2")}));
  tc.Advance(1);
  Push(Json::array({Line(4, "c", "3")}));
  EXPECT_EQ(Rows(), std::vector<std::string>{"[a]:|before"}) << "nothing reaches the hidden strip";
  EXPECT_EQ(scene().chat().queued(), 3u);
  // Skipped to its result page, then left as the result page's button leaves it.
  ASSERT_TRUE(tc.Tap("Player/ui/cont/exitbtn"));
  tc.Frame();
  tc.Get<client::PlayerPanel>().OnExitBtnClick();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Scene"));
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"[a]:|before", "[b]:|1", "[b]:|2", "[<color=#ffeb3e>c</color>]:|3"}));
  EXPECT_EQ(scene().chat().queued(), 0u);
}

struct SendCase {
  const char* what;
  int level, vip;
  const char* flag;
  const char* text;
  const char* toast;  // "" none
  bool sends;
};

TEST_F(StageSocial, SendingHasItsGates) {
  const SendCase cases[] = {
      {"level 29", 29, 9, "", "hi", "戰隊等級30級且會員9時開啟！", false},
      {"level 29 overseas", 29, 9, "overseas", "hi", "戰隊等級30級時開啟！", false},
      {"VIP 8", 30, 8, "", "hi", "戰隊等級30級且會員9時開啟！", false},
      {"VIP 8 overseas", 30, 8, "overseas", "hi", "", true},
      {"empty", 30, 9, "", "", "請輸入聊天內容", false},
      {"listed word", 30, 9, "", "我愛習近平", "聊天內容包含敏感詞 <color=red>習近平</color>", false},
      {"sent", 30, 9, "", "大家好", "", true},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.what);
    user().role.level = c.level;
    user().role.vip = c.vip;
    tc.Get<client::GameVersion>().loginFlag = c.flag;
    tc.Advance(6);  // past the spacing of the case before
    const std::size_t before = Sends();
    ASSERT_TRUE(tc.Type("Scene/ui/chatbg/input", c.text));
    ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/sendbtn"));
    tc.Frame();
    EXPECT_EQ(Sends(), before + (c.sends ? 1 : 0));
    if (*c.toast) {
      EXPECT_EQ(tc.LastToast(), c.toast);
    }
    if (c.sends) {
      EXPECT_EQ(tc.server->Last("RequestSendMessage")->body["msg"], c.text);
      Answer("RequestSendMessage", {{"result", ""}});
      EXPECT_EQ(Input(), "");
    } else {
      EXPECT_EQ(Input(), c.text);
    }
  }
  // Within 5 s of a send: too soon, the text kept.
  ASSERT_TRUE(tc.Type("Scene/ui/chatbg/input", "再來"));
  tc.Advance(3);
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/sendbtn"));
  EXPECT_EQ(tc.LastToast(), "發送過于頻繁");
  EXPECT_EQ(Input(), "再來");
  // The same text as the last one sent, after 5 s: only the input empties.
  tc.Advance(3);
  const std::size_t before = Sends();
  ASSERT_TRUE(tc.Type("Scene/ui/chatbg/input", "大家好"));
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/sendbtn"));
  EXPECT_EQ(Sends(), before);
  EXPECT_EQ(Input(), "");
  // A refusal is only a line; the emoji panel closes with the reply.
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/emojibtn"));
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/emojis/01"));
  EXPECT_EQ(Input(), "[01]");
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/emojis/24"));
  ASSERT_TRUE(tc.Tap("Scene/ui/chatbg/sendbtn"));
  Answer("RequestSendMessage", {{"result", "禁言中"}});
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "OnSendBtn error,text:[01][24] result:禁言中"));
  EXPECT_FALSE(tc.IsShown("Scene/ui/chatbg/emojis"));
  EXPECT_EQ(Input(), "");
  EXPECT_NE(tc.LastToast(), "禁言中");
}

TEST_F(StageSocial, TheNameOfARowScalesItWhilePressed) {
  Push(Json::array({Line(6, "a", "x")}));
  const std::string row = std::string(kContent) + "/" + tc.Under("").Node(kContent)->GetChild(0)->name;
  ASSERT_TRUE(tc.Press(row + "/name"));
  EXPECT_DOUBLE_EQ(tc.Under("").Node(row)->localScale.x, 1.04);
  ASSERT_TRUE(tc.Release(row + "/name"));
  EXPECT_DOUBLE_EQ(tc.Under("").Node(row)->localScale.x, 1);
}

TEST_F(StageSocial, BadChatInputIsOneLineAndChangesNothing) {
  struct Case {
    Json body;
    const char* line;
    std::size_t rows;
  };
  const Case cases[] = {
      {Json::object(), "the push NotifyMessage does not decode: data is nil", 0},
      {{{"data", "x"}}, "the push NotifyMessage does not decode: data is not a list", 0},
      {{{"data", {5, Line(6, "a", "kept")}}}, "NotifyMessage error,data[0] is not an object", 1},
      {{{"data", {{{"name", "a"}, {"msg", 5}}}}}, "NotifyMessage error,data[0].msg is not a text", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    tc.server->Send("NotifyMessage", c.body);
    tc.Frame();
    EXPECT_TRUE(tc.Logged(LogLevel::Error, c.line));
    EXPECT_EQ(tc.host->log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Rows().size(), c.rows);
  }
}

TEST_F(StageSocial, WithoutChampionsTheEmptyFigureShowsAndATapToasts) {
  EXPECT_EQ(Figure("Admire/Show"), "80090");
  ASSERT_TRUE(tc.Tap("Scene/ui/Admire"));
  EXPECT_EQ(tc.LastToast(), "跨服霸主 虛位以待");
  EXPECT_FALSE(tc.IsShown("Scene/ui/worship"));
  EXPECT_FALSE(tc.IsShown("Scene/ui/Admire/red"));
}

TEST_F(StageSocial, TheChampionsPageAndTheDaysAdmirationIsCollected) {
  OpenChampions();
  EXPECT_EQ(Figure("Admire/Show"), "80010");
  EXPECT_TRUE(tc.IsShown("Scene/ui/Admire/red"));
  // The refresh pooled the empty figure.
  EXPECT_EQ(scene().admire().pooled(), 1u);
  ASSERT_TRUE(tc.Tap("Scene/ui/Admire"));
  auto bg = tc.Under("Scene/ui/worship/Bg");
  EXPECT_EQ(bg.Text("Expect/Text"), "第1期跨服霸主");
  EXPECT_EQ(bg.Text("Name/Text"), "破軍_S7");
  EXPECT_EQ(bg.Text("Power/Text"), "1234567");
  EXPECT_EQ(Figure("worship/Bg/Show"), "80010");
  EXPECT_DOUBLE_EQ(bg.Node("Show")->GetChild(0)->localScale.x, 1200);
  // Paging: back past the first does nothing; the next champion is the lord's figure.
  ASSERT_TRUE(bg.Tap("Left"));
  EXPECT_EQ(bg.Text("Name/Text"), "破軍_S7");
  ASSERT_TRUE(bg.Tap("Right"));
  EXPECT_EQ(bg.Text("Name/Text"), "夜行者_S3");
  EXPECT_EQ(Figure("worship/Bg/Show"), "90010");
  ASSERT_TRUE(Loaded("hero90010", "領主男1"));
  ASSERT_TRUE(bg.Tap("Right"));
  EXPECT_EQ(bg.Text("Name/Text"), "夜行者_S3");
  ASSERT_TRUE(bg.Tap("Expect/RightBtn"));
  EXPECT_EQ(bg.Text("Expect/Text"), "第2期跨服霸主");
  EXPECT_EQ(bg.Text("Name/Text"), "紫電青霜_S12");
  ASSERT_TRUE(bg.Tap("Expect/RightBtn"));
  EXPECT_EQ(bg.Text("Expect/Text"), "第2期跨服霸主");
  ASSERT_TRUE(bg.Tap("Expect/LeftBtn"));
  EXPECT_EQ(bg.Text("Name/Text"), "破軍_S7");
  // A figure seen before comes back from the pool, not loaded again.
  EXPECT_EQ(Figure("worship/Bg/Show"), "80010");
  // Admiring: the awards reach the bag, the page opens, the button greys, the dot goes.
  const int64_t gold = user().GetGold(), gems = user().GetGem();
  ASSERT_TRUE(bg.Tap("Btn"));
  ASSERT_FALSE(bg.Tap("Btn"));  // greyed and taking no taps... and pending
  Answer("RequestAdmire",
         {{"result", ""},
          {"awards", {{{"id", 11}, {"count", 50000}, {"hid", 0}}, {{"id", 10}, {"count", 20}, {"hid", 0}}}}});
  EXPECT_EQ(user().GetGold(), gold + 50000);
  EXPECT_EQ(user().GetGem(), gems + 20);
  EXPECT_TRUE(tc.IsShown("AuxEx/ShowAwards"));
  EXPECT_TRUE(bg.Node("Btn")->grey);
  EXPECT_FALSE(tc.IsShown("Scene/ui/Admire/red"));
  EXPECT_EQ(std::count_if(tc.server->sent.begin(), tc.server->sent.end(),
                          [](const auto& s) { return s.name == "RequestAdmire"; }),
            1);
  // The next day the server's state comes back.
  OpenChampions(Champions(), 0);
  EXPECT_TRUE(tc.IsShown("Scene/ui/Admire/red"));
  EXPECT_FALSE(bg.Node("Btn")->grey);
}

TEST_F(StageSocial, BadAdmirationRepliesAreRefusedAndChangeNothing) {
  OpenChampions();
  ASSERT_TRUE(tc.Tap("Scene/ui/Admire"));
  auto bg = tc.Under("Scene/ui/worship/Bg");
  // A null result is a failure, an object is one line; the gold stays.
  const int64_t gold = user().GetGold();
  for (const Json& result : {Json(nullptr), Json("今日已膜拜")}) {
    ASSERT_TRUE(bg.Tap("Btn"));
    Answer("RequestAdmire", {{"result", result}, {"awards", {{{"id", 11}, {"count", 50000}}}}});
    EXPECT_EQ(user().GetGold(), gold);
    EXPECT_FALSE(bg.Node("Btn")->grey);
  }
  EXPECT_EQ(tc.LastToast(), "今日已膜拜");
  EXPECT_TRUE(tc.IsShown("Scene/ui/Admire/red"));
  // Refreshes that fail keep the list; a skin without a hero row shows the lord's figure.
  tc.host->log.Clear();
  tc.server->answers.erase("RequestAdmireInfo");
  for (const Json& reply : {Json{{"result", nullptr}, {"used", 1}, {"champions", Json::array()}},
                            Json{{"result", ""}, {"used", 1}, {"champions", 5}}}) {
    tc.host->hub.Broadcast(client::kNextDay);
    tc.Frame();
    Answer("RequestAdmireInfo", reply);
  }
  EXPECT_TRUE(
      tc.Logged(LogLevel::Error, "the reply RequestAdmireInfo does not decode: champions is not a list"));
  EXPECT_EQ(scene().admire().used(), 0);
  ASSERT_EQ(scene().admire().champions()->size(), 2u);
  OpenChampions(Json::array({{{"roles", {{{"skin", 12345}, {"power", 1}, {"name", "x"}, {"zone", 1}}}}}}));
  EXPECT_EQ(Figure("Admire/Show"), "12345");
  EXPECT_TRUE(Loaded("hero90010", "領主男1"));
}

}  // namespace
