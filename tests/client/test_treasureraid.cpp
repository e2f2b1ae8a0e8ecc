// The treasure screen on the mid-game account through the fake server: the tabs and their order, the
// slot a line-up opens it for, composing with its follow-up, the rob targets and the three kinds of rob,
// the energy gate, the truce and its tokens, the robbed-fragment notice, the red point, replies that
// cannot be trusted; and its row of the table over every mode screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/system/Time.h"
#include "client/view/heroes/Open.h"
#include "client/view/pvp/Open.h"
#include "client/view/pvp/TreasureraidPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/ModeRows.h"
#include "support/Progress.h"
#include "support/TestClient.h"

namespace {

using client::TreasureraidPanel;
using host::Json;
using testsupport::TestClient;

// Ends in a slash, so that a child's path under the main page is made by appending to it.
constexpr const char* kMain = "Treasureraid/Main/";
// Texts are compared whole, colour tags included, so the markup belongs to the expected line.
constexpr const char* kLost = "<color=#FF2B2BFF>挑戰玩家失敗</color>，請提高戰力后再試!";

// An id of 0 stands for an empty place in the line-up; its cell has to stay hidden rather than let
// later heroes move up.
Json Hero(int64_t id, int64_t skin = 0) { return {{"hero", id}, {"skin", skin}}; }
// The uid decides the kind of target: 0 makes a robot, anything else a player. Each robber has the
// same line-up with a hole in the middle, which the hero cell checks rely on.
Json Robber(std::string name, int64_t uid, int64_t grade = 3) {
  return {{"name", std::move(name)},
          {"icon", 50010},
          {"level", 40},
          {"uid", uid},
          {"ratio", 10},
          {"grade", grade},
          {"heros", Json::array({Hero(90020), Hero(0), Hero(50010)})}};
}
// Three players and two robots, as the list comes.
Json Targets(int64_t spirit = 24) {
  // The order matters to the tests: indexes 0 to 2 are players and 3 and 4 robots, and the index
  // of the tapped target is what the rob request sends. `spirit` becomes the energy shown once the
  // reply is applied.
  return {{"result", ""},
          {"spirit", spirit},
          {"robs", Json::array({Robber("<b>甲</b>", 1002002, 1), Robber("乙", 1002003, 5),
                                Robber("丙", 1002004), Robber("機器人一", 0), Robber("機器人二", 0, 2)})}};
}
// `hid` is 0 here, as for stackable things; a composed treasure's reply carries a real instance id
// instead.
Json Award(int64_t id, int64_t count = 1) { return {{"id", id}, {"count", count}, {"hid", 0}}; }

// Logs in on the mid-game account, then records what the client broadcasts. A typical test taps a
// node, checks the request that went out, replies through Answer() and reads the scene and the bag
// again.
class Treasure : public ::testing::Test {
protected:
  // The stored answers of the truce and target queries go after the login, so both requests stay
  // pending until a test replies with its own data. The listeners are added after the login too,
  // which keeps what the login raises out of the recorded lists.
  void SetUp() override {
    testsupport::LogInWith(tc, "midgame");
    for (const char* name : {"RequestRobTime", "RequestRobInfo"}) tc.server->answers.erase(name);
    // Red points of other screens come through the same event, so the key is filtered. An event
    // without `on` is recorded as off.
    tc.host->hub.Listen<client::RedPointTrigger>(heard, [this](const client::RedPointTrigger& e) {
      if (e.key == "Treasureraid") dots.push_back(e.on.value_or(false));
    });
    // An event that names no tab is recorded as tab 0: a tapped fragment gives {20521, 0}, while
    // the popup after a compose gives {20121, 1}.
    tc.host->hub.Listen<client::OpenItemFragInfoPanel>(heard, [this](const client::OpenItemFragInfoPanel& e) {
      popups.push_back({e.id, e.tab.value_or(0)});
    });
    testsupport::ListenProgress(tc.host->hub, heard, events);
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  TreasureraidPanel& Panel() { return tc.Get<TreasureraidPanel>(); }
  int64_t Now() { return client::nowtime(*tc.client); }
  // Replies to the latest request of that name, so the tap that sends it has to come first.
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Opens the screen (for a slot) and answers the truce query: `truce` seconds ahead, none by default.
  void Open(std::optional<int64_t> slot = std::nullopt, int64_t truce = -10) {
    // No slot and a given slot are two different calls, since the call without one must leave the
    // choice of tab to the screen.
    if (slot)
      client::TreasureraidPanelCreate(*tc.client, *slot);
    else
      client::TreasureraidPanelCreate(*tc.client);
    // The screen is looked at only after a frame has run.
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Treasureraid"));
    // The reply holds an absolute server time, not a duration. The default of -10 lies ten seconds
    // in the past, which reads as no truce and shows the truce button; 90 gives a countdown of
    // 00:01:30.
    Answer("RequestRobTime", {{"time", Now() + truce}});
  }
  // `layout` is 3 for 20020 and 20010 and 5 for 20520. `k` counts from 1 and follows the last
  // digit of the fragment id: Cell(3, 2) shows the count of 20022.
  static std::string Cell(std::size_t layout, std::size_t k) {
    return std::string(kMain) + "Layouts/" + std::to_string(layout) + "/" + std::to_string(k);
  }
  // Counts from 0, as the `robs` array does, so Target(3) is the first robot of Targets() and
  // sends index 3.
  static std::string Target(std::size_t i) {
    return "Treasureraid/Challenge/List/Viewport/Content/" + std::to_string(i);
  }
  // The tab holding a fragment of 20030 missing: its first fragment cell opens the target list.
  void OpenTargets(Json list = Targets()) {
    Open();
    // Tabs run best first from 0. With no fragment in the bag they are 20040, 20020, 20030, 20010,
    // so cell 1 is 20020.
    ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/1"));  // 20020, three fragments
    // Works only while 20021 is missing from the bag: a held fragment opens its popup instead of
    // asking for targets.
    ASSERT_TRUE(tc.Tap(Cell(3, 1)));
    ASSERT_EQ(tc.server->Last("RequestRobInfo")->body["item"], 20021);
    Answer("RequestRobInfo", std::move(list));
    ASSERT_TRUE(tc.IsShown("Treasureraid/Challenge"));
  }
  // The overlay's popup goes, as its backdrop is tapped.
  void ClosePopup(const std::string& name) { ASSERT_TRUE(tc.Tap("AuxEx/" + name + "/Backdrop")); }
  // Gives the error lines since the log was last cleared, so a caller clears the log before the
  // step it wants to judge.
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) lines.push_back(e.text);
    return lines;
  }

