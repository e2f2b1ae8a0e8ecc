// The mode screen's shape, checked once over every registered mode screen (their rows are in
// support/ModeRows.h), and on a small mode of this file's own while few modes have landed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/TimerManager.h"
#include "client/protocols/Decoded.h"
#include "client/protocols/Payload.h"
#include "client/protocols/SuccessRule.h"
#include "client/view/battle/Open.h"
#include "client/view/battle/PlayerPanel.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "host/core/Json.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"
#include "support/BattleMode.h"
#include "support/BattleWalk.h"
#include "support/ModeRows.h"
#include "support/TestClient.h"

namespace {

namespace fs = std::filesystem;
using client::ModeScreen;
using client::ModeScreens;
using client::protocol::Decoded;
using client::protocol::SuccessRule;
using host::Json;
using testsupport::TestClient;

// ---- a mode of the test's own: its panel in a bundle beside the shipped ones ----

// The shipped data with one more bundle, "modeprobe": a folder of links to the shipped folders and
// bundles, made once a run in a temporary folder of its own and removed at exit.
class ProbeData {
public:
  static const std::string& Root() {
    // Built on the first call and destroyed at normal program exit, so the mode row and the battle
    // test share one folder and neither has to make or remove it.
    static ProbeData data;
    return data.root_;
  }

private:
  ProbeData() {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("cardclient-modeprobe-" + std::to_string(rd()));
    std::error_code ec;
    // create_directory gives false for a folder that already exists. Leaving here keeps made_
    // empty, and the destructor then deletes nothing that another run may own.
    if (!fs::create_directory(dir, ec)) return;
    // The resolved path is kept because the destructor compares its parent with the resolved
    // temporary folder. Where the temporary path runs through a link, an unresolved path would not
    // compare equal and the folder would be left behind.
    made_ = fs::canonical(dir, ec);
    const fs::path source = fs::path(CARD_SOURCE_DATA);
    // "res" is left out here because it must be a real folder: linked as a whole, the probe
    // bundles written below would land in the shipped data through the link.
    for (const auto& entry : fs::directory_iterator(source, ec))
      if (entry.path().filename() != "res")
        fs::create_directory_symlink(entry.path(), made_ / entry.path().filename(), ec);
    fs::create_directory(made_ / "res", ec);
    // Each shipped bundle is linked on its own, so the probe bundles can stand beside them in a
    // folder that belongs to this run.
    for (const auto& entry : fs::directory_iterator(source / "res", ec))
      fs::create_directory_symlink(entry.path(), made_ / "res" / entry.path().filename(), ec);
    fs::create_directory(made_ / "res" / "modeprobe", ec);
    std::ofstream(made_ / "res" / "modeprobe" / "index.json") << "{}";
    // The node names are a contract with the code below: ProbeMode binds Top/Prestige, Top/Gem,
    // Top/GemBtn, Name and Act, and the row taps ModeProbe/Act and reads Name. Rename a node here
    // and those paths must follow.
    std::ofstream(made_ / "res" / "modeprobe" / "ModeProbe.json") << R"({"name": "ModeProbe", "children": [
        {"name": "Top", "children": [{"name": "Prestige", "text": {}}, {"name": "Gem", "text": {}},
                                     {"name": "GemBtn", "button": {}}]},
        {"name": "Name", "text": {}},
        {"name": "Act", "button": {}}]})";
    // The same tree under a second panel name, so that the battle test can show two ProbeMode
    // screens at once, each with a root of its own to compare in the stack.
    fs::create_directory(made_ / "res" / "modeprobe2", ec);
    std::ofstream(made_ / "res" / "modeprobe2" / "index.json") << "{}";
    std::ofstream(made_ / "res" / "modeprobe2" / "ModeProbe2.json") << R"({"name": "ModeProbe2", "children": [
        {"name": "Top", "children": [{"name": "Prestige", "text": {}}, {"name": "Gem", "text": {}},
                                     {"name": "GemBtn", "button": {}}]},
        {"name": "Name", "text": {}},
        {"name": "Act", "button": {}}]})";
    root_ = made_.string();
  }
  ~ProbeData() {
    // Only the folder made above, checked again: a link is removed, never what it points to.
    std::error_code ec;
    // Three conditions must hold before anything is deleted: a folder was made, it lies directly
    // in the temporary folder, and its name begins with the prefix (rfind from position 0 matches
    // only at the start). The prefix must stay the same as the one in the constructor.
    if (made_.empty() || made_.parent_path() != fs::canonical(fs::temp_directory_path(), ec) ||
        made_.filename().string().rfind("cardclient-modeprobe-", 0) != 0)
      return;
    // The error_code form reports a failed removal through ec, where the other form would throw a
    // filesystem error out of a destructor.
    fs::remove_all(made_, ec);
  }
  fs::path made_;
  std::string root_;
};

