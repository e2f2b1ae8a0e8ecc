// Fuzzes the replies of the line-up screen's level and breakthrough tabs and of the position upgrades:
// each input first puts a request pending (a level, a breakthrough or a position level, chosen by the
// input's first byte) on the "lineup" account with both screens built, then hands the client's entry
// point the rest of the input as that request's reply. The hero, its copy and the bag are put back
// before every input, so that each one can be sent again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/HerosBean.h"
#include "client/view/heroes/EmbattlePanel.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Json.h"
#include "support/Accounts.h"
#include "support/Harness.h"

namespace {

constexpr int64_t kHero = 4;   // 岳山, line-up position 4
constexpr int64_t kCopy = 12;  // his untouched copy in the bag

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-growth");
  static const bool ready = [] {
    world.game->Get<client::GameUser>().Initialize(testsupport::AccountLoginReply("lineup"));
    world.game->Get<client::Network>().OnSocket("50101", "");
    world.game->Get<client::EmbattlePanel>().Create();
    for (int i = 0; i < 5; ++i) world.Frame();
    world.game->Get<client::FormationPanel>().Create();
    for (int i = 0; i < 10; ++i) world.Frame();
    return true;
  }();
  (void)ready;
  return world;
}

// The state every input starts from: 岳山 at level 40, grade 2, his copy in the bag, materials to spare.
void Reset(harness::BootedClient& w) {
  auto& user = w.game->Get<client::GameUser>();
  for (client::HeroBean& h : user.heros->heros)
    if (h.hid == kHero) {
      h.level = 40;
      h.grade = 2;
    }
  if (!user.GetPackHero(client::RecordId(kCopy))) user.AddNewHero(client::RecordId(kCopy), 50010);
  user.SaveItem(11, 100000000);
  user.SaveItem(50, 1000);
  user.SaveItem(63, 1000);
  (*user.heros).lineups[2] = 0;
  auto& panel = w.game->Get<client::FormationPanel>();
  panel.SetSelect(4);
  panel.FlushTabs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  auto& panel = w.game->Get<client::FormationPanel>();
  Reset(w);
  std::string name = "RequestHeroUp";
  switch (data[0] % 4) {
    case 0:
      panel.OnLevelUpClick(1);
      break;
    case 1:
      panel.OnLevelUpClick(5);
      break;
    case 2:
      panel.OnGradeUpClick();
      break;
    default:
      w.game->Get<client::EmbattlePanel>().RequestLineUp(2, 0);
      name = "RequestLineup";
  }
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Replies are cut at '\n'; each answers the newest request (a chain's next one included).
  std::string_view rest = text;
  while (true) {
    const auto end = rest.find('\n');
    const std::string_view step = rest.substr(0, end);
    std::optional<host::Json> reply = host::ParseJson(step);
    if (reply && reply->is_object()) {
      (*reply)["seq"] = network.Seq - 1;
      network.OnSocket(name, host::DumpJson(*reply));
    } else {
      network.OnSocket(name, step);
    }
    w.Frame();
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return 0;
}
