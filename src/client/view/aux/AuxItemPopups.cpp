// The item information popup and the dispatch of an icon tap to the popup that fits.
#include "client/view/aux/AuxItemPopups.h"

#include <array>
#include <limits>
#include <string>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/Text.h"

namespace client {

namespace {

// One range of the shared item-id space. A split range tells whole things (ids ending in 0) from their
// fragments.
struct InfoRange {
  int64_t from, below;
  InfoPopup popup;
  bool split;
};

constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

// Tested in this order: the first range that holds the id decides.
constexpr std::array<InfoRange, 6> kInfoRanges{{
    {10000000, kHighest, InfoPopup::Item, false},
    {kLowest, 10000, InfoPopup::Item, false},
    {10000, 20000, InfoPopup::EquipFrag, true},     // equipment and its fragments
    {20000, 21000, InfoPopup::TreasureFrag, true},  // treasures and their fragments
    {21000, 50000, InfoPopup::Item, false},         // runes, wings, outfits, artifact parts, relics
    {50000, 10000000, InfoPopup::Hero, true},       // heroes and lords, and their chips
}};

}  // namespace

InfoRoute AuxItemPopups::Route(int64_t id) {
  for (const InfoRange& r : kInfoRanges) {
    if (id < r.from || (r.below != kHighest && id >= r.below)) continue;
    if (!r.split) return {r.popup, id, 0};
    const bool whole = id % 10 == 0;
    if (r.popup == InfoPopup::Hero) return whole ? InfoRoute{r.popup, id, 2} : InfoRoute{r.popup, id - 1, 1};
    // A whole piece is shown through its fragment, on the whole-piece tab.
    return whole ? InfoRoute{r.popup, id + 1, 1} : InfoRoute{r.popup, id, 0};
  }
  return {InfoPopup::Item, id, 0};
}

void ItemCard::Bind(host::Binder& b) {
  background = b.Require("Icon/Background");
  backgroundImage = b.Require<host::Image>("Icon/Background");
  frame = b.Require<host::Image>("Icon/Frame");
  mask = b.Require("Icon/Mask");
  picture = b.Require<host::Image>("Icon/Picture");
  name = b.Require<host::Text>("Name");
  count = b.Require<host::Text>("Count");
}

void ItemCard::ShowIcon(AuxContext& ctx, int64_t id, bool fragment) {
  Resource& resource = ctx.client.Get<Resource>();
  SetSprite(picture, resource.GetSprite(id));
  SetSprite(frame, resource.GetFrame(id));
  SetShown(mask, fragment);
  const bool ground = HasQualityGround(id);
  if (ground) SetSprite(backgroundImage, resource.GetBackground(id));
  SetShown(background, ground);
}

void AuxItemPopups::Bind(host::Binder& b) {
  host::Binder item = b.Under("ItemDetails");
  itemDetails_ = item.Self();
  TapBack(item, "Backdrop", [this](host::Node&) { HideItemDetails(); });
  card_.Bind(item);
  description_ = item.Require<host::Text>("Description");
}

void AuxItemPopups::ShowItemDetails(int64_t id) {
  InfoRoute route = Route(id);
  AuxExPanel& overlay = ctx_.overlay;
  if (route.popup == InfoPopup::Hero) {
    // Ids of the hero range that name no hero but an item are plain items (from 100000 on).
    const Parser& parser = ctx_.client.Get<Parser>();
    if (!parser.Heroes().Contains(route.id) && parser.Items().Contains(id)) route = {InfoPopup::Item, id, 0};
  }
  switch (route.popup) {
    case InfoPopup::Item:
      ShowPropPop(route.id);
      return;
    case InfoPopup::EquipFrag:
      overlay.OnOpenEquipFragInfo(route.id, route.tab);
      return;
    case InfoPopup::TreasureFrag:
      overlay.OnOpenTreasureFragInfo(route.id, route.tab);
      return;
    case InfoPopup::Hero:
      overlay.OnOpenHeroInfo(route.id, route.tab);
      return;
  }
}

void AuxItemPopups::ShowPropPop(int64_t id) {
  Client& client = ctx_.client;
  const Parser& parser = client.Get<Parser>();
  const auto row = parser.GetItem(id);
  if (!row) {
    error(ctx_.host.log, "ShowItemDetails error ,id is unvalid, id: " + host::FormatNumber(id));
    return;
  }
  card_.ShowIcon(ctx_, id, row->Int("pis") == 1);
  SetText(card_.name,
          GetItemName(ctx_.host.log, parser.Rows(), id, row->String("good"), row->Int("quality")));
  SetText(card_.count, "數量: " + ConvertNum(static_cast<double>(client.Get<GameUser>().GetItem(id))));
  const std::string description = row->String("description").value_or("");
  SetText(description_, description);
  // Long texts (counted in bytes, as the layout was measured) take the smaller size.
  if (host::Text* t = description_.get()) t->fontSize = description.size() >= 150 ? 20 : 22;
  SetShown(itemDetails_, true);
}

}  // namespace client
