// The overlay's dialogs that answer by event: the confirm box, the buy-count and use-count dialogs, and
// the select-award page, played through their buttons with the answers heard as a screen hears them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxDialogs.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"

namespace {

using client::AuxExPanel;
using client::DialogOpening;
using host::Json;

// Every answer of the four dialogs, in the order they were broadcast.
template <class E>
struct Heard {
  // The listener captures this, so a Heard has to stay where it was built: a copy would keep its
  // own empty list while the events still went to the first one.
  explicit Heard(host::EventHub& hub) {
    hub.Listen<E>(owner, [this](const E& e) { answers.push_back(e); });
  }
  std::vector<E> answers;
  // Declared after answers, so it is destroyed first, and the list outlives the Lifetime that the
  // listener was registered with.
  host::Lifetime owner;
};

class Dialogs : public ::testing::Test {
protected:
  AuxExPanel& Overlay() { return world.tc.Get<AuxExPanel>(); }
  client::GameUser& User() { return world.user(); }
  testsupport::TestClient& tc = world.tc;
  gameusertest::World world;
  // Built from world.tc, so it has to stay declared after world. Its paths are relative to AuxEx:
  // "Tip01/Title" here is "AuxEx/Tip01/Title" for the whole scene.
  testsupport::ScopedDriver aux = world.tc.Under("AuxEx");
};

// ---- Confirm box ----

TEST_F(Dialogs, TheConfirmBoxTakesAnyUserdataButNoneAndAnswersEachButtonOnce) {
  Heard<client::CloseTip01Panel> heard(tc.host->hub);
  struct Case {
    const char* button;
    // The answer must carry this back unchanged, which is how a screen recognises its own
    // question. A false is a real value here; only nullopt counts as missing.
    client::DialogUserdata userdata;
    bool ok;
  };
  for (const Case& c : {Case{"ok", false, true}, Case{"cancel", std::string("reset_panel"), false},
                        Case{"ok", std::string("mine_speed_up_3"), true}}) {
    SCOPED_TRACE(c.button);
    // The listener lives across all the cases, so the list is emptied to let each case expect
    // exactly one answer.
    heard.answers.clear();
    const DialogOpening opening = Overlay().OnOpenTip01Panel({"標題", "內容", c.userdata});
    // An opening number of 0 means that the dialog refused to open, so a successful call has to
    // return something else.
    ASSERT_NE(opening, 0u);
    EXPECT_TRUE(aux.IsShown("Tip01"));
    EXPECT_EQ(aux.Text("Tip01/Title"), "標題");
    EXPECT_EQ(aux.Text("Tip01/Content"), "內容");
    ASSERT_TRUE(aux.Tap(std::string("Tip01/") + c.button));
    EXPECT_FALSE(aux.IsShown("Tip01"));
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_EQ(heard.answers[0].okPressed, c.ok);
    EXPECT_EQ(heard.answers[0].userdata, c.userdata);
    EXPECT_EQ(heard.answers[0].opening, opening);
    // The box is closed: a second press of the button (as a late handler call) answers nothing.
    EXPECT_FALSE(aux.Tap(std::string("Tip01/") + c.button));
    // Tap already fails on the hidden button, so the handler is called directly to show that it
    // ignores a press once the box is closed.
    Overlay().OnClickTip01Btn(*aux.Node(std::string("Tip01/") + c.button));
    EXPECT_EQ(heard.answers.size(), 1u);
  }
  // A missing text or userdata opens nothing.
  for (const client::OpenTip01Panel& ask : {client::OpenTip01Panel{"標題", "內容", std::nullopt},
                                            client::OpenTip01Panel{std::nullopt, "內容", true},
                                            client::OpenTip01Panel{"標題", std::nullopt, true}}) {
    // Cleared for each ask, so that the error found below belongs to this ask and not to the one
    // before it.
    tc.host->log.Clear();
    // Sent as an event this time, which also covers the box's subscription; the asks above called
    // the handler directly.
    tc.host->hub.Broadcast(ask);
    EXPECT_FALSE(aux.IsShown("Tip01"));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "OnOpenTip01Panel error"));
  }
  EXPECT_EQ(heard.answers.size(), 1u);  // the last case's answer only
}

