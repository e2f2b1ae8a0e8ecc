// The idle stage screen.
#include "client/view/stage/ScenePanel.h"

#include "client/Client.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"

namespace client {

void ScenePanel::Awake(host::Node& root) {
  host::Binder b(root);
  tasks_.Bind(b);
  buttons_.Bind(b);
}

void ScenePanel::OnEnable() {
  PlainScreen::OnEnable();
  tasks_.OnEnable();
  buttons_.OnEnable();
}

void ScenePanel::OnDisable() {
  tasks_.OnDisable();
  buttons_.OnDisable();
  PlainScreen::OnDisable();
}

void ScenePanel::Start() {
  client.Get<AuxExPanel>().ShowBottomBtn();
  const OfflineAwardStruct& report = client.Get<GameUser>().offlineAwards;
  // Not built yet: the offline report's page; the screen marks it as showing so that its close grants it.
  if (report.period > 0 && report.events + report.boss > 0) showOffline_ = true;
  hasEnterScene_ = true;
  tasks_.Start();
  if (!redPointsInitialised_) {
    redPointsInitialised_ = true;
    host.hub.Broadcast(kInitRedPoint);
  }
  buttons_.Start();
}

void ScenePanel::OnDestroy() {
  tasks_.OnDestroy();
  buttons_.OnDestroy();
  hasEnterScene_ = false;
  showOffline_ = false;
}

void ScenePanel::OnCloseGuaJiPanel(std::string_view title) {
  if (title != kOfflineTitle || !showOffline_) return;
  GameUser& user = client.Get<GameUser>();
  user.AddLordExp(user.offlineAwards.exp);
  user.AddGold(user.offlineAwards.gold);
  showOffline_ = false;
}

// Not built yet: playing the pushed battle on the stage; its arrival is logged.
void ScenePanel::OnListenBattle(const host::Json&) { host.log.Log("ScenePanel: an idle battle arrived"); }

// Not built yet: the chat lines; their arrival is logged.
void ScenePanel::FillChatData(const host::Json&) { host.log.Log("ScenePanel: chat lines arrived"); }

}  // namespace client
