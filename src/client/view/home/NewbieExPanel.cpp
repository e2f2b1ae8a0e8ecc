// The tutorial.
#include "client/view/home/NewbieExPanel.h"

#include <array>
#include <cmath>
#include <utility>

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Home.h"
#include "client/view/artifacts/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/gear/Open.h"
#include "client/view/guild/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/ExpeditionPanel.h"
#include "client/view/home/LordUpExPanel.h"
#include "client/view/home/MainPanel.h"
#include "client/view/mine/Open.h"
#include "client/view/pve/Open.h"
#include "client/view/pvp/Open.h"
#include "client/view/stage/Open.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

using Opener = void (*)(Client&);

// The screen each segment opens first, by the step's `panel`. Keys without a screen stop the tutorial:
// "robarea" and "crossserver" name screens no one defines, and the battle player opens only with a
// fight reply.
struct PanelEntry {
  std::string_view key;
  Opener open;
};
constexpr std::array<PanelEntry, 18> kPanels{{
    {"scene", [](Client& c) { ScenePanelCreate(c); }},
    {"lotto", [](Client& c) { LottoPanelCreate(c); }},
    {"formation", [](Client& c) { FormationPanelCreate(c); }},
    {"expedition", [](Client& c) { c.Get<ExpeditionPanel>().Create(); }},
    {"arena", [](Client& c) { ArenaPanelCreate(c); }},
    {"fireraid", [](Client& c) { FireraidPanelCreate(c); }},
    {"treasureraid", [](Client& c) { TreasureraidPanelCreate(c); }},
    {"main", [](Client& c) { c.Get<MainPanel>().Create(); }},
    {"chain", [](Client& c) { ChainPanelCreate(c); }},
    {"group", [](Client& c) { GroupPanelCreate(c); }},
    {"dailyscene", [](Client& c) { DailyscenePanelCreate(c); }},
    {"horoscope", [](Client& c) { HoroscopePanelCreate(c); }},
    {"robarea", nullptr},
    {"fashion", [](Client& c) { FashionPanelCreate(c); }},
    {"runescene", [](Client& c) { RunescenePanelCreate(c); }},
    {"crossserver", nullptr},
    {"artifact", [](Client& c) { ArtifactPanelCreate(c); }},
    {"player", nullptr},
}};

// Gives nullptr both for a key outside the table and for one listed with no screen, so Create
// handles the two cases with the same error line and return.
Opener FindPanel(std::string_view key) {
  for (const PanelEntry& e : kPanels)
    if (e.key == key) return e.open;
  return nullptr;
}

// What a not-through step does, by its code; 0 (the step never ends) and 7 (it ends) do nothing, and so
// does any code not listed.
struct ActionEntry {
  int64_t code;
  Opener act;
};
// The array size must match the number of rows: a spare slot would be filled with code 0 and a
// null act, which Perform would call if asked for code 0.
constexpr std::array<ActionEntry, 12> kActions{{
    {1, [](Client& c) { FormationPanelNewbieClick(c); }},
    {2, [](Client& c) { ArenaPanelCreate(c); }},
    {3, [](Client& c) { FireraidPanelCreate(c); }},
    {4, [](Client& c) { TreasureraidPanelCreate(c); }},
    {5, [](Client& c) { BattlePanelCreate(c, true); }},
    {6, [](Client& c) { DailyscenePanelCreate(c); }},
    {8, [](Client& c) { RunescenePanelCreate(c); }},
    {9, [](Client& c) { LottoPanelRequestGetFirstHero(c); }},
    {-1, [](Client& c) { FormationPanelOnLevelUpClick(c, 1); }},
    {-2, [](Client& c) { FormationPanelOnLevelUpClick(c, 1); }},
    {-3, [](Client& c) { FormationPanelOnGradeUpClick(c); }},
    {-4, [](Client& c) { EquipStorePanelRequestEquipLevelUp(c, 1, 1); }},
}};

std::string S(int64_t n) { return std::to_string(n); }

}  // namespace

NewbieExPanel::NewbieExPanel(Client& c) : Screen(c, "NewbieEx", StackLayer::Tutorial) {}

// Hands out a reference into the user's role, so an assignment through it changes the current step
// for every later reader at once. The tutorial keeps no copy of its own.
int64_t& NewbieExPanel::newbie() { return client.Get<GameUser>().role.newbie; }

