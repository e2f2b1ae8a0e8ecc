// The guild raid's stage list, camp page, challenge and fight, damage records, help, extra challenges and
// red points.
#include "client/view/guild/GroupRaid.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/GuildRaid.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/guild/GroupPanel.h"
#include "host/Services.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr int64_t kExtensionStep = 600;  // gems per extra challenge, times the purchases made + 1
constexpr int kOpensAt = 10;             // challenges from 10:00 (UTC+8)
constexpr double kBossScale = 1000;

std::string Num(int64_t n) { return host::FormatNumber(n); }

// Clamps because the callers' shares come from progress figures in server replies; a figure above
// 100 would otherwise give a negative fill. A reference whose image is gone is skipped.
void Fill(const host::Ref<host::Image>& bar, double share) {
  if (host::Image* image = bar.get()) image->fillAmount = std::clamp(share, 0.0, 1.0);
}

// The share of the stage still standing, in whole percent rounded up: the ceiling of 100 − S / 4.
int64_t Remaining(const std::array<int64_t, 5>& progress) {
  // Camps sit at [1] to [4], so entry 0 stays out of the sum. Adding 3 before the integer division
  // rounds up: progress 100, 50, 0 and 1 sums to 151, and (249 + 3) / 4 gives 63 for an exact
  // 62.25. At a sum of 399 the result is still 1, so 0% appears only once the whole 400 is
  // reached.
  int64_t sum = 0;
  for (std::size_t i = 1; i <= 4; ++i) sum += progress[i];
  return (400 - sum + 3) / 4;
}

// The same sum as `Remaining`, left unrounded for the bars: a sum of 151 fills 0.6225 of the bar
// while the text beside it reads 63%.
double StandingShare(const std::array<int64_t, 5>& progress) {
  int64_t sum = 0;
  for (std::size_t i = 1; i <= 4; ++i) sum += progress[i];
  return 1.0 - static_cast<double>(sum) / 400.0;
}

}  // namespace

// The panel passes itself in while its own members are still being constructed, so the constructor
// reads nothing of it but `client`, which comes from its base class.
GroupRaid::GroupRaid(GroupPanel& panel)
    : p_(panel), launcher_(panel.client, PlayerPanelOpener(panel.client)) {}

