// The shared form of a screen that asks the server for its information before it opens: one request at
// a time, the screen opens on success and toasts the server's text otherwise.
#pragma once

#include <string_view>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Openers.h"
#include "client/view/common/PlainScreen.h"

namespace client {

class InfoOpener : public PlainScreen {
public:
  InfoOpener(Client& c, std::string_view panelName, std::string_view request,
             PlainScreenOptions options = {});

  // Does nothing while its request is pending; otherwise sends it with an empty payload.
  void Create();
  bool Pending() const { return guard_.Busy(); }

protected:
  // Takes in the successful reply before the screen opens.
  virtual void TakeIn(const protocol::OpenerReply&) {}

private:
  std::string_view request_;
  RequestGuard guard_;
};

}  // namespace client
