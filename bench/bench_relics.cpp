// The relic screen's spirit-stone infusion: a successful reply through the message entry point, its
// costs, the relic's refine with the line-up recomputed, the flying effect's start and the page's
// redraw, on the relic account; against the player state's refine alone on the same account.
#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/Open.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int64_t kRelic = 42030, kStone = 160, kGold = 11;

struct RelicWorld {
  harness::BootedClient b{"cardclient-bench-relics"};
  client::Network& net = b.game->Get<client::Network>();
  client::GameUser& user = b.game->Get<client::GameUser>();
  client::LegendPanel& panel = b.game->Get<client::LegendPanel>();
  explicit RelicWorld(bool shown) {
    net.OnSocket("50101", "");
    user.Initialize(testsupport::AccountLoginReply("relic"));
    if (!shown) return;
    client::LegendPanelCreate(*b.game);
    for (int i = 0; i < 10; ++i) b.Frame();
  }
  // Enough for the next infusion, outside the timing.
  void Refill() {
    if (user.GetItemNum(kStone) < 1) user.AddItem(kStone, 1000);
    if (user.GetItemNum(kGold) < 1500000) user.AddItem(kGold, 1500000000);
  }
};

// The point of each reply: round the twelve, so no one bar is favoured.
int64_t PointOf(int64_t i) { return 1 + i % 12; }

void BM_RelicInfusionTap(benchmark::State& state) {
  RelicWorld w(true);
  int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.Refill();
    // The last flight lands, so the button takes the tap.
    for (int f = 0; f < 12; ++f) w.b.Frame();
    w.panel.DiamondRefine();
    const std::string reply = "{\"seq\":" + std::to_string(w.net.Seq - 1) +
                              ",\"result\":\"\",\"up\":" + std::to_string(PointOf(i++)) + ",\"hero\":0}";
    state.ResumeTiming();
    w.net.OnSocket("RequestRelicActivate", reply);
  }
  state.counters["refined"] = static_cast<double>(w.user.GetHoly(kRelic)->refiningCount);
}
BENCHMARK(BM_RelicInfusionTap);

// The anchor: the player state's refine of the same relic, the line-up recomputed.
void BM_RefineHoly(benchmark::State& state) {
  RelicWorld w(false);
  int64_t i = 0;
  for (auto _ : state) w.user.RefineHoly(kRelic, PointOf(i++), false);
}
BENCHMARK(BM_RefineHoly);

// What the payment alone costs, the screen hidden (0) or shown (1): the stone and the gold taken, each
// "Change_Item" heard by every module that listens (the shown screen redrawing for each).
void BM_InfusionPayment(benchmark::State& state) {
  RelicWorld w(state.range(0) != 0);
  for (auto _ : state) {
    w.user.AddItem(kStone, -1);
    w.user.AddItem(kGold, -1500000);
    state.PauseTiming();
    w.Refill();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InfusionPayment)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
