// A server flooding the client with minimal frames: the longest frame while the flood drains, with the
// per-poll message budget (256) and without one (the unbounded case it replaced).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "client/logic/Network.h"
#include "host/net/Framing.h"
#include "host/net/SocketNetwork.h"
#include "support/Harness.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_FloodLongestFrame(benchmark::State& state) {
  harness::BootedClient b("cardclient-bench-flood");
  host::SocketOptions options;
  options.maxMessagesPerPoll = static_cast<std::size_t>(state.range(0));
  b.host->network = std::make_unique<host::SocketNetwork>(b.host->log, options);
  auto& net = b.game->Get<client::Network>();
  std::size_t delivered = 0;
  b.host->network->SetHandlers(
      [&](std::string_view n, std::string_view t) {
        ++delivered;
        net.OnSocket(n, t);
      },
      [&] { net.OnConnectClosedStatus(); });

  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  b.host->network->SendConnect("127.0.0.1:" + std::to_string(ntohs(a.sin_port)));
  int peer = -1;
  for (int i = 0; i < 1000 && peer < 0; ++i) {
    b.Frame();
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 5) > 0) peer = ::accept(listener, nullptr, nullptr);
  }
  for (int i = 0; i < 10; ++i) b.Frame();

  // About 1 MiB of the smallest frames a server can send: a short name and "{}".
  std::string flood, one;
  host::EncodeFrame("Flood", "{}", one);
  const std::size_t frames = (1u << 20) / one.size();
  for (std::size_t i = 0; i < frames; ++i) flood += one;

  int64_t framesToDrain = 0;
  for (auto _ : state) {
    delivered = 0;
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < flood.size()) {
        const ssize_t n = ::write(peer, flood.data() + done, flood.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
    });
    double longest = 0;
    int64_t count = 0;
    const auto limit = Clock::now() + std::chrono::seconds(60);
    // Each frame is a reply nobody waits for: decoded, matched to nothing, one error line.
    while (delivered < frames && Clock::now() < limit) {
      const auto t0 = Clock::now();
      b.Frame();
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
      ++count;
    }
    writer.join();
    framesToDrain = count;
    state.SetIterationTime(longest);
  }
  state.counters["frames_to_drain"] = static_cast<double>(framesToDrain);
  ::close(peer);
  ::close(listener);
}
BENCHMARK(BM_FloodLongestFrame)
    ->Arg(256)
    ->Arg(1 << 30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
