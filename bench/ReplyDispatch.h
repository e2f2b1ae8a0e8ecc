// One reply dispatched through the client's message entry point (decode, match by number, run the
// callback): the reference the other per-message benchmarks are read against.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "client/logic/Network.h"
#include "support/Harness.h"

// A reply of a typical size: a result, a few counters and a short award list.
inline std::string TypicalReply(int64_t seq) {
  return R"({"seq":)" + std::to_string(seq) +
         R"(,"result":"","gold":123456,"gem":789,"awards":[{"id":11,"count":5000},{"id":6001,"count":2},{"id":50210,"count":1}]})";
}

inline void RunReplyDispatch(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-onsocket");
  auto& net = b.game->Get<client::Network>();
  net.OnSocket("50101", "");
  int64_t answered = 0;
  for (auto _ : state) {
    const int64_t seq = net.Seq;
    net.RpcCall("RequestHeroUp", host::Json::object(),
                [&](const host::Json& r) { answered += r.size() > 0; });
    state.PauseTiming();
    const std::string text = TypicalReply(seq);
    state.ResumeTiming();
    net.OnSocket("RequestHeroUp", text);
  }
  state.SetItemsProcessed(answered);
}
