// The legendary hero's view: the portrait's toggle, the three tabs, the level-up page with its success
// rate, and the one request of the level-ups and the awakening.
#include <algorithm>
#include <cmath>
#include <string>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/HeroBean.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

using namespace legend;

namespace {

// The order gives the tab numbers used by Cutoption and curTab. The texts are also the keys under
// which BindHeroTabs adds the pages, so both places must change together.
constexpr std::array<const char*, 3> kTabs{"升級", "武裝", "覺醒"};

// Red means too little is held; an amount equal to the need stays white. The text is passed
// separately, since gold is written in a different number format from the other costs.
std::string Paint(int64_t held, int64_t need, const std::string& text) {
  return std::string(held < need ? "<color=#ff0000>" : "<color=#ffffff>") + text + "</color>";
}

// Cuts off the fraction, as the tables hold costs as doubles while item amounts are whole numbers.
int64_t Whole(double v) { return static_cast<int64_t>(v); }

}  // namespace

// Switches between the relic and its legendary hero. isHeroView still tells the old view on entry;
// it is turned over on the way, before RefreshSummon reads it to choose its label.
void LegendPanel::CutLegendHeroPanel() {
  Resource& res = client.Get<Resource>();
  SetSprite(plate_.type, {});
  if (!state_.isHeroView) {
    SetShown(relic_.battleBtn, false);
    RecyclelegendHolyGo();
    SetShown(holyStage_, false);
    SetShown(heroStage_, true);
    ShowLegendHero();
    SetShown(relic_.stoneBtn, false);
    state_.isHeroView = true;
    if (CurLegend())
      RefreshCast();
    else
      InitialCast();
    // The portrait shows where the next tap leads: the relic while the hero is on view, and the
    // hero while the relic is on view.
    SetSprite(plate_.head, res.GetSprite(state_.CurId()));
    CutAwaken();
    if (Shown(hero_.armsPage)) CutArms();
  } else {
    SetShown(relic_.battleBtn, true);
    // The hero's model is parked before the relic's is taken, so that the stage being left does
    // not keep a model.
    RecyclelegendHeroGo();
    SetShown(heroStage_, false);
    SetShown(holyStage_, true);
    ShowLegendHoly();
    SetSprite(plate_.head, state_.heroPortraits[static_cast<std::size_t>(state_.curIndex - 1)]);
    state_.isHeroView = false;
    RefreshHoly();
    SetShown(relic_.stoneBtn, true);
    SetShown(relic_.info, true);
    SetShown(plate_.starRow, true);
    SetShown(hero_.view, false);
    // FillCast wrote the hero's name on the shared plate, so the relic's name has to be put back.
    if (const HolyRow* row = CurRow()) SetText(plate_.name, row->name);
  }
  RefreshSummon();
}

// curTab follows the strip: it changes only when the strip reports a real switch. A tap on the
// open tab does nothing.
void LegendPanel::Cutoption(int tab) {
  if (tab < 0 || tab > 2 || tab == state_.curTab) return;
  if (tabs_->Select(kTabs[static_cast<std::size_t>(tab)]) == TabStrip::Outcome::Switched) state_.curTab = tab;
}

// The page for a hero not yet summoned: level 1 values and costs. The null record also keeps
// FillCast from showing the level cap.
void LegendPanel::InitialCast() { FillCast(1, nullptr); }

void LegendPanel::RefreshCast() {
  const LegendBean* legend = CurLegend();
  if (!legend) return InitialCast();
  FillCast(std::clamp<int64_t>(legend->level, 1, kMaxLegendLevel), legend);
}

// The mean attack of the heroes in the line-up. Positions count from 1, and those without a hero
// are left out of the divisor: 100, none and 300 give 200.
double LegendPanel::AverageAttack() const {
  const GameUser& user = client.Get<GameUser>();
  const auto* heroes = user.GetBattleHeros();
  double total = 0;
  int count = 0;
  for (int64_t pos = 1; heroes && pos <= static_cast<int64_t>(heroes->size()); ++pos)
    if (const HeroBean* h = user.GetBattleHeroByPos(pos)) {
      total += static_cast<double>(h->atk);
      ++count;
    }
  // Returns before the division, which an empty line-up would turn into one by zero.
  if (count == 0) {
    host.log.LogError("LegendPanel: no hero in the line-up; the legendary hero's attack reads 0");
    return 0;
  }
  return total / count;
}

