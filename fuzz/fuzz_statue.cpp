// Fuzzes the war-god statue's lighting reply: each input first puts a lighting pending on the late-game
// account with the statue screen shown, at the progress its first byte picks (an attribute node, an item
// statue's fifth node, a quality statue's fifth node, the very last node), then hands the client's entry
// point the rest of the input as that request's replies. The progress, the signets and the lord are put
// back, and the screen shown afresh, before every input, so that each one can be sent again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/records/HerosBean.h"
#include "client/view/wings/ChainPanel.h"
#include "host/core/Json.h"

namespace {

constexpr std::pair<int64_t, int64_t> kStarts[] = {{12, 2}, {12, 4}, {10, 4}, {23, 4}};
constexpr int64_t kLord = 90030;

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-statue", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "lategame");
    w.game->Get<client::ChainPanel>().Create();
    fuzzclient::Frames(w, 5);
  });
}

void Reset(harness::BootedClient& w, std::pair<int64_t, int64_t> start) {
  auto& user = w.game->Get<client::GameUser>();
  user.heros->chain = start.first;
  user.heros->chainattr = start.second;
  for (client::HeroBean& h : user.heros->heros)
    if (h.id > 90000) h.id = kLord;
  user.SaveItem(19, 100000);
  // Shown again: the last input's timeline and busy flag end with the hide.
  auto& panel = w.game->Get<client::ChainPanel>();
  panel.ClosePanel();
  panel.Create();
  fuzzclient::Frames(w, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  harness::BootedClient& w = TheWorld();
  auto& network = w.game->Get<client::Network>();
  Reset(w, kStarts[data[0] % std::size(kStarts)]);
  w.game->Get<client::ChainPanel>().RequestLevelUp();
  // Replies are cut at '\n'; each answers the newest request, a second tap after a frame included.
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (true) {
    const auto end = rest.find('\n');
    const std::string_view step = rest.substr(0, end);
    std::optional<host::Json> reply = host::ParseJson(step);
    if (reply && reply->is_object()) {
      (*reply)["seq"] = network.Seq - 1;
      network.OnSocket("RequestLordUp", host::DumpJson(*reply));
    } else {
      network.OnSocket("RequestLordUp", step);
    }
    fuzzclient::Frames(w, 30);
    w.game->Get<client::ChainPanel>().RequestLevelUp();
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return 0;
}
