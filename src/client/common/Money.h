// Money as the client holds it: whole hundredths of the channel's currency, never a floating-point
// figure. The channel speaks yuan on ordinary builds and hundredths on "overseas" builds (`loginFlag` of
// `GameVersion`); an amount is converted once, where it enters (a reply's row, the host's receipt
// amount) and where it leaves (the label, `GameUser::ToPay`, a request's `rmb`).
//
//   const bool overseas = Money::Overseas(client.Get<GameVersion>());
//   const auto price = Money::Channel(row["rmb"], overseas);   // 6 -> 600 hundredths; overseas 600 -> 600
//   label = "¥" + price->Text(overseas);                      // "6"; overseas "6.00"
//   user.ToPay(static_cast<double>(price->Hundredths()));      // the SDK gets 6 ("6"), overseas 600
//
// A paid amount of "Change_VipExp" and the `rmb` of "RequestCharge" are hundredths on every build.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "host/core/JsonFwd.h"

namespace client {

class GameVersion;

class Money {
public:
  // The largest figure the channel may name (in its own unit): ten million.
  static constexpr int64_t kMostChannel = 10'000'000;

  constexpr Money() = default;
  static constexpr Money FromHundredths(int64_t h) { return Money{h}; }
  static bool Overseas(const GameVersion& version);

  // A figure in the channel's unit: a number, or a text of digits with at most two decimals ("6",
  // "6.5", "4.99"), from 0 to 10^7. On "overseas" builds the figure is already hundredths and must be
  // whole. Anything else (a sign, blanks, an exponent, a third decimal, a boolean, null) is refused.
  static std::optional<Money> Channel(const host::Json& figure, bool overseas);
  static std::optional<Money> Channel(int64_t figure, bool overseas);

  constexpr int64_t Hundredths() const { return hundredths_; }
  // The figure in the channel's unit: yuan on ordinary builds (whole yuan only; a fraction is refused),
  // hundredths on "overseas" builds.
  std::optional<int64_t> InChannel(bool overseas) const;
  // The label: yuan without trailing zeros on ordinary builds (650 -> "6.5", 600 -> "6"), always two
  // decimals on "overseas" builds (499 -> "4.99", 100 -> "1.00").
  std::string Text(bool overseas) const;

  friend constexpr auto operator<=>(const Money&, const Money&) = default;
  constexpr Money operator+(Money other) const { return Money{hundredths_ + other.hundredths_}; }
  constexpr Money operator-(Money other) const { return Money{hundredths_ - other.hundredths_}; }

private:
  constexpr explicit Money(int64_t h) : hundredths_(h) {}
  int64_t hundredths_ = 0;
};

}  // namespace client
