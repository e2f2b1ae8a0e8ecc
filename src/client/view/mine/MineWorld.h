// The mine map's model while the player is inside: the things standing on nodes (chests, monsters,
// merchants, mines, portal effects) and the other players' figures, built from the first
// "NotifyMineInfo" and merged with each later one. The rules here are pure: building, merging and
// removing change the records and say what changed (made, finished, moved, log lines, the delayed
// popup); the layer in Mine.h gives and takes the models and moves them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/protocols/MinePush.h"
#include "host/scene/Animation.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class LogSink;
}

namespace client {

struct MineRow;
class RecordRows;

// A model on the map, taken from the asset pool: its transform and object, the skeletal animators of
// its part "m" and of "back"'s "m" (heroes), and the name it is pooled under.
struct MineModel {
  host::NodeRef node;
  host::Ref<host::SkeletalAnimator> main, back;
  std::string poolName;
  explicit operator bool() const { return static_cast<bool>(node); }
};

// A figure's name label, taken from the label pool.
struct MineLabel {
  host::NodeRef node;
  host::Ref<host::Text> text;
  explicit operator bool() const { return static_cast<bool>(node); }
};

// What a figure shows.
struct MinerInfoStruct {
  int64_t skin = 0;  // hero id of its model and portrait
  std::string name;
  std::string guild;  // kept, not shown
  int64_t level = 0, power = 0;
  int64_t grade = 0;  // quality 1 to 6 of the name's colour
};

// One player figure; the player's own one (`isPlayer`) is held apart from the world's.
struct MinerStruct {
  int64_t userId = 0;
  int64_t pos = -1;
  int64_t born = -1;
  bool isPlayer = false;
  int64_t energy = 0;   // own figure: the energy shown
  int64_t attack = 0;   // own figure: occupations and attacks used today
  int64_t mineId = -1;  // own figure: anchor of the occupied mine, -1 none
  bool facingRight = true;
  bool moving = false;
  bool isVisible = false;
  MinerInfoStruct info;
  MineModel model;
  MineLabel label;

  void SetOccupyingMine(int64_t anchor = -1) { mineId = anchor; }
  bool IsOccupyingMine() const { return mineId > 0; }
  bool IsMoving() const { return moving; }
};

struct TreasureStruct {
  int64_t pos = -1;
  int64_t chest = 0;  // item id
  int64_t level = 0;  // kept, not read
  bool isVisible = false;
  MineModel model;
};

struct MonsterStruct {
  int64_t pos = -1;
  int64_t hero = 0;
  int64_t level = 0;  // key of its `Monsters` row; its name shows in quality level + 1
  bool facingRight = true;
  bool isVisible = false;
  MineModel model;
};

struct MerchantStruct {
  int64_t pos = -1;
  int64_t key = 0;  // key of its `Dealer` row
  bool facingRight = true;
  bool isVisible = false;
  MineModel model;
};

// A mine over four nodes: the anchor, its neighbour up, its neighbour upper right, and that one's up.
struct MineSpotStruct {
  int64_t pos = -1;
  int64_t key = 0;
  const MineRow* info = nullptr;  // its `Mine` row
  int64_t occupyTime = 0;
  int64_t uid = 0;  // occupant, 0 free
  std::string name;
  int64_t skin = 0, level = 0, power = 0;
  int64_t enhance = 0;  // seconds added by the extension
  int64_t used = 0;     // seconds taken off by speed-ups
  std::vector<int64_t> goods;
  std::array<int64_t, 4> areas{-1, -1, -1, -1};
  int64_t countdown = 0;  // seconds of occupation left, 0 when free
  bool isVisible = false;
  MineModel model;

  bool IsOccupied() const { return uid != 0; }
  bool CoversNode(int64_t node) const;
  // Some node of the area is not under fog.
  bool IsPartShown(const std::function<int(int64_t)>& status) const;
  // The direction from the first area node next to p to p; -1 when none is, and (with an error line)
  // when p lies inside the area.
  int NeighbourDirection(int64_t p, host::LogSink& log) const;
  // An occupied mine with time left loses a second.
  void CountdownStep();
  // `time` + `enhance` - `used` - (now - `occupyTime`), never below 0; 0 when free.
  static int64_t Countdown(const MineRow* row, int64_t enhance, int64_t used, int64_t occupyTime, int64_t uid,
                           int64_t now);
  // The four nodes of a mine anchored at p.
  static std::array<int64_t, 4> Areas(int64_t p);
};

struct TransmitEffectStruct {
  int64_t pos = -1;
  bool isVisible = false;
  MineModel model;
};

// What the world needs of the rest of the client, given on each call.
struct MineWorldContext {
  host::LogSink& log;
  const RecordRows& rows;              // the `Mine` rows
  std::function<int(int64_t)> status;  // a node's fog status
  bool gm = false;                     // sees everything
  int64_t selfId = 0;                  // the player's role id
  int64_t now = 0;                     // server epoch seconds
  MinerStruct* self = nullptr;         // the player's figure, once made
  std::function<int64_t()> roll;       // 1 to 100, for the random facing of monsters and merchants
};

enum class MineThing { Treasure, Monster, Merchant, Mine, Figure, Effect };

// What a build, a merge or a removal changed.
struct MineChanges {
  struct Made {
    MineThing kind;
    int64_t at;  // the node (a mine's anchor), or the role id of a figure
  };
  // A record taken out: its models go back to their pools.
  struct Finished {
    MineThing kind;
    int64_t at;
    MineModel model;
    MineLabel label;
  };
  struct Moved {
    int64_t userId;
    int64_t from, to;
    int dir;  // 1 to 6, or 7 for a jump
  };
  // A mine the player took from another player: the battle log's capture line.
  struct Capture {
    int64_t skin;
    std::string name;
    int64_t key;
  };
  std::vector<Made> made;
  std::vector<Finished> finished;
  std::vector<Moved> moved;
  std::vector<std::string> lines;  // error lines, written as they came
  std::vector<std::string> notes;  // plain log lines
  std::vector<Capture> captures;
  std::optional<int64_t> ownMinePopup;  // the anchor whose popup opens 1.5 s later
  std::vector<std::string> toasts;
  // Things whose visibility changed (the node, or a figure's role id), for the layer to show or hide.
  std::vector<std::pair<MineThing, int64_t>> shown;