  TestClient tc;
  // Declared after `tc` and therefore destroyed before it, while the hub it was registered on
  // still exists.
  host::Lifetime heard;
  std::vector<bool> dots;
  std::vector<std::pair<int64_t, int64_t>> popups;
  std::vector<std::string> events;
};

TEST_F(Treasure, TabsHoldTheBaseTreasuresAndThoseWithFragmentsByQualityAndASlotPicksItsFirstTab) {
  Open();
  // The base treasures have tabs even with an empty bag; any other treasure needs at least one
  // fragment to get one.
  EXPECT_EQ(Panel().tabTreasures(), (std::vector<int64_t>{20040, 20020, 20030, 20010}))
      << "no fragment at all: the four base treasures, the best first";
  // With no slot the front tab is picked, as 20510 is in the first case below. It reads as 1 here,
  // although the scene's tab cells count from 0.
  EXPECT_EQ(Panel().selectedTab(), 1u);
  EXPECT_EQ(tc.Text(std::string(kMain) + "Treasure/Pos"), "防御寶物");
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();

  // One or two fragments are enough to bring in the tabs of 20510, 20520 and 20110, placed among
  // the four base ones by quality.
  User().AddItem(20512, 1);
  User().AddItem(20521, 2);
  User().AddItem(20111, 1);
  struct Case {
    std::optional<int64_t> slot;
    int64_t treasure;
  };
  // A slot picks the first tab in list order that fits it, not the front one: slot 6 skips 20510
  // and lands on 20520, and slot 7 goes all the way to 20010 at the end.
  for (const Case& c : {Case{std::nullopt, 20510}, Case{6, 20520}, Case{5, 20510}, Case{7, 20010}}) {
    SCOPED_TRACE(c.slot.value_or(0));
    Open(c.slot);
    EXPECT_EQ(Panel().tabTreasures(),
              (std::vector<int64_t>{20510, 20520, 20040, 20020, 20030, 20110, 20010}));
    EXPECT_EQ(Panel().SelectedTreasure(), c.treasure);
    tc.host->panels.ClosePanel("Treasureraid");
    tc.Frame();
    // The preset slot has to go when the screen hides, or a later opening without a slot would
    // still jump to the old one.
    EXPECT_FALSE(Panel().presetSlot);
  }
  // The selected tab's cells: the bag's counts, a missing one greyed and still tappable.
  Open(6);
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "Layouts/5"));
  EXPECT_EQ(tc.Text(Cell(5, 1) + "/Count"), "2");
  EXPECT_EQ(tc.Text(Cell(5, 2) + "/Count"), "0");
  // The node itself is read because grey and tappable are separate flags: a missing fragment looks
  // disabled, yet its tap is what opens the target list.
  const host::Node* missing = tc.host->scene.Resolve(Cell(5, 2));
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->grey);
  EXPECT_TRUE(missing->takesTaps);
  // A held fragment opens its popup and asks for no targets.
  ASSERT_TRUE(tc.Tap(Cell(5, 1)));
  EXPECT_EQ(popups.back(), (std::pair<int64_t, int64_t>{20521, 0}));
  EXPECT_EQ(tc.server->Count("RequestRobInfo"), 0u);
  ClosePopup("TreasureFragInfo");
  // Tapping the selected tab again redraws nothing.
  const std::size_t draws = tc.host->log.Entries().size();
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/1"));
  EXPECT_EQ(tc.host->log.Entries().size(), draws);
}

TEST_F(Treasure, AComposeTakesOneOfEachRaisesItsEventsOnceAndDropsAnEmptiedTab) {
  // 20120 gets exactly one of each of its four fragments, so a compose uses them up and, as it is
  // no base treasure, its tab goes. 20110 gets only two, which keeps its tab but leaves it short
  // for the toast check at the end.
  for (int64_t f : {20121, 20122, 20123, 20124}) User().AddItem(f, 1);
  for (int64_t f : {20111, 20112}) User().AddItem(f, 1);
  Open();
  // 20120 (quality 4) is the second tab, after 20040.
  ASSERT_EQ(Panel().tabTreasures()[1], 20120);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/1"));
  // Drops what came before the tap, so that the list compared below holds only what the compose
  // raised.
  events.clear();
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  ASSERT_TRUE(Panel().Composing());
  // Tap() returns false when something above the node takes the tap. That is what keeps the count
  // at a single request while the reply is pending.
  EXPECT_FALSE(tc.Tap(std::string(kMain) + "CompoundBtn")) << "the cover takes every tap";
  ASSERT_EQ(tc.server->Count("RequestComposition"), 1u);
  EXPECT_EQ(tc.server->Last("RequestComposition")->body["item"], 20120);
  // The `hid` of the reply becomes the key of the new treasure in the pack, which is why "777" is
  // looked up below.
  Answer("RequestComposition", {{"result", ""}, {"item", {{"id", 20120}, {"hid", 777}, {"count", 1}}}});
  EXPECT_EQ(events, (std::vector<std::string>{"daily 12 1", "carnival 5 1", "carnival 7 1"}));
  for (int64_t f : {20121, 20122, 20123, 20124}) EXPECT_EQ(User().GetItem(f), 0);
  EXPECT_TRUE(User().GetPackEquips()->contains("777"));
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "Treasure/Effects/orange"));
  // The follow-up is due between 2.7 and 2.9 seconds after the reply: before it the cover is up
  // and no popup has opened, after it both have changed. The events must not be raised a second
  // time then.
  tc.Advance(2.7);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(Panel().Composing());
  tc.Advance(0.2);
  // The popup opens for the treasure's first fragment, 20121, and not for 20120 itself.
  EXPECT_EQ(popups, (std::vector<std::pair<int64_t, int64_t>>{{20121, 1}}));
  EXPECT_FALSE(Panel().Composing());
  // 20120 is left out because its last fragments were spent, while 20110 still holds two and the
  // base treasures need none.
  EXPECT_EQ(Panel().tabTreasures(), (std::vector<int64_t>{20040, 20020, 20030, 20110, 20010}));
  EXPECT_EQ(Panel().selectedTab(), 1u);
  EXPECT_EQ(events.size(), 3u) << "each event once";
  ClosePopup("TreasureFragInfo");

  // One fragment missing: the toast and no request.
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/3"));
  ASSERT_EQ(Panel().SelectedTreasure(), 20110);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  EXPECT_EQ(tc.LastToast(), "寶物碎片不足");
  EXPECT_EQ(tc.server->Count("RequestComposition"), 1u);
}

