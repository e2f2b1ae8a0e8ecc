// The line-up screen's showcase page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/view/common/EffectPool.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/WingPool.h"
#include "host/Forward.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

struct HeroBean;
class FormationPanel;

// The hero page's showcase: the hero models of the strip and the assists page on the screen's model and
// wing pools, the quality particles, the power and name lines and the arms popup.
class FormationShowcase {
public:
  explicit FormationShowcase(FormationPanel& panel);
  ~FormationShowcase();
  FormationShowcase(const FormationShowcase&) = delete;
  FormationShowcase& operator=(const FormationShowcase&) = delete;

  // Binds the page's own nodes (from the panel's Awake).
  void Bind(host::Binder& b);

  // "80010", or "80010_2" from awakening level 26; the lord in an outfit shows the outfit's hero.
  std::string ModelKeyOf(int64_t heroId, int64_t gift) const;
  // The hero id whose model the hero shows (the outfit's hero for a lord wearing one).
  int64_t ModelHeroOf(const HeroBean& hero) const;
  void ShowHeroPrefab(const HeroBean& hero, host::Node& holder, double scale);
  void HideHeroPrefab(host::Node& model);
  host::Node* GetHeroPrefab(int64_t heroId, int64_t gift, host::Node& holder);
  std::optional<ModelSource> GetPrefab(int64_t heroId, int64_t gift) const;
  void UnloadUnusedAssets(bool keepMemory);
  // Shows every strip hero's models, two frames per hero; a newer run replaces a running one.
  void InitAllPrefabs();
  // The quality particle under an icon holder at a sort order (3 the equipment tab, 6 the masters rows).
  host::Node* GetParticle(int64_t quality, host::Node& holder, int order);
  void HideParticle(host::Node& particle);
  void SetPowerByHero(const HeroBean& hero);
  void SetNameByHero(const HeroBean& hero);
  void ShowArmsPop();
  void HideArmsPop();
  // The screen's own hero model cache, on the kit's model pool as the overlay's are.
  ModelPool<std::string>& HeroModels() { return *heroModels_; }
  WingPool& Wings() { return wingPool_; }
  // The wing operations of the red-dot rules, on the wing pool.
  host::Node* CreateHeroWing(int64_t wingId, host::Node& holder, double scale, int order) {
    return wingPool_.CreateHeroWing(wingId, holder, scale, order);
  }
  host::Node* FindWing(int64_t wingId) const { return wingPool_.FindWing(wingId); }
  void RecycleWing() { wingPool_.RecycleWing(); }

private:
  friend class FormationPanel;

  FormationPanel& p_;
  // The nodes only the showcase reads.
  struct OwnNodes {
    host::NodeRef heroPool, fxPool, wingPool;
    host::NodeRef gradeImage, shengFx, shenFx, group, powerType, arms;
    host::Ref<host::Text> nameText, nameText2, armsName, armsText;
  } own_;
  std::unique_ptr<ModelPool<std::string>> heroModels_;
  WingPool wingPool_;
  std::unique_ptr<EffectPool> qualityFx_;
  std::shared_ptr<int> prefabsRun_;  // the running InitAllPrefabs; a new run replaces it
};

}  // namespace client
