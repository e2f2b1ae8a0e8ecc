// What the overlay's sell page needs of a bag screen: the stacks it offers, the sale it hands back, and
// the call that shows the bag's own list again when the page closes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace client {

class ItemView;

// One stack offered for sale: its view (id, count, `Items` row) and how many chips make one whole.
struct SellInfo {
  std::shared_ptr<ItemView> view;
  int64_t limit = 0;
};

// The stacks chosen, by item id.
using SellSelection = std::map<int64_t, std::shared_ptr<ItemView>>;

class SellBag {
public:
  virtual ~SellBag() = default;
  // Sends the sale of the chosen stacks.
  virtual void RequestSell(const SellSelection& selection) = 0;
  // Shows the bag's own list and top bar again (they are hidden while the sell page is open).
  virtual void ShowOwnList() = 0;
};

// A bag screen not built yet: it records what the sell page gave it.
class RecordingSellBag : public SellBag {
public:
  void RequestSell(const SellSelection& selection) override {
    std::vector<int64_t> ids;
    for (const auto& [id, view] : selection) ids.push_back(id);
    sold.push_back(std::move(ids));
  }
  // The item ids of each sale handed over, in order.
  std::vector<std::vector<int64_t>> sold;
  // How often the bag was told to show its own list again.
  int shownAgain = 0;
};

}  // namespace client
