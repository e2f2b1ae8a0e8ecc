// The battle stage: loading and unloading, pools and caches, placing figures, and showing on them what
// an order's entries do.
#include "client/view/battle/BattleScene.h"

#include "client/Client.h"
#include "client/common/ScreenEvents.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/Network.h"
#include "client/view/battle/BattleLog.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Text.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostResources.h"
#include "host/services/HostTween.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

constexpr const char* kShare = "sharebattle";
constexpr int64_t kFallbackHero = 60120;
constexpr int64_t kFallbackHoly = 42010;
constexpr int64_t kFallbackWing = 25010;
constexpr const char* kNodes[] = {"bg",         "scenePos",    "playerPos",   "left",       "right",
                                  "scenetr",    "leftcenter",  "rightcenter", "leftup",     "rightup",
                                  "leftbottom", "rightbottom", "mengblue",    "mengpurple", "mengyellow",
                                  "pool",       "drags",       "angels",      "swords"};

std::string Num(int64_t v) { return host::FormatNumber(v); }

bool IsModelPart(const std::string& name) {
  return name == "m" || name == "back" || name == "ExtraNode" || name == "WingNode";
}

host::SkeletalAnimator* AnimOf(host::Node* n) {
  if (!n) return nullptr;
  host::Node* m = n->FindChild("m");
  return m ? m->Get<host::SkeletalAnimator>() : nullptr;
}

}  // namespace

BattleScene::BattleScene(Client& c) : Module(c), state_(std::make_unique<State>()) {}
BattleScene::~BattleScene() = default;

// ---- the stage ----

host::Node* BattleScene::Node(std::string_view name) const {
  auto it = state_->nodes.find(name);
  return it == state_->nodes.end() ? nullptr : it->second.get();
}

host::Node* BattleScene::LoadBattleScene() {
  host::Node* tagged = host.scene.FindWithTag("BattleScene");
  if (!tagged) {
    error(host.log, "LoadBattleScene error, no object tagged BattleScene");
    return nullptr;
  }
  host::Node* stage = tagged->FindChild("BattleScene");
  if (!stage) {
    host::Prefab prefab = host.resources.LoadAssetFromBundle(kShare, "BattleScene");
    ++state_->shareLoads;
    stage = host.scene.Instantiate(prefab, tagged);
    if (!stage) {
      error(host.log, "LoadBattleScene error, the prefab BattleScene is missing");
      return nullptr;
    }
    stage->name = "BattleScene";
    stage->localPosition = {};
    stage->localScale = {1, 1, 1};
  }
  state_->stage = host::NodeRef(*stage);
  state_->active = true;
  host.hub.Listen<NetworkConnect>(state_->life,
                                  [this](const NetworkConnect&) { state_->connectStatus = true; });
  return stage;
}

void BattleScene::InitVariables(host::Node& stage) {
  State& s = *state_;
  stage.SetActive(true);
  for (const char* name : kNodes) {
    host::Node* n = stage.FindChild(name);
    if (!n) {
      error(host.log, std::string("InitVariables error, the stage has no node ") + name);
      continue;
    }
    s.nodes[name] = host::NodeRef(*n);
  }
  if (host::Node* bg = Node("bg")) s.mover = host::Ref<host::BackgroundMover>(*bg);
  for (const char* meng : {"mengblue", "mengpurple", "mengyellow"})
    if (host::Node* n = Node(meng)) n->SetActive(false);
  for (const char* group : {"drags", "angels", "swords"})
    if (host::Node* n = Node(group))
      for (const auto& c : n->children()) c->SetActive(false);
  if (host::Node* cache = stage.Find("bg/cache")) {
    for (int i = 0; i < 5; ++i) {
      const std::string idx = "0" + std::to_string(i + 1);
      if (host::Node* t = cache->FindChild("top" + idx)) s.topBg[i] = host::NodeRef(*t);
      if (host::Node* b = cache->FindChild("bottom" + idx)) s.bottomBg[i] = host::NodeRef(*b);
    }
  }
  if (host::Node* pool = Node("pool"))
    for (const auto& c : pool->children()) s.pool[c->name].emplace_back(*c);
}

void BattleScene::SetBackground(int n) {
  if (n < 1 || n > 5) return;
  host::Node* top = state_->topBg[n - 1].get();
  host::Node* bottom = state_->bottomBg[n - 1].get();
  if (state_->mover && top && bottom) state_->mover->Swap(*top, *bottom);
}

void BattleScene::HoldReport(BattleRecord report, BattleType type, std::function<void()> onEnd) {
  state_->report = std::move(report);
  state_->type = type;
  state_->onEnd = std::move(onEnd);
}

