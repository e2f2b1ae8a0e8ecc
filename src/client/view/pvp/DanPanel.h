// The cross-server ladder: a board of slots in six dans that players of several servers hold and take
// from each other. The screen shows the player's camp, dan, glory medals (honour), power and weakness, the
// six dans with their holders, a card for the player's own place outside the dans, the holder popup with
// its challenge, the dans' help, the glory rewards with their claims and the records of the challenges
// made against the player, each with its replay (DanGlory.cpp).
//
// It is opened only from the cross-server arena's ladder button (`DanPanelCreate`), behind that screen's
// gate. Each showing closes the popups (the records popup stays), fills the top bar and asks for the
// state ("RequestLadderInfo") under the state guard, the top bar's mask shown while it is pending; a
// refusal toasts and closes the screen. A player without a camp is placed in camp 0 by the screen itself
// ("RequestLadderChoose"). The guards "choose", "fight", "honor", "claim" and "records" are freed by their
// reply, a disconnect and the hide; their replies apply after a hide too. The ladder state, the holders,
// the tier list and the "Dan" dot's last value live for the process.
//
// The one-second "global_timer_step" (while shown, once a state with a camp arrived) sends the honour
// grant when its time has passed (again at once when the new time has passed too, 10 s later after a
// failure) and redraws only the own power line and the open holder popup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/common/ScreenEvents.h"
#include "client/protocols/Ladder.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/ModeScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

// Opens the ladder (the cross-server arena's ladder button).
void DanPanelCreate(Client& c);

// The weakness of a holder of a dan whose `time` is (protection, seconds per step), at server time `now`.
struct LadderWeakness {
  bool shielded = false;  // within its protection time
  int64_t remaining = 0;  // protection seconds left (0 or more while shielded)
  int64_t steps = 0;      // weakness steps, 0 to 10
  double Factor() const { return 1.0 - 0.02 * static_cast<double>(steps); }
  int64_t Percent() const { return 2 * steps; }
};
// `seconds` none (or a step of 0 or less): no steps and not shielded.
LadderWeakness WeaknessOf(std::optional<std::pair<int64_t, int64_t>> seconds, int64_t taken, int64_t now);

// A holder of a slot: the wire element with its operations, each cached after the first use.
class DanPlayer : public protocol::LadderHolderWire {
public:
  DanPlayer() = default;
  explicit DanPlayer(protocol::LadderHolderWire wire) : protocol::LadderHolderWire(std::move(wire)) {}

  // The name (escaped) in the colour of the holder's quality: `grade` 1 to 5, else the quality of hero
  // `icon`.
  const std::string& GetName(Client& c);
  // The frame of the same quality from "sharebg" (6 too); none for another quality.
  const host::Sprite& GetFrame(Client& c);
  // The portrait of hero `fashion` (of `icon` when `fashion` is 0) from "headpic".
  const host::Sprite& GetPic(Client& c);
  std::string GetPower(Client& c) const;

private:
  int64_t Quality(Client& c) const;
  std::optional<std::string> name_;
  std::optional<host::Sprite> frame_, pic_;
};

// One challenge made against the player, with its line cached after the first call.
class Record : public protocol::LadderRecordWire {
public:
  Record() = default;
  explicit Record(protocol::LadderRecordWire wire) : protocol::LadderRecordWire(std::move(wire)) {}
  // "y/m/d h:m:s\n" of `time` in UTC+8, the coloured name with its server, and the outcome.
  const std::string& ToString(Client& c);

private:
  std::optional<std::string> line_;
};

class DanPanel : public ModeScreen {
public:
  static constexpr int64_t kGem = 10, kGold = 11, kEnergy = 15, kWarriorCoin = 5;
  static constexpr int kDans = 6;
  static constexpr int64_t kOutsideRow = 7;
  static constexpr double kViewHeight = 781.75;
  static constexpr double kOwnSlotDrop = 390;
  static constexpr int64_t kHonorRetrySeconds = 10;

  explicit DanPanel(Client& c);

  // Sets the first-open flag and opens the panel.
  void Create();
  void Awake(host::Node& root) override;
  void Start() override;

  // A slot cell's tap, by slot number (from 1).
  void TapSlot(int64_t slot);
  // The holder popup's confirm.
  void Challenge();
  void CloseHolder();
  void OpenDanHelp(int64_t row);
  void ToggleSide();
  // The side panel's buttons: 1 to 6 the dans, 7 the player's place.
  void ScrollToDan(int place);
  void OpenRewards();
  void CloseRewards();
  void Claim(int64_t tier);
  void OpenRecords();
  void CloseRecords();
  void Replay(std::size_t index);

