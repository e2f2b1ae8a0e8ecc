// Frames decoded and encoded per second over a realistic mix of reply and push sizes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "host/net/Framing.h"

namespace {

struct Message {
  std::string name;
  std::string text;
};

// What a session carries: mostly short pushes and replies, some lists, now and then a full player state.
std::vector<Message> Mix() {
  std::mt19937 rng(7);
  std::vector<Message> out;
  const char* names[] = {"NotifySceneEvent", "NotifyUserInfo", "RequestHeroUpgrade", "RequestMailList",
                         "RequestLogin"};
  for (int i = 0; i < 2000; ++i) {
    const int roll = static_cast<int>(rng() % 100);
    std::size_t bytes;
    const char* name;
    if (roll < 60) {
      bytes = 80 + rng() % 120;  // pushes and plain replies
      name = names[rng() % 3];
    } else if (roll < 90) {
      bytes = 500 + rng() % 2500;  // replies with a few records
      name = names[2 + rng() % 2];
    } else if (roll < 99) {
      bytes = 5000 + rng() % 15000;  // lists: mail, rankings, shops
      name = names[3];
    } else {
      bytes = 100000 + rng() % 200000;  // a login reply with the whole player state
      name = names[4];
    }
    std::string text = R"({"seq":)" + std::to_string(i) + R"(,"result":"","data":")";
    text.append(bytes > text.size() + 2 ? bytes - text.size() - 2 : 0, 'x');
    text += "\"}";
    out.push_back({name, std::move(text)});
  }
  return out;
}

void BM_DecodeFrames(benchmark::State& state) {
  const auto messages = Mix();
  std::string stream;
  for (const auto& m : messages) host::EncodeFrame(m.name, m.text, stream);
  // The socket hands over what one read returns; the transport reads 64 KiB at a time.
  const std::size_t chunk = static_cast<std::size_t>(state.range(0));
  std::size_t frames = 0;
  for (auto _ : state) {
    host::FrameDecoder d;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      d.Feed(std::string_view(stream).substr(at, chunk));
      host::FrameView f;
      while (d.Next(f) == host::DecodeStatus::Frame) {
        benchmark::DoNotOptimize(f.text.data());
        ++frames;
      }
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["frames_per_stream"] = static_cast<double>(messages.size());
}
BENCHMARK(BM_DecodeFrames)->Arg(1460)->Arg(64 * 1024);

void BM_EncodeFrames(benchmark::State& state) {
  const auto messages = Mix();
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    for (const auto& m : messages) host::EncodeFrame(m.name, m.text, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * messages.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EncodeFrames);

// Short requests as the client sends them, one frame each into a fresh buffer.
void BM_EncodeRequest(benchmark::State& state) {
  const std::string text = R"({"seq":1234,"heroId":10023,"count":1})";
  for (auto _ : state) {
    std::string out;
    host::EncodeFrame("RequestHeroUpgrade", text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EncodeRequest);

}  // namespace

BENCHMARK_MAIN();