void BattleScene::UnloadBattleScene() {
  State& s = *state_;
  s.active = false;
  ++generation_;
  // (The awards of the report are collected by the playback's unload, before this.)
  if (s.type == BattleType::SceneBattle)
    if (host::Node* right = Node("right")) {
      host.tween.Kill(*right);
      right->localPosition = {};
    }
  for (; s.shareLoads > 0; --s.shareLoads) host.resources.UnloadAssetBundle(kShare);
  if (s.mover) s.mover->Stop();
  for (const auto& [key, cached] : s.models) host.resources.UnloadAssetBundle(cached.bundle);
  for (auto* store : {&s.drags, &s.angels, &s.swords})
    for (auto& [side, fig] : *store)
      if (fig.anim) fig.anim->listener = nullptr;
  for (const auto& [key, cached] : s.effects) host.resources.UnloadAssetBundle(cached.bundle);
  auto park = [&](const char* group, auto put) {
    if (host::Node* g = Node(group)) {
      std::vector<host::Node*> children;
      for (const auto& c : g->children()) children.push_back(c.get());
      for (host::Node* c : children) put(c);
    }
  };
  park("scenetr", [&](host::Node* c) { PutHeroToCache(c); });
  // Fighters go back to the pool; anything else under "left" (a bullet in flight) goes.
  park("left", [&](host::Node* c) {
    if (AnimOf(c))
      PutHeroToCache(c);
    else
      c->Destroy();
  });
  park("leftbottom", [&](host::Node* c) { PutHolyToCache(c, true); });
  park("leftup", [&](host::Node* c) { PutLegendHeroToCache(c); });
  for (const char* group : {"right", "rightbottom", "rightup", "leftcenter", "rightcenter"})
    if (host::Node* g = Node(group)) DestroyAllChildren(*g);
  if (host::Node* stage = s.stage.get()) stage->SetActive(false);
  // Everything else the module held goes with its state: listeners, delayed calls, report, flags.
  state_ = std::make_unique<State>();
  host.util.ClearMemory();
}

// ---- pools and caches ----

host::Prefab BattleScene::LoadModel(const std::string& key, const std::string& bundle,
                                    const std::string& asset) {
  auto it = state_->models.find(key);
  if (it != state_->models.end()) return it->second.prefab;
  host::Prefab p = host.resources.LoadAssetFromBundle(bundle, asset);
  if (p) state_->models[key] = Cached{bundle, p};
  return p;
}

host::Node* BattleScene::TakeParked(std::string_view name) {
  auto it = state_->pool.find(name);
  if (it == state_->pool.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    host::Node* n = list.back().get();
    list.pop_back();
    if (n) return n;
  }
  return nullptr;
}

host::Node* BattleScene::Instantiate(const host::Prefab& prefab, std::string_view name) {
  host::Node* pool = Node("pool");
  if (!prefab || !pool) return nullptr;
  host::Node* n = host.scene.Instantiate(prefab, pool);
  if (!n) return nullptr;
  ++instantiated_;
  n->name = std::string(name);
  n->localScale = {1, 1, 1};
  n->localPosition = {};
  return n;
}

void BattleScene::Park(host::Node& node) {
  if (host::Node* pool = Node("pool")) node.SetParent(*pool);
  node.SetActive(false);
  state_->pool[node.name].emplace_back(node);
}

namespace {
struct HeroLook {
  int64_t id = 0;
  std::string asset, bundle;
  bool upgraded = false;
};
}  // namespace

// The asset of a hero's look; a hero without a row stands as the fallback hero.
static std::optional<HeroLook> LookOf(const Parser& parser, int64_t id, std::optional<int64_t> quality) {
  auto row = parser.GetHero(id);
  if (!row) {
    if (id == kFallbackHero) return std::nullopt;
    row = parser.GetHero(kFallbackHero);
    if (!row) return std::nullopt;
    id = kFallbackHero;
    quality.reset();
  }
  HeroLook look;
  look.id = id;
  const int64_t key = row->Int("key").value_or(id);
  const int64_t own = row->Int("quality").value_or(0);
  look.upgraded = quality && *quality > own;
  look.asset = row->String(look.upgraded ? "asset2" : "asset").value_or("");
  look.bundle = "hero" + Num(key) + (look.upgraded ? "_2" : "");
  return look;
}

host::Prefab BattleScene::GetHeroPrefab(std::optional<int64_t> id, std::optional<int64_t> quality) {
  if (!id) return nullptr;
  const Parser& parser = client.Get<Parser>();
  auto look = LookOf(parser, *id, quality);
  if (!look) return nullptr;
  if (host::Prefab p = LoadModel(look->asset, look->bundle, look->asset)) return p;
  error(host.log, "GetHeroPrefab error, " + look->asset + " doesn't exist, id:" + Num(look->id));
  if (look->upgraded) return GetHeroPrefab(look->id, std::nullopt);
  if (look->id != kFallbackHero) return GetHeroPrefab(kFallbackHero, std::nullopt);
  return nullptr;
}

host::Node* BattleScene::GetHeroFromCache(std::optional<int64_t> id, std::optional<int64_t> quality,
                                          bool armed, int64_t wing, bool left) {
  if (!id) {
    error(host.log, "GetHeroFromCache error,id is nil");
    return nullptr;
  }
  const Parser& parser = client.Get<Parser>();
  auto look = LookOf(parser, *id, quality);
  if (!look) {
    error(host.log, "GetHeroFromCache error, no model for id:" + Num(*id));
    return nullptr;
  }
  host::Node* fig = TakeParked(look->asset);
  if (!fig) fig = Instantiate(GetHeroPrefab(*id, quality), look->asset);
  if (!fig) {
    error(host.log, "GetHeroFromCache error, no figure for id:" + Num(*id));
    return nullptr;
  }
  fig->SetActive(true);
  if (armed) {
    host::Node* extra = fig->FindChild("ExtraNode");
    if (!extra) {
      extra = &fig->AddChild("ExtraNode");
      extra->localPosition = left ? host::Vec3{-0.075, 0.125, 0} : host::Vec3{0.075, 0.125, 0};
      extra->localScale = {1, 1, 1};
    }
    if (extra->childCount() == 0)
      if (auto holys = parser.GetHeroMapHolys(*id); holys && !holys->empty())
        if (host::Node* companion = GetHolyFromCache(holys->front())) {
          companion->SetParent(*extra);
          companion->localPosition = {};
          companion->localScale = {0.5, 0.5, 0.5};
          ChangeLayer(*companion, 8);
        }
  }
  if (wing > 0) {
    host::Node* holder = fig->FindChild("WingNode");
    if (!holder) {
      holder = &fig->AddChild("WingNode");
      holder->localScale = {1, 1, 1};
    }
    if (holder->childCount() == 0 && parser.GetWings(wing))
      if (host::Node* w = GetWingFromCache(wing)) {
        w->SetParent(*holder);
        w->localPosition = {};
        w->localScale = {1, 1, 1};
        ChangeLayer(*w, 8);
      }
  }
  return fig;
}

