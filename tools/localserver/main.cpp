// The localserver program: a login centre and a game server on loopback for the demo and the end-to-end
// tests.
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include "localserver/Forms.h"
#include "localserver/GameServer.h"
#include "localserver/LoginCentre.h"
#include "localserver/ServerData.h"

int main(int argc, char** argv) {
  CLI::App app{"A login centre and a game server on loopback that answer from data files."};
  int gamePort = 0;
  int httpPort = 0;
  std::string dataFolder = std::string(CARD_SOURCE_DATA) + "/localserver";
  int closeAfter = 0;
  std::vector<std::string> neverAnswer;
  std::vector<std::string> delays;
  bool quiet = false;
  std::string cues;
  std::string clock;
  app.add_option("--game-port", gamePort, "Game-server port; 0 picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--http-port", httpPort, "Login-centre port; 0 picks a free one")
      ->check(CLI::Range(0, 65535));
  app.add_option("--data", dataFolder, "The data folder (centre.json, replies/, pushes.json, pages/)");
  app.add_option("--close-after", closeAfter, "Close a session when its N-th message arrives, unanswered")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--never-answer", neverAnswer, "A request name that never gets a reply (repeatable)");
  app.add_option("--delay", delays,
                 "NAME=SECONDS: answer that request (or * for all) after a delay (repeatable)");
  app.add_flag("--quiet", quiet, "No log lines on the error stream");
  app.add_option("--cues", cues,
                 "A file whose appended lines (NAME, or NAME {json}) are sent as pushes to every session");
  app.add_option("--clock", clock,
                 "\"YYYY-MM-DD HH:MM\" (UTC+8): the peer's clock starts there and runs on (over the data "
                 "folder's settings.json)");
  // The macro returns from main on --help or a bad option, so the values below have passed their
  // range checks.
  CLI11_PARSE(app, argc, argv);
  std::optional<int64_t> clockStart;
  // Option values that can't be read end the program with 2; data that doesn't load or a port that
  // can't be bound ends it with 1.
  if (!clock.empty()) {
    clockStart = localserver::ParseClock(clock);
    if (!clockStart) {
      std::cerr << "localserver: --clock wants \"YYYY-MM-DD HH:MM\", not " << clock << '\n';
      return 2;
    }
  }

  localserver::Faults faults;
  faults.closeAfter = closeAfter;
  faults.neverAnswer.insert(neverAnswer.begin(), neverAnswer.end());
  for (const auto& d : delays) {
    const auto eq = d.find('=');
    // The negative start value stands for "not read". A missing '=', an empty name as in "=3" and
    // text that is no number all leave it there, and "NAME=-2" is refused by the same test.
    double seconds = -1;
    if (eq != std::string::npos && eq > 0) {
      try {
        seconds = std::stod(d.substr(eq + 1));
      } catch (const std::exception&) {
      }
    }
    if (seconds < 0) {
      std::cerr << "localserver: --delay wants NAME=SECONDS, not " << d << '\n';
      return 2;
    }
    // When a name is given twice, the later delay replaces the earlier.
    faults.delay[d.substr(0, eq)] = seconds;
  }

  // Under --quiet the logger gets no stream, but the start-up errors go straight to std::cerr and
  // still show.
  localserver::Logger log(quiet ? nullptr : &std::cerr);
  std::string error;
  // Declared ahead of both servers because they are handed a reference to it and must be destroyed
  // first.
  const auto data = localserver::ServerData::Load(dataFolder, error);
  if (!data) {
    std::cerr << "localserver: " << error << '\n';
    return 1;
  }

  asio::io_context io;
  // --clock wins over settings.json; with neither, the clock follows the system's.
  localserver::GameServer game(io, *data, faults, log,
                               localserver::PeerClock(clockStart ? clockStart : data->ClockStart()));
  if (!game.Listen(static_cast<uint16_t>(gamePort), error)) {
    std::cerr << "localserver: " << error << '\n';
    return 1;
  }
  if (!cues.empty()) game.WatchCues(cues);
  localserver::LogOns logOns;
  game.TieLogOns(&logOns);
  // Comes after Listen, since with --game-port 0 the real port is known once the socket is bound,
  // and the server list has to carry it.
  localserver::LoginCentre centre(*data, "127.0.0.1:" + std::to_string(game.Port()), log, &logOns);
  const int boundHttp = centre.Start(httpPort);
  if (boundHttp == 0) {
    std::cerr << "localserver: cannot listen on 127.0.0.1:" << httpPort << '\n';
    return 1;
  }

  // Machine-readable, for scripts and tests that start the server on free ports.
  std::cout << "game-port " << game.Port() << '\n'
            << "http-port " << boundHttp << '\n'
            << "ready" << std::endl;

  asio::signal_set signals(io, SIGINT, SIGTERM);
  // The handler runs inside `io.run()` as an ordinary callback, not in signal context, so it may
  // log and stop the game server. `io.stop()` then lets `run` return.
  signals.async_wait([&](const asio::error_code&, int) {
    log.Line("stopping");
    game.Stop();
    io.stop();
  });
  // Blocks here until a signal arrives, while the login centre serves on its own thread; that is
  // why the centre is stopped separately afterwards.
  io.run();
  centre.Stop();
  return 0;
}
