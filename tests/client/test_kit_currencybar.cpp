// The currency bar on a bar of its own: what a change redraws, and what it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "client/view/common/CurrencyBar.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::CurrencyFormat;

// A logged-in client with a currency bar over bare text nodes, whose callbacks record what the bar
// asks for instead of opening screens. The callbacks capture this, so a Bar must stay where it was
// built. Members are destroyed in reverse order, which ends the lifetime and the bar before the
// client they depend on.
struct Bar {
  testsupport::TestClient tc;
  host::Node* root = nullptr;
  std::vector<int64_t> floated;
  int gemOpened = 0, goldOpened = 0;
  std::unique_ptr<client::CurrencyBar> bar;
  host::Lifetime shown;

  explicit Bar(std::vector<client::CurrencyFigure> figures) {
    testsupport::LogInWith(tc);
    root = &tc.host->scene.Root().AddChild("Bar");
    // The nodes must exist before Bind, which is given the button names and looks the figures up
    // by the paths in the table.
    for (const char* name : {"Gold", "Gem", "Prestige", "GemBtn", "GoldBtn"}) {
      host::Node& n = root->AddChild(name);
      n.Add<host::Text>();
    }
    bar = std::make_unique<client::CurrencyBar>(
        *tc.client, std::move(figures),
        client::CurrencyBar::Actions{[this] { ++gemOpened; }, [this] { ++goldOpened; },
                                     [this](host::Text&, int64_t delta) { floated.push_back(delta); }});
    // Bind comes before OnEnable, because showing the bar already fills the bound texts. What the
    // bar listens to is tied to `shown`, so renewing that lifetime is how a test hides the bar.
    host::Binder b(*root);
    bar->Bind(b, "GemBtn", "GoldBtn");
    bar->OnEnable(shown);
  }
  // The name must be one of the nodes added above; the lookup result is used without a check.
  std::string Figure(const char* name) { return root->Find(name)->Get<host::Text>()->text; }
};