// Binds the raid's controls and texts. The pages and pops themselves (`dungeonPage_`,
// `stageList_`, `challengePop_` and the like) are nodes of the panel, which the methods below
// reach through `p_`, as they do the raid state in `sceneInfo` and the flags in `guildDots`.
void GroupRaid::Bind(host::Binder& b) {
  b.Tap("HallPage/DungeonBtn", [this](host::Node& tapped) { ShowDungeonPage(&tapped); });
  TapBack(b, "DungeonPage/BackBtn", [this](host::Node&) { HideDungeonPage(); });
  b.Tap("DungeonPage/HelpBtn", [this](host::Node&) { ShowDungeonHelp(); });
  b.Tap("DungeonPage/AddBtn", [this](host::Node&) { ShowDungeonExtension(); });
  b.Tap("DungeonPage/RecordBtn", [this](host::Node&) { ShowDungeonRecordPop(); });
  b.Tap("DungeonPage/AwardsBtn", [this](host::Node& tapped) { ShowDungeonAwardsPop(&tapped); });
  title_ = b.Require<host::Text>("DungeonPage/Title");
  challengeLine_ = b.Require<host::Text>("DungeonPage/ChallengeLine");
  awardsDot_ = b.Require("DungeonPage/AwardsBtn/Dot");
  preciousPercent_ = b.Require<host::Text>("DungeonPage/Precious/Percent");
  preciousBar_ = b.Require<host::Image>("DungeonPage/Precious/Bar");
  preciousLeft_ = b.Require<host::Text>("DungeonPage/Precious/Left");
  teamDot_ = b.Require("DungeonPage/Precious/PreAwardsBtn/Dot");
  b.Tap("DungeonPage/Precious/PreAwardsBtn", [this](host::Node&) { ShowPreAwardsPage(1); });
  for (int64_t camp = 1; camp <= 4; ++camp) {
    const std::string at = "DungeonPage/Precious/Camp" + Num(camp) + "/";
    const auto i = static_cast<std::size_t>(camp);
    campShowcase_[i] = b.Require(at + "Showcase");
    campIcon_[i] = b.Require<host::Image>(at + "Icon");
    campBar_[i] = b.Require<host::Image>(at + "Bar");
    b.Tap(at + "Btn", [this, camp](host::Node&) {
      // Progress is read at the tap, not at binding, so one handler serves both cases: a camp at
      // 99 still opens the challenge, and at 100 the same button leads to its prize pool.
      if (p_.sceneInfo.progress[static_cast<std::size_t>(camp)] < 100)
        ShowChallengePop(camp);
      else
        ShowPreAwardsPage(camp);
    });
  }

  b.Tap(
      "ChallengePop/Bg", [this](host::Node&) { HideChallengePop(); }, host::ClickKind::Back);
  challengeIcon_ = b.Require<host::Image>("ChallengePop/Window/Icon");
  challengeBar_ = b.Require<host::Image>("ChallengePop/Window/Bar");
  challengePercent_ = b.Require<host::Text>("ChallengePop/Window/Percent");
  challengeItems_ = b.Require<host::Text>("ChallengePop/Window/Items");
  challengeTip_ = b.Require<host::Text>("ChallengePop/Window/Tip");
  challengeExp_ = b.Require<host::Text>("ChallengePop/Window/Exp");
  challengeCount_ = b.Require<host::Text>("ChallengePop/Window/Count");
  b.Tap("ChallengePop/Window/FormationBtn",
        [this](host::Node&) { AuxExPanelOnOpenBattleFormation(p_.client); });
  b.Tap("ChallengePop/Window/ChallengeBtn", [this](host::Node&) {
    const int64_t camp = challengeCamp;
    DateTable now = getnow(p_.client);
    // The hour is tested before the count, so nobody is led to buy a challenge while the raid is
    // closed. 9:59 is refused and 10:00 passes; the day's end needs no test, since the hour starts
    // again at 0.
    if (now.hour < kOpensAt) {
      p_.client.overlay().Toast("公會副本在每日10點~24點內開啟");
      return;
    }
    // The challenge pop stays open under the purchase, which is why `RequestBuyCount` rewrites its
    // count line when a purchase succeeds.
    if (p_.sceneInfo.count <= 0) return ShowDungeonExtension();
    HideChallengePop();
    RequestSceneFight(camp);
  });

  b.Tap(
      "RecordPop/Bg", [this](host::Node&) { HideDungeonRecordPop(); }, host::ClickKind::Back);
  recordList_ = b.Require("RecordPop/Window/List");
  recordRank_ = b.Require<host::Text>("RecordPop/Window/Own/Rank");
  recordCount_ = b.Require<host::Text>("RecordPop/Window/Own/Count");
  recordHarm_ = b.Require<host::Text>("RecordPop/Window/Own/Harm");

  b.Tap(
      "ExtensionPop/Bg", [this](host::Node&) { HideExtensionPop(); }, host::ClickKind::Back);
  b.Tap("ExtensionPop/Window/CancelBtn", [this](host::Node&) { HideExtensionPop(); });
  extensionOk_ = b.Tap("ExtensionPop/Window/OkBtn", [this](host::Node&) { RequestBuyCount(); });
  extensionText_ = b.Require<host::Text>("ExtensionPop/Window/Text");
  extensionPrice_ = b.Require<host::Text>("ExtensionPop/Window/Price");

  // The prize pools and the stage-clear awards.
  TapBack(b, "PreAwardsPage/BackBtn", [this](host::Node&) { HidePreAwardsPage(); });
  preList_ = b.Require("PreAwardsPage/List");
  preSelect_ = b.Require("PreAwardsPage/Select");
  takeBtn_ = b.Require("PreAwardsPage/TakeBtn");
  // The strip must exist before the loop below adds its tabs. A tap on a tab goes to
  // `SetPreSelect`, while the strip's own callback for showing a tab is `FlushPreTabs`.
  preTabs_.emplace(p_.host.log, p_.host.resources, "prize pool camp is erro :", TabStrip::Shared::Inner,
                   TabStrip::Names::AsLaidOut);
  for (int64_t camp = 1; camp <= 4; ++camp) {
    const std::string at = "PreAwardsPage/Tabs/Tab" + Num(camp);
    const auto i = static_cast<std::size_t>(camp);
    tabDot_[i] = b.Require(at + "/Dot");
    tabButton_[i] = b.Tap(
        at, [this, camp](host::Node&) { SetPreSelect(camp); }, host::ClickKind::Tab);
    preTabs_->Add({.name = Num(camp), .button = tabButton_[i], .show = [this, camp] { FlushPreTabs(camp); }});
  }
  b.Tap(
      "DungeonAwardsPop/Bg", [this](host::Node&) { HideDungeonAwardsPop(); }, host::ClickKind::Back);
  awardsTitle_ = b.Require<host::Text>("DungeonAwardsPop/Window/Title");
  awardsList_ = b.Require("DungeonAwardsPop/Window/List");
}

