// The war-god statue: the ladder of statues lit node by node with war signets, the five nodes of the
// selected statue, the lighting with its timeline, the attribute page and the home menu's dot "Chain".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Statue.h"
#include "client/records/AttrTables.h"
#include "client/view/Screen.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StepAnimator.h"
#include "client/view/common/Views.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ChainPanel : public Screen {
public:
  static constexpr int64_t kSignet = 19;  // the war signet
  static constexpr int64_t kNodes = 5;
  // The delays of a lighting's timeline, in seconds from the reply.
  static constexpr double kEffectDelay = 0.9, kNextStatueDelay = 1.9, kNodeDoneDelay = 1.5;
  static constexpr double kPromoteDelay = 1.8, kAwardsDelay = 2.0;

  explicit ChainPanel(Client& c);

  // Opens the screen from the lord level of "Chain" on; below it the gate's toast.
  void Create();
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void ClosePanel() { Screen::ClosePanel(); }

  void FlushTop();
  // The statue list, built again and scrolled to the selected statue.
  void InitScr();
  void SetChainItem(host::Node& cell, int index);
  // Selects statue `n` (24 reads as 23) and draws it; the statue already selected draws nothing.
  void SetSelect(int64_t n);
  void FlushChainInfo();
  // The text of a `reward` attribute id; nothing for no number or an id the statue does not know.
  std::string GetAttrDesById(std::optional<int64_t> id);
  // "獲得" + the item's name + "*" + its count.
  std::string GetItemDesByAttr(const std::optional<AttrPair>& pair);
  // Attack, life, physical defence, magic defence of every attribute node lit so far.
  std::array<double, 4> ComputeAddition() const;
  void ShowAttrPage();
  void HideAttrPage();
  // The light button: the next node, one request at a time, from the tap to the end of its timeline.
  void RequestLevelUp();

  // The dot: a statue left to light, the lord at the gate's level, and the next node's signets held.
  bool FlushRedPoint() const;

  // `chain`, `chainattr` as the player state holds them, limited to the ladder (one line for a value
  // outside it).
  std::pair<int64_t, int64_t> Progress() const;
  // The statue's row with every field the screen reads; null after its line.
  const ChainRow* Row(int64_t statue) const;

  bool isUp() const { return isUp_.Busy(); }
  int64_t curIndex() const { return curIndex_; }
  const RedPointFeeder& redPoint() const { return redPoint_; }

private:
  // What a lighting was sent for: the statue, the nodes lit on it and the signets it costs.
  struct Lighting {
    int64_t chain = 0;
    int64_t lit = 0;
    int64_t cost = 0;
  };
  // The awards and the promotion of a lighting still to show, until its timeline or its end shows them.
  struct Pending {
    std::vector<std::shared_ptr<View>> awards;
    bool promote = false;
  };

  void OnLit(const protocol::LordUpReply& reply);
  void ChainLevelUpEvent();
  void PlayTimeline(int64_t litAfter, std::shared_ptr<Pending> pending);
  void ShowPending(Pending& pending);
  void ShowNodes(const ChainRow& row, int64_t lit, int64_t centre);
  void ShowBubble(int node);
  void PlayFx(const host::NodeRef& fx);
  void ShowTrail(bool shown);

  CurrencyBar bar_;
  CostLine costLine_;
  PageRedraw page_;
  RequestGuard isUp_;  // held from the reply to the end of its timeline
  GrowthStep<protocol::RequestLordUp, Lighting> lightUp_;
  StepAnimator timeline_;
  RedPointFeeder redPoint_;
  mutable std::optional<std::pair<int64_t, int64_t>> reported_;  // the last progress named in a line

  int64_t curIndex_ = 0;
  host::NodeRef curItem_;
  int64_t quality_ = 0;  // the selected statue's fifth node

  host::Prefab item_;
  std::vector<host::Sprite> icons_;    // by statue from 1 (index 0 unused)
  std::vector<host::Sprite> centres_;  // by lit nodes, 0 to 5
  host::NodeRef list_, centreFx_, done_, locked_, lighting_, lightBtn_, attrPage_, trail_;
  host::Ref<host::Text> name_, des_, cost_;
  host::Ref<host::Image> centre_;
  std::array<host::Ref<host::Text>, 4> sums_;
  struct NodeView {
    host::Ref<host::Image> icon;
    host::NodeRef line, fx, bubble;
    host::Ref<host::Text> text;
  };
  std::array<NodeView, kNodes> nodes_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
