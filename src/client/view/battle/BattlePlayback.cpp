// The playback of a battle report on the stage: the start, the run over actions and orders, staging by
// actor kind, the hit, skip, replay, the end and the unloads of both users of the stage.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/system/Time.h"
#include "client/view/battle/BattleLog.h"
#include "client/view/battle/BattleScene.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

// The start tip runs before the time scale is raised to kPlaySpeed, so it is timed at normal
// speed.
constexpr double kTipSeconds = 1.5;
constexpr double kPlaySpeed = 1.5;
constexpr double kRunStart = 0.5;
constexpr double kBanner = 0.9, kAfterName = 0.6;
constexpr double kRun = 0.1, kRunBack = 0.2;
// Both the bullet's flight and the pause in OnHit use this value, so the strike lands as the
// bullet arrives; keep the two on the same constant.
constexpr double kBullet = 0.3;
// Counted from the moment the entries are applied and shorter than kAfterHit, so the overlay is
// down before the next order is staged.
constexpr double kCloseUpEnd = 0.85;
constexpr double kAfterHit = 1.5;
constexpr double kSlide = 4.0;
// A hit that never comes: the engine raises it this long after the acting clip's declared end, or
// after kNoClipWait when the clip declares no length.
constexpr double kHitGrace = 0.5, kNoClipWait = 3.0;

std::string Num(int64_t v) { return host::FormatNumber(v); }

// Gives a node name for modes 2 to 4 only. Both callers have already established such a mode, so
// the null result does not reach Node.
const char* OverlayNode(int attackMode) {
  switch (attackMode) {
    case 2:
      return "mengblue";
    case 3:
      return "mengpurple";
    case 4:
      return "mengyellow";
    default:
      return nullptr;
  }
}

// The banner numbers do not follow the modes: 2 maps to 3, 3 to 1, and 4 to 2.
int Banner(int attackMode) { return attackMode == 2 ? 3 : attackMode == 3 ? 1 : 2; }

// A figure keeps its animator on the child named "m". FinishBattle also relies on this to tell
// hero figures from other nodes such as bullets.
host::SkeletalAnimator* AnimOn(host::Node* n) {
  if (!n) return nullptr;
  host::Node* m = n->FindChild("m");
  return m ? m->Get<host::SkeletalAnimator>() : nullptr;
}

// Zero covers a missing animator, an unknown clip and a clip without a declared length;
// RunningBattle then waits kNoClipWait for the hit.
double ClipLength(const host::SkeletalAnimator* a, std::string_view clip) {
  if (!a) return 0;
  auto it = a->clips.find(clip);
  return it == a->clips.end() ? 0 : it->second.length;
}

// Where a melee attacker stops, one point for each row of the struck side.
struct StrikePoints {
  host::Vec3 top, middle, bottom;
};

// Idle battles use the same three points raised by 0.244, for example 0.85 instead of 0.606 for
// the top row.
StrikePoints Strikes(std::optional<BattleType> type) {
  if (type == BattleType::SceneBattle) return {{0, 0.85, 2.065}, {0, 0.5225, 2.065}, {0, 0.215, 2.065}};
  return {{0, 0.606, 2.065}, {0, 0.2785, 2.065}, {0, -0.029, 2.065}};
}

}  // namespace

// ---- starting ----

bool BattleScene::RequestBattle(const host::Json& reply, BattleType type, std::function<void()> onEnd,
                                std::optional<int> background) {
  // The reply is parsed before anything on the stage changes, so a reply that cannot be played
  // leaves the running state as it was.
  const Parser& parser = client.Get<Parser>();
  ParserBattleRows rows(parser);
  std::optional<BattleRecord> report = BattleRecord::New(reply, rows, host.log, &decoder_);
  if (!report) {
    error(host.log, "RequestBattle error, the reply holds no battle that can be played");
    return false;
  }
  if (type == BattleType::SceneBattle) {
    host::Node* right = Node("right");
    // An idle battle plays on the stage that EnterFromScene has already loaded; it never loads one
    // itself.
    if (!state_->active || !Stage() || !right) {
      error(host.log, "RequestBattle error, the stage of the idle battles is not loaded");
      return false;
    }
    // Outdates the continuations of whatever ran before. InvokeBattle raises the number again, so
    // the value captured below guards just the slide.
    ++generation_;
    HoldReport(std::move(*report), type, std::move(onEnd));
    // With hitDone set, OnAttack ignores hit events until RunningBattle opens an order.
    state_->hitDone = true;
    state_->skip = false;
    InitRightHerosPos(type);
    const uint64_t gen = generation_;
    // The right side slides in from x 0.5 to 0 while the idle line-up is still walking. Only on
    // arrival is the walk hidden and the left side placed, so the two versions of the own heroes
    // do not show together.
    right->localPosition = {0.5, 0, 0};
    host.tween.MoveTo(*right, {0, 0, 0}, kSlide,
                      host::TweenOptions{.onComplete =
                                             [this, gen] {
                                               if (!Alive(gen)) return;
                                               if (state_->mover) state_->mover->Stop();
                                               if (host::Node* walk = Node("scenetr")) walk->SetActive(false);
                                               InitLeftHerosPos(BattleType::SceneBattle);
                                               InvokeBattle();
                                             },
                                         .owner = &state_->life});
    return true;
  }
  // The stage is loaded before the report is held, so a failed load returns false with no report
  // or end callback stored.
  host::Node* stage = LoadBattleScene();
  if (!stage) return false;
  InitVariables(*stage);
  int bg = background.value_or(0);
  // A missing background counts as 0 and is therefore drawn at random, like any other value
  // outside 1 to 5.
  if (bg < 1 || bg > 5) bg = static_cast<int>(host.random.Range(1, 5));
  SetBackground(bg);
  HoldReport(std::move(*report), type, std::move(onEnd));
  state_->hitDone = true;
  state_->skip = false;
  InitLeftHerosPos(type);
  InitRightHerosPos(type);
  InvokeBattle();
  return true;
}