struct ProbeInfoReply {
  static constexpr std::string_view Name = "RequestProbeInfo";
  std::string result;
  int64_t prestige = 0;
  std::string name;
  static Decoded<ProbeInfoReply> Decode(const Json& reply) {
    ProbeInfoReply r;
    r.result = host::GetString(reply, "result").value_or("");
    // A non-empty result is a refusal and decodes as Ok without the other fields, which keep their
    // defaults. Only an empty or absent result makes both fields required: {"prestige": 5} alone
    // fails, since the name is missing.
    if (!r.result.empty()) return Decoded<ProbeInfoReply>::Ok(r);
    auto prestige = host::GetInt(reply, "prestige");
    auto name = host::GetString(reply, "name");
    if (!prestige || !name) return Decoded<ProbeInfoReply>::Fail("prestige or name missing");
    r.prestige = *prestige;
    r.name = *name;
    return Decoded<ProbeInfoReply>::Ok(r);
  }
};
struct RequestProbeInfo {
  // The request and its reply share one name, which is why Answer can send the reply under the
  // very name that the request was counted by.
  static constexpr std::string_view Name = "RequestProbeInfo";
  using Reply = ProbeInfoReply;
  void Encode(client::protocol::Payload&) const {}
};
struct ProbeActReply {
  static constexpr std::string_view Name = "RequestProbeAct";
  std::string result;
  int64_t price = 0;
  static Decoded<ProbeActReply> Decode(const Json& reply) {
    ProbeActReply r;
    r.result = host::GetString(reply, "result").value_or("");
    // Decoding an action reply never fails: an absent price reads as 0 and an absent result as
    // empty, so an empty reply is a success that costs nothing.
    r.price = host::GetInt(reply, "price").value_or(0);
    return Decoded<ProbeActReply>::Ok(r);
  }
};
struct RequestProbeAct {
  static constexpr std::string_view Name = "RequestProbeAct";
  using Reply = ProbeActReply;
  void Encode(client::protocol::Payload&) const {}
};

// A mode with a prestige figure, a state that stores the prestige and names the screen, and one action
// that costs gems; its tick runs while it is shown.
class ProbeMode : public ModeScreen {
public:
  // The panel name is a parameter so that one class can serve both probe bundles. The timer listed
  // here must carry the name OnShow starts, because the table test reads Timers() to learn which
  // ones have to be stopped after hiding. The bar action captures this, so the screen has to stay
  // where it was built.
  explicit ProbeMode(client::Client& c, std::string_view panel = "ModeProbe")
      : ModeScreen(c, panel,
                   {.bar = {{18, "Top/Prestige", client::CurrencyFormat::Prefix, "聲望:"},
                            {10, "Top/Gem", client::CurrencyFormat::Plain}},
                    .barActions = {[this] { ++gemOpened; }, {}, {}},
                    .timers = {"ModeProbe_Tick"}}) {}

