// The written list of the screens that are still stand-ins matches the registered panels: a screen that
// gets its content leaves the list in the same change, and a new stand-in joins it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "client/view/common/PlainScreen.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

// One panel name a line; '#' starts a comment, blank lines are skipped.
std::set<std::string> WrittenList() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/../docs/stand-ins.txt");
  EXPECT_TRUE(in) << "docs/stand-ins.txt is missing";
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    if (line.empty()) continue;
    EXPECT_TRUE(names.insert(line).second) << line << " is listed twice";
  }
  return names;
}

TEST(StandIns, TheWrittenListIsThePanelsWhoseScreenIsAnEmptyShell) {
  TestClient tc;
  auto& panels = tc.host->panels;
  std::set<std::string> shells;
  for (const auto& b : panels.Bound()) {
    auto* plain = dynamic_cast<client::PlainScreen*>(b.script);
    if (!plain) continue;
    panels.CreatePanel(b.name, [](host::Node&) {});
    tc.Frame();
    if (plain->IsStandIn()) shells.insert(b.name);
  }
  const std::set<std::string> written = WrittenList();
  for (const auto& name : shells)
    EXPECT_TRUE(written.count(name)) << name << " is a stand-in missing from the list";
  for (const auto& name : written) EXPECT_TRUE(shells.count(name)) << name << " is listed but is no stand-in";
}

}  // namespace
