// The host log: three levels, kept for tests and echoed to a stream in the app.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

namespace host {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class LogSink {
public:
  LogSink() = default;
  LogSink(std::ostream* echo, LogLevel minimum) : echo_(echo), echoLevel_(minimum) {}
  // Every line passes here, escaped as a log text (see LogText): whichever caller joined a server's or a
  // player's text into it, that text cannot start a line of its own or drive the terminal.
  void Write(LogLevel level, std::string_view text);
  // One entry of several lines (a message and where it was raised): each line escaped on its own, then
  // joined by line breaks, so that only the caller's own breaks remain.
  void WriteLines(LogLevel level, std::initializer_list<std::string_view> lines);
  void Log(std::string_view text) { Write(LogLevel::Info, text); }
  void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  void LogError(std::string_view text) { Write(LogLevel::Error, text); }

  // Lines at or above `minimum` are also written to `out` (the app prints its log this way).
  void Echo(std::ostream* out, LogLevel minimum = LogLevel::Info);

  const std::deque<LogEntry>& Entries() const { return entries_; }
  // True when a line of that level contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }
  // The text bytes held now.
  std::size_t HeldBytes() const { return bytes_; }

  // Only the newest lines are kept so that a long run does not grow without bound: at most this many
  // lines and this many bytes of text; a longer line keeps its head and its length.
  static constexpr std::size_t kKeep = 20000;
  static constexpr std::size_t kKeepBytes = 8u << 20;
  static constexpr std::size_t kMaxLine = 64u << 10;

private:
  void Keep(LogLevel level, std::string line);

  std::deque<LogEntry> entries_;
  std::size_t bytes_ = 0;
  std::ostream* echo_ = nullptr;
  LogLevel echoLevel_ = LogLevel::Info;
};

const char* LevelName(LogLevel level);

}  // namespace host
