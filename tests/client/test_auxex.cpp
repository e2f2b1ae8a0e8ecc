// The overlay panel: its build before the login screen, the bottom tab bar and its red dots, the tutorial's
// reset, the simple pages, and the screens its tabs and buttons open.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "client/view/aux/AuxBottomBar.h"
#include "client/view/aux/AuxExPanel.h"
#include "client/view/events/IntruderPanel.h"
#include "client/view/events/MysteriousTrePanel.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "client/view/heroes/LottoPanel.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/mine/BattlePanel.h"
#include "client/view/pve/DailyscenePanel.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "client/view/pve/HoroscopePanel.h"
#include "client/view/pve/Open.h"
#include "client/view/pve/RunescenePanel.h"
#include "client/view/pvp/HonorshopPanel.h"
#include "client/view/pvp/Open.h"
#include "client/view/pvp/TreasureraidPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Text.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::AuxExPanel;
using testsupport::TestClient;

using Tab = client::AuxBottomBar::Tab;
std::span<const Tab> Tabs() { return client::AuxBottomBar::Tabs(); }

std::string Dot(const Tab& t) { return "AuxEx/BottomBar/" + std::string(t.tab) + "/RedPoint"; }

class AuxEx : public ::testing::Test {
protected:
  void SetUp() override { tc.Boot(); }
  AuxExPanel& Overlay() { return tc.Get<AuxExPanel>(); }
  host::Node* Node(std::string_view path) { return aux.Node(path); }
  // Shows a layer whose opening operation is not built yet (its popup content comes later); layers that
  // have one are opened through it.
  void Open(std::string_view layer) {
    host::Node* n = Node(layer);
    ASSERT_NE(n, nullptr) << layer;
    n->SetActive(true);
  }
  void SetLordLevel(int64_t level) { tc.Get<client::GameUser>().role.level = level; }
  // The index of a panel among the windows: later ones draw above and block earlier ones.
  std::size_t DrawIndex(std::string_view panel) {
    host::Node* root = tc.host->panels.Root(panel);
    return root ? root->GetSiblingIndex() : SIZE_MAX;
  }

  TestClient tc;
  testsupport::ScopedDriver aux = tc.Under("AuxEx");  // paths below the overlay
};

TEST(AuxExBoot, TheOverlayIsBuiltBeforeTheLoginPanelAndLoadsWhatItShares) {
  TestClient tc;
  tc.Launch();
  bool loginSeen = false;
  for (int i = 0; i < 60 && !loginSeen; ++i) {
    tc.Frame();
    if (!tc.host->panels.IsBuilt("Login")) continue;
    loginSeen = true;
    // By the time the login panel exists, the overlay's build step is over: its layers are there to use.
    EXPECT_TRUE(tc.host->panels.IsShown("AuxEx"));
    EXPECT_NE(tc.host->scene.Resolve("AuxEx/Toast/Text"), nullptr);
    EXPECT_NE(tc.host->scene.Resolve("AuxEx/Mask/ReconnectBox"), nullptr);
  }
  ASSERT_TRUE(loginSeen);
  EXPECT_EQ(tc.host->panels.CreationOrder().front(), "AuxEx");
  // Every picture the pages share is found in its bundle; the overlay's own bundle is released again.
  for (const auto& e : tc.host->log.Entries())
    EXPECT_EQ(e.text.find("HostResources: no "), std::string::npos) << e.text;
  EXPECT_FALSE(tc.host->resources.IsLoaded("auxex"));
  // The dialog-opening events are answered from start-up on, whichever screen is open.
  for (const char* name :
       {"Open_Battle_Formation", "Open_Tip01_Panel", "Open_HeroInfo_Panel", "Open_HeroGet_Panel",
        "Open_BuyProp_Panel", "Open_FloatAwards_Panel", "Open_BatchUse_Panel", "Open_EquipFragInfo_Panel",
        "Open_ItemFragInfo_Panel", "Close_HeroInfo_Panel", "Invoke_Newbie_Guide"})
    EXPECT_EQ(tc.host->hub.ListenerCount(name), 1u) << name;
}

