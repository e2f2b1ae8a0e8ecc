// The otherworld invasion (for now only its opener and panel).
#pragma once

#include "client/view/common/InfoOpener.h"

namespace client {

class IntruderPanel : public InfoOpener {
public:
  explicit IntruderPanel(Client& c) : InfoOpener(c, "Intruder", protocol::RequestInvadingInfo::Name) {}

  // The event data of the last successful information reply.
  host::Json info;

protected:
  void TakeIn(const protocol::OpenerReply& reply) override { info = reply.data; }
};

}  // namespace client
