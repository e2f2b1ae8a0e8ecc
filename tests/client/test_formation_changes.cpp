// Line-up, gear and wing changes: applied only after the server agreed, one of a kind at a time, and a
// reply that cannot be read (or a success missing what it must carry) changing nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/protocols/HeroAdjust.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Json.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;

struct Changes : ::testing::Test {
  Changes() {
    testsupport::LogInWith(tc, "midgame", [](Json& r) {
      // A wing in the bag for the wing change.
      r["pack"]["wings"]["900"] = {{"eid", 900}, {"id", 25010}, {"level", 1}};
    });
    tc.host->log.Clear();
  }
  client::GameUser& user() { return tc.Get<client::GameUser>(); }
  client::FormationPanel& panel() { return tc.Get<client::FormationPanel>(); }
  void Reply(const std::string& name, Json body) {
    body["seq"] = tc.server->Last(name)->body["seq"];
    tc.server->Send(name, body);
    tc.Frame();
  }
  // The line-up, the bag and the worn gear as one text, to see that nothing changed.
  std::string State() {
    std::string s;
    for (const client::HeroBean& h : *user().GetBattleHeros()) {
      s += std::to_string(h.hid.value_or(0)) + ":" + std::to_string(h.id) + "[";
      for (const auto& e : h.equips) s += std::to_string(e.eid.value_or(0)) + ",";
      s += "w" + std::to_string(h.wing.eid.value_or(0)) + "] ";
    }
    for (const client::HeroBean& h : *user().GetBattleAssists())
      s += "a" + std::to_string(h.hid.value_or(0)) + " ";
    s += "bag" + std::to_string(user().GetPackHeros()->size()) + "/" +
         std::to_string(user().GetPackEquips()->size()) + "/" + std::to_string(user().GetPackWings()->size());
    return s;
  }
  testsupport::TestClient tc;
};

// Each kind of request with a reply it cannot take: one error line naming the message and what was wrong,
// nothing changed, and the guard clear again (the next tap sends).
TEST_F(Changes, BadRepliesChangeNothingAndClearTheGuard) {
  struct Case {
    const char* what;
    std::string message;
    std::function<void(client::FormationPanel&)> send;
    Json reply;
    std::string line;
  };
  const auto addHero = [](client::FormationPanel& p) { p.RequestChangeHero(0, 7, 5); };  // bag 50020 into 5
  const Case cases[] = {
      {"a number as result",
       "RequestHeroAdjust",
       addHero,
       {{"result", 0}},
       "result is neither text nor null"},
      {"an object as result",
       "RequestHeroAdjust",
       addHero,
       {{"result", Json::object()}},
       "result is neither"},
      {"three eids",
       "RequestHeroAdjust",
       addHero,
       {{"result", ""}, {"eids", {1, 2, 3}}},
       "eids are not four"},
      {"eids not numbers", "RequestHeroAdjust", addHero, {{"eids", {"a", 2, 3, 4}}}, "eids are not four"},
      {"eids repeated", "RequestHeroAdjust", addHero, {{"eids", {5, 5, 6, 7}}}, "eids are not four distinct"},
      {"eids not a list", "RequestHeroAdjust", addHero, {{"eids", 5}}, "eids are not four"},
      {"no eids for an empty position",
       "RequestHeroAdjust",
       addHero,
       {{"result", ""}},
       "上陣新英雄錯誤 ，裝備eid為nil"},
      {"assist with a number",
       "RequestHeroAdjust",
       [](client::FormationPanel& p) { p.RequestChangeHero(2, 7, 3); },
       {{"result", 1}},
       "result is neither"},
      {"gear with an object",
       "RequestEquip",
       [](client::FormationPanel& p) { p.RequestChangeEquip(0, 4, 1, 1); },
       {{"result", Json::array()}},
       "result is neither"},
      {"wing with a number",
       "RequestWingInstall",
       [](client::FormationPanel& p) { p.RequestWingInstall(900); },
       {{"result", 3}},
       "result is neither"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = State();
    const std::size_t sent = tc.server->Count(c.message);
    c.send(panel());
    tc.Frame();
    if (c.message == "RequestWingInstall") {
      // Hidden, the screen has no selected hero: the wing goes to nobody.
      EXPECT_EQ(tc.server->Count(c.message), sent);
      EXPECT_TRUE(
          tc.Logged(host::LogLevel::Error, "RequestWingInstall: the selected hero is not in the line-up"));
      continue;
    }
    ASSERT_EQ(tc.server->Count(c.message), sent + 1);
    Reply(c.message, c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line)) << c.line;
    EXPECT_EQ(State(), before);
    c.send(panel());
    tc.Frame();
    EXPECT_EQ(tc.server->Count(c.message), sent + 2) << "the guard stayed set";
    Reply(c.message, {{"result", "不行"}});  // a refusal: toasted, nothing changed
    EXPECT_EQ(State(), before);
    tc.host->log.Clear();
  }
}

