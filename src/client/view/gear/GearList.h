// The rows of a gear bag's list, worn pieces before packed ones: the walk over the line-up's slots and
// the bag that the equipment and treasure bags share, and each kind's table rows read once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/records/HeroBean.h"

namespace client {

class Parser;

namespace gear {

struct PieceKind {
  int64_t quality = 0;   // the Items row's
  int64_t position = 0;  // the Equipment row's slot (0 for a kind without one)
};

// A bag holds many copies of few kinds: each kind's rows are read once per list.
class PieceKinds {
public:
  explicit PieceKinds(const Parser& parser) : parser_(parser) {}
  const PieceKind& Of(int64_t id);

private:
  const Parser& parser_;
  std::unordered_map<int64_t, PieceKind> kinds_;
};

// The pieces the line-up wears in slots `first` to `last`, hero by hero in battle order and slot by
// slot (`worn(piece, hero, place from 0, slot)` makes each row), then the bag's pieces that `packed`
// makes a row of; each group heaviest first by the rows' `weight`, equal weights in the order collected,
// the same on every run.
template <class Row, class Worn, class Packed>
std::vector<Row> WornThenPacked(const GameUser& user, int64_t first, int64_t last, Worn worn, Packed packed) {
  std::vector<Row> rows, pack;
  if (const auto* battle = user.GetBattleHeros()) {
    for (std::size_t place = 0; place < battle->size(); ++place) {
      const HeroBean& hero = (*battle)[place];
      if (hero.IsEmpty()) continue;
      for (int64_t slot = first; slot <= last; ++slot) {
        const EquipBean& piece = hero.equips[static_cast<std::size_t>(slot - 1)];
        if (!piece.IsEmpty()) rows.push_back(worn(piece, hero, place, slot));
      }
    }
  }
  if (const auto* bag = user.GetPackEquips())
    for (const auto& [key, piece] : *bag)
      if (std::optional<Row> row = packed(piece)) pack.push_back(std::move(*row));
  const auto heavier = [](const Row& a, const Row& b) { return a.weight > b.weight; };
  std::stable_sort(rows.begin(), rows.end(), heavier);
  std::stable_sort(pack.begin(), pack.end(), heavier);
  rows.insert(rows.end(), std::make_move_iterator(pack.begin()), std::make_move_iterator(pack.end()));
  return rows;
}

}  // namespace gear
}  // namespace client