// Starts the held report from its beginning, both for a new battle and for a replay. The line-ups
// must already stand, since nothing here places them.
void BattleScene::InvokeBattle() {
  // Each run gets its own number. The delayed call and the coroutine carry it and check it with
  // Alive, so a replay does not leave two runs driving the same stage.
  ++generation_;
  const uint64_t gen = generation_;
  host.hub.Broadcast(BattleInitEvent{Report()});
  // Idle battles go straight into the run, without start tip, battle music or a faster clock.
  if (state_->type == BattleType::SceneBattle) {
    state_->running = true;
    host.coroutines.Start(state_->life, RunningBattle(gen));
    return;
  }
  host.hub.Broadcast(BattleStartTipEvent{true});
  state_->sound = host.audio.CanPlayBackSound();
  if (state_->sound) host.audio.Init("戰斗背景音樂");
  state_->running = true;
  host.tween.DelayedCall(
      kTipSeconds,
      [this, gen] {
        if (!Alive(gen)) return;
        host.hub.Broadcast(BattleStartTipEvent{false});
        // The faster clock starts only after the tip. FinishBattle, a replay and leaving the stage
        // each set it back to 1.
        client.Get<Time>().SetTimeScale(kPlaySpeed);
        host.coroutines.Start(state_->life, RunningBattle(gen));
      },
      host::TweenOptions{.owner = &state_->life});
}

// ---- the run ----

host::Coroutine BattleScene::RunningBattle(uint64_t gen) {
  // Walks the actions in report order and the orders within each action. For every order it stages
  // the actor, broadcasts the log line and then waits until OnHit sets hitDone. After each wait
  // Alive is checked again, because the stage or the report may have changed meanwhile.
  co_await host::WaitForSeconds(kRunStart);
  if (!Alive(gen)) co_return;
  state_->round = 0;
  state_->actionCounter = 0;
  const Parser& parser = client.Get<Parser>();
  const std::size_t count = Report() ? Report()->actions.size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    BattleRecord* r = Report();
    if (state_->skip || !r) break;
    ActionRecord& a = r->actions[i];
    // The counter is one-based: the first action has counter 1 and is read back as actions[0] by
    // OnAttack and OnHit.
    const int counter = ++state_->actionCounter;
    if (a.round != state_->round) {
      state_->round = a.round;
      host.hub.Broadcast(BattleRoundEvent{a.round});
    }
    bool leave = false;
    for (int k = 1; k <= a.GetTotalOrders(); ++k) {
      // OnAttack takes the order from the record when the hit event arrives, so it must be stored
      // before the actor is staged.
      a.order = k;
      const auto who = a.GetAttackerSideAndIndexByOrder(k, host.log);
      if (!who) continue;
      auto actor = r->GetAttacker(who->side, who->index, host.log);
      // Orders whose actor is gone are passed over without a hit, so their entries are not applied
      // either.
      if (!actor || !actor->Present()) continue;
      // Opens the order for exactly one hit: OnAttack refuses hits while either flag is set.
      state_->hitDone = false;
      state_->hitStarted = false;
      const int kind = a.GetAttackerType(k, host.log).value_or(1);
      // The special attack belongs to the first order; a later order in the same action is staged
      // as a plain attack of mode 1.
      const int mode = k == 1 ? a.attackMode : 1;
      Figure* fig = kind == 1   ? HeroFigure(actor->hero->side, actor->hero->index)
                    : kind == 2 ? HolyFigure(who->side)
                    : kind == 3 ? LegendFigure(who->side)
                                : nullptr;
      // A hero, relic or legend without a figure has no clip that could raise the hit. Artifacts
      // are excluded because StageArtifact finds their figure itself.
      const bool bare = kind != 4 && (!fig || !fig->tr);
      // The close-up puts up the overlay for the mode, lifts the action's figures to the "Role"
      // layer and closes the role UI. EndCloseUpLater undoes all three after the hit.
      if (kind == 1 && !bare && mode >= 2 && mode <= 4) {
        if (host::Node* o = Node(OverlayNode(mode))) o->SetActive(true);
        SetActionSortingLayer(a, "Role");
        host.hub.Broadcast(kCloseRoleUI);
        host.hub.Broadcast(BattleSkillShowEvent{a.side, Banner(mode)});
        // Banner and skill name together hold the attack back for 0.9 + 0.6 = 1.5 seconds.
        co_await host::WaitForSeconds(kBanner);
        if (!Alive(gen)) co_return;
        std::string name;
        if (auto model = actor->hero->GetSkin(host.log))
          if (auto skill = parser.GetHeroSkill(*model))
            name = skill->String("attack" + std::to_string(mode)).value_or("");
        host.hub.Broadcast(BattleSkillNameSetEvent{a.side, name});
        co_await host::WaitForSeconds(kAfterName);
        if (!Alive(gen)) co_return;
      }
      Staged staged;
      // Without a figure, or in mode 0, the hit is raised directly so that the order's entries are
      // still applied.
      if (bare || (kind == 1 && mode == 0)) {
        OnAttack(1);
      } else {
        staged = StageActing(a, k, kind, mode, *actor);
      }
      if (auto line = BuildOrderLine(parser, host.log, *r, a, k))
        host.hub.Broadcast(BattleReportEvent{who->side, *line});
      // A clip of 1.2 seconds gives a deadline 1.7 seconds from now; without a declared length it
      // is 3 seconds.
      const double deadline =
          host.time.time + (staged.clipLength > 0 ? staged.clipLength + kHitGrace : kNoClipWait);
      // The deadline counts only until a hit has started. From then on OnHit decides when the
      // order is over, however long its bullet and pauses take.
      co_await host::WaitUntil([this, gen, deadline] {
        return !Alive(gen) || state_->hitDone || state_->skip ||
               (!state_->hitStarted && host.time.time + 1e-9 >= deadline);
      });
      if (!Alive(gen)) co_return;
      // No clip event arrived in time. Raising the hit here keeps the report's entries complete
      // and the run moving.
      if (!state_->hitDone && !state_->hitStarted && !state_->skip) {
        error(host.log, "RunningBattle error, no hit came, actionIndex:" + std::to_string(counter) +
                            " order:" + std::to_string(k));
        OnAttack(1);
        co_await host::WaitUntil([this, gen] { return !Alive(gen) || state_->hitDone || state_->skip; });
        if (!Alive(gen)) co_return;
      }
      if (state_->skip) {
        // The break leaves only the loop over orders; the flag carries the skip to the loop over
        // actions.
        leave = true;
        break;
      }
    }
    if (leave) break;
  }
  if (!Alive(gen)) co_return;
  state_->running = false;
  // A skipped run ends here as well, so the end of the battle is announced in either case.
  FinishBattle();
}

