// The line-up screen's fate and awakening tabs on the "lineup" account, through taps and the fake
// server: the fate bar's chance texts and its two buttons, the stage strip, the rune slots, the rune
// combine, the inlay and the awakening to the awakened look, and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::FormationPanel;
using client::HeroBean;
using host::Json;

// These three prefixes end in a slash because the tests append widget names to them, as in kFate +
// "Bar/Text". A panel layout change therefore needs editing in one place only.
constexpr const char* kFate = "Formation/FormationPage/Body/Case/境界/Attribute/";
constexpr const char* kGift = "Formation/FormationPage/Body/Case/覺醒/Attribute/";
constexpr const char* kTabs = "Formation/FormationPage/Body/SubCanvas/Tabs/";
constexpr int64_t kSwordHid = 3;  // 獨孤劍聖 (80010), line-up position 3, strip index 3
// One-based, so LogIn subtracts one to index the login's hero array. It equals kSwordHid by value,
// but the two are not interchangeable: the id is what requests carry as `hid`, the position is
// what GetBattleHeroByPos takes.
constexpr int64_t kSwordPos = 3;

// 獨孤劍聖's fields and the bag's counts, set on the login reply.
struct Sword {
  // Merged over the account's hero field by field, so a field left out keeps its shipped value. It
  // starts as an empty object rather than null, so LogIn({}) means the account unchanged.
  Json hero = Json::object();
  // Pairs of item id and count. The count replaces what the bag held instead of adding to it: {70,
  // 150} leaves exactly 150 stones. Items not listed keep the account's count.
  std::vector<std::pair<int64_t, int64_t>> items;
};

// Fixture whose client is built by LogIn, not by the constructor, because many tests need
// different hero fields, bags or data files, sometimes several in one test. A test has to call
// LogIn before any other helper, since the rest go through `tc`.
class GiftTabs : public ::testing::Test {
protected:
  // Starts over with a new client, so request counts, log and panel state from an earlier call are
  // gone, and references taken from the old client dangle. A failed ASSERT in here returns from
  // this helper only; the test body still runs on.
  void LogIn(const Sword& s, testsupport::TestOptions options = {}) {
    tc = std::make_unique<testsupport::TestClient>(options);
    testsupport::LogInWith(*tc, "lineup", [&s](Json& r) {
      Json& hero = r["heros"]["heros"][static_cast<std::size_t>(kSwordPos - 1)];
      hero.update(s.hero);
      // The bag is keyed by item id as text, hence the to_string.
      for (const auto& [id, n] : s.items) r["pack"]["items"][std::to_string(id)] = n;
    });
    Screen().Create();
    tc->Frame();
    tc->Frame();
    ASSERT_TRUE(tc->IsShown("Formation"));
    // This 3 is the strip index, not the position or the id. The check below on 80010 makes sure
    // that the index really picked the expected hero before a test goes on.
    Screen().SetSelect(3);
    ASSERT_EQ(Screen().curHeroInfo.id, 80010);
  }
  FormationPanel& Screen() { return tc->Get<FormationPanel>(); }
  client::GameUser& User() { return tc->Get<client::GameUser>(); }
  // Looks the hero up afresh in the user's data at each call, so it shows the state after the
  // latest reply and does not depend on which hero the panel has selected. Position 3 has to be
  // occupied, as the result is dereferenced unchecked.
  const HeroBean& Hero() { return *User().GetBattleHeroByPos(kSwordPos); }
  void Tab(const char* name) { ASSERT_TRUE(tc->Tap(std::string(kTabs) + name)); }
  // Answers the last request of that name with `body`.
  void Reply(const std::string& name, Json body) {
    // The answer belongs to the latest request of that name, so a test has to trigger the request
    // before it calls Reply; without one the helper fails here.
    const auto* last = tc->server->Last(name);
    ASSERT_NE(last, nullptr) << name;
    // The peer adds an empty `result` to a reply that names none.
    if (!body.contains("result")) body["result"] = "";
    // The request's sequence number is echoed to pair the answer with it. The frame at the end is
    // part of the helper because tests read the hero, bag and texts directly after Reply.
    body["seq"] = last->body["seq"];
    tc->server->Send(name, body);
    tc->Frame();
  }
  // Counts since the current client was made, not since the last check, so loops that log in again
  // start from 0.
  std::size_t Sent(const std::string& name) { return tc->server->Count(name); }
  host::Node* Node(const std::string& path) { return tc->host->scene.Resolve(path); }
  // Gives -1 when the node or its particle player is missing, so that expecting 0 plays cannot
  // pass on a mistyped path.
  int Plays(const std::string& path) {
    host::Node* n = Node(path);
    return n && n->Get<host::ParticlePlayer>() ? n->Get<host::ParticlePlayer>()->plays() : -1;
  }
  // Whether a button is on: not greyed and taking taps.
  bool On(const std::string& path) {
    // A missing node reads as off too, so a false result says nothing about whether the button
    // exists.
    host::Node* n = Node(path);
    return n && !n->grey && n->takesTaps;
  }

