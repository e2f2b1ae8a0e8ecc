// A ranking row's place in pictures: the podium's three, one digit to 9, the digits from 10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/common/RankRow.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "support/TestClient.h"

namespace client {
namespace {

using Strings = std::vector<std::string>;

TEST(RankRow, ThePlaceIsDrawnWithThePicturesOfItsDigits) {
  testsupport::TestClient tc;
  auto row = host::Node::Create("RankItem");
  host::Node& first = row->AddChild("Place1");
  host::Node& second = row->AddChild("Place2");
  first.Add<host::Image>();
  second.Add<host::Image>();
  RankRow rank(tc.host->resources, {host::NodeRef(first), host::NodeRef(second)});
  struct Case {
    int64_t place;
    Strings shown;  // the pictures on the shown nodes, in order
  };
  const Case cases[] = {
      {1, {"1st"}},     {2, {"2nd"}},     {3, {"3rd"}},     {4, {"4"}}, {7, {"7"}}, {9, {"9"}},
      {10, {"1", "0"}}, {12, {"1", "2"}}, {99, {"9", "9"}}, {0, {}},    {-3, {}},   {100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rank.ShowPlace(c.place), !c.shown.empty()) << c.place;
    Strings shown;
    for (host::Node* n : {&first, &second})
      if (n->activeSelf()) {
        const host::Sprite& s = n->Get<host::Image>()->sprite;
        EXPECT_EQ(s.bundle(), "sharebg") << c.place;
        shown.push_back(s.name());
      }
    EXPECT_EQ(shown, c.shown) << c.place;
  }
  // Every picture the row names is in the bundle's index.
  EXPECT_FALSE(tc.host->log.Contains(host::LogLevel::Warning, "no picture"));
}

}  // namespace
}  // namespace client
