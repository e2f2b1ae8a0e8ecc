/*
 * Checks the paid amount of a recharge event, turns it into money once and passes it to the
 * listeners whose owners still live, each judged by its own token.
 */
#include "client/view/common/RechargeTracker.h"

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/logic/GameUser.h"
#include "host/core/EventHub.h"

namespace client {

RechargeTracker::RechargeTracker(Client& c) : client_(c) {
  c.host.hub.Listen<ChangeVipExp>(life_, [this](const ChangeVipExp& e) { Heard(e); });
}

void RechargeTracker::Listen(const host::Lifetime& owner, Paid paid) {
  if (paid) listeners_.push_back({owner.Token(), std::move(paid)});
}

void RechargeTracker::Heard(const ChangeVipExp& e) {
  const int64_t paid = e.paid;
  if (paid <= 0 || paid > Money::kMostChannel * 100) {
    if (!e.refusalReported)
      error(client_.host.log, "Change_VipExp: the paid amount " + std::to_string(paid) +
                                  " is no recharge; nothing is credited");
    // The flag sits on the event itself, so a tracker that hears the same event later stays quiet.
    e.refusalReported = true;
    return;
  }
  ++credits_;
  const Money money = Money::FromHundredths(paid);
  std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
  // A listener may add another while it runs: walk a copy.
  const std::vector<Listener> now = listeners_;
  // The token is checked again before each call, since one listener may end the owner of another
  // during the walk.
  for (const Listener& l : now)
    if (!l.owner.expired()) l.paid(money);
}

}  // namespace client
