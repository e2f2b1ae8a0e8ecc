/*
 * Keeps the scene of the mine map in step with the records in `world` and the player's own figure
 * in `self`. Pushes, steps, jumps and removals change the records first and leave a MineChanges
 * list, which ApplyModels then plays out on the models. Models come in two stages: a prefab cache
 * for each kind, then a pool of parked instances found by name, so that what leaves the map can
 * serve what enters it. Bind has to supply the scene nodes before a model can be made, and Clear
 * drops records and models together.
 */
#include "client/view/mine/Mine.h"

#include <algorithm>
#include <utility>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/functions.h"
#include "client/data/ConfigTable.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/protocols/MinePush.h"
#include "client/records/RecordRows.h"
#include "client/system/Time.h"
#include "client/view/common/ModelShowcase.h"
#include "host/Services.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/minegame/MineGame.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }

// How a model is set up when it is made.
struct Setup {
  double scale = 1;
  double particles = 0;  // 0: left as it is
  int layer = -1;        // -1: left as it is
  bool resetRotation = false;
};
// Fields in order: scale, particle scale, layer, rotation reset. Those left out keep the defaults
// above, so a treasure is scaled to 0.8 while its particles, layer and rotation stay as the prefab
// has them.
constexpr Setup kHeroSetup{3, 3, 9, true};
constexpr Setup kTreasureSetup{0.8};
constexpr Setup kMineSetup{0.75};
constexpr Setup kEffectSetup{1};
constexpr Setup kPopupSetup{1, 1.5, 5, true};

// A figure can have two drawn parts, "m" and a second "m" below "back". The second is optional, so
// a null here is an ordinary answer.
host::Node* BackM(host::Node& model) {
  host::Node* back = model.FindChild("back");
  return back ? back->FindChild("m") : nullptr;
}

// Runs once, on a fresh instance; a model taken from a pool again keeps what was set here. Models
// with different setups therefore must not share a pool: a map hero has scale 3 and layer 9, a
// popup hero scale 1 and layer 5.
void SetUp(host::Node& model, const Setup& s) {
  model.localScale = {s.scale, s.scale, s.scale};
  if (s.particles > 0)
    if (auto* scaler = model.Get<host::ParticleScaler>()) scaler->scale = s.particles;
  if (s.layer >= 0) model.SetLayerRecursively(s.layer);
  if (s.resetRotation) {
    if (host::Node* m = model.FindChild("m")) m->localEulerAngles = {};
    if (host::Node* m = BackM(model)) m->localEulerAngles = {};
  }
}

// Collects the parts that callers animate and mirror. A missing node gives an empty model and a
// missing part an empty reference, which is why users test each one before playing on it.
MineModel Wrap(host::Node* node, std::string poolName) {
  MineModel out;
  if (!node) return out;
  out.node = host::NodeRef(node);
  out.poolName = std::move(poolName);
  if (host::Node* m = node->FindChild("m")) out.main = host::Ref<host::SkeletalAnimator>(*m);
  if (host::Node* m = BackM(*node)) out.back = host::Ref<host::SkeletalAnimator>(*m);
  return out;
}

}  // namespace

struct Mine::Impl {
  Impl(Client& c, ModelRules<int64_t> heroes, ModelRules<int64_t> chests, ModelRules<int64_t> mines,
       ModelRules<int64_t> merchant, ModelRules<int64_t> effect)
      : heroes(c.host, std::move(heroes)),
        chests(c.host, std::move(chests)),
        mines(c.host, std::move(mines)),
        merchant(c.host, std::move(merchant)),
        effect(c.host, std::move(effect)) {}

  // Null until Bind, so the code that uses it tests it first.
  host::MineGame* game = nullptr;
  MineNodes nodes;
  // The prefab caches, one per kind for the kind's fallback; their instances live in `assets`.
  ModelPool<int64_t> heroes, chests, mines, merchant, effect;
  // The asset pool: hidden models by pool name under "pool".
  ObjectPool<std::string> assets;
  bool indexed = false;
};

