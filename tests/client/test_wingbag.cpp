// The wing bag on an authored account, driven as a player: the bag wings by weight, the wing chips with
// their counts and the combine against the fake server, the skill page, and the tab every opening
// starts on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/common/Views.h"
#include "client/view/wings/Open.h"
#include "client/view/wings/WingPackPanel.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::WingPackPanel;
using host::Json;

// A shipped table with rows put in, as a designer would add them.
std::pair<std::string, std::string> TableWith(const std::string& file, const Json& rows) {
  // Reads the whole shipped file first, so the table the client loads keeps its other rows beside
  // those put in.
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/" + file);
  std::stringstream text;
  text << in.rdbuf();
  // Text that does not parse becomes an empty object, and the table would then hold only the rows
  // passed in.
  Json table = host::ParseJson(text.str()).value_or(Json::object());
  // An existing key has its whole row replaced; fields are not merged.
  for (const auto& [key, row] : rows.items()) table[key] = row;
  return {"configs/" + file, table.dump()};
}

// The name is used for the picture too. In the rows built below, pis is 0 for the whole wing and 1
// for chips.
Json Item(int64_t id, const char* name, int64_t quality, int64_t pis) {
  return {{"key", id}, {"good", name}, {"quality", quality}, {"pic", name}, {"pis", pis}, {"where", {18}}};
}

// A quality-5 wing with its chips, and a quality-2 chip no count makes whole; the skill page's rows.
testsupport::TestOptions WingData() {
  testsupport::TestOptions o;
  Json wing;
  {
    std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Wings.json");
    std::stringstream text;
    text << in.rdbuf();
    // The shipped row 25020 is the template for the new wing, which gives it every field the
    // accessor insists on; only key, name and quality are changed afterwards.
    wing = host::ParseJson(text.str()).value_or(Json::object())["25020"];
  }
  wing["key"] = 25050, wing["name"] = "星辰神翼", wing["quality"] = 5;
  // Odd cells point to wing 25010 and even cells to 25050, so the skill page test can tell from a
  // cell's name whether it followed the row's own key.
  Json skills = Json::object();
  for (int i = 1; i <= 6; ++i)
    skills[std::to_string(i)] = {{"key", i % 2 ? 25010 : 25050}, {"des", "技能" + std::to_string(i)}};
  o.dataFiles = {
      TableWith("Items.json", {{"25050", Item(25050, "星辰神翼", 5, 0)},
                               {"25051", Item(25051, "星辰神翼碎片", 5, 1)},
                               {"25031", Item(25031, "微光羽碎片", 2, 1)}}),
      TableWith("Wings.json", {{"25050", wing}}),
      TableWith("Winddes.json", skills),
  };
  return o;
}

// id names the row in the Wings table, while eid names this one held wing. Without rubys the wing
// gets six zeros, which is one empty entry for each possible slot; null is the default so that a
// given array can be told apart.
Json Wing(int64_t id, int64_t eid, int64_t level, int64_t grade = 0, int64_t cast = 0, Json rubys = nullptr) {
  if (rubys.is_null()) rubys = Json::array({0, 0, 0, 0, 0, 0});
  return {{"id", id},     {"eid", eid}, {"level", level}, {"grade", grade},
          {"cast", cast}, {"grow", 0},  {"rubys", rubys}};
}

// List cells count from 0, whereas the cells of the skill page count from 1.
std::string Cell(int i) { return "List/Viewport/Content/" + std::to_string(i); }

