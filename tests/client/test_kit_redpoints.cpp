// Red dot feeders by policy and sink, and a stage dot decided before the stage screen exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/stage/ScenePanel.h"
#include "host/Host.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace {

using client::Announce;
using client::RedPointFeeder;
using client::RedPointSink;

struct Poke {
  static constexpr std::string_view Name = "Kit_Poke";
};
struct Prod {
  static constexpr std::string_view Name = "Kit_Prod";
  int64_t n = 0;
};

TEST(RedPointFeeders, EachPolicyAnnouncesAsItSays) {
  struct Case {
    const char* name;
    Announce policy;
    std::vector<bool> values;
    std::vector<std::string> heard;  // what the sink heard at each event, "" for nothing
  };
  const Case cases[] = {
      {"on change, starting off", Announce::OnChange, {false, true, true, false}, {"", "1", "", "0"}},
      {"first always", Announce::FirstAlways, {false, false, true, true}, {"0", "", "1", ""}},
      {"every call", Announce::EveryCall, {true, true, false}, {"1", "1", "0"}},
  };
  const struct {
    const char* name;
    RedPointSink::Kind kind;
  } sinks[] = {{"trigger", RedPointSink::Kind::Trigger},
               {"scene", RedPointSink::Kind::SceneInit},
               {"direct", RedPointSink::Kind::Direct}};
  for (const Case& k : cases)
    for (const auto& s : sinks) {
      SCOPED_TRACE(std::string(k.name) + " to " + s.name);
      testsupport::TestClient tc;
      host::Lifetime owner;
      std::string heard;
      auto hear = [&heard](std::string_view key, bool on) {
        if (key == "Kit") heard += on ? "1" : "0";
      };
      tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
        if (s.kind == RedPointSink::Kind::Trigger) hear(e.key, *e.on);
      });
      tc.host->hub.Listen<client::InitSceneRedPoint>(owner, [&](const client::InitSceneRedPoint& e) {
        if (s.kind == RedPointSink::Kind::SceneInit) hear(e.key, *e.on);
      });
      const RedPointSink sink = s.kind == RedPointSink::Kind::Trigger     ? RedPointSink::Trigger()
                                : s.kind == RedPointSink::Kind::SceneInit ? RedPointSink::SceneInit()
                                                                          : RedPointSink::Direct(hear);
      std::size_t at = 0;
      RedPointFeeder feeder(tc.client->host, "Kit", k.policy, sink, [&] { return k.values[at]; });
      feeder.On<Poke>();
      for (at = 0; at < k.values.size(); ++at) {
        heard.clear();
        tc.host->hub.Broadcast(Poke{});
        EXPECT_EQ(heard, k.heard[at]) << "event " << at;
      }
      EXPECT_EQ(feeder.Last(), k.values.back());
    }
}

// Inside a delivery (a message, a tap, a frame) a trigger only marks; the feeder computes once as the
// outermost delivery ends, and a fold marked by that announcement is computed in the same settle. Outside
// any delivery a trigger is a burst of its own.
TEST(RedPointFeeders, TriggersOfOneDeliveryComputeOnceAtItsEnd) {
  testsupport::TestClient tc;
  host::Lifetime owner;
  std::vector<std::string> heard;
  tc.host->hub.Listen<client::RedPointTrigger>(owner, [&](const client::RedPointTrigger& e) {
    if (e.key.rfind("Kit", 0) == 0) heard.push_back(std::string(e.key) + (e.on.value_or(false) ? "+" : "-"));
  });
  int state = 0;
  std::vector<int> seen;
  RedPointFeeder feeder(tc.client->host, "Kit", Announce::EveryCall, RedPointSink::Trigger(), [&] {
    seen.push_back(state);
    return state > 0;
  });
  feeder.On<Poke>().On<Prod>([](const Prod& p) { return p.n > 0; });
  client::RedPointFold fold(tc.client->host, {{"Kit", ""}}, "KitFold");
  {
    const host::DispatchEnd::Scope message(tc.host->dispatch);
    tc.host->hub.Broadcast(Poke{});
    state = 1;
    tc.host->hub.Broadcast(Prod{2});
    {
      const host::DispatchEnd::Scope nested(tc.host->dispatch);
      tc.host->hub.Broadcast(Poke{});
    }
    tc.host->hub.Broadcast(Prod{0});  // filtered out
    state = 2;
    EXPECT_TRUE(feeder.Marked());
    EXPECT_EQ(feeder.Computations(), 0u) << "nothing is computed before the delivery ends";
  }
  EXPECT_EQ(seen, std::vector<int>{2}) << "once, from the state the whole delivery left";
  EXPECT_EQ(heard, (std::vector<std::string>{"Kit+", "KitFold+"}));
  EXPECT_TRUE(fold.Red("Kit"));
  // Outside a delivery: computed at once.
  state = 0;
  tc.host->hub.Broadcast(Poke{});
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(feeder.Computations(), 2u);
}

// An event screen decides its stage dot at load, before the stage screen exists; the dot shows when the
// screen starts.
TEST(RedPointFeeders, ADotComputedBeforeTheStageScreenShowsWhenItStarts) {
  testsupport::TestClient tc;
  tc.Boot();
  client::ScenePanel& scene = tc.Get<client::ScenePanel>();
  RedPointFeeder feeder(
      tc.client->host, "WarTaskBtn", Announce::FirstAlways,
      RedPointSink::Direct([&scene](std::string_view key, bool on) { scene.SetButtonActive(key, on, 0); }),
      [] { return true; });
  feeder.Mark();
  testsupport::LogInWith(tc);
  EXPECT_TRUE(tc.IsShown("Scene/ui/WarTaskBtn/red"));
}

}  // namespace
