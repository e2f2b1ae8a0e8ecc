// The cross-server arena: a ranking fought against the line-ups of players of other servers and against
// robots. The screen shows the own rank, the warrior coins and the rank's reward tier, the opponents the
// server lists (a virtual list of "ChallengerItem" cells, each tapped for its role page) with a challenge
// button each and a sweep button for those ranked below the player, the rank popup with the first
// twenty and the tiers, and the sweep popup. A challenge costs 2 energy and a sweep 2 a fight; short of
// it, the energy drug is offered (EnergyTopUp). The server resolves every fight: a reply with a battle
// goes to the battle player as a cross-server battle with the rank before, one without applies at once.
//
// A ModeScreen without a gate of its own (the hub passes its level first). Each showing asks
// "RequestHotArenaInfo" (a refusal is toasted and closes the screen); the entries, the own rank and the
// drug row last for the process. Create marks the opening: its first reply starts the list, later ones
// refresh the cells in place. The warrior coins the server counts are stored without an event when
// they differ from the bag's. The challenge and the sweep share one guard ("fight"); their replies
// apply after a hide too. From the module's load the red point "CrossArena" (lord 68 with 30 energy,
// on "Init_Red_Point" and every energy change) is fed, and the ladder's "Dan" is kept for the ladder
// button's dot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/HotArena.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/QuantityPicker.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class CrossArenaPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15, kCoin = 5, kDrug = 6001;
  static constexpr int64_t kFightEnergy = 2, kSweepMost = 5;
  // Only a player ranked 40 or better may challenge the first twenty.
  static constexpr int64_t kTopGateRank = 40, kTopPositions = 20;
  static constexpr std::size_t kRankRows = 20;
  static constexpr int64_t kTierRows = 10, kDotEnergy = 30;

  // A reward tier of SArenaRewards: the worst shown rank it covers and what it pays.
  struct Tier {
    int64_t rank = 0;
    int64_t coin = 0;  // element 2 of `rankreward`
    int64_t gold = 0;  // element 4
  };

  explicit CrossArenaPanel(Client& c);

  // Marks the opening (its first reply starts the list) and opens the panel.
  void Create();
  void Awake(host::Node& root) override;

  // A cell's buttons and the sweep popup, by the entry's list position counted from 0.
  void Challenge(std::size_t index);
  void OpenSweep(std::size_t index);
  void ConfirmSweep();
  void OpenRanks();

  const std::vector<std::shared_ptr<PlayerView>>& Entries() const { return entries_; }
  int64_t OwnRank() const { return ownRank_; }
  int64_t SweepCount() const { return count_.Value(); }
  std::optional<std::size_t> SweepTarget() const { return sweepTarget_; }
  bool LadderDot() const { return danDot_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // The tier (from 1) of a shown rank: a rank past the last tier's bound takes the last tier.
  std::optional<int64_t> TierOf(int64_t rank);
  const Tier* TierAt(std::optional<int64_t> tier);

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::HotArenaInfoReply& reply);
  void SyncCoins(const protocol::HotArenaInfoReply& reply);
  void FillCell(host::Node& cell, int index);
  void ShowTier();
  void OpenRole(std::size_t index);
  // The fight check for list position `position` (from 1) and `count` fights: true when it may go.
  bool MayFight(std::size_t position, int64_t count);
  void Fight(std::size_t index, int64_t mode);
  void OnFought(const protocol::HotArenaFightReply& reply, int64_t mode, const std::string& peerName,
                int64_t rankBefore);
  void WonWithoutPlayback(const host::Json& reply);
  void OnSwept(const protocol::HotArenaFightReply& reply);
  void ShowSweep(const std::vector<ViewPtr>* awards);
  void ShowSweepCount();
  void ShowSweepEnergy();
  void ShowLadderDot();
  void CloseSweep();
  void CloseRanks();
  void ReadAgain();
  std::string NameWithServer(PlayerView& player);
  bool ComputeDot() const;
  int64_t Energy() const;
  const std::vector<Tier>& Tiers();

  std::vector<std::shared_ptr<PlayerView>> entries_;
  int64_t ownRank_ = 0;
  bool firstOpen_ = false, listStarted_ = false;
  std::optional<std::size_t> sweepTarget_;
  std::optional<std::vector<Tier>> tiers_;
  bool danDot_ = false;
  host::NodeRef danDotNode_;

  RedPointFeeder dot_;
  host::Lifetime loaded_;
  EnergyTopUp energy_;
  FightLauncher launcher_;
  QuantityPicker count_;
  CellPool awardCells_;

  host::Prefab challenger_;
  host::Sprite ownBg_, otherBg_;
  host::NodeRef list_, ranks_, rankList_, sweep_, sweepAwards_;
  host::Ref<host::Text> rank_, coins_, tierCoin_, tierGold_, sweepEnergy_, sweepCount_;
  host::Ref<host::Text> ownRankText_, ownCoin_, ownGold_, goalRank_, goalCoin_, goalGold_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