bool BattleScene::PutHeroToCache(host::Node* node) {
  if (!node) {
    error(host.log, "PutHeroToCache error, tr is nil");
    return false;
  }
  ++generation_;  // nothing delayed of its last battle reaches a parked figure
  host.tween.Kill(*node);
  if (host::Node* m = node->FindChild("m")) {
    host.tween.Kill(*m);
    if (auto* a = m->Get<host::SkeletalAnimator>()) {
      a->alpha = 1;
      a->listener = nullptr;
    }
  }
  if (auto* back = AnimOf(node->FindChild("back"))) {
    host.tween.Kill(back->node());
    back->alpha = 1;
  }
  std::vector<host::Node*> children;
  for (const auto& c : node->children()) children.push_back(c.get());
  for (host::Node* c : children) {
    if (c->name == "m" || c->name == "back") continue;
    std::vector<host::Node*> inner;
    for (const auto& x : c->children()) inner.push_back(x.get());
    if (c->name == "ExtraNode") {
      for (host::Node* x : inner) PutHolyToCache(x, false);
    } else if (c->name == "WingNode") {
      for (host::Node* x : inner) PutWingToCache(x);
    } else {
      c->SetActive(false);
    }
  }
  Park(*node);
  return true;
}

host::Prefab BattleScene::GetHolyPrefab(int64_t id) {
  const Parser& parser = client.Get<Parser>();
  auto row = parser.GetHoly(id);
  if (!row) return id == kFallbackHoly ? nullptr : GetHolyPrefab(kFallbackHoly);
  const std::string asset = row->String("name").value_or("");
  if (host::Prefab p = LoadModel("holy" + Num(id), "holy" + Num(id), asset)) return p;
  error(host.log, "GetHolyPrefab error, " + asset + " doesn't exist, id:" + Num(id));
  return id == kFallbackHoly ? nullptr : GetHolyPrefab(kFallbackHoly);
}

host::Node* BattleScene::GetHolyFromCache(std::optional<int64_t> id) {
  if (!id) {
    error(host.log, "GetHolyFromCache error,id is nil");
    return nullptr;
  }
  const std::string name = "holy" + Num(*id);
  host::Node* fig = TakeParked(name);
  if (!fig) fig = Instantiate(GetHolyPrefab(*id), name);
  if (!fig) {
    error(host.log, "GetHolyFromCache error, no figure for id:" + Num(*id));
    return nullptr;
  }
  fig->SetActive(true);
  return fig;
}

bool BattleScene::PutHolyToCache(host::Node* node, bool dropListener) {
  if (!node) {
    error(host.log, "PutHolyToCache error, tr is nil");
    return false;
  }
  if (dropListener) {
    host.tween.Kill(*node);
    if (auto* a = AnimOf(node)) a->listener = nullptr;
  }
  Park(*node);
  return true;
}

host::Prefab BattleScene::GetLegendHeroPrefab(int64_t id) {
  const Parser& parser = client.Get<Parser>();
  // The fallback is the legend of the fallback relic.
  const int64_t fallback = [&] {
    auto holy = parser.GetHoly(kFallbackHoly);
    return holy ? holy->Int("hero").value_or(0) : 0;
  }();
  auto row = parser.GetLegendHero(id);
  if (row) {
    const std::string asset = row->String("name").value_or("");
    if (host::Prefab p = LoadModel("legendhero" + Num(id), "legendhero" + Num(id), asset)) return p;
    error(host.log, "GetLegendHeroPrefab error, " + asset + " doesn't exist, id:" + Num(id));
  }
  return id == fallback || fallback == 0 ? nullptr : GetLegendHeroPrefab(fallback);
}

host::Node* BattleScene::GetLegendHeroFromCache(std::optional<int64_t> id) {
  if (!id) {
    error(host.log, "GetLegendHeroFromCache error,id is nil");
    return nullptr;
  }
  const std::string name = "legendhero" + Num(*id);
  host::Node* fig = TakeParked(name);
  if (!fig) fig = Instantiate(GetLegendHeroPrefab(*id), name);
  if (!fig) {
    error(host.log, "GetLegendHeroFromCache error, no figure for id:" + Num(*id));
    return nullptr;
  }
  fig->SetActive(true);
  return fig;
}

bool BattleScene::PutLegendHeroToCache(host::Node* node) {
  if (!node) {
    error(host.log, "PutLegendHeroToCache error, tr is nil");
    return false;
  }
  host.tween.Kill(*node);
  if (auto* a = AnimOf(node)) a->listener = nullptr;
  Park(*node);
  return true;
}