TEST_F(Dialogs, AReopenedOrGuideClosedConfirmBoxNeverSendsAStaleAnswer) {
  Heard<client::CloseTip01Panel> heard(tc.host->hub);
  const DialogOpening first = Overlay().OnOpenTip01Panel({"a", "b", std::string("Delete_Friends")});
  // Opened while the first box is still up. The second opening takes over the text and the
  // userdata, and the first question is dropped without an answer.
  const DialogOpening second = Overlay().OnOpenTip01Panel({"c", "d", std::string("next_floor")});
  EXPECT_NE(first, second);
  EXPECT_EQ(aux.Text("Tip01/Title"), "c");
  ASSERT_TRUE(aux.Tap("Tip01/ok"));
  // One answer, for the later opening only.
  ASSERT_EQ(heard.answers.size(), 1u);
  // The opening number is what separates two uses of the one box, so the answer has to carry the
  // later number and not the first.
  EXPECT_EQ(heard.answers[0].opening, second);
  EXPECT_EQ(heard.answers[0].userdata, client::DialogUserdata(std::string("next_floor")));

  // A tutorial step closes the box without an answer; its buttons stay silent afterwards.
  Overlay().OnOpenTip01Panel({"e", "f", true});
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_FALSE(aux.IsShown("Tip01"));
  // The handler is called directly again, because the hidden button takes no taps. The count below
  // stays at 1, the answer given before the tutorial step.
  Overlay().OnClickTip01Btn(*aux.Node("Tip01/ok"));
  EXPECT_EQ(heard.answers.size(), 1u);
}

// ---- Buy-count dialog ----

constexpr int64_t kDrug = client::GameConst::n_energyDrug;
constexpr int64_t kGold = client::GameConst::n_gold;