BattleScene::Staged BattleScene::StageActing(ActionRecord& a, int order, int kind, int mode,
                                             BattleRecord::Attacker& actor) {
  // Each staging method either starts a clip whose event brings the hit, or calls OnAttack(1)
  // itself when it has nothing to play.
  if (kind == 1) return StageHero(a, order, mode, *actor.hero);
  if (kind == 2 || kind == 3) return StageHolyOrLegend(a, order, kind);
  return StageArtifact(a);
}

BattleScene::Staged BattleScene::StageHero(ActionRecord& a, int order, int mode, FightRole& hero) {
  Staged st;
  const uint64_t gen = generation_;
  const Parser& parser = client.Get<Parser>();
  Figure* f = HeroFigure(hero.side, hero.index);
  if (!f || !f->tr || !f->m) {
    OnAttack(1);
    return st;
  }
  const std::optional<int64_t> model = hero.GetSkin(host.log);
  bool melee = false;
  // A range of 0, or a row without that column, means melee. With no hero row at all the figure
  // stays in place.
  if (model)
    if (auto row = parser.GetHero(*model)) melee = row->Int("range").value_or(0) == 0;
  const bool ran = melee;
  if (melee) RunToTarget(a, order, hero, *f);
  st.clipLength = ClipLength(f->m.get(), "attack_1");
  st.waitsForClip = true;
  const int side = hero.side, slot = hero.index;
  // The callback captures side and slot and looks the figure up again, because the entry may have
  // been emptied or refilled by the time the clip ends.
  f->m->Play("attack_1", false, [this, gen, side, slot, ran] {
    if (!Alive(gen)) return;
    Figure* g = HeroFigure(side, slot);
    if (!g || !g->tr) return;
    if (g->m) g->m->Play("idle_1", true);
    // Only a figure that ran forward is sent back, together with its blood bar, over the same
    // kRunBack seconds.
    if (ran) {
      host.hub.Broadcast(BloodUIRollbackEvent{kRunBack, slot, side});
      host.tween.MoveTo(*g->tr, g->originPos, kRunBack, host::TweenOptions{.owner = &state_->life});
    }
  });
  // The effect name comes from the column for the mode, such as "attack3"; an empty name shows no
  // effect.
  if (model)
    if (auto row = parser.GetEffect(*model))
      PlayAttackEffect(a, order, *f, row->String("attack" + std::to_string(mode)).value_or(""));
  return st;
}

