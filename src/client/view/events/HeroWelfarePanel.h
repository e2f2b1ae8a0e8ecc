// The hero welfare offer: a one-time purchase of 8888 gems, open from VIP 8, that unlocks two claim
// lists of breakthrough stones, one by the highest level a line-up hero has reached ("英雄福利"), one by
// the login days the server counts for the offer ("天天突破"). Each row is claimed once.
//
// The module keeps its state for the whole run. The two lists are built once from `Forhero` (a row
// whose `level` or `day` is not [a, b] or [] is left out of that list with one error line) and read from
// the server at the first "Init_Red_Point" and at "next_day"; a line-up level-up makes reached hero-level
// rows claimable. It feeds the home menu's "HeroWelfare" dot ("Red_Point_Trigger", only on a change):
// on while the offer is not bought, then while any row is claimable.
//
// A showing fills the top bar and the page at once when the first state reply has been applied, or
// else waits for it frame by frame (a coroutine of the showing). Each list starts at its first row not
// yet claimed and wraps round, so the claimed rows at its head come last. The purchase and the claims
// have a guard each, freed by the reply, a disconnect and the hide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/common/ClaimOrder.h"
#include "client/logic/RequestGuard.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/common/TabStrip.h"
#include "host/core/Coroutine.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct ForheroInfoReply;
}

struct WelfareRow {
  enum Status : int64_t { Unreached = 0, Claimable = 1, Claimed = 2 };
  int64_t status = Unreached;  // 2 or more counts as claimed
  int64_t need = 0;            // the hero level or the login days to reach
  int64_t awards = 0;          // the stones
};

struct WelfareList {
  std::vector<WelfareRow> infos;
  ClaimOrder order;  // shown from the first row below status 2, wrapping round

  int64_t count() const { return static_cast<int64_t>(infos.size()); }
  // The position (from 1) the list is shown from.
  int64_t diff() const { return static_cast<int64_t>(order.Start()) + 1; }
  // The position the cell k (from 0) shows.
  int64_t PositionOf(int64_t k) const {
    return static_cast<int64_t>(order.RowAt(static_cast<std::size_t>(k))) + 1;
  }
  bool Open(std::size_t row) const { return row < infos.size() && infos[row].status < WelfareRow::Claimed; }
};

class HeroWelfarePanel : public ModeScreen {
public:
  static constexpr int64_t kPrice = 8888, kVip = 8, kStones = 38625;
  enum Tab : int { kNone = 0, kLevels = 1, kLogons = 2 };

  explicit HeroWelfarePanel(Client& c);
  ~HeroWelfarePanel() override;

  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // The module's steps: the state read (then `then`), a level promotion, the day's turn.
  void InitInfos(std::function<void()> then = {});
  void JudgeHeroUp();
  void NextDayEvent();
  // The page: the block of the offer's state, then the tabs; a tab (1, 2) or, without one, the current.
  void InitPage();
  void FlushTabs(std::optional<int> tab = std::nullopt);
  // The buy button and the popup's; a claim of the row at `position` of the shown tab's list.
  void RequestForHeroBuy();
  void RequestForheroGet(int64_t position);
  void ShowVipPop();
  void HideVipPop();
  void OnConfrimClick();

  int curTab() const { return curTab_; }
  int64_t used() const { return used_; }
  int64_t logon() const { return logon_; }
  bool Ready() const { return ready_; }
  const WelfareList& info1() const { return info1_; }
  const WelfareList& info2() const { return info2_; }
  const RedPointFeeder& Dot() const { return dot_; }

private:
  void OnShow() override;
  void RequestState() override {}
  void OnHide() override;

  host::Coroutine WaitingForNetwork();
  void Fill();
  void BuildLists();
  void Apply(const protocol::ForheroInfoReply& r);
  void Settle();
  bool ComputeDot() const;
  int64_t TopLevel() const;
  int64_t Received() const;
  WelfareList& Shown();
  void StartList();
  void SetWelfareItem(host::Node& cell, int index);
  void FillBlocks();

  RedPointFeeder dot_;
  EffectPool glows_;
  RewardSlots slots_;
  WelfareList info1_, info2_;
  int curTab_ = kNone;
  int64_t used_ = 0, logon_ = 0;
  bool ready_ = false, shown_ = false;
  RequestGuard info_;
  bool again_ = false;
  std::vector<std::function<void()>> waiting_;

  std::optional<TabStrip> tabs_;
  host::NodeRef notBought_, bought_, list_, vipPop_, buyBtn_, tab2Dot_;
  host::Ref<host::Text> vipText_, received_, toCome_, buyText_, popText_, confirmText_;
  host::Prefab cell_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