TEST_F(Treasure, ABaseTreasureKeepsItsTabAndARefusalOrAHideLiftsTheCover) {
  // Two of each pay for two composes. The refusal and the unreadable reply below spend nothing, so
  // the counts go 2, 2, 1, 1 as the test proceeds.
  for (int64_t f : {20011, 20012, 20013}) User().AddItem(f, 2);
  Open();
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/3"));
  ASSERT_EQ(Panel().SelectedTreasure(), 20010);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  // Any text in `result` is a refusal and is shown as it stands. The cover has to lift as well, or
  // the second tap below could not reach the button.
  Answer("RequestComposition", {{"result", "合成失敗"}});
  EXPECT_FALSE(Panel().Composing());
  EXPECT_EQ(tc.LastToast(), "合成失敗");
  EXPECT_EQ(User().GetItem(20011), 2);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  Answer("RequestComposition", {{"result", ""}, {"item", {{"id", 20010}, {"hid", 778}, {"count", 1}}}});
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "Treasure/Effects/blue"));
  tc.Advance(3);
  // The fragments that are left would keep the tab in any case; the count of four also shows that
  // no tab was added for the new treasure.
  EXPECT_EQ(Panel().tabTreasures().size(), 4u);
  ClosePopup("TreasureFragInfo");
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/3"));
  EXPECT_EQ(tc.Text(Cell(3, 1) + "/Count"), "1");
  // A reply without the new treasure's instance id composes nothing.
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  Answer("RequestComposition", {{"result", ""}, {"item", {{"id", 20010}, {"count", 1}}}});
  // The reply is turned down before anything is spent: the fragment stays at 1, and the compose
  // that follows can still be paid for.
  EXPECT_EQ(User().GetItem(20011), 1);
  EXPECT_FALSE(Panel().Composing());
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "item.hid"));
  // Hiding during the follow-up ends the show: the cover goes and no popup opens.
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "CompoundBtn"));
  Answer("RequestComposition", {{"result", ""}, {"item", {{"id", 20010}, {"hid", 779}, {"count", 1}}}});
  // Empties the list of the popup from the first compose, so that it stays empty only if the
  // hidden screen opens none.
  popups.clear();
  tc.host->panels.ClosePanel("Treasureraid");
  // Three seconds is past the 2.9 by which the follow-up would have run had the screen stayed
  // open.
  tc.Advance(3);
  EXPECT_FALSE(Panel().Composing());
  EXPECT_TRUE(popups.empty());
}

TEST_F(Treasure, TargetsShowTheirOddsNamesButtonsAndHeroes) {
  OpenTargets();
  EXPECT_EQ(Panel().targetFragment(), 20021);
  // The two pages replace each other, so nodes under the main page do not count as shown while the
  // targets are open.
  EXPECT_FALSE(tc.IsShown("Treasureraid/Main"));
  EXPECT_EQ(tc.Text("Treasureraid/Challenge/Bottom/Energy"), "24/30");
  EXPECT_EQ(tc.Text("Treasureraid/Challenge/Top/Energy"), "24");
  // A quality-3 fragment: players "較高概率", robots "一般概率".
  EXPECT_EQ(tc.Text(Target(0) + "/Odds"), "較高概率");
  EXPECT_EQ(tc.Text(Target(3) + "/Odds"), "一般概率");
  // The expected name goes through the same escaping as the screen's, so only the game's own
  // colour tag acts as markup and the tags in the player's name show as text.
  EXPECT_EQ(tc.Text(Target(0) + "/Name"),
            "<color=#20ff2d>" + client::EscapeRichText("<b>甲</b>") + "</color>")
      << "another player's name is escaped";
  EXPECT_EQ(tc.Text(Target(1) + "/Level"), "40級");
  // A player can be fought only once per tap; the five-fight button and the one-key series are for
  // robots.
  EXPECT_EQ(tc.Text(Target(0) + "/OneBtn/Text"), "挑戰");
  EXPECT_FALSE(tc.IsShown(Target(0) + "/FiveBtn"));
  EXPECT_EQ(tc.Text(Target(3) + "/OneBtn/Text"), "一鍵挑戰");
  EXPECT_TRUE(tc.IsShown(Target(3) + "/FiveBtn"));
  // Cells follow the places in the line-up. The list is 90020, 0, 50010: cell 1 hides, cell 2
  // still shows the third entry, and cell 3 lies past the end of the list.
  EXPECT_TRUE(tc.IsShown(Target(0) + "/Heroes/0"));
  EXPECT_FALSE(tc.IsShown(Target(0) + "/Heroes/1")) << "an empty place keeps its cell hidden";
  EXPECT_TRUE(tc.IsShown(Target(0) + "/Heroes/2"));
  EXPECT_FALSE(tc.IsShown(Target(0) + "/Heroes/3"));
  std::vector<int64_t> asked;
  tc.host->hub.Listen<client::OpenHeroInfoPanel>(
      heard, [&](const client::OpenHeroInfoPanel& e) { asked.push_back(e.heroId); });
  ASSERT_TRUE(tc.Tap(Target(0) + "/Heroes/2"));
  // The tap on cell 2 must give 50010, which proves that the hidden cell before it does not shift
  // the heroes.
  EXPECT_EQ(asked, (std::vector<int64_t>{50010}));
  ClosePopup("HeroInfo");
  // The change button asks again; the back button returns to the main page.
  ASSERT_TRUE(tc.Tap("Treasureraid/Challenge/Bottom/ChangeBtn"));
  EXPECT_EQ(tc.server->Count("RequestRobInfo"), 2u);
  Answer("RequestRobInfo", {{"result", ""}, {"spirit", 20}, {"robs", Json::array({Robber("丁", 0)})}});
  // The new list is shorter than the last one, so the rows past its end have to be hidden and not
  // keep the old targets.
  EXPECT_FALSE(tc.IsShown(Target(1)));
  ASSERT_TRUE(tc.Tap("Treasureraid/Challenge/Top/Back"));
  EXPECT_TRUE(tc.IsShown("Treasureraid/Main"));
}