// ---- The state ----

const GuildraidRow* GroupRaid::Stage() const {
  // Looked up afresh by the scene number at each call, so the row follows as soon as `TakeScene`
  // stores a new stage. It can be null, and the callers test for that.
  return p_.client.Get<Parser>().Records().Rows().Guildraid(p_.sceneInfo.scene);
}

// Replaces the raid state as a whole and orders the damage rows from highest to lowest, because
// the record pop takes a member's rank from his position. The stable sort leaves equal damage in
// the server's order: 300, 500, 300 becomes 500, 300, 300 with ranks 1, 2 and 3. A new reply has
// to pass through here before dots or pages are drawn from it.
void GroupRaid::TakeScene(const protocol::GuildScene& scene) {
  p_.sceneInfo = scene;
  std::stable_sort(
      p_.sceneInfo.roles.begin(), p_.sceneInfo.roles.end(),
      [](const protocol::GuildDamage& a, const protocol::GuildDamage& b) { return a.harm > b.harm; });
}

// Decides whether `FightingEvent` goes on to ask for the stage-clear status.
bool GroupRaid::AllBeaten() const {
  for (std::size_t i = 1; i <= 4; ++i)
    if (p_.sceneInfo.progress[i] != 100) return false;
  return true;
}

void GroupRaid::SetChallengeLine() { SetText(challengeLine_, "挑戰次數 " + Num(p_.sceneInfo.count)); }

// ---- The stage list ----

void GroupRaid::ShowDungeonPage(host::Node* tapped) {
  // Only a tap on the hall's button brings a node. Coming back from the camps or refreshing passes
  // none, and then a list already built is refreshed instead of being rebuilt and scrolled to the
  // current stage.
  const bool built = tapped != nullptr;
  p_.ShowMainPage(GroupPanel::Page::Dungeon);
  SetShown(p_.stageList_, true);
  SetShown(p_.preciousPage_, false);
  SetShown(p_.preAwardsPage_, false);
  SetShown(p_.dungeonPage_, true);
  // Fills the page from the stored state first, so that it shows something before the reply
  // arrives.
  p_.FillRaidLines(nowtime(p_.client));
  SetChallengeLine();
  SetShown(awardsDot_, p_.guildDots.passAwards);
  // `FightingEvent` reads the scene through this same guard, so its read also counts as busy here.
  // The page then stays as filled above and no second request goes out.
  if (isDungeonInfo.Busy()) return;
  isDungeonInfo.Send(
      p_.client.Get<Network>(), protocol::RequestGroupSceneInfo{},
      [this, built](const protocol::GroupSceneInfoReply& r) {
        // A refusal leaves the stored scene untouched and lets the panel read its state again and
        // choose the page to show.
        if (!r.result.empty()) {
          p_.client.overlay().Toast(r.result);
          p_.RequestCurState();
          return;
        }
        TakeScene(r.scene);
        SetChallengeLine();
        // The reset line names the stage to come by the new state at once, not a tick later.
        p_.FillRaidLines(nowtime(p_.client));
        if (const GuildraidRow* row = Stage()) SetText(title_, EscapeRichText(row->name));
        // Must come after `TakeScene` and before the list is drawn: the current stage's cell takes
        // its button dot from `guildDots.fightingAwards`, which is computed here.
        FlushDungeonRedPoint();
        host::Node* list = p_.stageList_.get();
        if (!list) return;
        if (built || !stagesBuilt_) {
          // The result is kept, so a list that could not be built is tried again at the next
          // showing, even without a tap. The jump below uses the index from 0: scene 7 goes to
          // cell 6, and scene 0 is held at cell 0 instead of -1.
          stagesBuilt_ = p_.host.scene.StartScrollView(
              *list, p_.dungeonItem_,
              [this](host::Node& cell, int index) { SetDungeonItem(cell, static_cast<std::size_t>(index)); },
              static_cast<int>(GameConst::maxGroupScene));
          // The current stage's cell at the top of the view.
          SomeAidTools{p_.client}.JumpToDataIndex(list, std::max<int64_t>(p_.sceneInfo.scene - 1, 0), 0.4,
                                                  0.5);
        } else {
          p_.host.scene.FreshScrollView(*list);
        }
      });
}

