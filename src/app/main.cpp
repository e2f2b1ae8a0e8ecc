// The cardclient executable: the real host, paced at the client's frame rate, printing its log.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "client/Client.h"
#include "client/logic/GameManager.h"
#include "host/Host.h"
#include "host/core/Files.h"
#include "host/core/Text.h"
#include "host/net/SocketNetwork.h"

namespace {

std::pair<std::string, std::string> SplitSetting(const std::string& kv) {
  const auto eq = kv.find('=');
  if (eq == std::string::npos) return {kv, "true"};
  return {kv.substr(0, eq), kv.substr(eq + 1)};
}

host::LogLevel ParseLevel(const std::string& s) {
  if (s == "error") return host::LogLevel::Error;
  if (s == "warn") return host::LogLevel::Warning;
  return host::LogLevel::Info;
}

// What the command line asked for.
struct Args {
  std::string shipped = CARD_SOURCE_DATA;
  std::string dataFolder;  // the default is found only when none is given
  std::string settingsFile;
  std::string level = "log";
  double seconds = 0;
  std::vector<std::string> settings;
  std::string playFile;
  std::string snapshotFile;
};

void AddOptions(CLI::App& app, Args& a) {
  app.add_option("--data", a.shipped, "the shipped data folder (configs/, res/, settings.json)");
  app.add_option("--data-folder", a.dataFolder, "the writable data folder (preferences, downloads)");
  app.add_option("--settings", a.settingsFile, "settings file (default: <data>/settings.json)");
  app.add_option("--set", a.settings, "override one setting, key=value (repeatable)");
  app.add_option("--log-level", a.level, "lowest level printed: log, warn or error")
      ->check(CLI::IsMember({"log", "warn", "error"}));
  app.add_option("--seconds", a.seconds, "stop after this many seconds (0: run until shut down)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // "nan", "inf" and negative times would run for ever.
            double value = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value) ||
                value < 0)
              return "not a number of seconds, 0 or more: " + text;
            return {};
          },
          "SECONDS"));
  app.add_option("--play", a.playFile,
                 "run a play script (tap, type, drag, scroll, wait, until-shown, until-hidden, until-text, "
                 "expect, expect-shown, "
                 "expect-hidden; ${key} reads a setting); a failed line stops the run with exit code 2");
  app.add_option("--snapshot", a.snapshotFile,
                 "write the player state as JSON to this file when the client stops");
}

// The writable folder when none was given: one under the temp folder, which is only asked for here, so
// a run given its folder never depends on TMPDIR. Nothing when the temp folder cannot be used.
std::optional<std::string> DefaultDataFolder() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    const char* env = std::getenv("TMPDIR");
    std::cerr << "[error] cardclient: no --data-folder given, and the temp folder for the default ("
              << (env ? "TMPDIR=" + host::LogText(env, 256) : std::string("/tmp"))
              << ") cannot be used: " << ec.message() << "\n";
    return std::nullopt;
  }
  return (temp / "cardclient-data").string();
}

host::HostOptions HostOptionsOf(const Args& a) {
  host::HostOptions options;
  options.shippedData = a.shipped;
  options.dataFolder = a.dataFolder;
  options.settingsFile = a.settingsFile;
  for (const auto& kv : a.settings) options.overrides.push_back(SplitSetting(kv));
  options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The log is echoed from the first line on, so that the host's own start-up is printed too.
  options.echo = &std::cout;
  options.echoLevel = ParseLevel(a.level);
  return options;
}

// The host and the client, booted. A data file that stops the boot is replaced by its shipped copy
// once, and the boot tried again. False when it cannot boot (its line has said why).
bool Boot(host::RealClock& clock, const host::HostOptions& options, std::unique_ptr<host::Host>& hostObj,
          std::unique_ptr<client::Client>& game) {
  for (int attempt = 0;; ++attempt) {
    game.reset();
    hostObj = std::make_unique<host::Host>(clock, options, nullptr);
    if (!hostObj->util.DataFolderUsable()) return false;  // its one line says why
    hostObj->network = std::make_unique<host::SocketNetwork>(hostObj->log);
    game = std::make_unique<client::Client>(*hostObj);
    game->Launch();
    const auto& failed = game->Get<client::GameManager>().BootFailed();
    if (!failed) return true;
    // The boot's own line has said why.
    if (attempt > 0 || failed->file.empty() || !hostObj->util.RestoreShipped(failed->file)) return false;
  }
}

