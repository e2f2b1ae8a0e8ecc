// The idle stage screen's buttons and scene dots.
#include "client/view/stage/SceneButtons.h"

#include <functional>
#include <utility>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/home/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {
// The material a closed treasure-hunt button's text picture is drawn with.
constexpr std::string_view kClosedMaterial = "UI/Grey";
}  // namespace

SceneButtons::SceneButtons(ScenePanel& scene, Client& c)
    : scene_(scene),
      client_(c),
      sceneRed_{{{"Dailytask", "taskbtn/red", false, {}},
                 {"Horoscope", "zhanxingbtn/red", false, {}},
                 {"Desposer", "duobaobtn/red", false, {}},
                 {"Carnival", "huodong/kaifukuanghuanbtn/red", false, {}},
                 {"Festival", "huodong/jierihuodongbtn/red", false, {}},
                 {"Artifact", "huodong/shenqibtn/red", false, {}},
                 {"Intruder", "huodong/intruderbtn/red", false, {}},
                 {"WarDailytask", "WarTaskBtn/red", false, {}},
                 {"newActivity", "huodong/newActivitybtn/red", false, {}}}} {
  Listen();
}

void SceneButtons::Listen() {
  if (listened_) return;
  listened_ = true;
  client_.host.hub.Listen<InitSceneRedPoint>(
      listening_, [this](const InitSceneRedPoint& e) { OnSetSceneRedPoint(e.key, e.on); });
}

void SceneButtons::Bind(host::Binder& b) {
  // A panel built again after a destroy hears the dots again.
  Listen();
  host::Binder ui = b.Under("ui");
  root_ = ui.Self();
  for (SceneRed& red : sceneRed_) red.redGo = ui.Require(red.dot);
  warTaskRed_ = sceneRed_[7].redGo;
  newActivityRed_ = sceneRed_[8].redGo;

  shouchong_ = ui.Tap("huodong/shouchongbtn", [this](host::Node&) { OnShouChongBtn(); });
  kaifu_ = ui.Tap("huodong/kaifukuanghuanbtn", [this](host::Node&) { OnKaiFuBtn(); });
  jieri_ = ui.Tap("huodong/jierihuodongbtn", [this](host::Node&) { OnJieRiBtn(); });
  shenqi_ = ui.Tap("huodong/shenqibtn", [this](host::Node&) { OnShenQiBtn(); });
  jingsai_ = ui.Tap("huodong/kaifujingsaibtn", [this](host::Node&) { OnJingSaiBtn(); });
  intruder_ = ui.Tap("huodong/intruderbtn", [this](host::Node&) { OnIntruderBtn(); });
  newActivity_ = ui.Tap("huodong/newActivitybtn", [this](host::Node&) { OnNewActivityBtn(); });
  most_ = ui.Tap("huodong/mostBtn", [this](host::Node&) { CreatMostPanel(); });
  ui.Tap("bossbtn", [this](host::Node&) { OnBossBtn(); });
  duobao_ = ui.Tap("duobaobtn", [this](host::Node&) { OnDuoBaoBtn(); });
  duobaoImage_ = ui.Require<host::Image>("duobaobtn");
  duobaoFx_ = ui.Require("duobaobtn/Fx");
  duobaoLabel_ = ui.Require<host::Text>("duobaobtn/Text");
  duobaoText_ = duobaoLabel_ ? host::NodeRef(duobaoLabel_->node()) : host::NodeRef();
  duobaoTextImage_ = ui.Require("duobaobtn/Text/Image");
  ui.Tap("WarTaskBtn", [this](host::Node&) { OnWarTaskBtn(); });
  ui.Tap("zhanxingbtn", [this](host::Node&) { OnZhanXingBtn(); });

  // The first visibility of the event buttons.
  const GameUser& user = client_.Get<GameUser>();
  SetShown(shouchong_, user.first < 2);
  SetShown(kaifu_, user.GetCreateDays() <= 7);
  SetShown(jieri_, false);
  SetShown(jingsai_, user.races < 7);
  if (host::Image* image = duobaoImage_.get()) image->enabled = false;
}