void BattleScene::RunToTarget(ActionRecord& a, int order, const FightRole& hero, Figure& f) {
  // The lane of the first struck unit of the other side: top, middle or bottom row.
  int lane = 1;
  // Skill mode 13 aims at the middle whoever is struck. Otherwise the first entry on the opposing
  // side decides: index 3 is slot 4, which gives the top lane. With no such entry the bottom lane
  // stays.
  if (a.skillMode == 13) {
    lane = 0;
  } else {
    for (const EffectRecord& e : a.GetEffsByOrder(order, host.log))
      if (e.side != hero.side) {
        const int slot = e.index + 1;
        lane = slot == 1 || slot == 4 ? -1 : slot == 2 || slot == 5 ? 0 : 1;
        break;
      }
  }
  const StrikePoints p = Strikes(state_->type);
  // The blood bar gets the same lane and duration as the figure, so both move together.
  host.hub.Broadcast(BloodUIMoveEvent{lane, kRun, hero.index, hero.side});
  host.tween.MoveTo(*f.tr,
                    lane < 0    ? p.top
                    : lane == 0 ? p.middle
                                : p.bottom,
                    kRun, host::TweenOptions{.owner = &state_->life});
}

BattleScene::Staged BattleScene::StageHolyOrLegend(ActionRecord& a, int order, int kind) {
  Staged st;
  const auto who = a.GetAttackerSideAndIndexByOrder(order, host.log);
  Figure* f = who ? (kind == 2 ? HolyFigure(who->side) : LegendFigure(who->side)) : nullptr;
  if (!f || !f->m) {
    OnAttack(1);
    return st;
  }
  // A relic has its acting pose in "idle_2", while a legend attacks with "attack_1"; both return
  // to idle through PlayThenIdle.
  const char* clip = kind == 2 ? "idle_2" : "attack_1";
  st.clipLength = ClipLength(f->m.get(), clip);
  st.waitsForClip = true;
  PlayThenIdle(*f->m, clip);
  return st;
}

BattleScene::Staged BattleScene::StageArtifact(ActionRecord& a) {
  Staged st;
  const uint64_t gen = generation_;
  const int side = a.side;
  std::optional<ArtifactFigure> fig;
  // Only 601 to 603 have a figure to show. 801 to 803 are valid without one and hit at once; any
  // other mode is logged and then also hits at once.
  switch (a.skillMode) {
    case 601:
      fig = GetAttackDrag(side);
      break;
    case 602:
      fig = GetAttackAngel(side);
      break;
    case 603:
      fig = GetAttackSword(side);
      break;
    case 801:
    case 802:
    case 803:
      break;
    default:
      error(host.log, "RunningBattle error, 出手角色未找到，actionIndex:" +
                          std::to_string(state_->actionCounter) + " side:" + std::to_string(a.side) +
                          " index:" + std::to_string(a.index) + " skillMode:" + std::to_string(a.skillMode));
      break;
  }
  if (!fig || !fig->object || !fig->anim) {
    OnAttack(1);
    return st;
  }
  fig->object->SetActive(true);
  if (fig->fx) fig->fx->Play();
  st.clipLength = ClipLength(fig->anim.get(), "idle_1");
  st.waitsForClip = true;
  // The node reference is tested in the callback, since the figure may be destroyed before its
  // clip ends.
  host::NodeRef obj = fig->object;
  fig->anim->Play("idle_1", false, [this, gen, obj] {
    if (Alive(gen) && obj) obj->SetActive(false);
  });
  return st;
}

void BattleScene::PlayAttackEffect(ActionRecord& a, int order, Figure& f, const std::string& name) {
  if (name.empty()) return;
  bool made = false;
  host::Node* ef = EffectOn(*f.tr, name, made);
  if (!ef) {
    error(host.log, "error,ef is nil,effectName:" + name);
    return;
  }
  // Effects are laid out for the left side; an attacker on the right gets them turned.
  ef->localEulerAngles = a.IsLeft(order, host.log) ? host::Vec3{} : host::Vec3{90, 180, 0};
  auto* p = ef->Get<host::ParticlePlayer>();
  if (!p) {
    error(host.log, "error,pctr is nil,effectName:" + name);
    return;
  }
  // Special attacks draw their effect on the same layer as the lifted figures, so it is not left
  // behind the close-up.
  p->sortingLayer = a.attackMode > 1 ? "Role" : "Default";
  ef->SetActive(true);
  p->Play();
}

void BattleScene::ShowOnce(host::Node& target, const std::string& name, int side, bool closeUp) {
  bool made = false;
  host::Node* ef = EffectOn(target, name, made);
  if (!ef) {
    error(host.log, "error,ef is nil,hiteffect:" + name);
    return;
  }
  ef->localEulerAngles = side == 1 ? host::Vec3{} : host::Vec3{90, 180, 0};
  auto* p = ef->Get<host::ParticlePlayer>();
  if (!p) {
    error(host.log, "error,pctr is nil,hiteffect:" + name);
    return;
  }
  // Effects shown in a close-up are remembered so that EndCloseUpLater can lift them to "Role" and
  // later lower them again.
  if (closeUp) state_->remembered.emplace_back(*ef);
  ef->SetActive(true);
  p->Play();
}

// ---- the hit ----