TEST(AuxExBoot, RedDotAndPowerListenersLiveFromModuleLoadUntilThePanelIsDestroyed) {
  TestClient tc;  // not launched: only the modules are loaded
  // The overlay's bottom bar, the two folds of the home menu and the hub, and the cross-server arena's
  // keeper of the ladder's dot.
  EXPECT_EQ(tc.host->hub.ListenerCount("Red_Point_Trigger"), 4u);
  EXPECT_EQ(tc.host->hub.ListenerCount("TotalPower_Change"), 1u);
  // Before the panel exists the event finds no dot, and that is no fault.
  tc.host->hub.Broadcast(client::RedPointTrigger{"Lotto", true});
  tc.Boot();
  tc.host->panels.DestroyPanel("AuxEx");
  for (const char* name : {"TotalPower_Change", "Open_Tip01_Panel", "Invoke_Newbie_Guide"})
    EXPECT_EQ(tc.host->hub.ListenerCount(name), 0u) << name;
  // Only the folds and the ladder's dot, which live for the run, still hear the dots.
  EXPECT_EQ(tc.host->hub.ListenerCount("Red_Point_Trigger"), 3u);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

TEST(AuxExTabs, EachTabHasItsDotKeyAndItsScreen) {
  struct Row {
    std::string_view tab, dotKey, panel;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const Tab& t : Tabs()) rows.push_back({t.tab, t.dotKey, t.panel});
  const std::vector<Row> expected = {{"ZhuYe", "Main", "Main"},
                                     {"ZhengRong", "Formation", "Formation"},
                                     {"GuaJi", "Scene", "Scene"},
                                     {"ZhengZhan", "Expedition", "Expedition"},
                                     {"ShangDian", "Lotto", "Lotto"}};
  EXPECT_TRUE(rows == expected);
}

TEST_F(AuxEx, TheBarAndItsDotsStartHiddenWhateverTheLayoutSays) {
  host::Prefab layout = tc.host->resources.LoadLayout("auxex", "AuxEx");
  ASSERT_TRUE(layout);
  EXPECT_FALSE(aux.IsShown("BottomBar"));
  Overlay().ShowBottomBtn();
  for (const Tab& t : Tabs()) {
    SCOPED_TRACE(t.tab);
    ASSERT_TRUE(layout->Find("BottomBar/" + std::string(t.tab) + "/RedPoint")->activeSelf());
    EXPECT_TRUE(tc.Under("AuxEx/BottomBar").IsShown(t.tab));
    EXPECT_FALSE(tc.IsShown(Dot(t)));
  }
  Overlay().HideBottomBtn();
  EXPECT_FALSE(aux.IsShown("BottomBar"));
}

TEST_F(AuxEx, RedPointTriggerShowsAndHidesOnlyItsOwnTabsDot) {
  Overlay().ShowBottomBtn();
  auto shownDots = [&] {
    std::vector<std::string> shown;
    for (const Tab& t : Tabs())
      if (tc.IsShown(Dot(t))) shown.push_back(std::string(t.dotKey));
    return shown;
  };
  struct Step {
    std::string key;
    std::optional<bool> on;
    std::vector<std::string> shownAfter;
  };
  const std::vector<Step> steps = {
      {"Lotto", true, {"Lotto"}},
      {"Lotto", std::nullopt, {"Lotto"}},  // no second argument: the dot stays as it is
      {"Main", true, {"Main", "Lotto"}},
      {"Friends", true, {"Main", "Lotto"}},  // another aggregator's key
      {"lotto", false, {"Main", "Lotto"}},   // keys are exact
      {"Lotto", false, {"Main"}},
      {"Main", std::nullopt, {"Main"}},
      {"Main", false, {}},
      {"Formation", true, {"Formation"}},
      {"Scene", true, {"Formation", "Scene"}},
      {"Expedition", true, {"Formation", "Scene", "Expedition"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    tc.host->hub.Broadcast(client::RedPointTrigger{s.key, s.on});
    EXPECT_EQ(shownDots(), s.shownAfter);
  }
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

TEST_F(AuxEx, TheIdleStageScreensStartShowsTheBarAndEachTabOpensItsScreenBelowTheOverlay) {
  tc.Get<client::GameUser>().role.newbie = 1000;  // past the tutorial, whose first step would cover the bar
  tc.Get<client::ScenePanel>().Create();
  tc.Frame();
  tc.Frame();
  ASSERT_TRUE(aux.IsShown("BottomBar"));
  for (const Tab& t : Tabs()) {
    SCOPED_TRACE(t.tab);
    ASSERT_TRUE(tc.Under("AuxEx/BottomBar").Tap(t.tab));
    tc.Frame();
    EXPECT_TRUE(tc.IsShown(t.panel));
    // The opened screen draws below the overlay, so the bar still takes the next tap.
    EXPECT_LT(DrawIndex(t.panel), DrawIndex("AuxEx"));
  }
  // Tapping the tab of the screen that is already open asks for it again; nothing breaks.
  EXPECT_TRUE(aux.Tap("BottomBar/ZhuYe"));
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Main"));
  // The stage screen asks the server as it starts; with no connection the request layer says so.
  for (const auto& e : tc.host->log.Entries())
    if (e.text != "網絡未連接,無法發送協議") {
      EXPECT_NE(e.level, host::LogLevel::Error) << e.text;
    }
}

TEST_F(AuxEx, GatedScreensOpenOnlyFromTheirLevel) {
  struct Case {
    const char* panel;
    int64_t level;
    std::function<void(TestClient&)> open;
    const char* state = nullptr;  // the state request a mode screen sends once it opens
  };
  const std::vector<Case> cases = {
      {"Arena", 15, [](TestClient& c) { client::ArenaPanelCreate(*c.client); }, "RequestArenaInfo"},
      {"Honorshop", 15, [](TestClient& c) { c.Get<client::HonorshopPanel>().Create(); }},
      {"Godlyshop", 21, [](TestClient& c) { c.Get<client::GodlyshopPanel>().Create(); }},
      {"Fireraid", 21, [](TestClient& c) { client::FireraidPanelCreate(*c.client); }},
      {"Treasureraid", 25, [](TestClient& c) { c.Get<client::TreasureraidPanel>().Create(); }},
      {"Group", 30,
       [](TestClient& c) { c.Get<client::GroupPanel>().CreateExtend(client::GroupPanel::kStore); }},
      {"Battle", 32, [](TestClient& c) { c.Get<client::BattlePanel>().Create(true); }},
      {"Dailyscene", 35, [](TestClient& c) { c.Get<client::DailyscenePanel>().Create(); }},
      {"Horoscope", 40, [](TestClient& c) { c.Get<client::HoroscopePanel>().Create(); }},
      {"Embattle", 60, [](TestClient& c) { c.Get<client::EmbattlePanel>().Create(); }},
      {"MysteriousTre", 62, [](TestClient& c) { c.Get<client::MysteriousTrePanel>().Create(); }},
      {"Runescene", 70, [](TestClient& c) { c.Get<client::RunescenePanel>().Create(); }},
      {"Artifact", 80, [](TestClient& c) { c.Get<client::ArtifactPanel>().Create(); }},
  };
  // Connected, so that a state request goes out. The guild screen's state: a guild, so that its store
  // page shows.
  ASSERT_TRUE(testsupport::RefuseLogin(tc));
  tc.server->answers["RequestMineEnter"] = testsupport::MineEntryReply();
  tc.server->answers["RequestGroupInfo"] = {{"result", ""},
                                            {"info", {{"gid", 1027}, {"name", "龍騰天下"}, {"level", 4}}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.panel);
    const std::string toast =
        "戰隊等級達到<color=#01DB2AFF>" + host::FormatNumber(k.level) + "</color>級開啟";
    SetLordLevel(k.level - 1);
    k.open(tc);
    tc.Frame();
    EXPECT_FALSE(tc.IsShown(k.panel));
    EXPECT_TRUE(tc.ToastShown());
    EXPECT_EQ(tc.LastToast(), toast);
    tc.Advance(2);  // the toast has run its time
    SetLordLevel(k.level);
    k.open(tc);
    tc.Frame();
    EXPECT_TRUE(tc.IsShown(k.panel));
    EXPECT_FALSE(tc.ToastShown());
    if (std::string_view(k.panel) == "Battle") {
      EXPECT_TRUE(tc.IsShown("Battle/Cloud")) << "the map opens with its cloud";
    }
    if (k.state) {
      ASSERT_EQ(tc.server->Count(k.state), 1u) << "one state request, and none below the gate";
      EXPECT_EQ(tc.server->Last(k.state)->body, (host::Json{{"seq", tc.server->Last(k.state)->body["seq"]}}));
    }
  }
  tc.Frame();
  tc.Frame();
  EXPECT_TRUE(tc.IsShown("Group/StorePage"));
}

TEST_F(AuxEx, TheGuildScreenRefusesAPageItDoesNotHave) {
  SetLordLevel(80);
  tc.Get<client::GroupPanel>().CreateExtend(3);
  tc.Frame();
  EXPECT_FALSE(tc.IsShown("Group"));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "Create GroupPanel error,flag is unvalid,flag:3"));
  EXPECT_FALSE(tc.ToastShown());
}

TEST_F(AuxEx, TheArtifactScreensAndTheMineMapHideTheBarWhileEnabled) {
  tc.server->answers.erase("RequestArtSummonInfo");  // answered here
  tc.server->answers["RequestMineEnter"] = testsupport::MineEntryReply();
  SetLordLevel(100);
  tc.host->network->SendConnect("127.0.0.1:9000");
  tc.Frame();
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"Artifact", [&] { tc.Get<client::ArtifactPanel>().Create(); }},
      {"Artcall",
       [&] {
         // The summon asks for its information first and opens on the answer.
         tc.Get<client::ArtcallPanel>().Create();
         const auto* sent = tc.server->Last("RequestArtSummonInfo");
         ASSERT_NE(sent, nullptr);
         tc.server->Send(
             "RequestArtSummonInfo",
             {{"seq", sent->body["seq"]}, {"result", ""}, {"free", 0}, {"count", 20}, {"total", 0}});
       }},
      {"Battle", [&] { tc.Get<client::BattlePanel>().Create(); }},
  };
  for (const auto& [panel, open] : cases) {
    SCOPED_TRACE(panel);
    Overlay().ShowBottomBtn();
    open();
    tc.Frame();
    ASSERT_TRUE(tc.IsShown(panel));
    EXPECT_FALSE(aux.IsShown("BottomBar"));
    tc.host->panels.ClosePanel(panel);
    EXPECT_TRUE(aux.IsShown("BottomBar"));
  }
}

