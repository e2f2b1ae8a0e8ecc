// The guild feed page scrolled: 2,000 lines of mixed heights (one to five rows) fetched (the feed keeps the
// newest 500 of them, `lines`), the page opened
// and scrolled from its top to the end of the feed and back in 1/30 s frames, 40 units a frame, so the
// older lines are laid out as the list is dragged past its end and those leaving the view are parked.
// The mean scrolling frame is read against BM_IdleFrame of this binary; `items` is the most line items
// that ever existed, against the lines that cover the visible area.
//
// The raid's stage list scrolled: the 72 stages from the first to the last and back, one stage a 1/30 s
// frame, each cell refilled as it enters the view. The mean frame is read against BM_IdleFrame; `cells`
// is the most cells the list ever held, against the cells in view (`in_view`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "IdleFrame.h"
#include "client/view/guild/GroupPanel.h"
#include "client/view/guild/GroupRaid.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/BattleMode.h"
#include "support/FakeServer.h"
#include "support/TestClient.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 2000;
constexpr double kStep = 40;  // units scrolled a frame
constexpr double kVisible = 730;

std::size_t CountItems(const host::Node& n) {
  std::size_t c = n.name == "StatusItem";
  for (const auto& child : n.children()) c += CountItems(*child);
  return c;
}

host::Json Feed() {
  host::Json msgs = host::Json::array();
  for (int i = 0; i < kLines; ++i) {
    // 24 code points a row: one to five rows.
    const std::string text(static_cast<std::size_t>(24 * (1 + i % 5) - 3), 'x');
    switch (i % 3) {
      case 0:
        msgs.push_back("1|12:00|" + text);
        break;
      case 1:
        msgs.push_back("2|12:00|7|" + std::to_string(1 + i % 4) + "|" + text);
        break;
      default:
        msgs.push_back("12:00|" + text);
        break;
    }
  }
  return {{"result", ""}, {"msgs", msgs}};
}

// The raid's state the guild screen reads: the stage reached, each camp's progress, the day's challenges
// and the boxes fetched.
struct RaidState {
  int64_t scene = 0;
  std::vector<int64_t> progress;
  int64_t count = 0;
  std::vector<int64_t> fetch;
};

// The guild screen opened on guild 1027 of one `member` (its info's `more` fields added) and the raid's
// state, every read answered at once (the donations and the store with nothing in them) and `page` shown,
// until every reply is in and the request mask has lifted, so that no request's mask covers the list.
client::GroupPanel& OpenGuild(testsupport::TestClient& tc, host::Json member, const RaidState& raid,
                              const std::function<void(client::GroupPanel&, testsupport::TestClient&)>& page,
                              const host::Json& more = host::Json::object()) {
  host::Json info = {{"gid", 1027},
                     {"name", "龍騰天下"},
                     {"level", 4},
                     {"exp", 1350},
                     {"icon", 2},
                     {"roles", host::Json::array({std::move(member)})},
                     {"pres", host::Json::array()}};
  info.update(more);
  auto& a = tc.server->answers;
  a["RequestGroupInfo"] = {{"result", ""}, {"info", std::move(info)}};
  a["RequestGroupSceneInfo"] = {
      {"result", ""},        {"scene", raid.scene},         {"progress", raid.progress},
      {"count", raid.count}, {"time", 1767225600 + 86400},  {"buyCount", 0},
      {"fetch", raid.fetch}, {"roles", host::Json::array()}};
  a["RequestGroupSceneOver"] = {{"status", {1, 2}}};
  a["RequestGroupDonateInfo"] = {
      {"result", ""}, {"mode", 1}, {"level", 4}, {"progress", 0}, {"awards", {0, 0, 0, 0}}};
  a["RequestGroupStore"] = {
      {"first", host::Json::object()}, {"second", host::Json::object()}, {"time", 3600}};
  auto& panel = tc.Get<client::GroupPanel>();
  panel.Create();
  tc.Advance(1);
  page(panel, tc);
  for (int i = 0; i < 300 && tc.IsShown("AuxEx/Mask"); ++i) tc.Frame();
  return panel;
}

void BM_IdleFrame(benchmark::State& state) { RunIdleFrame(state); }
BENCHMARK(BM_IdleFrame);

