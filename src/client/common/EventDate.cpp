/*
 * Reduces a JSON value to an eight-digit integer, checks it as a calendar day, and converts that
 * day to text or epoch seconds. Both input kinds end in Of, the one place where the calendar is
 * checked. The conversion is plain integer arithmetic with a fixed offset, so the device's time
 * zone has no influence.
 */
#include "client/common/EventDate.h"

#include <string_view>

#include "host/core/Json.h"

namespace client {

namespace {

constexpr int64_t kZoneOffset = 8 * 3600;  // UTC+8

bool Leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already be 1 to 12; Of tests it first and relies on
// short-circuiting.
int64_t DaysInMonth(int64_t y, int64_t m) {
  static constexpr int64_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count to the previous year, which puts the leap day at the end of a year
  // starting in March.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<EventDate> EventDate::Of(int64_t digits) {
  if (digits < 10000000 || digits > 99999999) return std::nullopt;
  const EventDate date{digits / 10000, digits / 100 % 100, digits % 100};
  if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

std::optional<EventDate> EventDate::Read(const host::Json& value) {
  // Unsigned values are compared before the cast, so a huge one cannot wrap into a negative or
  // plausible number.
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    return u > 99999999 ? std::nullopt : Of(static_cast<int64_t>(u));
  }
  if (value.is_number_integer()) return Of(value.get<int64_t>());
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 8) return std::nullopt;
  int64_t digits = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    digits = digits * 10 + (ch - '0');
  }
  return Of(digits);
}

std::string EventDate::Text() const {
  const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(year) + "-" + two(month) + "-" + two(day);
}

// Midnight in UTC+8 comes eight hours before midnight UTC, hence the subtraction: 1970-01-01
// begins at -28800.
int64_t EventDate::Begins() const { return DaysFromCivil(year, month, day) * 86400 - kZoneOffset; }

}  // namespace client
