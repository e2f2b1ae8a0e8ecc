// Hero models shown in a screen's holders.
#include "client/view/common/ModelShowcase.h"

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"

namespace client {

namespace {

// Puts a model of the wanted look into a holder: one already standing there, else one from the
// pool, else a newly loaded one. Show turns a hero and quality into a key through LookOf; ShowLook
// parks the holder's other models, gets the model, names it and passes it to Place. A model is
// recognised by the name of the look asked for, so that name must not be changed elsewhere. Stock
// fills the pool ahead of need, and Purge empties it.
std::string Num(int64_t n) { return host::FormatNumber(n); }

void Face(host::Node* m, bool mirror) {
  if (!m) return;
  m->localEulerAngles = {};
  if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->flipX = mirror;
}

ModelRules<ShowcaseKey> Rules(Client& c) {
  ModelRules<ShowcaseKey> rules;
  rules.source = [&c](const ShowcaseKey& key) { return HeroModelSource(c, key.hero, key.alternate); };
  rules.name = [](const ShowcaseKey& key) { return Num(key.hero) + (key.alternate ? "_2" : ""); };
  rules.missing = [&c](const ShowcaseKey& key, const ModelSource& look) {
    error(c.host.log, "GetHeroPrefab error, " + look.asset + " doesn't exist, id:" + Num(key.hero));
  };
  // An alternate look falls to the same hero's plain one; a plain look has nothing lesser, so the
  // pool goes straight on to the fallback hero.
  rules.lesser = [](const ShowcaseKey& key) -> std::optional<ShowcaseKey> {
    if (!key.alternate) return std::nullopt;
    return ShowcaseKey{key.hero, false};
  };
  rules.fallback = {ModelShowcase::kFallbackHero, false};
  // The loaded models live in the pool; their bundles are released as soon as they are read.
  rules.keepBundles = false;
  return rules;
}

ModelRules<ShowcaseKey> Rules(ShowcaseLooks looks) {
  ModelRules<ShowcaseKey> rules;
  rules.source = std::move(looks.source);
  // Without a name rule the default PoolName stays; an empty function here would leave NameOf
  // nothing to call.
  if (looks.name) rules.name = std::move(looks.name);
  rules.fallback = looks.fallback;
  // The pool then keeps no loaded asset either, so each new instance loads again and only reusing
  // an instance saves a load. No lesser rule is set: a missing alternate goes directly to the
  // fallback.
  rules.keepBundles = false;
  return rules;
}

}  // namespace

std::optional<ModelSource> HeroModelSource(Client& c, int64_t hero, bool alternate, host::SourceLocation at) {
  const std::optional<ConfigRow> row = c.Get<Parser>().GetHero(hero, at);
  if (!row) return std::nullopt;
  // Built from the row's key, or from the id when the row has none: hero 12 with key 7 gives
  // hero7, and hero7_2 for the alternate.
  const std::string bundle = "hero" + Num(row->Int("key").value_or(hero));
  if (alternate) return ModelSource{bundle + "_2", row->String("asset2").value_or("")};
  return ModelSource{bundle, row->String("asset").value_or("")};
}

ModelShowcase::ModelShowcase(Client& c, ShowcasePlacement placement)
    : client_(c), placement_(std::move(placement)), models_(c.host, Rules(c)) {}

ModelShowcase::ModelShowcase(Client& c, ShowcasePlacement placement, ShowcaseLooks looks)
    : client_(c), placement_(std::move(placement)), models_(c.host, Rules(std::move(looks))) {}

host::Node* ModelShowcase::ShowLook(const ShowcaseKey& key, host::Node& holder) {
  return ShowLook(key, holder, placement_);
}

ShowcaseKey ModelShowcase::LookOf(int64_t heroId, std::optional<int64_t> quality) const {
  const std::optional<ConfigRow> row = client_.Get<Parser>().Heroes().Find(heroId);
  const int64_t own = row ? row->Int("quality").value_or(0) : 0;
  // Strictly above: with an own quality of 3, asking for 3 stays plain and 4 turns alternate. No
  // quality or no row gives the plain look; a row without a quality counts as 0.
  return {heroId, row && quality && *quality > own};
}

std::string ModelShowcase::NameOf(const ShowcaseKey& key) const { return models_.Objects().NameOf(key); }

host::Node* ModelShowcase::Show(int64_t heroId, std::optional<int64_t> quality, host::Node& holder) {
  return Show(heroId, quality, holder, placement_);
}

host::Node* ModelShowcase::Show(int64_t heroId, std::optional<int64_t> quality, host::Node& holder,
                                const ShowcasePlacement& placement) {
  return ShowLook(LookOf(heroId, quality), holder, placement);
}

host::Node* ModelShowcase::ShowLook(const ShowcaseKey& key, host::Node& holder,
                                    const ShowcasePlacement& placement) {
  const std::string name = NameOf(key);
  host::Node* shown = nullptr;
  // Runs from the last child down because parking takes a child out of the holder and would shift
  // the ones after it. Of two children with the wanted name, the later is kept and the other
  // parked.
  for (std::size_t i = holder.childCount(); i-- > 0;) {
    host::Node* old = holder.GetChild(i);
    if (!shown && old->name == name)
      shown = old;
    else
      models_.Park(*old);
  }
  bool fresh = false;
  host::Node* model = shown ? shown : models_.Take(key, holder, &fresh);
  if (!model) return nullptr;
  if (fresh) ++loads_;
  // A look that fell back carries the name of the look asked for, so that it is found again.
  model->name = name;
  Place(*model, placement, fresh);
  // A model already standing in the holder keeps its animation where it is.
  if (host::Node* m = model->FindChild("m"); m && !shown)
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->Play(placement.animation, true);
  return model;
}

void ModelShowcase::Place(host::Node& model, const ShowcasePlacement& placement, bool fresh) {
  if (auto* scaler = model.Get<host::ParticleScaler>()) scaler->scale = placement.particleScale;
  model.localScale = {placement.scale, placement.scale, placement.scale};
  model.localPosition = {};
  host::Node* m = model.FindChild("m");
  host::Node* back = model.FindChild("back");
  host::Node* backM = back ? back->FindChild("m") : nullptr;
  Face(m, placement.mirror);
  Face(backM, placement.mirror);
  if (m && placement.sortingOrder)
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->sortingOrder = *placement.sortingOrder;
  // Adding, unlike the assignments above, must not be repeated: a raise of 10 applied at three
  // showings would end at 30. A pooled model therefore keeps the raise it was made with.
  if (fresh && placement.particleRaise != 0)
    for (host::Node* part : {m, backM})
      if (part)
        if (auto* particles = part->Get<host::ParticlePlayer>())
          particles->sortingOrder += placement.particleRaise;
  model.SetLayerRecursively(placement.layer);
}

void ModelShowcase::Stock(const ShowcaseKey& key, const ShowcasePlacement& placement) {
  host::Node* pool = pool_.get();
  if (!pool || models_.FindPooled(key)) return;
  host::Node* model = models_.Instantiate(key, *pool);
  if (!model) return;
  ++loads_;
  model->name = NameOf(key);
  // Placed as fresh here because Take will later report this model as pooled, and ShowLook would
  // then never apply the particle raise.
  Place(*model, placement, true);
  if (host::Node* m = model->FindChild("m"))
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->Play(placement.animation, true);
  models_.Park(*model);
}

void ModelShowcase::Purge(bool clearMemory) {
  // The flag is negated because Release takes keepMemory. Release also forgets the keys that
  // failed to load, so they are tried again after a purge.
  models_.Release(!clearMemory);
  loads_ = 0;
}

void ModelShowcase::Hide(host::Node& holder) {
  for (std::size_t i = holder.childCount(); i-- > 0;) models_.Park(*holder.GetChild(i));
}

}  // namespace client
