// The line-up record: its wire form, its operations and which heroes each one recomputes.
#include "client/records/HerosBean.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "client/records/ItemIds.h"
#include "client/records/RecordKeys.h"
#include "client/records/RecordRows.h"
#include "host/core/Json.h"
#include "host/core/Log.h"

namespace client {
namespace {

std::string Num(int64_t v) { return std::to_string(v); }

// A field that is absent or not a number gives the fallback without an error line.
int64_t IntOr(const host::Json& obj, std::string_view key, int64_t fallback) {
  auto v = host::AsNumber(host::Field(obj, key));
  return v ? static_cast<int64_t>(*v) : fallback;
}

// Accepts the text only when the whole of it is one number that fits 64 bits. "12" gives 12 and
// "-3" gives -3, while "12a", " 12", "+5", an empty text and an overflowing number give none.
std::optional<int64_t> ParseId(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Positions count from 1, so with six entries 1 to 6 pass and the caller indexes with `pos - 1`.
// The test against 1 comes first so that a negative position is never cast to a huge unsigned
// value.
bool InRange(int64_t pos, std::size_t size) { return pos >= 1 && static_cast<std::size_t>(pos) <= size; }

}  // namespace

// Reads the whole record first and computes the heroes last, because the computation reads skins,
// artifacts, relics and the formation through this same object. A new wire field that feeds the
// attributes must be read before the rebuild at the end.
HerosBean HerosBean::New(const host::Json& wire, const LineupContext& ctx) {
  HerosBean b(ctx);
  b.id = IntOr(wire, "id", 0);
  b.chain = IntOr(wire, "chain", 0);
  b.chainattr = IntOr(wire, "chainattr", 0);
  // An entry that is not a number becomes 0 instead of being dropped, so the later entries keep
  // their positions.
  if (const host::Json* lu = host::GetArray(wire, "lineups"))
    for (const auto& v : *lu) b.lineups.push_back(static_cast<int64_t>(host::AsNumber(&v).value_or(0)));
  b.skin = IntOr(wire, "skin", 0);
  b.ins = IntOr(wire, "ins", 0);
  b.skins = SkinsBean::New(host::Field(wire, "skins"), ctx.rows, ctx.log);
  // Positions and slots are always six: a short list leaves the rest empty.
  const host::Json* heros = host::GetArray(wire, "heros");
  const host::Json* assists = host::GetArray(wire, "assists");
  for (std::size_t i = 0; i < kPositions; ++i) {
    b.heros.push_back(HeroBean::New(heros ? host::Element(*heros, i) : nullptr, ctx.log));
    b.assists.push_back(HeroBean::New(assists ? host::Element(*assists, i) : nullptr, ctx.log));
  }
  const host::Json* owned = host::GetObject(wire, "artifacts");
  const ArtifactContext art = b.Art();
  // The configured keys drive this loop, not the wire: each one gets an entry, with null passed
  // for an artifact the wire does not hold. `ArtifactActivate` relies on this, as it can only
  // activate an artifact that is already in the map. Wire keys outside the configuration are not
  // read.
  for (int64_t key : ctx.artifactKeys) {
    const host::Json* entry = owned ? host::Field(*owned, IdKey(key)) : nullptr;
    b.artifacts.emplace(key, ArtifactBean::New(key, entry, art));
  }
  // Relics work the other way round from artifacts: the map holds only what the wire lists and
  // `HolyBean::New` accepts. Two keys that parse to the same number, such as "7" and "07", share
  // one entry, and the one read later stays.
  if (const host::Json* relics = host::GetObject(wire, "relics")) {
    for (const auto& [key, entry] : relics->items()) {
      auto relicId = ParseId(key);
      if (!relicId) {
        ctx.log.LogError("HerosBean: relic key is not a number:" + key);
        continue;
      }
      if (auto holy = HolyBean::New(entry, ctx.rows, ctx.log))
        b.holys.insert_or_assign(*relicId, std::move(*holy));
    }
  }
  b.holyId = IntOr(wire, "relicid", 0);
  b.RebuildAllHeros();
  return b;
}

// Gathers on the first call after the flag was raised and answers from the stored list until it is
// raised again. Only `RebuildAllHeros` raises it here, so a change to a source shared by the
// line-up must go through that method; `RebuildHero` alone would go on using the old list. The
// reference follows the next gathering, so it is no snapshot.
const LineupBonuses& HerosBean::Bonuses() const {
  if (bonusesStale_) {
    bonuses_ = GatherLineupBonuses(*this, Attr());
    bonusesStale_ = false;
  }
  return bonuses_;
}

// Works in two passes: every battle hero gets its fresh set first, and only then are the
// line-up-wide bonuses added. Breakthrough auras live in those sets and reach other heroes, so
// finishing position 1 before position 6 is rebuilt would use position 6's old auras. Assists come
// last and without the record, so they get their own sources only.
void HerosBean::RebuildAllHeros() {
  // Every operation that changes what the whole line-up shares ends here.
  bonusesStale_ = true;
  ++version_;
  const AttrContext attr = Attr();
  // A hero whose first stage stopped keeps its last figures and is left out of the second stage, so no
  // line-up source is added to its old set again.
  std::array<bool, kPositions> fresh{};
  for (std::size_t i = 0; i < heros.size() && i < kPositions; ++i)
    if (!heros[i].IsEmpty()) fresh[i] = RebuildSelf(heros[i], this, false, attr);
  for (std::size_t i = 0; i < heros.size() && i < kPositions; ++i) {
    if (fresh[i]) ComputeAttr(heros[i], this, attr);
    // `current_` holds the version at which a position was last fully computed, and 0 for a
    // position that is empty or whose first stage stopped. `HeroLevelUp` compares it with
    // `version_` to choose its short way.
    current_[i] = fresh[i] ? version_ : 0;
  }
  for (HeroBean& a : assists)
    if (!a.IsEmpty()) RebuildSelf(a, nullptr, true, attr);
}

// Recomputes one position completely and leaves the others' figures as they are. True means that a
// hero stood there, even if its rebuild stopped; a stop shows only as 0 in `current_`. With
// version 7, a call for position 2 moves the version to 8 and marks only that position with 8, so
// the others, still at 7, count as out of date.
bool HerosBean::RebuildHero(int64_t pos) {
  if (!InRange(pos, heros.size()) || heros[pos - 1].IsEmpty()) {
    ctx_.log.LogError("HerosBean.RebuildHero error,hero doesn't exist,pos:" + Num(pos));
    return false;
  }
  // The hero's auras may have changed: every other battle hero's set is out of date from here.
  ++version_;
  const bool complete = RebuildSelf(heros[pos - 1], this, true, Attr());
  if (static_cast<std::size_t>(pos) <= kPositions) current_[pos - 1] = complete ? version_ : 0;
  return true;
}

const HeroBean* HerosBean::GetLord() const {
  for (const HeroBean& h : heros)
    if (!h.IsEmpty() && ids::InLordRange(h.id)) return &h;
  ctx_.log.LogError("取得領主失敗");
  return nullptr;
}

// An empty position has no `hid`, and an empty optional equals no number, so the comparison skips
// it without a separate check.
const HeroBean* HerosBean::GetHero(int64_t hid) const {
  for (const HeroBean& h : heros)
    if (h.hid == hid) return &h;
  return nullptr;
}

// Text that `ParseId` does not accept answers null like an unknown hero, with no error line.
const HeroBean* HerosBean::GetHero(std::string_view hid) const {
  auto n = ParseId(hid);
  return n ? GetHero(*n) : nullptr;
}

const HeroBean* HerosBean::GetAssist(int64_t hid) const {
  for (const HeroBean& h : assists)
    if (h.hid == hid) return &h;
  return nullptr;
}

// Several positions may in principle match by this id, unlike a search by `hid`; the lowest
// position is the one returned.
const HeroBean* HerosBean::GetHeroById(int64_t heroId) const {
  for (const HeroBean& h : heros)
    if (!h.IsEmpty() && h.id == heroId) return &h;
  return nullptr;
}

const HeroBean* HerosBean::GetHeroByPos(int64_t pos) const {
  if (!InRange(pos, heros.size()) || heros[pos - 1].IsEmpty()) return nullptr;
  return &heros[pos - 1];
}

// A hero whose power was never computed counts as 0. The sum uses the stored figures and
// recomputes nothing.
int64_t HerosBean::GetTotalBattlePower() const {
  int64_t total = 0;
  for (const HeroBean& h : heros)
    if (!h.IsEmpty()) total += h.power.value_or(0);
  return total;
}

const SkinEntry* HerosBean::GetSkin(int64_t skinId) const {
  auto it = skins.skins.find(IdKey(skinId));
  return it == skins.skins.end() ? nullptr : &it->second;
}

int64_t HerosBean::SkinLevel(int64_t skinId) const {
  const SkinEntry* s = GetSkin(skinId);
  return s ? s->level : 0;
}

// Takes the key as a number or as text. A number is cut toward zero, so 12.9 looks up 12. Only a
// key that yields no number writes the error line; a valid number without an artifact gives null
// silently.
const ArtifactBean* HerosBean::GetArtifact(const host::Json& key) const {
  std::optional<int64_t> n;
  if (key.is_number()) {
    n = static_cast<int64_t>(key.get<double>());
  } else if (key.is_string()) {
    n = ParseId(key.get<std::string>());
  }
  if (!n) {
    ctx_.log.LogError("HerosBean:GetArtifact error,id:" +
                      (key.is_string() ? key.get<std::string>() : key.dump()));
    return nullptr;
  }
  return GetArtifact(*n);
}

const ArtifactBean* HerosBean::GetArtifact(int64_t key) const {
  auto it = artifacts.find(key);
  return it == artifacts.end() ? nullptr : &it->second;
}

// The entry check of the operations on one battle hero. `line` must end where the position
// belongs, since the number is appended to it. The pointer refers to the stored hero, so the
// caller changes it in place and then recomputes by position.
HeroBean* HerosBean::Occupied(int64_t pos, std::string_view line) {
  if (!InRange(pos, heros.size())) return nullptr;  // a caller error: nothing changes
  if (heros[pos - 1].IsEmpty()) {
    ctx_.log.LogError(std::string(line) + Num(pos));
    return nullptr;
  }
  return &heros[pos - 1];
}

bool HerosBean::ModifyLord(const host::Json* wireHero) {
  if (host::isNull(wireHero)) {
    ctx_.log.LogError("HerosBean:ModifyLord error, hb is nil");
    return false;
  }
  heros[0] = HeroBean::New(wireHero, ctx_.log);
  RebuildHero(1);
  return true;
}

// `lineups` and `heros` are separate lists and `lineups` is as long as the wire made it, so the
// position is checked against both before the upgrade is added.
bool HerosBean::LineUp(int64_t pos, int64_t n) {
  if (!InRange(pos, lineups.size())) {
    ctx_.log.LogError("error : line is not find -->pos:" + Num(pos));
    return false;
  }
  if (!InRange(pos, heros.size())) {
    ctx_.log.LogError("lineup is error , not find hero by pos:" + Num(pos));
    return false;
  }
  lineups[pos - 1] += n;
  RebuildHero(pos);
  return true;
}

bool HerosBean::SwapHero(int64_t a, int64_t b) {
  if (!InRange(a, heros.size()) || !InRange(b, heros.size())) return false;
  if (heros[a - 1].IsEmpty()) {
    ctx_.log.LogError("HerosBean.SwapHero error,hero01 doesn't exist,pos01:" + Num(a));
    return false;
  }
  if (heros[b - 1].IsEmpty()) {
    ctx_.log.LogError("HerosBean.SwapHero error,hero02 doesn't exist,pos02:" + Num(b));
    return false;
  }
  std::swap(heros[a - 1], heros[b - 1]);
  // `current_` belongs to positions and is not swapped with the heroes. Without this step
  // `HeroLevelUp` could take a set built for the other position as up to date and finish from it.
  ++version_;  // each hero's set holds its old position's upgrade
  // Below this lord level the stored figures stay as they are until a later rebuild. From it on
  // both are rebuilt, and each rebuild raises the version again: from 10 the swap gives 11, `a`
  // gets 12 and `b` gets 13, so only `b` ends up current.
  if (ctx_.lord.GetLordLevel() >= kFormationStrong) {
    RebuildHero(a);
    RebuildHero(b);
  }
  return true;
}

// Places a copy of the hero and gives back the one it replaces. An empty answer covers both a free
// position and a refused call, so the caller cannot tell them apart by it.
std::optional<HeroBean> HerosBean::AddHero(const HeroBean& hero, int64_t pos,
                                           const std::optional<std::array<int64_t, 4>>& starterEids) {
  if (!InRange(pos, heros.size())) return std::nullopt;
  // The old hero is moved out before its place is overwritten, because its gear and wing are still
  // needed for the successor.
  HeroBean old = std::move(heros[pos - 1]);
  heros[pos - 1] = HeroBean::Copy(hero);
  HeroBean& placed = heros[pos - 1];
  // Gear belongs to the position here: whatever gear the incoming hero carried is overwritten by
  // the old hero's. The old record is then emptied of both gear and wing, so that no piece exists
  // twice.
  if (!old.IsEmpty()) {
    // The successor wears what the replaced hero wore; the replaced hero leaves bare.
    placed.equips = old.equips;
    placed.wing = old.wing;
    old.equips = {};
    old.wing = WingBean{};
  } else {
    if (!starterEids) {
      ++version_;
      ctx_.log.LogError("上陣新英雄錯誤 ，裝備eid為nil");
      return std::nullopt;
    }
    // Only slots 1 to 4 get starter pieces, with 10010, 10020, 10030 and 10040 as second argument.
    // Slots 5 and 6 keep what the copy brought.
    for (std::size_t i = 0; i < 4; ++i)
      placed.equips[i] = EquipBean::NewBasic((*starterEids)[i], 10000 + 10 * static_cast<int64_t>(i + 1));
  }
  RebuildAllHeros();
  if (old.IsEmpty()) return std::nullopt;
  return old;
}

// Stores a copy without a wing, as `HeroBean::Copy` makes it, and recomputes the whole line-up
// along with the assists. The hero that held the slot is returned with the gear it had.
std::optional<HeroBean> HerosBean::AddAssist(const HeroBean& hero, int64_t slot) {
  if (!InRange(slot, assists.size())) return std::nullopt;
  HeroBean old = std::move(assists[slot - 1]);
  assists[slot - 1] = HeroBean::Copy(hero);
  RebuildAllHeros();
  if (old.IsEmpty()) return std::nullopt;
  return old;
}

std::optional<HeroBean> HerosBean::UnloadAssist(int64_t slot) {
  if (!InRange(slot, assists.size())) return std::nullopt;
  if (assists[slot - 1].IsEmpty()) {
    ctx_.log.LogError("HerosBean.UnloadAssist error,hero doesn't exist,pos:" + Num(slot));
    return std::nullopt;
  }
  HeroBean old = std::move(assists[slot - 1]);
  // The reset is required: moving from an optional leaves it holding a value, so the slot would
  // still have its `hid` and pass for occupied.
  assists[slot - 1] = HeroBean{};
  RebuildAllHeros();
  return old;
}

void HerosBean::HeroLevelUp(int64_t pos, int64_t n) {
  if (HeroBean* h = Occupied(pos, "HeroLevelUp error,hero doesn't exist,pos:")) {
    h->AddLevel(n);
    // The short way: a set that is complete and current needs only its finals again, as the level
    // enters in the last steps. It needs the position's mark to equal `version_`, and the test
    // against 0 keeps a stopped position, marked 0, from matching by chance. The version is not
    // raised, so after a full rebuild several level-ups in a row can all go this way. Otherwise
    // the hero is rebuilt from the start.
    if (static_cast<std::size_t>(pos) <= kPositions && current_[pos - 1] == version_ && version_ != 0 &&
        h->attribute) {
      ComputeFinals(*h, Attr());
    } else {
      RebuildHero(pos);
    }
  }
}

void HerosBean::HeroGradeUp(int64_t pos, int64_t n) {
  // A breakthrough may grant auras that reach the others.
  if (HeroBean* h = Occupied(pos, "HeroGradeUp error,hero doesn't exist,pos:")) {
    h->AddGrade(n);
    RebuildAllHeros();
  }
}

// `n` is added, while `fateExp` and `fateCost` replace the stored totals, as in
// `HeroBean::AddFate`.
void HerosBean::HeroFateUp(int64_t pos, int64_t n, int64_t fateExp, int64_t fateCost) {
  if (HeroBean* h = Occupied(pos, "HeroFateUp error,hero doesn't exist,pos:")) {
    h->AddFate(n, fateExp, fateCost);
    RebuildHero(pos);
  }
}

void HerosBean::HeroGiftUp(int64_t pos, int64_t n) {
  if (HeroBean* h = Occupied(pos, "HeroGiftUp error,hero doesn't exist,pos:")) {
    h->AddGift(n);
    RebuildHero(pos);
  }
}

// The hero is rebuilt whether or not the rune was accepted; a refusal shows only as the error line
// written by `InLayFuWen`.
void HerosBean::HeroInlayFuWen(int64_t pos, int64_t hole, int64_t rune) {
  if (HeroBean* h = Occupied(pos, "HeroInlayFuWen error,hero doesn't exist,pos:")) {
    h->InLayFuWen(ctx_.log, hole, rune);
    RebuildHero(pos);
  }
}

void HerosBean::HeroEquipLevelUp(int64_t pos, int64_t slot, int64_t n, std::optional<int64_t> fee) {
  if (HeroBean* h = Occupied(pos, "HeroEquipLevelUp error,hero doesn't exist,pos:")) {
    h->EquipLevelUp(ctx_.log, slot, n, fee);
    RebuildHero(pos);
  }
}

void HerosBean::HeroEquipGradeUp(int64_t pos, int64_t slot, int64_t n) {
  if (HeroBean* h = Occupied(pos, "HeroEquipGradeUp error,hero doesn't exist,pos:")) {
    h->EquipGradeUp(ctx_.log, slot, n);
    RebuildHero(pos);
  }
}

void HerosBean::HeroEquipAwakeUp(int64_t pos, int64_t slot, int64_t levels, int64_t exp) {
  if (HeroBean* h = Occupied(pos, "HeroEquipAwakeUp error,hero doesn't exist,pos:")) {
    h->EquipAwakeUp(ctx_.log, slot, levels, exp);
    // With no level gained only the experience is handed to the piece. The stored figures then
    // stay, and the other heroes' marks stay valid.
    if (levels > 0) RebuildHero(pos);
  }
}

// The removed piece goes to the caller, and the record keeps no trace of it. An empty answer means
// that the position or the slot held nothing.
std::optional<EquipBean> HerosBean::HeroUnLoadEquip(int64_t pos, int64_t slot) {
  HeroBean* h = Occupied(pos, "HeroUnLoadEquip error,heroPos:");
  if (!h) return std::nullopt;
  auto removed = h->UnLoadEquip(ctx_.log, slot);
  RebuildHero(pos);
  return removed;
}

// The refusal flag of `WearEquip` is not asked for, so an empty answer may mean a free slot as
// well as a refused piece.
std::optional<EquipBean> HerosBean::HeroWearEquip(int64_t pos, const EquipBean& piece) {
  HeroBean* h = Occupied(pos, "HeroWearEquip error,pos:");
  if (!h) return std::nullopt;
  auto displaced = h->WearEquip(ctx_.log, ctx_.rows, piece);
  RebuildHero(pos);
  return displaced;
}

// Unlike the upgrades below, this rebuilds even when the wing was refused, and the answer is the
// previous wing or none.
std::optional<WingBean> HerosBean::HeroInstallWing(int64_t pos, const WingBean& wing) {
  HeroBean* h = Occupied(pos, "HeroInstallWing Exception,invalid pos:");
  if (!h) return std::nullopt;
  auto old = h->InstallWing(ctx_.log, wing);
  RebuildHero(pos);
  return old;
}

std::optional<WingBean> HerosBean::HeroUninstallWing(int64_t pos) {
  HeroBean* h = Occupied(pos, "HeroUninstallWing Exception,heroPos:");
  if (!h) return std::nullopt;
  auto old = h->UninstallWing(ctx_.log);
  RebuildHero(pos);
  return old;
}

// This and the next three follow one pattern: a missing hero or wing answers false before the
// rebuild, so a refused call leaves figures and version untouched.
bool HerosBean::HeroWingLevelUp(int64_t pos, int64_t n) {
  HeroBean* h = Occupied(pos, "HeroWingLevelUp Exception,heroPos:");
  if (!h || !h->WingLevelUp(ctx_.log, n)) return false;
  RebuildHero(pos);
  return true;
}

bool HerosBean::HeroWingStarUp(int64_t pos, int64_t n) {
  HeroBean* h = Occupied(pos, "HeroWingStarUp Exception,heroPos:");
  if (!h || !h->WingStarUp(ctx_.log, n)) return false;
  RebuildHero(pos);
  return true;
}

bool HerosBean::HeroWingCastUp(int64_t pos, int64_t n) {
  HeroBean* h = Occupied(pos, "heroWingCastUp Exception,heroPos:");
  if (!h || !h->WingCastUp(ctx_.log, n)) return false;
  RebuildHero(pos);
  return true;
}

bool HerosBean::HeroWingGrowUp(int64_t pos, int64_t n) {
  HeroBean* h = Occupied(pos, "HeroWingGrowUp Exception,heroPos:");
  if (!h || !h->WingGrowUp(ctx_.log, n)) return false;
  RebuildHero(pos);
  return true;
}

// Rebuilds when hero and wing were there, even if the second part is empty, since an inlay into a
// free hole displaces nothing.
std::pair<bool, std::optional<int64_t>> HerosBean::HeroWingInlayRuby(int64_t pos, int64_t hole,
                                                                     int64_t ruby) {
  HeroBean* h = Occupied(pos, "HeroWingInlay Exception,heroPos:");
  if (!h) return {false, std::nullopt};
  auto result = h->WingInlayRuby(ctx_.log, hole, ruby);
  if (result.first) RebuildHero(pos);
  return result;
}

std::pair<bool, std::optional<int64_t>> HerosBean::HeroWingFetchRuby(int64_t pos, int64_t hole) {
  HeroBean* h = Occupied(pos, "HeroWingFetchRuby Exception,heroPos:");
  if (!h) return {false, std::nullopt};
  auto result = h->WingFetchRuby(ctx_.log, hole);
  if (result.first) RebuildHero(pos);
  return result;
}

// Five steps of `chainattr` make one step of `chain`: at chain 2 with chainattr 4, the next call
// gives chain 3 with chainattr 0.
bool HerosBean::ChainLevelUp(bool lordPromoted) {
  // The end of the track is `kMaxChain + 1` with no partial steps. The last call that succeeds
  // starts from `kMaxChain` with chainattr 4; the one after it is refused here and changes
  // nothing.
  if (chain >= kMaxChain + 1 && chainattr == 0) return false;
  chainattr += 1;
  if (chainattr >= 5) {
    chain += 1;
    chainattr = 0;
    // Reached only when a full step was completed, so a promotion asked for on a partial step has
    // no effect. The first lord found gets an id 10 higher, and this comes before the rebuild so
    // that the new id is the one computed.
    if (lordPromoted)
      for (HeroBean& h : heros)
        if (!h.IsEmpty() && ids::InLordRange(h.id)) {
          h.id += 10;
          break;
        }
  }
  RebuildAllHeros();
  return true;
}

bool HerosBean::InscriptionUp(int64_t n) {
  ins += n;
  RebuildAllHeros();
  return true;
}

// Skin 0 takes the skin off and needs no entry; another id must be owned, or the call fails before
// anything changes. Only the lord is recomputed, as the one hero handled here.
bool HerosBean::ChangeSkin(int64_t skinId) {
  if (skinId == 0) {
    skin = 0;
  } else {
    const SkinEntry* s = GetSkin(skinId);
    if (!s) {
      ctx_.log.LogError("更換時裝錯誤 ，沒有找到此時裝:" + Num(skinId));
      return false;
    }
    skin = s->id;
  }
  // Raised without marking the lord in `current_`, so the next level-up of any battle hero, the
  // lord included, takes the full rebuild instead of the short way.
  ++version_;
  for (std::size_t i = 0; i < heros.size(); ++i)
    if (!heros[i].IsEmpty() && ids::InLordRange(heros[i].id)) {
      RebuildSelf(heros[i], this, true, Attr());
      break;
    }
  return true;
}

// Null from the skin record means that nothing was added, and the costly rebuild is skipped. The
// same rule holds for the level-up and the recast below.
const SkinEntry* HerosBean::AddNewSkin(int64_t skinId) {
  const SkinEntry* added = skins.AddNewSkin(ctx_.rows, ctx_.log, skinId);
  if (added) RebuildAllHeros();
  return added;
}

const SkinEntry* HerosBean::SkinLevelUp(int64_t skinId, int64_t n) {
  const SkinEntry* s = skins.LevelUp(ctx_.rows, ctx_.log, skinId, n);
  if (s) RebuildAllHeros();
  return s;
}

const SkinEntry* HerosBean::SkinRecast(int64_t skinId) {
  const SkinEntry* s = skins.Recast(ctx_.rows, ctx_.log, skinId);
  if (s) RebuildAllHeros();
  return s;
}

namespace {
// Every part asks for the same few materials: each count is read from the bag once per rebuild.
class CountMemo final : public CountSource {
public:
  // Keeps a reference to the bag and remembers each answer for its own lifetime, so it must be
  // made afresh for each pass; a longer-lived one would miss later changes to the bag.
  explicit CountMemo(const CountSource& bag) : bag_(bag) {}
  double Count(int64_t id) const override {
    for (std::size_t i = 0; i < used_; ++i)
      if (ids_[i] == id) return counts_[i];
    const double n = bag_.Count(id);
    // Once the 48 places are full, further ids are read from the bag each time. The answers stay
    // right and only the saving is lost.
    if (used_ < ids_.size()) {
      ids_[used_] = id;
      counts_[used_++] = n;
    }
    return n;
  }

private:
  const CountSource& bag_;
  // `Count` is const in the interface, so the table it fills has to be mutable.
  mutable std::array<int64_t, 48> ids_{};
  mutable std::array<double, 48> counts_{};
  mutable std::size_t used_ = 0;
};
}  // namespace

// Refreshes the status of every artifact and, on the way, collects the item counts the result
// depends on. The old thresholds are cleared first, as the list is filled anew through the
// context. The version is noted at the end so that `ArtifactStatusMayChange` knows which state of
// the line-up they belong to.
void HerosBean::RebuildArtifactsStatus() {
  const CountMemo counts(ctx_.counts);
  artThresholds_.clear();
  const ArtifactContext art{ctx_.rows, counts, ctx_.log, &artThresholds_};
  for (auto& [key, a] : artifacts) a.RebuildStatus(art);
  artThresholdsAt_ = version_;
}

// Tells whether a changed count of one item can alter an artifact's status, without redoing the
// pass. If a threshold is met from 10 on and was unmet at 8, a count of 9 answers false and 10
// answers true.
bool HerosBean::ArtifactStatusMayChange(int64_t id) const {
  // Any operation that raised the version since then makes the thresholds unreliable, so the
  // answer is a cautious true until the next `RebuildArtifactsStatus`.
  if (artThresholdsAt_ != version_) return true;
  std::optional<double> count;
  for (const CountThreshold& t : artThresholds_)
    if (t.id == id) {
      // The bag is read only when some threshold uses this item, and then once for all of them.
      if (!count) count = ctx_.counts.Count(id);
      if (t.Met(*count) != t.met) return true;
    }
  return false;
}

// An unknown artifact and one already active are both refused with a line and null. The activation
// comes before the rebuild, because the rebuild gathers the line-up bonuses again and must see the
// new state.
ArtifactBean* HerosBean::ArtifactActivate(int64_t key) {
  auto it = artifacts.find(key);
  if (it == artifacts.end()) {
    ctx_.log.LogError("Error, attempt to activate a invalid artifact, id:" + Num(key));
    return nullptr;
  }
  if (it->second.IsAlive()) {
    ctx_.log.LogError("Error,failed to activate an artifact,because it's active:" + Num(key));
    return nullptr;
  }
  it->second.ActivateSelf(Art());
  RebuildAllHeros();
  return &it->second;
}

ArtifactBean* HerosBean::ArtifactLevelUp(int64_t key, int64_t n) {
  auto it = artifacts.find(key);
  if (it == artifacts.end()) {
    ctx_.log.LogError("Error, attempt to promote a invalid artifact, id:" + Num(key));
    return nullptr;
  }
  it->second.AddLevel(Art(), n);
  RebuildAllHeros();
  return &it->second;
}

// Parts have no index of their own: the artifacts are searched in turn and the first that knows
// the id answers. The pointer leads into the artifact, so changes made through it need the rebuild
// that the callers add.
ArtifactComBean* HerosBean::FindPart(int64_t partId) {
  for (auto& [key, a] : artifacts)
    if (ArtifactComBean* part = a.GetPartById(partId)) return part;
  return nullptr;
}

ArtifactComBean* HerosBean::ArtPartActivate(int64_t partId) {
  ArtifactComBean* part = FindPart(partId);
  if (!part) {
    ctx_.log.LogError("Error,attempt to activate a invalid artifact part ,id:" + Num(partId));
    return nullptr;
  }
  if (part->IsAlive()) {
    ctx_.log.LogError("Error,failed to activate an artifact part ,because it's active:" + Num(partId));
    return nullptr;
  }
  part->ActivateSelf(Art());
  RebuildAllHeros();
  return part;
}

ArtifactComBean* HerosBean::ArtPartLevelUp(int64_t partId, int64_t n) {
  ArtifactComBean* part = FindPart(partId);
  if (!part) {
    ctx_.log.LogError("Error,attempt to promote a invalid artifact part ,id:" + Num(partId));
    return nullptr;
  }
  part->AddLevel(Art(), n);
  RebuildAllHeros();
  return part;
}

ArtifactComBean* HerosBean::ArtPartPoint(int64_t partId, int64_t n) {
  ArtifactComBean* part = FindPart(partId);
  if (!part) {
    ctx_.log.LogError("Error,attempt to add points to a invalid artifact part ,id:" + Num(partId));
    return nullptr;
  }
  part->AddPoint(Art(), n);
  RebuildAllHeros();
  return part;
}

// A relic already held under this id is replaced by a basic one, so its star and level do not
// carry over.
HolyBean* HerosBean::AddNewHoly(int64_t relicId) {
  auto [it, added] = holys.insert_or_assign(relicId, HolyBean::NewBasic(relicId, ctx_.rows, ctx_.log));
  RebuildAllHeros();
  return &it->second;
}

// `line` is the caller's text, with the relic id appended, so each operation reports under its own
// wording.
HolyBean* HerosBean::FindHoly(int64_t relicId, std::string_view line) {
  auto it = holys.find(relicId);
  if (it == holys.end()) {
    ctx_.log.LogError(std::string(line) + Num(relicId));
    return nullptr;
  }
  return &it->second;
}

void HerosBean::AddHolyStar(int64_t relicId, int64_t n) {
  if (HolyBean* h = FindHoly(relicId, "AddHolyStar failed,not find holy by id:")) {
    h->AddStar(n);
    RebuildAllHeros();
  }
}

// Level and experience are set as given rather than added, unlike the star count in `AddHolyStar`.
void HerosBean::SetHolyLevel(int64_t relicId, int64_t level, int64_t exp) {
  if (HolyBean* h = FindHoly(relicId, "AddHolyLevel failed,not find holy by id:")) {
    h->SetLevel(ctx_.rows, ctx_.log, level, exp);
    RebuildAllHeros();
  }
}

void HerosBean::RefineHoly(int64_t relicId, int64_t target, bool summon) {
  if (HolyBean* h = FindHoly(relicId, "Refine holy failed,not find holy by id:")) {
    h->Refine(ctx_.rows, ctx_.log, target, summon);
    RebuildAllHeros();
  }
}

void HerosBean::AddLegendLevel(int64_t relicId, int64_t n) {
  // The legendary hero's own level is no source of the heroes' attributes: nothing is recomputed.
  if (HolyBean* h = FindHoly(relicId, "AddLegendLevel failed,not find holy by id:"))
    h->AddLegendLevel(ctx_.rows, ctx_.log, n);
}

// Unlike the legend level above, this one ends in a full rebuild, which also gathers the relic
// bonuses again.
void HerosBean::AddLegendWakeLevel(int64_t relicId, int64_t n) {
  if (HolyBean* h = FindHoly(relicId, "AddLegendWakeLevel failed,not find holy by id:")) {
    h->AddLegendWakeLevel(ctx_.rows, ctx_.log, n);
    RebuildAllHeros();
  }
}

}  // namespace client