host::Prefab BattleScene::GetWingPrefab(int64_t id) {
  const Parser& parser = client.Get<Parser>();
  auto row = parser.GetWings(id);
  if (row) {
    const std::string asset = row->String("name").value_or("");
    if (host::Prefab p = LoadModel("wing" + Num(id), "wing" + Num(id), asset)) return p;
    error(host.log, "GetWingPrefab error, " + asset + " doesn't exist, id:" + Num(id));
  }
  return id == kFallbackWing ? nullptr : GetWingPrefab(kFallbackWing);
}

host::Node* BattleScene::GetWingFromCache(std::optional<int64_t> id) {
  if (!id) {
    error(host.log, "GetWingFromCache error,id is nil");
    return nullptr;
  }
  const std::string name = "wing" + Num(*id);
  host::Node* fig = TakeParked(name);
  if (!fig) fig = Instantiate(GetWingPrefab(*id), name);
  if (!fig) {
    error(host.log, "GetWingFromCache error, no figure for id:" + Num(*id));
    return nullptr;
  }
  fig->SetActive(true);
  return fig;
}

bool BattleScene::PutWingToCache(host::Node* node) {
  if (!node) {
    error(host.log, "PUtWingToCache error, tr is nil");
    return false;
  }
  Park(*node);
  return true;
}

host::Prefab BattleScene::GetEffectPrefab(std::string_view name) {
  auto it = state_->effects.find(name);
  if (it != state_->effects.end()) return it->second.prefab;
  host::Prefab p = host.resources.LoadAssetFromBundle(name, name);
  if (!p) {
    error(host.log, "GetEffectPrefab error,prefab is nil,effectName:" + std::string(name));
    return nullptr;
  }
  state_->effects[std::string(name)] = Cached{std::string(name), p};
  return p;
}

std::optional<BattleScene::ArtifactFigure> BattleScene::Artifact(int side, const char* what, const char* kind,
                                                                 std::map<int, ArtifactFigure>& store,
                                                                 std::string_view group) {
  if (side != 1 && side != 2) {
    error(host.log, std::string(what) + " error, side:" + Num(side));
    return std::nullopt;
  }
  if (auto it = store.find(side); it != store.end() && it->second.object) return it->second;
  host::Node* parent = Node(group);
  if (!parent) return std::nullopt;
  const std::string name = std::string(side == 1 ? "left" : "right") + kind;
  host::Node* fig = parent->FindChild(name);
  if (!fig) {
    host::Prefab p = host.resources.LoadAssetFromBundle(kShare, name);
    ++state_->shareLoads;
    fig = host.scene.Instantiate(p, parent);
    if (!fig) {
      error(host.log, std::string(what) + " error, no figure " + name);
      return std::nullopt;
    }
    fig->name = name;
    fig->localScale = {0.15625, 0.15625, 0.15625};
    const double x = std::string_view(kind) == "sword" ? 0.3 : -0.5390625;
    fig->localPosition = {side == 1 ? x : -x, 0, 0};
    if (auto* a = AnimOf(fig)) a->flipX = side == 2;
  }
  ArtifactFigure a;
  a.object = host::NodeRef(*fig);
  if (auto* anim = AnimOf(fig)) {
    a.anim = host::Ref<host::SkeletalAnimator>(anim->node());
    anim->listener = [this](host::SkeletalAnimator& src, int v) { OnAttack(src, v); };
    if (std::string_view(kind) == "drag")
      if (host::Node* fx = anim->FindPath("texiao01/Fx")) a.fx = host::Ref<host::ParticlePlayer>(*fx);
  }
  store[side] = a;
  return a;
}

std::optional<BattleScene::ArtifactFigure> BattleScene::GetAttackDrag(int side) {
  return Artifact(side, "GetAttackDrag", "drag", state_->drags, "drags");
}
std::optional<BattleScene::ArtifactFigure> BattleScene::GetAttackAngel(int side) {
  return Artifact(side, "GetAttackAngel", "angel", state_->angels, "angels");
}
std::optional<BattleScene::ArtifactFigure> BattleScene::GetAttackSword(int side) {
  return Artifact(side, "GetAttackSword", "sword", state_->swords, "swords");
}

// ---- numbers ----

std::string BattleScene::GetValDes(std::optional<int64_t> value) {
  if (!value) {
    error(host.log, "BattleScene.GetValDes error, val is nil");
    return "";
  }
  return ValDes(*value);
}

int64_t BattleScene::GetLeftBlood() const { return state_->report ? state_->report->LivingTotal(1) : 0; }
int64_t BattleScene::GetRightBlood() const { return state_->report ? state_->report->LivingTotal(2) : 0; }

// ---- placing ----

host::Vec3 BattleScene::GetLeftPos(int index, host::Node& markers) const {
  host::Node* c = markers.GetChild(static_cast<std::size_t>(index));
  return c ? c->localPosition : host::Vec3{};
}

host::Vec3 BattleScene::GetRightPos(int index, host::Node& markers) const {
  host::Node* c = markers.GetChild(static_cast<std::size_t>(index + 6));
  return c ? c->localPosition : host::Vec3{};
}