  // Joins the log entries for failure messages. The streamed text is built only when an
  // expectation fails, so passing cases pay nothing for it.
  std::string LogText() {
    std::string out;
    for (const auto& e : tc->host->log.Entries()) out += e.text + "\n";
    return out;
  }

  std::unique_ptr<testsupport::TestClient> tc;
};

// ---- fate ----

TEST_F(GiftTabs, TheChanceTextFollowsTheBarsFill) {
  struct Case {
    int64_t fateexp;  // of a bar of 100 (fate 3)
    const char* words;
  };
  // Three of the four fills sit right on a threshold and show that the threshold belongs to the
  // lower band: 75 still reads as the middle text and only 76 gets the higher one; 50 and 25
  // likewise fall into the band below.
  for (const Case& c :
       {Case{76, "較高概率"}, Case{75, "一般概率"}, Case{50, "低概率"}, Case{25, "很低概率"}}) {
    SCOPED_TRACE(c.fateexp);
    LogIn({.hero = {{"fate", 3}, {"fateexp", c.fateexp}}, .items = {{70, 20}}});
    Tab("境界");
    EXPECT_EQ(tc->Text(std::string(kFate) + "Chance"),
              std::string("當前有 <color=#B98411FF>") + c.words + "</color> 直接升級");
    EXPECT_EQ(tc->Text(std::string(kFate) + "Bar/Text"), std::to_string(c.fateexp) + " / 100");
    // The slider holds a fraction from 0 to 1, so 76 of 100 is 0.76. Dividing by 100.0 keeps the
    // integer fill from truncating to 0.
    EXPECT_DOUBLE_EQ(Node(std::string(kFate) + "Bar")->Get<host::Slider>()->value(), c.fateexp / 100.0);
  }
}

