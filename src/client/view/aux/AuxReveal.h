// The overlay's showcase pages for new heroes: the single and the ten-hero reveal with the quality pop,
// and the promotion page.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/view/aux/AuxParts.h"
#include "host/core/Coroutine.h"
#include "host/core/Lifetime.h"

namespace client {

// A hero to show: an award entry's id and, when it has one, its awakening level.
struct RevealHero {
  int64_t id = 0;
  std::optional<int64_t> gift;
};

class AuxReveal {
public:
  static constexpr int kCells = 10;

  explicit AuxReveal(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  // The overlay hides the reveal and its pop whenever it is enabled.
  void OnEnable();
  void CloseForGuide();

  // `kind`: 1 the basic summon, 2 the middle summon, none when the heroes cannot be summoned again;
  // `priceFlag` (kind 2): 0 or less the next gem summon costs half, -1 the guided first summon.
  void ShowGetNewHero(const std::vector<RevealHero>& heroes, std::optional<int64_t> kind = std::nullopt,
                      int64_t priceFlag = 0);
  void ShowGetHeroPop(const RevealHero& hero);
  void HideGetHeroPop();
  void ShowNewHeroCase();
  void HideGetNewHero();
  void ShowPromoteHero(const RevealHero& hero);
  void HidePromoteHero();

  // How many heroes of a ten-hero reveal are shown so far.
  int Revealed() const { return revealed_; }

private:
  struct Cell {
    host::Ref<host::Text> name;
    host::NodeRef particle, showcase;
  };
  void RevealNext();
  bool RevealName();
  void RevealModel();
  host::Coroutine FastForward();
  void OnMultipleTap();
  void OnAgain();
  void OnSummonBack();
  void ClearCells();
  void ShowModel(const RevealHero& hero, const host::NodeRef& node, double scale);
  static void DestroyChildren(const host::NodeRef& node);

  AuxContext& ctx_;
  host::NodeRef root_, single_, singleShowcase_, singleBack_, multiple_, pop_, popShowcase_, popNameLine_;
  host::NodeRef summon_, singleBackBtn_, againBtn_, halfMark_;
  host::NodeRef multipleBackground_;
  host::Ref<host::Image> singleBackground_, typeIcon_, costIcon_, popBackground_, multipleBackgroundImage_;
  host::Ref<host::Text> singleName_, price_, owned_, popName_;
  std::array<host::NodeRef, 3> popEffects_;
  std::array<Cell, kCells> cells_;
  host::NodeRef promote_, promoteShowcase_, promoteBackdrop_;
  std::array<host::NodeRef, 3> promoteParticles_;

  std::vector<RevealHero> heroes_;
  std::optional<int64_t> kind_;
  std::optional<int64_t> cost_;
  int revealed_ = 0;
  bool fastForward_ = false;
  bool againSent_ = false;
  host::Sprite smallToken_, middleToken_, gemIcon_;
  // What lives while one reveal or one promotion is on: its listener, timer, coroutine and delayed calls.
  host::Lifetime revealLife_, promoteLife_;
};

}  // namespace client