// Both columns follow one scale, with a player one step better than a robot. The table covers
// qualities 2 to 5; 6 reads as 5 and 1 reads as 2. Each case builds its own client, since the
// altered item table is given when the client is made.
TEST(TreasureOdds, OddsFollowTheFragmentsQualityAndAQualityPastTheTableReadsAsItsEnd) {
  struct Case {
    int64_t quality;
    const char* robot;
    const char* player;
  };
  const Case cases[] = {{5, "很低概率", "低概率"}, {4, "低概率", "一般概率"}, {3, "一般概率", "較高概率"},
                        {2, "較高概率", "高概率"}, {6, "很低概率", "低概率"}, {1, "較高概率", "高概率"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    testsupport::TestOptions options;
    // Overrides the row of 20021 alone, the fragment tapped below; its quality is the one value
    // that differs between the cases.
    options.dataFiles = {testsupport::ShippedTableWith("Items.json", {{"20021",
                                                                       {{"key", 20021},
                                                                        {"good", "青龍玉璽·上"},
                                                                        {"quality", c.quality},
                                                                        {"pic", "青龍玉璽"},
                                                                        {"pis", 1},
                                                                        {"description", ""},
                                                                        {"where", {4}}}}})};
    TestClient tc(options);
    testsupport::LogInWith(tc, "midgame");
    tc.server->answers.erase("RequestRobInfo");
    client::TreasureraidPanelCreate(*tc.client);
    tc.Frame();
    ASSERT_TRUE(tc.Tap("Treasureraid/Main/Tabs/Viewport/Content/1"));  // 20020
    ASSERT_TRUE(tc.Tap("Treasureraid/Main/Layouts/3/1"));
    Json list = Targets();
    // The reply has to carry the `seq` of the request it answers, so it is copied from the last
    // one sent. Without the fixture this is done by hand, along with the frame that follows.
    list["seq"] = tc.server->Last("RequestRobInfo")->body["seq"];
    tc.server->Send("RequestRobInfo", list);
    tc.Frame();
    EXPECT_EQ(tc.Text("Treasureraid/Challenge/List/Viewport/Content/3/Odds"), c.robot);
    EXPECT_EQ(tc.Text("Treasureraid/Challenge/List/Viewport/Content/0/Odds"), c.player);
  }
}

// A fight costs 2 energy and a series stops at 100 fights: 3 gives 3 / 2 = 1, 250 gives 125 cut to
// 100, and 24 gives 12.
TEST_F(Treasure, TheOneKeySeriesRunsAsManyFightsAsTheEnergyPaysAndTheGateOffersTheDrug) {
  OpenTargets();
  struct Case {
    int64_t energy;
    int64_t fast;
  };
  for (const Case& c : {Case{3, 1}, Case{250, 100}, Case{24, 12}}) {
    SCOPED_TRACE(c.energy);
    // Sets the amount outright, since the reply of the round before left the energy at 0.
    User().SaveItem(TreasureraidPanel::kEnergy, c.energy);
    ASSERT_TRUE(tc.Tap(Target(3) + "/OneBtn"));
    ASSERT_TRUE(tc.server->Last("RequestRobTreasure"));
    EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["fast"], c.fast);
    EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["index"], 3);
    // A null `result` counts as success for the one-key series, unlike for the single and
    // five-fight robs.
    Answer("RequestRobTreasure",
           {{"result", nullptr}, {"spirit", 0}, {"win", 0}, {"rewards", Json::array()}});
    ASSERT_TRUE(tc.IsShown("Treasureraid/OneKey"));
    ASSERT_TRUE(tc.Tap("Treasureraid/OneKey/BottomBtn"));
    // Closing the result without the wanted fragment asks for targets again. The reply brings the
    // rows back for the next round.
    Answer("RequestRobInfo", Targets());
  }
  // Energy 1 with drugs: the use dialog and no rob.
  const std::size_t robs = tc.server->Count("RequestRobTreasure");
  // One energy is below the price of a fight, so the gate steps in before any request is sent.
  User().SaveItem(TreasureraidPanel::kEnergy, 1);
  User().SaveItem(TreasureraidPanel::kDrug, 2);
  ASSERT_TRUE(tc.Tap(Target(3) + "/FiveBtn"));
  EXPECT_TRUE(tc.IsShown("AuxEx/BatchUse"));
  ASSERT_TRUE(tc.Tap("AuxEx/BatchUse/ConfirmBtn"));
  // The award adds 60 to the 1 energy left, giving 61. That passes the 30 shown beside it: the
  // figure is not a ceiling for drugs.
  Answer("RequestUseItem", {{"result", nullptr}, {"awards", Json::array({Award(15, 60)})}});
  EXPECT_EQ(User().GetItem(TreasureraidPanel::kDrug), 1);
  EXPECT_EQ(User().GetEnergy(), 61);
  EXPECT_EQ(tc.LastToast(), "活力藥劑使用成功");
  EXPECT_EQ(tc.Text("Treasureraid/Challenge/Bottom/Energy"), "61/30");
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), robs) << "the rob waits for the next tap";
}

TEST(TreasureEnergy, NoDrugAndTheDaysPurchasesUsedToastsTheEnergyText) {
  TestClient tc;
  // The item shop's list of the day: five of the VIP 6 allowance of five bought.
  tc.server->answers["RequestStore"] = {{"normal", Json::array({{{"key", 1}, {"id", 6001}, {"limit", 5}}})}};
  testsupport::LogInWith(tc, "midgame", [](Json& login) { login["role"]["vip"] = 6; });
  tc.server->answers.erase("RequestRobInfo");
  // A precondition: the shop's entry for 6001 must be known by now, as the gate needs it to see
  // that the day's purchases are used up.
  ASSERT_TRUE(client::LottoPanelGetPropById(*tc.client, 6001));
  client::TreasureraidPanelCreate(*tc.client);
  tc.Frame();
  ASSERT_TRUE(tc.Tap("Treasureraid/Main/Tabs/Viewport/Content/1"));
  ASSERT_TRUE(tc.Tap("Treasureraid/Main/Layouts/3/1"));
  // A `spirit` of 1 brings the energy below the 2 a fight costs.
  Json list = Targets(1);
  list["seq"] = tc.server->Last("RequestRobInfo")->body["seq"];
  tc.server->Send("RequestRobInfo", list);
  tc.Frame();
  // With none of 6001 in the bag and none left to buy, neither the use dialog nor the purchase
  // dialog can help, so only the toast remains.
  tc.Get<client::GameUser>().SaveItem(6001, 0);
  ASSERT_TRUE(tc.Tap("Treasureraid/Challenge/List/Viewport/Content/0/OneBtn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/BuyProp"));
  EXPECT_EQ(tc.LastToast(), "活力不足");
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 0u);
}

