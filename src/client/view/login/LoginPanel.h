// The login screen: accounts, channels, the login centre, the bulletin and the server list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/view/Screen.h"

namespace client {

// A game server of the login centre's list.
struct ServerEntry {
  int64_t id = 0;
  std::string name;
  std::string status;
  std::string host;  // "host:port"
};

class LoginPanel : public Screen {
public:
  explicit LoginPanel(Client& c) : Screen(c, "Login") {}

  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }

  // The chosen server; it outlives the login screen (the reconnect button reads it).
  ServerEntry curServer;
};

}  // namespace client
