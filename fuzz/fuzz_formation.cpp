// Fuzzes the replies of the line-up screen's three changes: each input first puts one request of each
// kind in flight (a hero into a battle position, a piece onto a hero, a wing onto the selected hero),
// then hands the client's entry point whatever the input says those replies are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/heroes/FormationPanel.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-formation");
  static bool ready = [] {
    world.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lineup"));
    world.game->Get<client::Network>().OnSocket("50101", "");
    auto& panel = world.game->Get<client::FormationPanel>();
    panel.Create();
    for (int i = 0; i < 10; ++i) world.Frame();
    panel.SetSelect(2);
    return true;
  }();
  (void)ready;
  return world;
}

constexpr std::string_view kReplies[] = {"RequestHeroAdjust", "RequestEquip", "RequestWingInstall"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::FormationPanel>();
  // A request of each kind pending (a guard still set from the last input sends nothing, as a tap would).
  panel.heroListMode = 2;
  panel.RequestChangeHero(0, 10, static_cast<int64_t>(panel.battleHeros.size()) + 1);
  panel.RequestChangeEquip(0, 2, 20, 1);
  panel.RequestWingInstall(25);
  // Each step: a byte choosing the reply, then its text. Replies carry any "seq" they like.
  harness::ForEachStep(data, size, [&](unsigned char kind, std::string_view step) {
    const auto which = kind % 4;
    if (which == 3) return w.Frame();
    network.OnSocket(kReplies[which], step);
  });
  return 0;
}
