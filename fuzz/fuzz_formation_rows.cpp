// Fuzzes the line-up screen's readers of the `Team` rows (the strip's and the assist slots' opening
// levels) and of the `Gift` rows (the awakening stages): each input is the text of Team.json, a line
// break, then the text of Awaken.json. The tables are read again from those files, the screen is built
// afresh on the "lineup" account, shows its strip, its dots, its assists page and its awakening tab.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/Host.h"
#include "host/services/HostUtil.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-formation-rows");
  static bool ready = [] {
    world.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lineup"));
    world.game->Get<client::Network>().OnSocket("50101", "");
    return true;
  }();
  (void)ready;
  return world;
}

void Write(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto cut = in.find('\n');
  const std::string_view team = in.substr(0, cut);
  const std::string_view gift = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
  auto& parser = w.game->Get<client::Parser>();
  const std::string folder = parser.ConfigFolder();
  Write(folder + "Team.json", team);
  Write(folder + "Awaken.json", gift);
  // A file that does not read leaves every table empty: the screen must stand that too.
  parser.Initialize();

  w.host->panels.DestroyPanel("Formation");
  auto& panel = w.game->Get<client::FormationPanel>();
  panel.Create();
  for (int i = 0; i < 6; ++i) w.Frame();
  panel.FlushScrRedPoint(true);
  panel.InitRedPoint();
  panel.SetSelect(-1);
  panel.SetSelect(3);
  panel.FlushTabs("覺醒");
  panel.heroListMode = 2;
  panel.ShowListPage(1);
  panel.ShowListPage(0);
  w.Frame();
  return 0;
}