// A row the table lacks comes back with its defaults, and its key of 0 is what makes ShowStepGuide
// refuse to draw it. For a row that exists, the names of bad plain fields collect in one string,
// so several faults give one error line.
NewbieStep NewbieExPanel::ReadStep(int64_t step) {
  NewbieStep s;
  const auto row = client.Get<Parser>().GetNewbie(step);
  if (!row) return s;
  std::string bad;
  auto num = [&](std::string_view field, int64_t& out) {
    if (auto v = row->Int(field))
      out = *v;
    else
      bad += " " + std::string(field);
  };
  auto text = [&](std::string_view field, std::string& out) {
    if (auto v = row->String(field))
      out = *v;
    else
      bad += " " + std::string(field);
  };
  // A position is its count of finite numbers, or nothing drawn.
  auto numbers = [&](std::string_view field, std::size_t count) -> std::optional<std::vector<double>> {
    // The size is tested before the values, and a single infinite or NaN entry rejects the whole
    // list. For a cutout, three numbers or five give the same result as none.
    auto v = row->Get(field).Numbers();
    bool ok = v && v->size() == count;
    if (ok)
      for (double d : *v) ok = ok && std::isfinite(d);
    if (ok) return v;
    error(host.log, "NewbieExPanel: step " + S(step) + " field " + std::string(field) + " is not " +
                        S(static_cast<int64_t>(count)) + " finite numbers; it is not drawn");
    return std::nullopt;
  };
  num("key", s.key);
  num("level", s.level);
  text("panel", s.panel);
  num("onclick", s.onclick);
  num("report", s.report);
  num("nextstep", s.nextstep);
  num("ismask", s.ismask);
  num("isthrough", s.isthrough);
  num("notthroughclick", s.notthroughclick);
  num("isfinger", s.isfinger);
  text("tipcontent", s.tipcontent);
  text("chatcontent", s.chatcontent);
  num("chatpic", s.chatpic);
  if (!bad.empty()) error(host.log, "NewbieExPanel: step " + S(step) + " lacks or mistypes:" + bad);
  // Positions are read just for the parts the step shows. A row without a mask, tip or chat may
  // therefore leave that position blank without causing an error line.
  if (s.ismask == 1)
    if (auto v = numbers("cutout", 4)) s.cutout = host::Rect{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
  if (!s.tipcontent.empty())
    if (auto v = numbers("tippos", 2)) s.tippos = host::Vec2{(*v)[0], (*v)[1]};
  if (!s.chatcontent.empty())
    if (auto v = numbers("chatpos", 2)) s.chatpos = host::Vec2{(*v)[0], (*v)[1]};
  return s;
}

// Reads the whole table on first use and indexes where each level's segment begins. With step
// levels 1, 1, 3, 3, 5 and keys equal to the step numbers, levels becomes 1→1, 3→3, 5→5.
void NewbieExPanel::Init() {
  if (initialised_) return;
  initialised_ = true;
  maxStep = client.Get<Parser>().GetNewbieMaxStep();
  steps_.reserve(static_cast<std::size_t>(maxStep));
  int64_t previous = 0;
  for (int64_t i = 1; i <= maxStep; ++i) {
    steps_.push_back(ReadStep(i));
    const NewbieStep& s = steps_.back();
    // A new segment starts where the level changes. A fall is logged and not indexed, and the
    // contains test keeps the first step of a level that comes back after such a fall.
    if (i == 1 || s.level != previous) {
      if (s.level < previous)
        error(host.log, "NewbieExPanel: step " + S(i) + " level " + S(s.level) + " is below the level " +
                            S(previous) + " before it");
      else if (!levels.contains(s.level))
        levels[s.level] = s.key;
    }
    previous = s.level;
    // Ends as the level of the last step, which is the highest one as long as levels never fall
    // through the table.
    maxLevel = s.level;
  }
}

// Steps count from 1 and the vector from 0. The returned pointer stays valid because steps_ is
// filled once, in Init, and not changed afterwards.
const NewbieStep* NewbieExPanel::Step(int64_t step) {
  Init();
  if (step < 1 || step > maxStep) return nullptr;
  return &steps_[static_cast<std::size_t>(step - 1)];
}

// With segments at levels 1, 5 and 10, a lord of level 5 gets the first step of segment 5, level 6
// gets that of segment 10, and level 11 gets 0. Being const, it cannot run Init, so the index must
// have been built by an earlier call.
int64_t NewbieExPanel::GetLevelStep(int64_t level) const {
  auto it = levels.lower_bound(level);
  return it == levels.end() ? 0 : it->second;
}

// Each early return leaves the overlay closed without scheduling a retry, so the tutorial starts
// only when some later call finds the conditions met. The local step is a reference: assigning to
// it moves the saved step even if the method then returns.
void NewbieExPanel::Create() {
  ++createCalls;
  Init();
  int64_t& step = newbie();
  if (step < 1) step = 1;
  if (step > maxStep) return;
  // A segment already running keeps its overlay; the next one starts when it ends.
  if (openning) return;
  if (client.Get<LordUpExPanel>().IsShowing() || PlayerPanelIsInBattle(client) ||
      BattlePanelIsInMine(client) || client.stage().IsOfflineAwardsShowing())
    return;
  const int64_t level = client.Get<GameUser>().GetLordLevel();
  // The lord is past the last segment, so the tutorial is marked finished. With 40 steps the step
  // becomes 41, which is also reported, and from then on the step > maxStep test above returns
  // early.
  if (level > maxLevel) {
    step = maxStep + 1;
    ReportNewbieStep(step);
    return;
  }
  const NewbieStep* row = Step(step);
  if (!row) return;
  // The saved segment is for a higher level: the step waits unchanged until the lord reaches it.
  if (level < row->level) return;
  if (level > row->level) {
    // The lord outgrew the saved segment: on to the first segment from the lord's level, unreported.
    step = GetLevelStep(level);
    row = Step(step);
    // The segment found may lie above the lord's level. With segments at 1, 5 and 10 and a lord of
    // level 6, the step moves to the first of segment 10 and nothing opens until level 10.
    if (!row || row->level != level) return;
  }
  const Opener open = FindPanel(row->panel);
  if (!open) {
    error(host.log, "NewbieExPanel.Create is error, p is nil, panel:" + row->panel + " step:" + S(step));
    return;
  }
  open(client);
  // The settings popup listens for this event and hides itself, so it does not stay open during
  // the guide.
  host.hub.Broadcast(InvokeNewbieGuide{});
  // Set before the overlay is built, because the tap handlers and CheckHole do nothing while it is
  // false, and a further Create must see that a segment is running.
  openning = true;
  CreatePanel();
}

void NewbieExPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  b.Tap("", [this](host::Node&) { OnClickBg(); });
  mask_ = b.Require("Mask");
  finger_ = b.Require("Mask/finger");
  tip_ = b.Require("Tip");
  tipText_ = b.Require<host::Text>("Tip/Frame/Text");
  chat_ = b.Require("Chat");
  chatText_ = b.Require<host::Text>("Chat/Frame/Text");
  boy_ = b.Require("Chat/boy");
  girl_ = b.Require("Chat/girl");
  helper_ = b.Require("Chat/helper");
  auto& cut = root.Add<host::CutoutMask>();
  cut.mask = host::NodeRef(root.Find("Mask"));
  // Connects a tap in the closed hole to the step's scripted action. Taps on the overlay itself go
  // to OnClickBg through the root binding above.
  cut.onNotThrough = [this] { OnClickMaskNotThrough(); };
  cut_ = host::Ref<host::CutoutMask>(root);
  host.resources.UnloadAssetBundle("newbieex");
}

