// The mine map as the player "miner" meets it: the gate, the entry with its cloud and counters, a mine
// that ended while away, leaving through the summary, the energy's growth, its dot and its purchase,
// the harvest of a mine that ends elsewhere, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/logic/PushHandlers.h"
#include "client/view/mine/BattlePanel.h"
#include "client/view/mine/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using host::Json;
using testsupport::TestClient;

// Logs the player in and drives the mine panel from outside. The canned replies to the mine
// requests are removed, so a request stays open until the test calls Answer, and the state between
// request and reply can be checked.
class Miner {
public:
  // The level is written before edit runs, so edit sees it and may still replace it. The default
  // 40 lies above the gate at 32, so a plain Miner can enter.
  explicit Miner(int64_t level = 40, std::function<void(Json&)> edit = {}) {
    testsupport::LogInWith(tc, "miner", [&](Json& r) {
      r["role"]["level"] = level;
      if (edit) edit(r);
    });
    // With a canned reply left in place the server would answer by itself, and the test's own
    // Answer would come too late to decide the outcome.
    tc.server->answers.erase("RequestMineEnter");
    tc.server->answers.erase("RequestMineHarvest");
    tc.server->answers.erase("RequestMineLeave");
    tc.server->answers.erase("RequestMineBuyEnergy");
  }
  void Open() {
    client::BattlePanelCreate(*tc.client, true);
    tc.Frame();
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Opens the panel and answers its entry request in one go. The default reply is a valid one, so
  // afterwards the player is inside; a test that needs the moment before the reply uses Open and
  // Answer instead.
  void Enter(Json reply = testsupport::MineEntryReply()) {
    Open();
    Answer("RequestMineEnter", std::move(reply));
  }
  client::BattlePanel& Screen() { return tc.Get<client::BattlePanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // Picks out the error lines alone, in log order. The log also holds what login and opening
  // wrote, so a test that counts lines clears it just before the step it measures.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : tc.host->log.Entries())
      if (e.level == host::LogLevel::Error) out.push_back(e.text);
    return out;
  }

  TestClient tc;
};

// The level 31 client lives in its own block and is destroyed before the second one is built, so
// the two never run side by side.
TEST(MineMap, TheGateTheCloudAndTheEntry) {
  {
    Miner m(31);
    m.Open();
    EXPECT_FALSE(m.tc.IsShown("Battle"));
    EXPECT_EQ(m.tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>32</color>級開啟");
    // The gate is checked before anything is sent: one level short of 32 costs no request.
    EXPECT_EQ(m.tc.server->Count("RequestMineEnter"), 0u);
  }
  Miner m;
  m.Open();
  ASSERT_TRUE(m.tc.IsShown("Battle"));
  EXPECT_TRUE(m.tc.IsShown("Battle/Cloud"));
  EXPECT_FALSE(m.tc.IsShown("AuxEx/BottomBar"));
  ASSERT_EQ(m.tc.server->Count("RequestMineEnter"), 1u);
  // Sending the request does not yet count as being inside; only the accepted reply does.
  EXPECT_FALSE(m.Screen().IsInMine());
  m.Answer("RequestMineEnter", testsupport::MineEntryReply());
  EXPECT_TRUE(m.Screen().IsInMine());
  EXPECT_TRUE(client::BattlePanelIsInMine(*m.tc.client));
  EXPECT_EQ(m.tc.Text("Battle/Energy/Text"), "86");
  EXPECT_EQ(m.tc.Text("Battle/Gem/Text"), "5000");
  EXPECT_EQ(m.User().GetMineEnergy(), 86);
  // One purchase already stands on the books after this entry, which is why the purchase test
  // below starts at 3 of 4 left.
  EXPECT_EQ(m.Screen().Purchases(), 1);
  // Both file names carry the role's id, so the fog and the report of one role do not overwrite
  // those of another in the same folder.
  const std::string id = std::to_string(m.User().role.id);
  EXPECT_EQ(m.Screen().FogPath(), "Map/Map_" + id + ".data");
  EXPECT_EQ(m.Screen().ReportPath(), "Report/Report_" + id + ".data");
  m.tc.Advance(3);
  EXPECT_FALSE(m.tc.IsShown("Battle/Cloud")) << "the cloud plays its two clips once, then hides";
  // Hidden by another panel and shown again without the cloud: still inside, no second entry.
  m.tc.host->panels.ClosePanel("Battle");
  // Closing the panel only hides it. Being inside ends with the leave request, so a later opening
  // must not send a second entry.
  EXPECT_TRUE(m.Screen().IsInMine());
  client::BattlePanelCreate(*m.tc.client, false);
  m.tc.Frame();
  EXPECT_EQ(m.tc.server->Count("RequestMineEnter"), 1u);
}

// A refusal and every entry reply that cannot be trusted close the panel and leave nothing inside.
TEST(MineMap, ARefusedOrUnreadableEntryClosesThePanel) {
  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    std::string toast;  // the refusal's text; empty: one error line
  };
  // Each edit spoils one field of a valid reply, so that field alone causes the rejection. The two
  // numeric positions sit just outside the map: rows are 64 nodes wide, and 64 rows give nodes 1
  // to 4096.
  const std::vector<Case> cases = {
      {"refused", [](Json& r) { r["result"] = "礦區維護中"; }, "礦區維護中"},
      {"null result", [](Json& r) { r["result"] = nullptr; }, ""},
      {"odd awards", [](Json& r) { r["awards"] = {11}; }, ""},
      {"energy -5", [](Json& r) { r["energy"] = -5; }, ""},
      {"no refresh", [](Json& r) { r.erase("refresh"); }, ""},
      {"count 1.5", [](Json& r) { r["count"] = 1.5; }, ""},
      {"pos 4097", [](Json& r) { r["pos"] = 4097; }, ""},
      {"pos 0", [](Json& r) { r["pos"] = 0; }, ""},
      {"pos \"12\"", [](Json& r) { r["pos"] = "12"; }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Miner m;
    m.Open();
    // Cleared after the opening, so that the count below covers the reply alone.
    m.tc.host->log.Clear();
    Json reply = testsupport::MineEntryReply();
    k.edit(reply);
    m.Answer("RequestMineEnter", reply);
    EXPECT_FALSE(m.tc.IsShown("Battle"));
    EXPECT_FALSE(m.Screen().IsInMine());
    EXPECT_EQ(m.User().GetMineEnergy(), 86) << "nothing of the reply is taken";
    // The two kinds of failure exclude each other: a refusal speaks to the player through a toast,
    // a malformed reply writes exactly one error line and shows no toast.
    if (k.toast.empty()) {
      EXPECT_EQ(m.Errors().size(), 1u) << testing::PrintToString(m.Errors());
      EXPECT_FALSE(m.tc.ToastShown());
    } else {
      EXPECT_EQ(m.tc.LastToast(), k.toast);
    }
  }
}

TEST(MineMap, AMineThatEndedWhileAwayShowsItsEndedPageAndIsHarvested) {
  Miner m;
  Json reply = testsupport::MineEntryReply();
  // Awards come as a flat list of id and count in turn: 24000 of id 11, then 6 of id 50. That is
  // why a list of odd length is rejected elsewhere, and why the page shows two cells with 24000
  // and 6.
  reply["awards"] = {11, 24000, 50, 6};
  reply["key"] = 3;
  reply["info"] = {{"name", "赤月"}, {"grade", 4}};
  m.Enter(reply);
  const testsupport::ScopedDriver page = m.tc.Under("Battle/MinePop/myself");
  ASSERT_TRUE(m.tc.IsShown("Battle/MinePop/myself"));
  EXPECT_EQ(page.Text("Title"), "金礦");
  EXPECT_EQ(page.Text("Time"), "占領礦區已被攻陷");
  EXPECT_EQ(page.Text("Name"), m.User().GetLordName());
  EXPECT_EQ(page.Text("Level"), "等級：40");
  EXPECT_FALSE(page.IsShown("SpeedBtn"));
  EXPECT_TRUE(page.IsShown("AcceptBtn"));
  EXPECT_EQ(page.Text("List/Viewport/Content/0/Count"), "24000");
  EXPECT_EQ(page.Text("List/Viewport/Content/1/Count"), "6");
  // The harvest goes out by itself on entry, before the player has touched the accept button.
  ASSERT_EQ(m.tc.server->Count("RequestMineHarvest"), 1u);
  // The expected body borrows the seq of the request that was sent, so the comparison holds only
  // if the request carries no other field.
  EXPECT_EQ(m.tc.server->Last("RequestMineHarvest")->body,
            (Json{{"seq", m.tc.server->Last("RequestMineHarvest")->body["seq"]}}));
  // The first argument, 3, appears as the mine's title and the second as the name of whoever took
  // it. The third, 4, does not show in the text.
  const std::string line = m.Screen().ReportLine(4, {"3", "赤月", "4"});
  EXPECT_EQ(line,
            "◆<color=#ff3f4a>我方</color>『<color=#ffeb3e>金礦</color>』<color=#ff3f4a>被</"
            "color>『<color=#ffeb3e>赤月</color>』<color=#ff3f4a>攻破</color>");
  // Read just before the reply, so the difference is what the harvest paid. Gold is credited from
  // the harvest's reply; the awards listed in the entry only fill the page.
  const int64_t gold = m.User().GetGold();
  m.Answer("RequestMineHarvest",
           {{"result", ""}, {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 24000}}})}});
  EXPECT_EQ(m.User().GetGold(), gold + 24000);
  EXPECT_TRUE(m.Screen().SumAwards().empty()) << "the entry's harvest is not part of the visit";
  // The ended page closes only through its accept button.
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/Bg"));
  EXPECT_TRUE(m.tc.IsShown("Battle/MinePop"));
  ASSERT_TRUE(m.tc.Tap("Battle/MinePop/myself/AcceptBtn"));
  EXPECT_FALSE(m.tc.IsShown("Battle/MinePop"));
  EXPECT_TRUE(m.tc.IsShown("AuxEx/ShowAwards"));
  // The log page shows the line, the newest last.
  m.tc.Advance(2);
  ASSERT_TRUE(m.tc.Tap("AuxEx/ShowAwards/Backdrop"));
  ASSERT_TRUE(m.tc.Tap("Battle/LogBtn"));
  ASSERT_TRUE(m.tc.IsShown("Battle/LogPage"));
  // The row equals the line built above from the entry's key and info, so the fall of the mine was
  // logged without any step by the player.
  EXPECT_EQ(m.tc.Text("Battle/LogPage/List/Viewport/Content/0/Text"), line);
}