  void Append(MineChanges&& other);
};

// The world.
class NotifyMineInfo {
public:
  std::map<int64_t, TreasureStruct> treasures;
  std::map<int64_t, MonsterStruct> monsters;
  std::map<int64_t, MerchantStruct> merchants;
  std::map<int64_t, MineSpotStruct> mines;  // by anchor
  std::map<int64_t, MinerStruct> miners;    // by role id
  std::map<int64_t, TransmitEffectStruct> transmitEffects;

  // The first push: records made in order, the first of a kind on a node winning; every figure made
  // once, whatever its `behave`.
  MineChanges Build(const protocol::MineInfoBody& body, const MineWorldContext& ctx);
  // A later push.
  MineChanges Merge(const protocol::MineInfoBody& body, const MineWorldContext& ctx);

  // Removals by node (a figure by role id): a line and nothing changed for a miss.
  MineChanges RemoveTreasure(int64_t node);
  MineChanges RemoveMonster(int64_t node);
  MineChanges RemoveMerchant(int64_t node);
  // By any node the mine covers.
  MineChanges RemoveMine(int64_t node);
  MineChanges RemoveMiner(int64_t userId);

  // A figure's step in `dir` (the node, the facing, `moving`), or its jump to `node`; false, with the
  // line (and for a direction outside 1 to 6 the toast "移動方向錯誤！"), when it does not move.
  bool Step(MinerStruct& miner, int64_t dir, MineChanges& out);
  bool Jump(MinerStruct& miner, int64_t node, const MineWorldContext& ctx, MineChanges& out);

  bool HasTreasure(int64_t node) const { return treasures.count(node) != 0; }
  bool HasMonster(int64_t node) const { return monsters.count(node) != 0; }
  bool HasMerchant(int64_t node) const { return merchants.count(node) != 0; }
  bool HasTransmitEffect(int64_t node) const { return transmitEffects.count(node) != 0; }
  TreasureStruct* GetTreasure(int64_t node);
  MonsterStruct* GetMonster(int64_t node);
  MerchantStruct* GetMerchant(int64_t node);
  TransmitEffectStruct* GetTransmitEffect(int64_t node);
  // The anchor of the mine covering the node (the node, then its neighbours down-left, down, and
  // down then down-left); -1 for none.
  int64_t MineAnchorOf(int64_t node) const;
  bool HasMine(int64_t node) const { return MineAnchorOf(node) != -1; }
  // The mine covering the node; an error line and nothing for none.
  MineSpotStruct* GetMine(int64_t node, host::LogSink& log);

  // A portal effect at the node (made once).
  MineChanges SpawnTransmitEffect(int64_t node, const MineWorldContext& ctx);
  // Visibility at the node from its status alone: every figure there, the portal effect, and the first
  // of chest, monster, merchant and mine found there.
  MineChanges RefreshNode(int64_t node, const MineWorldContext& ctx);
  // Every mine anchored further than `viewDis` from the centre is finished.
  MineChanges DropFarMines(int64_t centre, int64_t viewDis = 10);
  // Every mine takes one countdown step.
  void CountDown();

  // The rule of visibility for a thing on a node (a mine over its area).
  static bool Visible(int64_t node, const MineWorldContext& ctx);
  static bool MineVisible(const MineSpotStruct& mine, const MineWorldContext& ctx);

  // Whether something stands there that blocks walking (a chest, a monster or a merchant).
  bool Blocks(int64_t node) const;
  // Every record's node, for the checks that nothing stands off the grid or twice on one node.
  std::size_t ThingCount() const;

private:
  bool MakeTreasure(const protocol::MineTreasureEntry& e, const MineWorldContext& ctx, MineChanges& out);
  bool MakeMonster(const protocol::MineMonsterEntry& e, const MineWorldContext& ctx, MineChanges& out);
  bool MakeMerchant(const protocol::MineMerchantEntry& e, const MineWorldContext& ctx, MineChanges& out);
  bool MakeMine(const protocol::MineSpotEntry& e, const MineWorldContext& ctx, MineChanges& out);
  bool MakeMiner(const protocol::MineFigureEntry& e, const MineWorldContext& ctx, MineChanges& out);
  bool OffAnchor(const protocol::MineSpotEntry& e, MineChanges& out) const;
  void MergeMine(const protocol::MineSpotEntry& e, const MineWorldContext& ctx, MineChanges& out);
  void MergeMiner(const protocol::MineFigureEntry& e, const MineWorldContext& ctx, MineChanges& out);
  void Finish(MineThing kind, int64_t at, MineChanges& out);
  MineChanges Remove(MineThing kind, int64_t at, const char* what);
};

}  // namespace client
