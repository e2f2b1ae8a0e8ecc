// The overlay's detail pages: hero details, equipment details, the new-hero reveal, the promotion page
// and the other player's line-up.
#pragma once

#include <array>
#include <cstdint>

#include "client/view/aux/AuxParts.h"

namespace client {

class AuxDetails {
public:
  explicit AuxDetails(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void OnEnable();
  void CloseForGuide();

  void HideHeroDetails();
  void HideEquipDetails();
  void ShowNewHeroCase();
  void HideGetNewHero();
  void HideGetHeroPop() { SetShown(newHeroPop_, false); }
  void HidePromoteHero() { SetShown(promoteHero_, false); }
  void HideRoleInfoPage() { SetShown(roleInfo_, false); }
  void OnRoleIconClick(host::Node& picture);
  void OnLordIconClick();

private:
  void OnEquipStoreBtn();
  void OnGetNewHeroSummonBack();

  AuxContext& ctx_;
  host::NodeRef heroDetails_, equipDetails_;
  host::NodeRef getNewHero_, newHeroSingle_, newHeroMultiple_, newHeroPop_;
  host::NodeRef promoteHero_, promoteAnim_, promoteShowcase_;
  std::array<host::NodeRef, 3> promoteParticles_;
  host::NodeRef roleInfo_;
};

}  // namespace client