  void Awake(host::Node& root) override {
    host::Binder b(root, &life);
    BindBar(b, "Top/GemBtn");
    name_ = b.Require<host::Text>("Name");
    b.Tap("Act", [this](host::Node&) { Act(); });
  }
  int gemOpened = 0;

private:
  void OnShow() override {
    // The callback is empty because the table test looks only at whether the name is in use. The
    // result is tested before Start, so the screen still shows when no timer is handed out.
    if (auto t = client.Get<client::TimerManager>().NewTimer(
            "ModeProbe_Tick", 1, -1, [] {}, &whileEnabled()))
      t->Start();
  }
  void RequestState() override {
    // The callback does not check which showing it belongs to; it relies on AskState to drop a
    // reply of an earlier one. SaveItem sets the figure instead of adding to it, so reading the
    // state again with the same reply leaves the same count.
    AskState(RequestProbeInfo{}, [this](const ProbeInfoReply& r) {
      has_ = true;
      client.Get<client::GameUser>().SaveItem(18, r.prestige);
      if (name_) name_->text = r.name;
    });
  }
  // Forgetting the state on hiding means that Act does nothing after the next showing until a new
  // state reply arrives.
  void OnHide() override { has_ = false; }
  void Act() {
    if (!has_) return;  // no state yet: the tap does nothing
    // The guard keeps the action busy until its reply, a hide or a disconnect. The callback
    // touches the player state and no node, so it can still take the cost when the screen has
    // hidden meanwhile: a price of 30 changes item 10 by -30. A refused reply returns before the
    // cost.
    Guard("act").Send(client.Get<client::Network>(), RequestProbeAct{}, [this](const ProbeActReply& r) {
      if (Refused(r.result)) return;
      client.Get<client::GameUser>().AddItem(10, -r.price);
    });
  }
  bool has_ = false;
  host::Ref<host::Text> name_;
};

// The row is added while this file's statics are built, before the tests run; its lambdas are
// called later, inside the table test. The values depend on each other: lookText is the name in
// stateReply, staleReply differs in both fields so that applying it would show, and costChange is
// the negative of the price in actionReply.
const bool kProbeRow = testsupport::AddModeRow({
    .panel = "ModeProbe",
    .options = [] { return testsupport::TestOptions{.shippedData = ProbeData::Root()}; },
    .attach = [](TestClient& tc) -> std::shared_ptr<void> { return std::make_shared<ProbeMode>(*tc.client); },
    .open = [](TestClient& tc) { tc.Get<ModeScreens>().Find("ModeProbe")->CreatePanel(); },
    .stateRequest = "RequestProbeInfo",
    .stateReply = {{"prestige", 1250}, {"name", "新的"}},
    .staleReply = {{"prestige", 999}, {"name", "舊的"}},
    .lookPath = "Name",
    .lookText = "新的",
    .act = [](TestClient& tc) { return tc.Tap("ModeProbe/Act"); },
    .actionRequest = "RequestProbeAct",
    .actionReply = {{"result", ""}, {"price", 30}},
    .costItem = 10,
    .costChange = -30,
});

// ---- the table ----

void Answer(TestClient& tc, const std::string& name, const Json& seq, Json reply) {
  // The reply carries the seq of the request it answers, which lets a test answer an older request
  // after a newer one was sent. The reply is taken by value, so the row's own copy stays without a
  // seq and can be sent again.
  reply["seq"] = seq;
  tc.server->Send(name, reply);
  tc.Frame();
  tc.Frame();
}

Json LastSeq(TestClient& tc, const std::string& name) {
  // The seq is returned as a copy and stays good after later requests; a null Json comes back when
  // nothing of that name was sent.
  const auto* sent = tc.server->Last(name);
  return sent ? sent->body["seq"] : Json();
}

void Show(TestClient& tc, const testsupport::ModeRow& row) {
  row.open(tc);
  // Some frames run before returning, so callers can check the shown panel and the server's
  // request counts directly.
  for (int i = 0; i < 4; ++i) tc.Frame();
}

std::vector<int64_t> BarCounts(TestClient& tc, const ModeScreen& screen) {
  std::vector<int64_t> counts;
  auto& user = tc.Get<client::GameUser>();
  for (const auto& f : screen.BarTable())
    counts.push_back(f.item == client::CurrencyBar::kPower ? user.GetTotalBattlePower()
                                                           : user.GetItem(f.item));
  return counts;
}