// Sets each part shown or hidden in every case, so a cell drawn earlier for another stage keeps
// nothing of it. With scene 3, stages 1 and 2 show name, description and 0% left; stage 3 adds the
// bar, percentage and button; stage 4 onwards shows the lock and the name alone.
void GroupRaid::SetDungeonItem(host::Node& cell, std::size_t index) {
  const int64_t stage = static_cast<int64_t>(index) + 1;
  const GuildraidRow* row = p_.client.Get<Parser>().Records().Rows().Guildraid(stage);
  const std::string name = row ? EscapeRichText(row->name) : std::string();
  const std::string des = row ? EscapeRichText(row->des) : std::string();
  const int64_t current = p_.sceneInfo.scene;
  const bool passed = stage < current, here = stage == current;
  SetCellText(cell, "Title", passed || here ? name + " " + des : name);
  ShowCellPart(cell, "Lock", stage > current);
  ShowCellPart(cell, "Bar", here);
  ShowCellPart(cell, "Percent", here);
  ShowCellPart(cell, "Left", passed || here);
  ShowCellPart(cell, "Btn", here);
  if (passed) SetCellText(cell, "Left", "剩余血量: 0%");
  // The remaining parts exist for the current stage alone, since `progress` describes no other
  // stage.
  if (!here) return;
  const std::string left = Num(Remaining(p_.sceneInfo.progress)) + "%";
  SetCellText(cell, "Percent", left);
  SetCellText(cell, "Left", "剩余血量: " + left);
  if (host::Image* bar = ImageAt(cell, "Bar"))
    bar->fillAmount = std::clamp(StandingShare(p_.sceneInfo.progress), 0.0, 1.0);
  ShowCellPart(cell, "Btn/Dot", p_.guildDots.fightingAwards);
  if (host::Node* button = cell.FindChild("Btn"); button && p_.behaviour_)
    p_.behaviour_->BindTap(*button, [this](host::Node&) { ShowPreciousPage(); });
}

// ---- The camps ----

void GroupRaid::ShowPreciousPage() {
  // Swaps the stage list for the four camps inside the same dungeon page. `HideDungeonPage` later
  // tells the two apart by whether the stage list is shown. Nothing is requested: all of it is
  // drawn from the stored scene and flags, so callers with a new reply store it and flush the dots
  // first.
  SetShown(p_.stageList_, false);
  SetShown(p_.preciousPage_, true);
  const std::string left = Num(Remaining(p_.sceneInfo.progress)) + "%";
  SetText(preciousPercent_, left);
  SetText(preciousLeft_, "剩余血量: " + left);
  Fill(preciousBar_, StandingShare(p_.sceneInfo.progress));
  const GuildraidRow* row = Stage();
  for (std::size_t camp = 1; camp <= 4; ++camp) {
    // The bars show what still stands: progress 30 leaves the camp's bar at 0.7.
    Fill(campBar_[camp], 1.0 - static_cast<double>(p_.sceneInfo.progress[camp]) / 100.0);
    SetSprite(campIcon_[camp], p_.campPictures_[camp]);
    host::Node* showcase = campShowcase_[camp].get();
    // Camps count from 1 and `secthero` from 0. A row with fewer than four heroes leaves the later
    // camps without a new model instead of reading past its end.
    if (row && showcase && camp <= row->secthero.size())
      p_.ShowHeroPrefab(row->secthero[camp - 1], *showcase, kBossScale);
  }
  SetShown(teamDot_, p_.guildDots.teamAwards);
}

