// Fuzzes the battle report's decode and the battle player's create on arbitrary `data`: the input is the
// report's text; a report that decodes is played for a few seconds of frames, skipped and left.
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/data/Parser.h"
#include "client/records/BattleRecord.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "client/view/battle/PlayerPanel.h"
#include "support/Harness.h"

namespace {

harness::BootedClient& TheWorld() {
  static harness::BootedClient world("cardclient-fuzz-battle");
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  harness::BootedClient& w = TheWorld();
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::Json reply = host::Json::object();
  reply["result"] = "";
  reply["data"] = text;
  client::ParserBattleRows rows(w.game->Get<client::Parser>());
  (void)client::BattleRecord::New(reply, rows, w.host->log);
  auto& player = w.game->Get<client::PlayerPanel>();
  if (player.Create(reply, size % 2 ? client::BattleType::ArenaBattle : client::BattleType::NormalBattle)) {
    for (int i = 0; i < 90; ++i) w.Frame();
    w.game->Get<client::BattleScene>().SkipBattle();
    for (int i = 0; i < 3; ++i) w.Frame();
    player.ClosePanel();
    w.Frame();
  }
  return 0;
}
