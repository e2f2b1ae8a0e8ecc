// The line-up screen's level and breakthrough tabs, and what the five growth tabs share: the texts'
// colours, the buttons' two looks, the selection a step captures, the floating gains and the power's
// count-up.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/Resource.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/aux/Open.h"
#include "client/view/common/CostLine.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

// The id under which both growth steps charge gold in their payment lists, next to the item ids of
// stones, jade and essence.
constexpr int64_t kGold = 11;
// The pricing columns of `HeroUp`, by quality 1 to 6.
constexpr std::array<std::string_view, 6> kPriceColumns{"green",  "blue", "purple",
                                                        "orange", "red",  "colourful"};
// The breakthrough effect goes back to its pool this long after it started.
constexpr double kGradeFxSeconds = 2;
constexpr std::string_view kGradeFx = "GradeFx";
constexpr std::string_view kNoMoreGrades = "突破已達到最大等級";

std::string Num(int64_t n) { return host::FormatNumber(n); }
// Both ends belong to the range. BreakColumnsOf asks for the lord's range first, so this test
// decides only among the other heroes.
bool IsEliteHero(int64_t id) { return id >= 81001 && id <= 89999; }

// The grades' descriptions are one text, split at "|".
std::vector<std::string> SplitGrades(std::string_view text) {
  // Empty parts are kept, since a part's place is its grade: "a||c" gives "a", "" and "c". A text
  // without a bar, even an empty one, gives exactly one part.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    parts.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Walks the whole subtree, because the players may sit on any child of the effect. A null node
// does nothing, so callers can pass an unresolved reference.
void PlayParticles(host::Node* node) {
  if (!node) return;
  if (auto* p = node->Get<host::ParticlePlayer>()) p->Play();
  for (std::size_t i = 0; i < node->childCount(); ++i) PlayParticles(node->GetChild(i));
}

void BindStats(host::Binder& b, const std::string& at, CaseStatNodes& nodes) {
  // This order, hp, attack, pd, md, is the index order of each four-value array in this code: the
  // shown stats, the gains, the notes' differences and the bonuses. Changing it here alone would
  // put figures under the wrong labels.
  static constexpr std::array<std::string_view, 4> kStats{"Hp", "Atk", "Pd", "Md"};
  for (std::size_t k = 0; k < kStats.size(); ++k) {
    nodes.now[k] = b.Require<host::Text>(at + "/Now/" + std::string(kStats[k]));
    nodes.gain[k] = b.Require<host::Text>(at + "/Next/" + std::string(kStats[k]));
  }
}

}  // namespace

// ---- what the tabs share ----

std::string CaseColoured(std::string_view colour, std::string_view text) {
  return "<color=" + std::string(colour) + ">" + std::string(text) + "</color>";
}
std::string CaseStat(int64_t value) {
  return CaseColoured(kCaseStatColour, ConvertNum(static_cast<double>(value)));
}
std::string CaseGain(int64_t value) {
  return CaseColoured(kCaseGainColour, "+" + ConvertNum(static_cast<double>(value)));
}
std::string CaseNeed(std::string_view figure, bool isShort) {
  // Built at the first call and shared by all later ones; only the colour for a short figure
  // differs from the defaults.
  static const CostLine kShort{.red = std::string(kCaseShortColour)};
  return kShort.Paint(figure, isShort);
}

HeroNote NoteHero(const HeroBean& hero) {
  // Plain numbers taken before a request goes out. ShowStatGains and CountPower later compare the
  // live hero with them. A record without power counts as 0.
  return HeroNote{hero.hp, hero.atk, hero.pd, hero.md, hero.power.value_or(0)};
}

BreakColumns BreakColumnsOf(int64_t heroId) {
  // The lord's range is tested first, then the elite range, and all other heroes use the last set.
  // An empty name means that this class of hero never asks for that cost; ReadGradeNeeds turns it
  // into 0.
  if (ids::InLordRange(heroId)) return {"cost4", "cost5", "", "cost7", ""};
  if (IsEliteHero(heroId)) return {"cost100", "cost101", "cost102", "cost103", "cost104"};
  return {"cost1", "cost2", "cost3", "cost6", ""};
}

FormationCases::FormationCases(FormationPanel& panel) : p_(panel) {}
FormationCases::~FormationCases() = default;

GrowthTarget FormationCases::CaseTarget() const {
  GrowthTarget t;
  // Without a selected hero the target stays at its defaults. The position comes from the panel's
  // map by `hid`, and keeps its default when the hero is not in it.
  if (!p_.curHeroInfo.hid) return t;
  t.hid = *p_.curHeroInfo.hid;
  if (auto it = p_.battleHerosPos.find(t.hid); it != p_.battleHerosPos.end()) t.pos = it->second;
  return t;
}

const HeroBean* FormationCases::LiveHero(const GrowthTarget& target) const {
  // Looks the hero up by position and then compares `hid`. When the line-up changes while a reply
  // is under way, another hero may stand at that position, and the gains must not be shown or
  // counted for that one.
  const HeroBean* hero = p_.client.Get<GameUser>().GetBattleHeroByPos(target.pos);
  return hero && hero->hid == target.hid ? hero : nullptr;
}

bool FormationCases::ShowsTarget(const GrowthTarget& target) const {
  // A place above 0 leaves out the assists page, which is selected as -1 while curHeroInfo still
  // holds the hero chosen before it.
  return p_.isShown_ && p_.scrIndex > 0 && p_.curHeroInfo.hid && *p_.curHeroInfo.hid == target.hid;
}

