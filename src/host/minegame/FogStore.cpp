/*
 * Holds two arrays, the current statuses and the copy last drawn, and moves the first to and from
 * a JSON file. Load sets the stamp that Save requires and writes out, so a visit runs Load, then
 * Set and Refresh, then Save, then Forget. Parse checks a whole file before Load takes anything
 * from it, so a bad file never leaves half its statuses behind.
 */
#include "host/minegame/FogStore.h"

#include <string>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostUtil.h"

namespace host {

namespace {

// Nodes count from 1 and the arrays from 0; callers check the id first.
std::size_t Index(int64_t node) { return static_cast<std::size_t>(node - 1); }

// A key of the file: the decimal form of a grid node or "-1", nothing else (no sign, no leading 0).
std::optional<int64_t> KeyNode(const std::string& key) {
  if (key == "-1") return -1;
  // The largest node, 4096, has four digits, so the length limit also keeps the sum below from
  // overflowing. Refusing a leading 0 leaves one spelling for each node.
  if (key.empty() || key.size() > 4 || key[0] == '0') return std::nullopt;
  int64_t n = 0;
  for (char ch : key) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + (ch - '0');
  }
  if (!HexGrid::IsNode(n)) return std::nullopt;
  return n;
}

}  // namespace

int FogStore::Get(int64_t node) const { return HexGrid::IsNode(node) ? statuses_[Index(node)] : 0; }

bool FogStore::Set(int64_t node, int64_t status) {
  if (!HexGrid::IsNode(node) || status < 0 || status > kMaxStatus) return false;
  statuses_[Index(node)] = static_cast<uint8_t>(status);
  return true;
}

// The stamp stays, so a Save after this alone would write an empty fog; Forget is what stops
// saving.
void FogStore::Clear() {
  statuses_.fill(0);
  drawn_.fill(0);
}

void FogStore::Refresh() {
  drawn_ = statuses_;
  ++refreshes_;
}

int FogStore::Drawn(int64_t node) const { return HexGrid::IsNode(node) ? drawn_[Index(node)] : 0; }

std::optional<FogStore::Saved> FogStore::Parse(std::string_view bytes, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<Saved> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // The size is tested before the parser does any work on the bytes.
  if (bytes.size() > kMaxFileBytes) return fail("larger than 1 MB");
  if (bytes.find('\0') != std::string_view::npos) return fail("a NUL byte");
  std::string parseWhy;
  std::optional<Json> doc = ParseJson(bytes, &parseWhy);
  if (!doc) return fail("not JSON: " + parseWhy);
  if (!doc->is_object()) return fail("not a JSON object");
  Saved out;
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    const std::optional<int64_t> node = KeyNode(it.key());
    if (!node) return fail("the key \"" + LogText(it.key(), 32) + "\" is no node");
    const std::optional<int64_t> value = AsInt(&it.value());
    if (!value || !it.value().is_number())
      return fail("the value of \"" + it.key() + "\" is no whole number");
    // The stamp leaves the loop before the status range check, as it may be any whole number.
    if (*node == -1) {
      out.stamp = *value;
      continue;
    }
    if (*value < 0 || *value > kMaxStatus) return fail("the value of \"" + it.key() + "\" is no status");
    out.statuses[Index(*node)] = static_cast<uint8_t>(*value);
  }
  return out;
}

// Hidden nodes are left out, since Parse starts from all zeros: stamp 7 with node 5 at status 2
// gives {"-1":7,"5":2}.
std::string FogStore::Serialize(const Statuses& statuses, int64_t stamp) {
  std::string out = "{\"-1\":" + std::to_string(stamp);
  for (std::size_t k = 0; k < statuses.size(); ++k)
    if (statuses[k] != 0) out += ",\"" + std::to_string(k + 1) + "\":" + std::to_string(statuses[k]);
  out += "}";
  return out;
}

void FogStore::Load(HostUtil& util, LogSink& log, const std::string& path, int64_t stamp) {
  statuses_.fill(0);
  // Set before the early returns, so a visit with a missing, unreadable or outdated file can still
  // save its new fog under this stamp. The drawn copy is not touched until Refresh.
  stamp_ = stamp;
  if (path.empty()) return;
  const HostUtil::DataFile file = util.ReadDataFile(path, kMaxFileBytes);
  if (file.state == HostUtil::DataFile::State::Missing) return;
  // Starts as the reader's own reason, for a file that could not be read; Parse replaces it when
  // the bytes are at fault.
  std::string why = file.why;
  std::optional<Saved> saved;
  if (file.state == HostUtil::DataFile::State::Read) saved = Parse(file.bytes, &why);
  if (!saved) {
    log.LogError("MineGame: the fog file \"" + LogText(path, 128) + "\" does not read (" + why +
                 "); every node starts hidden");
    util.SetAsideDataFile(path);
    return;
  }
  // Another stamp: the map was refreshed since, and its fog starts again.
  if (saved->stamp != stamp) return;
  statuses_ = saved->statuses;
}

bool FogStore::Save(HostUtil& util, const std::string& path) const {
  if (!stamp_) return false;
  // Without a file (no role id) the fog lives in memory; the line was written when the path was formed.
  if (path.empty()) return false;
  return util.WriteDataFile(path, Serialize(statuses_, *stamp_));
}

}  // namespace host
