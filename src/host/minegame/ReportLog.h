// The mine map's battle log: a text file of whole lines in the data folder. A line is one line (CR and
// LF become spaces) of at most 512 bytes, cut on a character boundary. The newest 200 lines are kept:
// lines are appended until the file holds 400, then it is rewritten atomically with the newest 200. A
// torn last line (no line break) is dropped; a file with invalid UTF-8 or a NUL is set aside.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class HostUtil;
class LogSink;

class ReportLog {
public:
  static constexpr std::size_t kMaxLineBytes = 512;
  static constexpr std::size_t kKeep = 200;
  static constexpr std::size_t kRewriteAt = 400;
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // The line as the file takes it.
  static std::string CleanLine(std::string_view line);
  // The whole lines of a log file's bytes (a torn last line left out); nothing, with `why` set, for
  // bytes that are no log (invalid UTF-8, a NUL).
  static std::optional<std::vector<std::string>> Parse(std::string_view bytes, std::string* why = nullptr);

  // Appends one line; false (one line in the log) when it could not be written.
  bool Append(HostUtil& util, LogSink& log, const std::string& path, std::string_view line);
  // The last n lines, oldest first.
  std::vector<std::string> Last(HostUtil& util, LogSink& log, const std::string& path, std::size_t n);

private:
  // The file's lines, read once per path (a broken file set aside and read as empty).
  std::vector<std::string>& Lines(HostUtil& util, LogSink& log, const std::string& path);
  std::map<std::string, std::vector<std::string>, std::less<>> lines_;
};

}  // namespace host
