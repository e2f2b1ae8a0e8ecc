// The idle stage screen's display of a pushed battle.
#include "client/view/stage/SceneIdleBattle.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/BattleRecord.h"
#include "host/Services.h"
#include "host/core/EventHub.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

// Draws a pushed battle on the idle stage by turning hub events into changes of scene nodes; it
// works out no fight results itself. Bind collects nodes, sprites and tip prefabs, and Listen ties
// the events to methods and keeps the lifetime that owns the tweens, so both must run before the
// first battle event. Most events name a side and a slot from 1 to 6, which SlotOf turns into the
// shared slot entry. The lineup event fills the left side, InitBattle dresses both sides, and the
// end event brings back the left lineup alone.
void SetText(host::Ref<host::Text>& t, std::string_view text) {
  if (t) t->text = std::string(text);
}

// Accepts null, so callers can pass a reference's node without testing it first.
void Show(host::Node* n, bool on) {
  if (n) n->SetActive(on);
}

}  // namespace

void SceneIdleBattle::Bind(host::Binder& b) {
  const char* sides[] = {"left", "right"};
  for (int s = 0; s < 2; ++s) {
    sides_[s] = b.Require(sides[s]);
    banners_[s] = b.Require(std::string("ui/skill") + sides[s]);
    // The results of these two lookups are not kept; SkillShow and SkillNameSet fetch the
    // components from the banner when they need them.
    b.Require<host::SkeletalAnimator>(std::string("ui/skill") + sides[s]);
    b.Require<host::Text>(std::string("ui/skill") + sides[s] + "/Text");
    for (int i = 0; i < 6; ++i) {
      Slot& slot = slots_[s][i];
      // Side 0 with index 2 gives "left/3": node names count from 1, the array from 0.
      const std::string base = std::string(sides[s]) + "/" + std::to_string(i + 1);
      slot.node = b.Require(base);
      slot.pic = b.Require<host::Image>(base + "/pic");
      slot.name = b.Require<host::Text>(base + (s == 0 ? "/NameTr/name" : "/name"));
      // Only the left side has a grade label, so the right slots keep an empty reference and code
      // using it must test it.
      if (s == 0) slot.grade = b.Require<host::Text>(base + "/NameTr/Grade");
      slot.anger = b.Require(base + "/anger");
      // The layout position is taken here, before any tween has moved the slot; CloseSide and the
      // rollback return to it.
      if (slot.node) slot.rest = slot.node->localPosition;
    }
  }
  bloodPos_ = b.Require("bloodPos");
  // The index follows kStyles, and ShowFloatTip relies on the same order to find a style's prefab.
  // The bundle is released only after all five loads.
  for (int i = 0; i < 5; ++i) floats_[i] = host_.resources.LoadAssetFromBundle("sharebattle", kStyles[i]);
  host_.resources.UnloadAssetBundle("sharebattle");
  angerOn_ = host_.resources.LoadSpriteFromBundle("ui_scenebattle", "怒氣_亮");
  angerOff_ = host_.resources.LoadSpriteFromBundle("ui_scenebattle", "怒氣_暗");
}

void SceneIdleBattle::Listen(const host::Lifetime& life, std::function<void()> ended) {
  // Only the address is kept, and later tweens use it as their owner, so the caller's lifetime
  // object must outlive them.
  life_ = &life;
  auto& hub = host_.hub;
  hub.Listen<InitSceneHerosEvent>(life, [this](const InitSceneHerosEvent&) { OnInitSceneHeros(); });
  hub.Listen<BattleInitEvent>(life, [this](const BattleInitEvent& e) {
    if (e.report) InitBattle(*e.report);
  });
  // The callback runs after this class's own cleanup, so it finds the idle lineup already
  // restored. An empty callback is allowed.
  hub.ListenEmpty(kSceneBattleEnd, life, [this, ended = std::move(ended)] {
    OnSceneBattleEnd();
    if (ended) ended();
  });
  hub.Listen<BloodUIMoveEvent>(
      life, [this](const BloodUIMoveEvent& e) { StartBloodUIMove(e.lane, e.seconds, e.slot, e.side); });
  hub.Listen<BloodUIRollbackEvent>(
      life, [this](const BloodUIRollbackEvent& e) { StartBloodUIRollback(e.seconds, e.slot, e.side); });
  hub.Listen<BattleSkillShowEvent>(life,
                                   [this](const BattleSkillShowEvent& e) { SkillShow(e.side, e.banner); });
  hub.Listen<BattleSkillNameSetEvent>(
      life, [this](const BattleSkillNameSetEvent& e) { SkillNameSet(e.side, e.name); });
  hub.Listen<SetHeroAngerEvent>(
      life, [this](const SetHeroAngerEvent& e) { SetHeroAnger(e.side, e.slot, e.anger); });
  hub.Listen<BattleFloatTipEvent>(
      life, [this](const BattleFloatTipEvent& e) { ShowFloatTip(e.side, e.slot, e.style, e.text); });
  hub.Listen<HeroDeadEvent>(life, [this](const HeroDeadEvent& e) { SetHeroBloodDead(e.side, e.slot); });
  hub.Listen<HeroBloodEvent>(life,
                             [this](const HeroBloodEvent& e) { SetHeroBlood(e.side, e.slot, e.share); });
  hub.Listen<HeroRebornEvent>(
      life, [this](const HeroRebornEvent& e) { SetHeroReborn(e.side, e.slot, e.share, e.anger); });
  hub.ListenEmpty(kCloseRoleUI, life, [this] { OnCloseRoleUI(); });
  hub.ListenEmpty(kOpenRoleUI, life, [this] { OnOpenRoleUI(); });
}

