// Number texts.
#include "host/core/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace host {

std::string FormatNumber(int64_t value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatNumber(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (std::floor(value) == value && std::fabs(value) < 9.0e15)
    return FormatNumber(static_cast<int64_t>(value));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return FormatNumber(value);
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return FormatNumber(value);
  return std::string(buf, r.ptr);
}

std::string FormatPadded(int64_t value, int width) {
  std::string digits = FormatNumber(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

namespace {
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}
}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  // "nan", "inf" and "infinity" are spelt as words, not numbers.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseInt(std::string_view text) {
  auto d = ParseNumber(text);
  if (!d || std::floor(*d) != *d || std::fabs(*d) > 9.0e18) return std::nullopt;
  return static_cast<int64_t>(*d);
}

std::string LogText(std::string_view text, std::size_t limit) {
  std::string out;
  AppendLogText(out, text, limit);
  return out;
}

void AppendLogText(std::string& out, std::string_view text, std::size_t limit) {
  std::size_t keep = text.size();
  if (keep > limit) {
    keep = limit;
    // Back to the first byte of a UTF-8 sequence, so the head stays valid text.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  out.reserve(out.size() + keep + 32);
  for (std::size_t i = 0; i < keep; ++i) {
    // A run of bytes that print as they are goes over in one piece.
    std::size_t end = i;
    while (end < keep) {
      const auto b = static_cast<unsigned char>(text[end]);
      if (b < 0x20 || b == 0x7f || b == 0xC2) break;
      ++end;
    }
    if (end > i) {
      out.append(text.data() + i, end - i);
      i = end;
      if (i == keep) break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < keep && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      // The C1 controls (U+0080 to U+009F) that some terminals also obey.
      const auto d = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[d >> 4];
      out += kHex[d & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (keep < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace host
