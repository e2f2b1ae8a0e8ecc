// The item warehouse on the late-game account, driven as a player through the fake server: the list's
// order and what it leaves out, chests opened through the use-count dialog and the pick-one page, the
// energy drug, each button's screen, and the "PropStore" dot from the module's load on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/gear/PropStorePanel.h"
#include "host/core/EventHub.h"
#include "host/services/HostPanels.h"
#include "host/services/MySDK.h"
#include "support/Accounts.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::PropStorePanel;
using host::Json;

// The shipped items with two rows more, a chest without a Chest row and a quality-2 refine stone.
testsupport::TestOptions WithExtraItems() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/configs/Items.json");
  std::stringstream text;
  text << in.rdbuf();
  // Text that does not parse falls back to an empty object, so the table would then hold nothing
  // but the two rows added below.
  Json items = host::ParseJson(text.str()).value_or(Json::object());
  // The id stands twice in each row, as the text of the object's key and as the number in `key`,
  // and the two have to agree.
  items["6000"] = {{"key", 6000},           {"good", "試煉寶箱"}, {"quality", 3},
                   {"pic", "試煉寶箱"},     {"pis", 0},           {"description", "試煉之塔的寶箱。"},
                   {"where", Json::array()}};
  items["30"] = {{"key", 30},
                 {"good", "初級精煉石"},
                 {"quality", 2},
                 {"pic", "初級精煉石"},
                 {"pis", 0},
                 {"description", "裝備精煉的材料。"},
                 {"where", Json::array()}};
  testsupport::TestOptions options;
  // The merged table goes in under the relative path it was read from, so a test sees the shipped
  // rows and the two new ones together.
  options.dataFiles = {{"configs/Items.json", host::DumpJson(items)}};
  return options;
}