void GroupRaid::ShowChallengePop(int64_t camp) {
  // The camp indexes `progress` and the camp pictures below, both of which use [1] to [4], so
  // another value is logged and leaves the pop closed.
  if (camp < 1 || camp > 4) return error(p_.host.log, "ShowChallengePop error,camp:" + Num(camp));
  // Kept for the challenge button, whose handler is bound once and reads the camp from here when
  // it is tapped.
  challengeCamp = camp;
  const int64_t done = p_.sceneInfo.progress[static_cast<std::size_t>(camp)];
  Fill(challengeBar_, 1.0 - static_cast<double>(done) / 100.0);
  SetText(challengePercent_, Num(100 - done) + "%");
  SetSprite(challengeIcon_, p_.campPictures_[static_cast<std::size_t>(camp)]);
  if (const GuildraidRow* row = Stage()) {
    // A bound missing from the row reads as 0, so a short `reward1` still gives a text; with 20
    // and 40 in it the line is "20~40".
    const auto at = [row](std::size_t i) { return i < row->reward1.size() ? row->reward1[i] : 0; };
    SetText(challengeItems_, Num(at(0)) + "~" + Num(at(1)));
    SetText(challengeTip_, Num(row->reward2) + "）");
    SetText(challengeExp_, Num(row->reward5) + "公會經驗");
  }
  SetText(challengeCount_, "挑戰次數: " + Num(p_.sceneInfo.count));
  SetShown(p_.challengePop_, true);
}

void GroupRaid::HideChallengePop() { SetShown(p_.challengePop_, false); }

// ---- The fight ----

host::Json GroupRaid::RewriteLives(host::Json reply) const {
  // The battle player credits the awards as the battle closes, reading their ids as numbers: an id the
  // server wrote as its decimal text ("10") is given as the number, so that it is not lost.
  if (reply.is_object() && reply.contains("awards") && reply["awards"].is_array())
    for (host::Json& award : reply["awards"])
      if (award.is_object() && award.contains("id") && award["id"].is_string())
        if (const auto id = protocol::TextId(award["id"].get<std::string>())) award["id"] = *id;
  // Points into `reply`, which is this method's own copy, so writing through it changes what is
  // returned and not the caller's reply.
  host::Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
  if (!data) return reply;
  // The battle may come as JSON text or as an object. It is edited as an object either way and put
  // back in the form it had, so the battle player receives the shape the server sent.
  const bool asText = data->is_string();
  std::optional<host::Json> battle;
  if (asText) {
    battle = host::ParseJson(data->get<std::string>());
  } else if (data->is_object()) {
    battle = *data;
  }
  // No battle in it: the player refuses it as it came.
  if (!battle || !battle->is_object()) return reply;
  const GuildraidRow* row = Stage();
  for (const char* side : {"left", "right"}) {
    if (!battle->contains(side) || !(*battle)[side].is_array()) continue;
    for (host::Json& unit : (*battle)[side]) {
      if (!unit.is_object()) continue;
      // Order matters: `life` takes the server's `maxlife` before the right side's `maxlife` is
      // replaced by the stage row's hp. A right unit sent with maxlife 4000 on a stage of hp 10000
      // thus starts at 4000 of 10000, while left units start at full life. Without a stage row the
      // right side also starts full.
      if (unit.contains("maxlife")) unit["life"] = unit["maxlife"];
      if (std::string_view(side) == "right" && row) {
        const double hp = row->hp;
        // A whole hp is stored as an integer, 5000 and not 5000.0; only a fractional one such as
        // 5000.5 stays a floating-point number.
        if (hp == static_cast<double>(static_cast<int64_t>(hp)))
          unit["maxlife"] = static_cast<int64_t>(hp);
        else
          unit["maxlife"] = hp;
      }
    }
  }
  *data = asText ? host::Json(host::DumpJson(*battle)) : *battle;
  return reply;
}

