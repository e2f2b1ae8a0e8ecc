// Fuzzes the replies of the line-up screen's one-tap strengthening: each input first puts the four
// "RequestEquipUp" requests of 關羽's gear in flight (when the last input left none pending), then hands the
// client's entry point whatever the input says their replies are, each step aimed at one of the four.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/protocol.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-equipup");
  static bool ready = [] {
    auto& network = world.game->Get<client::Network>();
    network.OnSocket("50101", "");
    host::Json login = testsupport::AccountLoginReply("lineup");
    login["seq"] = network.Seq - 1;
    network.OnSocket("RequestLogin", host::DumpJson(login));
    for (int i = 0; i < 60; ++i) world.Frame();
    auto& panel = world.game->Get<client::FormationPanel>();
    panel.Create();
    for (int i = 0; i < 10; ++i) world.Frame();
    panel.SetSelect(2);
    panel.FlushTabs(std::string_view("裝備"));
    return true;
  }();
  (void)ready;
  return world;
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
    const auto end = in.find('\n');
    std::string_view step = in.substr(0, end);
    in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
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