void NewbieExPanel::OnEnable() { ShowStepGuide(newbie()); }

// The timers belong to whileEnabled(), so their ids are just forgotten here. stallTween_ must
// return to 0, or OnTapCannotAct would take the old wait for a running one and ignore the next
// tap.
void NewbieExPanel::OnDisable() {
  openning = false;
  passTween_ = 0;
  stallTween_ = 0;
}

// Draws a step but does not make it the current one: callers that advance set newbie() first. If
// the two differ, CheckHole returns without looking for a control.
void NewbieExPanel::ShowStepGuide(int64_t step) {
  const NewbieStep* row = Step(step);
  if (!row || row->key == 0) {
    log(host.log, "ShowStepGuide error, info is nil,step:" + S(step));
    return;
  }
  log(host.log, "ShowStepGuide step:" + S(step));
  // A new drawing: the switch of the step before and the wait for a screen are over.
  if (passTween_) host.tween.Kill(passTween_);
  if (stallTween_) host.tween.Kill(stallTween_);
  passTween_ = stallTween_ = 0;
  host::Node* root = Root();
  host::CutoutMask* cut = cut_.get();
  if (!root || !cut) return;
  SetShown(mask_, row->ismask == 1);
  if (row->ismask == 1) {
    // A hole that cannot be read stays closed.
    const host::Rect hole = row->cutout.value_or(host::Rect{});
    // A readable hole glides to its place over kHoleSeconds, while a missing one is set at once to
    // the empty rectangle.
    if (row->cutout)
      host.tween.HoleTo(*root, hole, kHoleSeconds);
    else
      cut->SetHole(hole);
    SetShown(finger_, row->isfinger == 1);
    if (host::Node* f = finger_.get()) f->anchoredPosition = {hole.x, hole.y};
    const bool through = row->isthrough == 1;
    // Pass-through is switched after the hole has had time to arrive, so the new setting does not
    // apply while it is still moving. Only then does the search for a control begin, with no time
    // counted yet.
    passTween_ = host.tween.DelayedCall(kHoleSeconds,
                                        [this, through, step] {
                                          passTween_ = 0;
                                          if (host::CutoutMask* c = cut_.get()) c->SetPassThrough(through);
                                          CheckHole(step, 0);
                                        },
                                        {.owner = &whileEnabled()});
  }
  // Text without a readable position hides the bubble instead of drawing it where the last step
  // left it. The chat below follows the same rule.
  const bool tip = !row->tipcontent.empty() && row->tippos;
  SetShown(tip_, tip);
  if (tip) {
    SetText(tipText_, row->tipcontent);
    if (host::Node* t = tip_.get()) t->anchoredPosition = *row->tippos;
  }
  const bool chat = !row->chatcontent.empty() && row->chatpos;
  SetShown(chat_, chat);
  if (chat) {
    SetText(chatText_, row->chatcontent);
    if (host::Node* c = chat_.get()) c->anchoredPosition = *row->chatpos;
    // A chatpic of 0 shows the helper's picture. Any other value shows the lord, as the boy when
    // the role's sex is 0 and as the girl otherwise.
    const bool lord = row->chatpic != 0;
    const bool boy = client.Get<GameUser>().role.sex == 0;
    SetShown(helper_, !lord);
    SetShown(boy_, lord && boy);
    SetShown(girl_, lord && !boy);
  }
}

