#include "client/view/mine/Mine.h"

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "host/Services.h"
#include "host/core/Log.h"
#include "host/minegame/MineGame.h"

namespace client {

struct Mine::Impl {
  host::MineGame* game = nullptr;
  MineNodes nodes;
};

Mine::Mine(Client& c) : c_(c), impl_(std::make_unique<Impl>()) {}
Mine::~Mine() = default;

void Mine::Bind(host::MineGame& game, MineNodes nodes) {
  impl_->game = &game;
  impl_->nodes = std::move(nodes);
}
host::MineGame* Mine::Game() const { return impl_->game; }

std::optional<MineChanges> Mine::OnMineInfo(const host::Json&) { return std::nullopt; }
MineChanges Mine::Apply(const protocol::MineInfoBody&) { return {}; }
void Mine::ApplyModels(MineChanges&) {}
MinerStruct& Mine::MakeSelf(int64_t userId, int64_t pos, MinerInfoStruct info, int64_t energy, int64_t attack,
                            int64_t mineId) {
  self = std::make_unique<MinerStruct>();
  self->userId = userId;
  self->pos = pos;
  self->born = pos;
  self->isPlayer = true;
  self->energy = energy;
  self->attack = attack;
  self->mineId = mineId;
  self->info = std::move(info);
  return *self;
}
MineWorldContext Mine::Context() {
  host::MineGame* game = impl_->game;
  const RoleStruct& role = c_.Get<GameUser>().role;
  return MineWorldContext{
      .log = c_.host.log,
      .rows = c_.Get<Parser>().Records().Rows(),
      .status = [game](int64_t node) { return game ? game->GetNodeStatus(node) : 0; },
      .gm = role.gm != 0,
      .selfId = role.id,
      .now = nowtime(c_),
      .self = self.get(),
  };
}
bool Mine::StepMiner(MinerStruct&, int64_t) { return false; }
void Mine::JumpMiner(MinerStruct&, int64_t) {}
bool Mine::RemoveTreasure(int64_t) { return false; }
bool Mine::RemoveMonster(int64_t) { return false; }
bool Mine::RemoveMerchant(int64_t) { return false; }
bool Mine::RemoveMine(int64_t) { return false; }
void Mine::DropFarMines(int64_t) {}
void Mine::SpawnTransmitEffect(int64_t) {}
void Mine::HightLightStand(int64_t) {}
std::pair<std::vector<int64_t>, std::vector<int64_t>> Mine::GetWalkableAround(int64_t) const { return {}; }
bool Mine::CanWalk(int64_t) const { return false; }
host::Vec3 Mine::GetNodePos(int64_t) const { return {}; }
MineModel Mine::GetHeroFromCache(int64_t) { return {}; }
MineModel Mine::GetTreasureFromCache(int64_t) { return {}; }
MineModel Mine::GetMineFromCache(int64_t) { return {}; }
MineModel Mine::GetMerchantFromCache() { return {}; }
MineModel Mine::GetTransmitEffectFromCache() { return {}; }
bool Mine::PutAssetToCache(host::Node*) { return false; }
host::Prefab Mine::GetHeroPrefab(int64_t) { return {}; }
host::Prefab Mine::GetTreasurePrefab(int64_t) { return {}; }
host::Prefab Mine::GetMinePrefab(int64_t) { return {}; }
host::Prefab Mine::GetMerchantPrefab() { return {}; }
host::Prefab Mine::GetTransmitEffectPrefab() { return {}; }
MineLabel Mine::GetOneNameTextFromNamePool() { return {}; }
bool Mine::PutOneNameTextToNamePool(host::Node*) { return false; }
void Mine::InitAssetCache() {}
void Mine::Clear() {
  world.reset();
  self.reset();
}

MineModel MinePopupCache::Get(Mine&, int64_t) { return {}; }
bool MinePopupCache::Put(host::Node*) { return false; }
void MinePopupCache::Empty() {}

}  // namespace client
