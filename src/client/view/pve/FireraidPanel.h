// The expedition tower: a run of 84 scenes in sections of three, each scene fought at one of three
// difficulties against its guardian; the stars of the run buy buffs the server offers between sections;
// an ended run waits for a reset (the first of the day free, the next ones 500 gems each more, as many a
// day as the VIP level allows). Besides the single fight the screen sweeps the section's scenes left at
// three stars, runs the one-key expedition section after section, and shows the ranking by stars and the
// section's three chests.
//
// Each showing reads the state ("RequestFireRaidInfo") through the mode screen; until it has come every
// tap that needs it does nothing. The fight, the sweep, the choice, the reset and the ranking each go
// under a guard of their own (freed by a hide and a disconnect); a reply after a hide still applies its
// awards and gems. A fight's chest (`rewards`) is collected when the battle closes, whether or not the
// tower is shown again by then; its popup shows only while it is. The one-key expedition sends each
// request from the handling of the previous reply and stops before a choice it cannot take (fewer than
// three offers or fewer than 9 stars left), on an ended run, on a failure, or when the screen hides; its
// totals then go to the overlay's award page, one entry per item id in ascending order.
//
// The dot "Fireraid" is the module's from its load: on while the lord has reached the tower and today's
// free reset is unused, computed from every state the module reads (the screen's own, the read at its
// first build and at each day change, and the read when the lord reaches level 21), and lit by a VIP
// rise that adds a reset. Buff lines go by ascending attribute id.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/FireRaid.h"
#include "client/records/FireRaidData.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/ModelShowcase.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/StarRow.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class LogSink;
}

namespace client {

struct AwardBean;

class FireraidPanel : public ModeScreen {
public:
  static constexpr int64_t kGate = 21;  // LevelLimit "Fireraid"
  static constexpr int64_t kThreeStarsVip = 5, kThreeStarsLevel = 40;
  static constexpr int64_t kExpeditionVip = 4;
  static constexpr int64_t kExpeditionOffer = 2;  // the one-key expedition takes the dearest offer
  static constexpr int64_t kOfferStars = 3;       // offer i costs (i + 1) × 3 stars
  static constexpr std::array<double, 3> kParticleScales{1.875, 1.546875, 1.25};

  explicit FireraidPanel(Client& c);

  void Awake(host::Node& root) override;

  // The clearing condition's text, 1 to 10; "" for another number.
  static std::string_view ConditionText(int64_t condition);
  // The buffs as label and value, by ascending attribute id; an id outside the buff table writes
  // "GetBuffsDes error,k:…" and is left out.
  static std::vector<AttrBuff> GetBuffsDes(host::LogSink& log, const IdMap<int64_t>& buffs);
  // One offer's label, value and glyph; nothing, after the same line, for an unknown attribute.
  static std::optional<AttrBuff> OfferDes(host::LogSink& log, const protocol::FireRaidChoice& offer);

  // The refresh of every part from the state held.
  void FlushFireRaidShow();
  // The dot from a state read: on from the gate's level while today's free reset is unused.
  void FlushRedPoint(const FireRaidData& state);
  // The dot's read of the state: sent from the gate's level on.
  void InitInfos();
  void JudgeLevelUp(int64_t oldLevel, int64_t newLevel);
  void JudgeVipLevelUp(int64_t oldLevel, int64_t newLevel);

  // Taps (the buttons call these).
  void OnChallengeBtn(int cell);    // 1 to 3
  void OnFightBtn(int64_t hard);    // 1 to 3
  void OnChoiceBtn(int64_t index);  // 0 to 2
  void OnResetBtn();
  void OnMoreBtn();
  void OnThreeStarsBtn();
  void OnCloseThreeStars();
  void OnAllChallengeBtn();
  void OnRankBtn();
  void OnAwardBtn();

