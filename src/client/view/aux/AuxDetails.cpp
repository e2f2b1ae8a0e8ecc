// The detail pages.
#include "client/view/aux/AuxDetails.h"

#include <string>
#include <string_view>

#include "client/Client.h"
#include "client/view/aux/AuxEvents.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/pve/GodlyshopPanel.h"
#include "host/core/EventHub.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
constexpr std::array<std::string_view, 3> kStars{"圖標_小星星", "圖標_小星星底", "圖標_小星星 1"};
constexpr std::array<std::string_view, 9> kRevealBackgrounds{"ui背景_綠",  "ui背景_藍",  "ui背景_紫",
                                                             "ui背景_金",  "ui背景_紅",  "ui背景_紫1",
                                                             "ui背景_金1", "ui背景_紅1", "ui背景_17"};
}  // namespace

void AuxDetails::Bind(host::Binder& b) {
  AuxShared& s = ctx_.shared;
  host::HostResources& resources = ctx_.host.resources;

  host::Binder hero = b.Under("HeroDetails");
  heroDetails_ = hero.Self();
  hero.Require("Showcase");
  hero.Require("List");
  hero.Require("ButtonBar");
  TapBack(hero, "BackBtn", [this](host::Node&) { HideHeroDetails(); });

  // The equipment details page with its awakening stars.
  host::Binder equip = b.Under("EquipDetails");
  equipDetails_ = equip.Self();
  for (std::size_t i = 0; i < kStars.size(); ++i)
    s.stars[i] = resources.LoadSpriteFromBundle(kShareButton, kStars[i]);
  for (int i = 1; i <= 10; ++i) {
    const std::string star = "List/Content/Awake/Stars/Star" + host::FormatNumber(i);
    if (host::Image* back = equip.Require<host::Image>(star).get()) back->sprite = s.stars[1];
    if (host::Image* front = equip.Require<host::Image>(star + "/Mark").get()) front->sprite = s.stars[0];
  }
  TapBack(equip, "BackBtn", [this](host::Node&) { HideEquipDetails(); });
  equip.Tap("StoreBtn", [this](host::Node&) { OnEquipStoreBtn(); });

  // The new-hero reveal, shown here and hidden again when the panel is enabled.
  host::Binder reveal = b.Under("GetNewHero");
  getNewHero_ = reveal.Self();
  newHeroSingle_ = reveal.Require("Single");
  newHeroMultiple_ = reveal.Require("Multiple");
  newHeroPop_ = reveal.Require("Pop");
  TapBack(reveal, "Single/BackBtn", [this](host::Node&) { HideGetNewHero(); });
  TapBack(reveal, "Single/Summon/BackBtn", [this](host::Node&) { OnGetNewHeroSummonBack(); });
  reveal.Tap("Pop", [this](host::Node&) { HideGetHeroPop(); });
  SetShown(getNewHero_, true);
  SetShown(newHeroPop_, true);
  for (std::size_t i = 0; i < kRevealBackgrounds.size(); ++i)
    s.revealBackgrounds[i] = resources.LoadSpriteFromBundle(kUiAuxBundle, kRevealBackgrounds[i]);

  host::Binder promote = b.Under("PromoteHero");
  promoteHero_ = promote.Self();
  promoteAnim_ = promote.Require("Anim");
  promoteShowcase_ = promote.Require("Showcase");
  for (int q = 3; q <= 5; ++q)
    promoteParticles_[static_cast<std::size_t>(q - 3)] =
        promote.Require("Particles/Q" + host::FormatNumber(q));
  TapBack(promote, "Backdrop", [this](host::Node&) { HidePromoteHero(); });

  // The other player's line-up page.
  host::Binder role = b.Under("RoleInfo");
  roleInfo_ = role.Self();
  TapBack(role, "Backdrop", [this](host::Node&) { HideRoleInfoPage(); });
  for (int i = 1; i <= 5; ++i)
    role.Tap("Heroes/Hero" + host::FormatNumber(i) + "/Icon", [this](host::Node& n) { OnRoleIconClick(n); });
  role.Tap("Lord/Icon", [this](host::Node&) { OnLordIconClick(); });
}

void AuxDetails::OnEnable() {
  SetShown(getNewHero_, false);
  SetShown(newHeroPop_, false);
}

void AuxDetails::CloseForGuide() {
  if (Shown(getNewHero_)) HideGetNewHero();
  if (Shown(equipDetails_)) HideEquipDetails();
  if (Shown(heroDetails_)) HideHeroDetails();
  // Only hidden: its models and effects are kept as they are.
  SetShown(roleInfo_, false);
}

// Closing the pages tells the screens whose own page they covered.
void AuxDetails::HideHeroDetails() {
  SetShown(heroDetails_, false);
  ctx_.host.hub.Broadcast(HideHeroDetailsEvent{});
}

void AuxDetails::HideEquipDetails() {
  // Before the page goes, so that the screen below restores itself while it still covers it.
  ctx_.host.hub.Broadcast(HideEquipDetailsEvent{});
  SetShown(equipDetails_, false);
}

void AuxDetails::HideGetNewHero() {
  SetShown(getNewHero_, false);
  ctx_.host.hub.Broadcast(GetHeroHide{});
}

// Not built yet: the new-hero reveal after the hero popup closes.
void AuxDetails::ShowNewHeroCase() {}

// Not built yet: a hero of the other player's line-up.
void AuxDetails::OnRoleIconClick(host::Node&) {}

// Not built yet: the other player's lord.
void AuxDetails::OnLordIconClick() {}

void AuxDetails::OnEquipStoreBtn() {
  HideEquipDetails();
  ctx_.client.Get<GodlyshopPanel>().Create();
}

void AuxDetails::OnGetNewHeroSummonBack() {
  HideGetNewHero();
  ctx_.client.Get<NewbieExPanel>().OnClickMaskThrough();
}

}  // namespace client