BattleScene::Figure* BattleScene::HeroFigure(int side, int slot) {
  if ((side != 1 && side != 2) || slot < 1 || slot > 6) return nullptr;
  return &state_->heroes[side - 1][slot - 1];
}
BattleScene::Figure* BattleScene::HolyFigure(int side) {
  return side == 1 || side == 2 ? &state_->holies[side - 1] : nullptr;
}
BattleScene::Figure* BattleScene::LegendFigure(int side) {
  return side == 1 || side == 2 ? &state_->legends[side - 1] : nullptr;
}

void BattleScene::InitLeftHerosPos(BattleType type) { PlaceSide(1, type); }
void BattleScene::InitRightHerosPos(BattleType type) { PlaceSide(2, type); }

void BattleScene::PlaceSide(int side, BattleType type) {
  BattleRecord* report = Report();
  if (!report) {
    error(host.log, "InitHerosPos error, no report");
    return;
  }
  host::Node* markers = Node(type == BattleType::SceneBattle ? "scenePos" : "playerPos");
  if (!markers) return;
  const ParserBattleRows rows(client.Get<Parser>());
  for (FightRole& role : side == 1 ? report->left : report->right) {
    if (!role.id) continue;
    auto look = role.GetAssetIdAndQuality(host.log, rows);
    if (!look) continue;
    host::Node* fig =
        GetHeroFromCache(look->modelId, look->quality, role.IsArmed(), role.GetWing(), side == 1);
    InitFigure(role, fig, *markers, true);
  }
  if (type == BattleType::SceneBattle) return;
  HolyRole& holy = report->relics[side - 1];
  if (holy.id) InitHoly(holy, GetHolyFromCache(holy.id), true);
  LegendRole& legend = report->legends[side - 1];
  if (legend.id) InitLegend(legend, GetLegendHeroFromCache(legend.id), true);
}

// ---- the figures ----

bool BattleScene::InitFigure(FightRole& role, host::Node* figure, host::Node& markers, bool listen) {
  if (!role.oldid) {
    error(host.log, "FightRole:Init error, 不存在具體角色");
    return false;
  }
  if (!figure) {
    error(host.log, "FightRole:Init error, tr is nil");
    return false;
  }
  Figure& f = *HeroFigure(role.side, role.index);
  if (f.tr) {
    error(host.log, "FightRole:Init error, self.tr exist");
    return false;
  }
  const bool flip = role.side == 2;
  host::Node* parent = Node(role.side == 1 ? "left" : "right");
  if (parent) figure->SetParent(*parent);
  figure->localScale = {1, 1, 1};
  figure->localPosition =
      role.side == 1 ? GetLeftPos(role.index - 1, markers) : GetRightPos(role.index - 1, markers);
  f = Figure{};
  f.tr = host::NodeRef(*figure);
  f.originPos = figure->localPosition;
  if (host::Node* m = figure->FindChild("m")) {
    f.m = host::Ref<host::SkeletalAnimator>(*m);
    f.mp = host::Ref<host::ParticlePlayer>(*m);
  }
  if (f.m) {
    f.m->flipX = flip;
    f.m->Play("idle_1", true);
    f.m->sortingLayer = "Default";
    f.m->sortingOrder = 5;
    if (listen) f.m->listener = [this](host::SkeletalAnimator& src, int v) { OnAttack(src, v); };
  }
  if (f.mp) f.mp->Play();
  if (host::Node* back = figure->FindChild("back")) {
    if (host::Node* bm = back->FindChild("m")) f.back = host::Ref<host::SkeletalAnimator>(*bm);
    f.backp = host::Ref<host::ParticlePlayer>(*back);
    if (f.back) {
      f.back->flipX = flip;
      f.back->sortingLayer = "Default";
      f.back->sortingOrder = 3;
    }
    if (f.backp) f.backp->Play();
  }
  if (host::Node* extra = figure->FindChild("ExtraNode")) {
    extra->SetActive(true);
    if (auto* a = AnimOf(extra->GetChild(0))) {
      f.extra = host::Ref<host::SkeletalAnimator>(a->node());
      a->flipX = flip;
      a->Play("idle_1", true);
      a->sortingLayer = "Default";
      a->sortingOrder = 15;
    }
  }
  if (host::Node* holder = figure->FindChild("WingNode")) {
    holder->SetActive(true);
    if (auto* a = AnimOf(holder->GetChild(0))) {
      f.wing = host::Ref<host::SkeletalAnimator>(a->node());
      f.wingp = host::Ref<host::ParticlePlayer>(a->node());
      a->flipX = flip;
      a->Play("idle_1", true);
      a->sortingLayer = "Default";
      a->sortingOrder = 1;
      if (f.wingp) f.wingp->Play();
    }
  }
  return true;
}

namespace {
bool InitSmall(host::LogSink& log, const char* who, std::optional<int64_t> id, host::Node* figure,
               BattleScene::Figure& f, host::Node* parent, int side) {
  if (!id) {
    client::error(log, std::string(who) + ":Init error, self.id is nil");
    return false;
  }
  if (!figure) {
    client::error(log, std::string(who) + ":Init error, tr is nil");
    return false;
  }
  if (f.tr) {
    client::error(log, std::string(who) + ":Init error, 實體已存在" +
                           (std::string_view(who) == "LegendRole" ? ", id:" + host::FormatNumber(*id) : ""));
    return false;
  }
  if (parent) figure->SetParent(*parent);
  figure->localScale = {1, 1, 1};
  figure->localPosition = {};
  f = BattleScene::Figure{};
  f.tr = host::NodeRef(*figure);
  if (auto* a = AnimOf(figure)) {
    f.m = host::Ref<host::SkeletalAnimator>(a->node());
    a->flipX = side == 2;
    a->sortingLayer = "Default";
    a->Play("idle_1", true);
  }
  return true;
}
}  // namespace

