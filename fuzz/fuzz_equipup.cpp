// Fuzzes the replies of the line-up screen's one-tap strengthening: each input first puts the four
// "RequestEquipUp" requests of 關羽's gear in flight (when the last input left none pending), then hands the
// client's entry point whatever the input says their replies are, each step aimed at one of the four.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/protocol.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Json.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-equipup", [](harness::BootedClient& w) {
    w.LogIn("lineup");
    fuzzclient::ShowLineup(w, 2).FlushTabs(std::string_view("裝備"));
  });
}

std::array<int64_t, 4> seqs{};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::FormationPanel>();
  auto& user = w.game->Get<client::GameUser>();
  if (!panel.strUp.Busy()) {
    // Gold and levels back where every slot is affordable and below the cap, so all four go out.
    user.SaveItem(11, 10000000);
    if (user.heros)
      for (client::HeroBean& h : user.heros->heros)
        if (h.hid == 2)
          for (std::size_t i = 0; i < 4; ++i) h.equips[i].level = 30;
    panel.FlushScr();
    panel.SetSelect();
    const int64_t first = network.Seq;
    panel.OnOnceStrongClick();
    for (std::size_t i = 0; i < seqs.size(); ++i) seqs[i] = first + static_cast<int64_t>(i);
  }
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Each step: a byte choosing the request (or a frame), then the reply text up to '\n'; a text that is
  // a JSON object is answered under that request's seq, any other text goes as it is.
  while (!in.empty()) {
    std::string_view step = fuzzclient::NextLine(in);
    if (step.empty()) continue;
    const auto which = static_cast<unsigned char>(step.front()) % 6;
    step.remove_prefix(1);
    if (which == 4) {
      w.Frame();
      continue;
    }
    if (which == 5) {
      network.OnSocket(client::protocol::Disconnect, "");  // the connection drops mid-run
      network.OnSocket(client::protocol::Connect, "");
      continue;
    }
    if (auto reply = host::ParseJson(step); reply && reply->is_object()) {
      (*reply)["seq"] = seqs[which];
      network.OnSocket("RequestEquipUp", host::DumpJson(*reply));
    } else {
      network.OnSocket("RequestEquipUp", step);
    }
  }
  return 0;
}
