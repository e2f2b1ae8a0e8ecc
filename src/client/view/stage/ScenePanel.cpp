// The idle stage screen.
#include "client/view/stage/ScenePanel.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/protocols/Counts.h"
#include "client/protocols/Stage.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/events/Open.h"
#include "client/view/home/Open.h"
#include "client/view/pve/Open.h"
#include "host/Services.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

constexpr const char* kPopups[] = {"task", "box", "through", "saodang", "guaji"};
// An empty ref is passed over, so callers can fill labels without checking each one first.
void Set(host::Ref<host::Text>& t, std::string_view text) {
  if (t) t->text = std::string(text);
}
void SetText(host::Node* n, std::string_view text) {
  if (!n) return;
  if (auto* t = n->Get<host::Text>()) t->text = std::string(text);
}
void Show(host::Node* n, bool on) {
  if (n) n->SetActive(on);
}
std::string Num(int64_t v) { return std::to_string(v); }

// A flat list of id, count pairs.
std::vector<AwardBean> Pairs(const ConfigValue& list) {
  std::vector<AwardBean> out;
  // Testing i + 1 leaves out an unpaired last entry: a list of five numbers gives two pairs and
  // the fifth is ignored.
  for (std::size_t i = 0; i + 1 < list.Size(); i += 2) {
    auto id = list.At(i).Int();
    auto count = list.At(i + 1).Int();
    if (id && count) out.push_back(AwardBean{0, *id, *count});
  }
  return out;
}

// A whole, non-negative number of the push, or nothing with the error line naming the field.
std::optional<int64_t> Gain(host::LogSink& log, const host::Json& push, std::string_view field) {
  const host::Json* v = host::Field(push, field);
  const auto n = host::AsInt(v);
  // Zero is a valid gain; a missing, unreadable or negative value goes on to the error line.
  if (n && *n >= 0) return n;
  error(log,
        "NotifySceneEvent error," + std::string(field) + ":" + (v ? host::DumpJson(*v) : std::string("nil")));
  return std::nullopt;
}

}  // namespace

ScenePanel::ScenePanel(Client& c)
    : PlainScreen(c, "Scene"),
      tasks_(*this, c),
      buttons_(*this, c),
      battle_(c, PlainScreen::host),
      chat_(*this, c),
      admire_(*this, c),
      // The power as it was at the showing; gold and gems follow their changes.
      bar_(c,
           {{.item = CurrencyBar::kPower, .path = "ui/topbg/powerbg/num", .redraws = false},
            {.item = CurrencyBar::kGold, .path = "ui/topbg/coinbg01/num", .floats = true},
            {.item = CurrencyBar::kGem, .path = "ui/topbg/gembg/num", .floats = true}},
           TopBarActions(c, [](const host::Text& t) { return t.node().localPosition; })) {
  // Level-ups are heard from construction on, before Awake has bound a node, so OnLordLevelUp has
  // to check for itself what it may touch.
  ListenFromLoad();
}

void ScenePanel::ListenFromLoad() {
  // Tells Awake that the level-up listener already stands. The constructor sets it through this
  // method and OnDestroy clears it again, so a rebuilt panel listens once and not twice.
  moduleListening_ = true;
  host.hub.Listen<LordLevelUp>(moduleListeners_, [this](const LordLevelUp& e) { OnLordLevelUp(e.newLevel); });
}

// ---- lifecycle ----

void ScenePanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  if (!moduleListening_) ListenFromLoad();
  host::Binder b(root);
  bar_.Bind(b, "ui/topbg/gembtn", "ui/topbg/goldbtn");
  expBar_ = b.Require<host::Slider>("ui/topbg/levelbg");
  level_ = b.Require<host::Text>("ui/topbg/levelbg/lv");
  hourGold_ = b.Require<host::Text>("ui/topbg/coinbg02/num");
  hourExp_ = b.Require<host::Text>("ui/topbg/expbg/num");
  title_ = b.Require<host::Text>("ui/title/text");
  coming_ = b.Require<host::Text>("ui/comingtime");
  b.Tap("ui/challengebtn", [this](host::Node&) { OnChallengeBtn(); });
  energyIcon_ = b.Require<host::Image>("ui/challengebtn/icon");
  b.Tap("ui/saodangbtn", [this](host::Node&) { OnSaoDangBtn(); });
  b.Tap("ui/sceneboxbtn", [this](host::Node&) { OnSceneBoxBtn(); });
  b.Tap("ui/chatbg/guajibtn", [this](host::Node&) { OnGuaJiBtn(); });
  hint1_ = b.Require("ui/chatbg/guajibtn/tishitexiao01");
  hint2_ = b.Require("ui/chatbg/guajibtn/tishitexiao02");
  task_ = b.Require("ui/task");
  box_ = b.Require("ui/box");
  through_ = b.Require("ui/through");
  saodang_ = b.Require("ui/saodang");
  guaji_ = b.Require("ui/guaji");

  b.Tap("ui/through/meng", [this](host::Node&) { OnCloseThroughtPanel(); });
  b.Tap("ui/through/formationbtn", [this](host::Node&) { OnFormationBtn(); });
  b.Tap("ui/through/startbtn", [this](host::Node&) { OnStartBattleBtn(); });
  guaqia_ = b.Require<host::Text>("ui/through/guaqia");
  bossPower_ = b.Require<host::Text>("ui/through/power/num");
  grid_ = b.Require("ui/through/grid");

  b.Tap("ui/saodang/meng", [this](host::Node&) { OnCloseSaoDangPanel(); });
  sweepBtn_ = b.Tap("ui/saodang/sweepbtn", [this](host::Node&) { OnSweepBtn(); });
  chargeBtn_ = b.Tap("ui/saodang/chargebtn", [this](host::Node&) { OnSweepChargeBtn(); });
  chargeText_ = b.Require<host::Text>("ui/saodang/chargebtn/Text");
  sweepContent_ = b.Require<host::Text>("ui/saodang/content");
  sweepTip_ = b.Require<host::Text>("ui/saodang/tip");
  // Kept because OnSaoDangBtn moves the button to the middle when the charge button is hidden, and
  // needs the old place to put it back.
  if (sweepBtn_) sweepBtnRest_ = sweepBtn_->localPosition;

  reportTitle_ = b.Require<host::Text>("ui/guaji/title");
  reportTip_ = b.Require<host::Text>("ui/guaji/tip");
  reportList_ = b.Require("ui/guaji/Scroller/ScrCtrl");
  b.Require<host::ScrollView>("ui/guaji/Scroller/ScrCtrl");
  b.Tap("ui/guaji/btn", [this](host::Node&) { OnCloseGuaJiPanel(); });

  boxTitle_ = b.Require<host::Text>("ui/box/tip/Text");
  boxContent_ = b.Require("ui/box/Content");
  b.Tap("ui/box/btn", [this](host::Node&) { OnBoxOkBtn(); });

  battle_.Bind(b);
  tasks_.Bind(b);
  buttons_.Bind(b);
  chat_.Bind(b, host.resources.LoadAssetFromBundle("scene", "chatItem"));
  admire_.Bind(b);

  // Both prefabs, the chat item above and this report row, have to be taken from the "scene"
  // bundle before it is unloaded at the end of Awake.
  reportRow_ = host.resources.LoadAssetFromBundle("scene", "guajiitem");
  ShowHintEffects(client.Get<GameUser>().GetLordLevel() >= LevelLimit::Horoscope);
  host.resources.UnloadAssetBundle("scene");
}