// Each kind gets a rule for finding its asset from an id, a log line for an asset that isn't there
// and, for heroes, chests and mines, a fallback. The lambdas hold the client by reference and look
// the parser up when they run, so the client must outlive this object.
Mine::Mine(Client& c) : c_(c) {
  auto heroSource = [&c](const int64_t& id) { return HeroModelSource(c, id); };
  ModelRules<int64_t> heroes;
  heroes.source = heroSource;
  heroes.missing = [&c](const int64_t& id, const ModelSource& s) {
    c.host.log.LogError("GetHeroPrefab error, " + s.asset + " doesn't exist, id:" + Num(id));
  };
  heroes.fallback = kHeroFallback;

  ModelRules<int64_t> chests;
  // An id without an item row has no source at all, which differs from a row whose asset can't be
  // found: the second case is the one that has a name to log.
  chests.source = [&c](const int64_t& id) -> std::optional<ModelSource> {
    const std::optional<ConfigRow> row = c.Get<Parser>().GetItem(id);
    if (!row) return std::nullopt;
    return ModelSource{"mine", row->String("good").value_or("")};
  };
  chests.missing = [&c](const int64_t& id, const ModelSource& s) {
    c.host.log.LogError("GetTreasurePrefab error, " + s.asset + " doesn't exist, id:" + Num(id));
  };
  chests.fallback = kTreasureFallback;

  ModelRules<int64_t> mines;
  mines.source = [&c](const int64_t& key) -> std::optional<ModelSource> {
    const MineRow* row = c.Get<Parser>().Records().Rows().Mine(key);
    if (!row) return std::nullopt;
    return ModelSource{"mine", row->name};
  };
  mines.missing = [&c](const int64_t& key, const ModelSource& s) {
    c.host.log.LogError("GetMinePrefab error, " + s.asset + " doesn't exist, id:" + Num(key));
  };
  mines.fallback = kMineFallback;

  // The merchant is a single asset, so the source ignores the id. No fallback is set here because
  // its substitute is a hero model, which GetMerchantPrefab takes from the hero cache.
  ModelRules<int64_t> merchant;
  merchant.source = [](const int64_t&) { return std::optional<ModelSource>{{"mine", kMerchantName}}; };
  merchant.missing = [&c](const int64_t&, const ModelSource& s) {
    c.host.log.LogError("GetMerchantPrefab error, " + s.asset + " doesn't exist, id:" + s.asset);
  };

  ModelRules<int64_t> effect;
  effect.source = [](const int64_t&) { return std::optional<ModelSource>{{"mine", kTransmitEffectName}}; };
  effect.missing = [&c](const int64_t&, const ModelSource& s) {
    c.host.log.LogError("GetTransmitEffectPrefab error, " + s.asset + " doesn't exist, id:" + s.asset);
  };

  impl_ = std::make_unique<Impl>(c, std::move(heroes), std::move(chests), std::move(mines),
                                 std::move(merchant), std::move(effect));
}

Mine::~Mine() {
  // A glide still under way must not call back into a map that is gone.
  auto kill = [this](const host::NodeRef& ref) {
    if (host::Node* n = ref.get()) c_.host.tween.Kill(*n);
  };
  // Figures and their labels are what ApplyModels sets gliding, so the other kinds have nothing to
  // stop here.
  if (self) {
    kill(self->model.node);
    kill(self->label.node);
  }
  if (world)
    for (auto& [id, m] : world->miners) {
      kill(m.model.node);
      kill(m.label.node);
    }
}

void Mine::Bind(host::MineGame& game, MineNodes nodes) {
  impl_->game = &game;
  impl_->nodes = std::move(nodes);
  // Reads the pool from the stored nodes, since the parameter has just been moved from.
  impl_->assets.Bind(impl_->nodes.pool);
}

host::MineGame* Mine::Game() const { return impl_->game; }

// Built anew for each operation, because it holds the time and the player's role as they are now,
// and a plain pointer to `self` that MakeSelf and Clear invalidate. The status callback is
// different: it asks the game at each call, so it sees statuses changed after the context was
// made. Without a game every node counts as status 0.
MineWorldContext Mine::Context() {
  host::MineGame* game = impl_->game;
  const RoleStruct& role = c_.Get<GameUser>().role;
  host::Random& random = c_.host.random;
  return MineWorldContext{
      .log = c_.host.log,
      .rows = c_.Get<Parser>().Records().Rows(),
      .status = [game](int64_t node) { return game ? game->GetNodeStatus(node) : 0; },
      .gm = role.gm != 0,
      .selfId = role.id,
      .now = nowtime(c_),
      .self = self.get(),
      .roll = [&random] { return static_cast<int64_t>(random.Range(1, 100)); },
  };
}

// --- the world's changes on the models ---

std::optional<MineChanges> Mine::OnMineInfo(const host::Json& body) {
  if (!inside) {
    c_.host.log.Log("NotifyMineInfo: not inside the mine map; the push is ignored");
    return std::nullopt;
  }
  // The whole body is decoded before anything is applied, so a malformed push can't leave the
  // world half changed.
  const protocol::Decoded<protocol::MineInfoBody> decoded = protocol::MineInfoBody::Decode(body);
  if (!decoded) {
    c_.host.log.LogError("NotifyMineInfo: " + decoded.error() + "; nothing changed");
    return std::nullopt;
  }
  return Apply(*decoded);
}

// The first push after a Clear builds the world and later ones are merged into it. The returned
// list has been through ApplyModels: its messages and finished models are used up, while the made,
// shown and moved entries are still there for the caller.
MineChanges Mine::Apply(const protocol::MineInfoBody& body) {
  const MineWorldContext ctx = Context();
  MineChanges changes;
  if (!world) {
    world.emplace();
    changes = world->Build(body, ctx);
  } else {
    changes = world->Merge(body, ctx);
  }
  ApplyModels(changes);
  return changes;
}

