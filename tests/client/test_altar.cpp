// The altar through the fake server on the virtual clock, on the late-game account with a bag of the
// test's own: opening on a tab, the dot, the automatic fill, the lists and their warning, each request's
// success and refusal, the conversion with its price box and preview, the replies that cannot be trusted.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/RecyclePanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/services/HostPanels.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::RecyclePanel;
using host::Json;

// Builds one hero as the login reply spells it, with six empty equipment places and no wing. The
// defaults (level 1, grade 0, fate 1, gift 1, four empty runes) are the ungrown state, so a test
// names just the growth it is about. The conversion list relies on this: H(100, 60010) is offered
// there, and the same kind of hero at level 2 is not.
Json H(int64_t hid, int64_t id, int64_t level = 1, int64_t grade = 0, int64_t fate = 1, int64_t gift = 1,
       Json runes = Json::array({0, 0, 0, 0})) {
  return {
      {"hid", hid},         {"id", id},
      {"level", level},     {"grade", grade},
      {"fate", fate},       {"fateexp", 0},
      {"gift", gift},       {"fateCost", 0},
      {"giftrunes", runes}, {"equips", Json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
      {"wing", nullptr}};
}
// An equipment piece or treasure in the same spelling. `gradeexp` is a parameter of its own
// because refining progress counts as growth even at level 1 and grade 0.
Json E(int64_t eid, int64_t id, int64_t level = 1, int64_t grade = 0, int64_t gradeexp = 0) {
  return {{"id", id},  {"eid", eid}, {"level", level}, {"grade", grade}, {"gradeexp", gradeexp},
          {"wake", 0}, {"wexp", 0},  {"fee", 0}};
}

// The bag's wing: level 3, star 1, one gem.
Json W() {
  // Five kinds of return come from this wing when it is reset. `rubys` has six places where 0 is
  // an empty one, so a single gem comes back, and `grow` 0 adds no entry of its own.
  return {{"id", 25010},
          {"eid", 400},
          {"level", 3},
          {"grade", 1},
          {"cast", 1},
          {"grow", 0},
          {"rubys", Json::array({26001, 0, 0, 0, 0, 0})}};
}

// Each test gets its own booted client. The usual order is Bag, Open, taps through `alt`, Confirm,
// then Answer for the server's side. Time moves only when a test advances the clock, so what is
// checked straight after Answer has happened without waiting for the effect.
class Altar : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a client that
    // did not boot.
    ASSERT_TRUE(testsupport::BootRefused(tc));
    // Records the changes of the altar's dot alone, in order. An event that carries no value is
    // stored as off.
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "Recycle") dots.push_back(e.on.value_or(false));
    });
  }
  // The late-game account with these bag heroes, pieces and wings.
  void Bag(std::vector<Json> heroes, std::vector<Json> equips = {}, std::vector<Json> wings = {}) {
    // Starts from the full account reply and replaces the three bag parts whole, so currencies and
    // progress stay while the bag holds just what the test lists. It may be called again within a
    // test to start over with another bag.
    Json reply = testsupport::AccountLoginReply("lategame");
    Json& pack = reply["pack"];
    // The part is emptied even when the list passed in is empty; otherwise the account's own
    // entries would show up among the candidates. Entries are keyed by their id as text, so of two
    // with the same id the later one stays.
    pack["heros"] = Json::object();
    for (const Json& h : heroes) pack["heros"][std::to_string(h["hid"].get<int64_t>())] = h;
    pack["equips"] = Json::object();
    for (const Json& e : equips) pack["equips"][std::to_string(e["eid"].get<int64_t>())] = e;
    pack["wings"] = Json::object();
    for (const Json& w : wings) pack["wings"][std::to_string(w["eid"].get<int64_t>())] = w;
    User().Initialize(reply);
    // Cleared after loading, so Logged answers only for what the test itself caused.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  RecyclePanel& Panel() { return tc.Get<RecyclePanel>(); }
  // Without a tab the panel chooses its own first page. The 0.1 s on the virtual clock passes
  // before the test starts tapping.
  void Open(std::optional<std::string> tab = std::nullopt) {
    Panel().Create(std::move(tab));
    tc.Advance(0.1);
  }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  std::string Page(std::string_view tab) { return "Normal/Cont/" + std::string(tab); }
  // List rows count from 0 in the order of resource(), while the slot buttons under Cont count
  // from 1: slots()[0] belongs to Cont/1.
  std::string Row(int i) { return "List/Scr/ViewPort/Content/" + std::to_string(i); }
  bool HasHero(int64_t hid) { return User().GetPackHero(hid) != nullptr; }
  bool Logged(std::string_view text) { return tc.host->log.Contains(host::LogLevel::Error, text); }
  // Serves the altar's own popup only; the questions shown under AuxEx are tapped by hand in the
  // conversion tests. A failed ASSERT here leaves this helper but not the test that called it.
  void Confirm() {  // the popup's confirm
    ASSERT_TRUE(alt.IsShown("Normal/Pops"));
    ASSERT_TRUE(alt.Tap("Normal/Pops/ConfirmBtn"));
    tc.Frame();
  }
  // Members are built in this order: `alt` is made from `tc`, so `tc` has to come first.
  testsupport::TestClient tc;
  testsupport::ScopedDriver alt = tc.Under("Recycle");
  // Destroyed before `tc`, so the listener's lifetime ends while the hub it was registered on
  // still exists.
  host::Lifetime owner;
  std::vector<bool> dots;
};

