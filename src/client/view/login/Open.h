// What other screens ask of the login screen. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

namespace client {

class Client;
namespace protocol::centre {
struct ServerEntry;
}

// The server the player chose (an empty entry before a choice): the overlay's reconnect goes back to it.
const protocol::centre::ServerEntry& LoginPanelCurServer(Client& c);

}  // namespace client
