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
  host::NodeRef itemDetails_, background_, mask_;
  host::Ref<host::Image> backgroundImage_, frame_, picture_;
  host::Ref<host::Text> name_, count_, description_;
};

}  // namespace client
