// The local game server: our framing over TCP on loopback, answering from the data folder, with fault modes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include <asio.hpp>

#include "localserver/Forms.h"
#include "localserver/LogOns.h"
#include "localserver/Responder.h"
#include "localserver/ServerData.h"

namespace localserver {

// Lines to a stream from the game server and the login centre, which run on two threads.
class Logger {
public:
  explicit Logger(std::ostream* out) : out_(out) {}
  void Line(std::string_view text);

private:
  std::ostream* out_;
  std::mutex mutex_;
};

// Ways the server misbehaves on purpose, for tests of the client's handling.
struct Faults {
  int closeAfter = 0;                   // close a session when its N-th message arrives, unanswered; 0: never
  std::set<std::string> neverAnswer;    // request names that get no reply
  std::map<std::string, double> delay;  // request name (or "*" for all) -> seconds before the reply
};

class GameServer {
public:
  // Every clock value and `timestamp` it sends reads `clock`.
  GameServer(asio::io_context& io, const ServerData& data, Faults faults, Logger& log,
             PeerClock clock = PeerClock());
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port). False, with `error` set, when it cannot.
  bool Listen(uint16_t port, std::string& error);
  uint16_t Port() const;
  // Stops accepting and closes every session.
  void Stop();
  std::size_t Sessions() const;
  // Ties each session to the account that last logged on at the centre from the same address: its
  // replies/<account>/ files answer first, and the "RequestLogin" reply's role id becomes that account's
  // number times 1000 plus the zone.
  void TieLogOns(const LogOns* logOns) { logOns_ = logOns; }
  // Sends pushes on cue: every line appended to the file ("NAME" for its sample payload, or "NAME {json}")
  // goes to every session at once. The file is read from its end as it is when the server starts.
  void WatchCues(std::string path);

private:
  struct Session;
  void Accept();
  void ReadCues();

  asio::io_context& io_;
  const ServerData& data_;
  Faults faults_;
  Logger& log_;
  Responder responder_;
  asio::ip::tcp::acceptor acceptor_;
  std::set<std::shared_ptr<Session>> sessions_;
  uint64_t nextId_ = 1;
  const LogOns* logOns_ = nullptr;
  std::string cuePath_;
  std::uintmax_t cueOffset_ = 0;
  std::string cuePartial_;
  std::unique_ptr<asio::steady_timer> cueTimer_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace localserver
