// The written list of the screens that are still stand-ins matches the registered panels: a screen that
// gets its content leaves the list in the same change, and a new stand-in joins it. Every panel the
// host may build has a module, and the README counts the list as it stands (and, once it is empty,
// speaks of no stand-in).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "client/logic/GameManager.h"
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

  // A panel name with no module would be neither built nor a stand-in, and escape the list.
  std::set<std::string> bound;
  for (const auto& b : panels.Bound()) bound.insert(b.name);
  for (std::string_view name : client::GameManager::PanelNames())
    EXPECT_TRUE(bound.count(std::string(name))) << name << " is a panel name with no module";

  // The README says how many there are; the number is the list's.
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/../README.md");
  ASSERT_TRUE(in) << "README.md is missing";
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  std::smatch count;
  const bool counted =
      std::regex_search(text, count, std::regex(R"(The\s+(\d+)\s+of\s+them\s+are\s+listed\s+in)"));
  if (written.empty()) {
    // Every screen is built: the README speaks of no stand-in.
    EXPECT_FALSE(counted) << "the README still counts stand-ins";
    EXPECT_EQ(text.find("stand-ins.txt"), std::string::npos) << "the README still points at the stand-ins";
    return;
  }
  ASSERT_TRUE(counted) << "the README no longer counts the stand-ins";
  EXPECT_EQ(std::stoul(count[1].str()), written.size()) << "the README's count of stand-ins";
}

}  // namespace
