// The mine map's layer over the world (MineWorld.h): the models of every thing and figure, taken from
// pools keyed by name and given back, each prefab loaded once per run with its fallback; the name labels
// of the figures; the stand highlight with its three-ring scan; steps and jumps of the figures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/view/common/ModelPool.h"
#include "client/view/common/ObjectPool.h"
#include "client/view/mine/MineWorld.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Node.h"

namespace host {
class MineGame;
}

namespace client {

class Client;

// The nodes of the mine-game root the layer uses (the screen's layout names them).
struct MineNodes {
  host::NodeRef root;
  host::NodeRef tiles;       // the tile layer, whose space the grid's positions are in (none: the root's)
  host::NodeRef figures;     // figures, monsters, merchants
  host::NodeRef objects;     // chests, mines
  host::NodeRef effects;     // portal effects
  host::NodeRef pool;        // the asset pool: hidden models by name
  host::NodeRef labelPool;   // "uiroot/pool"
  host::NodeRef labelUsing;  // "uiroot/using", which holds the template label
};

class Mine {
public:
  static constexpr double kStepSeconds = 0.6;
  static constexpr double kLabelHeight = 0.7;
  static constexpr int64_t kHeroFallback = 60120;
  static constexpr int64_t kTreasureFallback = 5411;
  static constexpr int64_t kMineFallback = 1;
  static constexpr int64_t kMerchantFallback = 50250;
  static constexpr const char* kMerchantName = "神秘商人";
  static constexpr const char* kTransmitEffectName = "傳送門特效";

  explicit Mine(Client& c);
  ~Mine();
  Mine(const Mine&) = delete;
  Mine& operator=(const Mine&) = delete;

  void Bind(host::MineGame& game, MineNodes nodes);
  host::MineGame* Game() const;

  // --- the world ---
  std::optional<NotifyMineInfo> world;
  // The player's figure, made once the world exists.
  std::unique_ptr<MinerStruct> self;
  // Whether pushes are taken (the player is inside); the screen sets it.
  bool inside = false;

  // A "Mine_Info" body: decoded, then building the world (the first one) or merged into it; the
  // models follow. Nothing (one line) when the player is not inside or the body does not decode.
  std::optional<MineChanges> OnMineInfo(const host::Json& body);
  // The same for a decoded body.
  MineChanges Apply(const protocol::MineInfoBody& body);
  // Takes the models the changes ask for and gives back those of finished records.
  void ApplyModels(MineChanges& changes);
  // The player's figure at `pos` (the camera follows it).
  MinerStruct& MakeSelf(int64_t userId, int64_t pos, MinerInfoStruct info, int64_t energy = 0,
                        int64_t attack = 0, int64_t mineId = -1);
  MineWorldContext Context();

  // A figure steps one node in `dir` (0.6 s glide, "walk_1", facing), or jumps to `node`.
  bool StepMiner(MinerStruct& miner, int64_t dir);
  void JumpMiner(MinerStruct& miner, int64_t node);
  // Removing a thing by node (its model back to the pool); false with an error line for a miss.
  bool RemoveTreasure(int64_t node);
  bool RemoveMonster(int64_t node);
  bool RemoveMerchant(int64_t node);
  bool RemoveMine(int64_t node);
  // Mines further than the view distance from `centre` are finished.
  void DropFarMines(int64_t centre);
  void SpawnTransmitEffect(int64_t node);

  // --- on the model ---
  // The stand at n: status 2, the walkable first ring 3, the rest of the three rings 1; redrawn.
  void HightLightStand(int64_t node);
  // The three-ring scan of c: the walkable neighbours, and every other node of the three rings.
  std::pair<std::vector<int64_t>, std::vector<int64_t>> GetWalkableAround(int64_t node) const;
  // No chest, monster or merchant there, and not a path cell.
  bool CanWalk(int64_t node) const;
  // In the mine-game root's space, the depth equal to the height.
  host::Vec3 GetNodePos(int64_t node) const;

  // --- the pools ---
  MineModel GetHeroFromCache(int64_t heroId);
  MineModel GetTreasureFromCache(int64_t chest);
  MineModel GetMineFromCache(int64_t key);
  MineModel GetMerchantFromCache();
  MineModel GetTransmitEffectFromCache();
  // Back to the pool; false with an error line for no model.
  bool PutAssetToCache(host::Node* model);
  host::Prefab GetHeroPrefab(int64_t heroId);
  host::Prefab GetTreasurePrefab(int64_t chest);
  host::Prefab GetMinePrefab(int64_t key);
  host::Prefab GetMerchantPrefab();
  host::Prefab GetTransmitEffectPrefab();
  MineLabel GetOneNameTextFromNamePool();
  bool PutOneNameTextToNamePool(host::Node* label);
  // Indexes the asset pool from the children of "pool".
  void InitAssetCache();

  // Leaving: every model and label back, the world and the player's figure dropped, the pool's index
  // forgotten and the bundles of the prefab cache released (the prefabs stay).
  void Clear();
  // The prefabs kept so far (each loaded from its bundle at most once per run).
  int PrefabLoads() const;
  // Every model and label the map has taken and not given back.
  std::size_t ModelsInUse() const;
  std::size_t LabelsInUse() const;

private:
  struct Impl;
  void Place(MineModel& model, host::Node* layer, int64_t node);
  void PlaceLabel(MinerStruct& m);
  void Face(MineModel& model, bool right);
  void SetShown(MineModel& model, bool on);
  MinerStruct* Miner(int64_t userId);
  void MakeFigureModel(MinerStruct& m);
  void MakeMineModel(MineSpotStruct& m);
  void GiveBack(MineModel& model, MineLabel& label);
  void Arrive(int64_t userId, bool isPlayer);
  void Write(MineChanges& changes);
  Client& c_;
  std::unique_ptr<Impl> impl_;
};

// The monster popup's own model pool: hero models by asset name under the popup's pool node.
class MinePopupCache {
public:
  explicit MinePopupCache(Client& c) : c_(c) {}
  void Bind(host::NodeRef pool) { pool_ = std::move(pool); }
  // A hero model at scale 1, particles by 1.5, the interface layer, "idle_1" looping.
  MineModel Get(Mine& mine, int64_t heroId);
  bool Put(host::Node* model);
  // Every pooled model destroyed.
  void Empty();

private:
  Client& c_;
  host::NodeRef pool_;
};

}  // namespace client
