// The new-hero reveal and the promotion page on the simulated clock, as the summon screen opens them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/EventHub.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::RevealHero;
using testsupport::TestClient;

// The second field stays empty, so a hero built here carries an id alone. The promotion test fills
// that field itself.
RevealHero H(int64_t id) { return RevealHero{id, std::nullopt}; }

// The models are named after these ids: 50010 must show up in a showcase as "hero50010", and the
// tests compare that string.
constexpr int64_t kGreen = 50010, kPurple = 50210, kGold = 60010, kRed = 80010;

// Each test logs in, opens a page straight through the panel, then drives it with taps and clock
// steps. Both event kinds go into one list in arrival order, so a test can check that the close is
// raised before the summon that follows it, as well as how often each occurs.
struct Reveal : ::testing::Test {
  TestClient tc;
  client::AuxExPanel* aux = nullptr;
  client::GameUser* user = nullptr;
  std::vector<std::string> events;
  // Passed to both Listen calls. Members are destroyed in reverse order, so this goes before the
  // list the handlers write to and before the client through which the hub is reached. Keep it
  // below them.
  host::Lifetime owner;

  void SetUp() override {
    testsupport::LogInWith(tc);
    aux = &tc.Get<client::AuxExPanel>();
    user = &tc.Get<client::GameUser>();
    tc.host->hub.Listen<client::GetHeroHide>(owner, [this](const auto&) { events.push_back("hide"); });
    // Written as kind, then cost, with "-" when the event carries no cost: "again 1 -" for the
    // basic summon, "again 2 3000" for the middle one paid in gems.
    tc.host->hub.Listen<client::GetHeroAgain>(owner, [this](const client::GetHeroAgain& e) {
      events.push_back("again " + std::to_string(e.kind) + " " + (e.cost ? std::to_string(*e.cost) : "-"));
    });
  }
  // Takes a path below the reveal page only. The promotion page has another root, so paths to it
  // are written in full.
  host::Node* Node(std::string_view path) {
    return tc.host->scene.Resolve("AuxEx/GetNewHero/" + std::string(path));
  }
  // The bundle name of the model a showcase node holds, "" when it holds none.
  std::string Model(std::string_view path) {
    // Only the first child is read, and visibility plays no part, so a model is still found while
    // its page is hidden. A path that resolves to nothing gives "" as well.
    host::Node* n = tc.host->scene.Resolve(std::string(path));
    return n && n->childCount() > 0 ? n->GetChild(0)->name : "";
  }
};