SceneIdleBattle::Slot* SceneIdleBattle::SlotOf(int side, int slot) {
  // Slots outside 1 to 6 give null, which the callers test for. Side 1 is the left and any other
  // value the right: side 2, slot 3 is slots_[1][2].
  if (slot < 1 || slot > 6) return nullptr;
  return &slots_[side == 1 ? 0 : 1][slot - 1];
}

void SceneIdleBattle::SetAnger(Slot& s, int64_t anger) {
  if (!s.anger) return;
  // Anger 3 lights the first three pips and dims the rest; 9 counts as 4 and a negative value as
  // 0.
  const int64_t a = std::clamp<int64_t>(anger, 0, 4);
  for (std::size_t i = 0; i < s.anger->childCount(); ++i)
    if (auto* img = s.anger->GetChild(i)->Get<host::Image>())
      img->sprite = static_cast<int64_t>(i) + 1 <= a ? angerOn_ : angerOff_;
}

void SceneIdleBattle::ShowPips(Slot& s, bool on) { Show(s.anger.get(), on); }

void SceneIdleBattle::SetBlood(Slot& s, double ratio) {
  // The share is held between 0 and 1, so healing past full or damage past zero still draws a
  // valid bar.
  if (s.pic) s.pic->fillAmount = std::clamp(ratio, 0.0, 1.0);
}

void SceneIdleBattle::CloseSide(int index) {
  for (Slot& s : slots_[index]) {
    if (!s.node) continue;
    // A running move is stopped first; otherwise it would go on pulling the slot away from the
    // rest position set next.
    host_.tween.Kill(*s.node);
    s.node->localPosition = s.rest;
    s.node->SetActive(false);
  }
}

void SceneIdleBattle::CloseLeftInfos() { CloseSide(0); }
void SceneIdleBattle::CloseRightInfos() { CloseSide(1); }

void SceneIdleBattle::InitBloodPosInfos() {
  if (!bloodPos_) return;
  // The tips are hidden but stay as children, which makes them free for ShowFloatTip to use again.
  for (const auto& c : bloodPos_->children()) {
    host_.tween.Kill(*c);
    c->SetActive(false);
  }
}

void SceneIdleBattle::Reset() {
  InitBloodPosInfos();
  CloseLeftInfos();
  CloseRightInfos();
}