bool BattleScene::InitHoly(HolyRole& role, host::Node* figure, bool listen) {
  Figure* f = HolyFigure(role.side);
  if (!f) return false;
  if (!InitSmall(host.log, "HolyRole", role.id, figure, *f,
                 Node(role.side == 1 ? "leftbottom" : "rightbottom"), role.side))
    return false;
  if (listen && f->m) f->m->listener = [this](host::SkeletalAnimator& src, int v) { OnAttack(src, v); };
  return true;
}

bool BattleScene::InitLegend(LegendRole& role, host::Node* figure, bool listen) {
  Figure* f = LegendFigure(role.side);
  if (!f) return false;
  if (!InitSmall(host.log, "LegendRole", role.id, figure, *f, Node(role.side == 1 ? "leftup" : "rightup"),
                 role.side))
    return false;
  if (listen && f->m) f->m->listener = [this](host::SkeletalAnimator& src, int v) { OnAttack(src, v); };
  return true;
}

void BattleScene::Reset() {
  ++generation_;
  BattleRecord* report = Report();
  if (!report) return;
  for (auto* side : {&report->left, &report->right})
    for (FightRole& role : *side) ResetRole(role);
  for (int side = 1; side <= 2; ++side) {
    if (report->relics[side - 1].id)
      if (Figure* f = HolyFigure(side); f && f->tr) {
        f->tr->SetActive(true);
        if (f->m) f->m->Play("idle_1", true);
      }
    if (report->legends[side - 1].id)
      if (Figure* f = LegendFigure(side); f && f->m) f->m->Play("idle_1", true);
  }
  for (ActionRecord& a : report->actions) a.order = 0;
}

void BattleScene::ResetRole(FightRole& role) {
  if (!role.oldid) return;
  role.Reset();
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  host::Node& tr = *f->tr;
  tr.SetActive(true);
  host.tween.Kill(tr);
  tr.localPosition = f->originPos;
  for (const auto& c : tr.children())
    if (!IsModelPart(c->name)) c->SetActive(false);
  if (f->m) {
    host.tween.Kill(f->m->node());
    f->m->speed = 1;
    f->m->sortingLayer = "Default";
    f->m->sortingOrder = 5;
    f->m->alpha = 1;
    f->m->Play("idle_1", true);
  }
  if (f->back) {
    host.tween.Kill(f->back->node());
    f->back->speed = 1;
    f->back->sortingLayer = "Default";
    f->back->sortingOrder = 3;
    f->back->alpha = 1;
  }
  for (auto* p : {f->mp.get(), f->backp.get(), f->wingp.get()})
    if (p) {
      p->sortingLayer = "Default";
      p->Play();
    }
  if (host::Node* extra = tr.FindChild("ExtraNode")) extra->SetActive(true);
  if (f->extra) {
    f->extra->sortingLayer = "Default";
    f->extra->sortingOrder = 15;
    f->extra->Play("idle_1", true);
  }
  if (host::Node* holder = tr.FindChild("WingNode")) holder->SetActive(true);
  if (f->wing) {
    f->wing->sortingLayer = "Default";
    f->wing->sortingOrder = 1;
    f->wing->Play("idle_1", true);
  }
}

void BattleScene::CancelBuffs(FightRole& role) {
  if (!role.oldid) {
    error(host.log, "FightRole:CancelBuffs error, 不存在的角色不應該出現取消buff情況");
    return;
  }
  role.buffs.clear();
  if (Figure* f = HeroFigure(role.side, role.index); f && f->tr)
    for (const auto& c : f->tr->children())
      if (!IsModelPart(c->name)) c->SetActive(false);
}

void BattleScene::Dead(FightRole& role, std::function<void()> callback) {
  if (!role.oldid) {
    error(host.log, "FightRole:Dead error, 不存在的角色不應該出現死亡情況");
    return;
  }
  role.Die();
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  if (!f->m) {
    error(host.log, "FightRole.Dead Exception, mTr is nil");
    return;
  }
  const uint64_t gen = generation_;
  const int side = role.side, slot = role.index;
  host.tween.FadeTo(f->m->node(), 0, 1.5,
                    host::TweenOptions{.onComplete =
                                           [this, gen, side, slot, callback] {
                                             if (gen != generation_ || !state_->active) return;
                                             BattleRecord* r = Report();
                                             Figure* fig = HeroFigure(side, slot);
                                             if (!r || !fig || !fig->tr) return;
                                             CancelBuffs(*r->Unit(side, slot - 1));
                                             if (callback) callback();
                                           },
                                       .owner = &state_->life});
  if (f->back) host.tween.FadeTo(f->back->node(), 0, 1.5, host::TweenOptions{.owner = &state_->life});
  if (f->mp) f->mp->Stop();
  if (f->backp) f->backp->Stop();
  for (const char* holder : {"ExtraNode", "WingNode"})
    if (host::Node* h = f->tr->FindChild(holder)) h->SetActive(false);
}