void FormationCases::SetCaseButton(const host::NodeRef& button, bool enabled) {
  if (host::Node* n = button.get()) SomeAidTools(p_.client).GrayAndCancelClick(n, !enabled, enabled);
}

void FormationCases::SetCaseStats(const CaseStatNodes& nodes, const HeroBean& hero) {
  const std::array<int64_t, 4> now{hero.hp, hero.atk, hero.pd, hero.md};
  for (std::size_t k = 0; k < now.size(); ++k) SetText(nodes.now[k], CaseStat(now[k]));
}

void FormationCases::ShowStatGains(const std::array<host::Ref<host::Text>, 4>& now,
                                   const GrowthTarget& target, const HeroNote& before) {
  const HeroBean* hero = LiveHero(target);
  if (!hero || !ShowsTarget(target)) return;
  // Live values minus the values noted before the step. If hp went from 1000 to 1120 and attack
  // stayed the same, 120 floats over the hp text and nothing over attack.
  const std::array<int64_t, 4> rise{hero->hp - before.hp, hero->atk - before.atk, hero->pd - before.pd,
                                    hero->md - before.md};
  for (std::size_t k = 0; k < rise.size(); ++k) {
    host::Text* t = now[k].get();
    if (!t || rise[k] <= 0) continue;
    const host::Vec2 at = host::CanvasCentre(t->node());
    AuxExPanelShowFloatNum(p_.client, host::Vec3{at.x + 0.1, at.y, 0}, rise[k]);
  }
}

void FormationCases::CountPower(const GrowthTarget& target, int64_t from) {
  const HeroBean* hero = LiveHero(target);
  host::Text* text = p_.nodes_.power.get();
  if (!hero || !text || !ShowsTarget(target)) return;
  const int64_t to = hero->power.value_or(0);
  host::Node& node = text->node();
  // A count still running on this text is stopped first; otherwise two tweens would write
  // different numbers into it by turns.
  p_.host.tween.Kill(node);
  // The callback keeps a reference and resolves it at each step, so a text destroyed in the middle
  // of the count is simply skipped.
  const host::Ref<host::Text> power = p_.nodes_.power;
  host::TweenOptions options;
  options.link = &node;
  p_.host.tween.Number(
      static_cast<double>(from), static_cast<double>(to), kPowerCountSeconds,
      [power](double v) {
        // The tween passes fractions; they are rounded so that the text shows whole numbers on the
        // way.
        if (host::Text* t = power.get()) t->text = Num(static_cast<int64_t>(std::llround(v)));
      },
      options);
}

void FormationCases::RefreshStripCopies() {
  // A growth leaves the line-up's order as it was: the copies are read again and the strip's level
  // texts redrawn. Anything else (a hero gone, no lord first) rebuilds the strip.
  const GameUser& user = p_.client.Get<GameUser>();
  // The whole strip is checked before any copy is written. The loop that copies follows `hid` and
  // GetBattleHero without a test and relies on this result.
  bool same = !p_.battleHeros.empty() && ids::InLordRange(p_.battleHeros.front().id);
  for (std::size_t i = 0; same && i < p_.battleHeros.size(); ++i)
    same = p_.battleHeros[i].hid && user.GetBattleHero(*p_.battleHeros[i].hid);
  // Remembered now because rebuilding the strip may replace the selection. Below, the hero is
  // found again by this id and not by its old place.
  const std::optional<int64_t> hid = p_.curHeroInfo.hid;
  if (!same) {
    p_.FlushScr();
  } else {
    for (std::size_t i = 0; i < p_.battleHeros.size(); ++i) {
      p_.battleHeros[i] = *user.GetBattleHero(*p_.battleHeros[i].hid);
      // Place 0 is the role node and places 1 to 5 are heroItems[0] to [4]; the limit of 4 keeps
      // the index inside the items.
      const FormationStripItem& item =
          i == 0 ? p_.nodes_.role : p_.nodes_.heroItems[std::min<std::size_t>(i - 1, 4)];
      SetText(item.text, Num(p_.battleHeros[i].level));
    }
  }
  // With the assists page selected, or nothing yet, there is no selected hero to read again.
  if (p_.scrIndex < 1) return;
  for (std::size_t i = 0; i < p_.battleHeros.size(); ++i) {
    if (p_.battleHeros[i].hid != hid) continue;
    // The place follows the hero: if it moved from place 3 to place 2, the selection becomes 2.
    // When the hero is no longer in the strip the loop ends without a change.
    p_.scrIndex = static_cast<int64_t>(i) + 1;
    p_.curHeroInfo = p_.battleHeros[i];
    break;
  }
}

// ---- building ----

