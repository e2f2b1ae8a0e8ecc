// The mysterious treasure: a daily dig with a weekly score ranking. The player always holds one found box
// (copper, silver or gold); opening it pays awards and adds the box's points, digging on swaps it for
// another unopened. A day has 3 free and 50 paid openings, and 10 free digs plus the VIP row's `dtnum`
// paid ones (the n-th paid dig at the n-th `recost` of the box found then). From VIP 9 an opening's awards
// can be taken twice at the box's `cost`. Opens from lord level 62.
//
// The module keeps the day's state for the whole run: read at the first "Init_Red_Point" (below level 62
// too), at "next_day" and at every showing, and kept current by the screen's own replies. It feeds the
// home menu's "MysteriousTre" dot ("Red_Point_Trigger", only on a change): on from level 62 while a free
// opening or a free dig is left; computed after every state reply, every opening and dig, and each lord
// level-up.
//
// Pages: the box page (the open and dig areas, the box), the award page after an opening (the box's
// fragments, the first four awards, claim and double), the found-box scene (the digger for one second,
// the tip naming the box) and the rank popup. The opening and the double claim share one guard, the dig
// and the ranking have one each; all are freed by their reply, a disconnect and the hide, and a reply that
// comes after the hide still takes its gems and pays its awards.
//
// Where the rules leave it open: a dig price past the box's `recost` list shows "-" and the dig is still
// sent (the reply's `gem` is what is taken); an own rank past the last bracket shows no rewards and the
// popup still opens; the confirm box's answer counts only for the opening this screen asked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/logic/RequestGuard.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct TreasureInfoReply;
struct TreasureRankEntry;
}  // namespace protocol

class View;

class MysteriousTrePanel : public ModeScreen {
public:
  static constexpr int64_t kFreeOpens = 3, kPaidOpens = 50, kFreeDigs = 10, kDoubleVip = 9;
  static constexpr int64_t kUnranked = 9999;  // an own rank (from 1) from here on is not ranked

  // The day's state as the server last told it, with the screen's own replies applied since.
  struct Infos {
    int64_t box = 1;
    int64_t digCount = 0;
    int64_t flushCount = 0;
    int64_t score = 0;
    int64_t rank = -1;                          // from 0; -1 not ranked
    std::vector<std::shared_ptr<View>> awards;  // the last opening's
  };
  // A ranked player, the rank counted from 1.
  struct RankEntry {
    int64_t id = 0;
    std::string name;
    int64_t rank = 0;
    int64_t score = 0;
  };

  explicit MysteriousTrePanel(Client& c);
  ~MysteriousTrePanel() override;

  void Awake(host::Node& root) override;
  void OnDestroy() override;

  // The module's steps: the state read (then `then`), the first red points, the day's turn, the dot.
  void InitInfos(std::function<void()> then = {});
  void InitRedPoint() { InitInfos(); }
  void NextDayEvent();
  void FlushRedPoint() { dot_.Mark(); }

  // The pages.
  void ShowBoxPage();
  void ShowAwardsPage(const std::vector<std::shared_ptr<View>>& views);
  void HideAwardsPage(const std::vector<std::shared_ptr<View>>& views);
  void ShowDigAnimPage();
  void ShowRankPop();
  void HideRankPop();
  // The buttons.
  void RequestOpenBox();
  void RequestGetDoubleAwards();
  void RequestFlushBox();

  const Infos& infos() const { return infos_; }
  bool Ready() const { return ready_; }
  const std::vector<RankEntry>& ranks() const { return ranks_; }
  const std::optional<RankEntry>& myRank() const { return myRank_; }
  // The last rank of each bracket of `Dtrank`, in its order.
  const std::vector<int64_t>& brackets() const { return brackets_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // The module's own state read is out (the showing's is `StatePending`).
  bool InfoPending() const { return info_.Busy(); }

private:
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Apply(const protocol::TreasureInfoReply& r);
  void Settle();
  bool ComputeDot() const;
  int64_t BoxCost() const;
  int64_t BoxScore() const;
  int64_t Dtnum() const;
  // The bracket (its place in `Dtrank` from 1) of a rank from 1, or nothing past the last.
  std::optional<int64_t> BracketOf(int64_t rank) const;
  // Fills a reward group's slots from a bracket's flat (id, count) list; an empty list hides the group.
  void FillGroup(host::Node& group, const std::vector<int64_t>& pairs);
  void SetMysteriousItem(host::Node& cell, int index);
  void ShowAreas(bool shown);
  void OnTipAnswer(const CloseTip01Panel& e);

  RedPointFeeder dot_;
  EffectPool glows_;
  RewardSlots rankSlots_, awardSlots_;
  Infos infos_;
  bool ready_ = false, shown_ = false;
  RequestGuard info_;
  std::vector<std::function<void()>> waiting_;
  std::vector<RankEntry> ranks_;
  std::optional<RankEntry> myRank_;
  std::vector<int64_t> brackets_;
  DialogOpening tipAsked_ = 0;

  host::NodeRef openArea_, openPrice_, openBtn_, digArea_, digPrice_, digCount_, claimArea_, grid_,
      doubleBtn_, claimBtn_, claimTip_, digger_, tip_, rankPop_, rankList_, ownRewards1_, ownRewards2_;
  host::Ref<host::Text> openTimes_, openCost_, digTimes_, digCost_, digCountText_, doubleCost_, rankFigure_,
      scoreFigure_, tipText_, popTip_, ownText_;
  host::Ref<host::Image> box_, fragment_;
  host::Prefab cell_;
  host::Sprite boxes_[3], fragments_[3], rowBacks_[2];
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
