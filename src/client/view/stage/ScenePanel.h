// The idle stage screen: the top bar, the stage record and its gauge, the pushed idle battles, the boss
// challenge, the sweep, the speed-up, the offline report and the stage awards. The daily quests, the
// event buttons and the battle display are layers of their own beside it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/GameEntry.h"
#include "client/common/ScreenEvents.h"
#include "client/records/AwardBean.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/Views.h"
#include "client/view/stage/SceneAdmire.h"
#include "client/view/stage/SceneButtons.h"
#include "client/view/stage/SceneChat.h"
#include "client/view/stage/SceneIdleBattle.h"
#include "client/view/stage/SceneStruct.h"
#include "client/view/stage/SceneTasks.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Widgets.h"

namespace client {

namespace protocol {
struct SceneInfoReply;
}

class ScenePanel : public PlainScreen, public StageState {
public:
  explicit ScenePanel(Client& c);

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool HasEnterScene() const override { return firstEnter_; }
  bool IsOfflineAwardsShowing() const override { return showOffline_; }

  // The server's pushes for this screen: an idle battle with its gains, world chat lines.
  void OnListenBattle(const host::Json& push);
  void FillChatData(const protocol::NotifyMessage& chat) { chat_.FillChatData(chat); }
  void SetButtonActive(std::string_view name, bool on, int64_t days) {
    buttons_.SetButtonActive(name, on, days);
  }

  // World chat.
  void TryShowChats() { chat_.TryShowChats(); }
  void AddChatItem(std::string_view name, std::string_view message) { chat_.AddChatItem(name, message); }
  void OnSendBtn() { chat_.OnSendBtn(); }
  void OnEmojiBtn() { chat_.OnEmojiBtn(); }
  void OnEmojiClick(std::string_view emoji) { chat_.OnEmojiClick(emoji); }
  void SetEmojisPanel(bool on) { chat_.SetEmojisPanel(on); }
  void OnNetworkDisconnect() { chat_.OnNetworkDisconnect(); }
  void OnChatItemNameDown(host::Node& row) { chat_.OnChatItemNameDown(row); }
  void OnChatItemNameUp(host::Node& row) { chat_.OnChatItemNameUp(row); }
  void OnChatItemEndDrag(host::Node& row) { chat_.OnChatItemEndDrag(row); }
  const SceneChat& chat() const { return chat_; }

  // Champion admiration.
  void RequestAdmireInfo() { admire_.RequestAdmireInfo(); }
  void OnClicAdmire() { admire_.OnClicAdmire(); }
  void CloseAdmire() { admire_.CloseAdmire(); }
  void ExLeftRigt(int step) { admire_.ExLeftRigt(step); }
  void OnClickLeftRigt(int step) { admire_.OnClickLeftRigt(step); }
  void RequestAdmire() { admire_.RequestAdmire(); }
  void FlushAdmire() { admire_.FlushAdmire(); }
  void FlushSceneAdmire() { admire_.FlushSceneAdmire(); }
  host::Node* CreatHero(int64_t skin, host::Node& spot, double scale, int sortRaise) {
    return admire_.CreatHero(skin, spot, scale, sortRaise);
  }
  host::Node* FindHero(int64_t skin) const { return admire_.FindHero(skin); }
  void RecycleHero() { admire_.RecycleHero(); }
  const SceneAdmire& admire() const { return admire_; }

  // Boss challenge, sweep and speed-up.
  void OnChallengeBtn();
  void OnCloseThroughtPanel();
  void OnFormationBtn();
  void OnStartBattleBtn();
  void OnSaoDangBtn();
  void OnCloseSaoDangPanel();
  void OnSweepBtn();
  void OnSweepChargeBtn();
  void OnGuaJiBtn();
  void OnCloseTip01Panel(bool okPressed, const DialogUserdata& userdata);

  // The report window, the award popup and the chest preview.
  void ShowOfflineAwards();
  void OnCloseGuaJiPanel();
  void ShowBoxAwards(const std::vector<AwardBean>& awards, std::string_view title);
  void OnBoxOkBtn();
  void OnSceneBoxBtn();

  // What the screen holds, for its layers and for tests.
  const std::optional<SceneStruct>& stageRecord() const { return record_; }
  int64_t idleCountdown() const { return countdown_; }
  bool playing() const { return playing_; }
  bool challengingScene() const { return challenge_.Busy(); }
  bool shown() const { return shown_; }
  Client& context() { return client; }
  host::Services& services() { return host; }