// Empties the three message lists after writing them, so passing the same changes on again repeats
// nothing. Anyone who judges success by `lines` has to look before this runs.
void Mine::Write(MineChanges& changes) {
  for (const std::string& line : changes.lines) c_.host.log.LogError(line);
  for (const std::string& line : changes.notes) c_.host.log.Log(line);
  for (const std::string& toast : changes.toasts) c_.overlay().Toast(toast);
  changes.lines.clear();
  changes.notes.clear();
  changes.toasts.clear();
}

// The order matters. Finished models go back first, so that a thing made by the same changes can
// reuse them; then new models are made, visibility is set and figures are moved.
void Mine::ApplyModels(MineChanges& changes) {
  Write(changes);
  // These entries carry their model and label themselves, since their records may already be gone.
  // That is also why they are handled before the test for a world.
  for (MineChanges::Finished& f : changes.finished) GiveBack(f.model, f.label);
  changes.finished.clear();
  if (!world) return;
  NotifyMineInfo& w = *world;
  const MineNodes& n = impl_->nodes;
  // Each record is looked up again by its key, so an entry whose thing is no longer in the world
  // is passed over. The key is a user id for a figure.
  for (const MineChanges::Made& made : changes.made) {
    switch (made.kind) {
      case MineThing::Treasure:
        if (TreasureStruct* t = w.GetTreasure(made.at)) {
          t->model = GetTreasureFromCache(t->chest);
          Place(t->model, n.objects.get(), t->pos);
          SetShown(t->model, t->isVisible);
        }
        break;
      case MineThing::Monster:
        if (MonsterStruct* m = w.GetMonster(made.at)) {
          m->model = GetHeroFromCache(m->hero);
          Place(m->model, n.figures.get(), m->pos);
          if (auto* a = m->model.main.get()) a->Play("idle_1", true);
          Face(m->model, m->facingRight);
          SetShown(m->model, m->isVisible);
        }
        break;
      case MineThing::Merchant:
        if (MerchantStruct* m = w.GetMerchant(made.at)) {
          m->model = GetMerchantFromCache();
          Place(m->model, n.figures.get(), m->pos);
          if (auto* a = m->model.main.get()) a->Play("idle_1", true);
          Face(m->model, m->facingRight);
          SetShown(m->model, m->isVisible);
        }
        break;
      case MineThing::Mine:
        if (auto it = w.mines.find(made.at); it != w.mines.end()) MakeMineModel(it->second);
        break;
      case MineThing::Figure:
        if (MinerStruct* m = Miner(made.at)) MakeFigureModel(*m);
        break;
      case MineThing::Effect:
        if (TransmitEffectStruct* t = w.GetTransmitEffect(made.at)) {
          t->model = GetTransmitEffectFromCache();
          Place(t->model, n.effects.get(), t->pos);
          SetShown(t->model, t->isVisible);
        }
        break;
    }
  }
  for (const auto& [kind, at] : changes.shown) {
    switch (kind) {
      case MineThing::Treasure:
        if (auto* t = w.GetTreasure(at)) SetShown(t->model, t->isVisible);
        break;
      case MineThing::Monster:
        if (auto* t = w.GetMonster(at)) SetShown(t->model, t->isVisible);
        break;
      case MineThing::Merchant:
        if (auto* t = w.GetMerchant(at)) SetShown(t->model, t->isVisible);
        break;
      case MineThing::Mine:
        if (auto it = w.mines.find(at); it != w.mines.end()) SetShown(it->second.model, it->second.isVisible);
        break;
      case MineThing::Figure:
        if (MinerStruct* m = Miner(at)) {
          // The label is a separate node in another layer, so hiding the model alone would leave
          // the name standing on the map.
          SetShown(m->model, m->isVisible);
          if (host::Node* label = m->label.node.get()) label->SetActive(m->isVisible);
        }
        break;
      case MineThing::Effect:
        if (auto* t = w.GetTransmitEffect(at)) SetShown(t->model, t->isVisible);
        break;
    }
  }
  // Moves last: a figure made and moved by one push is placed first.
  for (const MineChanges::Moved& mv : changes.moved) {
    MinerStruct* m = Miner(mv.userId);
    if (!m) continue;
    // Direction 7 is a jump: the figure is put on its new node at once instead of gliding there. A
    // glide still running is stopped, as it would pull the figure away towards its earlier goal.
    if (mv.dir == 7) {
      Place(m->model, n.figures.get(), m->pos);
      PlaceLabel(*m);
      if (host::Node* node = m->model.node.get()) c_.host.tween.Kill(*node);
      if (host::Node* label = m->label.node.get()) c_.host.tween.Kill(*label);
      if (auto* a = m->model.main.get()) a->Play("idle_1", true);
      // The node left and its walkable neighbours are plain revealed nodes again.
      if (host::MineGame* game = impl_->game) {
        for (int64_t k : GetWalkableAround(mv.from).first) game->SetNodeStatus(k, 1);
        game->SetNodeStatus(mv.from, 1);
      }
      if (m->isPlayer) {
        // Comes after the old surroundings were reset. The two areas can overlap, and in the other
        // order the reset would wipe the new highlight from the shared nodes.
        HightLightStand(m->pos);
        if (host::MineGame* game = impl_->game) game->StartCamFollow();
      }
      continue;
    }
    // The record already holds the new node, so `pos` is the goal of the glide while the model
    // still stands where it was.
    Face(m->model, m->facingRight);
    if (auto* a = m->model.main.get()) a->Play("walk_1", false);
    if (auto* a = m->model.back.get()) a->Play("walk_1", false);
    // The callback keeps the id and not the pointer, because the record can be removed or replaced
    // before the glide ends. Arrive looks it up again and does nothing when it is gone.
    const int64_t id = m->userId;
    const bool isPlayer = m->isPlayer;
    if (host::Node* node = m->model.node.get()) {
      c_.host.tween.Kill(*node);
      c_.host.tween.MoveTo(*node, GetNodePos(m->pos), kStepSeconds,
                           {.onComplete = [this, id, isPlayer] { Arrive(id, isPlayer); }});
    } else {
      // Without a model there is no glide to end, so the arrival is handled at once; otherwise
      // `moving` would not be cleared here.
      Arrive(id, isPlayer);
    }
    if (host::Node* label = m->label.node.get()) {
      const host::Vec3 at = GetNodePos(m->pos);
      c_.host.tween.Kill(*label);
      c_.host.tween.MoveTo(*label, {at.x, at.y + kLabelHeight, at.z}, kStepSeconds);
    }
    if (isPlayer)
      if (host::MineGame* game = impl_->game) game->StartCamFollow();
  }
}

