// Treasure fragments: every treasure the player works towards is a tab; the selected tab shows its
// fragments with the bag's counts, composes them into the treasure, and opens the rob targets of a
// missing fragment. A rob is a fight the server resolves at once (no playback): one fight against a
// player, five or a one-key series against a robot, each costing 2 energy, the energy drug offered when
// short. The truce (time kept by the server) shows as a countdown, or as the button of the truce page
// whose two tokens are bought with gems and used to start or lengthen it.
//
// Pages: the main page (tabs, treasure, fragment cells, compose, truce button or countdown), the truce
// page with its token dialog, the challenge page (targets), the result page (five rows: the single fight
// and the five fights), the one-key result page (a virtual list of "OneKeyChallengeItem"), and the cover
// that takes every tap while a compose plays out.
//
// Each showing asks for the truce ("RequestRobTime", the state request); `Create` (with a slot: a
// treasure of that slot preselected) resets the pages at the next showing, and a showing without it
// continues where the screen was. Guards: "list" (a target list), "rob" (each rob), "compose" (its
// request; the cover then takes every tap through the 2.8 s follow-up), "tokenBuy" and "tokenUse"; the
// drug's purchase and use are EnergyTopUp's. The compose effect and its follow-up are one StepAnimator show:
// hiding cancels it and the cover hides. The red point "Treasureraid" and the robbed-fragment notice
// ("TreRob_Notify") live from the module's load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/Composition.h"
#include "client/protocols/Robbing.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EnergyTopUp.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StepAnimator.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class TreasureraidPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15, kDrug = 6001;
  static constexpr int64_t kFightEnergy = 2, kFiveFights = 5, kMostOneKey = 100, kShownEnergyCap = 30;
  static constexpr int64_t kHourToken = 92, kEightHourToken = 93;
  static constexpr int64_t kFirstTreasure = 20010, kLastTreasure = 20520, kMostFragments = 9;
  static constexpr std::size_t kResultRows = 5, kLayouts = 9;
  static constexpr double kFollowUp = 2.8;
  static constexpr const char* kTruceTag = "NotBattleTime";

  explicit TreasureraidPanel(Client& c);
  ~TreasureraidPanel() override;

  // Opened on the first tab, or for a treasure slot (5 or 6) of the line-up: the first tab of that slot.
  void Create() { Create(std::nullopt); }
  void Create(int64_t slot);
  void Create(std::optional<int64_t> slot);

  void Awake(host::Node& root) override;

  // The main page.
  void OnSelectTab(std::size_t position);  // from 1
  void OnCompoundBtn();
  void OnViewTreasurePartInfo(std::size_t cell);  // the cell's place in the group, from 0
  // The challenge page.
  void OnChangeChallengers();
  void OnOneChallengeBtn(std::size_t index);
  void OnFiveChallengeBtn(std::size_t index);
  void OnCloseChallengePanel();
  void OnCloseChallengeResultPanel();
  void OnCloseOneKeyChallengeResultPanel();
  // The truce page.
  void OnNotBattleBtn();
  void OnNotBattleItemClick(int64_t token);
  void OnBuyPropBtn();
  void OnUsePropBtn();

  bool CollectChip() const;

  // The gear slot the last `Create` asked for; none once the screen hid.
  std::optional<int64_t> presetSlot;
  const std::map<int64_t, std::vector<int64_t>>& fragmentGroups() const { return groups_; }
  const std::vector<int64_t>& tabTreasures() const { return tabs_; }
  std::optional<std::size_t> selectedTab() const { return selected_; }
  // The treasure of the selected tab; none without one.
  std::optional<int64_t> SelectedTreasure() const;
  std::optional<int64_t> targetFragment() const { return target_; }
  const std::vector<protocol::RobTargetWire>& robTargets() const { return targets_; }
  // The seconds of truce left; none without a truce.
  std::optional<int64_t> TruceSeconds() const;
  const RedPointFeeder& dot() const { return dot_; }
  bool Composing() const { return Shown(cover_); }
  // Rows of the one-key list built so far (only those in view are).
  std::size_t OneKeyRowsBuilt() const;

