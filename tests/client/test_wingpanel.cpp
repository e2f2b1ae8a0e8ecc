// The wing screen on the late-game account, driven as a player: the gate and the strip, the tab locks,
// the level, star, fly and god-cast pages against the fake server, the gems page with its popups,
// taking a wing off, the wing red point, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/wings/Open.h"
#include "client/view/wings/WingPackPanel.h"
#include "client/view/wings/WingPanel.h"
#include "host/core/EventHub.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::WingPanel;
using host::Json;

// The arguments after the ids are level, star, god-cast and fly, in that order, and the calls
// below pass them as bare numbers. Without rubys the wing gets six empty slots.
Json Wing(int64_t id, int64_t eid, int64_t level, int64_t grade = 0, int64_t cast = 0, int64_t grow = 0,
          Json rubys = nullptr) {
  if (rubys.is_null()) rubys = Json::array({0, 0, 0, 0, 0, 0});
  return {{"id", id},     {"eid", eid},   {"level", level}, {"grade", grade},
          {"cast", cast}, {"grow", grow}, {"rubys", rubys}};
}

// Logs in with plenty of materials, opens the screen at a chosen strip cell and answers requests
// by hand, so a test decides what happens between a tap and its reply.
class WingScreen : public ::testing::Test {
protected:
  // The late-game line-up; `edit` changes the login reply first.
  void LogIn(const std::function<void(Json&)>& edit = {}) {
    testsupport::LogInWith(tc, "lategame", [&](Json& r) {
      // Stocks large enough that a refused tap in most tests has another cause than missing
      // materials: 110 pays for levels, 112 for flying and 113 for god-cast.
      r["pack"]["items"]["110"] = 1000000;
      r["pack"]["items"]["112"] = 1000;
      r["pack"]["items"]["113"] = 1000;
      r["pack"]["items"]["114"] = 1000;
      // Runs after the stocks are set, so a test can still lower them, as the one about a short
      // sum does with item 110.
      if (edit) edit(r);
    });
    tc.host->log.Clear();
  }
  // Returns a reference into the login reply, so assigning to it changes what the client will
  // receive. It points at the first hero of the reply and is of use only inside the login
  // callback.
  Json& Lord(Json& r) { return r["heros"]["heros"][0]["wing"]; }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  WingPanel& Screen() { return tc.Get<WingPanel>(); }
  void Open(int64_t cell = 1) {
    // The cell to select is handed over before the screen is created. Strip cells count from 1.
    client::WingPanelSetInitIndex(*tc.client, cell);
    client::WingPanelCreate(*tc.client);
    tc.Advance(0.1);
  }
  // Answers the last request of that name.
  void Answer(const char* name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Looks the hero up again on each call, so a test reads the wing as it is after a reply.
  // Positions count from 1 here, while the login reply's array starts at 0.
  const client::WingBean& LordWing() { return User().GetBattleHeroByPos(1)->wing; }
  // Declared before the driver, which is built from it.
  testsupport::TestClient tc;
  testsupport::ScopedDriver w = tc.Under("Wing");
};

// Goes through the conditions in the order a player meets them: the team level for the screen, the
// wing level for the tabs, then the turn back to the level page when the selected hero changes.
TEST_F(WingScreen, BelowLevelHundredTheGateToastsAndTheLockedTabsRefuseWithTheirToasts) {
  LogIn([&](Json& r) {
    r["role"]["level"] = 99;
    // Wing level 15 is below all three tab limits of 20, 30 and 40, so each locked tab has to
    // answer with its own toast.
    Lord(r)["level"] = 15;
  });
  Open();
  EXPECT_FALSE(tc.IsShown("Wing"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>100</color>級開啟");
  // Level 100 itself passes the gate, so the limit is inclusive. The level is written straight
  // into the user and is read at the next opening.
  User().role.level = 100;
  Open();
  ASSERT_TRUE(tc.IsShown("Wing"));
  struct Case {
    const char* tab;
    std::string toast;
  };
  for (const Case& c : {Case{"飛升", "神翼等級達到20解鎖飛升"}, Case{"神鑄", "神翼等級達到30解鎖神鑄"},
                        Case{"升星", "神翼等級達到40解鎖升星"}}) {
    // A locked tab still takes the tap, because the toast is its answer; the refusal shows in the
    // tab that stays chosen.
    ASSERT_TRUE(w.Tap(std::string("Tabs/") + c.tab));
    EXPECT_EQ(tc.LastToast(), c.toast);
    EXPECT_EQ(*Screen().lastTab(), "升級") << c.tab;
    EXPECT_TRUE(w.IsShown("Pages/升級"));
  }
  // The gems tab is always open; on the star tab, a hero below level 40 turns the screen to the level page.
  ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
  EXPECT_EQ(*Screen().lastTab(), "鑲嵌");
  ASSERT_TRUE(w.Tap("Strip/2/Portrait"));  // 80010's wing is at 55
  ASSERT_TRUE(w.Tap("Tabs/升星"));
  EXPECT_EQ(*Screen().lastTab(), "升星");
  EXPECT_EQ(w.Text("Tabs/升星/Text"), "<color=#FBECC3FF>升星</color>");
  // Kept so the turn to the level page can be shown to happen silently.
  const std::string before = tc.LastToast();
  // The lord's wing is at 15, too low for the star page that is open, so selecting him has to
  // change the page as well.
  ASSERT_TRUE(w.Tap("Strip/1/Portrait"));
  EXPECT_EQ(*Screen().lastTab(), "升級");
  EXPECT_EQ(tc.LastToast(), before) << "no toast for the turn";
  // Every opening ends on the level page.
  ASSERT_TRUE(w.Tap("Strip/2/Portrait"));
  ASSERT_TRUE(w.Tap("Tabs/神鑄"));
  ASSERT_TRUE(w.Tap("BackBtn"));
  tc.Advance(0.1);
  // The screen was left on the god-cast tab for hero 2, whose wing at 55 would allow that tab, so
  // the level page comes from the reset and not from a lock.
  Open(2);
  EXPECT_EQ(*Screen().lastTab(), "升級");
  EXPECT_EQ(Screen().heroIndex, 2);
}

// Separates the two numberings: a strip cell is a place on the screen, and a hero index is a
// position in the battle line-up.
TEST_F(WingScreen, TheStripPutsTheLordFirstAndMarksEmptyPositions) {
  LogIn([&](Json& r) {
    // A copy, since the array it comes from is overwritten next.
    Json heroes = r["heros"]["heros"];
    // The lord at position 3, heroes at 1, 2 and 4, positions 5 and 6 empty.
    r["heros"]["heros"] = Json::array({heroes[1], heroes[2], heroes[0], heroes[5], nullptr, nullptr});
  });
  Open(1);
  const auto* battle = User().GetBattleHeros();
  // The lord is taken from index 2 to the front, and the others follow in line-up order: 0, 1, 3.
  // The empty positions add no entry.
  std::vector<int64_t> expected = {*(*battle)[2].hid, *(*battle)[0].hid, *(*battle)[1].hid,
                                   *(*battle)[3].hid};
  EXPECT_EQ(Screen().stripHeroes(), expected);
  // The lord stands at battle position 3 but is shown in cell 1, so the two indexes differ for the
  // same hero.
  EXPECT_EQ(Screen().heroIndex, 3);
  EXPECT_EQ(Screen().selectHeroIndex, 1);
  for (int cell = 2; cell <= 6; ++cell)
    EXPECT_EQ(w.IsShown("Strip/" + std::to_string(cell) + "/Empty"), cell >= 5) << cell;
  EXPECT_EQ(w.Text("Strip/1/Level"), "100");
  // An empty cell and a hero without a wing (50010 in cell 4) select nothing.
  for (const char* cell : {"Strip/5/Portrait", "Strip/4/Portrait"}) {
    // The tap is accepted although nothing is selected, so the unchanged selection is the thing to
    // check.
    ASSERT_TRUE(w.Tap(cell));
    EXPECT_EQ(Screen().selectHeroIndex, 1) << cell;
  }
  ASSERT_TRUE(w.Tap("Strip/2/Portrait"));
  // Cell 2 leads to position 1, because moving the lord to the front shifts the heroes who stood
  // before him by one cell.
  EXPECT_EQ(Screen().heroIndex, 1);
  EXPECT_EQ(Screen().nowHero()->id, 80010);
}

// Tries the five-level button on both sides of its limit and follows one request through to the
// level cap.
TEST_F(WingScreen, TheLevelPageSumsItsRowsAndTakesWhatItShowed) {
  struct Case {
    int64_t level;
    bool five, one;
  };
  // Five levels need five more rows below the cap of 300: 295 + 5 = 300 is allowed, 296 + 5 = 301
  // is not. A single level is possible from all three.
  for (const Case& c : {Case{295, true, true}, Case{296, false, true}, Case{299, false, true}}) {
    SCOPED_TRACE(c.level);
    testsupport::TestClient fresh;
    testsupport::LogInWith(fresh, "lategame", [&](Json& r) {
      // The edit sets only the level and the stones; the rest of the wing stays as the account has
      // it.
      r["heros"]["heros"][0]["wing"]["level"] = c.level;
      r["pack"]["items"]["110"] = 1000000;
    });
    client::WingPanelSetInitIndex(*fresh.client, 1);
    client::WingPanelCreate(*fresh.client);
    fresh.Advance(0.1);
    auto view = fresh.Under("Wing/Pages/升級");
    EXPECT_EQ(view.Text("Level"), "當前等級：" + std::to_string(c.level));
    EXPECT_EQ(bool(view.Tap("Up5Btn")), c.five);
    if (c.five) {
      ASSERT_EQ(fresh.server->Count("RequestWingUp"), 1u);
      const auto* sent = fresh.server->Last("RequestWingUp");
      // Mode 0 asks for levels, while the star, god-cast and fly pages send 1, 2 and 3. index is
      // the battle position and count the number of levels.
      EXPECT_EQ(sent->body["mode"], 0);
      EXPECT_EQ(sent->body["index"], 1);
      EXPECT_EQ(sent->body["count"], 5);
      auto& user = fresh.Get<client::GameUser>();
      // Read after the tap and before the reply, so the differences below are what the reply
      // charged.
      const int64_t stones = user.GetItem(110), gold = user.GetGold();
      // A null result counts as success for this request.
      fresh.server->Send("RequestWingUp", {{"seq", sent->body["seq"]}, {"result", nullptr}});
      fresh.Frame();
      EXPECT_EQ(user.GetBattleHeroByPos(1)->wing.level, 300);
      // Rows 296 to 300 of quality 4: what the page summed.
      EXPECT_GT(stones - user.GetItem(110), 0);
      EXPECT_GT(gold - user.GetGold(), 0);
      // At level 300 there is no next row to show, so the page changes to its full state and the
      // single-level button refuses as well.
      EXPECT_TRUE(view.IsShown("Max"));
      EXPECT_FALSE(view.IsShown("Next"));
      EXPECT_FALSE(view.Tap("UpBtn"));
    } else {
      // The refused tap on the five-level button must not have sent anything, not even a request
      // for fewer levels.
      EXPECT_EQ(fresh.server->Count("RequestWingUp"), 0u);
      EXPECT_TRUE(bool(view.Tap("UpBtn")));
      EXPECT_EQ(fresh.server->Count("RequestWingUp"), 1u);
      // A second tap while the first is pending sends nothing.
      EXPECT_FALSE(bool(view.Tap("UpBtn")) && fresh.server->Count("RequestWingUp") > 1);
      EXPECT_EQ(fresh.server->Count("RequestWingUp"), 1u);
    }
  }
}

// Walks the stones from none to exactly enough and then through a refused request.
TEST_F(WingScreen, AShortSumIsRedAndExactlyTheCostLightsTheButton) {
  LogIn([&](Json& r) {
    Lord(r)["level"] = 60;
    r["pack"]["items"]["110"] = 0;
  });
  Open();
  auto page = tc.Under("Wing/Pages/升級");
  // The red opening tag has to be at the very start of the text.
  EXPECT_EQ(page.Text("Cost/Stone1").rfind("<color=#FF0000FF>", 0), 0u) << page.Text("Cost/Stone1");
  EXPECT_FALSE(page.Tap("UpBtn"));
  // Exactly the row's stones: the button takes taps, the figure is not red.
  const std::string need = page.Text("Cost/Stone1");
  // Cuts the bare number out of the red text: 17 characters of opening tag go at the front and the
  // 8 of the closing tag at the end. The test thus needs no copy of the row's cost.
  const std::string figure = need.substr(std::string("<color=#FF0000FF>").size(),
                                         need.size() - std::string("<color=#FF0000FF>").size() - 8);
  User().AddItem(110, std::stoll(figure));
  // The page redraws from the item change alone, with no tap and no frame in between.
  EXPECT_EQ(page.Text("Cost/Stone1"), figure);
  const int64_t gold = User().GetGold();
  ASSERT_TRUE(page.Tap("UpBtn"));
  Answer("RequestWingUp", {{"result", ""}});
  EXPECT_EQ(LordWing().level, 61);
  // The stock was exactly the displayed figure, so 0 shows that the reply charged neither more nor
  // less than the page had shown.
  EXPECT_EQ(User().GetItem(110), 0);
  EXPECT_LT(User().GetGold(), gold);
  // A refusal changes nothing.
  User().AddItem(110, 1000);
  ASSERT_TRUE(page.Tap("UpBtn"));
  Answer("RequestWingUp", {{"result", "金幣不足"}});
  EXPECT_EQ(tc.LastToast(), "金幣不足");
  EXPECT_EQ(LordWing().level, 61);
  // The 1000 stones added after the first level are still whole, so the refused request charged
  // none of them.
  EXPECT_EQ(User().GetItem(110), 1000);
}

// The top bar opens with every digit of the gems and writes them short after a change, as it does gold.
TEST_F(WingScreen, TheTopBarWritesGemsShortAfterAChange) {
  LogIn();
  // Saved before the opening, so the first text is the one drawn by the opening and not by a
  // change.
  User().SaveItem(10, 150000);
  User().SaveItem(11, 2000000);
  Open();
  auto top = tc.Under("Wing/Top");
  EXPECT_EQ(top.Text("Gem"), "150000");
  EXPECT_EQ(top.Text("Gold"), "200萬");
  User().AddItem(10, 10000);
  // The short form counts in units of 10000: 150000 + 10000 = 160000 reads 16萬.
  EXPECT_EQ(top.Text("Gem"), "16萬");
  User().AddItem(10, -100000);
  // 160000 - 100000 = 60000 is written in full, so a smaller amount keeps its digits after a
  // change too.
  EXPECT_EQ(top.Text("Gem"), "60000");
  User().AddItem(11, -1000000);
  EXPECT_EQ(top.Text("Gold"), "100萬");
}

// A reply applies to the wing it was sent for, with the rows shown then; a dropped connection frees the
// busy flag.
TEST_F(WingScreen, AReplyAppliesToTheWingItWasSentForAndADropFreesTheFlag) {
  LogIn([&](Json& r) { Lord(r)["level"] = 60; });
  Open();
  const int64_t stones = User().GetItem(110);
  const int64_t other = User().GetBattleHeroByPos(2)->wing.level;
  ASSERT_TRUE(w.Tap("Pages/升級/UpBtn"));
  // The figure is read before the selection moves, because the page then shows the costs of the
  // other hero.
  const std::string sentFor = w.Text("Pages/升級/Cost/Stone1");
  ASSERT_TRUE(Screen().isRequestWingUp());
  Screen().SelectHero(2);  // the selection moves while the reply is on its way
  // By now hero 2 is selected. The reply has to use the position and costs kept from the tap, or
  // it would raise the wrong wing or charge the wrong row.
  Answer("RequestWingUp", {{"result", ""}});
  EXPECT_EQ(LordWing().level, 61);
  EXPECT_EQ(User().GetBattleHeroByPos(2)->wing.level, other);
  EXPECT_EQ(std::to_string(stones - User().GetItem(110)), sentFor) << "the row shown at the tap";
  // Applying the reply must not pull the selection back to the hero it was meant for.
  EXPECT_EQ(Screen().heroIndex, 2);
  EXPECT_EQ(w.Text("Pages/升級/Level"), "當前等級：" + std::to_string(other));
  Screen().levelPage().OnClickUpBtn();
  ASSERT_TRUE(Screen().isRequestWingUp());
  // No answer will come for the pending request, so the flag has to be cleared by the loss of the
  // connection; otherwise no further upgrade could be sent.
  tc.server->Drop();
  tc.Frame();
  tc.Frame();
  EXPECT_FALSE(Screen().isRequestWingUp());
}

// A star is paid with spare wings, so the test fixes which wings may be used up and which the
// player must keep.
TEST_F(WingScreen, AStarTakesExactlyTheSpareCopiesItsGradeCosts) {
  LogIn([&](Json& r) {
    // The lord's 25020 at star 4 needs level 100 for star 5 and takes cost[5] = 3 copies.
    Lord(r)["level"] = 99;
    // Only 400 to 403 are plain copies of the lord's wing. 404 has a level, 405 holds a gem and
    // 406 is a different wing.
    r["pack"]["wings"] = {
        {"400", Wing(25020, 400, 0)}, {"401", Wing(25020, 401, 0)},
        {"402", Wing(25020, 402, 0)}, {"403", Wing(25020, 403, 0)},
        {"404", Wing(25020, 404, 1)}, {"405", Wing(25020, 405, 0, 0, 0, 0, {26001, 0, 0, 0, 0, 0})},
        {"406", Wing(25010, 406, 0)}};
  });
  Open();
  ASSERT_TRUE(w.Tap("Tabs/升星"));
  auto star = tc.Under("Wing/Pages/升星");
  EXPECT_EQ(star.Text("Condition"), "條件：神翼升級等級達到100可升星");
  // The first number counts only the copies that may be used up, so it is 4 although seven wings
  // lie in the bag.
  EXPECT_EQ(star.Text("Count"), "4/3");
  // With enough copies the button takes the tap; the missing wing level is noticed afterwards and
  // answered by a toast in place of a request.
  ASSERT_TRUE(star.Tap("StarBtn"));
  EXPECT_EQ(tc.LastToast(), "升星條件未達到，請先升級神翼");
  EXPECT_EQ(tc.server->Count("RequestWingUp"), 0u);
  // Brings the lord's wing from 99 to the required 100, which lets the same button send.
  User().BattleHeroWingLevelUp(1, 1);
  ASSERT_TRUE(star.Tap("StarBtn"));
  EXPECT_EQ(tc.server->Last("RequestWingUp")->body["mode"], 1);
  Answer("RequestWingUp", {{"result", "升星失敗，請稍后再試"}});
  EXPECT_EQ(tc.LastToast(), "升星失敗，請稍后再試");
  // After a refusal the star is unchanged, and the spares must be too, as the second try succeeds
  // with the same copies.
  EXPECT_EQ(LordWing().grade, 4);
  ASSERT_TRUE(star.Tap("StarBtn"));
  Answer("RequestWingUp", {{"result", ""}});
  EXPECT_EQ(LordWing().grade, 5);
  std::vector<std::string> left;
  // Three of the plain copies are taken, 400, 401 and 402, so 403 is the one that remains.
  for (const auto& [key, wing] : *User().GetPackWings()) left.push_back(key);
  // One of the four spares is left; the one at level 1, the one holding a gem and the other wing stay.
  EXPECT_EQ(left, (std::vector<std::string>{"403", "404", "405", "406"}));
  EXPECT_EQ(star.Text("NextDes"), "星級6：傷害加成+15") << "des6 of 25020 follows des5";
}

// Takes one step on each of the two pages, then holds back the next god-cast by the wing level
// alone.
TEST_F(WingScreen, FlyAndGodCastCheckTheWingLevelAndTakeTheirRowsCosts) {
  LogIn([&](Json& r) {
    Lord(r)["level"] = 60;
    Lord(r)["grow"] = 0;
    // God-cast 9 is one step short of 10, where the tip about the increase first has something to
    // show.
    Lord(r)["cast"] = 9;
  });
  Open();
  ASSERT_TRUE(w.Tap("Tabs/飛升"));
  auto fly = tc.Under("Wing/Pages/飛升");
  EXPECT_EQ(fly.Text("Level"), "飛升等級：0");
  EXPECT_EQ(fly.Text("Now/1/Value"), "0");
  const int64_t stones = User().GetItem(112), gold = User().GetGold();
  ASSERT_TRUE(fly.Tap("FlyBtn"));
  EXPECT_EQ(tc.server->Last("RequestWingUp")->body["mode"], 3);
  Answer("RequestWingUp", {{"result", ""}});
  EXPECT_EQ(LordWing().grow, 1);
  // The cost comes from the row of the level being reached: going from 0 to 1 charges row 1.
  EXPECT_EQ(User().GetItem(112), stones - 5);  // Winggrow row 1: [112, 5, 11, 50000]
  EXPECT_EQ(User().GetGold(), gold - 50000);

  ASSERT_TRUE(w.Tap("Tabs/神鑄"));
  auto cast = tc.Under("Wing/Pages/神鑄");
  // The same page is checked again after the step to 10, when the tip has to appear.
  EXPECT_FALSE(cast.IsShown("Tip")) << "god-cast 9 names no factor";
  const int64_t castStones = User().GetItem(113);
  ASSERT_TRUE(cast.Tap("CastBtn"));
  EXPECT_EQ(tc.server->Last("RequestWingUp")->body["mode"], 2);
  Answer("RequestWingUp", {{"result", ""}});
  EXPECT_EQ(LordWing().cast, 10);
  // Again the row of the target level: from 9 to 10 the 29 stones of row 10 are taken.
  EXPECT_EQ(User().GetItem(113), castStones - 29);  // Wingcast row 10's cost
  EXPECT_TRUE(cast.IsShown("Tip"));
  EXPECT_EQ(cast.Text("Tip"), "增加100%神翼的升級屬性和神鑄屬性");

  // The materials held but the wing level short: the toast, nothing sent.
  User().AddItem(113, 100000);
  // Counted beforehand, since this test has already sent two requests.
  const std::size_t sent = tc.server->Count("RequestWingUp");
  // Raises the god-cast directly in the user, without requests. The bound of 30 ends the loop even
  // if the level stopped rising.
  for (int i = 0; i < 30 && LordWing().cast < 25; ++i) User().BattleWingCastUp(1, 1);
  tc.Frame();
  // The level was changed behind the page's back, so leaving the tab and coming back makes it draw
  // the present state.
  ASSERT_TRUE(w.Tap("Tabs/升級"));
  ASSERT_TRUE(w.Tap("Tabs/神鑄"));
  ASSERT_TRUE(cast.Tap("CastBtn"));
  // The stones are plentiful, so the wing level of 60 is what stops the step beyond god-cast 25.
  EXPECT_EQ(tc.LastToast(), "神鑄條件未達到，請先提升神翼等級");
  EXPECT_EQ(tc.server->Count("RequestWingUp"), sent);
}

// Follows one gem into a slot and seven gems through the combine popup, with the stock checked
// after each reply.
TEST_F(WingScreen, GemSlotsRefuseASecondGemOfAKindAndTheCombineCountsHalfTheGemsHeld) {
  LogIn([&](Json& r) {
    // Slot 4 holds 26202, a level-2 gem of kind 2. The spare 26201 and 26203 are of the same kind,
    // so they fit no slot but this one.
    Lord(r)["rubys"] = {0, 0, 0, 26202, 0, 0};
    r["pack"]["items"]["26201"] = 2;
    r["pack"]["items"]["26203"] = 1;
    r["pack"]["items"]["26308"] = 7;
    r["pack"]["items"]["111"] = 3;
  });
  Open();
  ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
  ASSERT_TRUE(w.Tap("Pages/鑲嵌/Slots/1"));
  ASSERT_TRUE(w.IsShown("GemList"));
  // The list: level first, then stacks; find the kind-2 gem's cell.
  const auto& rows = Screen().gems().shownGems();
  ASSERT_FALSE(rows.empty());
  // 26308 is of level 8 and leads the list, ahead of the gems of lower level.
  EXPECT_EQ(rows.front().id, 26308);
  // The cell is searched for and not fixed, because the account's own gems are in the list too.
  int kind2 = -1;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == 26203) kind2 = static_cast<int>(i);
  ASSERT_GE(kind2, 0);
  ASSERT_TRUE(w.Tap("GemList/List/Viewport/Content/" + std::to_string(kind2) + "/Btn"));
  // Slot 1 is empty, but kind 2 already sits in slot 4. The check is made before sending, so no
  // request goes out.
  EXPECT_EQ(tc.LastToast(), "不能鑲嵌同一種類寶石");
  EXPECT_EQ(tc.server->Count("RequestWingRuby"), 0u);
  // Replacing slot 4's own kind-2 gem is allowed; the old one comes back.
  ASSERT_TRUE(w.Tap("GemList/BackBtn"));
  ASSERT_TRUE(w.Tap("Pages/鑲嵌/Slots/4"));
  // A filled slot opens the details of its gem first, whereas the empty slot 1 opened the list at
  // once.
  ASSERT_TRUE(w.IsShown("GemDetails"));
  ASSERT_TRUE(w.Tap("GemDetails/ChangeBtn"));
  ASSERT_TRUE(w.Tap("GemList/List/Viewport/Content/" + std::to_string(kind2) + "/Btn"));
  const auto* sent = tc.server->Last("RequestWingRuby");
  ASSERT_NE(sent, nullptr);
  // The request counts slots from 1, while rubies below is indexed from 0, so slot 4 is rubies[3].
  EXPECT_EQ(sent->body["slot"], 4);
  EXPECT_EQ(sent->body["ruby"], 26203);
  Answer("RequestWingRuby", {{"result", ""}});
  EXPECT_EQ(LordWing().rubies[3], 26203);
  // The replaced gem returns to the items as the new one leaves them.
  EXPECT_EQ(User().GetItem(26202), 1);
  EXPECT_EQ(User().GetItem(26203), 0);
  EXPECT_FALSE(w.IsShown("GemList"));

  // The combine popup: seven level-8 gems allow three compositions.
  ASSERT_TRUE(w.Tap("Pages/鑲嵌/CompoundBtn"));
  auto pop = tc.Under("Wing/Compound");
  ASSERT_TRUE(pop.Tap("Sure"));
  EXPECT_EQ(tc.LastToast(), "請添加寶石");
  // Narrows the list to kind 3, so its first cell is the stack of seven 26308.
  ASSERT_TRUE(pop.Tap("Kinds/3"));
  ASSERT_TRUE(pop.Tap("List/Viewport/Content/0/Pic"));
  EXPECT_EQ(Screen().gems().addGenId(), 26308);
  EXPECT_TRUE(pop.IsShown("Three"));
  struct Step {
    const char* button;
    int64_t count;
  };
  // Two gems make one, so 7 / 2 = 3 is the upper limit and 1 the lower. Add10 stops at 3, Sub10
  // returns to 1, and the last Add stays at 3.
  for (const Step& s : {Step{"Add10", 3}, Step{"Sub10", 1}, Step{"Add", 2}, Step{"Add", 3}, Step{"Add", 3}}) {
    ASSERT_TRUE(pop.Tap(s.button));
    EXPECT_EQ(Screen().gems().compoundGemNum(), s.count) << s.button;
    EXPECT_EQ(pop.Text("Count"), std::to_string(s.count));
  }
  ASSERT_TRUE(pop.Tap("Sure"));
  sent = tc.server->Last("RequestRubyCombine");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->body["ruby"], 26308);
  // count is the number of gems to be made; the gems used up are twice as many.
  EXPECT_EQ(sent->body["count"], 3);
  Answer("RequestRubyCombine", {{"result", ""}});
  EXPECT_EQ(tc.LastToast(), "合成成功");
  // 7 - 2 * 3 = 1 gem is left, and the three new ones are of the next id, 26309.
  EXPECT_EQ(User().GetItem(26308), 1);
  EXPECT_EQ(User().GetItem(26309), 3);
  EXPECT_EQ(User().GetItem(111), 0) << "one row-8 fee, whatever the count";
  // The chosen kind survives the combine, but the chosen gem is cleared, so a further combine
  // needs a new choice.
  EXPECT_EQ(Screen().gems().sortIndex(), 3);
  EXPECT_FALSE(Screen().gems().addGenId());
  ASSERT_EQ(Screen().gems().shownGems().size(), 2u);
  // The new level-9 stack sorts ahead of the leftover level-8 gem, which is why the next tap goes
  // to cell 1.
  EXPECT_EQ(Screen().gems().shownGems()[0].id, 26309);
  // One gem left: the count stays 1 and the confirm refuses.
  ASSERT_TRUE(pop.Tap("List/Viewport/Content/1/Pic"));
  ASSERT_TRUE(pop.Tap("Add10"));
  // One gem allows 1 / 2 = 0 compositions, yet the count never shows less than 1. The shortage
  // therefore has to be caught at the confirm button.
  EXPECT_EQ(Screen().gems().compoundGemNum(), 1);
  ASSERT_TRUE(pop.Tap("Sure"));
  EXPECT_EQ(tc.LastToast(), "合成所需寶石不足");
}

// Sends the removal twice, first refused and then accepted, so that both the unchanged and the
// emptied state are seen.
TEST_F(WingScreen, TakingTheWingOffPutsItInTheBagWithItsGrowthAndClosesTheScreen) {
  LogIn();
  Open(5);  // 50210 at position 5
  ASSERT_TRUE(tc.IsShown("Wing"));
  EXPECT_EQ(Screen().heroIndex, 5);
  ASSERT_TRUE(w.Tap("Pages/升級/UnloadBtn"));
  // The direct call goes past the mask, so the pending flag itself must hold back a second
  // request.
  Screen().UnloadWing();  // a second tap while the request is pending (the mask covers the button)
  ASSERT_EQ(tc.server->Count("RequestWingInstall"), 1u);
  // Removal uses the request for putting a wing on, with eid 0 in place of a wing; index is the
  // battle position.
  EXPECT_EQ(tc.server->Last("RequestWingInstall")->body["eid"], 0);
  EXPECT_EQ(tc.server->Last("RequestWingInstall")->body["index"], 5);
  Answer("RequestWingInstall", {{"result", "神翼不存在"}});
  EXPECT_EQ(tc.LastToast(), "神翼不存在");
  // After a refusal the screen stays open, and the button can send again.
  EXPECT_TRUE(tc.IsShown("Wing"));
  ASSERT_TRUE(w.Tap("Pages/升級/UnloadBtn"));
  Answer("RequestWingInstall", {{"result", ""}});
  tc.Frame();
  EXPECT_EQ(tc.LastToast(), "卸下成功");
  EXPECT_FALSE(tc.IsShown("Wing"));
  // The hero's wing is emptied in the same step that fills the bag, so the wing is never held
  // twice.
  EXPECT_TRUE(User().GetBattleHeroByPos(5)->wing.IsEmpty());
  const auto& bag = *User().GetPackWings();
  // The bag is keyed by the wing's instance number as text.
  ASSERT_EQ(bag.count("205"), 1u);
  // Level, god-cast and gems travel with the wing, gems included: 26003 is still in the second
  // slot.
  EXPECT_EQ(bag.at("205").level, 30);
  EXPECT_EQ(bag.at("205").cast, 1);
  EXPECT_EQ(bag.at("205").rubies[1], 26003);
}

// Listens to the announcements and not to the drawn dot, so repeated ones without a change are
// noticed too.
TEST_F(WingScreen, TheWingDotIsOffUntilTheFirstOpeningAndAnnouncesOnlyChanges) {
  LogIn();
  std::vector<bool> heard;
  // Declared after the vector the listener writes to, so it is destroyed first and the listening
  // ends while the vector still exists.
  host::Lifetime life;
  tc.host->hub.Listen<client::RedPointTrigger>(life, [&](const client::RedPointTrigger& e) {
    // Other red points use the same event, so only the key "Wing" is kept; an announcement without
    // a value counts as off.
    if (e.key == "Wing") heard.push_back(e.on.value_or(false));
  });
  User().AddItem(110, 1);
  EXPECT_EQ(heard, (std::vector<bool>{})) << "never opened: off, as it was announced first";
  ASSERT_TRUE(Screen().lastWingDot());
  // The value is present and false, which differs from never having been computed.
  EXPECT_FALSE(*Screen().lastWingDot());
  Open();
  ASSERT_TRUE(w.Tap("BackBtn"));
  tc.Advance(0.1);
  // Drops whatever the opening and closing announced, so the next counts start from 0.
  heard.clear();
  User().AddItem(110, 1);  // hidden: computed from the last strip
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0]);
  User().AddItem(110, 1);
  EXPECT_EQ(heard.size(), 1u) << "no change, no announcement";
  EXPECT_TRUE(Screen().heroDots()[0].upRed);
  // Below level 100 the dot is off whatever is held.
  User().role.level = 99;
  User().AddItem(110, 1);
  // The list still holds the earlier "on", so a second entry is exactly one new announcement.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[1]);
}