// One request of a kind at a time; the kinds are independent, and a dropped connection clears them all.
TEST_F(Changes, ASecondTapWhilePendingSendsNothingAndADisconnectClearsEveryGuard) {
  panel().RequestChangeHero(0, 7, 5);
  panel().RequestChangeEquip(1, 1, 1, 0);
  tc.Frame();
  panel().RequestChangeHero(0, 8, 5);
  panel().RequestChangeEquip(1, 1, 2, 0);
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestHeroAdjust"), 1u);
  EXPECT_EQ(tc.server->Count("RequestEquip"), 1u);
  tc.server->Drop();
  tc.Frame();
  tc.server->Connect();
  tc.Frame();
  panel().RequestChangeHero(0, 8, 5);
  panel().RequestChangeEquip(1, 1, 2, 0);
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestHeroAdjust"), 2u);
  EXPECT_EQ(tc.server->Count("RequestEquip"), 2u);
}

// A mode-0 success into an empty position: the four starter pieces with the reply's ids, in slot order.
TEST_F(Changes, AddingAHeroGivesItTheFourStarterPiecesOfTheReply) {
  panel().RequestChangeHero(0, 7, 5);
  tc.Frame();
  const auto* sent = tc.server->Last("RequestHeroAdjust");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["mode"], 0);
  EXPECT_EQ(sent->body["src"], 7);
  EXPECT_EQ(sent->body["dst"], 5);
  Reply("RequestHeroAdjust", {{"result", ""}, {"eids", {801, 802, 803, 804}}});
  const client::HeroBean* hero = user().GetBattleHeroByPos(5);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->id, 50020);
  const int64_t items[] = {10010, 10020, 10030, 10040};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(hero->equips[i].eid, 801 + static_cast<int64_t>(i));
    EXPECT_EQ(hero->equips[i].id, items[i]);
  }
  EXPECT_EQ(user().GetPackHero(7), nullptr);
}

TEST(HeroAdjustReply, DecodesTheStarterIdsOnlyAsFourDistinctWholeNumbers) {
  using client::protocol::HeroAdjustReply;
  struct Case {
    Json reply;
    bool decodes;
    bool hasEids;
  };
  const Case cases[] = {
      {{{"result", ""}}, true, false},
      {{{"result", ""}, {"eids", nullptr}}, true, false},
      {{{"result", ""}, {"eids", {1, 2, 3, 4}}}, true, true},
      {{{"result", ""}, {"eids", {1.0, 2, 3, 4}}}, true, true},
      {{{"result", ""}, {"eids", {1.5, 2, 3, 4}}}, false, false},
      {{{"result", ""}, {"eids", {1, 2, 3, 4, 5}}}, false, false},
      {{{"result", ""}, {"eids", {1, 2, 2, 4}}}, false, false},
      {{{"result", "不行"}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    const auto d = HeroAdjustReply::Decode(c.reply);
    ASSERT_EQ(static_cast<bool>(d), c.decodes);
    if (d) {
      EXPECT_EQ(d->eids.has_value(), c.hasEids);
    }
  }
}

}  // namespace