TEST(ModeScreens, EveryRegisteredModeScreenShowsHidesAndSpendsAsTheShapeSays) {
  for (const testsupport::ModeRow& row : testsupport::ModeRowTable()) {
    SCOPED_TRACE(row.panel);
    // Each row gets a client of its own, so counts, items and open panels of one mode cannot reach
    // the next.
    TestClient tc(row.options());
    testsupport::LogInWith(tc, row.account, row.edit);
    // For a row with an attach function, held is the owner of the screen it makes; a row without
    // one expects the client to have registered the screen itself.
    std::shared_ptr<void> held = row.attach ? row.attach(tc) : nullptr;
    ModeScreen* screen = tc.Get<ModeScreens>().Find(row.panel);
    // A fatal assertion leaves the whole test, not just this round of the loop, so the rows after
    // a failing one are not run.
    ASSERT_NE(screen, nullptr) << "no ModeScreen registered for the row";
    auto panel = tc.Under(row.panel);

    if (row.stateRequest.empty()) {
      // A mode that reads no state when shown (its module keeps it): each showing asks nothing and writes
      // what it holds.
      Show(tc, row);
      ASSERT_TRUE(screen->IsShown());
      EXPECT_FALSE(screen->StatePending());
      screen->ClosePanel();
      Show(tc, row);
      EXPECT_FALSE(screen->StatePending());
      EXPECT_EQ(panel.Text(row.lookPath), row.lookText);
    } else {
      // One state request a showing; a reply of an earlier showing changes nothing.
      const std::size_t asked = tc.server->Count(row.stateRequest);
      Show(tc, row);
      ASSERT_TRUE(screen->IsShown());
      EXPECT_EQ(tc.server->Count(row.stateRequest), asked + 1);
      const Json earlier = LastSeq(tc, row.stateRequest);
      // The first request is left unanswered on purpose. Its seq is kept in earlier and answered
      // only after the second showing has sent its own.
      screen->ClosePanel();
      Show(tc, row);
      EXPECT_EQ(tc.server->Count(row.stateRequest), asked + 2);
      const Json current = LastSeq(tc, row.stateRequest);
      // The look and the counts are taken after the second showing and before any answer, so the
      // late reply is judged against what the screen really showed and not against a fixed text.
      const std::string look = panel.Text(row.lookPath);
      const std::vector<int64_t> counts = BarCounts(tc, *screen);
      Answer(tc, row.stateRequest, earlier, row.staleReply);
      EXPECT_EQ(panel.Text(row.lookPath), look) << "an earlier showing's state reply is dropped";
      EXPECT_EQ(BarCounts(tc, *screen), counts);
      Answer(tc, row.stateRequest, current, row.stateReply);
      EXPECT_EQ(panel.Text(row.lookPath), row.lookText);
    }

    // The bar as its table says, from the player state the reply left.
    auto& user = tc.Get<client::GameUser>();
    for (const client::CurrencyFigure& f : screen->BarTable()) {
      const int64_t count =
          f.item == client::CurrencyBar::kPower ? user.GetTotalBattlePower() : user.GetItem(f.item);
      // The expected text comes from the bar's own formatter, so this checks that the right count
      // reached the right node, not how a figure is spelled.
      EXPECT_EQ(panel.Text(f.path), client::CurrencyBar::Format(f, count)) << f.path;
    }

    // An action whose reply comes after the screen hid still takes its cost; the hide freed its guard.
    const int64_t before = user.GetItem(row.costItem);
    const std::size_t acted = tc.server->Count(row.actionRequest);
    ASSERT_TRUE(row.act(tc));
    tc.Frame();
    ASSERT_EQ(tc.server->Count(row.actionRequest), acted + 1);
    EXPECT_TRUE(screen->ActionBusy());
    const Json action = LastSeq(tc, row.actionRequest);
    screen->ClosePanel();
    EXPECT_FALSE(screen->ActionBusy()) << "hiding frees the guards";
    for (const std::string& name : screen->Timers())
      EXPECT_FALSE(tc.Get<client::TimerManager>().InUse(name)) << name << " stopped on hiding";
    Answer(tc, row.actionRequest, action, row.actionReply);
    EXPECT_EQ(user.GetItem(row.costItem), before + row.costChange);

    // A disconnect frees the guard of an action whose reply can no longer come.
    Show(tc, row);
    // Hiding may have dropped the state, as it does in ProbeMode, and the action would then send
    // nothing; the state is answered before the second tap.
    if (!row.stateRequest.empty())
      Answer(tc, row.stateRequest, LastSeq(tc, row.stateRequest), row.stateReply);
    ASSERT_TRUE(row.act(tc));
    tc.Frame();
    EXPECT_EQ(tc.server->Count(row.actionRequest), acted + 2);
    EXPECT_TRUE(screen->ActionBusy());
    tc.server->Drop();
    tc.Frame();
    tc.Frame();
    EXPECT_FALSE(screen->ActionBusy()) << "a disconnect frees the guards";
    // The attached screen holds a reference to the client, so it goes while tc is alive; an early
    // exit keeps that order too, since held is declared after tc. The screen pointer must not be
    // used after this when the row attached its own screen.
    held.reset();
  }
}