// Starts one showing. shown_ goes up before anything is asked, since replies are dropped while it
// is false; then the leftovers of the last showing are cleared, the top bar is filled and the
// parts are enabled. The stage request goes out last, and its reply reaches OnSceneInfo.
void ScenePanel::OnEnable() {
  PlainScreen::OnEnable();
  shown_ = true;
  ListenWhileShown();
  HidePopups();
  battle_.HideBanners();  // a banner of an idle battle cut off by the hiding
  FillTopBar();
  battle_.Reset();
  BattleSceneEnterFromScene(client);
  chat_.OnEnable();
  buttons_.OnEnable();
  tasks_.OnEnable();
  // An offline report still open when the screen was hidden shows again.
  if (showOffline_) ShowOfflineAwards();
  // Without a logged-in role there is no stage to ask for.
  if (!client.Get<GameUser>().HasState()) return;
  AskSceneInfo();
}

void ScenePanel::AskSceneInfo() {
  // Each request takes a new number and only the reply to the latest one counts. If the screen is
  // hidden and shown again while request 1 is out, request 2 raises showing_ to 2 and the late
  // reply 1 is ignored, though shown_ is true again.
  const uint64_t showing = ++showing_;
  client.Get<Network>().RpcCall(protocol::RequestSceneInfo{},
                                [this, showing](const protocol::SceneInfoReply& reply) {
                                  if (!shown_ || showing != showing_)
                                    return;  // a reply of an earlier showing
                                  OnSceneInfo(reply);
                                });
}

// Guards the taps that read record_. On false the caller must stop at once: its own handler is
// kept in afterRecord_, and OnSceneInfo calls it again when the record arrives. A second tap
// replaces the first, so one handler at most is waiting.
bool ScenePanel::HoldsRecord(void (ScenePanel::*tap)()) {
  if (record_) return true;
  // The record was refused or has not come: ask again rather than leave the tap dead.
  if (shown_ && client.Get<GameUser>().HasState()) {
    afterRecord_ = tap;
    AskSceneInfo();
  }
  NewbieExPanelOnTapCannotAct(client);
  return false;
}

void ScenePanel::Start() {
  firstEnter_ = true;
  client.overlay().ShowBottomBtn();
  // OnDestroy leaves this flag set, so a rebuilt panel does not offer the offline report again.
  // NewbieExPanelCreate is reached on both paths: ShowOfflineAwards calls it when there is nothing
  // to report, and OnCloseGuaJiPanel calls it when the report is closed.
  if (!offlineOffered_) {
    offlineOffered_ = true;
    ShowOfflineAwards();
  } else {
    NewbieExPanelCreate(client);
  }
  tasks_.Start();
  // Also left set by OnDestroy, so the broadcast goes out once in the life of this object, after
  // the tasks have started.
  if (!redPointsInitialised_) {
    redPointsInitialised_ = true;
    host.hub.Broadcast(kInitRedPoint);
  }
  buttons_.Start();
  chat_.Start();
  admire_.Start();
}

void ScenePanel::OnDisable() {
  shown_ = false;
  // The record belongs to one showing and is asked for anew at the next. lastScene_ is kept, so
  // pushes and speed-up replies that arrive while the screen is hidden can still name the stage.
  record_.reset();
  // A tap still waiting for its record must not open its window at some later showing.
  afterRecord_ = nullptr;
  ticks_.reset();
  countdown_ = -1;
  playing_ = false;
  // An offline report keeps its kind, because showOffline_ makes OnEnable open it again; a
  // speed-up report is not reopened, and its awards are in the bag already.
  if (report_ == ReportKind::SpeedUp) report_ = ReportKind::None;
  reportViews_.clear();
  sceneBoxAwards.reset();
  BattleSceneExitFromScene(client);
  tasks_.OnDisable();
  buttons_.OnDisable();
  PlainScreen::OnDisable();
}

