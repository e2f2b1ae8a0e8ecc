// The coalescer of background requests: however many triggers come, one request in flight and at most one
// after it; the wait ends when its replies are in, on a disconnect, or after ten seconds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/logic/Network.h"
#include "client/view/common/RequestCoalescer.h"
#include "host/core/EventHub.h"
#include "support/TestClient.h"

namespace {

using client::RequestCoalescer;
using testsupport::TestClient;

TEST(RequestCoalescer, TriggersFoldIntoOneAfterTheOneInFlightWhicheverWayItsWaitEnds) {
  // How the first request's wait ends.
  struct Case {
    std::string how;
    std::function<void(TestClient&, RequestCoalescer::Finished&)> end;
    bool endsAtOnce = true;
  };
  const std::vector<Case> cases = {
      {"its replies are in", [](TestClient&, RequestCoalescer::Finished& f) { f(); }},
      {"the connection drops",
       [](TestClient& tc, RequestCoalescer::Finished&) {
         tc.host->hub.Broadcast(client::NetworkDisconnect{});
       }},
      {"ten seconds pass", [](TestClient& tc, RequestCoalescer::Finished&) { tc.Advance(10.1); }},
      {"nine seconds pass", [](TestClient& tc, RequestCoalescer::Finished&) { tc.Advance(9); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TestClient tc;
    RequestCoalescer coalescer(tc.host->services);
    std::vector<std::string> started;
    std::vector<RequestCoalescer::Finished> waits;
    const auto trigger = [&](std::string name) {
      coalescer.Trigger([&, name](RequestCoalescer::Finished f) {
        started.push_back(name);
        waits.push_back(std::move(f));
      });
    };
    trigger("first");
    for (int i = 0; i < 30; ++i) trigger("folded " + std::to_string(i));
    trigger("last");
    EXPECT_EQ(started, std::vector<std::string>{"first"});
    EXPECT_TRUE(coalescer.InFlight());
    EXPECT_TRUE(coalescer.Waiting());
    c.end(tc, waits[0]);
    tc.Frame();
    if (!c.endsAtOnce) {
      EXPECT_EQ(started, std::vector<std::string>{"first"});
      continue;
    }
    // The latest trigger runs, once; a late finish of the first ends nothing.
    EXPECT_EQ(started, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(coalescer.Waiting());
    waits[0]();
    EXPECT_TRUE(coalescer.InFlight());
    waits[1]();
    waits[1]();
    EXPECT_FALSE(coalescer.InFlight());
    trigger("next");
    EXPECT_EQ(started.back(), "next");
  }
}

TEST(RequestCoalescer, ARequestThatSendsNothingFreesTheNextTriggerAtOnce) {
  TestClient tc;
  RequestCoalescer coalescer(tc.host->services);
  int runs = 0;
  for (int i = 0; i < 3; ++i) coalescer.Trigger([&](RequestCoalescer::Finished f) { ++runs, f(); });
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(coalescer.InFlight());
}

}  // namespace
