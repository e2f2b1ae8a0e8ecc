// The server-opening race as a player meets it: the boards live on the race day, the tabs from the
// highest board, the own line, rank and time left through midnight, the rows with their places, band and
// award glows, the stage's race button leaving from day 7, and rankings that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/events/CompetitionPanel.h"
#include "client/view/events/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// 2026-01-01 13:00:00 in UTC+8.
constexpr int64_t kOnePm = 1767225600 + 5 * 3600;

// A list of `top` entries valued from `first` down by `step`, and the own entry.
Json List(int top, int64_t first, int64_t step, int64_t ownRank, Json ownValue) {
  Json list = Json::array();
  for (int i = 0; i < top; ++i)
    list.push_back({{"name", "玩家" + std::to_string(i + 1)}, {"value", first - step * i}});
  list.push_back({{"rank", ownRank}, {"value", std::move(ownValue)}});
  return list;
}

Json Ranks(int top = 25, int64_t ownRank = 56) {
  return {{"result", ""},
          {"powers", List(top, 2850000, 60000, ownRank, 612345)},
          {"scenes", List(top, 320, 6, ownRank, 152)},
          {"levels", List(top, 92, 1, ownRank, 65)},
          {"stars", List(top, 270, 5, ownRank, 120)},
          {"charges", List(top, 19800, 600, ownRank, 648)},
          {"spends", List(top, 56000, 1500, ownRank, 9000)}};
}

// The event account on a race day, logged in at `now` (the server's clock at the login reply).
class Race {
public:
  explicit Race(int64_t races, int64_t now = kOnePm - 1, std::string flag = "") {
    testsupport::LogInWith(tc, "eventer", [&](Json& r) {
      r["race"] = races;
      r["timestamp"] = now;
    });
    tc.Get<client::GameVersion>().loginFlag = std::move(flag);
  }
  // Opens the race and answers its request with `reply`.
  void Open(Json reply = Ranks()) {
    client::CompetitionPanelCreate(*tc.client);
    tc.Frame();
    const auto* sent = tc.server->Last("RequestOpenRanks");
    ASSERT_NE(sent, nullptr);
    reply["seq"] = sent->body["seq"];
    tc.server->Send("RequestOpenRanks", reply);
    tc.Frame();
    tc.Frame();
    tc.Frame();
  }
  std::string T(const std::string& path) const { return tc.Text("Competition/" + path); }
  bool Shown(const std::string& path) const { return tc.IsShown("Competition/" + path); }
  std::string Row(int j, const std::string& part) const {
    return "List/Viewport/Content/" + std::to_string(j) + (part.empty() ? "" : "/" + part);
  }
  std::string Picture(const std::string& path) const {
    const host::Node* n = tc.host->scene.Resolve("Canvas/Windows/Competition/" + path);
    const auto* image = n ? n->Get<host::Image>() : nullptr;
    return image && image->sprite ? image->sprite.name() : "";
  }
  // The live tabs, left to right.
  std::vector<std::string> Tabs() const {
    std::vector<std::pair<double, std::string>> shown;
    for (const char* name : {"戰斗力", "副本", "等級", "遠征", "充值", "消費"})
      if (Shown(std::string("Tabs/") + name)) {
        const host::Node* n = tc.host->scene.Resolve("Canvas/Windows/Competition/Tabs/" + std::string(name));
        shown.emplace_back(n->anchoredPosition.x, name);
      }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> out;
    for (auto& [x, name] : shown) out.push_back(name);
    return out;
  }
  client::CompetitionPanel& Screen() { return tc.Get<client::CompetitionPanel>(); }

  TestClient tc;
};

TEST(Competition, TheRaceDayDecidesTheLiveBoardsAndTheHighestOpensFirst) {
  struct Case {
    int64_t races;
    std::vector<std::string> tabs;
    std::string own;
  };
  const Case cases[] = {
      {2, {"消費", "充值", "遠征", "等級", "副本", "戰斗力"}, "消費: 9000鉆"},
      {3, {"遠征", "等級", "副本", "戰斗力"}, "遠征: 120星"},
      {4, {"遠征", "等級", "副本", "戰斗力"}, "遠征: 120星"},
      {5, {"副本", "戰斗力"}, "通關副本: 152關"},
      {7, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.races);
    Race r(c.races);
    r.Open();
    EXPECT_EQ(r.tc.IsShown("Competition"), !c.tabs.empty());
    if (c.tabs.empty()) {
      EXPECT_EQ(r.tc.LastToast(), "開服競賽活動維護中");
      continue;
    }
    EXPECT_EQ(r.Tabs(), c.tabs);
    EXPECT_EQ(r.T("Own"), c.own);
    EXPECT_EQ(r.Picture("Tabs/" + c.tabs.front()), "按鈕_07");
    EXPECT_EQ(r.Picture("Tabs/" + c.tabs.back()), "按鈕_08");
    EXPECT_EQ(r.T("Rank"), "我的名次: 57名");
  }
  // A board whose list is empty is not live, whatever the day.
  Race r(2);
  Json reply = Ranks();
  reply["spends"] = Json::array();
  r.Open(reply);
  EXPECT_FALSE(r.Shown("Tabs/消費"));
  EXPECT_EQ(r.Tabs().front(), "充值");
}