void ScenePanel::OnDestroy() {
  tasks_.OnDestroy();
  buttons_.OnDestroy();
  chat_.OnDestroy();
  admire_.OnDestroy();
  firstEnter_ = false;
  // Renewing the lifetime ends the level-up listener, so the flag is cleared with it; otherwise
  // the next Awake would believe the listener still stands.
  moduleListeners_.Renew();
  moduleListening_ = false;
}

void ScenePanel::ListenWhileShown() {
  auto& hub = host.hub;
  // These listeners last as long as the showing, which is why OnEnable has to register them each
  // time. The level-up listener is kept apart in moduleListeners_, because it must also work while
  // the screen is hidden.
  const host::Lifetime& life = whileEnabled();
  bar_.OnEnable(life);
  hub.Listen<ChangeLordExp>(life, [this](const ChangeLordExp& e) { SetExpBar(e.newExp); });
  hub.Listen<CloseTip01Panel>(life, [this](const CloseTip01Panel& e) {
    // Only the answer to the speed-up's own question.
    if (speedUpAsk_ == 0 || e.opening != speedUpAsk_) return;
    // 0 means that no question is open. Clearing the number before the answer is handled lets one
    // question be answered once.
    speedUpAsk_ = 0;
    OnCloseTip01Panel(e.okPressed, e.userdata);
  });
  hub.ListenEmpty(kGlobalTimerStep, life, [this] { OnTimerStep(); });
  hub.Listen<SceneEnergySynchronize>(life, [this](const SceneEnergySynchronize& e) {
    const auto energy = host::AsInt(&e.energy.get());
    // Without a record there is nowhere to store the energy, and nothing is lost: the reply that
    // creates the record brings its own energy value.
    if (!record_) return;
    if (!energy) {
      error(host.log, "Scene_Energy_Synchronize error,energy:" + host::DumpJson(e.energy));
      return;
    }
    record_->SaveEnergy(*energy);
    RedrawEnergy();
  });
  battle_.Listen(life, [this] { OnIdleBattleEnd(); });
  hub.Listen<InvokeNewbieGuide>(life, [this](const InvokeNewbieGuide&) { HidePopups(); });
}

void ScenePanel::HidePopups() {
  for (host::NodeRef* p : {&task_, &box_, &through_, &saodang_, &guaji_}) Show(p->get(), false);
  (void)kPopups;
}

void ScenePanel::FillTopBar() {
  const GameUser& user = client.Get<GameUser>();
  bar_.Fill();
  SetExpBar(user.role.exp);
  Set(level_, "等級:" + Num(user.GetLordLevel()));
  // The hourly rates and the title stay blank until OnSceneInfo has a record, and the countdown
  // line until OnTimerStep writes it, so no text of an earlier showing remains.
  Set(hourGold_, "");
  Set(hourExp_, "");
  Set(title_, "");
  Set(coming_, "");
}

// The bar shows exp as a share of the cost in the row of the current level: 300 of 1200 sets it to
// 0.25. A missing row or cost counts as 0 and leaves the bar empty.
void ScenePanel::SetExpBar(int64_t exp) {
  if (!expBar_) return;
  const auto row = client.Get<Parser>().Table(TableId::Texp).Find(client.Get<GameUser>().GetLordLevel());
  const int64_t cost = row ? row->Int("cost").value_or(0) : 0;
  // At the level cap there is no next level to fill towards.
  expBar_->SetValueWithoutNotify(cost > 0 ? static_cast<double>(exp) / static_cast<double>(cost) : 0);
}

void ScenePanel::RedrawEnergy() {
  if (energyIcon_ && record_) energyIcon_->fillAmount = record_->Fill();
}

void ScenePanel::ShowHintEffects(bool on) {
  Show(hint1_.get(), on);
  Show(hint2_.get(), on);
}

// Twenty stages share one background and the five backgrounds repeat: stages 1 to 20 give 1, stage
// 21 gives 2, stage 100 gives 5 and stage 101 gives 1 again. Stages count from 1, hence the
// subtraction before the division.
int ScenePanel::BackgroundSet(int64_t stage) const { return static_cast<int>(((stage - 1) / 20) % 5 + 1); }

// ---- the stage record ----

void ScenePanel::OnSceneInfo(const protocol::SceneInfoReply& reply) {
  // A non-empty result is a refusal with its message. The method returns before record_ is
  // touched, and a tap kept in afterRecord_ goes on waiting for a later reply.
  if (!reply.result.empty()) {
    client.overlay().Toast(reply.result);
    return;
  }
  // Names the first absent field. The three values are dereferenced further down, so this test has
  // to stay ahead of them.
  const char* missing = !reply.scene        ? "scene"
                        : !reply.energy     ? "energy"
                        : !reply.speedCount ? "speedCount"
                                            : nullptr;
  if (missing) {
    error(host.log, std::string("RequestSceneInfo error,") + missing + " is nil");
    return;
  }
  if (*reply.scene < 1) {
    error(host.log, "RequestSceneInfo error,scene:" + Num(*reply.scene));
    return;
  }
  record_ = SceneStruct::New(*reply.scene, *reply.energy, *reply.speedCount);
  lastScene_ = record_->scene;
  // Setting ticks_ starts the count to the next point of energy afresh from the value just
  // received; OnTimerStep does not count while it is empty.
  ticks_ = 0;
  Set(title_, record_->GetSceneDes());
  if (auto row = client.Get<Parser>().GetRaid(record_->scene)) {
    Set(hourGold_, ConvertNum(row->Number("gold")) + "/時");
    Set(hourExp_, ConvertNum(row->Number("exp")) + "/時");
  }
  RedrawEnergy();
  BattleSceneSetBackground(client, BackgroundSet(record_->scene));
  // Runs last, because the kept tap reads the record and finds the screen already updated. The
  // exchange empties afterRecord_ before the call, so the tap runs once, and its HoldsRecord check
  // now passes at once.
  if (auto tap = std::exchange(afterRecord_, nullptr)) (this->*tap)();
}