void BattleScene::Reborn(FightRole& role) {
  if (!role.oldid) {
    error(host.log, "FightRole:Reborn error, 不存在的角色不應該出現復活情況");
    return;
  }
  if (role.id || role.life > 0) {
    error(host.log, "尚存活的角色不應該出現復活情況，side:" + Num(role.side) + ", index:" + Num(role.index) +
                        ", name:" + role.name);
    return;
  }
  role.Revive();
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  const bool flip = role.side == 2;
  for (auto* a : {f->m.get(), f->back.get()}) {
    if (!a) continue;
    host.tween.Kill(a->node());
    a->speed = 1;
    a->sortingLayer = "Default";
    a->sortingOrder = a == f->m.get() ? 5 : 3;
    a->flipX = flip;
    if (a == f->m.get()) a->Play("idle_1", true);
    host.tween.FadeTo(a->node(), 1, 1.5, host::TweenOptions{.owner = &state_->life});
  }
  for (auto* p : {f->mp.get(), f->backp.get(), f->wingp.get()})
    if (p) {
      p->sortingLayer = "Default";
      p->Play();
    }
  for (const char* holder : {"ExtraNode", "WingNode"})
    if (host::Node* h = f->tr->FindChild(holder)) h->SetActive(true);
}

void BattleScene::Petrifaction(FightRole& role) {
  if (!role.oldid) {
    error(host.log, "FightRole:Petrifaction error, 不存在的角色不應該出現石化情況");
    return;
  }
  if (Figure* f = HeroFigure(role.side, role.index)) {
    if (f->m) f->m->speed = 0;
    if (f->back) f->back->speed = 0;
  }
}

void BattleScene::PetrifactionRestore(FightRole& role) {
  if (!role.oldid) {
    error(host.log, "FightRole:PetrifactionRestore error, 不存在的角色不應該出現石化恢復情況");
    return;
  }
  if (Figure* f = HeroFigure(role.side, role.index)) {
    if (f->m) f->m->speed = 1;
    if (f->back) f->back->speed = 1;
  }
}

void BattleScene::SetRoleSortingLayer(FightRole& role, std::string_view layer) {
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  const std::string l(layer);
  for (auto* a : {f->m.get(), f->back.get(), f->extra.get(), f->wing.get()})
    if (a) a->sortingLayer = l;
  for (auto* p : {f->mp.get(), f->backp.get(), f->wingp.get()})
    if (p) p->sortingLayer = l;
  for (const auto& [key, count] : role.buffs) {
    if (count <= 0) continue;
    host::Node* child = f->tr->FindChild(key);
    host::SkeletalAnimator* a = AnimOf(child);
    host::ParticlePlayer* p = child ? child->Get<host::ParticlePlayer>() : nullptr;
    if (a)
      a->sortingLayer = l;
    else if (p)
      p->sortingLayer = l;
    else
      error(host.log, "FightRole:SetRoleSortingLayer error,buff is nil,name:" + role.name + " k:" + key +
                          " v:" + Num(count));
  }
}

void BattleScene::SetActionSortingLayer(const ActionRecord& action, std::string_view layer) {
  BattleRecord* r = Report();
  if (!r) return;
  if (FightRole* actor = r->Unit(action.side, action.index)) SetRoleSortingLayer(*actor, layer);
  for (const EffectRecord& e : action.effs)
    if (FightRole* u = r->Unit(e.side, e.index)) SetRoleSortingLayer(*u, layer);
}

void BattleScene::OnAttack(host::SkeletalAnimator& source, int value) {
  if (attackHandler) {
    attackHandler(source, value);
    return;
  }
  OnAttack(value);
}

// ---- what entries show ----

host::Node* BattleScene::EffectOn(host::Node& figure, std::string_view name, bool& made) {
  made = false;
  if (host::Node* child = figure.FindChild(name)) return child;
  host::Prefab p = GetEffectPrefab(name);
  if (!p) return nullptr;
  host::Node* n = host.scene.Instantiate(p, &figure);
  if (!n) return nullptr;
  n->name = std::string(name);
  n->localPosition = {};
  n->localScale = {1, 1, 1};
  made = true;
  return n;
}

void BattleScene::PlayThenIdle(host::SkeletalAnimator& a, std::string_view clip) {
  const uint64_t gen = generation_;
  host::Ref<host::SkeletalAnimator> ref(a.node());
  a.Play(clip, false, [this, gen, ref] {
    if (gen == generation_ && state_->active && ref) ref->Play("idle_1", true);
  });
}

