// The battle stage: the scene object with its anchors and background, the pools and caches of the
// models, the figures of a report's records, and what entries show on them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/Module.h"
#include "client/common/define.h"
#include "client/records/BattleEffects.h"
#include "client/records/BattleRecord.h"
#include "host/core/Coroutine.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Animation.h"

namespace client {

class BattleScene : public Module {
public:
  explicit BattleScene(Client& c);
  ~BattleScene() override;

  // The figure of a FightRole, HolyRole or LegendRole: the placed model and the handles into it.
  struct Figure {
    host::NodeRef tr;
    host::Vec3 originPos;
    host::Ref<host::SkeletalAnimator> m, back, extra, wing;
    host::Ref<host::ParticlePlayer> mp, backp, wingp;
  };
  struct ArtifactFigure {
    host::NodeRef object;
    host::Ref<host::SkeletalAnimator> anim;
    host::Ref<host::ParticlePlayer> fx;  // the dragon's attack effect
  };

  // ---- the stage ----
  // Finds or makes the stage under the object tagged "BattleScene"; sets the active flag and listens
  // to "Network_Connect". Null when the scene has no tagged object or the prefab cannot be loaded.
  host::Node* LoadBattleScene();
  void InitVariables(host::Node& stage);
  void UnloadBattleScene();
  void SetBackground(int n);
  bool active() const { return state_->active; }
  bool connectStatus() const { return state_->connectStatus; }
  // Bumped by every reset, parking and unload: delayed work of an older generation is dropped.
  uint64_t generation() const { return generation_; }
  void BumpGeneration() { ++generation_; }
  // What the playback starts while the stage is loaded (coroutines, delayed calls) is owned here and
  // ends with the unload.
  const host::Lifetime& StateLife() const { return state_->life; }
  host::Node* Stage() const { return state_->stage.get(); }
  host::Node* Node(std::string_view name) const;  // a node of the stage table ("left", "pool", ...)

  // The report of the running battle (the playback holds it here from its start to the unload).
  void HoldReport(BattleRecord report, BattleType type, std::function<void()> onEnd = {});
  BattleRecord* Report() { return state_->report ? &*state_->report : nullptr; }
  std::optional<BattleType> Type() const { return state_->type; }

  // ---- placing ----
  void InitLeftHerosPos(BattleType type);
  void InitRightHerosPos(BattleType type);
  host::Vec3 GetLeftPos(int index, host::Node& markers) const;
  host::Vec3 GetRightPos(int index, host::Node& markers) const;
  // The figure of a record: side 1 or 2, slot 1 to 6; relic and legend by side.
  Figure* HeroFigure(int side, int slot);
  Figure* HolyFigure(int side);
  Figure* LegendFigure(int side);

  // ---- pools and caches ----
  host::Prefab GetHeroPrefab(std::optional<int64_t> id, std::optional<int64_t> quality = {});
  host::Node* GetHeroFromCache(std::optional<int64_t> id, std::optional<int64_t> quality, bool armed,
                               int64_t wing, bool left);
  bool PutHeroToCache(host::Node* node);
  host::Prefab GetHolyPrefab(int64_t id);
  host::Node* GetHolyFromCache(std::optional<int64_t> id);
  bool PutHolyToCache(host::Node* node, bool dropListener);
  host::Prefab GetLegendHeroPrefab(int64_t id);
  host::Node* GetLegendHeroFromCache(std::optional<int64_t> id);
  bool PutLegendHeroToCache(host::Node* node);
  host::Prefab GetWingPrefab(int64_t id);
  host::Node* GetWingFromCache(std::optional<int64_t> id);
  bool PutWingToCache(host::Node* node);
  host::Prefab GetEffectPrefab(std::string_view name);
  std::optional<ArtifactFigure> GetAttackDrag(int side);
  std::optional<ArtifactFigure> GetAttackAngel(int side);
  std::optional<ArtifactFigure> GetAttackSword(int side);

  // ---- numbers ----
  std::string GetValDes(std::optional<int64_t> value);
  int64_t GetLeftBlood() const;
  int64_t GetRightBlood() const;

  // ---- the figures of the records ----
  bool InitFigure(FightRole& role, host::Node* figure, host::Node& markers, bool listen);
  bool InitHoly(HolyRole& role, host::Node* figure, bool listen);
  bool InitLegend(LegendRole& role, host::Node* figure, bool listen);
  // Back to the start: every FightRole, relic and legend of the report, records and figures.
  void Reset();
  void ResetRole(FightRole& role);
  void CancelBuffs(FightRole& role);
  void Dead(FightRole& role, std::function<void()> callback = {});
  void Reborn(FightRole& role);
  void Petrifaction(FightRole& role);
  void PetrifactionRestore(FightRole& role);
  void SetRoleSortingLayer(FightRole& role, std::string_view layer);
  void SetActionSortingLayer(const ActionRecord& action, std::string_view layer);

  // Applies the entries of the action's current `order` with what they show on the figures.
  // `closeUp` gathers the effect players shown, for the close-up's layer changes.
  void ApplyOrderEntries(ActionRecord& action, int actionCounter, bool closeUp);
  std::vector<host::Ref<host::ParticlePlayer>>& RememberedPlayers() { return state_->remembered; }
  std::vector<host::Ref<host::SkeletalAnimator>>& RememberedAnimators() { return state_->rememberedAnims; }

  // The animation events of every figure come here: value 1 is the hit, above 100 a sound cue.
  // A handler set here takes them in place of the playback (stage tests).
  void OnAttack(host::SkeletalAnimator& source, int value);
  void OnAttack(int value);
  std::function<void(host::SkeletalAnimator&, int)> attackHandler;

