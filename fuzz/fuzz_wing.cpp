// Fuzzes the wing screen's red point and page draws over wire wings of any shape: each input is a list of
// wire wings put on the six battle positions and a list put into the bag, then the dot is computed with
// the screen hidden and shown, and every tab drawn for the selected wing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzClient.h"
#include "client/logic/GameUser.h"
#include "client/records/HerosBean.h"
#include "client/records/PackBean.h"
#include "client/view/wings/WingPanel.h"

namespace {

harness::BootedClient& TheWorld() {
  return fuzzclient::Booted("cardclient-fuzz-wing", [](harness::BootedClient& w) {
    fuzzclient::Online(w, "wings");
    auto& panel = w.game->Get<client::WingPanel>();
    panel.setInitIndex(1);
    panel.Create();
    fuzzclient::Frames(w, 10);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  auto& user = w.game->Get<client::GameUser>();
  auto& panel = w.game->Get<client::WingPanel>();
  const auto input = host::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!input || !user.heros || !user.pack) return 0;
  host::LogSink& log = w.host->log;
  // The worn wings: entry i on position i + 1 (only where a hero stands, as the login reply allows).
  if (const host::Json* worn = host::GetArray(*input, "worn"))
    for (std::size_t i = 0; i < worn->size() && i < user.heros->heros.size(); ++i)
      if (!user.heros->heros[i].IsEmpty())
        user.heros->heros[i].wing = client::WingBean::New(host::Element(*worn, i), log);
  if (const host::Json* bag = host::GetArray(*input, "bag")) {
    user.pack->wings.clear();
    for (std::size_t i = 0; i < bag->size() && i < 16; ++i) {
      client::WingBean wing = client::WingBean::New(host::Element(*bag, i), log);
      if (wing.eid) user.pack->wings[client::IdKey(*wing.eid)] = wing;
    }
  }
  // Hidden: the dot from the last strip; shown: the dot, the selection and every page.
  panel.ClosePanel();
  user.AddItem(11, 1);
  panel.Create();
  fuzzclient::Frames(w, 2);
  for (int64_t cell = 1; cell <= 6; ++cell) {
    panel.SelectHero(cell);
    for (std::string_view tab : client::kWingTabs) panel.FlushTabs(tab, 1);
  }
  panel.FlushRedPoint();
  user.AddItem(11, -1);
  return 0;
}
