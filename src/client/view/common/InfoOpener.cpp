// Screens that ask before they open.
#include "client/view/common/InfoOpener.h"

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/Network.h"
#include "host/core/EventHub.h"

namespace client {

InfoOpener::InfoOpener(Client& c, std::string_view panelName, std::string_view request,
                       PlainScreenOptions options)
    : PlainScreen(c, panelName, options), request_(request) {
  // No reply comes over a dropped connection: the guard goes with it.
  host.hub.Listen<NetworkDisconnect>(life, [this](const NetworkDisconnect&) { pending_ = false; });
}

void InfoOpener::Create() {
  if (pending_) return;
  Network& network = client.Get<Network>();
  // While down nothing is sent and no reply can come, so the guard is not set.
  pending_ = network.connectStatus;
  network.RpcCall(request_, host::Json::object(), [this, token = life.Token()](const host::Json& reply) {
    if (token.expired()) return;
    pending_ = false;
    const protocols::OpenerReply r = protocols::OpenerReply::Decode(reply);
    if (!r.ok) {
      client.overlay().Toast(r.message);
      return;
    }
    TakeIn(r);
    PlainScreen::Create();
  });
}

}  // namespace client