private:
  struct FragmentCell {
    host::NodeRef node, frame, icon, count, effect;
  };
  struct Layout {
    host::NodeRef node;
    std::vector<FragmentCell> cells;
  };
  struct ResultRow {
    host::NodeRef node, head, line, fragment;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void BindMain(host::Binder& b);
  void BindTruce(host::Binder& b);
  void BindChallenge(host::Binder& b);
  void BindResults(host::Binder& b);
  void BuildGroups();
  void Reset();
  void ShowPage(const host::NodeRef& page);

  // Tabs and composing.
  void FlushScr();
  void DrawTab(std::size_t position);
  void MoveScrToSeen(std::size_t position);
  void OnViewTreasureInfo();
  void OnComposed(const protocol::CompositionReply& reply, int64_t treasure);
  void FollowUp(int64_t treasure);
  void PlayCompositionEffect(int64_t treasure);
  void CancelTreasureFrag(std::size_t tab, int64_t fragment);
  std::string GetEquipPos(int64_t id) const;
  int64_t Quality(int64_t id) const;
  static bool IsTreasureFragment(int64_t id);
  static bool InDotBand(int64_t id);

  // Targets and robs.
  void AskTargets(int64_t fragment, bool opening);
  void FlushChallengers(const protocol::RobInfoReply& reply);
  void FillTarget(host::Node& row, std::size_t index);
  void OnViewChallengeRoleInfo(std::size_t row, std::size_t place);
  std::string OddsText(const protocol::RobTargetWire& target) const;
  bool JudgeEnergy();
  void RequestOneChallenge(std::size_t index);
  void RequestOneKeyChallenge(std::size_t index);
  void StoreSpirit(int64_t spirit);
  void NoteFragments(const host::Json& rewards, const host::Json& awards);
  std::string FragmentLine(const host::Json& awards) const;
  void ShowSingleResult(const protocol::RobOutcome& r);
  void ShowFiveResult(const protocol::RobOutcome& r);
  void ShowOneKeyResult(const protocol::RobOutcome& r);
  void FillResultHead(host::Node& head, const host::Json& reward);
  void SetOneKeyItem(host::Node& cell, int index);
  void OnFinishChallengeBtn();
  void RefreshTabs();

  // The truce.
  void ShowTruce();
  void OnTruceStep();
  void EndTruce();
  void OnCloseTip01Panel(const CloseTip01Panel& answer);
  void ShowTokenCounts();
  void ShowTokenDialog();
  void TreRobEvent(const host::Json& notice);
  void OnPackItemChange(int64_t id);

  host::Sprite Picture(std::optional<std::string> frameKey) const;

  std::map<int64_t, std::vector<int64_t>> groups_;
  std::vector<int64_t> tabs_;
  std::optional<std::size_t> selected_;
  bool openRequested_ = false;
  std::optional<int64_t> target_;
  std::vector<protocol::RobTargetWire> targets_;
  bool gotTarget_ = false, gotOtherFragment_ = false;
  std::optional<int64_t> truceEnd_;  // server epoch seconds
  int64_t dialogToken_ = kEightHourToken;
  std::optional<DialogOpening> truceAsked_;
  // The last rob shown on a result page: its rewards and awards, and the fragment line's text.
  host::JsonBox lastRewards_, lastAwards_;
  std::string lastFragmentLine_;

  RedPointFeeder dot_;
  EnergyTopUp energy_;
  FightLauncher launcher_;
  StepAnimator show_;
  CellPool tabCells_, targetRows_;
  host::Prefab oneKeyItem_;

  host::NodeRef main_, truce_, dialog_, challenge_, result_, oneKey_, cover_;
  host::NodeRef tabList_, tabContent_, targetList_, targetContent_, oneKeyList_, notBattleBtn_;
  host::Ref<host::Text> countdown_, treasureName_, treasurePos_, challengeEnergy_, topEnergy_;
  host::Ref<host::Text> leftCount_, rightCount_, tokenName_, tokenOwn_, tokenTip_, tokenPrice_;
  host::Ref<host::Image> treasureFrame_, treasureIcon_, tokenFrame_, tokenIcon_;
  std::map<std::string, host::NodeRef> treasureEffects_;
  std::vector<Layout> layouts_;
  std::vector<ResultRow> resultRows_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