void FormationCases::Bind(host::Binder& b) {
  // The same object seen as its state. The local path strings `level` and `grade` further down
  // hide the members of those names, so Bind has to reach the members through `s`.
  FormationCasesState& s = *this;
  const std::string levelTab = "FormationPage/Body/Case/升級";
  b.Tap(levelTab + "/Attribute/Up1Btn", [this](host::Node&) { OnLevelUpClick(1); });
  b.Tap(levelTab + "/Attribute/Up5Btn", [this](host::Node&) { OnLevelUpClick(5); });
  const std::string gradeNeed = "FormationPage/Body/Case/突破/Attribute/Need";
  b.Tap(gradeNeed + "/GradeBtn", [this](host::Node&) { OnGradeUpClick(); });
  b.Tap(gradeNeed + "/Grid/Stone",
        [this](host::Node&) { AuxExPanelOnOpenHeroGet(p_.client, GameConst::gradeStone); });
  // The hero's id is read at the tap, so the button follows the selection without being bound
  // again.
  b.Tap(gradeNeed + "/Grid/Hero/Hero",
        [this](host::Node&) { AuxExPanelOnOpenHeroInfo(p_.client, p_.curHeroInfo.id, 2); });
  b.Tap(gradeNeed + "/Grid/Jade/Jade",
        [this](host::Node&) { AuxExPanelOnOpenHeroGet(p_.client, GameConst::gradeJade); });
  b.Tap(gradeNeed + "/Grid/essence/essence",
        [this](host::Node&) { AuxExPanelOnOpenHeroGet(p_.client, GameConst::n_redheroelite); });
  // The page's one draw after a step: the strip's copies and the selection re-read, the tab redrawn.
  s.draw = [this] {
    // A reply can arrive after the screen was closed; then nothing is redrawn.
    if (!p_.isShown_) return;
    // The copies come first, because FlushTabs draws from curHeroInfo and would otherwise show the
    // values from before the step.
    RefreshStripCopies();
    p_.FlushTabs();
  };

  const std::string level = "FormationPage/Body/Case/升級/Attribute";
  s.level.level = b.Require<host::Text>(level + "/Level");
  s.level.price = b.Require<host::Text>(level + "/Price");
  BindStats(b, level, s.level.stats);
  s.level.up1 = b.Require(level + "/Up1Btn");
  s.level.up5 = b.Require(level + "/Up5Btn");
  s.level.fxHolder = b.Require(level + "/LevelFx");

  const std::string grade = "FormationPage/Body/Case/突破/Attribute";
  s.grade.grade = b.Require<host::Text>(grade + "/Grade");
  s.grade.des = b.Require<host::Text>(grade + "/Des");
  BindStats(b, grade, s.grade.stats);
  s.grade.next = b.Require(grade + "/Next");
  s.grade.need = b.Require(grade + "/Need");
  s.grade.max = b.Require(grade + "/Max");
  s.grade.gradeBtn = b.Require(grade + "/Need/GradeBtn");
  s.grade.fxHolder = b.Require("FormationPage/Body/Case/突破/Fx");
  s.gradeFx.Bind(b.Require("FormationPage/Body/Case/突破/FxPool"));
  const std::string grid = grade + "/Need/Grid";
  s.grade.hero = b.Require(grid + "/Hero");
  s.grade.heroCount = b.Require<host::Text>(grid + "/Hero/Count");
  s.grade.heroName = b.Require<host::Text>(grid + "/Hero/Name");
  s.grade.heroPic = b.Require<host::Image>(grid + "/Hero/Hero");
  s.grade.heroFrame = b.Require<host::Image>(grid + "/Hero/Hero/Frame");
  s.grade.stoneCount = b.Require<host::Text>(grid + "/Stone/Count");
  s.grade.stoneIcon = b.Require(grid + "/Stone");
  s.grade.jadeIcon = b.Require(grid + "/Jade/Jade");
  s.grade.essenceIcon = b.Require(grid + "/essence/essence");
  s.grade.levelNeed = b.Require<host::Text>(grid + "/Level/Text");
  s.grade.jade = b.Require(grid + "/Jade");
  s.grade.jadeCount = b.Require<host::Text>(grid + "/Jade/Count");
  s.grade.essence = b.Require(grid + "/essence");
  s.grade.essenceCount = b.Require<host::Text>(grid + "/essence/Count");
  s.grade.gold = b.Require<host::Text>(grid + "/Gold/Text");

  // The steps are built once. A later Bind renews the node references but leaves the existing step
  // objects in place.
  if (!s.levelStep) BuildLevelStep();
  if (!s.gradeStep) BuildGradeStep();
}

