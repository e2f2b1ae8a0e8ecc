// The overlay's item information popup, and the one entry every icon tap goes through: by the id's range
// it opens the item, fragment or hero popup that fits.
#pragma once

#include <cstdint>

#include "client/view/aux/AuxParts.h"

namespace client {

// Which information popup an id calls for, for which id and on which tab.
enum class InfoPopup { Item, EquipFrag, TreasureFrag, Hero };
struct InfoRoute {
  InfoPopup popup = InfoPopup::Item;
  int64_t id = 0;
  int64_t tab = 0;
  friend bool operator==(const InfoRoute&, const InfoRoute&) = default;
};

// An item's picture with its frame, fragment cut and quality ground, with its name and count beside it
// (the item popup and the where-to-get popup).
struct ItemCard {
  void Bind(host::Binder& b);
  // The icon of an item: its picture and frame, the cut for a fragment, the ground for its id range.
  void ShowIcon(AuxContext& ctx, int64_t id, bool fragment);
  host::NodeRef background, mask;
  host::Ref<host::Image> backgroundImage, frame, picture;
  host::Ref<host::Text> name, count;
};

class AuxItemPopups {
public:
  explicit AuxItemPopups(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);

  // The popup the id's range calls for, by the id alone (the table of ranges).
  static InfoRoute Route(int64_t id);

  void ShowItemDetails(int64_t id);
  void ShowPropPop(int64_t id);
  void HideItemDetails() { SetShown(itemDetails_, false); }

private:
  AuxContext& ctx_;
  host::NodeRef itemDetails_;
  ItemCard card_;
  host::Ref<host::Text> description_;
};

}  // namespace client
