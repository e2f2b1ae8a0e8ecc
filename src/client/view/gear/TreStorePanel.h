// The treasure bag: every worn, bag and exp treasure in one list with its float menu, and the growth page
// of one treasure on two tabs, strengthening by feeding (five slots, the select page, auto-add) and
// refining with stones, gold and clean copies, with its bonus popup.
//
// The second user of the gear growth page: its gear::GrowthPage holds slots 5 and 6 with the treasure's own
// lookup lines (GrowthPage::Lines), and the float menu is the kit's FloatMenu made with the entries "強化",
// "精煉" and "去挑戰" (an entry without a "Tip" child shows none). The list keeps the treasures as rows and
// the exp units (items 22 and 23) as counts, making a unit's row (eid −n, or −(n + 100000)) only for a cell
// in view, so a bag of thousands of units lists at the cost of its treasures. The preview of the feed is
// JudgeTotalExp, a pure walk over the slots and a need-by-level function. Both tabs are GrowthSteps of
// RequestTreasureStrong and RequestTreasureGrade (protocols/Treasure.h) over one RequestGuard the module
// keeps (not the screen's, so a hide does not free it); isTreUp is that guard, held through the after-effect
// (2 s after a feeding, 1.8 s after a refine; a disconnect ends it early), and the page's redraw waits for
// the hold, whose end empties the feed slots and refills the section while its tab still shows. The slot
// icons' fade is the host's picture fade. The refine costs are CostLines in "#FF4343FF"; the price shown
// leaves once as the step's payment, the copies and the grade in its apply. A feeding reply whose level or
// exp cannot be trusted still takes the feed (the server took it) and applies neither, with one line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Treasure.h"
#include "client/records/EquipBean.h"
#include "client/view/Screen.h"
#include "client/view/common/AttrText.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/TabStrip.h"
#include "client/view/gear/FloatMenu.h"
#include "client/view/gear/GrowthPage.h"
#include "client/view/gear/PieceAddress.h"
#include "host/core/Lifetime.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ConfigRow;

// One feed candidate: a unit of an exp item (item 22 as -n, item 23 as -(n + 100000)) or a clean bag
// piece by its instance id.
struct TreCandidate {
  int64_t id = 0;
  int64_t eid = 0;
  int64_t quality = 0;
  int64_t weight = 0;
  int64_t exp = 0;
  bool operator==(const TreCandidate&) const = default;
};

// The five feed slots, in the order of the section's slot controls.
using TreSlots = std::array<std::optional<TreCandidate>, 5>;

// What the feed in the slots brings: the levels gained, the exp left toward the level after them, and
// the slots (from 0) the walk emptied because the cap took no more.
struct TrePreview {
  int64_t gained = 0;
  int64_t left = 0;
  std::vector<std::size_t> emptied;
  bool operator==(const TrePreview&) const = default;
};

// The preview, a pure walk: `need(level)` is the exp a level needs (nothing: no row, the walk stops).
// Feed that exactly meets the need brings no level; at the cap the surplus slots, in slot order, are
// emptied.
TrePreview JudgeTotalExp(int64_t level, int64_t gradeexp, const TreSlots& slots,
                         const std::function<std::optional<int64_t>(int64_t level)>& need);

class TreStorePanel : public Screen {
public:
  static constexpr std::string_view kStrong = "強化";
  static constexpr std::string_view kRefine = "精煉";
  static constexpr std::string_view kRaid = "去挑戰";
  static constexpr int64_t kExpLow = 22, kExpHigh = 23, kStone = 71;
  static constexpr int64_t kLowExp = 2500, kHighExp = 10000;
  static constexpr int64_t kHighUnit = 100000;  // item 23's units are numbered past this
  static constexpr double kStrongHold = 2.0, kGradeHold = 1.8;
  static constexpr std::string_view kShort = "#FF4343FF";

  explicit TreStorePanel(Client& c);
  ~TreStorePanel() override;