// Ends a step. The player's arrival lights up the new surroundings; another figure is judged for
// visibility by the node it has reached, and its model and label are touched only if the answer
// differs from before.
void Mine::Arrive(int64_t userId, bool isPlayer) {
  MinerStruct* m = isPlayer ? self.get() : Miner(userId);
  if (!m) return;
  m->moving = false;
  if (auto* a = m->model.main.get()) a->Play("idle_1", true);
  if (auto* a = m->model.back.get()) a->Play("idle_1", true);
  if (isPlayer) {
    HightLightStand(m->pos);
    return;
  }
  if (!world) return;
  const MineWorldContext ctx = Context();
  const bool visible = NotifyMineInfo::Visible(m->pos, ctx);
  if (visible == m->isVisible) return;
  m->isVisible = visible;
  SetShown(m->model, visible);
  if (host::Node* label = m->label.node.get()) label->SetActive(visible);
}

// The player's own record is tried first, so it is found even without a world and takes precedence
// over a record of the same id in the world. The pointer lasts only until that record is removed
// or replaced.
MinerStruct* Mine::Miner(int64_t userId) {
  if (self && self->userId == userId) return self.get();
  if (!world) return nullptr;
  auto it = world->miners.find(userId);
  return it == world->miners.end() ? nullptr : &it->second;
}

// Needs the record's position, info, direction and visibility to be filled in, as it reads them
// all. The hero id for the model is `info.skin`. The player's own figure is shown whatever its
// visibility says.
void Mine::MakeFigureModel(MinerStruct& m) {
  m.model = GetHeroFromCache(m.info.skin);
  Place(m.model, impl_->nodes.figures.get(), m.pos);
  if (auto* a = m.model.main.get()) a->Play("idle_1", true);
  if (auto* a = m.model.back.get()) a->Play("idle_1", true);
  Face(m.model, m.facingRight);
  m.label = GetOneNameTextFromNamePool();
  if (auto* text = m.label.text.get())
    text->text = GetHeroName(c_.host.log, c_.Get<Parser>().Rows(), m.info.skin, m.info.name, m.info.grade);
  PlaceLabel(m);
  const bool shown = m.isPlayer || m.isVisible;
  SetShown(m.model, shown);
  if (host::Node* label = m.label.node.get()) label->SetActive(shown);
}

void Mine::MakeMineModel(MineSpotStruct& m) {
  m.model = GetMineFromCache(m.key);
  Place(m.model, impl_->nodes.objects.get(), m.pos);
  SetShown(m.model, m.isVisible);
  host::Node* model = m.model.node.get();
  host::Node* flag = model ? model->FindChild("flag") : nullptr;
  if (!flag) return;
  // Set both ways because models are reused: one that last stood for an occupied mine may come
  // back with its flag still on.
  flag->SetActive(m.IsOccupied());
  if (!m.IsOccupied()) return;
  if (auto* particles = flag->Get<host::ParticlePlayer>()) particles->Play();
  if (auto* a = flag->Get<host::SkeletalAnimator>()) {
    // The first animation hands over to the looping one when it ends. By then the model may have
    // been destroyed, so the callback holds a reference it can test instead of the raw pointer.
    host::Ref<host::SkeletalAnimator> ref(*flag);
    a->Play("idle_2", false, [ref] {
      if (auto* anim = ref.get()) anim->Play("idle_1", true);
    });
  }
}

