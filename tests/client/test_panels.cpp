// Every screen bound to a panel builds from its shipped layout with every node it declares.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/data/Parser.h"
#include "client/logic/GameManager.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

TEST(Panels, EveryBoundPanelBuildsFromItsLayout) {
  TestClient tc;
  // The tables are read before any screen can show, as the boot reads them: a screen that fills its
  // panel from them as it shows (the daily dungeons' tabs) finds its rows.
  ASSERT_TRUE(tc.Get<client::Parser>().Initialize());
  auto& panels = tc.host->panels;
  const auto bound = panels.Bound();
  ASSERT_FALSE(bound.empty());
  const auto& names = client::GameManager::PanelNames();
  for (const auto& b : bound) {
    SCOPED_TRACE(b.name);
    // Only the panels of the list may be built by the host.
    EXPECT_NE(std::find(names.begin(), names.end(), b.name), names.end());
    bool ready = false;
    panels.CreatePanel(b.name, [&](host::Node&) { ready = true; });
    tc.Frame();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(panels.IsBuilt(b.name));
    EXPECT_TRUE(tc.IsShown(b.name));
  }
  // A missing node or widget, or a rejected layout, writes an error line naming it. (Screens that ask the
  // server as they show find no connection here, which the request layer reports.)
  for (const auto& e : tc.host->log.Entries())
    if (e.text != "網絡未連接,無法發送協議") {
      EXPECT_NE(e.level, host::LogLevel::Error) << e.text;
    }
}

}  // namespace
