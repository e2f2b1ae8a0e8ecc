// The relic view: picking a relic, the page of an owned relic and the preview of one not owned,
// activation, star-up, election and the showcase of a new relic.
#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/common/BattleAttrs.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/TimerManager.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"

namespace client {

using namespace legend;

namespace {

// Draws the relic page for the relic picked and runs its activation, star-up and election.
// CutLegend stores the pick in state_ and redraws the page, through RefreshHoly for an owned relic
// and InitialHoly for one not owned. The buttons tap a step in steps_, whose rules check and build
// the request, change GameUser when the reply is applied, and then redraw what is on show. Data is
// changed before the screen is looked at, so a reply still counts when the page is not built or
// shows another relic. A newly activated relic ends in the showcase popup, whose model is created
// a moment later by a timer.
std::string FragmentText(int64_t held, int64_t need) {
  const std::string colour = held < need ? "#ff0000" : "#ffffff";
  return "<color=" + colour + ">" + std::to_string(held) + "</color>/" + std::to_string(need);
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// The two infusions share refineGuard and the three hero upgrades share heroGuard; the other steps
// take the panel's own whileEnabled. Members are initialised in the order of their declaration, so
// both guards must be declared before the steps that receive them. The rules keep a reference to
// the panel, which therefore has to outlive its steps.
LegendPanel::Steps::Steps(LegendPanel& p)
    : refineGuard(p.whileEnabled()),
      heroGuard(p.whileEnabled()),
      activate(p.client, p.page_, p.whileEnabled(), ActivateRules(p)),
      star(p.client, p.page_, p.whileEnabled(), StarRules(p)),
      elect(p.client, p.page_, p.whileEnabled(), ElectRules(p)),
      feed(p.client, p.page_, p.whileEnabled(), FeedRules(p)),
      stone(p.client, p.page_, refineGuard, RefineRules(p, protocol::RequestRelicActivate::kStone)),
      gem(p.client, p.page_, refineGuard, RefineRules(p, protocol::RequestRelicActivate::kGem)),
      common(p.client, p.page_, heroGuard, HeroUpRules(p, protocol::RequestRelicHeroUp::kCommon)),
      gemUp(p.client, p.page_, heroGuard, HeroUpRules(p, protocol::RequestRelicHeroUp::kGem)),
      awaken(p.client, p.page_, heroGuard, HeroUpRules(p, protocol::RequestRelicHeroUp::kAwaken)) {}

// Activation costs kActivateCount fragments, the item with the relic's id plus one, and no gold.
LegendPanel::Steps::Activate::Rules LegendPanel::Steps::ActivateRules(LegendPanel& p) {
  return {
      .checks = {{[&p] { return p.Held(p.state_.CurId() + 1) >= kActivateCount; }, "圣物碎片不足無法激活"}},
      .build = [&p]() -> std::optional<Activate::Send> {
        const int64_t id = p.state_.CurId();
        return Activate::Send{{protocol::RequestRelicOn{id}}, RelicTarget{id, 0}, {{id + 1, kActivateCount}}};
      },
      .apply =
          [&p](const protocol::RelicOnReply&, RelicTarget& t, std::size_t, Deductions&) {
            GameUser& user = p.client.Get<GameUser>();
            // Read before the relic is added, so that it tells whether any relic was in battle
            // until now.
            const bool firstEver = user.GetElectHoly() == 0;
            user.ActiveHoly(t.relic);
            // The first relic goes into battle at once, with no election of its own.
            if (firstEver && user.GetHoly(t.relic)) user.SetBattleHoly(t.relic);
            // Everything below touches widgets and needs the screen to be built; the relic is
            // already recorded by then.
            if (!p.state_.built) return;
            p.ShowElectMarker();
            p.GreyCells();
            p.SetTopFx();
            // The model is replaced only if the player is still looking at this relic on the relic
            // page. The old one is recycled first.
            if (p.state_.CurId() == t.relic && !p.state_.isHeroView) {
              p.RecyclelegendHolyGo();
              p.ShowLegendHoly();
            }
          },
      .finished =
          [&p](const RelicTarget& t, const GrowthOutcome& o) {
            // The showcase opens only over a visible screen and after a success.
            if (o.succeeded == 0 || !p.state_.isShown) return;
            p.RefreshHoly();
            p.ShowGetHoly(t.relic);
          },
  };
}

LegendPanel::Steps::Star::Rules LegendPanel::Steps::StarRules(LegendPanel& p) {
  // Gives the fragments needed for the next star, or -1 when there is no owned relic, no table row
  // or no price. The list is indexed by the present star: a relic at 2 stars pays starup[2] to
  // reach 3.
  const auto need = [&p]() -> int64_t {
    const HolyBean* holy = p.CurHoly();
    const HolyRow* row = p.CurRow();
    if (!holy || !row) return -1;
    const auto s = static_cast<std::size_t>(Clamp(holy->star, 0, kMaxStar));
    return s < row->starup.size() ? row->starup[s] : -1;
  };
  return {
      .checks = {{[&p, need] {
                    const HolyBean* holy = p.CurHoly();
                    // The test for -1 belongs here, because the fragment check that follows would
                    // let it pass: any count held is at least -1.
                    return holy && holy->star < kMaxStar && need() >= 0;
                  },
                  "圣物已達最高星級"},
                 {[&p, need] { return p.Held(p.state_.CurId() + 1) >= need(); }, "圣物碎片不足無法升星"}},
      .build = [&p, need]() -> std::optional<Star::Send> {
        const int64_t id = p.state_.CurId();
        const HolyBean* holy = p.CurHoly();
        return Star::Send{
            {protocol::RequestRelicStar{id}}, RelicTarget{id, holy->star + 1}, {{id + 1, need()}}};
      },
      .apply =
          [&p](const protocol::RelicStarReply&, RelicTarget& t, std::size_t, Deductions&) {
            p.client.Get<GameUser>().AddHolyStar(t.relic, 1);
            // The star animation below belongs to the relic that was raised, so it is skipped when
            // another one is on show by now.
            if (!p.state_.built || p.state_.CurId() != t.relic) return;
            // t.star is the star just reached, counted from 1, while the plate's stars are indexed
            // from 0: reaching star 3 plays stars[2].
            if (t.star >= 1 && t.star <= 5)
              if (host::SkeletalAnimator* a = p.plate_.stars[static_cast<std::size_t>(t.star - 1)].get())
                a->Play("attack_1", false);
          },
      .finished =
          [&p](const RelicTarget& t, const GrowthOutcome& o) {
            if (o.succeeded == 0 || !p.state_.isShown) return;
            // StarBox reads the fragments of the relic on show, so it may only be called with that
            // relic's row.
            if (const HolyRow* row = p.Rows().Holy(t.relic); row && p.state_.CurId() == t.relic)
              p.StarBox(*row, t.star);
            // The fragment box is drawn at once with the new price, and the rest of the page
            // follows half a second later. The relic may have been changed by then, which does no
            // harm as RefreshHoly reads the current one.
            p.Once("UpStar", 0.5, [&p] { p.RefreshHoly(); });
            p.PlayGrowFx();
          },
  };
}

// Election costs nothing and has no checks of its own; SelectLegend makes sure beforehand that the
// relic is owned.
LegendPanel::Steps::Elect::Rules LegendPanel::Steps::ElectRules(LegendPanel& p) {
  return {
      .build = [&p]() -> std::optional<Elect::Send> {
        const int64_t id = p.state_.CurId();
        return Elect::Send{{protocol::RequestRelicChange{id}}, RelicTarget{id, 0}, {}};
      },
      .apply =
          [&p](const protocol::RelicChangeReply&, RelicTarget& t, std::size_t, Deductions&) {
            p.client.Get<GameUser>().SetBattleHoly(t.relic);
            if (!p.state_.built) return;
            p.ElectButton();
            p.ShowElectMarker();
          },
  };
}

// The button is greyed and cannot be pressed while the relic on show is the one already in battle.
void LegendPanel::ElectButton() {
  const bool elected = client.Get<GameUser>().GetElectHoly() == state_.CurId();
  SetText(relic_.battleText, elected ? "已上陣" : "上陣");
  Grey(relic_.battleBtn, elected, !elected);
}

// Runs fn once after the delay. A timer still waiting under the same name is stopped first, so
// repeated calls leave one pending run, that of the last call. If no timer is given, fn does not
// run.
void LegendPanel::Once(std::string_view name, double delay, std::function<void()> fn) {
  TimerManager& timers = client.Get<TimerManager>();
  timers.StopTimer(name);
  if (auto t = timers.NewTimer(name, delay, 1, std::move(fn), &whileEnabled())) t->Start();
}

// The skill text changes at 3 and at 5 stars: 0 to 2 stars show des, 3 and 4 show des3, and 5
// shows des5.
void LegendPanel::SkillLines(const HolyRow& row, int64_t star) {
  if (star >= 5) {
    SetText(relic_.skillLevel, "圣物技能LV3");
    SetText(relic_.skill, row.des5);
  } else if (star >= 3) {
    SetText(relic_.skillLevel, "圣物技能LV2");
    SetText(relic_.skill, row.des3);
  } else {
    SetText(relic_.skillLevel, "圣物技能LV1");
    SetText(relic_.skill, row.des);
  }
}

// With an owned relic the values are its own, and an attribute it lacks reads 0. With a null holy
// the table's base values are shown as a preview.
void LegendPanel::AttrLines(const HolyRow& row, const HolyBean* holy, std::string_view colon) {
  for (std::size_t j = 0; j < 3; ++j) {
    if (j >= row.basatt.size()) {
      // Unused lines are blanked, otherwise the texts of the relic shown before would remain.
      SetText(relic_.attrLabel[j], "");
      SetText(relic_.attrValue[j], "");
      continue;
    }
    const AttrValue& pair = row.basatt[j];
    SetText(relic_.attrLabel[j], BattleAttrs::GetShortAttr(host.log, pair.id) + std::string(colon));
    double value = pair.value;
    if (holy) {
      auto it = holy->baseAttrs.find(pair.id);
      value = it == holy->baseAttrs.end() ? 0 : it->second;
    }
    SetText(relic_.attrValue[j], BattleAttrs::GetAttrNumShow(host.log, pair.id, value).value_or(""));
  }
}

void LegendPanel::StarBox(const HolyRow& row, int64_t star) {
  const auto s = static_cast<std::size_t>(Clamp(star, 0, kMaxStar));
  // No price at this star means no further star to buy, so the box is hidden: a list of 5 prices
  // covers stars 0 to 4, and at 5 the index is past its end.
  if (s >= row.starup.size()) {
    SetShown(relic_.upStar, false);
    return;
  }
  SetShown(relic_.upStar, true);
  SetText(relic_.upStarNum, FragmentText(Held(state_.CurId() + 1), row.starup[s]));
}

void LegendPanel::CutLegend(int index) {
  // Relics are numbered from 1 here, while cells_ and heroPortraits are indexed from 0.
  if (index < 1 || index > kRelics) return;
  // Stored before anything is drawn, since the drawing below asks for the current relic.
  state_.curIndex = index;
  for (int i = 0; i < kRelics; ++i) SetShown(cells_[i].select, i + 1 == index);
  Resource& res = client.Get<Resource>();
  SetSprite(relic_.upStarIcon, res.GetSprite(state_.CurId() + 1));
  ElectButton();
  RefreshSummon();
  if (!state_.isHeroView) {
    RecyclelegendHolyGo();
    ShowLegendHoly();
  } else {
    RecyclelegendHeroGo();
    ShowLegendHero();
  }
  GreyCells();
  const HolyRow* row = CurRow();
  const HolyBean* holy = CurHoly();
  const auto portrait = state_.heroPortraits[static_cast<std::size_t>(index - 1)];
  // A relic not owned gets its preview and ends here: the lines further down need the relic's own
  // star and attributes.
  if (!holy || !row) {
    if (!state_.isHeroView) {
      InitialHoly();
      SetSprite(plate_.head, portrait);
    } else {
      InitialCast();
      // The arms page is redrawn only while it is open.
      if (Shown(hero_.armsPage)) CutArms();
      CutAwaken();
      SetSprite(plate_.head, res.GetSprite(state_.CurId()));
    }
    return;
  }
  if (state_.isHeroView) {
    SetSprite(plate_.head, res.GetSprite(state_.CurId()));
    if (CurLegend())
      RefreshCast();
    else
      InitialCast();
    CutAwaken();
    if (Shown(hero_.armsPage)) CutArms();
  } else {
    SetSprite(plate_.head, portrait);
    RefreshHoly();
  }
  SkillLines(*row, holy->star);
  AttrLines(*row, holy, ": ");
  const LegendheroRow* lr = CurLegendRow();
  // The hero view shows the legendary hero's name, or the relic's if the hero has no row.
  SetText(plate_.name, state_.isHeroView && lr ? lr->name : row->name);
}

// Redraws the page of the current relic from the stored data. It can be called from timers and
// replies at any moment, so it first makes sure that the screen is built and the tables are
// loaded.
void LegendPanel::RefreshHoly() {
  if (!state_.built || !HasTables()) return;
  ElectButton();
  RefreshSummon();
  SetText(relic_.stoneNum, std::to_string(Held(kSpiritStone)));
  const HolyRow* row = CurRow();
  if (!row) return;
  const HolyBean* holy = CurHoly();
  if (!holy) {
    InitialHoly();
    return;
  }
  // Star and level are kept in range before they serve as a list index and a table key.
  const int64_t star = Clamp(holy->star, 0, kMaxStar);
  const int64_t level = Clamp(holy->level, 1, kMaxLevel);
  SetText(relic_.upStarText, "升星");
  if (star < kMaxStar) {
    const auto s = static_cast<std::size_t>(star);
    // The size is tested first, so a star without a price leaves the button grey instead of
    // reading past the list.
    const bool can = s < row->starup.size() && Held(state_.CurId() + 1) >= row->starup[s];
    Grey(relic_.upStarBtn, !can, can);
  }
  SkillLines(*row, star);
  DrawRefineArea(true);
  // Shown for now; StarBox at the end hides it again if the row has no price for this star.
  SetShown(relic_.upStar, true);
  SetSprite(plate_.head, state_.heroPortraits[static_cast<std::size_t>(state_.curIndex - 1)]);
  SetText(relic_.level, "Lv:" + std::to_string(level));
  const HolyexpRow* exp = Rows().Holyexp(level);
  // At the top level the feed button gives way to the label and the bar is full. A missing row or
  // a cost of zero fills the bar too, which avoids the division.
  const bool top = level >= kMaxLevel;
  SetShown(relic_.maxLabel, top);
  SetShown(relic_.addExpBtn, !top);
  if (host::Image* bar = relic_.expBar.get())
    bar->fillAmount = top || !exp || !(exp->cost1 > 0)
                          ? 1.0
                          : std::clamp(static_cast<double>(holy->exp) / exp->cost1, 0.0, 1.0);
  SetText(plate_.level, "Lv: " + std::to_string(level));
  SetText(plate_.name, row->name);
  AttrLines(*row, holy, ":");
  // The star figures were set by the summon label's refresh above.
  StarBox(*row, star);
}

// The page of a relic not owned: level 0, an empty bar, no stars, and the star-up button turned
// into the activation button with kActivateCount as its price.
void LegendPanel::InitialHoly() {
  if (!HasTables()) return;
  const HolyRow* row = CurRow();
  SetShown(relic_.upStar, true);
  ElectButton();
  SetText(relic_.stoneNum, std::to_string(Held(kSpiritStone)));
  SetText(relic_.upStarText, "激活");
  const int64_t held = Held(state_.CurId() + 1);
  const bool can = held >= kActivateCount;
  Grey(relic_.upStarBtn, !can, can);
  SetText(relic_.level, "Lv: 0");
  SetText(plate_.level, "Lv: 0");
  if (host::Image* bar = relic_.expBar.get()) bar->fillAmount = 0;
  SetText(relic_.upStarNum, FragmentText(held, kActivateCount));
  StarFigures(0);
  // The figures above need no table row; the name, attributes and skill below do.
  if (!row) return;
  SetText(plate_.name, row->name);
  AttrLines(*row, nullptr, ":");
  SkillLines(*row, 0);
  DrawRefineArea(false);
}

// One button serves both actions, and ownership at the moment of the tap decides which step runs.
void LegendPanel::LegUpStar() {
  if (!CurHoly())
    steps_->activate.Tap();
  else
    steps_->star.Tap();
}

void LegendPanel::SelectLegend() {
  if (!CurHoly()) {
    Toast("請先激活圣物");
    return;
  }
  steps_->elect.Tap();
}

// Fills the showcase for a relic just activated. The previous model is destroyed first, so two
// never stand on the spot together.
void LegendPanel::ShowGetHoly(int64_t relic) {
  ClearShowcase();
  const HolyRow* row = Rows().Holy(relic);
  if (!row) return;
  SetShown(showcase_.panel, true);
  SetText(showcase_.skillName, "圣物技能");
  SetText(showcase_.name, row->name);
  SetSprite(showcase_.skillIcon, client.Get<Resource>().GetSprite(relic));
  SetText(showcase_.skill, row->des);
  // The timer captures the id and not the row, and looks up the spot and the models when it fires,
  // as either may be missing by then.
  Once("legendCreatHoly", 0.1, [this, relic] {
    if (host::Node* spot = showcase_.spot.get(); spot && models_)
      if (host::Node* m = PopupModel(models_->holy, relic, *spot, 1300, 0)) showcaseModels_.emplace_back(*m);
  });
}

void LegendPanel::ClearShowcase() {
  // A model may already have been destroyed with its scene, so each reference is resolved before
  // use, and the list is emptied in either case.
  for (host::NodeRef& m : showcaseModels_)
    if (host::Node* n = m.get()) n->Destroy();
  showcaseModels_.clear();
}

void LegendPanel::ExlegHeroActive() {
  SetShown(showcase_.panel, false);
  ClearShowcase();
}

}  // namespace client