// Holds one client and a driver rooted at the bag's view. A test first logs in with the items it
// needs and then opens the bag; the wings in the bag are the same for all tests of this fixture.
class WingBag : public ::testing::Test {
protected:
  void LogIn(const Json& items) {
    // The callback changes the login reply itself, so the client takes the authored wings and
    // items in by its ordinary login path.
    testsupport::LogInWith(tc, "gear", [&](Json& r) {
      // The worn wing of the account (eid 201) must never be listed.
      r["pack"]["wings"] = {{"901", Wing(25050, 901, 0)},
                            {"902", Wing(25020, 902, 300, 5, 109, {26001, 0, 26102, 0, 0, 0})},
                            {"903", Wing(25010, 903, 5)}};
      // Items are added to those the account already has, or overwrite them by id, while the bag
      // wings above replace the account's own as a whole.
      for (const auto& [id, n] : items.items()) r["pack"]["items"][id] = n;
    });
    // Errors written during login must not satisfy a later search of the log.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  WingPackPanel& Bag() { return tc.Get<WingPackPanel>(); }
  void Open() {
    // Creating the panel is followed by a step of the clock before the test taps or reads
    // anything.
    client::WingPackPanelCreat(*tc.client);
    tc.Advance(0.1);
  }
  // Must stay above the driver, whose initializer uses it; members are built in the order they are
  // declared.
  testsupport::TestClient tc{WingData()};
  testsupport::ScopedDriver bag = tc.Under("WingPack");
};

// Checks the order of the list, the texts of a grown wing, and that an opening reads the bag anew.
TEST_F(WingBag, BagWingsOnlyByQualityFirstEachCellShowingItsGrowth) {
  LogIn(Json::object());
  Open();
  ASSERT_TRUE(Bag().listTab());
  EXPECT_EQ(*Bag().listTab(), "神翼");
  EXPECT_EQ(bag.Text("神翼/Text"), "<color=#FBECC3FF>神翼</color>");
  EXPECT_EQ(bag.Text("神翼碎片/Text"), "<color=#683319FF>神翼碎片</color>");
  std::vector<int64_t> eids;
  for (const auto& row : Bag().packWingRows()) eids.push_back(row.eid);
  // Quality 5 at level 0 outweighs quality 4 at level 300, star 5 and god-cast 109; the worn 201 is not here.
  EXPECT_EQ(eids, (std::vector<int64_t>{901, 902, 903}));
  // The weight is quality times 2000, plus level, plus 40 for each star, plus 5 for each god-cast
  // level. Here that is 8000 + 300 + 200 + 545 = 9045, still below the 10000 that quality 5 gives
  // at level 0.
  EXPECT_EQ(Bag().packWingRows()[1].weight, 4 * 2000 + 300 + 5 * 40 + 109 * 5);
  EXPECT_TRUE(bag.IsShown(Cell(0) + "/Wing"));
  EXPECT_FALSE(bag.IsShown(Cell(0) + "/Chip"));
  EXPECT_FALSE(bag.IsShown("Skills"));
  EXPECT_EQ(bag.Text(Cell(0) + "/Wing/Level"), "0級");
  EXPECT_EQ(bag.Text(Cell(1) + "/Wing/Level"), "300級");
  EXPECT_EQ(bag.Text(Cell(1) + "/Wing/Grade"), "星級:5");
  EXPECT_EQ(bag.Text(Cell(1) + "/Wing/Cast"), "神鑄等級:109");
  EXPECT_EQ(bag.Text(Cell(1) + "/Wing/Grow"), "飛升等級:0");
  // Counts the filled entries of rubys: 26001 and 26102 are set and the other four are 0.
  EXPECT_EQ(bag.Text(Cell(1) + "/Wing/Gems"), "寶石數量:2");
  EXPECT_NE(bag.Text(Cell(1) + "/Wing/Name").find("烈焰鳳翼+5"), std::string::npos)
      << bag.Text(Cell(1) + "/Wing/Name");
  EXPECT_EQ(bag.Text("Top/Power"), std::to_string(User().GetTotalBattlePower()));

  // A wing that comes into the bag while it is closed (taken off elsewhere) is listed at the next opening.
  ASSERT_TRUE(bag.Tap("BackBtn"));
  tc.Advance(0.1);
  // The new wing has quality 4 and no growth, so it weighs 8000. That puts it behind 902 with
  // 9045, although both share the same table row, and ahead of 903.
  User().AddNewWing(25020, 950);
  Open();
  eids.clear();
  for (const auto& row : Bag().packWingRows()) eids.push_back(row.eid);
  EXPECT_EQ(eids, (std::vector<int64_t>{901, 902, 950, 903}));
}

// Follows chips from the order of the rows through the state of the button to the request that is
// sent.
TEST_F(WingBag, ChipsThatMakeAWingComeFirstAndOnlyTheyTakeTheCombineTap) {
  // The counts lie around the numbers needed: 45 of 40 is enough, 50 of 80 is short, 59 of 60 is
  // short by one, and 25031 has no such number at all.
  LogIn({{"25011", 45}, {"25051", 50}, {"25021", 59}, {"25031", 9}, {"25010", 3}});
  Open();
  ASSERT_TRUE(bag.Tap("神翼碎片"));
  std::vector<int64_t> ids;
  for (const auto& row : Bag().wingChips()) ids.push_back(row.view->id);
  // The whole wing 25010 among the items is no chip.
  EXPECT_EQ(ids, (std::vector<int64_t>{25011, 25051, 25021, 25031}));
  // Enough chips for a wing earn 100000 on top of quality times 10000 and the count. So 45 chips
  // of quality 3 weigh 130045 and lead the 50 chips of quality 5 with 50050; without the bonus,
  // 30045 would put them behind.
  EXPECT_EQ(Bag().GetingChipsWeight(25011, 45), 100000 + 30000 + 45);
  EXPECT_EQ(Bag().GetingChipsWeight(25051, 50), 50000 + 50);
  struct Case {
    int cell;
    std::string count;
    // Two separate facts: a stack that is short still shows its button, but the button refuses the
    // tap.
    bool button, taps;
  };
  const Case cases[] = {
      {0, "數量: <color=#52FF00FF>45 / 40</color>", true, true},
      {1, "數量: <color=#FF0000FF>50 / 80</color>", true, false},
      {2, "數量: <color=#FF0000FF>59 / 60</color>", true, false},
      {3, "數量: 9", false, false},  // a quality no count makes whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_TRUE(bag.IsShown(Cell(c.cell) + "/Chip"));
    EXPECT_FALSE(bag.IsShown(Cell(c.cell) + "/Wing"));
    EXPECT_EQ(bag.Text(Cell(c.cell) + "/Chip/Count"), c.count);
    EXPECT_EQ(bag.IsShown(Cell(c.cell) + "/Chip/CombineBtn"), c.button);
    // Only the refusing buttons are tapped in the loop. The one that works is left for later, so
    // the request count can still be proved to be 0.
    if (c.button && !c.taps) {
      EXPECT_FALSE(bag.Tap(Cell(c.cell) + "/Chip/CombineBtn"));
    }
  }
  // Without an id the call writes its error and sends nothing, which the count of 0 further down
  // confirms.
  Bag().RequestCombineChips(std::nullopt, 40);
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "碎片合成 id is nil "));
  // A tap on the shown tab keeps the rows as they are.
  User().AddItem(25011, 1);
  ASSERT_TRUE(bag.Tap("神翼碎片"));
  EXPECT_EQ(bag.Text(Cell(0) + "/Chip/Count"), "數量: <color=#52FF00FF>46 / 40</color>")
      << "a count change redraws";
  EXPECT_EQ(tc.server->Count("RequestComposition"), 0u);
  EXPECT_TRUE(bag.Tap(Cell(0) + "/Chip/CombineBtn"));
  // Exactly one request after the only accepted tap; the refused taps and the call without an id
  // contributed none.
  EXPECT_EQ(tc.server->Count("RequestComposition"), 1u);
  // The request names the chip and not the wing it will become.
  EXPECT_EQ(tc.server->Last("RequestComposition")->body["item"], 25011);
}