  const std::optional<FireRaidData>& fireRaidData() const { return fireRaidData_; }
  const RedPointFeeder& redPoint() const { return redPoint_; }
  bool ExpeditionRunning() const { return expedition_.has_value(); }

private:
  // The panel's building, by part: the section with its scenes, buttons and tips; the difficulty popup;
  // the buff popup and list with the chest; the sweep popup; the ranking and award popups; the cells.
  void BindSection(host::Binder& b);
  void BindDifficulty(host::Binder& b);
  void BindBuffs(host::Binder& b);
  void BindSweeps(host::Binder& b);
  void BindRankAndAwards(host::Binder& b);
  void MakeCells(host::Binder& b);
  struct Cell {
    host::NodeRef node, holder, button, won, stars;
    host::Ref<host::Text> label;
    StarRow row;
  };
  struct Hard {
    host::Ref<host::Text> gold, second, power;
  };
  struct Offer {
    host::NodeRef node, check;
    host::Ref<host::Text> text, glyph;
  };
  struct SweepRow {
    host::NodeRef node;
    host::Ref<host::Text> scene, gold, second, mark1, mark2;
  };
  // One one-key expedition under way: what it gained by item id, and whether it took a choice.
  struct Expedition {
    uint64_t run = 0;
    std::map<int64_t, int64_t> totals;
    bool progressed = false;
  };

  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  // A state reply: the dot computed again, and while the screen is shown the record replaced and the
  // record's best reported to the carnival (false when it is not shown).
  bool TakeState(const protocol::FireRaidInfoReply& reply);
  // Reads the state again outside a showing's first read (after a choice, a reset, the sweep's popup).
  void ReadAgain(std::function<void()> after);
  const FireRaidData* State() const { return fireRaidData_ ? &*fireRaidData_ : nullptr; }
  int64_t ResetsADay(int64_t vip) const;  // `edre` of the VIP row
  void ShowTip(const FireRaidData& s, int64_t edre);
  void ShowCells(const FireRaidData& s);
  void ShowBuffPopup(const FireRaidData& s, const std::vector<AttrBuff>& lines);
  void FillBuffCells(host::Node* list, const std::vector<AttrBuff>& lines);
  // Award cells: count, frame, picture, the fragment mask.
  void FillAwardCells(host::Node* grid, const std::vector<AwardBean>& awards);
  std::string GuardianName(int64_t scene) const;
  void OnResetAnswer(const CloseTip01Panel& e);
  void OnFought(const protocol::FireRaidFightReply& r, int64_t scene, int64_t hard);
  void CollectChest(const std::vector<AwardBean>& chest, int64_t scene);
  void ShowSweep(const protocol::FireRaidSweepReply& r, const FireRaidData& before);
  // The one-key expedition's steps.
  // The one-key expedition's steps, each for the run it belongs to: a reply of an earlier run still
  // collects its awards, and goes no further.
  bool ExpeditionOn(uint64_t run) const;
  void ExpeditionFight(uint64_t run);
  void ExpeditionRead(uint64_t run);
  void ExpeditionChoose(uint64_t run);
  void ExpeditionFinish(uint64_t run);
  void Gain(const host::Json& list, uint64_t run);
  void FillRank(const protocol::FireRaidRankReply& r);

  std::optional<FireRaidData> fireRaidData_;
  std::optional<Expedition> expedition_;
  uint64_t expeditionRuns_ = 0;
  std::optional<DialogOpening> resetAsked_;  // the reset dialog this showing opened
  bool redPointFlag_ = false;

  FightLauncher launcher_;
  ModelShowcase models_;
  RedPointFeeder redPoint_;
  RequestGuard dotRead_;  // the dot's read, for the module's life
  CellPool buffCells_, awardCells_, chestListCells_, rankCells_;
  std::map<std::string, host::Sprite, std::less<>> frames_;  // the twelve frame keys' pictures

  host::Ref<host::Text> condition_, peek_, stars_, leftStar_, summary_, tip_, tip2Price_, resetText_;
  host::NodeRef tipNode_, more_, threeStarsBtn_, allChallengeBtn_, resetBtn_, tip2_, resetView_, scenes_;
  std::array<Cell, 3> cells_;
  host::NodeRef difficulty_, buff_, buffList_, chest_, threeStars_, rank_, award_;
  host::Ref<host::Text> diffTitle_, diffCondition_;
  std::array<Hard, 3> hards_;
  host::NodeRef buffPopupList_, buffListList_, chestGrid_;
  host::Ref<host::Text> buffLeftStar_;
  std::array<Offer, 3> offers_;
  std::array<SweepRow, 3> sweepRows_;
  host::Ref<host::Text> sweepSummary_;
  host::NodeRef sweepGrid_;
  host::Ref<host::Text> ownRank_, ownName_, ownStar_;
  host::NodeRef rankList_;
  host::Ref<host::Text> awardLeftStar_, awardRange_;
  host::NodeRef awardScroll_;
  std::array<host::NodeRef, 3> awardRows_;
};

}  // namespace client