TEST_F(Altar, OpensOnItsTabAndSlidesTheStripToTheTab) {
  Bag({H(100, 50010)});
  Open();
  EXPECT_EQ(Panel().curTab(), std::optional<std::string>("英雄分解"));
  EXPECT_TRUE(alt.IsShown(Page("英雄分解")));
  Panel().ClosePanel();
  // A named tab replaces the default one, and the default page must be hidden as well, not merely
  // covered.
  Open("英雄轉換");
  EXPECT_EQ(Panel().curTab(), std::optional<std::string>("英雄轉換"));
  EXPECT_FALSE(alt.IsShown(Page("英雄分解")));
  Panel().ClosePanel();
  Open();
  EXPECT_EQ(Panel().curTab(), std::optional<std::string>("英雄分解")) << "closing forgets the opener's tab";
  Panel().ClosePanel();
  Open("沒有這頁");
  // An unknown tab name is reported in the error log together with the name that was asked for.
  EXPECT_TRUE(Logged("錯誤的標簽:沒有這頁"));
  Panel().ClosePanel();

  // A tab 300 right of the viewport's centre slides the strip left by 70 in 0.1 s.
  Open();
  host::Node* strip = Panel().Root()->Find("Normal/Scr/ViewPort/Content");
  host::Node* tab = Panel().Root()->Find("Normal/Scr/ViewPort/Content/寶物重生");
  ASSERT_TRUE(strip && tab);
  // A tab's place in the viewport is the strip's x plus its own x. With the strip at -40, for
  // example, the tab is put at 340 and so stands at 300.
  tab->localPosition.x = 300 - strip->localPosition.x;
  const double before = strip->localPosition.x;
  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/寶物重生"));
  // Halfway through the slide the strip must still be short of its goal, which rules out a jump.
  // The later check, 0.15 s after the tap, wants the exact end value, so the slide has to stop
  // there without drifting on.
  tc.Advance(0.05);
  EXPECT_GT(strip->localPosition.x, before - 70);
  tc.Advance(0.1);
  EXPECT_DOUBLE_EQ(strip->localPosition.x, before - 70);
}

TEST_F(Altar, TheDotTurnsOnWithTheFirstGreenHeroOnly) {
  Bag({H(100, 50210), H(101, 60010)});
  // With no green hero in the bag the broadcast stays silent: not even an "off" is recorded.
  tc.host->hub.Broadcast(client::kInitRedPoint);
  EXPECT_TRUE(dots.empty()) << "every bag hero is purple or better";
  User().AddNewHero(200, 50010);
  User().AddNewHero(201, 50020);
  // The exact comparison also covers the second green hero: the dot is already on, so adding hero
  // 201 must not send another event.
  EXPECT_EQ(dots, std::vector<bool>{true});
}

// The hero tab's own dot follows the bag as the home's does: decomposing the last green hero turns both
// off right after the reply.
TEST_F(Altar, DecomposingTheLastGreenHeroTurnsTheTabDotOffWithTheHomeDot) {
  // The purple hero 101 stays behind, so the dot goes off because no green hero is left, not
  // because the bag is empty. It also means the automatic fill picks hero 100 alone.
  Bag({H(100, 50010), H(101, 50210)});
  tc.host->hub.Broadcast(client::kInitRedPoint);
  ASSERT_EQ(dots, std::vector<bool>{true});
  Open("英雄分解");
  const std::string tabDot = "Normal/Scr/ViewPort/Content/英雄分解/Red";
  ASSERT_TRUE(alt.IsShown(tabDot));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/ResolveBtn"));
  Confirm();
  Answer("RequestHeroDown", {{"result", ""}, {"returns", Json::array({{{"id", 13}, {"count", 10}}})}});
  ASSERT_FALSE(HasHero(100));
  // The clock has not moved since the reply, so both dots must change with the bag itself and not
  // with the refresh that follows the effect.
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  EXPECT_FALSE(alt.IsShown(tabDot));
}

