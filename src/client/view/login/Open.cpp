// The login screen's entries for other screens.
#include "client/view/login/Open.h"

#include "client/Client.h"
#include "client/view/login/LoginPanel.h"

namespace client {

const protocol::centre::ServerEntry& LoginPanelCurServer(Client& c) { return c.Get<LoginPanel>().curServer; }

}  // namespace client
