// The host log.
#include "host/core/Log.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "host/core/Text.h"

namespace host {

// Keeps a bounded history of log entries and can echo them to a stream. Write and WriteLines
// escape their text first, then hand it to Keep, which evicts old entries, updates the byte count,
// echoes and stores. Contains and Count search only what is still kept.
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "log";
    case LogLevel::Warning:
      return "warn";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void LogSink::Write(LogLevel level, std::string_view text) { Keep(level, LogText(text, kMaxLine)); }

void LogSink::WriteLines(LogLevel level, std::initializer_list<std::string_view> lines) {
  std::string entry;
  for (std::string_view line : lines) {
    if (!entry.empty()) entry += '\n';
    AppendLogText(entry, line, kMaxLine);
  }
  Keep(level, std::move(entry));
}

void LogSink::Keep(LogLevel level, std::string line) {
  // bytes_ is the sum of the stored text sizes. With 20000 entries held, the oldest goes before
  // the next is stored; the empty check ends the loop even for a line larger than the whole byte
  // budget.
  while (!entries_.empty() && (entries_.size() >= kKeep || bytes_ + line.size() > kKeepBytes)) {
    bytes_ -= entries_.front().text.size();
    entries_.pop_front();
  }
  // The size is taken and the echo written before line is moved from below.
  bytes_ += line.size();
  if (echo_ && level >= echoLevel_) *echo_ << '[' << LevelName(level) << "] " << line << '\n' << std::flush;
  entries_.push_back({level, std::move(line)});
}

void LogSink::Echo(std::ostream* out, LogLevel minimum) {
  echo_ = out;
  echoLevel_ = minimum;
}

bool LogSink::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogSink::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace host
