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

// The order of this list matters: Bind reads WarDailytask and newActivity back by position, as
// entries 7 and 8 counted from zero. The second string of each pair is the dot's path below "ui".
SceneButtons::SceneButtons(ScenePanel& scene, Client& c)
    : scene_(scene),
      client_(c),
      sceneRed_(c.host,
                {{"Dailytask", "taskbtn/red"},
                 {"Horoscope", "zhanxingbtn/red"},
                 {"Desposer", "duobaobtn/red"},
                 {"Carnival", "huodong/kaifukuanghuanbtn/red"},
                 {"Festival", "huodong/jierihuodongbtn/red"},
                 {"Artifact", "huodong/shenqibtn/red"},
                 {"Intruder", "huodong/intruderbtn/red"},
                 {"WarDailytask", "WarTaskBtn/red"},
                 {"newActivity", "huodong/newActivitybtn/red"}},
                "Scene", Announce::EveryCall, true, "ScenePanel.OnSetSceneRedPoint") {}

void SceneButtons::Bind(host::Binder& b) {
  host::Binder ui = b.Under("ui");
  root_ = ui.Self();
  // Each dot is bound under its flag's key, so the fold drives the nodes without this class naming
  // them one by one.
  for (const RedPointFold::Entry& red : sceneRed_.Entries()) sceneRed_.BindDot(red.key, ui.Require(red.dot));
  // These two dots are also switched directly by name through Apply, so their nodes are kept
  // apart. An entry inserted before them in the constructor's list would make both lines pick the
  // wrong dot.
  warTaskRed_ = sceneRed_.Entries()[7].go;
  newActivityRed_ = sceneRed_.Entries()[8].go;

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
  // The label's own node is kept too, because Apply hides the whole text object, picture included,
  // and not just its wording.
  duobaoText_ = duobaoLabel_ ? host::NodeRef(duobaoLabel_->node()) : host::NodeRef();
  duobaoTextImage_ = ui.Require("duobaobtn/Text/Image");
  ui.Tap("WarTaskBtn", [this](host::Node&) { OnWarTaskBtn(); });
  ui.Tap("zhanxingbtn", [this](host::Node&) { OnZhanXingBtn(); });

  // The first visibility of the event buttons.
  const GameUser& user = client_.Get<GameUser>();
  // These are only defaults from the user's data; Start applies the remembered requests over them,
  // so a state asked for earlier wins.
  SetShown(shouchong_, user.first < 2);
  // Day 7 still shows the button and day 8 does not.
  SetShown(kaifu_, user.GetCreateDays() <= 7);
  SetShown(jieri_, false);
  SetShown(jingsai_, user.races < 7);
  // Just the image is switched off here; the button's node stays active, unlike the event buttons
  // above.
  if (host::Image* image = duobaoImage_.get()) image->enabled = false;
}

void SceneButtons::Start() {
  // The dots go first because "WarTaskBtn" and "newActivitybtnRed" switch nodes that are dots as
  // well. In the other order the flags would overwrite the asked state.
  sceneRed_.ShowDots();
  for (const auto& [name, asked] : asked_) Apply(name, asked.on, asked.days);
}

// The level is read again at every enable, which covers level-ups that came while the screen was
// hidden.
void SceneButtons::OnEnable() { SetShown(most_, client_.Get<GameUser>().GetLordLevel() >= LevelLimit::Most); }

void SceneButtons::OnLordLevelUp(int64_t newLevel) {
  if (newLevel == LevelLimit::Most) SetShown(most_, true);
}

void SceneButtons::OnDestroy() {
  // The flags and the remembered requests both survive, so the next Bind and Start can show them
  // again.
  sceneRed_.DropDots();
  // An empty root is how SetButtonActive knows that there is nothing to draw on, so later requests
  // are just recorded.
  root_.reset();
}

void SceneButtons::SetButtonActive(std::string_view name, bool on, int64_t days) {
  // The map's transparent comparison lets it search by the view; a string is built only for a name
  // not seen before.
  auto it = asked_.find(name);
  if (it == asked_.end()) it = asked_.emplace(std::string(name), Asked{}).first;
  // The last request replaces the earlier one, days included. Between Bind and Start the state is
  // applied at once and then again by Start, with the same result.
  it->second = {on, days};
  // Not built yet: Start shows it.
  if (root_) Apply(name, on, days);
}

void SceneButtons::Apply(std::string_view name, bool on, int64_t days) {
  // This button never disappears as a whole: open shows image and effect, closed shows the text
  // with the day count.
  if (name == "duobaobtn") {
    if (host::Image* image = duobaoImage_.get()) image->enabled = on;
    SetShown(duobaoFx_, on);
    if (!on) {
      // The day count is used only in this branch: for 3 days the label is the formatted 3
      // followed by the suffix.
      SetText(duobaoLabel_, host::FormatNumber(days) + "天后開啟");
      if (host::Node* picture = duobaoTextImage_.get())
        client_.host.util.SetMaterial(*picture, kClosedMaterial);
    }
    // The grey picture is a child of this text and vanishes with it when the button opens, so its
    // material need not be set back.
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
  // The keys are names used by callers, not node paths: "kaifubtn" stands for the node
  // "huodong/kaifukuanghuanbtn", and "WarTaskBtn" switches the dot, not the button. A name outside
  // the table changes nothing.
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
