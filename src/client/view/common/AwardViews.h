// The award view factories: the view that fits one award id, the views of a whole award list (plain
// items of one id merged when asked), putting a list of views into the bag, and views of ranking rows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/records/AwardBean.h"
#include "client/view/common/Views.h"
#include "host/core/JsonFwd.h"

namespace client {

class Client;

class AwardView {
public:
  // The view for one award by its id range, or nothing when the view's constructor refuses it. A count
  // above 1 for one piece of gear, an outfit or a hero writes its line and still gives one view.
  static ViewPtr Factor(Client& c, int64_t id, std::optional<int64_t> count = std::nullopt,
                        std::optional<int64_t> hid = std::nullopt);
};

class AwardsView {
public:
  // Views in list order; entries without a view are dropped. With `merge`, a plain-item entry adds its
  // count to the first item view of its id made so far.
  static std::vector<ViewPtr> Factor(Client& c, const std::vector<AwardBean>& list, bool merge = false);
  // The same from a wire list of {hid, id, count}; anything but a list gives no views.
  static std::vector<ViewPtr> Factor(Client& c, const host::Json* list, bool merge = false);
  // Every view's IntoBag, in order; a refused view does not stop the next.
  static void IntoBag(const std::vector<ViewPtr>& views);
};

// How ranking rows are read beyond their own fields.
struct RanksRules {
  // The view of the player's own role is appended once more at the end.
  bool appendSelf = false;
  // A row whose `formation` holds no slot gets a first slot of level 1, grade 1 and gift 1 wearing the
  // four default gear pieces (10010 to 10040 at level 1, grade 1) and no hero; a robot's first slot is
  // then led by the lord 90030 (no bare lord is added).
  bool defaultFirstSlot = false;
};

class RanksView {
public:
  static constexpr int64_t kRobotBelow = 100000, kRobotLord = 90030;

  // Player views of ranking rows, with their line-ups; with `appendSelf` the view of the player's own
  // role is appended once more at the end. A robot (an id below 100000) is shown one above its id, so
  // the robot 0 is listed too.
  static std::vector<std::shared_ptr<PlayerView>> Factor(Client& c, const host::Json& rows,
                                                         bool appendSelf = false);
  static std::vector<std::shared_ptr<PlayerView>> Factor(Client& c, const host::Json& rows,
                                                         const RanksRules& rules);
};

}  // namespace client