TEST_F(Treasure, FiveFightsShowOneRowPerFightAndTheFragmentWithTheLast) {
  OpenTargets();
  events.clear();
  ASSERT_TRUE(tc.Tap(Target(4) + "/FiveBtn"));
  // The number asked for is 5, but the reply decides how many were fought: its two rewards make
  // two rows, the events count 2, and the energy drops by 2 x 2 from 24 to 20.
  EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["fast"], 5);
  EXPECT_FALSE(tc.Tap(Target(4) + "/FiveBtn")) << "the mask covers the pending rob";
  // `rewards` has one entry per fight, while `awards` holds the fragment won, which is shown on
  // the last row.
  Answer("RequestRobTreasure", {{"result", ""},
                                {"spirit", 20},
                                {"win", 1},
                                {"rewards", Json::array({Award(11, 500), Award(11, 300)})},
                                {"awards", Json::array({Award(20021)})}});
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 1u);
  EXPECT_TRUE(tc.IsShown("Treasureraid/Result"));
  EXPECT_FALSE(tc.IsShown("Treasureraid/Challenge"));
  EXPECT_TRUE(tc.IsShown("Treasureraid/Result/Rows/Row1/Line"));
  EXPECT_TRUE(tc.IsShown("Treasureraid/Result/Rows/Row2/Fragment"));
  EXPECT_NE(tc.Text("Treasureraid/Result/Rows/Row2/Fragment").find("青龍玉璽·上"), std::string::npos);
  EXPECT_FALSE(tc.IsShown("Treasureraid/Result/Rows/Row3"));
  EXPECT_EQ(User().GetItem(20021), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"campaign 8 2", "daily 8 2"}));
  EXPECT_EQ(tc.Text("Treasureraid/Challenge/Top/Energy"), "20");
  // The target came: closing returns to the main page, its cell no longer grey.
  ASSERT_TRUE(tc.Tap("Treasureraid/Result/BottomBtn"));
  EXPECT_TRUE(tc.IsShown("Treasureraid/Main"));
  EXPECT_EQ(tc.Text(Cell(3, 1) + "/Count"), "1");
  EXPECT_FALSE(tc.host->scene.Resolve(Cell(3, 1))->grey);
  // The wanted fragment has arrived, so the target is forgotten; a fight without it goes back to
  // the target page instead.
  EXPECT_FALSE(Panel().targetFragment());
}

TEST_F(Treasure, ASingleFightAgainstAPlayerShowsItsLineAndReturnsToTheTargets) {
  OpenTargets();
  struct Case {
    int64_t win;
    Json rewards;
    const char* line;
  };
  // The first case is lost but still has a reward, the second is won with none. So the line
  // follows `win` and the fragment, while the row's head follows the rewards alone.
  const Case cases[] = {{0, Json::array({Award(11, 100)}), kLost},
                        {1, Json::array(), "沒有獲得碎片,請繼續努力"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    events.clear();
    ASSERT_TRUE(tc.Tap(Target(2) + "/OneBtn"));
    // A single fight is sent as 0, not 1; a one-key series that can pay for just one fight sends
    // 1.
    EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["fast"], 0);
    Answer("RequestRobTreasure", {{"result", ""}, {"spirit", 22}, {"win", c.win}, {"rewards", c.rewards}});
    EXPECT_EQ(tc.Text("Treasureraid/Result/Rows/Row1/Line"), c.line);
    EXPECT_EQ(tc.IsShown("Treasureraid/Result/Rows/Row1/Head"), !c.rewards.empty());
    EXPECT_FALSE(tc.IsShown("Treasureraid/Result/Rows/Row2"));
    ASSERT_TRUE(tc.Tap("Treasureraid/Result/Back"));
    EXPECT_TRUE(tc.IsShown("Treasureraid/Challenge")) << "no fragment: back to the targets";
    Answer("RequestRobInfo", Targets());
  }
  // The target among the rewards with no award names the target fragment.
  ASSERT_TRUE(tc.Tap(Target(2) + "/OneBtn"));
  // There is no `awards` field at all here: the wanted fragment is recognised among the rewards.
  Answer("RequestRobTreasure",
         {{"result", ""}, {"spirit", 20}, {"win", 1}, {"rewards", Json::array({Award(20021)})}});
  EXPECT_NE(tc.Text("Treasureraid/Result/Rows/Row1/Fragment").find("青龍玉璽·上"), std::string::npos);
}

TEST_F(Treasure, AHundredFightSeriesBuildsOnlyTheRowsInViewAndJumpsToTheLastThreeFramesOn) {
  OpenTargets();
  // 200 energy pays for exactly the 100 fights a series may have, which matches the 100 rewards
  // built below.
  User().SaveItem(TreasureraidPanel::kEnergy, 200);
  ASSERT_TRUE(tc.Tap(Target(3) + "/OneBtn"));
  Json rewards = Json::array();
  for (int i = 0; i < 99; ++i) rewards.push_back(Award(11, 100));
  rewards.push_back(Award(20021));
  const auto* sent = tc.server->Last("RequestRobTreasure");
  // Sent by hand with a single frame after it, so the checks see the list at its top before it
  // jumps to the end.
  tc.server->Send("RequestRobTreasure", {{"seq", sent->body["seq"]},
                                         {"result", ""},
                                         {"spirit", 0},
                                         {"win", 1},
                                         {"rewards", rewards},
                                         {"awards", Json::array({Award(20021)})}});
  tc.Frame();
  ASSERT_TRUE(tc.IsShown("Treasureraid/OneKey"));
  // The bound has to hold before and after the jump: rows are built for what is in view, not one
  // for each of the hundred fights.
  EXPECT_LE(Panel().OneKeyRowsBuilt(), 6u) << "five rows in view and one to scroll in";
  EXPECT_EQ(tc.Text("Treasureraid/OneKey/List/Viewport/Content/0/Title"), "第1次");
  tc.Frame();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(tc.host->scene.LastPackedJump());
  // The packed value holds the row in its thousands, counted from 0, so 99 is the hundredth and
  // last row.
  EXPECT_EQ(tc.host->scene.LastPackedJump()->packed / 1000, 99);
  EXPECT_TRUE(tc.IsShown("Treasureraid/OneKey/List/Viewport/Content/99/Fragment"));
  EXPECT_LE(Panel().OneKeyRowsBuilt(), 6u);
  EXPECT_EQ(User().GetItem(20021), 2) << "the reward and the award";
}

