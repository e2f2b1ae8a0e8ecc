// The bodies of the mine map's pushes, read from the whole push the hub relays ("Mine_Info",
// "Mine_Finish"). The server is not trusted: a body that is not an object, or whose lists are not lists,
// does not decode; an entry with a field of the wrong shape (a node that is no grid node, a text for a
// number) is left out with one line in `skipped`; past the caps only one line says how many were left.
// Names come as sent: the map escapes them for rich text where it shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/protocols/Decoded.h"
#include "host/core/JsonFwd.h"

namespace client::protocol {

// What the mine map reads of one push at most.
inline constexpr std::size_t kMineMaxGroups = 64;
inline constexpr std::size_t kMineMaxEntries = 2000;  // of each kind, over all groups
inline constexpr std::size_t kMineMaxFigures = 500;

struct MineTreasureEntry {
  int64_t pos = 0;
  int64_t chest = 0;  // item id
  int64_t level = 0;
};

struct MineMonsterEntry {
  int64_t pos = 0;
  int64_t hero = 0;   // hero id of its model and name
  int64_t level = 0;  // key of its `Monsters` row
};

struct MineMerchantEntry {
  int64_t pos = 0;
  int64_t key = 0;  // key of its `Dealer` row
};

struct MineSpotEntry {
  int64_t pos = 0;  // the anchor
  int64_t key = 0;  // key of its `Mine` row; 0 or less: the mine is gone
  int64_t occupyTime = 0;
  int64_t uid = 0;  // the occupant's role id, 0 free
  std::string name;
  int64_t skin = 0, level = 0, power = 0;
  int64_t enhance = 0, used = 0;
  std::vector<int64_t> goods;  // one start offset per yield line
};

struct MineGroupEntry {
  std::vector<MineTreasureEntry> treasures;
  std::vector<MineMonsterEntry> monsters;
  std::vector<MineMerchantEntry> merchants;
  std::vector<MineSpotEntry> mines;
};

struct MineFigureInfo {
  int64_t skin = 0;
  std::string name, guild;
  int64_t level = 0, power = 0, grade = 0;
};

struct MineFigureEntry {
  int64_t id = 0;      // role id
  int64_t behave = 0;  // -1 leave, 0 enter, 1 to 6 a step that way, 7 a jump (other values kept as sent)
  int64_t pos = 0;     // the node after the action
  MineFigureInfo info;
};

// "NotifyMineInfo".
struct MineInfoBody {
  static constexpr std::string_view Name = "NotifyMineInfo";
  std::vector<MineGroupEntry> protos;
  std::vector<MineFigureEntry> ps;
  std::vector<std::string> skipped;  // "protos[0].treasures[3].pos is no node", one per entry left out
  static Decoded<MineInfoBody> Decode(const host::Json& body);
};

// Who took a mine from the player.
struct MineTaker {
  std::string name;
  int64_t grade = 0;
};

// "NotifyMineFinish": a mine of the player ended or was taken.
struct MineFinishBody {
  static constexpr std::string_view Name = "NotifyMineFinish";
  int64_t key = 0;
  std::optional<MineTaker> info;                    // none when it ran out
  std::vector<std::pair<int64_t, int64_t>> awards;  // item id, count
  int64_t rebirth = -1;                             // the node the player is moved to when taken (-1 none)
  static Decoded<MineFinishBody> Decode(const host::Json& body);
};

}  // namespace client::protocol