// A wing made from chips is in the bag before the chips go, so the dot computed after the combine counts
// it: the lord's third spare copy lights the star step at once.
TEST_F(WingScreen, ACombinedWingCountsForTheStarDotRightAfterTheReply) {
  LogIn([&](Json& r) {
    // The lord's 25020 at star 4 and level 100: star 5 takes cost[4] = 3 copies; two are in the bag.
    Lord(r)["level"] = 100;
    Lord(r)["grade"] = 4;
    r["pack"]["wings"] = {{"400", Wing(25020, 400, 0)}, {"401", Wing(25020, 401, 0)}};
    r["pack"]["items"]["25021"] = 80;
  });
  Open();
  ASSERT_TRUE(w.Tap("BackBtn"));
  tc.Advance(0.1);
  // Two spare copies are one short of the three needed, so the star line starts off. This is what
  // makes the later change meaningful.
  ASSERT_FALSE(Screen().heroDots()[0].starRed);
  client::WingPackPanelCreat(*tc.client);
  tc.Advance(0.1);
  // Goes straight to the panel and not through the tabs and cells; the second argument is the
  // number of chips to take, here all 80 held.
  tc.Get<client::WingPackPanel>().RequestCombineChips(25021, 80);
  Answer("RequestComposition", {{"result", ""}, {"item", {{"id", 25020}, {"hid", 990}}}});
  ASSERT_EQ(User().GetPackWings()->count("990"), 1u);
  EXPECT_EQ(User().GetItem(25021), 0);
  // The change of the chip count makes the dot be computed again. If the chips went first, that
  // computation would still see two copies, and the dot would stay off.
  EXPECT_TRUE(Screen().heroDots()[0].starRed);
  EXPECT_EQ(Screen().lastWingDot(), true);
}

