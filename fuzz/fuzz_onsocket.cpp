// Fuzzes the client's entry point for everything the server sends, on a booted client that keeps its
// state from one input to the next: requests pending, connects and disconnects, pushes and replies.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/logic/Network.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-onsocket");
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Each input is a list of steps separated by '\n'; a step's first byte says what it is.
  while (!in.empty()) {
    const auto end = in.find('\n');
    std::string_view step = in.substr(0, end);
    in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
    if (step.empty()) continue;
    const char kind = step.front();
    step.remove_prefix(1);
    switch (kind % 5) {
      case 0: {  // a message: name, a zero byte, the text
        const auto cut = step.find('\0');
        network.OnSocket(step.substr(0, cut), cut == std::string_view::npos ? "" : step.substr(cut + 1));
        break;
      }
      case 1:
        network.RpcCall(step.empty() ? "RequestLogin" : "RequestHeroUp", host::Json::object(),
                        [](const host::Json& reply) { (void)host::GetString(reply, "result"); });
        break;
      case 2:
        w.Frame();
        break;
      case 3:
        w.host->hub.Broadcast("global_timer_step");
        break;
      case 4:
        network.OnSocket(step.size() % 2 ? "50101" : "50103", "");
        break;
    }
  }
  return 0;
}