TEST(MineMap, OfflineTheBackButtonSendsNothing) {
  Miner m;
  m.Enter();
  // Offline the back button sends nothing and the panel stays (the reconnect box covers it meanwhile).
  m.tc.server->Drop();
  m.tc.Frame();
  // The handler is called directly, so it is reached even with the reconnect box lying over the
  // button.
  m.Screen().OnBackClick();
  EXPECT_EQ(m.tc.server->Count("RequestMineLeave"), 0u);
  EXPECT_TRUE(m.tc.IsShown("Battle"));
}

// Nothing was harvested during this visit, so there is no summary page to show first; the test
// after this one covers the other path.
TEST(MineMap, LeavingWithAnEmptySummarySendsTheLeaveAtOnce) {
  Miner m;
  m.Enter();
  ASSERT_TRUE(m.tc.Tap("Battle/BackBtn"));
  ASSERT_EQ(m.tc.server->Count("RequestMineLeave"), 1u);
  EXPECT_TRUE(m.tc.IsShown("Battle")) << "the panel waits for the reply";
  // A non-empty result means a refusal in other replies. Here it is ignored: once the server has
  // answered the leave, the panel closes whatever the text says.
  m.Answer("RequestMineLeave", {{"result", "whatever"}});
  EXPECT_FALSE(m.tc.IsShown("Battle"));
  EXPECT_FALSE(m.Screen().IsInMine());
}