TEST(Competition, TheTimeLineCountsToTheBoardsLastDayAndAfterMidnightTheEndedBoardSaysSo) {
  Race r(0);
  ASSERT_EQ(client::getnow(*r.tc.client).hour, 13);
  ASSERT_EQ(client::getnow(*r.tc.client).min, 0);
  ASSERT_EQ(client::getnow(*r.tc.client).sec, 0);
  r.Open();
  ASSERT_TRUE(r.tc.Tap("Competition/Tabs/充值"));
  EXPECT_EQ(r.T("Own"), "充值: 648元");
  EXPECT_EQ(r.T("Time"), "剩余時間: 2天10小時59分鐘60秒");
  r.tc.Advance(1.0);
  EXPECT_EQ(r.T("Time"), "剩余時間: 2天10小時59分鐘59秒") << "the tick writes it every second";
  // Day 2: the recharge board's last day; past its midnight the board has ended.
  Race late(2, kOnePm + 10 * 3600 + 59 * 60 + 50);  // 23:59:50
  late.Open();
  ASSERT_TRUE(late.tc.Tap("Competition/Tabs/充值"));
  EXPECT_EQ(late.T("Time").substr(0, std::string("剩余時間: 0天").size()), "剩余時間: 0天");
  late.tc.Advance(12);
  EXPECT_EQ(late.Screen().RaceDay(), 3);
  EXPECT_EQ(late.T("Time"), "活動已結束");
  // A new opening the day after leaves the board out.
  late.Screen().ClosePanel();
  late.Open();
  EXPECT_FALSE(late.Shown("Tabs/充值"));
  EXPECT_TRUE(late.Shown("Tabs/遠征"));
}

TEST(Competition, RowsShowPlacesValuesTheBandAndTheOwnHighlight) {
  Race r(2);
  r.Open();
  ASSERT_TRUE(r.tc.Tap("Competition/Tabs/戰斗力"));
  // Twenty of the 25 entries, then the own row.
  EXPECT_EQ(r.Screen().boards()[0].count, 21);
  // Board 1's values go through ConvertNum.
  EXPECT_EQ(r.T("Own"), "戰斗力: " + client::ConvertNum(612345.0));
  EXPECT_EQ(r.T(r.Row(1, "Value")), "戰斗力: " + client::ConvertNum(2850000.0));
  EXPECT_EQ(r.T(r.Row(1, "Name")), "玩家1");
  EXPECT_EQ(r.Picture(r.Row(1, "Place/Digit1")), "1st");
  EXPECT_FALSE(r.Shown(r.Row(1, "Place/Digit2")));
  ASSERT_TRUE(r.tc.Get<client::CompetitionPanel>().boards()[0].views.size() == 21);
  // The own row at rank 57 is inside the band: highlighted, with the band's ranks.
  r.tc.host->scene.JumpToDataIndex(*r.tc.host->scene.Resolve("Canvas/Windows/Competition/List"), 16);
  EXPECT_EQ(r.T(r.Row(21, "Rank")), "（21 ~ 200）");
  EXPECT_EQ(r.T(r.Row(21, "Value")), "");
  EXPECT_FALSE(r.Shown(r.Row(21, "Place/Digit1")));
  EXPECT_EQ(r.Picture(r.Row(21, "Bg")), "底板_11");
  EXPECT_EQ(r.Picture(r.Row(20, "Bg")), "底板_10");
  EXPECT_EQ(r.Picture(r.Row(20, "Place/Digit1")), "2");
  EXPECT_EQ(r.Picture(r.Row(20, "Place/Digit2")), "0");
  // Rank 12: the twelfth row is highlighted instead; no rank: "未上榜".
  for (auto [own, text] :
       std::vector<std::pair<int64_t, std::string>>{{11, "我的名次: 12名"}, {-1, "我的名次: 未上榜"}}) {
    Race k(2);
    k.Open(Ranks(25, own));
    ASSERT_TRUE(k.tc.Tap("Competition/Tabs/副本"));
    EXPECT_EQ(k.T("Rank"), text);
    k.tc.host->scene.JumpToDataIndex(*k.tc.host->scene.Resolve("Canvas/Windows/Competition/List"), 10);
    EXPECT_EQ(k.Picture(k.Row(12, "Bg")), own == 11 ? "底板_11" : "底板_10");
    k.tc.host->scene.JumpToDataIndex(*k.tc.host->scene.Resolve("Canvas/Windows/Competition/List"), 16);
    EXPECT_EQ(k.Picture(k.Row(21, "Bg")), "底板_10");
  }
}

