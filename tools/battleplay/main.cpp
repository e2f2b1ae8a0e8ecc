// Plays a fight reply file in the battle player on the virtual clock and prints what happened: each
// battle event with its simulated time and arguments (log lines without their colour tags), then the
// error lines of the run.
//   battleplay FILE [--type N] [--seed N] [--skip-at SECONDS] [--frames-per-second N]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "support/BattleTrace.h"
#include "support/BattleWalk.h"
#include "support/Harness.h"

namespace {

// The reader takes names inside the sample folder: a bare name is one of the samples (or, when none is
// so named, a file of the working folder); any other path is taken as given, written relative to the
// sample folder's real place.
std::string SampleRelative(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path samples = fs::weakly_canonical(testsupport::BattleDataFolder(), ec);
  const fs::path given(file);
  if (given.has_parent_path() || !fs::exists(samples / given, ec)) {
    const fs::path real = fs::weakly_canonical(fs::absolute(given, ec), ec);
    if (!ec && !samples.empty()) return real.lexically_relative(samples).string();
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays a fight reply in the battle player and prints its trace"};
  std::string file;
  int type = static_cast<int>(client::BattleType::ArenaBattle);
  uint64_t seed = 1;
  double skipAt = -1;
  double fps = 30;
  app.add_option("file", file, "the fight reply (a file of tests/data/battle, or a path)")->required();
  app.add_option("--type", type, "the battle type (1 normal, 2 arena, ... 9 record)");
  app.add_option("--seed", seed, "the seed of the host's random (background and draw decoys)");
  app.add_option("--skip-at", skipAt, "simulated seconds after the start at which skip is tapped");
  app.add_option("--frames-per-second", fps, "frames per simulated second")->check(CLI::Range(1.0, 1000.0));
  CLI11_PARSE(app, argc, argv);
  if (type < 1 || type > 9) {
    std::cerr << "battleplay: --type must be 1 to 9\n";
    return 2;
  }

  harness::BootedClient w("cardclient-battleplay");
  w.host->random.Seed(seed);
  auto& user = w.game->Get<client::GameUser>();
  user.role.vip = 2;  // skip is allowed
  const std::size_t errorsBefore = w.host->log.Entries().size();
  auto reply = testsupport::LoadBattleReply(SampleRelative(file), w.game->Get<client::Parser>(), w.host->log);
  if (!reply) {
    std::cerr << "battleplay: cannot read " << file << "\n";
    return 1;
  }
  testsupport::BattleTrace trace(*w.host);
  auto& player = w.game->Get<client::PlayerPanel>();
  bool left = false;
  if (!player.Create(*reply, static_cast<client::BattleType>(type), [&] { left = true; })) {
    std::cout << "refused\n";
  } else {
    const double frame = 1.0 / fps;
    double t = 0;
    bool skipped = false;
    for (; t < 3600 && !trace.Count("Battle_End_Tip"); t += frame) {
      if (!skipped && skipAt >= 0 && t >= skipAt) {
        player.OnSkipBtnClick();
        skipped = true;
      }
      w.clock.Advance(frame);
      w.host->Frame(frame);
    }
    player.OnExitBtnClick();
  }
  const std::regex tags("<[^>]*>");
  for (const std::string& line : trace.lines()) std::cout << std::regex_replace(line, tags, "") << "\n";
  const auto& entries = w.host->log.Entries();
  for (std::size_t i = errorsBefore; i < entries.size(); ++i)
    if (entries[i].level == host::LogLevel::Error) std::cout << "error: " << entries[i].text << "\n";
  std::cout << (left ? "left\n" : "");
  return 0;
}
