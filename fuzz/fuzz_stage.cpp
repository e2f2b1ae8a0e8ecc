// Fuzzes the idle stage screen's push handler on arbitrary push text: the screen is shown, the push is
// decoded as the push relay decodes it and handed over, and a battle it starts plays for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/view/stage/ScenePanel.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-stage");
  static bool shown = [] {
    world.game->Get<client::ScenePanel>().Create();
    for (int i = 0; i < 3; ++i) world.Frame();
    return true;
  }();
  (void)shown;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto& scene = w.game->Get<client::ScenePanel>();
  if (auto push = host::ParseJson(text)) scene.OnListenBattle(*push);
  // The same text as a report inside an otherwise sound push.
  scene.OnListenBattle(host::Json{{"gold", 1}, {"exp", 1}, {"rewards", host::Json::array()}, {"data", text}});
  for (int i = 0; i < 30; ++i) w.Frame();
  return 0;
}