// Plays a complete combine twice, once with chips left over and once with the stack used up
// exactly.
TEST(WingBagCombine, ACombineTakesOneWingsChipsAddsALevelZeroWingAndRefillsTheRows) {
  struct Case {
    int64_t owned, left;
    bool rowStays;
  };
  // A combine takes 40 chips: 47 leave 7 and the row stays, 40 leave 0 and the row must go.
  for (const Case& c : {Case{47, 7, true}, Case{40, 0, false}}) {
    SCOPED_TRACE(c.owned);
    testsupport::TestClient fresh{WingData()};
    testsupport::LogInWith(fresh, "gear", [&](Json& r) {
      // The bag starts without wings, so the one found afterwards can only come from the reply.
      r["pack"]["wings"] = Json::object();
      r["pack"]["items"]["25011"] = c.owned;
      r["pack"]["items"]["25051"] = 10;
    });
    client::WingPackPanelCreat(*fresh.client);
    fresh.Advance(0.1);
    auto view = fresh.Under("WingPack");
    ASSERT_TRUE(view.Tap("神翼碎片"));
    ASSERT_TRUE(view.Tap(Cell(0) + "/Chip/CombineBtn"));
    // Calls the panel directly, past the button, so it is the pending flag that has to hold back
    // the second request.
    fresh.Get<WingPackPanel>().RequestCombineChips(25011, 40);  // a second tap while it is pending
    EXPECT_TRUE(fresh.Get<WingPackPanel>().isCombine());
    ASSERT_EQ(fresh.server->Count("RequestComposition"), 1u);
    const auto* sent = fresh.server->Last("RequestComposition");
    // The chips are charged by the reply and not by the tap, so a refusal has nothing to give
    // back.
    EXPECT_EQ(fresh.Get<client::GameUser>().GetItem(25011), c.owned) << "nothing moves before the reply";
    // The reply carries the seq of the request it answers. Its item has the table id of the wing
    // and, as hid, the instance number under which the wing is stored.
    fresh.server->Send("RequestComposition",
                       {{"seq", sent->body["seq"]}, {"result", ""}, {"item", {{"id", 25010}, {"hid", 990}}}});
    fresh.Frame();
    auto& user = fresh.Get<client::GameUser>();
    EXPECT_EQ(user.GetItem(25011), c.left);
    const auto* wings = user.GetPackWings();
    // The bag must exist and hold the key before at() is used, as at() throws on a missing key.
    ASSERT_NE(wings, nullptr);
    ASSERT_EQ(wings->count("990"), 1u);
    const auto& made = wings->at("990");
    EXPECT_EQ(made.id, 25010);
    EXPECT_EQ(made.level, 0);
    EXPECT_EQ(fresh.LastToast(), "合成成功");
    EXPECT_FALSE(fresh.Get<WingPackPanel>().isCombine());
    // The quality-5 stack now leads; the combined one keeps its row only while chips are left.
    std::vector<int64_t> ids;
    for (const auto& row : fresh.Get<WingPackPanel>().wingChips()) ids.push_back(row.view->id);
    // With 7 chips left the stack loses the bonus for being complete and weighs 30007, so the 10
    // chips of quality 5 with 50010 move ahead of it.
    EXPECT_EQ(ids, c.rowStays ? (std::vector<int64_t>{25051, 25011}) : (std::vector<int64_t>{25051}));
    EXPECT_EQ(view.Text(Cell(0) + "/Chip/Count"), "數量: <color=#FF0000FF>10 / 80</color>");
    EXPECT_EQ(view.IsShown(Cell(1)), c.rowStays);
    if (c.rowStays) {
      EXPECT_EQ(view.Text(Cell(1) + "/Chip/Count"), "數量: <color=#FF0000FF>7 / 40</color>");
    }
  }
}