void SceneButtons::Start() {
  for (const SceneRed& red : sceneRed_) SetShown(red.redGo, red.redFlag);
}

void SceneButtons::OnEnable() { SetShown(most_, client_.Get<GameUser>().GetLordLevel() >= LevelLimit::Most); }

void SceneButtons::OnLordLevelUp(int64_t newLevel) {
  if (newLevel == LevelLimit::Most) SetShown(most_, true);
}

void SceneButtons::OnDestroy() {
  listening_.Renew();
  listened_ = false;
  for (SceneRed& red : sceneRed_) red.redGo.reset();
  root_.reset();
}

void SceneButtons::OnSetSceneRedPoint(std::string_view key, std::optional<bool> on) {
  SceneRed* entry = nullptr;
  for (SceneRed& red : sceneRed_)
    if (red.key == key) entry = &red;
  if (!entry) {
    client_.host.log.LogError("ScenePanel.OnSetSceneRedPoint error,key isn't exist,key:" +
                              host::LogText(key));
    return;
  }
  if (!on) {
    client_.host.log.LogError("ScenePanel.OnSetSceneRedPoint error,value is nil");
    return;
  }
  entry->redFlag = *on;
  SetShown(entry->redGo, *on);
  client_.host.hub.Broadcast(RedPointTrigger{"Scene", CheckSceneRedStatus()});
}

bool SceneButtons::CheckSceneRedStatus() const {
  for (const SceneRed& red : sceneRed_)
    if (red.redFlag) return true;
  return false;
}

void SceneButtons::SetButtonActive(std::string_view name, bool on, int64_t days) {
  if (!root_) return;  // not built yet: the call is lost
  if (name == "duobaobtn") {
    if (host::Image* image = duobaoImage_.get()) image->enabled = on;
    SetShown(duobaoFx_, on);
    if (!on) {
      SetText(duobaoLabel_, host::FormatNumber(days) + "天后開啟");
      if (host::Node* picture = duobaoTextImage_.get())
        client_.host.util.SetMaterial(*picture, kClosedMaterial);
    }
    SetShown(duobaoText_, !on);
    return;
  }
  // The others show or hide one object.
  const std::pair<std::string_view, const host::NodeRef*> kShown[] = {
      {"shouchongbtn", &shouchong_},
      {"kaifubtn", &kaifu_},
      {"jieribtn", &jieri_},
      {"jingsaibtn", &jingsai_},
      {"shenqibtn", &shenqi_},
      {"intruderbtn", &intruder_},
      {"WarTaskBtn", &warTaskRed_},
      {"newActivitybtn", &newActivity_},
      {"newActivitybtnRed", &newActivityRed_}};
  for (const auto& [key, node] : kShown)
    if (key == name) SetShown(*node, on);
}

void SceneButtons::OnShouChongBtn() { ActivityPanelCreateExtend(client_, "firstCharge"); }
void SceneButtons::OnKaiFuBtn() { ActivityPanelCreateExtend(client_, "carnival"); }
void SceneButtons::OnJieRiBtn() { FestivalPanelCreate(client_); }
void SceneButtons::OnShenQiBtn() { ArtChargePanelCreate(client_); }
void SceneButtons::OnJingSaiBtn() { CompetitionPanelCreate(client_); }
void SceneButtons::OnIntruderBtn() { IntruderPanelCreate(client_); }
void SceneButtons::OnNewActivityBtn() { TigerActivityPanelCreate(client_); }
void SceneButtons::CreatMostPanel() { MostPanelCreate(client_); }
void SceneButtons::OnBossBtn() { BossPanelCreate(client_); }
void SceneButtons::OnDuoBaoBtn() { DesposerPanelCreate(client_); }
void SceneButtons::OnWarTaskBtn() { DailyTaskPanelCreate(client_); }
void SceneButtons::OnZhanXingBtn() {
  NewbieExPanelOnClickMaskThrough(client_);
  HoroscopePanelCreate(client_);
}

}  // namespace client