void GroupRaid::RequestSceneFight(int64_t camp) {
  // Besides being sent, the camp indexes `campNames` at the launch, so it must be 1 to 4.
  if (camp < 1 || camp > 4) return error(p_.host.log, "RequestSceneFight error,camp:" + Num(camp));
  isFight.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneFight{.index = camp},
               [this, camp](const protocol::GroupSceneFightReply& r) {
                 if (!r.result.empty()) {
                   p_.client.overlay().Toast(r.result);
                   p_.RequestCurState();
                   return;
                 }
                 // Counted down at once so the stored number is right during the battle; the scene
                 // read by `FightingEvent` replaces it afterwards.
                 p_.sceneInfo.count -= 1;
                 const int64_t gems = protocol::GemsAmong(r.awards, GameConst::n_gem);
                 // Only reports the gems. They are not added to the player here, because the
                 // battle player credits the awards and they would count twice.
                 if (gems > 0) p_.host.sdk.OnTDReward(static_cast<double>(gems), "公會挑戰獲得");
                 const std::string lord = p_.client.Get<GameUser>().GetLordName();
                 // `RewriteLives` has to run before the scene is read again, since it takes the hp
                 // from the stage still stored, the one being fought. The background cycles
                 // through 1 to 5: scene 5 gives 5, scene 6 gives 1 and scene 12 gives 2. Both
                 // hooks lead to `FightingEvent`, which reads the result from the server.
                 launcher_.Launch(RewriteLives(r.reply),
                                  {.type = BattleType::GroupBattle,
                                   .names = BattleNames{lord, std::string(GroupPanel::campNames[camp])},
                                   .reread = [this] { FightingEvent(); },
                                   .onExit = [this] { FightingEvent(); },
                                   .background = static_cast<int>((p_.sceneInfo.scene - 1) % 5 + 1)});
               });
}

void GroupRaid::FightingEvent() {
  // After a battle the scene is read again, and the steps follow their dependencies: the state is
  // stored, the dots are computed from it, and then the camps page draws both.
  isDungeonInfo.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneInfo{},
                     [this](const protocol::GroupSceneInfoReply& r) {
                       if (!r.result.empty()) {
                         p_.client.overlay().Toast(r.result);
                         p_.RequestCurState();
                         return;
                       }
                       TakeScene(r.scene);
                       SetChallengeLine();
                       FlushDungeonRedPoint();
                       ShowPreciousPage();
                       // The last camp's fall is what can make stage-clear awards available, so
                       // the second request is sent only when all four stand at 100.
                       if (!AllBeaten()) return;
                       isOver.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneOver{},
                                   [this](const protocol::GroupSceneOverReply& o) {
                                     // A reply without the list keeps the earlier `sceneOver` and
                                     // its dot, instead of being taken for an empty list.
                                     if (o.missing) {
                                       error(p_.host.log, "RequestGroupSceneOver error,no status");
                                       return;
                                     }
                                     sceneOver = std::set<int64_t>(o.status.begin(), o.status.end());
                                     FlushPassAwardsRedPoint();
                                   });
                     });
}

// ---- The records and the help ----

void GroupRaid::ShowDungeonRecordPop() {
  SetShown(p_.recordPop_, true);
  const std::string& lord = p_.client.Get<GameUser>().GetLordName();
  const auto& roles = p_.sceneInfo.roles;
  // The player's own row is found by lord name, and its position from 0 plus 1 is the rank, which
  // relies on the order made by `TakeScene`.
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (roles[i].name == lord) {
      SetText(recordRank_, Num(static_cast<int64_t>(i) + 1));
      SetText(recordCount_, Num(roles[i].count));
      SetText(recordHarm_, ConvertNum(static_cast<double>(roles[i].harm)));
      break;
    }
  if (host::Node* list = recordList_.get())
    p_.host.scene.StartScrollView(
        *list, p_.recordItem_,
        [this](host::Node& cell, int index) { SetRecordItem(cell, static_cast<std::size_t>(index)); },
        static_cast<int>(roles.size()));
}