// The count starts at 1 and each button adds or subtracts 1 or 10. The result is then held to the
// maximum, to what the gold can pay and to at least 1, and it becomes 0 only when not even one can
// be paid.
TEST_F(Dialogs, TheBuyCountDialogSettlesOnTheLargestAffordableCount) {
  struct Case {
    const char* name;
    // A 0 here means that there is no maximum, not that nothing may be bought.
    int64_t maximum;
    int64_t gold;
    bool escalating;  // the price of n is 100 n² rather than 100 n
    std::vector<const char*> buttons;
    int64_t count;
    bool broke;  // the "nothing affordable" line was written
  };
  // With no maximum the taps give 1 + 10 + 10 + 1 = 22, and 1 + 10 + 10 - 10 = 11. A maximum of 3
  // cuts 11 down to 3. With 200 gold at 100 each, 2 is the most. With 1000 gold and the escalating
  // price, 3 costs 900 and 4 would cost 1600, so it settles on 3. With 50 gold even one is too
  // dear, so any button leads to 0.
  const std::vector<Case> cases = {
      {"maximum 3", 3, 100000, false, {"AddTenBtn"}, 3, false},
      {"no maximum", 0, 100000, false, {"AddTenBtn", "AddTenBtn", "AddOneBtn"}, 22, false},
      {"never below 1", 0, 100000, false, {"SubOneBtn", "SubTenBtn"}, 1, false},
      {"ten down", 0, 100000, false, {"AddTenBtn", "AddTenBtn", "SubTenBtn"}, 11, false},
      {"only 2 affordable", 0, 200, false, {"AddTenBtn"}, 2, false},
      {"escalating price", 0, 1000, true, {"AddTenBtn"}, 3, false},
      {"nothing affordable", 0, 0, false, {"AddOneBtn"}, 0, true},
      {"nothing affordable, down", 5, 50, false, {"SubOneBtn"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tc.host->log.Clear();
    User().SaveItem(kGold, c.gold);
    // Copied out so that the price function captures a plain bool by value and does not depend on
    // the loop's case.
    const bool escalating = c.escalating;
    // Built anew for each case, so its list starts empty and needs no clearing.
    Heard<client::BuyPropClick> heard(tc.host->hub);
    const DialogOpening opening = Overlay().OnOpenBuyPropPanel(
        {kDrug,
         [escalating](int64_t n) {
           return std::vector<int64_t>{kGold, escalating ? 100 * n * n : 100 * n};
         },
         "購買體力藥水", c.maximum});
    ASSERT_NE(opening, 0u);
    // The opening shows 1 and the price of 1, affordable or not.
    EXPECT_EQ(aux.Text("BuyProp/Count"), "1");
    // Both price rules give 100 for a count of 1, so one expectation serves every case.
    EXPECT_EQ(aux.Text("BuyProp/Costs/Cost1/Amount"), "100");
    for (const char* b : c.buttons) ASSERT_TRUE(aux.Tap(std::string("BuyProp/") + b));
    EXPECT_EQ(aux.Text("BuyProp/Count"), host::FormatNumber(c.count));
    // Compared with the flag rather than just expected, so the cases that can pay also prove that
    // the line was not written.
    EXPECT_EQ(tc.Logged(host::LogLevel::Error, "購買道具錯誤,材料完全不足不可購買"), c.broke);
    // Confirming is still possible at a count of 0 and is answered as confirmed, so whoever hears
    // the event has to expect a confirmed count of 0.
    ASSERT_TRUE(aux.Tap("BuyProp/ConfirmBtn"));
    ASSERT_EQ(heard.answers.size(), 1u);
    EXPECT_TRUE(heard.answers[0].confirmed);
    EXPECT_EQ(heard.answers[0].itemId, kDrug);
    EXPECT_EQ(heard.answers[0].count, c.count);
    EXPECT_EQ(heard.answers[0].opening, opening);
  }
}

TEST_F(Dialogs, TheBuyCountDialogShowsItsItemAndPriceAndCancelsWithFalse) {
  User().SaveItem(kGold, 100000);
  Heard<client::BuyPropClick> heard(tc.host->hub);
  // The price of two currencies: the cells follow it, the third stays hidden.
  tc.host->hub.Broadcast(
      client::OpenBuyPropPanel{kDrug,
                               [](int64_t n) {
                                 return std::vector<int64_t>{kGold, 50 * n, client::GameConst::n_gem, 2 * n};
                               },
                               "tip", 0});
  ASSERT_TRUE(aux.IsShown("BuyProp"));
  EXPECT_EQ(aux.Text("BuyProp/Tip"), "tip");
  // The 5 comes from the world's starting state; this test sets only the gold.
  EXPECT_EQ(aux.Text("BuyProp/Owned"), "當前擁有:5");
  // Searched for as a part of the text, so that anything written around the name does not matter.
  EXPECT_NE(aux.Text("BuyProp/Name").find("體力藥劑"), std::string::npos) << aux.Text("BuyProp/Name");
  EXPECT_FALSE(aux.IsShown("BuyProp/Icon/Mask"));
  EXPECT_TRUE(aux.IsShown("BuyProp/Costs/Cost1"));
  EXPECT_TRUE(aux.IsShown("BuyProp/Costs/Cost2"));
  EXPECT_FALSE(aux.IsShown("BuyProp/Costs/Cost3"));
  ASSERT_TRUE(aux.Tap("BuyProp/AddOneBtn"));
  // The cells are priced again for the new count of 2: 50 × 2 = 100 of the first currency and 2 ×
  // 2 = 4 of the second.
  EXPECT_EQ(aux.Text("BuyProp/Costs/Cost1/Amount"), "100");
  EXPECT_EQ(aux.Text("BuyProp/Costs/Cost2/Amount"), "4");
  ASSERT_TRUE(aux.Tap("BuyProp/CancelBtn"));
  EXPECT_FALSE(aux.IsShown("BuyProp"));
  ASSERT_EQ(heard.answers.size(), 1u);
  EXPECT_FALSE(heard.answers[0].confirmed);
  // A cancel leaves the item and the count empty, so a listener has to look at confirmed before it
  // reads either of them.
  EXPECT_EQ(heard.answers[0].itemId, std::nullopt);
  EXPECT_EQ(heard.answers[0].count, std::nullopt);
}

TEST_F(Dialogs, TheBuyCountDialogRefusesAMissingItemOrPriceAndAPriceOfTooManyPairs) {
  struct Case {
    client::OpenBuyPropPanel ask;
    const char* line;
  };
  // A price is a flat list of item and amount pairs, and the dialog has three cost cells. Eight
  // numbers make four pairs, one too many, and three numbers leave the last item without an
  // amount; both are refused with the same line.
  const std::vector<Case> cases = {
      {{std::nullopt,
        [](int64_t) {
          return std::vector<int64_t>{kGold, 1};
        },
        "", 0},
       "OnOpenBuyPropPanel error,id is nil"},
      {{kDrug, nullptr, "", 0}, "OnOpenBuyPropPanel error,func is nil"},
      {{kDrug, [](int64_t) { return std::vector<int64_t>{10, 1, 11, 1, 12, 1, 13, 1}; }, "", 0},
       "OnOpenBuyPropPanel error,the price"},
      {{kDrug,
        [](int64_t) {
          return std::vector<int64_t>{10, 1, 11};
        },
        "", 0},
       "OnOpenBuyPropPanel error,the price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    tc.host->log.Clear();
    // Each refusal returns 0 and leaves the dialog hidden, so a caller can tell it from a real
    // opening.
    EXPECT_EQ(Overlay().OnOpenBuyPropPanel(c.ask), 0u);
    EXPECT_FALSE(aux.IsShown("BuyProp"));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
  }
}

// ---- Use-count dialog ----

TEST_F(Dialogs, TheUseCountDialogClampsToWhatIsOwnedAndItsBackdropAnswersNothing) {
  Heard<client::BatchUseBtnClick> heard(tc.host->hub);
  struct Case {
    int64_t owned;
    const char* opens;
    std::vector<const char*> buttons;
    const char* count;
  };
  // With 5 owned, ten more makes 11, which is cut to 5, and two single steps down give 3. With 30
  // owned the count runs 11, 21, then 31 cut to 30, where a further tap leaves it. With none owned
  // the dialog opens at 0, but the first tap in either direction brings it to 1.
  const std::vector<Case> cases = {
      {0, "0", {"AddOneBtn"}, "1"},  // owning none: the count still never drops below 1
      {0, "0", {"SubTenBtn"}, "1"},
      {5, "1", {"AddTenBtn"}, "5"},
      {5, "1", {"AddTenBtn", "SubOneBtn", "SubOneBtn"}, "3"},
      {30, "1", {"AddTenBtn", "AddTenBtn", "AddTenBtn", "AddTenBtn"}, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned);
    User().SaveItem(kDrug, c.owned);
    tc.host->hub.Broadcast(client::OpenBatchUsePanel{kDrug});
    ASSERT_TRUE(aux.IsShown("BatchUse"));
    EXPECT_EQ(aux.Text("BatchUse/Owned"), "當前擁有:" + host::FormatNumber(c.owned));
    EXPECT_EQ(aux.Text("BatchUse/Count"), c.opens);
    for (const char* b : c.buttons) ASSERT_TRUE(aux.Tap(std::string("BatchUse/") + b));
    EXPECT_EQ(aux.Text("BatchUse/Count"), c.count);
    // The backdrop closes the dialog silently, unlike the cancel button further down, which does
    // answer.
    ASSERT_TRUE(aux.Tap("BatchUse/Backdrop"));
    EXPECT_FALSE(aux.IsShown("BatchUse"));
  }
  // The listener has heard every case above, so an empty list shows that none of the backdrop taps
  // sent an answer.
  EXPECT_TRUE(heard.answers.empty());

  User().SaveItem(kDrug, 5);
  const DialogOpening opening = Overlay().OnOpenBatchUsePanel(kDrug);
  ASSERT_TRUE(aux.Tap("BatchUse/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("BatchUse/ConfirmBtn"));
  // Opened a second time so that the cancel belongs to a different opening than the confirm; the
  // two answers are told apart by that number below.
  Overlay().OnOpenBatchUsePanel(kDrug);
  ASSERT_TRUE(aux.Tap("BatchUse/CancelBtn"));
  ASSERT_EQ(heard.answers.size(), 2u);
  EXPECT_TRUE(heard.answers[0].confirmed);
  EXPECT_EQ(heard.answers[0].itemId, kDrug);
  EXPECT_EQ(heard.answers[0].count, 2);
  EXPECT_EQ(heard.answers[0].opening, opening);
  EXPECT_FALSE(heard.answers[1].confirmed);
  EXPECT_NE(heard.answers[1].opening, opening);

  tc.host->log.Clear();
  EXPECT_EQ(Overlay().OnOpenBatchUsePanel(std::nullopt), 0u);
  EXPECT_FALSE(aux.IsShown("BatchUse"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "OnOpenBatchUsePanel error,id is nil"));
}

// ---- Select-award page ----

Json Choices(int n) {
  // Only six ids are listed, so n must not exceed 6. With n at 3 the awards are 50010, 50020 and
  // 50210, in that order.
  static const int64_t ids[] = {50010, 50020, 50210, 60010, 10011, 21010};
  Json list = Json::array();
  for (int i = 0; i < n; ++i) list.push_back({{"id", ids[i]}, {"count", 1}, {"hid", 0}});
  return list;
}

TEST_F(Dialogs, TheSelectAwardPagePicksOneAwardAndHowManyOfIt) {
  Heard<client::SelectClick> heard(tc.host->hub);
  constexpr int64_t kToken = 6001;  // the count item: 5 owned
  const DialogOpening opening = Overlay().ShowSelectPage(Choices(3), kToken);
  ASSERT_TRUE(aux.IsShown("SelectAwards"));
  EXPECT_TRUE(aux.IsShown("SelectAwards/Counter"));
  EXPECT_EQ(aux.Text("SelectAwards/Title"), "從以下獎勵中選取一個");
  // Fetches the cell on each call instead of keeping a pointer. The index starts at 0, as it does
  // for SetSelect.
  auto cell = [&](std::size_t i) { return aux.Node("SelectAwards/List/Content")->GetChild(i); };
  ASSERT_EQ(aux.Node("SelectAwards/List/Content")->childCount(), 3u);

  // Count buttons and the confirm do nothing useful before a pick.
  ASSERT_TRUE(aux.Tap("SelectAwards/Counter/AddOneBtn"));
  // With nothing picked the add button leaves the count at 1, although five of the count item are
  // owned.
  EXPECT_EQ(aux.Text("SelectAwards/Counter/Count"), "1");
  ASSERT_TRUE(aux.Tap("SelectAwards/ConfirmBtn"));
  EXPECT_EQ(tc.LastToast(), "請選擇一項獎勵");
  // A confirm without a pick gives only the toast; the page stays open and no answer is sent, as
  // the single answer counted further down confirms.
  EXPECT_TRUE(aux.IsShown("SelectAwards"));

  Overlay().SetSelect(1);
  EXPECT_TRUE(cell(1)->Find("Tick")->activeSelf());
  // A find from the end that is limited to position 0 tests that the title starts with this text;
  // the award's name follows it.
  EXPECT_EQ(aux.Text("SelectAwards/Title").rfind("當前選中: ", 0), 0u);
  // The count is capped by the count item, and the next pick keeps it.
  struct Step {
    const char* button;
    const char* count;
  };
  // From 1, ten more is cut to the 5 owned, one less gives 4, ten less stops at 1, and one more
  // gives 2. The steps build on each other, so their order matters.
  for (const Step& st :
       {Step{"AddTenBtn", "5"}, Step{"SubOneBtn", "4"}, Step{"SubTenBtn", "1"}, Step{"AddOneBtn", "2"}}) {
    ASSERT_TRUE(aux.Tap(std::string("SelectAwards/Counter/") + st.button));
    EXPECT_EQ(aux.Text("SelectAwards/Counter/Count"), st.count) << st.button;
  }
  const std::string title = aux.Text("SelectAwards/Title");
  Overlay().SetSelect(1);  // the same award again: nothing changes
  EXPECT_EQ(aux.Text("SelectAwards/Title"), title);
  Overlay().SetSelect(2);
  EXPECT_FALSE(cell(1)->Find("Tick")->activeSelf());
  EXPECT_TRUE(cell(2)->Find("Tick")->activeSelf());
  ASSERT_TRUE(aux.Tap("SelectAwards/ConfirmBtn"));
  EXPECT_FALSE(aux.IsShown("SelectAwards"));
  ASSERT_EQ(heard.answers.size(), 1u);
  EXPECT_EQ(heard.answers[0].awardId, 50210);
  EXPECT_EQ(heard.answers[0].count, 2);
  // Positions in the answer count from 1, so the pick at index 2 is reported as 3. The count of 2
  // was set while the award at index 1 was picked.
  EXPECT_EQ(heard.answers[0].position, 3);
  EXPECT_EQ(heard.answers[0].opening, opening);

  // Owning none of the count item: the count stays 1.
  User().SaveItem(kToken, 0);
  Overlay().ShowSelectPage(Choices(2), kToken);
  Overlay().SetSelect(0);
  ASSERT_TRUE(aux.Tap("SelectAwards/Counter/AddTenBtn"));
  EXPECT_EQ(aux.Text("SelectAwards/Counter/Count"), "1");
  // A get-way jump closes the page without an answer.
  tc.host->hub.Broadcast(client::GoGetHero{});
  EXPECT_FALSE(aux.IsShown("SelectAwards"));
  EXPECT_EQ(heard.answers.size(), 1u);
  // Without a count item there is no count to pick; an empty list opens nothing.
  Overlay().ShowSelectPage(Choices(2));
  EXPECT_FALSE(aux.IsShown("SelectAwards/Counter"));
  // Closes the page first, so that the check after the refused empty list starts from a hidden
  // page.
  ASSERT_TRUE(aux.Tap("SelectAwards/Backdrop"));
  tc.host->log.Clear();
  EXPECT_EQ(Overlay().ShowSelectPage(Json::array()), 0u);
  EXPECT_FALSE(aux.IsShown("SelectAwards"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "沒有可選的獎勵"));
}

TEST_F(Dialogs, TheSelectAwardArrowsShowWhatLiesBeyondTheFourInView) {
  Overlay().ShowSelectPage(Choices(4));
  EXPECT_FALSE(aux.IsShown("SelectAwards/LeftArrow"));
  EXPECT_FALSE(aux.IsShown("SelectAwards/RightArrow"));
  Overlay().ShowSelectPage(Choices(5));
  EXPECT_FALSE(aux.IsShown("SelectAwards/LeftArrow"));
  EXPECT_TRUE(aux.IsShown("SelectAwards/RightArrow"));
  // The scroll is sent through the scene, which takes the full path with AuxEx in front. A value
  // of 1 is the far end, where only the left arrow has something to point at.
  ASSERT_TRUE(tc.host->scene.Scroll("AuxEx/SelectAwards/List", 1));
  EXPECT_TRUE(aux.IsShown("SelectAwards/LeftArrow"));
  EXPECT_FALSE(aux.IsShown("SelectAwards/RightArrow"));
  ASSERT_TRUE(tc.host->scene.Scroll("AuxEx/SelectAwards/List", 0.5));
  EXPECT_TRUE(aux.IsShown("SelectAwards/LeftArrow"));
  EXPECT_TRUE(aux.IsShown("SelectAwards/RightArrow"));
  // Fewer awards than cells made before: the surplus cells are hidden.
  Overlay().ShowSelectPage(Choices(2));
  auto* content = aux.Node("SelectAwards/List/Content");
  // The five cells made for the longer list are kept and reused. Only the first two are shown now,
  // so index 2 is the first surplus one.
  ASSERT_EQ(content->childCount(), 5u);
  EXPECT_FALSE(content->GetChild(2)->activeSelf());
  // A finger on a cell picks it.
  ASSERT_TRUE(aux.Tap("SelectAwards/List/Content/Cell"));
  EXPECT_TRUE(content->GetChild(0)->Find("Tick")->activeSelf());
}

}  // namespace