TEST(MineMap, AMineThatEndsElsewhereIsHarvestedAndSummedIntoTheNextLeaving) {
  Miner m;
  m.Enter();
  // The panel's handling of a mine's end must keep working while it is hidden, since the player
  // may be on any other screen at that time.
  m.tc.host->panels.ClosePanel("Battle");  // on another screen, still inside
  m.tc.host->hub.Broadcast(
      client::MineFinishEvent{Json{{"key", 2}, {"awards", {11, 2000, 50, 1}}, {"info", nullptr}}});
  ASSERT_EQ(m.tc.server->Count("RequestMineHarvest"), 1u);
  // A second end during the harvest asks for one more after it.
  m.tc.host->hub.Broadcast(client::MineFinishEvent{Json{{"key", 1}, {"awards", {11, 100}}}});
  // Only one harvest runs at a time. The second end is remembered and its request goes out once
  // the first reply is in, as the count of 2 further down shows.
  EXPECT_EQ(m.tc.server->Count("RequestMineHarvest"), 1u);
  const int64_t gold = m.User().GetGold();
  m.Answer("RequestMineHarvest", {{"result", ""},
                                  {"awards", Json::array({{{"hid", 0}, {"id", 11}, {"count", 2000}},
                                                          {{"hid", 0}, {"id", 50}, {"count", 1}}})}});
  // Id 11 is gold and is added to the balance; the single item of id 50 leaves the gold alone.
  EXPECT_EQ(m.User().GetGold(), gold + 2000);
  ASSERT_EQ(m.tc.server->Count("RequestMineHarvest"), 2u);
  m.Answer("RequestMineHarvest",
           {{"result", ""}, {"awards", Json::array({{{"hid", 0}, {"id", 10}, {"count", 30}}})}});
  // The sum merges both replies and is ordered by id, so id 10 comes first although it arrived
  // last. It counts what the harvests paid and not what the events announced: the second event
  // named 100 of id 11, yet the total stays 2000 and not 2100.
  EXPECT_EQ(m.Screen().SumAwards(),
            (std::vector<std::pair<int64_t, int64_t>>{{10, 30}, {11, 2000}, {50, 1}}));
  // Back on the map: the summary first, five a row, then the leave.
  client::BattlePanelCreate(*m.tc.client, false);
  m.tc.Frame();
  ASSERT_TRUE(m.tc.Tap("Battle/BackBtn"));
  // With something in the sum the back button only opens the summary. The leave waits until that
  // page is closed.
  EXPECT_EQ(m.tc.server->Count("RequestMineLeave"), 0u);
  ASSERT_TRUE(m.tc.IsShown("Battle/SumPage"));
  // Cells follow the order of the sum: 30 of id 10, 2000 of id 11, then id 50. Three awards fill
  // three of the row's five cells, so the fourth is hidden.
  const testsupport::ScopedDriver row = m.tc.Under("Battle/SumPage/List/Viewport/Content/0");
  EXPECT_EQ(row.Text("Cell0/Count"), "30");
  EXPECT_EQ(row.Text("Cell1/Count"), "2000");
  EXPECT_TRUE(row.IsShown("Cell2"));
  EXPECT_FALSE(row.IsShown("Cell3"));
  ASSERT_TRUE(m.tc.Tap("Battle/SumPage/CloseBtn"));
  ASSERT_EQ(m.tc.server->Count("RequestMineLeave"), 1u);
  m.Answer("RequestMineLeave", {});
  EXPECT_FALSE(m.tc.IsShown("Battle"));
  // The sum is emptied with the leave; otherwise the next visit would show these awards again.
  EXPECT_TRUE(m.Screen().SumAwards().empty());
}

