// The battle report a fight reply becomes: a record per hero slot, relic, legendary hero and action,
// and the split of each action into orders. Pure data; the stage keeps the figures apart.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/BattleReport.h"
#include "host/core/JsonBox.h"

namespace host {
class LogSink;
}

namespace client {

// What the report reads of the configuration tables.
class BattleRows {
public:
  virtual ~BattleRows() = default;
  // The `quality` of the Heroes row, nothing without a row.
  virtual std::optional<int64_t> HeroQuality(int64_t heroId) const = 0;
  // The `hero` of the Holy row (the relic's legendary hero), nothing without a row (the accessor's line).
  virtual std::optional<int64_t> HolyHero(int64_t relicId) const = 0;
};

// The signed text of a floating number: "0", else a sign and the magnitude, whole ten-thousands and
// "萬" from 100000 on.
std::string ValDes(int64_t value);

struct AwardEntry {
  int64_t hid = 0;
  int64_t id = 0;
  int64_t count = 0;
};

// One hero slot. A slot is present while `id` is set; only a slot with `oldid` ever becomes present.
struct FightRole {
  std::optional<int64_t> id;
  std::optional<int64_t> oldid;
  int64_t maxlife = 0, life = 0, oldlife = 0;
  int64_t anger = 0, oldanger = 0;
  int64_t skin = 0, grade = 0, wuz = 0, wing = 0;
  std::string name;
  int side = 0;                      // 1 left, 2 right
  int index = 0;                     // slot 1 to 6
  bool empty = true;                 // the slot held no unit
  std::map<std::string, int> buffs;  // effect key to the times it is on

  static FightRole New(const std::optional<protocol::BattleUnit>& unit, int side, int slot);
  // The model id: a lord's `skin` when set, else `oldid`.
  std::optional<int64_t> GetSkin(host::LogSink& log) const;
  bool IsArmed() const { return wuz > 0; }
  int64_t GetWing() const { return wing; }
  // The model id and quality (5 for an awakened non-lord); nothing for an empty slot.
  struct Look {
    int64_t modelId = 0;
    std::optional<int64_t> quality;
  };
  std::optional<Look> GetAssetIdAndQuality(host::LogSink& log, const BattleRows& rows) const;

  // Record side of the figure operations.
  void Reset();
  void Die() {
    id.reset();
    life = 0;
  }
  void Revive() {
    id = oldid;
    life = maxlife;
    anger = 2;
  }
};

struct HolyRole {
  int side = 0;
  std::optional<int64_t> id;
};

struct LegendRole {
  int side = 0;
  std::optional<int64_t> holy;
  std::optional<int64_t> id;
};

// An entry as it came: `side`, `index`, `eff`, `val`, `crit`.
using EffectRecord = protocol::BattleEntry;

// The placeholder that stands for an artifact: always present, `id` 0.
struct ArtifactActor {
  int side = 0;
  int64_t id = 0;
};

class ActionRecord {
public:
  static ActionRecord New(protocol::BattleAction action, host::LogSink& log);

  int side = 0, index = 0;
  int64_t round = 0, anger = 0;
  int attackMode = 0, skillMode = 0;
  std::vector<EffectRecord> effs;
  int order = 0;  // the order being played, set by the playback

  static int GetMoreOrdersByEff(std::optional<int> eff, host::LogSink& log);
  int GetTotalOrders() const { return 1 + static_cast<int>(more_.size()); }
  // 1 hero, 2 relic, 3 legendary hero, 4 artifact; nothing for an unknown index or no order.
  std::optional<int> GetAttackerType(std::optional<int> order, host::LogSink& log) const;
  struct Actor {
    int side = 0;
    int index = 0;
  };
  std::optional<Actor> GetAttackerSideAndIndexByOrder(int order, host::LogSink& log) const;
  bool IsLeft(int order, host::LogSink& log) const;
  // The order's entries; empty, with an error line, for an order outside 1 to the order count.
  const std::vector<EffectRecord>& GetEffsByOrder(int order, host::LogSink& log) const;
  std::vector<EffectRecord> GetSufferers(int order, host::LogSink& log) const;
  // An order that cannot be played (an extra hit or counter of a relic, legend or artifact action).
  bool IsOrderSkipped(int order) const;

private:
  struct Order {
    Actor actor;
    std::vector<EffectRecord> effs;
    bool skipped = false;
    bool whole = false;  // holds every entry of the action (kept once, in `effs` of the action)
  };
  // Order 1 inline, the orders opened by extra hits and counters after it.
  const Order& At(int order) const {
    return order == 1 ? first_ : more_[static_cast<std::size_t>(order - 2)];
  }
  Order first_;
  std::vector<Order> more_;
};

class BattleRecord {
public:
  // The report of a fight reply; nothing, with one error line, when `data` cannot become one.
  // `decoder` keeps the decoding buffers between reports (none: fresh ones).
  static std::optional<BattleRecord> New(const host::Json& reply, const BattleRows& rows, host::LogSink& log,
                                         protocol::BattleDecoder* decoder = nullptr);

  double win = 0;
  int64_t yours = 1;
  std::string attacker, defenser;
  std::array<FightRole, 6> left, right;
  std::array<HolyRole, 2> relics;
  std::array<LegendRole, 2> legends;
  int64_t leftTotalBlood = 0, rightTotalBlood = 0;
  std::vector<ActionRecord> actions;
  std::vector<AwardEntry> awards, rewards;
  std::optional<int64_t> rankBefore, rankAfter;
  std::optional<double> ratio, harm;
  std::optional<host::JsonBox> danInfo;

  std::array<FightRole, 6>& GetLeftHeros() { return left; }
  std::array<FightRole, 6>& GetRightHeros() { return right; }
  std::vector<ActionRecord>& GetActions() { return actions; }

  // The actor an action or order names.
  struct Attacker {
    FightRole* hero = nullptr;
    HolyRole* relic = nullptr;
    LegendRole* legend = nullptr;
    const ArtifactActor* artifact = nullptr;
    // Present: a living hero, a relic or legend with an id, an artifact.
    bool Present() const;
  };
  std::optional<Attacker> GetAttacker(int side, int index, host::LogSink& log);
  // The slot record of an entry's side and 0-based index; null outside the two sides and six slots.
  FightRole* Unit(int side, int index);

  // The living totals of a side.
  int64_t LivingTotal(int side) const;
  // Back to the start: every slot, relic and legend.
  void Reset();

private:
  std::array<ArtifactActor, 2> artifacts_{ArtifactActor{1, 0}, ArtifactActor{2, 0}};
};

// Which of the battle's lists and names the viewer sees on the left. The one place a real sample can
// change: for `yours` other than 1 the lists and names are exchanged; sides of actions and entries,
// `relics` and `win` are used as they come.
void MapToViewer(protocol::BattleData& data);

}  // namespace client