void BattleScene::OnAttack(int value) {
  // Clip events arrive here by value: 1 is the hit, values above 100 ask for the actor's sound,
  // and the rest are ignored.
  if (!state_->active) return;
  if (value == 1) {
    // Only an order's first hit event counts; events after a skip are ignored.
    if (state_->hitStarted || state_->hitDone || state_->skip) return;
    // Set before the coroutine starts, so a second hit event from the same clip cannot apply the
    // entries twice.
    state_->hitStarted = true;
    BattleRecord* r = Report();
    const int counter = state_->actionCounter;
    // With no action to apply, the order is marked done at once; otherwise RunningBattle would
    // wait on it without end.
    if (!r || counter < 1 || counter > static_cast<int>(r->actions.size())) {
      state_->hitDone = true;
      return;
    }
    host.coroutines.Start(state_->life, OnHit(generation_, counter, r->actions[counter - 1].order));
    return;
  }
  if (value <= 100 || !state_->sound) return;
  BattleRecord* r = Report();
  const int counter = state_->actionCounter;
  if (!r || counter < 1 || counter > static_cast<int>(r->actions.size())) return;
  ActionRecord& a = r->actions[counter - 1];
  const int kind = a.GetAttackerType(a.order, host.log).value_or(0);
  if (kind == 2) {
    host.audio.PlayEffect("圣物");
  } else if (kind == 3) {
    const auto who = a.GetAttackerSideAndIndexByOrder(a.order, host.log);
    if (!who) return;
    // The legends array is zero-based by side: index 0 is left and 1 is right.
    if (auto legend = r->legends[static_cast<std::size_t>(who->side == 2)].id)
      if (auto row = client.Get<Parser>().GetLegendHero(*legend))
        host.audio.PlayEffect(row->String("name").value_or(""));
  }
}

host::Coroutine BattleScene::OnHit(uint64_t gen, int counter, int order) {
  // Shows bullets and strikes first, then applies the order's entries, broadcasts the new totals
  // and finally releases RunningBattle through hitDone. Everything the screens show about life and
  // anger thus follows the visible strike.
  if (!Alive(gen)) co_return;
  const Parser& parser = client.Get<Parser>();
  BattleRecord* r = Report();
  ActionRecord& a = r->actions[static_cast<std::size_t>(counter - 1)];
  const auto who = a.GetAttackerSideAndIndexByOrder(order, host.log);
  auto actor = who ? r->GetAttacker(who->side, who->index, host.log) : std::nullopt;
  const int kind = a.GetAttackerType(order, host.log).value_or(0);
  const int mode = order == 1 ? a.attackMode : 1;
  FightRole* hero = actor ? actor->hero : nullptr;
  Figure* heroFig = hero ? HeroFigure(hero->side, hero->index) : nullptr;
  const bool closeUp = kind == 1 && mode >= 2 && mode <= 4 && heroFig && heroFig->tr;
  const int side = who ? who->side : a.side;
  const std::string am = std::to_string(a.attackMode);
  if (kind == 1 && hero && mode != 0 && heroFig && heroFig->tr) {
    const std::optional<int64_t> model = hero->GetSkin(host.log);
    std::optional<ConfigRow> row;
    if (model) row = parser.GetEffect(*model);
    const std::string bullet = row ? row->String("bullet" + am).value_or("") : "";
    const std::vector<EffectRecord> struck = a.GetSufferers(order, host.log);
    if (!struck.empty()) {
      // The word "empty" in the table means no bullet, just like an empty cell; the strike then
      // follows without the 0.3 second flight.
      if (a.attackMode != 0 && !bullet.empty() && bullet != "empty") {
        FireBullets(a, counter, side, *heroFig, bullet, struck);
        co_await host::WaitForSeconds(kBullet);
        if (!Alive(gen)) co_return;
      }
      // A missing mode is logged and treated as 0, which shows the hit effect on each struck unit.
      std::optional<int64_t> hitMode = row ? row->Int("mode" + am) : std::nullopt;
      if (!hitMode)
        error(host.log,
              "error,mode is nil,id:" + (model ? Num(*model) : std::string("nil")) + " key:mode" + am);
      StrikeTargets(side, struck, row ? row->String("hit" + am).value_or("") : "", hitMode.value_or(0),
                    closeUp);
    }
    if (state_->sound)
      if (model)
        if (auto h = parser.GetHero(*model)) host.audio.PlayEffect(h->String("name").value_or(""));
  } else if (kind == 3 && who) {
    PlayLegendBlast(who->side);
  }
  // After a skip the entries are not applied. RunningBattle watches the skip flag itself, so
  // hitDone may stay unset here.
  if (!Alive(gen) || state_->skip) co_return;
  // The action's anger belongs to its own hero and is taken over once, with the first order. The
  // action's index is zero-based, hence the added 1 for the slot.
  if (kind == 1 && hero && order == 1) {
    hero->anger = a.anger;
    host.hub.Broadcast(SetHeroAngerEvent{a.side, a.index + 1, a.anger});
  }
  ApplyOrderEntries(a, counter, closeUp);
  if (closeUp) EndCloseUpLater(counter, a.attackMode);
  // Totals are read after the entries are applied. A side whose starting total is not positive
  // reports a share of 0, which avoids a division by zero.
  const int64_t left = r->LivingTotal(1), right = r->LivingTotal(2);
  host.hub.Broadcast(BattleTotalBloodEvent{
      left, right,
      r->leftTotalBlood > 0 ? static_cast<double>(left) / static_cast<double>(r->leftTotalBlood) : 0,
      r->rightTotalBlood > 0 ? static_cast<double>(right) / static_cast<double>(r->rightTotalBlood) : 0});
  co_await host::WaitForSeconds(kAfterHit);
  if (!Alive(gen)) co_return;
  // Released only after the pause, so the effects of this hit have 1.5 seconds before the next
  // actor moves.
  state_->hitDone = true;
}