// Each test gets its own booted client with the late-game account loaded. The tests play the
// server: they act on the screen, then use Answer to reply to the last request of a given name,
// and look at the rows, the counts in GameUser and the dots collected from the hub.
class Warehouse : public ::testing::Test {
protected:
  // The default argument lets TEST_F build the fixture without options, while a derived fixture
  // can pass its own data files.
  explicit Warehouse(testsupport::TestOptions options = {}) : tc(std::move(options)) {}
  void SetUp() override {
    // An ASSERT that fails in SetUp keeps the test body from running, so no test goes on with a
    // client that did not boot.
    ASSERT_TRUE(testsupport::BootRefused(tc, {"RequestPackage"}));
    // Listening starts before the account is loaded, so `dots` would also hold a value announced
    // by the load itself. An event that carries no value is recorded as off.
    tc.host->hub.Listen<client::RedPointTrigger>(owner, [this](const client::RedPointTrigger& e) {
      if (e.key == "PropStore") dots.push_back(e.on.value_or(false));
    });
    User().Initialize(testsupport::AccountLoginReply("lategame"));
    // With the log emptied here, a line found by a test was written after the account was loaded.
    tc.host->log.Clear();
  }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  PropStorePanel& Store() { return tc.Get<PropStorePanel>(); }
  void Answer(const std::string& name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  // Opens the warehouse and answers its re-read with these counts.
  void Open(const Json& items) {
    // The order matters: Create leads to the RequestPackage that Answer replies to, and the short
    // advance lets it go out first. Gold and gems are fixed at 900 and 70, while energy has to
    // come in `items` as id 15.
    Store().Create();
    tc.Advance(0.1);
    Answer("RequestPackage", {{"gold", 900}, {"gem", 70}, {"items", items}});
  }
  std::vector<int64_t> Listed() {
    std::vector<int64_t> ids;
    for (const auto& v : Store().props()) ids.push_back(v->id);
    return ids;
  }
  std::string Row(int i) { return "List/Viewport/Content/" + std::to_string(i); }
  // The row showing item `id`.
  std::string RowOf(int64_t id) {
    // The index in props() doubles as the row's child name under Content. It is looked up at each
    // call because a new read can reorder the list.
    const auto& props = Store().props();
    for (std::size_t i = 0; i < props.size(); ++i)
      if (props[i]->id == id) return Row(static_cast<int>(i));
    // ADD_FAILURE marks the test as failed but lets it run on, so an empty path is returned and
    // the caller's own check ends the test where it uses ASSERT.
    ADD_FAILURE() << "item " << id << " is not listed";
    return "";
  }
  testsupport::TestClient tc;
  // Both drivers are built from `tc`, so they must stay declared after it. `owner` comes later
  // still and is therefore destroyed before the client whose hub it listens on.
  testsupport::ScopedDriver store = tc.Under("PropStore");
  testsupport::ScopedDriver aux = tc.Under("AuxEx");
  host::Lifetime owner;
  std::vector<bool> dots;
};

class WarehouseOfMoreItems : public Warehouse {
protected:
  WarehouseOfMoreItems() : Warehouse(WithExtraItems()) {}
};

// Eleven counts go in and seven rows come out: 15, 13, 10010 and 101 drop away. The expected order
// is neither that of the reply nor that of the ids, so an unsorted list cannot pass, and the added
// stone 30 closes it with its quality of 2.
TEST_F(WarehouseOfMoreItems, TheFrontGroupComesFirstThenQualityAndNothingOutsideThePlainItems) {
  Open({{"6001", 2},
        {"30", 5},
        {"5005", 1},
        {"155", 2},
        {"90", 4},
        {"6000", 1},
        {"91", 1},
        {"15", 33},
        {"13", 7},
        {"10010", 1},
        {"101", 0}});
  EXPECT_EQ(Listed(), (std::vector<int64_t>{6001, 6000, 5005, 91, 90, 155, 30}));
  // Stored all the same: the currencies below 20 and the pieces from 10000 on, and the count of 0.
  EXPECT_EQ(User().GetGold(), 900);
  EXPECT_EQ(User().GetGem(), 70);
  // Energy is the count of item 15, so the 33 in the reply's items is also what the top bar shows
  // below.
  EXPECT_EQ(User().GetEnergy(), 33);
  EXPECT_EQ(User().GetItem(13), 7);
  EXPECT_EQ(User().GetItem(101), 0) << "the server's 0 is stored";
  EXPECT_EQ(User().GetItem(21010), 8) << "an id the reply does not name keeps its count";
  EXPECT_EQ(store.Text(Row(0) + "/Count"), "數量: 2");
  EXPECT_EQ(store.Text(Row(0) + "/Btn/Text"), "使用");
  EXPECT_EQ(store.Text("Top/Energy"), "33");
  EXPECT_EQ(store.Text("Top/Gold"), "900");
  // A chest without its Chest row has nothing of its own to do: no button, and the accessor's line.
  EXPECT_FALSE(store.IsShown(Row(1) + "/Btn"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "6000"));
}

TEST_F(Warehouse, RowsShowTheirDescriptionInTheSizeItsLengthAsks) {
  Open({{"22", 3}, {"23", 1}});
  const auto* longRow = store.Node(RowOf(23) + "/Desc");
  const auto* shortRow = store.Node(RowOf(22) + "/Desc");
  ASSERT_TRUE(longRow && shortRow);
  // This guards the test's own data: size() counts bytes, and a Chinese character takes three in
  // UTF-8, so 150 bytes are about 50 characters. Should the shipped text become shorter, the test
  // fails here and not just at the font size.
  EXPECT_GE(store.Text(RowOf(23) + "/Desc").size(), 150u) << "UTF-8 bytes";
  EXPECT_EQ(longRow->Get<host::Text>()->fontSize, 18);
  EXPECT_EQ(shortRow->Get<host::Text>()->fontSize, 20);
}

TEST_F(Warehouse, EachButtonOfTheTableOpensItsScreen) {
  struct Case {
    int64_t id;
    std::string label, panel;
  };
  const std::vector<Case> cases = {
      {22, "寶物強化", "TreStore"},    {23, "寶物強化", "TreStore"}, {71, "寶物精煉", "TreStore"},
      {20, "時裝強化", "Fashion"},     {21, "時裝強化", "Fashion"},  {60, "兌換", "Godlyshop"},
      {61, "兌換", "Honorshop"},       {68, "陣型強化", "Embattle"}, {62, "陣型強化", "Embattle"},
      {155, "裝備覺醒", "EquipStore"}, {40, "去覺醒", "Formation"},  {50, "去突破", "Formation"},
      {70, "升級境界", "Formation"},   {90, "去召募", "Lotto"},      {91, "去召募", "Lotto"},
  };
  // Each pass opens the warehouse with a single item, so the button under test is in row 0 and the
  // label cannot come from another item.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Open({{std::to_string(c.id), 3}});
    ASSERT_EQ(Listed(), (std::vector<int64_t>{c.id}));
    EXPECT_EQ(store.Text(Row(0) + "/Btn/Text"), c.label);
    ASSERT_TRUE(store.Tap(Row(0) + "/Btn"));
    tc.Advance(0.1);
    EXPECT_TRUE(tc.host->panels.IsShown(c.panel));
    // Several cases in a row lead to the same screen, such as 22, 23 and 71 to TreStore. Left
    // open, it would let the next case pass without its tap having done anything.
    tc.host->panels.ClosePanel(c.panel);
    Store().ClosePanel();
    tc.Frame();
  }
  // An item on no row of the table gets no button.
  Open({{"101", 3}});
  EXPECT_FALSE(store.IsShown(Row(0) + "/Btn"));
}