// Draws the level-up page for a given level. The relic's own parts are hidden first, so they are
// gone even when the hero has no table row and the rest is skipped.
void LegendPanel::FillCast(int64_t level, const LegendBean* legend) {
  const auto index = static_cast<std::size_t>(state_.curIndex - 1);
  const LegendheroRow* lr = CurLegendRow();
  SetShown(plate_.starRow, false);
  SetShown(relic_.info, false);
  SetShown(relic_.upStar, false);
  SetShown(hero_.view, true);
  SetText(plate_.level, "Lv: " + std::to_string(level));
  if (!lr) return;
  SetSprite(hero_.skillIcon, state_.skillIcons[index]);
  SetText(hero_.skillName, lr->skiname);
  SetText(hero_.skillDes, lr->batdes);
  // A value grows in a straight line from level 1: a base of 50 with 2 per level gives 50 at level
  // 1 and 70 at level 11. A missing column counts as 0.
  const auto value = [&](std::size_t i) {
    const double base = i < lr->basatt.size() ? lr->basatt[i] : 0;
    const double up = i < lr->basattup.size() ? lr->basattup[i] : 0;
    return base + up * static_cast<double>(level - 1);
  };
  // The first value is a percentage of the line-up's mean attack: a mean of 200 at 70 gives 140.
  // The result is rounded down.
  SetText(hero_.attack, host::FormatNumber(std::floor(AverageAttack() * value(0) * 0.01)));
  SetText(hero_.value2, host::FormatNumber(value(1)) + "%");
  SetText(hero_.value3, host::FormatNumber(value(2)) + "%");
  SetText(hero_.target, TargetText(lr->mode));
  SetText(plate_.name, lr->name);
  const LeheupRow* up = Rows().Leheup(level);
  const bool cap = legend && level >= kMaxLegendLevel;
  for (const host::NodeRef* n : {&hero_.costs, &hero_.commonBtn, &hero_.diamondBtn, &hero_.gemCost,
                                 &hero_.commonRateNode, &hero_.diamondRate})
    SetShown(*n, !cap);
  SetShown(hero_.cap, cap);
  if (!up) return;
  const int64_t chip = state_.CurId() + 1;
  const int64_t gold = Held(kGold), chips = Held(chip), stones = Held(kSpiritStone), gems = Held(kGem);
  // At the cap the cost widgets are hidden, so their texts are left alone.
  if (!cap) {
    SetText(hero_.goldNum, Paint(gold, Whole(up->cost1), ConvertNum(up->cost1)));
    SetText(hero_.chipNum, Paint(chips, Whole(up->cost2), host::FormatNumber(up->cost2)));
    SetText(hero_.stoneNum, Paint(stones, Whole(up->cost3), host::FormatNumber(up->cost3)));
    SetText(hero_.gemNum, Paint(gems, Whole(up->cost4), host::FormatNumber(up->cost4)));
  }
  // The gem level-up costs gems on top of the three common costs, so its button can be live only
  // when the common one is. HeroUpRules charges the same sets.
  const bool common = gold >= up->cost1 && chips >= up->cost2 && stones >= up->cost3;
  const bool gem = common && gems >= up->cost4;
  Grey(hero_.commonBtn, !common, common);
  Grey(hero_.diamondBtn, !gem, gem);
  SetText(hero_.commonRate, "成功率" + host::FormatNumber(up->rate) + "%");
  SetSprite(hero_.chipIcon, client.Get<Resource>().GetSprite(chip));
}

void LegendPanel::LegHeroCommonUp() { steps_->common.Tap(); }
void LegendPanel::LegHerodiamondUp() { steps_->gemUp.Tap(); }
void LegendPanel::LegHeroAwaken() { steps_->awaken.Tap(); }