BattleScene::Figure* BattleScene::StandingTarget(int side, const EffectRecord& e) {
  // A fallen unit's figure is only faded, never hidden: whether it is there to strike is the unit's life
  // in the report, not its node's flag.
  const int other = side == 1 ? 2 : 1;
  // The report counts units from 0 and the figures count slots from 1: an entry with index 2 is
  // unit 2 in the report and slot 3 on the stage.
  BattleRecord* r = Report();
  const FightRole* unit = r ? r->Unit(other, e.index) : nullptr;
  Figure* f = unit && unit->id ? HeroFigure(other, e.index + 1) : nullptr;
  return f && f->tr ? f : nullptr;
}

void BattleScene::FireBullets(const ActionRecord& a, int counter, int side, Figure& heroFig,
                              const std::string& bullet, const std::vector<EffectRecord>& struck) {
  host::Node* container = Node(side == 1 ? "left" : "right");
  host::Node* bone = heroFig.tr->Find("m/root/source_1");
  for (const EffectRecord& e : struck) {
    Figure* target = StandingTarget(side, e);
    if (!target) {
      error(host.log, "error,受攻擊者已經陣亡,actionIndex:" + std::to_string(counter) +
                          ",side:" + std::to_string(e.side) + ",index:" + std::to_string(e.index));
      continue;
    }
    // Without the muzzle bone or the side's container no bullet is made, but OnHit still waits and
    // strikes.
    if (!bone || !container) continue;
    host::Prefab p = GetEffectPrefab(bullet);
    host::Node* b = p ? host.scene.Instantiate(p, container) : nullptr;
    if (!b) continue;
    b->name = bullet;
    // The bone's offset is added to the attacker's position, because the bullet is a child of the
    // side's container and not of the figure.
    const host::Vec3 from = heroFig.tr->localPosition;
    b->localPosition = {from.x + bone->localPosition.x, from.y + bone->localPosition.y,
                        from.z + bone->localPosition.z};
    b->localEulerAngles = side == 1 ? host::Vec3{} : host::Vec3{90, 180, 0};
    auto* pc = b->Get<host::ParticlePlayer>();
    if (!pc) {
      error(host.log, "error,pctr is nil,bullet:" + bullet);
      continue;
    }
    if (a.attackMode > 1) pc->sortingLayer = "Role";
    pc->Play();
    const host::Vec3 to = target->tr->localPosition;
    // The aim is shifted by 0.1 along x, mirrored by side, and by 0.2 upwards from the target's
    // origin.
    const double dx = side == 1 ? 0.1 : -0.1;
    // The reference guards the arrival callback against a bullet that was already destroyed, for
    // example by the clearing in FinishBattle.
    host::NodeRef ref(*b);
    host.tween.MoveTo(*b, {to.x + dx, to.y + 0.2, to.z}, kBullet,
                      host::TweenOptions{.onComplete =
                                             [ref] {
                                               if (ref) ref->Destroy();
                                             },
                                         .owner = &state_->life});
  }
}

void BattleScene::StrikeTargets(int side, const std::vector<EffectRecord>& struck, const std::string& hit,
                                int64_t hitMode, bool closeUp) {
  // Mode 0: the hit effect on each struck unit; otherwise once, at the centre of the struck side.
  bool centreShown = false;
  for (const EffectRecord& e : struck) {
    Figure* target = StandingTarget(side, e);
    // Fallen units neither flinch nor trigger the centre effect; if none of the struck units
    // stands, nothing is shown at all.
    if (!target) continue;
    if (!hit.empty()) {
      if (hitMode == 0) {
        ShowOnce(*target->tr, hit, side, closeUp);
      } else if (!centreShown) {
        centreShown = true;
        if (host::Node* centre = Node(side == 1 ? "rightcenter" : "leftcenter"))
          ShowOnce(*centre, hit, side, closeUp);
      }
    }
    if (target->m) PlayThenIdle(*target->m, "punch_1");
  }
}