TEST_F(Treasure, TheTruceCountsDownAndItsTokensAreBoughtOnceAndUsed) {
  Open(std::nullopt, 90);
  EXPECT_EQ(tc.Text(std::string(kMain) + "Countdown"), "00:01:30");
  EXPECT_FALSE(tc.IsShown(std::string(kMain) + "NotBattleBtn"));
  // Stops one second short of the 90, where the countdown must still stand; the next step goes
  // just past the end and swaps it for the button.
  tc.Advance(89);
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "Countdown"));
  tc.Advance(1.05);
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "NotBattleBtn"));
  EXPECT_FALSE(tc.IsShown(std::string(kMain) + "Countdown"));

  // Item 10 is the gem balance: the purchase below takes 1500 of the 5000 and leaves 3500.
  User().SaveItem(10, 5000);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "NotBattleBtn"));
  EXPECT_EQ(tc.Text("Treasureraid/NotBattle/Left/Count"), "0");
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Left"));
  EXPECT_EQ(tc.Text("Treasureraid/NotBattle/Dialog/Tip"), "免戰時間增加8小時");
  EXPECT_EQ(tc.Text("Treasureraid/NotBattle/Dialog/Price"), "1500");
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/UseBtn"));
  EXPECT_EQ(tc.LastToast(), "數量不足,請使用鉆石購買");
  // A double tap buys once.
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/BuyBtn"));
  (void)tc.Tap("Treasureraid/NotBattle/Dialog/BuyBtn");
  ASSERT_EQ(tc.server->Count("RequestRobTimeProtect"), 1u);
  // The whole body is compared, so an extra field would fail as well. `mode` is 1 to buy and 0 to
  // use; `flag` is 2 for the eight-hour token (item 93) and 1 for the one-hour token (item 92).
  // `seq` is copied because its value is not under test.
  EXPECT_EQ(tc.server->Last("RequestRobTimeProtect")->body,
            (Json{{"mode", 1}, {"flag", 2}, {"seq", tc.server->Last("RequestRobTimeProtect")->body["seq"]}}));
  Answer("RequestRobTimeProtect", {{"result", ""}});
  EXPECT_EQ(User().GetGem(), 3500);
  EXPECT_EQ(User().GetItem(93), 1);
  EXPECT_EQ(tc.Text("Treasureraid/NotBattle/Dialog/Own"), "當前擁有:1個");
  EXPECT_EQ(tc.Text("Treasureraid/NotBattle/Left/Count"), "1");
  // A one-hour token from no truce, then the eight-hour one on top.
  User().AddItem(92, 1);
  // The dialog belongs to one token, so it is closed through its background before the other token
  // is picked.
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/Bg"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Right"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/UseBtn"));
  EXPECT_EQ(tc.server->Last("RequestRobTimeProtect")->body["flag"], 1);
  EXPECT_EQ(tc.server->Last("RequestRobTimeProtect")->body["mode"], 0);
  Answer("RequestRobTimeProtect", {{"result", ""}});
  // With no truce running the hour counts from now. The next token adds to what is left, 1 + 8
  // hours, and does not start over at 8.
  EXPECT_EQ(tc.Text(std::string(kMain) + "Countdown"), "01:00:00");
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/Bg"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Left"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/UseBtn"));
  Answer("RequestRobTimeProtect", {{"result", ""}});
  EXPECT_EQ(tc.Text(std::string(kMain) + "Countdown"), "09:00:00");
  EXPECT_EQ(User().GetItem(93), 0);
  // A refusal changes nothing.
  User().AddItem(92, 1);
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/Bg"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Right"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/UseBtn"));
  Answer("RequestRobTimeProtect", {{"result", "免戰失敗"}});
  EXPECT_EQ(tc.LastToast(), "免戰失敗");
  // The token is taken only on success, so a refused use leaves both the bag and the countdown as
  // they were.
  EXPECT_EQ(User().GetItem(92), 1);
  EXPECT_EQ(tc.Text(std::string(kMain) + "Countdown"), "09:00:00");
  // Hidden and shown again: the truce is asked anew.
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();
  // Open() replies with a time in the past, so nine hours left from the last showing would be seen
  // here if they were kept.
  Open();
  EXPECT_EQ(tc.server->Count("RequestRobTime"), 2u);
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "NotBattleBtn"));
}

TEST_F(Treasure, APlayerUnderTruceAsksFirstAndOkEndsTheTruceBeforeTheFight) {
  // OpenTargets() cannot be used, since it opens the screen without a truce.
  Open(std::nullopt, 600);
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/1"));
  ASSERT_TRUE(tc.Tap(Cell(3, 1)));
  Answer("RequestRobInfo", Targets());
  // A robot never asks.
  ASSERT_TRUE(tc.Tap(Target(4) + "/FiveBtn"));
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 1u);
  // The refusal leaves the targets on screen, so the player's button can be tapped next without
  // going through a result page.
  Answer("RequestRobTreasure", {{"result", "稍後再試"}});
  EXPECT_EQ(tc.LastToast(), "稍後再試");
  // A player's target asks before the request is sent, because the fight ends the truce; the count
  // below is still the robot's one.
  ASSERT_TRUE(tc.Tap(Target(1) + "/OneBtn"));
  ASSERT_TRUE(tc.IsShown("AuxEx/Tip01"));
  EXPECT_EQ(tc.Text("AuxEx/Tip01/Content"), "挑戰他人會解除免戰狀態，是否繼續？");
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 1u);
  // Another screen's answer with a look-alike tag does nothing.
  tc.host->hub.Broadcast(
      client::CloseTip01Panel{true, client::DialogUserdata{std::string("NotBattleTime_1")}, 9999});
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 1u);
  ASSERT_TRUE(tc.Tap("AuxEx/Tip01/ok"));
  EXPECT_EQ(tc.server->Count("RequestRobTreasure"), 2u);
  EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["index"], 1);
  EXPECT_EQ(tc.server->Last("RequestRobTreasure")->body["fast"], 0);
  // The truce is dropped on the client at once, without asking the server for the time again.
  EXPECT_FALSE(Panel().TruceSeconds());
  // The main page is hidden behind the targets, so IsShown() would be false for both nodes. Their
  // own flags tell what will be seen on return.
  EXPECT_TRUE(tc.host->scene.Resolve(std::string(kMain) + "NotBattleBtn")->activeSelf());
  EXPECT_FALSE(tc.host->scene.Resolve(std::string(kMain) + "Countdown")->activeSelf());
}