// Sends one odd reply per case to a fresh client and checks the chips, the bag, the log, the toast
// and the pending flag together.
TEST(WingBagCombine, ACombineReplyThatCannotBeTrustedAddsNoWing) {
  struct Case {
    const char* what;
    Json reply;
    // A result that counts as success takes the 40 chips even when its item cannot be used, which
    // leaves 45 - 40 = 5. A refusal or a result of the wrong type leaves all 45.
    int64_t chipsLeft;
    bool wingAdded;
    // Either text may be empty, and its check is then skipped.
    std::string line, toast;
  };
  // Two cases give the instance number of a wing the player already holds: 901 lies in the bag and
  // 201 is worn. Both places have to be searched before a wing is added.
  const Case cases[] = {
      {"a null result is this sender's success",
       {{"result", nullptr}, {"item", {{"id", 25010}, {"hid", 990}}}},
       5,
       true,
       "",
       "合成成功"},
      {"no item", {{"result", ""}}, 5, false, "has no 'item.id' or 'item.hid'", ""},
      {"an item without its instance",
       {{"result", ""}, {"item", {{"id", 25010}}}},
       5,
       false,
       "has no 'item.id' or 'item.hid'",
       ""},
      {"a chip id for a wing",
       {{"result", ""}, {"item", {{"id", 25011}, {"hid", 990}}}},
       5,
       false,
       "is no wing",
       ""},
      {"a wing already in the bag",
       {{"result", ""}, {"item", {{"id", 25010}, {"hid", 901}}}},
       5,
       false,
       "already held",
       ""},
      {"a wing already worn",
       {{"result", ""}, {"item", {{"id", 25010}, {"hid", 201}}}},
       5,
       false,
       "already held",
       ""},
      {"a refusal", {{"result", "碎片不足"}}, 45, false, "", "碎片不足"},
      {"a result that is no text", {{"result", 5}}, 45, false, "RequestComposition", ""},
      {"a result that is a list", {{"result", {1}}}, 45, false, "RequestComposition", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestClient fresh{WingData()};
    testsupport::LogInWith(fresh, "gear", [&](Json& r) {
      r["pack"]["wings"] = {{"901", Wing(25050, 901, 0)}};
      r["pack"]["items"]["25011"] = 45;
    });
    client::WingPackPanelCreat(*fresh.client);
    fresh.Advance(0.1);
    // Cleared after the opening, so an error found later belongs to the tap or the reply.
    fresh.host->log.Clear();
    auto view = fresh.Under("WingPack");
    ASSERT_TRUE(view.Tap("神翼碎片"));
    ASSERT_TRUE(view.Tap(Cell(0) + "/Chip/CombineBtn"));
    const auto* sent = fresh.server->Last("RequestComposition");
    ASSERT_NE(sent, nullptr);
    Json reply = c.reply;
    // The seq exists only once the request is out, so it is added here to a copy of the case's
    // reply.
    reply["seq"] = sent->body["seq"];
    fresh.server->Send("RequestComposition", reply);
    fresh.Frame();
    // The flag must be released after every kind of reply; if it stayed set, the bag would refuse
    // each later combine.
    EXPECT_FALSE(fresh.Get<WingPackPanel>().isCombine());
    auto& user = fresh.Get<client::GameUser>();
    EXPECT_EQ(user.GetItem(25011), c.chipsLeft);
    const auto* wings = user.GetPackWings();
    ASSERT_NE(wings, nullptr);
    // The bag began with the single wing 901, so 2 means that the wing was added and 1 that it was
    // not.
    EXPECT_EQ(wings->size(), c.wingAdded ? 2u : 1u);
    if (wings->count("901")) {
      // In the case that reuses 901 the reply names wing 25010; finding 25050 here proves that the
      // entry was left alone.
      EXPECT_EQ(wings->at("901").id, 25050) << "a held wing is never overwritten";
    }
    if (!c.line.empty()) {
      // The cases give only part of the error line, enough to tell the reasons apart.
      EXPECT_TRUE(fresh.Logged(host::LogLevel::Error, c.line)) << c.line;
    }
    if (!c.toast.empty()) {
      EXPECT_EQ(fresh.LastToast(), c.toast);
    }
    // Applies even when no toast is listed: a reply that adds no wing must not announce success.
    if (c.toast != "合成成功") {
      EXPECT_NE(fresh.LastToast(), "合成成功");
    }
  }
}

// Covers what outlives a tab change or a closing: the shown page, the tab colours, the chosen tab
// and the top bar.
TEST_F(WingBag, TheSkillPageFillsEveryCellAndEveryOpeningStartsOnTheWings) {
  LogIn({{"25011", 45}});
  Open();
  ASSERT_TRUE(bag.Tap("神翼技能"));
  // The skill page and the list exclude each other; going to the chips further down swaps them
  // back.
  EXPECT_TRUE(bag.IsShown("Skills"));
  EXPECT_FALSE(bag.IsShown("List"));
  for (int i = 1; i <= 6; ++i) {
    const std::string cell = "Skills/" + std::to_string(i);
    EXPECT_EQ(bag.Text(cell + "/Des"), "技能" + std::to_string(i));
    // The skill row stores only the wing's key, so the name shown proves the lookup in the Wings
    // table: odd cells find 25010 and even ones 25050.
    EXPECT_NE(bag.Text(cell + "/Name").find(i % 2 ? "冰晶玉羽" : "星辰神翼"), std::string::npos) << cell;
  }
  ASSERT_TRUE(bag.Tap("神翼碎片"));
  EXPECT_FALSE(bag.IsShown("Skills"));
  EXPECT_EQ(*Bag().listTab(), "神翼碎片");
  EXPECT_EQ(bag.Text("神翼碎片/Text"), "<color=#FBECC3FF>神翼碎片</color>");
  EXPECT_EQ(bag.Text("神翼技能/Text"), "<color=#683319FF>神翼技能</color>");
  // An unknown tab name writes an error and leaves the current tab chosen, so the page stays in a
  // valid state.
  Bag().InitList("神翼寶石");
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "標簽未找到：神翼寶石"));
  EXPECT_EQ(*Bag().listTab(), "神翼碎片");

  // Gold moves the bar while the bag is shown, not after it closed.
  User().AddItem(11, 1000);
  tc.Frame();
  // Read after the first change has been drawn and kept for two comparisons: equal while the bag
  // is closed, different after it opens again.
  const std::string shownGold = bag.Text("Top/Gold");
  ASSERT_TRUE(bag.Tap("BackBtn"));
  tc.Advance(0.1);
  // The gold itself does change here; only the drawing has to stay still while the bag is closed.
  User().AddItem(11, 5000000);
  tc.Frame();
  EXPECT_EQ(bag.Text("Top/Gold"), shownGold);

  Open();
  ASSERT_TRUE(Bag().listTab());
  // The chip tab was the last one chosen before closing, so this shows that the choice is reset
  // and not remembered.
  EXPECT_EQ(*Bag().listTab(), "神翼");
  EXPECT_TRUE(bag.IsShown(Cell(0) + "/Wing"));
  EXPECT_EQ(bag.Text("神翼/Text"), "<color=#FBECC3FF>神翼</color>");
  EXPECT_EQ(bag.Text("神翼碎片/Text"), "<color=#683319FF>神翼碎片</color>");
  EXPECT_NE(bag.Text("Top/Gold"), shownGold);
}

}  // namespace
