// A bag's fragment stacks of one kind (hero chips; the equipment and rune kinds follow the same table):
// which ids are fragments, how many make one whole by quality, the order the list shows them in, which
// stacks may be sold and for what currency, and the changes a successful combine or sale applies.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "client/view/common/SellBag.h"

namespace client {

class Client;
class View;

enum class FragmentKindId { HeroChip };

// One row of the kinds' table.
struct FragmentKind {
  FragmentKindId id;
  std::string_view tag;            // the sell page's tag
  bool (*isFragment)(int64_t id);  // the ids of the kind among the bag's item counts
  // Fragments per whole by the fragment's quality (index 0 to 6); 0 is a quality the kind lacks.
  std::array<int64_t, 7> threshold;
  int64_t otherThreshold;        // what a quality outside the table needs
  std::string_view otherLine;    // written, with the quality, for such a quality
  bool (*sellable)(int64_t id);  // the stacks the sell page is offered
  int64_t currency;              // what a sale credits
};

const FragmentKind& FragmentKindOf(FragmentKindId id);

class FragmentBag {
public:
  FragmentBag(Client& c, FragmentKindId kind);

  // Rebuilds the rows from the bag's item counts: ready stacks (count at least the threshold) first,
  // then the others, each group by id descending; and the sell list, the sellable rows by id ascending.
  void Collect();
  const std::vector<SellInfo>& Rows() const { return rows_; }
  const std::vector<SellInfo>& SellList() const { return sell_; }
  const FragmentKind& Kind() const { return kind_; }

  // Fragments of this quality per whole, with the kind's line for a quality outside its table.
  int64_t ThresholdOf(int64_t quality) const;
  static bool Ready(const SellInfo& row);
  // The sale's credit: each stack's count times the second entry of its row's `price`.
  static int64_t Credit(const SellSelection& selection);

  // After a successful combine: the threshold leaves the stack (the rest stays).
  void TakeCombined(int64_t id, int64_t limit) const;
  // After a successful sale: each chosen stack leaves whole, and the credit goes into the bag as one
  // award view, which is handed back for the floating strip (none when the credit is 0).
  std::shared_ptr<View> TakeSold(const SellSelection& selection) const;

private:
  Client& client_;
  const FragmentKind& kind_;
  std::vector<SellInfo> rows_, sell_;
};

}  // namespace client
