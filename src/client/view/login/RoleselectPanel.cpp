// The role creation screen.
#include "client/view/login/RoleselectPanel.h"

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/RandomName.h"
#include "client/common/RichText.h"
#include "client/common/WordsFilter.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Role.h"
#include "client/system/Time.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/stage/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Lets the player pick a sex and a name, sends both in a single request and turns a successful
// reply into the local role. Each opening starts again with an empty name and sex 0. OnEnterGame
// makes the local checks and sends the request; Created then reports the new role to the SDK,
// stores it in GameUser and opens the scene panel. The request guard and created_ together keep a
// second confirmation from creating the role twice.
constexpr double kSlideSeconds = 0.2;
}  // namespace

RoleselectPanel::RoleselectPanel(Client& c) : Screen(c, "Roleselect") {}

void RoleselectPanel::Awake(host::Node& root) {
  host::Binder b(root);
  b.Tap("BoyBtn", [this](host::Node&) { OnSelectRole(0); });
  b.Tap("GirlBtn", [this](host::Node&) { OnSelectRole(1); });
  boyMark_ = b.Require("BoyBtn/Selected");
  girlMark_ = b.Require("GirlBtn/Selected");
  figures_ = b.Require("Figures");
  name_ = b.Require<host::InputField>("NameInput");
  b.Tap("RandomBtn", [this](host::Node&) { OnRandomName(); });
  b.Tap("EnterBtn", [this](host::Node&) { OnEnterGame(); });
  host.resources.UnloadAssetBundle("roleselect");
}

void RoleselectPanel::OnEnable() {
  if (host::InputField* f = name_.get()) f->text.clear();
  if (host::Node* stage = figures_.get()) {
    // A slide still running from the last opening would go on moving the figures after the reset
    // below, so it is stopped first.
    host.tween.Kill(*stage);
    stage->localPosition = {};
  }
  // SetRoleSex returns early when the value is unchanged; emptying sex first makes the call below
  // redraw both marks.
  sex.reset();
  SetRoleSex(0);
}

void RoleselectPanel::OnDisable() { sex.reset(); }

// An empty optional equals no number, so the first call after a reset passes the check. With s = 1
// the girl mark shows and the figures slide to x = -700; with s = 0 they slide back to 0.
void RoleselectPanel::SetRoleSex(int64_t s) {
  if (sex == s) return;
  sex = s;
  SetShown(boyMark_, s == 0);
  SetShown(girlMark_, s == 1);
  if (host::Node* stage = figures_.get())
    host.tween.MoveTo(*stage, {s == 0 ? 0.0 : kGirlOffset, 0, 0}, kSlideSeconds);
}

void RoleselectPanel::OnRandomName() {
  if (host::InputField* f = name_.get()) f->text = RandomRoleName(client);
}

void RoleselectPanel::OnEnterGame() {
  if (enter_.Busy() || created_) return;
  const host::InputField* field = name_.get();
  const std::string name = field ? field->text : std::string();
  Overlay& overlay = client.overlay();
  if (name.empty()) {
    overlay.Toast("請輸入角色名稱");
    return;
  }
  // Check yields the offending word, if there is one. The toast is rich text, so the player's own
  // characters are escaped before they go between the colour tags.
  if (auto word = client.Get<WordsFilter>().Check(name)) {
    overlay.Toast("角色名含有敏感詞 <color=red>" + EscapeRichText(*word) + "</color>");
    return;
  }
  // Captured by value along with the name, so a tap on the other sex while the request is pending
  // cannot change what Created stores.
  const int64_t chosen = sex.value_or(0);
  // Nothing is sent while the socket is down; the request layer writes its line.
  enter_.Send(
      client.Get<Network>(), protocol::RequestChooseSex{.sex = chosen, .name = name},
      [this, chosen, name](const protocol::ChooseSexReply& reply) {
        // A non-empty result is the refusal text. created_ stays false here, so the player can
        // correct the name and confirm again.
        if (!reply.result.empty()) {
          host.log.LogError("result:" + reply.result);
          client.overlay().Toast(reply.result);
          return;
        }
        Created(chosen, name, reply.hb);
      },
      // A reply that cannot be read is a refusal too: the player may confirm again.
      [this](const ReplyFailed&) { client.overlay().Toast(kCreateFailed); });
}

void RoleselectPanel::Created(int64_t chosenSex, const std::string& name, const host::Json& hb) {
  if (created_) return;
  created_ = true;
  GameUser& user = client.Get<GameUser>();
  const RoleStruct& role = user.role;
  // Without a chosen server the reports carry id "0" and an empty name.
  const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
  const std::string serverId = std::to_string(server ? server->id : 0);
  const std::string serverName = server ? server->name : "";
  for (int kind : {2, 1})
    host.sdk.SubmitLoginGameRole(
        host::Json::array({std::to_string(role.id), name, std::to_string(role.level), serverId, serverName,
                           std::to_string(user.GetGem()), "", std::to_string(role.vip),
                           std::to_string(role.createDays), kind}));
  if (host::ParseNumber(client.Get<GameVersion>().version)) {
    // The id is cut by integer division, so role 12345678 is sent as 12345 and then whole. The sex
    // goes out one higher than it is stored: 0 as 1, 1 as 2.
    for (int kind : {2, 0})
      host.sdk.SetKeyDataLogin(host::Json::array(
          {kind, std::to_string(role.id / 1000), std::to_string(role.id), name, serverId, serverName,
           chosenSex + 1, role.vip, role.vipexp, role.level, user.GetTotalBattlePower(), user.GetGold(),
           user.GetGem(), nowtime(client) - user.initTime}));
  }
  // The reports above read user.role as it stood before this call. Icon, name and sex are assigned
  // afterwards, so the confirmed choice stands whatever SaveLord writes.
  user.SaveLord(&hb);
  user.role.icon = chosenSex == 0 ? kBoyIcon : kGirlIcon;
  user.role.name = name;
  user.role.sex = chosenSex;
  ScenePanelCreate(client);
}

}  // namespace client
