// The login reply of a late-game player (about 300 heroes, 600 pieces of equipment, 200 item kinds):
// the player state built from it by GameUser.Initialize, every attribute rebuilt, against parsing the
// same reply's text with nlohmann-json, measured side by side.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

constexpr std::size_t kHeroes = 300;
constexpr std::size_t kEquips = 600;
constexpr std::size_t kItems = 200;

// The late-game account with its bag filled by copies of its own heroes and pieces, and item kinds.
host::Json Reply() {
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/accounts/lategame.json");
  std::stringstream text;
  text << in.rdbuf();
  host::Json reply = host::ParseJson(text.str()).value_or(host::Json::object());
  reply["timestamp"] = 1767225600;
  auto fill = [](host::Json& map, std::size_t count, const char* idField, int64_t first) {
    std::vector<host::Json> own;
    for (const auto& [key, v] : map.items()) own.push_back(v);
    for (int64_t id = first; map.size() < count && !own.empty(); ++id) {
      host::Json copy = own[static_cast<std::size_t>(id) % own.size()];
      copy[idField] = id;
      map[std::to_string(id)] = copy;
    }
  };
  fill(reply["pack"]["heros"], kHeroes, "hid", 100000);
  fill(reply["pack"]["equips"], kEquips, "eid", 200000);
  host::Json& items = reply["pack"]["items"];
  for (int64_t id = 7001; items.size() < kItems; ++id) items[std::to_string(id)] = id % 50 + 1;
  return reply;
}

struct World {
  harness::BootedClient booted{"cardclient-bench-login"};
  client::GameUser& user = booted.game->Get<client::GameUser>();
  host::Json reply = Reply();
  std::string text = host::DumpJson(reply);
  World() { user.isLogin = true; }  // a reconnect: the offline gains are not taken back again
};

void BM_ParseLoginReply(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    auto parsed = host::Json::parse(w.text);
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["bytes"] = static_cast<double>(w.text.size());
}
BENCHMARK(BM_ParseLoginReply)->Unit(benchmark::kMicrosecond);

void BM_GameUserInitialize(benchmark::State& state) {
  World w;
  w.user.Initialize(w.reply);
  if (w.user.pack->heros.size() < kHeroes || w.user.pack->equips.size() < kEquips ||
      w.user.pack->items.size() < kItems)
    state.SkipWithError("the reply holds less than the late-game figures");
  w.booted.host->log.Clear();
  for (auto _ : state) {
    w.user.Initialize(w.reply);
    benchmark::DoNotOptimize(w.user.GetTotalBattlePower());
  }
  state.counters["power"] = static_cast<double>(w.user.GetTotalBattlePower());
}
BENCHMARK(BM_GameUserInitialize)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
