// What the line-up screen's growth tabs share (the texts' colours, the stats noted before a step), what
// the level and breakthrough tabs keep, and their page, FormationCases.
//
// The shared contract, for every tab file (level, breakthrough, equipment, fate, awakening):
// - Current stats are drawn with `CaseStat` (brown, ConvertNum), the next step's gains with `CaseGain`
//   ("+" and ConvertNum, green), a figure of a requirement not met with `CaseNeed(figure, true)` (red).
// - A growth action notes the hero with `NoteHero` at the tap (in its step's context, beside the
//   `GrowthTarget`) and, after its success, calls `FormationCases::ShowStatGains` and, for one level and a
//   breakthrough, `FormationCases::CountPower` (both draw nothing unless the target is still shown).
// - Every step of the tabs is a `GrowthStep` on `FormationPanel::CasePage()`, over the screen's busy flag
//   of its kind; `FormationCases::CaseTarget()` is what a tap captures.
//
// Every growth button of the five tabs is a GrowthStep over the screen's busy flag of its kind and over one
// page, FormationPanel::CasePage(), whose single draw rebuilds the strip, re-reads the selection from the
// player state (the screen keeps copies of the line-up records) and refreshes the current tab. A tap
// captures CaseTarget() (hid and line-up position) and NoteHero (the four stats and the power); the apply
// mutates through GameUser by that position; ShowStatGains and CountPower (0.75 s) draw only while
// ShowsTarget holds, so a reply after the selection moved changes the tapped hero and leaves the shown one's
// tab as it is. Texts use CaseStat, CaseGain and CaseNeed for the tabs' three colours, and SetCaseButton for
// the two button looks. The five-level chain is one run of OneAfterAnother requests whose applies charge
// each answered level's own row, so a cut run pays exactly the levels it passed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/ConfigTable.h"
#include "client/protocols/Growth.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ObjectPool.h"
#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct HeroBean;

inline constexpr std::string_view kCaseStatColour = "#7F5C11FF";   // a current stat
inline constexpr std::string_view kCaseGainColour = "#0BAE13FF";   // a gain of the next step
inline constexpr std::string_view kCaseShortColour = "#FF4343FF";  // a requirement not met
// How long the power number counts from the noted power to the new one.
inline constexpr double kPowerCountSeconds = 0.75;

// "<color=C>text</color>".
std::string CaseColoured(std::string_view colour, std::string_view text);
// A current stat: ConvertNum of it, brown.
std::string CaseStat(int64_t value);
// A gain: "+" and ConvertNum of it, green.
std::string CaseGain(int64_t value);
// A requirement's figure as given; red when `isShort`, plain otherwise.
std::string CaseNeed(std::string_view figure, bool isShort);

// The four stats and the power of a hero as they were before a step.
struct HeroNote {
  int64_t hp = 0, atk = 0, pd = 0, md = 0, power = 0;
};
HeroNote NoteHero(const HeroBean& hero);

// The nodes of a tab's four stat lines (hp, atk, pd, md): the current value and the next step's gain.
struct CaseStatNodes {
  std::array<host::Ref<host::Text>, 4> now, gain;
};

// The columns of a `HeroBreak` row that a hero's class reads: the lord (id above 90000), ids 81001 to
// 89999, every other hero. An empty name: the class has no such need.
struct BreakColumns {
  std::string_view gold, stones, copies, jade, essence;
};
BreakColumns BreakColumnsOf(int64_t heroId);

// A level run as captured at the tap: the hero, its note, the pricing column and the levels' prices.
struct FormationLevelRun {
  GrowthTarget target;
  HeroNote note;
  int64_t startLevel = 0;
  bool chain = false;           // the five-level button
  std::vector<int64_t> prices;  // the gold of each planned level, in order
  int64_t gained = 0;
};
// A breakthrough as captured at the tap: the hero, its note, and what the row of its grade takes.
struct FormationGradeRun {
  GrowthTarget target;
  HeroNote note;
  bool removeCopies = false;  // the class's copy column is above 0
};

// The level and breakthrough tabs' nodes and the breakthrough effect's pool.
struct FormationCasesState {
  FormationCasesState() = default;
  FormationCasesState(const FormationCasesState&) = delete;
  FormationCasesState& operator=(const FormationCasesState&) = delete;

  // The page every step of the five tabs holds; the screen hands in its draw when it is built.
  std::function<void()> draw;
  PageRedraw page{[this] {
    if (draw) draw();
  }};
  std::unique_ptr<GrowthStep<protocol::RequestHeroUp, FormationLevelRun>> levelStep;
  int64_t tapLevels = 1;  // the level button being tapped: 1 or 5
  std::unique_ptr<GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>> gradeStep;