TEST_F(AuxEx, TheSummonAndTheInvasionAskTheServerBeforeTheyOpen) {
  tc.server->answers.erase("RequestArtSummonInfo");  // answered here
  // The invasion reads its monster and its tiers before it opens the first time; its state is answered
  // here.
  testsupport::AnswerInvasionRunning(tc);
  tc.server->answers.erase("RequestInvadingInfo");
  struct Case {
    const char* panel;
    const char* request;
    std::function<void()> open;
    host::Json state;  // what a success carries besides its `result`
  };
  const host::Json day = {{"resign", 50}, {"ddagain", 20}, {"status", 0}, {"awards", host::Json::array()}};
  const std::vector<Case> cases = {
      {"Artcall",
       "RequestArtSummonInfo",
       [&] { tc.Get<client::ArtcallPanel>().Create(); },
       {{"free", 1}, {"count", 20}, {"total", 18}}},
      {"Intruder",
       "RequestInvadingInfo",
       [&] { tc.Get<client::IntruderPanel>().Create(); },
       {{"loginList", host::Json::array({day, day, day})},
        {"currentDay", 3},
        {"debris", 12},
        {"maxDebris", 20},
        {"buyTotal", 0},
        {"lastFlushDebris", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    // While down nothing is sent, nothing opens, and the next try is not blocked.
    if (tc.Get<client::Network>().connectStatus) {
      tc.server->Drop();
      tc.Frame();
    }
    c.open();
    tc.Frame();
    EXPECT_EQ(tc.server->Count(c.request), 0u);
    EXPECT_FALSE(tc.IsShown(c.panel));
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();

    auto answer = [&](std::optional<host::Json> result) {
      const auto* sent = tc.server->Last(c.request);
      ASSERT_NE(sent, nullptr);
      host::Json reply = c.state;
      reply["seq"] = sent->body["seq"];
      if (result) reply["result"] = *result;
      tc.server->Send(c.request, reply);
      tc.Frame();
      tc.Frame();
    };
    // A refusal is toasted and opens nothing; a second tap while the request is out sends nothing.
    c.open();
    c.open();
    EXPECT_EQ(tc.server->Count(c.request), 1u);
    EXPECT_EQ(tc.server->Last(c.request)->body,
              host::Json({{"seq", tc.server->Last(c.request)->body["seq"]}}));
    answer(host::Json("活動未開啟"));
    EXPECT_TRUE(tc.Logged(host::LogLevel::Info, "toast: 活動未開啟"));
    EXPECT_FALSE(tc.IsShown(c.panel));
    // A drop while it is out frees the guard.
    c.open();
    tc.server->Drop();
    tc.Frame();
    tc.host->network->SendConnect("127.0.0.1:9000");
    tc.Frame();
    // The invasion's reply without a `result` is no success: nothing opens, and the next try goes out.
    if (c.panel == std::string("Intruder")) {
      const std::size_t before = tc.server->Count(c.request);
      c.open();
      answer(std::nullopt);
      EXPECT_FALSE(tc.IsShown(c.panel));
      EXPECT_FALSE(tc.Get<client::IntruderPanel>().Info());
      c.open();
      EXPECT_EQ(tc.server->Count(c.request), before + 2);
      answer(host::Json("活動未開啟"));
    }
    // "" and the JSON null are success.
    for (const host::Json& ok : {host::Json(""), host::Json()}) {
      const std::size_t before = tc.server->Count(c.request);
      c.open();
      EXPECT_EQ(tc.server->Count(c.request), before + 1);
      answer(ok);
      EXPECT_TRUE(tc.IsShown(c.panel));
      tc.host->panels.ClosePanel(c.panel);
    }
  }
  // The invasion opened on its own state: today is the third of three days, on the main page.
  const auto& info = tc.Get<client::IntruderPanel>().Info();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->curDay, 3);
  EXPECT_EQ(info->iceInfo.ices, 12);
  EXPECT_EQ(tc.Text("Intruder/Main/Ice"), "剩余次元碎片: 12 / 20");
}

TEST_F(AuxEx, TheTabOpenersSetTheirMarks) {
  auto& lotto = tc.Get<client::LottoPanel>();
  EXPECT_FALSE(lotto.curTab);
  lotto.CreateExtend(2);
  tc.Frame();
  EXPECT_EQ(lotto.curTab, "道具");
  EXPECT_EQ(tc.Text("Lotto/Tabs/道具/Text"), "<color=#FBECC3FF>道具</color>");
  EXPECT_EQ(tc.Text("Lotto/Tabs/招募/Text"), "<color=#683319FF>招募</color>");
  lotto.CreateExtend(1);  // the screen is open: the tab stays
  EXPECT_EQ(lotto.curTab, "道具");
  tc.host->panels.ClosePanel("Lotto");
  EXPECT_FALSE(lotto.curTab);
  auto& formation = tc.Get<client::FormationPanel>();
  auto& expedition = tc.Get<client::ExpeditionPanel>();
  EXPECT_FALSE(expedition.scrollToTop);
  Overlay().ShowBottomBtn();
  // The line-up opens reset, its mark used up; left in another use, the tab opens it reset again.
  ASSERT_TRUE(tc.Tap("AuxEx/BottomBar/ZhengRong"));
  tc.Frame();
  EXPECT_FALSE(formation.IsFreshOpen());
  formation.heroListMode = 4;
  tc.host->panels.ClosePanel("Formation");
  ASSERT_TRUE(tc.Tap("AuxEx/BottomBar/ZhengRong"));
  tc.Frame();
  EXPECT_EQ(formation.heroListMode, 0);
  tc.host->panels.ClosePanel("Formation");
  ASSERT_TRUE(tc.Tap("AuxEx/BottomBar/ZhengZhan"));
  // The hub opened at the top of its list, which uses the mark up.
  EXPECT_FALSE(expedition.scrollToTop);
  EXPECT_DOUBLE_EQ(expedition.VerticalPosition(), 1);
}

TEST_F(AuxEx, ATutorialStepClosesThePagesThatCouldCoverItsControlWithoutAnswers) {
  const std::vector<std::string> closes = {
      "BattleFormation", "ItemDetails", "Tip01",         "GetNewHero",       "EquipDetails", "SelectAwards",
      "HeroDetails",     "HeroInfo",    "EquipFragInfo", "TreasureFragInfo", "HeroGet",      "SellPage",
      "BuyProp",         "Extension",   "ShowAwards",    "BatchUse",         "HelpPage",     "RoleInfo"};
  const std::vector<std::string> stays = {"BottomBar", "Bulletin",    "ExitDialog", "PromoteHero",
                                          "TempGo",    "FloatAwards", "Marquee",    "PowerTip"};
  std::map<std::string, int> answers, closed;
  host::Lifetime owner;
  for (const char* name : {"Close_Tip01_Panel", "BuyProp_Click", "BatchUseBtnClick", "Select_Click"})
    tc.host->hub.ListenEmpty(name, owner, [&answers, name] { ++answers[name]; });
  // The pages closed through their own close operations tell the screens below.
  tc.host->hub.Listen<client::GetHeroHide>(owner,
                                           [&](const client::GetHeroHide&) { ++closed["Get_Hero_Hide"]; });
  tc.host->hub.Listen<client::HideEquipDetailsEvent>(
      owner, [&](const client::HideEquipDetailsEvent&) { ++closed["Hide_Equip_Details"]; });
  tc.host->hub.Listen<client::HideHeroDetailsEvent>(
      owner, [&](const client::HideHeroDetailsEvent&) { ++closed["Hide_Hero_Details"]; });
  int handedBack = 0;

  // Two steps in a row, the second with nothing left to close.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    for (const std::string& layer : closes) Open(layer);
    for (const std::string& layer : stays) Open(layer);
    Overlay().ShowHelpPage("幫助", "規則");
    if (step == 0) Overlay().sellHandBack = [&] { ++handedBack; };
    tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
    for (const std::string& layer : closes) EXPECT_FALSE(aux.IsShown(layer)) << layer;
    for (const std::string& layer : stays) EXPECT_TRUE(aux.IsShown(layer)) << layer;
    tc.host->hub.Broadcast(client::InvokeNewbieGuide{});
  }
  EXPECT_TRUE(answers.empty());
  // Once per step that found the page open; the sale handed back once, and only while it was open.
  EXPECT_EQ(closed, (std::map<std::string, int>{
                        {"Get_Hero_Hide", 2}, {"Hide_Equip_Details", 2}, {"Hide_Hero_Details", 2}}));
  EXPECT_EQ(handedBack, 1);
  EXPECT_EQ(tc.host->log.Count(host::LogLevel::Error), 0u);
}

TEST_F(AuxEx, EnablingTheOverlayHidesItsDialogsAndTheReveal) {
  for (const char* layer : {"BattleFormation", "Tip01", "BuyProp", "BatchUse", "EquipFragInfo", "GetNewHero"})
    Open(layer);
  tc.host->panels.ClosePanel("AuxEx");
  // What lived while the overlay was shown ended when it hid.
  EXPECT_EQ(tc.host->hub.ListenerCount("Open_Tip01_Panel"), 0u);
  tc.host->panels.CreatePanel("AuxEx");
  for (const char* layer : {"BattleFormation", "Tip01", "BuyProp", "BatchUse", "EquipFragInfo", "GetNewHero"})
    EXPECT_FALSE(aux.IsShown(layer)) << layer;
  EXPECT_FALSE(Node("GetNewHero/Pop")->activeSelf());
  // The listeners of the enabled overlay are there once again, not twice.
  EXPECT_EQ(tc.host->hub.ListenerCount("Open_Tip01_Panel"), 1u);
}

TEST_F(AuxEx, ShellButtonsOpenTheirScreens) {
  // The extension page leads to the recharge screen.
  Open("Extension");
  ASSERT_TRUE(aux.Tap("Extension/Btn"));
  tc.Frame();
  EXPECT_FALSE(aux.IsShown("Extension"));
  EXPECT_TRUE(tc.IsShown("ChargeEx"));
  // The equipment details page's shop button closes the page and opens the prestige shop.
  SetLordLevel(21);
  Open("EquipDetails");
  ASSERT_TRUE(aux.Tap("EquipDetails/StoreBtn"));
  tc.Frame();
  EXPECT_FALSE(aux.IsShown("EquipDetails"));
  EXPECT_TRUE(tc.IsShown("Godlyshop"));
  // The quick line-up popup's position-upgrade button closes it; the screen checks its own level.
  SetLordLevel(59);
  Open("BattleFormation");
  ASSERT_TRUE(aux.Tap("BattleFormation/AdjustBtn"));
  tc.Frame();
  EXPECT_FALSE(aux.IsShown("BattleFormation"));
  EXPECT_FALSE(tc.IsShown("Embattle"));
  EXPECT_EQ(tc.LastToast(), "戰隊等級達到<color=#01DB2AFF>60</color>級開啟");
  // The use-count dialog's backdrop only closes it.
  Open("BatchUse");
  ASSERT_TRUE(aux.Tap("BatchUse/Backdrop"));
  EXPECT_FALSE(aux.IsShown("BatchUse"));
  // Each quality button of the sell page's pop flips its own tick only.
  Open("SellPage");
  Open("SellPage/Pop");
  ASSERT_TRUE(aux.Tap("SellPage/Pop/BlueBtn"));
  EXPECT_TRUE(aux.IsShown("SellPage/Pop/BlueBtn/Tick"));
  EXPECT_FALSE(aux.IsShown("SellPage/Pop/PurpleBtn/Tick"));
  ASSERT_TRUE(aux.Tap("SellPage/Pop/BlueBtn"));
  EXPECT_FALSE(aux.IsShown("SellPage/Pop/BlueBtn/Tick"));
}

TEST_F(AuxEx, TheBulletinAndTheHelpPageShowTheirTextFromTheTop) {
  Node("Bulletin/Scroll/Content")->localPosition = {0, 480, 0};
  Overlay().ShowBulletin("首次公告");
  ASSERT_TRUE(tc.host->scene.Scroll("AuxEx/Bulletin/Scroll", 1.0));  // the player reads to the end
  Overlay().ShowBulletin("新服開啟，登入即送鑽石");
  EXPECT_EQ(Node("Bulletin/Scroll")->Get<host::ScrollView>()->normalizedPosition(), 0.0);
  EXPECT_TRUE(aux.IsShown("Bulletin"));
  EXPECT_EQ(aux.Text("Bulletin/Scroll/Content/Text"), "新服開啟，登入即送鑽石");
  EXPECT_EQ(Node("Bulletin/Scroll/Content")->localPosition, host::Vec3{});
  ASSERT_TRUE(aux.Tap("Bulletin/CloseBtn"));
  EXPECT_FALSE(aux.IsShown("Bulletin"));
  Overlay().ShowBulletin("維護公告");
  ASSERT_TRUE(aux.Tap("Bulletin/Backdrop"));
  EXPECT_FALSE(aux.IsShown("Bulletin"));

  Overlay().ShowHelpPage("陣型", "上陣英雄越多，戰力越高。");
  EXPECT_EQ(aux.Text("HelpPage/Scroll/Content/Text"), "上陣英雄越多，戰力越高。");
  Node("HelpPage/Scroll/Content")->localPosition = {0, 300, 0};
  Overlay().ShowHelpPage("幫助");  // no rules: the title over an empty text
  EXPECT_EQ(aux.Text("HelpPage/Title"), "幫助");
  EXPECT_EQ(aux.Text("HelpPage/Scroll/Content/Text"), "");
  EXPECT_EQ(Node("HelpPage/Scroll/Content")->localPosition, host::Vec3{});
  for (const char* close : {"HelpPage/CloseBtn", "HelpPage/Backdrop"}) {
    Overlay().ShowHelpPage("幫助");
    ASSERT_TRUE(aux.Tap(close));
    EXPECT_FALSE(aux.IsShown("HelpPage"));
  }
}

TEST(AuxExQuit, TheExitDialogAsksFirstUnlessTheChannelHasItsOwn) {
  for (bool channelDialog : {false, true}) {
    SCOPED_TRACE(channelDialog);
    testsupport::TestOptions options;
    options.settings = {{"sdk.exitDialog", channelDialog ? "true" : "false"}};
    TestClient tc(options);
    auto aux = tc.Under("AuxEx");
    tc.Boot();
    tc.host->Quit();
    if (channelDialog) {
      EXPECT_FALSE(aux.IsShown("ExitDialog"));
      EXPECT_EQ(tc.host->sdk.CallCount("DoExit"), 1u);
      continue;
    }
    ASSERT_TRUE(aux.IsShown("ExitDialog"));
    EXPECT_EQ(tc.host->sdk.CallCount("DoExit"), 0u);
    for (const char* cancel : {"ExitDialog/CancelBtn", "ExitDialog/Backdrop"}) {
      ASSERT_TRUE(aux.Tap(cancel));
      EXPECT_FALSE(aux.IsShown("ExitDialog"));
      tc.host->Quit();
    }
    EXPECT_EQ(tc.host->sdk.CallCount("DoExit"), 0u);
    ASSERT_TRUE(aux.Tap("ExitDialog/ConfirmBtn"));
    EXPECT_EQ(tc.host->sdk.CallCount("DoExit"), 1u);
  }
}

TEST_F(AuxEx, TheComparisonPanelListsItsRowsAndSlidesOnItsToggle) {
  auto rows = [](int n) {
    std::vector<client::GoldGemRow> out;
    for (int i = 1; i <= n; ++i)
      out.push_back({"金幣" + host::FormatNumber(i), host::FormatNumber(i * 100), "0"});
    return out;
  };
  Overlay().ShowTempGo(true);
  Overlay().ShowGoldGem(rows(5));
  host::Node* list = Node("TempGo/List");
  ASSERT_EQ(list->childCount(), 5u);
  EXPECT_EQ(
      list->GetChild(1)->Get<host::Text>()->text,
      "<color=red>金幣2,C:</color><color=#1ad2ff>200</color>\n<color=red>S:</color><color=#1ad2ff>0</color>");
  Overlay().ShowGoldGem(rows(3));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(list->GetChild(i)->activeSelf(), i < 3) << i;

  host::Node* panel = Node("TempGo");
  EXPECT_EQ(panel->anchoredPosition, (host::Vec2{-360, 130}));
  ASSERT_TRUE(aux.Tap("TempGo/Toggle"));
  EXPECT_EQ(panel->anchoredPosition, (host::Vec2{0, 130}));
  EXPECT_EQ(aux.Text("TempGo/Toggle"), "<<");
  ASSERT_TRUE(aux.Tap("TempGo/Toggle"));
  EXPECT_EQ(panel->anchoredPosition, (host::Vec2{-360, 130}));
  EXPECT_EQ(aux.Text("TempGo/Toggle"), ">>");
  Overlay().ShowTempGo(false);
  EXPECT_FALSE(aux.IsShown("TempGo"));
}

}  // namespace
