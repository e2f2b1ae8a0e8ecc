// Fuzzes the outfit screen: each input mixes taps on its tabs, looks and buttons with whatever the input
// says the wear, strengthen and recast replies are, drops of the connection and frames, on the late-game
// lord's outfits with essences in the bag (a busy screen sends nothing, as a tap would).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/Open.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-fashion");
  static bool ready = [] {
    auto reply = testsupport::AccountLoginReply("outfits");
    reply["pack"]["coin"] = 900000000;
    reply["pack"]["gem"] = 900000;
    world.game->Get<client::GameUser>().Initialize(reply);
    world.game->Get<client::Network>().OnSocket("50101", "");
    client::FashionPanelCreate(*world.game);
    for (int i = 0; i < 10; ++i) world.Frame();
    return true;
  }();
  (void)ready;
  return world;
}

constexpr std::string_view kReplies[] = {"RequestChangeSkin", "RequestSkinUp", "RequestSkinDown"};
constexpr std::string_view kTabs[] = {"時裝", "強化", "重鑄", "圖鑒"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::FashionPanel>();
  // Each step: a byte choosing a reply or an action, then the reply's text (or the action's argument).
  fuzzclient::ForEachStep(data, size, [&](unsigned char kind, std::string_view step) {
    const unsigned char arg = step.empty() ? 0 : static_cast<unsigned char>(step.front());
    switch (kind % 10) {
      case 0:
      case 1:
      case 2:
        network.OnSocket(kReplies[kind % 10], step);
        break;
      case 3:
        panel.FlushTabs(kTabs[arg % 4]);
        break;
      case 4:
        panel.SetSelect(arg % 8);
        break;
      case 5:
        panel.RequestChangeSkin();
        break;
      case 6:
        panel.RequestFashionStr();
        break;
      case 7:
        panel.RequestRecast();
        break;
      case 8:
        if (arg % 2)
          network.OnSocket("50103", "");
        else
          client::FashionPanelCreate(*w.game);
        break;
      default:
        w.Frame();
        break;
    }
  });
  return 0;
}
