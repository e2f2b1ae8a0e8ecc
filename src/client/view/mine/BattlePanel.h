// The shared mine map ("礦區"): the screen that enters it, leaves it through the visit's summary, and
// keeps the player's energy and its red point from the module's load on.
//
// The module lives for the whole run. From its load it counts the energy up by one point every ten
// minutes below 100 and feeds the expedition hub's "Battle" dot (on at lord 32 with 100 energy, raised
// only on a change). From the panel's first build it hears "Mine_Info", "Mine_Finish" and the one-second
// step until the panel is destroyed; "Change_Item" and the confirm box's answers only while shown.
//
// Entering: the cloud, "RequestMineEnter" (succeeding on "" only; a refusal or a reply that does not
// decode closes the panel), a mine of the player's that ended meanwhile shown on the own-mine page in its
// ended form with its harvest, then the map once the first "NotifyMineInfo" arrives. Leaving: the
// summary first when it holds anything, then "RequestMineLeave", whose reply (whatever it holds) closes
// the panel and drops the visit. "NEW" from any request but the entry and the leave takes that road.
//
// Guards: every request but the looks has one, freed by its reply and by a disconnect; none is bound to
// the showing, so a reply after a hide is still applied. A "Mine_Finish" during a harvest asks for one
// more harvest after it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/view/common/CellPool.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/FightLauncher.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/RewardSlots.h"
#include "client/view/mine/Mine.h"
#include "host/core/Coroutine.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class MineGame;
}

namespace client {

struct CloseTip01Panel;

namespace protocol {
struct MineEnterReply;
struct MineTaker;
}  // namespace protocol

// The energy rules of the map, pure.
struct MineEnergyRules {
  static constexpr int64_t kFull = 100;  // no growth from here on; the dot's threshold
  static constexpr int64_t kPointSeconds = 600;
  static constexpr int64_t kBought = 50;  // a purchase's energy on the counter
  // The price of the next purchase: element min(purchases + 1, allowed) of `cost`, counted from 1;
  // nothing when `allowed` is 0 or the list is short.
  static std::optional<int64_t> Price(const std::vector<int64_t>& cost, int64_t purchases, int64_t allowed);
};

// The yield of an occupied mine so far, by ascending item id: for each yield line i with start offset
// `goods[i]`, its flat list and its period, one pair per whole period since `occupyTime`, taken in turn
// from the offset. A line with an empty list or a period ≤ 0 yields nothing; before `occupyTime`, nothing.
struct MineYieldLine {
  std::vector<int64_t> list;  // item id, count, ...
  int64_t cd = 0;
};
std::vector<std::pair<int64_t, int64_t>> MineYield(const std::vector<MineYieldLine>& lines,
                                                   const std::vector<int64_t>& goods, int64_t occupyTime,
                                                   int64_t now);
// Gems of a speed-up: each started hour of the countdown costs `cost`; 0 for an ended mine.
int64_t MineSpeedUpPrice(int64_t countdown, int64_t cost);

class BattlePanel : public PlainScreen {
public:
  static constexpr double kFogSaveSeconds = 10;
  static constexpr int64_t kReportLimit = 10;

  explicit BattlePanel(Client& c);
  ~BattlePanel() override;

  // `cloud`: the map opens with its cloud and the entry request. Every caller passes true.
  void Create(bool cloud = false);
  // Between entering and leaving the map (the tutorial waits while it is true).
  bool IsInMine() const { return isInMine_; }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- Entering and leaving ----
  void Enter(const protocol::MineEnterReply& r);
  void Exit();
  void OnBackClick();
  void OnSumCloseClick();

  // ---- Pages ----
  void OnRulesClick();
  void OnLogClick();
  void OnSmallMapClick();

  // ---- Energy ----
  void EnergyTick();
  // The dot is judged again on a level-up only when the lord reaches the map's level.
  static bool JudgeLevelUp(int64_t oldLevel, int64_t newLevel);
  void OnBuyEnergy();
  void OnOKBuyEnergy();

  // ---- The map: its world, models and pools ----
  Mine mine;
  // The monster popup's hero model, from its own pool, and back.
  MineModel GetHeroFromUiCache(int64_t heroId) { return uiCache_.Get(mine, heroId); }
  bool PutHeroToUiCache(host::Node* model) { return uiCache_.Put(model); }
  host::MineGame* Game() const { return game_; }
  bool backCamFlag = false;   // the camera returns to the figure after the arrow's tap
  bool pointShowing = false;  // the arrow to the figure is shown

  // ---- Taps, steps and looks ----
  void OnClickMap(int64_t node);
  void OnPointerBeginDrag();
  void OnPointerDrag();
  void OnPointerEndDrag();
  void OnPointTipClick();
  void OnFinishCamFollow();
  void ShowTreasureTip(const std::string& text, host::Vec3 position);

  // ---- Chests, monsters and merchants ----
  void OpenChest(int64_t node, int dir);
  void OnChestAccept();
  void ShowMonsterPop(int64_t node, int dir);
  void OnChallengeMonster();
  void ShowMerchantPop(int64_t node, int dir);
  void OnBuyMerchant();

  // ---- Mines ----
  void ShowMinePop(int64_t node);
  void SetMyselfInfo(const MineSpotStruct& spot, const std::vector<std::pair<int64_t, int64_t>>& awards);
  // 1.5 s later, the popup of the player's own mine when it still is the player's.
  void ShowMyselfMineInfo();
  void OnOccupyClick();
  void OnAttackClick();
  void OnSpeedUpClick();
  void OnExtendClick(int mode);