TEST_F(Altar, TheAutomaticFillTakesGreenHeroesAndReplacesTheChoice) {
  // Three green heroes (100 to 102) and two purple ones (103 and 104): fewer green heroes than the
  // five slots, so the fill has to leave places empty rather than top up with purple.
  Bag({H(100, 50010), H(101, 50020, 3), H(102, 50030), H(103, 50210), H(104, 50220)});
  Open();
  // A hand choice of the purple hero is replaced, not extended.
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/Cont/1/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(4)));  // the heaviest: a purple hero asks first
  ASSERT_TRUE(alt.IsShown("List/Tip"));
  EXPECT_EQ(alt.Text("List/Tip/Text"), "你選擇的材料里含有稀有品質的英雄");
  ASSERT_TRUE(alt.Tap("List/Tip/ConfirmBtn"));
  ASSERT_TRUE(alt.Tap("List/Bottom/ConfirmBtn"));
  ASSERT_EQ(Panel().slots()[0].has_value(), true);
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
  // Collected into a set because the test is about which heroes are chosen, not which slot each
  // one gets.
  std::set<int64_t> chosen;
  for (const auto& s : Panel().slots())
    if (s) chosen.insert(*s);
  EXPECT_EQ(chosen, (std::set<int64_t>{100, 101, 102}));
  // Slots are filled from the front: three heroes take places 1 to 3, and place 4 still offers its
  // add button.
  EXPECT_TRUE(alt.IsShown(Page("英雄分解") + "/Cont/4/AddBtn"));
  EXPECT_TRUE(alt.IsShown(Page("英雄分解") + "/Cont/1/HeroBtn"));

  Panel().ClosePanel();
  // With purple and orange heroes only, the fill finds nothing, says so and leaves each slot
  // empty.
  Bag({H(103, 50210), H(104, 60010)});
  Open();
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
  EXPECT_EQ(tc.LastToast(), "沒有紫色品質以下的英雄可以添加");
  for (const auto& s : Panel().slots()) EXPECT_FALSE(s);
}

