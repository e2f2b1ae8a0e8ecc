// Fuzzes the artifact screen's wheel and its star tries on the artifact account: presses, releases and
// strip positions anywhere (far off the wheel, at the edges of the doubles, not numbers at all), and the
// replies of the tries, whatever their points say.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/Network.h"
#include "client/view/artifacts/ArtifactPanel.h"
#include "host/core/Json.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-artifacts", [](harness::BootedClient& w) {
    w.LogIn("artifacts");
    w.game->Get<client::ArtifactPanel>().Create();
    fuzzclient::Frames(w, 10);
  });
}

// Eight bytes as a double, so every bit pattern (infinities and NaNs too) reaches the wheel.
double Number(std::string_view& in) {
  double v = 0;
  char bytes[sizeof v] = {};
  const std::size_t n = in.size() < sizeof v ? in.size() : sizeof v;
  std::memcpy(bytes, in.data(), n);
  in.remove_prefix(n);
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& panel = w.game->Get<client::ArtifactPanel>();
  auto& network = w.game->Get<client::Network>();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  while (!in.empty()) {
    const auto kind = static_cast<unsigned char>(in.front()) % 6;
    in.remove_prefix(1);
    switch (kind) {
      case 0:
        panel.OnTabsScrollPressDown({Number(in), Number(in)});
        break;
      case 1:
        panel.OnTabsScrollPressUp({Number(in), Number(in)});
        break;
      case 2:
        (void)panel.TryGetClickTab({Number(in), Number(in)});
        break;
      case 3:
        panel.OnTabsScrollMove(Number(in));
        break;
      case 4:  // one try or ten on the first part of the shown artifact
        if (const auto art = panel.lastTab()) panel.OnArtPartClick(*art == 10 ? 40101 : 0);
        panel.OnPartStarUpBtn(in.empty() || in.front() % 2 ? "btn01" : "btn10");
        break;
      case 5: {  // the try's reply: the text up to '\n', under the last request's seq
        const std::string_view text = fuzzclient::NextLine(in);
        auto reply = host::ParseJson(text);
        if (reply && reply->is_object()) {
          const auto pending = network.PendingSeqs();
          (*reply)["seq"] = pending.empty() ? network.Seq : pending.back();
          network.OnSocket("RequestArtcomUp", host::DumpJson(*reply));
        } else {
          network.OnSocket("RequestArtcomUp", text);
        }
        w.Frame();
        break;
      }
    }
  }
  return 0;
}
