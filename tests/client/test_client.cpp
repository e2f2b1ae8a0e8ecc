// The client context: load order, and a module reset that leaves the old instance's callbacks behind.
#include <gtest/gtest.h>

#include "client/common/WordsFilter.h"
#include "client/logic/TimerManager.h"
#include "support/TestClient.h"

namespace {

using testsupport::TestClient;

TEST(ClientContext, ResetGivesAFreshModuleAndDropsTheOldOnesWork) {
  TestClient tc;
  tc.Launch();
  auto* before = &tc.Get<client::WordsFilter>();
  EXPECT_FALSE(before->Built());
  tc.client->Reset<client::WordsFilter>();
  auto* after = &tc.Get<client::WordsFilter>();
  EXPECT_FALSE(after->Built());
  // The old instance's coroutine is never resumed into freed state (the sanitizers would catch it).
  tc.Advance(0.5);
  EXPECT_FALSE(tc.Get<client::WordsFilter>().Built());
  EXPECT_EQ(tc.host->coroutines.Running(), 0u);
}

TEST(ClientContext, TimersOfAResetModuleStop) {
  TestClient tc;
  tc.Launch();
  tc.Advance(0.1);
  const std::size_t running = tc.host->timers.Running();
  ASSERT_GE(running, 1u);  // the heartbeat
  tc.client->Reset<client::TimerManager>();
  tc.Advance(1.5);
  EXPECT_EQ(tc.host->timers.Running(), running - 1);
}

}  // namespace

namespace {

host::Coroutine ReadPage(host::HostNetwork& net, std::string url, std::optional<std::string>& page,
                         int& resumed) {
  page = co_await host::WaitForWeb{net.Fetch(std::move(url))};
  ++resumed;
}

TEST(ClientContext, ACoroutineWaitsForAPageThroughTheNetworkService) {
  testsupport::TestClient tc;
  tc.server->pages["http://127.0.0.1:8080/bulletin?v=7"] = "公告ver:1.5";
  std::optional<std::string> page, missing = std::string("stale");
  int resumed = 0;
  host::Lifetime owner;
  tc.host->coroutines.Start(owner,
                            ReadPage(*tc.host->network, "http://127.0.0.1:8080/bulletin?v=7", page, resumed));
  tc.host->coroutines.Start(owner,
                            ReadPage(*tc.host->network, "http://127.0.0.1:8080/none", missing, resumed));
  EXPECT_EQ(resumed, 0);  // the answer comes on a later frame
  tc.Advance(0.1);
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(page, "公告ver:1.5");
  EXPECT_EQ(missing, std::nullopt);
}

}  // namespace