// Together the rows fix the rule: kind 1 costs one small token. Kind 2 costs one middle token if
// there is one, otherwise gems, 1500 with flag 0 and 3000 with flag 1. So 1499 gems at flag 0
// leaves the button grey, while 3000 at flag 1 pays exactly. Without a kind there is no summon
// block, whatever is owned.
TEST_F(Reveal, TheSingleRevealPricesTheSummonAgainByKindAndGreysWhatCannotBePaid) {
  struct Case {
    std::string what;
    std::optional<int64_t> kind;
    int64_t priceFlag, smallTokens, middleTokens, gems;
    bool summon, enabled, half;
    std::string price, owned;
  };
  const Case cases[] = {
      {"basic, no token", 1, 0, 0, 0, 0, true, false, false, "1", "擁有: 0"},
      {"basic with tokens", 1, 0, 3, 0, 0, true, true, false, "1", "擁有: 3"},
      {"middle with a token", 2, 1, 0, 2, 0, true, true, false, "1", "擁有: 2"},
      {"middle at half price, one gem short", 2, 0, 0, 0, 1499, true, false, true, "1500", "擁有: 1499"},
      {"middle at full price", 2, 1, 0, 0, 3000, true, true, false, "3000", "擁有: 3000"},
      {"not repeatable", std::nullopt, 0, 5, 5, 5000, false, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three balances are written for each row, zeros included, so nothing left from the row
    // before can pay for this one.
    user->SaveItem(client::LottoPropId::small, c.smallTokens);
    user->SaveItem(client::LottoPropId::middle, c.middleTokens);
    user->SaveItem(client::GameConst::n_gem, c.gems);
    aux->ShowGetNewHero({H(kGreen)}, c.kind, c.priceFlag);
    ASSERT_TRUE(tc.IsShown("AuxEx/GetNewHero/Single"));
    EXPECT_EQ(tc.IsShown("AuxEx/GetNewHero/Single/Summon"), c.summon);
    EXPECT_EQ(tc.IsShown("AuxEx/GetNewHero/Single/BackBtn"), !c.summon);
    EXPECT_EQ(Model("AuxEx/GetNewHero/Single/Showcase"), "hero50010");
    if (c.summon) {
      // The tap is both the check and the action. When it lands, the reveal closes and the summon
      // event follows, so there is no page left to read and the row ends here. Price, owned count
      // and half mark are therefore compared only on rows whose button refuses the tap.
      EXPECT_EQ(static_cast<bool>(tc.Tap("AuxEx/GetNewHero/Single/Summon/AgainBtn")), c.enabled);
      if (c.enabled) {
        EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
        continue;
      }
      EXPECT_TRUE(Node("Single/Summon/AgainBtn")->grey);
      EXPECT_EQ(tc.IsShown("AuxEx/GetNewHero/Single/Summon/HalfMark"), c.half);
      EXPECT_EQ(tc.Text("AuxEx/GetNewHero/Single/Summon/Price"), c.price);
      EXPECT_EQ(tc.Text("AuxEx/GetNewHero/Single/Summon/Owned"), c.owned);
    }
    // The page has two back buttons, one inside the summon block and one outside it, and the row's
    // summon flag decides which is on screen.
    ASSERT_TRUE(
        tc.Tap(c.summon ? "AuxEx/GetNewHero/Single/Summon/BackBtn" : "AuxEx/GetNewHero/Single/BackBtn"));
    EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
    // Closing must also take the model out of the showcase, not just hide the page.
    EXPECT_EQ(Model("AuxEx/GetNewHero/Single/Showcase"), "");
  }
  // Every close raised "Get_Hero_Hide"; each summon again after it, once.
  EXPECT_EQ(events, (std::vector<std::string>{"hide", "hide", "again 1 -", "hide", "again 2 0", "hide",
                                              "hide", "again 2 3000", "hide"}));
}

TEST_F(Reveal, PopsOpenFromGoldOrFromPurpleInTheGuidedSummonAndATapGoesBack) {
  struct Case {
    int64_t id, priceFlag;
    bool pop;
  };
  // Purple appears twice with only the flag changed: -1 pops, 0 does not. Green with -1 shows that
  // the flag alone is not enough, and gold with 0 that gold does not need it.
  const Case cases[] = {{kPurple, -1, true}, {kPurple, 0, false}, {kGold, 0, true}, {kGreen, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    aux->ShowGetNewHero({H(c.id)}, 2, c.priceFlag);
    EXPECT_EQ(tc.IsShown("AuxEx/GetNewHero/Pop"), c.pop);
    EXPECT_EQ(tc.IsShown("AuxEx/GetNewHero/Single"), !c.pop);
    if (c.pop) {
      ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Pop"));
      EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero/Single"));
    }
    // Closes the page through the panel, so the next row starts from a closed reveal whether or
    // not this one popped.
    aux->HideGetNewHero();
  }
  // A red hero's pop shows the red title effect only.
  aux->ShowGetNewHero({H(kRed)});
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero/Pop/Title/Effect3"));
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero/Pop/Title/Effect1"));
}

TEST_F(Reveal, TheTenHeroRevealTicksPausesOnAPopFastForwardsAndCloses) {
  std::vector<RevealHero> ten(10, H(kGreen));
  // Index 3 is the fourth hero and fills Cell4; index 8 fills Cell9. The first gold one meets the
  // normal pace, the second the fast-forward.
  ten[3] = H(kGold);
  ten[8] = H(kGold);
  aux->ShowGetNewHero(ten, 2, 1);
  ASSERT_TRUE(tc.IsShown("AuxEx/GetNewHero/Multiple"));
  auto revealed = [&] {
    int n = 0;
    for (int i = 1; i <= 10; ++i)
      if (!Model("AuxEx/GetNewHero/Multiple/Cells/Cell" + std::to_string(i) + "/Showcase").empty()) ++n;
    return n;
  };
  // Heroes appear about half a second apart, so 1.05 s covers two of them, with 0.05 s to spare
  // against landing right on a step.
  tc.Advance(1.05);
  EXPECT_EQ(revealed(), 2);
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Multiple"));  // before the third: nothing
  EXPECT_EQ(revealed(), 2);
  tc.Advance(1.0);
  // The gold fourth hero pauses the reveal on its pop.
  EXPECT_EQ(revealed(), 4);
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero/Pop"));
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero/Multiple"));
  // Long enough for four more heroes at the normal pace, so an unchanged count proves that the pop
  // holds the reveal.
  tc.Advance(2.0);
  EXPECT_EQ(revealed(), 4);
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Pop"));
  // Closing the pop resumes the normal pace, and one more step brings the fifth hero.
  tc.Advance(0.55);
  EXPECT_EQ(revealed(), 5);
  // Fast-forward: the rest one by one, no pop for the second gold hero, taps ignored meanwhile.
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Multiple"));
  EXPECT_FALSE(tc.Tap("AuxEx/GetNewHero/Multiple"));
  // Five heroes are left, which would take 2.5 s at the normal pace.
  tc.Advance(0.5);
  EXPECT_EQ(revealed(), 10);
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero/Pop"));
  // Neither the pop nor the fast-forward counts as a close. The hide event comes only with the tap
  // after the tenth hero.
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Multiple"));
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
  EXPECT_EQ(events, std::vector<std::string>{"hide"});
  EXPECT_EQ(revealed(), 0);
}

TEST_F(Reveal, TwoHeroesUseTheirCellsAndTheLastTapCloses) {
  aux->ShowGetNewHero({H(kGreen), H(kPurple)});
  tc.Advance(1.05);
  EXPECT_EQ(Model("AuxEx/GetNewHero/Multiple/Cells/Cell2/Showcase"), "hero50210");
  // Time for several more steps, yet the third cell stays empty because the list holds two heroes.
  tc.Advance(3);
  EXPECT_EQ(Model("AuxEx/GetNewHero/Multiple/Cells/Cell3/Showcase"), "");
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Multiple"));
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
  // An empty list only writes its line.
  aux->ShowGetNewHero({});
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "error: 可展示英雄長度為 0"));
}

