// The host's utilities: data folder, preferences, credential store and the confined folder deletion.
#include "host/services/HostUtil.h"
#include "host/core/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "host/core/Files.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/Widgets.h"
#include "host/services/HostConstants.h"
#include "host/services/Settings.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool IsWithin(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator of the root
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::string RandomBytes(std::size_t count) {
  std::random_device device;
  std::string out;
  while (out.size() < count) {
    const auto word = device();
    for (int i = 0; i < 4 && out.size() < count; ++i) out += static_cast<char>((word >> (8 * i)) & 0xff);
  }
  return out;
}

// A keystream from the install key and a per-entry nonce. This hides a secret from a casual look at the
// file; it is no protection against someone who can read the key file beside it.
std::string Obfuscate(std::string_view data, const std::string& key, const std::string& nonce) {
  uint64_t state = 1469598103934665603ULL;
  for (unsigned char c : key + nonce) state = (state ^ c) * 1099511628211ULL;
  std::string out(data);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % 8 == 0) state += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state + i / 8;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ ((z >> (8 * (i % 8))) & 0xff));
  }
  return out;
}

// Moves a file that cannot be read out of the way under a name no earlier copy has (".broken",
// ".broken-2", ...), so that it can still be recovered; the saved name, or nothing when it stays.
std::optional<fs::path> SetAside(const fs::path& file) {
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = file;
    aside += n == 1 ? std::string(".broken") : ".broken-" + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    // A hard link never replaces an existing name, so two starts cannot overwrite one copy.
    fs::create_hard_link(file, aside, ec);
    if (ec) return std::nullopt;
    fs::remove(file, ec);
    return aside;
  }
  return std::nullopt;
}

// Why a data folder cannot be created or written; nothing when it can.
std::optional<std::string> UnusableFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "it cannot be created (" + ec.message() + ")";
  if (!fs::is_directory(folder, ec)) return std::string("it is not a folder");
  const fs::path probe = fs::path(folder) / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return "it cannot be written (" + std::error_code(errno, std::generic_category()).message() + ")";
  ::close(fd);
  fs::remove(probe, ec);
  return std::nullopt;
}

// A 64-bit FNV-1a hash of bytes, as hex.
std::string ContentHashOf(std::string_view text) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kDigits[h & 15];
  return out;
}

// The same of a file's bytes; nothing when it cannot be read.
std::optional<std::string> ContentHash(const fs::path& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) return std::nullopt;
  return ContentHashOf(*text);
}

std::string StripSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

HostUtil::HostUtil(LogSink& log, const Settings& settings, std::string shippedData, std::string dataFolder)
    : log_(log), shipped_(StripSlash(std::move(shippedData))), folder_(StripSlash(std::move(dataFolder))) {
  prefs_ = std::make_unique<Json>(Json::object());
  netAvailable_ = settings.GetBool("net.available", true);
  directoryService_ = settings.GetBool("util.directoryService", true);
  if (folder_.empty()) {
    LogError("util: no data folder given; preferences are kept in memory only");
  } else if (auto why = UnusableFolder(folder_)) {
    // One line with the cause, rather than one for every file that could not be copied or read.
    LogError("util: the data folder " + folder_ + " cannot be used: " + *why);
    folderUsable_ = false;
  } else {
    FillDataFolder();
  }
  LoadPrefs();
  // The host keeps the version texts that the login screen shows.
  const std::string pub = settings.GetString(HostConstants::kAppVersion);
  if (!pub.empty() && GetString("PubVersion") != pub) SetString("PubVersion", pub, true);
  const std::string res = settings.GetString("res.version");
  if (!res.empty() && GetString("ResVersion") != res) SetString("ResVersion", res, true);
}

HostUtil::~HostUtil() { Flush(); }

void HostUtil::Log(std::string_view text) { log_.Log(text); }
void HostUtil::LogWarning(std::string_view text) { log_.LogWarning(text); }
void HostUtil::LogError(std::string_view text) { log_.LogError(text); }

std::string HostUtil::DataPath(bool writable) const {
  const std::string& base = writable ? folder_ : shipped_;
  return base.empty() || base.back() == '/' ? base : base + "/";
}

