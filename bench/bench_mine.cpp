// The mine map's walk: 200 steps of the player's figure, each gliding to its node and lighting the stand
// with its three-ring scan, among 600 things and 100 other figures (BM_MineWalk) and among 50 things
// (BM_MineWalkSmall). The walk should cost about the same in both: a step touches its three rings only.
#include <benchmark/benchmark.h>

#include "host/core/Json.h"
#include "support/Harness.h"
#include "support/MineScene.h"

namespace {

host::Json Crowd(int things, int figures) {
  host::Json treasures = host::Json::array(), mines = host::Json::array(), ps = host::Json::array();
  // Things spread over the map away from the walk's row (row 32), the mines four nodes apart.
  for (int k = 0; k < things; ++k) {
    const int col = 4 + (k * 7) % 56, row = 4 + (k * 5) % 24 + ((k / 2) % 2 ? 0 : 32);
    const int node = row * 64 + col + 1;
    if (k % 10 == 0)
      mines.push_back({{"pos", node}, {"key", 1 + k % 4}, {"uid", 0}});
    else
      treasures.push_back({{"pos", node}, {"chest", 5401 + k % 2}});
  }
  for (int k = 0; k < figures; ++k)
    ps.push_back({{"id", 1000 + k},
                  {"behave", 0},
                  {"pos", 64 * (4 + k % 50) + 10 + k % 40},
                  {"info", {{"skin", 50210}, {"name", "f"}, {"grade", 3}}}});
  return {{"protos",
           {{{"treasures", treasures},
             {"monsters", host::Json::array()},
             {"merchants", host::Json::array()},
             {"mines", mines}}}},
          {"ps", ps}};
}

void Walk(benchmark::State& state, int things, int figures) {
  harness::BootedClient w("cardclient-bench-mine");
  testsupport::MineScene scene(*w.game, w.game->host);
  client::Mine& mine = *scene.mine;
  mine.InitAssetCache();
  scene.game->InitNodesStatus(1);
  mine.inside = true;
  mine.OnMineInfo(Crowd(things, figures));
  mine.MakeSelf(1, 2081, {.skin = 50020, .name = "self"});
  for (auto _ : state) {
    for (int step = 0; step < 200; ++step) {
      mine.StepMiner(*mine.self, step % 2 ? 3 : 6);
      for (int f = 0; f < 19; ++f) w.Frame();  // the 0.6 s glide
    }
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_MineWalk(benchmark::State& state) { Walk(state, 600, 100); }
void BM_MineWalkSmall(benchmark::State& state) { Walk(state, 50, 0); }

}  // namespace

BENCHMARK(BM_MineWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MineWalkSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
