// Screens that ask before they open.
#include "client/view/common/InfoOpener.h"

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/Network.h"
#include "host/core/EventHub.h"

namespace client {

// Sends its request under guard_ and, on a good reply, hands it to TakeIn before creating the
// screen; the request text is held as a view, so it must outlive this object.
InfoOpener::InfoOpener(Client& c, std::string_view panelName, std::string_view request,
                       PlainScreenOptions options)
    : PlainScreen(c, panelName, options), request_(request) {}

void InfoOpener::Create() {
  guard_.Send(client.Get<Network>(), protocol::RequestOpenerInfo{request_},
              [this, token = life.Token()](const protocol::OpenerReply& r) {
                // The screen may be destroyed before the reply arrives, and everything below uses
                // its members.
                if (token.expired()) return;
                if (!r.ok) {
                  client.overlay().Toast(r.message);
                  return;
                }
                TakeIn(r);
                PlainScreen::Create();
              });
}

}  // namespace client