void GroupRaid::SetRecordItem(host::Node& cell, std::size_t index) {
  const auto& roles = p_.sceneInfo.roles;
  // Cells read the stored roles when they are drawn, not when the list was started. A scene read
  // in between can hold fewer rows, and an index beyond them is left alone.
  if (index >= roles.size()) return;
  const protocol::GuildDamage& d = roles[index];
  SetCellText(cell, "Rank", Num(static_cast<int64_t>(index) + 1));
  // A member's name is free text, so markup characters in it are escaped to show as they were
  // typed.
  SetCellText(cell, "Name", EscapeRichText(d.name));
  SetCellText(cell, "Count", Num(d.count));
  SetCellText(cell, "Harm", ConvertNum(static_cast<double>(d.harm)));
  SetCellSprite(cell, "Icon", p_.HeadPic(d.icon));
  SetCellSprite(cell, "Frame", p_.FramePic(d.icon));
}

void GroupRaid::HideDungeonRecordPop() { SetShown(p_.recordPop_, false); }

void GroupRaid::ShowDungeonHelp() {
  const auto rules = p_.client.Get<Parser>().GetRules(1);
  // A missing rules row or a missing text both end as no value, which is handed on as such and not
  // as an empty text.
  const auto text = rules ? rules->String("guildraid") : std::nullopt;
  AuxExPanelShowHelpPage(p_.client, "公會副本", text ? std::optional<std::string_view>(*text) : std::nullopt);
}

// ---- Extra challenges ----

int64_t GroupRaid::ExtensionPrice() const { return kExtensionStep * (p_.sceneInfo.buyCount + 1); }

void GroupRaid::ShowDungeonExtension() {
  const int64_t vip = p_.client.Get<GameUser>().GetVipLevel();
  const Parser& parser = p_.client.Get<Parser>();
  const auto row = parser.GetVip(vip);
  // A level without a row or without this column allows no purchases. With 3 allowed, the pop
  // opens at 0, 1 and 2 purchases made; at 3 the player is pointed to the next level instead.
  const int64_t allowed = row ? row->Int("guildraid").value_or(0) : 0;
  if (p_.sceneInfo.buyCount < allowed) return ShowExtensionPop();
  const auto next = parser.Table(TableId::Vip).Find(vip + 1);
  // No higher level to name: the day's purchases are simply used up.
  if (!next) {
    p_.client.overlay().Toast("今日購買次數已達上限");
    return;
  }
  AuxExPanelShowExtensionPage(p_.client,
                              "主公，會員達到" + Num(vip + 1) + "級可將購買公會副本額外挑戰次數提升至" +
                                  Num(next->Int("guildraid").value_or(0)) + "次，是否前往充值提升會員等級？");
}

void GroupRaid::ShowExtensionPop() {
  // The price grows with the day's purchases: 600 for the first, 1200 for the second, and 1800
  // when `buyCount` is 2.
  const int64_t price = ExtensionPrice();
  SetText(extensionPrice_, Num(price));
  SetText(extensionText_, "挑戰次數: " + Num(p_.sceneInfo.count));
  // Having exactly the price is enough. The button's look and its taps are set at each opening, so
  // one disabled earlier works again once the gems suffice.
  const bool able = price <= p_.client.Get<GameUser>().GetGem();
  if (host::Node* ok = extensionOk_.get()) GrayAndCancelClick(p_.host.scene, *ok, !able, able);
  SetShown(p_.extensionPop_, true);
}

void GroupRaid::HideExtensionPop() { SetShown(p_.extensionPop_, false); }

