// Fuzzes the replies of the line-up screen's three changes: each input first puts one request of each
// kind in flight (a hero into a battle position, a piece onto a hero, a wing onto the selected hero),
// then hands the client's entry point whatever the input says those replies are.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzClient.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-formation", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "lineup");
    fuzzclient::ShowLineup(w, 2);
  });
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
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Each step: a byte choosing the reply, then its text up to '\n'. Replies carry any "seq" they like.
  while (!in.empty()) {
    std::string_view step = fuzzclient::NextLine(in);
    if (step.empty()) continue;
    const auto which = static_cast<unsigned char>(step.front()) % 4;
    step.remove_prefix(1);
    if (which == 3) {
      w.Frame();
      continue;
    }
    network.OnSocket(kReplies[which], step);
  }
  return 0;
}
