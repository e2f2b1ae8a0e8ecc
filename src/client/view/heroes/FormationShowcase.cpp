// The line-up screen's showcase: the hero models by key in their holders, the wing models, the quality
// particles of the gear icons, the name and power blocks and the arms popup.
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/heroes/FormationPanel.h"
#include "host/core/Coroutine.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Puts hero models, wings, quality particles and text onto the line-up screen, working on nodes
// and hero state kept by the panel behind p_. Bind comes first: it looks up the nodes and builds
// the model and particle pools, and until then the model and particle calls do nothing or return
// null. A hero's id and gift become a text key, the pool's source rule turns that key into a
// bundle and asset, and the model is placed under a holder. InitAllPrefabs spreads this work over
// frames in a coroutine that stops once its shared token is replaced.
constexpr int64_t kFallbackModel = 60120;
constexpr int kModelCap = 20;
constexpr int kModelLayer = 5;
// ShowHeroPrefab tells the two sizes apart at 1000, so moving either scale across that bound also
// changes the particle scale of the model.
constexpr double kBigScale = 1500, kSmallScale = 700;
constexpr int kBigWingOrder = 3, kSmallWingOrder = 2;
constexpr std::string_view kAwakenedSuffix = "_2";

std::string Num(int64_t n) { return host::FormatNumber(n); }

// A key "80010" or "80010_2" back to its hero id and whether the awakened look shows.
std::pair<int64_t, bool> SplitKey(std::string_view key) {
  // Undoes ModelKeyOf, so the two must agree on the suffix: "80010_2" gives {80010, true} and
  // "80010" gives {80010, false}. Text that is no number gives id 0.
  const bool awakened = key.ends_with(kAwakenedSuffix);
  if (awakened) key.remove_suffix(kAwakenedSuffix.size());
  return {host::ParseInt(key).value_or(0), awakened};
}

void ResetRotation(host::Node* n) {
  // Null is accepted, so the result of FindChild can be handed over unchecked.
  if (n) n->localEulerAngles = {};
}

}  // namespace

FormationShowcase::FormationShowcase(FormationPanel& panel) : p_(panel), wingPool_(panel.client) {}
FormationShowcase::~FormationShowcase() = default;

void FormationShowcase::Bind(host::Binder& b) {
  FormationNodes& n = p_.nodes_;
  n.bg1 = b.Require("FormationPage/Body/Bg1");
  n.bg2 = b.Require("FormationPage/Body/Bg2");
  n.showcase = b.Tap("FormationPage/Body/Showcase", [this](host::Node&) {
    p_.heroListMode = 0;
    p_.assists_.ShowHeroDetails(p_.curHeroInfo, false);
  });
  // The nodes are named from 1 while the array counts from 0: showcases[0] is the node
  // "Showcase/1".
  for (std::size_t i = 0; i < n.showcases.size(); ++i)
    n.showcases[i] = b.Require("FormationPage/Body/Showcase/" + std::to_string(i + 1));
  n.showCaseWing = b.Require("FormationPage/Body/ShowCaseWing");
  own_.heroPool = b.Require("FormationPage/Body/Pool/HeroPool");
  own_.fxPool = b.Require("FormationPage/Body/Pool/FxPool");
  own_.wingPool = b.Require("FormationPage/Pool1");
  n.name = b.Require("FormationPage/Body/Name");
  own_.nameText = b.Require<host::Text>("FormationPage/Body/Name/Text");
  own_.nameText2 = b.Require<host::Text>("FormationPage/Body/Name/Text2");
  own_.gradeImage = b.Require("FormationPage/Body/Name/Image");
  own_.shengFx = b.Require("FormationPage/Body/Name/Image/sheng_Fx");
  own_.shenFx = b.Require("FormationPage/Body/Name/Image/shen_Fx");
  own_.group = b.Require("FormationPage/Body/Name/Group");
  n.power = b.Require<host::Text>("FormationPage/Body/SubCanvas/Power/Text");
  own_.powerType = b.Require("FormationPage/Body/SubCanvas/Power/Type");
  own_.arms = b.Require("Arms");
  own_.armsName = b.Require<host::Text>("Arms/Title/Name");
  own_.armsText = b.Require<host::Text>("Arms/Image/Text");

  ModelRules<std::string> rules;
  // The key only says whether the look is awakened, not the exact gift. Passing maxGift or 1 is
  // enough, because GetPrefab only tests the gift against maxGift.
  rules.source = [this](const std::string& key) -> std::optional<ModelSource> {
    const auto [id, awakened] = SplitKey(key);
    return GetPrefab(id, awakened ? GameConst::maxGift : 1);
  };
  rules.fallback = Num(kFallbackModel);
  rules.fallbackMissing = "FormationPanel: the fallback hero " + Num(kFallbackModel) + " has no model either";
  rules.cap = kModelCap;
  heroModels_ = std::make_unique<ModelPool<std::string>>(p_.host, std::move(rules));
  heroModels_->Bind(own_.heroPool);

  // The big holder is in the list from the start. Assist cells join only if they have a
  // "ShowcaseWing" child, and without the assists list the big holder stands alone.
  std::vector<host::NodeRef> wingHolders{n.showCaseWing};
  if (host::Node* cells = b.root().Find("FormationPage/Assists/Hero"))
    for (std::size_t i = 0; i < cells->childCount(); ++i)
      if (host::Node* wing = cells->GetChild(i)->FindChild("ShowcaseWing")) wingHolders.emplace_back(*wing);
  wingPool_.Bind(own_.wingPool, std::move(wingHolders));
  qualityFx_ = std::make_unique<EffectPool>(
      p_.client, p_.whileEnabled(), EffectRules{.cleanUpTimer = "FormationFx", .sortAdd = 0, .scale = 1.1});
  qualityFx_->Bind(own_.fxPool);
}