namespace {

// What the manifest keeps of a shipped file: its size and time when it was last hashed, and the hash.
struct ShippedFile {
  int64_t size = -1;
  int64_t time = -1;  // nanoseconds; -1 when the time cannot be trusted and the file must be hashed
  std::string hash;
};

std::optional<ShippedFile> StatShipped(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  ShippedFile f;
  f.size = static_cast<int64_t>(st.st_size);
  f.time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // A file written within the last seconds may be written again within the clock's grain at the same
  // size, and its time would not show it: such a time is not trusted, and the next start hashes it.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (st.st_mtim.tv_sec + 2 >= now.tv_sec) f.time = -1;
  return f;
}

// One filling of the data folder from the shipped data, with the manifest of what was copied: per
// shipped file its size, time and content hash ({"configs/Heroes.json": {"size": 812, "time":
// 1700000000000000000, "hash": "..."}}). An entry of an older form (the hash alone) or none at all means
// the file is hashed once.
class ShippedCopy {
public:
  // `isHostFile`: the host's own files of the data folder, which the shipped data never replaces.
  ShippedCopy(HostUtil& util, std::function<bool(const fs::path&)> isHostFile, fs::path source,
              fs::path target)
      : util_(util),
        isHostFile_(std::move(isHostFile)),
        source_(std::move(source)),
        target_(std::move(target)) {
    std::error_code ec;
    targetReal_ = fs::weakly_canonical(fs::absolute(target_, ec), ec);
    if (auto text = ReadFile(ManifestFile())) {
      if (auto parsed = ParseJson(*text); parsed && parsed->is_object()) manifest_ = std::move(*parsed);
    }
  }

