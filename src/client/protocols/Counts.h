// The range of a count the server sends: the server keeps its numbers as doubles, so a whole number
// beyond ±(2^53−1) is not a count it can mean, and at the ends of the 64-bit range plain arithmetic on
// it overflows. Such a number is refused where it is read, and the client's own sums are kept inside.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Decoded.h"
#include "client/protocols/SuccessRule.h"
#include "host/core/JsonBox.h"

namespace client::protocol {

inline constexpr int64_t kMaxCount = (int64_t{1} << 53) - 1;
inline constexpr std::string_view kCountRange = "±(2^53−1)";

inline bool InCountRange(int64_t v) { return v >= -kMaxCount && v <= kMaxCount; }
// The same test for a number read as a double (false for NaN).
inline bool DoubleInCountRange(double d) {
  return d >= -static_cast<double>(kMaxCount) && d <= static_cast<double>(kMaxCount);
}

// True for a number (whole or not) that lies beyond the range: a whole count can be none of them.
bool BeyondCountRange(const host::Json* value);

// A whole number within the range; nothing for anything else. (The range is tested on the JSON value
// itself: an unsigned number past the signed range would otherwise read as a wrapped one.)
std::optional<int64_t> AsCount(const host::Json* value);
std::optional<int64_t> GetCount(const host::Json& obj, std::string_view key);

// The failure text for the first of `keys` whose value is a number beyond the range; nothing when none is.
std::optional<std::string> CountBeyondRange(const host::Json& obj,
                                            std::initializer_list<std::string_view> keys);

// The failure text for the first entry of the award list under `field` whose `id`, `hid` or `count` is
// a number beyond the range or below zero (no table knows a negative id, and no award takes away);
// nothing when none is. What is not a list, or an entry that is not an object, is left to the reader.
std::optional<std::string> AwardListFault(const host::Json& reply, std::string_view field);
// The award list under `field` into `out`: absent or null leaves `out` as it is; anything but a list, or
// an entry `AwardListFault` names, is the fault.
std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field, host::Json& out);
std::optional<std::string> ReadAwardList(const host::Json& reply, std::string_view field, host::JsonBox& out);

// A reply that is its verdict and, on success, the award list under "awards": `result` by the type's
// rule, then the list, each fault named. `Reply` has `result` and `awards`.
template <class Reply>
Decoded<Reply> DecodeVerdictAndAwards(const host::Json& reply) {
  using D = Decoded<Reply>;
  if (!host::AsObject(&reply)) return D::Fail("the reply is not an object");
  Reply r;
  if (auto bad = ReadResultInto(reply, r)) return D::Fail(*bad);
  if (!r.result.empty()) return D::Ok(std::move(r));
  if (auto bad = ReadAwardList(reply, "awards", r.awards)) return D::Fail(*bad);
  return D::Ok(std::move(r));
}

// Why `key` of `obj` is not a whole count: absent or null (when `required`), not a number, beyond the
// range, not whole, or below 0 (when `nonNegative`); nothing when it reads into `out`, which an absent or
// null value leaves as it is. `at` names the object in the text ("" for the reply itself).
std::optional<std::string> ReadCountField(const host::Json& obj, std::string_view key, std::string_view at,
                                          bool required, bool nonNegative, int64_t& out);
std::optional<std::string> ReadCountField(const host::Json& obj, std::string_view key, std::string_view at,
                                          bool required, bool nonNegative, std::optional<int64_t>& out);

// The eight digits of a day (year, month, day) under `key`, written as a number or a text, into `digits`;
// the fault when it is absent, neither, or not eight digits. Whether they name a day is the caller's.
std::optional<std::string> ReadDayDigits(const host::Json& obj, std::string_view key, std::string& digits);

// a + b, or nothing when the sum leaves the range.
inline std::optional<int64_t> AddCounts(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum) || !InCountRange(sum)) return std::nullopt;
  return sum;
}

// Adds `n` to `total` when `n` passed the range and the sum stays inside it; otherwise `total` is left
// as it was and the answer is false. Every sum of counts the server sent goes through here.
inline bool AddCountTo(int64_t& total, int64_t n) {
  if (!InCountRange(n)) return false;
  const auto sum = AddCounts(total, n);
  if (!sum) return false;
  total = *sum;
  return true;
}

}  // namespace client::protocol
