// Fuzzes the replies of the equipment growth page: each input first puts a strengthening chain, a
// refine and an awakening in flight on the mid-game lord's weapon (a busy page sends nothing, as a tap
// would), then hands the client's entry point whatever the input says their replies are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/gear/EquipStorePanel.h"
#include "client/view/gear/Open.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-equipgrowth");
  static bool ready = [] {
    auto reply = testsupport::AccountLoginReply("midgame");
    reply["role"]["level"] = 90;
    reply["pack"]["items"]["30"] = 50;
    reply["pack"]["items"]["12011"] = 50;
    world.game->Get<client::GameUser>().Initialize(reply);
    world.game->Get<client::Network>().OnSocket("50101", "");
    client::EquipStorePanelCreateExtend(*world.game, client::gear::PieceAddress::Worn(1, 1, 1), "強化");
    for (int i = 0; i < 10; ++i) world.Frame();
    return true;
  }();
  (void)ready;
  return world;
}

constexpr std::string_view kReplies[] = {"RequestEquipUp", "RequestWakeEquip"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& growth = w.game->Get<client::EquipStorePanel>().growth();
  // Each step: a byte choosing the reply or an action, then the reply's text.
  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view step) {
    const auto which = kind % 6;
    switch (which) {
      case 0:
      case 1:
        network.OnSocket(kReplies[which], step);
        break;
      case 2:
        growth.RequestEquipLevelUp(1, 5);
        break;
      case 3:
        growth.RequestEquipGradeUp(30);
        break;
      case 4:
        growth.RequestEquipAwakeUp({{12011, 1}});
        break;
      default:
        w.Frame();
        break;
    }
  });
  return 0;
}