void FormationCases::BuildLevelStep() {
  FormationCasesState& s = *this;
  // One step serves both buttons: a tap plans a list of one-level requests with their prices, each
  // reply books one level's gold, and the end of the run shows the gains. tapLevels decides
  // between a single level and a chain.
  GrowthStep<protocol::RequestHeroUp, FormationLevelRun>::Rules rules;
  // A button is off unless these hold; a call that reaches here otherwise (the tutorial's tap-through)
  // sends nothing.
  rules.checks = {{[this] { return LiveHero(CaseTarget()) != nullptr; }, ""},
                  {[this] {
                     // Depends on the check before it, which makes sure that the hero is there;
                     // LiveHero is followed here without a test.
                     const HeroBean& hero = *LiveHero(CaseTarget());
                     const std::optional<int64_t> q = PricingQuality(hero);
                     // The range test must come before LevelPrice, which uses the quality as an
                     // index into the six price columns.
                     if (!q || *q < 1 || *q > 6 || hero.level >= p_.client.Get<GameUser>().GetLordLevel())
                       return false;
                     const std::optional<int64_t> price = LevelPrice(hero.level, *q);
                     // Gold for one level is enough to start. How many levels a chain really asks
                     // for is settled in PlanLevelRun.
                     return price && p_.client.Get<GameUser>().GetGold() >= *price;
                   },
                   ""}};
  rules.build = [this]() -> std::optional<GrowthStep<protocol::RequestHeroUp, FormationLevelRun>::Send> {
    std::optional<FormationLevelRun> run = PlanLevelRun();
    if (!run) return std::nullopt;
    GrowthStep<protocol::RequestHeroUp, FormationLevelRun>::Send send;
    // One request for each planned level, all alike: three prices give three requests with the
    // same `hid`. The size and the id are read here, before the run is moved into the context on
    // the next line.
    send.requests.assign(run->prices.size(), protocol::RequestHeroUp{.hid = run->target.hid});
    send.context = std::move(*run);
    send.order = GrowthOrder::OneAfterAnother;
    return send;
  };
  rules.apply = [this](const protocol::HeroUpReply&, FormationLevelRun& run, std::size_t i, Deductions& pay) {
    ++run.gained;
    // Request i pays its own planned price. With prices 100, 110 and 120 and the third request
    // refused, 210 is paid for two levels.
    pay.push_back({kGold, run.prices[i]});
    // One level is applied with its reply; a chain's levels go on in one call when it ends.
    if (run.chain) return;
    p_.client.Get<GameUser>().BattleHeroLevelUp(run.target.pos, 1);
    // The dots that the payment's "Change_Item" recomputes read the screen's copies: fresh ones.
    if (p_.isShown_) RefreshStripCopies();
  };
  rules.finished = [this](const FormationLevelRun& run, const GrowthOutcome& outcome) {
    const bool failed = outcome.refused > 0 || outcome.cut;
    if (run.chain) {
      if (run.gained > 0) {
        // The whole chain goes to the user data in one call, counted by the replies and not by the
        // plan.
        p_.client.Get<GameUser>().BattleHeroLevelUp(run.target.pos, run.gained);
        // The chain's gold went before its levels: the dots are computed again with both.
        if (p_.isShown_) {
          RefreshStripCopies();
          p_.redPoints_.FlushScrRedPoint(false);
        }
      }
      OnLevelUpFive(run.gained, failed);
    }
    // A single level refused changes nothing; a chain ends with its tab and effect even when its
    // first request was refused.
    if (!run.chain && run.gained == 0) return;
    // Without a gained level the strip and the copies are unchanged, so redrawing the tab is
    // enough.
    if (run.gained == 0 && ShowsTarget(run.target)) p_.FlushTabs();
    if (ShowsTarget(run.target)) PlayParticles(level.fxHolder.get());
    if (run.gained == 0) return;
    // The note was taken before the first request, so a chain floats its total rise and not one
    // number per level.
    ShowStatGains(level.stats.now, run.target, run.note);
    if (!run.chain) CountPower(run.target, run.note.power);
  };
  s.levelStep = std::make_unique<GrowthStep<protocol::RequestHeroUp, FormationLevelRun>>(
      p_.client, s.page, p_.isLevelUp, std::move(rules));
}

void FormationCases::BuildGradeStep() {
  FormationCasesState& s = *this;
  GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>::Rules rules;
  rules.checks = {{[this] { return LiveHero(CaseTarget()) != nullptr; }, ""},
                  {[this] {
                     const HeroBean& hero = *LiveHero(CaseTarget());
                     // Needs are missing when the hero is at its top grade or the grade has no
                     // row; both stop the tap. As in the level step, the check before this one
                     // guarantees the hero.
                     const std::optional<FormationCases::GradeNeeds> needs = ReadGradeNeeds(hero);
                     return needs && GradeNeedsMet(hero, *needs);
                   },
                   ""}};
  rules.build = [this] { return PlanGradeRun(); };
  rules.apply = [this](const protocol::HeroBreakReply& r, FormationGradeRun& run, std::size_t, Deductions&) {
    GameUser& user = p_.client.Get<GameUser>();
    // The reply names the pack heroes that were used up. They are removed only when this run asked
    // for copies, as noted in the plan before the grade changed.
    if (run.removeCopies && !r.heros.empty()) user.RemovePackHerosByHid(r.heros);
    user.BattleHeroGradeUp(run.target.pos);
    // The copies are renewed right after the grade is raised, so whatever reads the screen's
    // copies next sees the new grade.
    if (p_.isShown_) RefreshStripCopies();
  };
  rules.finished = [this](const FormationGradeRun& run, const GrowthOutcome& outcome) {
    // A refused breakthrough shows no effect, no floating gains and no count-up.
    if (outcome.succeeded == 0) return;
    if (ShowsTarget(run.target)) PlayGradeFx();
    ShowStatGains(grade.stats.now, run.target, run.note);
    CountPower(run.target, run.note.power);
  };
  s.gradeStep = std::make_unique<GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>>(
      p_.client, s.page, p_.isGradeUp, std::move(rules));
}

// ---- the level tab ----

std::optional<int64_t> FormationCases::PricingQuality(const HeroBean& hero) const {
  // The lord is priced as quality 5, the "orange" column, without reading a row. For other heroes
  // a missing row gives nothing, while a row without a quality gives 0, which the callers reject
  // as outside 1 to 6.
  if (ids::InLordRange(hero.id)) return 5;
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetHero(hero.id);
  if (!row) return std::nullopt;
  return row->Int("quality").value_or(0);
}