// A mine's end that cannot be trusted asks for no harvest and changes nothing, with one line.
TEST(MineMap, AnUnreadableMineEndIsDropped) {
  Miner m;
  m.Enter();
  // Apart from the named field each body is well formed, so that field alone must cause the drop.
  // A rebirth node of 5000 lies beyond 4096, the last node of the map.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"odd awards", {{"key", 2}, {"awards", {11}}}},
      {"rebirth off the map", {{"key", 2}, {"awards", {11, 2000}}, {"rebirth", 5000}}},
      {"info a number", {{"key", 2}, {"awards", {11, 2000}}, {"info", 7}}},
      {"key a text", {{"key", "x"}, {"awards", {11, 2000}}}},
  };
  // One client serves all the cases, so the harvest count of 0 is cumulative: a request sent in
  // one case would fail that case and all later ones.
  for (const auto& [what, body] : cases) {
    SCOPED_TRACE(what);
    m.tc.host->log.Clear();
    // Sent through the server rather than broadcast on the hub as in the test above, so the body
    // passes the checks made when a push arrives.
    m.tc.server->Send("NotifyMineFinish", body);
    m.tc.Frame();
    EXPECT_EQ(m.tc.server->Count("RequestMineHarvest"), 0u);
    EXPECT_EQ(m.Errors().size(), 1u) << testing::PrintToString(m.Errors());
    EXPECT_FALSE(m.tc.IsShown("Battle/MinePop"));
  }
}