// Both cases run on the same open screen, so the second can send only if the first released the
// pending flag.
TEST_F(WingScreen, RepliesThatCannotBeTrustedChangeNothing) {
  struct Case {
    const char* what;
    Json reply;
    std::string line;
  };
  const Case cases[] = {
      {"a result that is a number", {{"result", 5}}, "RequestWingUp"},
      {"a result that is a list", {{"result", {1, 2}}}, "RequestWingUp"},
  };
  LogIn([&](Json& r) { Lord(r)["level"] = 60; });
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases look for the same word in the log, so the line of the first must not satisfy the
    // second.
    tc.host->log.Clear();
    ASSERT_TRUE(w.Tap("Pages/升級/UpBtn"));
    // Taken with the request already out, so any difference could only come from the reply.
    const int64_t stones = User().GetItem(110);
    Answer("RequestWingUp", c.reply);
    EXPECT_EQ(LordWing().level, 60);
    EXPECT_EQ(User().GetItem(110), stones);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_FALSE(Screen().isRequestWingUp());
  }
}

// Worn wings the tables cannot describe: every page draws, no button sends, and the checks the player
// sees read what can be trusted.
TEST(WingScreenBadWings, WingsOutsideTheTablesDrawEveryPageAndSendNothing) {
  struct Case {
    const char* what;
    Json wing;
    // Runs on the open screen before the common part below moves through the tabs.
    std::function<void(testsupport::ScopedDriver&)> check;
  };
  const Case cases[] = {
      {"a wing without Wings row", Wing(25999, 201, 60), [](testsupport::ScopedDriver&) {}},
      {"level 301, past the cap", Wing(25020, 201, 301),
       [](testsupport::ScopedDriver& w) {
         // A level above the cap is treated like the cap: the page shows its full state and the
         // button refuses.
         EXPECT_TRUE(w.IsShown("Pages/升級/Max"));
         EXPECT_FALSE(w.Tap("Pages/升級/UpBtn"));
       }},
      {"level -1", Wing(25020, 201, -1),
       [](testsupport::ScopedDriver& w) {
         // The stored number is shown as it is, without being raised to 0.
         EXPECT_EQ(w.Text("Pages/升級/Level"), "當前等級：-1");
         EXPECT_TRUE(w.IsShown("Pages/升級"));
       }},
      {"gems outside the span read as empty", Wing(25020, 201, 60, 0, 0, 0, {26713, 25999, -5, 0, 0, 0}),
       [](testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         // 26713 is the first id above the gem span, which ends at 26712. The slot offers to add a
         // gem and has no name, just like an empty one.
         EXPECT_TRUE(w.IsShown("Pages/鑲嵌/Slots/1/Add"));
         EXPECT_EQ(w.Text("Pages/鑲嵌/Slots/1/Name"), "");
       }},
      {"rubys of five entries", Wing(25020, 201, 60, 0, 0, 0, {26001, 0, 0, 0, 0}),
       [](testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         // The array has no sixth entry, and the sixth slot is drawn as empty without being read
         // from it.
         EXPECT_TRUE(w.IsShown("Pages/鑲嵌/Slots/6/Add"));
       }},
      {"star and god-cast past their caps", Wing(25020, 201, 60, 9, 200, 20),
       [](testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/神鑄"));
         // God-cast 200 and fly 20 lie beyond the last rows, 109 and 14. Both pages must recognise
         // anything at or above the cap as full, and not only the cap itself.
         EXPECT_TRUE(w.IsShown("Pages/神鑄/Max"));
         ASSERT_TRUE(w.Tap("Tabs/飛升"));
         EXPECT_TRUE(w.IsShown("Pages/飛升/Max"));
         ASSERT_TRUE(w.Tap("Tabs/升星"));
         EXPECT_FALSE(w.Tap("Pages/升星/StarBtn"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestClient tc;
    testsupport::LogInWith(tc, "lategame", [&](Json& r) {
      r["heros"]["heros"][0]["wing"] = c.wing;
      // Plenty of stones, so a level request is not held back by a lack of them.
      r["pack"]["items"]["110"] = 1000000;
    });
    client::WingPanelSetInitIndex(*tc.client, 1);
    client::WingPanelCreate(*tc.client);
    tc.Advance(0.1);
    ASSERT_TRUE(tc.IsShown("Wing"));
    auto w = tc.Under("Wing");
    c.check(w);
    auto& panel = tc.Get<WingPanel>();
    // Calls the drawing of each tab directly, so the locks that would stop a tap cannot hide a
    // page from the test.
    for (std::string_view tab : client::kWingTabs) panel.FlushTabs(tab, 1);
    // The handlers are called past their buttons, so each must refuse by its own checks even where
    // the button would have been disabled.
    panel.levelPage().OnClickUpstarBtn();
    panel.flyPage().OnClickFlyUpBtn();
    panel.flyPage().OnClickGodCaseBtn();
    panel.FlushRedPoint();
    // Covers the case's own taps as well as the direct calls; all four upgrade lines share this
    // one request name.
    EXPECT_EQ(tc.server->Count("RequestWingUp"), 0u);
  }
}

// The gems page and the god-cast page at their edges, each on its own account state.
TEST(WingScreenEdges, TheEngravingCombineAndGodCastPagesAtTheirEdges) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    std::function<void(testsupport::TestClient&, testsupport::ScopedDriver&)> play;
    bool slotThree = false;  // the lord's wing 25020 opens three slots
  };
  const Case cases[] = {
      {"a gem level sum one below the next engraving's need",
       [](Json& r) { r["heros"]["heros"][0]["wing"]["rubys"] = {26012, 26112, 26212, 26310, 0, 0}; },
       [](testsupport::TestClient& tc, testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         // The lord's gems give 12 + 12 + 12 + 10 = 46, so the 53 shown also counts 7 levels from
         // gems outside his wing. One more level would meet the need of 54.
         EXPECT_EQ(w.Text("Pages/鑲嵌/Require/Condition"), "條件：已裝備神翼寶石等級總和53/54");
         ASSERT_TRUE(w.Tap("Pages/鑲嵌/EngraveBtn")) << "the sum is not part of the button's state";
         EXPECT_EQ(tc.LastToast(), "銘刻條件未達到，請先提升寶石等級");
         // The condition is checked on the click, before anything is sent.
         EXPECT_EQ(tc.server->Count("RequestWingIns"), 0u);
       }},
      {"the engraving at its cap", [](Json& r) { r["heros"]["ins"] = 21; },
       [](testsupport::TestClient&, testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         // At 21 there is no next engraving, so the full text takes the place of the requirement
         // and the preview.
         EXPECT_EQ(w.Text("Pages/鑲嵌/NextLevel"), "銘刻等級已滿:21");
         EXPECT_TRUE(w.IsShown("Pages/鑲嵌/Max"));
         EXPECT_FALSE(w.IsShown("Pages/鑲嵌/Require"));
         EXPECT_FALSE(w.IsShown("Pages/鑲嵌/Next"));
       }},
      {"a top gem and a gem short of fuse agents",
       [](Json& r) {
         // Three gems would be enough for a combine by count, so only their top level can refuse
         // them.
         r["pack"]["items"]["26012"] = 3;
         r["pack"]["items"]["26411"] = 4;
         // The four level-11 gems suffice, but their fee is 5 of item 111 and only 2 are held.
         r["pack"]["items"]["111"] = 2;
       },
       [](testsupport::TestClient& tc, testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         ASSERT_TRUE(w.Tap("Pages/鑲嵌/CompoundBtn"));
         // Level 12 first, then level 11 (then the account's level-1 gems).
         ASSERT_TRUE(w.Tap("Compound/List/Viewport/Content/0/Pic"));
         EXPECT_EQ(tc.LastToast(), "寶石已達最高級，請重新選擇");
         // A refused gem must not stay chosen, or the confirm button would act on it.
         EXPECT_FALSE(tc.Get<WingPanel>().gems().addGenId());
         ASSERT_TRUE(w.Tap("Compound/List/Viewport/Content/1/Pic"));
         EXPECT_EQ(tc.Get<WingPanel>().gems().addGenId(), 26411);
         // The fee is the count in Gemup row 11, the row of the chosen gem's level.
         EXPECT_EQ(w.Text("Compound/Three/Fee/Count"), "5");
         ASSERT_TRUE(w.Tap("Compound/Sure"));
         EXPECT_EQ(tc.LastToast(), "合成所需寶石融合劑不足");
         EXPECT_EQ(tc.server->Count("RequestRubyCombine"), 0u);
       }},
      {"god-cast 0", [](Json& r) { r["heros"]["heros"][0]["wing"]["cast"] = 0; },
       [](testsupport::TestClient&, testsupport::ScopedDriver& w) {
         ASSERT_TRUE(w.Tap("Tabs/神鑄"));
         // Without any god-cast the page shows zeros as the present state, while the preview
         // already shows the first level.
         EXPECT_EQ(w.Text("Pages/神鑄/Now/Level"), "0品0級");
         EXPECT_EQ(w.Text("Pages/神鑄/Now/Life"), "0");
         EXPECT_EQ(w.Text("Pages/神鑄/Next/Level"), "1品1級");
         EXPECT_FALSE(w.IsShown("Pages/神鑄/Tip"));
       }},
      {"a wing of three slots", [](Json&) {},
       [](testsupport::TestClient&, testsupport::ScopedDriver& w) {
         // All six slots are asked about, so the three closed ones are proved to be hidden and not
         // merely empty.
         ASSERT_TRUE(w.Tap("Tabs/鑲嵌"));
         for (int slot = 1; slot <= 6; ++slot)
           EXPECT_EQ(w.IsShown("Pages/鑲嵌/Slots/" + std::to_string(slot)), slot <= 3) << slot;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestOptions options;
    // The changed table has to be in the options before the client is built from them; the other
    // cases run with the options as they are.
    if (c.slotThree) {
      std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Wings.json");
      std::stringstream text;
      text << in.rdbuf();
      Json wings = host::ParseJson(text.str()).value_or(Json::object());
      // Only this field of the parsed table changes, and the whole table is written back, so the
      // other wings keep their rows.
      wings["25020"]["slot"] = 3;
      options.dataFiles = {{"configs/Wings.json", wings.dump()}};
    }
    testsupport::TestClient tc(options);
    testsupport::LogInWith(tc, "lategame", [&](Json& r) {
      r["pack"]["items"]["114"] = 1000;
      // Runs after the common stock is set, so a case has the last word on the login reply.
      c.edit(r);
    });
    client::WingPanelSetInitIndex(*tc.client, 1);
    client::WingPanelCreate(*tc.client);
    tc.Advance(0.1);
    ASSERT_TRUE(tc.IsShown("Wing"));
    auto w = tc.Under("Wing");
    c.play(tc, w);
  }
}

// The dots of a line at its cap are off whatever is held.
TEST(WingScreenDots, EachLineAtItsCapHasItsDotOff) {
  testsupport::TestClient tc;
  testsupport::LogInWith(tc, "lategame", [](Json& r) {
    // More than enough of each material, so a missing dot cannot be put down to a shortage of
    // these.
    for (const char* item : {"110", "112", "113", "114"}) r["pack"]["items"][item] = 100000;
    r["pack"]["gem"] = 10000000;
    r["heros"]["ins"] = 21;
    // Level 300, star 6, god-cast 109 and fly 14; together with engraving 21 above, every line of
    // the lord is at its end.
    r["heros"]["heros"][0]["wing"] = Wing(25020, 201, 300, 6, 109, 14);
    r["heros"]["heros"][1]["wing"] = Wing(25020, 202, 100, 3, 30, 3);
  });
  client::WingPanelSetInitIndex(*tc.client, 1);
  client::WingPanelCreate(*tc.client);
  tc.Advance(0.1);
  // The dots follow the strip and count from 0, so dots[0] belongs to cell 1 with the lord.
  const auto& dots = tc.Get<WingPanel>().heroDots();
  EXPECT_FALSE(dots[0].upRed);
  EXPECT_FALSE(dots[0].keRed);
  EXPECT_FALSE(dots[0].flyRed);
  EXPECT_FALSE(dots[0].godRed);
  EXPECT_FALSE(dots[0].starRed);
  // The hero's own dot sums up his lines, so it is off when all five are off.
  EXPECT_FALSE(dots[0].heroRed);
  // Below the caps the same holdings light the level, fly and god-cast lines.
  EXPECT_TRUE(dots[1].upRed);
  EXPECT_TRUE(dots[1].flyRed);
  EXPECT_TRUE(dots[1].godRed);
  // The engraving level belongs to the whole line-up and not to one wing, so its cap turns this
  // line off for the second hero too.
  EXPECT_FALSE(dots[1].keRed);
  EXPECT_TRUE(dots[1].heroRed);
  // The drawn strip agrees with the computed dots; cell 2 is dots[1].
  EXPECT_TRUE(tc.IsShown("Wing/Strip/2/Red"));
  EXPECT_FALSE(tc.IsShown("Wing/Strip/1/Red"));
}

}  // namespace
