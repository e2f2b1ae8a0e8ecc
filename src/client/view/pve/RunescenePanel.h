// The rune dungeon: ten floors of closed boxes broken with hammers, each box hiding an award, a discount
// offer for the discount shop, a guardian to fight, the floor's key, one of the floor's two best awards or
// a crack that takes another hammer. Lord level 70 opens the screen.
//
// A mode screen: each showing hides its popups and the flying discount marker and asks "RequestRuneInfo";
// its reply becomes the RuneData. A negative `hammer` shows only the hammer-pack selection (it has no
// close control); otherwise the full refresh draws the title, the boxes (one cell per `objects` entry,
// made once and reused, each with its box model), the hammer and reset labels, the reset and next-floor
// buttons, the best strip and the floor strip. Until the first reply of a showing, taps that need the
// state do nothing; the back button works over the pack selection too.
//
// A hit (`isDigging` is the guard "dig"): the reply sets the box's state and takes a hammer, the box's
// particle plays and its model plays "attack_1"; at the clip's declared length the model loops "idle_2"
// (cracked) or "idle_3", and 0.2 s later the guard frees and the outcome shows. The two steps are one
// StepAnimator show, so no report of the clip's end can lock the screen (a box without a model shows its
// outcome at once). Hiding cancels the show: the awards of outcomes 1, 5 and 6 are still collected, and
// nothing else of the outcome happens (no fight starts while hidden). An effect outside 1 to 6 and 9 is
// the error line "error,effect:" and changes nothing.
//
// Every spending request has its guard ("hammer", "reset", "step", "claim", "fight"), freed by its reply,
// a disconnect and the hide. The rune requests succeed on "" only. The reset's price is 0 while `count`
// is at or above `fuwenre`, else 2000 doubling with each reset made today. Factions of equal score keep
// the order of their numbers.
//
// The dot "Runescene" is the module's from its load: on at lord 70 and above while `count` is above 0
// and equals `fuwenre` (no reset used today). It is computed from the replies of the red points' start,
// a day change and reaching lord 70, and after a hammer pack; a VIP rise that adds a reset lights it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/records/AwardBean.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/common/StepAnimator.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct RuneInfoReply;
struct RuneDigReply;
}  // namespace protocol

namespace rune {

inline constexpr int64_t kFloors = 10;
inline constexpr int64_t kPackGold = 2000000;
inline constexpr std::array<int64_t, 3> kPackGems{0, 2500, 7500};  // pack 1 costs gold
inline constexpr int64_t kResetBase = 2000;

// Box states (also the `effect` of a hit).
enum Box : int64_t {
  Closed = 0,
  Award = 1,
  Discount = 2,
  Guardian = 3,
  Key = 4,
  Best1 = 5,
  Best2 = 6,
  Cracked = 9
};

std::string_view FactionName(int64_t faction);
// The gem price of the next reset: 0 while `count` is at or above `fuwenre`, else 2000 × 2^(fuwenre − 1 −
// count), held within the range of counts.
int64_t ResetPrice(int64_t fuwenre, int64_t count);

struct RuneData {
  int64_t hammer = 0, isFree = 0, count = 0, revert = 0, level = 1;
  std::vector<AwardBean> best;
  int64_t group = 1, lastRank = 0;
  std::vector<int64_t> objects;
  std::array<std::pair<int64_t, int64_t>, 4> scores{};  // (faction, score), highest first
  int64_t rank = 1, score = 0;

  static RuneData New(const protocol::RuneInfoReply& r);
  bool KeyFound() const;
  // No box closed or cracked.
  bool AllOpened() const;
  bool AnyInState(int64_t state) const;
};

}  // namespace rune

class RunescenePanel : public ModeScreen {
public:
  static constexpr std::string_view kTitle = "符文副本";

  explicit RunescenePanel(Client& c);
  ~RunescenePanel() override;

  void Awake(host::Node& root) override;

  void FlushRuneScene();
  // The change-destiny test; nothing given: its error line, and no.
  bool IsNeedChangeDestiny(const rune::RuneData* info) const;

  // The controls, as they call the screen (box from 1, pack 1 to 3, best cell 1 or 2).
  void OnBeatBox(int64_t box);
  void OnSelectHammer(int64_t pack);
  void OnNextFloorBtn();
  void OnResetBtn();
  void OnRankBtn();
  void OnRankAcceptBtn();
  void OnBestCell(std::size_t k);
  void OnDiscountShade();
  void OnFloorAwardsShade();
  void OnVipLevelUp(int64_t oldLevel, int64_t newLevel);