// ---- models ----

int64_t FormationShowcase::ModelHeroOf(const HeroBean& hero) const {
  // Only a lord can borrow another model. No outfit (skin 0), an outfit without a mask row and a
  // mask without a "hero" value all fall back to the hero's own id.
  if (!ids::InLordRange(hero.id)) return hero.id;
  const int64_t skin = p_.client.Get<GameUser>().GetCurSkinId();
  if (skin == 0) return hero.id;
  const std::optional<ConfigRow> mask = p_.client.Get<Parser>().GetMask(skin);
  const std::optional<int64_t> outfitHero = mask ? mask->Int("hero") : std::nullopt;
  return outfitHero.value_or(hero.id);
}

std::string FormationShowcase::ModelKeyOf(int64_t heroId, int64_t gift) const {
  return Num(heroId) + (gift >= GameConst::maxGift ? std::string(kAwakenedSuffix) : "");
}

std::optional<ModelSource> FormationShowcase::GetPrefab(int64_t heroId, int64_t gift) const {
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetHero(heroId);
  // Only a missing hero row yields no source. The bundle number comes from the "key" column and
  // falls back to the id, so a row can point to the bundle of another id; a missing asset column
  // leaves the asset name empty.
  if (!row) return std::nullopt;
  const std::string bundle = "hero" + Num(row->Int("key").value_or(heroId));
  if (gift >= GameConst::maxGift) return ModelSource{bundle + "_2", row->String("asset2").value_or("")};
  return ModelSource{bundle, row->String("asset").value_or("")};
}

host::Node* FormationShowcase::GetHeroPrefab(int64_t heroId, int64_t gift, host::Node& holder) {
  if (!heroModels_) return nullptr;
  return heroModels_->Take(ModelKeyOf(heroId, gift), holder);
}

void FormationShowcase::HideHeroPrefab(host::Node& model) {
  if (heroModels_) heroModels_->Park(model);
}

