// The request and reply layer.
#include "client/logic/Network.h"

#include "client/Client.h"

namespace client {

void Network::Start() {
  host.network->SetHandlers([this](std::string_view name, std::string_view text) { OnSocket(name, text); },
                            [this] { OnConnectClosedStatus(); });
}

void Network::OnSocket(std::string_view name, std::string_view text) {
  if (host.hub.Broadcast(name, ServerMessage{name, text})) return;
  host.log.Log("<color=#1ad2ff>" + std::string(name) + "</color> data:" + std::string(text));
}

void Network::OnConnectClosedStatus() {}

}  // namespace client