std::optional<int64_t> FormationCases::LevelPrice(int64_t level, int64_t quality) const {
  // The row of a level holds the price of leaving it: a hero at level 20 pays row 20 to reach
  // level 21.
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetHeroUp(level);
  if (!row) return std::nullopt;
  // The quality must already be between 1 and 6, which each caller here checks; quality 3 reads
  // "purple". The index itself is not tested.
  const std::optional<int64_t> price = row->Int(kPriceColumns[static_cast<std::size_t>(quality - 1)]);
  // A price of 0 is accepted as free; a missing or negative one is reported and gives nothing, so
  // the level cannot be bought.
  if (!price || *price < 0) {
    error(p_.host.log, "FormationPanel: HeroUp row " + Num(level) + " has no whole " +
                           std::string(kPriceColumns[static_cast<std::size_t>(quality - 1)]));
    return std::nullopt;
  }
  return price;
}

void FormationCases::FlushLevelCase() {
  p_.ApplyCaseHeader("升級");
  FormationCasesState::Level& n = level;
  const HeroBean& hero = p_.curHeroInfo;
  GameUser& user = p_.client.Get<GameUser>();
  const int64_t lordLevel = user.GetLordLevel();
  SetText(n.level, "等級 " + Num(hero.level) + " / " + Num(lordLevel));
  SetCaseStats(n.stats, hero);
  const auto off = [&] {
    SetCaseButton(n.up1, false);
    SetCaseButton(n.up5, false);
  };
  // The next level's gains: the growth of the hero's grade, raised by its fractions.
  const std::optional<ConfigRow> heroRow = p_.client.Get<Parser>().GetHero(hero.id);
  // The entry of `attup` is chosen by grade, counted from 0. A negative grade is raised to 0
  // first, since it would turn into a huge index.
  const std::optional<std::vector<int64_t>> growth =
      heroRow ? heroRow->Get("attup").At(static_cast<std::size_t>(std::max<int64_t>(hero.grade, 0))).Ints()
              : std::nullopt;
  // A growth list shorter than the grade reads writes its line and keeps the buttons off.
  const bool gains = growth && growth->size() >= 4;
  if (!gains) {
    if (heroRow)
      error(p_.host.log,
            "FormationPanel: Heroes row " + Num(hero.id) + " has no attup entry of grade " + Num(hero.grade));
    for (const auto& g : n.stats.gain) SetText(g, "");
  } else {
    const HeroAttrSet none;
    const HeroAttrSet& attr = hero.attribute ? *hero.attribute : none;
    // Each gain is the growth times one plus the hero's fraction, rounded down: a growth of 50
    // with a fraction of 0.25 gives 62.5 and shows +62.
    const std::array<double, 4> per{attr.hpPer, attr.atkPer, attr.pdPer, attr.mdPer};
    for (std::size_t k = 0; k < 4; ++k)
      SetText(n.stats.gain[k],
              CaseGain(static_cast<int64_t>(std::floor(static_cast<double>((*growth)[k]) * (1 + per[k])))));
  }

  const std::optional<int64_t> quality = PricingQuality(hero);
  if (!quality) {
    off();
    return;
  }
  if (*quality < 1 || *quality > 6) {
    error(p_.host.log, "英雄錯誤的品質：" + Num(*quality));
    return;
  }
  const std::optional<int64_t> price = LevelPrice(hero.level, *quality);
  if (!price) {
    SetText(n.price, "");
    off();
    return;
  }
  const int64_t gold = user.GetGold();
  // A hero may not pass the lord's level, so this is how many levels are left; at 0 the buttons go
  // off even when the gold is there.
  const int64_t room = lordLevel - hero.level;
  const bool short_ = gold < *price;
  SetText(n.price, CaseNeed(ConvertNum(static_cast<double>(*price)), short_));
  if (short_ || room <= 0 || !gains) {
    off();
    return;
  }
  SetCaseButton(n.up1, true);
  SetCaseButton(n.up5, true);
  // The plan is written only when the buttons are on. PlanLevelRun takes the level count from it
  // at a tap on the five-level button.
  p_.levelUpCost.onceCost = *price;
  // The five-level plan: as many of the next levels as the gold pays for, stopping before a level
  // without a price row.
  int64_t sum = 0, counted = 0;
  for (int64_t k = 0; k < std::min<int64_t>(room, 5); ++k) {
    // The first price was already read above and is used again. With 250 gold and prices 100, 110
    // and 120 the third level would need 330, so the plan is 2 levels for 210.
    const std::optional<int64_t> row = k == 0 ? price : LevelPrice(hero.level + k, *quality);
    if (!row || sum + *row > gold) break;
    sum += *row;
    ++counted;
  }
  p_.levelUpCost.multiCost = sum;
  // At least 1 here, because the first price fits the gold and there is room for a level.
  p_.levelUpCost.level = counted;
}

void FormationCases::OnLevelUpClick(int64_t levels) {
  FormationCasesState& s = *this;
  if (!s.levelStep) return;
  // Stored before Tap, because the step's build rule reads it through PlanLevelRun. Only the value
  // 1 is told apart; any other value asks for the chain.
  s.tapLevels = levels;
  s.levelStep->Tap();
}

