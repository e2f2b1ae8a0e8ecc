// Fuzzes the guild feed's lines: arbitrary text read as a feed line, and sent to the client through its
// message entry point as a "GroupTextNotify", once as the push's whole text and once as its lines (the
// text itself and its halves), after which a few frames run.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "client/logic/Network.h"
#include "client/view/guild/FeedParser.h"
#include "host/core/Json.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-guildfeed");
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const client::StageNameOf stages = [](int64_t stage) -> std::optional<std::string> {
    if (stage >= 1 && stage <= 72) return "stage";
    return std::nullopt;
  };
  (void)client::ParseFeedLine(text, stages);
  auto& network = w.game->Get<client::Network>();
  network.OnSocket("GroupTextNotify", text);
  const host::Json lines = host::Json::array({text, text.substr(0, size / 2), text.substr(size / 2)});
  network.OnSocket("GroupTextNotify",
                   host::Json{{"text", lines}}.dump(-1, ' ', false, host::Json::error_handler_t::replace));
  for (int i = 0; i < 3; ++i) w.Frame();
  return 0;
}
