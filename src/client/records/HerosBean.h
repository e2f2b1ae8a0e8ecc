// The line-up: six battle positions, six assists, position upgrades, the statue, outfits, engraving,
// artifacts and relics; and the recomputation of the heroes' attributes after every change.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "client/records/ArtifactBean.h"
#include "client/records/HeroAttr.h"
#include "client/records/HeroBean.h"
#include "client/records/HolyBean.h"
#include "client/records/SkinsBean.h"
#include "host/core/JsonFwd.h"

namespace client {

class RecordRows;
class CountSource;

// The lord's level, which decides whether a swap recomputes.
class LordLevelSource {
public:
  virtual ~LordLevelSource() = default;
  virtual int64_t GetLordLevel() const = 0;
};

// Everything the line-up reads besides its own fields; all of it outlives the record.
struct LineupContext {
  const RecordRows& tables;
  const RecordRows& rows;
  const CountSource& counts;
  const LordLevelSource& lord;
  host::LogSink& log;
  // The keys of the `Artifact` table: the record holds one artifact for each, owned or not.
  std::vector<int64_t> artifactKeys;
};

// Keeps references to its context, so it is replaced by building a new one in place (a login reply
// replaces the whole record), never assigned.
class HerosBean {
public:
  static constexpr std::size_t kPositions = 6;
  static constexpr int64_t kFormationStrong = 60;  // lord level from which swaps recompute
  static constexpr int64_t kMaxChain = 23;

  // From the login reply's "heros" object; ends with `RebuildAllHeros`.
  static HerosBean New(const host::Json& wire, const LineupContext& ctx);

  // Battle heroes in two passes (every first stage before any second stage), then the assists.
  void RebuildAllHeros();
  // The one hero at the position, with the line-up in view; false when the position is empty.
  bool RebuildHero(int64_t pos);

  // Steps 2 to 6 of every battle hero's second stage, gathered again after `RebuildAllHeros` began or
  // `LineupChanged` was called.
  const LineupBonuses& Bonuses() const;
  // After a direct change of any field outside the operations (heroes, gear, statue, outfits, artifacts,
  // relics, engraving): the next recompute gathers everything again.
  void LineupChanged() {
    bonusesStale_ = true;
    ++version_;
  }

  // Queries.
  std::pair<int64_t, int64_t> GetChain() const { return {chain, chainattr}; }
  const std::vector<int64_t>& GetLineups() const { return lineups; }
  int64_t Getins() const { return ins; }
  const std::vector<HeroBean>& GetHeros() const { return heros; }
  const std::vector<HeroBean>& GetAssists() const { return assists; }
  const HeroBean* GetLord() const;
  const HeroBean* GetHero(int64_t hid) const;
  const HeroBean* GetHero(std::string_view hid) const;
  const HeroBean* GetAssist(int64_t hid) const;
  const HeroBean* GetHeroById(int64_t id) const;
  const HeroBean* GetHeroByPos(int64_t pos) const;
  int64_t GetTotalBattlePower() const;
  const SkinEntry* GetSkin(int64_t id) const;
  const IdMap<SkinEntry>& GetSkins() const { return skins.skins; }
  const SkinSuit* GetSkinsuit(int64_t key) const { return skins.GetSkinsuit(key); }
  const std::map<int64_t, double>& GetSkinsuitAttrs() const { return skins.GetSkinsuitAttrs(); }
  // The key as a number or as numeric text; anything else writes its line and gives nothing.
  const ArtifactBean* GetArtifact(const host::Json& key) const;
  const ArtifactBean* GetArtifact(int64_t key) const;
  const std::map<int64_t, ArtifactBean>& GetArtifacts() const { return artifacts; }
  // The level of an owned outfit, 0 for one the collection does not hold.
  int64_t SkinLevel(int64_t id) const;