// Also moves the model out of the pool node, under which new instances are made. Without a layer
// it stays with its present parent and only its position changes.
void Mine::Place(MineModel& model, host::Node* layer, int64_t node) {
  host::Node* n = model.node.get();
  if (!n) return;
  if (layer && n->parent() != layer) n->SetParent(*layer);
  n->localPosition = GetNodePos(node);
}

void Mine::PlaceLabel(MinerStruct& m) {
  host::Node* label = m.label.node.get();
  if (!label) return;
  const host::Vec3 at = GetNodePos(m.pos);
  // Only the height differs from the figure's position; z stays that of the node, so the label
  // isn't given a depth of its own.
  label->localPosition = {at.x, at.y + kLabelHeight, at.z};
}

void Mine::Face(MineModel& model, bool right) {
  // The models face right as drawn; facing left mirrors the main and back parts together.
  if (auto* a = model.main.get()) a->flipX = !right;
  if (auto* a = model.back.get()) a->flipX = !right;
}

void Mine::SetShown(MineModel& model, bool on) {
  if (host::Node* n = model.node.get(); n && n->activeSelf() != on) n->SetActive(on);
}

// Glides are stopped before the nodes are parked, or they would go on moving a model that may
// already serve another thing. Both references are emptied at the end, so giving the same pair
// back twice does nothing the second time.
void Mine::GiveBack(MineModel& model, MineLabel& label) {
  if (host::Node* n = model.node.get()) {
    c_.host.tween.Kill(*n);
    PutAssetToCache(n);
  }
  if (host::Node* l = label.node.get()) {
    c_.host.tween.Kill(*l);
    PutOneNameTextToNamePool(l);
  }
  model = {};
  label = {};
}

// Replaces any earlier player figure, so references and pointers to the old record end here. The
// record is filled before MakeFigureModel reads it, and the camera is attached last because it
// needs the finished model. The returned reference holds until the next call or Clear.
MinerStruct& Mine::MakeSelf(int64_t userId, int64_t pos, MinerInfoStruct info, int64_t energy, int64_t attack,
                            int64_t mineId) {
  if (self) {
    GiveBack(self->model, self->label);
  }
  self = std::make_unique<MinerStruct>();
  self->userId = userId;
  self->pos = pos;
  self->born = pos;
  self->isPlayer = true;
  self->energy = energy;
  self->attack = attack;
  self->mineId = mineId;
  self->isVisible = true;
  self->info = std::move(info);
  MakeFigureModel(*self);
  if (host::MineGame* game = impl_->game)
    if (host::Node* model = self->model.node.get()) game->InitCamFollow(*model, 0, 0, 0.1);
  return *self;
}

// False means the world refused the step: its messages are still written, but no model is touched.
// On success the glide has only begun, and Arrive completes the step later.
bool Mine::StepMiner(MinerStruct& miner, int64_t dir) {
  if (!world) world.emplace();
  MineChanges changes;
  if (!world->Step(miner, dir, changes)) {
    Write(changes);
    return false;
  }
  ApplyModels(changes);
  return true;
}

void Mine::JumpMiner(MinerStruct& miner, int64_t node) {
  if (!world) world.emplace();
  MineChanges changes;
  world->Jump(miner, node, Context(), changes);
  ApplyModels(changes);
}

bool Mine::RemoveTreasure(int64_t node) {
  if (!world) return false;
  MineChanges changes = world->RemoveTreasure(node);
  // Removal reports failure through an error line, so the result has to be read before
  // ApplyModels, which clears the lines. Read afterwards it would be true every time. The three
  // removals below depend on the same order.
  const bool removed = changes.lines.empty();
  ApplyModels(changes);
  return removed;
}

bool Mine::RemoveMonster(int64_t node) {
  if (!world) return false;
  MineChanges changes = world->RemoveMonster(node);
  const bool removed = changes.lines.empty();
  ApplyModels(changes);
  return removed;
}

bool Mine::RemoveMerchant(int64_t node) {
  if (!world) return false;
  MineChanges changes = world->RemoveMerchant(node);
  const bool removed = changes.lines.empty();
  ApplyModels(changes);
  return removed;
}

bool Mine::RemoveMine(int64_t node) {
  if (!world) return false;
  MineChanges changes = world->RemoveMine(node);
  const bool removed = changes.lines.empty();
  ApplyModels(changes);
  return removed;
}