TEST(MineMap, TheGemCounterFollowsTheBag) {
  Miner m;
  m.Enter();
  m.User().AddGem(-200);
  // No frame runs between the change and this check, so the counter has to be updated as part of
  // the change itself.
  EXPECT_EQ(m.tc.Text("Battle/Gem/Text"), "4800");
  m.User().AddGold(500);
  EXPECT_EQ(m.tc.Text("Battle/Gem/Text"), "4800");
  ASSERT_TRUE(m.tc.Tap("Battle/RulesBtn"));
  EXPECT_TRUE(m.tc.IsShown("AuxEx/HelpPage"));
}

// Energy grows a point every ten minutes below 100; the dot lights once at 100 from lord 32.
TEST(MineMap, EnergyGrowsAndLightsTheDotOnce) {
  // Full at login: the dot is on and the counter at 0; one point spent turns it off.
  Miner m(40, [](Json& r) { r["mineEnergy"] = 100; });
  // Records changes of this dot from here on. The state reached during login came before the
  // listener and is read from Dot().Last() instead.
  std::vector<bool> dots;
  // Declared after the client and the list, hence destroyed before them: the listener is gone
  // before the things it refers to.
  host::Lifetime owner;
  m.tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
    if (e.key == "Battle" && e.on) dots.push_back(*e.on);
  });
  EXPECT_EQ(m.Screen().Dot().Last(), std::optional<bool>(true));
  // Longer than one step of 600 s, so a timer that ran on at full energy would show. With 100 s
  // carried over, the point after the drop to 99 would come at 500 s and fail the check at 599 s.
  m.tc.Advance(700);
  EXPECT_EQ(m.User().GetMineEnergy(), 100) << "no growth at 100";
  m.User().SaveMineEnergy(99);
  EXPECT_EQ(dots, std::vector<bool>{false});
  m.tc.Advance(599);
  EXPECT_EQ(m.User().GetMineEnergy(), 99);
  // 599 s plus 1.5 s crosses the 600 s mark, so exactly one point is added and the dot comes back
  // on with it.
  m.tc.Advance(1.5);
  EXPECT_EQ(m.User().GetMineEnergy(), 100);
  EXPECT_EQ(dots, (std::vector<bool>{false, true}));
  m.User().SaveMineEnergy(100);
  EXPECT_EQ(dots, (std::vector<bool>{false, true})) << "raised only on a change";
}