  // The level tab ("Case/升級/Attribute").
  struct Level {
    host::Ref<host::Text> level, price;
    CaseStatNodes stats;
    host::NodeRef up1, up5, fxHolder;
  } level;
  // The breakthrough tab ("Case/突破/Attribute").
  struct Grade {
    host::Ref<host::Text> grade, des;
    CaseStatNodes stats;
    host::NodeRef next, need, max, gradeBtn, fxHolder;
    host::NodeRef hero, jade, essence;               // the optional requirement rows of "Need/Grid"
    host::NodeRef stoneIcon, jadeIcon, essenceIcon;  // the materials' pictures (tapped for where to get them)
    host::Ref<host::Text> heroCount, heroName, stoneCount, levelNeed, jadeCount, essenceCount, gold;
    host::Ref<host::Image> heroPic, heroFrame;
  } grade;
  // The breakthrough effects waiting to play ("Case/突破/FxPool"), the first one taken.
  ObjectPool<std::string> gradeFx{[](const std::string& s) { return s; }, PoolOrder::FirstFirst};
};

class FormationPanel;

// The level and breakthrough tabs, and what the five growth tabs share.
class FormationCases : public FormationCasesState {
public:
  // What the next breakthrough of the hero asks, in its class's columns; none at its top grade or
  // without the rows.
  struct GradeNeeds {
    int64_t level = 0, gold = 0, stones = 0, copies = 0, jade = 0, essence = 0;
  };

  explicit FormationCases(FormationPanel& panel);
  ~FormationCases();
  FormationCases(const FormationCases&) = delete;
  FormationCases& operator=(const FormationCases&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  void FlushLevelCase();
  void FlushGradeCase();
  // 1: one level; 5: the five-level chain of `levelUpCost`.
  void OnLevelUpClick(int64_t levels);
  // The chain's next request, or its end once `gained` reaches the plan or a request failed.
  void OnLevelUpFive(int64_t gained, bool failed);
  void OnGradeUpClick();
  // What every growth tab uses (see FormationCases.h for the contract).
  // The selected hero as a step captures it: its `hid` and line-up position.
  GrowthTarget CaseTarget() const;
  // The target's live line-up record; none once it left the line-up.
  const HeroBean* LiveHero(const GrowthTarget& target) const;
  // Whether the target is still the selected hero of the shown screen.
  bool ShowsTarget(const GrowthTarget& target) const;
  // The strip's copies of the line-up records and the selection read again from the player state.
  void RefreshStripCopies();
  // A tab button enabled (normal, takes taps) or disabled (greyed, deaf).
  void SetCaseButton(const host::NodeRef& button, bool enabled);
  // Draws the current values of the four stats of the hero.
  void SetCaseStats(const CaseStatNodes& nodes, const HeroBean& hero);
  // A floating number beside each of the four stat texts (hp, atk, pd, md) whose value rose from the note
  // to the target's live record; nothing unless the target is still shown. Every tab's gains.
  void ShowStatGains(const std::array<host::Ref<host::Text>, 4>& now, const GrowthTarget& target,
                     const HeroNote& before);
  // The power number counts from `from` to the target's power over 0.75 s, when the target is shown.
  void CountPower(const GrowthTarget& target, int64_t from);
  // The level tab's pricing quality (5 for the lord, else the Heroes row's), and a level's price in it
  // (none, with the line, for a missing row or price).
  std::optional<int64_t> PricingQuality(const HeroBean& hero) const;
  std::optional<int64_t> LevelPrice(int64_t level, int64_t quality) const;
  // The bag's untouched copies of the hero (the tab and its dot).
  int64_t CleanCopies(const HeroBean& hero) const;
  // The first waiting breakthrough effect plays in the tab's holder and returns to its pool after 2 s.
  void PlayGradeFx();
  std::optional<GradeNeeds> ReadGradeNeeds(const HeroBean& hero) const;
  bool GradeNeedsMet(const HeroBean& hero, const GradeNeeds& needs) const;
  // The runs a tap sends, captured from the selection.
  std::optional<FormationLevelRun> PlanLevelRun();
  std::optional<GrowthStep<protocol::RequestHeroBreak, FormationGradeRun>::Send> PlanGradeRun();

private:
  friend class FormationPanel;
  void FlushGradeNeeds(const HeroBean& hero, const std::optional<ConfigRow>& heroRow);
  void BuildLevelStep();
  void BuildGradeStep();

  FormationPanel& p_;
};

}  // namespace client