std::optional<FormationLevelRun> FormationCases::PlanLevelRun() {
  const GrowthTarget target = CaseTarget();
  // Plans from the live hero and not from the screen's copy, so the prices start at the level the
  // hero has now.
  const HeroBean* hero = LiveHero(target);
  if (!hero) return std::nullopt;
  const std::optional<int64_t> quality = PricingQuality(*hero);
  if (!quality || *quality < 1 || *quality > 6) return std::nullopt;
  // One level, or the plan of the tab's last refresh; each planned level keeps its own price, so that a
  // chain cut short pays the levels it passed.
  const int64_t count = tapLevels == 1 ? 1 : p_.levelUpCost.level;
  FormationLevelRun run;
  run.target = target;
  run.note = NoteHero(*hero);
  run.startLevel = hero->level;
  // Kept in the run itself, since a later tap can change tapLevels while this run's replies are
  // still coming in.
  run.chain = tapLevels != 1;
  // A plan older than the bag or the lord level (gold spent elsewhere since the refresh) is cut to what
  // still fits, so that no level is asked that the bag could not pay.
  const int64_t room = p_.client.Get<GameUser>().GetLordLevel() - hero->level;
  const int64_t gold = p_.client.Get<GameUser>().GetGold();
  int64_t sum = 0;
  // The smaller of plan and room wins: a plan of 5 with the hero 3 levels below the lord asks for
  // 3 at most. The loop's gold test can cut it further.
  for (int64_t k = 0; k < std::min(count, room); ++k) {
    const std::optional<int64_t> price = LevelPrice(hero->level + k, *quality);
    if (!price || sum + *price > gold) break;
    sum += *price;
    run.prices.push_back(*price);
  }
  // When not even one level fits, nothing is returned and no request is built.
  if (run.prices.empty()) return std::nullopt;
  return run;
}

// The chain's end: its levels were applied and the levels it passed were paid; the tab is drawn with
// the page. Only a chain without any answered level has to draw the tab itself.
void FormationCases::OnLevelUpFive(int64_t gained, bool failed) {
  // Only writes the log line. A chain that ran to its end, or that gained nothing, leaves no line.
  if (failed && gained > 0)
    p_.host.log.Log("FormationPanel: the level chain stopped after " + Num(gained) + " levels");
}

// ---- the breakthrough tab ----

// The breakthrough dot counts with this too.
int64_t FormationCases::CleanCopies(const HeroBean& hero) const {
  int64_t clean = 0;
  // Counts the pack's heroes with the same id, without the hero itself and without copies that are
  // not pristine for this id. Both the shown figure and the button's condition rest on this count.
  for (const HeroBean* copy : p_.client.Get<GameUser>().GetPackHerosById(hero.id))
    if (copy && copy->hid != hero.hid && IsPristineHero(*copy, hero.id)) ++clean;
  return clean;
}

namespace {
// What a breakthrough entry's effect adds, by its key: a flat bonus or a fraction of hp, attack and the
// two defences.
struct GradeBonus {
  std::array<double, 4> flat{}, frac{};
};

GradeBonus GradeBonusOf(int64_t key, double value) {
  GradeBonus b;
  // The keys come in groups with the same meaning: 40, 60 and 80 all add flat hp. The percent keys
  // are divided by 100, so key 49 with value 15 gives frac[0] = 0.15.
  switch (key) {
    case 40:
    case 60:
    case 80:
      b.flat[0] = value;
      break;
    case 41:
    case 61:
    case 81:
      b.flat[1] = value;
      break;
    case 42:
    case 62:
    case 82:
      // 42, 62 and 82 raise both defences at once; the two groups after them raise only pd or only
      // md.
      b.flat[2] = b.flat[3] = value;
      break;
    case 55:
    case 75:
    case 95:
      b.flat[2] = value;
      break;
    case 54:
    case 76:
    case 96:
      b.flat[3] = value;
      break;
    case 49:
    case 69:
    case 89:
      b.frac[0] = value / 100;
      break;
    case 48:
    case 68:
    case 88:
      b.frac[1] = value / 100;
      break;
    case 50:
    case 70:
    case 90:
      b.frac[2] = b.frac[3] = value / 100;
      break;
    default:
      // An unlisted key adds nothing, and the preview then shows just what the growth brings.
      break;
  }
  return b;
}
}  // namespace