TEST(CurrencyBar, AChangeRedrawsOnlyTheFiguresItBindsWhileShown) {
  // The last field of a row decides whether a change also floats: with it set, the gold gain
  // floats once, while the gem and prestige changes float nothing.
  const std::vector<client::CurrencyFigure> table = {
      {11, "Gold", CurrencyFormat::ConvertNum, "", true},
      {10, "Gem", CurrencyFormat::Plain, "", false},
      {18, "Prestige", CurrencyFormat::Prefix, "聲望:", false},
  };
  struct Case {
    const char* name;
    int64_t item, delta;
    bool hidden;
    const char* figure;
    // Null marks a case in which no figure may change; all three are then compared with their
    // texts from before, not just the one named in `figure`.
    std::string (*expect)(client::GameUser&);  // the figure after the change
    std::size_t floats;
  };
  const Case cases[] = {
      {"a gold gain", 11, 2'000'000, false, "Gold",
       [](client::GameUser& u) { return client::ConvertNum(static_cast<double>(u.GetGold())); }, 1},
      {"a gem spend", 10, -5, false, "Gem",
       [](client::GameUser& u) { return host::FormatNumber(u.GetGem()); }, 0},
      {"prestige", 18, 7, false, "Prestige",
       [](client::GameUser& u) { return "聲望:" + host::FormatNumber(u.GetItem(18)); }, 0},
      {"a hidden bar", 11, 300, true, "Gold", nullptr, 0},
      {"an item it does not bind", 15, 3, false, "Gold", nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh bar for each case keeps floats and balances of one case out of the next.
    Bar b(table);
    client::GameUser& user = b.tc.Get<client::GameUser>();
    const std::vector<std::string> before{b.Figure("Gold"), b.Figure("Gem"), b.Figure("Prestige")};
    EXPECT_EQ(before[0], client::ConvertNum(static_cast<double>(user.GetGold()))) << "filled when shown";
    // Ending the lifetime before the change means the gold still grows by 300 in the account while
    // the text keeps its old value.
    if (k.hidden) b.shown.Renew();
    user.AddItem(k.item, k.delta);
    if (k.expect) {
      // The expected text is worked out from the account after the change, so the test does not
      // depend on the balances the login gives.
      EXPECT_EQ(b.Figure(k.figure), k.expect(user));
    } else {
      EXPECT_EQ((std::vector<std::string>{b.Figure("Gold"), b.Figure("Gem"), b.Figure("Prestige")}), before);
    }
    EXPECT_EQ(b.floated.size(), k.floats);
  }
}

// The power figure: filled from the line-up's total, redrawn (and floated) from "TotalPower_Change" unless
// it is a figure of the fill only; a change's own format; an item numbered like the power touches nothing.
TEST(CurrencyBar, ThePowerFollowsItsEventAndAChangeMayWriteAnotherFormat) {
  using Figures = std::vector<std::string>;  // Prestige, Gem, Gold
  // The power is bound twice. The Prestige row redraws and floats, while the Gold row is filled
  // once and then left. The gem row is filled as a plain number, and its last field is the format
  // a change writes instead.
  const std::vector<client::CurrencyFigure> table = {
      {client::CurrencyBar::kPower, "Prestige", CurrencyFormat::Plain, "", true},
      {10, "Gem", CurrencyFormat::Plain, "", false, CurrencyFormat::ConvertNum},
      {.item = client::CurrencyBar::kPower,
       .path = "Gold",
       .format = CurrencyFormat::ConvertNum,
       .redraws = false},
  };
  struct Case {
    const char* name;
    std::function<void(client::GameUser&, host::EventHub&)> change;
    std::function<Figures(client::GameUser&, Figures)> expect;  // from the figures before
    std::vector<int64_t> floated;
  };
  const Case cases[] = {
      {"a power change",
       [](client::GameUser&, host::EventHub& hub) {
         // The event carries the new total and the difference: the figure must become the first
         // number and the float must be 40. The Gold text stays as it was filled.
         hub.Broadcast(client::TotalPowerChange{1234567, 40});
       },
       [](client::GameUser&, Figures f) {
         f[0] = "1234567";
         return f;
       },
       {40}},
      {"a gem gain",
       [](client::GameUser& u, host::EventHub&) { u.AddItem(10, 200000); },
       [](client::GameUser& u, Figures f) {
         // The same 200000 gems would read differently in the plain format of the fill, so this
         // tells the two formats apart.
         f[1] = client::ConvertNum(static_cast<double>(u.GetGem()));
         return f;
       },
       {}},
      {"an item numbered like the power",
       [](client::GameUser&, host::EventHub& hub) {
         // kPower shares the number range of item ids, so a change of an item with that number
         // must not be taken for a change of the power.
         hub.Broadcast(client::ChangeItem{client::CurrencyBar::kPower, 5});
       },
       [](client::GameUser&, Figures f) { return f; },
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Bar b(table);
    client::GameUser& user = b.tc.Get<client::GameUser>();
    const auto figures = [&] { return Figures{b.Figure("Prestige"), b.Figure("Gem"), b.Figure("Gold")}; };
    const Figures before = figures();
    // The gem is expected in the plain format here, although its later changes use the other one.
    EXPECT_EQ(before,
              (Figures{host::FormatNumber(user.GetTotalBattlePower()), host::FormatNumber(user.GetGem()),
                       client::ConvertNum(static_cast<double>(user.GetTotalBattlePower()))}))
        << "filled when shown";
    k.change(user, b.tc.host->hub);
    EXPECT_EQ(figures(), k.expect(user, before));
    EXPECT_EQ(b.floated, k.floated);
  }
}

TEST(CurrencyBar, TheButtonsOpenTheirScreensUnlessTheTableBindsNone) {
  Bar both({{11, "Gold", CurrencyFormat::ConvertNum, "", false},
            {10, "Gem", CurrencyFormat::ConvertNum, "", false}});
  EXPECT_TRUE(both.tc.Tap("Bar/GemBtn"));
  EXPECT_TRUE(both.tc.Tap("Bar/GoldBtn"));
  EXPECT_EQ(both.gemOpened, 1);
  EXPECT_EQ(both.goldOpened, 1);
  // With no gem row in the table the gem button gets no action even though its node exists, so the
  // tap itself reports false.
  Bar goldOnly({{11, "Gold", CurrencyFormat::ConvertNum, "", false}});
  EXPECT_FALSE(goldOnly.tc.Tap("Bar/GemBtn"));
  EXPECT_TRUE(goldOnly.tc.Tap("Bar/GoldBtn"));
  EXPECT_EQ(goldOnly.gemOpened, 0);
}

}  // namespace
