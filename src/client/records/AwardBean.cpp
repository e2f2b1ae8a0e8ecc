// Award entries and award lists.
#include "client/records/AwardBean.h"

#include <array>
#include <string_view>

#include "client/protocols/Counts.h"
#include "client/records/ItemIds.h"
#include "client/records/RecordKeys.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

using protocol::BeyondCountRange;
using protocol::InCountRange;
using protocol::kCountRange;

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// An id as the wire gives it: a whole number or its decimal text.
std::optional<int64_t> WireId(const host::Json* value) { return RecordId::FromJson(value).value; }

}  // namespace

// The checks run in the order range, sign, table, and the first one that fails gives the text. An
// entry with both a bad count and an unknown id is therefore reported for its count alone.
std::optional<std::string> AwardRefusal(int64_t id, int64_t count, bool known) {
  if (!InCountRange(count))
    return "count outside " + std::string(kCountRange) + ",id:" + Num(id) + " count:" + Num(count);
  if (count < 0) return "count below 0,id:" + Num(id) + " count:" + Num(count);
  if (!known) return "no table knows the id:" + Num(id);
  return std::nullopt;
}

AwardBean AwardBean::New(const host::Json& entry) {
  AwardBean bean;
  // A missing or unreadable hid reads as 0, which a counted item may carry but a hero or a piece
  // may not, since Collect wants it above 0.
  bean.hid = host::GetInt(entry, "hid").value_or(0);
  bean.id = WireId(host::Field(entry, "id"));
  // A count beyond the range is kept beyond it (an unsigned one would read wrapped), so that collecting
  // refuses it.
  const host::Json* count = host::Field(entry, "count");
  bean.count = BeyondCountRange(count) ? INT64_MAX : host::AsInt(count).value_or(0);
  return bean;
}

// Every refusal logs one line and returns before the player state is touched, so a bad entry never
// ends the loop in AwardBeans::Collect. Past the refusals, the id class picks exactly one credit
// call.
void AwardBean::Collect(AwardTarget& user, host::LogSink& log) const {
  if (!id) {
    log.LogError("AwardBean:Collect error,id is nil,hid:" + Num(hid));
    return;
  }
  const int64_t item = *id;
  if (auto refusal = AwardRefusal(item, count, user.Knows(item))) {
    log.LogError("AwardBean:Collect error," + *refusal);
    return;
  }
  // A hero or a piece becomes a record under its instance id, which must be one the bag can key.
  const bool instanceOk = hid > 0 && InCountRange(hid);
  if (ids::IsHero(item)) {
    // AddNewHero takes one instance id and no count, so a count of 3 under one hid credits nothing
    // instead of a single hero. Pieces keep the same rule below.
    if (count != 1) {
      log.LogError("AwardBean:Collect error,hid:" + Num(hid) + " count:" + Num(count) + " id:" + Num(item));
      return;
    }
    if (!instanceOk) {
      log.LogError("AwardBean:Collect error,bad hid:" + Num(hid) + " id:" + Num(item));
      return;
    }
    user.AddNewHero(hid, item);
  } else if (ids::IsEquip(item) || ids::IsTreasure(item)) {
    if (count != 1) {
      log.LogError("AwardBean:Collect error,eid:" + Num(hid) + " count:" + Num(count) + " id:" + Num(item));
      return;
    }
    if (!instanceOk) {
      log.LogError("AwardBean:Collect error,bad eid:" + Num(hid) + " id:" + Num(item));
      return;
    }
    user.AddNewEquip(hid, item);
  } else if (ids::IsSkin(item)) {
    // A skin is credited by its id alone, so its hid is not checked and may be 0.
    if (count != 1) {
      log.LogError("時裝數量只能為1 count:" + Num(count));
      return;
    }
    user.AddNewSkin(item);
  } else if (item == ids::lordExp) {
    user.AddLordExp(count);
  } else {
    // Wings, lords and outfits outside the outfit span are counted as plain items.
    user.AddItem(item, count);
  }
}

std::string AwardBean::GetName(const AwardLook& look, host::LogSink& log) const {
  if (!id) {
    log.LogError("AwardBean:GetName error,id is nil,hid:" + Num(hid));
    return {};
  }
  if (ids::IsHero(*id)) return look.HeroName(*id);
  if (ids::IsSkin(*id)) return look.SkinName(*id);
  return look.ItemName(*id);
}

host::Sprite AwardBean::GetPic(const AwardLook& look, host::LogSink& log) const {
  if (!id) {
    log.LogError("AwardBean:GetPic error,id is nil,hid:" + Num(hid));
    return {};
  }
  return look.Picture(*id);
}

// ItemIsPiece reads the item row, so heroes and skins answer false without asking it, and so does
// an entry without an id.
bool AwardBean::IsFragment(const AwardLook& look) const {
  if (!id || ids::IsHero(*id) || ids::IsSkin(*id)) return false;
  return look.ItemIsPiece(*id);
}

std::string AwardBean::GetFrame(const AwardLook& look) const {
  static constexpr std::array<std::string_view, 6> kColours{"green", "blue", "purple", "gold", "red", "nuu"};
  std::optional<int64_t> quality;
  if (id) {
    if (ids::IsHero(*id))
      quality = look.HeroQuality(*id);
    else if (ids::IsSkin(*id))
      quality = look.SkinQuality(*id);
    else
      quality = look.ItemQuality(*id);
  }
  // No row (or no id) shows the plainest frame.
  const int64_t q = quality.value_or(1);
  // Qualities 1 to 5 index the first five colours from 0, and a value outside them, such as 0 or
  // 6, takes the last. An item of quality 4 that is a piece gives "fragment_gold".
  const std::string_view colour = (q >= 1 && q <= 5) ? kColours[q - 1] : kColours[5];
  return std::string(IsFragment(look) ? "fragment_" : "item_") + std::string(colour);
}

AwardBeans AwardBeans::New(const host::Json* wire) {
  AwardBeans beans;
  const host::Json* list = host::AsArray(wire);
  if (!list) return beans;
  beans.list.reserve(list->size());
  // A malformed entry still becomes a bean, so the list keeps one bean per wire element and the
  // refusal waits for Collect.
  for (const host::Json& entry : *list) beans.list.push_back(AwardBean::New(entry));
  return beans;
}

void AwardBeans::Collect(AwardTarget& user, host::LogSink& log) const {
  for (const AwardBean& bean : list) bean.Collect(user, log);
}

}  // namespace client