  // Mutating operations; positions and slots are 1 to 6.
  bool ModifyLord(const host::Json* wireHero);
  bool LineUp(int64_t pos, int64_t n = 1);
  bool SwapHero(int64_t a, int64_t b);
  std::optional<HeroBean> AddHero(const HeroBean& hero, int64_t pos,
                                  const std::optional<std::array<int64_t, 4>>& starterEids);
  std::optional<HeroBean> AddAssist(const HeroBean& hero, int64_t slot);
  std::optional<HeroBean> UnloadAssist(int64_t slot);
  void HeroLevelUp(int64_t pos, int64_t n = 1);
  void HeroGradeUp(int64_t pos, int64_t n = 1);
  void HeroFateUp(int64_t pos, int64_t n, int64_t fateExp, int64_t fateCost);
  void HeroGiftUp(int64_t pos, int64_t n = 1);
  void HeroInlayFuWen(int64_t pos, int64_t hole, int64_t rune);
  void HeroEquipLevelUp(int64_t pos, int64_t slot, int64_t n = 1, std::optional<int64_t> fee = std::nullopt);
  void HeroEquipGradeUp(int64_t pos, int64_t slot, int64_t n = 1);
  void HeroEquipAwakeUp(int64_t pos, int64_t slot, int64_t levels, int64_t exp);
  std::optional<EquipBean> HeroUnLoadEquip(int64_t pos, int64_t slot);
  std::optional<EquipBean> HeroWearEquip(int64_t pos, const EquipBean& piece);
  std::optional<WingBean> HeroInstallWing(int64_t pos, const WingBean& wing);
  std::optional<WingBean> HeroUninstallWing(int64_t pos);
  bool HeroWingLevelUp(int64_t pos, int64_t n = 1);
  bool HeroWingStarUp(int64_t pos, int64_t n = 1);
  bool HeroWingCastUp(int64_t pos, int64_t n = 1);
  bool HeroWingGrowUp(int64_t pos, int64_t n = 1);
  std::pair<bool, std::optional<int64_t>> HeroWingInlayRuby(int64_t pos, int64_t hole, int64_t ruby);
  std::pair<bool, std::optional<int64_t>> HeroWingFetchRuby(int64_t pos, int64_t hole);
  bool ChainLevelUp(bool lordPromoted);
  bool InscriptionUp(int64_t n = 1);
  bool ChangeSkin(int64_t id);
  const SkinEntry* AddNewSkin(int64_t id);
  const SkinEntry* SkinLevelUp(int64_t id, int64_t n = 1);
  const SkinEntry* SkinRecast(int64_t id);
  void RebuildArtifactsStatus();
  // Whether the count of `id` can have changed an artifact's or a part's flag: one of the comparisons of
  // the last RebuildArtifactsStatus with that count comes out otherwise now, or something else of the
  // line-up changed since then (every change but a count's moves the version on).
  bool ArtifactStatusMayChange(int64_t id) const;
  ArtifactBean* ArtifactActivate(int64_t key);
  ArtifactBean* ArtifactLevelUp(int64_t key, int64_t n = 1);
  ArtifactComBean* ArtPartActivate(int64_t partId);
  ArtifactComBean* ArtPartLevelUp(int64_t partId, int64_t n = 1);
  ArtifactComBean* ArtPartPoint(int64_t partId, int64_t n = 1);
  HolyBean* AddNewHoly(int64_t id);
  void AddHolyStar(int64_t id, int64_t n = 1);
  void SetHolyLevel(int64_t id, int64_t level = 1, int64_t exp = 0);
  void RefineHoly(int64_t id, int64_t target, bool summon);
  void AddLegendLevel(int64_t id, int64_t n = 1);
  void AddLegendWakeLevel(int64_t id, int64_t n = 1);

  int64_t id = 0;
  int64_t chain = 0;
  int64_t chainattr = 0;
  std::vector<int64_t> lineups;  // index 0 is position 1
  int64_t skin = 0;
  int64_t ins = 0;
  SkinsBean skins;
  std::vector<HeroBean> heros;    // six battle positions, index 0 is position 1
  std::vector<HeroBean> assists;  // six assist slots
  std::map<int64_t, ArtifactBean> artifacts;
  std::map<int64_t, HolyBean> holys;
  int64_t holyId = 0;

private:
  explicit HerosBean(const LineupContext& ctx) : ctx_(ctx) {}
  AttrContext Attr() const { return {ctx_.tables, ctx_.log}; }
  ArtifactContext Art() const { return {ctx_.rows, ctx_.counts, ctx_.log}; }
  // The hero at a battle position when it is occupied; an empty one writes `line` and the position.
  HeroBean* Occupied(int64_t pos, std::string_view line);
  ArtifactComBean* FindPart(int64_t partId);
  HolyBean* FindHoly(int64_t id, std::string_view line);

  LineupContext ctx_;
  mutable LineupBonuses bonuses_;
  mutable bool bonusesStale_ = true;
  // A level is no input of any attribute set, only of the finals: a battle hero whose set was computed
  // after the last change of anything (`version_`) takes a level-up by recomputing its finals alone.
  uint64_t version_ = 0;
  // The comparisons of the last full flag pass, and the version they were made at.
  std::vector<CountThreshold> artThresholds_;
  std::optional<uint64_t> artThresholdsAt_;
  std::array<uint64_t, kPositions> current_{};
};

}  // namespace client
