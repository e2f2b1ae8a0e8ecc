// The host log.
#include "host/core/Log.h"

#include <algorithm>
#include <ostream>

namespace host {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "log";
    case LogLevel::Warning: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void LogSink::Write(LogLevel level, std::string_view text) {
  if (entries_.size() >= kKeep) entries_.pop_front();
  entries_.push_back({level, std::string(text)});
  if (echo_ && level >= echoLevel_) *echo_ << '[' << LevelName(level) << "] " << text << '\n' << std::flush;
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
