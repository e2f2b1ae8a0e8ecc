// The request and reply layer between the screens and the game server.
#pragma once

#include <string_view>

#include "client/Module.h"

namespace client {

// A server message as the hub carries it: pushes and connection events are broadcast under their name.
struct ServerMessage {
  std::string_view name;
  std::string_view text;
};

class Network : public Module {
public:
  explicit Network(Client& c) : Module(c) {}

  // Called by the host once, before the first connection.
  void Start();
  // Every message and connection event from the host.
  void OnSocket(std::string_view name, std::string_view text);
  void OnConnectClosedStatus();
};

}  // namespace client
