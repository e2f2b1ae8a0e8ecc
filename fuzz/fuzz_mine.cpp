// Fuzzes the mine map: arbitrary bytes read as a fog file and as a battle log, then as the bodies of
// "NotifyMineInfo" and "NotifyMineFinish" (one input line each, the rest the info push again) sent through
// the client's message entry point and merged into one world on a booted client, which then leaves the
// map. After each input every thing stands on a grid node, no node lies in two mines, and every model
// and label is back in its pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "client/logic/Network.h"
#include "client/protocols/MinePush.h"
#include "client/view/mine/Mine.h"
#include "host/core/Json.h"
#include "host/minegame/FogStore.h"
#include "host/minegame/HexGrid.h"
#include "host/minegame/MineGame.h"
#include "host/minegame/ReportLog.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "support/Harness.h"
#include "support/MineScene.h"

namespace {

struct MineWorld {
  harness::BootedClient w{"cardclient-fuzz-mine"};
  testsupport::MineScene scene{*w.game, w.game->host};
  host::MineGame* game = scene.game;
  std::unique_ptr<client::Mine>& mine = scene.mine;
};

MineWorld& TheWorld() {
  static MineWorld world;
  return world;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckWorld(const client::NotifyMineInfo& w) {
  for (const auto& [n, t] : w.treasures) Check(host::HexGrid::IsNode(n) && t.pos == n);
  for (const auto& [n, t] : w.monsters) Check(host::HexGrid::IsNode(n) && t.pos == n);
  for (const auto& [n, t] : w.merchants) Check(host::HexGrid::IsNode(n) && t.pos == n);
  for (const auto& [n, t] : w.transmitEffects) Check(host::HexGrid::IsNode(n) && t.pos == n);
  for (const auto& [id, m] : w.miners) Check(host::HexGrid::IsNode(m.pos) && m.userId == id);
  for (const auto& [n, m] : w.mines) {
    Check(host::HexGrid::IsNode(n) && m.pos == n && m.countdown >= 0);
    for (int64_t a : m.areas)
      if (a != -1) Check(w.MineAnchorOf(a) == n);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  MineWorld& world = TheWorld();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)host::FogStore::Parse(bytes);
  (void)host::ReportLog::Parse(bytes);
  (void)host::ReportLog::CleanLine(bytes);

  const std::size_t cut = bytes.find('\n');
  const std::string first(bytes.substr(0, cut));
  const std::string rest(cut == std::string_view::npos ? bytes : bytes.substr(cut + 1));
  client::Mine& mine = *world.mine;
  mine.InitAssetCache();
  world.game->InitNodesStatus(1);
  mine.inside = true;
  auto& network = world.w.game->Get<client::Network>();
  network.OnSocket("NotifyMineInfo", first);
  network.OnSocket("NotifyMineFinish", first);
  for (const std::string* text : {&first, &rest, &rest}) {
    if (std::optional<host::Json> body = host::ParseJson(*text)) {
      (void)client::protocol::MineFinishBody::Decode(*body);
      mine.OnMineInfo(*body);
      if (!mine.self && mine.world) mine.MakeSelf(1, 2081, {.skin = 50020, .name = "self"});
      if (mine.self) mine.HightLightStand(mine.self->pos);
      if (mine.world) CheckWorld(*mine.world);
    }
  }
  for (int i = 0; i < 3; ++i) world.w.Frame();
  mine.DropFarMines(2081);
  if (mine.world) CheckWorld(*mine.world);
  mine.Clear();
  world.game->ForgetNodesStatus();
  mine.inside = false;
  Check(mine.ModelsInUse() == 0 && mine.LabelsInUse() == 0 && !mine.world && !mine.self);
  return 0;
}