  // The dot's recompute from a state.
  void FlushRedPoint(int64_t count);
  const RedPointFeeder& Dot() const { return dot_; }
  bool DotFlag() const { return dotFlag_; }

  const std::optional<rune::RuneData>& Data() const { return data_; }
  bool IsDigging() const;
  // The cells made for the grid so far.
  int CellsMade() const { return cells_.Made(); }

private:
  struct AwardCell {
    host::NodeRef node;
    host::Ref<host::Image> frame, icon;
    host::NodeRef mask;
    host::Ref<host::Text> count, name;
  };
  static AwardCell BindAward(host::Binder& b, std::string_view at);
  // The building after the top: the pack, discount and floor-award popups; the ranking; the boxes.
  void BindPopups(host::Binder& b);
  void BindRanking(host::Binder& b, host::PanelBehaviour* behaviour);
  void MakeBoxes(host::Binder& b, host::PanelBehaviour* behaviour);
  struct FloorCell {
    host::NodeRef pic, lock, head;
    host::Ref<host::Text> name;
    host::Ref<host::Image> headIcon, headFrame;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::RuneInfoReply& reply);
  void ReadAgain();
  void ShowBox(host::Node& cell, int64_t state);
  void PlayBox(host::Node& cell, std::string_view clip, bool loop);
  void FillAward(const AwardCell& cell, int64_t id, int64_t count);
  void FillNextFloor();
  void FillResetLabels();
  void FillBest();
  void FillFloors();

  void OnDig(int64_t box, int64_t floor, uint64_t showing, const protocol::RuneDigReply& r);
  void ShowOutcome(int64_t box, int64_t floor, int64_t effect, const host::Json& awards, bool live);
  void CollectShown(const AwardBeans& awards, std::string_view label, int64_t floor, int64_t box, bool live);
  void Fight(int64_t box, int64_t floor);
  void ShowDiscount(int64_t id, int64_t count, int64_t price);
  void OnHammerCost();
  void OnGetKey();
  void OnGetBest(int64_t k);
  void OnOpenChangeDestiny();

  void Ask(std::string_view tag, std::string_view text);
  void OnAnswer(const CloseTip01Panel& e);
  void Step(bool claim);
  void ShowFloorAwards(const AwardBeans& awards, int64_t score, int64_t groupScore, int64_t floor);
  void FillRanking();

  void InitInfos();
  int64_t Fuwenre(int64_t vip) const;
  int64_t Fuwenag(int64_t vip) const;

  RedPointFeeder dot_;
  bool dotFlag_ = false;
  RequestGuard dotRead_;

  std::optional<rune::RuneData> data_;
  std::optional<int64_t> lastBox_;
  bool dotAfterPack_ = false;
  bool hiding_ = false;
  std::optional<std::pair<std::string, DialogOpening>> asked_;

  FramePictures frames_;                          // the twelve frames' pictures
  std::map<const host::Node*, int64_t> cellIds_;  // the item each award cell shows
  host::Prefab boxModel_;
  CellPool cells_;
  host::NodeRef grid_, packs_, discount_, marker_, floorAwards_, ranking_, week_, claim_, resetPrice_;
  host::NodeRef resetBtn_, nextBtn_, floorList_;
  host::Ref<host::Text> title_, hammer_, resetCount_, resetText_, resetAmount_, nextText_, revert_;
  host::Ref<host::Text> power_;
  std::array<AwardCell, 2> best_{};
  std::array<FloorCell, rune::kFloors> floors_{};
  AwardCell discountCell_;
  host::Ref<host::Text> discountPrice_, discountOriginal_;
  std::array<AwardCell, 4> floorAwardCells_{};
  std::array<host::NodeRef, 4> floorReceived_{}, floorTip_{};
  host::Ref<host::Text> floorScore_, floorGroupScore_;
  host::Ref<host::Text> weekFaction_, weekRank_;
  std::array<AwardCell, 2> weekAwards_{}, claimAwards_{};
  struct RankRow {
    host::Ref<host::Text> score, name;
    std::array<AwardCell, 2> awards{};
  };
  std::array<RankRow, 4> rankRows_{};

  StepAnimator show_;
  FightLauncher launcher_;
};

}  // namespace client
