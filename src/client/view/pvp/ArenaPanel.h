// The arena: the ladder of one game server. The screen shows the own place, honour and energy, what the
// place's reward tier pays, and the peers the server chose; a peer is challenged in a battle the battle
// player plays back, or, when placed no better than the player, swept in one or more fights at once.
// Every fight costs 2 energy; short of it, the energy drug is offered (used from the bag, else bought).
// The ranking popup and the line-up view of a ranked player are ArenaRanking's (ArenaRanking.h).
//
// Each showing hides the three popups, fills the bar and asks for the state ("RequestArenaInfo"); the
// reply is kept until the screen hides. A peer whose name holds a banned word is listed, and fought,
// under a random name drawn at each load. The challenge goes out under the "fight" guard, the sweep under
// "sweep"; their replies apply after a hide too (the daily quest, campaign and carnival events, the
// sweep's energy and awards). The red point "Arena" lives from the module's load: on at lord level 15
// with 30 energy, computed on "Init_Red_Point", on every energy change and on the level-up that opens
// the arena.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/Arena.h"
#include "client/records/ArenaRecords.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/QuantityPicker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/pvp/ArenaRanking.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ArenaPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15, kHonor = 17, kDrug = 6001;
  static constexpr int64_t kFightEnergy = 2;
  static constexpr int64_t kSweepCount = 5;
  // Only a player placed 20 or better may challenge one of the first ten rows (the ten best players).
  static constexpr std::size_t kTopRows = 10;
  static constexpr int64_t kTopGatePlace = 20;
  static constexpr int64_t kDefaultPortrait = 70190;
  static constexpr int64_t kDotEnergy = 30;

  explicit ArenaPanel(Client& c);

  void Awake(host::Node& root) override;

  // A row's challenge button, by its position in the list counted from 0.
  void Challenge(std::size_t position);
  // A row's sweep button: the sweep popup for that row.
  void OpenSweep(std::size_t position);
  // The sweep popup's OK: the remembered row swept the popup's count of times.
  void Sweep();
  void CloseSweep();

  // The state of this showing; none before its reply and once hidden.
  const std::optional<ArenaInfo>& info() const { return info_; }
  const RedPointFeeder& dot() const { return dot_; }
  const ArenaRanking& ranking() const { return ranking_; }
  std::optional<std::size_t> sweepTarget() const { return sweepTarget_; }
  int64_t sweepCount() const { return count_.Value(); }
  // Rows made so far for the peer list (reused at every load).
  int RowsMade() const { return rows_.Made(); }

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::ArenaInfoReply& reply);
  void FillList();
  void FillRow(host::Node& cell, ArenaPeer& peer);
  // The banned-name swap: a name the filter refuses becomes part1 + "的" + part3 of two random rows.
  void CleanName(ArenaPeer& peer);
  void ShowTierPay();
  // The nine reward tiers, read from the configuration at the first need.
  const ArenaTiers& Tiers();
  void OnChallenged(const protocol::ArenaFightReply& reply, const std::string& peerName, int64_t ownRank);
  void OnSwept(const protocol::ArenaSweepReply& reply, const std::string& peerName, int64_t count);
  void ShowSweepAwards(const host::Json& awards);
  void ShowSweepEnergy();
  int64_t MostFights() const;
  void RowTapped(const host::Node& cell, bool sweep);
  bool ComputeDot() const;
  host::Sprite FramePic(std::optional<std::string> key) const;

  std::optional<ArenaInfo> info_;
  std::optional<ArenaTiers> tiers_;
  std::optional<std::size_t> sweepTarget_;
  RedPointFeeder dot_;
  EnergyTopUp energy_;
  FightLauncher launcher_;
  QuantityPicker count_;
  CellPool rows_, awardCells_;
  ArenaRanking ranking_;

  host::NodeRef list_, listContent_, sweep_, sweepAwards_;
  host::Ref<host::Text> tierHonor_, tierGem_, place_, sweepEnergy_, sweepCountText_;
  std::array<host::Sprite, 3> rowBgs_;  // own row, top ten, ordinary
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
