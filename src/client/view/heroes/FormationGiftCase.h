// The line-up screen's fate and awakening tabs (FormationGiftCase) and what they keep: their nodes, the rune
// popup's, and their growth steps.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/ConfigTable.h"
#include "client/protocols/Composition.h"
#include "client/protocols/Growth.h"
#include "client/protocols/HeroWakeup.h"
#include "client/view/common/GrowthStep.h"
#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

// Four stat texts in the order the tabs show them: hp, atk, pd, md.
using FormationStatTexts = std::array<host::Ref<host::Text>, 4>;

// One fate level's block: its title, its four bonuses and its two skill lines.
struct FormationFateBlock {
  host::NodeRef node;
  host::Ref<host::Text> level, skill1, skill2;
  FormationStatTexts stats;
};

// An awakening stage of the strip, copied from the layout's template.
struct FormationGiftStageNodes {
  host::NodeRef node, icon, glow;
  host::Ref<host::Text> label;
};

// A rune slot of the awakening tab.
struct FormationRuneSlot {
  host::NodeRef node, frame, add;
  host::Ref<host::Text> name;
  // What a tap does, set by the last refresh: the popup of a rune or fragment, the where-to-get popup of
  // the rune, or the item popup of the rune inlaid.
  enum class Tap { None, Popup, WhereToGet, Details } tap = Tap::None;
  int64_t id = 0;
};

// What a fate action noted at its tap.
struct FateContext {
  GrowthTarget target;
  int64_t fateBefore = 0;  // the hero's fate level when tapped
  int64_t click = 0;       // the attempt's price shown on its button
};

// What an inlay or an awakening noted at its tap.
struct GiftContext {
  GrowthTarget target;
  int64_t slot = 0;                // 1 to 4 an inlay, 5 the awakening
  int64_t rune = 0;                // the rune inlaid
  int64_t price = 0;               // the awakening stones shown
  std::array<int64_t, 4> stats{};  // hp, atk, pd, md when tapped
};

// What a rune combine noted at its tap.
struct CombineContext {
  int64_t fragment = 0;
  int64_t count = 0;            // the fragments one rune takes
  std::optional<int64_t> made;  // the rune, once a reply was taken
};

struct FormationGiftCaseState {
  // The fate tab ("境界").
  host::NodeRef fateBtn, onceFateBtn, fateBar, fateBarFx, fateFx, fateMax;
  host::Ref<host::Text> fateStones, fateBarText, fateChance, fateBtnText;
  FormationFateBlock fateCur, fateNext;

  // The awakening tab ("覺醒").
  host::NodeRef stagesContent, stageTemplate, runeArea, giftUpBtn, giftMax, giftFx, priceNode, nextNode;
  std::vector<FormationGiftStageNodes> stages;
  std::array<FormationRuneSlot, 4> slots;
  host::Ref<host::Text> giftDes, giftLevel, giftPrice;
  FormationStatTexts giftCur, giftNext;

  // The rune popup ("Fuwen").
  host::NodeRef popupFrame, popupIcon, popupMask, inlayBtn, combineBtn;
  host::Ref<host::Text> popupName, popupCount, popupDes;
  int64_t popupId = 0;  // the rune or fragment the popup shows

  // The steps: one page, drawn once after each action, and the tween of the sure fate's bar.
  std::unique_ptr<PageRedraw> page;
  std::unique_ptr<GrowthStep<protocol::RequestHeroFate, FateContext>> fateUp;
  std::unique_ptr<GrowthStep<protocol::RequestHeroSureFate, FateContext>> sureFate;
  std::unique_ptr<GrowthStep<protocol::RequestHeroWakeup, GiftContext>> wakeup;
  std::unique_ptr<GrowthStep<protocol::RequestComposition, CombineContext>> combine;
  // The inlay or awakening the next wake-up tap sends (set by RequestInlayFuWen just before it).
  std::optional<GiftContext> pendingGift;
  // The combine the next combine tap sends.
  int64_t pendingFragment = 0;
};

class FormationPanel;
struct HeroBean;

// The fate and awakening tabs.
class FormationGiftCase : public FormationGiftCaseState {
public:
  // The `Gift` rows of a hero's awakening level and the next, by its type's columns, with the four runes.
  struct GiftRows {
    ConfigRow row;
    std::optional<ConfigRow> next;
    std::string column;
    std::array<int64_t, 4> runes;
  };

  explicit FormationGiftCase(FormationPanel& panel);
  ~FormationGiftCase();
  FormationGiftCase(const FormationGiftCase&) = delete;
  FormationGiftCase& operator=(const FormationGiftCase&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  void FlushFateCase();
  void OnOnceFateUpClick();
  void OnFateUpClick();
  void FlushGiftCase();
  // The hero's hp, atk, pd and md after one more awakening level; none when its rows cannot tell.
  std::optional<std::array<double, 4>> ComputeNextGiftAttr();
  // Kind 1: the rune popup of the id; kind 2: the id's where-to-get popup.
  void OnEquipFuWenClick(int64_t kind, std::optional<int64_t> id);
  void ShowFuWenDetails(int64_t id);
  void HideFuWenDetails();
  // Kind 1: inlay the rune into the slot the level names for it; kind 2: one awakening level.
  void RequestInlayFuWen(int64_t kind, int64_t runeId = 0);
  // What the two tabs' steps share: the live record of a hero selected or captured at a tap (none, with
  // its line, once it left that position), whether it is still the one shown, and the one redraw.
  const HeroBean* GiftHero(const HeroBean& shown) const;
  const HeroBean* GiftHeroAt(const GrowthTarget& target) const;
  bool GiftStillShown(const GrowthTarget& target) const;
  void DrawGiftPage();
  // Whether the attempt and the sure fate may be sent for the selected hero.
  std::pair<bool, bool> FateButtonsOpen() const;
  std::optional<GiftRows> GiftRowsOf(const HeroBean& hero) const;
  bool GiftRequireMet(const ConfigRow& row, const HeroBean& hero) const;
  // The fragments one rune takes, by the fragment's quality; none for a quality without a count.
  std::optional<int64_t> CombineCount(int64_t fragment) const;
  bool GiftStepAllowed(const GiftContext& ctx) const;
  void CombineFuWen();

private:
  friend class FormationPanel;
  void BuildGiftSteps();
  std::optional<FateContext> FateTarget() const;
  void BuildFateUpStep();
  void BuildSureFateStep();
  void BuildWakeupStep();
  void BuildCombineStep();
  void PaintGiftStages(const HeroBean& hero);

  FormationPanel& p_;
  // The nodes only this page reads.
  struct OwnNodes {
    host::NodeRef fuwen;
  } own_;
};

}  // namespace client
