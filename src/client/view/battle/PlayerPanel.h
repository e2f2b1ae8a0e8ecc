// The battle player: the screen every mode's fight is watched on, with its display drawn from the
// battle events, the skip and fold buttons, the result pages of each battle type and the card draw.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/records/BattleRecord.h"
#include "client/view/Screen.h"
#include "host/core/JsonBox.h"
#include "host/scene/Animation.h"
#include "host/scene/Widgets.h"

namespace client {

class PlayerPanel : public Screen {
public:
  explicit PlayerPanel(Client& c);

  // Opens the player on a mode's fight reply (named by AddNamesToBattleData). A reply without a battle
  // that can be played is refused with the toast "戰斗服務器維護中！" and opens nothing.
  bool Create(host::Json reply, BattleType type, std::function<void()> onExit = {},
              std::optional<int> background = {});
  // Without a reply (the tutorial's map of panels): only the error line.
  void Create();
  bool IsInBattle() const { return inBattle_; }
  bool connectStatus() const { return connectStatus_; }
  bool battleReportFold() const { return fold_; }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // Controls.
  void OnSkipBtnClick();
  void OnFoldingBtnClick() { ShowReportStatus(!fold_); }
  void ShowReportStatus(bool folded);
  void OnExitBtnClick();
  void OnRePlayBtnClick();
  void OnDrawBtnClick();
  void OnDrawSelect(int card);
  void OnChooseClick();

  // The result page of a finished battle.
  void ShowEndBattleTip(const BattleRecord& report, BattleType type);

  // Told of the draw reward once it is in the player state.
  std::function<void(const AwardEntry&)> collectAward;

private:
  void ShowVictory(const BattleRecord& r, BattleType type, std::optional<int64_t> newPlace);
  void ShowDefeat(const BattleRecord& r, BattleType type);
  struct Slot {
    host::NodeRef node;
    host::Ref<host::Image> blood;
    host::Ref<host::Text> name, grade;
    host::NodeRef anger;
    host::Vec2 rest;
  };
  void InitBattle(BattleRecord& report);
  Slot* SlotOf(int side, int slot);
  void SetAnger(Slot& s, int64_t anger);
  void SetBlood(Slot& s, double share);
  void AddLog(int side, const std::string& text);
  void ClearLog();
  void ShowFloatTip(int side, int slot, const std::string& style, const std::string& text);
  void ShowBanner(int side, int kind);
  void Listen();
  void ShowAwards(host::Node* grid, const std::vector<AwardEntry>& awards);
  // The quality frame of an award: a fragment frame for fragments.
  host::Sprite FrameOf(const AwardEntry& award) const;
  void SetFrame(host::Node* kuang, const AwardEntry& award) const;
  void Leave();

  // What Create keeps for the next showing.
  std::optional<host::JsonBox> reply_;
  BattleType type_ = BattleType::NormalBattle;
  std::function<void()> onExit_;
  std::optional<int> background_;
  bool inBattle_ = false;
  bool connectStatus_ = false;
  bool fold_ = false;
  bool built_ = false;
  bool sceneTaken_ = false;           // the idle stage screen was shown when the battle opened
  std::vector<std::string> covered_;  // the mode screens hidden under the battle, bottom first
  int lines_ = 0;
  std::vector<AwardEntry> drawRewards_;
  bool drawn_ = false, turned_ = false;
  std::optional<BattleType> endType_;

  host::NodeRef root_, ui_, round_, leftName_, rightName_, leftHoly_, rightHoly_, bloodPos_;
  host::NodeRef cont_, content_, foldBtn_, startTip_, result_, victory_, defeat_, cards_;
  host::NodeRef exitBtn_, replayBtn_, drawBtn_;
  std::array<host::NodeRef, 2> groups_, banners_, totals_, totalBars_;
  std::array<std::array<Slot, 6>, 2> slots_;
  host::Prefab warItem_;
  std::array<host::Prefab, 5> floats_;
  host::Sprite greenIcon_, redIcon_, angerOn_, angerOff_;
  std::map<std::string, host::Sprite, std::less<>> frames_;  // by frame key
};

}  // namespace client