// Every mode screen the client registers has its row, so the table cannot pass a mode over.
TEST(ModeScreens, EveryRegisteredModeScreenHasItsRowInTheTable) {
  TestClient tc;
  std::set<std::string> rows;
  for (const auto& row : testsupport::ModeRowTable()) rows.insert(row.panel);
  // The check runs one way: a row without a registered screen passes, as the probe's does here
  // because nothing attaches it.
  for (const ModeScreen* screen : tc.Get<ModeScreens>().All())
    EXPECT_TRUE(rows.count(screen->PanelName()))
        << screen->PanelName() << " has no row in support/ModeRows.h";
}

// A battle covers the mode screens shown under it: they hide as it opens and show again, each in its place
// in the stack and reading its state again, before the mode's exit callback runs.
TEST(ModeScreens, ABattleHidesTheShownModeScreensAndShowsThemAgainInOrderBeforeItsExit) {
  TestClient tc(testsupport::TestOptions{.shippedData = ProbeData::Root()});
  testsupport::LogInWith(tc);
  client::Client& c = *tc.client;
  ProbeMode lower(c), upper(c, "ModeProbe2");
  lower.CreatePanel();
  upper.CreatePanel();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(lower.IsShown() && upper.IsShown());
  const auto above = [&] { return upper.Root()->GetSiblingIndex() > lower.Root()->GetSiblingIndex(); };
  ASSERT_TRUE(above());
  std::vector<Json> seqs;
  // The seqs are gathered first because Answer runs frames, and a request sent in one of them
  // could grow the list being walked.
  for (const auto& sent : tc.server->sent)
    if (sent.name == "RequestProbeInfo") seqs.push_back(sent.body["seq"]);
  for (const Json& seq : seqs) Answer(tc, "RequestProbeInfo", seq, {{"prestige", 1}, {"name", "a"}});
  const std::size_t asked = tc.server->Count("RequestProbeInfo");

  // Filled inside the exit callback, because the checks are about that moment; by the time the tap
  // returns, the screens could already have changed. The run count shows that the callback came
  // exactly once.
  struct AtExit {
    bool lowerShown = false, upperShown = false, inOrder = false;
    std::size_t asked = 0;
    int runs = 0;
  } atExit;
  client::FightLauncher launcher(
      c, [&c](Json r, client::BattleType t, std::function<void()> exit, std::optional<int> bg) {
        return client::PlayerPanelCreate(c, std::move(r), t, std::move(exit), bg);
      });
  auto reply = testsupport::LoadBattleReply("short.json", tc.Get<client::Parser>(), tc.host->log);
  ASSERT_TRUE(reply);
  ASSERT_EQ(launcher.Launch(*reply, {.type = client::BattleType::NormalBattle,
                                     .onExit =
                                         [&] {
                                           atExit.lowerShown = lower.IsShown();
                                           atExit.upperShown = upper.IsShown();
                                           atExit.inOrder = above();
                                           atExit.asked = tc.server->Count("RequestProbeInfo");
                                           ++atExit.runs;
                                         }}),
            client::FightOutcome::Opened);
  EXPECT_FALSE(lower.IsShown());
  EXPECT_FALSE(upper.IsShown());
  // The battle gets at most 60 * 30 = 1800 frames to reach its result screen. If the button is
  // still hidden then, the tap below fails the test instead of looping on.
  for (int i = 0; i < 60 * 30 && !tc.IsShown("Player/ui/ResultBg/exit"); ++i) tc.Frame();
  ASSERT_TRUE(tc.Tap("Player/ui/ResultBg/exit"));
  EXPECT_EQ(atExit.runs, 1);
  EXPECT_TRUE(atExit.lowerShown);
  EXPECT_TRUE(atExit.upperShown);
  EXPECT_TRUE(atExit.inOrder) << "the upper screen stays above";
  // Both screens use the same request name, so one more reading by each adds two to the count
  // taken before the battle.
  EXPECT_EQ(atExit.asked, asked + 2) << "each read its state again before the exit callback";
}

}  // namespace