  // One shipped part: a file, or a folder walked whole.
  void Part(const char* part) {
    const fs::path top = source_ / part;
    std::error_code e;
    const auto type = fs::status(top, e).type();
    if (type == fs::file_type::regular) {
      File(top, part);
      return;
    }
    if (type != fs::file_type::directory) return;
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    for (auto it = fs::recursive_directory_iterator(top, options, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const fs::path& from = it->path();
      const fs::path rel = from.lexically_relative(source_);
      if (it->is_directory(e)) {
        // A data folder kept inside the shipped data must not be copied into itself.
        if (fs::weakly_canonical(fs::absolute(from, e), e) == targetReal_) {
          it.disable_recursion_pending();
          continue;
        }
        fs::create_directories(target_ / rel, e);
        continue;
      }
      if (it->is_regular_file(e)) File(from, rel);
    }
    if (ec) util_.LogError("util: cannot read the shipped data " + top.string() + ": " + ec.message());
  }

  // The manifest written when it changed, and what was done.
  void Finish() {
    if (manifestChanged_ && !WriteFileAtomic(ManifestFile(), DumpJson(manifest_), 0644))
      util_.LogError("util: cannot write " + std::string(HostUtil::kShippedManifest) + " in the data folder");
    if (copied_ > 0) util_.Log("util: data folder filled with " + std::to_string(copied_) + " shipped files");
    if (refreshed_ > 0)
      util_.Log("util: " + std::to_string(refreshed_) + " files refreshed from the shipped data");
  }

private:
  fs::path ManifestFile() const { return target_ / HostUtil::kShippedManifest; }

  void Record(const std::string& key, const ShippedFile& f) {
    manifest_[key] = Json{{"size", f.size}, {"time", f.time}, {"hash", f.hash}};
    manifestChanged_ = true;
  }

  void File(const fs::path& from, const fs::path& rel) {
    if (isHostFile_(rel)) return;
    std::error_code e;
    const std::string key = rel.generic_string();
    const fs::path to = target_ / rel;
    std::optional<ShippedFile> now = StatShipped(from);
    if (!now) return;
    const auto type = fs::symlink_status(to, e).type();
    if (type == fs::file_type::not_found) {
      Copy(from, to, key, *now);
      return;
    }
    // Not a plain file: a link stays as it is.
    if (type == fs::file_type::regular) Refresh(from, to, key, *now);
  }

  void Copy(const fs::path& from, const fs::path& to, const std::string& key, ShippedFile& now) {
    std::error_code e;
    std::optional<std::string> text = ReadFile(from);
    fs::create_directories(to.parent_path(), e);
    if (!text || !WriteFileAtomic(to, *text, 0644, false)) {
      util_.LogError("util: cannot copy " + from.string() + " into the data folder");
      return;
    }
    ++copied_;
    now.hash = ContentHashOf(*text);
    Record(key, now);
  }

  // A file copied before: read again only when the shipped one may have changed, and written again
  // only when its content differs.
  void Refresh(const fs::path& from, const fs::path& to, const std::string& key, ShippedFile& now) {
    const Json* entry = Field(manifest_, key);
    auto sameStat = [&] {
      return entry && host::GetInt(*entry, "size") == now.size && host::GetInt(*entry, "time") == now.time;
    };
    // The shipped file is as it was when last hashed: nothing to read.
    if (now.time >= 0 && sameStat()) return;
    const std::optional<std::string> hash = ContentHash(from);
    if (!hash) return;
    now.hash = *hash;
    const std::optional<std::string> known = entry && entry->is_string()
                                                 ? AsString(entry)
                                                 : (entry ? host::GetString(*entry, "hash") : std::nullopt);
    if (known != hash) {
      // Changed since it was copied, or copied before there was a manifest: refreshed when it differs.
      if (ContentHash(to) != hash) {
        if (!WriteFileAtomic(to, ReadFile(from).value_or(""), 0644, false)) {
          util_.LogError("util: cannot refresh " + key + " in the data folder");
          return;
        }
        ++refreshed_;
      }
    } else if (entry && entry->is_object() && sameStat()) {
      return;  // an untrusted time still untrusted, the content unchanged
    }
    Record(key, now);
  }

  HostUtil& util_;
  std::function<bool(const fs::path&)> isHostFile_;
  fs::path source_, target_, targetReal_;
  Json manifest_ = Json::object();
  bool manifestChanged_ = false;
  int copied_ = 0, refreshed_ = 0;
};

}  // namespace

void HostUtil::FillDataFolder() {
  if (folder_.empty() || shipped_.empty()) return;
  std::error_code ec;
  const fs::path source(shipped_);
  if (!fs::is_directory(source, ec)) {
    LogWarning("util: no shipped data at " + shipped_);
    return;
  }
  ShippedCopy copy(
      *this, [this](const fs::path& rel) { return IsHostFile(rel); }, source, fs::path(folder_));
  // Only what the client reads: the local peer's data (its accounts and their passwords) and the play
  // scripts stay in the checkout.
  for (const char* part : kShippedParts) copy.Part(part);
  copy.Finish();
}

bool HostUtil::RestoreShipped(std::string_view file) {
  if (folder_.empty() || shipped_.empty()) return false;
  std::error_code ec;
  const fs::path given = fs::path(file).lexically_normal();
  // A path under the data folder as the client names it, or one relative to it.
  fs::path rel = given.lexically_relative(fs::path(folder_).lexically_normal());
  if (rel.empty() || *rel.begin() == "..") rel = given.is_absolute() ? fs::path() : given;
  for (const fs::path& part : rel)
    if (part == "..") return false;
  if (rel.empty() || IsHostFile(rel)) return false;
  const fs::path from = fs::path(shipped_) / rel;
  const fs::path to = fs::path(folder_) / rel;
  if (!fs::is_regular_file(from, ec) || fs::symlink_status(to, ec).type() == fs::file_type::symlink)
    return false;
  std::optional<std::string> text = ReadFile(from);
  // The same bytes as the shipped copy: there is nothing better to put in its place.
  if (text && ReadFile(to) == text) return false;
  if (!text || !WriteFileAtomic(to, *text, 0644, false)) {
    LogError("util: cannot restore " + rel.generic_string() + " from the shipped data");
    return false;
  }
  LogError("util: " + rel.generic_string() +
           " in the data folder could not be read; replaced by the shipped copy");
  return true;
}

void HostUtil::LoadPrefs() {
  (*prefs_) = Json::object();
  if (folder_.empty() || !folderUsable_) return;
  const fs::path file = fs::path(folder_) / kPrefsFile;
  std::optional<std::string> text = ReadFile(file);
  if (!text) return;
  std::string why = "not an object";
  std::optional<Json> parsed = ParseJson(*text, &why);
  if (parsed && parsed->is_object()) {
    (*prefs_) = std::move(*parsed);
    return;
  }
  // Kept aside rather than overwritten by the next write, so nothing is lost that could be recovered.
  const auto aside = SetAside(file);
  LogError("util: the preference file is broken (" + why + "); starting with empty preferences" +
           (aside ? "; it is kept as " + aside->filename().string() : std::string("; it could not be kept")));
}

std::string HostUtil::GetString(std::string_view key, std::string_view def) const {
  auto value = host::GetString((*prefs_), key);
  return value ? *value : std::string(def);
}

bool HostUtil::HasKey(std::string_view key) const { return Field((*prefs_), key) != nullptr; }

void HostUtil::SetString(std::string_view key, std::string_view value, bool writeThrough) {
  (*prefs_)[std::string(key)] = std::string(value);
  prefsDirty_ = true;
  if (writeThrough) Flush();
}

void HostUtil::DeleteKey(std::string_view key, bool writeThrough) {
  auto it = (*prefs_).find(key);
  if (it == (*prefs_).end()) return;
  (*prefs_).erase(it);
  prefsDirty_ = true;
  if (writeThrough) Flush();
}

bool HostUtil::Flush() {
  // Without a usable folder the preferences live in memory, as without a folder at all.
  if (!prefsDirty_ || folder_.empty() || !folderUsable_) return true;
  if (!WriteFileAtomic(fs::path(folder_) / kPrefsFile, DumpJson((*prefs_)), 0644)) {
    LogError("util: cannot write the preference file in " + folder_);
    return false;
  }
  prefsDirty_ = false;
  return true;
}

std::optional<std::string> HostUtil::CredentialKey(bool create) const {
  if (folder_.empty()) return std::nullopt;
  const fs::path file = fs::path(folder_) / kCredentialKeyFile;
  if (auto text = ReadFile(file)) {
    if (auto key = Unhex(*text); key && key->size() == 32) return key;
    log_.LogError("util: the credential key is broken");
    return std::nullopt;
  }
  if (!create) return std::nullopt;
  std::string key = RandomBytes(32);
  if (!WriteFileAtomic(file, Hex(key), 0600)) {
    log_.LogError("util: cannot write the credential key");
    return std::nullopt;
  }
  return key;
}

Json HostUtil::LoadCredentials() const {
  if (folder_.empty()) return Json::object();
  std::optional<std::string> text = ReadFile(fs::path(folder_) / kCredentialFile);
  if (!text) return Json::object();
  std::string why = "not an object";
  std::optional<Json> parsed = ParseJson(*text, &why);
  if (parsed && parsed->is_object()) return std::move(*parsed);
  // Kept aside, so that the next save starts a new store rather than replacing the old one.
  const auto aside = SetAside(fs::path(folder_) / kCredentialFile);
  log_.LogError("util: the credential store is broken (" + why + "); saved secrets cannot be read" +
                (aside ? "; it is kept as " + aside->filename().string() : std::string()));
  return Json::object();
}

bool HostUtil::SaveCredential(std::string_view key, std::string_view secret) {
  std::optional<std::string> install = CredentialKey(true);
  if (!install) {
    LogError("util: cannot save a credential");
    return false;
  }
  Json store = LoadCredentials();
  const std::string nonce = RandomBytes(12);
  store[std::string(key)] = Json{{"n", Hex(nonce)}, {"v", Hex(Obfuscate(secret, *install, nonce))}};
  if (!WriteFileAtomic(fs::path(folder_) / kCredentialFile, DumpJson(store), 0600)) {
    LogError("util: cannot write the credential store");
    return false;
  }
  return true;
}

std::optional<std::string> HostUtil::LoadCredential(std::string_view key) const {
  Json store = LoadCredentials();
  const Json* entry = GetObject(store, key);
  if (!entry) return std::nullopt;
  std::optional<std::string> install = CredentialKey(false);
  auto nonce = Unhex(host::GetString(*entry, "n").value_or("?"));
  auto value = Unhex(host::GetString(*entry, "v").value_or("?"));
  if (!install || !nonce || !value) {
    log_.LogError("util: a saved credential cannot be read");
    return std::nullopt;
  }
  return Obfuscate(*value, *install, *nonce);
}

bool HostUtil::DeleteCredential(std::string_view key) {
  Json store = LoadCredentials();
  auto it = store.find(key);
  if (it == store.end()) return true;
  store.erase(it);
  if (!WriteFileAtomic(fs::path(folder_) / kCredentialFile, DumpJson(store), 0600)) {
    LogError("util: cannot write the credential store");
    return false;
  }
  return true;
}

void HostUtil::ShutDown(std::string_view reason) {
  Log("util: shut down: " + std::string(reason));
  shutDown_ = true;
  shutDownReason_ = std::string(reason);
}

namespace {

// The rows a text takes: its lines, each wrapped at `width` when that is above 0.
double TextRows(const Text& text, double width) {
  if (width <= 0 || text.fontSize <= 0) return text.PreferredSize().y / std::max(text.fontSize, 1);
  double rows = 0;
  std::string_view rest = text.text;
  while (true) {
    const std::size_t nl = rest.find('\n');
    Text line;
    line.text = std::string(rest.substr(0, nl));
    line.fontSize = text.fontSize;
    const double w = line.PreferredSize().x;
    rows += w > 0 ? std::ceil(w / width) : 1;
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  // An empty text takes no row, as PreferredSize has it.
  return text.PreferredSize().y > 0 ? rows : 0;
}

void GrowToTexts(const Node& node, double x, double y, Vec2& size) {
  for (const auto& child : node.children()) {
    if (!child->activeSelf()) continue;
    const double cx = x + child->anchoredPosition.x, cy = y + child->anchoredPosition.y;
    if (const auto* text = child->Get<Text>()) {
      const double width = child->sizeDelta.x > 0 ? child->sizeDelta.x : text->PreferredSize().x;
      const double height = TextRows(*text, child->sizeDelta.x) * text->fontSize;
      size.x = std::max(size.x, cx + width);
      size.y = std::max(size.y, -cy + height);
    }
    GrowToTexts(*child, cx, cy, size);
  }
}

}  // namespace

Vec2 HostUtil::GetContSizeImmediate(const Node& node) const {
  Vec2 size{std::max(node.sizeDelta.x, 0.0), std::max(node.sizeDelta.y, 0.0)};
  if (const auto* own = node.Get<Text>()) {
    const double width = node.sizeDelta.x > 0 ? node.sizeDelta.x : own->PreferredSize().x;
    size.x = std::max(size.x, width);
    size.y = std::max(size.y, TextRows(*own, node.sizeDelta.x) * own->fontSize);
  }
  GrowToTexts(node, 0, 0, size);
  return size;
}

void HostUtil::SetMaterial(Node& node, std::string_view shader) {
  if (auto* image = node.Get<Image>()) {
    image->material = std::string(shader);
    return;
  }
  LogError("util: no image to take the material " + std::string(shader) + " at " + node.Path());
}

bool HostUtil::SetTextAlignment(Node& node, int64_t code) {
  auto* text = node.Get<Text>();
  const auto alignment = TextAlignmentOfCode(code);
  if (!text || !alignment) {
    LogError("util: SetTextAlignment: " +
             (text ? "no alignment of code " + std::to_string(code) : "no text at " + node.Path()));
    return false;
  }
  text->alignment = *alignment;
  return true;
}

void HostUtil::ClearDownloads() {
  ++clearDownloadsCount_;
  if (folder_.empty()) return;
  std::error_code ec;
  fs::remove_all(fs::path(folder_) / kDownloads, ec);
  if (ec) LogError("util: cannot clear the downloads: " + ec.message());
}

bool HostUtil::IsHostFile(const fs::path& name) const {
  const std::string n = name.filename().string();
  return n == kPrefsFile || n == kCredentialFile || n == kCredentialKeyFile;
}

std::vector<fs::path> HostUtil::DefaultProtectedFolders() {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  out.push_back(ec ? fs::path("/") : temp.root_path());
  if (const char* home = std::getenv("HOME"); home && *home) {
    const fs::path resolved = fs::weakly_canonical(fs::path(home), ec);
    out.push_back(ec ? fs::path(home).lexically_normal() : resolved);
  }
  return out;
}

bool HostUtil::DeleteFolder(std::string_view path) {
  const std::string shown = LogText(path, 256);
  auto refuse = [&](const std::string& why) {
    LogError("util: refused to delete \"" + shown + "\": " + why);
    return false;
  };
  if (folder_.empty() || path.empty()) return refuse("no data folder or no path");
  std::error_code ec;
  const fs::path root = fs::canonical(fs::absolute(folder_, ec), ec);
  if (ec) return refuse("the data folder cannot be resolved");
  // Trailing separators would make "link/" name what the link points to.
  std::string trimmed(path);
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const fs::path given(trimmed);
  for (const fs::path& part : given)
    if (part == "..") return refuse("a path with \"..\" is not taken");
  // The path inside the folder, component by component, from the folder as given or as resolved.
  fs::path inside;
  if (given.is_absolute()) {
    const fs::path asGiven = fs::absolute(folder_, ec).lexically_normal();
    const fs::path normal = given.lexically_normal();
    if (IsWithin(normal, asGiven)) {
      inside = normal.lexically_relative(asGiven);
    } else if (IsWithin(normal, root)) {
      inside = normal.lexically_relative(root);
    } else {
      return refuse("it is outside the data folder");
    }
  } else {
    inside = given.lexically_normal();
  }
  // No component may be a link: a link inside the folder may lead out of it.
  fs::path target = root;
  for (const fs::path& part : inside) {
    if (part.empty() || part == ".") continue;
    target /= part;
    const fs::file_type type = fs::symlink_status(target, ec).type();
    if (type == fs::file_type::symlink) return refuse("it passes through a symbolic link");
    if (type == fs::file_type::not_found) return true;
  }
  const fs::path resolved = fs::canonical(target, ec);
  if (ec || !IsWithin(resolved, root)) return refuse("it is outside the data folder");
  // A data folder set to the root or the home folder (or one above it) is never emptied.
  for (const fs::path& guarded : protected_) {
    std::error_code e;
    const fs::path g = fs::weakly_canonical(fs::absolute(guarded, e), e);
    if (!e && IsWithin(g, resolved)) return refuse("it is a protected folder or holds one");
  }
  if (fs::symlink_status(target, ec).type() == fs::file_type::not_found) return true;
  bool ok = true;
  if (target == root) {
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      if (IsHostFile(it->path())) continue;
      std::error_code e;
      fs::remove_all(it->path(), e);
      if (e) ok = false;
    }
    if (ec) ok = false;
  } else {
    fs::remove_all(target, ec);
    ok = !ec;
  }
  if (!ok) LogError("util: deleting \"" + shown + "\" failed midway");
  return ok;
}

std::optional<fs::path> HostUtil::DataFilePath(std::string_view path, bool makeFolders,
                                               std::string* why) const {
  auto refuse = [&](const char* reason) -> std::optional<fs::path> {
    *why = reason;
    return std::nullopt;
  };
  if (folder_.empty() || path.empty()) return refuse("no data folder or no path");
  const fs::path given{std::string(path)};
  if (given.is_absolute()) return refuse("an absolute path is not taken");
  for (const fs::path& part : given)
    if (part == "..") return refuse("a path with \"..\" is not taken");
  if (IsHostFile(given) || given.filename().empty()) return refuse("not a data file");
  std::error_code ec;
  const fs::path root = fs::canonical(fs::absolute(folder_, ec), ec);
  if (ec) return refuse("the data folder cannot be resolved");
  fs::path target = root;
  const fs::path inside = given.lexically_normal();
  std::vector<fs::path> parts(inside.begin(), inside.end());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].empty() || parts[k] == ".") continue;
    target /= parts[k];
    const bool last = k + 1 == parts.size();
    const fs::file_type type = fs::symlink_status(target, ec).type();
    if (type == fs::file_type::symlink) return refuse("it passes through a symbolic link");
    if (last) break;
    if (type == fs::file_type::not_found) {
      if (!makeFolders) continue;
      if (!fs::create_directory(target, ec) || ec) return refuse("its folder cannot be made");
    } else if (type != fs::file_type::directory) {
      return refuse("a part of its path is no folder");
    }
  }
  if (target == root) return refuse("not a data file");
  return target;
}

