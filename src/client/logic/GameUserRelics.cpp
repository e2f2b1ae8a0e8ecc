// The facade's statue, engraving, outfit, artifact and relic operations and their queries.
#include <string>

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"

namespace client {

namespace {
constexpr int64_t kArmSkill = 10;  // the legendary hero's level that unlocks its relic skill
}

// Without a line-up record the answer is a pair of zeros, so a caller cannot tell "not loaded"
// from a real pair of zeros.
std::pair<int64_t, int64_t> GameUser::GetChainInfo() const {
  return heros ? heros->GetChain() : std::pair<int64_t, int64_t>{0, 0};
}
int64_t GameUser::GetIns() const { return heros ? heros->Getins() : 0; }

// Without a worn outfit the portrait follows the lord's current form, so a promotion shows at once.
void GameUser::ChainLevelUp(bool lordPromoted) {
  if (!Ready("ChainLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  // A step the record refuses leaves the portrait alone and sends no event. The portrait is
  // changed after this call because the lord's id has to be read in its new form.
  if (!heros->ChainLevelUp(lordPromoted)) return;
  if (heros->skin == 0)
    if (const HeroBean* lord = heros->GetLord()) ChangeIcon(lord->id);
  host.hub.Broadcast(ChainLevelUpEvent{lordPromoted});
  PowerCheck(before);
}

void GameUser::InscriptionUp(int64_t n) {
  if (!Ready("InscriptionUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->InscriptionUp(n);
  host.hub.Broadcast(InscriptionUpEvent{});
  PowerCheck(before);
}

// 0 stands for no worn outfit and is also the answer without a line-up record. The lookups below
// answer null in that case, so their callers must test the pointer.
int64_t GameUser::GetCurSkinId() const { return heros ? heros->skin : 0; }
const SkinEntry* GameUser::GetSkin(int64_t id) const { return heros ? heros->GetSkin(id) : nullptr; }
const IdMap<SkinEntry>* GameUser::GetSkins() const { return heros ? &heros->GetSkins() : nullptr; }
const SkinSuit* GameUser::GetSkinsuit(int64_t suit) const {
  return heros ? heros->GetSkinsuit(suit) : nullptr;
}
const std::map<int64_t, double>* GameUser::GetSkinsuitAttrs() const {
  return heros ? &heros->GetSkinsuitAttrs() : nullptr;
}

// Wears an outfit, or takes the current one off when id is 0. The record decides first; after a
// refusal neither the portrait nor the listeners hear of it.
void GameUser::ChangeSkin(int64_t id) {
  if (!Ready("ChangeSkin")) return;
  const int64_t before = GetTotalBattlePower();
  if (!heros->ChangeSkin(id)) return;
  if (id == 0) {
    // Taking the outfit off gives the portrait back to the lord's own id; wearing one takes the
    // hero named in the outfit's table row. If the row or its hero is missing, the portrait stays
    // as it was while the outfit still counts as changed.
    if (const HeroBean* lord = heros->GetLord()) ChangeIcon(lord->id);
  } else if (auto row = client.Get<Parser>().GetMask(id)) {
    if (auto hero = row->Int("hero")) ChangeIcon(*hero);
  }
  host.hub.Broadcast(ChangeSkinEvent{});
  PowerCheck(before);
}

void GameUser::AddNewSkin(int64_t id) {
  if (!Ready("AddNewSkin")) return;
  const int64_t before = GetTotalBattlePower();
  // Event and power check both depend on the record accepting the new outfit. Strengthening and
  // recasting below follow the same order.
  if (!heros->AddNewSkin(id)) return;
  host.hub.Broadcast(AddNewSkinEvent{});
  PowerCheck(before);
}

void GameUser::StrongSkin(int64_t id, int64_t n) {
  if (!Ready("StrongSkin")) return;
  const int64_t before = GetTotalBattlePower();
  if (!heros->SkinLevelUp(id, n)) return;
  host.hub.Broadcast(SkinLevelUpEvent{});
  PowerCheck(before);
}

void GameUser::RecastSkin(int64_t id) {
  if (!Ready("RecastSkin")) return;
  const int64_t before = GetTotalBattlePower();
  if (!heros->SkinRecast(id)) return;
  host.hub.Broadcast(SkinRecastEvent{});
  PowerCheck(before);
}

const ArtifactBean* GameUser::GetArtifact(int64_t key) const {
  return heros ? heros->GetArtifact(key) : nullptr;
}
const std::map<int64_t, ArtifactBean>* GameUser::GetArtifacts() const {
  return heros ? &heros->GetArtifacts() : nullptr;
}

void GameUser::RebuildArtifactsStatus() {
  // A rebuild reads no total and sends no event, so a caller that changes power this way has to
  // compare totals itself.
  if (Ready("RebuildArtifactsStatus")) heros->RebuildArtifactsStatus();
}

bool GameUser::ArtifactStatusMayChange(int64_t id) const {
  // Without a record the answer is true, the cautious one: a caller that skips work on false will
  // not skip it for lack of data.
  return !heros || heros->ArtifactStatusMayChange(id);
}

// The artifact operations announce nothing: the artifact screens refresh from their replies.
void GameUser::ArtifactActivate(int64_t key) {
  if (!Ready("ArtifactActivate")) return;
  const int64_t before = GetTotalBattlePower();
  // The record's result gates the power check, so a refused activation is silent. The other
  // artifact and part operations below work alike.
  if (heros->ArtifactActivate(key)) PowerCheck(before);
}

void GameUser::ArtifactLevelUp(int64_t key, int64_t n) {
  if (!Ready("ArtifactLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->ArtifactLevelUp(key, n)) PowerCheck(before);
}

void GameUser::ArtPartActivate(int64_t partId) {
  if (!Ready("ArtPartActivate")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->ArtPartActivate(partId)) PowerCheck(before);
}

void GameUser::ArtPartLevelUp(int64_t partId, int64_t n) {
  if (!Ready("ArtPartLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->ArtPartLevelUp(partId, n)) PowerCheck(before);
}

void GameUser::ArtPartPoint(int64_t partId, int64_t n) {
  if (!Ready("ArtPartPoint")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->ArtPartPoint(partId, n)) PowerCheck(before);
}

// Returns the record's own entry, not a copy, so the pointer must not be kept beyond the life of
// that entry.
const HolyBean* GameUser::GetHoly(int64_t id) const {
  if (!heros) return nullptr;
  auto it = heros->holys.find(id);
  return it == heros->holys.end() ? nullptr : &it->second;
}
// Null when the elected id has no entry, whereas GetElectHoly still returns the bare id.
const HolyBean* GameUser::GetActiveHoly() const { return heros ? GetHoly(heros->holyId) : nullptr; }
int64_t GameUser::GetElectHoly() const { return heros ? heros->holyId : 0; }

const LegendBean* GameUser::GetLegendHero(int64_t id) const {
  const HolyBean* holy = GetHoly(id);
  // The relic may exist without a legendary hero; both cases come back as null.
  return holy && holy->legend ? &*holy->legend : nullptr;
}

// The first number is the state: -1 when the table ties no relic to the hero, 0 when it does but
// none qualifies, 1 with the relic that does. With relics 3 and 5 whose legends are at levels 9
// and 12, the answer is 1 and relic 5.
std::pair<int, const HolyBean*> GameUser::QueryLegendHero(int64_t heroId) const {
  const std::optional<std::vector<int64_t>> relics = client.Get<Parser>().GetHeroMapHolys(heroId);
  if (!relics || relics->empty()) return {-1, nullptr};
  for (int64_t key : *relics) {
    const HolyBean* holy = GetHoly(key);
    // Level 10 itself qualifies. The first relic in table order that passes is returned, even if a
    // later one has a higher level.
    if (holy && holy->legend && holy->legend->level >= kArmSkill) return {1, holy};
  }
  return {0, nullptr};
}

void GameUser::ActiveHoly(RecordId id) {
  if (!Ready("ActiveHoly")) return;
  if (!id.value) {
    host.log.LogError("Active Holy error,invalid holy id:nil");
    return;
  }
  // An id already held is refused before the record is touched, so an activation cannot run over
  // the stars and levels of an existing relic.
  if (GetHoly(*id.value)) {
    host.log.LogError("Active Holy error,the holy is activated, id:" + std::to_string(*id.value));
    return;
  }
  const int64_t before = GetTotalBattlePower();
  heros->AddNewHoly(*id.value);
  PowerCheck(before);
}

// The elected relic counts only in battle: no hero is recomputed, the difference is 0.
void GameUser::SetBattleHoly(int64_t id) {
  if (!Ready("SetBattleHoly")) return;
  // Only a relic already in the record can be elected, so the stored id has an entry at the moment
  // it is set.
  if (!GetHoly(id)) {
    host.log.LogError("Set elect holy error,invalid holy id:" + std::to_string(id));
    return;
  }
  const int64_t before = GetTotalBattlePower();
  heros->holyId = id;
  PowerCheck(before);
}

void GameUser::AddHolyStar(int64_t id, int64_t n) {
  if (!Ready("AddHolyStar")) return;
  const int64_t before = GetTotalBattlePower();
  // The record's result is not looked at, so the check runs even if nothing changed. It then sends
  // a change of 0, unless the old total was 0. The level and legend operations below behave the
  // same way.
  heros->AddHolyStar(id, n);
  PowerCheck(before);
}

void GameUser::SetHolyLevel(int64_t id, int64_t level, int64_t exp) {
  if (!Ready("SetHolyLevel")) return;
  const int64_t before = GetTotalBattlePower();
  heros->SetHolyLevel(id, level, exp);
  PowerCheck(before);
}

void GameUser::RefineHoly(int64_t id, int64_t target, bool summon) {
  if (!Ready("RefineHoly")) return;
  // Both ends are allowed: 0 and 12 go on to the record, while -1 and 13 are logged and change
  // nothing.
  if (target < 0 || target > 12) {
    host.log.LogError("RefineHoly failed , invalid arguement 'up':" + std::to_string(target));
    return;
  }
  const int64_t before = GetTotalBattlePower();
  heros->RefineHoly(id, target, summon);
  PowerCheck(before);
}

void GameUser::AddLegendLevel(int64_t id, int64_t n) {
  if (!Ready("AddLegendLevel")) return;
  const int64_t before = GetTotalBattlePower();
  heros->AddLegendLevel(id, n);
  PowerCheck(before);
}

void GameUser::AddLegendWakeLevel(int64_t id, int64_t n) {
  if (!Ready("AddLegendWakeLevel")) return;
  const int64_t before = GetTotalBattlePower();
  heros->AddLegendWakeLevel(id, n);
  PowerCheck(before);
}

}  // namespace client