TEST_F(Treasure, ARobbedFragmentNoticeTakesItOutAndRedrawsOnlyTheSelectedTabsCell) {
  // 20021 and 20022 belong to a base treasure and do not light the dot; the single 20112 does,
  // which explains the one `true` recorded further down.
  for (int64_t f : {20021, 20022}) User().AddItem(f, 2);
  User().AddItem(20112, 1);
  Open();
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "Tabs/Viewport/Content/1"));
  ASSERT_EQ(Panel().SelectedTreasure(), 20020);
  // From here on, any error in the log comes from the notices.
  tc.host->log.Clear();
  auto notice = [&](Json body) {
    tc.server->Send("NotifyRobInfo", body);
    tc.Frame();
  };
  notice({{"item", 20022}, {"robber", "某人"}, {"time", Now()}});
  EXPECT_EQ(User().GetItem(20022), 1);
  EXPECT_EQ(tc.Text(Cell(3, 2) + "/Count"), "1");
  // Only `item` is needed: the notice works without the robber and the time and again takes out
  // one.
  notice({{"item", 20022}});
  EXPECT_EQ(tc.Text(Cell(3, 2) + "/Count"), "0");
  EXPECT_TRUE(tc.host->scene.Resolve(Cell(3, 2))->grey);
  // Another treasure's fragment changes the bag and the dot only; the last dot fragment goes.
  ASSERT_EQ(dots, (std::vector<bool>{true}));
  notice({{"item", 20112}});
  EXPECT_EQ(User().GetItem(20112), 0);
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  EXPECT_EQ(tc.Text(Cell(3, 1) + "/Count"), "2");
  EXPECT_TRUE(Errors().empty());
  // What is no treasure fragment changes nothing and names the field.
  for (Json bad : {Json{{"robber", "某人"}}, Json{{"item", 20100}}, Json{{"item", 12345}}}) {
    SCOPED_TRACE(bad.dump());
    tc.host->log.Clear();
    notice(bad);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "NotifyRobInfo: 'item'"));
    EXPECT_EQ(User().GetItem(20021), 2);
    EXPECT_EQ(dots.size(), 2u);
  }
  // While hidden the bag still follows.
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();
  // The notice is handled for the whole session, not only while the screen is open: 20021 goes
  // from 2 to 1 with the screen closed.
  notice({{"item", 20021}});
  EXPECT_EQ(User().GetItem(20021), 1);
}

TEST_F(Treasure, TheDotCountsTheFragmentsPastTheBaseTreasuresFromTheGate) {
  // Gaining a fragment of 20110 at lord 45 lights it; a base treasure's fragment does not.
  User().AddItem(20011, 1);
  // The dot is looked at after a frame, so each change to the bag is followed by one before the
  // recorded values are read.
  tc.Frame();
  EXPECT_TRUE(dots.empty());
  User().AddItem(20111, 1);
  tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true}));
  // Taking the fragment back leaves none that counts, which sends the one `false`; the level drops
  // to 20 before the same frame.
  User().AddItem(20111, -1);
  User().role.level = 20;
  tc.Frame();
  User().AddItem(20121, 1);
  tc.Frame();
  EXPECT_EQ(dots, (std::vector<bool>{true, false})) << "below the gate the dot stays off";
  // Reaching the gate with such a fragment lights it.
  User().role.level = 25;
  // Setting the level alone tells nobody. The broadcast is what makes the dot be worked out again,
  // now with 20121 in the bag at the gate's level of 25.
  tc.host->hub.Broadcast(client::LordLevelUp{24, 25});
  tc.Frame();
  EXPECT_EQ(dots.back(), true);
}