  // ---- The state, for tests ----
  struct Ladder {
    bool filled = false;  // a state with a camp arrived
    int64_t camp = -1;
    int64_t dan = 0, danIndex = 0, time = 0, honor = 0, rank = 0, index = 0, used = 0;
  };
  const Ladder& ladder() const { return ladder_; }
  const std::vector<DanPlayer>& holders() const { return holders_; }
  std::optional<int64_t> holderShown() const { return holderSlot_; }
  int64_t ChallengesLeft() const;
  struct Tier {
    int64_t key = 0, cost = 0;
    bool claimed = false;
    std::vector<std::pair<int64_t, int64_t>> rewards;  // item id and count
  };
  const std::vector<Tier>& tiers() const { return tiers_; }
  // The tier of each cell of the rewards popup, in order.
  std::vector<int64_t> RewardOrder() const;
  bool DotOn() const { return dotOn_; }
  const std::vector<Record>& records() const { return records_; }
  bool SideOpen() const { return sideOpen_; }

private:
  // The holder popup, the dans' help, the glory rewards and the records.
  void BindPopups(host::Binder& b);
  void OnShow() override;
  void RequestState() override;
  void OnHide() override;

  void Load(const protocol::LadderInfoReply& reply);
  // Why a state with a camp cannot be taken: the error line to write; none when it can.
  std::optional<std::string> Refusal(const protocol::LadderInfoReply& reply) const;
  void Choose();
  void FillBoard();
  void FillHeader();
  void FillSlot(host::Node& cell, int64_t slot, DanPlayer& holder);
  void FillOwnLine();
  void FillPrepCard();
  void FillHolder(bool all);
  void OnStep();
  void AskHonor();
  void OnFought(const protocol::LadderFightReply& reply, const DanPlayer& holder, int64_t holderDan);
  host::Json DanInfo(int64_t holderDan) const;
  void OnVipAnswer(const CloseTip01Panel& e);

  // The dans' configuration (rows 1 to 7 of `TopRank`), read at the first need.
  struct DanRow {
    std::string name;
    std::vector<std::pair<int64_t, int64_t>> attadd;
    int64_t num = 0, limit = 0, goods = 0;
    std::optional<std::pair<int64_t, int64_t>> time;
  };
  const DanRow& Row(int64_t dan);
  // The dan (from 1) of a slot number; 0 when past the slots.
  int64_t DanOfSlot(int64_t slot);
  int64_t SlotsBefore(int64_t dan);
  int64_t SlotCount();
  LadderWeakness WeaknessAt(int64_t dan, const DanPlayer& holder);
  std::string AttrLabel(int64_t id) const;
  static std::string AttrValue(int64_t value) { return "+" + std::to_string(value) + "%"; }
  host::Node* SlotCell(int64_t slot);

  // ---- Glory rewards and records (DanGlory.cpp) ----
  void BuildTiers();
  void TakeHonors(const std::vector<int64_t>& honors);
  void Recompute(bool moveStart);
  void DotOff();
  // A grant changed the honour: on while some unclaimed tier is within reach (the list start stays).
  void HonorDot();
  void OnGetHonor();
  void FillTier(host::Node& cell, int index);
  void FillRecord(host::Node& cell, int index);

  Ladder ladder_;
  std::vector<DanPlayer> holders_;
  std::optional<std::vector<DanRow>> rows_;
  std::set<int64_t> timeReported_;
  bool firstOpen_ = false;
  std::optional<int64_t> holderSlot_;
  std::optional<int64_t> helpRow_;
  bool helpFilled_ = false;
  bool sideOpen_ = false;
  int64_t honorRetryAt_ = 0;
  DialogOpening vipAsked_ = 0;

  std::vector<Tier> tiers_;
  bool tiersBuilt_ = false;
  bool dotOn_ = false;
  int64_t listStart_ = 1;
  std::vector<Record> records_;
  RedPointFeeder dot_;
  FightLauncher launcher_;

  host::NodeRef mask_, board_, list_, content_, prepCard_, staticCard_, side_, sideArrow_;
  host::NodeRef holder_, holderOk_, help_, helpRows_, rewards_, rewardList_, recordsPop_, recordList_;
  host::NodeRef rewardDot_, attr3_;
  host::Ref<host::Text> tab_, danName_, honorText_, powerLabel_, powerValue_, powerText_;
  std::array<host::Ref<host::Text>, 3> attrLabel_, attrValue_;
  host::Ref<host::Text> prepLimit_, prepGoods_, prepName_, prepServer_, prepPower_;
  host::Ref<host::Image> prepIcon_, prepFrame_;
  host::Ref<host::Text> hName_, hDan_, hPower_, hWeak_, hTime_, hLeft_;
  host::Ref<host::Image> hIcon_, hFrame_;
  std::array<host::NodeRef, kDans> danRows_;
  host::Sprite tipChallenge_, tipOwn_;
  host::Prefab gloryItem_, recordItem_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