void FormationShowcase::ShowHeroPrefab(const HeroBean& hero, host::Node& holder, double scale) {
  const int64_t modelHero = ModelHeroOf(hero);
  const std::string key = ModelKeyOf(modelHero, hero.gift);
  // A holder shows one model: the same key stays (its animation runs on), another goes to the pool.
  for (std::size_t i = holder.childCount(); i-- > 0;) {
    // The walk goes from the last child to the first, so a child that leaves the holder does not
    // shift those still to be visited.
    host::Node* old = holder.GetChild(i);
    // This return also skips the scaling and the idle restart below, so a model already in place
    // keeps the scale it was first shown with.
    if (old->name == key) return;
    HideHeroPrefab(*old);
  }
  host::Node* model = GetHeroPrefab(modelHero, hero.gift, holder);
  if (!model) return;
  // With the two scales of this page, 1500 gives 1.875 and 700 gives 1.
  if (auto* scaler = model->Get<host::ParticleScaler>()) scaler->scale = scale > 1000 ? 1.875 : 1;
  // A pooled model may still carry the transform of its last holder, so scale, position and the
  // rotations below are set afresh.
  model->localScale = {scale, scale, scale};
  model->localPosition = {};
  if (host::Node* m = model->FindChild("m")) {
    ResetRotation(m);
    if (auto* skeleton = m->Get<host::SkeletalAnimator>()) skeleton->Play("idle_1", true);
  }
  if (host::Node* back = model->FindChild("back")) ResetRotation(back->FindChild("m"));
  ChangeLayer(*model, kModelLayer);
}

void FormationShowcase::UnloadUnusedAssets(bool keepMemory) {
  if (heroModels_) heroModels_->Release(keepMemory);
}

void FormationShowcase::InitAllPrefabs() {
  // One run at a time: a new run ends the one still going.
  auto run = std::make_shared<int>(0);
  // Once this method returns, prefabsRun_ is the token's only owner, as the coroutine holds just a
  // weak reference. Replacing it, or destroying the showcase, therefore expires the token of the
  // earlier run.
  prefabsRun_ = run;
  RecycleWing();
  if (p_.scrIndex >= 1 && p_.curHeroInfo.wing.id != 0)
    if (host::Node* holder = p_.nodes_.showCaseWing.get())
      CreateHeroWing(p_.curHeroInfo.wing.id, *holder, kBigScale, kBigWingOrder);
  // The coroutine works on its own copy, since battleHeros may change during the frames it waits.
  std::vector<HeroBean> strip = p_.battleHeros;
  // A static function keeps its arguments in the coroutine frame. The captures of a lambda would
  // be gone after the first suspension if the lambda object had been destroyed.
  struct Runner {
    static host::Coroutine Run(FormationShowcase* self, std::weak_ptr<int> token,
                               std::vector<HeroBean> strip) {
      for (std::size_t k = 0; k < strip.size(); ++k) {
        // The token is tested before self is touched, here and after each wait, because the
        // showcase itself may be gone by then.
        if (token.expired()) co_return;
        const HeroBean& hero = strip[k];
        // A hero that left the line-up meanwhile is skipped.
        if (!hero.hid || !self->p_.battleHerosPos.count(*hero.hid)) continue;
        // Two indexes are in play: k, the place in the strip, picks the big holder, while pos
        // counts from 1 and picks the assist cell, so pos 1 is cells[0].
        const int64_t pos = self->p_.battleHerosPos[*hero.hid];
        if (host::Node* holder = self->p_.nodes_.showcases[k].get())
          self->ShowHeroPrefab(hero, *holder, kBigScale);
        // Waiting a frame between the two models spreads the loading: six heroes still in the
        // line-up take twelve frames. The wing below then appears in the same frame as the next
        // hero's big model.
        co_await host::WaitFrames(1);
        if (token.expired()) co_return;
        const FormationAssistCell& cell = self->p_.nodes_.cells[static_cast<std::size_t>(pos - 1)];
        if (host::Node* holder = cell.showcase.get()) self->ShowHeroPrefab(hero, *holder, kSmallScale);
        co_await host::WaitFrames(1);
        if (token.expired()) co_return;
        if (hero.wing.id != 0)
          if (host::Node* holder = cell.showcaseWing.get())
            self->CreateHeroWing(hero.wing.id, *holder, kSmallScale, kSmallWingOrder);
      }
    }
  };
  p_.host.coroutines.Start(p_.whileEnabled(), Runner::Run(this, run, std::move(strip)));
}

// ---- particles ----