// Success is an empty text for every request in the table. The one exception is the one-key series
// against a robot, which also takes null. A missing `result` is never a success.
TEST_F(Treasure, EachReplyTakesItsOwnSuccessRule) {
  struct Case {
    const char* request;
    const char* tap;  // under the challenge page
    Json result;
    bool applied;
  };
  // An object marks the case where `result` is left out of the reply, which JSON null could not do
  // since null is a case of its own.
  const Json absent = Json::object();
  const Case cases[] = {
      {"RequestRobInfo", "Bottom/ChangeBtn", "", true},
      {"RequestRobInfo", "Bottom/ChangeBtn", nullptr, false},
      {"RequestRobInfo", "Bottom/ChangeBtn", absent, false},
      {"RequestRobInfo", "Bottom/ChangeBtn", "不行", false},
      {"RequestRobTreasure", "List/Viewport/Content/2/OneBtn", "", true},
      {"RequestRobTreasure", "List/Viewport/Content/2/OneBtn", nullptr, false},
      {"RequestRobTreasure", "List/Viewport/Content/2/OneBtn", absent, false},
      {"RequestRobTreasure", "List/Viewport/Content/2/OneBtn", "不行", false},
      {"RequestRobTreasure", "List/Viewport/Content/4/FiveBtn", "", true},
      {"RequestRobTreasure", "List/Viewport/Content/4/FiveBtn", nullptr, false},
      {"RequestRobTreasure", "List/Viewport/Content/4/FiveBtn", absent, false},
      {"RequestRobTreasure", "List/Viewport/Content/4/FiveBtn", "不行", false},
      {"RequestRobTreasure", "List/Viewport/Content/4/OneBtn", "", true},
      {"RequestRobTreasure", "List/Viewport/Content/4/OneBtn", nullptr, true},
      {"RequestRobTreasure", "List/Viewport/Content/4/OneBtn", absent, false},
      {"RequestRobTreasure", "List/Viewport/Content/4/OneBtn", "不行", false},
  };
  OpenTargets();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tap) + " " + c.result.dump());
    // The energy tells the outcome: it is 10 before each reply and the reply says 7, so 7 means
    // applied and 10 means turned down.
    User().SaveItem(TreasureraidPanel::kEnergy, 10);
    ASSERT_TRUE(tc.Tap(std::string("Treasureraid/Challenge/") + c.tap));
    // One body serves both kinds of request, so it has the fields of each. The empty `robs` means
    // that an applied target list clears the rows, which the end of the round makes up for.
    Json reply = {{"spirit", 7}, {"win", 0}, {"rewards", Json::array()}, {"robs", Json::array()}};
    if (!c.result.is_object()) reply["result"] = c.result;
    Answer(c.request, reply);
    EXPECT_EQ(User().GetEnergy(), c.applied ? 7 : 10);
    // Back to the challenge page with its targets.
    for (const char* page : {"Result", "OneKey"})
      if (tc.IsShown(std::string("Treasureraid/") + page)) {
        ASSERT_TRUE(tc.Tap(std::string("Treasureraid/") + page + "/BottomBtn"));
        Answer("RequestRobInfo", Targets());
      }
    // After an applied empty list the targets have to be asked for again, or the next case would
    // have no button to tap.
    if (!tc.IsShown(Target(4))) {
      ASSERT_TRUE(tc.Tap("Treasureraid/Challenge/Bottom/ChangeBtn"));
      Answer("RequestRobInfo", Targets());
    }
  }
  // The truce: "RequestRobTimeProtect" takes "" only; "RequestRobTime" reads no verdict.
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();
  User().SaveItem(10, 5000);
  client::TreasureraidPanelCreate(*tc.client);
  tc.Frame();
  Answer("RequestRobTime", {{"result", "whatever"}, {"time", Now() + 60}});
  EXPECT_EQ(tc.Text(std::string(kMain) + "Countdown"), "00:01:00");
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();
  Open();
  ASSERT_TRUE(tc.Tap(std::string(kMain) + "NotBattleBtn"));
  ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Right"));
  // The refusals come first and the success last. Only the success pays the 500 gems of the
  // one-hour token, and the dialog has to stay usable after each refusal.
  for (const Json& result : {Json(nullptr), absent, Json("不行"), Json("")}) {
    SCOPED_TRACE(result.dump());
    const int64_t gems = User().GetGem();
    ASSERT_TRUE(tc.Tap("Treasureraid/NotBattle/Dialog/BuyBtn"));
    Json reply = Json::object();
    if (!result.is_object()) reply["result"] = result;
    Answer("RequestRobTimeProtect", reply);
    EXPECT_EQ(User().GetGem(), result == "" ? gems - 500 : gems);
  }
}

TEST_F(Treasure, UnreadableRepliesNameTheirFieldAndChangeNothing) {
  OpenTargets();
  struct Case {
    const char* request;
    const char* tap;
    Json reply;
    const char* field;
  };
  // The grades in Targets() run from 1 to 5, so 9 is out of range. The change goes into the second
  // robber, which the error must name as robs[1].
  Json grade9 = Targets();
  grade9["robs"][1]["grade"] = 9;
  Json seven = Targets();
  // Four more heroes on top of the three make seven, more than a line-up may hold.
  for (int i = 0; i < 4; ++i) seven["robs"][0]["heros"].push_back(Hero(50010));
  // The last two replies are wrong in type only: `rewards` is an object where a list is due, and
  // `win` is the text "1" instead of a number.
  const Case cases[] = {
      {"RequestRobInfo", "Bottom/ChangeBtn", grade9, "robs[1].grade"},
      {"RequestRobInfo", "Bottom/ChangeBtn", seven, "robs[0].heros"},
      {"RequestRobTreasure",
       "List/Viewport/Content/2/OneBtn",
       {{"result", ""}, {"spirit", 3}, {"win", 1}, {"rewards", {{"id", 11}}}},
       "rewards"},
      {"RequestRobTreasure",
       "List/Viewport/Content/4/OneBtn",
       {{"result", ""}, {"spirit", 3}, {"win", "1"}, {"rewards", Json::array()}},
       "win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    User().SaveItem(TreasureraidPanel::kEnergy, 10);
    tc.host->log.Clear();
    ASSERT_TRUE(tc.Tap(std::string("Treasureraid/Challenge/") + c.tap));
    Answer(c.request, c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.request));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.field));
    // The reply says 3 and the energy stays at 10: a single bad field turns down the whole reply,
    // even the parts that can be read.
    EXPECT_EQ(User().GetEnergy(), 10);
    EXPECT_TRUE(tc.IsShown(Target(4))) << "the last list stays";
    EXPECT_TRUE(tc.IsShown("Treasureraid/Challenge"));
  }
  // A truce time as text is no truce read: the countdown keeps what it showed.
  tc.host->panels.ClosePanel("Treasureraid");
  tc.Frame();
  // Opened by hand because Open() would answer the truce query with a valid time.
  client::TreasureraidPanelCreate(*tc.client);
  tc.Frame();
  tc.host->log.Clear();
  Answer("RequestRobTime", {{"time", "soon"}});
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "time"));
  EXPECT_TRUE(tc.IsShown(std::string(kMain) + "NotBattleBtn"));
}

// The mode screens' table: the truce of the showing as its state, and a compose of the slot's first
// treasure (20030) as the action that costs a fragment.
const bool kTreasureRow = testsupport::AddModeRow({
    .panel = "Treasureraid",
    .edit =
        [](Json& login) {
          // Taken by reference, so that the change lands in the login reply itself.
          Json& items = login["pack"]["items"];
          // Two of each, so that the compose can be paid for and leaves one behind, matching the
          // change of -1 in 20031 below.
          for (const char* f : {"20031", "20032", "20033", "20034"}) items[f] = 2;
        },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> {
      tc.server->answers.erase("RequestRobTime");  // answered by the table
      return nullptr;
    },
    .open = [](TestClient& tc) { client::TreasureraidPanelCreate(*tc.client, 5); },
    .stateRequest = "RequestRobTime",
    .stateReply = {{"time", 0}},
    .staleReply = {{"time", 4102444800}},
    .lookPath = "Main/Treasure/Pos",
    .lookText = "攻擊寶物",
    .act = [](TestClient& tc) { return tc.Tap("Treasureraid/Main/CompoundBtn"); },
    .actionRequest = "RequestComposition",
    .actionReply = {{"result", ""}, {"item", {{"id", 20030}, {"hid", 880}, {"count", 1}}}},
    .costItem = 20031,
    .costChange = -1,
});

}  // namespace