void BattleScene::ShowBuff(FightRole& role, const BuffKind& buff, bool closeUp) {
  const uint64_t gen = generation_;
  const int side = role.side, slot = role.index;
  const BuffKind* kind = &buff;
  host.tween.DelayedCall(
      0.8,
      [this, gen, side, slot, kind, closeUp] {
        if (gen != generation_ || !state_->active) return;
        BattleRecord* r = Report();
        Figure* f = HeroFigure(side, slot);
        if (!r || !f || !f->tr) return;
        FightRole& u = *r->Unit(side, slot - 1);
        const std::string key(kind->key);
        // A buff taken off again before it showed stays hidden.
        if (!u.id || !u.buffs.count(key) || u.buffs.at(key) <= 0) return;
        if (kind->kind == 303) Petrifaction(u);
        bool made = false;
        host::Node* ef = EffectOn(*f->tr, key, made);
        if (!ef) {
          error(host.log, "error,ef is nil,buff:" + key);
          return;
        }
        if (kind->skeletal) {
          host::SkeletalAnimator* a = AnimOf(ef);
          if (!a) {
            error(host.log, "error,pctr is nil,buff:" + key);
            return;
          }
          if (made) a->flipX = side == 1;
          if (closeUp) state_->rememberedAnims.emplace_back(a->node());
          ef->SetActive(true);
          if (kind->intro)
            PlayThenIdle(*a, "idle_2");
          else
            a->Play("idle_1", true);
        } else {
          ef->localEulerAngles = side == 1 ? host::Vec3{} : host::Vec3{90, 180, 0};
          auto* p = ef->Get<host::ParticlePlayer>();
          if (!p) {
            error(host.log, "error,pctr is nil,buff:" + key);
            return;
          }
          if (closeUp) state_->remembered.emplace_back(*ef);
          ef->SetActive(true);
          p->Play();
        }
      },
      host::TweenOptions{.owner = &state_->life});
}

void BattleScene::HideBuff(FightRole& role, const BuffKind& buff, bool closeUp) {
  if (buff.kind == 303) PetrifactionRestore(role);
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  host::Node* child = f->tr->FindChild(buff.key);
  if (!child) return;
  if (auto* p = child->Get<host::ParticlePlayer>()) {
    p->Stop();
    if (closeUp) p->sortingLayer = "Default";
  }
  if (auto* a = AnimOf(child); a && closeUp) a->sortingLayer = "Default";
  child->SetActive(false);
}

void BattleScene::ShowShortEffect(FightRole& role, std::string_view key, bool closeUp) {
  Figure* f = HeroFigure(role.side, role.index);
  if (!f || !f->tr) return;
  bool made = false;
  host::Node* ef = EffectOn(*f->tr, key, made);
  if (!ef) {
    error(host.log, "error, ef is nil, buff:" + std::string(key));
    return;
  }
  host::SkeletalAnimator* a = AnimOf(ef);
  if (!a) {
    if (auto* p = ef->Get<host::ParticlePlayer>()) {
      ef->localEulerAngles = role.side == 1 ? host::Vec3{} : host::Vec3{90, 180, 0};
      if (closeUp) state_->remembered.emplace_back(*ef);
      ef->SetActive(true);
      p->Play();
      return;
    }
    error(host.log, "error, pctr is nil,buff:" + std::string(key));
    return;
  }
  if (made) a->flipX = role.side == 1;
  if (closeUp) state_->rememberedAnims.emplace_back(a->node());
  ef->SetActive(true);
  const uint64_t gen = generation_;
  host::NodeRef node(*ef);
  a->Play("idle_1", false, [this, gen, node] {
    if (gen == generation_ && state_->active && node) node->SetActive(false);
  });
}

// Turns the cues of the records into what the figures show, and the events into the hub's.
class BattleScene::Shower final : public EffectListener {
public:
  Shower(BattleScene& s, bool closeUp) : s_(s), closeUp_(closeUp) {}
  void HeroBlood(int side, int slot, double share) override {
    s_.host.hub.Broadcast(HeroBloodEvent{side, slot, share});
  }
  void HeroDead(int side, int slot) override { s_.host.hub.Broadcast(HeroDeadEvent{side, slot}); }
  void HeroReborn(int side, int slot, double share, int64_t anger) override {
    s_.host.hub.Broadcast(HeroRebornEvent{side, slot, share, anger});
  }
  void SetHeroAnger(int side, int slot, int64_t anger) override {
    s_.host.hub.Broadcast(SetHeroAngerEvent{side, slot, anger});
  }
  void FloatTip(int side, int slot, std::string_view style, const std::string& text) override {
    s_.host.hub.Broadcast(BattleFloatTipEvent{side, slot, std::string(style), text});
  }
  void BuffShown(FightRole& unit, const BuffKind& buff) override { s_.ShowBuff(unit, buff, closeUp_); }
  void BuffHidden(FightRole& unit, const BuffKind& buff) override { s_.HideBuff(unit, buff, closeUp_); }
  void ShortEffect(FightRole& unit, std::string_view key) override {
    s_.ShowShortEffect(unit, key, closeUp_);
  }
  void Punch(FightRole& unit) override {
    if (Figure* f = s_.HeroFigure(unit.side, unit.index); f && f->m) s_.PlayThenIdle(*f->m, "punch_1");
  }
  void Died(FightRole& unit) override { s_.Dead(unit); }
  void Revived(FightRole& unit) override {
    // The record has revived: show the figure coming back, then the revival's effect.
    const auto id = unit.id;
    const int64_t life = unit.life, anger = unit.anger;
    unit.id.reset();
    unit.life = 0;
    s_.Reborn(unit);
    unit.id = id;
    unit.life = life;
    unit.anger = anger;
    s_.ShowShortEffect(unit, "tianshifuhuo", closeUp_);
  }
  void Sound(std::string_view name) override { s_.host.audio.PlayEffect(std::string(name)); }

private:
  BattleScene& s_;
  bool closeUp_;
};

void BattleScene::ApplyOrderEntries(ActionRecord& action, int actionCounter, bool closeUp) {
  BattleRecord* r = Report();
  if (!r) return;
  Shower shower(*this, closeUp);
  ApplyOrderEffects(*r, action, action.order, actionCounter, host.log, shower);
}

}  // namespace client
