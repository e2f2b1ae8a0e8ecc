// Replies dispatched through the client's message entry point: decode, match by number, run the callback.
#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/Network.h"
#include "support/Harness.h"

namespace {

// A reply of a typical size: a result, a few counters and a short award list.
std::string Reply(int64_t seq) {
  return R"({"seq":)" + std::to_string(seq) +
         R"(,"result":"","gold":123456,"gem":789,"awards":[{"id":11,"count":5000},{"id":6001,"count":2},{"id":50210,"count":1}]})";
}

void BM_ReplyDispatch(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-onsocket");
  auto& net = b.game->Get<client::Network>();
  net.OnSocket("50101", "");
  int64_t answered = 0;
  for (auto _ : state) {
    const int64_t seq = net.Seq;
    net.RpcCall("RequestHeroUp", host::Json::object(),
                [&](const host::Json& r) { answered += r.size() > 0; });
    state.PauseTiming();
    const std::string text = Reply(seq);
    state.ResumeTiming();
    net.OnSocket("RequestHeroUp", text);
  }
  state.SetItemsProcessed(answered);
}
BENCHMARK(BM_ReplyDispatch);

void BM_PushRecognised(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-onsocket");
  auto& net = b.game->Get<client::Network>();
  host::Lifetime owner;
  int64_t pushes = 0;
  b.host->hub.Listen<client::ServerMessage>("NotifyUserInfo", owner,
                                            [&](const client::ServerMessage&) { ++pushes; });
  const std::string text = R"({"energy":30,"gold":123456,"gem":789})";
  for (auto _ : state) net.OnSocket("NotifyUserInfo", text);
  state.SetItemsProcessed(pushes);
}
BENCHMARK(BM_PushRecognised);

}  // namespace

BENCHMARK_MAIN();