void FormationCases::FlushGradeCase() {
  p_.ApplyCaseHeader("突破");
  FormationCasesState::Grade& n = grade;
  const HeroBean& hero = p_.curHeroInfo;
  const Parser& parser = p_.client.Get<Parser>();
  const std::optional<ConfigRow> skills = parser.GetHeroSkill(hero.id);
  // Without a skill row the top is 0, so a hero of grade 0 or above is drawn as having no more
  // grades.
  const int64_t top = skills ? skills->Int("topbreak").value_or(0) : 0;
  SetText(n.grade, "等級 " + Num(hero.grade) + " / " + Num(top));
  SetCaseStats(n.stats, hero);
  const std::optional<ConfigRow> heroRow = parser.GetHero(hero.id);
  // The second set applies only when the hero's row has `wake` at 1 and its gift is at the
  // maximum. The same choice picks the effect here and the description below, so that the two
  // belong together.
  const bool second = heroRow && heroRow->Int("wake").value_or(0) == 1 && hero.gift >= GameConst::maxGift;
  // The index into the effects, the growth list and the descriptions alike; a negative grade is
  // raised to 0 before it becomes unsigned.
  const std::size_t entry = static_cast<std::size_t>(std::max<int64_t>(hero.grade, 0));
  const std::optional<std::vector<int64_t>> effect =
      skills ? skills->Get(second ? "breakeff2" : "breakeff").At(entry).Ints() : std::nullopt;
  const auto maxed = [&] {
    SetShown(n.next, false);
    SetShown(n.need, false);
    SetShown(n.max, true);
    SetText(n.des, std::string(kNoMoreGrades));
  };
  // Besides the top grade, an effect that is missing or has fewer than two numbers also ends here,
  // because the preview needs its key and its value.
  if (!effect || effect->size() < 2 || hero.grade >= top) {
    maxed();
    return;
  }
  // Switched on again each time, since the hero drawn before may have left the tab in its maximum
  // state.
  SetShown(n.next, true);
  SetShown(n.need, true);
  SetShown(n.max, false);
  const auto fail = [&](const std::string& line) {
    error(p_.host.log, line);
    for (const auto& g : n.stats.gain) SetText(g, "");
    SetCaseButton(n.gradeBtn, false);
  };
  // The next grade's preview: the growth step of the grade, the entry's flat bonus or fraction.
  const ConfigValue attup = heroRow ? heroRow->Get("attup") : ConfigValue();
  // The preview needs the growth of this grade and of the next one, each with four numbers; a hero
  // at grade 3 needs entries 3 and 4.
  const std::optional<std::vector<int64_t>> g1 = attup.At(entry).Ints();
  const std::optional<std::vector<int64_t>> g2 = attup.At(entry + 1).Ints();
  if (!g1 || !g2 || g1->size() < 4 || g2->size() < 4) {
    if (heroRow)
      fail("FormationPanel: Heroes row " + Num(hero.id) + " has no attup entries of grades " +
           Num(hero.grade) + " and " + Num(hero.grade + 1));
    return;
  }
  const int64_t key = (*effect)[0];
  const double value = static_cast<double>((*effect)[1]);
  const GradeBonus bonus = GradeBonusOf(key, value);
  const std::array<double, 4>& flat = bonus.flat;
  const std::array<double, 4>& frac = bonus.frac;
  const HeroAttrSet none;
  const HeroAttrSet& a = hero.attribute ? *hero.attribute : none;
  const std::array<double, 4> base{a.hp, a.atk, a.pd, a.md}, up{a.hpUp, a.atkUp, a.pdUp, a.mdUp},
      per{a.hpPer, a.atkPer, a.pdPer, a.mdPer};
  const std::array<int64_t, 4> now{hero.hp, hero.atk, hero.pd, hero.md};
  for (std::size_t k = 0; k < 4; ++k) {
    // Works out the stat after the step and takes away the current one. With base 1000, step 10,
    // up 90, level 11, a fraction of 0.25 and no bonus: (1000 + 100 * 10) * 1.25 = 2500, and a
    // current value of 2400 shows +100. At level 1 the growth part is 0.
    const double step = static_cast<double>((*g2)[k] - (*g1)[k]);
    const double gain =
        (flat[k] + base[k] + (step + up[k]) * static_cast<double>(hero.level - 1)) * (1 + per[k] + frac[k]) -
        static_cast<double>(now[k]);
    SetText(n.stats.gain[k], CaseGain(static_cast<int64_t>(std::floor(gain))));
  }
  const std::string des = skills->String(second ? "breakdes2" : "breakdes").value_or("");
  const std::vector<std::string> parts = SplitGrades(des);
  // A text with fewer parts than grades leaves the description blank instead of reading past its
  // end.
  SetText(n.des, entry < parts.size() ? parts[entry] : "");

  FlushGradeNeeds(hero, heroRow);
}

// The requirements of the row of the current grade, in the hero's class columns.
void FormationCases::FlushGradeNeeds(const HeroBean& hero, const std::optional<ConfigRow>& heroRow) {
  FormationCasesState::Grade& n = grade;
  GameUser& user = p_.client.Get<GameUser>();
  const std::optional<FormationCases::GradeNeeds> needs = ReadGradeNeeds(hero);
  if (!needs) {
    SetCaseButton(n.gradeBtn, false);
    return;
  }
  // Each requirement lowers this flag but none ends the method, so the player sees every figure
  // even when the first one is short.
  bool met = true;
  SomeAidTools tools(p_.client);
  Resource& pictures = p_.client.Get<Resource>();
  SetNodeSprite(n.stoneIcon, pictures.GetSprite(GameConst::gradeStone));
  SetNodeSprite(n.jadeIcon, pictures.GetSprite(GameConst::gradeJade));
  SetNodeSprite(n.essenceIcon, pictures.GetSprite(GameConst::n_redheroelite));
  const int64_t copies = needs->copies;
  // A cost of 0 hides its cell, so a cell left from another hero's requirements disappears.
  SetShown(n.hero, copies > 0);
  if (copies > 0) {
    // The figure shows only copies that can be used up, so it can be lower than the number of such
    // heroes in the pack.
    const int64_t owned = CleanCopies(hero);
    met = met && owned >= copies;
    SetText(n.heroCount, CaseNeed(Num(owned), owned < copies) + " / " + Num(copies));
    SetText(n.heroName, heroRow ? heroRow->String("name").value_or("") : "");
    const std::string pic = heroRow ? heroRow->String("headpic").value_or("") : "";
    if (host::Image* image = n.heroPic.get())
      image->sprite = pic.empty() ? host::Sprite() : p_.host.resources.LoadSpriteFromBundle("headpic", pic);
    if (host::Image* frame = n.heroFrame.get())
      frame->sprite =
          p_.host.resources.LoadSpriteFromBundle("sharebg", tools.GetFrameByItem(hero.id, hero.gift).frame);
  }
  const int64_t stones = needs->stones, ownedStones = user.GetItem(GameConst::gradeStone);
  met = met && ownedStones >= stones;
  SetText(n.stoneCount, CaseNeed(Num(ownedStones), ownedStones < stones) + "/" + Num(stones));
  const int64_t level = needs->level;
  met = met && hero.level >= level;
  SetText(n.levelNeed, CaseNeed(Num(level), hero.level < level) + " 級");
  const int64_t jade = needs->jade, ownedJade = user.GetItem(GameConst::gradeJade);
  SetShown(n.jade, jade > 0);
  if (jade > 0) {
    met = met && ownedJade >= jade;
    SetText(n.jadeCount, CaseNeed(Num(ownedJade), ownedJade < jade) + "/" + Num(jade));
  }
  const int64_t essence = needs->essence, ownedEssence = user.GetItem(GameConst::n_redheroelite);
  SetShown(n.essence, essence > 0);
  if (essence > 0) {
    met = met && ownedEssence >= essence;
    // Shows just the needed amount, coloured when short, where stones and jade show owned and
    // needed side by side.
    SetText(n.essenceCount, CaseNeed(Num(essence), ownedEssence < essence));
  }
  const int64_t gold = needs->gold;
  met = met && user.GetGold() >= gold;
  SetText(n.gold, CaseNeed(ConvertNum(static_cast<double>(gold)), user.GetGold() < gold));
  // This flag repeats the conditions of GradeNeedsMet, which the step checks again at the tap. A
  // new requirement has to be added in both places, or the button's look and its effect will
  // differ.
  SetCaseButton(n.gradeBtn, met);
}

