// Fuzzes world chat on arbitrary push text: the idle stage screen is shown, the text reaches the client
// as a "NotifyMessage" through its message entry point, once as it is and once as the `msg` and `name` of
// an otherwise sound line, and the strip lays its rows out over a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/logic/Network.h"
#include "client/view/stage/ScenePanel.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-chat");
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
  auto& network = w.game->Get<client::Network>();
  network.OnSocket("NotifyMessage", text);
  const host::Json line = {{"flag", static_cast<int>(size % 9) - 1}, {"name", text}, {"msg", text}};
  network.OnSocket("NotifyMessage", host::Json{{"data", host::Json::array({line})}}.dump(
                                        -1, ' ', false, host::Json::error_handler_t::replace));
  for (int i = 0; i < 3; ++i) w.Frame();
  return 0;
}