// One session runs three attempts in a row: no gain, a gain, a refusal. The stones go 50, 40, 30
// and then stay at 30, so each step depends on the ones before it.
TEST_F(GiftTabs, AnAttemptWithoutGainTakesItsClickAndPlaysNothing) {
  // Fate 3: a bar of 100, attempts at 10; 50 stones open the attempt only.
  LogIn({.hero = {{"fate", 3}, {"fateexp", 10}}, .items = {{70, 50}}});
  Tab("境界");
  EXPECT_EQ(tc->Text(std::string(kFate) + "StoneBtn/Count"), "50");
  EXPECT_EQ(tc->Text(std::string(kFate) + "FateBtn/Text"), "10");
  EXPECT_EQ(tc->Text(std::string(kFate) + "Cur/Level"), "境界3級");
  EXPECT_EQ(tc->Text(std::string(kFate) + "Cur/Hp"), "生命: <color=#0BAE13FF>+4%</color>");
  EXPECT_EQ(tc->Text(std::string(kFate) + "Next/Md"), "法防: <color=#0BAE13FF>+3%</color>");
  // The skill levels shown here match the fate level: 3 in the current block and 4 in the next.
  EXPECT_EQ(tc->Text(std::string(kFate) + "Cur/Skill1"), "無招 3級");
  EXPECT_EQ(tc->Text(std::string(kFate) + "Cur/Skill2"), "劍意 3級");
  EXPECT_EQ(tc->Text(std::string(kFate) + "Next/Skill2"), "劍意 4級");
  EXPECT_TRUE(On(std::string(kFate) + "FateBtn"));
  EXPECT_FALSE(On(std::string(kFate) + "OnceFateBtn"));
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "FateBtn"));
  Screen().GiftCase().OnFateUpClick();  // pending (the overlay's mask covers the button): sends nothing
  ASSERT_EQ(Sent("RequestHeroUp"), 1u);
  // Both fate buttons send the same message and differ by mode: 2 for the single attempt, 3 for
  // the sure one.
  EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["mode"], 2);
  EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["hid"], kSwordHid);
  // An unchanged fate of 3 is what marks an attempt without gain. The fill is taken from the
  // reply, not worked out: it rises by 20 although the attempt cost 10.
  Reply("RequestHeroUp", {{"result", ""}, {"fate", 3}, {"fateexp", 30}, {"fateCost", 7}});
  EXPECT_EQ(Hero().fate, 3);
  EXPECT_EQ(Hero().fateexp, 30);
  EXPECT_EQ(Hero().fateCost, 7);
  // A mode 2 reply names no stones, so the client deducts the displayed price itself: 50 - 10 =
  // 40.
  EXPECT_EQ(User().GetItem(70), 40);
  EXPECT_EQ(tc->Text(std::string(kFate) + "Bar/Text"), "30 / 100");
  EXPECT_EQ(tc->Text(std::string(kFate) + "StoneBtn/Count"), "40");
  EXPECT_EQ(Plays(std::string(kFate) + "Fx"), 0);
  EXPECT_EQ(Plays(std::string(kFate) + "Bar/Fx"), 0);
  // A gain raises the level, takes the price of the level it started at and plays both effects.
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "FateBtn"));
  // One attempt may raise the level by more than one step, here from 3 to 5, and the new level is
  // taken as the reply gives it.
  Reply("RequestHeroUp", {{"result", ""}, {"fate", 5}, {"fateexp", 0}});
  EXPECT_EQ(Hero().fate, 5);
  EXPECT_EQ(User().GetItem(70), 30);
  EXPECT_EQ(Plays(std::string(kFate) + "Fx"), 1);
  EXPECT_EQ(tc->Text(std::string(kFate) + "Cur/Level"), "境界5級");
  // A refusal toasts and changes nothing.
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "FateBtn"));
  // Any non-empty result text is a refusal, and the text itself becomes the toast. The other
  // fields may then be absent.
  Reply("RequestHeroUp", {{"result", "天命石不足"}});
  EXPECT_EQ(tc->LastToast(), "天命石不足");
  EXPECT_EQ(User().GetItem(70), 30);
  EXPECT_EQ(Hero().fate, 5);
}

TEST_F(GiftTabs, ASureFateTakesTheRepliesStonesAndFillsTheBar) {
  LogIn({.hero = {{"fate", 3}, {"fateexp", 40}}, .items = {{70, 150}}});
  Tab("境界");
  ASSERT_TRUE(On(std::string(kFate) + "OnceFateBtn"));
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "OnceFateBtn"));
  EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["mode"], 3);
  // The attempt shares the busy flag.
  Screen().GiftCase().OnFateUpClick();
  EXPECT_EQ(Sent("RequestHeroUp"), 1u);
  // A mode 3 reply carries no fate, so the client adds one level itself, 3 to 4. Its `stones` is
  // the amount spent and not what remains: 150 - 90 = 60.
  Reply("RequestHeroUp", {{"result", ""}, {"fateexp", 0}, {"stones", 90}});
  EXPECT_EQ(Hero().fate, 4);
  EXPECT_EQ(Hero().fateexp, 0);
  EXPECT_EQ(User().GetItem(70), 60);
  EXPECT_EQ(Plays(std::string(kFate) + "Fx"), 1);
  // The bar runs to full, then shows the new level's fill and plays its effect.
  tc->Advance(0.1);
  // The bar started at 40 / 100 and is still climbing past 0.4, although the hero's own fill is
  // already 0. The animation trails the data, so only the widget may be read for its progress.
  EXPECT_GT(Node(std::string(kFate) + "Bar")->Get<host::Slider>()->value(), 0.4);
  tc->Advance(0.3);
  EXPECT_DOUBLE_EQ(Node(std::string(kFate) + "Bar")->Get<host::Slider>()->value(), 0);
  EXPECT_EQ(Plays(std::string(kFate) + "Bar/Fx"), 1);
  EXPECT_EQ(tc->Text(std::string(kFate) + "Bar/Text"), "0 / 120");
}

