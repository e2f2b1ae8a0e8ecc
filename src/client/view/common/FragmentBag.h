// A bag's fragment stacks of one kind (hero chips, equipment fragments, rune fragments):
// which ids are fragments, how many make one whole by quality, the order the list shows them in, which
// stacks may be sold and for what currency, and the changes a successful combine or sale applies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/protocols/Bags.h"
#include "client/protocols/Composition.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/SellBag.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class View;

enum class FragmentKindId { HeroChip, EquipFragment, RuneFragment, WingChip };

// One row of the kinds' table.
struct FragmentKind {
  FragmentKindId id;
  std::string_view tag;            // the sell page's tag
  bool (*isFragment)(int64_t id);  // the ids of the kind among the bag's item counts
  // Fragments per whole by the fragment's quality (index 0 to 6); 0 is a quality the kind lacks.
  std::array<int64_t, 7> threshold;
  int64_t otherThreshold;        // what a quality outside the table needs
  std::string_view otherLine;    // written, with the quality, for such a quality (empty: no line)
  bool (*sellable)(int64_t id);  // the stacks the sell page is offered
  int64_t currency;              // what a sale credits
  // Only ids whose Items row marks them a piece (`pis` 1) count, for a band that mixes wholes in.
  bool piecesOnly;
  // The list's order, higher first (ties by id descending); none: ready stacks first, each group by
  // id descending.
  int64_t (*weight)(int64_t quality, int64_t count, int64_t threshold);
};

const FragmentKind& FragmentKindOf(FragmentKindId id);

class FragmentBag {
public:
  // What a combine was sent for: the stack and the threshold its row showed.
  struct Combined {
    int64_t id = 0;
    int64_t limit = 0;
  };
  struct Sold {
    SellSelection selection;
  };
  // What the bag does with the whole item once the fragments are taken (the hero bag: the new hero
  // and its reveal).
  using WholeMade = std::function<void(const protocol::CompositionReply&, const Combined&)>;
  // What it does with the sale's credit view (the floating strip); none for a credit of 0.
  using CreditMade = std::function<void(const std::shared_ptr<View>&)>;

  // `page` is the screen's list, drawn once after each combine or sale.
  FragmentBag(Client& c, FragmentKindId kind, PageRedraw& page, WholeMade whole, CreditMade credit);

  // Rebuilds the rows from the bag's item counts in the kind's order (by default ready stacks, count at
  // least the threshold, first, then the others, each group by id descending); and the sell list, the
  // sellable rows by id ascending.
  void Collect();
  // One stack's count changed: its row takes the bag's count and its place in both orders (a stack
  // that is gone leaves them, a new one makes the rows again). Cheaper than `Collect` for one change.
  void Changed(int64_t id);
  // A list's refill: the stacks noted as changed since the last one, each as `Changed` (the list then
  // refreshes in place), or, for a fresh fill, the whole `Collect`. The notes are used up either way.
  void Refill(bool inPlace, std::vector<int64_t>& changed);
  // A screen's list of the rows: its scroll view, the cell it copies and the cell fill, and the guide
  // shown over an empty list (none: the screen has no guide), with its line when the screen writes one.
  struct List {
    host::NodeRef view;
    const host::Prefab* cell = nullptr;
    std::function<void(host::Node& cell, int index)> fill;
    host::NodeRef guide;
    host::Ref<host::Text> guideText;
    std::string guideLine;
  };
  // The list call of every bag: the rows made again (from the stacks noted in `changed` when given, as
  // `Refill`, else the whole `Collect`), the guide over an empty list, and the list refreshed in place
  // (it keeps where it was scrolled to) or, for a fresh fill or an empty one, started at its top.
  void Show(const List& list, bool inPlace, std::vector<int64_t>* changed = nullptr);
  // A row's count line: "數量: held / needed", green when ready, red while short.
  static std::string CountLine(const SellInfo& row);
  const std::vector<SellInfo>& Rows() const { return rows_; }
  const std::vector<SellInfo>& SellList() const { return sell_; }
  const FragmentKind& Kind() const { return kind_; }

  // Fragments of this quality per whole, with the kind's line for a quality outside its table.
  int64_t ThresholdOf(int64_t quality) const;
  static bool Ready(const SellInfo& row);
  // Whether `a` goes before `b` in this kind's list.
  bool Before(const SellInfo& a, const SellInfo& b) const;
  // The sale's credit: each stack's count times the second entry of its row's `price`.
  static int64_t Credit(const SellSelection& selection);

  // Sends the combine of a stack whose row shows it ready; the threshold leaves the stack only after
  // the server agreed, once. False when nothing went out (busy, not ready).
  bool Combine(int64_t id, int64_t limit);
  // Sends the sale of the chosen stacks; after success they leave whole and the credit comes in once.
  bool Sell(const SellSelection& selection);
  bool Combining() const { return combine_.Busy() || wingCombine_.Busy(); }
  bool Selling() const { return sale_.Busy(); }

  // After a successful combine: the threshold leaves the stack (the rest stays).
  void TakeCombined(int64_t id, int64_t limit) const;
  // After a successful sale: each chosen stack leaves whole, and the credit goes into the bag as one
  // award view, which is handed back for the floating strip (none when the credit is 0).
  std::shared_ptr<View> TakeSold(const SellSelection& selection) const;

private:
  Client& client_;
  const FragmentKind& kind_;
  std::vector<SellInfo> rows_, sell_;
  WholeMade whole_;
  CreditMade credit_;
  GrowthStep<protocol::RequestComposition, Combined> combine_;
  // The wing chips' sender takes a null `result` as success too.
  GrowthStep<protocol::RequestWingComposition, Combined> wingCombine_;
  GrowthStep<protocol::RequestSellItem, Sold> sale_;
};

}  // namespace client
