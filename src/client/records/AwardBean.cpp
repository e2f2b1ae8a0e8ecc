// Award entries, award lists and the offline report.
#include "client/records/AwardBean.h"

#include <array>
#include <string_view>

#include "client/records/ItemIds.h"
#include "client/records/RecordKeys.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace client {

namespace {

std::string Num(int64_t n) { return std::to_string(n); }

// An id as the wire gives it: a whole number or its decimal text.
std::optional<int64_t> WireId(const host::Json* value) { return RecordId::FromJson(value).value; }

}  // namespace

AwardBean AwardBean::New(const host::Json& entry) {
  AwardBean bean;
  bean.hid = host::GetInt(entry, "hid").value_or(0);
  bean.id = WireId(host::Field(entry, "id"));
  bean.count = host::GetInt(entry, "count").value_or(0);
  return bean;
}

void AwardBean::Collect(AwardTarget& user, host::LogSink& log) const {
  if (!id) {
    log.LogError("AwardBean:Collect error,id is nil,hid:" + Num(hid));
    return;
  }
  const int64_t item = *id;
  if (ids::IsHero(item)) {
    if (count != 1) {
      log.LogError("AwardBean:Collect error,hid:" + Num(hid) + " count:" + Num(count) + " id:" + Num(item));
      return;
    }
    user.AddNewHero(hid, item);
  } else if (ids::IsEquip(item) || ids::IsTreasure(item)) {
    if (count != 1) {
      log.LogError("AwardBean:Collect error,eid:" + Num(hid) + " count:" + Num(count) + " id:" + Num(item));
      return;
    }
    user.AddNewEquip(hid, item);
  } else if (ids::IsSkin(item)) {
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
  const std::string_view colour = (q >= 1 && q <= 5) ? kColours[q - 1] : kColours[5];
  return std::string(IsFragment(look) ? "fragment_" : "item_") + std::string(colour);
}

AwardBeans AwardBeans::New(const host::Json* wire) {
  AwardBeans beans;
  const host::Json* list = host::AsArray(wire);
  if (!list) return beans;
  beans.list.reserve(list->size());
  for (const host::Json& entry : *list) beans.list.push_back(AwardBean::New(entry));
  return beans;
}

void AwardBeans::Collect(AwardTarget& user, host::LogSink& log) const {
  for (const AwardBean& bean : list) bean.Collect(user, log);
}

OfflineAwardStruct OfflineAwardStruct::New(const host::Json* wire, host::LogSink& log) {
  OfflineAwardStruct report;
  if (host::isNull(wire)) return report;
  if (!wire->is_object()) {
    log.LogError("OfflineAwardStruct: 'offawards' is not an object");
    return report;
  }
  auto field = [&](std::string_view key) -> int64_t {
    const host::Json* value = host::Field(*wire, key);
    if (host::isNull(value)) return 0;
    if (auto n = host::AsInt(value)) return *n;
    log.LogError("OfflineAwardStruct: 'offawards." + std::string(key) + "' is not a whole number");
    return 0;
  };
  report.period = field("period");
  report.gold = field("gold");
  report.exp = field("exp");
  report.events = field("events");
  report.boss = field("boss");
  report.scene = field("scene");
  const host::Json* list = host::GetArray(*wire, "awards");
  if (!list) return report;
  for (const host::Json& entry : *list) {
    const std::optional<int64_t> id = WireId(host::Field(entry, "id"));
    if (!id) {
      log.LogError("OfflineAwardStruct: an award without its id is skipped");
      continue;
    }
    const int64_t count = host::GetInt(entry, "count").value_or(0);
    AwardBean* same = nullptr;
    for (AwardBean& merged : report.awards)
      if (merged.id == id) same = &merged;
    if (same)
      same->count += count;
    else
      report.awards.push_back(AwardBean{0, id, count});
  }
  return report;
}

}  // namespace client
