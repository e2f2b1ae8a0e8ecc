// Replies dispatched through the client's message entry point: decode, match by number, run the callback.
#include <benchmark/benchmark.h>

#include <string>

#include "ReplyDispatch.h"
#include "client/logic/Network.h"
#include "support/Harness.h"

namespace {

void BM_ReplyDispatch(benchmark::State& state) { RunReplyDispatch(state); }
BENCHMARK(BM_ReplyDispatch);

// Items are counted by the listener rather than by iterations, so the reported rate covers only
// pushes that reached a ServerMessage subscriber; if none were delivered it would read zero.
void BM_PushRecognised(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-onsocket");
  auto& net = b.game->Get<client::Network>();
  // Declared after b, so it is destroyed first, while the hub it was registered with still exists.
  host::Lifetime owner;
  int64_t pushes = 0;
  b.host->hub.Listen<client::ServerMessage>("NotifyUserInfo", owner,
                                            [&](const client::ServerMessage&) { ++pushes; });
  // Built once before the loop, so the timing leaves out making the string.
  const std::string text = R"({"energy":30,"gold":123456,"gem":789})";
  for (auto _ : state) net.OnSocket("NotifyUserInfo", text);
  state.SetItemsProcessed(pushes);
}
BENCHMARK(BM_PushRecognised);

}  // namespace

BENCHMARK_MAIN();
