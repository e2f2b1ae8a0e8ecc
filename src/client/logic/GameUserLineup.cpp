// The facade's line-up, gear and wing mutators: the record's change, the bag's side of a move, the
// events, and last the power check.
#include <string>

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"

namespace client {

namespace {

// Gear slots 1 to 4 hold equipment, 5 and 6 treasures.
int64_t ByGear(int64_t slot, int64_t equipCode, int64_t treasureCode) {
  // Any slot outside 1 to 4 takes the treasure code, not just 5 and 6. ByGear(2, 1, 3) gives 1 and
  // ByGear(6, 1, 3) gives 3.
  return slot >= 1 && slot <= 4 ? equipCode : treasureCode;
}

bool Wears(const HeroBean* hero, const std::optional<int64_t>& eid) {
  // The test for an absent eid matters: two empty optionals compare equal, so without it a piece
  // with no eid would match an empty gear slot.
  if (!hero || !eid) return false;
  for (const EquipBean& piece : hero->equips)
    if (piece.eid == eid) return true;
  return false;
}

}  // namespace

// Second half of a pair: the mutator reads the total before it touches the record and passes it
// here after its own events. A total going from 1200 to 1350 is sent as total 1350, change 150.
// Calling it with a total read after the change would report 0.
void GameUser::PowerCheck(int64_t before) {
  if (before == 0) return;
  const int64_t after = GetTotalBattlePower();
  host.hub.Broadcast(TotalPowerChange{after, after - before});
}

const std::vector<HeroBean>* GameUser::GetBattleHeros() const { return heros ? &heros->GetHeros() : nullptr; }
const std::vector<HeroBean>* GameUser::GetBattleAssists() const {
  return heros ? &heros->GetAssists() : nullptr;
}
const HeroBean* GameUser::GetLord() const { return heros ? heros->GetLord() : nullptr; }

// Empty when there is no lord, when the lord's id has no table row, or when the row has no
// quality, so callers cannot tell these apart.
std::optional<int64_t> GameUser::GetLordQuality() const {
  const HeroBean* lord = GetLord();
  if (!lord) return std::nullopt;
  auto row = client.Get<Parser>().GetHero(lord->id);
  if (!row) return std::nullopt;
  return row->Int("quality");
}

const HeroBean* GameUser::GetBattleHero(int64_t hid) const { return heros ? heros->GetHero(hid) : nullptr; }
const HeroBean* GameUser::GetBattleAssist(int64_t hid) const {
  return heros ? heros->GetAssist(hid) : nullptr;
}
const HeroBean* GameUser::GetBattleHeroById(int64_t id) const {
  return heros ? heros->GetHeroById(id) : nullptr;
}
const HeroBean* GameUser::GetBattleHeroByPos(int64_t pos) const {
  return heros ? heros->GetHeroByPos(pos) : nullptr;
}
const std::vector<int64_t>* GameUser::GetLineups() const { return heros ? &heros->GetLineups() : nullptr; }

// The pattern of the mutators below: Ready has to pass before the record is dereferenced, the old
// total is read before the change, and the specific event goes out ahead of the power change. The
// record's call gives no result that is looked at here, so the event is sent whatever the record
// did.
void GameUser::BattleHeroLevelUp(int64_t pos, int64_t n) {
  if (!Ready("BattleHeroLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroLevelUp(pos, n);
  host.hub.Broadcast(PromoteBattleHero{1});
  PowerCheck(before);
}

void GameUser::BattleHeroGradeUp(int64_t pos, int64_t n) {
  if (!Ready("BattleHeroGradeUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroGradeUp(pos, n);
  host.hub.Broadcast(PromoteBattleHero{2});
  PowerCheck(before);
}

void GameUser::BattleHeroFateUp(int64_t pos, int64_t n, int64_t fateExp, int64_t fateCost) {
  if (!Ready("BattleHeroFateUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroFateUp(pos, n, fateExp, fateCost);
  host.hub.Broadcast(PromoteBattleHero{3});
  PowerCheck(before);
}

void GameUser::BattleHeroGiftUp(int64_t pos, int64_t n) {
  if (!Ready("BattleHeroGiftUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroGiftUp(pos, n);
  host.hub.Broadcast(PromoteBattleHero{4});
  PowerCheck(before);
}

void GameUser::BattleHeroInlayFuWen(int64_t pos, int64_t hole, int64_t rune) {
  if (!Ready("BattleHeroInlayFuWen")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroInlayFuWen(pos, hole, rune);
  host.hub.Broadcast(PromoteBattleHero{5});
  PowerCheck(before);
}

// The slot chooses the event code: strengthening slot 3 sends 1, slot 5 sends 3. An absent fee is
// handed to the record as it is.
void GameUser::BattleHeroEquipLevelUp(int64_t pos, int64_t slot, int64_t n, std::optional<int64_t> fee) {
  if (!Ready("BattleHeroEquipLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroEquipLevelUp(pos, slot, n, fee);
  host.hub.Broadcast(PromoteBattleEquip{ByGear(slot, 1, 3)});
  PowerCheck(before);
}

void GameUser::BattleHeroEquipGradeUp(int64_t pos, int64_t slot, int64_t n) {
  if (!Ready("BattleHeroEquipGradeUp")) return;
  const int64_t before = GetTotalBattlePower();
  heros->HeroEquipGradeUp(pos, slot, n);
  host.hub.Broadcast(PromoteBattleEquip{ByGear(slot, 2, 4)});
  PowerCheck(before);
}

// Awakening progress without a new level changes no figure: it is stored and nothing is announced.
void GameUser::BattleHeroEquipAwakeUp(int64_t pos, int64_t slot, int64_t levels, int64_t exp) {
  if (!Ready("BattleHeroEquipAwakeUp")) return;
  // This path leaves before the total is read, so neither the gear event nor a power change of 0
  // goes out.
  if (levels == 0) {
    heros->HeroEquipAwakeUp(pos, slot, 0, exp);
    return;
  }
  const int64_t before = GetTotalBattlePower();
  heros->HeroEquipAwakeUp(pos, slot, levels, exp);
  // A gained awakening level shares the codes of a grade step, 2 for equipment and 4 for
  // treasures, so listeners cannot tell the two apart by code.
  host.hub.Broadcast(PromoteBattleEquip{ByGear(slot, 2, 4)});
  PowerCheck(before);
}

void GameUser::BattleHeroUnloadEquip(int64_t pos, int64_t slot) {
  if (!Ready("BattleHeroUnloadEquip")) return;
  const int64_t before = GetTotalBattlePower();
  // The record hands the piece over by value and the bag takes it in the same step, so it is never
  // left without an owner. The bag's event depends on a piece having come off; the line-up's event
  // below does not.
  if (std::optional<EquipBean> piece = heros->HeroUnLoadEquip(pos, slot)) {
    pack->AddEquip(*piece);
    host.hub.Broadcast(ChangePackEquip{});
  }
  host.hub.Broadcast(ChangeBattleEquip{ByGear(slot, 2, 4)});
  PowerCheck(before);
}

// Moves a piece from the bag to a hero, with up to one piece coming back. The bag gives the piece
// up first, and the record is then asked whether the hero really wears it.
void GameUser::BattleHeroWearEquip(RecordId eid, int64_t pos) {
  if (!Ready("BattleHeroWearEquip")) return;
  // This lookup comes before the removal because the removed piece is dereferenced below without a
  // further test.
  if (!pack->GetEquip(eid)) return;  // the bag wrote its line; nothing moves
  const int64_t before = GetTotalBattlePower();
  std::optional<EquipBean> piece = pack->RemoveEquip(eid);
  std::optional<EquipBean> displaced = heros->HeroWearEquip(pos, *piece);
  // An empty position, or a piece the hero cannot wear, leaves the piece in the bag.
  if (!Wears(heros->GetHeroByPos(pos), piece->eid)) pack->AddEquip(*piece);
  // The piece that was in the slot goes back to the bag, and only this swap raises the bag's
  // event.
  if (displaced) {
    pack->AddEquip(*displaced);
    host.hub.Broadcast(ChangePackEquip{});
  }
  auto row = client.Get<Parser>().GetEquipment(piece->id);
  // The caller names no slot, so the class comes from the table's position. A missing row or
  // position counts as 0 and is announced with code 3, as a treasure would be.
  const int64_t position = row ? row->Int("position").value_or(0) : 0;
  host.hub.Broadcast(ChangeBattleEquip{position >= 1 && position <= 4 ? 1 : 3});
  PowerCheck(before);
}

void GameUser::BattleHeroSwap(int64_t a, int64_t b) {
  if (!Ready("BattleHeroSwap")) return;
  const int64_t before = GetTotalBattlePower();
  heros->SwapHero(a, b);
  host.hub.Broadcast(SwapBattleHero{});
  PowerCheck(before);
}

// Takes the hero out of the bag, offers it to the line-up, and puts back whichever hero ends up
// without a place. The eids of the starter gear are only passed through to the record.
void GameUser::PackHeroToBattle(RecordId hid, int64_t pos,
                                const std::optional<std::array<int64_t, 4>>& starterEids) {
  if (!Ready("PackHeroToBattle")) return;
  std::optional<HeroBean> hero = pack->RemoveHero(hid);
  // A hero the bag does not hold ends the move here, before any event or power check.
  if (!hero) return;
  const int64_t before = GetTotalBattlePower();
  std::optional<HeroBean> old = heros->AddHero(*hero, pos, starterEids);
  // The position is read back instead of trusting the call: only a matching hid there shows that
  // this very hero was placed.
  const HeroBean* placed = heros->GetHeroByPos(pos);
  // A position out of range or a new hero without its starter gear: the hero goes back to the bag.
  if (!placed || placed->hid != hero->hid) pack->AddHero(*hero);
  if (old) {
    pack->AddHero(*old);
    host.hub.Broadcast(ChangePackHero{});
  }
  // Code 2 means a hero was displaced, 1 that none was. With hero 7 moved onto hero 4, hero 4
  // returns to the bag and the code is 2.
  host.hub.Broadcast(ChangeBattleHero{old ? 2 : 1});
  PowerCheck(before);
}

void GameUser::PackHeroToAssist(RecordId hid, int64_t slot) {
  if (!Ready("PackHeroToAssist")) return;
  std::optional<HeroBean> hero = pack->RemoveHero(hid);
  if (!hero) return;
  const int64_t before = GetTotalBattlePower();
  std::optional<HeroBean> old = heros->AddAssist(*hero, slot);
  // Placement is checked by hid among all the assists, not at the slot asked for. The hero goes
  // back to the bag if it is not found.
  if (!heros->GetAssist(*hero->hid)) pack->AddHero(*hero);
  if (old) {
    pack->AddHero(*old);
    host.hub.Broadcast(ChangePackHero{});
  }
  host.hub.Broadcast(ChangeBattleAssist{});
  PowerCheck(before);
}

void GameUser::BattleUnloadAssist(int64_t slot) {
  if (!Ready("BattleUnloadAssist")) return;
  const int64_t before = GetTotalBattlePower();
  if (std::optional<HeroBean> old = heros->UnloadAssist(slot)) {
    pack->AddHero(*old);
    host.hub.Broadcast(ChangePackHero{});
  }
  host.hub.Broadcast(ChangeBattleAssist{});
  PowerCheck(before);
}

// Works like the move of gear: the bag gives up the wing, the record tries to install it, and the
// bag takes back the wing that was refused or displaced.
void GameUser::BattleHeroInstallWing(int64_t pos, RecordId eid) {
  if (!Ready("BattleHeroInstallWing")) return;
  const int64_t before = GetTotalBattlePower();
  if (std::optional<WingBean> wing = pack->RemoveWing(eid)) {
    std::optional<WingBean> displaced = heros->HeroInstallWing(pos, *wing);
    const HeroBean* hero = heros->GetHeroByPos(pos);
    // A position without a hero, or a hero whose wing has another eid, means the install did not
    // take, so the wing returns to the bag instead of being lost.
    if (!hero || hero->wing.eid != wing->eid) pack->AddWing(*wing);
    if (displaced) {
      pack->AddWing(*displaced);
      host.hub.Broadcast(ChangePackWing{});
    }
  }
  // Sent on each path past Ready, also when the bag had no such wing.
  host.hub.Broadcast(ChangeBattleWing{});
  PowerCheck(before);
}

void GameUser::BattleHeroUninstallWing(int64_t pos) {
  if (!Ready("BattleHeroUninstallWing")) return;
  const int64_t before = GetTotalBattlePower();
  if (std::optional<WingBean> wing = heros->HeroUninstallWing(pos)) {
    pack->AddWing(*wing);
    host.hub.Broadcast(ChangePackWing{});
  }
  host.hub.Broadcast(ChangeBattleWing{});
  PowerCheck(before);
}

void GameUser::BattleHeroWingLevelUp(int64_t pos, int64_t n) {
  if (!Ready("BattleHeroWingLevelUp")) return;
  const int64_t before = GetTotalBattlePower();
  // Wing upgrades have no event of their own: a step the record accepts shows only through the
  // power change, and a refused one sends nothing. The next three methods do the same.
  if (heros->HeroWingLevelUp(pos, n)) PowerCheck(before);
}

void GameUser::BattleWingStarUp(int64_t pos, int64_t n) {
  if (!Ready("BattleWingStarUp")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->HeroWingStarUp(pos, n)) PowerCheck(before);
}

void GameUser::BattleWingCastUp(int64_t pos, int64_t n) {
  if (!Ready("BattleWingCastUp")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->HeroWingCastUp(pos, n)) PowerCheck(before);
}

void GameUser::BattleWingGrowUp(int64_t pos, int64_t n) {
  if (!Ready("BattleWingGrowUp")) return;
  const int64_t before = GetTotalBattlePower();
  if (heros->HeroWingGrowUp(pos, n)) PowerCheck(before);
}

// Spends one gem from the bag, sets it in the wing and returns the gem it replaces. The checks run
// before the gem is spent, because nothing further down refunds it.
void GameUser::BattleWingInlayRuby(int64_t pos, int64_t hole, int64_t gem) {
  if (!Ready("BattleWingInlayRuby")) return;
  if (pack->GetItem(gem) <= 0) {
    host.log.LogError("GameUser.BattleWingInlayRuby Exception, not found Ruby by id:" + std::to_string(gem));
    return;
  }
  const HeroBean* hero = heros->GetHeroByPos(pos);
  // Holes count from 1 up to and including kSlots. A request that fails here still goes to the
  // record, but the bag stays as it is.
  if (!hero || hero->wing.IsEmpty() || hole < 1 || hole > static_cast<int64_t>(WingBean::kSlots)) {
    heros->HeroWingInlayRuby(pos, hole, gem);  // refused: the record's line
    return;
  }
  pack->AddItem(gem, -1);
  host.hub.Broadcast(ChangeItem{gem, -1});
  const int64_t before = GetTotalBattlePower();
  auto [done, old] = heros->HeroWingInlayRuby(pos, hole, gem);
  // An old gem of 0 means the hole was empty, and nothing goes back. Putting gem 8 where gem 5 sat
  // sends two item events: 8 with -1, then 5 with +1.
  if (done && old && *old != 0) {
    pack->AddItem(*old, 1);
    host.hub.Broadcast(ChangeItem{*old, 1});
  }
  PowerCheck(before);
}

// The reverse of the inlay: the record empties the hole first, and only a real gem, neither absent
// nor 0, is added to the bag and announced.
void GameUser::BattleWingFetchRuby(int64_t pos, int64_t hole) {
  if (!Ready("BattleWingFetchRuby")) return;
  const int64_t before = GetTotalBattlePower();
  auto [done, gem] = heros->HeroWingFetchRuby(pos, hole);
  if (!done) return;
  if (gem && *gem != 0) {
    pack->AddItem(*gem, 1);
    host.hub.Broadcast(ChangeItem{*gem, 1});
  }
  PowerCheck(before);
}

void GameUser::LineUp(int64_t pos, int64_t n) {
  if (!Ready("LineUp")) return;
  const int64_t before = GetTotalBattlePower();
  // A refusal by the record ends the call with no event and no power check.
  if (!heros->LineUp(pos, n)) return;
  host.hub.Broadcast(LineUpEvent{});
  PowerCheck(before);
}

}  // namespace client
