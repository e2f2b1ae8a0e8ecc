// Asset bundles on disk: index, pictures, models, effects, and layouts parsed once by the strict loader.
#include "host/services/HostResources.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Recorder.h"
#include "host/scene/Layout.h"

namespace host {

namespace fs = std::filesystem;

namespace {
// Finds bundle folders by case-folded name, reads their index, and serves sprites and prefabs from
// caches held per bundle. The direct loaders go through Open, which returns the bundle in memory
// or reads it from disk, and then look in its caches; Layout does the parsing of JSON prefabs.
// LoadAssetsAwait and LoadAssetAsync only queue jobs, which run when Poll is called. The keys of
// loaded_ and resident_ come from the same folding, so lookups in either must use it too.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Returns a view into the caller's text, so that text must outlive the result; input of only
// blanks gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Nothing means the file could not be opened; an empty file gives an empty string, which lets
  // callers tell the two apart.
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

struct HostResources::Bundle {
  std::string name;  // as first asked for
  fs::path dir;
  std::set<std::string> pictures, models, effects;
  // The transparent comparison lets find take a string_view directly; the plain sets above need a
  // std::string for each lookup.
  std::map<std::string, Sprite, std::less<>> sprites;
  // Parsed layouts and the nodes made for models and effects share this one map, keyed by asset
  // name.
  std::map<std::string, Prefab, std::less<>> prefabs;
};

HostResources::HostResources(LogSink& log, std::string resRoot) : log_(log), root_(std::move(resRoot)) {}
// Defined here because destroying the unique_ptr<Bundle> entries needs the complete Bundle type.
HostResources::~HostResources() = default;

void HostResources::Poll() {
  // Loads asked for while these run wait for the next frame.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& job : batch) job();
}

// Returns null on failure and remembers no failure, so the next request goes to the disk and logs
// again. The pointer lasts only until the bundle is unloaded.
HostResources::Bundle* HostResources::Open(std::string_view bundle, bool report) {
  const std::string key = Lower(bundle);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second.get();
  fs::path dir;
  std::error_code ec;
  // The error code keeps this from throwing: a missing root folder sets it, the loop does not run,
  // and the bundle is reported as not found.
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && Lower(it->path().filename().string()) == key) {
      dir = it->path();
      break;
    }
  }
  if (dir.empty() || key.empty()) {
    // The flag covers only this message; a missing or malformed index is logged either way.
    if (report) log_.LogError("HostResources: no bundle '" + std::string(bundle) + "' under " + root_);
    return nullptr;
  }
  const fs::path indexPath = dir / "index.json";
  const auto text = ReadFile(indexPath);
  const auto index = text ? ParseJson(*text) : std::nullopt;
  if (!index || !index->is_object()) {
    log_.LogError("HostResources: bundle '" + std::string(bundle) + "': " + indexPath.string() +
                  (text ? " is not a JSON object" : " is missing"));
    return nullptr;
  }
  auto b = std::make_unique<Bundle>();
  b->name = std::string(bundle);
  b->dir = dir;
  // Reading goes on after a bad entry so that further bad keys are logged in the same pass; one
  // bad entry still refuses the whole bundle below.
  bool ok = true;
  for (const auto& [k, v] : index->items()) {
    std::set<std::string>* list = k == "pictures"  ? &b->pictures
                                  : k == "models"  ? &b->models
                                  : k == "effects" ? &b->effects
                                                   : nullptr;
    if (!list) {
      log_.LogError("HostResources: " + indexPath.string() + ": unknown key '" + k + "'");
      ok = false;
      continue;
    }
    if (!v.is_array()) {
      log_.LogError("HostResources: " + indexPath.string() + ": " + k + ": expected an array of names");
      ok = false;
      continue;
    }
    for (const auto& e : v) {
      if (!e.is_string()) {
        log_.LogError("HostResources: " + indexPath.string() + ": " + k + ": expected an array of names");
        ok = false;
        // One message per list is enough, so the rest of this array is skipped.
        break;
      }
      list->insert(e.get<std::string>());
    }
  }
  if (!ok) return nullptr;
  // Stored only once the index is fully accepted, so a bundle found in loaded_ has a complete
  // index.
  return (loaded_[key] = std::move(b)).get();
}

void HostResources::LoadAssetsAwait(std::vector<std::string> bundles, std::function<void()> done) {
  std::string joined;
  for (const auto& b : bundles) {
    RecordCall(requested_, std::string(b));
    joined += (joined.empty() ? "" : ",") + b;
  }
  RecordCall(calls_, Call{"LoadAssetsAwait", joined, ""});
  // The list is moved into the job only after the loop above has recorded it; the bundles {"ui",
  // "fx"} are logged as "ui,fx".
  pending_.push_back([this, bundles = std::move(bundles), done = std::move(done)] {
    for (const auto& b : bundles) Open(b, true);
    if (done) done();
  });
}

void HostResources::InitResidentBundles(std::vector<std::string> bundles) {
  std::string joined;
  for (const auto& b : bundles) {
    // Only marks the name and reads nothing from disk; the marks add to those of earlier calls.
    resident_.insert(Lower(b));
    joined += (joined.empty() ? "" : ",") + b;
  }
  RecordCall(calls_, Call{"InitResidentBundles", joined, ""});
}

std::vector<std::string> HostResources::ParseBundleList(std::string_view text) {
  std::vector<std::string> out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    // The last line needs its own case: npos + 1 wraps to 0, which would return the same text and
    // never end the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!line.empty() && line.back() == ',') line = Trim(line.substr(0, line.size() - 1));
    // A line such as \tui:"Main", loses its tab and comma and is cut at the colon, leaving ui.
    // Without a colon the whole line is the name.
    std::string_view name = Trim(line.substr(0, line.find(':')));
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (!name.empty()) out.emplace_back(name);
  }
  return out;
}

