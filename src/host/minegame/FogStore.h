// The fog of the mine map: a status per grid node (0 hidden, 1 revealed, 2 stood on, 3 a reachable
// neighbour), the state last drawn (which changes only at `Refresh`), and the fog file: a JSON object of
// node id (as text) to status, with "-1" holding the map's refresh stamp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/minegame/HexGrid.h"

namespace host {

class HostUtil;
class LogSink;

class FogStore {
public:
  static constexpr int kMaxStatus = 3;
  // The largest fog file read; a bigger one is set aside.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  using Statuses = std::array<uint8_t, HexGrid::kNodes>;
  struct Saved {
    Statuses statuses{};
    std::optional<int64_t> stamp;  // none when the file holds no "-1"
  };

  // 0 for no node.
  int Get(int64_t node) const;
  // False, changing nothing, for no node or a status outside 0 to 3.
  bool Set(int64_t node, int64_t status);
  // Everything hidden (drawn state too).
  void Clear();
  // What the map shows takes the statuses; counted.
  void Refresh();
  int Drawn(int64_t node) const;
  int RefreshCount() const { return refreshes_; }

  // Strict reading of a fog file's bytes: a JSON object whose keys are grid node ids or "-1", whose
  // values are whole numbers 0 to 3 (the stamp under "-1" any whole number). Nothing, with `why` set,
  // for anything else.
  static std::optional<Saved> Parse(std::string_view bytes, std::string* why = nullptr);
  // The file form: every node not hidden, and "-1" the stamp.
  static std::string Serialize(const Statuses& statuses, int64_t stamp);

  // Statuses from the file at `path` (in the data folder) when it holds `stamp`; all 0 when it is
  // missing or holds another stamp; a file that does not read is set aside (one line) and all are 0.
  // Marks the statuses as loaded for that stamp, so that `Save` may write them.
  void Load(HostUtil& util, LogSink& log, const std::string& path, int64_t stamp);
  // Writes the file when statuses were loaded in this visit; false when nothing was written.
  bool Save(HostUtil& util, const std::string& path) const;
  // The visit ended: nothing is saved until the next `Load`.
  void Forget() { stamp_.reset(); }
  bool Loaded() const { return stamp_.has_value(); }
  std::optional<int64_t> Stamp() const { return stamp_; }

private:
  Statuses statuses_{};
  Statuses drawn_{};
  std::optional<int64_t> stamp_;
  int refreshes_ = 0;
};

}  // namespace host
