// The facade's bag operations, each with its one event, the bag queries, and the collection of awards.
#include <string>

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/GameUserEvents.h"
#include "host/core/EventHub.h"
#include "host/core/Log.h"

namespace client {

namespace {

// The award records' view of the facade.
class UserAwards final : public AwardTarget {
public:
  // Keeps a reference to the facade, so it must not outlive it. The collecting methods below make
  // one on the stack for a single call.
  explicit UserAwards(GameUser& user) : user_(user) {}
  void AddNewHero(int64_t hid, int64_t id) override { user_.AddNewHero(hid, id); }
  void AddNewEquip(int64_t eid, int64_t id) override { user_.AddNewEquip(eid, id); }
  void AddNewSkin(int64_t id) override { user_.AddNewSkin(id); }
  void AddLordExp(int64_t n) override { user_.AddLordExp(n); }
  // Goes through the facade and not straight to the bag, so a collected item raises the same event
  // and sound as any other gain.
  void AddItem(int64_t id, int64_t n) override { user_.AddItem(id, n); }
  bool Knows(int64_t id) const override { return user_.KnowsAward(id); }

private:
  GameUser& user_;
};

// Names, pictures and quality rows from the configuration tables and the resident bundles.
class ConfigLook final : public AwardLook {
public:
  // Holds the client, not the tables: rows are looked up through the parser on each call, so
  // nothing read earlier is kept here.
  explicit ConfigLook(Client& client) : client_(client) {}
  std::string HeroName(int64_t id) const override { return GetHeroName(client_.host.log, Rows(), id); }
  std::string SkinName(int64_t id) const override { return GetSkinName(client_.host.log, Rows(), id); }
  std::string ItemName(int64_t id) const override { return GetItemName(client_.host.log, Rows(), id); }
  host::Sprite Picture(int64_t id) const override { return client_.Get<Resource>().GetSprite(id); }
  std::optional<int64_t> HeroQuality(int64_t id) const override {
    auto row = Rows().GetHero(id);
    // A missing row gives no value instead of 0, which lets the caller tell an unknown hero from
    // one of quality 0. The skin and item lookups below do the same.
    return row ? std::optional<int64_t>(row->quality) : std::nullopt;
  }
  std::optional<int64_t> SkinQuality(int64_t id) const override {
    auto row = Rows().GetMask(id);
    return row ? std::optional<int64_t>(row->quality) : std::nullopt;
  }
  std::optional<int64_t> ItemQuality(int64_t id) const override {
    auto row = Rows().GetItem(id);
    return row ? std::optional<int64_t>(row->quality) : std::nullopt;
  }
  bool ItemIsPiece(int64_t id) const override {
    const ConfigTable& items = client_.Get<Parser>().Items();
    auto row = items.Find(id);
    // An empty cell compares unequal to 1, so an item with no row or no `pis` value is not a
    // piece.
    return row && row->Int("pis") == 1;
  }

private:
  const ConfigRows& Rows() const { return client_.Get<Parser>().Rows(); }
  Client& client_;
};

}  // namespace

// Callers test this before they touch `pack` or `heros`, and in the combined conditions below it
// has to stand first, since the bag call after it would use a null pointer. `op` puts the refused
// operation's name in the log.
bool GameUser::Ready(const char* op) const {
  if (pack && heros) return true;
  host.log.LogError(std::string("GameUser.") + op + " error,no player state before the first login reply");
  return false;
}

void GameUser::AddNewHero(RecordId hid, RecordId id) {
  // The bag's own answer decides the event: when it returns false, nothing is announced. The
  // rebirth and removal methods follow the same pattern.
  if (Ready("AddNewHero") && pack->AddNewHero(hid, id)) host.hub.Broadcast(AddNewHeroEvent{});
}

void GameUser::AddNewHeros(const std::vector<std::pair<RecordId, RecordId>>& hidAndId) {
  if (!Ready("AddNewHeros")) return;
  bool added = false;
  // The bag call stands to the left of `||` so that it runs for each hero. The other way round,
  // the first success would skip the rest of the list.
  for (const auto& [hid, id] : hidAndId) added = pack->AddNewHero(hid, id) || added;
  if (added) host.hub.Broadcast(AddNewHeroEvent{});
}

void GameUser::RebirthHero(RecordId hid) {
  if (Ready("RebirthHero") && pack->RebirthHero(hid)) host.hub.Broadcast(RebirthPackHero{});
}

void GameUser::RemovePackHero(RecordId hid) {
  if (Ready("RemovePackHero") && pack->RemoveHero(hid)) host.hub.Broadcast(RemovePackHeroEvent{});
}

void GameUser::RemovePackHerosByHid(const std::vector<int64_t>& hids) {
  // The list is handed over in one call and raises at most one event, so listeners do not
  // recompute for each hero removed.
  if (Ready("RemovePackHerosByHid") && pack->RemoveHerosByHid(hids))
    host.hub.Broadcast(RemovePackHeroEvent{});
}

void GameUser::AddNewEquip(RecordId eid, RecordId id) {
  if (Ready("AddNewEquip") && pack->AddNewEquip(eid, id)) host.hub.Broadcast(AddNewEquipEvent{});
}

void GameUser::RebirthEquip(RecordId eid) {
  if (Ready("RebirthEquip") && pack->RebirthEquip(eid)) host.hub.Broadcast(RebirthPackEquip{});
}

void GameUser::RemovePackEquip(RecordId eid) {
  if (Ready("RemovePackEquip") && pack->RemoveEquip(eid)) host.hub.Broadcast(RemovePackEquipEvent{});
}

void GameUser::RemovePackEquipsByEid(const std::vector<int64_t>& eids) {
  if (Ready("RemovePackEquipsByEid") && pack->RemoveEquipsByEid(eids))
    host.hub.Broadcast(RemovePackEquipEvent{});
}

// The strengthen, refine and awaken steps announce even when the bag lacks the piece (its line says so).
void GameUser::StrongEquip(RecordId eid, int64_t n, std::optional<int64_t> fee) {
  // Just the missing player state stops the event here; the bag's result is not looked at.
  // `GradeEquip` and `AwakeEquip` work the same way and share this event.
  if (!Ready("StrongEquip")) return;
  pack->StrongEquip(eid, n, fee);
  host.hub.Broadcast(PromotePackEquip{});
}

void GameUser::GradeEquip(RecordId eid, int64_t n) {
  if (!Ready("GradeEquip")) return;
  pack->GradeEquip(eid, n);
  host.hub.Broadcast(PromotePackEquip{});
}

void GameUser::AwakeEquip(RecordId eid, int64_t levels, int64_t exp) {
  if (!Ready("AwakeEquip")) return;
  pack->AwakeEquip(eid, levels, exp);
  host.hub.Broadcast(PromotePackEquip{});
}

void GameUser::AddNewWing(RecordId id, RecordId eid) {
  // Here the table id comes first and the piece's own id second, the reverse of `AddNewHero` and
  // `AddNewEquip`. Both have the same type, so the compiler does not notice a swap.
  if (Ready("AddNewWing") && pack->AddNewWing(id, eid)) host.hub.Broadcast(AddNewWingEvent{});
}

void GameUser::RemovePackWing(RecordId eid) {
  if (Ready("RemovePackWing") && pack->RemoveWing(eid)) host.hub.Broadcast(RemovePackWingEvent{});
}

// Runes are counted in the bag, yet announce as runes: no "Change_Item".
void GameUser::AddNewRune(RecordId id, int64_t n) {
  if (!Ready("AddNewRune")) return;
  // Calls the bag directly, because `GameUser::AddItem` would raise the item event as well. The
  // rune event follows whatever the bag answers.
  pack->AddItem(id, n);
  host.hub.Broadcast(ChangePackRune{});
}

// This and the getters below return pointers into the current bag, or null before there is one.
// Each login reply replaces the bag whole, so a pointer must not be kept across a login.
const IdMap<HeroBean>* GameUser::GetPackHeros() const { return pack ? &pack->heros : nullptr; }
const IdMap<EquipBean>* GameUser::GetPackEquips() const { return pack ? &pack->equips : nullptr; }
const IdMap<int64_t>* GameUser::GetPackItems() const { return pack ? &pack->items : nullptr; }
const IdMap<WingBean>* GameUser::GetPackWings() const { return pack ? &pack->wings : nullptr; }
const IdMap<int64_t>* GameUser::GetArtcoms() const { return pack ? &pack->artcoms : nullptr; }
const HeroBean* GameUser::GetPackHero(RecordId hid) const { return pack ? pack->GetHero(hid) : nullptr; }

// Copies the pointers, not the heroes, and makes them const, so that callers change heroes through
// the facade, which announces it. The list is empty when there is no bag.
std::vector<const HeroBean*> GameUser::GetPackHerosById(RecordId id) const {
  std::vector<const HeroBean*> found;
  if (pack)
    for (HeroBean* h : pack->GetHerosById(id)) found.push_back(h);
  return found;
}

const EquipBean* GameUser::GetPackEquip(RecordId eid) const { return pack ? pack->GetEquip(eid) : nullptr; }

// Follows the same rules as `GetPackHerosById`: const pointers into the current bag, and an empty
// list without one.
std::vector<const EquipBean*> GameUser::GetPackEquipsById(int64_t id) const {
  std::vector<const EquipBean*> found;
  if (pack)
    for (EquipBean* e : pack->GetEquipsById(id)) found.push_back(e);
  return found;
}

// The award records reach this test through `UserAwards::Knows`. It reads the tables alone, so it
// answers before a login as well.
bool GameUser::KnowsAward(int64_t id) const {
  const Parser& parser = client.Get<Parser>();
  return parser.Items().Contains(id) || parser.Heroes().Contains(id);
}

// The list calls back into `UserAwards`, which passes each award to the matching method of this
// class. Storing and announcing therefore happen there, one award after another, and nothing is
// announced here for the list as a whole.
void GameUser::CollectAwards(const AwardBeans& awards) {
  UserAwards target(*this);
  awards.Collect(target, host.log);
}

void GameUser::CollectAward(const AwardBean& award) {
  UserAwards target(*this);
  award.Collect(target, host.log);
}

const AwardLook& GameUser::Look() const {
  // Made on first use and then kept, so the returned reference stays valid as long as this object.
  // `look_` is mutable because this const method fills it.
  if (!look_) look_ = std::make_unique<ConfigLook>(client);
  return *look_;
}

}  // namespace client
