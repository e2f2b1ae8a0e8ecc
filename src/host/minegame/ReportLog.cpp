#include "host/minegame/ReportLog.h"

#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostUtil.h"

namespace host {

std::string ReportLog::CleanLine(std::string_view line) {
  std::string out(line);
  for (char& ch : out)
    if (ch == '\r' || ch == '\n' || ch == '\0') ch = ' ';
  // The file holds text only: a line that is not UTF-8 keeps its ASCII.
  if (!IsValidUtf8(out))
    for (char& ch : out)
      if (static_cast<unsigned char>(ch) >= 0x80) ch = '?';
  if (out.size() > kMaxLineBytes) {
    std::size_t cut = kMaxLineBytes;
    // Back to the start of a character: never leave half of one.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

std::optional<std::vector<std::string>> ReportLog::Parse(std::string_view bytes, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<std::vector<std::string>> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() > kMaxFileBytes) return fail("larger than 1 MB");
  if (bytes.find('\0') != std::string_view::npos) return fail("a NUL byte");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    // A last line without its break was torn by a write cut short: it is left out.
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsValidUtf8(line)) return fail("invalid UTF-8");
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<std::string>& ReportLog::Lines(HostUtil& util, LogSink& log, const std::string& path) {
  if (auto it = lines_.find(path); it != lines_.end()) return it->second;
  std::vector<std::string>& lines = lines_[path];
  const HostUtil::DataFile file = util.ReadDataFile(path, kMaxFileBytes);
  if (file.state == HostUtil::DataFile::State::Missing) return lines;
  std::string why = file.why;
  std::optional<std::vector<std::string>> read;
  if (file.state == HostUtil::DataFile::State::Read) read = Parse(file.bytes, &why);
  if (!read) {
    log.LogError("MineGame: the battle log \"" + LogText(path, 128) + "\" does not read (" + why +
                 "); it starts empty");
    util.SetAsideDataFile(path);
    return lines;
  }
  lines = std::move(*read);
  // A torn last line is dropped from the file too, so the next line starts a line of its own.
  if (!file.bytes.empty() && file.bytes.back() != '\n') {
    std::string whole;
    for (const std::string& l : lines) whole += l + "\n";
    util.WriteDataFile(path, whole);
  }
  return lines;
}

bool ReportLog::Append(HostUtil& util, LogSink& log, const std::string& path, std::string_view line) {
  if (path.empty()) return false;
  std::vector<std::string>& lines = Lines(util, log, path);
  std::string clean = CleanLine(line);
  if (lines.size() + 1 > kRewriteAt) {
    std::vector<std::string> kept(lines.end() - static_cast<std::ptrdiff_t>(kKeep - 1), lines.end());
    kept.push_back(std::move(clean));
    std::string whole;
    for (const std::string& l : kept) whole += l + "\n";
    if (!util.WriteDataFile(path, whole)) return false;
    lines = std::move(kept);
    return true;
  }
  if (!util.AppendDataFile(path, clean + "\n")) {
    // The file may now end in part of the line: it is read again next time.
    lines_.erase(path);
    return false;
  }
  lines.push_back(std::move(clean));
  return true;
}

std::vector<std::string> ReportLog::Last(HostUtil& util, LogSink& log, const std::string& path,
                                         std::size_t n) {
  if (path.empty()) return {};
  const std::vector<std::string>& lines = Lines(util, log, path);
  const std::size_t from = lines.size() > n ? lines.size() - n : 0;
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

}  // namespace host
