// The level gates, the build's version record and the probe for optional host methods.
#include <gtest/gtest.h>

#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "support/TestClient.h"

namespace {

using host::LogLevel;
using testsupport::TestClient;

// Gate level 15 is written into this text, color tag included, so a change to LevelLimit::Arena
// must be made here too.
constexpr const char* kArenaToast = "戰隊等級達到<color=#01DB2AFF>15</color>級開啟";

TEST(LevelLimit, JudgeAtBelowAndUnknownName) {
  TestClient tc;
  tc.Boot();  // the overlay shows the toasts
  client::LevelLimit limit(*tc.client);
  auto& user = tc.Get<client::GameUser>();

  user.role.level = client::LevelLimit::Arena;
  EXPECT_TRUE(limit.Judge("Arena"));
  tc.Frame();
  EXPECT_FALSE(tc.ToastShown());

  // One level under the gate (14 against 15) is refused with a toast; the equal level above passes
  // silently.
  user.role.level = client::LevelLimit::Arena - 1;
  EXPECT_FALSE(limit.Judge("Arena"));
  tc.Frame();  // the board grows from nothing
  EXPECT_TRUE(tc.ToastShown());
  EXPECT_EQ(tc.LastToast(), kArenaToast);

  // The first toast must be gone and the log empty before the next case, or its last two checks
  // would see leftovers.
  tc.Advance(2);  // the toast has run its time
  tc.host->log.Clear();
  // Level 200 is far above Arena's 15, so the refusal below can come only from the misspelled
  // name.
  user.role.level = 200;
  EXPECT_FALSE(limit.Judge("arena"));  // names are exact
  EXPECT_TRUE(tc.Logged(LogLevel::Error, "error: invalid argument , str:arena\n"));
  tc.Frame();
  EXPECT_FALSE(tc.ToastShown());
}

TEST(LevelLimit, LookupByNameMatchesTheMembers) {
  // Adding or removing a gate means changing this count.
  EXPECT_EQ(client::LevelLimit::Entries().size(), 28u);
  EXPECT_EQ(client::LevelLimit::Find("HeroUp"), 3);
  EXPECT_EQ(client::LevelLimit::Find("Wing"), client::LevelLimit::Wing);
  EXPECT_EQ(client::LevelLimit::Find("Most"), 80);
  EXPECT_EQ(client::LevelLimit::Find("Debug"), std::nullopt);
  for (const auto& [name, level] : client::LevelLimit::Entries())
    EXPECT_EQ(client::LevelLimit::Find(name), level);
}

TEST(Reflection, AsksTheHostOnceForEachAnswer) {
  testsupport::TestOptions options;
  options.settings = {{"sdk.methods", R"(["SetKeyDataVip"])"}};
  TestClient tc(options);
  client::Reflection reflection(*tc.client);
  auto& sdk = tc.host->sdk;
  // The client may have probed already, so only the increase from here on is counted.
  const int before = sdk.MethodProbes();
  for (int round = 0; round < 3; ++round) {
    EXPECT_FALSE(reflection.ExistMySDKSetKeyDataLogin());
    EXPECT_FALSE(reflection.ExistMySDKSetKeyDataCharge());
    EXPECT_TRUE(reflection.ExistMySDKSetKeyDataVip());
    EXPECT_TRUE(reflection.ExistHostResourcesInitResidentBundles());
    EXPECT_EQ(reflection.GetMySDK(), "MySDK");
  }
  // Three probes after three rounds show that the answers are kept, the false ones included: two
  // missing methods asked again each round would add four more.
  EXPECT_EQ(sdk.MethodProbes() - before, 3);
  EXPECT_EQ(sdk.TypeProbes(), 1);
  EXPECT_EQ(reflection.GetHostResources(), "HostResources");
}

TEST(Helpers, GenerateOrderTakesTheRoleAndTheServerClock) {
  TestClient tc;
  tc.Get<client::GameUser>().role.id = 1001;
  // The clock is set directly before the order is made, which gives the third part of the id an
  // exact value.
  client::adjusttime(*tc.client, 1767225600);
  EXPECT_EQ(client::GenerateOrder(*tc.client, "mv"), "mv-1001-1767225600-1-1");
}

TEST(GameVersion, HoldsOnlyTheReviewFlagAtLoad) {
  TestClient tc;
  client::GameVersion version(*tc.client);
  EXPECT_FALSE(version.check);
  EXPECT_TRUE(version.version.empty());
  EXPECT_TRUE(version.loginFlag.empty());
}

}  // namespace

// Present with this form, though no module reads it.
static_assert(client::Debug::error && client::Debug::log && !client::Debug::warn);