void Mine::DropFarMines(int64_t centre) {
  if (!world) return;
  MineChanges changes = world->DropFarMines(centre, host::MineGame::kViewDistance);
  ApplyModels(changes);
}

void Mine::SpawnTransmitEffect(int64_t node) {
  if (!world) world.emplace();
  MineChanges changes = world->SpawnTransmitEffect(node, Context());
  ApplyModels(changes);
}

// --- on the model ---

void Mine::HightLightStand(int64_t node) {
  host::MineGame* game = impl_->game;
  if (!game || !host::HexGrid::IsNode(node)) return;
  const MineWorldContext ctx = Context();
  auto set = [&](int64_t n, int status) {
    // The status is changed before the world refreshes the node, because the context reads it back
    // from the game. The other way round, the things on the node would be judged by the old
    // status.
    game->SetNodeStatus(n, status);
    if (!world) return;
    MineChanges changes = world->RefreshNode(n, ctx);
    ApplyModels(changes);
  };
  set(node, 2);
  const auto [walkable, rest] = GetWalkableAround(node);
  for (int64_t n : walkable) set(n, 3);
  for (int64_t n : rest) set(n, 1);
  // One redraw after all the nodes have their status, instead of one for each.
  game->Refresh();
}

// Walks rings 1 to 3 around the node, which is itself left out. The first list holds the
// neighbours that can be entered, the second everything else, blocked neighbours included. Away
// from the map's edge the rings have 6, 12 and 18 nodes, 36 together. Nodes off the map come as -1
// and are dropped.
std::pair<std::vector<int64_t>, std::vector<int64_t>> Mine::GetWalkableAround(int64_t c) const {
  using host::HexGrid;
  std::vector<int64_t> first, second;
  for (int r = 1; r <= 3; ++r) {
    for (int d = 1; d <= 6; ++d) {
      int64_t corner = c;
      for (int k = 0; k < r; ++k) corner = HexGrid::Neighbour(corner, d);
      if (corner != -1) {
        if (r == 1 && CanWalk(corner))
          first.push_back(corner);
        else
          second.push_back(corner);
      }
      // From the corner in direction d, the ring's side runs in direction d + 2. Directions count
      // from 1 to 6, so a remainder of 0 means 6: d = 4 gives 6 and d = 5 gives 1. A side adds r -
      // 1 nodes before the next corner, which is none on the first ring and two on the third.
      const int side = (d + 2) % 6 == 0 ? 6 : (d + 2) % 6;
      int64_t at = corner;
      for (int k = 0; k < r - 1; ++k) {
        at = HexGrid::Neighbour(at, side);
        if (at != -1) second.push_back(at);
      }
    }
  }
  return {first, second};
}

// A node is closed when the world has something blocking on it or when the map path table has an
// entry for it: here an entry means no way through. Before there is a world, only the table
// counts.
bool Mine::CanWalk(int64_t node) const {
  if (!host::HexGrid::IsNode(node)) return false;
  if (world && world->Blocks(node)) return false;
  return !c_.Get<Parser>().GetMapPath(node).has_value();
}

host::Vec3 Mine::GetNodePos(int64_t node) const {
  host::Vec3 p = host::HexGrid::Position(node);
  if (const host::Node* tiles = impl_->nodes.tiles.get()) {
    const host::Node* root = impl_->nodes.root.get();
    // Carries the grid position up from the tiles to the root, applying each node's scale and then
    // its offset; the root's own transform is left out. A grid point (3, 4) under a single node of
    // scale 2 and offset (10, 0) becomes (16, 8).
    for (const host::Node* n = tiles; n && n != root; n = n->parent())
      p = {p.x * n->localScale.x + n->localPosition.x, p.y * n->localScale.y + n->localPosition.y, 0};
  }
  // Depth follows height on the map, so things on different rows get a different z and those on
  // the same row share it.
  p.z = p.y;
  return p;
}

// --- the pools ---

MineModel Mine::GetHeroFromCache(int64_t heroId) {
  const std::optional<ConfigRow> row = c_.Get<Parser>().GetHero(heroId);
  // The pool goes by asset name and not by id, so heroes with the same asset share their parked
  // models. A hero without a row, or with a row that names no asset, goes by its number.
  const std::string name = row ? row->String("asset").value_or(Num(heroId)) : Num(heroId);
  if (host::Node* pooled = impl_->assets.Find(name)) {
    pooled->SetActive(true);
    return Wrap(pooled, name);
  }
  host::Prefab prefab = GetHeroPrefab(heroId);
  host::Node* pool = impl_->nodes.pool.get();
  host::Node* made = prefab && pool ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  // The name is what a later search finds the parked model by. It is the name that was asked for,
  // even if the prefab turned out to be the fallback.
  made->name = name;
  SetUp(*made, kHeroSetup);
  made->SetActive(true);
  return Wrap(made, name);
}