TEST_F(Warehouse, MixedChestsOpenThroughTheUseCountDialogAndTheBagIsReadAgain) {
  Open({{"5005", 4}, {"6001", 40}});
  // Taken after Open, so the read made by opening is already in the number and only the one after
  // the use adds to it.
  const std::size_t reads = tc.server->Count("RequestPackage");
  ASSERT_TRUE(store.Tap(RowOf(5005) + "/Btn"));
  ASSERT_TRUE(aux.IsShown("BatchUse"));
  // The dialog starts at 1, so two taps on the add button make the 3 that the request must carry.
  ASSERT_TRUE(aux.Tap("BatchUse/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("BatchUse/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("BatchUse/ConfirmBtn"));
  tc.Frame();
  const auto* use = tc.server->Last("RequestUseItem");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->body["item"], 5005);
  EXPECT_EQ(use->body["count"], 3);
  EXPECT_FALSE(use->body.contains("param"));
  EXPECT_TRUE(Store().isUse());
  ASSERT_TRUE(Store().RequestUseBox(5005, 1) == false) << "a second use while one is pending sends nothing";
  // The account may already hold runes, so the count before the reply is kept. The two entries for
  // 21011 must add 5 + 6 = 11; taking just one of them would give 5 or 6.
  const int64_t runes = User().GetItem(21011);
  Answer("RequestUseItem", {{"result", ""},
                            {"awards", Json::array({{{"id", 21011}, {"count", 5}},
                                                    {{"id", 21011}, {"count", 6}},
                                                    {{"id", 101}, {"count", 20}}})}});
  EXPECT_FALSE(Store().isUse());
  // The 4 from the opening less the 3 used leave 1, and this is checked before the new read is
  // answered, so the client has done the subtraction itself.
  EXPECT_EQ(User().GetItem(5005), 1) << "three chests taken off";
  EXPECT_EQ(User().GetItem(21011), runes + 11) << "every award, unmerged";
  EXPECT_TRUE(aux.IsShown("ShowAwards")) << "the award page";
  EXPECT_EQ(tc.server->Count("RequestPackage"), reads + 1) << "the bag is read again";
  EXPECT_EQ(tc.server->Count("RequestUseItem"), 1u);

  // The energy drug: its toast and no award page.
  Answer("RequestPackage", {{"items", {{"5005", 1}, {"6001", 40}}}});
  EXPECT_EQ(Listed(), (std::vector<int64_t>{6001, 5005}));
  tc.Advance(3);
  ASSERT_TRUE(aux.Tap("ShowAwards/Backdrop"));
  // The page has to be gone before the drug is used, or the last check on ShowAwards would be
  // looking at the chests' page.
  ASSERT_FALSE(aux.IsShown("ShowAwards"));
  ASSERT_TRUE(store.Tap(RowOf(6001) + "/Btn"));
  ASSERT_TRUE(aux.Tap("BatchUse/ConfirmBtn"));
  tc.Frame();
  Answer("RequestUseItem", {{"result", ""}, {"awards", Json::array()}});
  EXPECT_EQ(tc.LastToast(), "活力藥劑使用成功");
  Answer("RequestPackage", {{"items", {{"5005", 1}, {"6001", 39}}}});
  EXPECT_EQ(User().GetItem(6001), 39);
  EXPECT_FALSE(aux.IsShown("ShowAwards"));

  // A refusal is toasted verbatim and changes nothing.
  ASSERT_TRUE(Store().RequestUseBox(6001, 2));
  // The direct call skips the dialog. It returns true because the earlier use has been answered,
  // and the count must stay at 39 after the refusal, not drop to 37.
  tc.Frame();
  Answer("RequestUseItem", {{"result", "道具不可使用"}});
  EXPECT_EQ(tc.LastToast(), "道具不可使用");
  EXPECT_EQ(User().GetItem(6001), 39);
}

