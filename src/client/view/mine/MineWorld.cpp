#include "client/view/mine/MineWorld.h"

#include "client/records/RecordRows.h"
#include "host/core/Log.h"
#include "host/minegame/HexGrid.h"

namespace client {

bool MineSpotStruct::CoversNode(int64_t node) const {
  for (int64_t a : areas)
    if (a != -1 && a == node) return true;
  return false;
}

bool MineSpotStruct::IsPartShown(const std::function<int(int64_t)>& status) const {
  for (int64_t a : areas)
    if (a != -1 && status && status(a) != 0) return true;
  return false;
}

int MineSpotStruct::NeighbourDirection(int64_t p, host::LogSink& log) const {
  if (CoversNode(p)) {
    log.LogError("MineSpotStruct: node " + std::to_string(p) + " lies inside the mine at " +
                 std::to_string(pos));
    return -1;
  }
  for (int64_t a : areas)
    if (int d = host::HexGrid::Direction(a, p); d >= 1 && d <= 6) return d;
  return -1;
}

void MineSpotStruct::CountdownStep() {
  if (IsOccupied() && countdown > 0) --countdown;
}

int64_t MineSpotStruct::Countdown(const MineRow* row, int64_t enhance, int64_t used, int64_t occupyTime,
                                  int64_t uid, int64_t now) {
  if (uid == 0 || !row) return 0;
  const int64_t left = row->time + enhance - used - (now - occupyTime);
  return left > 0 ? left : 0;
}

std::array<int64_t, 4> MineSpotStruct::Areas(int64_t p) {
  using host::HexGrid;
  const int64_t right = HexGrid::Neighbour(p, 6);
  return {HexGrid::IsNode(p) ? p : -1, HexGrid::Neighbour(p, 1), right, HexGrid::Neighbour(right, 1)};
}

void MineChanges::Append(MineChanges&& o) {
  auto move = [](auto& to, auto& from) {
    for (auto& e : from) to.push_back(std::move(e));
  };
  move(made, o.made);
  move(finished, o.finished);
  move(moved, o.moved);
  move(lines, o.lines);
  move(captures, o.captures);
  move(toasts, o.toasts);
  move(shown, o.shown);
  if (o.ownMinePopup) ownMinePopup = o.ownMinePopup;
}

MineChanges NotifyMineInfo::Build(const protocol::MineInfoBody&, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::Merge(const protocol::MineInfoBody&, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RemoveTreasure(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RemoveMonster(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RemoveMerchant(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RemoveMine(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RemoveMiner(int64_t, const MineWorldContext&) { return {}; }
TreasureStruct* NotifyMineInfo::GetTreasure(int64_t) { return nullptr; }
MonsterStruct* NotifyMineInfo::GetMonster(int64_t) { return nullptr; }
MerchantStruct* NotifyMineInfo::GetMerchant(int64_t) { return nullptr; }
TransmitEffectStruct* NotifyMineInfo::GetTransmitEffect(int64_t) { return nullptr; }
int64_t NotifyMineInfo::MineAnchorOf(int64_t) const { return -1; }
MineSpotStruct* NotifyMineInfo::GetMine(int64_t, host::LogSink&) { return nullptr; }
MineChanges NotifyMineInfo::SpawnTransmitEffect(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::RefreshNode(int64_t, const MineWorldContext&) { return {}; }
MineChanges NotifyMineInfo::DropFarMines(int64_t, const MineWorldContext&, int64_t) { return {}; }
void NotifyMineInfo::CountDown() {
  for (auto& [anchor, mine] : mines) mine.CountdownStep();
}
bool NotifyMineInfo::Visible(int64_t node, const MineWorldContext& ctx) {
  return ctx.gm || (ctx.status && ctx.status(node) != 0);
}
bool NotifyMineInfo::MineVisible(const MineSpotStruct& mine, const MineWorldContext& ctx) {
  return ctx.gm || mine.IsPartShown(ctx.status);
}
bool NotifyMineInfo::Blocks(int64_t node) const {
  return HasTreasure(node) || HasMonster(node) || HasMerchant(node);
}
std::size_t NotifyMineInfo::ThingCount() const {
  return treasures.size() + monsters.size() + merchants.size() + mines.size() + miners.size() +
         transmitEffects.size();
}

}  // namespace client