void GroupRaid::RequestBuyCount() {
  // Tested before hiding, so a tap during a running purchase leaves the pop as it is.
  if (isBuy.Busy()) return;
  HideExtensionPop();
  isBuy.Send(p_.client.Get<Network>(), protocol::RequestGroupSceneBuyCount{},
             [this](const protocol::GroupSceneBuyCountReply& r) {
               if (!r.result.empty()) {
                 p_.client.overlay().Toast(r.result);
                 return;
               }
               // The reply brings no new scene, so both counts are advanced here: `buyCount`
               // raises the next price and `count` gives the challenge. A refusal returns above
               // and changes neither.
               p_.sceneInfo.buyCount += 1;
               p_.sceneInfo.count += 1;
               // Deducts the amount the server reports, not the price shown in the pop.
               p_.client.Get<GameUser>().AddGem(-r.gem);
               p_.host.sdk.OnTDPurchase("購買公會副本挑戰次數", 1, static_cast<double>(r.gem));
               SetChallengeLine();
               if (Shown(p_.challengePop_)) SetText(challengeCount_, "挑戰次數: " + Num(p_.sceneInfo.count));
               // A first challenge after none can change the fighting flag, so it is computed
               // before the list is refreshed, whose current cell draws its dot from it.
               FlushFightingRedPoint();
               if (p_.lastPage == GroupPanel::Page::Dungeon && Shown(p_.stageList_) && stagesBuilt_)
                 if (host::Node* list = p_.stageList_.get()) p_.host.scene.FreshScrollView(*list);
             });
}

// ---- Leaving ----

void GroupRaid::HideDungeonPage() {
  // Back works in two steps: from the stage list it leaves the raid through the panel's state
  // read, from the camps it returns to the stage list.
  if (Shown(p_.stageList_)) return p_.RequestCurState();
  ShowDungeonPage();
}

// ---- The dots ----

void GroupRaid::FlushDungeonRedPoint() {
  // Computes the scene's flags in place, then shows them on the prize pool tabs and the team dot,
  // and last folds them into the hall's dot. The stored scene must already be the new one.
  SetSceneDots(p_.guildDots, p_.sceneInfo);
  for (std::size_t camp = 1; camp <= 4; ++camp) SetShown(tabDot_[camp], p_.guildDots.teamTab[camp]);
  SetShown(teamDot_, p_.guildDots.teamAwards);
  DungeonRedToSend();
}

void GroupRaid::FlushFightingRedPoint() {
  const bool was = p_.guildDots.fightingAwards;
  // Works on a copy because `SetSceneDots` writes the other scene flags too. Only the fighting
  // flag is taken over, so no other flag changes here without its dot being redrawn.
  GuildDots fresh = p_.guildDots;
  SetSceneDots(fresh, p_.sceneInfo);
  if (fresh.fightingAwards == was) return;
  p_.guildDots.fightingAwards = fresh.fightingAwards;
  DungeonRedToSend();
}

void GroupRaid::FlushPassAwardsRedPoint() {
  // `PassAwardsDot` wants a vector, so the set is copied out. The flag depends on the scene as
  // well as on this status, so both must be current.
  const std::vector<int64_t> status(sceneOver.begin(), sceneOver.end());
  const bool on = PassAwardsDot(p_.sceneInfo, status);
  if (on == p_.guildDots.passAwards) return;
  p_.guildDots.passAwards = on;
  SetShown(awardsDot_, on);
  DungeonRedToSend();
}

void GroupRaid::DungeonRedToSend() {
  const bool was = p_.guildDots.dungeon;
  // The last step of each flush above: the raid's flags are folded into one `dungeon` flag, and
  // only a change in it reaches the hall's dot and the panel's "Group" dot. A flag changed without
  // coming through here would leave both out of date.
  FoldDungeon(p_.guildDots);
  if (p_.guildDots.dungeon == was) return;
  SetShown(p_.hall_.dungeonDot, p_.guildDots.dungeon);
  p_.FlushGroupDot();
}

// ---- The screen's refresh and the tutorial ----

void GroupRaid::Refresh() {
  if (p_.lastPage != GroupPanel::Page::Dungeon) return;
  // The prize pool is tested first because it ends the refresh: its open tab is shown again and
  // nothing else is redrawn. Otherwise the camps or the stage list are drawn, and an open awards
  // pop is filled again after them.
  if (preTab && Shown(p_.preAwardsPage_)) return ShowPreAwardsPage(*preTab);
  if (Shown(p_.preciousPage_))
    ShowPreciousPage();
  else
    ShowDungeonPage();
  if (Shown(p_.awardsPop_)) ShowDungeonAwardsPop();
}

// Closes the raid's four pops. The prize pool is a page, not a pop, and stays as it is.
void GroupRaid::HidePops() {
  HideChallengePop();
  HideDungeonRecordPop();
  HideExtensionPop();
  HideDungeonAwardsPop();
}

}  // namespace client
