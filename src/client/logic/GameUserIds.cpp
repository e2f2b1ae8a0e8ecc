// The facade's id classes, what the player owns of an id, and the chest roll shown before opening.
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "host/core/Log.h"
#include "host/core/Random.h"

namespace client {

namespace {

// A missing id is logged under the caller's name and answered with false, so false means either
// "another class" or "no id at all". The test function takes a plain integer and is reached only
// once the value is known to be present.
bool Tested(host::LogSink& log, const RecordId& id, const char* name, bool (*test)(int64_t)) {
  if (!id.value) {
    log.LogError(std::string("GameUser.") + name + " error,id is nil");
    return false;
  }
  return test(*id.value);
}

}  // namespace

bool GameUser::IsHero(RecordId id) const { return Tested(host.log, id, "IsHero", ids::IsHero); }
bool GameUser::IsLord(RecordId id) const { return Tested(host.log, id, "IsLord", ids::IsLord); }
bool GameUser::IsEquip(RecordId id) const { return Tested(host.log, id, "IsEquip", ids::IsEquip); }
bool GameUser::IsTreasure(RecordId id) const { return Tested(host.log, id, "IsTreasure", ids::IsTreasure); }
bool GameUser::IsHoly(RecordId id) const { return Tested(host.log, id, "IsHoly", ids::IsHoly); }
bool GameUser::IsHeroFragment(RecordId id) const {
  return Tested(host.log, id, "IsHeroFragment", ids::IsHeroFragment);
}
// These two take a plain integer, so there is no nil case to log and the test's answer is passed
// straight on.
bool GameUser::IsSkin(int64_t id) { return ids::IsSkin(id); }
bool GameUser::IsOnlyTransparent(int64_t id) { return ids::IsOnlyTransparent(id); }

// Rolls once for the box and once for the entry inside it, then once more for the count. Nothing
// is taken from or added to the player's belongings here; the caller gets only the id and the
// amount.
std::optional<GameUser::BoxItem> GameUser::OpenBox(RecordId chestId, int64_t multiplier) {
  const Parser::Found row = client.Get<Parser>().GetChest(ConfigKey(chestId.value));
  if (!row) return std::nullopt;
  const std::string key = chestId.Text();
  const std::optional<std::vector<int64_t>> rates = row->Array("rate").Ints();
  if (!rates || rates->size() < 3) {
    host.log.LogError("GameUser.OpenBox error,the rates of chest " + key + " are not three numbers");
    return std::nullopt;
  }
  const int64_t roll = host.random.Range(1, 100);
  int64_t upTo = 0;
  for (int box = 1; box <= 3; ++box) {
    upTo += (*rates)[box - 1];
    // The rates are summed as the loop goes, and the first box whose running sum reaches the roll
    // wins. With rates 50, 30 and 20 a roll of 65 passes box 1 (65 > 50) and stops at box 2 (65 <=
    // 80). Rates that add up to less than the roll fall out of the loop to the error below.
    if (roll > upTo) continue;
    const ConfigValue entries = row->Array("box" + std::to_string(box));
    // An empty box ends the search instead of passing the roll on to the next box, and so does an
    // entry with fewer than three numbers; both end at the error line after the loop.
    if (entries.Size() == 0) break;
    const ConfigValue entry = entries.At(static_cast<std::size_t>(host.random.Range(0, entries.Size() - 1)));
    const std::optional<std::vector<int64_t>> fields = entry.Ints();
    if (!fields || fields->size() < 3) break;
    // The count is drawn once and then multiplied: a draw of 3 with a multiplier of 10 gives 30,
    // not the sum of ten draws.
    const int64_t count = host.random.Range((*fields)[1], (*fields)[2]) * multiplier;
    return BoxItem{(*fields)[0], count};
  }
  host.log.LogError("GameUser.OpenBox error,chest " + key + " has no entry for the roll " +
                    std::to_string(roll));
  return std::nullopt;
}

}  // namespace client

namespace client {

bool GameUser::IsHeroExist(RecordId id) const {
  if (!id.value) {
    host.log.LogError("GameUser.IsHeroExist error,id is nil");
    return false;
  }
  return GetHeroNum(id) > 0;
}

// Counts copies by record id across the bag, the line-up and the assists. A part that is not there
// yet adds nothing, so the result is then a partial count rather than an error.
int64_t GameUser::GetHeroNum(RecordId id) const {
  if (!id.value) {
    host.log.LogError("GameUser.GetHeroNum error,id is nil");
    return 0;
  }
  int64_t n = 0;
  if (pack) n += static_cast<int64_t>(pack->GetHerosById(id).size());
  if (heros) {
    // The comparison adds 1 or 0. Empty positions are tested first so that a leftover id in one
    // cannot count.
    for (const HeroBean& h : heros->GetHeros()) n += !h.IsEmpty() && h.id == *id.value;
    for (const HeroBean& h : heros->GetAssists()) n += !h.IsEmpty() && h.id == *id.value;
  }
  return n;
}

// The id's class picks the place to count: gear in the bag and on heroes, outfits in the line-up
// record, anything else as a plain bag item.
int64_t GameUser::GetItemNum(RecordId id) const {
  if (!id.value) {
    host.log.LogError("GameUser.GetItemNum error,id is nil");
    return 0;
  }
  const int64_t item = *id.value;
  if (ids::IsEquip(item) || ids::IsTreasure(item)) {
    // Two matching pieces in the bag and one worn give 3. Worn pieces are looked up on the line-up
    // heroes; the assists are not walked.
    int64_t n = pack ? static_cast<int64_t>(pack->GetEquipsById(item).size()) : 0;
    if (heros)
      for (const HeroBean& h : heros->GetHeros())
        if (!h.IsEmpty())
          for (const EquipBean& piece : h.equips) n += piece.eid && piece.id == item;
    return n;
  }
  // An outfit is owned or not, so the count is 1 or 0.
  if (ids::IsSkin(item)) return GetSkin(item) ? 1 : 0;
  return GetItem(item);
}

}  // namespace client