TEST_F(GiftTabs, AtTheTopFateBothButtonsAreOffAndTheMaximumNoteShows) {
  // The 5000 stones rule out a shortage, leaving the level cap of 60 as the reason both buttons
  // are off.
  LogIn({.hero = {{"fate", 60}, {"fateexp", 0}}, .items = {{70, 5000}}});
  Tab("境界");
  EXPECT_FALSE(On(std::string(kFate) + "FateBtn"));
  EXPECT_FALSE(On(std::string(kFate) + "OnceFateBtn"));
  EXPECT_FALSE(tc->Tap(std::string(kFate) + "FateBtn"));
  // Called directly to show that the handler itself refuses at the cap, not just the disabled
  // button.
  Screen().GiftCase().OnOnceFateUpClick();
  EXPECT_EQ(Sent("RequestHeroUp"), 0u);
  EXPECT_TRUE(tc->IsShown(std::string(kFate) + "Max"));
  EXPECT_FALSE(tc->IsShown(std::string(kFate) + "Next"));
}

// ---- awakening ----

TEST_F(GiftTabs, TheStageStripMovesByTheAwakeningLevelAndLocksWhatIsNotMet) {
  struct Case {
    int64_t gift;
    double x;
  };
  // Awakening 1 and 51 are the two ends of the range and 12 lies between. Only 51, the top, swaps
  // the runes, price and button for the maximum note.
  for (const Case& c : {Case{1, 0}, Case{12, -2.5}, Case{51, -580}}) {
    SCOPED_TRACE(c.gift);
    LogIn({.hero = {{"gift", c.gift}, {"giftrunes", {0, 0, 0, 0}}}});
    Tab("覺醒");
    EXPECT_DOUBLE_EQ(Node(std::string(kGift) + "Stages/Content")->localPosition.x, c.x);
    const bool top = c.gift == 51;
    EXPECT_EQ(tc->IsShown(std::string(kGift) + "Max"), top);
    EXPECT_EQ(tc->IsShown(std::string(kGift) + "Runes"), !top);
    EXPECT_EQ(tc->IsShown(std::string(kGift) + "GiftUpBtn"), !top);
    EXPECT_EQ(tc->IsShown(std::string(kGift) + "Price"), !top);
    EXPECT_EQ(tc->Text(std::string(kGift) + "Level"), "等級: " + std::to_string(c.gift) + " / 51");
  }
  // At 25 (grade 5, level 62): the stages 5 to 20 passed and glowing, 25 met, 30 and 35 locked.
  LogIn({});
  Tab("覺醒");
  const std::string stages = std::string(kGift) + "Stages/Content/";
  // Stage k stands for awakening level 5k, so this loop covers 5, 10, 15 and 20. Stage 5 below
  // differs from them only in its glow, because the hero stands at 25 and has not passed it.
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(tc->Text(stages + std::to_string(k) + "/Label"), "");
    EXPECT_FALSE(Node(stages + std::to_string(k) + "/Icon")->grey);
    EXPECT_TRUE(Node(stages + std::to_string(k) + "/Glow")->Get<host::ParticlePlayer>()->playing());
  }
  EXPECT_EQ(tc->Text(stages + "5/Label"), "");
  EXPECT_FALSE(Node(stages + "5/Icon")->grey);
  EXPECT_FALSE(Node(stages + "5/Glow")->Get<host::ParticlePlayer>()->playing());
  EXPECT_EQ(tc->Text(stages + "6/Label"), "等級80級開啟");
  EXPECT_TRUE(Node(stages + "6/Icon")->grey);
  EXPECT_EQ(tc->Text(stages + "7/Label"), "突破5級開啟");
}

