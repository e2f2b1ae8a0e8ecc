// Number texts.
#include "host/core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace host {

// The decimal form of an int64_t takes at most 20 characters, sign included, so the 32-byte buffer
// can't overflow and the result code needs no check.
std::string FormatNumber(int64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// Words for the non-finite values come first, because neither the whole-number test nor the cast
// below may see them.
std::string FormatNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Below 9.0e15, which is under 2^53, the cast to int64_t is exact: 120.0 gives "120", and -0.0
  // gives "0" without a sign. Larger whole values take the shortest form instead, so 1e16 gives
  // "1e+16".
  if (std::floor(value) == value && std::fabs(value) < 9.0e15)
    return FormatNumber(static_cast<int64_t>(value));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// A double has up to 309 digits before the point, so with sign and point the 400-byte buffer
// leaves room for at least 89 decimals. When more are asked for and do not fit, the conversion
// reports an error and the shortest form is returned instead.
std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatNumber(value);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return FormatNumber(value);
  return std::string(buf, r.ptr);
}

// The width counts digits only and the minus sign goes on after the padding: -5 at width 2 gives
// "-05". Longer numbers are never cut.
std::string FormatPadded(int64_t value, int width) {
  std::string digits = FormatNumber(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

namespace {
// Only spaces and tabs are dropped; a newline stays and makes the number parsers refuse the text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars takes a leading minus but no plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12px" converts without an error but stops at the "p", while "1e999" is
  // consumed whole and reported as out of range.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  // "nan", "inf" and "infinity" are spelt as words, not numbers.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Goes through ParseNumber, so "1e3" gives 1000 and "12.0" gives 12, while "1.5" gives nothing.
// The 9.0e18 limit lies below 2^63, which keeps the cast defined.
std::optional<int64_t> ParseInt(std::string_view text) {
  auto d = ParseNumber(text);
  if (!d || std::floor(*d) != *d || std::fabs(*d) > 9.0e18) return std::nullopt;
  return static_cast<int64_t>(*d);
}

std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (at >= n) return 0;
  const unsigned char c = s[at];
  if (c < 0x80) return 1;
  std::size_t extra;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  // 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall through to the final
  // branch, as do stray continuation bytes and 0xF5 and above.
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    // E0 80 would encode something below U+0800, which has a shorter form.
    if (c == 0xE0) lo = 0xA0;
    // ED A0 would begin U+D800, the first surrogate.
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    if (c == 0xF0) lo = 0x90;
    // F4 8F BF BF is U+10FFFF, so a second byte of 0x90 or more is past the end.
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as none. The subtraction can't wrap, since
  // `at` is known to be below n.
  if (n - at <= extra) return 0;
  if (s[at + 1] < lo || s[at + 1] > hi) return 0;
  for (std::size_t k = 2; k <= extra; ++k)
    if ((s[at + k] & 0xC0) != 0x80) return 0;
  return extra + 1;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // ASCII is handled above without a call; this can return 0 only for a malformed sequence, so
    // `i` advances on every pass.
    const std::size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string RepairUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8SequenceAt(text, i);
    // Just one byte is skipped, so that a good character right after a bad byte survives. A text
    // ending in the cut sequence E2 82 therefore gets two U+FFFD.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.data() + i, n);
      i += n;
    }
  }
  return out;
}

std::string LogText(std::string_view text, std::size_t limit) {
  std::string out;
  AppendLogText(out, text, limit);
  return out;
}

// The limit counts bytes of the input, so escapes can make the appended text longer than it. With
// limit 4, "abc" followed by the three-byte euro sign is cut back to "abc" and becomes "abc... (6
// bytes)".
void AppendLogText(std::string& out, std::string_view text, std::size_t limit) {
  std::size_t keep = text.size();
  if (keep > limit) {
    keep = limit;
    // Back to the first byte of a UTF-8 sequence, so the head stays valid text (at most three bytes
    // back: a run of stray continuation bytes is escaped, not dropped).
    for (int k = 0; k < 3 && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80; ++k) --keep;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string_view head = text.substr(0, keep);
  out.reserve(out.size() + keep + 32);
  auto escape = [&](const char* prefix, unsigned char b) {
    out += prefix;
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  };
  for (std::size_t i = 0; i < keep;) {
    // A run of printable ASCII goes over in one piece.
    std::size_t end = i;
    while (end < keep) {
      const auto b = static_cast<unsigned char>(head[end]);
      if (b < 0x20 || b >= 0x7f) break;
      ++end;
    }
    if (end > i) {
      out.append(head.data() + i, end - i);
      i = end;
      // The run may have reached the end of the head, and the read of head[i] below would then go
      // past it.
      if (i == keep) break;
    }
    const auto c = static_cast<unsigned char>(head[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x80) {
      escape("\\x", c);
    } else if (const std::size_t n = Utf8SequenceAt(head, i); n == 0) {
      // A byte that starts no character: the log stays valid UTF-8 whatever arrived.
      escape("\\x", c);
    } else if (c == 0xC2 && static_cast<unsigned char>(head[i + 1]) < 0xA0) {
      // The C1 controls (U+0080 to U+009F) that some terminals also obey.
      escape("\\u00", static_cast<unsigned char>(head[i + 1]));
      i += 2;
      continue;
    } else {
      out.append(head.data() + i, n);
      i += n;
      continue;
    }
    ++i;
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace host