HostUtil::DataFile HostUtil::ReadDataFile(std::string_view path, std::size_t maxBytes) const {
  DataFile out;
  std::string why;
  const std::optional<fs::path> file = DataFilePath(path, false, &why);
  auto fail = [&](std::string reason) {
    out.state = DataFile::State::Unreadable;
    out.why = std::move(reason);
    return out;
  };
  if (!file) {
    log_.LogError("util: refused to read \"" + LogText(path, 256) + "\": " + why);
    return fail(why);
  }
  std::error_code ec;
  const fs::file_status status = fs::status(*file, ec);
  if (status.type() == fs::file_type::not_found) return out;
  if (ec || status.type() != fs::file_type::regular) return fail("not a plain file");
  const std::uintmax_t size = fs::file_size(*file, ec);
  if (ec) return fail("its size cannot be read");
  if (size > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  std::optional<std::string> text = ReadFile(*file);
  if (!text) return fail("it cannot be read");
  if (text->size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  out.state = DataFile::State::Read;
  out.bytes = std::move(*text);
  return out;
}

bool HostUtil::WriteDataFile(std::string_view path, std::string_view text) {
  std::string why;
  const std::optional<fs::path> file = DataFilePath(path, true, &why);
  if (!file) {
    log_.LogError("util: refused to write \"" + LogText(path, 256) + "\": " + why);
    return false;
  }
  if (!WriteFileAtomic(*file, text, 0644)) {
    log_.LogError("util: writing \"" + LogText(path, 256) + "\" failed; the old file stays");
    return false;
  }
  return true;
}

bool HostUtil::AppendDataFile(std::string_view path, std::string_view text) {
  std::string why;
  const std::optional<fs::path> file = DataFilePath(path, true, &why);
  if (!file) {
    log_.LogError("util: refused to append to \"" + LogText(path, 256) + "\": " + why);
    return false;
  }
  std::error_code ec;
  const fs::file_type type = fs::symlink_status(*file, ec).type();
  if (type != fs::file_type::not_found && type != fs::file_type::regular) {
    log_.LogError("util: refused to append to \"" + LogText(path, 256) + "\": not a plain file");
    return false;
  }
  const int fd = ::open(file->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  bool ok = fd >= 0;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) log_.LogError("util: appending to \"" + LogText(path, 256) + "\" failed");
  return ok;
}

bool HostUtil::SetAsideDataFile(std::string_view path) {
  std::string why;
  const std::optional<fs::path> file = DataFilePath(path, false, &why);
  if (!file) {
    log_.LogError("util: refused to set \"" + LogText(path, 256) + "\" aside: " + why);
    return false;
  }
  std::error_code ec;
  if (fs::symlink_status(*file, ec).type() == fs::file_type::not_found) return true;
  fs::path aside = *file;
  aside += ".broken";
  // The rename replaces an older plain file set aside before; anything else under that name stays.
  const fs::file_type old = fs::symlink_status(aside, ec).type();
  if (old != fs::file_type::not_found && old != fs::file_type::regular) {
    log_.LogError("util: refused to set \"" + LogText(path, 256) +
                  "\" aside: its \".broken\" is no plain file");
    return false;
  }
  fs::rename(*file, aside, ec);
  if (ec) {
    log_.LogError("util: setting \"" + LogText(path, 256) + "\" aside failed: " + ec.message());
    return false;
  }
  log_.LogWarning("util: \"" + LogText(path, 256) + "\" could not be read and was set aside as \".broken\"");
  return true;
}

}  // namespace host