  // ---- What a test reads ----
  int64_t Purchases() const { return purchases_; }
  int64_t EnergyCounter() const { return energyCount_; }
  int64_t RegenSeconds() const { return regen_; }
  const RedPointFeeder& Dot() const { return dot_; }
  // The visit's summary, by ascending item id.
  std::vector<std::pair<int64_t, int64_t>> SumAwards() const;
  const std::string& FogPath() const { return fogPath_; }
  const std::string& ReportPath() const { return reportPath_; }
  // A battle log line of its kind (1 to 6) with its colours; "" for another kind, with an error line.
  std::string ReportLine(int kind, const std::vector<std::string>& args) const;
  // The name of a `Mine` row coloured by its quality; "" with an error line for a quality outside 1 to 5.
  std::string GetMineName(int64_t key) const;

private:
  host::Coroutine InitStand(int64_t pos, int64_t energy, int64_t attack, int64_t occupy);
  host::Coroutine LookLoop();
  void OnMineInfo(const host::Json& body);
  void BuildWorld();
  void TakeChanges(const MineChanges& changes);
  bool IsGm() const;
  int NodeStatus(int64_t node) const;
  host::Vec3 CameraAt() const;
  int64_t CameraNode() const;
  void SendLook(int64_t node);
  host::Vec3 ChestTipPosition(int64_t node) const;
  void ShowChestPop(int64_t item, const std::vector<Reward>& awards);
  static host::Json RewardList(const std::vector<Reward>& awards);
  void ReturnPopupModel();
  void CloseMonsterPop();
  int64_t MattNum() const;
  MineSpotStruct* CurrentMine();
  MineSpotStruct* OwnMineStill();
  std::vector<std::pair<int64_t, int64_t>> YieldSoFar(const MineSpotStruct& spot) const;
  void SetHead(host::Node& page, int64_t hero, std::optional<int64_t> quality);
  void OnConfirm(const CloseTip01Panel& e);
  void OnEnterReply(const protocol::MineEnterReply& r);
  void FormPaths();
  void EndedWhileAway(const protocol::MineEnterReply& r);
  void Harvest(bool intoSummary, std::optional<int64_t> key, std::optional<std::string> taker);
  void OnMineFinish(const host::Json& body);
  void Step();
  void Leave();
  // "NEW": the toast and the back button's road; false for any other result (a non-empty one toasted).
  bool Refused(const std::string& result);
  void AddToSummary(int64_t id, int64_t count);
  void AddToSummary(const host::Json& awards);
  void WriteReport(int kind, const std::vector<std::string>& args);
  void HidePopups();
  void ShowSummary();
  void FillSumRow(host::Node& row, int index);
  void FillReportRow(host::Node& row, int index);
  void ShowEndedMine(int64_t key, bool taken, const std::vector<std::pair<int64_t, int64_t>>& awards);
  void OnMinePopAccept();
  void FillPageList(host::Node& page, CellPool& cells, const std::vector<Reward>& awards);
  void CloseMinePop();
  void RedrawGem();
  bool ComputeDot();
  void GemReport(const host::Json& awards, const std::string& reason) const;
  void GemReport(const std::vector<std::pair<int64_t, int64_t>>& awards, const std::string& reason) const;

  bool enterFlag_ = false;
  bool isInMine_ = false;
  bool shown_ = false;
  int64_t purchases_ = 0;
  int64_t energyCount_ = 0;  // the counter on the map: the server's figure, 50 more per purchase
  int64_t attack_ = 0, occupy_ = 0, pos_ = 0, refresh_ = 0;
  int64_t regen_ = 0;
  int fogTick_ = 0;
  bool harvestAgain_ = false;
  std::map<int64_t, int64_t> sumAwards_;
  std::vector<Reward> pendingAwards_;
  std::vector<std::string> reportContent_;
  std::vector<std::pair<int64_t, int64_t>> sumList_;
  std::string fogPath_, reportPath_;
  std::optional<int64_t> currentMine_;
  bool mineEnded_ = false;  // the own-mine page shows its ended form: only accept closes it

  RedPointFeeder dot_;
  EffectPool glows_;
  RewardSlots slots_;
  RequestGuard enterGuard_, leaveGuard_, harvestGuard_, buyGuard_;
  host::Lifetime built_;  // from the first build to the panel's destruction

  host::PanelBehaviour* behaviour_ = nullptr;
  host::Ref<host::Text> gemText_, energyText_, energyPrice_, energyTip_;
  host::NodeRef gemCounter_, cloud_, arrow_, boy_, girl_, chestTip_;
  host::NodeRef chestPop_, monsterPop_, merchantPop_, energyPop_, minePop_, logPage_, sumPage_, smallMap_;
  host::NodeRef nobody_, myself_, their_, logList_, sumList2_, dot2_, gameRoot_;
  host::Prefab sumItem_, reportItem_;
  CellPool nobodyCells_, myselfCells_, theirCells_;
  MinePopupCache uiCache_;
  host::MineGame* game_ = nullptr;
  RequestGuard moveGuard_, actionGuard_, paidGuard_;
  FightLauncher launcher_;
  int64_t popNode_ = -1;
  int popDir_ = -1;
  host::NodeRef popModel_;
  bool dragging_ = false;
  host::Vec3 lastLookPos_;
  double lastLookTime_ = 0;
  host::Lifetime ownPopup_;
  host::Lifetime visit_;  // from an entry to its leaving: the wait for the world  // the delayed popup of the
                          // player's own mine
  host::Ref<host::Text> chestTipText_;
};

}  // namespace client
