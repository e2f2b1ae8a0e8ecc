// The line-up screen's level and breakthrough tabs on the "lineup" account: texts, prices and buttons
// against the bag, one level and the five-level chain through the fake server, a breakthrough with its
// copies, stones and effect, replies that arrive after the selection moved or the connection dropped,
// and replies that cannot be trusted.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameUserWorld.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/view/gear/RecyclePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/wings/WingPanel.h"
#include "host/core/Json.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "support/Accounts.h"
#include "support/TestClient.h"

namespace {

using client::FormationPanel;
using host::Json;

// SaveItem and the Change_Item events address gold by this bag item id. GetGold reads the same
// amount, so a test can set it through the bag and check it through the getter.
constexpr int64_t kGold = 11;
constexpr int64_t kStone = client::GameConst::gradeStone;
constexpr int64_t kYueShan = 4;  // hid of 岳山 (50010, blue), line-up position 4, level 40, grade 2
// Both prefixes end in a slash because the tests append the node's name to them. The folder names
// 升級 and 突破 are also the names of the tab buttons and the keys that FlushTabs takes.
constexpr const char* kLevel = "Formation/FormationPage/Body/Case/升級/Attribute/";
constexpr const char* kGrade = "Formation/FormationPage/Body/Case/突破/Attribute/";
constexpr const char* kYueShanItem = "Formation/FormationPage/Scr/Container/Hero3/Icon";

// 岳山's price of level L in the blue column: 25 L².
int64_t Blue(int64_t level) { return 25 * level * level; }
// Expected amounts go through the client's own number formatter, so the tests pin the amount and
// leave the way a large figure is written to ConvertNum.
std::string Num(int64_t n) { return client::ConvertNum(static_cast<double>(n)); }
// The tag wraps just the part that is short: a whole price, but in a copy count the owned figure
// alone, as in Red("0") + " / 1".
std::string Red(const std::string& s) { return "<color=#FF4343FF>" + s + "</color>"; }

// Base of both tabs' tests: one booted client with the account loaded and connected, plus helpers
// that answer the last request and read texts, floating numbers and bag events. The edit function
// may change the account's JSON before it is loaded.
class GrowthTabs : public ::testing::Test {
protected:
  explicit GrowthTabs(const std::function<void(Json&)>& edit = {}) : world("lineup.json", edit) {
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    tc.client->overlay().ToggleFlower(false);
    // Emptied last, after the connection's frame, so that Sent() and Last() speak of what the test
    // itself caused.
    tc.server->sent.clear();
  }
  FormationPanel& Screen() { return tc.Get<FormationPanel>(); }
  client::GameUser& User() { return world.user(); }
  // This is a reference to the live hero, so its figures move when a reply is applied; a test that
  // compares before and after has to copy the bean first. The hid must be in the line-up, since
  // the result is dereferenced unchecked.
  const client::HeroBean& Hero(int64_t hid) { return *User().GetBattleHero(hid); }
  // Passing nullptr keeps the hero that the screen selects on opening, which is the lord. The
  // function returns void because the ASSERT macros need that.
  void Open(const char* item = kYueShanItem) {
    Screen().Create();
    tc.Frame();
    tc.Frame();
    ASSERT_TRUE(tc.IsShown("Formation"));
    if (item) {
      ASSERT_TRUE(tc.Tap(item));
    }
  }
  std::size_t Sent() { return tc.server->Count("RequestHeroUp"); }
  // The server's answer to the last "RequestHeroUp".
  void Reply(Json reply) {
    // The client's sequence number is copied from the request, so the answer belongs to the one
    // that is waiting. A request must therefore have gone out before this is called. The frame
    // afterwards lets the client take the reply in, and in a chain send its next request.
    reply["seq"] = tc.server->Last("RequestHeroUp")->body["seq"];
    tc.server->Send("RequestHeroUp", reply);
    tc.Frame();
  }
  // Resolve gives null for a path that is not in the scene, as the pooled effect shows further
  // down, so the path given here must exist.
  bool Grey(const std::string& path) { return tc.host->scene.Resolve(path)->grey; }
  int Changes(int64_t item) {
    // The comma closes the id: "Change_Item(11," matches gold but not an item 110. The amount
    // behind it is left open, so this counts the changes whatever their size.
    const std::string prefix = "Change_Item(" + std::to_string(item) + ",";
    return static_cast<int>(std::count_if(events.lines.begin(), events.lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // How many of the overlay's floating numbers show this text now.
  int Floating(const std::string& text) {
    int n = 0;
    // Inactive children are passed over, since they are not on screen, and the whole text has to
    // match, colour tag included.
    for (const auto& f : tc.host->scene.Resolve("AuxEx/FloatNums")->children())
      if (f->activeSelf() && tc.Text(f->Path()) == text) ++n;
    return n;
  }
  static std::string Rise(int64_t n) { return "<color=#00FE30FF>+" + std::to_string(n) + "</color>"; }
  int Count(const std::string& line) {
    return static_cast<int>(std::count(events.lines.begin(), events.lines.end(), line));
  }

  // Members are built in this order, and it matters: tc refers into world, and events listens on
  // the hub of tc's host. As the log starts after the world is built, loading the account leaves
  // no lines in it.
  gameusertest::World world;
  testsupport::TestClient& tc = world.tc;
  gameusertest::EventLog events{tc.host->hub};
};

// ---- the level tab ----

TEST_F(GrowthTabs, TheLevelTabShowsTheLevelThePriceAndTheNextLevelsGains) {
  Open();
  // The second figure equals the lord's own level, 66 in this account, which is also the limit of
  // the five-level plan in the next test.
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Level"), "等級 40 / 66");
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Price"), Num(Blue(40)));
  const client::HeroBean& h = Hero(kYueShan);
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Now/Hp"), "<color=#7F5C11FF>" + Num(h.hp) + "</color>");
  // Grade 2's growth [76, 20, 8, 8], raised by the hero's fractions.
  const int64_t hpGain = static_cast<int64_t>(std::floor(76 * (1 + h.attribute->hpPer)));
  // The gain is rounded down after the hero's fraction is applied, so a fraction too small to add
  // a whole point leaves the shown gain at 76.
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Next/Hp"), "<color=#0BAE13FF>+" + Num(hpGain) + "</color>");
  EXPECT_FALSE(Grey(std::string(kLevel) + "Up1Btn"));
  EXPECT_FALSE(Grey(std::string(kLevel) + "Up5Btn"));
}

TEST_F(GrowthTabs, TheButtonsAndTheFiveLevelPlanFollowTheGoldAndTheLordLevel) {
  struct Case {
    const char* name;
    int64_t lordLevel, gold;
    bool on;
    std::string price;
    int64_t planned, planCost;
  };
  // Two limits cut the plan of five. From level 40 under a lord of 43 it holds 3 levels. With
  // 82026 gold it holds 2, since 40000 + 41's 42025 leaves 1, far from the 44100 of level 42.
  // Either limit at zero greys both buttons, but the price turns red for missing gold alone, not
  // for the lord's level.
  const std::vector<Case> cases = {
      {"plenty", 66, 10000000, true, Num(Blue(40)), 5, Blue(40) + Blue(41) + Blue(42) + Blue(43) + Blue(44)},
      {"three levels to the lord", 43, 10000000, true, Num(Blue(40)), 3, Blue(40) + Blue(41) + Blue(42)},
      {"gold for two", 66, Blue(40) + Blue(41) + 1, true, Num(Blue(40)), 2, Blue(40) + Blue(41)},
      {"at the lord's level", 40, 10000000, false, Num(Blue(40)), 0, 0},
      {"short of one level", 66, Blue(40) - 1, false, Red(Num(Blue(40))), 0, 0},
      {"at the lord's level and short", 40, 10, false, Red(Num(Blue(40))), 0, 0},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plan is emptied for each row, so the figures checked below come from this row's flush
    // and not from the row before.
    Screen().levelUpCost = {};
    User().role.level = c.lordLevel;
    User().SaveItem(kGold, c.gold);
    // The lord's level is written straight into the field, so the tab is redrawn by hand before
    // its texts are read.
    Screen().Cases().FlushLevelCase();
    EXPECT_EQ(tc.Text(std::string(kLevel) + "Price"), c.price);
    EXPECT_EQ(Grey(std::string(kLevel) + "Up1Btn"), !c.on);
    EXPECT_EQ(Grey(std::string(kLevel) + "Up5Btn"), !c.on);
    EXPECT_EQ(Screen().levelUpCost.level, c.planned);
    EXPECT_EQ(Screen().levelUpCost.multiCost, c.planCost);
    if (!c.on) {
      // A tap on a grey button reports false and must send nothing. Sent() stays at 0 over the
      // whole loop because no row taps a usable button.
      EXPECT_FALSE(tc.Tap(std::string(kLevel) + "Up1Btn"));
      EXPECT_EQ(Sent(), 0u);
    }
  }
}

TEST(GrowthLord, TheLordPaysTheRedColumnWhateverItsQuality) {
  // The lord (90010, quality 2) at a grade its growth list holds, selected on opening.
  gameusertest::World world("lineup.json", [](Json& r) { r["heros"]["heros"][0]["grade"] = 3; });
  testsupport::TestClient& tc = world.tc;
  auto& screen = tc.Get<FormationPanel>();
  screen.Create();
  tc.Frame();
  tc.Frame();
  // The lord's hero stands at level 66, so the role's level is lifted above it; at 66 the level
  // limit would grey the button whatever the price.
  world.user().role.level = 70;
  screen.Cases().FlushLevelCase();
  // 50 × 66² is 217800, while the blue column would give 25 × 66² = 108900, so the check tells the
  // two columns apart.
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Price"), Num(50 * 66 * 66));
  EXPECT_EQ(screen.levelUpCost.onceCost, 50 * 66 * 66);
  EXPECT_FALSE(tc.host->scene.Resolve(std::string(kLevel) + "Up1Btn")->grey);
}

TEST_F(GrowthTabs, OneLevelSendsOnceDeductsOnceAfterSuccessAndCountsThePowerUp) {
  Open();
  const int64_t gold = User().GetGold();
  const int64_t power = Hero(kYueShan).power.value_or(0);
  // A copy, not a reference: the rises further down are the live hero's figures minus these.
  const client::HeroBean before = Hero(kYueShan);
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  Screen().OnLevelUpClick(1);  // pending (the overlay's mask is up): nothing more goes out
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(tc.server->Last("RequestHeroUp")->body["mode"], 0);
  EXPECT_EQ(tc.server->Last("RequestHeroUp")->body["hid"], kYueShan);
  EXPECT_EQ(User().GetGold(), gold) << "nothing is taken before the reply";
  // An empty result means success; a text in its place is the refusal to show.
  Reply({{"result", ""}});
  EXPECT_EQ(Hero(kYueShan).level, 41);
  EXPECT_EQ(User().GetGold(), gold - Blue(40));
  EXPECT_EQ(Changes(kGold), 1);
  EXPECT_EQ(Count("Promote_Battle_Hero(1)"), 1);
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Level"), "等級 41 / 66");
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Price"), Num(Blue(41)));
  EXPECT_EQ(tc.host->scene.Resolve(std::string(kLevel) + "LevelFx")->Get<host::ParticlePlayer>()->plays(), 1);
  // Each stat that rose floats its rise.
  const client::HeroBean& after = Hero(kYueShan);
  for (int64_t rise :
       {after.hp - before.hp, after.atk - before.atk, after.pd - before.pd, after.md - before.md}) {
    ASSERT_GT(rise, 0);
    // At least one, not exactly one: two stats may rise by the same amount, as the last two growth
    // figures of this grade do, and then the same text floats twice.
    EXPECT_GE(Floating(Rise(rise)), 1) << rise;
  }
  // The power counts from the noted figure to the new one over 0.75 s.
  const int64_t now = Hero(kYueShan).power.value_or(0);
  ASSERT_GT(now, power);
  // 0.3 s lies inside the 0.75 s count, so the shown power must be strictly between the two
  // figures. The further 0.6 s makes 0.9 s, past its end, where the text has to be exact.
  tc.Advance(0.3);
  const int64_t mid = std::stoll(tc.Text("Formation/FormationPage/Body/SubCanvas/Power/Text"));
  EXPECT_GT(mid, power);
  EXPECT_LT(mid, now);
  tc.Advance(0.6);
  EXPECT_EQ(tc.Text("Formation/FormationPage/Body/SubCanvas/Power/Text"), std::to_string(now));
  // The next tap is taken again.
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  // The second request proves that the first reply released the pending state, which a mere look
  // at the button would not show.
  EXPECT_EQ(Sent(), 2u);
}

TEST_F(GrowthTabs, ARefusedLevelToastsItsResultAndChangesNothing) {
  Open();
  const int64_t gold = User().GetGold();
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  Reply({{"result", "金幣不足"}});
  EXPECT_EQ(tc.LastToast(), "金幣不足");
  EXPECT_EQ(Hero(kYueShan).level, 40);
  EXPECT_EQ(User().GetGold(), gold);
  EXPECT_TRUE(events.lines.empty());
  // A refused single level plays no effect, unlike a refused chain, whose end plays it in the test
  // below.
  EXPECT_EQ(tc.host->scene.Resolve(std::string(kLevel) + "LevelFx")->Get<host::ParticlePlayer>()->plays(), 0);
  EXPECT_FALSE(Screen().isLevelUp.Busy());
}

TEST_F(GrowthTabs, FiveLevelsGoOutOneAfterAnotherAndArePaidOnceAtTheEnd) {
  Open();
  const int64_t gold = User().GetGold();
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up5Btn"));
  // Round i begins with i requests sent, because the frame inside Reply sends the next one. The
  // clicks made in between add none, and the gold stays whole until the fifth reply, which sends
  // nothing further.
  for (std::size_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Sent(), i) << "one request at a time";
    Screen().OnLevelUpClick(5);
    Screen().OnLevelUpClick(1);
    EXPECT_EQ(Sent(), i) << "the chain is pending";
    EXPECT_EQ(User().GetGold(), gold);
    Reply({{"result", ""}});
  }
  EXPECT_EQ(Sent(), 5u);
  EXPECT_EQ(Hero(kYueShan).level, 45);
  // 40000 + 42025 + 44100 + 46225 + 48400 = 220750, taken in one bag change; the five levels also
  // raise a single promotion event.
  EXPECT_EQ(User().GetGold(), gold - (Blue(40) + Blue(41) + Blue(42) + Blue(43) + Blue(44)));
  EXPECT_EQ(Changes(kGold), 1);
  EXPECT_EQ(Count("Promote_Battle_Hero(1)"), 1);
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Level"), "等級 45 / 66");
  EXPECT_FALSE(Screen().isLevelUp.Busy());
}

TEST_F(GrowthTabs, APlanOlderThanTheBagAsksOnlyTheLevelsTheGoldStillPays) {
  Open();
  ASSERT_EQ(Screen().levelUpCost.level, 5);
  // That is 82030 gold: levels 40 and 41 cost 82025, and the 5 left cannot pay level 42. The
  // stored plan still says five, so the number of requests must follow the bag at the time of the
  // tap.
  User().SaveItem(kGold, Blue(40) + Blue(41) + 5);  // a spend elsewhere; the tab is not redrawn for it
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up5Btn"));
  Reply({{"result", ""}});
  Reply({{"result", ""}});
  EXPECT_EQ(Sent(), 2u);
  EXPECT_EQ(Hero(kYueShan).level, 42);
  EXPECT_EQ(User().GetGold(), 5);
  EXPECT_FALSE(Screen().isLevelUp.Busy());
}

TEST(GrowthChain, AChainCutByARefusalOrADropKeepsTheAnsweredLevelsAndTheirGold) {
  struct Case {
    const char* name;
    int answered;  // successes before the cut
    bool drop;     // else the next reply refuses
  };
  // Each row gets a world of its own, because a chain that was cut leaves other levels and gold
  // behind, and one row also drops the connection.
  for (const Case& c : {Case{"third refused", 2, false}, Case{"first refused", 0, false},
                        Case{"dropped after one", 1, true}}) {
    SCOPED_TRACE(c.name);
    gameusertest::World w("lineup.json");
    testsupport::TestClient& t = w.tc;
    t.host->network->SendConnect("127.0.0.1:9000");
    t.Frame();
    t.client->overlay().ToggleFlower(false);
    t.Get<FormationPanel>().Create();
    t.Frame();
    t.Frame();
    ASSERT_TRUE(t.Tap(kYueShanItem));
    const int64_t gold = w.user().GetGold();
    ASSERT_TRUE(t.Tap(std::string(kLevel) + "Up5Btn"));
    // Does the work of the fixture's Reply for this row's own client.
    const auto reply = [&](Json r) {
      r["seq"] = t.server->Last("RequestHeroUp")->body["seq"];
      t.server->Send("RequestHeroUp", r);
      t.Frame();
    };
    for (int i = 0; i < c.answered; ++i) reply({{"result", ""}});
    if (c.drop) {
      // The drop takes the place of an answer, so the request on its way is never confirmed; the
      // level already answered still counts and is still paid.
      t.server->Drop();
      t.Frame();
    } else {
      reply({{"result", "英雄升級失敗"}});
      EXPECT_EQ(t.LastToast(), "英雄升級失敗");
    }
    // The chain's end plays the level effect, even after a refused first request.
    EXPECT_EQ(t.host->scene.Resolve(std::string(kLevel) + "LevelFx")->Get<host::ParticlePlayer>()->plays(),
              1);
    // The answered requests plus the one that was cut; the cut must not send the rest of the plan.
    EXPECT_EQ(t.server->Count("RequestHeroUp"), static_cast<std::size_t>(c.answered + 1));
    // Only answered levels are paid: with two answers 40000 + 42025 = 82025, with none nothing.
    // The level moves by the same count.
    int64_t paid = 0;
    for (int i = 0; i < c.answered; ++i) paid += Blue(40 + i);
    EXPECT_EQ(w.user().GetBattleHero(kYueShan)->level, 40 + c.answered);
    EXPECT_EQ(w.user().GetGold(), gold - paid);
    EXPECT_EQ(t.Text(std::string(kLevel) + "Level"), "等級 " + std::to_string(40 + c.answered) + " / 66");
    // Every button is usable again.
    EXPECT_FALSE(t.Get<FormationPanel>().isLevelUp.Busy());
    if (c.drop) {
      // Reconnected (the overlay's reconnect box still covers the screen), the next level goes out.
      t.server->Connect();
      t.Frame();
      t.Get<FormationPanel>().OnLevelUpClick(1);
    } else {
      ASSERT_TRUE(t.Tap(std::string(kLevel) + "Up1Btn"));
    }
    // One more than above: the new level goes out, so neither a refusal nor a drop leaves the
    // button blocked.
    EXPECT_EQ(t.server->Count("RequestHeroUp"), static_cast<std::size_t>(c.answered + 2));
  }
}

TEST_F(GrowthTabs, AReplyAfterAnotherHeroWasSelectedAppliesToTheTappedOne) {
  Open();
  // Copied before the reply, so the later check can tell whether the level went to the hero now
  // selected instead of the tapped one.
  const client::HeroBean lord = *User().GetLord();
  const int64_t hp = Hero(kYueShan).hp;
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  Screen().SetSelect(1);  // the lord, as its strip button selects it
  Reply({{"result", ""}});
  EXPECT_EQ(Hero(kYueShan).level, 41);
  EXPECT_EQ(Floating(Rise(Hero(kYueShan).hp - hp)), 0) << "the gains float only beside the tapped hero";
  EXPECT_EQ(User().GetLord()->level, lord.level);
  // The shown tab is the lord's, drawn for the lord.
  EXPECT_EQ(Screen().curHeroInfo.hid, lord.hid);
  EXPECT_EQ(tc.Text(std::string(kLevel) + "Level"), "等級 66 / 66");
  // The strip shows every position at once, so the tapped hero's number there moves to 41 although
  // the open tab belongs to the lord.
  EXPECT_EQ(tc.Text("Formation/FormationPage/Scr/Container/Hero3/Text"), "41");
}

// ---- the breakthrough tab ----

class Breakthrough : public GrowthTabs {
protected:
  // The edit is handed on so that a derived fixture can start from a changed account, as
  // LordBreakthrough does.
  explicit Breakthrough(const std::function<void(Json&)>& edit = {}) : GrowthTabs(edit) {}
  // The hero is chosen first and the tab second; the tab then shows the needs of the hero already
  // selected.
  void OpenTab(const char* item = kYueShanItem) {
    Open(item);
    ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/突破"));
  }
  std::string Grid(const std::string& part) { return tc.Text(std::string(kGrade) + "Need/Grid/" + part); }
};

TEST_F(Breakthrough, TheTabShowsTheNextGradeAndItsNeedsAgainstTheBag) {
  OpenTab();
  EXPECT_EQ(tc.Text(std::string(kGrade) + "Grade"), "等級 2 / 5");
  EXPECT_EQ(tc.Text(std::string(kGrade) + "Des"), "突破3：生命提升90");
  // Row 2 in the columns of a hero: 1 copy, 30 stones, level 20, 60000 gold, no jade.
  EXPECT_EQ(Grid("Hero/Count"), "1 / 1");  // hid 12 is untouched; hid 13 (level 12) is not
  EXPECT_EQ(Grid("Hero/Name"), "岳山");
  // Stones are written without spaces round the slash, copies with them, so the two expected texts
  // differ in form.
  EXPECT_EQ(Grid("Stone/Count"), "120/30");
  EXPECT_EQ(Grid("Level/Text"), "20 級");
  EXPECT_EQ(Grid("Gold/Text"), Num(60000));
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Need/Grid/Jade"));
  // Essence belongs to the elite class alone; an ordinary hero has no column for it, so its cell
  // stays hidden.
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Need/Grid/essence"));
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Max"));
  EXPECT_FALSE(Grey(std::string(kGrade) + "Need/GradeBtn"));
  // The stone's icon is its item picture.
  const host::Image* stone =
      tc.host->scene.Resolve(std::string(kGrade) + "Need/Grid/Stone")->Get<host::Image>();
  EXPECT_EQ(stone->sprite.name(), "突破石");
}

TEST_F(Breakthrough, ABreakthroughRemovesTheRepliedCopiesRaisesTheGradeAndPaysOnce) {
  OpenTab();
  const int64_t gold = User().GetGold();
  const int64_t power = Hero(kYueShan).power.value_or(0);
  ASSERT_TRUE(tc.Tap(std::string(kGrade) + "Need/GradeBtn"));
  // A direct call while the first request is pending, past the button itself. The count of one
  // below shows that the method holds it back on its own.
  Screen().OnGradeUpClick();
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(tc.server->Last("RequestHeroUp")->body["mode"], 1);
  EXPECT_EQ(tc.server->Last("RequestHeroUp")->body["hid"], kYueShan);
  // The server names the copies it used up by hid. The client removes those from the bag, while it
  // takes the stones and gold from its own table row: 120 − 30 leaves 90 stones.
  Reply({{"result", ""}, {"heros", {12}}});
  EXPECT_EQ(User().GetPackHero(client::RecordId(12)), nullptr);
  EXPECT_NE(User().GetPackHero(client::RecordId(13)), nullptr);
  EXPECT_EQ(Count("Remove_Pack_Hero"), 1);
  EXPECT_EQ(Hero(kYueShan).grade, 3);
  EXPECT_EQ(Count("Promote_Battle_Hero(2)"), 1);
  EXPECT_EQ(User().GetItem(kStone), 90);
  EXPECT_EQ(User().GetGold(), gold - 60000);
  EXPECT_EQ(Changes(kGold), 1);
  EXPECT_EQ(Changes(kStone), 1);
  EXPECT_EQ(tc.Text(std::string(kGrade) + "Grade"), "等級 3 / 5");
  // The next grade asks a copy that the bag no longer holds.
  EXPECT_EQ(Grid("Hero/Count"), Red("0") + " / 1");
  EXPECT_TRUE(Grey(std::string(kGrade) + "Need/GradeBtn"));
  // The effect plays in the tab's holder and is back in its pool two seconds later.
  const std::string fx = "Formation/FormationPage/Body/Case/突破/";
  ASSERT_NE(tc.host->scene.Resolve(fx + "Fx/GradeFx"), nullptr);
  EXPECT_EQ(tc.host->scene.Resolve(fx + "Fx/GradeFx/Burst")->Get<host::ParticlePlayer>()->plays(), 1);
  // 0.9 s lets the power finish its count; with the 1.2 s further down 2.1 s have gone by, just
  // past the effect's two seconds, so it has left the holder for the pool.
  tc.Advance(0.9);
  EXPECT_EQ(tc.Text("Formation/FormationPage/Body/SubCanvas/Power/Text"),
            std::to_string(Hero(kYueShan).power.value_or(0)));
  EXPECT_GT(Hero(kYueShan).power.value_or(0), power);
  tc.Advance(1.2);
  EXPECT_EQ(tc.host->scene.Resolve(fx + "Fx/GradeFx"), nullptr);
  EXPECT_NE(tc.host->scene.Resolve(fx + "FxPool/GradeFx"), nullptr);
}

// One reply raises several triggers of a dot (two item changes, a copy gone, the promotion): each dot
// that follows them is computed once, after the whole reply was applied.
TEST_F(Breakthrough, AReplyRaisingSeveralTriggersComputesEachDotOnce) {
  OpenTab();
  ASSERT_TRUE(tc.Tap(std::string(kGrade) + "Need/GradeBtn"));
  ASSERT_EQ(Sent(), 1u);
  const client::RedPointFeeder& formation = *Screen().RedPoints().feeder;
  const client::RedPointFeeder& wing = tc.Get<client::WingPanel>().Dot();
  const client::RedPointFeeder& altar = tc.Get<client::RecyclePanel>().Dot();
  // The counters run on from opening the screen, so only their growth over the reply is compared.
  const std::size_t before[] = {formation.Computations(), wing.Computations(), altar.Computations()};
  Reply({{"result", ""}, {"heros", {12}}});
  // These four are asserted first: a count of one computation says something only if the reply
  // really raised all the triggers.
  ASSERT_EQ(Hero(kYueShan).grade, 3);
  ASSERT_EQ(Changes(kGold), 1);
  ASSERT_EQ(Changes(kStone), 1);
  ASSERT_EQ(Count("Remove_Pack_Hero"), 1);
  EXPECT_EQ(formation.Computations(), before[0] + 1);
  EXPECT_EQ(wing.Computations(), before[1] + 1);
  EXPECT_EQ(altar.Computations(), before[2] + 1);
  // No feeder may be left marked, or a computation would still be outstanding and the counts above
  // would be read too early.
  EXPECT_FALSE(formation.Marked() || wing.Marked() || altar.Marked());
}

// The dots keep each hero's answers: a level computes the levelled hero's entry again and no other, the
// gold it took only checks the kept prices, and the flag is computed once for the reply.
TEST_F(GrowthTabs, ALevelComputesTheLevelledHerosDotsAloneAndTheFlagOnce) {
  Open();
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  ASSERT_EQ(Sent(), 1u);
  std::vector<int64_t> hids;
  for (const client::HeroBean& h : User().heros->heros)
    if (h.hid) hids.push_back(*h.hid);
  ASSERT_GE(hids.size(), 3u);
  // Gives the counters in the order of hids, so the same index means the same hero in both
  // snapshots.
  auto entries = [&] {
    std::vector<std::size_t> n;
    for (int64_t hid : hids) n.push_back(Screen().RedPoints().HeroDotComputations(hid));
    return n;
  };
  const std::vector<std::size_t> before = entries();
  const std::size_t flag = Screen().RedPoints().feeder->Computations();
  Reply({{"result", ""}});
  ASSERT_EQ(Hero(kYueShan).level, 41);
  ASSERT_EQ(Changes(kGold), 1);
  EXPECT_EQ(Screen().RedPoints().feeder->Computations(), flag + 1);
  const std::vector<std::size_t> after = entries();
  for (std::size_t i = 0; i < hids.size(); ++i)
    EXPECT_EQ(after[i], before[i] + (hids[i] == kYueShan ? 1 : 0)) << "hid " << hids[i];
  // A gold change alone computes no entry again.
  User().AddItem(kGold, 1);
  // The levelled hero's counter has to stand still here as well, so its extra computation came
  // from the level and not from the gold.
  EXPECT_EQ(entries(), after);
}

// A copy that was grown in any way is no longer untouched.
TEST(BreakthroughCopies, OnlyUntouchedCopiesCountAndAShortCountTurnsRedAndDisables) {
  struct Case {
    const char* field;
    Json value;
  };
  // Each row changes a single field of copy 12. Copy 13 is at level 12 and counts for nothing, so
  // one changed field is enough to bring the count to 0.
  for (const Case& c : {Case{"level", 2}, Case{"grade", 1}, Case{"fate", 2}, Case{"fateexp", 5},
                        Case{"gift", 2}, Case{"giftrunes", Json::array({0, 21010, 0, 0})}}) {
    SCOPED_TRACE(c.field);
    gameusertest::World w("lineup.json", [&](Json& r) { r["pack"]["heros"]["12"][c.field] = c.value; });
    testsupport::TestClient& t = w.tc;
    t.client->overlay().ToggleFlower(false);
    t.Get<FormationPanel>().Create();
    t.Frame();
    t.Frame();
    ASSERT_TRUE(t.Tap(kYueShanItem));
    ASSERT_TRUE(t.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/突破"));
    EXPECT_EQ(t.Text(std::string(kGrade) + "Need/Grid/Hero/Count"), Red("0") + " / 1");
    EXPECT_TRUE(t.host->scene.Resolve(std::string(kGrade) + "Need/GradeBtn")->grey);
    t.Get<FormationPanel>().OnGradeUpClick();  // the tutorial's direct call sends nothing either
    EXPECT_EQ(t.server->Count("RequestHeroUp"), 0u);
  }
}

TEST_F(Breakthrough, AtTheTopGradeOnlyTheMaximumNoteShows) {
  OpenTab(nullptr);  // the lord, at grade 6 of 5
  EXPECT_TRUE(tc.IsShown(std::string(kGrade) + "Max"));
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Need"));
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Next"));
  EXPECT_EQ(tc.Text(std::string(kGrade) + "Des"), "突破已達到最大等級");
  // The call goes past the hidden button, so the method has to refuse the top grade by itself.
  Screen().OnGradeUpClick();
  EXPECT_EQ(Sent(), 0u);
}

TEST(BreakthroughColumns, EachClassReadsItsOwnColumns) {
  struct Case {
    int64_t id;
    client::BreakColumns want;
  };
  // The order is gold, stones, copies, jade, essence. An empty name means that the class has no
  // such cost, as copies for the lord.
  const client::BreakColumns hero{"cost1", "cost2", "cost3", "cost6", ""};
  const client::BreakColumns elite{"cost100", "cost101", "cost102", "cost103", "cost104"};
  const client::BreakColumns lord{"cost4", "cost5", "", "cost7", ""};
  // The ids sit on both sides of each border: 81000 and 81001, 89999 and 90000, 90000 and 90001. A
  // range moved by one id fails here.
  for (const Case& c : {Case{50010, hero}, Case{81000, hero}, Case{81001, elite}, Case{89999, elite},
                        Case{90000, hero}, Case{90001, lord}, Case{90140, lord}}) {
    SCOPED_TRACE(c.id);
    const client::BreakColumns got = client::BreakColumnsOf(c.id);
    EXPECT_EQ(got.gold, c.want.gold);
    EXPECT_EQ(got.stones, c.want.stones);
    EXPECT_EQ(got.copies, c.want.copies);
    EXPECT_EQ(got.jade, c.want.jade);
    EXPECT_EQ(got.essence, c.want.essence);
  }
}

// The lord below its top grade: no copies, gold `cost4`, stones `cost5`, jade `cost7` from grade 4.
class LordBreakthrough : public Breakthrough {
protected:
  // The first entry of the line-up is the lord. At grade 4 it is below the top grade of 5 and
  // already owes jade.
  LordBreakthrough() : Breakthrough([](Json& r) { r["heros"]["heros"][0]["grade"] = 4; }) {}
};

TEST_F(LordBreakthrough, TheLordPaysItsOwnColumnsAndNoCopies) {
  OpenTab(nullptr);
  User().SaveItem(client::GameConst::gradeJade, 20);
  // The tab was drawn before the jade was put in the bag, so it is drawn again to show 20/5 and
  // free the button.
  Screen().Cases().FlushGradeCase();
  EXPECT_FALSE(tc.IsShown(std::string(kGrade) + "Need/Grid/Hero"));
  EXPECT_EQ(Grid("Stone/Count"), "120/75");  // 5 × 15
  EXPECT_EQ(Grid("Gold/Text"), Num(150000));
  EXPECT_TRUE(tc.IsShown(std::string(kGrade) + "Need/Grid/Jade"));
  EXPECT_EQ(Grid("Jade/Count"), "20/5");
  const int64_t gold = User().GetGold();
  ASSERT_TRUE(tc.Tap(std::string(kGrade) + "Need/GradeBtn"));
  Reply({{"result", ""}, {"heros", {12}}});  // a lord consumes no copy whatever the reply lists
  EXPECT_NE(User().GetPackHero(client::RecordId(12)), nullptr);
  EXPECT_EQ(User().GetLord()->grade, 5);
  // 120 − 75 leaves 45 stones, and below 20 − 5 leaves 15 jade.
  EXPECT_EQ(User().GetItem(kStone), 45);
  EXPECT_EQ(User().GetItem(client::GameConst::gradeJade), 15);
  EXPECT_EQ(User().GetGold(), gold - 150000);
}

// A shipped table with the row `from` copied to `to` (with `extra` over it), as a data file of a client.
std::pair<std::string, std::string> TableWithRow(const std::string& file, const std::string& from,
                                                 const std::string& to, const Json& extra) {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/" + file);
  std::stringstream text;
  text << in.rdbuf();
  Json doc = host::ParseJson(text.str()).value_or(Json::object());
  Json row = doc[from];
  // The row carries its own id as a number beside the text key it is stored under, so both are set
  // to the new id.
  row["key"] = std::stoll(to);
  // Fields in `extra` win over the copied ones. With `from` equal to `to`, a row is thus changed
  // in place, as the test without growth does.
  for (const auto& [k, v] : extra.items()) row[k] = v;
  doc[to] = row;
  return {"configs/" + file, host::DumpJson(doc)};
}

// The "lineup" account on a client whose tables carry `files`, connected, the line-up screen open on
// 岳山's item.
struct EditedWorld {
  // The edited tables go into the client's options at construction, ahead of Boot, and the account
  // is loaded after Boot, so its heroes meet the changed rows. An empty edit leaves the account as
  // it is.
  EditedWorld(std::vector<std::pair<std::string, std::string>> files, const std::function<void(Json&)>& edit)
      : tc([&] {
          testsupport::TestOptions options;
          options.dataFiles = std::move(files);
          return options;
        }()) {
    tc.Boot();
    Json reply = testsupport::ReadAccount("lineup.json");
    if (edit) edit(reply);
    tc.Get<client::GameUser>().Initialize(reply);
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    tc.client->overlay().ToggleFlower(false);
    tc.Get<FormationPanel>().Create();
    tc.Frame();
    tc.Frame();
  }
  testsupport::TestClient tc;
};

// A hero of ids 81001 to 89999 (a copy of 獨孤劍聖's rows as 81010) in 岳山's place, grade 3, with an
// untouched copy in the bag: copies `cost102`, gold `cost100`, stones `cost101`, essence `cost104`.
TEST(EliteBreakthrough, CopiesEssenceAndTheEliteColumnsAsATable) {
  struct Case {
    const char* name;
    int64_t essence;  // owned
    bool on;
  };
  for (const Case& c : {Case{"essence enough", 10, true}, Case{"essence short", 9, false}}) {
    SCOPED_TRACE(c.name);
    // The new id needs a row in both tables. Its name is changed in the hero table, so the copy's
    // label further down shows that the new row is read and not the one it was copied from.
    EditedWorld w({TableWithRow("Heroes.json", "80010", "81010", {{"name", "精英劍聖"}, {"wake", 0}}),
                   TableWithRow("Heroskills.json", "80010", "81010", Json::object())},
                  [](Json& reply) {
                    reply["heros"]["heros"][3]["id"] = 81010;
                    reply["heros"]["heros"][3]["grade"] = 3;
                    // The copy gets the new id too, since a copy counts for a hero of its own id;
                    // the count of 1 / 1 rests on this.
                    reply["pack"]["heros"]["12"]["id"] = 81010;
                  });
    testsupport::TestClient& tc = w.tc;
    client::GameUser& user = tc.Get<client::GameUser>();
    user.SaveItem(client::GameConst::n_redheroelite, c.essence);
    user.SaveItem(kGold, 1000000);
    ASSERT_TRUE(tc.Tap(kYueShanItem));
    ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/突破"));
    const std::string grid = std::string(kGrade) + "Need/Grid/";
    EXPECT_EQ(tc.Text(grid + "Hero/Count"), "1 / 1");
    EXPECT_EQ(tc.Text(grid + "Hero/Name"), "精英劍聖");
    EXPECT_EQ(tc.Text(grid + "Stone/Count"), "120/80");  // 4 × 20
    EXPECT_EQ(tc.Text(grid + "Gold/Text"), Num(200000));
    EXPECT_FALSE(tc.IsShown(grid + "Jade"));  // none below grade 4
    ASSERT_TRUE(tc.IsShown(grid + "essence"));
    // The cell shows the amount needed, not the amount owned: with 9 owned it still reads 10, in
    // red.
    EXPECT_EQ(tc.Text(grid + "essence/Count"), c.on ? "10" : Red("10"));
    EXPECT_EQ(tc.host->scene.Resolve(std::string(kGrade) + "Need/GradeBtn")->grey, !c.on);
    // The short row ends at the grey button; what follows needs a breakthrough that can be paid.
    if (!c.on) continue;
    ASSERT_TRUE(tc.Tap(std::string(kGrade) + "Need/GradeBtn"));
    Json ok = {{"result", ""}, {"heros", {12}}, {"seq", tc.server->Last("RequestHeroUp")->body["seq"]}};
    tc.server->Send("RequestHeroUp", ok);
    tc.Frame();
    EXPECT_EQ(user.GetPackHero(client::RecordId(12)), nullptr);
    EXPECT_EQ(user.GetBattleHero(kYueShan)->grade, 4);
    EXPECT_EQ(user.GetItem(kStone), 40);
    // All 10 essence are used, and 120 − 80 leaves 40 stones.
    EXPECT_EQ(user.GetItem(client::GameConst::n_redheroelite), 0);
    EXPECT_EQ(user.GetGold(), 1000000 - 200000);
  }
}

// A level whose growth is nought raises no stat and floats no gain.
TEST(LevelWithoutGrowth, ALevelThatRaisesNoStatFloatsNothing) {
  const Json nought =
      Json::array({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
  // The hero's own row is replaced with just its growth list changed, so price and level limit
  // stay as they were and the level can be bought as usual.
  EditedWorld w({TableWithRow("Heroes.json", "50010", "50010", {{"attup", nought}})}, {});
  testsupport::TestClient& tc = w.tc;
  ASSERT_TRUE(tc.Tap(kYueShanItem));
  const client::HeroBean before = *tc.Get<client::GameUser>().GetBattleHero(kYueShan);
  ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
  tc.server->Send("RequestHeroUp", {{"result", ""}, {"seq", tc.server->Last("RequestHeroUp")->body["seq"]}});
  tc.Frame();
  const client::HeroBean& after = *tc.Get<client::GameUser>().GetBattleHero(kYueShan);
  ASSERT_EQ(after.level, 41);
  EXPECT_EQ(after.hp, before.hp);
  for (const auto& f : tc.host->scene.Resolve("AuxEx/FloatNums")->children()) {
    if (!f->activeSelf()) continue;
    // Looks at the start of the text alone, so a green rise of any size fails here, a +0 included,
    // while floating numbers in another colour may stand.
    EXPECT_EQ(tc.Text(f->Path()).rfind("<color=#00FE30FF>", 0), std::string::npos) << tc.Text(f->Path());
  }
}

// ---- replies that cannot be trusted ----

TEST_F(GrowthTabs, BadRepliesWriteOneLineChangeNothingAndFreeTheButtons) {
  struct Case {
    const char* name;
    int mode;
    Json reply;
    const char* line;  // the decoder's line names the field
  };
  const std::vector<Case> cases = {
      {"level: null result", 0, {{"result", nullptr}}, "result"},
      {"level: no result", 0, Json::object(), "result"},
      {"level: a number", 0, {{"result", 0}}, "result"},
      {"level: an object", 0, {{"result", Json::object()}}, "result"},
      {"breakthrough: heros a text", 1, {{"result", ""}, {"heros", "12"}}, "heros"},
      {"breakthrough: heros absent", 1, {{"result", ""}}, "heros"},
      {"breakthrough: heros null", 1, {{"result", ""}, {"heros", nullptr}}, "heros"},
      {"breakthrough: a fraction", 1, {{"result", ""}, {"heros", {12.5}}}, "heros"},
      {"breakthrough: a text id", 1, {{"result", ""}, {"heros", {"12"}}}, "heros"},
      {"breakthrough: a list inside", 1, {{"result", ""}, {"heros", {Json::array({12})}}}, "heros"},
  };
  Open();
  ASSERT_TRUE(tc.Tap("Formation/FormationPage/Body/SubCanvas/Tabs/升級"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Log and events are emptied for each row, so the single error line counted below belongs to
    // this reply.
    tc.host->log.Clear();
    events.lines.clear();
    const client::HeroBean before = Hero(kYueShan);
    const int64_t gold = User().GetGold();
    const std::size_t bag = User().GetPackHeros()->size();
    if (c.mode == 0) {
      Screen().FlushTabs(std::string_view("升級"));
      ASSERT_TRUE(tc.Tap(std::string(kLevel) + "Up1Btn"));
    } else {
      Screen().FlushTabs(std::string_view("突破"));
      // The tap doubles as a check of the row before: it succeeds only if that bad reply left the
      // button usable.
      ASSERT_TRUE(tc.Tap(std::string(kGrade) + "Need/GradeBtn"));
    }
    Reply(c.reply);
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "RequestHeroUp")) << c.name;
    EXPECT_TRUE(tc.Logged(host::LogLevel::Error, c.line));
    EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 1u);
    // In the breakthrough rows the result itself says success, yet grade, gold and bag must stay
    // as they were: a reply is applied whole or not at all.
    EXPECT_EQ(Hero(kYueShan).level, before.level);
    EXPECT_EQ(Hero(kYueShan).grade, before.grade);
    EXPECT_EQ(User().GetGold(), gold);
    EXPECT_EQ(User().GetPackHeros()->size(), bag);
    EXPECT_TRUE(events.lines.empty()) << (events.lines.empty() ? "" : events.lines.front());
    EXPECT_FALSE(Screen().isLevelUp.Busy());
    EXPECT_FALSE(Screen().isGradeUp.Busy());
  }
}

// ---- what a step recomputes ----

// A level recomputes the hero alone; a breakthrough the whole line-up; neither touches the bag. Each
// computed `hp` is spoiled before the reply, so a recompute shows as a figure written again.
TEST_F(Breakthrough, ALevelRecomputesOneHeroABreakthroughTheLineupAndNeitherTheBag) {
  struct Case {
    const char* name;
    std::string button;
    Json reply;
    bool lineup;
  };
  OpenTab();
  // Both rows run on the same hero and screen, the level first, so the breakthrough starts from
  // the hero that the level left behind.
  for (const Case& c : {Case{"level", std::string(kLevel) + "Up1Btn", {{"result", ""}}, false},
                        Case{"breakthrough",
                             std::string(kGrade) + "Need/GradeBtn",
                             {{"result", ""}, {"heros", {12}}},
                             true}}) {
    SCOPED_TRACE(c.name);
    Screen().FlushTabs(std::string_view(c.lineup ? "突破" : "升級"));
    ASSERT_TRUE(tc.Tap(c.button));
    // The figures are spoiled after the tap and before the reply, so whatever is written again was
    // computed by the reply. Entries without a hid hold no hero and are left alone.
    for (client::HeroBean& h : User().heros->heros)
      if (h.hid) h.hp = -1;
    for (auto& [hid, h] : User().pack->heros) h.hp = -1;
    Reply(c.reply);
    for (const client::HeroBean& h : User().heros->heros) {
      if (!h.hid) continue;
      // Compares two truths: whether the figure was written again, and whether it should have
      // been. After a level that holds for hid 4 alone, after a breakthrough for every hero in the
      // line-up.
      EXPECT_EQ(h.hp != -1, c.lineup || *h.hid == kYueShan) << "hid " << *h.hid;
    }
    // Copy 12 is gone from the bag after the breakthrough; the heroes still there must keep the
    // spoiled figure.
    for (const auto& [hid, h] : User().pack->heros) EXPECT_EQ(h.hp, -1) << "bag hid " << *h.hid;
  }
}

}  // namespace