// Polls by rescheduling itself: waited runs 0, 0.2, 0.4 and so on, giving about fifty tries before
// the 10 second limit. Finding a control ends the polling for this step.
void NewbieExPanel::CheckHole(int64_t step, double waited) {
  // Only a step that waits for a tap in its hole needs a control there.
  const NewbieStep* row = Step(step);
  host::Node* root = Root();
  if (!openning || !row || !root || row->ismask != 1 || row->onclick != 0 || newbie() != step) return;
  if (host.scene.ControlInHole(*root)) return;
  if (waited >= kStallSeconds) {
    GiveUp("the hole of step " + S(step) + " covered no control to tap for " +
           host::FormatNumber(kStallSeconds) + " s");
    return;
  }
  // The id shares passTween_ with the pass-through delay. One always follows the other, so the
  // single Kill in ShowStepGuide stops whichever is pending.
  passTween_ = host.tween.DelayedCall(kHoleSeconds,
                                      [this, step, waited] {
                                        passTween_ = 0;
                                        CheckHole(step, waited + kHoleSeconds);
                                      },
                                      {.owner = &whileEnabled()});
}

// The first failed tap starts the clock, and further taps do not extend it because stallTween_ is
// already set. Drawing another step kills the timer, and the step comparison at expiry covers a
// step that moved without being drawn.
void NewbieExPanel::OnTapCannotAct() {
  if (!openning || stallTween_) return;
  const int64_t step = newbie();
  const NewbieStep* row = Step(step);
  if (!row || row->ismask != 1 || row->isthrough != 1) return;
  stallTween_ =
      host.tween.DelayedCall(kStallSeconds,
                             [this, step] {
                               stallTween_ = 0;
                               if (openning && newbie() == step)
                                 GiveUp("the tap step " + S(step) + " waits for could not act within " +
                                        host::FormatNumber(kStallSeconds) + " s");
                             },
                             {.owner = &whileEnabled()});
}

// Keeps openning true, so the segment still counts as running. The next ShowStepGuide kills the
// timer set here; without such a call the overlay would remain up with nothing drawn, which is why
// the wait is limited.
void NewbieExPanel::WaitEmpty() {
  SetShown(mask_, false);
  SetShown(tip_, false);
  SetShown(chat_, false);
  if (stallTween_) host.tween.Kill(stallTween_);
  const int64_t step = newbie();
  stallTween_ = host.tween.DelayedCall(
      kStallSeconds,
      [this, step] {
        stallTween_ = 0;
        GiveUp("no screen reported step " + S(step) + " within " + host::FormatNumber(kStallSeconds) + " s");
      },
      {.owner = &whileEnabled()});
}