void SceneIdleBattle::OnInitSceneHeros() {
  Show(sides_[0].get(), true);
  const GameUser& user = client_.Get<GameUser>();
  const Parser& parser = client_.Get<Parser>();
  const std::vector<HeroBean>* heroes = user.GetBattleHeros();
  for (int i = 0; i < 6; ++i) {
    Slot& s = slots_[0][i];
    // A missing list or one shorter than six gives null here, and the slot is then hidden like one
    // without a hero.
    const HeroBean* h = heroes && static_cast<std::size_t>(i) < heroes->size() ? &(*heroes)[i] : nullptr;
    const bool present = h && h->hid;
    Show(s.node.get(), present);
    if (!present) continue;
    int64_t colourId = h->id;
    std::string name;
    std::optional<int64_t> quality;
    // The lord has no name or quality from the hero table here: both come from the user, with the
    // icon as the id for colouring. The name is a player's text and is therefore escaped.
    if (GameUser::IsLord(h->id)) {
      colourId = user.GetIcon();
      quality = user.GetLordQuality();
      name = EscapeRichText(user.GetLordName());
    } else {
      if (auto row = parser.Rows().GetHero(h->id)) {
        name = row->name;
        quality = row->quality;
      }
      // A gift at the maximum overrides the table's quality, and sets 5 even when no row was
      // found.
      if (h->gift >= GameConst::maxGift) quality = 5;
    }
    // Quality 6 shows the grade in its own label beside an uncoloured name. For other qualities a
    // grade of 3 is added to the name as "+3" before GetHeroName gets it.
    if (quality == 6) {
      if (s.grade) {
        s.grade.node()->SetActive(true);
        s.grade->text = h->grade > 0 ? "+" + std::to_string(h->grade) : "";
      }
      SetText(s.name, name);
    } else {
      // The slot may have held a quality 6 hero before, whose grade label would otherwise stay
      // visible.
      if (s.grade) s.grade.node()->SetActive(false);
      if (h->grade > 0) name += "+" + std::to_string(h->grade);
      SetText(s.name, GetHeroName(host_.log, parser.Rows(), colourId, name, quality));
    }
    SetBlood(s, 1);
    // The pips belong to the fight; InitBattle turns them on and the end of the battle turns them
    // off.
    ShowPips(s, false);
  }
}

void SceneIdleBattle::HideBanners() {
  for (auto& b : banners_) {
    if (!b) continue;
    // Stopped as well as hidden, so a banner from the previous battle does not play on into this
    // one.
    if (auto* a = b->Get<host::SkeletalAnimator>()) a->Stop();
    b->SetActive(false);
  }
}

void SceneIdleBattle::InitBattle(BattleRecord& report) {
  for (auto& side : sides_) Show(side.get(), true);
  HideBanners();
  const Parser& parser = client_.Get<Parser>();
  for (int side = 1; side <= 2; ++side) {
    auto& units = side == 1 ? report.GetLeftHeros() : report.GetRightHeros();
    for (int i = 0; i < 6; ++i) {
      // Six entries are read without a size test, so both unit lists must hold at least six, with
      // empty places marked by a missing id.
      const FightRole& u = units[static_cast<std::size_t>(i)];
      Slot& s = slots_[side - 1][i];
      if (!u.id) continue;
      Show(s.node.get(), true);
      SetBlood(s, 1);
      // The left names stay as OnInitSceneHeros wrote them; only the opponents are named from the
      // table by id.
      if (side == 2) SetText(s.name, GetHeroName(host_.log, parser.Rows(), *u.id));
      SetAnger(s, u.anger);
      ShowPips(s, true);
    }
  }
}

void SceneIdleBattle::OnSceneBattleEnd() {
  InitBloodPosInfos();
  // Only the right side is closed; the left heroes remain on stage between battles.
  CloseRightInfos();
  const std::vector<HeroBean>* heroes = client_.Get<GameUser>().GetBattleHeros();
  for (int i = 0; i < 6; ++i) {
    Slot& s = slots_[0][i];
    // The user's current lineup decides who is shown, not the finished battle, so heroes hidden by
    // death come back with full blood.
    const bool present = heroes && static_cast<std::size_t>(i) < heroes->size() && (*heroes)[i].hid;
    Show(s.node.get(), present);
    if (!present) continue;
    SetBlood(s, 1);
    ShowPips(s, false);
  }
}

void SceneIdleBattle::StartBloodUIMove(int direction, double seconds, int slot, int side) {
  Slot* s = SlotOf(side, slot);
  if (!s || !s->node) return;
  // Lane -1 is the top and 0 the middle; every other value goes to the bottom.
  const host::Vec3 to = direction == -1 ? topPos : direction == 0 ? middlePos : bottomPos;
  host_.tween.MoveTo(*s->node, to, seconds, host::TweenOptions{.owner = life_});
}

void SceneIdleBattle::StartBloodUIRollback(double seconds, int slot, int side) {
  Slot* s = SlotOf(side, slot);
  // The target is the position stored by Bind, so the slot finds its way back whichever lane it
  // was moved to.
  if (s && s->node) host_.tween.MoveTo(*s->node, s->rest, seconds, host::TweenOptions{.owner = life_});
}