TEST_F(Warehouse, APickOneChestSendsTheChestTheCountAndTheChosenAward) {
  Open({{"5009", 2}});
  ASSERT_TRUE(store.Tap(RowOf(5009) + "/Btn"));
  ASSERT_TRUE(aux.IsShown("SelectAwards"));
  EXPECT_EQ(Store().propId(), 5009);
  auto* content = aux.Node("SelectAwards/List/Content");
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->childCount(), 2u) << "one award a box1 entry";
  // Another screen's pick-one answer is not this screen's.
  tc.host->hub.Broadcast(client::SelectClick{70010, 1, 2, 999});
  // A frame passes before counting, so that a request caused by the broadcast would have had time
  // to go out.
  tc.Frame();
  EXPECT_EQ(tc.server->Count("RequestUseItem"), 0u);
  tc.Get<client::AuxExPanel>().SetSelect(1);
  // One tap raises the count from 1 to 2, which uses up both chests and leaves 0 after the reply.
  ASSERT_TRUE(aux.Tap("SelectAwards/Counter/AddOneBtn"));
  ASSERT_TRUE(aux.Tap("SelectAwards/ConfirmBtn"));
  tc.Frame();
  const auto* use = tc.server->Last("RequestUseItem");
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(use->body["item"], 5009);
  EXPECT_EQ(use->body["count"], 2);
  EXPECT_EQ(use->body["param"], 70010);
  // The hero list can be null, which counts as no heroes here. The reply's single award must then
  // make it one longer.
  const std::size_t heroes = User().GetPackHeros() ? User().GetPackHeros()->size() : 0;
  Answer("RequestUseItem",
         {{"result", ""}, {"awards", Json::array({{{"id", 70010}, {"count", 1}, {"hid", 9001}}})}});
  EXPECT_EQ(User().GetItem(5009), 0);
  ASSERT_NE(User().GetPackHeros(), nullptr);
  EXPECT_EQ(User().GetPackHeros()->size(), heroes + 1);
  EXPECT_TRUE(tc.IsShown("AuxEx/HeroInfo")) << "one hero: its information popup";
}

TEST_F(Warehouse, TheDotFollowsTheChestsFromTheLoadOnAndGoesOffWithTheLast) {
  // Never opened: the first value at the stage's start (off, not announced), then a chest gained.
  tc.host->hub.Broadcast(client::kInitRedPoint);
  EXPECT_TRUE(dots.empty());
  // The warehouse screen has not been created at this point, so the announcement has to come from
  // the change in the account's items alone.
  User().AddItem(5005, 1);
  EXPECT_EQ(dots, (std::vector<bool>{true}));
  User().AddItem(6001, 1);
  EXPECT_EQ(dots.size(), 1u) << "not a chest";

  Open({{"5005", 1}});
  EXPECT_TRUE(store.IsShown("道具/Red"));
  ASSERT_TRUE(Store().RequestUseBox(5005, 1));
  tc.Frame();
  // The award is item 101, which is no chest. With the only 5005 used, no chest is left and the
  // dot must go off.
  Answer("RequestUseItem", {{"result", ""}, {"awards", Json::array({{{"id", 101}, {"count", 20}}})}});
  EXPECT_EQ(dots, (std::vector<bool>{true, false}));
  EXPECT_FALSE(store.IsShown("道具/Red"));
  // The re-read's counts are the server's: a chest it names turns the dot on again.
  Answer("RequestPackage", {{"items", {{"5009", 1}}}});
  EXPECT_EQ(dots, (std::vector<bool>{true, false, true}));
}

}  // namespace
