// A day an event names as eight digits (year, month, day: 20270128 or "20270128"), read strictly and
// taken as that calendar day of the server's zone, UTC+8.
//
//   const auto first = EventDate::Read(reply["start"]);   // nothing for "2027013", 20270230, 2.027e7 ...
//   first->Text() + " 00:00"                              // "2027-01-28 00:00"
//   nowtime(client) >= first->Begins()                    // the day has begun (epoch seconds)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/core/JsonFwd.h"

namespace client {

struct EventDate {
  int64_t year = 0, month = 0, day = 0;

  // An integer or a text of exactly eight digits that names a real calendar day of the years 1970 to
  // 9999; anything else (a sign, blanks, a fraction, seven or nine digits, a 30 February) is refused.
  static std::optional<EventDate> Read(const host::Json& value);
  static std::optional<EventDate> Of(int64_t digits);

  // "2027-01-28": year, month and day joined by "-", month and day of two digits.
  std::string Text() const;
  // The epoch seconds at which the day begins and the first second after it ends, in UTC+8.
  int64_t Begins() const;
  int64_t Ends() const { return Begins() + 86400; }

  friend bool operator==(const EventDate&, const EventDate&) = default;
};

}  // namespace client