void SceneIdleBattle::SetHeroAnger(int side, int slot, int64_t anger) {
  if (Slot* s = SlotOf(side, slot)) SetAnger(*s, anger);
}

void SceneIdleBattle::ShowFloatTip(int side, int slot, const std::string& style, const std::string& text) {
  // Stays -1 for a style that is not in kStyles, which the prefab branch below tests before using
  // it as an index.
  int k = -1;
  for (int i = 0; i < 5; ++i)
    if (style == kStyles[i]) k = i;
  if (!bloodPos_) return;
  host::Node* tip = nullptr;
  // Hidden children act as a pool keyed by node name. A new tip is made only when every tip of
  // this style is still visible.
  for (const auto& c : bloodPos_->children())
    if (c->name == style && !c->activeSelf()) {
      tip = c.get();
      break;
    }
  if (!tip) {
    if (k < 0 || !floats_[k]) {
      error(host_.log, "ShowFloatTip,prefab is nil,title:" + style);
      return;
    }
    tip = host_.scene.Instantiate(floats_[k], bloodPos_.get());
    if (!tip) return;
    // The name is what the search above compares, so without it this tip would not be found for
    // reuse.
    tip->name = style;
    tip->localScale = {1, 1, 1};
  }
  // Uses the slot's present position, so the tip appears where a moved hero's bar is now. Without
  // a valid slot the tip keeps its own position.
  if (Slot* s = SlotOf(side, slot); s && s->node) tip->localPosition = s->node->localPosition;
  if (host::Node* t = tip->Find("Text"))
    if (auto* w = t->Get<host::Text>()) w->text = text;
  // Activated last, once text and position are in place.
  tip->SetActive(true);
  // The floating text hides itself when its animation has run.
  host::NodeRef ref(*tip);
  // Hiding the tip also returns it to the pool. The callback tests its reference because the tip
  // may be destroyed before the time is up.
  host_.tween.DelayedCall(
      kFloatLife,
      [ref] {
        if (ref) ref->SetActive(false);
      },
      host::TweenOptions{.owner = life_, .link = tip});
}

void SceneIdleBattle::SetHeroBloodDead(int side, int slot) {
  // The whole slot goes, with name, bar and pips; SetHeroReborn can show it again.
  if (Slot* s = SlotOf(side, slot)) Show(s->node.get(), false);
}

void SceneIdleBattle::SetHeroBlood(int side, int slot, double ratio) {
  if (Slot* s = SlotOf(side, slot)) SetBlood(*s, ratio);
}

void SceneIdleBattle::SetHeroReborn(int side, int slot, double ratio, int64_t anger) {
  Slot* s = SlotOf(side, slot);
  if (!s) return;
  Show(s->node.get(), true);
  // Bar and pips are written anew, since the slot still holds the values from before the death.
  SetBlood(*s, ratio);
  SetAnger(*s, anger);
}

void SceneIdleBattle::OnCloseRoleUI() {
  // Only the parents of the slots are switched, so each slot keeps its own state and OnOpenRoleUI
  // brings back the same picture, with dead heroes still hidden.
  for (auto& side : sides_) Show(side.get(), false);
}

void SceneIdleBattle::OnOpenRoleUI() {
  for (auto& side : sides_) Show(side.get(), true);
}

void SceneIdleBattle::SkillShow(int side, int k) {
  host::Node* b = banners_[side == 1 ? 0 : 1].get();
  if (!b) return;
  b->SetActive(true);
  // The previous skill's name is wiped here, so the event that sets the name has to come after the
  // one that shows the banner.
  if (host::Node* t = b->Find("Text"))
    if (auto* w = t->Get<host::Text>()) w->text.clear();
  if (auto* a = b->Get<host::SkeletalAnimator>()) {
    host::NodeRef ref(*b);
    // Banner 2 plays "idle_2"; the callback then hides the node, if it still exists.
    a->Play("idle_" + std::to_string(k), false, [ref] {
      if (ref) ref->SetActive(false);
    });
  }
}

void SceneIdleBattle::SkillNameSet(int side, const std::string& name) {
  host::Node* b = banners_[side == 1 ? 0 : 1].get();
  if (!b) return;
  // Only the text changes; a hidden banner stays hidden.
  if (host::Node* t = b->Find("Text"))
    if (auto* w = t->Get<host::Text>()) w->text = name;
}

}  // namespace client