// The saved step is not touched and ClosePanel clears openning, so a later Create can start from
// the same step.
void NewbieExPanel::GiveUp(std::string_view why) {
  error(host.log, "NewbieExPanel: " + std::string(why) + "; the tutorial closes and resumes at step " +
                      S(newbie()) + " later");
  ClosePanel();
}

void NewbieExPanel::OnClickBg() {
  if (!openning) return;
  const int64_t step = newbie();
  const NewbieStep* row = Step(step);
  if (!row || row->onclick == 0) return;
  // The report field is an offset from the current step, not a step number: step 7 with report 1
  // sends 8, and 0 sends nothing.
  if (row->report != 0) ReportNewbieStep(step + row->report);
  // A nextstep of 0 marks the last step of a segment. The saved step still moves on by one, but
  // through closing the overlay and asking Create whether the next segment may start.
  if (row->nextstep == 0) return HandlePauseGuide(step + 1);
  const NewbieStep* next = Step(step + 1);
  if (next && next->panel == row->panel) {
    newbie() = step + 1;
    ShowStepGuide(step + 1);
    return;
  }
  log(host.log, "new panel:" + (next ? next->panel : std::string()));
}

void NewbieExPanel::OnClickMaskNotThrough() {
  if (!openning) return;
  const int64_t step = newbie();
  const NewbieStep* row = Step(step);
  // Steps with onclick set are left to OnClickBg, and pass-through steps wait for their screen to
  // call OnClickMaskThrough. A code of 0 means the tap does nothing and the step stays.
  if (!row || row->ismask != 1 || row->isthrough != 0 || row->onclick != 0 || row->notthroughclick == 0)
    return;
  const std::string panel = row->panel;
  const int64_t report = row->report, nextstep = row->nextstep;
  // The action runs while newbie() still holds the tapped step; the report and the move to the
  // next step follow it.
  Perform(row->notthroughclick);
  if (report != 0) ReportNewbieStep(step + report);
  if (nextstep == 0) return HandlePauseGuide(step + 1);
  newbie() = step + 1;
  const NewbieStep* next = Step(step + 1);
  // On the same panel the next step can be drawn at once. Otherwise the overlay empties and waits
  // for the next ShowStepGuide call.
  if (next && next->panel == panel)
    ShowStepGuide(step + 1);
  else
    WaitEmpty();
}

void NewbieExPanel::Perform(int64_t code) {
  for (const ActionEntry& a : kActions)
    if (a.code == code) return a.act(client);
}

void NewbieExPanel::OnClickMaskThrough() {
  if (!openning) return;
  const int64_t step = newbie();
  const NewbieStep* row = Step(step);
  if (!row || row->ismask != 1 || row->isthrough != 1) return;
  if (row->report != 0) ReportNewbieStep(step + row->report);
  if (row->nextstep == 0) return HandlePauseGuide(step + 1);
  // Closes the hole to taps before the next step is drawn. Otherwise, during the 0.2 seconds the
  // hole travels, a second tap could still reach a control beneath it.
  if (host::CutoutMask* c = cut_.get()) c->SetPassThrough(false);
  newbie() = step + 1;
  ShowStepGuide(step + 1);
}

// The order matters: Create returns early while openning is true, so the overlay closes first, and
// it reads newbie(), so the step is stored before the call. If the next step belongs to a higher
// level than the lord's, Create returns and the tutorial pauses there.
void NewbieExPanel::HandlePauseGuide(int64_t next) {
  ClosePanel();
  newbie() = next;
  Create();
}

void NewbieExPanel::ClosePanel() {
  Screen::ClosePanel();
  // Cleared here as well as in OnDisable, so a Create that follows directly does not depend on
  // when the overlay is disabled.
  openning = false;
}

// The reply is ignored: callers advance newbie() themselves without waiting for the server, so a
// slow answer does not hold up the guide.
void NewbieExPanel::ReportNewbieStep(int64_t step) {
  client.Get<Network>().RpcCall(protocol::RequestStepNew{.newbie = step},
                                [](const protocol::StepNewReply&) {});
}

}  // namespace client