using Steady = std::chrono::steady_clock;

// Runs the play script on the frame, which may set `status` itself; a failed line sets 2 unless the
// frame has set another. `running` is cleared: the run ends with the script.
void RunScript(host::Host& hostObj, const Args& a, Steady::time_point start,
               const std::function<bool()>& frame, bool& running, int& status) {
  std::vector<app::PlayStep> steps;
  std::string error;
  auto setting = [&](const std::string& key) -> std::optional<std::string> {
    if (!hostObj.settings.Find(key)) return std::nullopt;
    return hostObj.settings.GetString(key);
  };
  bool ok = app::ReadPlay(a.playFile, setting, steps, error);
  bool timeUp = false;
  if (ok) {
    // --seconds bounds a script's run as it bounds a plain run.
    auto playFrame = [&](double) {
      running = running && frame();
      if (running && a.seconds > 0 &&
          std::chrono::duration<double>(Steady::now() - start).count() >= a.seconds) {
        timeUp = true;
        running = false;
      }
      return running;
    };
    ok = app::RunPlay(hostObj, steps, playFrame, error);
    if (!running && status != 0) ok = false;
  }
  if (timeUp && !ok)
    error = "the run time of " + host::FormatNumber(a.seconds) + " seconds is over: " + error;
  if (!ok) {
    hostObj.log.LogError("play: " + error);
    std::cerr << "cardclient: play failed: " << error << "\n";
    if (status == 0) status = 2;
  } else {
    hostObj.log.Log("play: every line passed");
  }
  running = false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"cardclient: the card game client on a headless host"};
  Args args;
  AddOptions(app, args);
  CLI11_PARSE(app, argc, argv);
  if (app.count("--data-folder") == 0) {
    auto folder = DefaultDataFolder();
    if (!folder) return 1;
    args.dataFolder = *folder;
  }

  host::RealClock clock;
  std::unique_ptr<host::Host> hostObj;
  std::unique_ptr<client::Client> game;
  if (!Boot(clock, HostOptionsOf(args), hostObj, game)) return 1;

  const auto start = Steady::now();
  auto last = start;
  int status = 0;
  app::ScreenWatch screens(*hostObj);
  // One frame paced at the client's frame rate; `false` once the run must end.
  std::function<bool()> frame = [&]() -> bool {
    const int rate = hostObj->time.targetFrameRate > 0 ? hostObj->time.targetFrameRate : 30;
    const auto period = std::chrono::duration<double>(1.0 / rate);
    std::this_thread::sleep_until(last + std::chrono::duration_cast<Steady::duration>(period));
    const auto now = Steady::now();
    hostObj->Frame(std::chrono::duration<double>(now - last).count());
    last = now;
    screens.Check();
    // A boot that stops later (a panel that cannot be built) ends the run too, rather than framing empty.
    if (game->Get<client::GameManager>().BootFailed()) {
      status = 1;
      return false;
    }
    return true;
  };
  bool running = true;
  if (!args.playFile.empty()) RunScript(*hostObj, args, start, frame, running, status);
  while (running && !hostObj->Stopped()) {
    if (!frame()) break;
    if (args.seconds > 0 && std::chrono::duration<double>(Steady::now() - start).count() >= args.seconds)
      break;
  }
  if (!args.snapshotFile.empty()) {
    // Replaced whole or left as it was: a failed write never leaves an empty or half file.
    if (!host::WriteFileAtomic(args.snapshotFile, app::Snapshot(*game) + "\n")) {
      std::cerr << "cardclient: cannot write the snapshot to " << host::LogText(args.snapshotFile, 256)
                << "\n";
      if (status == 0) status = 1;
    }
  }
  hostObj->End();
  hostObj->log.Log("cardclient: stopped");
  return status;
}
