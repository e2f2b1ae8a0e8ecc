// Award cells: a reply's or a table's awards drawn into a fixed set of slots, each with the award's
// frame, picture (masked when it is a fragment), count and, by its quality, a pooled glow; a tap on the
// picture opens the item's details. view/common names no feature: the screen hands in the details
// opener (`RewardSlotsOpeners` of view/aux/Open.h: AuxExPanelShowItemDetails) and the `EffectPool` it
// owns.
//
//   EffectPool glows_{client, life, {.cleanUpTimer = "...", .sortAdd = 215, .scale = 0.9}};
//   RewardSlots slots_{client, glows_, RewardSlotsOpeners(client), {.noGlow = {11}}};
//   slots_.Fill(*behaviour, *cell.FindChild("Rewards"), ReadRewards(host.log, row["reward"], "festSpends"));
//   slots_.ParkOnReuse(*behaviour, *list);   // a virtual list's cell leaving the view gives its glows back
//
// A slot is a node with the parts "Frame", "Icon", "Mask", "Count" and, when the policy names it,
// "Name"; a part the slot lacks is skipped. Slots beyond the awards hide; awards beyond the slots are
// not drawn. The glow hangs under the part `glowAt` (the slot itself when empty), named by its quality
// as `EffectPool` names it, and a slot that already holds the wanted glow keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/view/common/Views.h"
#include "host/Forward.h"
#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
class PanelBehaviour;
}  // namespace host

namespace client {

class Client;
class EffectPool;

struct Reward {
  int64_t id = 0;
  int64_t count = 1;
  std::optional<int64_t> hid;
  friend bool operator==(const Reward&, const Reward&) = default;
};

// The awards of a flat list [id, count, id, count ...] or of a list of {`id`, `count`, `hid`} (`count`
// 1 and no `hid` where absent). An entry that is not a whole id above 0 with a count of 0 or more ends
// the list there: the awards before it are kept and one error line names `what` and the place. Null or
// an empty list gives none silently; anything else that is no list gives none with the line.
std::vector<Reward> ReadRewards(host::LogSink& log, const host::Json* list, std::string_view what);

struct RewardSlotsCalls {
  std::function<void(int64_t id)> showDetails;  // AuxExPanelShowItemDetails
};

struct RewardSlotsPolicy {
  std::set<int64_t> noGlow;      // ids that never glow (gold 11, gems 10)
  int64_t glowFrom = 3;          // the lowest quality that glows
  bool lowQualityGlows = false;  // a quality outside 3 to 6 takes the purple glow (3) instead of none
  bool showName = false;         // the "Name" part shows the award's name
  bool countOfOneEmpty = false;  // a count of 1 shows no figure
  std::string glowAt;            // the part the glow hangs under; empty: the slot
};

class RewardSlots {
public:
  // What a tap on a slot's picture does instead of the details (the award's place and the award).
  using Tap = std::function<void(std::size_t index, const Reward& reward)>;

  RewardSlots(Client& c, EffectPool& glows, RewardSlotsCalls calls, RewardSlotsPolicy policy = {});

  // Slot i shows award i; the rest hide. The taps are bound on `behaviour` (a reused cell's are replaced).
  // Answers the number of awards drawn.
  std::size_t Fill(host::PanelBehaviour& behaviour, const std::vector<host::Node*>& slots,
                   const std::vector<Reward>& rewards, Tap tap = {});
  // The same over the children of `container`, in order.
  std::size_t Fill(host::PanelBehaviour& behaviour, host::Node& container, const std::vector<Reward>& rewards,
                   Tap tap = {});

  // The glow quality an award takes under the policy; nothing for none.
  std::optional<int64_t> GlowOf(const View& view) const;

  // Every glow anywhere under `cell` goes back to the pool.
  void Park(host::Node& cell);
  // A virtual list's cell about to be reused parks its glows.
  void ParkOnReuse(host::PanelBehaviour& behaviour, host::Node& list);

private:
  void Show(host::PanelBehaviour& behaviour, host::Node& slot, std::size_t index, const Reward& reward,
            View& view, const Tap& tap);
  host::Node* Holder(host::Node& slot) const;
  // The slot's glows other than one of `keep` go back to the pool; Take gives it the one of `quality`.
  void Release(host::Node& slot, std::optional<int64_t> keep);
  void Take(host::Node& slot, std::optional<int64_t> quality);

  Client& client_;
  EffectPool& glows_;
  RewardSlotsCalls calls_;
  RewardSlotsPolicy policy_;
};

}  // namespace client