Sprite HostResources::LoadSpriteFromBundle(std::string_view bundle, std::string_view name) {
  RecordCall(calls_, Call{"LoadSpriteFromBundle", std::string(bundle), std::string(name)});
  Bundle* b = Open(bundle, true);
  if (!b) return {};
  if (auto it = b->sprites.find(name); it != b->sprites.end()) return it->second;
  // The index alone decides whether a picture exists; no image file is opened here. A miss is not
  // cached, so each such request warns again.
  if (!b->pictures.count(std::string(name))) {
    log_.LogWarning("HostResources: no picture '" + std::string(name) + "' in bundle '" + b->name + "'");
    return {};
  }
  Sprite s(b->name, std::string(name));
  b->sprites.emplace(std::string(name), s);
  return s;
}

Prefab HostResources::Layout(Bundle& b, std::string_view name) {
  if (auto it = b.prefabs.find(name); it != b.prefabs.end()) return it->second;
  // The name becomes a file name directly in the bundle folder, so empty names and those with a
  // slash or two dots in a row give nothing.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    return nullptr;
  const fs::path file = b.dir / (std::string(name) + ".json");
  const auto text = ReadFile(file);
  if (!text) return nullptr;
  // Counted before the text is judged, so a rejected layout counts as a parse too.
  ++parses_;
  Prefab p = host::LoadLayout(*text, file.string(), log_);
  // Only accepted layouts are cached; a rejected one is read and parsed again at the next request.
  if (p) b.prefabs.emplace(std::string(name), p);
  return p;
}

Prefab HostResources::LoadLayout(std::string_view bundle, std::string_view name) {
  RecordCall(calls_, Call{"LoadLayout", std::string(bundle), std::string(name)});
  Bundle* b = Open(bundle, true);
  if (!b) return nullptr;
  if (Prefab p = Layout(*b, name)) return p;
  std::error_code ec;
  // Layout returns null both for a missing file and for a rejected one. The warning is meant for
  // the missing one; a rejected file has had its errors from the loader.
  if (!fs::exists(b->dir / (std::string(name) + ".json"), ec))
    log_.LogWarning("HostResources: no layout '" + std::string(name) + "' in bundle '" + b->name + "'");
  return nullptr;
}

Prefab HostResources::LoadAssetFromBundle(std::string_view bundle, std::string_view name) {
  RecordCall(calls_, Call{"LoadAssetFromBundle", std::string(bundle), std::string(name)});
  Bundle* b = Open(bundle, true);
  if (!b) return nullptr;
  const std::string key(name);
  if (auto it = b->prefabs.find(key); it != b->prefabs.end()) return it->second;
  // Names in the index come before a JSON file of the same name, and a name listed as both model
  // and effect is taken as a model.
  const bool model = b->models.count(key) > 0, effect = b->effects.count(key) > 0;
  if (model || effect) {
    auto node = Node::Create(key);
    // The prefab is a bare node that records kind, bundle and asset name; no model or effect data
    // is read here.
    auto& src = node->Add<AssetSource>();
    src.kind = model ? AssetSource::Kind::Model : AssetSource::Kind::Effect;
    src.bundle = b->name;
    src.name = key;
    Prefab p = node;
    b->prefabs.emplace(key, p);
    return p;
  }
  if (Prefab p = Layout(*b, name)) return p;
  std::error_code ec;
  if (!fs::exists(b->dir / (key + ".json"), ec))
    log_.LogWarning("HostResources: no asset '" + key + "' in bundle '" + b->name + "'");
  return nullptr;
}

void HostResources::LoadAssetAsync(std::string bundle, std::string name, std::function<void(Prefab)> done) {
  RecordCall(calls_, Call{"LoadAssetAsync", bundle, name});
  pending_.push_back([this, bundle = std::move(bundle), name = std::move(name), done = std::move(done)] {
    // Goes through the ordinary loader, so one request leaves two entries in the call record:
    // LoadAssetAsync when asked and LoadAssetFromBundle when delivered.
    Prefab p = LoadAssetFromBundle(bundle, name);
    if (done) done(p);
  });
}

void HostResources::UnloadAssetBundle(std::string_view bundle) {
  RecordCall(calls_, Call{"UnloadAssetBundle", std::string(bundle), ""});
  const std::string key = Lower(bundle);
  if (resident_.count(key)) return;  // resident bundles stay for the whole run
  // Queued jobs are not cancelled: one that names this bundle opens it again when it runs. A name
  // that is not loaded changes nothing.
  loaded_.erase(key);
}

bool HostResources::BundleExists(std::string_view bundle) const {
  // Only the folder is looked for, so true does not promise that its index can be read.
  const std::string key = Lower(bundle);
  if (loaded_.count(key)) return true;
  std::error_code ec;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && Lower(it->path().filename().string()) == key) return true;
  return false;
}

bool HostResources::IsLoaded(std::string_view bundle) const { return loaded_.count(Lower(bundle)) > 0; }
bool HostResources::IsResident(std::string_view bundle) const { return resident_.count(Lower(bundle)) > 0; }

bool HostResources::HasMethod(std::string_view method) {
  // A fixed list compared with exact case: a new operation has to be added here by hand, and
  // helpers such as Poll or IsLoaded answer false.
  static constexpr std::string_view kMethods[] = {
      "LoadAssetsAwait", "InitResidentBundles", "LoadSpriteFromBundle", "LoadAssetFromBundle",
      "LoadLayout",      "LoadAssetAsync",      "UnloadAssetBundle",    "UnloadBundle"};
  for (auto m : kMethods)
    if (m == method) return true;
  return false;
}

}  // namespace host
