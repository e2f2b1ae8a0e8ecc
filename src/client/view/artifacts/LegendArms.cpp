// The legendary hero's arms page and its reveal, and the awakening page.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"

namespace client {

using namespace legend;

namespace {

// An amount equal to the need counts as enough: 100 held against 100 stays white, 99 turns red.
// The need is a double because the cost columns are passed in as they stand, without cutting a
// fraction.
std::string Paint(int64_t held, double need, const std::string& text) {
  return std::string(static_cast<double>(held) < need ? "<color=#ff0000>" : "<color=#ffffff>") + text +
         "</color>";
}

// The node is switched on before its particles play. A node without a particle player is still
// shown or hidden, and a node that is gone is skipped.
void PlayFx(const host::NodeRef& node, bool on) {
  host::Node* n = node.get();
  if (!n) return;
  n->SetActive(on);
  if (auto* p = n->Get<host::ParticlePlayer>()) on ? p->Play() : p->Stop();
}

// The glow of an armed hero's model: the particle player of its first child, when it has one.
host::ParticlePlayer* Glow(const host::NodeRef& slot) {
  host::Node* holder = slot.get();
  host::Node* model = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
  host::Node* first = model && model->childCount() > 0 ? model->GetChild(0) : nullptr;
  return first ? first->Get<host::ParticlePlayer>() : nullptr;
}

}  // namespace

// Fills the arms page for the current relic. The row's addhero list gives the hero of each slot by
// position; slots beyond the list keep their last name and type.
void LegendPanel::CutArms() {
  const HolyRow* row = CurRow();
  if (!row) return;
  Parser& parser = client.Get<Parser>();
  Resource& res = client.Get<Resource>();
  for (std::size_t k = 0; k < hero_.slots.size(); ++k) {
    if (k >= row->addhero.size()) continue;
    const int64_t hero = row->addhero[k];
    auto heroRow = parser.GetHero(hero);
    SetText(hero_.slots[k].name, heroRow ? heroRow->String("name").value_or("") : "");
    SetSprite(hero_.slots[k].type, res.GetHeroType(hero));
  }
  // The old models go back to their pools before ShowArmsHero takes new ones, otherwise the slots
  // would hold two sets. ShowArmsHero also brings the selection back to slot 1.
  RecycleHeroGo();
  ShowArmsHero();
}

// Takes a slot counted from 1, while addhero and the widgets count from 0. A slot outside 1 to 4,
// or one the row has no hero for, leaves the page as it was.
void LegendPanel::ShowHerosMess(int slot) {
  const HolyRow* row = CurRow();
  if (!row || slot < 1 || slot > 4 || static_cast<std::size_t>(slot) > row->addhero.size()) return;
  auto skill = client.Get<Parser>().GetHeroSkill(row->addhero[static_cast<std::size_t>(slot - 1)]);
  SetText(hero_.armSkill, skill ? skill->String("skillz").value_or("") : "");
  // The loop runs over the whole row so that the glow of the slot chosen before stops when the new
  // one starts.
  for (std::size_t k = 0; k < hero_.slots.size(); ++k)
    if (host::ParticlePlayer* glow = Glow(hero_.slots[k].hero))
      k + 1 == static_cast<std::size_t>(slot) ? glow->Play() : glow->Stop();
}

void LegendPanel::OpenExArmsPanel(int64_t relic) {
  // A second reveal replaces the one still running.
  reveal_.Cancel();
  // Destroys the models of the reveal before, since the new ones are added to the same list and
  // the same places.
  ClearReveal();
  const HolyRow* row = Rows().Holy(relic);
  if (!row || !models_) return;
  // The relic's place in kRelicIds picks its skill picture. The relic comes from the caller and
  // need not be the current one, so curIndex is not used.
  std::size_t index = 0;
  for (std::size_t i = 0; i < kRelicIds.size(); ++i)
    if (kRelicIds[i] == relic) index = i;
  SetShown(hero_.reveal, true);
  Parser& parser = client.Get<Parser>();
  for (std::size_t k = 0; k < hero_.places.size() && k < row->addhero.size(); ++k) {
    HeroWidgets::Place& place = hero_.places[k];
    // These models are one-off copies outside the pools. Keeping them in revealModels_ is what
    // lets ClearReveal destroy them; a model that fails to load leaves its place empty.
    if (host::Node* h = place.hero.get())
      if (host::Node* m = PopupModel(models_->heroes, row->addhero[k], *h, 1000, 0))
        revealModels_.emplace_back(*m);
    if (host::Node* h = place.holy.get())
      if (host::Node* m = PopupModel(models_->holy, relic, *h, 500, 10)) revealModels_.emplace_back(*m);
    SetSprite(place.skillIcon, state_.skillIcons[index]);
    auto skill = parser.GetHeroSkill(row->addhero[k]);
    SetText(place.skillName, skill ? skill->String("skillzname").value_or("") : "");
    SetText(place.skillText, skill ? skill->String("skillz").value_or("") : "");
  }
  const auto fx = [this](std::size_t k) { return [this, k](int) { PlayFx(hero_.places[k].fx, true); }; };
  const auto show = [this](std::size_t k) {
    return [this, k](int) {
      SetShown(hero_.places[k].skill, true);
      SetShown(hero_.places[k].hero, true);
      SetShown(hero_.places[k].holy, true);
      if (k == 3) state_.isExArmsActive = false;
    };
  };
  // The first hero's burst starts at once and the hero follows at 0.1. The later heroes keep the
  // same gap: burst at 1.0 and hero at 1.1, up to 3.0 and 3.1 for the fourth.
  PlayFx(hero_.places[0].fx, true);
  // While this is set, ExArmsActive ignores taps on the backdrop. The fourth hero's step clears
  // it, and so does the callback handed to Play.
  state_.isExArmsActive = true;
  reveal_.Play({{.name = "ArmsHero1Fx", .delay = 0.1, .run = show(0)},
                {.name = "ArmsHero2Fx", .delay = 1.0, .run = fx(1)},
                {.name = "ArmsHero2", .delay = 1.1, .run = show(1)},
                {.name = "ArmsHero3Fx", .delay = 2.0, .run = fx(2)},
                {.name = "ArmsHero3", .delay = 2.1, .run = show(2)},
                {.name = "ArmsHero4Fx", .delay = 3.0, .run = fx(3)},
                {.name = "ArmsHero4", .delay = 3.1, .run = show(3)}},
               [this] { state_.isExArmsActive = false; });
}

// Hides the reveal with its places and destroys its models. It can run with nothing open: the list
// is then empty, and models already gone are skipped.
void LegendPanel::ClearReveal() {
  SetShown(hero_.reveal, false);
  for (HeroWidgets::Place& place : hero_.places) {
    SetShown(place.hero, false);
    SetShown(place.holy, false);
    SetShown(place.skill, false);
  }
  for (host::NodeRef& m : revealModels_)
    if (host::Node* n = m.get()) n->Destroy();
  revealModels_.clear();
}

// Closes the reveal on a tap, but not before its last hero has appeared.
void LegendPanel::ExArmsActive() {
  if (state_.isExArmsActive) return;
  ClearReveal();
}

// Draws the awakening page from the wake level w, ten levels to a stage. Without a legendary hero
// w is 0, so the page shows the way to the first level.
void LegendPanel::CutAwaken() {
  const LegendBean* legend = CurLegend();
  const int64_t w = legend ? std::clamp<int64_t>(legend->wakeLevel, 0, kMaxWake) : 0;
  if (const LegendheroRow* lr = CurLegendRow())
    for (std::size_t j = 0; j < 3; ++j) {
      if (j >= lr->wakeff.size()) continue;
      SetText(hero_.wakeLabel[j], BattleAttrs::GetShortAttr(host.log, lr->wakeff[j].id) + ":");
      // The bonus grows in proportion to the level. At level 0 it shows the value of one level
      // instead of zero: 5 per level reads 5 at levels 0 and 1, and 10 at level 2.
      SetText(hero_.wakeValue[j],
              host::FormatNumber(lr->wakeff[j].value * static_cast<double>(w == 0 ? 1 : w)));
    }
  if (!stageRow_.Size()) {
    std::vector<host::NodeRef> marks;
    for (const HeroWidgets::Stage& s : hero_.stages) marks.push_back(s.node);
    stageRow_ = StarRow(std::move(marks), {.lit = {}, .dark = {}, .litChild = "Lit"});
  }
  // Rounds up, so a stage lights with its first level: 0 gives 0, 1 to 10 give 1, and 27 gives 3.
  const int64_t lit = (w + 9) / 10;
  stageRow_.ShowAll(lit);
  for (std::size_t k = 0; k < hero_.stages.size(); ++k) {
    const HeroWidgets::Stage& s = hero_.stages[k];
    const auto stage = static_cast<int64_t>(k + 1);
    if (host::Node* n = s.node.get()) n->grey = stage > lit;
    // The effect marks a finished stage, unlike the light: at level 27 stages 1 and 2 have it,
    // while stage 3 is lit without it.
    PlayFx(s.fx, w >= 10 * stage);
    // The bar sits on the stage being filled. Level 27 shows 7/10 on stage 3; level 30 shows 0/10
    // on stage 4, which is still grey. At the highest level no stage has a bar.
    const bool current = w < kMaxWake && stage == w / 10 + 1;
    SetShown(s.bar, current);
    if (current) {
      const int64_t into = w - 10 * (stage - 1);
      SetText(s.text, std::to_string(into) + "/10");
      if (host::Image* f = s.fill.get()) f->fillAmount = static_cast<double>(into) / 10.0;
    }
  }
  const LhwcostRow* row = Rows().Lhwcost(w);
  const bool cap = w >= kMaxWake;
  SetShown(hero_.wakeCosts, !cap);
  SetShown(hero_.wakeCap, cap);
  const HolyRow* holy = CurRow();
  if (!row || !holy) return;
  // The fragment item is the relic's id plus 1, and the scroll is found from the hero's id plus a
  // fixed offset, so both change with the relic.
  const int64_t chip = state_.CurId() + 1, scroll = holy->hero + kScrollOffset;
  const int64_t chips = Held(chip), stones = Held(kSpiritStone), scrolls = Held(scroll), gold = Held(kGold);
  if (!cap) {
    SetText(hero_.wakeChip, Paint(chips, row->cost1, host::FormatNumber(row->cost1)));
    SetText(hero_.wakeStone, Paint(stones, row->cost2, host::FormatNumber(row->cost2)));
    SetText(hero_.wakeScroll, Paint(scrolls, row->cost3, host::FormatNumber(row->cost3)));
    SetText(hero_.wakeGold, Paint(gold, row->cost4, ConvertNum(row->cost4)));
    auto item = client.Get<Parser>().GetItem(scroll);
    SetText(hero_.scrollName, item ? item->String("good").value_or("") : "");
  }
  const bool can = chips >= row->cost1 && stones >= row->cost2 && scrolls >= row->cost3 && gold >= row->cost4;
  Grey(hero_.awakenBtn, !can, can);
}

// Stages count from 1. A number outside 1 to 5 is ignored, which keeps the index inside the stage
// widgets.
void LegendPanel::Flash(int stage) {
  if (stage < 1 || stage > 5) return;
  if (host::Node* n = hero_.stages[static_cast<std::size_t>(stage - 1)].flash.get())
    if (auto* p = n->Get<host::ParticlePlayer>()) p->Play();
}

}  // namespace client