TEST_F(Reveal, ThePromotionShowsTheOldLookThenTheNewAndClosesFromTwoAndAHalfSeconds) {
  // The page is given 90020 but starts with the model of 90010. The new model has replaced it by
  // 1.05 s.
  aux->ShowPromoteHero(RevealHero{90020, 1});
  EXPECT_EQ(Model("AuxEx/PromoteHero/Showcase"), "hero90010");
  tc.Advance(1.05);
  EXPECT_EQ(Model("AuxEx/PromoteHero/Showcase"), "hero90020");
  EXPECT_FALSE(tc.Tap("AuxEx/PromoteHero/Backdrop"));
  // Brings the clock to 2.55 s after opening, just past the point from which the backdrop takes a
  // tap. At 1.05 s it still refused one.
  tc.Advance(1.5);
  ASSERT_TRUE(tc.Tap("AuxEx/PromoteHero/Backdrop"));
  EXPECT_FALSE(tc.IsShown("AuxEx/PromoteHero"));
  EXPECT_EQ(Model("AuxEx/PromoteHero/Showcase"), "");
  // The tutorial's start leaves a promotion open.
  aux->ShowPromoteHero(RevealHero{kGold, 1});
  tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  EXPECT_TRUE(tc.IsShown("AuxEx/PromoteHero"));
  EXPECT_TRUE(tc.IsShown("AuxEx/PromoteHero/Particles/Q4"));
}

}  // namespace

namespace {

TEST_F(Reveal, TheHeroPopupHidesTheShowcaseAndAWhereToGetJumpClosesTheReveal) {
  aux->ShowGetNewHero({H(kGreen)}, 1);
  ASSERT_TRUE(tc.Tap("AuxEx/GetNewHero/Single/ViewBtn"));
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero/Single/Showcase"));
  // Closing the popup brings the showcase back, and the reveal itself stays open throughout.
  tc.host->hub.Broadcast(client::CloseHeroInfoPanel{});
  EXPECT_TRUE(tc.IsShown("AuxEx/GetNewHero/Single/Showcase"));
  tc.host->hub.Broadcast(client::GoGetHero{});
  EXPECT_FALSE(tc.IsShown("AuxEx/GetNewHero"));
  EXPECT_EQ(events, std::vector<std::string>{"hide"});
  // Once closed, a late jump closes nothing again.
  tc.host->hub.Broadcast(client::GoGetHero{});
  EXPECT_EQ(events, std::vector<std::string>{"hide"});
}

}  // namespace