MineModel Mine::GetTreasureFromCache(int64_t chest) {
  const std::optional<ConfigRow> row = c_.Get<Parser>().GetItem(chest);
  const std::string name = row ? row->String("good").value_or(Num(chest)) : Num(chest);
  if (host::Node* pooled = impl_->assets.Find(name)) {
    pooled->SetActive(true);
    return Wrap(pooled, name);
  }
  host::Prefab prefab = GetTreasurePrefab(chest);
  host::Node* pool = impl_->nodes.pool.get();
  host::Node* made = prefab && pool ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  made->name = name;
  SetUp(*made, kTreasureSetup);
  return Wrap(made, name);
}

MineModel Mine::GetMineFromCache(int64_t key) {
  const MineRow* row = c_.Get<Parser>().Records().Rows().Mine(key);
  const std::string name = row ? row->name : Num(key);
  if (host::Node* pooled = impl_->assets.Find(name)) {
    pooled->SetActive(true);
    return Wrap(pooled, name);
  }
  host::Prefab prefab = GetMinePrefab(key);
  host::Node* pool = impl_->nodes.pool.get();
  host::Node* made = prefab && pool ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  made->name = name;
  SetUp(*made, kMineSetup);
  return Wrap(made, name);
}

MineModel Mine::GetMerchantFromCache() {
  if (host::Node* pooled = impl_->assets.Find(kMerchantName)) {
    pooled->SetActive(true);
    return Wrap(pooled, kMerchantName);
  }
  host::Prefab prefab = GetMerchantPrefab();
  host::Node* pool = impl_->nodes.pool.get();
  host::Node* made = prefab && pool ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  made->name = kMerchantName;
  // The hero setup is used so that the merchant and the hero that can stand in for it come out
  // with the same scale and layer.
  SetUp(*made, kHeroSetup);
  return Wrap(made, kMerchantName);
}

MineModel Mine::GetTransmitEffectFromCache() {
  if (host::Node* pooled = impl_->assets.Find(kTransmitEffectName)) {
    pooled->SetActive(true);
    return Wrap(pooled, kTransmitEffectName);
  }
  host::Prefab prefab = GetTransmitEffectPrefab();
  host::Node* pool = impl_->nodes.pool.get();
  host::Node* made = prefab && pool ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  made->name = kTransmitEffectName;
  SetUp(*made, kEffectSetup);
  return Wrap(made, kTransmitEffectName);
}

bool Mine::PutAssetToCache(host::Node* model) {
  if (!model || model->destroyed()) {
    c_.host.log.LogError("Mine.PutAssetToCache error, no model");
    return false;
  }
  impl_->assets.Park(*model);
  return true;
}

host::Prefab Mine::GetHeroPrefab(int64_t heroId) {
  std::optional<LoadedModel> m = impl_->heroes.Asset(heroId);
  return m ? m->asset : nullptr;
}

host::Prefab Mine::GetTreasurePrefab(int64_t chest) {
  std::optional<LoadedModel> m = impl_->chests.Asset(chest);
  return m ? m->asset : nullptr;
}

host::Prefab Mine::GetMinePrefab(int64_t key) {
  std::optional<LoadedModel> m = impl_->mines.Asset(key);
  return m ? m->asset : nullptr;
}

host::Prefab Mine::GetMerchantPrefab() {
  if (std::optional<LoadedModel> m = impl_->merchant.Asset(0)) return m->asset;
  // Goes through the hero cache, so the substitute is loaded and released along with the heroes'
  // prefabs.
  return GetHeroPrefab(kMerchantFallback);
}

host::Prefab Mine::GetTransmitEffectPrefab() {
  std::optional<LoadedModel> m = impl_->effect.Asset(0);
  return m ? m->asset : nullptr;
}

// Takes a returned label if there is one and otherwise copies the template. Gives an empty label
// when the scene has no node for labels in use or no template below it; a figure then simply
// stands without a name.
MineLabel Mine::GetOneNameTextFromNamePool() {
  host::Node* pool = impl_->nodes.labelPool.get();
  host::Node* using_ = impl_->nodes.labelUsing.get();
  if (!using_) return {};
  host::Node* label = pool && pool->childCount() > 0 ? pool->GetChild(0) : nullptr;
  if (label) {
    label->SetParent(*using_);
  } else {
    // The first child of the node for labels in use is the template, not a label. LabelsInUse and
    // Clear both count on it staying there.
    host::Node* templ = using_->GetChild(0);
    if (!templ) return {};
    label = &c_.host.scene.Instantiate(*templ, using_);
    label->localScale = {1, 1, 1};
  }
  label->SetActive(true);
  MineLabel out;
  out.node = host::NodeRef(label);
  if (host::Text* text = label->GetInChildren<host::Text>()) out.text = host::Ref<host::Text>(text->node());
  return out;
}