void BattleScene::PlayLegendBlast(int side) {
  const uint64_t gen = generation_;
  BattleRecord* r = Report();
  // The legend's "bomeff" effect plays once at the centre of the opposing side and is hidden again
  // when its clip ends. If the name, the node or its animator is missing, the blast is logged and
  // left out, while OnHit goes on to apply the entries.
  const auto legend = r ? r->legends[static_cast<std::size_t>(side == 2)].id : std::nullopt;
  auto row = legend ? client.Get<Parser>().GetLegendHero(*legend) : std::nullopt;
  const std::string name = row ? row->String("bomeff").value_or("") : "";
  host::Node* centre = Node(side == 1 ? "rightcenter" : "leftcenter");
  bool made = false;
  host::Node* ef = centre && !name.empty() ? EffectOn(*centre, name, made) : nullptr;
  host::SkeletalAnimator* anim = AnimOn(ef);
  if (!ef || !anim) {
    error(host.log, "not found attack effect by name:" + name);
    return;
  }
  ef->SetActive(true);
  host::NodeRef ref(*ef);
  anim->Play("attack_1", false, [this, gen, ref] {
    if (Alive(gen) && ref) ref->SetActive(false);
  });
}

// Keeps the close-up on top while the hit is shown, then restores the normal layers and reopens
// the role UI.
void BattleScene::EndCloseUpLater(int counter, int attackMode) {
  const uint64_t gen = generation_;
  for (auto& p : state_->remembered)
    if (p) p->sortingLayer = "Role";
  host.tween.DelayedCall(
      kCloseUpEnd,
      [this, gen, counter, attackMode] {
        if (!Alive(gen)) return;
        if (host::Node* o = Node(OverlayNode(attackMode))) o->SetActive(false);
        // The action is looked up again by its counter when the delay is over, so no reference
        // into the report has to outlive the wait.
        if (BattleRecord* rr = Report(); rr && counter <= static_cast<int>(rr->actions.size()))
          SetActionSortingLayer(rr->actions[static_cast<std::size_t>(counter - 1)], "Default");
        for (auto& p : state_->remembered)
          if (p) p->sortingLayer = "Default";
        for (auto& an : state_->rememberedAnims)
          if (an) an->sortingLayer = "Default";
        // Emptied here so that the next close-up starts with no effects of this one.
        state_->remembered.clear();
        state_->rememberedAnims.clear();
        host.hub.Broadcast(kOpenRoleUI);
      },
      host::TweenOptions{.owner = &state_->life});
}

// ---- skip, replay, the end ----

void BattleScene::SkipBattle() {
  if (!state_->active) return;
  // Only the flag is set. RunningBattle sees it in its waits or before the next action and goes on
  // to the end, while OnHit stops before applying further entries.
  state_->skip = true;
}

void BattleScene::OnOKReplayBattle() {
  // A replay needs the held report; FinishBattle keeps it for battles other than idle ones.
  if (!state_->active || !Report()) return;
  Reset();
  state_->round = 0;
  state_->actionCounter = 0;
  state_->skip = false;
  state_->hitDone = true;
  state_->hitStarted = false;
  state_->remembered.clear();
  state_->rememberedAnims.clear();
  // Artifact figures and overlays are normally hidden by callbacks of the old run. Those stop at
  // their Alive check once InvokeBattle raises the generation, so both are hidden here.
  for (const char* group : {"drags", "angels", "swords"})
    if (host::Node* n = Node(group))
      for (const auto& c : n->children()) c->SetActive(false);
  for (const char* meng : {"mengblue", "mengpurple", "mengyellow"})
    if (host::Node* n = Node(meng)) n->SetActive(false);
  // The start tip runs on the normal clock again, as at the first start.
  client.Get<Time>().SetTimeScale(1);
  InvokeBattle();
}

void BattleScene::FinishBattle() {
  state_->running = false;
  // An idle battle clears itself away and returns to the walking line-up. Other battles keep stage
  // and report, because the end screen can still lead to a replay or to the awards in
  // OnOKExitBattle.
  if (state_->type == BattleType::SceneBattle) {
    host.hub.Broadcast(kSceneBattleEnd);
    // A listener of the end event may already have left the stage, in which case there is nothing
    // to restore.
    if (!state_->active) return;
    if (host::Node* walk = Node("scenetr")) walk->SetActive(true);
    if (state_->mover) state_->mover->Start(1.792, 1.792, 0.13);
    for (const char* group : {"left", "right"})
      if (host::Node* g = Node(group)) {
        // The children are copied first, since caching or destroying a node changes the list being
        // walked.
        std::vector<host::Node*> children;
        for (const auto& c : g->children()) children.push_back(c.get());
        for (host::Node* c : children) {
          if (AnimOn(c))
            PutHeroToCache(c);
          else
            c->Destroy();
        }
      }
    // The parked figures belong to no record any more: the next idle battle places its own.
    for (auto& side : state_->heroes) side.fill(Figure{});
    state_->holies.fill(Figure{});
    state_->legends.fill(Figure{});
    // The callback is taken out and the state cleared before it is called, so it can request the
    // next battle without having its new report wiped afterwards.
    std::function<void()> onEnd = std::move(state_->onEnd);
    state_->onEnd = nullptr;
    state_->round = 0;
    state_->actionCounter = 0;
    state_->report.reset();
    state_->type.reset();
    state_->hitDone = true;
    if (onEnd) onEnd();
    return;
  }
  client.Get<Time>().SetTimeScale(1);
  // The report is passed as a pointer into the scene's state; listeners must not keep it beyond
  // the exit.
  host.hub.Broadcast(BattleEndTipEvent{Report(), state_->type.value_or(BattleType::NormalBattle)});
  if (host.audio.CanPlayBackSound()) {
    const BattleRecord* r = Report();
    host.audio.PlayMusicOnce(r && r->win == 1 ? "戰斗勝利音效" : "戰斗失敗音效");
  }
}

