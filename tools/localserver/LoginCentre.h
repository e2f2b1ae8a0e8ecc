// The local login centre: HTTP GETs on loopback answered from the data folder, never logging a query.
#pragma once

#include <memory>
#include <string>

#include "localserver/GameServer.h"
#include "localserver/LogOns.h"
#include "localserver/ServerData.h"

namespace localserver {

class LoginCentre {
public:
  // `gameAddress` replaces "$GAME" in the server list, so the list points at the local game server.
  // Each successful log-on is written to `logOns` (when given) under the caller's address.
  LoginCentre(const ServerData& data, std::string gameAddress, Logger& log, LogOns* logOns = nullptr);
  ~LoginCentre();
  LoginCentre(const LoginCentre&) = delete;
  LoginCentre& operator=(const LoginCentre&) = delete;

  // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own. The port, or 0 on failure.
  int Start(int port);
  void Stop();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace localserver
