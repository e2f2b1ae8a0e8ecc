// Fuzzes the bags' combine replies: each input first puts an equipment and a rune combine in flight on
// the gear account (their fragments topped up so the combine is offered), then hands the client's entry
// point the input as those replies, once with the pending numbers and once as given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/RuneStorePanel.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-gear");
  static bool ready = [] {
    world.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("gear"));
    world.game->Get<client::Network>().OnSocket("50101", "");
    world.game->Get<client::EquipStorePanel>().Create();
    for (int i = 0; i < 10; ++i) world.Frame();
    world.game->Get<client::EquipStorePanel>().InitList("裝備碎片");
    return true;
  }();
  (void)ready;
  return world;
}

void TopUp(client::GameUser& user, int64_t id, int64_t to) {
  if (user.GetItem(id) < to) user.AddItem(id, to - user.GetItem(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& user = w.game->Get<client::GameUser>();
  auto& equips = w.game->Get<client::EquipStorePanel>();
  auto& runes = w.game->Get<client::RuneStorePanel>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TopUp(user, 12021, 32);
  TopUp(user, 21011, 20);
  // A guard still set from the last input sends nothing, as a tap would.
  equips.RequestCombineChips(12021, 32);
  const int64_t equipSeq = network.Seq - 1;
  runes.RequestCombineChips(21011, 20);
  const int64_t runeSeq = network.Seq - 1;
  std::optional<host::Json> reply = host::ParseJson(text);
  for (int64_t seq : {equipSeq, runeSeq}) {
    if (reply && reply->is_object()) {
      host::Json numbered = *reply;
      numbered["seq"] = seq;
      network.OnSocket("RequestComposition", host::DumpJson(numbered));
    }
    network.OnSocket("RequestComposition", text);
  }
  w.Frame();
  return 0;
}
