// The configuration rows that the shared helpers read: heroes, items and outfits by id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace client {

struct HeroRow {
  int64_t id = 0;
  std::string name;
  int64_t quality = 0;
};

struct ItemRow {
  int64_t id = 0;
  std::string good;  // the item's name
  int64_t quality = 0;
};

struct MaskRow {
  int64_t id = 0;
  std::string name;
  int64_t quality = 0;
};

// Read access to the `Heroes`, `Items` and `Mask` tables; nothing for an id without a row.
class ConfigRows {
public:
  virtual ~ConfigRows() = default;
  virtual std::optional<HeroRow> GetHero(int64_t id) const = 0;
  virtual std::optional<ItemRow> GetItem(int64_t id) const = 0;
  virtual std::optional<MaskRow> GetMask(int64_t id) const = 0;
};

}  // namespace client