void BM_GuildFeedScroll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TestClient tc;
    testsupport::LogInWith(tc, "midgame");
    auto& a = tc.server->answers;
    a["RequestGroupMessage"] = Feed();
    client::GroupPanel& panel =
        OpenGuild(tc, {{"id", 1002001}, {"name", "青山"}, {"gm", 9}}, {3, {20, 40, 60, 80}, 0, {0, 0, 0, 0}},
                  [](client::GroupPanel& p, testsupport::TestClient&) { p.ShowHallStatusPage(); },
                  {{"notify", ""}, {"desc", ""}, {"approval", 0}});
    host::Node* content = tc.host->scene.Resolve("Group/StatusPage/Window/Scroll/Viewport/Content");
    host::Node* page = tc.host->scene.Resolve("Group/StatusPage");
    const std::string list = "Group/StatusPage/Window/Scroll";
    state.ResumeTiming();
    double s = 0, total = 0;
    // A list that stops taking scrolls ends the run rather than holding it.
    bool scrolled = true;
    int64_t frames = 0;
    std::size_t items = 0, inView = 0;
    const auto scrollTo = [&](double to) {
      const double height = content ? content->sizeDelta.y : 0;
      const double range = std::max(1.0, height - kVisible);
      // The frame: the scroll's report (where the lines are laid and parked) and the frame after it.
      const auto t0 = Clock::now();
      // The list's position set and its scroll report run, as the list's binding runs it (the overlay's
      // mask of this booted client does not matter here).
      auto* view = tc.host->scene.Resolve(list)->Get<host::ScrollView>();
      scrolled = view != nullptr;
      if (view) {
        view->SetNormalizedPosition(std::clamp(to / range, 0.0, 1.0));
        panel.StatusScrValueChanged();
      }
      tc.Frame();
      total += std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
      items = std::max(items, page ? CountItems(*page) : 0);
      // The lines over the visible area now, for the item count's bound.
      const auto* sv = tc.host->scene.Resolve(list)->Get<host::ScrollView>();
      const double top =
          -sv->normalizedPosition() * std::max(0.0, (content ? content->sizeDelta.y : 0) - kVisible);
      std::size_t n = 0;
      for (const auto& line : panel.messages)
        if (line.pos && *line.pos <= top && *line.pos + line.height >= top - kVisible) ++n;
      inView = std::max(inView, n);
    };
    // Down until every line is laid out and the end is reached, then back to the top.
    while (scrolled && (panel.feedBottom > 1 || s < (content ? content->sizeDelta.y : 0) - kVisible)) {
      s += kStep;
      scrollTo(s);
      s = std::min(s, std::max(0.0, (content ? content->sizeDelta.y : 0) - kVisible) + kStep);
    }
    while (scrolled && s > 0) {
      s = std::max(0.0, s - kStep);
      scrollTo(s);
    }
    // The same client's frame with the page open and still: what the scrolling adds is the difference.
    double still = 0;
    for (int i = 0; i < 300; ++i) {
      const auto t0 = Clock::now();
      tc.Frame();
      still += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["still_frame_us"] = still / 300 * 1e6;
    state.counters["lines"] = static_cast<double>(panel.messages.size());
    if (!scrolled) {
      std::string why = "the feed's list stopped taking scrolls: " + tc.host->scene.LastInputFailure();
      for (const auto& m : tc.server->sent)
        if (!a.count(m.name)) why += " " + m.name;
      state.SkipWithError(why.c_str());
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_us"] = frames ? total / static_cast<double>(frames) * 1e6 : 0;
    state.counters["items"] = static_cast<double>(items);
    state.counters["in_view"] = static_cast<double>(inView);
    state.counters["content"] = content ? content->sizeDelta.y : 0;
  }
}
BENCHMARK(BM_GuildFeedScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RaidListScroll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TestClient tc;
    testsupport::LogInWith(tc, "member");
    OpenGuild(tc, {{"id", 10062001}, {"name", "孤城"}, {"gm", 1}}, {36, {100, 100, 100, 40}, 2, {0, 1, 0, 0}},
              [](client::GroupPanel& p, testsupport::TestClient& t) {
                p.raid().ShowDungeonPage(t.host->scene.Resolve("Group/HallPage/DungeonBtn"));
              });
    host::Node* list = tc.host->scene.Resolve("Group/DungeonPage/Stages");
    host::Node* content = tc.host->scene.Resolve("Group/DungeonPage/Stages/Viewport/Content");
    const auto* view = list ? list->Get<host::ScrollView>() : nullptr;
    state.ResumeTiming();
    double total = 0;
    int64_t frames = 0;
    std::size_t cells = 0;
    const auto scrollTo = [&](int index) {
      const auto t0 = Clock::now();
      if (list) tc.host->scene.JumpToDataIndex(*list, index);
      tc.Frame();
      total += std::chrono::duration<double>(Clock::now() - t0).count();
      ++frames;
      cells = std::max(cells, content ? content->childCount() : 0);
    };
    for (int i = 0; i < 72; ++i) scrollTo(i);
    for (int i = 71; i >= 0; --i) scrollTo(i);
    if (!list || !content) state.SkipWithError("the stage list is missing");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_us"] = frames ? total / static_cast<double>(frames) * 1e6 : 0;
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["in_view"] = view ? static_cast<double>(view->viewCount) : 0;
  }
}
BENCHMARK(BM_RaidListScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