  // One list row. A worn treasure names its wearer (by hero id, for the name) and battle position, and
  // `equipPos` is its slot; an exp row has `equipPos` 0 and its made-up negative `eid`. Small, since a
  // big bag holds thousands of exp units.
  struct TreRow {
    int64_t id = 0;
    std::optional<int64_t> eid;
    int64_t level = 1, grade = 0, gradeexp = 0;
    int64_t quality = 0;
    int64_t weight = 0;
    int64_t equipPos = 0;
    int64_t heroId = 0;
    int64_t heroPos = 0;  // 1 to 6 for a worn treasure, else 0
    bool Worn() const { return heroPos > 0; }
    bool IsExp() const { return equipPos == 0; }
  };

  // ---- Entering ----
  void Create() { CreateExtend(std::nullopt, std::nullopt); }
  // With both a treasure and a tab the screen opens on its growth page, and the back button then closes
  // the screen.
  void CreateExtend(std::optional<gear::PieceAddress> target, std::optional<std::string> tab) {
    page_.CreateExtend(target, std::move(tab));
  }
  void ShowGrow(const gear::PieceAddress& target, std::string_view tab);
  bool isOpen() const { return page_.isOpen(); }
  void ClosePanel() { Screen::ClosePanel(); }
  // The treasure's address, looked up again (none, with its line: the page's buttons grey).
  std::optional<bool> GetRequestArg(const gear::PieceAddress& target) { return page_.GetRequestArg(target); }

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- The list ----
  void ShowList();
  void FlushTop();
  void CollectTres();
  void FlushList();
  void SetTreItem(host::Node& cell, int index);
  void ShowFloatTips(bool show, std::optional<int> index = std::nullopt, double y = 0);
  void ReSetTab();
  // The menu's three entries for a row at this lord level.
  static std::array<FloatMenu::Entry, 3> MenuEntries(const TreRow& row, int64_t lordLevel);

  // ---- Strengthening ----
  std::vector<TreCandidate> CollectExpTre() const;
  // A bag piece's weight among the candidates: its exp, less 100000 for a piece of position 0.
  static int64_t GetWeight(int64_t position, int64_t exp);
  // The exp the piece's level needs (nothing: no row, or a quality outside 2 to 5, with the line).
  std::optional<int64_t> GetStrExpByInfo(const EquipBean& piece) const;
  void FlushStrongPage(bool animate = false);
  // The feed slots: each unit's picture and its quality's effect, or the add button of an empty slot.
  void PaintFeedSlots();
  // The attribute lines at the piece's level, with what `gained` levels would add.
  void PaintStrongLines(const EquipBean& piece, int64_t gained);
  void OnAutoAddExpClick();
  void ShowSelectPage();
  void SetSelectItem(host::Node& cell, int index);
  void OnSelectRow(std::size_t index);
  void ConfirmSelect();
  void HideSelectPage();
  void FlushTotalExp();
  void RemoveSlot(std::size_t slot);
  void OnAddSlot();
  void RequestTreStrong();

  // ---- Refining ----
  void FlushGradePage();
  std::vector<AttrLine> JudgeAttrByGrade(const ConfigRow& row, int64_t grade) const;
  void RequestTreGrade();
  void ShowGradePop();
  void HideGradePop();
  void SetPopItem(host::Node& cell, int index);
  // A bonus line's text (entry n from 1), or nothing for an attribute outside the table, with the line.
  std::optional<std::string> BonusText(std::size_t n, int64_t grade, int64_t attr, int64_t value,
                                       bool unlocked) const;