  // ---- playback ----
  // Builds the report of a fight reply and plays it; false (with an error line) when the reply holds
  // no report that can be read.
  bool RequestBattle(const host::Json& reply, BattleType type, std::function<void()> onEnd = {},
                     std::optional<int> background = {});
  void InvokeBattle();
  // Ends the playback after the order being played; the result follows at once.
  void SkipBattle();
  void OnOKReplayBattle();
  void FinishBattle();
  // Leaving the battle player: the unload with the report's awards.
  void OnOKExitBattle();
  // The idle stage's use: load the stage with the walking line-up; unload it again.
  void EnterFromScene();
  void ExitFromScene();
  // Places the player's battle positions walking on "scenetr" and raises "Init_Scene_Heros".
  void InitSceneHeros();
  bool skipped() const { return state_->skip; }
  bool hitDone() const { return state_->hitDone; }
  int actionCounter() const { return state_->actionCounter; }
  bool playing() const { return state_->running; }
  // Told of the report's awards once they are in the player state.
  std::function<void(const std::vector<AwardEntry>&)> collectAwards;

  // The decoding buffers the playback's reports are read with.
  protocol::BattleDecoder& Decoder() { return decoder_; }

  // Models instantiated since the process started (pooled figures are not counted again).
  int instantiated() const { return instantiated_; }

private:
  struct Cached {
    std::string bundle;
    host::Prefab prefab;
  };
  // All the module's state: replaced at the unload, ending every delayed call and listener it owns.
  struct State {
    host::Lifetime life;
    bool active = false;
    bool connectStatus = false;
    int shareLoads = 0;
    host::NodeRef stage;
    std::map<std::string, host::NodeRef, std::less<>> nodes;
    host::Ref<host::BackgroundMover> mover;
    std::array<host::NodeRef, 5> topBg, bottomBg;
    std::map<std::string, std::vector<host::NodeRef>, std::less<>> pool;
    std::map<std::string, Cached, std::less<>> models, effects;
    std::map<int, ArtifactFigure> drags, angels, swords;
    std::optional<BattleRecord> report;
    std::optional<BattleType> type;
    std::function<void()> onEnd;
    std::array<std::array<Figure, 6>, 2> heroes;
    std::array<Figure, 2> holies, legends;
    std::vector<host::Ref<host::ParticlePlayer>> remembered;
    std::vector<host::Ref<host::SkeletalAnimator>> rememberedAnims;
    // playback
    bool hitDone = true, hitStarted = false, skip = false, sound = true, running = false;
    int64_t round = 0;
    int actionCounter = 0;
    bool closeUp = false;
  };
  class Shower;

  host::Prefab LoadModel(const std::string& key, const std::string& bundle, const std::string& asset);
  host::Node* TakeParked(std::string_view name);
  host::Node* Instantiate(const host::Prefab& prefab, std::string_view name);
  void Park(host::Node& node);
  std::optional<ArtifactFigure> Artifact(int side, const char* what, const char* kind,
                                         std::map<int, ArtifactFigure>& store, std::string_view group);
  void PlaceSide(int side, BattleType type);
  // An effect child of the figure by its name, made when missing; null when there is no such effect.
  host::Node* EffectOn(host::Node& figure, std::string_view name, bool& made);
  // "idle_1" looping after a clip once, while the stage is active and the generation holds.
  void PlayThenIdle(host::SkeletalAnimator& a, std::string_view clip);
  void ShowBuff(FightRole& role, const BuffKind& buff, bool closeUp);
  void HideBuff(FightRole& role, const BuffKind& buff, bool closeUp);
  void ShowShortEffect(FightRole& role, std::string_view key, bool closeUp);

  bool Alive(uint64_t gen) const { return gen == generation_ && state_->active; }
  host::Coroutine RunningBattle(uint64_t gen);
  host::Coroutine OnHit(uint64_t gen, int actionCounter, int order);
  // Stages an order up to its acting clip; returns the clip's length (0 when there is none) and
  // whether the order's hit is raised by a clip at all.
  struct Staged {
    double clipLength = 0;
    bool waitsForClip = false;
  };
  Staged StageActing(ActionRecord& action, int order, int kind, int mode, BattleRecord::Attacker& actor);
  Staged StageHero(ActionRecord& action, int order, int mode, FightRole& hero);
  // A melee hero's run to the row of the first unit it strikes.
  void RunToTarget(ActionRecord& action, int order, const FightRole& hero, Figure& f);
  Staged StageHolyOrLegend(ActionRecord& action, int order, int kind);
  Staged StageArtifact(ActionRecord& action);
  // The struck unit's figure on the other side of `side`, while the unit lives; null otherwise.
  Figure* StandingTarget(int side, const EffectRecord& e);
  // A bullet from the hero's source bone to each struck unit that stands.
  void FireBullets(const ActionRecord& action, int counter, int side, Figure& heroFig,
                   const std::string& bullet, const std::vector<EffectRecord>& struck);
  void StrikeTargets(int side, const std::vector<EffectRecord>& struck, const std::string& hit,
                     int64_t hitMode, bool closeUp);
  // The legend's blast at the centre of the side it strikes.
  void PlayLegendBlast(int side);
  // The close-up's layers back to their places once it has played.
  void EndCloseUpLater(int counter, int attackMode);
  void PlayAttackEffect(ActionRecord& action, int order, Figure& f, const std::string& name);
  void ShowOnce(host::Node& target, const std::string& name, int side, bool closeUp);

  std::unique_ptr<State> state_;
  protocol::BattleDecoder decoder_;
  uint64_t generation_ = 1;
  int instantiated_ = 0;
};

}  // namespace client