  static constexpr std::string_view kOfflineTitle = "離線掛機報告";
  static constexpr std::string_view kSpeedUpTitle = "快速戰斗報告";
  static constexpr std::string_view kSpeedUpTag = "Tip_GuaJi_Speed";

private:
  // Which report the window "guaji" shows.
  enum class ReportKind { None, Offline, SpeedUp };

  void ListenWhileShown();
  void ListenFromLoad();
  void FillTopBar();
  // Asks for the stage record; a reply of an earlier showing or asking is dropped.
  void AskSceneInfo();
  void OnSceneInfo(const protocol::SceneInfoReply& reply);
  // For a tap that needs the stage record: true when one is held. Otherwise the record is asked for
  // again, the tap runs once it comes, and the tutorial hears that the tap could not act.
  bool HoldsRecord(void (ScenePanel::*tap)());
  void OnTimerStep();
  void OnLordLevelUp(int64_t newLevel);
  void OnIdleBattleEnd();
  void HidePopups();
  void RedrawEnergy();
  void SetExpBar(int64_t exp);
  void ShowHintEffects(bool on);
  int BackgroundSet(int64_t stage) const;
  // The report window with its title, tip and rows of four views.
  void OpenReport(ReportKind kind, std::string_view title, std::string tip, std::vector<ViewPtr> views);
  void FillReportRow(host::Node& row, int index);
  void SetOfflineItem(host::Node& row, int index) { FillReportRow(row, index); }
  void SetGuaJiItem(host::Node& row, int index) { FillReportRow(row, index); }
  // One award cell: name, count text, frame, picture and fragment mask; a tap opens the item's details.
  void FillCell(host::Node& cell, View& view, const std::string& count);
  void OpenAwardPage(const std::vector<AwardBean>& awards, std::string_view title);
  static int64_t GemsOf(const std::vector<AwardBean>& awards);
  static int64_t GemsOf(const std::vector<ViewPtr>& views);

  // Layers with their own helpers.
  SceneTasks tasks_;
  SceneButtons buttons_;
  SceneIdleBattle battle_;
  SceneChat chat_;
  SceneAdmire admire_;
  CurrencyBar bar_;

  // Module state, kept between openings.
  bool firstEnter_ = false;
  bool showOffline_ = false;
  bool shown_ = false;
  bool redPointsInitialised_ = false;
  std::optional<SceneStruct> record_;
  void (ScenePanel::*afterRecord_)() = nullptr;  // the tap waiting for the record asked again
  std::optional<int> ticks_;
  int64_t countdown_ = -1;
  bool playing_ = false;
  int64_t lastScene_ = 0;  // the last stage a record named, for the gem report while hidden
  // The boss challenge is given up when the screen hides.
  RequestGuard challenge_{whileEnabled()}, sweep_, speedUp_;
  // The awards shown by the report window, and the chest waiting for its award page.
  ReportKind report_ = ReportKind::None;
  std::vector<ViewPtr> reportViews_;
  DialogOpening speedUpAsk_ = 0;  // the confirm box opening whose answer is the speed-up's
  std::optional<std::vector<AwardBean>> sceneBoxAwards;
  host::Lifetime moduleListeners_;
  bool moduleListening_ = false;
  uint64_t showing_ = 0;         // counts the showings, so a late stage record is told apart
  bool offlineOffered_ = false;  // the offline report is offered once a run, whatever rebuilds the panel

  // The layout.
  host::Ref<host::Text> level_, hourGold_, hourExp_, title_, coming_;
  host::Ref<host::Slider> expBar_;
  host::Ref<host::Image> energyIcon_;
  host::NodeRef task_, box_, through_, saodang_, guaji_;
  host::NodeRef hint1_, hint2_;
  // The boss popup.
  host::Ref<host::Text> guaqia_, bossPower_;
  host::NodeRef grid_;
  // The sweep popup.
  host::Ref<host::Text> sweepContent_, sweepTip_, chargeText_;
  host::NodeRef chargeBtn_, sweepBtn_;
  host::Vec3 sweepBtnRest_{};
  // The report window and the award popup.
  host::Ref<host::Text> reportTitle_, reportTip_, boxTitle_;
  host::NodeRef reportList_, boxContent_;
  host::Prefab reportRow_;
};

}  // namespace client
