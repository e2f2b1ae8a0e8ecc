// The item shop's goods rows as the client holds them, and the handle by which the mode screens reach
// the energy drug's row: it is looked up again at each use, so no caller keeps a row across a reply.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace client {

struct ItemShopRow {
  int64_t key = 0;    // the goods key of the `Itemstore` row and of "RequestStoreBuy"
  int64_t id = 0;     // the item sold
  int64_t limit = 0;  // purchases allowed today; 0 unlimited; -1 never
  int64_t price = 0;  // the tab's unit price of the next purchase
  int64_t cur = 0;    // purchases made today
  int64_t count = 0;  // items one purchase gives
  bool isGrow = false;
};

class ItemShopHandle {
public:
  using Lookup = std::function<ItemShopRow*(int64_t key)>;
  ItemShopHandle(int64_t key, Lookup lookup) : key_(key), lookup_(std::move(lookup)) {}

  int64_t key() const { return key_; }
  // The shop's own row of this key now; nothing once a reply dropped it.
  ItemShopRow* Row() const { return lookup_ ? lookup_(key_) : nullptr; }

private:
  int64_t key_;
  Lookup lookup_;
};

}  // namespace client