// The shipped account's 獨孤劍聖 at awakening 25 with three runes in: slot 4 wants 21040.
TEST_F(GiftTabs, CombineInlayAndAwakenToTheAwakenedLook) {
  LogIn({.items = {{21041, 30}, {40, 400}}});
  Tab("覺醒");
  const std::string slot4 = std::string(kGift) + "Runes/4";
  EXPECT_EQ(tc->Text(slot4 + "/Name"), "靈能符文");
  // The slot is grey because it is empty, while its add mark is lit because the 30 fragments are
  // enough to combine the rune.
  EXPECT_TRUE(Node(slot4)->grey);
  EXPECT_FALSE(Node(slot4 + "/Add")->grey);
  EXPECT_FALSE(On(std::string(kGift) + "GiftUpBtn"));  // three runes of four
  // Held against needed: 400 stones in the bag, 110 for the step from 25 to 26.
  EXPECT_EQ(tc->Text(std::string(kGift) + "Price"), "400/110");
  EXPECT_EQ(tc->Text(std::string(kGift) + "Des").rfind("當前: ", 0), 0u);
  ASSERT_TRUE(tc->Tap(slot4));
  ASSERT_TRUE(tc->IsShown("Formation/Fuwen"));
  EXPECT_EQ(tc->Text("Formation/Fuwen/Name"), "靈能符文碎片");
  EXPECT_EQ(tc->Text("Formation/Fuwen/Count"), "數量: 30");
  // The window has two states. With fragments it shows the mask and the combine button and hides
  // the inlay button; once the whole rune is in the bag the same window switches to inlaying.
  EXPECT_TRUE(tc->IsShown("Formation/Fuwen/Mask"));
  EXPECT_FALSE(tc->IsShown("Formation/Fuwen/InlayBtn"));
  ASSERT_TRUE(tc->Tap("Formation/Fuwen/CombineBtn"));
  // The request names the fragment that is used up, 21041, while the reply names the rune it
  // becomes, 21040.
  EXPECT_EQ(tc->server->Last("RequestComposition")->body["item"], 21041);
  Reply("RequestComposition", {{"result", ""}, {"item", {{"id", 21040}}}});
  // One combine takes 20 fragments of this quality: 30 - 20 = 10.
  EXPECT_EQ(User().GetItem(21041), 10);
  EXPECT_EQ(User().GetItem(21040), 1);
  ASSERT_TRUE(tc->IsShown("Formation/Fuwen"));
  EXPECT_EQ(tc->Text("Formation/Fuwen/Name"), "靈能符文");
  ASSERT_TRUE(tc->IsShown("Formation/Fuwen/InlayBtn"));

  const int64_t hpBefore = Hero().hp;
  ASSERT_TRUE(tc->Tap("Formation/Fuwen/InlayBtn"));
  EXPECT_EQ(tc->server->Last("RequestHeroWakeup")->body["hid"], kSwordHid);
  // `rune` is the slot number, 1 to 4, when a rune is inlaid. The awakening below sends the same
  // message with 5.
  EXPECT_EQ(tc->server->Last("RequestHeroWakeup")->body["rune"], 4);
  Reply("RequestHeroWakeup", {{"result", ""}});
  EXPECT_EQ(Hero().giftrunes[3], 21040);
  EXPECT_EQ(User().GetItem(21040), 0);
  EXPECT_FALSE(tc->IsShown("Formation/Fuwen"));
  // Not strictly greater, since slot 4 feeds md and the inlay need not change hp.
  EXPECT_GE(Hero().hp, hpBefore);
  ASSERT_TRUE(On(std::string(kGift) + "GiftUpBtn"));

  ASSERT_TRUE(tc->Tap(std::string(kGift) + "GiftUpBtn"));
  EXPECT_EQ(tc->server->Last("RequestHeroWakeup")->body["rune"], 5);
  Reply("RequestHeroWakeup", {{"result", ""}});
  EXPECT_EQ(Hero().gift, 26);
  // Awakening uses up the four inlaid runes, so level 26 begins with empty slots. The stones fall
  // by the price shown earlier: 400 - 110 = 290.
  EXPECT_EQ(Hero().giftrunes, (std::array<int64_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(User().GetItem(40), 290);
  EXPECT_EQ(Plays(std::string(kGift) + "Fx"), 1);
  EXPECT_TRUE(tc->IsShown("AuxEx/PromoteHero"));
  host::Node* holder = Node("Formation/FormationPage/Body/Showcase/3");
  ASSERT_NE(holder, nullptr);
  ASSERT_GE(holder->childCount(), 1u);
  // The newest model is the last child, so the check still finds it if an older one remains under
  // the holder. The ASSERT on the child count above keeps this index valid.
  EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->name, "80010_2");
  EXPECT_EQ(tc->Text(std::string(kGift) + "Level"), "等級: 26 / 51");
}

TEST_F(GiftTabs, TheNextLevelsGainsCountThePreviousBonusOfAnEmptySlot) {
  // Level 62 at awakening 25, type 1: slot 4 (md) is empty, so the current growth still counts row 24's
  // bonus for it beside row 25's own growth.
  LogIn({});
  Tab("覺醒");
  const auto after = Screen().GiftCase().ComputeNextGiftAttr();
  ASSERT_TRUE(after.has_value());
  const HeroBean& h = Hero();
  const auto& a = *h.attribute;
  // Row 25's growth plus row 24's bonus gives 49 now; row 26's growth plus row 25's bonus gives 51
  // afterwards.
  const double cur = 25 + 24, next = 26 + 25;
  // Index 3 is md. `mdUp` already contains the current 49, so the formula takes that out and puts
  // 51 in, a net gain of 2 per level. The 61 is hero level 62 less one, as level 1 brings no
  // growth.
  EXPECT_DOUBLE_EQ((*after)[3], (a.md + 61 * (next - cur + a.mdUp)) * (1 + a.mdPer));
  EXPECT_EQ(tc->Text(std::string(kGift) + "Next/Md"),
            "法防: <color=#0BAE13FF>+" +
                std::to_string(static_cast<int64_t>(std::floor((*after)[3] - h.md))) + "</color>");
}

TEST_F(GiftTabs, AnUnmetStageKeepsTheButtonOffAndAFewFragmentsLeadToWhereToGet) {
  // Four runes and the stones, but grade 4 against the stage's grade 5.
  LogIn({.hero = {{"grade", 4}, {"giftrunes", {21010, 21020, 21030, 21040}}}, .items = {{40, 400}}});
  Tab("覺醒");
  EXPECT_FALSE(On(std::string(kGift) + "GiftUpBtn"));
  EXPECT_EQ(tc->Text(std::string(kGift) + "Stages/Content/5/Label"), "突破5級開啟");
  // Sent past the widgets, straight to the panel: with the stage unmet and slot 2 already filled,
  // no request may leave.
  Screen().RequestInlayFuWen(2);
  EXPECT_EQ(Sent("RequestHeroWakeup"), 0u);
  // 19 fragments of slot 4's rune: the add mark greyed, the tap opens where to get the rune.
  LogIn({.items = {{21041, 19}}});
  Tab("覺醒");
  const std::string slot4 = std::string(kGift) + "Runes/4";
  // 19 is one short of the 20 that a combine takes, the closest count that still has to fail.
  EXPECT_TRUE(Node(slot4 + "/Add")->grey);
  ASSERT_TRUE(tc->Tap(slot4));
  EXPECT_FALSE(tc->IsShown("Formation/Fuwen"));
  EXPECT_TRUE(tc->IsShown("AuxEx/HeroGet"));
}

TEST_F(GiftTabs, ARuneQualityWithoutACombineCountHasNoFragmentSource) {
  // Slot 4 at awakening 25 names 10040, whose fragment is of quality 1: no count combines it.
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Awaken.json");
  std::stringstream text;
  text << in.rdbuf();
  Json awaken = Json::parse(text.str());
  // Row "25" is the hero's current awakening and the zero-based index 3 is slot 4. Only this cell
  // changes, so the rest of the table stays as shipped.
  awaken["25"]["fwcost1"][0][3] = 10040;
  testsupport::TestOptions options;
  // The changed table goes in through the options because the client has to be constructed with
  // it.
  options.dataFiles = {{"configs/Awaken.json", awaken.dump()}};
  // 500 fragments show that the amount is not the obstacle: the quality has no combine count, so
  // even a full bag leads to where to get the rune.
  LogIn({.items = {{10041, 500}}}, options);
  Tab("覺醒");
  const std::string slot4 = std::string(kGift) + "Runes/4";
  EXPECT_TRUE(Node(slot4 + "/Add")->grey);
  ASSERT_TRUE(tc->Tap(slot4));
  EXPECT_FALSE(tc->IsShown("Formation/Fuwen"));
  EXPECT_TRUE(tc->IsShown("AuxEx/HeroGet"));
}

// ---- replies that cannot be trusted ----

TEST_F(GiftTabs, BadRepliesChangeNothingAndLeaveTheButtonsUsable) {
  struct Case {
    const char* what;
    const char* tab;
    std::string tap;  // what sends the request
    std::string message;
    // Reply fills in an empty `result` when the field is absent, so cases about a bad result have
    // to name it explicitly.
    Json reply;
    std::string line;
  };
  const std::string attempt = std::string(kFate) + "FateBtn", sure = std::string(kFate) + "OnceFateBtn";
  const std::string combine = "Formation/Fuwen/CombineBtn";
  // Each case breaks one rule. For mode 2, fate may not fall below the hero's 3 or exceed 60,
  // while an equal 3 is legal and means no gain. Negative values are reported as not whole
  // numbers, as with -5 stones or a fill of -1.
  const Case cases[] = {
      {"mode 2 without fate",
       "境界",
       attempt,
       "RequestHeroUp",
       {{"fateexp", 3}},
       "fate is not a whole number"},
      {"mode 2 fate as text",
       "境界",
       attempt,
       "RequestHeroUp",
       {{"fate", "4"}},
       "fate is not a whole number"},
      {"mode 2 fate of a fraction",
       "境界",
       attempt,
       "RequestHeroUp",
       {{"fate", 4.5}},
       "fate is not a whole number"},
      {"mode 2 fate below the hero's",
       "境界",
       attempt,
       "RequestHeroUp",
       {{"fate", 2}},
       "fate 2 is below the hero's 3"},
      {"mode 2 fate past the cap", "境界", attempt, "RequestHeroUp", {{"fate", 61}}, "fate 61 is above 60"},
      {"mode 2 result a number",
       "境界",
       attempt,
       "RequestHeroUp",
       {{"result", 0}, {"fate", 4}},
       "result is not text"},
      {"mode 3 without stones",
       "境界",
       sure,
       "RequestHeroUp",
       {{"fateexp", 0}},
       "stones is not a whole number"},
      {"mode 3 negative stones",
       "境界",
       sure,
       "RequestHeroUp",
       {{"fateexp", 0}, {"stones", -5}},
       "stones is not a whole number"},
      {"mode 3 negative fill",
       "境界",
       sure,
       "RequestHeroUp",
       {{"fateexp", -1}, {"stones", 5}},
       "fateexp is not a whole number"},
      {"mode 3 result null",
       "境界",
       sure,
       "RequestHeroUp",
       {{"result", nullptr}, {"fateexp", 0}, {"stones", 5}},
       "result is not text"},
      {"combine into another rune",
       "覺醒",
       combine,
       "RequestComposition",
       {{"item", {{"id", 21030}}}},
       "item.id 21030 is not the rune 21040"},
      {"combine without an item", "覺醒", combine, "RequestComposition", Json::object(),
       "item.id absent is not the rune 21040"},
      {"combine result an object",
       "覺醒",
       combine,
       "RequestComposition",
       {{"result", Json::object()}, {"item", {{"id", 21040}}}},
       "result is not text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One setup serves all three requests: 150 stones enable both fate buttons and 30 fragments
    // allow the combine. The new login also stops one case from leaving a busy flag or a count for
    // the next.
    LogIn({.hero = {{"fate", 3}, {"fateexp", 10}}, .items = {{70, 150}, {21041, 30}}});
    Tab(c.tab);
    if (c.tap == combine) {
      // The combine button sits in the rune window, which has to be opened from its slot first.
      ASSERT_TRUE(tc->Tap(std::string(kGift) + "Runes/4"));
    }
    ASSERT_TRUE(tc->Tap(c.tap));
    ASSERT_EQ(Sent(c.message), 1u);
    // Cleared between the request and the reply, so the error lines found below can only come from
    // handling this reply.
    tc->host->log.Clear();
    Reply(c.message, c.reply);
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, c.message)) << LogText();
    EXPECT_TRUE(tc->Logged(host::LogLevel::Error, c.line)) << LogText();
    // Everything is checked whichever request was sent, so a bad combine that touched the fate, or
    // the reverse, would show as well.
    EXPECT_EQ(Hero().fate, 3);
    EXPECT_EQ(Hero().fateexp, 10);
    EXPECT_EQ(User().GetItem(70), 150);
    EXPECT_EQ(User().GetItem(21041), 30);
    EXPECT_EQ(User().GetItem(21040), 0);
    // Nothing left busy: the same tap sends again.
    ASSERT_TRUE(tc->Tap(c.tap));
    // A second request proves that the guard was released and that nothing covers the button any
    // more.
    EXPECT_EQ(Sent(c.message), 2u);
  }
}