bool Mine::PutOneNameTextToNamePool(host::Node* label) {
  host::Node* pool = impl_->nodes.labelPool.get();
  if (!label || label->destroyed() || !pool) {
    c_.host.log.LogError("Mine.PutOneNameTextToNamePool error, no label");
    return false;
  }
  label->SetParent(*pool);
  return true;
}

void Mine::InitAssetCache() {
  impl_->assets.Bind(impl_->nodes.pool);
  impl_->indexed = true;
}

// Gives everything back before the records are dropped, since the records hold the references
// through which glides are stopped and labels returned. The pool is then emptied as well, so no
// instance survives. The bound scene nodes and `inside` are left as they are.
void Mine::Clear() {
  if (world) {
    MineLabel none;
    for (auto& [k, t] : world->treasures) GiveBack(t.model, none);
    for (auto& [k, t] : world->monsters) GiveBack(t.model, none);
    for (auto& [k, t] : world->merchants) GiveBack(t.model, none);
    for (auto& [k, t] : world->mines) GiveBack(t.model, none);
    for (auto& [k, t] : world->transmitEffects) GiveBack(t.model, none);
    for (auto& [k, m] : world->miners) GiveBack(m.model, m.label);
  }
  if (self) GiveBack(self->model, self->label);
  world.reset();
  self.reset();
  // Whatever else still stands in the layers goes too, and the labels in use return to their pool.
  for (const host::NodeRef& layer :
       {impl_->nodes.figures, impl_->nodes.objects, impl_->nodes.effects, impl_->nodes.pool})
    if (host::Node* l = layer.get())
      while (l->childCount() > 0) l->GetChild(l->childCount() - 1)->Destroy();
  if (host::Node* using_ = impl_->nodes.labelUsing.get())
    while (using_->childCount() > 1) PutOneNameTextToNamePool(using_->GetChild(using_->childCount() - 1));
  impl_->indexed = false;
  // Comes last, when the models made from these prefabs have been destroyed.
  for (ModelPool<int64_t>* p :
       {&impl_->heroes, &impl_->chests, &impl_->mines, &impl_->merchant, &impl_->effect})
    p->ReleaseBundles();
}

int Mine::PrefabLoads() const {
  return impl_->heroes.Count() + impl_->chests.Count() + impl_->mines.Count() + impl_->merchant.Count() +
         impl_->effect.Count();
}

// Counts the nodes in the three layers, hidden ones included. Parked models aren't counted, nor is
// a record whose model couldn't be made.
std::size_t Mine::ModelsInUse() const {
  std::size_t n = 0;
  for (const host::NodeRef& layer : {impl_->nodes.figures, impl_->nodes.objects, impl_->nodes.effects})
    if (const host::Node* l = layer.get()) n += l->childCount();
  return n;
}

std::size_t Mine::LabelsInUse() const {
  const host::Node* using_ = impl_->nodes.labelUsing.get();
  // One less than the children because of the template: four children mean three labels in use.
  return using_ && using_->childCount() > 0 ? using_->childCount() - 1 : 0;
}

// --- the monster popup's pool ---

MineModel MinePopupCache::Get(Mine& mine, int64_t heroId) {
  const std::optional<ConfigRow> row = c_.Get<Parser>().GetHero(heroId);
  const std::string name = row ? row->String("asset").value_or(Num(heroId)) : Num(heroId);
  host::Node* pool = pool_.get();
  if (!pool) return {};
  // Counts down with an unsigned index: the test comes before the decrement, so an empty pool ends
  // the loop at once instead of wrapping round.
  for (std::size_t k = pool->childCount(); k-- > 0;) {
    host::Node* n = pool->GetChild(k);
    if (n->name != name) continue;
    n->SetActive(true);
    return Wrap(n, name);
  }
  host::Prefab prefab = mine.GetHeroPrefab(heroId);
  host::Node* made = prefab ? c_.host.scene.Instantiate(prefab, pool) : nullptr;
  if (!made) return {};
  made->name = name;
  SetUp(*made, kPopupSetup);
  if (host::Node* m = made->FindChild("m"))
    if (auto* a = m->Get<host::SkeletalAnimator>()) a->Play("idle_1", true);
  return Wrap(made, name);
}

bool MinePopupCache::Put(host::Node* model) {
  host::Node* pool = pool_.get();
  if (!model || model->destroyed() || !pool) {
    c_.host.log.LogError("BattlePanel.PutHeroToUiCache error, no model");
    return false;
  }
  // Back under the pool node, where Get searches, and hidden until then. Name and setup stay on
  // the model, so Get only has to switch it on.
  model->SetParent(*pool);
  model->SetActive(false);
  return true;
}

// Destroys what is in the pool at this moment. A model still out in the popup isn't reached, so it
// has to be put back first.
void MinePopupCache::Empty() {
  if (host::Node* pool = pool_.get())
    while (pool->childCount() > 0) pool->GetChild(pool->childCount() - 1)->Destroy();
}

}  // namespace client
