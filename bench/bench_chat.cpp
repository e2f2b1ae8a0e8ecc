// Two simulated hours of world chat on the idle stage screen in 1/30 s frames: a "NotifyMessage" of 1 to
// 5 lines every second (mixed scripts, one line in twenty banned, every flag), the screen hidden 10
// minutes in every 30. A line's cost is the time its push frame takes beyond a frame without one; the
// anchor is the JSON decode of the same push and the word check of its lines, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "client/common/WordsFilter.h"
#include "client/view/home/MainPanel.h"
#include "client/view/stage/ScenePanel.h"
#include "host/Host.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "support/BattleMode.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

using Clock = std::chrono::steady_clock;

std::size_t CountNodes(const host::Node& n) {
  std::size_t c = 1;
  for (const auto& child : n.children()) c += CountNodes(*child);
  return c;
}

// A small fixed generator, so every run pushes the same lines.
struct Lcg {
  uint64_t s = 0x2545F4914F6CDD1DULL;
  uint32_t Next(uint32_t n) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((s >> 33) % n);
  }
};

const char* const kTexts[] = {"今晚八點公會副本，大家準時上線！",
                              "Anyone up for the world boss tonight?",
                              "打到第60關了[01][05]",
                              "세계 보스 같이 가요",
                              "<color=red>紅字</color> 試試",
                              "求組隊 刷副本 速來",
                              "ok ok ok 123",
                              "今日の任務が終わった"};
const char* const kNames[] = {"北風烈", "Storm", "</color><size=80>大字", "夜行者", "김철수", "旅人"};

host::Json Push(Lcg& rng, int& lines, int& banned) {
  host::Json data = host::Json::array();
  lines = 1 + static_cast<int>(rng.Next(5));
  for (int k = 0; k < lines; ++k) {
    const bool bad = rng.Next(20) == 0;
    banned += bad;
    std::string msg = kTexts[rng.Next(std::size(kTexts))];
    if (bad) msg += " 外掛代練";
    data.push_back({{"id", 1004000 + rng.Next(100)},
                    {"mode", 0},
                    {"zone", 4},
                    {"icon", 90020},
                    {"vip", rng.Next(13)},
                    {"flag", rng.Next(7)},
                    {"name", kNames[rng.Next(std::size(kNames))]},
                    {"union", ""},
                    {"msg", msg}});
  }
  return {{"data", data}};
}

void BM_ChatSoak(benchmark::State& state) {
  for (auto _ : state) {
    testsupport::TestClient tc;
    testsupport::LogInWith(tc);
    client::ScenePanel& scene = tc.Get<client::ScenePanel>();
    const client::WordsFilter& filter = tc.Get<client::WordsFilter>();
    Lcg rng;
    double pushFrames = 0, otherFrames = 0, anchor = 0;
    int64_t pushCount = 0, otherCount = 0, lineCount = 0;
    int bannedCount = 0;
    std::size_t maxRows = 0, maxQueue = 0, nodes1 = 0, listeners1 = 0;
    const int total = 2 * 3600 * 30;
    bool shown = true;
    for (int f = 0; f < total; ++f) {
      const int second = f / 30;
      // Hidden from minute 10 to 20 of each half hour, so the run ends shown, as minute one is.
      const bool wantShown = (second % 1800) < 600 || (second % 1800) >= 1200;
      if (f % 30 == 0 && wantShown != shown) {
        shown = wantShown;
        if (shown) {
          tc.Get<client::MainPanel>().ClosePanel();
          scene.Create();
        } else {
          scene.ClosePanel();
          tc.Get<client::MainPanel>().Create();
        }
      }
      if (f % 30 == 15) {
        int lines = 0;
        const std::string text = Push(rng, lines, bannedCount).dump();
        tc.server->SendText("NotifyMessage", text);
        const auto t0 = Clock::now();
        tc.Frame();
        pushFrames += std::chrono::duration<double>(Clock::now() - t0).count();
        ++pushCount;
        lineCount += lines;
        // The anchor: the same push decoded and its lines checked.
        const auto a0 = Clock::now();
        auto doc = host::ParseJson(text);
        for (const auto& line : (*doc)["data"])
          benchmark::DoNotOptimize(filter.Check(line["msg"].get<std::string>()));
        anchor += std::chrono::duration<double>(Clock::now() - a0).count();
      } else {
        const auto t0 = Clock::now();
        tc.Frame();
        otherFrames += std::chrono::duration<double>(Clock::now() - t0).count();
        ++otherCount;
      }
      maxRows = std::max(maxRows, scene.chat().rows());
      maxQueue = std::max(maxQueue, scene.chat().queued());
      if (f == 60 * 30) {
        nodes1 = CountNodes(tc.host->scene.Root());
        listeners1 = tc.host->hub.TotalListeners();
      }
    }
    const double frame = otherCount ? otherFrames / static_cast<double>(otherCount) : 0;
    const double perLine =
        lineCount ? (pushFrames - frame * static_cast<double>(pushCount)) / static_cast<double>(lineCount)
                  : 0;
    const double anchorLine = lineCount ? anchor / static_cast<double>(lineCount) : 0;
    auto& c = state.counters;
    c["lines"] = static_cast<double>(lineCount);
    c["banned"] = static_cast<double>(bannedCount);
    c["line_us"] = perLine * 1e6;
    c["anchor_line_us"] = anchorLine * 1e6;
    c["ratio"] = anchorLine > 0 ? perLine / anchorLine : 0;
    c["frame_us"] = frame * 1e6;
    c["max_rows"] = static_cast<double>(maxRows);
    c["max_queue"] = static_cast<double>(maxQueue);
    c["nodes_min1"] = static_cast<double>(nodes1);
    c["nodes_end"] = static_cast<double>(CountNodes(tc.host->scene.Root()));
    c["listeners_min1"] = static_cast<double>(listeners1);
    c["listeners_end"] = static_cast<double>(tc.host->hub.TotalListeners());
  }
}
BENCHMARK(BM_ChatSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
