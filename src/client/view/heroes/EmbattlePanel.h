// The position-upgrade screen: the six battle positions' levels, each giving whoever stands there one
// attribute bonus, raised for material and gold; and the test behind its red dot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/protocols/Growth.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/heroes/Open.h"
#include "host/scene/Widgets.h"

namespace client {

class EmbattlePanel : public Screen {
public:
  static constexpr int kPositions = 6;

  explicit EmbattlePanel(Client& c);
  ~EmbattlePanel() override;

  // From the position-upgrade level on (its gate toasts otherwise).
  void Create();
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void FlushTop();
  // 1: the positions' page (its rows refreshed); 2: the other page, which shows nothing of its own.
  void InitPage(int page);
  void FlushPage1();
  void FlushPage2() {}
  // The upgrade of the position `index` + 1 from its level `level`, as the row showed it.
  void RequestLineUp(int64_t index, int64_t level);
  // The bonus text of a `lineatt` pair at a level; empty, with its line, for an unknown attribute.
  std::string ComputeEmbatlleDes(int64_t attr, double value, int64_t level);
  void ShowEmbattleAttr(int64_t attr);
  void HideEmbattleAttr();
  void Close() { ClosePanel(); }

  // From the position-upgrade level on: whether some battle position below the top upgrade level can pay
  // its next level (the material of its row, and more gold than the row's unit times the next level).
  bool JudgeAdjustRedPoint();
  // The adjust dot's steps as the line-up's levels and the tables say, to be checked against the counts.
  std::vector<AdjustStep> AdjustSteps() const;

  int page() const { return page_; }
  bool upgradePending() const { return upgrade_ && upgrade_->Busy(); }

private:
  struct Row {
    host::NodeRef node, upBtn, material;
    host::Ref<host::Image> head, headFrame, materialPic, materialFrame;
    host::Ref<host::Text> name, pos, nowLevel, nowDes, nextLevel, nextDes, gold, count;
  };
  // What the tap showed: the position, its level, and the price.
  struct Upgrade {
    int64_t pos = 0, level = 0, material = 0, count = 0, gold = 0;
  };
  // The position's row figures, or nothing (the accessor's line) when its row cannot be read.
  struct Costs {
    int64_t attr = 0;
    double value = 0;
    int64_t material = 0;
    int64_t top = 0;   // the highest level the row allows
    int64_t unit = 0;  // gold per level
    int64_t Need(int64_t level) const;
  };
  std::optional<Costs> ReadCosts(int64_t pos, bool quiet = false) const;
  int64_t LevelOf(int64_t pos) const;
  void FlushRow(int64_t pos, Row& row);
  void OnChangeItem(int64_t id, int64_t delta);

  CurrencyBar bar_;
  PageRedraw rows_;
  std::unique_ptr<GrowthStep<protocol::RequestLineup, Upgrade>> upgrade_;
  std::array<Row, kPositions> rowNodes_{};
  host::NodeRef page1_, page2_, popup_;
  host::Ref<host::Text> popupTitle_, popupText_;
  int page_ = 1;
};

}  // namespace client
