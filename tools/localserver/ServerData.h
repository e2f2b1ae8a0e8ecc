// The local server's data folder: canned replies per request name, pushes, the login centre's answer, pages.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Json.h"

namespace localserver {

// A message the game server sends on its own, `afterSeconds` after the session starts or, when
// `afterRequest` is set, after each reply to that request.
struct Push {
  double afterSeconds = 0;
  std::string name;
  host::Json body;
  std::string afterRequest;
};

class ServerData {
public:
  // Reads the folder; nothing, with `error` set, when a file is missing or not what it should be.
  static std::optional<ServerData> Load(const std::filesystem::path& folder, std::string& error);

  // The reply to a request: its file's object (or an empty one), `seq` echoed from the request when it
  // has one, `result` "" unless the file gives it, and each top-level `timestamp` that the file leaves
  // null set to `now` (epoch seconds).
  host::Json Reply(std::string_view name, const host::Json& request, int64_t now) const;
  bool HasReply(std::string_view name) const { return replies_.count(std::string(name)) != 0; }

  // The login centre's answer, with every text "$GAME" replaced by the game server's address.
  std::string CentreReply(const std::string& gameAddress) const;
  // A plain page by name (the bulletin), if the folder has it.
  const std::string* Page(const std::string& name) const;

  const std::vector<Push>& Pushes() const { return pushes_; }

private:
  std::map<std::string, host::Json> replies_;
  std::map<std::string, std::string> pages_;
  std::vector<Push> pushes_;
  host::Json centre_;
};

}  // namespace localserver
