// What the server grants: one award entry of a reply and a reply's award list (the offline report's
// merged awards are in OfflineAwardStruct.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/JsonFwd.h"
#include "host/scene/Widgets.h"

namespace host {
class LogSink;
}

namespace client {

// Where `Collect` puts an award: the player-state facade.
class AwardTarget {
public:
  virtual ~AwardTarget() = default;
  virtual void AddNewHero(int64_t hid, int64_t id) = 0;
  virtual void AddNewEquip(int64_t eid, int64_t id) = 0;
  virtual void AddNewSkin(int64_t id) = 0;
  virtual void AddLordExp(int64_t n) = 0;
  virtual void AddItem(int64_t id, int64_t n) = 0;
  // True when a configuration table has a row for the id: nothing else is credited.
  virtual bool Knows(int64_t id) const = 0;
};

// The one rule of what an award may credit, applied by both credit paths (`Collect` here and the award
// views): the reason it may not, or nothing when it may. A count outside the range or below 0 is
// refused, and so is an id that `known` says no table has a row for.
std::optional<std::string> AwardRefusal(int64_t id, int64_t count, bool known);

// The configuration rows and presentation an award is shown with.
class AwardLook {
public:
  virtual ~AwardLook() = default;
  // Names in their quality's colour.
  virtual std::string HeroName(int64_t id) const = 0;
  virtual std::string SkinName(int64_t id) const = 0;
  virtual std::string ItemName(int64_t id) const = 0;
  virtual host::Sprite Picture(int64_t id) const = 0;
  // The `quality` of the `Heroes`, `Mask` or `Items` row; nothing without a row.
  virtual std::optional<int64_t> HeroQuality(int64_t id) const = 0;
  virtual std::optional<int64_t> SkinQuality(int64_t id) const = 0;
  virtual std::optional<int64_t> ItemQuality(int64_t id) const = 0;
  // True when the `Items` row has `pis` 1.
  virtual bool ItemIsPiece(int64_t id) const = 0;
};

struct AwardBean {
  int64_t hid = 0;  // the instance id of a hero, piece or wing; 0 for counted items
  std::optional<int64_t> id;
  int64_t count = 0;

  // From a wire entry {hid, id, count}; `id` may come as a number or as numeric text.
  static AwardBean New(const host::Json& entry);

  // Puts the award into the player state by its id class; a wrong count, an id no table knows, or a
  // hero or piece without a usable instance id skips it with its line.
  void Collect(AwardTarget& user, host::LogSink& log) const;

  std::string GetName(const AwardLook& look, host::LogSink& log) const;
  host::Sprite GetPic(const AwardLook& look, host::LogSink& log) const;
  bool IsFragment(const AwardLook& look) const;
  // One of "item_green" ... "item_nuu", "fragment_green" ... "fragment_nuu".
  std::string GetFrame(const AwardLook& look) const;
};

// A reply's award list, in the wire order.
struct AwardBeans {
  std::vector<AwardBean> list;

  // An absent list or one that is not a list gives no entries.
  static AwardBeans New(const host::Json* wire);
  // Every entry in list order.
  void Collect(AwardTarget& user, host::LogSink& log) const;
};

}  // namespace client
