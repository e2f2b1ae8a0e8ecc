// Replies dispatched through the client's message entry point: decode, match by number, run the callback.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "client/Client.h"
#include "client/logic/Network.h"
#include "host/Host.h"

namespace {

// A connected peer that swallows what the client sends.
class SinkNetwork final : public host::HostNetwork {
public:
  void SendConnect(std::string_view) override {}
  void SendMessage(std::string_view, std::string_view) override {}
  bool IsConnected() const override { return true; }
  void CloseConnect() override {}
  void HttpRead(std::string, HttpHandler handler) override { handler(std::nullopt); }
  void Poll() override {}
};

struct Booted {
  host::VirtualClock clock;
  std::unique_ptr<host::Host> host;
  std::unique_ptr<client::Client> game;
  Booted() {
    const auto folder = std::filesystem::temp_directory_path() / "cardclient-bench-onsocket";
    std::filesystem::create_directories(folder);
    host::HostOptions options;
    options.shippedData = CARD_SOURCE_DATA;
    options.dataFolder = folder.string();
    host = std::make_unique<host::Host>(clock, options, std::make_unique<SinkNetwork>());
    game = std::make_unique<client::Client>(*host);
    game->Launch();
    for (int i = 0; i < 10; ++i) {
      clock.Advance(1.0 / 30);
      host->Frame(1.0 / 30);
    }
    game->Get<client::Network>().OnSocket("50101", "");
    host->log.Echo(nullptr);
  }
};

// A reply of a typical size: a result, a few counters and a short award list.
std::string Reply(int64_t seq) {
  return R"({"seq":)" + std::to_string(seq) +
         R"(,"result":"","gold":123456,"gem":789,"awards":[{"id":11,"count":5000},{"id":6001,"count":2},{"id":50210,"count":1}]})";
}

void BM_ReplyDispatch(benchmark::State& state) {
  Booted b;
  auto& net = b.game->Get<client::Network>();
  int64_t answered = 0;
  for (auto _ : state) {
    const int64_t seq = net.Seq;
    net.RpcCall("RequestHeroUp", host::Json::object(), [&](const host::Json& r) { answered += r.size() > 0; });
    state.PauseTiming();
    const std::string text = Reply(seq);
    state.ResumeTiming();
    net.OnSocket("RequestHeroUp", text);
  }
  state.SetItemsProcessed(answered);
}
BENCHMARK(BM_ReplyDispatch);

void BM_PushRecognised(benchmark::State& state) {
  Booted b;
  auto& net = b.game->Get<client::Network>();
  host::Lifetime owner;
  int64_t pushes = 0;
  b.host->hub.Listen<client::ServerMessage>("NotifyUserInfo", owner, [&](const client::ServerMessage&) { ++pushes; });
  const std::string text = R"({"energy":30,"gold":123456,"gem":789})";
  for (auto _ : state) net.OnSocket("NotifyUserInfo", text);
  state.SetItemsProcessed(pushes);
}
BENCHMARK(BM_PushRecognised);

}  // namespace

BENCHMARK_MAIN();