  // The busy flag of both tabs: a request pending, or the after-effect of a success still playing.
  bool isTreUp() const { return guard_.Busy(); }
  const std::optional<std::string>& curTab() const { return tabs_ ? tabs_->current() : kNoTab; }
  // The list rows in display order: the worn and bag treasures, then one row per unit of item 23 and
  // of item 22.
  std::size_t RowCount() const;
  std::optional<TreRow> RowAt(std::size_t index) const;
  const TreSlots& selectExpTre() const { return slots_; }
  const std::vector<TreCandidate>& expTre() const { return expTre_; }
  const std::set<int64_t>& sendWillSel() const { return chosen_; }
  const std::optional<std::vector<int64_t>>& baseEquips() const { return baseEquips_; }
  const gear::GrowthPage& page() const { return page_; }
  bool isFloating() const { return menu_.isFloating(); }

private:
  void BindStrongPage(host::Binder& g);
  void BindRefinePage(host::Binder& g);
  struct StrongRun {
    gear::PieceAddress target;
    std::vector<int64_t> strongs;
    std::vector<std::size_t> filled;  // the slots that held feed at the tap
  };
  struct GradeRun {
    gear::PieceAddress target;
    int64_t grade = 0;
    std::vector<int64_t> copies;
  };
  struct Line {
    host::Ref<host::Text> label, value, gain;
    host::NodeRef gainNode, fx;
  };
  struct Slot {
    host::NodeRef add, item, remove, effect, fx;
    host::Ref<host::Image> image, icon;
  };
  struct Cost {
    host::NodeRef node, fx;
    host::Ref<host::Image> icon, frame;
    host::Ref<host::Text> name, count;
  };

  void OnStrong(const protocol::TreasureStrongReply& r, StrongRun& run);
  void OnGraded(GradeRun& run);
  void OpenEntry(std::string_view entry);
  void ShowBarAndList(bool shown);
  void ShowListForGrowth(bool shown);
  void RedrawTab();
  void PlayFx(const host::NodeRef& fx);
  // The buttons of a page with no treasure grey.
  void GreyForNoTarget();
  int64_t Quality(int64_t id) const;
  void Toast(std::string_view text);

  inline static const std::optional<std::string> kNoTab;

  CurrencyBar bar_;
  FloatMenu menu_;
  EffectPool effects_;
  gear::GrowthPage page_;
  PageRedraw redraw_;
  // Held by the module: a hide does not free it, the after-effect's end (its hold) does.
  RequestGuard guard_;
  GrowthStep<protocol::RequestTreasureStrong, StrongRun> strong_;
  GrowthStep<protocol::RequestTreasureGrade, GradeRun> grade_;
  std::optional<TabStrip> tabs_;

  std::vector<TreRow> treasure_;  // the treasures; the exp units are counts
  struct ExpUnits {
    int64_t count = 0, quality = 0;
  };
  ExpUnits expHigh_, expLow_;
  bool listStarted_ = false;  // the list was started on this showing
  std::optional<int> menuRow_;
  int64_t lastEid_ = 0;  // the treasure the page showed last on this showing
  TreSlots slots_{};
  bool slotsLive_ = false;  // the slots are an empty list while the screen is closed
  std::vector<TreCandidate> expTre_;
  std::set<int64_t> chosen_;
  std::optional<std::vector<int64_t>> baseEquips_;
  struct PopLine {
    int64_t grade = 0, attr = 0, value = 0;
    bool unlocked = false;
  };
  std::vector<PopLine> popInfo_;

  host::NodeRef top_, listPage_, list_, guide_, growPage_, selectPage_, selectList_;
  // Strengthening.
  std::array<Slot, 5> slotNodes_;
  host::Ref<host::Slider> bar_strong_, preview_;
  host::NodeRef previewNode_, levelGainNode_, autoBtn_, strongBtn_, strongFx_, refineFx_;
  host::Ref<host::Text> barText_, level_, levelGain_;
  std::array<Line, 2> strLines_;
  host::Ref<host::Text> need_, chosenExp_;
  // Refining.
  std::array<Line, 2> curLines_, nextLines_;
  host::NodeRef nextNode_, goldNode_, tipNode_, skillBtn_, refineBtn_, pop_, popList_;
  Cost stone_, copies_;
  host::Ref<host::Text> goldText_, popGrade_;

  host::Prefab treItem_, selectItem_, popItem_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
