// Fuzzes the summon screen's handling of its server messages: each input is the text of a reply,
// answered to a draw of the open summon screen (a primary, middle or advanced one, or the summon state
// reload, chosen by the input's first byte) on a logged-in client that keeps its state between inputs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/heroes/LottoPanel.h"
#include "host/core/Json.h"
#include "host/scene/Scene.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-summon");
  static const bool loggedIn = [] {
    world.LogIn("midgame");
    world.game->Get<client::GameUser>().SaveItem(10, 1000000);
    world.game->Get<client::GameUser>().SaveItem(90, 1000);
    return true;
  }();
  (void)loggedIn;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& lotto = w.game->Get<client::LottoPanel>();
  lotto.Create();
  w.Frame();
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string name = "RequestSummon";
  switch (data[0] % 4) {
    case 0:
      lotto.RequestSmall(1);
      break;
    case 1:
      lotto.RequestMiddle(3, 28000);
      break;
    case 2:
      lotto.RequestAdvanced(5);
      break;
    default:
      lotto.InitInfos();
      name = "RequestSummonInfo";
  }
  std::optional<host::Json> reply = host::ParseJson(text);
  if (reply && reply->is_object()) {
    (*reply)["seq"] = network.Seq - 1;
    network.OnSocket(name, host::DumpJson(*reply));
  } else {
    network.OnSocket(name, text);
  }
  w.Frame();
  return 0;
}
