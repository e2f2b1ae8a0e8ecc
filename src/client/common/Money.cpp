/*
 * Reads a channel's price figure into whole hundredths and writes it back as a figure or as text.
 * JSON figures are first read as hundredths of the number as written; the overseas flag then
 * decides whether that number already counted hundredths or whole units. The same flag has to be
 * used on the way back, or the amount shifts by a factor of 100.
 */
#include "client/common/Money.h"

#include <cmath>
#include <string_view>

#include "client/common/define.h"
#include "host/core/Json.h"

namespace client {

namespace {

// Digits with at most two decimals as hundredths; nothing for any other text.
std::optional<int64_t> DecimalText(std::string_view text) {
  // Sixteen characters at most keep whole * 100 below 10^18, which fits int64_t, so the loops need
  // no overflow checks.
  if (text.empty() || text.size() > 16) return std::nullopt;
  int64_t whole = 0, fraction = 0;
  std::size_t i = 0, digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    whole = whole * 10 + (text[i] - '0');
  if (!digits) return std::nullopt;
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++decimals > 2) return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
    }
    if (!decimals) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // A single decimal stands for tenths: "6.5" gives 650, while "6.05" gives 605.
  if (decimals == 1) fraction *= 10;
  return whole * 100 + fraction;
}

// A number with at most two decimals as hundredths of it.
std::optional<int64_t> DecimalNumber(const host::Json& figure) {
  if (figure.is_number_integer()) {
    if (figure.is_number_unsigned()) {
      const auto u = figure.get<uint64_t>();
      // The limit is tested while the value is still unsigned, ahead of both the cast and the
      // multiplication.
      if (u > static_cast<uint64_t>(Money::kMostChannel)) return std::nullopt;
      return static_cast<int64_t>(u) * 100;
    }
    const auto v = figure.get<int64_t>();
    if (v < 0 || v > Money::kMostChannel) return std::nullopt;
    return v * 100;
  }
  if (!figure.is_number_float()) return std::nullopt;
  const double v = figure.get<double>();
  if (!std::isfinite(v) || v < 0 || v > static_cast<double>(Money::kMostChannel)) return std::nullopt;
  const double scaled = v * 100;
  const double rounded = std::round(scaled);
  // Binary fractions miss their decimal value slightly, so a tiny distance is tolerated: 0.29 *
  // 100 falls just short of 29 and is accepted, whereas 0.295 gives 29.5 and is refused.
  if (std::fabs(scaled - rounded) > 1e-6) return std::nullopt;
  return static_cast<int64_t>(rounded);
}

}  // namespace

bool Money::Overseas(const GameVersion& version) { return version.loginFlag == "overseas"; }

std::optional<Money> Money::Channel(const host::Json& figure, bool overseas) {
  std::optional<int64_t> read;  // hundredths of the figure as written
  if (figure.is_string())
    read = DecimalText(figure.get_ref<const std::string&>());
  else if (figure.is_number())
    read = DecimalNumber(figure);
  // Texts are held to the maximum only here, since DecimalText limits just their length.
  if (!read || *read > kMostChannel * 100) return std::nullopt;
  if (!overseas) return Money{*read};
  // Overseas "600" was read as 60000 and becomes 600 hundredths; "600.5" leaves a remainder of 50
  // and is refused.
  if (*read % 100) return std::nullopt;  // a fraction of a hundredth
  return Money{*read / 100};
}

std::optional<Money> Money::Channel(int64_t figure, bool overseas) {
  if (figure < 0 || figure > kMostChannel) return std::nullopt;
  return Money{overseas ? figure : figure * 100};
}

std::optional<int64_t> Money::InChannel(bool overseas) const {
  if (overseas) return hundredths_;
  if (hundredths_ % 100) return std::nullopt;
  return hundredths_ / 100;
}

std::string Money::Text(bool overseas) const {
  const bool negative = hundredths_ < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive counterpart
  // does not fit.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(hundredths_) : static_cast<uint64_t>(hundredths_);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const uint64_t cents = magnitude % 100;
  // Overseas text keeps two decimals, so 650 gives "6.50"; otherwise trailing zeros are dropped,
  // and 650 gives "6.5" and 600 gives "6".
  if (overseas) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
  } else if (cents) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

}  // namespace client
