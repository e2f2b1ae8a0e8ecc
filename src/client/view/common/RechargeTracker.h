// Credited recharges as money: the one place that hears "Change_VipExp" for what a recharge paid. The
// push "NotifyCharge" credits an order once and `GameUser::SaveVipExp` raises the event; this tracker
// turns its paid amount (hundredths on every build) into `Money` and hands it to each listener, so a
// screen or feeder never reads a second source of credits nor converts the amount itself.
//
//   RechargeTracker recharges_{client};                       // a module member: heard from load on
//   recharges_.Listen(life_, [this](Money paid) { ... });     // life_: the module's or the screen's
//
// A paid amount of 0 never comes (no event); one below 0 or above the channel's largest figure is
// handed to no one and writes one error line, however many trackers hear it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "client/common/Money.h"
#include "host/core/Lifetime.h"

namespace client {

class Client;
struct ChangeVipExp;

class RechargeTracker {
public:
  using Paid = std::function<void(Money paid)>;

  explicit RechargeTracker(Client& c);
  RechargeTracker(const RechargeTracker&) = delete;
  RechargeTracker& operator=(const RechargeTracker&) = delete;

  // `paid` hears each credit while `owner` lasts, in the order listeners were added.
  void Listen(const host::Lifetime& owner, Paid paid);
  // The credits handed on so far.
  std::size_t Credits() const { return credits_; }

private:
  void Heard(const ChangeVipExp& e);

  struct Listener {
    host::LifeToken owner;
    Paid paid;
  };
  Client& client_;
  host::Lifetime life_;
  std::vector<Listener> listeners_;
  std::size_t credits_ = 0;
};

}  // namespace client
