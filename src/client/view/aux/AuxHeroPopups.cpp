// The hero information popup and the where-to-get popup.
#include "client/view/aux/AuxHeroPopups.h"

#include <string>

#include "client/view/aux/AuxExPanel.h"

namespace client {

void BindGetWayRows(host::Binder& b, std::string_view rowsPath, const host::PanelBehaviour::TapFn& onGet) {
  for (std::string_view row : AuxExPanel::GetWayRows())
    b.Tap(std::string(rowsPath) + "/" + std::string(row) + "/GetBtn", onGet);
}

void AuxHeroPopups::Bind(host::Binder& b) {
  host::Binder info = b.Under("HeroInfo");
  heroInfo_ = info.Self();
  SetShown(heroInfo_, false);
  TapBack(info, "Backdrop", [this](host::Node&) { OnCloseHeroInfo(); });
  for (std::string_view tab : {"fragment", "hero", "attack", "bond"})
    TapTab(info, "Tabs/" + std::string(tab), [this](host::Node& t) { OnHeroInfoTabClick(t); });
  fragmentList_ = info.Require("Pages/fragment/List");
  heroList_ = info.Require("Pages/hero/List");
  bondList_ = info.Require("Pages/bond/List");
  // The get buttons of the chip list and of the whole hero.
  BindGetWayRows(info, "Pages/fragment/List/Content/GetWays",
                 [this](host::Node& n) { OnGetHeroFragment(n); });
  info.Tap("Pages/hero/GetBtn", [this](host::Node&) { OnGetHero(); });

  host::Binder get = b.Under("HeroGet");
  heroGet_ = get.Self();
  SetShown(heroGet_, false);
  TapBack(get, "Backdrop", [this](host::Node&) { OnCloseHeroGet(); });
  heroGetList_ = get.Require("List");
  BindGetWayRows(get, "List/Content/GetWays", [this](host::Node& n) { OnGetHeroFragment(n); });
}

void AuxHeroPopups::CloseAll() {
  SetShown(heroInfo_, false);
  SetShown(heroGet_, false);
}

// Not built yet: filling the popup with the hero's chips, its whole form, its attributes and bonds.
void AuxHeroPopups::OnOpenHeroInfo(int64_t, int64_t, std::optional<int64_t>, std::optional<int64_t>) {}

// Not built yet: switching the hero popup's page.
void AuxHeroPopups::OnHeroInfoTabClick(host::Node&) {}

// Not built yet: the whole hero's get button.
void AuxHeroPopups::OnGetHero() {}

// Not built yet: filling the where-to-get popup for an item.
void AuxHeroPopups::OnOpenHeroGet(int64_t) {}

// Not built yet: leading from a get-way row to its screen.
void AuxHeroPopups::OnGetHeroFragment(host::Node&) {}

}  // namespace client
