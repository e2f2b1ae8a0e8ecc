// The relic screen's models: relics on the relic stage, legendary heroes on the hero stage, and the four
// armed heroes with their relic copies on the arms page, pooled by name while the screen is shown and
// all destroyed when it hides.
#include <string>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/records/HolyBean.h"
#include "client/view/artifacts/LegendPanel.h"
#include "client/view/artifacts/LegendSteps.h"
#include "client/view/common/NodeHelpers.h"
#include "host/core/Log.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"

namespace client {

using namespace legend;

namespace {

// A relic copy of arms slot 2 to 4 is keyed by the relic id followed by the slot.
int64_t RelicOfKey(int64_t key) { return key >= 100000 ? key / 10 : key; }

// No stand-in model: a key whose model is missing leaves its place empty, after one line.
ModelRules<int64_t> Rules(host::LogSink& log, std::function<std::optional<ModelSource>(int64_t)> source) {
  // The settings shared by the three pools; they differ in the source function, which turns a key
  // into a bundle and an asset name.
  ModelRules<int64_t> r;
  r.source = std::move(source);
  r.keepBundles = false;
  // Key 0 is the fallback, and the source functions answer nothing for 0. That is how a missing
  // model ends in an empty place.
  r.fallback = 0;
  // Holds the log by reference, so the log must outlive the pool that keeps these rules.
  r.missing = [&log](int64_t key, const ModelSource& s) {
    log.LogError("LegendPanel: no model " + s.asset + " in " + s.bundle + " for " + std::to_string(key));
  };
  return r;
}

// A new model: its "m" turned straight, on the interface's layer, "idle_1" looping, placed and scaled.
void Place(host::Node& model, host::Node& parent, double scale, double y) {
  // Position and scale are relative to the parent, so the model gets its parent before they are
  // set.
  model.SetParent(parent);
  model.SetActive(true);
  model.localScale = {scale, scale, scale};
  model.localPosition = {0, y, 0};
  if (host::Node* m = model.FindChild("m")) m->localEulerAngles = {};
  ChangeLayer(model, 5);
  if (host::Node* first = model.GetChild(0))
    if (auto* a = first->Get<host::SkeletalAnimator>()) a->Play("idle_1", true);
}

}  // namespace

LegendPanel::Models::Models(LegendPanel& p)
    : holy(p.host, Rules(p.host.log,
                         [&p](int64_t key) -> std::optional<ModelSource> {
                           // Copies of one relic share its bundle: key 420102 is cut back to
                           // 42010, while the plain key 42010 passes unchanged.
                           const int64_t id = RelicOfKey(key);
                           if (id == 0) return std::nullopt;
                           const HolyRow* row = p.Rows().Holy(id);
                           if (!row) return std::nullopt;
                           return ModelSource{"holy" + std::to_string(id), row->name};
                         })),
      legend(p.host, Rules(p.host.log,
                           [&p](int64_t heroId) -> std::optional<ModelSource> {
                             if (heroId == 0) return std::nullopt;
                             const LegendheroRow* row = p.Rows().Legendhero(heroId);
                             if (!row) return std::nullopt;
                             return ModelSource{"legendhero" + std::to_string(heroId), row->name};
                           })),
      heroes(p.host, Rules(p.host.log, [&p](int64_t heroId) -> std::optional<ModelSource> {
               if (heroId == 0) return std::nullopt;
               // Ordinary heroes find their model through the parser's hero row: the bundle number
               // is the row's key column, not the hero's id as for the legendary heroes.
               auto row = p.client.Get<Parser>().GetHero(heroId);
               if (!row) return std::nullopt;
               const auto key = row->Int("key");
               const auto asset = row->String("asset");
               // Both columns are needed to name a model. This case logs a line of its own, as no
               // source is returned for the missing rule to report.
               if (!key || !asset) {
                 p.host.log.LogError("LegendPanel: hero " + std::to_string(heroId) + " has no model");
                 return std::nullopt;
               }
               return ModelSource{"hero" + std::to_string(*key), *asset};
             })) {}

// The pools are made once and bound again each time the panel is built, as a new build brings new
// pool nodes.
void LegendPanel::BindModels(host::Binder& b) {
  if (!models_) models_ = std::make_unique<Models>(*this);
  models_->holy.Bind(b.Require("legendHolyPool"));
  models_->legend.Bind(b.Require("legendHeroPool"));
  models_->heroes.Bind(b.Require("heroPool"));
}

// Models on the stages and in the slots are parked first, so that Release finds them in their
// pools and none is left on the screen. Does nothing before the first BindModels.
void LegendPanel::ReleaseModels() {
  if (!models_) return;
  RecyclelegendHolyGo();
  RecyclelegendHeroGo();
  RecycleHeroGo();
  models_->holy.Release(true);
  models_->legend.Release(true);
  models_->heroes.Release(false);
}

// Counts models wherever they stand: on the two stages, in the arms slots and parked under the
// pool nodes. A node has one parent, so a model is counted once. Models of the reveal are not
// included.
std::size_t LegendPanel::PooledModels() const {
  if (!models_) return 0;
  std::size_t n = 0;
  for (const host::NodeRef& holder : {holyStage_, heroStage_})
    if (const host::Node* h = holder.get()) n += h->childCount();
  for (const HeroWidgets::Slot& s : hero_.slots) {
    if (const host::Node* h = s.hero.get()) n += h->childCount();
    if (const host::Node* h = s.holy.get()) n += h->childCount();
  }
  if (const host::Node* root = Root())
    for (std::string_view pool : {"legendHolyPool", "legendHeroPool", "heroPool"})
      if (const host::Node* h = root->FindChild(pool)) n += h->childCount();
  return n;
}

// Makes a copy outside the pool's keeping, for popups. The caller must destroy it, as
// OpenExArmsPanel arranges through revealModels_. Returns null when the model cannot be loaded or
// instantiated.
host::Node* LegendPanel::PopupModel(ModelPool<int64_t>& pool, int64_t key, host::Node& parent, double scale,
                                    double y) {
  std::optional<LoadedModel> model = pool.LoadOnce(key);
  if (!model) return nullptr;
  // The bundle is let go as soon as the load has succeeded; the copy is then made from the asset
  // already in hand.
  host.resources.UnloadAssetBundle(model->ab);
  host::Node* node = host.scene.Instantiate(model->asset, &parent);
  if (!node) return nullptr;
  node->name = std::to_string(key);
  Place(*node, parent, scale, y);
  return node;
}

// Puts the current relic on its stage. It does not clear the stage, so a caller that changes the
// relic must recycle the old model first.
void LegendPanel::ShowLegendHoly() {
  if (!HasTables()) return;
  host::Node* stage = holyStage_.get();
  if (!stage || !models_) return;
  const int64_t id = state_.CurId();
  // The stage and the arms slots share this pool but not the size: 1300 here, 500 in a slot.
  // Placing therefore follows the taking at both spots.
  if (host::Node* model = models_->holy.Take(id, *stage)) Place(*model, *stage, 1300, 50);
}

// The model is keyed by the hero named in the relic's row, not by the relic's id, so without a row
// there is nothing to show.
void LegendPanel::ShowLegendHero() {
  if (!HasTables()) return;
  host::Node* stage = heroStage_.get();
  const HolyRow* row = CurRow();
  if (!stage || !models_ || !row) return;
  if (host::Node* model = models_->legend.Take(row->hero, *stage)) Place(*model, *stage, 800, -49);
}

// Fills the four arms slots for the current relic. The heroes appear at any level; the relic
// copies beside them need a legendary hero of at least kArmLevel.
void LegendPanel::ShowArmsHero() {
  const HolyRow* row = CurRow();
  if (!row || !models_) return;
  const LegendBean* legend = CurLegend();
  const bool armed = legend && legend->level >= kArmLevel;
  for (std::size_t i = 0; i < hero_.slots.size(); ++i) {
    HeroWidgets::Slot& slot = hero_.slots[i];
    if (i < row->addhero.size())
      if (host::Node* h = slot.hero.get())
        if (host::Node* model = models_->heroes.Take(row->addhero[i], *h)) Place(*model, *h, 1000, 0);
    // Set in both directions, so that copies shown for one relic disappear when the next relic's
    // hero is below the level.
    SetShown(slot.holy, armed);
    if (!armed) continue;
    // Up to four copies of one relic stand at once, so they need different keys. For relic 42010,
    // slot 1 uses 42010 and slots 2 to 4 use 420102, 420103 and 420104; RelicOfKey turns them
    // back.
    const int64_t key = i == 0 ? state_.CurId() : state_.CurId() * 10 + static_cast<int64_t>(i + 1);
    if (host::Node* h = slot.holy.get())
      if (host::Node* model = models_->holy.Take(key, *h)) {
        Place(*model, *h, 500, 10);
        // The sorting order is set for the slot copies alone; the relic on the stage is placed
        // without one.
        if (host::Node* first = model->GetChild(0))
          if (auto* a = first->Get<host::SkeletalAnimator>()) a->sortingOrder = 6;
      }
  }
  // Comes last because it looks for the glow inside the models just placed.
  ShowHerosMess(1);
}

// Parks the relic stage's models. The loop ends because Park takes the child off the stage; a Park
// that left it there would repeat without end.
void LegendPanel::RecyclelegendHolyGo() {
  if (!models_) return;
  if (host::Node* stage = holyStage_.get())
    while (stage->childCount() > 0) models_->holy.Park(*stage->GetChild(stage->childCount() - 1));
}

void LegendPanel::RecyclelegendHeroGo() {
  if (!models_) return;
  if (host::Node* stage = heroStage_.get())
    while (stage->childCount() > 0) models_->legend.Park(*stage->GetChild(stage->childCount() - 1));
}

// Empties both holders of the arms slots. Relic copies and heroes belong to different pools, so
// each holder is parked into the pool its models were taken from.
void LegendPanel::RecycleHeroGo() {
  if (!models_) return;
  for (HeroWidgets::Slot& slot : hero_.slots) {
    if (host::Node* h = slot.holy.get())
      while (h->childCount() > 0) models_->holy.Park(*h->GetChild(h->childCount() - 1));
    if (host::Node* h = slot.hero.get())
      while (h->childCount() > 0) models_->heroes.Park(*h->GetChild(h->childCount() - 1));
  }
}

}  // namespace client