// The dot needs both the level and the energy. Here the energy is settled first and the level
// arrives last, so gaining a level must trigger the check too.
TEST(MineMap, ReachingTheLevelWithFullEnergyLightsTheDotAtOnce) {
  for (const int64_t energy : {100, 99}) {
    SCOPED_TRACE(energy);
    Miner m(31, [energy](Json& r) { r["mineEnergy"] = energy; });
    std::vector<bool> dots;
    host::Lifetime owner;
    m.tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
      if (e.key == "Battle" && e.on) dots.push_back(*e.on);
    });
    // Enough experience to pass level 32; the exact level reached does not matter. However many
    // levels are gained at once, the dot is raised a single time.
    m.User().AddLordExp(1000000);
    ASSERT_GE(m.User().GetLordLevel(), 32);
    EXPECT_EQ(dots, energy >= 100 ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

TEST(MineMap, EnergyIsBoughtUpToTheVipLimit) {
  Miner m;  // VIP 4: four purchases a day
  m.Enter();
  ASSERT_TRUE(m.tc.Tap("Battle/Energy/AddBtn"));
  ASSERT_TRUE(m.tc.IsShown("Battle/EnergyPop"));
  // Left is the allowance minus the purchases made: 4 - 1 = 3.
  EXPECT_EQ(m.tc.Text("Battle/EnergyPop/Tip"), "今日剩余購買次數:3/4");
  EXPECT_EQ(m.tc.Text("Battle/EnergyPop/Price"), "20");
  ASSERT_TRUE(m.tc.Tap("Battle/EnergyPop/BuyBtn"));
  // The dialog quotes 20 but the reply charges 30, and 30 is what leaves the bag. The server's
  // figure decides, not the displayed price.
  m.Answer("RequestMineBuyEnergy", {{"result", ""}, {"gem", 30}});
  EXPECT_EQ(m.User().GetGem(), 5000 - 30);
  // A purchase adds 50 to the shown counter, 86 + 50 = 136, so bought energy may stand above the
  // 100 at which growth stops.
  EXPECT_EQ(m.tc.Text("Battle/Energy/Text"), "136");
  EXPECT_EQ(m.User().GetMineEnergy(), 86) << "the player state waits for the server's figure";
  EXPECT_FALSE(m.tc.IsShown("Battle/EnergyPop"));
  const auto* td = m.tc.host->sdk.LastCall("OnTDPurchase");
  ASSERT_NE(td, nullptr);
  // The purchase is reported with a quantity of 1 and the 30 gems really charged.
  EXPECT_EQ(td->args, Json::array({"新世界行動力購買", 1.0, 30.0}));
  // A refusal changes nothing; gems that are not a whole number from 0 take nothing.
  for (const Json& bad : {Json{{"result", "鉆石不足"}}, Json{{"result", ""}, {"gem", -40}},
                          Json{{"result", ""}, {"gem", 1.5}}, Json{{"result", ""}, {"gem", "40"}}}) {
    SCOPED_TRACE(bad.dump());
    // Opens the dialog only when it is hidden, so the loop works whether or not the previous reply
    // closed it.
    if (!m.tc.IsShown("Battle/EnergyPop")) {
      ASSERT_TRUE(m.tc.Tap("Battle/Energy/AddBtn"));
    }
    ASSERT_TRUE(m.tc.Tap("Battle/EnergyPop/BuyBtn"));
    m.Answer("RequestMineBuyEnergy", bad);
    EXPECT_EQ(m.User().GetGem(), 5000 - 30);
    // Still 2, one from the entry and one bought above: a bad reply must not use up a purchase of
    // the day.
    EXPECT_EQ(m.Screen().Purchases(), 2);
    EXPECT_EQ(m.tc.Text("Battle/Energy/Text"), "136");
  }
  // Two good purchases raise the count from 2 to the allowance of 4.
  for (int i = 0; i < 2; ++i) {
    if (!m.tc.IsShown("Battle/EnergyPop")) {
      ASSERT_TRUE(m.tc.Tap("Battle/Energy/AddBtn"));
    }
    ASSERT_TRUE(m.tc.Tap("Battle/EnergyPop/BuyBtn"));
    m.Answer("RequestMineBuyEnergy", {{"result", ""}, {"gem", 40}});
  }
  ASSERT_TRUE(m.tc.Tap("Battle/Energy/AddBtn"));
  EXPECT_EQ(m.tc.Text("Battle/EnergyPop/Tip"), "今日剩余購買次數:0/4");
  EXPECT_EQ(m.tc.Text("Battle/EnergyPop/Price"), "40") << "past the allowance the last allowed price";
  const std::size_t sent = m.tc.server->Count("RequestMineBuyEnergy");
  ASSERT_TRUE(m.tc.Tap("Battle/EnergyPop/BuyBtn"));
  EXPECT_EQ(m.tc.LastToast(), "今日購買次數已達上限，請提升VIP等級");
  // The limit is enforced before sending, so the count of requests does not move.
  EXPECT_EQ(m.tc.server->Count("RequestMineBuyEnergy"), sent);
}

TEST(MineMap, PricesAndYieldRules) {
  using client::MineEnergyRules;
  const std::vector<int64_t> cost = {20, 30, 40, 50};
  struct PriceCase {
    int64_t purchases, allowed;
    std::optional<int64_t> price;
  };
  // The price index is the number of purchases, held at the last allowed one. With 5 bought and 2
  // allowed, index 1 gives 30. With 8 bought of 9, index 8 lies past the four prices and there is
  // none; an allowance of 0 has none either.
  for (const PriceCase& k : std::vector<PriceCase>{
           {0, 4, 20}, {1, 4, 30}, {2, 2, 30}, {5, 2, 30}, {0, 0, {}}, {0, 9, 20}, {8, 9, {}}})
    EXPECT_EQ(MineEnergyRules::Price(cost, k.purchases, k.allowed), k.price)
        << k.purchases << "/" << k.allowed;
  // Charged per started hour at the given rate: 3601 s make two hours, so 60, exactly 3600 s make
  // one, so 30, and no time left costs nothing.
  EXPECT_EQ(client::MineSpeedUpPrice(3601, 30), 60);
  EXPECT_EQ(client::MineSpeedUpPrice(3600, 30), 30);
  EXPECT_EQ(client::MineSpeedUpPrice(0, 30), 0);
  // Row 3's lines: [11, 3000, 11, 5000] every 600 s, [50, 2] every 1800 s, [10, 10, 6001, 1] every 3600 s.
  const std::vector<client::MineYieldLine> lines = {
      {{11, 3000, 11, 5000}, 600}, {{50, 2}, 1800}, {{10, 10, 6001, 1}, 3600}};
  using Pairs = std::vector<std::pair<int64_t, int64_t>>;
  // Each interval pays one pair of its line, and the pairs take turns. Six intervals of 600 s give
  // 3000 and 5000 three times each, 24000 in all; two of 1800 s give 4 of id 50; one of 3600 s
  // gives only the first pair.
  EXPECT_EQ(client::MineYield(lines, {0, 0, 0}, 1000, 1000 + 3600), (Pairs{{10, 10}, {11, 24000}, {50, 4}}));
  // The second list names the pair each line starts with. In 7800 s the first line pays 13 times
  // starting at 5000: 7 x 5000 + 6 x 3000 = 53000. The second pays 4 times, a begun interval not
  // counting, and the third pays id 6001, then id 10.
  EXPECT_EQ(client::MineYield(lines, {1, 0, 1}, 1000, 1000 + 7200 + 600),
            (Pairs{{10, 10}, {11, 53000}, {50, 8}, {6001, 1}}));
  EXPECT_TRUE(client::MineYield(lines, {0, 0, 0}, 1000, 999).empty()) << "nothing before the occupation";
  // A line without pairs and a line with an interval of 0 s both yield nothing, so neither leads
  // to a division by zero.
  EXPECT_TRUE(client::MineYield({{{}, 600}, {{50, 2}, 0}}, {0, 0}, 0, 100000).empty());
}

}  // namespace