TEST(Competition, AwardGlowsSkipGemsAndGoldAndQualityThreeExceptOnTheLevelBoard) {
  Race r(2);
  r.Open();
  struct Case {
    std::string tab;
    std::vector<bool> glows;  // of the first row's three awards
  };
  // levels: gems, 101 (quality 3), 102 (quality 4); stars: gems, 50 (quality 3), 111 (quality 4).
  for (const Case& c : {Case{"等級", {false, true, true}}, Case{"遠征", {false, false, true}}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(r.tc.Tap("Competition/Tabs/" + c.tab));
    for (int k = 0; k < 3; ++k) {
      const std::string slot = r.Row(1, "Awards/Award" + std::to_string(k + 1));
      bool glow = false;
      for (const char* q : {"3", "4", "5", "6"}) glow = glow || r.Shown(slot + "/" + q);
      EXPECT_EQ(glow, c.glows[static_cast<std::size_t>(k)]) << k;
    }
  }
  // A tap on an award opens its details.
  ASSERT_TRUE(r.tc.Tap("Competition/" + r.Row(1, "Awards/Award2/Icon")));
  EXPECT_TRUE(r.tc.IsShown("AuxEx/ItemDetails"));
}

TEST(Competition, OnOverseasBuildsTheRechargeBoardShowsDollarsAndCents) {
  Race r(2, kOnePm - 1, "overseas");
  Json reply = Ranks();
  reply["charges"] = List(3, 64800, 100, 1, 499);
  r.Open(reply);
  ASSERT_TRUE(r.tc.Tap("Competition/Tabs/充值"));
  EXPECT_EQ(r.T("Own"), "充值: $4.99");
  EXPECT_EQ(r.T(r.Row(1, "Value")), "充值: 648");
  EXPECT_EQ(r.T(r.Row(2, "Value")), "充值: 647");
}

TEST(Competition, FromRaceDaySevenTheStageButtonLeavesAtMidnight) {
  Race r(6, kOnePm + 10 * 3600 + 59 * 60 + 50);
  auto ui = r.tc.Under("Scene/ui");
  EXPECT_TRUE(ui.IsShown("huodong/kaifujingsaibtn"));
  r.Open();
  EXPECT_TRUE(r.tc.IsShown("Competition"));
  r.Screen().ClosePanel();
  r.tc.Advance(12);
  EXPECT_EQ(r.Screen().RaceDay(), 7);
  EXPECT_FALSE(ui.IsShown("huodong/kaifujingsaibtn"));
  client::CompetitionPanelCreate(*r.tc.client);
  r.tc.Frame();
  const auto* sent = r.tc.server->Last("RequestOpenRanks");
  Json reply = Ranks();
  reply["seq"] = sent->body["seq"];
  r.tc.server->Send("RequestOpenRanks", reply);
  r.tc.Frame();
  EXPECT_EQ(r.tc.LastToast(), "開服競賽活動維護中");
}

TEST(Competition, OneRequestAtATimeARefusalToastsAndBadListsOpenNothing) {
  {
    Race r(2);
    client::CompetitionPanelCreate(*r.tc.client);
    client::CompetitionPanelCreate(*r.tc.client);
    r.tc.Frame();
    EXPECT_EQ(r.tc.server->Count("RequestOpenRanks"), 1u);
    r.tc.server->Drop();
    r.tc.Frame();
    r.tc.Frame();
    EXPECT_FALSE(r.Screen().Pending()) << "a disconnect frees the request";
  }
  struct Case {
    std::string what;
    Json reply;
    std::string line;  // empty: the reply's text is toasted
  };
  Json numbers = Ranks();
  numbers["powers"] = Json::array({5, 4, 3});
  Json noRank = Ranks();
  noRank["levels"] = Json::array({{{"name", "甲"}, {"value", 9}}, {{"value", 3}}});
  const Case cases[] = {
      {"a refusal", {{"result", "活動未開啟"}}, ""},
      {"a list of numbers", numbers, "'powers'"},
      {"an own entry without its rank", noRank, "'levels'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Race r(2);
    r.Open(c.reply);
    EXPECT_FALSE(r.tc.IsShown("Competition"));
    EXPECT_FALSE(r.Screen().Pending());
    if (c.line.empty()) {
      EXPECT_EQ(r.tc.LastToast(), "活動未開啟");
    } else {
      EXPECT_TRUE(r.tc.Logged(host::LogLevel::Error, "RequestOpenRanks: " + c.line)) << c.line;
      EXPECT_EQ(r.Screen().boards()[0].day, -1);
    }
  }
}

}  // namespace
