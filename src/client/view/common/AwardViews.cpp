// The award view factories.
#include "client/view/common/AwardViews.h"

#include <algorithm>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "client/protocols/Counts.h"
#include "host/Services.h"
#include "host/core/Json.h"
#include "host/core/Text.h"

namespace client {

using protocol::AsCount;
using protocol::InCountRange;
using protocol::kCountRange;

namespace {

// The upper bound is left out, so neighbouring ranges can share a number: 20999 is in the gear
// range and 21000 is not.
bool InRange(int64_t id, int64_t low, int64_t high) { return id >= low && id < high; }

// One piece, one outfit or one hero per award entry: a larger count is a fault of the list.
void OnePiece(Client& c, std::string_view what, std::optional<int64_t> count) {
  // A missing count passes as one thing. The line is only a report: the caller goes on and makes
  // its view.
  if (count && *count > 1)
    error(c.host.log,
          "AwardView Factor Error, New " + std::string(what) + " count is :" + host::FormatNumber(*count));
}

}  // namespace

// The ranges do not overlap, so what matters is which ids fall through to the item view. Gear,
// wings and heroes must also be multiples of ten: 10010 is a piece of gear, but 10011 is counted
// as an item. Outfits have no such condition, so 30001 is an outfit.
ViewPtr AwardView::Factor(Client& c, int64_t id, std::optional<int64_t> count, std::optional<int64_t> hid) {
  const bool whole = id % 10 == 0;
  if (InRange(id, 10000, 21000) && whole) {
    OnePiece(c, "Equip", count);
    // The count is not handed on, so an entry of three pieces still makes a single view.
    return EquipView::New(c, id, hid, 1, 0, 0);
  }
  if (InRange(id, 25000, 26000) && whole) return WingView::New(c, id, hid);
  if (InRange(id, 30000, 40000)) {
    OnePiece(c, "Fashion", count);
    return FashionView::New(c, id, 1);
  }
  if (InRange(id, 50000, 100000) && whole) {
    OnePiece(c, "Hero", count);
    return HeroView::New(c, id, hid, 1, 0, 1, 1);
  }
  // Everything else is counted: items, currencies, fragments, chips, artifact parts, festival items.
  return ItemView::New(c, id, count);
}

namespace {

// One entry as the factories read it: a wire entry may leave its count out (one thing); a count that is
// there but is no count within the range is kept as `unreadable`.
struct Entry {
  // 0 stands for no hid and is turned into an empty optional before the view is made.
  int64_t hid = 0;
  std::optional<int64_t> id;
  std::optional<int64_t> count;
  bool unreadable = false;
};

void Refuse(Client& c, const std::string& why) { error(c.host.log, "AwardView Factor Error," + why); }

// The one pass behind both award overloads. Each entry goes through the id check, the count check,
// the award rule and the optional merge before a view is made, and a refusal drops that entry
// alone. The order matters, since each step relies on what the earlier ones ruled out.
std::vector<ViewPtr> Build(Client& c, const std::vector<Entry>& list, bool merge) {
  std::vector<ViewPtr> views;
  const GameUser& user = c.Get<GameUser>();
  for (const Entry& entry : list) {
    // This must come first, because every step below dereferences the id.
    if (!entry.id || *entry.id == 0) {
      ItemView::New(c, entry.id);  // writes the bad-id line; nothing is made
      continue;
    }
    // Tested before `value_or(1)` below, which would otherwise turn an unreadable count into one
    // thing and show it as credited.
    if (entry.unreadable) {
      Refuse(c, "count is not a count within " + std::string(kCountRange) +
                    ",id:" + host::FormatNumber(*entry.id));
      continue;
    }
    // The rule the records' collection applies too: what it would not credit is not shown as credited.
    const int64_t count = entry.count.value_or(1);
    if (auto refusal = AwardRefusal(*entry.id, count, user.KnowsAward(*entry.id))) {
      Refuse(c, *refusal);
      continue;
    }
    if (merge) {
      // Only item views take part, so two entries for the same gear id stay two views. The lambda
      // dereferences each view unchecked, which holds because null views are never added to the
      // list.
      auto same = std::find_if(views.begin(), views.end(), [&](const ViewPtr& v) {
        return v->id == *entry.id && v->type == ViewType::ITEM;
      });
      if (same != views.end()) {
        // A sum that cannot be added is reported and its entry dropped; it does not start a second
        // view of the same id.
        if (!protocol::AddCountTo((*same)->count, count))
          Refuse(c,
                 "merged count leaves " + std::string(kCountRange) + ",id:" + host::FormatNumber(*entry.id));
        continue;
      }
    }
    const std::optional<int64_t> hid = entry.hid != 0 ? std::optional<int64_t>(entry.hid) : std::nullopt;
    // The entry's own count is passed, not the defaulted one, so the view still sees that a count
    // was left out.
    if (ViewPtr v = AwardView::Factor(c, *entry.id, entry.count, hid)) views.push_back(std::move(v));
  }
  return views;
}

}  // namespace

std::vector<ViewPtr> AwardsView::Factor(Client& c, const std::vector<AwardBean>& list, bool merge) {
  std::vector<Entry> entries;
  // The bean's count is already decoded, so only its range is left to judge.
  for (const AwardBean& a : list) entries.push_back({a.hid, a.id, a.count, !InCountRange(a.count)});
  return Build(c, entries, merge);
}

std::vector<ViewPtr> AwardsView::Factor(Client& c, const host::Json* list, bool merge) {
  std::vector<Entry> entries;
  if (list && list->is_array())
    for (const host::Json& wire : *list) {
      const AwardBean a = AwardBean::New(wire);
      // The raw field is read beside the bean to tell two cases apart: a missing or null count
      // means one thing, while one that is present but gives no number marks the entry as
      // unreadable.
      const host::Json* count = wire.is_object() ? host::Field(wire, "count") : nullptr;
      const std::optional<int64_t> n = AsCount(count);
      entries.push_back({a.hid, a.id, n, count && !count->is_null() && !n});
    }
  return Build(c, entries, merge);
}

void AwardsView::IntoBag(const std::vector<ViewPtr>& views) {
  for (const ViewPtr& v : views)
    if (v) v->IntoBag();
}

std::vector<std::shared_ptr<PlayerView>> RanksView::Factor(Client& c, const host::Json& rows,
                                                           bool appendSelf) {
  return Factor(c, rows, RanksRules{.appendSelf = appendSelf});
}

namespace {

// The line-up a row is read with: its own, or the default first slot for one without a slot.
host::Json LineUpOf(const host::Json& row, bool robot) {
  // Works on a copy, so the caller's row is unchanged. Missing, null, an empty list and an empty
  // object all count as no line-up; anything else is kept as it came.
  const host::Json* formation = host::Field(row, "formation");
  bool empty = host::isNull(formation) || (formation->is_array() && formation->empty()) ||
               (formation->is_object() && formation->empty());
  host::Json lineUp = empty ? host::Json::array() : *formation;
  if (empty) {
    host::Json gear = host::Json::array();
    for (int64_t id : {10010, 10020, 10030, 10040}) gear.push_back({{"id", id}, {"level", 1}, {"grade", 1}});
    lineUp.push_back({{"level", 1}, {"grade", 1}, {"gift", 1}, {"equipStructs", gear}});
  }
  if (robot) {
    // The first slot is index 0 of a list or key "1" of an object, and the key is created when
    // absent. The lord replaces whichever hero the slot named, while its level and gear stay.
    host::Json* first = nullptr;
    if (lineUp.is_array() && !lineUp.empty())
      first = &lineUp[0];
    else if (lineUp.is_object())
      first = &lineUp["1"];
    if (first) {
      if (!first->is_object()) *first = host::Json::object();
      (*first)["hero"] = RanksView::kRobotLord;
      first->erase("id");
    }
  }
  return lineUp;
}

}  // namespace

// Reads each row into a player, then its heroes, then their gear. A row that is not an object, has
// no id or is refused by its view is skipped, as is a refused hero together with its gear, and the
// rest go on.
std::vector<std::shared_ptr<PlayerView>> RanksView::Factor(Client& c, const host::Json& rows,
                                                           const RanksRules& rules) {
  const bool appendSelf = rules.appendSelf;
  std::vector<std::shared_ptr<PlayerView>> views;
  if (!rows.is_array()) return views;
  auto intOf = [](const host::Json& o, std::string_view f) { return host::AsInt(host::Field(o, f)); };
  // The six positions of a line-up or of a hero's gear, as a list or as an object keyed by position.
  auto at = [](const host::Json* list, int64_t pos) -> const host::Json* {
    if (!list) return nullptr;
    // Positions count from 1, so position 1 is list index 0 or object key "1". An entry that is
    // not an object counts as an empty position.
    const host::Json* e = list->is_array() ? host::Element(*list, static_cast<std::size_t>(pos - 1))
                                           : host::Field(*list, std::to_string(pos));
    return e && e->is_object() ? e : nullptr;
  };
  std::shared_ptr<PlayerView> self;
  const int64_t selfId = c.Get<GameUser>().role.id;
  for (const host::Json& row : rows) {
    if (!row.is_object()) continue;
    std::optional<int64_t> id = intOf(row, "uid");
    if (!id) id = intOf(row, "id");
    if (!id) continue;
    // The robots of the ranking (ids below 100000) are shown one above their id, led by a lord.
    const bool robot = *id < kRobotBelow;
    auto player = PlayerView::New(c, robot ? *id + 1 : *id, host::AsString(host::Field(row, "name")),
                                  intOf(row, "level").value_or(0), intOf(row, "icon"), intOf(row, "power"),
                                  intOf(row, "vip"));
    if (!player) continue;
    // The wire rank counts from 0 and the shown one from 1. Without the field the view keeps the
    // rank it was made with.
    if (auto rank = intOf(row, "rank")) player->rank = *rank + 1;
    // With `defaultFirstSlot` the lord comes from `LineUpOf` instead, so adding him here as well
    // would place him twice.
    if (robot && !rules.defaultFirstSlot)
      if (auto lord = HeroView::New(c, kRobotLord, std::nullopt)) player->AddHeroByPos(lord, 1);
    // Must outlive the loop below, since `formation` and the pointers that `at` returns point into
    // it.
    const host::Json lineUp = rules.defaultFirstSlot ? LineUpOf(row, robot) : host::Json();
    if (const host::Json* formation = rules.defaultFirstSlot ? &lineUp : host::Field(row, "formation")) {
      for (int64_t pos = 1; pos <= 6; ++pos) {
        const host::Json* h = at(formation, pos);
        if (!h) continue;
        std::optional<int64_t> heroId = intOf(*h, "hero");
        if (!heroId) heroId = intOf(*h, "id");
        int64_t gift = intOf(*h, "gift").value_or(1);
        // A gift of 0 is read like a missing one, as 1.
        if (gift == 0) gift = 1;
        auto hero = HeroView::New(c, heroId, std::nullopt, intOf(*h, "level").value_or(1),
                                  intOf(*h, "grade").value_or(0), intOf(*h, "fate").value_or(1), gift);
        if (!hero) continue;
        const host::Json* gear = host::Field(*h, "equipStructs");
        // Only a missing or null `equipStructs` falls back to `equips`; an empty list is taken as
        // no gear.
        if (!gear || gear->is_null()) gear = host::Field(*h, "equips");
        for (int64_t slot = 1; slot <= 6; ++slot) {
          const host::Json* e = at(gear, slot);
          if (!e) continue;
          if (auto equip = EquipView::New(c, intOf(*e, "id"), std::nullopt, intOf(*e, "level").value_or(1),
                                          intOf(*e, "grade").value_or(0), intOf(*e, "wake").value_or(0)))
            hero->AddEquipByPos(equip, slot);
        }
        player->AddHeroByPos(hero, pos);
      }
    }
    // Must run before the move below empties `player`. The first matching row wins, and `self`
    // shares its view, so the appended entry is the same object and a change to one shows in both.
    if (player->id == selfId && !self) self = player;
    views.push_back(std::move(player));
  }
  if (appendSelf && self) views.push_back(self);
  return views;
}

}  // namespace client