// A particle is named quality x 10 + its sort order: a pooled one of the quality is taken in child order
// and re-sorted by the difference, so that no particle is made while one of its quality waits.
host::Node* FormationShowcase::GetParticle(int64_t quality, host::Node& holder, int order) {
  // Only qualities 3 to 6 have a particle; any other gets null.
  if (!qualityFx_ || quality < 3 || quality > 6) return nullptr;
  host::Node* fx = nullptr;
  int oldOrder = 0;
  if (host::Node* pool = own_.fxPool.get())
    for (std::size_t i = 0; i < pool->childCount() && !fx; ++i) {
      host::Node* n = pool->GetChild(i);
      const std::optional<int64_t> name = host::ParseInt(n->name);
      // A particle named 53 has quality 5 and order 3. Taken for order 6 it gains 3 in
      // sortingOrder and is renamed 56. The order must stay within 0 to 9: quality 4 with order 12
      // would be named 52 and read as quality 5.
      if (!name || *name / 10 != quality) continue;
      fx = n;
      oldOrder = static_cast<int>(*name % 10);
      fx->SetParent(holder);
      fx->SetActive(true);
    }
  if (!fx) {
    fx = qualityFx_->GetParticle(quality, holder);
    if (!fx) return nullptr;
    // A newly made particle counts as order 0, so the whole requested order is added to it.
    oldOrder = 0;
  }
  if (order != oldOrder)
    if (auto* particle = fx->Get<host::ParticlePlayer>()) particle->sortingOrder += order - oldOrder;
  fx->name = Num(quality * 10 + order);
  fx->localPosition = {};
  return fx;
}

void FormationShowcase::HideParticle(host::Node& particle) {
  if (qualityFx_) qualityFx_->HideParticle(particle);
}

// ---- name, power, arms ----

void FormationShowcase::SetPowerByHero(const HeroBean& hero) {
  SomeAidTools tools(p_.client);
  SetText(p_.nodes_.power, Num(hero.power.value_or(0)));
  SetNodeSprite(own_.powerType, tools.GetTypeImgByHero(hero.id));
}

void FormationShowcase::SetNameByHero(const HeroBean& hero) {
  SomeAidTools tools(p_.client);
  SetText(own_.nameText, tools.PaintHeroName(hero.id, hero.grade, hero.gift));
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetHero(hero.id);
  const int64_t quality = row ? row->Int("quality").value_or(0) : 0;
  // Only quality 6 shows its grade on a line of its own: grade 3 reads "+3", and grade 0 hides the
  // line.
  const bool gradeLine = quality == 6 && hero.grade != 0;
  if (host::Text* t = own_.nameText2.get()) t->node().SetActive(gradeLine);
  if (gradeLine) SetText(own_.nameText2, "+" + Num(hero.grade));
  const bool lord = ids::InLordRange(hero.id);
  if (host::Node* group = own_.group.get()) {
    if (auto* image = group->Get<host::Image>()) {
      // A lord has no group picture, so the sprite is cleared and the image switched off; the next
      // ordinary hero switches it on again.
      image->sprite = lord ? host::Sprite() : tools.GetGroupImgByHero(hero.id);
      image->enabled = !lord;
    }
  }
  SetNodeSprite(own_.gradeImage, tools.GetGradeImgByHero(hero.grade));
  // The two effects exclude each other: from holy up to just below god the first shows, from god
  // on the second.
  SetShown(own_.shengFx, hero.grade >= HeroNameFx::holy && hero.grade < HeroNameFx::god);
  SetShown(own_.shenFx, hero.grade >= HeroNameFx::god);
}

void FormationShowcase::ShowArmsPop() {
  const std::optional<ConfigRow> row = p_.client.Get<Parser>().GetHeroSkill(p_.curHeroInfo.id);
  if (!row) return;
  const std::string name = row->String("skillzname").value_or("");
  const std::string text = row->String("skillz").value_or("");
  // The popup opens only with both a name and a text; otherwise it stays as it was.
  if (name.empty() || text.empty()) return;
  SetText(own_.armsName, name);
  SetText(own_.armsText, text);
  SetShown(own_.arms, true);
}

void FormationShowcase::HideArmsPop() { SetShown(own_.arms, false); }

}  // namespace client
