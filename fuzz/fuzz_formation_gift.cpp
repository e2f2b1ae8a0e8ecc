// Fuzzes the replies of the line-up screen's rune combine and awakening: each input first puts a combine
// and an inlay (or an awakening) in flight for 獨孤劍聖, then hands the client's entry point whatever the
// input says those replies are.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "FuzzClient.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-formation-gift", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "lineup");
    fuzzclient::ShowLineup(w, 3).FlushTabs(std::string_view("覺醒"));
  });
}

constexpr std::string_view kReplies[] = {"RequestHeroWakeup", "RequestComposition"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::FormationPanel>();
  auto& user = w.game->Get<client::GameUser>();
  // Enough of everything for a combine and an inlay or an awakening to go out (a guard still set from
  // the last input sends nothing, as a tap would).
  for (auto [id, least] : {std::pair<int64_t, int64_t>{21041, 40}, {40, 5000}})
    if (user.GetItem(id) < least) user.AddItem(id, least);
  panel.ShowFuWenDetails(21041);
  panel.CombineFuWen();
  bool inlaid = false;
  if (const client::HeroBean* hero = user.GetBattleHeroByPos(3))
    for (std::size_t slot = 0; slot < 4 && !inlaid; ++slot)
      if (hero->giftrunes[slot] == 0) {
        const int64_t rune = 21010 + 10 * static_cast<int64_t>(slot);
        if (user.GetItem(rune) < 1) user.AddItem(rune, 1);
        panel.RequestInlayFuWen(1, rune);
        inlaid = true;
      }
  if (!inlaid) panel.RequestInlayFuWen(2);
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Each step: a byte choosing the reply, then its text up to '\n'. Replies carry any "seq" they like.
  while (!in.empty()) {
    std::string_view step = fuzzclient::NextLine(in);
    if (step.empty()) continue;
    const auto which = static_cast<unsigned char>(step.front()) % 3;
    step.remove_prefix(1);
    if (which == 2) {
      w.Frame();
      continue;
    }
    network.OnSocket(kReplies[which], step);
  }
  return 0;
}
