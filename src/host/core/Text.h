// Texts: the one number formatter every text of the client goes through, UTF-8 checks and log texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Integral values without a decimal point ("120"), others in shortest round-trip form ("0.1").
std::string FormatNumber(double value);
std::string FormatNumber(int64_t value);
inline std::string FormatNumber(int value) { return FormatNumber(static_cast<int64_t>(value)); }
// Fixed number of decimals, rounded as printf rounds ("%.2f").
std::string FormatFixed(double value, int decimals);
// Whole number at least `width` digits wide, zero-padded ("%02d").
std::string FormatPadded(int64_t value, int width);

// A decimal text read as a number: the whole text must be the number (surrounding blanks allowed).
std::optional<double> ParseNumber(std::string_view text);
std::optional<int64_t> ParseInt(std::string_view text);

// The byte length of the well-formed UTF-8 sequence that starts at `at` (no overlong form, no
// surrogate, nothing above U+10FFFF); 0 when the byte there starts none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);
bool IsValidUtf8(std::string_view text);
// The text with every byte that starts no well-formed sequence replaced by U+FFFD, for text that
// enters from outside (typed, fetched) and is later shown, stored or written as JSON.
std::string RepairUtf8(std::string_view text);

// A text from outside made fit for one log line: control characters (newlines, ESC ...) and bytes
// that start no well-formed UTF-8 sequence are written as escapes, so that a server text cannot forge
// lines, drive the terminal or put raw bytes into the log, and a text longer than `limit` bytes keeps
// its head (cut on a character boundary) followed by its whole length.
inline constexpr std::size_t kLogTextLimit = 1024;
std::string LogText(std::string_view text, std::size_t limit = kLogTextLimit);
// The same, appended to `out`.
void AppendLogText(std::string& out, std::string_view text, std::size_t limit = kLogTextLimit);

}  // namespace host