// Builds the checks, the request and the reply handling for one mode. The lambdas look up the
// relic, its records and its costs when they run, so the rules follow the strip without being
// rebuilt.
LegendPanel::Steps::HeroUp::Rules LegendPanel::Steps::HeroUpRules(LegendPanel& p, int64_t mode) {
  using R = protocol::RequestRelicHeroUp;
  const auto up = [&p]() -> const LeheupRow* {
    const LegendBean* legend = p.CurLegend();
    return p.Rows().Leheup(std::clamp<int64_t>(legend ? legend->level : 1, 1, kMaxLegendLevel));
  };
  const auto wake = [&p]() -> const LhwcostRow* {
    const LegendBean* legend = p.CurLegend();
    return p.Rows().Lhwcost(std::clamp<int64_t>(legend ? legend->wakeLevel : 0, 0, kMaxWake));
  };
  const auto chip = [&p] { return p.state_.CurId() + 1; };
  const auto scroll = [&p] {
    const HolyRow* row = p.CurRow();
    return row ? row->hero + kScrollOffset : 0;
  };
  std::vector<GrowthCheck> checks;
  if (mode == R::kAwaken) {
    // The order matters: the first two checks establish the hero and its cost row, which the later
    // ones dereference without a test. New checks that use either belong after them.
    checks = {{[&p] { return p.CurLegend() != nullptr; }, "請先激活傳奇英雄"},
              {[wake] { return wake() != nullptr; }, ""},
              {[&p, wake] { return p.Held(kGold) >= wake()->cost4; }, "金幣不足無法覺醒"},
              {[&p, wake] { return p.Held(kSpiritStone) >= wake()->cost2; }, "圣靈石不足無法覺醒"},
              {[&p, wake, scroll] { return p.Held(scroll()) >= wake()->cost3; }, "對應卷軸不足無法覺醒"},
              {[&p, wake, chip] { return p.Held(chip()) >= wake()->cost1; }, "圣物碎片不足無法覺醒"},
              {[&p] { return p.CurLegend()->wakeLevel < kMaxWake; }, "傳奇英雄覺醒等級已滿無法覺醒"}};
  } else {
    // As for the awakening, the hero and the cost row come first because the checks below
    // dereference them.
    checks = {{[&p] { return p.CurLegend() != nullptr; }, "請先召喚傳奇英雄"},
              {[up] { return up() != nullptr; }, ""},
              {[&p, up] { return p.Held(kGold) >= up()->cost1; }, "金幣不足無法升級"},
              {[&p, up] { return p.Held(kSpiritStone) >= up()->cost3; }, "圣靈石不足無法升級"},
              {[&p, up, chip] { return p.Held(chip()) >= up()->cost2; }, "圣物碎片不足無法升級"}};
    // Added before the level check, so that a shortage of gems is tested ahead of the level cap.
    if (mode == R::kGem)
      checks.push_back({[&p, up] { return p.Held(kGem) >= up()->cost4; }, "鉆石不足無法升級"});
    checks.push_back({[&p] { return p.CurLegend()->level < kMaxLegendLevel; }, "等級已滿無法升級"});
  }
  return {
      .checks = std::move(checks),
      .build = [&p, mode, up, wake, chip, scroll]() -> std::optional<HeroUp::Send> {
        // Not tested for null here: building relies on the checks having passed, the first of
        // which demands this record. The cost rows below rely on them too.
        const LegendBean* legend = p.CurLegend();
        // Records the relic and its levels at sending. The reply is applied to this relic even if
        // another has been chosen since, and the old level tells whether the arms level was just
        // reached.
        HeroTarget t{p.state_.CurId(), mode, legend->level, legend->wakeLevel, {}};
        if (mode == R::kAwaken) {
          const LhwcostRow* w = wake();
          t.costs = {{chip(), Whole(w->cost1)},
                     {kSpiritStone, Whole(w->cost2)},
                     {scroll(), Whole(w->cost3)},
                     {kGold, Whole(w->cost4)}};
        } else {
          const LeheupRow* u = up();
          t.costs = {{kGold, Whole(u->cost1)}, {chip(), Whole(u->cost2)}, {kSpiritStone, Whole(u->cost3)}};
          if (mode == R::kGem) t.costs.push_back({kGem, Whole(u->cost4)});
        }
        // Braces are evaluated from left to right, so the request reads t.relic before t is moved
        // from.
        return HeroUp::Send{{R{t.relic, mode}}, std::move(t), {}};
      },
      .apply = [&p](const protocol::RelicHeroUpReply& r, HeroTarget& t, std::size_t,
                    Deductions& pay) { p.ApplyHeroUp(r, t, pay); },
  };
}

// Applies a reply to the relic it was sent for. The records are updated whether or not the screen
// is shown; the effects and the reveal need it on show.
void LegendPanel::ApplyHeroUp(const protocol::RelicHeroUpReply& r, const HeroTarget& t, Deductions& pay) {
  using R = protocol::RequestRelicHeroUp;
  const int64_t relic = t.relic, mode = t.mode, levelBefore = t.level;
  GameUser& user = client.Get<GameUser>();
  // A common level-up must say whether it succeeded. Without that answer it stops before the costs
  // are entered, so nothing is paid.
  if (mode == R::kCommon && !r.success) {
    host.log.LogError("RequestRelicHeroUp: " + r.fault + "; nothing changed");
    return;
  }
  // Entered before the outcome is looked at: a common attempt that fails still costs its
  // materials.
  pay.insert(pay.end(), t.costs.begin(), t.costs.end());
  if (mode == R::kAwaken) {
    user.AddLegendWakeLevel(relic, 1);
    const LegendBean* legend = user.GetLegendHero(relic);
    if (legend && state_.isShown && state_.CurId() == relic) {
      // The stage holding the new level flashes, rounded up as on the page: level 20 flashes stage
      // 2, and level 21 stage 3.
      Flash(static_cast<int>((std::clamp<int64_t>(legend->wakeLevel, 1, kMaxWake) + 9) / 10));
      PlayGrowFx();
    }
    return;
  }
  // The success value is known to be present here, since a common reply without one has already
  // returned. The gem mode skips this test and goes up a level.
  if (mode == R::kCommon && *r.success == 0) {
    Toast("傳奇英雄升級失敗");
    return;
  }
  user.AddLegendLevel(relic, 1);
  if (state_.isShown) PlayGrowFx();
  const LegendBean* legend = user.GetLegendHero(relic);
  // Opens the arms reveal just on the step from the level below kArmLevel to kArmLevel, so later
  // level-ups do not show it again.
  if (legend && levelBefore == kArmLevel - 1 && legend->level == kArmLevel && state_.isShown)
    OpenExArmsPanel(relic);
}

}  // namespace client
