// Whole-file reads and replacing writes.
#include "host/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace host {

namespace fs = std::filesystem;

namespace {

// Reads whole files and replaces them by way of a temporary sibling. WriteFileAtomic fills the
// sibling through WriteAll, syncs it if asked, closes it and only then renames it over the target.
// Targets such as devices and pipes go through WriteAll directly.
bool WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take fewer bytes than offered, so the next round resumes at done.
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nothing.
  return text.str();
}

bool WriteFileAtomic(const fs::path& target, std::string_view text, mode_t mode, bool synced) {
  std::error_code ec;
  const fs::file_type type = fs::status(target, ec).type();
  if (type != fs::file_type::not_found && type != fs::file_type::regular && type != fs::file_type::none) {
    if (type == fs::file_type::directory) return false;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    if (::close(fd) != 0) ok = false;
    return ok;
  }
  fs::path temp = target;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // open applies the umask, and ignores mode when the temporary file already exists; fchmod sets
  // the exact bits in both cases.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text);
  if (ok && synced) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) {
    fs::rename(temp, target, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace host