void FormationCases::OnGradeUpClick() {
  if (gradeStep) gradeStep->Tap();
}

std::optional<FormationCases::GradeNeeds> FormationCases::ReadGradeNeeds(const HeroBean& hero) const {
  const Parser& parser = p_.client.Get<Parser>();
  const std::optional<ConfigRow> skills = parser.GetHeroSkill(hero.id);
  // A hero at its top grade has no needs, and neither has one without a skill row, so every caller
  // stops on an empty result.
  if (!skills || hero.grade >= skills->Int("topbreak").value_or(0)) return std::nullopt;
  // The row is that of the current grade: going from grade 3 to 4 reads row 3.
  const std::optional<ConfigRow> row = parser.GetHeroBreak(hero.grade);
  if (!row) return std::nullopt;
  const BreakColumns cols = BreakColumnsOf(hero.id);
  const auto need = [&row](std::string_view column) {
    // An empty column name, a missing value and a negative one all become 0, which the callers
    // take as nothing asked.
    return column.empty() ? 0 : std::max<int64_t>(row->Int(column).value_or(0), 0);
  };
  return FormationCases::GradeNeeds{.level = need("level"),
                                    .gold = need(cols.gold),
                                    .stones = need(cols.stones),
                                    .copies = need(cols.copies),
                                    .jade = need(cols.jade),
                                    .essence = need(cols.essence)};
}

bool FormationCases::GradeNeedsMet(const HeroBean& hero, const FormationCases::GradeNeeds& n) const {
  const GameUser& user = p_.client.Get<GameUser>();
  // The pack is counted last and only when copies are asked, so the cheaper tests can end the
  // check early.
  return hero.level >= n.level && user.GetGold() >= n.gold &&
         user.GetItem(GameConst::gradeStone) >= n.stones && user.GetItem(GameConst::gradeJade) >= n.jade &&
         user.GetItem(GameConst::n_redheroelite) >= n.essence &&
         (n.copies == 0 || CleanCopies(hero) >= n.copies);
}

std::optional<GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>::Send>
FormationCases::PlanGradeRun() {
  const GrowthTarget target = CaseTarget();
  const HeroBean* hero = LiveHero(target);
  if (!hero) return std::nullopt;
  // Read while the hero still has its old grade; after the reply the same call would give the next
  // grade's costs.
  const std::optional<FormationCases::GradeNeeds> needs = ReadGradeNeeds(*hero);
  if (!needs) return std::nullopt;
  FormationGradeRun run;
  run.target = target;
  run.note = NoteHero(*hero);
  // The lord never gives up copies. For other heroes the flag lets the reply's list of used heroes
  // be taken out of the pack.
  run.removeCopies = !ids::InLordRange(hero->id) && needs->copies > 0;
  GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>::Send send;
  send.requests = {protocol::RequestHeroBreak{.hid = target.hid}};
  // Used copies are not part of the payment list that follows; they leave the pack when the reply
  // is applied.
  send.context = run;
  // Stones, gold, then jade and essence when their columns ask any, from the row of the grade before.
  send.pay = {{GameConst::gradeStone, needs->stones},
              {kGold, needs->gold},
              {GameConst::gradeJade, needs->jade},
              {GameConst::n_redheroelite, needs->essence}};
  return send;
}

void FormationCases::PlayGradeFx() {
  FormationCasesState& s = *this;
  host::Node* holder = s.grade.fxHolder.get();
  if (!holder) return;
  // The effect comes from the pool bound in Bind. When there is no holder or the pool gives
  // nothing, the breakthrough simply shows without it.
  host::Node* fx = s.gradeFx.Take(std::string(kGradeFx), *holder);
  if (!fx) return;
  PlayParticles(fx);
  // The delayed call keeps a reference and not the pointer, and parks the effect only if its node
  // still exists by then.
  const host::NodeRef ref(*fx);
  host::TweenOptions options;
  options.link = fx;  // a destroyed screen takes its effect and this call with it
  p_.host.tween.DelayedCall(
      kGradeFxSeconds,
      [this, ref] {
        if (host::Node* n = ref.get()) gradeFx.Park(*n);
      },
      options);
}

}  // namespace client