// ---- leaving ----

void BattleScene::OnOKExitBattle() {
  State& s = *state_;
  // Remembering the earlier state makes a second exit harmless for the awards: it finds active
  // false and collects nothing.
  const bool wasActive = s.active;
  s.active = false;
  // Pending callbacks are outdated before the awards and the unload, so none of them acts on a
  // stage being taken down.
  ++generation_;
  // Awards are collected only now, from the report itself, so a skipped battle yields the same
  // awards as one watched to the end. Idle battles are excluded.
  if (wasActive && s.report && s.type && *s.type != BattleType::SceneBattle && !s.connectStatus) {
    AwardBeans beans;
    for (const AwardEntry& a : s.report->awards) beans.list.push_back(AwardBean{a.hid, a.id, a.count});
    client.Get<GameUser>().CollectAwards(beans);
    if (collectAwards) collectAwards(s.report->awards);
  }
  client.Get<Time>().SetTimeScale(1);
  UnloadBattleScene();
}

// Enters the idle stage and sets the line-up walking; an idle RequestBattle depends on this having
// happened.
void BattleScene::EnterFromScene() {
  host::Node* stage = LoadBattleScene();
  if (!stage) return;
  InitVariables(*stage);
  if (state_->mover) state_->mover->Start(1.792, 1.792, 0.13);
  InitSceneHeros();
}

void BattleScene::InitSceneHeros() {
  host::Node* walk = Node("scenetr");
  host::Node* marks = Node("scenePos");
  if (!walk || !marks) return;
  walk->SetActive(true);
  const GameUser& user = client.Get<GameUser>();
  const Parser& parser = client.Get<Parser>();
  const HolyBean* holy = user.GetActiveHoly();
  InitSceneHerosEvent event;
  const std::vector<HeroBean>* heroes = user.GetBattleHeros();
  // The loop index is the battle position, so an empty position stays a gap and the others do not
  // move up. At most six are read, matching the event's array.
  for (std::size_t i = 0; heroes && i < heroes->size() && i < 6; ++i) {
    const HeroBean& h = (*heroes)[i];
    if (!h.hid) continue;
    // The id is entered before the figure is fetched, so the event names the hero even if no
    // figure could be made.
    event.heroes[i] = h.id;
    const bool lord = GameUser::IsLord(h.id);
    // The lord has no model under its own id; the icon chosen in the user's role supplies it.
    const int64_t model = lord ? user.role.icon : h.id;
    std::optional<int64_t> quality;
    // A hero at full gift is shown with quality 5; otherwise the quality is left open for
    // GetHeroFromCache.
    if (!lord && h.gift >= GameConst::maxGift) quality = 5;
    bool armed = false;
    // The hero appears armed only if the active relic is in the list of relics mapped to its
    // model.
    if (holy)
      if (auto holys = parser.GetHeroMapHolys(model))
        armed = std::find(holys->begin(), holys->end(), holy->id) != holys->end();
    host::Node* fig = GetHeroFromCache(model, quality, armed, h.wing.eid ? h.wing.id : 0, true);
    if (!fig) continue;
    fig->SetParent(*walk);
    fig->localScale = {1, 1, 1};
    if (i < marks->childCount()) fig->localPosition = marks->GetChild(i)->localPosition;
    // Flip, layer, order and listener are set anew each time, because a cached figure may come
    // from the other side or from a close-up.
    if (host::SkeletalAnimator* m = AnimOn(fig)) {
      m->flipX = false;
      m->sortingLayer = "Default";
      m->sortingOrder = 5;
      m->listener = [this](host::SkeletalAnimator& src, int v) { OnAttack(src, v); };
      m->Play("walk_1", true);
      if (auto* p = m->node().Get<host::ParticlePlayer>()) p->Play();
    }
    for (const char* holder : {"ExtraNode", "WingNode"})
      if (host::Node* n = fig->FindChild(holder); n && n->childCount() > 0) {
        n->SetActive(true);
        // The extra part draws at order 8, above the body at 5, and gets its idle clip here; a
        // wing holder is only switched on.
        if (host::SkeletalAnimator* a = AnimOn(n->GetChild(0));
            a && std::string_view(holder) == "ExtraNode") {
          a->flipX = false;
          a->sortingOrder = 8;
          a->Play("idle_1", true);
        }
      }
  }
  // Sent after the loop, so listeners receive the complete line-up at once.
  host.hub.Broadcast(event);
}

// Leaving the idle stage shares the normal exit, which gives no awards for an idle battle.
void BattleScene::ExitFromScene() {
  client.Get<Time>().SetTimeScale(1);
  OnOKExitBattle();
}

}  // namespace client