void ScenePanel::OnTimerStep() {
  // The countdown stops at 0 and shows 0 until the next push, also after a battle longer than `cd`.
  if (countdown_ > 0) --countdown_;
  // OnDisable sets the countdown to -1, which leaves the label alone until a push brings a value.
  // During a battle the number goes on falling unseen, so the text resumes at the right place
  // afterwards.
  if (!playing_ && countdown_ >= 0) Set(coming_, "部隊戰斗搜索中..." + Num(countdown_));
  if (record_ && ticks_) {
    // The count goes up before the test, so the sixtieth step after the record arrived adds one
    // energy and starts again at 0.
    if (++*ticks_ >= 60) {
      ticks_ = 0;
      record_->AddOneEnergy();
      RedrawEnergy();
    }
  }
}

void ScenePanel::OnLordLevelUp(int64_t newLevel) {
  // Done for a hidden screen too, because besides this line only Awake sets the hints. Root() is
  // tested since a level-up can come before the nodes are bound or after they are gone.
  if (Root() && newLevel == LevelLimit::Horoscope) ShowHintEffects(true);
  // A hidden screen needs no new label: FillTopBar writes the current level at the next showing.
  if (!shown_) return;
  buttons_.OnLordLevelUp(newLevel);
  Set(level_, "等級" + Num(newLevel));
}

// ---- pushed idle battles ----

void ScenePanel::OnListenBattle(const host::Json& push) {
  if (!push.is_object()) {
    error(host.log, "NotifySceneEvent error,the push is not an object");
    return;
  }
  // Gains and rewards are booked first, for a hidden screen as well; countdown and battle follow
  // only while it is shown. The fields are judged one by one, so a bad gold value is logged and
  // the exp is still added.
  GameUser& user = client.Get<GameUser>();
  if (auto gold = Gain(host.log, push, "gold")) user.AddGold(*gold);
  if (auto exp = Gain(host.log, push, "exp")) user.AddLordExp(*exp);
  const host::Json* rewards = host::Field(push, "rewards");
  if (!host::isNull(rewards) && !rewards->is_array()) {
    error(host.log, "NotifySceneEvent error,rewards is not a list");
  } else if (rewards) {
    const AwardBeans beans = AwardBeans::New(rewards);
    user.CollectAwards(beans);
    if (const int64_t gems = GemsOf(beans.list); gems > 0)
      host.sdk.OnTDReward(static_cast<double>(gems),
                          FillPattern("副本掛機(關卡:%s)獲得", {Num(record_ ? record_->scene : lastScene_)}));
  }
  if (!shown_) return;
  // Comes before the playing_ check, so a push that arrives during a battle still restarts the
  // countdown. A row without "cd" leaves the running value as it is.
  if (record_)
    if (auto row = client.Get<Parser>().GetRaid(record_->scene))
      countdown_ = row->Int("cd").value_or(countdown_);
  // One idle battle plays at a time. A push that arrives meanwhile has had its gains booked above;
  // its battle is dropped, not queued.
  if (playing_) return;
  const host::Json* data = host::Field(push, "data");
  const bool text = data && data->is_string();
  // An empty string is a push without a battle and ends quietly, while a missing field or another
  // type is logged below.
  if (text && data->get_ref<const std::string&>().empty()) return;
  if (!text) {
    error(host.log, "NotifySceneEvent error,data:" +
                        (data ? host::DumpJson(*data).substr(0, 128) : std::string("nil")));
    return;
  }
  auto named =
      AddNamesToBattleData(host.log, client.Get<Parser>().Rows(), data->get_ref<const std::string&>());
  if (!named) return;  // not a report: its line is written, and no battle plays
  // The push is const and a new report text has to go in, so the player gets a copy. Its rewards
  // are taken out, having been booked above.
  host::Json battle = push;
  battle.erase("rewards");
  battle["data"] = std::move(*named);
  // Set before the request: if the end event arrived during the call, setting it afterwards would
  // leave playing_ true and block the battles of later pushes.
  playing_ = true;
  Set(coming_, "");
  if (!BattleSceneRequestBattle(client, battle, BattleType::SceneBattle, [] {})) {
    playing_ = false;
    error(host.log, "NotifySceneEvent error,the battle cannot be played");
  }
}

// Frees the way for the next pushed battle. The label stays blank until the next timer step writes
// the countdown again.
void ScenePanel::OnIdleBattleEnd() {
  playing_ = false;
  Set(coming_, "");
}

int64_t ScenePanel::GemsOf(const std::vector<AwardBean>& awards) {
  int64_t gems = 0;
  for (const AwardBean& a : awards)
    if (a.id == GameConst::n_gem) protocol::AddCountTo(gems, a.count);
  return gems;
}

// The same sum for finished views, where a null entry is skipped.
int64_t ScenePanel::GemsOf(const std::vector<ViewPtr>& views) {
  int64_t gems = 0;
  for (const ViewPtr& v : views)
    if (v && v->id == GameConst::n_gem) protocol::AddCountTo(gems, v->count);
  return gems;
}

}  // namespace client