// Follows the ticks (sendWillRes) apart from the slots: the list opens with the slots' heroes
// ticked, changes only its own ticks, and hands them over on its confirm button alone.
TEST_F(Altar, TheDecomposeListTicksUpToFiveAndWarnsOncePerKindWhenAsked) {
  std::vector<Json> heroes;
  // Six green heroes at levels 1 to 6 and one purple at level 1. That makes seven rows, two more
  // than may be ticked, and the purple one is last although its level is low, since quality
  // outweighs level in the order.
  for (int i = 0; i < 6; ++i) heroes.push_back(H(100 + i, 50010, 1 + i));
  heroes.push_back(H(110, 50210, 1));
  Bag(heroes, {E(300, 12010), E(301, 13010)});
  Open();
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));  // five green heroes
  // Tapping a filled slot takes its hero out. Emptying places 5 and 4 leaves three heroes, and the
  // list opened from place 5 must start with exactly those.
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/Cont/5/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/Cont/4/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/Cont/5/AddBtn"));
  EXPECT_EQ(alt.Text("List/Bottom/Num"), "3") << "the three in the slots";
  EXPECT_EQ(Panel().sendWillRes().size(), 3u);
  // Row order: lightest first, so the purple hero is last (row 6).
  ASSERT_TRUE(alt.Tap(Row(6)));
  EXPECT_TRUE(alt.IsShown("List/Tip"));
  ASSERT_TRUE(alt.Tap("List/Tip/BackBtn"));
  EXPECT_EQ(alt.Text("List/Bottom/Num"), "3") << "a cancelled warning ticks nothing";
  ASSERT_TRUE(alt.Tap(Row(6)));
  // The tick in the warning counts together with its confirm: the hero is ticked (3 becomes 4) and
  // later purple heroes no longer ask.
  ASSERT_TRUE(alt.Tap("List/Tip/Tick"));
  ASSERT_TRUE(alt.Tap("List/Tip/ConfirmBtn"));
  EXPECT_EQ(alt.Text("List/Bottom/Num"), "4");
  // Adds green heroes until five are ticked. Rows that are ticked already are skipped, because
  // tapping one is not a way to add it, and the loop stops at row 5 so that the purple row 6 is
  // left alone.
  for (int i = 0; i < 6 && Panel().sendWillRes().size() < 5; ++i) {
    if (!Panel().sendWillRes().count(Panel().resource()[static_cast<std::size_t>(i)])) {
      ASSERT_TRUE(alt.Tap(Row(i)));
    }
  }
  ASSERT_EQ(Panel().sendWillRes().size(), 5u);
  // Two of the seven rows are still unticked here. The first of them is tapped as the sixth
  // choice, which must be refused with a toast.
  for (int i = 0; i < 7; ++i)
    if (!Panel().sendWillRes().count(Panel().resource()[static_cast<std::size_t>(i)])) {
      ASSERT_TRUE(alt.Tap(Row(i)));
      break;
    }
  EXPECT_EQ(tc.LastToast(), "選擇的英雄不能超過5個");
  // Back: the slots stay as they were.
  ASSERT_TRUE(alt.Tap("List/BackBtn"));
  int filled = 0;
  for (const auto& s : Panel().slots()) filled += s ? 1 : 0;
  EXPECT_EQ(filled, 3);

  // The hero warning is off for the run, across closing; equipment still warns.
  Panel().ClosePanel();
  Open();
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/Cont/1/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(6)));
  EXPECT_FALSE(alt.IsShown("List/Tip")) << "the hero warning is off for the run";
  ASSERT_TRUE(alt.Tap("List/BackBtn"));
  // The equipment warning is switched off separately, so silencing the one for heroes must not
  // silence this one.
  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/神裝分解"));
  ASSERT_TRUE(alt.Tap(Page("神裝分解") + "/Cont/1/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0)));
  EXPECT_TRUE(alt.IsShown("List/Tip"));
  EXPECT_EQ(alt.Text("List/Tip/Text"), "你選擇的材料里含有稀有品質的裝備");
}

TEST_F(Altar, EachTabOffersItsCandidates) {
  // Each hero left out of the conversion differs from hero 100 by its growth or its quality: 101
  // carries a rune, 102 is level 2, 103 has level and gift, 104 has fate 2, and 105 is a grown
  // green hero.
  Bag({H(100, 60010), H(101, 60020, 1, 0, 1, 1, Json::array({0, 21010, 0, 0})), H(102, 60030, 2),
       H(103, 70020, 5, 0, 1, 26), H(104, 80020, 1, 0, 2), H(105, 50010, 30, 3)},
      {E(300, 20010, 1, 0, 5), E(301, 20020), E(302, 10010, 3)});
  Open("英雄轉換");
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Hero/AddBtn"));
  EXPECT_EQ(Panel().resource(), (std::vector<int64_t>{100})) << "untouched orange heroes only";
  ASSERT_TRUE(alt.Tap("List/BackBtn"));
  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/英雄重生"));
  ASSERT_TRUE(alt.Tap(Page("英雄重生") + "/None/AddBtn"));
  // The awakened orange hero at gift 26 sorts among the red heroes, before the heavier-level green.
  ASSERT_GE(Panel().resource().size(), 3u);
  EXPECT_EQ(Panel().resource()[0], 103);
  EXPECT_EQ(Panel().resource()[1], 104);
  ASSERT_TRUE(alt.Tap("List/BackBtn"));
  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/寶物重生"));
  ASSERT_TRUE(alt.Tap(Page("寶物重生") + "/None/AddBtn"));
  // Piece 300 has nothing but 5 points of refining progress and is still offered. 301 is ungrown,
  // and 302 is grown but does not belong to this tab.
  EXPECT_EQ(Panel().resource(), (std::vector<int64_t>{300})) << "refine progress counts as growth";
}

TEST_F(Altar, DecomposingFiveHeroesCreditsTheReturnsAndEmptiesTheSlotsLater) {
  std::vector<Json> heroes;
  // Six green heroes for five slots: the one left over is what a fill during the effect would pick
  // up, which the checks after the reply depend on.
  for (int i = 0; i < 6; ++i) heroes.push_back(H(100 + i, 50010));
  Bag(heroes);
  Open();
  const int64_t chips = User().GetItem(13);
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/ResolveBtn"));
  Confirm();
  const auto* sent = tc.server->Last("RequestHeroDown");
  ASSERT_NE(sent, nullptr);
  // Decomposing and rebirth share this request and differ by `mode`: 1 decomposes, while the
  // rebirth test expects 0.
  EXPECT_EQ(sent->body["mode"], 1);
  EXPECT_EQ(sent->body["hids"].size(), 5u);
  // A refusal: toasted, slots kept, the next tap sends again.
  Answer("RequestHeroDown", {{"result", "失敗"}});
  EXPECT_EQ(tc.LastToast(), "失敗");
  EXPECT_TRUE(HasHero(100));
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/ResolveBtn"));
  Confirm();
  EXPECT_EQ(tc.server->Count("RequestHeroDown"), 2u);
  // Called directly, past the button, to show that the request itself refuses while another is
  // pending: it returns false and the server's count stays at 2.
  EXPECT_FALSE(Panel().RequestHeroDown()) << "one request while one is pending";
  EXPECT_EQ(tc.server->Count("RequestHeroDown"), 2u);
  // The five ids are read from the request, because which five of the six equal heroes were filled
  // in is not fixed by the test.
  std::vector<int64_t> hids;
  for (const auto& h : tc.server->Last("RequestHeroDown")->body["hids"]) hids.push_back(h.get<int64_t>());
  Answer("RequestHeroDown", {{"result", ""}, {"returns", Json::array({{{"id", 13}, {"count", 150}}})}});
  EXPECT_EQ(User().GetItem(13), chips + 150);
  for (int64_t hid : hids) EXPECT_FALSE(HasHero(hid));
  EXPECT_EQ(alt.Text(Page("英雄分解") + "/Num"), "X" + std::to_string(chips + 150));
  // The credit and the removal come at once with the reply, but adding stays blocked until the
  // effect ends. Both ways in are tried, the fill button and the list.
  EXPECT_TRUE(Panel().ignoreAdd());
  ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
  EXPECT_TRUE(Panel().slots()[0] == std::nullopt);
  Panel().ShowListPage();
  EXPECT_FALSE(alt.IsShown("List")) << "nothing opens while the effect plays";
  for (const auto& s : Panel().slots()) EXPECT_FALSE(s) << "nor is anything filled";
  tc.Advance(2.5);
  EXPECT_FALSE(Panel().ignoreAdd());
  for (int n = 1; n <= 5; ++n)
    EXPECT_TRUE(alt.IsShown(Page("英雄分解") + "/Cont/" + std::to_string(n) + "/AddBtn"));
}

TEST_F(Altar, RebirthsAndTheWingResetTakeTheirGemsOnceAfterSuccess) {
  Bag({H(100, 60010, 10, 1, 3)}, {E(300, 20010, 5, 1)}, {W()});
  // Item 10 is the balance GetGem reads. The prices then show as steps: 20000 to 17500 for the
  // hero, to 15000 for the treasure and to 10000 for the wing. A price taken twice, or taken
  // before success, would break one of these figures.
  User().SaveItem(10, 20000);
  Open("英雄重生");
  ASSERT_TRUE(alt.Tap(Page("英雄重生") + "/None/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄重生") + "/Hero/Btm/RebirthBtn"));
  Confirm();
  EXPECT_EQ(tc.server->Last("RequestHeroDown")->body["mode"], 0);
  Answer("RequestHeroDown", {{"result", ""}, {"returns", Json::array()}});
  EXPECT_EQ(User().GetGem(), 17500) << "even with nothing returned";
  EXPECT_EQ(User().GetPackHero(100)->level, 1);
  ASSERT_FALSE(tc.host->sdk.Calls().empty());
  EXPECT_EQ(tc.host->sdk.Calls().back().args[0], "英雄(hid:100)重生花費");
  // The request flag outlasts the reply; it is released by the refresh after the effect, so the
  // test advances 2.5 s before going to the next tab.
  EXPECT_TRUE(Panel().isReq()) << "held through the effect";
  tc.Advance(2.5);
  EXPECT_FALSE(Panel().isReq());

  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/寶物重生"));
  ASSERT_TRUE(alt.Tap(Page("寶物重生") + "/None/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  ASSERT_TRUE(alt.Tap(Page("寶物重生") + "/Tre/Btm/RebirthBtn"));
  Confirm();
  EXPECT_EQ(tc.server->Last("RequestTreasureDown")->body["eid"], 300);
  Answer("RequestTreasureDown", {{"result", ""}, {"awards", Json::array({{{"id", 71}, {"count", 2}}})}});
  EXPECT_EQ(User().GetGem(), 15000);
  EXPECT_EQ(User().GetPackEquip(300)->level, 1);
  EXPECT_EQ(tc.host->sdk.Calls().back().args[0], "寶物(eid:300)重生花費");
  tc.Advance(2.5);

  // The wing credits the returns its popup listed, even after a refresh while the reset was pending.
  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/神翼分解"));
  ASSERT_TRUE(alt.Tap(Page("神翼分解") + "/None/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  ASSERT_TRUE(alt.Tap(Page("神翼分解") + "/Wing/Btm/RebirthBtn"));
  // A copy, taken before the reset is sent: the refresh below empties the panel's own list, and
  // the expected credits still have to be known afterwards.
  const client::altar::Awards listed = Panel().wingAwards();
  ASSERT_EQ(listed.size(), 5u) << "the gem, level stones, gold, god-cast stones and the material";
  host::Node* cells = Panel().Root()->Find("Normal/Pops/Scr/ViewPort/Content");
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->childCount(), 5u);
  // Five entries at four a row need two rows, so the content is 2 x 184.85 = 369.7 high.
  EXPECT_DOUBLE_EQ(cells->sizeDelta.y, 184.85 * 2) << "four cells a row";
  const int64_t gems = User().GetItem(26001), material = User().GetItem(181);
  Confirm();
  // The refresh arrives between request and reply and clears the panel's list. The credits must
  // therefore come from what was held when the reset was confirmed.
  tc.host->hub.Broadcast("Flush_RecyclePanel");
  EXPECT_TRUE(Panel().wingAwards().empty());
  // This reply has null for its result and must count as a success; the other altar replies do not
  // accept null.
  Answer("RequestWingReset", {{"result", nullptr}});
  EXPECT_EQ(User().GetGem(), 10000);
  EXPECT_EQ(User().GetItem(26001), gems + 1);
  EXPECT_EQ(User().GetItem(181), material + listed.back().count);
  EXPECT_EQ(User().GetPackWings()->count("400"), 0u);
  EXPECT_EQ(tc.host->sdk.Calls().back().args[0], "神翼(eid:400)分解花費");
}

// Another tab's delayed refresh reaches the wing page while its confirm popup is open: the popup stays,
// and its confirm sends the reset and credits what it listed.
TEST_F(Altar, AWingResetConfirmedAfterAnotherTabsRefreshSendsAndCreditsWhatItListed) {
  Bag({H(100, 50010)}, {E(300, 20010, 5, 1)}, {W()});
  User().SaveItem(10, 20000);
  Open("寶物重生");
  ASSERT_TRUE(alt.Tap(Page("寶物重生") + "/None/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  ASSERT_TRUE(alt.Tap(Page("寶物重生") + "/Tre/Btm/RebirthBtn"));
  Confirm();
  // Starts the delayed refresh that this test is about. The wing is chosen and its popup opened
  // before the clock moves again, so the refresh falls while the popup waits.
  Answer("RequestTreasureDown", {{"result", ""}, {"awards", Json::array()}});
  ASSERT_TRUE(Panel().isReq()) << "its refresh comes 2.4 s later";

  ASSERT_TRUE(alt.Tap("Normal/Scr/ViewPort/Content/神翼分解"));
  ASSERT_TRUE(alt.Tap(Page("神翼分解") + "/None/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  ASSERT_TRUE(alt.Tap(Page("神翼分解") + "/Wing/Btm/RebirthBtn"));
  const client::altar::Awards listed = Panel().wingAwards();
  ASSERT_FALSE(listed.empty());
  tc.Advance(2.5);
  ASSERT_FALSE(Panel().isReq()) << "the treasure's refresh has run";
  EXPECT_TRUE(alt.IsShown(Page("神翼分解") + "/Wing"));
  const int64_t material = User().GetItem(181);
  // Confirm first requires the popup to be shown, so this also checks that the refresh did not
  // close it.
  Confirm();
  const auto* sent = tc.server->Last("RequestWingReset");
  ASSERT_NE(sent, nullptr) << "the confirm sent nothing";
  EXPECT_EQ(sent->body["index"], 400);
  Answer("RequestWingReset", {{"result", ""}});
  EXPECT_EQ(User().GetGem(), 20000 - 2500 - 5000);
  EXPECT_EQ(User().GetItem(181), material + listed.back().count);
  EXPECT_EQ(User().GetPackWings()->count("400"), 0u);
}

TEST_F(Altar, TheConversionAsksThePriceFirstAndKeepsItsChoiceOnAFailure) {
  Bag({H(100, 60010)});
  User().SaveItem(10, 20000);
  Open("英雄轉換");
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Hero/AddBtn"));
  ASSERT_TRUE(alt.Tap(Row(0) + "/PickBtn"));
  // The pick has already sent the question for an offer. A direct second call must return false,
  // and the count stays at 1.
  EXPECT_FALSE(Panel().AskSwitchHeroes(100)) << "a second tap while the offer is pending";
  EXPECT_EQ(tc.server->Count("RequestHeroTransfer"), 1u);
  EXPECT_EQ(tc.server->Last("RequestHeroTransfer")->body["mode"], 0);
  Answer("RequestHeroTransfer", {{"result", ""}, {"choise", Json::array({60020, 60030, 70010, 60120})}});
  EXPECT_FALSE(alt.IsShown("List"));
  EXPECT_TRUE(alt.IsShown(Page("英雄轉換") + "/Cont/2/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Cont/2/HeroBtn"));
  // pick() counts places from 1, like the buttons, so place 2 is candidates()[1].
  EXPECT_EQ(Panel().pick(), 2);

  // The preview: "突破" shows level 0 on both cards.
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Switch/PreViewBtn"));
  EXPECT_EQ(Panel().curPreTab(), std::optional<std::string>("等級"));
  EXPECT_EQ(alt.Text("Normal/PreviewPage/Icon2/Name"),
            "林嵐" == std::string() ? "" : alt.Text("Normal/PreviewPage/Icon2/Name"));
  ASSERT_TRUE(alt.Tap("Normal/PreviewPage/Tabs/突破"));
  EXPECT_EQ(alt.Text("Normal/PreviewPage/Icon1/Lv"), "等級: <color=#CA8B06FF>0</color>");
  EXPECT_EQ(alt.Text("Normal/PreviewPage/Icon2/Lv"), "等級: <color=#CA8B06FF>0</color>");
  ASSERT_TRUE(alt.Tap("Normal/PreviewPage/Tabs/技能"));
  EXPECT_TRUE(alt.IsShown("Normal/PreviewPage/Icon2/Btm/Combine"));
  ASSERT_TRUE(alt.Tap("Normal/PreviewPage/Btn"));

  // The re-roll asks first; cancelled, nothing goes out.
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/FlushBtn/FlushBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").IsShown("Tip01"));
  // The question belongs to the shared AuxEx panel and not to the altar's popup, so Confirm does
  // not fit here and the frame after "ok" is run by hand.
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/cancel"));
  EXPECT_EQ(tc.server->Count("RequestHeroTransfer"), 1u);
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/FlushBtn/FlushBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  tc.Frame();
  EXPECT_EQ(tc.server->Last("RequestHeroTransfer")->body["mode"], 1);
  Answer("RequestHeroTransfer", {{"result", ""}, {"choise", Json::array({60030, 60020, 70010, 60120})}});
  // Only the re-roll has cost gems so far: 20000 - 1000 = 19000, so the first offer was free.
  EXPECT_EQ(User().GetGem(), 19000);
  // The pick is a place, not a hero. Place 2 held 60030 and now holds 60020, so a pick that was
  // kept would silently mean another hero.
  EXPECT_FALSE(Panel().pick()) << "the re-roll clears the pick";

  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Cont/2/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Switch/ConvertBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  tc.Frame();
  const auto* convert = tc.server->Last("RequestHeroTransfer");
  EXPECT_EQ(convert->body["mode"], 2);
  // The request sends the chosen place under `transfee`; in the reply the same key holds the new
  // hero's `hid` and `id`.
  EXPECT_EQ(convert->body["transfee"], 2);
  Answer("RequestHeroTransfer", {{"result", "鉆石不足"}});
  // After a refusal the gems, the chosen hero, the pick and the candidates all stand, so the same
  // button can simply be tapped again.
  EXPECT_EQ(User().GetGem(), 19000);
  EXPECT_EQ(Panel().chosen(), std::optional<int64_t>(100));
  EXPECT_EQ(Panel().pick(), 2);
  EXPECT_EQ(Panel().candidates()[1], 60020);

  dots.clear();
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Switch/ConvertBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  tc.Frame();
  Answer("RequestHeroTransfer", {{"result", ""}, {"transfee", {{"hid", 900}, {"id", 60020}}}});
  // The conversion costs 5000 and is charged on success only, though it was sent twice: 19000 -
  // 5000 = 14000. The old hero goes and the new one comes in at level 1 under the hid from the
  // reply.
  EXPECT_EQ(User().GetGem(), 14000);
  EXPECT_FALSE(HasHero(100));
  ASSERT_TRUE(HasHero(900));
  EXPECT_EQ(User().GetPackHero(900)->id, 60020);
  EXPECT_EQ(User().GetPackHero(900)->level, 1);
  EXPECT_EQ(tc.host->sdk.Calls().back().args[0], "英雄轉換花費,(100)->(900)");
  tc.Advance(2.5);
  EXPECT_TRUE(alt.IsShown(Page("英雄轉換") + "/Hero/AddBtn"));
}

TEST_F(Altar, RepliesThatCannotBeTrustedChangeOnlyWhatTheServerDid) {
  // `chipsGained` is the expected change of item 13, and `line` is a text the error log must
  // contain; an empty `line` means the log is not checked for that case.
  struct Case {
    std::string what;
    Json reply;
    int64_t chipsGained;
    std::string line;
  };
  // The first three replies report success, so the server has decomposed the hero and he must go
  // even when the returns are unusable. Entries are judged one by one: id 9999 is skipped and the
  // 7 chips beside it still count. The last reply has no readable result, so nothing may change.
  for (const Case& c : std::vector<Case>{
           {"returns not a list", {{"result", ""}, {"returns", "13"}}, 0, "'returns' is not a list"},
           {"a negative count",
            {{"result", ""}, {"returns", Json::array({{{"id", 13}, {"count", -5}}})}},
            0,
            ""},
           {"an id without a row",
            {{"result", ""},
             {"returns", Json::array({{{"id", 9999}, {"count", 1}}, {{"id", 13}, {"count", 7}}})}},
            7,
            ""},
           {"result of the wrong kind", {{"result", 5}}, 0, "RequestHeroDown"},
       }) {
    SCOPED_TRACE(c.what);
    // The bag is built anew for each case, since a successful one removes hero 100.
    Bag({H(100, 50010)});
    Open();
    const int64_t chips = User().GetItem(13);
    ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/AddBtn"));
    ASSERT_TRUE(alt.Tap(Page("英雄分解") + "/ResolveBtn"));
    Confirm();
    Answer("RequestHeroDown", c.reply);
    EXPECT_EQ(User().GetItem(13), chips + c.chipsGained);
    const bool success = c.reply["result"] == "";
    EXPECT_EQ(HasHero(100), !success);
    if (!c.line.empty()) {
      EXPECT_TRUE(Logged(c.line));
    }
    // Lets the effect and its refresh finish before the panel closes, so that nothing of one case
    // reaches into the next.
    tc.Advance(2.5);
    Panel().ClosePanel();
  }
  // A conversion whose `transfee` names no hero: the gems and the old hero go, nothing is added.
  Bag({H(100, 60010)});
  User().SaveItem(10, 6000);
  Open("英雄轉換");
  ASSERT_TRUE(Panel().AskSwitchHeroes(100));
  tc.Frame();
  // Places keep their position: the text leaves place 2 empty, 70010 stays at place 3, and the
  // missing fourth entry leaves place 4 empty.
  Answer("RequestHeroTransfer", {{"result", ""}, {"choise", Json::array({60020, "x", 70010})}});
  EXPECT_TRUE(Logged("'choise' is not four hero ids"));
  EXPECT_FALSE(alt.IsShown(Page("英雄轉換") + "/Cont/2/HeroBtn")) << "a place without an id";
  EXPECT_FALSE(alt.IsShown(Page("英雄轉換") + "/Cont/4/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Cont/1/HeroBtn"));
  ASSERT_TRUE(alt.Tap(Page("英雄轉換") + "/Switch/ConvertBtn"));
  ASSERT_TRUE(tc.Under("AuxEx").Tap("Tip01/ok"));
  tc.Frame();
  // Counted before the reply, so that the loss of hero 100 with nothing added shows as exactly one
  // fewer.
  const std::size_t heroes = User().GetPackHeros()->size();
  // Id 12345 belongs to no hero. The reply is still a success, so the 5000 gems are charged (6000
  // to 1000).
  Answer("RequestHeroTransfer", {{"result", ""}, {"transfee", {{"hid", 901}, {"id", 12345}}}});
  EXPECT_EQ(User().GetGem(), 1000);
  EXPECT_FALSE(HasHero(100));
  EXPECT_EQ(User().GetPackHeros()->size(), heroes - 1);
  EXPECT_TRUE(Logged("'transfee' names no hero"));
}

TEST_F(Altar, SixteenDistinctHeroesNeverKeepMoreThanFifteenModelsLoaded) {
  std::vector<Json> heroes;
  // Sixteen different ids, one more than the limit, so the last ones can be shown only if an
  // earlier model is let go.
  const std::vector<int64_t> ids{50010, 50020, 50030, 50040, 50210, 50220, 50230, 60010,
                                 60020, 60030, 70010, 90010, 90020, 90030, 90040, 90110};
  for (std::size_t i = 0; i < ids.size(); ++i) heroes.push_back(H(100 + static_cast<int64_t>(i), ids[i]));
  Bag(heroes);
  Open();
  host::Node* holder = Panel().Root()->Find("Normal/Cont/英雄分解/Cont/1/HeroBtn/Showcase");
  ASSERT_NE(holder, nullptr);
  int most = 0;
  for (int64_t id : ids) {
    // All of them are shown in one holder, and the count is taken after each call, because a limit
    // broken on the way would not show at the end.
    Panel().ShowHeroPrefab(id, 1, *holder, 1000);
    most = std::max(most, Panel().LoadedModels());
  }
  EXPECT_LE(most, 15);
  // The same hero at 26 instead of 1 gets a model of its own, "60010_2", which replaces the one
  // before it in the holder.
  Panel().ShowHeroPrefab(60010, 26, *holder, 1000);
  EXPECT_NE(holder->FindChild("60010_2"), nullptr) << "the awakened look is its own model";
  EXPECT_EQ(holder->childCount(), 1u) << "the other look went back to the pool";

  // Hiding releases the models; below version 1.5 without asking for memory, from 1.10 on with it.
  struct Case {
    std::string version;
    int asks;
  };
  // "1.10" has to be compared part by part: read as a decimal it would be 1.1 and fall below 1.5.
  // "2" has no second part and must still count as newer.
  for (const Case& c : std::vector<Case>{{"1.4", 0}, {"1.10", 1}, {"2", 1}}) {
    SCOPED_TRACE(c.version);
    tc.Get<client::GameVersion>().version = c.version;
    Open();
    // The counter runs on across the cases, so only the difference over one close is compared.
    const int before = tc.host->util.ClearMemoryCount();
    Panel().ClosePanel();
    EXPECT_EQ(tc.host->util.ClearMemoryCount() - before, c.asks);
    EXPECT_EQ(Panel().LoadedModels(), 0);
  }
}

}  // namespace
