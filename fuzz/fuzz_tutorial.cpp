// Fuzzes the tutorial's three ways a step ends, in any order over the shipped steps, with the lord's
// level and saved step chosen by the input: nothing crashes and the step never runs past the end.
#include <cstddef>
#include <cstdint>

#include "client/logic/GameUser.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/NewbieExPanel.h"
#include "host/scene/Scene.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-tutorial");
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  harness::BootedClient& w = TheWorld();
  auto& nb = w.game->Get<client::NewbieExPanel>();
  auto& user = w.game->Get<client::GameUser>();
  const int64_t max = nb.MaxStep();
  nb.ClosePanel();
  if (w.game->Get<client::LordUpExPanel>().IsShowing()) w.game->Get<client::LordUpExPanel>().ClosePanel();
  nb.ClosePanel();
  // The first two bytes: the lord's level and the saved step (from below 1 to one past the end).
  user.role.level = 1 + data[0] % 90;
  user.role.newbie = static_cast<int64_t>(data[1] % (max + 7)) - 5;
  for (std::size_t i = 2; i < size; ++i) {
    switch (data[i] % 8) {
      case 0:
        nb.Create();
        break;
      case 1:
        nb.OnClickMaskThrough();
        break;
      case 2:
        nb.OnClickBg();
        break;
      case 3:
        nb.OnClickMaskNotThrough();
        break;
      case 4:
        w.Frame();
        break;
      case 5:
        for (int f = 0; f < 8; ++f) w.Frame();  // past the hole's switch
        break;
      case 6:
        w.host->scene.TapAt({static_cast<double>(data[i]) * 5 - 640, 0});
        break;
      case 7:
        user.role.level = 1 + (user.role.level + data[i]) % 90;
        break;
    }
    if (user.role.newbie > max + 1) __builtin_trap();
  }
  return 0;
}