// A fate reply after another hero was selected applies to the tapped one; a dropped connection frees
// the buttons.
TEST_F(GiftTabs, AReplyAfterTheSelectionMovedAppliesToTheTappedHero) {
  LogIn({.hero = {{"fate", 3}, {"fateexp", 10}}, .items = {{70, 150}}});
  Tab("境界");
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "OnceFateBtn"));
  // Moves the selection in code while the request is pending, so the reply arrives with the lord,
  // 90010, on screen.
  Screen().SetSelect(1);
  ASSERT_EQ(Screen().curHeroInfo.id, 90010);
  Reply("RequestHeroUp", {{"fateexp", 0}, {"stones", 100}});
  EXPECT_EQ(Hero().fate, 4);
  // The lord's fate stays at 1 although he is the selected hero; the level and the 100 stones (150
  // - 100 = 50) are settled for the hero who was tapped.
  EXPECT_EQ(User().GetBattleHeroByPos(1)->fate, 1);
  EXPECT_EQ(User().GetItem(70), 50);
  EXPECT_EQ(Plays(std::string(kFate) + "Fx"), 0);  // the lord is shown: no effect for the sword
  ASSERT_TRUE(tc->Tap(std::string(kFate) + "FateBtn"));
  // A new tap acts for the hero now selected, so the id is the lord's 1. This request is left
  // unanswered on purpose: the drop that follows has to release the guard without any reply.
  EXPECT_EQ(tc->server->Last("RequestHeroUp")->body["hid"], 1);
  tc->server->Drop();
  tc->Frame();
  tc->Frame();
  EXPECT_FALSE(Screen().isFateUp.Busy());
}

}  // namespace