namespace client {

// ---- boss challenge ----

void ScenePanel::OnChallengeBtn() {
  // On the first tap without a record this handler ends here and is called again by OnSceneInfo,
  // so record_ can be read freely below.
  if (!HoldsRecord(&ScenePanel::OnChallengeBtn)) return;
  Show(through_.get(), true);
  Set(guaqia_, FillPattern("第%d關", {Num(record_->scene)}));
  auto row = client.Get<Parser>().GetRaid(record_->scene);
  Set(bossPower_, row ? ConvertNum(row->Number("power")) : std::string());
  std::vector<AwardBean> drops;
  // Joins the columns reward1 to reward5 in that order. Without a row for the stage the loop does
  // not run, and the window opens with no power and no drops.
  for (int k = 1; row && k <= 5; ++k) {
    auto part = Pairs(row->Array("reward" + std::to_string(k)));
    drops.insert(drops.end(), part.begin(), part.end());
  }
  if (host::Node* grid = grid_.get()) {
    // A stage with more drops than cells shows the first ones the grid holds.
    const std::vector<ViewPtr> views = AwardsView::Factor(client, drops);
    // Goes over all the cells, not just the filled ones, so that cells left on by a stage with
    // more drops are switched off again.
    for (std::size_t i = 0; i < grid->childCount(); ++i) {
      host::Node* cell = grid->GetChild(i);
      cell->SetActive(i < views.size());
      if (i < views.size()) FillCell(*cell, *views[i], Num(views[i]->count));
    }
  }
  NewbieExPanelOnClickMaskThrough(client);
}

void ScenePanel::OnCloseThroughtPanel() { Show(through_.get(), false); }

void ScenePanel::OnFormationBtn() { host.hub.Broadcast(OpenBattleFormation{}); }

void ScenePanel::OnStartBattleBtn() {
  if (!record_) return;
  // Copied now, because record_ may be reset or replaced before the reply arrives; the reply must
  // be booked for the stage that was fought.
  const int64_t stage = record_->scene;
  // The 0 asks for the boss challenge; OnSweepBtn sends the same request with 1.
  challenge_.Send(client.Get<Network>(), protocol::RequestSceneFight{0},
                  [this, stage](const protocol::SceneFightReply& r) {
                    if (!r.result.empty()) {
                      error(host.log, "result:" + r.result);
                      client.overlay().Toast(r.result);
                      return;
                    }
                    if (r.finalawardsBad) {
                      error(host.log, "RequestSceneFight error,finalawards is not a list");
                      return;
                    }
                    const host::Json* data = host::Field(r.reply, "data");
                    const bool text = data && data->is_string();
                    // A text that carries the battle-error phrase is treated like no report at
                    // all. The handler then leaves with a toast before any award, task or window.
                    if (!text || data->get_ref<const std::string&>().empty() ||
                        data->get_ref<const std::string&>().find("戰斗發生錯誤") != std::string::npos) {
                      error(host.log, "RequestSceneFight error,data:" +
                                          (data ? host::DumpJson(*data).substr(0, 128) : "nil"));
                      client.overlay().Toast("戰斗服務器維護中！");
                      return;
                    }
                    GameUser& user = client.Get<GameUser>();
                    const Parser& parser = client.Get<Parser>();
                    // Stays empty when the stage has no row or its boss no hero entry; the names
                    // are then added without a boss name.
                    std::optional<std::string> boss;
                    if (auto row = parser.GetRaid(stage))
                      if (auto hero = parser.Rows().GetHero(row->Int("boss").value_or(0))) boss = hero->name;
                    auto named =
                        AddNamesToBattleData(host.log, parser.Rows(), data->get_ref<const std::string&>(),
                                             user.GetLordName(), boss, user.GetLordName());
                    if (!named) {
                      client.overlay().Toast("戰斗服務器維護中！");
                      return;
                    }
                    host::Json reply = r.reply;
                    reply["data"] = std::move(*named);
                    const bool win = r.win == 1;
                    // The progress sent is one above the stage won: a win at stage 12 sends 13. A
                    // defeat sends nothing.
                    if (win) host.hub.Broadcast(UpdateCarnivalProgress{1, stage + 1});
                    const std::string task = "副本挑戰_" + Num(stage);
                    host.sdk.OnTDBeginTask(task);
                    if (win)
                      host.sdk.OnTDCompleteTask(task);
                    else
                      host.sdk.OnTDFailedTask(task, "副本挑戰失敗！");
                    if (win) HoroscopePanelTriggerNewItem(client, stage);
                    const AwardBeans chest = AwardBeans::New(&r.finalawards.get());
                    // The chest is credited here, when the reply arrives, and not when the player
                    // closes the box that shows it later.
                    user.CollectAwards(chest);
                    const AwardBeans awards = AwardBeans::New(&r.awards.get());
                    if (const int64_t gems = GemsOf(awards.list); gems > 0)
                      host.sdk.OnTDReward(static_cast<double>(gems),
                                          FillPattern("副本關卡(關卡:%s)挑戰獲得", {Num(stage)}));
                    if (const int64_t gems = GemsOf(chest.list); gems > 0)
                      host.sdk.OnTDReward(static_cast<double>(gems),
                                          FillPattern("副本關卡(關卡:%s)寶箱獲得", {Num(stage)}));
                    PlayerPanelCreate(
                        client, std::move(reply), BattleType::NormalBattle,
                        [this, stage, list = chest.list] {
                          // The callback holds its own copy of the chest list, since the one in
                          // the reply handler ends with that handler. Without chest awards no box
                          // opens.
                          if (list.empty()) return;
                          // Remembered for OnBoxOkBtn, which opens the award page from it. The
                          // preview by OnSceneBoxBtn does not set it, and that is how the OK
                          // button tells a won chest from a preview.
                          sceneBoxAwards = list;
                          ShowBoxAwards(list, FillPattern("%d關通關獎勵", {Num(stage)}));
                        },
                        BackgroundSet(stage));
                    NewbieExPanelOnClickMaskThrough(client);
                  });
}

// ---- sweep ----

void ScenePanel::OnSaoDangBtn() {
  Show(saodang_.get(), true);
  Set(sweepContent_,
      "掃蕩將掉落金幣、突破石、鉆石、覺醒功能及陣型升級相關道具等("
      "200關后掉落覺醒相關道具，250關后掉落陣型升級相關道具)"
      "\n\n<color=red>掃蕩賊寇和挑戰共用挑戰時間，掃蕩失敗不損失挑戰時間</color>\n");
  const int64_t vip = client.Get<GameUser>().GetVipLevel();
  // There are three tiers: VIP 0 to 2 drops once, 3 to 5 twice, 6 and above three times. The
  // charge button names the next tier, so VIP 4 reads of level 6, and at the top it is hidden and
  // the sweep button takes the middle.
  const bool top = vip >= 6;
  Set(sweepTip_, vip < 3 ? "當前會員等級1倍掉落" : !top ? "當前會員等級2倍掉落" : "當前會員等級3倍掉落");
  Set(chargeText_, vip < 3 ? "會員3為2倍掉落" : "會員6為3倍掉落");
  Show(chargeBtn_.get(), !top);
  if (sweepBtn_)
    sweepBtn_->localPosition = top ? host::Vec3{0, sweepBtnRest_.y, sweepBtnRest_.z} : sweepBtnRest_;
}

void ScenePanel::OnCloseSaoDangPanel() { Show(saodang_.get(), false); }

void ScenePanel::OnSweepChargeBtn() {
  Show(saodang_.get(), false);
  ChargeExPanelCreate(client);
}

void ScenePanel::OnSweepBtn() {
  Network& net = client.Get<Network>();
  sweep_.Send(net, protocol::RequestSceneFight{1}, [this](const protocol::SceneFightReply& r) {
    if (!r.result.empty()) {
      error(host.log, "result:" + r.result);
      client.overlay().Toast(r.result);
      return;
    }
    if (!r.hasData || r.finalawardsBad) {
      error(host.log, std::string("RequestSceneFight error,") +
                          (r.hasData ? "finalawards is not a list" : "data is nil"));
      return;
    }
    // The window closes on success only; after a refusal it stays open, so the player can try
    // again.
    Show(saodang_.get(), false);
    if (const int64_t gems = GemsOf(AwardBeans::New(&r.awards.get()).list); gems > 0)
      host.sdk.OnTDReward(static_cast<double>(gems), "副本掃蕩獲得");
    const GameUser& user = client.Get<GameUser>();
    // If the names cannot be added, the copy keeps the report data as it came and is handed to the
    // player all the same.
    host::Json reply = r.reply;
    if (auto named = AddNamesToBattleData(host.log, client.Get<Parser>().Rows(), host::Field(r.reply, "data"),
                                          user.GetLordName(), "防御者", user.GetLordName()))
      reply["data"] = std::move(*named);
    // The callback is empty because a sweep, unlike a challenge, has no chest box to show
    // afterwards.
    PlayerPanelCreate(client, std::move(reply), BattleType::NormalBattle, [] {});
  });
}

// ---- speed-up ----

void ScenePanel::OnGuaJiBtn() {
  if (!client.Get<LevelLimit>().Judge("HangUpSpeed")) return;
  if (!HoldsRecord(&ScenePanel::OnGuaJiBtn)) return;
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const int64_t vip = user.GetVipLevel();
  auto vipRow = parser.GetVip(vip);
  if (!vipRow) return;
  const int64_t allowed = vipRow->Int("speedup").value_or(0);
  // Only a count above the allowance is an error. With 3 allowed and 3 used the question still
  // opens and shows 0/3; OnCloseTip01Panel then refuses the OK with a toast.
  if (record_->speedCount > allowed) {
    error(host.log, "OnGuaJiBtn error,speedCount:" + Num(record_->speedCount) + " max:" + Num(allowed) +
                        " vip:" + Num(vip));
    return;
  }
  // The text names how many more speed-ups the next VIP level would give: with 2 now and 3 at the
  // next level it says 1. At the highest level next equals allowed, and it says 0.
  int64_t next = allowed;
  if (vip != GameConst::maxVip)
    if (auto nextRow = parser.GetVip(vip + 1)) next = nextRow->Int("speedup").value_or(allowed);
  // With no row for one more speed-up there is no price to show.
  const auto cost = parser.Table(TableId::Addtime).Find(record_->speedCount + 1);
  const std::string price = cost && cost->Int("cost") ? Num(*cost->Int("cost")) : "-";
  std::string text = "是否消耗<color=red>" + price + "鉆石</color>掛機加速2小時?\n";
  text += FillPattern("(當前會員%d級,掛機加速剩余<color=red>%d/%d</color>次,下級可額外購買%d次)\n",
                      {Num(vip), Num(allowed - record_->speedCount), Num(allowed), Num(next - allowed)});
  text += "<color=red>掛機加速能消除60分鐘挑戰冷卻時間</color>";
  // The overlay's confirm box, as the event "Open_Tip01_Panel" opens it; its number tells its answer.
  speedUpAsk_ =
      AuxExPanelOnOpenTip01Panel(client, OpenTip01Panel{"掛機加速", text, std::string(kSpeedUpTag)});
  NewbieExPanelOnClickMaskThrough(client);
}

void ScenePanel::OnCloseTip01Panel(bool okPressed, const DialogUserdata& userdata) {
  if (!okPressed || userdata != DialogUserdata(std::string(kSpeedUpTag))) return;
  // Busy() keeps a second confirmation from sending another request while the first is unanswered.
  if (!record_ || speedUp_.Busy()) return;
  const Parser& parser = client.Get<Parser>();
  auto vipRow = parser.GetVip(client.Get<GameUser>().GetVipLevel());
  if (!vipRow) return;
  // The allowance must lie above the count here: with 3 allowed, a count of 2 goes through and a
  // count of 3 is refused.
  if (vipRow->Int("speedup").value_or(0) <= record_->speedCount) {
    client.overlay().Toast("請提升VIP等級獲得更多加速次數");
    return;
  }
  if (!parser.GetAddTime(record_->speedCount + 1)) return;  // no price for it: nothing is sent
  Network& net = client.Get<Network>();
  speedUp_.Send(net, protocol::RequestSceneFast{}, [this](const protocol::SceneFastReply& r) {
    if (!r.result.empty()) {
      error(host.log, "result:" + r.result);
      client.overlay().Toast(r.result);
      return;
    }
    if (!r.energy || !r.gem) {
      error(host.log,
            std::string("RequestSceneFast error,") + (!r.energy ? "energy" : "gem") + " is not a number");
      return;
    }
    host.hub.Broadcast(kFlushMissions);
    // The screen may have been hidden since the request, with the record gone. Energy is then
    // skipped, but the gems and awards below are booked in any case.
    if (record_) {
      record_->SaveEnergy(*r.energy);
      RedrawEnergy();
    }
    GameUser& user = client.Get<GameUser>();
    // The reply gives the price as a positive number, hence the minus sign.
    user.AddGem(-*r.gem);
    host.sdk.OnTDPurchase("副本掛機加速花費", 1, static_cast<double>(*r.gem));
    std::vector<ViewPtr> views = AwardsView::Factor(client, &r.awards.get(), true);
    // Bagging the awards and counting the gems both have to come before the views are moved into
    // OpenReport.
    AwardsView::IntoBag(views);
    if (const int64_t gems = GemsOf(views); gems > 0)
      host.sdk.OnTDReward(static_cast<double>(gems), "副本掛機加速獲得");
    const int64_t stage = record_ ? record_->scene : lastScene_;
    // The reply counts ordinary and special events apart, and the text wants the total first: 10
    // ordinary and 2 special read as 12 events, 2 of them special.
    const int64_t event = r.event.value_or(0), special = r.special.value_or(0);
    std::string tip = "您加速巡邏了<color=red>2小時</color>\n";
    tip += FillPattern(
        "在地圖<color=red>第%d關</color>完成<color=red>%d</color>次事件，其中<color=red>%d</"
        "color>次為特殊事件",
        {Num(stage), Num(event + special), Num(special)});
    OpenReport(ReportKind::SpeedUp, kSpeedUpTitle, std::move(tip), std::move(views));
    // Raised after a successful reply only. The next question takes its price and the remaining
    // number from this count.
    if (record_) ++record_->speedCount;
  });
}

// ---- the report window ----

void ScenePanel::ShowOfflineAwards() {
  GameUser& user = client.Get<GameUser>();
  const OfflineAwardStruct& off = user.offlineAwards;
  // A report needs both time away and at least one event, ordinary or boss.
  if (off.period <= 0 || off.events + off.boss <= 0) {
    // Nothing to report; gains the first login took back are given again at once.
    if (!showOffline_) {
      // Booked here because no report opens whose closing would do it; OnCloseGuaJiPanel adds the
      // same two sums for a report that was shown. With showOffline_ set they still wait for that
      // closing and are left alone.
      if (off.exp != 0) user.AddLordExp(off.exp);
      if (off.gold != 0) user.AddGold(off.gold);
    }
    NewbieExPanelCreate(client);
    return;
  }
  // Marks exp and gold as still owed. While it is set, OnEnable opens the report again; closing
  // the report pays the sums and clears it.
  showOffline_ = true;
  std::string tip = "您離線了<color=red>" + ConvertTime(static_cast<double>(off.period)) + "</color>\n";
  tip += FillPattern("在地圖<color=red>第%s關</color>完成%d次事件,其中<color=red>%d</color>次為特殊事件",
                     {Num(off.scene), Num(off.events + off.boss), Num(off.boss)});
  const Parser& parser = client.Get<Parser>();
  const int64_t vip = user.GetVipLevel();
  if (vip < parser.GetMaxVip())
    if (auto row = parser.GetVip(vip); row && off.period > row->Int("time").value_or(0))
      tip += "<color=red>（提升會員等級可增加離線收益時間）</color>";
  std::vector<AwardBean> list{{0, GameConst::n_gold, off.gold}, {0, GameConst::n_lordExp, off.exp}};
  for (const OfflineAward& a : off.awards) list.push_back({0, a.id, a.count});
  OpenReport(ReportKind::Offline, kOfflineTitle, std::move(tip), AwardsView::Factor(client, list, true));
}

void ScenePanel::OpenReport(ReportKind kind, std::string_view title, std::string tip,
                            std::vector<ViewPtr> views) {
  // Kind and views must be stored before the list starts, because FillReportRow reads both for
  // each row it is asked to fill.
  report_ = kind;
  reportViews_ = std::move(views);
  Show(guaji_.get(), true);
  Set(reportTitle_, title);
  Set(reportTip_, tip);
  if (!reportList_ || !reportRow_) return;
  const int n = static_cast<int>(reportViews_.size());
  // Four cells go in a row, rounded up: 8 views need 2 rows and 9 need 3. No views is a case of
  // its own, since the formula would give 1 for it.
  host.scene.StartScrollView(
      *reportList_, reportRow_, [this](host::Node& row, int i) { FillReportRow(row, i); },
      n > 0 ? (n - 1) / 4 + 1 : 0);
}

void ScenePanel::FillReportRow(host::Node& row, int index) {
  for (std::size_t c = 0; c < row.childCount() && c < 4; ++c) {
    host::Node* cell = row.GetChild(c);
    // Turns row and cell into a place in the flat list: cell 1 of row 2 shows view 9. Cells past
    // the end are switched off, because a row may have been filled with more before.
    const std::size_t k = 4 * static_cast<std::size_t>(index) + c;
    cell->SetActive(k < reportViews_.size());
    if (k >= reportViews_.size()) continue;
    View& v = *reportViews_[k];
    // A speed-up report leaves the wording to the view. An offline report shortens from 100000
    // upwards and cuts the rest off: 99999 stays whole and 123456 becomes 12萬.
    std::string count = Num(v.count);
    if (report_ == ReportKind::SpeedUp)
      count = v.GetCount();
    else if (v.count >= 100000)
      count = Num(v.count / 10000) + "萬";
    FillCell(*cell, v, count);
  }
}

void ScenePanel::OnCloseGuaJiPanel() {
  Show(guaji_.get(), false);
  // Exp and gold of the offline time are paid at this closing. user.offlineAwards keeps its
  // numbers, so clearing showOffline_ is what stops the report from opening again and paying
  // twice.
  if (report_ == ReportKind::Offline && showOffline_) {
    GameUser& user = client.Get<GameUser>();
    user.AddLordExp(user.offlineAwards.exp);
    user.AddGold(user.offlineAwards.gold);
    showOffline_ = false;
  }
  report_ = ReportKind::None;
  reportViews_.clear();
  NewbieExPanelCreate(client);
}

// ---- award cells, the award popup and the chest preview ----

void ScenePanel::FillCell(host::Node& cell, View& view, const std::string& count) {
  // Shared by the drop grid, the report rows and the award box; parts a cell lacks are skipped.
  // The id is copied for the tap handler, which can outlive the view, as the report views are
  // cleared on closing.
  const int64_t id = view.id;
  cell.name = Num(id);
  SetText(cell.Find("name"), view.GetName());
  SetText(cell.Find("num"), count);
  if (host::Node* frame = cell.FindChild("frame"))
    if (auto* img = frame->Get<host::Image>()) img->sprite = view.GetFrame();
  // The picture lies inside the mask node, which is why the mask is hidden by its alpha below:
  // switching the node off would take the picture with it.
  if (host::Node* pic = cell.Find("mask/pic"))
    if (auto* img = pic->Get<host::Image>()) img->sprite = view.GetPic();
  // The fragment mask is drawn for fragments only.
  if (host::Node* mask = cell.FindChild("mask"))
    if (auto* img = mask->Get<host::Image>()) img->color.a = view.IsChip() ? 255 : 0;
  if (host::Node* root = Root())
    if (auto* behaviour = root->Get<host::PanelBehaviour>())
      behaviour->BindTap(cell, [this, id](host::Node&) { AuxExPanelShowItemDetails(client, id); });
}

void ScenePanel::ShowBoxAwards(const std::vector<AwardBean>& awards, std::string_view title) {
  if (awards.empty()) return;
  host::Node* content = boxContent_.get();
  // The first child is the pattern for further cells, so without one nothing can be shown, and the
  // box stays closed.
  if (!content || content->childCount() == 0) return;
  const std::vector<ViewPtr> views = AwardsView::Factor(client, awards);
  Show(box_.get(), true);
  Set(boxTitle_, title);
  // Cells are added and not removed: with 2 cells and 5 awards three copies are made, and a later
  // call with 3 awards reuses them and hides the last two.
  while (content->childCount() < views.size()) {
    host::Node& copy = host.scene.Instantiate(*content->GetChild(0), content);
    copy.localScale = {1, 1, 1};
  }
  for (std::size_t k = 0; k < content->childCount(); ++k) {
    host::Node* cell = content->GetChild(k);
    cell->SetActive(k < views.size());
    if (k < views.size()) FillCell(*cell, *views[k], Num(views[k]->count));
  }
}

void ScenePanel::OnBoxOkBtn() {
  Show(box_.get(), false);
  // Only a chest won in a battle has set this list; after a preview the button just closes the
  // box. The reset afterwards keeps the next preview from opening the page of an old chest.
  if (sceneBoxAwards && !sceneBoxAwards->empty()) OpenAwardPage(*sceneBoxAwards, "副本寶箱");
  sceneBoxAwards.reset();
}

void ScenePanel::OnSceneBoxBtn() {
  if (!record_) return;
  const ConfigTable& raid = client.Get<Parser>().Table(TableId::Raid);
  // Looks for the nearest chest from the current stage upwards: at stage 12, with the next chest
  // at 15, it previews stage 15. The first stage number without a row ends the search, and then
  // the error is written.
  for (int64_t stage = record_->scene;; ++stage) {
    auto row = raid.Find(stage);
    if (!row) break;
    auto chest = Pairs(row->Array("chest"));
    if (chest.empty()) continue;
    ShowBoxAwards(chest, FillPattern("%d關通關獎勵", {Num(stage)}));
    return;
  }
  error(host.log, "OnSceneBoxBtn error,info is nil");
}

void ScenePanel::OpenAwardPage(const std::vector<AwardBean>& awards, std::string_view title) {
  AuxExPanelShowPropPage(client, AwardsView::Factor(client, awards), std::string(title), "", "");
}

}  // namespace client
