// The equipment and treasure fragment popups.
#include "client/view/aux/AuxFragPopups.h"

#include <functional>

#include "client/view/aux/AuxHeroPopups.h"

namespace client {

namespace {
// Both popups have one shape: two tabs, the get-way rows of the fragment page, the whole item's get
// button, and the backdrop that closes them.
void BindFragPopup(host::Binder& p, const host::PanelBehaviour::TapFn& onTab,
                   const host::PanelBehaviour::TapFn& onGetRow, std::function<void()> onGet,
                   std::function<void()> onClose) {
  TapTab(p, "Tabs/frag", onTab);
  TapTab(p, "Tabs/shen", onTab);
  BindGetWayRows(p, "Pages/frag/List/Content/GetWays", onGetRow);
  TapBack(p, "Backdrop", [onClose = std::move(onClose)](host::Node&) { onClose(); });
  p.Tap("Pages/shen/GetBtn", [onGet = std::move(onGet)](host::Node&) { onGet(); });
}
}  // namespace

void AuxFragPopups::Bind(host::Binder& b) {
  host::Binder equip = b.Under("EquipFragInfo");
  equip_ = equip.Self();
  BindFragPopup(
      equip, [this](host::Node& t) { OnEquipFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetEquipFrag(n); }, [this] { OnGetEquip(); },
      [this] { OnCloseEquipFragInfo(); });
  equipFragList_ = equip.Require("Pages/frag/List");
  equipShenList_ = equip.Require("Pages/shen/List");

  host::Binder treasure = b.Under("TreasureFragInfo");
  treasure_ = treasure.Self();
  BindFragPopup(
      treasure, [this](host::Node& t) { OnTreasureFragInfoTabClick(t); },
      [this](host::Node& n) { OnGetTreasureFrag(n); }, [this] { OnGetTreasure(); },
      [this] { OnCloseTreasureFragInfo(); });
  treasureFragList_ = treasure.Require("Pages/frag/List");
  treasureShenList_ = treasure.Require("Pages/shen/List");
}

void AuxFragPopups::CloseAll() {
  SetShown(equip_, false);
  SetShown(treasure_, false);
}

// Not built yet: filling the equipment fragment popup for an item.
void AuxFragPopups::OnOpenEquipFragInfo(int64_t, std::optional<int64_t>) {}

// Not built yet: filling the treasure fragment popup for an item.
void AuxFragPopups::OnOpenTreasureFragInfo(int64_t, std::optional<int64_t>) {}

// Not built yet: switching the equipment fragment popup's page.
void AuxFragPopups::OnEquipFragInfoTabClick(host::Node&) {}

// Not built yet: switching the treasure fragment popup's page.
void AuxFragPopups::OnTreasureFragInfoTabClick(host::Node&) {}

// Not built yet: leading from an equipment fragment's get-way row to its screen.
void AuxFragPopups::OnGetEquipFrag(host::Node&) {}

// Not built yet: leading from a treasure fragment's get-way row to its screen.
void AuxFragPopups::OnGetTreasureFrag(host::Node&) {}

// Not built yet: the whole equipment's get button.
void AuxFragPopups::OnGetEquip() {}

// Not built yet: the whole treasure's get button.
void AuxFragPopups::OnGetTreasure() {}

}  // namespace client
