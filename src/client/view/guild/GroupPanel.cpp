// The guild screen.
#include "client/view/guild/GroupPanel.h"

#include "client/Client.h"
#include "client/common/functions.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

void GroupPanel::CreateExtend(int64_t page) {
  // A wrong page is the caller's fault: say so rather than toast a level the player may well have.
  if (page != kHall && page != kStore) {
    error(host.log, "GroupPanel.CreateExtend error,unvalid argument:" + host::FormatNumber(page));
    return;
  }
  if (!PassGate()) return;
  openPage = page;
  CreatePanel();
}

}  // namespace client
